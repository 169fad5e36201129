/*
 * Turns releases, double clicks and menu requests on a BPMN element into changes of the drawing.
 * The palette tool decides by its kind number: a flow kind makes a flow and hands over to a
 * builder tool, another kind makes an element, places it and, when it lies outside the source,
 * connects the two. The press tool opens an in-place editor for the caption, takes the text back
 * through TextInput and reports itself unfinished while the editor is open. The sub-process tools
 * look at the expanded state and the marker before they fall back to caption editing.
 */
#include "OrviBPMNTools.h"

#include "GxShapeClipboard.h"
#include "OrviBPMNActivity.h"
#include "OrviBPMNControl_p.h"
#include "OrviBPMNFlow.h"
#include "OrviBPMNFlowTools.h"
#include "OrviBPMNPlacement.h"
#include "OrviBPMNRegister.h"

#include <QtWidgets/QMenu>

#include <algorithm>

namespace OrviBPMNToolsImpl {

// Kinds from this number up are treated as flows: 5001 goes to StartFlow, 4000 to AddElement.
constexpr int FirstFlowKind = 5000;
constexpr int AnnotationKind = 4000;
constexpr int SequenceFlowKind = 5001;
constexpr int AssociationKind = 5201;
constexpr int InputStatus = 0x20;
constexpr float CaptionBoxHeight = 30;
constexpr float CaptionBoxMinWidth = 100;

} // namespace OrviBPMNToolsImpl

using namespace OrviBPMNToolsImpl;

// ---- the palette tool

TOrviBPMNIconJitTool::TOrviBPMNIconJitTool(TOrviBPMNBase *ADestShape, int AType)
    : TGxJitToolBase(ADestShape), FDestShape(ADestShape), FType(AType)
{
}

void TOrviBPMNIconJitTool::LeftUp(TShiftState Shift, float X, float Y)
{
    if (FDestShape) {
        if (FType >= FirstFlowKind)
            StartFlow(X, Y);
        else
            AddElement();
    }
    // Runs last, so a continuing tool set by StartFlow is already in place when the base class
    // handles the release.
    TGxJitToolBase::LeftUp(Shift, X, Y);
}

bool TOrviBPMNIconJitTool::IsSameTool(GxNewShapeIntfs::IJitTool *ATool)
{
    auto *other = dynamic_cast<TOrviBPMNIconJitTool *>(ATool);
    return other && TGxJitToolBase::IsSameTool(ATool) && other->FDestShape == FDestShape && other->FType == FType;
}

void TOrviBPMNIconJitTool::StartFlow(float X, float Y)
{
    TOrviBPMNFlowBase *flow = CreateBPMNFlowFrom(FDestShape, FType);
    if (!flow)
        return;
    // The pointer position is in scene coordinates and has to be converted to the flow's own;
    // point 1 is the target end.
    flow->SetPoint(1, flow->WorldToLocal(TOrviPoint{X, Y}));
    flow->Invalidate();
    FContinueJitTool = spNew<TOrviBPMNBuilderFlowJitTool>(flow);
}

// Null when the element neither takes the kind nor has a parent; AddElement then makes nothing.
// For a boundary event attached to a task the parent is the task itself, so the new element goes
// one level higher, to the task's parent.
GxNewShapeIntfs::IShape *TOrviBPMNIconJitTool::Holder()
{
    if (FDestShape->AcceptsChildType(FType))
        return FDestShape;
    const GxNewShapeIntfs::TShapeRef parent = FDestShape->GetParent();
    if (OrviBPMNControl::IsAttachedBoundary(FDestShape))
        return parent->GetParent().get();
    return parent.get();
}

void TOrviBPMNIconJitTool::AddElement()
{
    GxNewShapeIntfs::IShape *holder = Holder();
    TOrviBPMNBase *element = holder ? CreateBPMNShapeByType(holder, FType) : nullptr;
    if (!element)
        return;
    // An element made inside FDestShape is put on its corner and gets no flow; only one made
    // outside goes on to be placed beside it and connected.
    if (holder == static_cast<GxNewShapeIntfs::IShape *>(FDestShape)) {
        OrviBPMNControl::PutOnCorner(element, FDestShape);
        element->Invalidate();
        return;
    }
    PlaceBPMNShapeBeside(FDestShape, element);
    // An annotation (4000) is joined by an association (5201), any other element kind by a
    // sequence flow (5001).
    ConnectBPMNShapes(FDestShape, element, FType == AnnotationKind ? AssociationKind : SequenceFlowKind);
    element->Invalidate();
}

// ---- the press tool

TOrviBPMNDragMoveJitTool::TOrviBPMNDragMoveJitTool(TOrviBPMNBase *AShape) : TOrviDragMoveCustomJitTool(AShape) {}

TOrviBPMNBase *TOrviBPMNDragMoveJitTool::Element()
{
    // Null when the tool has no shape or the shape is not a BPMN element, so callers test the
    // result.
    return dynamic_cast<TOrviBPMNBase *>(FShape.get());
}

void TOrviBPMNDragMoveJitTool::LeftDoubleClick(TShiftState, float, float)
{
    EditCaption();
}

// A box 30 high across the element's middle, at least 100 wide and centred
// on a narrower element.
void TOrviBPMNDragMoveJitTool::EditCaption()
{
    TOrviBPMNBase *element = Element();
    GxNewShapeIntfs::IGraphicContext *context = Context();
    if (!element || !context)
        return;
    // For an element 60 wide and 40 high the box is 100 wide, with left (60 - 100) / 2 = -20 and
    // top 20 - 15 = 5. An element 160 wide gives width 160 and left 0.
    const float width = std::max(element->GetWidth(), CaptionBoxMinWidth);
    const TOrviBounds box{(element->GetWidth() - width) / 2, element->GetHeight() / 2 - CaptionBoxHeight / 2, width,
                          CaptionBoxHeight};
    context->BeginInput(0, element->LocalToWorld(box), element->GetCaption());
}

void TOrviBPMNDragMoveJitTool::TextInput(const QString &AText)
{
    if (TOrviBPMNBase *element = Element())
        element->SetCaption(AText);
}

bool TOrviBPMNDragMoveJitTool::GetCompleted()
{
    GxNewShapeIntfs::IGraphicContext *context = Context();
    // Only this one status bit is tested. Without a context, or with the bit clear, the base class
    // decides.
    if (context && (context->GetStatus() & InputStatus))
        return false;
    return TOrviDragMoveCustomJitTool::GetCompleted();
}

void TOrviBPMNDragMoveJitTool::PopupMenu(QMenu *AMenu, IGxCommandNotify *ANotify)
{
    TOrviBPMNBase *element = Element();
    if (AMenu && element) {
        AMenu->addAction(QStringLiteral("[%1]").arg(element->GetBPMNId()))->setEnabled(false);
        AMenu->addSeparator();
        // Delete and paste are enabled by the state at the moment the menu is built.
        AddMenuItem(AMenu, QStringLiteral("删除(&D)"), &TGxJitToolBase::DeleteShapeAsked)
            ->setEnabled(element->GetIsCanDelete());
        AddMenuItem(AMenu, QStringLiteral("复制(&C)"), &TGxJitToolBase::CopyShape);
        AddMenuItem(AMenu, QStringLiteral("粘帖(&P)"), &TGxJitToolBase::PasteShape)->setEnabled(HasShapeClipboardData());
        AMenu->addSeparator();
        AddMenuItem(AMenu, QStringLiteral("置顶(&T)"), &TGxJitToolBase::BringToFront);
        AddMenuItem(AMenu, QStringLiteral("置底(&B)"), &TGxJitToolBase::SendToBack);
        AddMenuItem(AMenu, QStringLiteral("置前一层(&A)"), &TGxJitToolBase::BringForward);
        AddMenuItem(AMenu, QStringLiteral("置后一层(&N)"), &TGxJitToolBase::SendBackward);
    }
    // Calls TGxJitToolBase directly, past the immediate base class, and also when no items were
    // added above.
    TGxJitToolBase::PopupMenu(AMenu, ANotify);
}

// ---- sub-processes

TOrviBPMNDragMoveSubProcessJitTool::TOrviBPMNDragMoveSubProcessJitTool(TOrviBPMNSubProcess *AShape)
    : TOrviBPMNDragMoveJitTool(AShape), FDestShape(AShape)
{
}

void TOrviBPMNDragMoveSubProcessJitTool::LeftDoubleClick(TShiftState, float X, float Y)
{
    // The expanded state is tested first, so the position does not matter for collapsing, and a
    // double click edits the caption only while the sub-process is collapsed and the marker is
    // missed.
    if (FDestShape->Expanded())
        FDestShape->SetExpanded(false);
    else if (HitMarker(X, Y))
        FDestShape->SetExpanded(true);
    else
        EditCaption();
}

bool TOrviBPMNDragMoveSubProcessJitTool::HitMarker(float X, float Y)
{
    const TOrviPoint p = FDestShape->WorldToLocal(TOrviPoint{X, Y});
    return FDestShape->HitTestCollapsed(false, p.X, p.Y);
}

// Called by the inherited LeftDoubleClick; passing true, for the shifted marker, is the only
// difference from the base test.
bool TOrviBPMNDragMoveAdhocSubProcessJitTool::HitMarker(float X, float Y)
{
    const TOrviPoint p = FDestShape->WorldToLocal(TOrviPoint{X, Y});
    return FDestShape->HitTestCollapsed(true, p.X, p.Y);
}
