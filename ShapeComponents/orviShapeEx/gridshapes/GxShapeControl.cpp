/*
 * Keeps two references between events: the tool of the running gesture and the selected shape.
 * MouseDown sets both, MouseMove and MouseUp feed the tool and drop it once completed, and
 * SetCursor changes neither. The returned bool tells the caller whether a tool took the event.
 * Points are turned into screen pixels first, since the manager's lookup and the tools take them
 * in that form.
 */
#include "GxShapeControl.h"

#include "GxJitToolBases.h"
#include "ScreenCursor.h"

#include <QtWidgets/QMenu>
#include <QtWidgets/QWidget>

namespace GxShapeBases {

TShapeControl::TShapeControl(QWidget &AParent, TShapeManager &AShapeManager)
    : FParent(AParent), FShapeManager(AShapeManager), FPopMenu(std::make_unique<QMenu>(&AParent))
{
}

TShapeControl::~TShapeControl() = default;

QPoint TShapeControl::ToScreen(int X, int Y) const
{
    return FShapeManager.GetGraphicContext().ClientToScreen(QPoint(X, Y));
}

// FSelectedShape shares ownership, so the old shape can still be deselected after the manager has
// dropped it. A null AShape just clears the selection.
void TShapeControl::Select(const TShapeRef &AShape)
{
    if (AShape == FSelectedShape)
        return;
    if (FSelectedShape)
        FSelectedShape->SetSelected(false);
    FSelectedShape = AShape;
    if (FSelectedShape)
        FSelectedShape->SetSelected(true);
}

bool TShapeControl::MouseDown(Qt::MouseButton AButton, plat::TShiftState AShift, int X, int Y)
{
    FActiveTool.reset();
    const QPoint screen = ToScreen(X, Y);
    TJitToolRef tool = FShapeManager.GetJitTool(screen.x(), screen.y());
    TShapeRef shape;
    if (tool) {
        FParent.setFocus();
        if (AButton == Qt::LeftButton)
            tool->LeftButtonDown(AShift, screen.x(), screen.y());
        else if (AButton == Qt::RightButton)
            tool->RightButtonDown(AShift, screen.x(), screen.y());
        else if (AButton == Qt::MiddleButton)
            tool->MiddleButtonDown(AShift, screen.x(), screen.y());
        // Read before the move below empties tool; without a tool, shape stays null and Select
        // clears the selection.
        shape = tool->GetShape();
    }
    FActiveTool = std::move(tool);
    Select(shape);
    return FActiveTool != nullptr;
}

// A gesture may end where the host does not see its release (a tool panel
// holding the mouse): a completed tool is dropped here, and the moves after
// it are the host's again.
bool TShapeControl::MouseMove(plat::TShiftState AShift, int X, int Y)
{
    if (FActiveTool && FActiveTool->GetCompleted())
        FActiveTool.reset();
    if (!FActiveTool)
        return false;
    const QPoint screen = ToScreen(X, Y);
    FActiveTool->MouseMove(AShift, screen.x(), screen.y());
    return true;
}

bool TShapeControl::MouseUp(Qt::MouseButton AButton, plat::TShiftState AShift, int X, int Y)
{
    if (!FActiveTool)
        return false;
    // This copy keeps the tool alive through its handlers and the menu, even if one of them leads
    // to FActiveTool being reset or replaced.
    const TJitToolRef tool = FActiveTool;
    const QPoint screen = ToScreen(X, Y);
    if (AButton == Qt::LeftButton) {
        tool->LeftButtonUp(AShift, screen.x(), screen.y());
    } else if (AButton == Qt::MiddleButton) {
        tool->MiddleButtonUp(AShift, screen.x(), screen.y());
    } else if (AButton == Qt::RightButton) {
        tool->RightButtonUp(AShift, screen.x(), screen.y());
        PopupContextMenu(*tool, screen);
    }
    // An uncompleted tool stays active past the release; a different tool that has meanwhile
    // become active is left alone.
    if (tool->GetCompleted() && FActiveTool == tool)
        FActiveTool.reset();
    return true;
}

// The menu opens without waiting for a choice: the chosen item's own
// handler acts on it.
void TShapeControl::PopupContextMenu(TJitTool &ATool, const QPoint &AScreen)
{
    const std::optional<Qt::CursorShape> saved = plat::ScreenCursor();
    plat::SetScreenCursor(std::nullopt);
    // The one menu is reused, so the previous tool's items go first.
    FPopMenu->clear();
    ATool.FillContextMenu(*FPopMenu);
    if (!FPopMenu->actions().isEmpty())
        FPopMenu->popup(AScreen);
    plat::SetScreenCursor(saved);
}

bool TShapeControl::SetCursor(plat::TShiftState AShift, int X, int Y)
{
    const QPoint screen = ToScreen(X, Y);
    // A completed tool counts as none here, but is left for the next MouseMove or MouseDown to
    // drop.
    if (FActiveTool && !FActiveTool->GetCompleted()) {
        FActiveTool->SetCursor(AShift, screen.x(), screen.y());
        return true;
    }
    const TJitToolRef tool = FShapeManager.GetJitTool(screen.x(), screen.y());
    if (!tool) {
        plat::SetScreenCursor(std::nullopt);
        return false;
    }
    tool->SetCursor(AShift, screen.x(), screen.y());
    return true;
}

} // namespace GxShapeBases
