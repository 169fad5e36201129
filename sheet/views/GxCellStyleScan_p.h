#pragma once
// How the format-cells dialog reads the selection: the distinct selected
// columns and rows, and the cells of their cross product (columns
// ascending, rows ascending within a column). Reading makes no cell: a
// position without a cell reads as its row, column or grid style.

#include "GxStyleRecord.h"

#include <array>
#include <cstdint>
#include <functional>

class TGxCell;
class TGxCustomGrid;
class TGxGridColumn;
class TGxGridRow;
class TGxGridSelection;
class TGxGridStyle;
class TGxIntList;

// Every column (row) of every range of ASelection once, sorted ascending.
void GxCollectSelectedLines(TGxGridSelection &ASelection, TGxIntList &ACols, TGxIntList &ARows);

// One position of the cross product with what decides its style: its
// cell, row handle and column handle, each null where none exists.
struct TGxScannedCell
{
    std::int32_t Col = 0;
    std::int32_t Row = 0;
    TGxCell *Cell = nullptr;
    TGxGridRow *RowObject = nullptr;
    TGxGridColumn *Column = nullptr;

    // The style that decides AAttrib here, as the cell's real style would.
    const TGxGridStyle &RealStyle(TGxCustomGrid &AGrid, TGxStyleUsedAttrib AAttrib) const;
};

TGxScannedCell GxCellAt(TGxCustomGrid &AGrid, std::int32_t ACol, std::int32_t ARow);

// Visits the positions to read, skipping cells covered by a merged region
// (not its main cell), until AVisit answers false. A single selected cell
// is read whatever it is.
void GxScanCells(TGxCustomGrid &AGrid, const TGxIntList &ACols, const TGxIntList &ARows,
                 const std::function<bool(const TGxScannedCell &)> &AVisit);

// One attribute read over several cells: the first value read is the
// reference; any later value that differs makes it mixed.
template <class T>
class TGxMixedValue
{
public:
    template <class TEqual = std::equal_to<T>>
    void Take(const T &AValue, TEqual AEqual = {})
    {
        if (!FHasValue) {
            FValue = AValue;
            FHasValue = true;
        } else if (!FMixed && !AEqual(FValue, AValue)) {
            FMixed = true;
        }
    }
    bool HasValue() const { return FHasValue; }
    bool Mixed() const { return FMixed; }
    const T &Value() const { return FValue; }

private:
    T FValue{};
    bool FHasValue = false;
    bool FMixed = false;
};

// A position that reads the same style objects as the one before cannot
// change a mixed value, so loaders skip it: long runs of cells without a
// style of their own cost one comparison each.
template <std::size_t N>
class TGxStyleRun
{
public:
    bool Repeats(const std::array<const TGxGridStyle *, N> &AStyles)
    {
        const bool same = AStyles == FLast;
        FLast = AStyles;
        return same;
    }

private:
    std::array<const TGxGridStyle *, N> FLast{};
};
