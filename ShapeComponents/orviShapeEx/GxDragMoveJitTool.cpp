/*
 * Turns presses, moves and keys into calls on the shape that GetShape picks anew for each event,
 * so locking or unlocking takes effect at once. A press on a movable target arms the base class's
 * drag, whose moves come back through MouseDragMove as steps in parent coordinates. Menu commands
 * run base class handlers, apart from the lock, which is handled here.
 */
#include "GxDragMoveJitTool.h"

#include "GxShapeClipboard.h"

#include <QtGui/QAction>
#include <QtWidgets/QMenu>

#include <Qt>

TGxDragMoveShapeJitTool::TGxDragMoveShapeJitTool(IShape *AShape) : TGxBaseDragJitTool(AShape)
{
    TShapeRef stop = AShape;
    // For a shape in a locked parent inside an unlocked grandparent, the walk passes the parent
    // and stops at the grandparent. If every ancestor is locked it ends at the topmost one, and a
    // shape without a parent stands for itself.
    for (TShapeRef p = AShape ? AShape->GetParent() : nullptr; p; p = p->GetParent()) {
        stop = p;
        if (!p->GetLocked() || !p->GetParent())
            break;
    }
    FParentShape = stop;
    FIsAutoCompleteWhenLButtonUp = true;
}

TGxDragMoveShapeJitTool::TShapeRef TGxDragMoveShapeJitTool::GetShape()
{
    return FShape && FShape->GetLocked() ? FParentShape : FShape;
}

bool TGxDragMoveShapeJitTool::TargetCanMove()
{
    const TShapeRef target = GetShape();
    return target && target->CanMove();
}

void TGxDragMoveShapeJitTool::LeftDown(TShiftState Shift, float X, float Y)
{
    // A refused press is neither recorded nor armed, so it starts no drag and the shape gets no
    // ToolPressed.
    if (TargetCanMove())
        TGxBaseDragJitTool::LeftDown(Shift, X, Y);
    else
        SetCursorKind(13);
}

void TGxDragMoveShapeJitTool::LeftUp(TShiftState Shift, float X, float Y)
{
    if (TargetCanMove()) {
        TGxBaseDragJitTool::LeftUp(Shift, X, Y);
        return;
    }
    if (FIsAutoCompleteWhenLButtonUp)
        Complete();
    SetCursorKind(1);
}

void TGxDragMoveShapeJitTool::MouseDragMove(float X, float Y)
{
    const TShapeRef target = GetShape();
    if (!target || !target->CanMove())
        return;
    // Both points are converted before the shape moves, so their difference is one step in the
    // parent's units. The stored position stays in world coordinates for the next move.
    const TOrviPoint p = target->WorldToParent({X, Y});
    const TOrviPoint last = target->WorldToParent(FLastDragPos);
    if (p.X != last.X || p.Y != last.Y)
        target->DragAnchor(cbaCenterCenter, p.X - last.X, p.Y - last.Y);
    FLastDragPos = {X, Y};
}

void TGxDragMoveShapeJitTool::MouseLeave()
{
    SetCursorKind(1);
}

void TGxDragMoveShapeJitTool::SetCursor(TShiftState, float, float)
{
    SetCursorKind(TargetCanMove() ? 2 : 1);
}

void TGxDragMoveShapeJitTool::KeyDown(int &Key, TShiftState Shift)
{
    const TShapeRef target = GetShape();
    // The state must equal Ctrl alone: Ctrl with Shift, or with a mouse button down, does nothing.
    if (Shift != Qt::ControlModifier || !target)
        return;
    TOrviPoint step;
    switch (Key) {
    case Qt::Key_Left:
        step = {-1, 0};
        break;
    case Qt::Key_Up:
        step = {0, 1};
        break;
    case Qt::Key_Right:
        step = {1, 0};
        break;
    case Qt::Key_Down:
        step = {0, -1};
        break;
    default:
        return;
    }
    target->Invalidate();
    target->Translate(step.X, step.Y);
    target->Invalidate();
}

void TGxDragMoveShapeJitTool::ToggleLock(QAction *)
{
    // Uses FShape, because GetShape gives the ancestor while the shape is locked and unlocking
    // would miss the shape itself.
    if (FShape)
        FShape->SetLocked(!FShape->GetLocked());
}

void TGxDragMoveShapeJitTool::PopupMenu(QMenu *AMenu, IGxCommandNotify *ANotify)
{
    TGxBaseDragJitTool::PopupMenu(AMenu, ANotify);
    if (!AMenu || !FShape)
        return;
    AMenu->addAction(QStringLiteral("[%1]").arg(FShape->GetName()))->setEnabled(false);
    AMenu->addSeparator();
    const bool canDelete = FShape->GetIsCanDelete();
    const bool locked = FShape->GetLocked();
    if (canDelete && !locked)
        AddMenuItem(AMenu, QStringLiteral("删除(&D)"), &TGxJitToolBase::DeleteShapeAsked);
    QMenu *operations = AMenu->addMenu(QStringLiteral("操作(&O)"));
    // Copy, paste and the layer commands act on GetShape, which is the ancestor for a locked
    // shape.
    AddMenuItem(operations, QStringLiteral("复制(&C)"), &TGxJitToolBase::CopyShape);
    AddMenuItem(operations, QStringLiteral("粘帖(&P)"), &TGxJitToolBase::PasteShape)->setEnabled(HasShapeClipboardData());
    if (canDelete)
        AddMenuItem(operations, locked ? QStringLiteral("解锁(&U)") : QStringLiteral("锁定(&L)"),
                    static_cast<void (TGxJitToolBase::*)(QAction *)>(&TGxDragMoveShapeJitTool::ToggleLock));
    AddMenuItem(operations, QStringLiteral("置顶(&T)"), &TGxJitToolBase::BringToFront);
    AddMenuItem(operations, QStringLiteral("置底(&B)"), &TGxJitToolBase::SendToBack);
    AddMenuItem(operations, QStringLiteral("置前一层(&A)"), &TGxJitToolBase::BringForward);
    AddMenuItem(operations, QStringLiteral("置后一层(&N)"), &TGxJitToolBase::SendBackward);
}
