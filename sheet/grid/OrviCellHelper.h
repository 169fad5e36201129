#pragma once
// What the helpers share that turn a form field's grid cell into a cell of
// their kind: the kind is registered for the position in the grid's cell
// class manager, which replaces the cell object there, so the overloads
// that take a cell hand back the new object of the same coordinate.

#include "Exception.h"
#include "GxCell.h"

// Registers AClass for the cell at (ACol, ARow) and gives the new cell.
TGxCell &GxReplaceCell(TGxCustomGrid &AGrid, std::int32_t ACol, std::int32_t ARow, const TGxCellClass &AClass);

template <class THelper, class TCell, class TParams> class TOrviCellHelper
{
public:
    TOrviCellHelper() = delete;

    // The grid is ACell's own in the second form.
    static void InitCell(TGxCustomGrid &AGrid, TGxCell *&ACell, const TParams &AField)
    {
        const QPoint at = ACell->Coord();
        ACell = &THelper::InitCell(AGrid, at.x(), at.y(), AField);
    }
    static void InitCell(TGxCell *&ACell, const TParams &AField) { InitCell(ACell->Grid(), ACell, AField); }

protected:
    static TCell &ReplaceCell(TGxCustomGrid &AGrid, std::int32_t ACol, std::int32_t ARow)
    {
        auto *cell = dynamic_cast<TCell *>(&GxReplaceCell(AGrid, ACol, ARow, TCell::Class()));
        if (!cell)
            throw EInvalidCast();
        return *cell;
    }
};
