/*
 * Turns requests on a drawing panel into shapes and turns the panel's events into BPMN events. New
 * elements and flows come from the register's creation routines, are placed and joined here, and
 * are then selected through the shape control. That selection returns through PanelSelectChange,
 * which stores it in FSelectShape, and FSelectShape in turn decides where the next AddBPMNShape
 * puts its element. Deletions asked for here pass the before-delete handlers first, and
 * PanelShapeDeleted drops the selection when its shape goes.
 */
#include "OrviBPMNProject.h"

#include "OrviBPMNActivity.h"
#include "OrviBPMNControl_p.h"
#include "OrviBPMNFlow.h"
#include "OrviBPMNPlacement.h"
#include "OrviBPMNRegister.h"
#include "OrviDrawPanel.h"
#include "OrviException.h"

#include <QtCore/QFile>
#include <QtCore/QSaveFile>

#include <utility>

namespace OrviBPMNProjectImpl {

using GxNewShapeIntfs::IShape;

// These have to be numbers of registered kinds: the register looks a kind up by its number, and an
// unknown one yields no flow.
constexpr int AnnotationType = 4000;
constexpr int SequenceFlowType = 5001;
constexpr int AssociationType = 5201;

// Gives -1 for no shape or a shape without data, the same value the register uses for no kind, so
// it equals none of the constants above.
int TypeOf(IOrviBPMNShape *AShape)
{
    const TspRef<IOrviBPMNData> data = AShape ? AShape->GetBPMNData() : nullptr;
    return data ? data->GetBPMNType() : -1;
}

// AShape itself is not listed, just what lies below it. With children A and B, and C inside B, all
// of the kind, the list becomes B, C, A.
void Walk(IShape *AShape, int AType, TOrviBPMNIdList *AIdsList)
{
    for (int i = AShape->GetCount() - 1; i >= 0; --i) {
        const GxNewShapeIntfs::TShapeRef child = AShape->GetChild(i);
        auto *bpmn = dynamic_cast<IOrviBPMNShape *>(child.get());
        if (bpmn && TypeOf(bpmn) == AType)
            AIdsList->push_back({bpmn->GetBPMNId(), 0});
        // Goes down into children of other kinds too, since a match can lie inside a shape that is
        // no match itself.
        Walk(child.get(), AType, AIdsList);
    }
}

// The list of what AWalk of the element reaches, its id with its kind.
template <class TNeighbour>
void FillNeighbours(IOrviBPMNShape *ABPMN, TOrviBPMNIdList *AIdsList,
                    void (IOrviBPMNShape::*AWalk)(void *, const std::function<void(void *, TNeighbour *)> &))
{
    // Without an element the list keeps its old entries; it is cleared only when a walk follows.
    if (!ABPMN || !AIdsList)
        return;
    AIdsList->clear();
    (ABPMN->*AWalk)(nullptr, [AIdsList](void *, TNeighbour *ANeighbour) {
        AIdsList->push_back({ANeighbour->GetBPMNId(), TypeOf(ANeighbour)});
    });
}

} // namespace OrviBPMNProjectImpl

using namespace OrviBPMNProjectImpl;
using OrviBPMNControl::IsAttachedBoundary;
using OrviBPMNControl::PutOnCorner;

// ADrawPanel must not be null, as the initialisers already read from it. The handlers set below
// capture this, so the destructor has to take them off again.
TOrviBPMNProject::TOrviBPMNProject(TOrviDrawPanel *ADrawPanel)
    : TOrviBPMNXML(ADrawPanel->ShapeManager().get()), FDrawPanel(ADrawPanel),
      FShapeControl(ADrawPanel->ShapeControl()), FShapeManager(ADrawPanel->ShapeManager())
{
    FDrawPanel->OnSelectChange = [this](TDrawPanel *, IShape *AShape) { PanelSelectChange(AShape); };
    FDrawPanel->OnShapeDeleted = [this](TDrawPanel *, IShape *AShape) { PanelShapeDeleted(AShape); };
    FDrawPanel->OnBeforDelete = [this](TDrawPanel *, IShape *AShape, bool &ACanDelete) {
        PanelBeforeDelete(AShape, ACanDelete);
    };
}

TOrviBPMNProject::~TOrviBPMNProject()
{
    // The panel lives on after the project, and a handler left in place would call into a
    // destroyed object.
    FDrawPanel->OnSelectChange = nullptr;
    FDrawPanel->OnShapeDeleted = nullptr;
    FDrawPanel->OnBeforDelete = nullptr;
}

TOrviBPMNClassInfo *TOrviBPMNProject::GetBPMNInfo(int AType) const
{
    return TOrviBPMNShapeRegister::BPMNRegister().FindByType(AType);
}

void TOrviBPMNProject::NewProject(const QString &AProjectName, const QString &AProcessId, const QString &AProcessName)
{
    SetProjectName(AProjectName.toUtf8());
    SetProcessId(AProcessId.toUtf8());
    SetProcessName(AProcessName.toUtf8());
    // Dropped before the shape control deselects, so that PanelSelectChange finds nothing selected
    // and raises no OnSelectProject.
    FSelectShape.reset();
    FShapeControl->SetSelectedShape(nullptr);
    ForgetCarried();
    FShapeManager->ClearChild();
}

// ---- adding

IShape *TOrviBPMNProject::HolderFor(int AType) const
{
    // Null both when nothing is selected and when the selection is no element; the tests below
    // tell the two apart through FSelectShape.
    auto *selected = dynamic_cast<TOrviBPMNBase *>(FSelectShape.get());
    if (selected && (selected->IsContainer() || selected->AcceptsChildType(AType)))
        return selected;
    if (!FSelectShape)
        return FShapeManager.get();
    const GxNewShapeIntfs::TShapeRef parent = FSelectShape->GetParent();
    // An attached boundary event is a child of its activity. Beside it therefore means the
    // activity's own parent; the direct parent would put the new element inside the activity.
    if (selected && IsAttachedBoundary(selected))
        return parent->GetParent().get();
    return parent ? parent.get() : FShapeManager.get();
}

// X and Y are ignored for a boundary kind made inside the selection, as PutOnCorner chooses its
// place.
TOrviBPMNBase *TOrviBPMNProject::AddBPMNShape(int AType, float X, float Y, bool ASelected)
{
    IShape *holder = HolderFor(AType);
    TOrviBPMNBase *element = holder ? CreateBPMNShapeByType(holder, AType) : nullptr;
    if (!element)
        return nullptr;
    // True when HolderFor chose the selected element itself, not its parent or the drawing.
    const bool inside = holder == dynamic_cast<IShape *>(FSelectShape.get());
    if (auto *subProcess = dynamic_cast<TOrviBPMNSubProcess *>(holder); subProcess && inside)
        subProcess->SetExpanded(true);
    // The source end is filled before the target end. If a selected flow has neither, the first
    // element added becomes its source and, while the flow stays selected, the second its target.
    // A flow with both ends is left as it is.
    if (auto *flow = dynamic_cast<TOrviBPMNFlowBase *>(FSelectShape.get())) {
        if (!flow->SourceRef())
            flow->ChangeSourceRef(element, element->GetFlowAnchor(0));
        else if (!flow->TargetRef())
            flow->ChangeTargetRef(element, element->GetFlowAnchor(0));
    }
    element->BeginUpdate();
    if (inside && IsBoundaryType(AType))
        PutOnCorner(element, holder);
    else
        element->MoveTo(X, Y);
    element->EndUpdate();
    // Selecting comes last because it replaces FSelectShape, which the steps above read.
    if (ASelected)
        SetSelectShape(element);
    return element;
}

TOrviBPMNBase *TOrviBPMNProject::AddBPMNShape(TOrviBPMNBase *ABefor, int AType, float X, float Y, bool ASelected)
{
    // X and Y count only on this path; with ABefor the position is computed from it.
    if (!ABefor) {
        TOrviBPMNBase *element = CreateBPMNShapeByType(FShapeManager.get(), AType);
        if (element)
            element->MoveTo(X, Y);
        Finish(element, ASelected);
        return element;
    }
    const GxNewShapeIntfs::TShapeRef parent = ABefor->GetParent();
    TOrviBPMNBase *element = parent ? CreateBPMNShapeByType(parent.get(), AType) : nullptr;
    if (!element)
        return nullptr;
    // Placed before the flow is made, so the flow is attached to an element already in its
    // position.
    PlaceBPMNShapeBeside(ABefor, element);
    TOrviBPMNFlowBase *flow =
        CreateBPMNFlowFrom(ABefor, AType == AnnotationType ? AssociationType : SequenceFlowType);
    // The element stays in the drawing unconnected and is returned without being selected,
    // whatever ASelected says.
    if (!flow)
        return element;
    flow->ChangeTargetRef(element, element->GetFlowAnchor(0));
    Finish(element, ASelected);
    return element;
}

TOrviBPMNBase *TOrviBPMNProject::AddBPMNBoundaryShape(TOrviBPMNBase *AAttachedToRef, int AType, float X, float Y,
                                                      bool ASelected)
{
    if (!AAttachedToRef || !AAttachedToRef->AcceptsChildType(AType))
        return nullptr;
    TOrviBPMNBase *event = CreateBPMNShapeByType(AAttachedToRef, AType);
    if (!event)
        return nullptr;
    // Turns the wanted centre into the corner MoveTo takes: an event 30 by 30 centred on (100, 50)
    // is moved to (85, 35).
    event->MoveTo(X - event->GetWidth() / 2, Y - event->GetHeight() / 2);
    Finish(event, ASelected);
    return event;
}

TOrviBPMNFlowBase *TOrviBPMNProject::SequenceBPMNShape(TOrviBPMNBase *ASourceRef, TOrviBPMNBase *ATargetRef)
{
    if (!ASourceRef || !ATargetRef)
        return nullptr;
    const bool annotated = TypeOf(ASourceRef) == AnnotationType || TypeOf(ATargetRef) == AnnotationType;
    TOrviBPMNFlowBase *flow = CreateBPMNFlowFrom(ASourceRef, annotated ? AssociationType : SequenceFlowType);
    if (!flow)
        return nullptr;
    // CreateBPMNFlowFrom has already attached the source, so just the target end is open.
    flow->ChangeTargetRef(ATargetRef, ATargetRef->GetFlowAnchor(0));
    flow->Invalidate();
    return flow;
}

// Accepts null, so callers can pass on a failed creation unchecked.
void TOrviBPMNProject::Finish(TOrviBPMNBase *AShape, bool ASelected)
{
    if (!AShape)
        return;
    AShape->Invalidate();
    if (ASelected)
        SetSelectShape(AShape);
}

// ---- finding and deleting

TOrviBPMNBase *TOrviBPMNProject::GetBPMNShape(const QString &AID) const
{
    // One lookup decides: if the first shape of that name is no element, the answer is null and
    // the search does not go on.
    const GxNewShapeIntfs::TShapeRef shape = FShapeManager->FindByName(AID);
    return dynamic_cast<TOrviBPMNBase *>(shape.get());
}

TOrviBPMNFlowBase *TOrviBPMNProject::GetBPMNFlow(const QString &AID) const
{
    const GxNewShapeIntfs::TShapeRef shape = FShapeManager->FindByName(AID);
    return dynamic_cast<TOrviBPMNFlowBase *>(shape.get());
}

void TOrviBPMNProject::DeleteBPMN()
{
    if (FSelectShape)
        Delete(FSelectShape.get());
}

void TOrviBPMNProject::DeleteBPMN(const QString &AID)
{
    if (const GxNewShapeIntfs::TShapeRef shape = FShapeManager->FindByName(AID))
        Delete(shape.get());
}

void TOrviBPMNProject::Delete(IShape *AShape)
{
    // Keeps the shape alive to the end of the call. The pointer may come from FSelectShape, which
    // PanelShapeDeleted resets during the deletion.
    const GxNewShapeIntfs::TShapeRef keep(AShape);
    if (AskDelete(AShape))
        AShape->GetObject()->Delete();
}

bool TOrviBPMNProject::AskDelete(IShape *AShape)
{
    // Starts as true, so a shape goes when no handler is set.
    bool canDelete = true;
    PanelBeforeDelete(AShape, canDelete);
    return canDelete;
}

// ---- walks

void TOrviBPMNProject::EnumBPMN(int AType, TOrviBPMNIdList *AIdsList) const
{
    if (!AIdsList)
        return;
    AIdsList->clear();
    Walk(FShapeManager.get(), AType, AIdsList);
}

void TOrviBPMNProject::EnumBeforBPMN(IOrviBPMNShape *ABPMN, TOrviBPMNIdList *AIdsList) const
{
    // The walk passed in fixes TNeighbour, so one helper serves all four walks.
    FillNeighbours(ABPMN, AIdsList, &IOrviBPMNShape::EnumBeforBPMN);
}

void TOrviBPMNProject::EnumAfterBPMN(IOrviBPMNShape *ABPMN, TOrviBPMNIdList *AIdsList) const
{
    FillNeighbours(ABPMN, AIdsList, &IOrviBPMNShape::EnumAfterBPMN);
}

void TOrviBPMNProject::EnumBeforFlow(IOrviBPMNShape *ABPMN, TOrviBPMNIdList *AIdsList) const
{
    FillNeighbours(ABPMN, AIdsList, &IOrviBPMNShape::EnumBeforFlow);
}

void TOrviBPMNProject::EnumAfterFlow(IOrviBPMNShape *ABPMN, TOrviBPMNIdList *AIdsList) const
{
    FillNeighbours(ABPMN, AIdsList, &IOrviBPMNShape::EnumAfterFlow);
}

// ---- JSON

QString TOrviBPMNProject::AsJson() const
{
    return FDrawPanel->AsJson();
}

void TOrviBPMNProject::SetAsJson(const QString &AValue)
{
    // LoadFile passes through here as well, so this runs before the panel reads the new text in
    // both cases.
    ForgetCarried();
    FDrawPanel->SetAsJson(AValue);
}

void TOrviBPMNProject::LoadFile(const QString &AFileName)
{
    QFile file(AFileName);
    // Fails before the drawing is touched, so the present diagram survives a file that cannot be
    // opened.
    if (!file.open(QIODevice::ReadOnly))
        throw EOrviException(QStringLiteral("无法打开文件 %1：%2").arg(AFileName, file.errorString()));
    SetAsJson(QString::fromUtf8(file.readAll()));
}

void TOrviBPMNProject::SaveFile(const QString &AFileName)
{
    QSaveFile file(AFileName);
    // Each step runs only if the one before succeeded. The target file is replaced in commit, so
    // after a failure the old file is still there.
    if (!file.open(QIODevice::WriteOnly) || file.write(AsJson().toUtf8()) < 0 || !file.commit())
        throw EOrviException(QStringLiteral("无法写入文件 %1：%2").arg(AFileName, file.errorString()));
}

// ---- selection and the panel's events

void TOrviBPMNProject::SetSelectShape(IOrviBPMNShape *AValue)
{
    FShapeControl->SetSelectedShape(AValue);
}

void TOrviBPMNProject::PanelBeforeDelete(IShape *AShape, bool &ACanDelete)
{
    // A flow is an IOrviBPMNShape too, so it must be tested first or flows would go to the element
    // handler. The same order holds in the two handlers below.
    if (auto *flow = dynamic_cast<IOrviBPMNFlow *>(AShape)) {
        if (OnBeforDelBPMNFlow)
            OnBeforDelBPMNFlow(flow, ACanDelete);
    } else if (auto *element = dynamic_cast<IOrviBPMNShape *>(AShape)) {
        if (OnBeforDelBPMNShape)
            OnBeforDelBPMNShape(element, ACanDelete);
    }
}

void TOrviBPMNProject::PanelShapeDeleted(IShape *AShape)
{
    // Resetting FSelectShape could release the last reference while AShape is still used below.
    const GxNewShapeIntfs::TShapeRef keep(AShape);
    // Done before the handlers run, so they do not find the deleted shape as SelectShape.
    if (FSelectShape && AShape->IsSame(FSelectShape.get()))
        FSelectShape.reset();
    if (auto *flow = dynamic_cast<IOrviBPMNFlow *>(AShape)) {
        if (OnDeleteBPMNFlow)
            OnDeleteBPMNFlow(flow);
    } else if (auto *element = dynamic_cast<IOrviBPMNShape *>(AShape)) {
        if (OnDeleteBPMNShape)
            OnDeleteBPMNShape(element);
    }
    AShape->Invalidate();
}

void TOrviBPMNProject::PanelSelectChange(IShape *AShape)
{
    // False for null and for shapes that are no control; both count as nothing selected.
    const bool isControl = dynamic_cast<IOrviUIControl *>(AShape);
    if (isControl && FSelectShape && AShape->IsSame(FSelectShape.get()))
        return;
    if (auto *flow = isControl ? dynamic_cast<IOrviBPMNFlow *>(AShape) : nullptr) {
        // Stored before the event, so a handler that reads SelectShape sees the new selection.
        FSelectShape = flow;
        if (OnSelectBPMNFlow)
            OnSelectBPMNFlow(flow);
    } else if (auto *element = isControl ? dynamic_cast<IOrviBPMNShape *>(AShape) : nullptr) {
        FSelectShape = element;
        if (OnSelectBPMNShape)
            OnSelectBPMNShape(element);
    } else if (std::exchange(FSelectShape, nullptr) && OnSelectProject) {
        // The exchange stands first in the condition, so the selection is cleared even without a
        // handler, and a second deselection raises no event.
        OnSelectProject(this);
    }
}
