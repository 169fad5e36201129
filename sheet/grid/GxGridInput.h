#pragma once
// The grid's events of keys, the mouse, hints and dragging the selection.

#include "VclKeys.h"

#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QString>

#include <cstdint>
#include <functional>

class TGxCustomGrid;

// Row or column sizing by a header edge, in progress.
struct TGxGridSizing
{
    std::int32_t Index = -1;  // the row or column being sized
    std::int32_t Pos = 0;     // the pointer, in the sized direction
    std::int32_t Ofs = 0;     // from the pointer to the edge when sizing began
    std::int32_t OldSize = 0; // the row's height when sizing began
};

struct TGxGridInputEvents
{
    // Before the grid's own handling; a key set to 0 is not handled further.
    std::function<void(TGxCustomGrid *, int &, plat::TShiftState)> OnKeyDown, OnKeyUp;
    std::function<void(TGxCustomGrid *, QChar &)> OnKeyPress;
    std::function<void(TGxCustomGrid *, Qt::MouseButton, plat::TShiftState, int, int)> OnMouseDown, OnMouseUp;
    std::function<void(TGxCustomGrid *, plat::TShiftState, int, int)> OnMouseMove;
    std::function<void(TGxCustomGrid *)> OnMouseEnter, OnMouseLeave;
    // Range selection with the mouse begins, and ends (also when Shift is released).
    std::function<void(TGxCustomGrid *)> OnStartSelect, OnEndSelect;
    // AHintStr starts as the present hint and ACanShow false; a handler that
    // sets ACanShow keeps the default hint from being built.
    std::function<void(TGxCustomGrid *, QString &, bool &, QRect &, const QPoint &)> OnShowHint;
    // Moving the selection by its frame: whether the target (inclusive) is
    // accepted, whether a handler did the drop, and a last change of the target.
    std::function<void(TGxCustomGrid *, const QRect &, bool &)> OnSelectionDragMove;
    std::function<void(TGxCustomGrid *, const QRect &, bool &)> OnSelectionDragDrop;
    std::function<void(TGxCustomGrid *, QRect &)> OnSelectionCalcDragDestRange;
    // Whether a fill drag from the source to the target fills (true by default).
    std::function<void(TGxCustomGrid *, const QRect &, const QRect &, bool &)> OnDragFill;
    // Milliseconds the mouse rests before a hint shows.
    std::int32_t HintPause = 800;
};
