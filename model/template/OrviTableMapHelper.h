#pragma once
// Questions about table maps and the grid rectangles they occupy: how a
// field of a cross table is filled, which rectangle a cross table really
// covers, which fields are keys, and whether ranges touch, overlap or
// contain each other. Ranges are columns (left, right) and rows (top,
// bottom), bounds included.

#include "OrviBizClass.h"
#include "OrviFieldType.h"
#include "Rect.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <vector>

class TOrviField;
class TOrviFieldMap;
class TOrviTableMap;
class TOrviTableMapManager;
enum TOrviFieldFillType : std::uint8_t;

// Called for each sub-table with what the call for its parent returned.
using TOrviSubTableProc = std::function<void *(void *ASender, TOrviTableMap *ASubTable)>;

class TOrviTableMapHelper
{
public:
    TOrviTableMapHelper() = delete;

    // For a cross table by the field's place at the range's left column or
    // top row; a field elsewhere raises "交叉表[<table>]中字段[<field>]位置信息有误,请检查!".
    static TOrviFieldFillType GetFieldFillType(const TOrviTableMap &ATableDefine, const TOrviField &AField);
    // The grid range widened to the column and row fields.
    static plat::TRect GetCrossTableRange(const TOrviTableMap &ACrossTableMap);
    // The cells a cross table field covers: its row or column of the range, or the whole range.
    static plat::TRect GetFieldArea(const TOrviTableMap &ACrossTableMap, const TOrviFieldMap &AField);
    // Raises "调用IsCrossDetailTable方法时，<table>不是明细表，联系开发人员检查！" for one record.
    static bool IsCrossDetailTable(const plat::TRect &AGridRect, const TOrviTableMap &ATableMap);
    static std::vector<TOrviFieldMap *> BuildFieldList(const TOrviTableMap &ATableMap);
    static std::vector<TOrviFieldMap *> BuildPrimaryKeyFieldList(const TOrviTableMap &ATableMap);
    static void GetFieldList(const TOrviTableMap &ATableMap, QStringList &AItems, bool InsertEmpty);
    static void GetFieldList(const TOrviTableMap &ATableMap, QStringList &AItems, TOrviFieldKind AFieldKind);
    // ABareFieldCaption and the first number from AStartIndex that no caption takes exactly.
    static QString BuildFieldIndexCaption(const TOrviTableMap &ATableMap, const QString &ABareFieldCaption,
                                          int AStartIndex);
    static bool HasHorzFill(const TOrviTableMapManager &ATableList);
    static bool IsFieldBindCell(const TOrviFieldMap &AField);
    static bool IsHidedField(const TOrviFieldMap &AField);
    // Depth first over the virtual sub-tables.
    static void ForAllSub(void *ASender, const TOrviTableMap *ATableMap, const TOrviSubTableProc &ASubTableProc);
};

bool IsCellInRange(int ACol, int ARow, const plat::TRect &ARange);
bool IsColInRange(int ACol, const plat::TRect &ARange);
bool IsRectInRange(int ALeft, int ATop, int ARight, int ABottom, const plat::TRect &ARange);
bool IsRangeInside(const plat::TRect &AInner, const plat::TRect &AOuter);
bool IsRangeTopLeftInRange(const plat::TRect &ARange, const plat::TRect &AContainer);
bool IsSameRange(const plat::TRect &A, const plat::TRect &B);
bool IsSameRangeSize(const plat::TRect &A, const plat::TRect &B);
// A corner of one inside the other, or the two crossing.
bool IsRangeOverlap(const plat::TRect &A, const plat::TRect &B);
bool IsRangeColsCrossing(const plat::TRect &A, const plat::TRect &B);
bool IsRangeSpanningCols(const plat::TRect &A, const plat::TRect &B);
// The part of B beside A; false for equal lefts (tops for rows).
bool GetRangeColRemainder(const plat::TRect &A, const plat::TRect &B, plat::TRect &R);
bool GetRangeRowRemainder(const plat::TRect &A, const plat::TRect &B, plat::TRect &R);
