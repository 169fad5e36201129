/*
 * Keeps the print mode flags exclusive and shifts the stored row and column spans when the grid's
 * structure changes. Both flags may be false, which leaves the explicit range in force, but the
 * setters never leave both true.
 */
#include "GxPrintGridRange.h"

#include "GxArea.h"

void TGxPrintGridRange::SetIsPrintAll(bool AValue)
{
    FIsPrintAll = AValue;
    if (AValue)
        FIsPrintSelection = false;
}

void TGxPrintGridRange::SetIsPrintSelection(bool AValue)
{
    FIsPrintSelection = AValue;
    if (AValue)
        FIsPrintAll = false;
}

void TGxPrintGridRange::ColsChanged(std::int32_t AIndex, std::int32_t ACount)
{
    // The explicit columns stay untouched while everything is printed, but the title spans below
    // follow the change in every mode.
    if (!FIsPrintAll)
        TGxArea::ModifyIndexAndCount(LeftCol, ColCount, AIndex, ACount, TGxBoundary::Include);
    TGxArea::ModifyIndexAndCount(LeftTitleCol, LeftTitleColCount, AIndex, ACount, TGxBoundary::Exclude);
    TGxArea::ModifyIndexAndCount(RightTitleCol, RightTitleColCount, AIndex, ACount, TGxBoundary::Exclude);
}

void TGxPrintGridRange::RowsChanged(std::int32_t AIndex, std::int32_t ACount)
{
    if (!FIsPrintAll)
        TGxArea::ModifyIndexAndCount(TopRow, RowCount, AIndex, ACount, TGxBoundary::Include);
    TGxArea::ModifyIndexAndCount(TopTitleRow, TopTitleRowCount, AIndex, ACount, TGxBoundary::Exclude);
    TGxArea::ModifyIndexAndCount(BottomTitleRow, BottomTitleRowCount, AIndex, ACount, TGxBoundary::Exclude);
}
