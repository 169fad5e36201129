/*
 * Turns mouse, key and menu input into changes of one flow's points and end references. Pointer
 * positions arrive in scene coordinates and pass through ToFlow before they reach the flow as
 * points. An end is first offered to an element by CatchingElement and falls back to the plain
 * point drag when none takes it. The builder reuses that end drag for the last point and moves its
 * index on as bend points are added. Tools address points by index, so an edit that changes the
 * point count either completes the tool or updates the index.
 */
#include "OrviBPMNFlowTools.h"

#include "OrviBPMNBase.h"
#include "OrviBPMNFlow.h"

#include <QtGui/QAction>
#include <QtWidgets/QMenu>

#include <cmath>

namespace OrviBPMNFlowToolsImpl {

// Measured in the flow's coordinates and exclusive: next to a neighbour at 100, 104 becomes 100
// while 105 stays.
constexpr float SnapDistance = 5;
// Only these bits keep Delete from working; other bits in the shift state are ignored.
constexpr TShiftState KeyModifiers = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

// A coordinate near the neighbour's takes the neighbour's.
void Snap(float &AValue, float ANeighbour)
{
    if (std::fabs(AValue - ANeighbour) < SnapDistance)
        AValue = ANeighbour;
}

using TMenuHandler = void (TGxJitToolBase::*)(QAction *);

// Lets a tool pass its own method where a base-class handler is expected. The result may only be
// called on an object that really is a T.
template <class T>
TMenuHandler Handler(void (T::*AMethod)(QAction *))
{
    return static_cast<TMenuHandler>(AMethod);
}

} // namespace OrviBPMNFlowToolsImpl

using namespace OrviBPMNFlowToolsImpl;

// ---- base

TOrviBPMNFlowBaseJitTool::TOrviBPMNFlowBaseJitTool(TOrviBPMNFlowBase *AFlow)
    : TGxBaseDragJitTool(AFlow), FDestShape(AFlow)
{
}

TOrviPoint TOrviBPMNFlowBaseJitTool::ToFlow(TOrviPoint AScenePoint)
{
    return FDestShape->WorldToLocal(AScenePoint);
}

void TOrviBPMNFlowBaseJitTool::KeyDown(int &Key, TShiftState Shift)
{
    if (Key == Qt::Key_Delete && !(Shift & KeyModifiers))
        DeleteShapeAsked(nullptr);
}

// The first entry is a disabled heading with the flow's id. A null AHandler leaves out the tool's
// own item, and AItem is then unused.
void TOrviBPMNFlowBaseJitTool::FillMenu(QMenu *AMenu, const QString &AItem, TMenuHandler AHandler)
{
    if (!AMenu)
        return;
    AMenu->addAction(QStringLiteral("[%1]").arg(FDestShape->GetBPMNId()))->setEnabled(false);
    AMenu->addSeparator();
    if (AHandler)
        AddMenuItem(AMenu, AItem, AHandler);
    AddMenuItem(AMenu, QStringLiteral("删除(&D)"), &TGxJitToolBase::DeleteShapeAsked)
        ->setEnabled(FDestShape->GetIsCanDelete());
    AMenu->addSeparator();
    AddMenuItem(AMenu, QStringLiteral("置顶(&T)"), &TGxJitToolBase::BringToFront);
    AddMenuItem(AMenu, QStringLiteral("置底(&B)"), &TGxJitToolBase::SendToBack);
    AddMenuItem(AMenu, QStringLiteral("置前一层(&A)"), &TGxJitToolBase::BringForward);
    AddMenuItem(AMenu, QStringLiteral("置后一层(&N)"), &TGxJitToolBase::SendBackward);
}

// ---- bend points

TOrviBPMNFlowPointJitTool::TOrviBPMNFlowPointJitTool(TOrviBPMNFlowBase *AFlow, int APointIndex)
    : TOrviBPMNFlowBaseJitTool(AFlow), FPointIndex(APointIndex)
{
}

// X and Y snap separately, which straightens a segment to vertical or horizontal. The next point
// is compared with the already snapped value: with neighbours at 100 and 108, a pointer at 104
// goes to 100 and is then 8 from 108, so it stays at 100.
void TOrviBPMNFlowPointJitTool::MouseDragMove(float X, float Y)
{
    FMousePos = {X, Y};
    TOrviPoint p = ToFlow(FMousePos);
    // An end point has one neighbour, so the index outside the flow is skipped.
    for (const int neighbour : {FPointIndex - 1, FPointIndex + 1})
        if (neighbour >= 0 && neighbour < FDestShape->PointCount()) {
            const TOrviPoint q = FDestShape->GetPoint(neighbour);
            Snap(p.X, q.X);
            Snap(p.Y, q.Y);
        }
    FDestShape->SetPoint(FPointIndex, p);
}

void TOrviBPMNFlowPointJitTool::LeftDoubleClick(TShiftState, float, float)
{
    DeletePoint(nullptr);
}

void TOrviBPMNFlowPointJitTool::DeletePoint(QAction *)
{
    FDestShape->DelPoint(FPointIndex);
    // FPointIndex no longer names the deleted point, so the tool must not go on using it.
    Complete();
}

void TOrviBPMNFlowPointJitTool::SetCursor(TShiftState, float, float)
{
    SetCursorKind(2);
}

void TOrviBPMNFlowPointJitTool::PopupMenu(QMenu *AMenu, IGxCommandNotify *ANotify)
{
    TGxBaseDragJitTool::PopupMenu(AMenu, ANotify);
    FillMenu(AMenu, QStringLiteral("删除锚点(&E)"), Handler(&TOrviBPMNFlowPointJitTool::DeletePoint));
}

// ---- end points

TOrviBPMNFlowRefPointJitTool::TOrviBPMNFlowRefPointJitTool(TOrviBPMNFlowBase *AFlow, int APointIndex)
    : TOrviBPMNFlowPointJitTool(AFlow, APointIndex),
      FRef(APointIndex == 0 ? AFlow->SourceRef() : AFlow->TargetRef()),
      FOtherRef(APointIndex == 0 ? AFlow->TargetRef() : AFlow->SourceRef())
{
}

// AAnchor carries the scene point in and the caught point out; its value matters only when the
// result is true.
bool TOrviBPMNFlowRefPointJitTool::Catches(TOrviBPMNBase *AElement, TOrviPoint AScenePoint, TOrviPoint &AAnchor)
{
    AAnchor = AScenePoint;
    return AElement->GetFlowAnchor(AAnchor, false);
}

TOrviBPMNBase *TOrviBPMNFlowRefPointJitTool::CatchingElement(TOrviPoint AScenePoint, TOrviPoint &AAnchor)
{
    // FRef stays the element from the start of the drag, so it is tried first on every move,
    // without IsCanFlow. The end can thus return to it even after being on another element.
    if (FRef && Catches(FRef, AScenePoint, AAnchor))
        return FRef;
    const TspRef<IRoot> root = FDestShape->GetRoot();
    // The hit test works in the root's coordinates, while Catches still gets the scene point.
    // Without a root there is no hit.
    const TOrviPoint p = root ? root->WorldToLocal(AScenePoint) : AScenePoint;
    const TShapeRef hit = root ? root->FindByPos(FDestShape.get(), p.X, p.Y) : nullptr;
    // A hit on a shape that is no BPMN element gives null here and leaves the end free.
    auto *element = hit ? dynamic_cast<TOrviBPMNBase *>(hit->GetObject()) : nullptr;
    if (element && element->IsCanFlow(FDestShape.get(), FOtherRef, IsSourceEnd()) &&
        Catches(element, AScenePoint, AAnchor))
        return element;
    return nullptr;
}

void TOrviBPMNFlowRefPointJitTool::MouseDragMove(float X, float Y)
{
    TOrviPoint anchor;
    TOrviBPMNBase *element = CatchingElement({X, Y}, anchor);
    if (IsSourceEnd())
        FDestShape->ChangeSourceRef(element, element ? anchor : TOrviPoint{});
    else
        FDestShape->ChangeTargetRef(element, element ? anchor : TOrviPoint{});
    // Runs after the reference is cleared, so the free end is placed under the pointer. An
    // attached end skips this, as snapping to a neighbour could pull it off its anchor.
    if (!element)
        TOrviBPMNFlowPointJitTool::MouseDragMove(X, Y);
}

void TOrviBPMNFlowRefPointJitTool::SetCursor(TShiftState, float, float)
{
    SetCursorKind(12);
}

void TOrviBPMNFlowRefPointJitTool::PopupMenu(QMenu *AMenu, IGxCommandNotify *ANotify)
{
    TGxBaseDragJitTool::PopupMenu(AMenu, ANotify);
    FillMenu(AMenu, {}, nullptr);
}

// ---- segments

TOrviBPMNFlowLineJitTool::TOrviBPMNFlowLineJitTool(TOrviBPMNFlowBase *AFlow, int ALineIndex)
    : TOrviBPMNFlowBaseJitTool(AFlow), FLineIndex(ALineIndex),
      FPt1(AFlow->LocalToWorld(AFlow->GetPoint(ALineIndex - 1))),
      FPt2(AFlow->LocalToWorld(AFlow->GetPoint(ALineIndex)))
{
}

// Segment i joins points i - 1 and i. With 4 points, segments 1 and 3 are end segments and only 2
// can move; with 2 or 3 points none can.
bool TOrviBPMNFlowLineJitTool::IsEndSegment()
{
    return FLineIndex <= 1 || FLineIndex >= FDestShape->PointCount() - 1;
}

void TOrviBPMNFlowLineJitTool::MouseDragMove(float X, float Y)
{
    if (IsEndSegment())
        return;
    // The offset is the whole way from the press, applied to the end points saved at construction.
    // Adding it to the current points would count earlier moves again. A press at (50, 50) and a
    // pointer at (60, 45) shift both ends by (10, -5).
    const TOrviPoint from = MouseDownPos();
    const float dx = X - from.X, dy = Y - from.Y;
    FDestShape->SetPoint(FLineIndex - 1, ToFlow({FPt1.X + dx, FPt1.Y + dy}));
    FDestShape->SetPoint(FLineIndex, ToFlow({FPt2.X + dx, FPt2.Y + dy}));
}

void TOrviBPMNFlowLineJitTool::LeftDoubleClick(TShiftState, float X, float Y)
{
    FDestShape->InsertPoint(FLineIndex, ToFlow({X, Y}));
    Complete();
}

void TOrviBPMNFlowLineJitTool::RightUp(TShiftState Shift, float X, float Y)
{
    TOrviBPMNFlowBaseJitTool::RightUp(Shift, X, Y);
    // The menu handler receives an action but no position, so InsertPoint reads it from here.
    FMousePos = {X, Y};
}

void TOrviBPMNFlowLineJitTool::InsertPoint(QAction *)
{
    FDestShape->InsertPoint(FLineIndex, ToFlow(FMousePos));
}

void TOrviBPMNFlowLineJitTool::SetCursor(TShiftState, float, float)
{
    SetCursorKind(IsEndSegment() ? 8 : 2);
}

void TOrviBPMNFlowLineJitTool::PopupMenu(QMenu *AMenu, IGxCommandNotify *ANotify)
{
    TGxBaseDragJitTool::PopupMenu(AMenu, ANotify);
    FillMenu(AMenu, QStringLiteral("添加锚点(&A)"), Handler(&TOrviBPMNFlowLineJitTool::InsertPoint));
}

// ---- building a new flow

TOrviBPMNBuilderFlowJitTool::TOrviBPMNBuilderFlowJitTool(TOrviBPMNFlowBase *AFlow)
    : TOrviBPMNFlowRefPointJitTool(AFlow, AFlow->PointCount() - 1)
{
    // Building spans several clicks, so releasing the left button must not end the tool.
    FIsAutoCompleteWhenLButtonUp = false;
    AFlow->SetActivatedPoint(FPointIndex);
    if (GxNewShapeIntfs::IGraphicContext *context = Context())
        context->SelectShape(AFlow);
}

void TOrviBPMNBuilderFlowJitTool::MouseMove(TShiftState, float X, float Y)
{
    // The end follows without a pressed button. After Reset the index is -1 and moves are ignored.
    if (FPointIndex >= 0)
        MouseDragMove(X, Y);
}

void TOrviBPMNBuilderFlowJitTool::LeftDown(TShiftState Shift, float X, float Y)
{
    TGxJitToolBase::LeftDown(Shift, X, Y);
    if (FDestShape->TargetRef()) {
        Complete();
        return;
    }
    // The new point goes in before the last one, so the free end shifts up by one: from 2 points
    // with index 1 to 3 points with index 2. FPointIndex must follow, or the next move would drag
    // the new bend point.
    FDestShape->AddPoint(ToFlow({X, Y}));
    ++FAddedPoints;
    FPointIndex = FDestShape->PointCount() - 1;
    FDestShape->SetActivatedPoint(FPointIndex);
}

void TOrviBPMNBuilderFlowJitTool::RightUp(TShiftState Shift, float X, float Y)
{
    TOrviBPMNFlowRefPointJitTool::RightUp(Shift, X, Y);
    if (FAddedPoints == 0)
        DeleteShape();
    // The steps above may have completed the tool already, so it is not completed twice.
    if (!GetCompleted())
        Complete();
}

void TOrviBPMNBuilderFlowJitTool::SetCursor(TShiftState, float, float)
{
    SetCursorKind(1);
}

void TOrviBPMNBuilderFlowJitTool::Terminate()
{
    // Clears the index and the flow's activated point before the base class ends the tool.
    // FDestShape still holds the flow here, even a deleted one.
    Reset();
    TOrviBPMNFlowRefPointJitTool::Terminate();
}

void TOrviBPMNBuilderFlowJitTool::Reset()
{
    FPointIndex = -1;
    FDestShape->SetActivatedPoint(-1);
}
