#pragma once
// Hands a host window's mouse to its shapes: a press asks the shape manager
// for the tool under the point and selects that tool's shape (a press on no
// shape clears the selection); the gesture's moves and release go to that
// tool until it completes; the cursor comes from the active tool or the
// shape under the pointer. Points arrive in the host's client pixels and
// reach the tools as screen pixels. Main thread only.

#include "GxGridShapes.h"
#include "GxShapeBases.h"

#include <memory>

class QMenu;
class QWidget;

namespace GxShapeBases {

class TShapeControl : public IGxGridShapeControl
{
public:
    // Borrows both: the host outlives its control, the control its manager.
    TShapeControl(QWidget &AParent, TShapeManager &AShapeManager);
    ~TShapeControl() override;

    bool MouseDown(Qt::MouseButton AButton, plat::TShiftState AShift, int X, int Y) override;
    bool MouseMove(plat::TShiftState AShift, int X, int Y) override;
    // A right release also shows the tool's context menu when the tool
    // fills one, at the release point.
    bool MouseUp(Qt::MouseButton AButton, plat::TShiftState AShift, int X, int Y) override;
    bool SetCursor(plat::TShiftState AShift, int X, int Y) override;

    const TShapeRef &SelectedShape() const { return FSelectedShape; }
    QMenu &PopMenu() const { return *FPopMenu; }

private:
    QPoint ToScreen(int X, int Y) const;
    void Select(const TShapeRef &AShape);
    void PopupContextMenu(TJitTool &ATool, const QPoint &AScreen);

    QWidget &FParent;
    TShapeManager &FShapeManager;
    TJitToolRef FActiveTool;
    TShapeRef FSelectedShape;
    std::unique_ptr<QMenu> FPopMenu;
};

} // namespace GxShapeBases
