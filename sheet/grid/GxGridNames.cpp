// Cells and options by name, and reference names of cells and ranges.

#include "GxCustomGrid.h"
#include "GxCell.h"
#include "GxFormulaValue.h"
#include "GxNameCells.h"
#include "GxRefName.h"

#include <array>

namespace {

// The position of a name is cast to TGridOption, so the order has to follow that enumeration:
// "RowSelect" gives 1. A name put in the wrong place would switch another option.
const std::array<const char16_t *, 14> GxGridOptionNames = {
    u"RangeSelect", u"RowSelect", u"ColSelect", u"RowSizing", u"ColSizing", u"RowMoving", u"ColMoving",
    u"AlwaysShowEditor", u"UnequalRowHeight", u"CellNotMaintainData", u"FixedRowShowNo", u"FixedColShowNo",
    u"AlwaysShowSelection", u"ShowTreeLine"};

// The same rule ties this table to TGridOptionEx.
const std::array<const char16_t *, 16> GxGridOptionExNames = {
    u"HideHorzScrollBar", u"HideVertScrollBar", u"HorzFullSize", u"VertFullSize", u"WrapText",
    u"IgnoreMouseWheel", u"Transparent", u"StringGrid", u"SupportFormula", u"AutoCalculate",
    u"CanSelectLocked", u"CanSelectUnLocked", u"AlwaysShowButton", u"HideVertLine", u"HideHorzLine",
    u"ColMovePrior"};

template <std::size_t N> int GxOptionIndex(const std::array<const char16_t *, N> &ANames, const QString &AName)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (AName.compare(QString::fromUtf16(ANames[i]), Qt::CaseInsensitive) == 0)
            return int(i);
    }
    // -1 stands for an unknown name, as 0 is the first option.
    return -1;
}

} // namespace

TGxCell &TGxCustomGrid::CellByName(const QString &AName) const
{
    return FNameCells->CellByName(AName);
}

void TGxCustomGrid::SetOption(TGridOption AOption, bool AValue)
{
    FOptions = AValue ? FOptions + TGridOptions{AOption} : FOptions - TGridOptions{AOption};
}

void TGxCustomGrid::SetOption(TGridOptionEx AOption, bool AValue)
{
    FOptionsEx = AValue ? FOptionsEx + TGridOptionsEx{AOption} : FOptionsEx - TGridOptionsEx{AOption};
}

void TGxCustomGrid::SetOptionByName(const QString &AOptionName, bool AValue)
{
    // The basic options are searched before the extended ones, and a name found in neither table
    // changes nothing.
    if (const int option = GxOptionIndex(GxGridOptionNames, AOptionName); option >= 0)
        SetOption(TGridOption(option), AValue);
    else if (const int optionEx = GxOptionIndex(GxGridOptionExNames, AOptionName); optionEx >= 0)
        SetOption(TGridOptionEx(optionEx), AValue);
}

QString TGxCustomGrid::GetCellRefName(std::int32_t ACol, std::int32_t ARow) const
{
    // Reference names count from 1 and leave out the header lines: with 2 fixed columns, grid
    // column 2 becomes 2 - 2 + 1 = 1.
    return ColRowToRefName(ACol - FFixedColCount + 1, ARow - FFixedRowCount + 1);
}

QString TGxCustomGrid::GetRangeRefName(std::int32_t ALeft, std::int32_t ATop, std::int32_t ARight,
                                       std::int32_t ABottom) const
{
    return GetCellRefName(ALeft, ATop) + u':' + GetCellRefName(ARight, ABottom);
}

void TGxCustomGrid::GetRefFormulaValue(const QString &ARefName, TGxFormulaValue &AValue)
{
    std::int32_t col = 0, row = 0;
    // A name that cannot be read as a cell gives a null value instead of an error. GetPropValue
    // takes the same way, so property names are read as cell names.
    if (RefNameToColRow(ARefName, col, row))
        GetCells(col, row).GetFormulaValue(AValue);
    else
        AValue.ValueType = fvNull;
}

void TGxCustomGrid::GetPropValue(const QString &APropCaption, TGxFormulaValue &AResult)
{
    GetRefFormulaValue(APropCaption, AResult);
}

void TGxCustomGrid::Invoke(const QString &, std::span<const TGxFormulaValue>, TGxFormulaValue &AResult)
{
    // No function is provided here: whatever the name and the arguments, the result is the error
    // value.
    SetFormulaError(AResult, 5);
}
