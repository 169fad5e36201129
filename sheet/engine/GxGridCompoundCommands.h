#pragma once
// Compound commands of one grid: the frame of a paste, which remembers
// where the selection ended up, and a drag and drop, which copies the cells
// on its first run and selects the destination (the source after undo).

#include "GxCompoundCommand.h"

#include <QtCore/QPoint>
#include <QtCore/QRect>

#include <cstdint>

class TGxCustomGrid;
enum TGxGridPasteMode : std::uint8_t;

class TGxBaseGridCompoundCommand : public TGxCompoundCommand
{
public:
    TGxBaseGridCompoundCommand(TGxCustomGrid &AGrid, const QString &ADescription);

    TGxCustomGrid &Grid() const { return FGrid; }
    bool BelongTo(const void *AGrid) const override { return AGrid == &FGrid; }
    bool IsSupported() const override;

private:
    TGxCustomGrid &FGrid;
};

class TGxGridEndGridCopyCommand : public TGxBaseGridCompoundCommand
{
public:
    explicit TGxGridEndGridCopyCommand(TGxCustomGrid &AGrid);

protected:
    void AfterExec() override;
    void AfterUndo() override;

private:
    void RestoreSelection();

    // Left and top are the current cell, right and bottom the selection's end.
    QRect FSelectRange;
};

class TGxGridDragDropCommand : public TGxBaseGridCompoundCommand
{
public:
    TGxGridDragDropCommand(TGxCustomGrid &AGrid, TGxCustomGrid &ASource, const QRect &ASourceRange,
                           const QRect &ADestRange, TGxGridPasteMode APasteMode, bool ACutSource);

protected:
    void Exec() override;
    void AfterUndo() override;

private:
    TGxCustomGrid &FSourceGrid;
    QRect FSourceRange;
    QRect FDestRange;
    TGxGridPasteMode FPasteMode;
    bool FCutSource;
};
