#pragma once
// Copies a sheet row (column) onto a newly inserted one over a table's
// range: cell kinds, styles, formulas as values, and the row height (column
// width). They undo nothing themselves: each runs in one step with the
// grid's own insertion, whose undo removes the copied row or column.

#include "OrviCmd.h"

#include "Rect.h"

#include <cstdint>

class TGxCustomDataGrid;

class TOrviCopyGridRowRangeCmd : public TOrviGridCmd
{
public:
    // The grid is borrowed; the columns of AGridRange are copied.
    TOrviCopyGridRowRangeCmd(TGxCustomDataGrid *AGrid, const plat::TRect &AGridRange, std::int32_t ASrcRow,
                             std::int32_t ADestRow);

protected:
    void Exec() override;
    void Undo() override {}

private:
    TGxCustomDataGrid *FGrid;
    plat::TRect FSrcRange;
    std::int32_t FSrcRow;
    std::int32_t FDestRow;
};

class TOrviCopyGridColRangeCmd : public TOrviGridCmd
{
public:
    // The grid is borrowed; the rows of AGridRange are copied.
    TOrviCopyGridColRangeCmd(TGxCustomDataGrid *AGrid, const plat::TRect &AGridRange, std::int32_t ASrcCol,
                             std::int32_t ADestCol);

protected:
    void Exec() override;
    void Undo() override {}

private:
    TGxCustomDataGrid *FGrid;
    plat::TRect FSrcRange;
    std::int32_t FSrcCol;
    std::int32_t FDestCol;
};
