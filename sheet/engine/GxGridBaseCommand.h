#pragma once
// The base of the grid's own commands: it knows its grid, and a command run
// on its own (not inside a compound command) puts the selection and the
// scroll position back where they were, so that undo and redo show the
// place of the change. Cell commands address their cell by column and row
// and fetch it again on every run, since the cell object may be replaced.

#include "GxGridCommand.h"

#include <QtCore/QPoint>
#include <QtCore/QRect>

#include <cstdint>

class TGxCell;
class TGxCustomGrid;

class TGxGridBaseCommand : public TGxGridCommand
{
public:
    explicit TGxGridBaseCommand(TGxCustomGrid &AGrid);

    TGxCustomGrid &Grid() const { return FGrid; }
    bool BelongTo(const void *AGrid) const override { return AGrid == &FGrid; }
    bool IsSupported() const override;

protected:
    void BeforeExec() override;
    void AfterExec() override;
    void AfterUndo() override;

private:
    // Left and top are the current cell, right and bottom the far corner.
    QRect SelectionRect() const;
    void Restore(const QRect &ASelection, const QPoint &ATopLeft);

    TGxCustomGrid &FGrid;
    QRect FBeforeExecSelction;
    QRect FAfterExecSelction;
    QPoint FBeforeExecTopLeftCoord;
    QPoint FAfterExecTopLeftCoord;
};

class TGxGridCellBaseCommand : public TGxGridBaseCommand
{
public:
    TGxGridCellBaseCommand(TGxCustomGrid &AGrid, std::int32_t ACol, std::int32_t ARow);
    explicit TGxGridCellBaseCommand(TGxCell &ACell);

    std::int32_t Col() const { return FCol; }
    std::int32_t Row() const { return FRow; }

protected:
    // The cell, made when missing.
    TGxCell &Cell() const;
    // "B3": the column letters and the row number.
    QString RefName() const;

private:
    std::int32_t FCol;
    std::int32_t FRow;
};
