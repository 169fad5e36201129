#pragma once
// Operations that shape a data table after a template table: its columns
// from the table's fields, and column look-ups that name the table in
// their error.

#include <QtCore/QString>

#include <memory>

class TOrviDataRow;
class TOrviDataTable;
class TOrviTableMap;

enum class TOrviClientIdColumn { Omit, Add };
enum class TOrviMissingColumn { Answer, Raise };

class TOrviDataTableHelper
{
public:
    TOrviDataTableHelper() = delete;

    // The table map's caption; columns rebuilt from its fields that are
    // not state fields, in order, then its object-id column (text) and its
    // record-order column (floating point) when missing, and "orviClientId"
    // (big integer) when asked and missing.
    static void GetTableBaseInfo(TOrviDataTable &ADataTable, const TOrviTableMap &ATableMap,
                                 TOrviClientIdColumn AClientId);
    // -1 for a missing column, or with Raise "数据表<table caption>中字段<name>值未找到，请联系开人员检查!".
    static int GetColIndex(const TOrviDataTable &ADataTable, const TOrviTableMap &ATableMap,
                           TOrviMissingColumn AMissing, const QString &AColumnName);
    // False for a table without rows (ADataRow untouched). Else ADataRow
    // becomes a new free row with one value per column: integer columns the
    // 64-bit sum of the non-null values, floating-point columns their sum,
    // other columns every row's text followed by the delimiter, dropping
    // the last delimiter when it is one character long.
    static bool ComposeDataTableAsOneRow(const TOrviDataTable &ADataTable, std::unique_ptr<TOrviDataRow> &ADataRow,
                                         const QString &AStrValueDelimeter);
};
