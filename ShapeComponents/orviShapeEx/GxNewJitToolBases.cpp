/*
 * Implements the tools' life cycle: a press is recorded and reported to the shape, moves may
 * become a drag, and release or a menu completes the tool. The drag class sits between the scene's
 * events and MouseDragMove, which subclasses override and in which they must advance FLastDragPos
 * themselves. Menu handlers run after the tool has completed, so they rely on FShape and
 * FMouseDownPos still being set. GetShape is virtual and most steps go through it, so a subclass
 * can redirect them to another shape.
 */
#include "GxNewJitToolBases.h"

#include "GxShape.h"
#include "GxShapeClipboard.h"

#include <QtGui/QAction>
#include <QtWidgets/QMenu>

#include <algorithm>
#include <typeinfo>

using GxNewShapeIntfs::IJitTool;
using GxNewShapeIntfs::IShape;

namespace GxNewJitToolBasesImpl {

// The lowest (AHighest false) or highest z of the siblings, 0 included.
int SiblingZBound(IShape *AShape, IShape *AParent, bool AHighest)
{
    // Starting from 0 means siblings at 3 and 5 give a lowest bound of 0, not 3, and a highest of
    // 5.
    int bound = 0;
    for (int i = 0; i < AParent->GetCount(); ++i) {
        const GxNewShapeIntfs::TShapeRef sibling = AParent->GetChild(i);
        if (sibling->IsSame(AShape))
            continue;
        bound = AHighest ? std::max(bound, sibling->GetZOrder()) : std::min(bound, sibling->GetZOrder());
    }
    return bound;
}

} // namespace GxNewJitToolBasesImpl

TGxJitToolBase::TGxJitToolBase(IShape *AShape) : FShape(AShape) {}

GxNewShapeIntfs::IGraphicContext *TGxJitToolBase::Context()
{
    const TShapeRef shape = GetShape();
    return shape ? shape->GetGraphicContext() : nullptr;
}

void TGxJitToolBase::ChangeZOrder(IShape *AShape, int AMode)
{
    const TShapeRef parent = AShape ? AShape->GetParent() : nullptr;
    if (!parent)
        return;
    // With no sibling to compare against, z goes back to 0 whatever the mode.
    if (parent->GetCount() == 1) {
        AShape->SetZOrder(0);
        return;
    }
    const int z = AShape->GetZOrder();
    int newZ = z;
    // Odd modes go down and even ones up; -1 % 2 is -1 in C++, so -1 counts as odd. For z 4
    // between siblings at 3 and 5, mode 0 gives 6, mode 2 gives 5, mode 1 gives 3 and mode -1
    // gives -1, one below the bound of 0.
    if (AMode % 2 != 0) {
        const int m = GxNewJitToolBasesImpl::SiblingZBound(AShape, parent.get(), false);
        if (m <= z)
            newZ = AMode == 1 ? z - 1 : m - 1;
    } else {
        const int m = GxNewJitToolBasesImpl::SiblingZBound(AShape, parent.get(), true);
        if (m >= z)
            newZ = AMode == 2 ? z + 1 : m + 1;
    }
    AShape->SetZOrder(newZ);
    AShape->Invalidate();
}

void TGxJitToolBase::DeleteShapeAsked(QAction *)
{
    GxNewShapeIntfs::IGraphicContext *context = Context();
    // Without a context there is nobody to ask, and the deletion goes ahead.
    if (!context || context->CanDeleteShape(GetShape().get()))
        DeleteShape();
}

void TGxJitToolBase::PasteShape(QAction *)
{
    const TShapeRef parent = GetShape();
    const TShapeRef shape = PasteShapeFromClipboard(parent.get());
    if (!shape)
        return;
    // A right press also sets FMouseDownPos, so the shape lands where the menu was asked for. The
    // context hears of it after EndUpdate, when position and layout are settled.
    const TOrviPoint p = parent->WorldToLocal(FMouseDownPos);
    shape->BeginUpdate();
    shape->TranslateTo(p.X, p.Y);
    parent->Realign();
    shape->EndUpdate();
    if (GxNewShapeIntfs::IGraphicContext *context = shape->GetGraphicContext())
        context->ShapeCreated(shape.get());
}

void TGxJitToolBase::DeleteShape()
{
    // With FShape empty, Complete finds no shape and sends neither ToolCompleted nor Invalidate to
    // the deleted one. The local reference holds the shape until the method ends and allows it to
    // be put back.
    const TShapeRef shape = std::move(FShape);
    if (!shape)
        return;
    if (shape->Delete())
        Complete();
    else
        FShape = shape;
}

void TGxJitToolBase::CopyShape(QAction *)
{
    CopyShapeToClipboard(GetShape().get());
}

void TGxJitToolBase::CutShape(QAction *)
{
    // The copy must come first, since a successful DeleteShape leaves the tool without a shape.
    CopyShapeToClipboard(GetShape().get());
    DeleteShape();
}

void TGxJitToolBase::BringToFront(QAction *)
{
    ChangeZOrder(GetShape().get(), 0);
}

void TGxJitToolBase::SendToBack(QAction *)
{
    ChangeZOrder(GetShape().get(), -1);
}

void TGxJitToolBase::BringForward(QAction *)
{
    ChangeZOrder(GetShape().get(), 2);
}

void TGxJitToolBase::SendBackward(QAction *)
{
    ChangeZOrder(GetShape().get(), 1);
}

void TGxJitToolBase::LeftDown(TShiftState, float X, float Y)
{
    FMouseDownPos = {X, Y};
    if (const TShapeRef shape = GetShape())
        shape->ToolPressed(this);
}

void TGxJitToolBase::LeftUp(TShiftState, float, float)
{
    if (FIsAutoCompleteWhenLButtonUp)
        Complete();
}

void TGxJitToolBase::MiddleDown(TShiftState, float X, float Y)
{
    FMouseDownPos = {X, Y};
}

void TGxJitToolBase::RightDown(TShiftState, float X, float Y)
{
    FMouseDownPos = {X, Y};
}

void TGxJitToolBase::SetCursor(TShiftState, float, float)
{
    SetCursorKind(1);
}

void TGxJitToolBase::SetCursorKind(int AKind)
{
    if (GxNewShapeIntfs::IGraphicContext *context = Context())
        context->SetCursor(AKind);
}

void TGxJitToolBase::Terminate()
{
    FCompleted = true;
}

void TGxJitToolBase::Complete()
{
    // Set before the callback, so the shape sees a completed tool inside ToolCompleted.
    FCompleted = true;
    if (const TShapeRef shape = GetShape()) {
        if (!FDisableCompleteEvent)
            shape->ToolCompleted(this);
        shape->Invalidate();
    }
    Reset();
}

void TGxJitToolBase::PopupMenu(QMenu *, IGxCommandNotify *ANotify)
{
    FMenuNotify = ANotify;
    // The earlier value is put back afterwards, so a subclass that had already suppressed the
    // event keeps it suppressed.
    const bool disabled = std::exchange(FDisableCompleteEvent, true);
    Complete();
    FDisableCompleteEvent = disabled;
}

QAction *TGxJitToolBase::AddMenuItem(QMenu *AMenu, const QString &ACaption,
                                     void (TGxJitToolBase::*AHandler)(QAction *))
{
    QAction *action = AMenu->addAction(ACaption);
    const TspRef<TGxJitToolBase> self(this);
    // The lambda's counted reference keeps the tool alive after the scene drops it; the reference
    // goes when the action is destroyed and its connection with it.
    QObject::connect(action, &QAction::triggered, action, [self, action, AHandler] { (self.get()->*AHandler)(action); });
    return action;
}

void TGxJitToolBase::InvalidateShape()
{
    if (const TShapeRef shape = GetShape())
        shape->Invalidate();
}

bool TGxJitToolBase::IsOnSameShape(IJitTool *ATool)
{
    const TShapeRef shape = GetShape();
    return ATool && shape && shape->IsSame(ATool->GetShape().get());
}

TGxShape *TGxJitToolBase::GetShapeObject()
{
    const TShapeRef shape = GetShape();
    return shape ? shape->GetObject() : nullptr;
}

bool TGxJitToolBase::IsSameTool(IJitTool *ATool)
{
    // A null tool also ends here, as dynamic_cast of null gives null. The typeid test wants the
    // exact class, so a subclass does not match its base.
    auto *other = dynamic_cast<IGetObject *>(ATool);
    if (!other)
        return false;
    const TspInterfacedObject *object = other->GetObject();
    return typeid(*object) == typeid(*this) && ATool->GetShapeObject() == GetShapeObject();
}

void TGxBaseDragJitTool::LeftDown(TShiftState Shift, float X, float Y)
{
    TGxJitToolBase::LeftDown(Shift, X, Y);
    if (!CanDrag())
        return;
    if (FImmediate)
        FIsDragging = true;
    else
        FIsWantDrag = true;
    FLastDragPos = {X, Y};
}

void TGxBaseDragJitTool::MouseMove(TShiftState, float X, float Y)
{
    // With a threshold of 3 and a press at (10, 10), a move to (12, 10) waits and one to (14, 10)
    // starts the drag. FLastDragPos still holds the press, so the first step covers all 4 units.
    if (FIsWantDrag && !FIsDragging && OrviPointDistance(FLastDragPos, {X, Y}) >= FThreshold) {
        FIsWantDrag = false;
        FIsDragging = true;
    }
    if (FIsDragging)
        MouseDragMove(X, Y);
}

void TGxBaseDragJitTool::LeftUp(TShiftState Shift, float X, float Y)
{
    // The base call comes first, so IsDragging still tells ToolCompleted whether a drag was under
    // way.
    TGxJitToolBase::LeftUp(Shift, X, Y);
    FIsWantDrag = false;
    FIsDragging = false;
}

void TGxBaseDragJitTool::BeginDrag(float X, float Y)
{
    FIsDragging = true;
    FLastDragPos = {X, Y};
}

void TGxBaseDragJitTool::Terminate()
{
    FIsDragging = false;
    TGxJitToolBase::Terminate();
}

void TGxBaseDragJitTool::PopupMenu(QMenu *AMenu, IGxCommandNotify *ANotify)
{
    FIsWantDrag = false;
    FIsDragging = false;
    TGxJitToolBase::PopupMenu(AMenu, ANotify);
}

TGxDragControlAnchorJitTool::TGxDragControlAnchorJitTool(IShape *AShape, TContainerBoxAnchorIndex AAnchorIndex)
    : TGxBaseDragJitTool(AShape), FAnchorIndex(AAnchorIndex)
{
}

void TGxDragControlAnchorJitTool::MouseDragMove(float X, float Y)
{
    const TShapeRef shape = GetShape();
    if (!shape)
        return;
    // Local coordinates make the step follow the shape's own axes, even when it is rotated. Both
    // points are converted before DragAnchor, which can change the matrix.
    const TOrviPoint p = shape->WorldToLocal({X, Y});
    const TOrviPoint last = shape->WorldToLocal(FLastDragPos);
    shape->DragAnchor(FAnchorIndex, p.X - last.X, p.Y - last.Y);
    FLastDragPos = {X, Y};
    InvalidateShape();
}

void TGxDragControlAnchorJitTool::LeftUp(TShiftState Shift, float X, float Y)
{
    TGxBaseDragJitTool::LeftUp(Shift, X, Y);
    Complete();
}

void TGxDragControlAnchorJitTool::SetCursor(TShiftState, float, float)
{
    const TShapeRef shape = GetShape();
    if (!shape)
        return;
    const int pos = FAnchorIndex;
    const bool width = shape->CanResizeWidth();
    const bool height = shape->CanResizeHeight();
    if (width && height) {
        int mirrored = pos;
        // Corners alone need mirroring, as opposite edge handles share a cursor. With a negative
        // width, handle 0 becomes 2 and its kind goes from 3 to 5; with a negative height too it
        // becomes 8, which is kind 3 again.
        if (pos % 3 != 1 && pos / 3 != 1) {
            if (shape->GetWidth() < 0)
                mirrored = mirrored % 3 == 0 ? mirrored + 2 : mirrored - 2;
            if (shape->GetHeight() < 0)
                mirrored = mirrored < 6 ? mirrored + 6 : mirrored - 6;
        }
        SetCursorKind(AnchorCursorKinds[mirrored]);
    } else if (width) {
        // When one direction alone can be resized, corners show the cursor of that direction and
        // the handles that cannot change it show kind 1.
        SetCursorKind(pos % 3 != 1 ? 6 : 1);
    } else if (height) {
        SetCursorKind(pos / 3 != 1 ? 4 : 1);
    } else {
        SetCursorKind(1);
    }
}
