#pragma once
// Operations that shape a data table after a template table: its columns
// from the table's fields, column look-ups that name the table in their
// error, the field type of a JSON value, and whether a grid cell holds a
// value. Integers are 64-bit throughout.

#include "OrviFieldType.h"

#include <QtCore/QString>

#include <memory>

struct TGxFormulaValue;
class TGxCell;
class TOrviDataRow;
class TOrviDataTable;
class TOrviTableMap;

namespace plat {
class JsonPtr;
}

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
    // With the client id column, then the integer column "orviClientId2".
    static void GetCrossTableBaseInfo(TOrviDataTable &ADataTable, const TOrviTableMap &ATableMap);
    // -1 for a missing column, or with Raise "数据表<table caption>中字段<name>值未找到，请联系开人员检查!".
    static int GetColIndex(const TOrviDataTable &ADataTable, const TOrviTableMap &ATableMap,
                           TOrviMissingColumn AMissing, const QString &AColumnName);
    // The first name's column, else the second's; the error names the first.
    static int GetColIndex(const TOrviDataTable &ADataTable, const TOrviTableMap &ATableMap,
                           TOrviMissingColumn AMissing, const QString &AOptFieldName,
                           const QString &ASecFieldName);
    // Raises "<hint>, <name>值未找到，请联系开人员检查!" for a missing column.
    static int GetColIndex(const TOrviDataTable &ADataTable, const QString &AFieldName, const QString &AErrorHint);
    // False for a table without rows (ADataRow untouched). Else ADataRow
    // becomes a new free row with one value per column: integer columns the
    // 64-bit sum of the non-null values, floating-point columns their sum,
    // other columns every row's text followed by the delimiter, dropping
    // the last delimiter when it is one character long.
    static bool ComposeDataTableAsOneRow(const TOrviDataTable &ADataTable, std::unique_ptr<TOrviDataRow> &ADataRow,
                                         const QString &AStrValueDelimeter);
    // Texts lftString, Booleans lftBoolean, floating numbers lftFloat,
    // integers lftInteger; anything else raises EOrviFiledTypeConvertException
    // "转换<caption>的Json类型到数据项类型时出错: <reason>".
    static TOrviFieldType ConvertFieldType(const QString &AFiledCaption, const plat::JsonPtr &AValueJo);

    // Whether the cell holds the value as a field of AFieldType sees it:
    // numbers within 1e-9 (against a row: 1e-8), moments within a
    // millisecond (against a row: by day, time of day or moment), pictures
    // and files by the cell's tag text, texts ignoring case. A cell that is
    // no number never equals a number.
    static bool IsSameValue(const TGxCell &ACell, TOrviFieldType AFieldType, const TGxFormulaValue &AValue);
    static bool IsSameValue(const TGxCell &ACell, TOrviFieldType AFieldType, const TOrviDataRow &ADataRow,
                            int ADataColIndex);
};
