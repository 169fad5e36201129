#pragma once
// Copies a sheet row (column) onto a newly inserted one over a table's
// range: cell kinds, styles, formulas as values, and the row height (column
// width). They undo nothing themselves: each runs in one step with the
// grid's own insertion, whose undo removes the copied row or column.

#include "OrviCmd.h"

#include "Rect.h"

#include <cstdint>

class TGxCustomDataGrid;

class TOrviCopyGridLineRangeCmd : public TOrviGridCmd
{
protected:
    enum class TLine { Row, Col };

    // The grid is borrowed; a row is copied over the columns of AGridRange,
    // a column over its rows.
    TOrviCopyGridLineRangeCmd(TLine ALine, TGxCustomDataGrid *AGrid, const plat::TRect &AGridRange,
                              std::int32_t ASrc, std::int32_t ADest);

    void Exec() override;
    void Undo() override {}

private:
    TLine FLine;
    TGxCustomDataGrid *FGrid;
    plat::TRect FSrcRange;
    std::int32_t FSrc;
    std::int32_t FDest;
};

class TOrviCopyGridRowRangeCmd : public TOrviCopyGridLineRangeCmd
{
public:
    TOrviCopyGridRowRangeCmd(TGxCustomDataGrid *AGrid, const plat::TRect &AGridRange, std::int32_t ASrcRow,
                             std::int32_t ADestRow)
        : TOrviCopyGridLineRangeCmd(TLine::Row, AGrid, AGridRange, ASrcRow, ADestRow)
    {
    }
};

class TOrviCopyGridColRangeCmd : public TOrviCopyGridLineRangeCmd
{
public:
    TOrviCopyGridColRangeCmd(TGxCustomDataGrid *AGrid, const plat::TRect &AGridRange, std::int32_t ASrcCol,
                             std::int32_t ADestCol)
        : TOrviCopyGridLineRangeCmd(TLine::Col, AGrid, AGridRange, ASrcCol, ADestCol)
    {
    }
};
