#pragma once
// One piece of a form template's layout as the Excel import matches it
// against a worksheet: a data element fills one column of a data table from
// the cells it covers; a label element (no column) expects its text in its
// main cell. The range is inclusive, in template coordinates (columns and
// rows from the client range's top-left cell, which the worksheet's A1
// matches).

#include "OrviBizClass.h"
#include "Rect.h"

#include <QtCore/QString>

class TOrviDataColumn;

class TOrviExcelElement
{
public:
    TOrviExcelElement(TOrviDataColumn *AColumn, const plat::TRect &ARange, TOrviFillDirection AFillDirection,
                      bool AIsAllowExtendData);
    TOrviExcelElement(const QString &AText, const plat::TRect &ARange);

    // The text with every character of code 32 or below and every
    // ideographic space (U+3000) taken out, wherever it stands.
    static QString CleanText(const QString &AText);

    bool IsLabel() const { return !FColumn; }
    bool InRect(int AX, int AY) const { return InCol(AX) && InRow(AY); }
    bool InCol(int ACol) const { return FRange.Left <= ACol && ACol <= FRange.Right; }
    bool InRow(int ARow) const { return FRange.Top <= ARow && ARow <= FRange.Bottom; }
    bool IsMainCell(int AX, int AY) const { return AX == FRange.Left && AY == FRange.Top; }
    bool IsMergedCell() const { return FRange.Right > FRange.Left || FRange.Bottom > FRange.Top; }
    bool IsEqual(const TOrviExcelElement &AOther) const { return FRange == AOther.FRange; }
    bool IsEqualCol(const TOrviExcelElement &AOther) const;
    bool IsEqualRow(const TOrviExcelElement &AOther) const;
    // Grows Right and Bottom to cover ARange moved by (AOffsetX, AOffsetY).
    void ExtendCell(const plat::TRect &ARange, int AOffsetX, int AOffsetY);
    // Whether both fill columns of one data table.
    bool IsSameTable(const TOrviExcelElement &AOther) const;

    // Moves by whole rows (columns); the shrinks never take the element below one cell.
    void MoveRows(int ACount);
    void MoveCols(int ACount);
    void GrowRow() { ++FRange.Bottom; }
    void ShrinkRow();
    void ShrinkCol();

    TOrviDataColumn *FColumn = nullptr;
    // The records filled so far.
    int FRowIndex = 0;
    plat::TRect FRange;
    QString FText;
    TOrviFillDirection FFillDirection = lfdNone;
    bool FIsAllowExtendData = false;
};
