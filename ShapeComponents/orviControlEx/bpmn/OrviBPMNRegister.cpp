/*
 * Keeps the list of BPMN kinds and makes data, elements and flows from it. Kinds are added once
 * through the register methods and later found by number or by XML element, with scans running
 * from the newest to the oldest. Elements and flows both come out of one CreateBPMN, which takes
 * or makes the data, builds the object from its class and then gives it the look of its kind.
 * CreateOfKind guards that step for callers wanting one sort of object, and StartFlow and
 * ConnectFlow add the ends of a flow. The routines at the end work on the one register of the
 * process, so kinds must be registered before they are used.
 */
#include "OrviBPMNRegister.h"

#include "OrviBPMNBase.h"
#include "OrviBPMNDataBase.h"
#include "OrviBPMNFlow.h"

#include <pugixml.hpp>

#include <algorithm>

namespace OrviBPMNRegisterImpl {

// Whether the element is of the kind: its tag, its definition child in the
// subtree and its attribute, as far as the kind has them.
bool Matches(const TOrviBPMNClassInfo &AInfo, pugi::xml_node ANode, const QString &ATag)
{
    // The tag is compared first, so the subtree is searched only for kinds that share it. An empty
    // definition or attribute asks for nothing; a kind with both needs both.
    return AInfo.TagName() == ATag &&
           (AInfo.Definition().isEmpty() || TOrviBPMNDataBase::XMLFindNode(ANode, AInfo.Definition())) &&
           (AInfo.Attributes().isEmpty() || TOrviBPMNDataBase::XMLHasAttribute(ANode, AInfo.Attributes()));
}

// A kind known by its tag alone is generic and serves as the fallback in FindByXMLNode.
bool IsSpecific(const TOrviBPMNClassInfo &AInfo)
{
    return !AInfo.Definition().isEmpty() || !AInfo.Attributes().isEmpty();
}

} // namespace OrviBPMNRegisterImpl

using namespace OrviBPMNRegisterImpl;

// ---- class infos

TOrviBPMNClassInfo::TOrviBPMNClassInfo(int AType, const TOrviBPMNDataClass *AClass, const QString &AIdName,
                                       const QString &ADescribe, const QString &AGroup)
    : FClass(AClass), FType(AType), FIdName(AIdName), FTagName(AClass ? AClass->TagName : QString()),
      FDefinition(AClass ? AClass->Definition : QString()), FAttributes(AClass ? AClass->Attributes : QString()),
      FDescribe(ADescribe), FGroup(AGroup)
{
}

// With a null ADataClass the base leaves tag, definition and attributes empty, so the kind matches
// no XML element and CreateBPMNData returns null for it. It can still be found by number.
TOrviBPMNShapeClassInfo::TOrviBPMNShapeClassInfo(int AType, const TOrviBPMNDataClass *ADataClass,
                                                 const TGxShapeClass *AShapeClass, int AIconIndex,
                                                 TOrviStrokeDash ALineStyle, const QString &AIdName,
                                                 const QString &ADescribe, const QString &AGroup)
    : TOrviBPMNClassInfo(AType, ADataClass, AIdName, ADescribe, AGroup), FShapeClass(AShapeClass),
      FIconIndex(AIconIndex), FLineStyle(ALineStyle)
{
}

// The derived type of an info is what marks a kind as element or flow: CreateBPMN and CreateOfKind
// tell them apart by dynamic_cast, not by number.
TOrviBPMNFlowClassInfo::TOrviBPMNFlowClassInfo(int AType, const TOrviBPMNDataClass *ADataClass,
                                               const TGxShapeClass *AFlowClass, TOrviBPMNLineCap AStartCap,
                                               TOrviBPMNLineCap AEndCap, TOrviStrokeDash ALineStyle,
                                               const QString &AIdName, const QString &ADescribe,
                                               const QString &AGroup)
    : TOrviBPMNClassInfo(AType, ADataClass, AIdName, ADescribe, AGroup), FFlowClass(AFlowClass),
      FStartCap(AStartCap), FEndCap(AEndCap), FLineStyle(ALineStyle)
{
}

// ---- the register

TspRef<IOrviBPMNData> TOrviBPMNRegister::CreateBPMNData(const TOrviBPMNClassInfo *AClassInfo) const
{
    // The kind's number goes along to Create, so one data class can serve several kinds. Null when
    // there is no info or it names no data class.
    return AClassInfo && AClassInfo->BPMNClass() ? AClassInfo->BPMNClass()->Create(AClassInfo->BPMNType()) : nullptr;
}

TspRef<IOrviBPMNData> TOrviBPMNRegister::CreateBPMNData(int AType) const
{
    // An unknown number finds no info and so gives null.
    return CreateBPMNData(FindByType(AType));
}

void TOrviBPMNRegister::EnumBPMNType(void *ACustom, const TOrviEnumRegBPMNTypeProc &AEnumProc) const
{
    if (!AEnumProc)
        return;
    // The callback gets plain pointers to infos the register keeps owning. It must not register
    // kinds itself, as push_back can invalidate the iterators in use here.
    for (auto it = FRegClass.rbegin(); it != FRegClass.rend(); ++it)
        AEnumProc(ACustom, it->get());
}

// Takes ownership. Each info is its own heap object, so pointers handed out earlier stay valid
// when the list grows. Duplicates are not looked for here; the two register methods test before
// they call.
void TOrviBPMNRegister::AddClassInfo(std::unique_ptr<TOrviBPMNClassInfo> AClassInfo)
{
    if (AClassInfo)
        FRegClass.push_back(std::move(AClassInfo));
}

bool TOrviBPMNRegister::IsRegistered(int AType) const
{
    // Negative numbers count as taken, which makes the register methods refuse them. They have to
    // stay free because -1 means no kind.
    return AType < 0 || FindByType(AType);
}

TOrviBPMNClassInfo *TOrviBPMNRegister::FindByType(int AType) const
{
    // Lets callers pass on the -1 of a failed lookup without a test.
    if (AType < 0)
        return nullptr;
    const auto found = std::find_if(FRegClass.rbegin(), FRegClass.rend(),
                                    [AType](const auto &AInfo) { return AInfo->BPMNType() == AType; });
    // The register keeps the info; callers must not delete it.
    return found == FRegClass.rend() ? nullptr : found->get();
}

QString TOrviBPMNRegister::GetIdName(int AType) const
{
    const TOrviBPMNClassInfo *info = FindByType(AType);
    return info ? info->IdName() : QString();
}

// Empty for an unknown number and also for a kind without a data class, so an empty result does
// not tell the two apart.
QString TOrviBPMNRegister::GetTagName(int AType) const
{
    const TOrviBPMNClassInfo *info = FindByType(AType);
    return info ? info->TagName() : QString();
}

// The generic kind is the earliest registered: later ones in this scan
// from the newest replace it.
TOrviBPMNClassInfo *TOrviBPMNRegister::FindByXMLNode(pugi::xml_node ANode) const
{
    // Text, comments and other nodes that are not elements have no kind.
    if (!ANode || ANode.type() != pugi::node_element)
        return nullptr;
    // pugixml gives the name as written, with any namespace prefix, and this whole text must equal
    // a kind's tag.
    const QString tag = QString::fromUtf8(ANode.name());
    TOrviBPMNClassInfo *fallback = nullptr;
    for (auto it = FRegClass.rbegin(); it != FRegClass.rend(); ++it) {
        TOrviBPMNClassInfo &info = **it;
        if (!Matches(info, ANode, tag))
            continue;
        // A specific match ends the scan, so of several that fit the newest registered wins. Take
        // kinds of one tag registered in the order generic A, specific B, generic C: C becomes the
        // fallback, then B is returned if it matches; if not, A replaces C and is returned.
        if (IsSpecific(info))
            return &info;
        fallback = &info;
    }
    return fallback;
}

int TOrviBPMNRegister::GetTypeByXMLNode(pugi::xml_node ANode) const
{
    // -1 for a node that fits no kind, which FindByType later answers with null.
    const TOrviBPMNClassInfo *info = FindByXMLNode(ANode);
    return info ? info->BPMNType() : -1;
}

// ---- the shape register

TOrviBPMNShapeRegister &TOrviBPMNShapeRegister::BPMNRegister()
{
    // Made on the first call, so kinds can be registered from static initialisers in other source
    // files, whatever order those run in.
    static TOrviBPMNShapeRegister instance;
    return instance;
}

TOrviBPMNShapeClassInfo *TOrviBPMNShapeRegister::RegisterBPMNShape(int AType, const QString &AIdName,
                                                                   const TOrviBPMNDataClass *ADataClass,
                                                                   const TGxShapeClass *AShapeClass, int AIconIndex,
                                                                   TOrviStrokeDash ALineStyle,
                                                                   const QString &ADescribe, const QString &AGroup)
{
    // The first registration of a number stands. A later one changes nothing and gets null, so
    // callers that use the result must test it.
    if (IsRegistered(AType))
        return nullptr;
    auto info = std::make_unique<TOrviBPMNShapeClassInfo>(AType, ADataClass, AShapeClass, AIconIndex, ALineStyle,
                                                          AIdName, ADescribe, AGroup);
    // Taken before the move, which leaves info empty.
    TOrviBPMNShapeClassInfo *registered = info.get();
    AddClassInfo(std::move(info));
    return registered;
}

TOrviBPMNFlowClassInfo *TOrviBPMNShapeRegister::RegisterBPMNFlow(int AType, const QString &AIdName,
                                                                 const TOrviBPMNDataClass *ADataClass,
                                                                 const TGxShapeClass *AFlowClass,
                                                                 TOrviBPMNLineCap AStartCap, TOrviBPMNLineCap AEndCap,
                                                                 TOrviStrokeDash ALineStyle,
                                                                 const QString &ADescribe, const QString &AGroup)
{
    // Elements and flows share one list, so a flow cannot take a number that an element kind
    // already has.
    if (IsRegistered(AType))
        return nullptr;
    auto info = std::make_unique<TOrviBPMNFlowClassInfo>(AType, ADataClass, AFlowClass, AStartCap, AEndCap,
                                                         ALineStyle, AIdName, ADescribe, AGroup);
    TOrviBPMNFlowClassInfo *registered = info.get();
    AddClassInfo(std::move(info));
    return registered;
}

TspRef<IOrviBPMNShape> TOrviBPMNShapeRegister::CreateBPMN(GxNewShapeIntfs::IShape *AParent,
                                                          const TOrviBPMNClassInfo *AClassInfo,
                                                          const TspRef<IOrviBPMNData> &AData) const
{
    // Tested before any data is made; the lookups of the overloads below can therefore pass a null
    // info straight in.
    if (!AParent || !AClassInfo)
        return nullptr;
    // Given data is used as it is, and the overloads that take data find the info from that data's
    // own number, so the two agree. Otherwise fresh data is made, which is null for a kind without
    // a data class.
    const TspRef<IOrviBPMNData> data = AData ? AData : CreateBPMNData(AClassInfo);
    if (const auto *shape = dynamic_cast<const TOrviBPMNShapeClassInfo *>(AClassInfo)) {
        TOrviBPMNBase *element = shape->ShapeClass() ? TOrviBPMNBase::Create(*shape->ShapeClass(), AParent, data)
                                                     : nullptr;
        // Also reached when the kind has no shape class, as nothing can be built then.
        if (!element)
            return nullptr;
        element->SetIconIndex(shape->IconIndex());
        element->SetLineStyle(shape->LineStyle());
        // Set whether or not data was passed in, so a caller with a caption of its own has to set
        // it after this call.
        element->SetCaption(shape->Describe());
        return element;
    }
    // Null for an info that is neither element nor flow; flow then stays null too, and the return
    // below comes before flowInfo is read again.
    const auto *flowInfo = dynamic_cast<const TOrviBPMNFlowClassInfo *>(AClassInfo);
    TOrviBPMNFlowBase *flow = flowInfo && flowInfo->FlowClass()
                                  ? TOrviBPMNFlowBase::Create(*flowInfo->FlowClass(), AParent, data)
                                  : nullptr;
    if (!flow)
        return nullptr;
    // Flows get their caps and dash from the kind, but no icon or caption.
    flow->SetLineStartCap(flowInfo->StartCap());
    flow->SetLineEndCap(flowInfo->EndCap());
    flow->SetLineStyle(flowInfo->LineStyle());
    return flow;
}

TspRef<IOrviBPMNShape> TOrviBPMNShapeRegister::CreateBPMN(GxNewShapeIntfs::IShape *AParent, int AType) const
{
    return CreateBPMN(AParent, FindByType(AType), nullptr);
}

TspRef<IOrviBPMNShape> TOrviBPMNShapeRegister::CreateBPMN(GxNewShapeIntfs::IShape *AParent,
                                                          const TspRef<IOrviBPMNData> &AData) const
{
    // Null data gives null here, not an object with fresh data, because without data there is no
    // number to find the kind by.
    return AData ? CreateBPMN(AParent, InfoOf(AData), AData) : nullptr;
}

TOrviBPMNClassInfo *TOrviBPMNShapeRegister::InfoOf(const TspRef<IOrviBPMNData> &AData) const
{
    // Also null when the data's number is not registered.
    return AData ? FindByType(AData->GetBPMNType()) : nullptr;
}

// The kind is tested before anything is created. Testing just the result would return null while
// an object of the wrong sort had already been made under AParent.
template <class TInfo, class TObject>
TObject *TOrviBPMNShapeRegister::CreateOfKind(GxNewShapeIntfs::IShape *AParent, const TOrviBPMNClassInfo *AClassInfo,
                                              const TspRef<IOrviBPMNData> &AData) const
{
    if (!dynamic_cast<const TInfo *>(AClassInfo))
        return nullptr;
    // The counted reference from CreateBPMN ends with this statement, so the plain pointer relies
    // on the parent to keep the object.
    return dynamic_cast<TObject *>(CreateBPMN(AParent, AClassInfo, AData).get());
}

TOrviBPMNBase *TOrviBPMNShapeRegister::CreateBPMNShape(GxNewShapeIntfs::IShape *AParent, int AType) const
{
    // A flow's number gives null here, as an element's number does in CreateBPMNFlow.
    return CreateOfKind<TOrviBPMNShapeClassInfo, TOrviBPMNBase>(AParent, FindByType(AType), nullptr);
}

TOrviBPMNBase *TOrviBPMNShapeRegister::CreateBPMNShape(GxNewShapeIntfs::IShape *AParent,
                                                       const TspRef<IOrviBPMNData> &AData) const
{
    return CreateOfKind<TOrviBPMNShapeClassInfo, TOrviBPMNBase>(AParent, InfoOf(AData), AData);
}

TOrviBPMNFlowBase *TOrviBPMNShapeRegister::CreateBPMNFlow(GxNewShapeIntfs::IShape *AParent, int AType) const
{
    // The flow starts with neither end attached; attaching them is left to the caller.
    return CreateOfKind<TOrviBPMNFlowClassInfo, TOrviBPMNFlowBase>(AParent, FindByType(AType), nullptr);
}

TOrviBPMNFlowBase *TOrviBPMNShapeRegister::CreateBPMNFlow(GxNewShapeIntfs::IShape *AParent,
                                                          const TspRef<IOrviBPMNData> &AData) const
{
    return CreateOfKind<TOrviBPMNFlowClassInfo, TOrviBPMNFlowBase>(AParent, InfoOf(AData), AData);
}

TOrviBPMNFlowBase *TOrviBPMNShapeRegister::CreateFlowFrom(TOrviBPMNBase *ASourceRef,
                                                          const TOrviBPMNClassInfo *AClassInfo,
                                                          const TspRef<IOrviBPMNData> &AData) const
{
    if (!ASourceRef)
        return nullptr;
    // The flow becomes a sibling of its source, wherever the target lies. A source without a
    // parent gives null, since CreateBPMN refuses a null parent.
    const GxNewShapeIntfs::TShapeRef parent = ASourceRef->GetParent();
    return CreateOfKind<TOrviBPMNFlowClassInfo, TOrviBPMNFlowBase>(parent.get(), AClassInfo, AData);
}

TOrviBPMNFlowBase *TOrviBPMNShapeRegister::StartFlow(TOrviBPMNBase *ASourceRef, const TOrviBPMNClassInfo *AClassInfo,
                                                     const TspRef<IOrviBPMNData> &AData) const
{
    TOrviBPMNFlowBase *flow = CreateFlowFrom(ASourceRef, AClassInfo, AData);
    // Just the source is attached, at its anchor 0. The target stays open until the caller sets it
    // with ChangeTargetRef.
    if (flow)
        flow->ChangeSourceRef(ASourceRef, ASourceRef->GetFlowAnchor(0));
    return flow;
}

TOrviBPMNFlowBase *TOrviBPMNShapeRegister::ConnectFlow(TOrviBPMNBase *ASourceRef, TOrviBPMNBase *ATargetRef,
                                                       const TOrviBPMNClassInfo *AClassInfo,
                                                       const TspRef<IOrviBPMNData> &AData) const
{
    TOrviBPMNFlowBase *flow = CreateFlowFrom(ASourceRef, AClassInfo, AData);
    // Both ends are set in one call and no anchor is named, unlike in StartFlow.
    if (flow)
        flow->Connect(ASourceRef, ATargetRef);
    return flow;
}

TOrviBPMNFlowBase *TOrviBPMNShapeRegister::CreateBPMNFlow(TOrviBPMNBase *ASourceRef, int AType) const
{
    return StartFlow(ASourceRef, FindByType(AType), nullptr);
}

TOrviBPMNFlowBase *TOrviBPMNShapeRegister::CreateBPMNFlow(TOrviBPMNBase *ASourceRef,
                                                          const TspRef<IOrviBPMNData> &AData) const
{
    // The flow keeps AData as its data, and the kind follows from it.
    return StartFlow(ASourceRef, InfoOf(AData), AData);
}

TOrviBPMNFlowBase *TOrviBPMNShapeRegister::CreateBPMNFlow(TOrviBPMNBase *ASourceRef, TOrviBPMNBase *ATargetRef,
                                                          int AType) const
{
    return ConnectFlow(ASourceRef, ATargetRef, FindByType(AType), nullptr);
}

TOrviBPMNFlowBase *TOrviBPMNShapeRegister::CreateBPMNFlow(TOrviBPMNBase *ASourceRef, TOrviBPMNBase *ATargetRef,
                                                          const TspRef<IOrviBPMNData> &AData) const
{
    return ConnectFlow(ASourceRef, ATargetRef, InfoOf(AData), AData);
}

// ---- routines of the process's register

TOrviBPMNShapeClassInfo *RegisterBPMNShape(int AType, const QString &AIdName, const QString &ADescribe,
                                           const TOrviBPMNDataClass *ADataClass, const TGxShapeClass *AShapeClass,
                                           int AIconIndex, TOrviStrokeDash ALineStyle, const QString &AGroup)
{
    // ADescribe moves from third place here to next to last in the method. It, AIdName and AGroup
    // are all QString, so the compiler would not notice them swapped.
    return TOrviBPMNShapeRegister::BPMNRegister().RegisterBPMNShape(AType, AIdName, ADataClass, AShapeClass,
                                                                    AIconIndex, ALineStyle, ADescribe, AGroup);
}

TOrviBPMNFlowClassInfo *RegisterBPMNFlow(int AType, const QString &AIdName, const QString &ADescribe,
                                         const TOrviBPMNDataClass *ADataClass, const TGxShapeClass *AFlowClass,
                                         TOrviBPMNLineCap AStartCap, TOrviBPMNLineCap AEndCap,
                                         TOrviStrokeDash ALineStyle, const QString &AGroup)
{
    // The description changes place here as well. The two caps have one type and must stay in the
    // order start, end.
    return TOrviBPMNShapeRegister::BPMNRegister().RegisterBPMNFlow(AType, AIdName, ADataClass, AFlowClass, AStartCap,
                                                                   AEndCap, ALineStyle, ADescribe, AGroup);
}

bool IsBoundaryType(int AType)
{
    // Both limits belong to the range: 1116 and 1132 are boundary kinds, 1115 and 1133 are not.
    // The number alone decides, registered or not, so a new boundary kind needs a number inside it
    // to be put on a corner by AddBPMNShape.
    return AType >= 1116 && AType <= 1132;
}

int GetBPMNTypeByXMLNode(pugi::xml_node ANode)
{
    return TOrviBPMNShapeRegister::BPMNRegister().GetTypeByXMLNode(ANode);
}

QString GetIdNameOfType(int AType)
{
    return TOrviBPMNShapeRegister::BPMNRegister().GetIdName(AType);
}

QString GetTagNameOfType(int AType)
{
    return TOrviBPMNShapeRegister::BPMNRegister().GetTagName(AType);
}

// Makes the data alone, without a shape and so without a parent.
TspRef<IOrviBPMNData> CreateBPMNDataByType(int AType)
{
    return TOrviBPMNShapeRegister::BPMNRegister().CreateBPMNData(AType);
}

TOrviBPMNBase *CreateBPMNShapeByType(GxNewShapeIntfs::IShape *AParent, int AType)
{
    // Null without a parent, for an unknown number and for the number of a flow.
    return TOrviBPMNShapeRegister::BPMNRegister().CreateBPMNShape(AParent, AType);
}

TOrviBPMNFlowBase *CreateBPMNFlowByType(GxNewShapeIntfs::IShape *AParent, int AType)
{
    return TOrviBPMNShapeRegister::BPMNRegister().CreateBPMNFlow(AParent, AType);
}

TOrviBPMNFlowBase *CreateBPMNFlowFrom(TOrviBPMNBase *ASourceRef, int AType)
{
    // Leaves the target end open, as StartFlow does.
    return TOrviBPMNShapeRegister::BPMNRegister().CreateBPMNFlow(ASourceRef, AType);
}

TOrviBPMNFlowBase *ConnectBPMNShapes(TOrviBPMNBase *ASourceRef, TOrviBPMNBase *ATargetRef, int AType)
{
    // For callers that have both elements at hand; the flow comes back already connected.
    return TOrviBPMNShapeRegister::BPMNRegister().CreateBPMNFlow(ASourceRef, ATargetRef, AType);
}
