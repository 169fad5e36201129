/*
 * Works out how the fields of a table map fill the grid and compares grid rectangles.
 * GetFieldFillType is the base for cross tables: GetCrossTableRange and GetFieldArea derive their
 * rectangles from its answer, and IsCrossDetailTable passes the widened range on to
 * IsRangeOverlap. The list builders and field tests only read the table, and no state is kept
 * between calls, so the functions can be called in whatever order is needed. An exception for a
 * misplaced cross table field travels up through the functions that build on the fill type.
 */
#include "OrviTableMapHelper.h"

#include "OrviException.h"
#include "OrviFieldMap.h"
#include "OrviTableMap.h"
#include "OrviTemplate.h"

#include <algorithm>
#include <cstdlib>

TOrviFieldFillType TOrviTableMapHelper::GetFieldFillType(const TOrviTableMap &ATableDefine, const TOrviField &AField)
{
    switch (ATableDefine.FillDirection) {
    case lfdVect:
        return cftCol;
    case lfdHorz:
        return cftRow;
    case lfdCross:
        break;
    default:
        return cftData;
    }
    // A field that is not a TOrviFieldMap has no cell, so it is treated like one with column and
    // row -1.
    const auto *field = dynamic_cast<const TOrviFieldMap *>(&AField);
    const int col = field ? field->Col : -1;
    const int row = field ? field->Row : -1;
    const plat::TRect &range = ATableDefine.GridRange;
    // The corner has to be tested first, since it also meets both tests below. With the range
    // starting at column 2, row 3, a field at (2,3) is data, (2,5) a row, (4,3) a column, and
    // (4,5) raises.
    if (col == range.Left && row == range.Top)
        return cftData;
    if (col == range.Left)
        return cftRow;
    if (row == range.Top)
        return cftCol;
    throw EOrviException(
        QStringLiteral("交叉表[%1]中字段[%2]位置信息有误,请检查!").arg(ATableDefine.Caption(), AField.Caption()));
}

plat::TRect TOrviTableMapHelper::GetCrossTableRange(const TOrviTableMap &ACrossTableMap)
{
    plat::TRect result = ACrossTableMap.GridRange;
    for (const auto &field : ACrossTableMap) {
        const TOrviFieldFillType type = GetFieldFillType(ACrossTableMap, *field);
        // Fields are classified against the unwidened GridRange, so the growing result does not
        // change their type. The -1 test keeps a top-row field without a column from pulling Left
        // to -1. With columns 2 to 4, a column field at 6 moves Right to 6.
        if (type == cftCol && field->Col != -1) {
            result.Right = std::max(result.Right, field->Col);
            result.Left = std::min(result.Left, field->Col);
        } else if (type == cftRow && field->Row != -1) {
            result.Bottom = std::max(result.Bottom, field->Row);
            result.Top = std::min(result.Top, field->Row);
        }
    }
    return result;
}

plat::TRect TOrviTableMapHelper::GetFieldArea(const TOrviTableMap &ACrossTableMap, const TOrviFieldMap &AField)
{
    plat::TRect result = ACrossTableMap.GridRange;
    // Starts from the plain GridRange, not the widened one. In columns 2 to 6 and rows 3 to 8, a
    // row field at row 5 covers columns 2 to 6 of row 5 alone.
    switch (GetFieldFillType(ACrossTableMap, AField)) {
    case cftRow:
        result.Top = result.Bottom = AField.Row;
        break;
    case cftCol:
        result.Left = result.Right = AField.Col;
        break;
    case cftData:
        break;
    }
    return result;
}

bool TOrviTableMapHelper::IsCrossDetailTable(const plat::TRect &AGridRect, const TOrviTableMap &ATableMap)
{
    switch (ATableMap.FillDirection) {
    case lfdVect:
    case lfdHorz:
        return IsRangeOverlap(ATableMap.GridRange, AGridRect);
    case lfdCross:
        // Only cross tables are widened before the comparison, so a misplaced field in one raises
        // from here as well.
        return IsRangeOverlap(GetCrossTableRange(ATableMap), AGridRect);
    default:
        throw EOrviException(QStringLiteral("调用IsCrossDetailTable方法时，%1不是明细表，联系开发人员检查！")
                                 .arg(ATableMap.Caption()));
    }
}

std::vector<TOrviFieldMap *> TOrviTableMapHelper::BuildFieldList(const TOrviTableMap &ATableMap)
{
    // The pointers are borrowed from the table and hold only while it keeps those fields.
    std::vector<TOrviFieldMap *> result;
    for (const auto &field : ATableMap)
        result.push_back(field.get());
    return result;
}

std::vector<TOrviFieldMap *> TOrviTableMapHelper::BuildPrimaryKeyFieldList(const TOrviTableMap &ATableMap)
{
    std::vector<TOrviFieldMap *> result = BuildFieldList(ATableMap);
    std::erase_if(result, [](const TOrviFieldMap *AField) { return !AField->IsPrimaryKey; });
    return result;
}

void TOrviTableMapHelper::GetFieldList(const TOrviTableMap &ATableMap, QStringList &AItems, bool InsertEmpty)
{
    AItems.clear();
    // The empty entry shifts the list by one: the field at position i is then found at i + 1.
    if (InsertEmpty)
        AItems.append(QString());
    for (const auto &field : ATableMap)
        AItems.append(field->Caption());
}

void TOrviTableMapHelper::GetFieldList(const TOrviTableMap &ATableMap, QStringList &AItems, TOrviFieldKind AFieldKind)
{
    AItems.clear();
    // Entries are filtered, so a position in AItems is not a field position in the table.
    for (const auto &field : ATableMap)
        if (field->GetFieldKind() == AFieldKind)
            AItems.append(field->Caption());
}

QString TOrviTableMapHelper::BuildFieldIndexCaption(const TOrviTableMap &ATableMap, const QString &ABareFieldCaption,
                                                    int AStartIndex)
{
    // Ends because a table has a finite number of captions. With F1, F2 and F4 taken and a start
    // of 1, the answer is F3; the comparison is case-sensitive.
    for (int number = AStartIndex;; ++number) {
        const QString candidate = ABareFieldCaption + QString::number(number);
        if (std::none_of(ATableMap.begin(), ATableMap.end(),
                         [&](const auto &AField) { return AField->Caption() == candidate; }))
            return candidate;
    }
}

bool TOrviTableMapHelper::HasHorzFill(const TOrviTableMapManager &ATableList)
{
    // A cross table counts too, as it fills along both directions. An empty list gives false.
    return std::any_of(ATableList.begin(), ATableList.end(), [](const TOrviTableMap *ATable) {
        return ATable->FillDirection == lfdHorz || ATable->FillDirection == lfdCross;
    });
}

bool TOrviTableMapHelper::IsFieldBindCell(const TOrviFieldMap &AField)
{
    return AField.Col != -1 && AField.Row != -1;
}

bool TOrviTableMapHelper::IsHidedField(const TOrviFieldMap &AField)
{
    // One missing coordinate is enough to hide a field, which makes this the exact opposite of
    // IsFieldBindCell.
    return AField.Col == -1 || AField.Row == -1;
}

void TOrviTableMapHelper::ForAllSub(void *ASender, const TOrviTableMap *ATableMap, const TOrviSubTableProc &ASubTableProc)
{
    if (!ATableMap || !ASubTableProc)
        return;
    for (int i = 0; i < ATableMap->SubTableMapCount(); ++i) {
        TOrviTableMap *sub = ATableMap->SubTableMap(i);
        // What the call returns, null included, becomes the sender for the sub-table's own
        // children, while siblings share ASender. For children A (with child A1) and B, the order
        // is A, A1, B, and only A1 receives A's result.
        void *result = ASubTableProc(ASender, sub);
        if (sub->SubTableMapCount() > 0)
            ForAllSub(result, sub, ASubTableProc);
    }
}

bool IsCellInRange(int ACol, int ARow, const plat::TRect &ARange)
{
    return ACol >= ARange.Left && ACol <= ARange.Right && ARow >= ARange.Top && ARow <= ARange.Bottom;
}

bool IsColInRange(int ACol, const plat::TRect &ARange)
{
    return ACol >= ARange.Left && ACol <= ARange.Right;
}

bool IsRectInRange(int ALeft, int ATop, int ARight, int ABottom, const plat::TRect &ARange)
{
    // Two opposite corners are enough, because the containing range is itself a rectangle.
    return IsCellInRange(ALeft, ATop, ARange) && IsCellInRange(ARight, ABottom, ARange);
}

bool IsRangeInside(const plat::TRect &AInner, const plat::TRect &AOuter)
{
    return IsRectInRange(AInner.Left, AInner.Top, AInner.Right, AInner.Bottom, AOuter);
}

bool IsRangeTopLeftInRange(const plat::TRect &ARange, const plat::TRect &AContainer)
{
    return IsCellInRange(ARange.Left, ARange.Top, AContainer);
}

bool IsSameRange(const plat::TRect &A, const plat::TRect &B)
{
    return A == B;
}

bool IsSameRangeSize(const plat::TRect &A, const plat::TRect &B)
{
    return A.Right - A.Left == B.Right - B.Left && A.Bottom - A.Top == B.Bottom - B.Top;
}

bool IsRangeOverlap(const plat::TRect &A, const plat::TRect &B)
{
    if (IsCellInRange(A.Left, A.Top, B) || IsCellInRange(A.Right, A.Bottom, B) || IsCellInRange(A.Right, A.Top, B) ||
        IsCellInRange(A.Left, A.Bottom, B))
        return true;
    // Compares doubled centre distances with the summed extents, which avoids halving integers.
    // For columns 1 to 9, rows 4 to 5 crossing columns 4 to 5, rows 1 to 9, no corner lies inside,
    // yet 1 < 9 holds for columns and for rows.
    return std::abs((A.Left + A.Right) - (B.Left + B.Right)) < (A.Right - A.Left) + (B.Right - B.Left) &&
           std::abs((A.Top + A.Bottom) - (B.Top + B.Bottom)) < (A.Bottom - A.Top) + (B.Bottom - B.Top);
}

bool IsRangeColsCrossing(const plat::TRect &A, const plat::TRect &B)
{
    if (A.Top != B.Top || A.Bottom != B.Bottom)
        return false;
    // Each range must stick out on its own side: columns 1 to 4 and 3 to 6 cross, while 1 to 6 and
    // 3 to 4 do not, as one contains the other.
    return (A.Left < B.Left && B.Left <= A.Right && A.Right < B.Right) ||
           (B.Left < A.Left && A.Left <= B.Right && B.Right < A.Right);
}

bool IsRangeSpanningCols(const plat::TRect &A, const plat::TRect &B)
{
    // Not symmetric: B has to reach past A on both sides. A in columns 3 to 5, rows 1 to 6 and B
    // in columns 1 to 8, rows 2 to 4 give true.
    return B.Left < A.Left && A.Right < B.Right && A.Top <= B.Top && B.Bottom < A.Bottom;
}

bool GetRangeColRemainder(const plat::TRect &A, const plat::TRect &B, plat::TRect &R)
{
    // R is written even when the result is false; with equal lefts it is a plain copy of B.
    R = B;
    if (A.Left < B.Left) {
        R.Left = A.Right + 1;
        R.Right = B.Right;
    } else if (B.Left < A.Left) {
        R.Left = B.Left;
        R.Right = A.Left - 1;
    } else {
        return false;
    }
    // Keeps to the rows shared with A, leaving the others to GetRangeRowRemainder. For A in
    // columns 1 to 4, rows 3 to 8 and B in columns 3 to 6, rows 1 to 5, R becomes columns 5 to 6,
    // rows 3 to 5.
    if (B.Top < A.Top) {
        R.Top = A.Top;
        R.Bottom = B.Bottom;
    } else if (A.Top < B.Top) {
        R.Top = B.Top;
        R.Bottom = A.Bottom;
    }
    return true;
}

bool GetRangeRowRemainder(const plat::TRect &A, const plat::TRect &B, plat::TRect &R)
{
    // B's columns are kept in full. For the same A and B as in the column case, R is columns 3 to
    // 6, rows 1 to 2, so the two remainders make up B without A and do not overlap.
    R = B;
    if (B.Top < A.Top) {
        R.Top = B.Top;
        R.Bottom = A.Top - 1;
    } else if (A.Top < B.Top) {
        R.Top = A.Bottom + 1;
        R.Bottom = B.Bottom;
    } else {
        return false;
    }
    return true;
}
