#pragma once
// How the format-cells dialog reads the selection: the distinct selected
// columns and rows, and the cells of their cross product (columns
// ascending, rows ascending within a column). Reading makes no cell: a
// position without a cell reads as its row, column or grid style.

#include "GxStyleRecord.h"

#include <cstdint>
#include <functional>

class TGxCell;
class TGxCustomGrid;
class TGxGridSelection;
class TGxGridStyle;
class TGxIntList;

// Every column (row) of every range of ASelection once, sorted ascending.
void GxCollectSelectedLines(TGxGridSelection &ASelection, TGxIntList &ACols, TGxIntList &ARows);

// The style that decides AAttrib at a position, as the cell's real style
// would; ACell is the cell there, or null when none exists.
const TGxGridStyle &GxRealStyleAt(TGxCustomGrid &AGrid, std::int32_t ACol, std::int32_t ARow, TGxCell *ACell,
                                  TGxStyleUsedAttrib AAttrib);

// One position of the cross product; Cell is null where no cell exists.
struct TGxScannedCell
{
    std::int32_t Col = 0;
    std::int32_t Row = 0;
    TGxCell *Cell = nullptr;

    const TGxGridStyle &RealStyle(TGxCustomGrid &AGrid, TGxStyleUsedAttrib AAttrib) const
    {
        return GxRealStyleAt(AGrid, Col, Row, Cell, AAttrib);
    }
};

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
