/*
 * Implements the connecting lines of the drawing: their attachment to elements, their points,
 * picking, and storage in XML and JSON. Attachment changes pass through SetEnd, which keeps the
 * fields and the elements' flow lists in step, except ReleaseRef, by which a vanishing element
 * clears the fields directly. RecomputeEnds then places the end points from anchors and bend
 * points, and PointsChanged wraps edits of the points so that size and repainting follow. Loading
 * from JSON takes two steps: DoLoadFromJson stores the end ids, and LoadChildrenFromJson attaches
 * them later. Three coordinate systems meet here: anchors are in the element's, points in the
 * flow's, and world coordinates carry values between them.
 */
#include "OrviBPMNFlow.h"

#include "GxShapeJson.h"
#include "OrviBPMNBase.h"
#include "OrviBPMNControl_p.h"
#include "OrviBPMNController.h"
#include "OrviBPMNFlowTools.h"
#include "OrviException.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>

using namespace OrviBPMNControl;

namespace OrviBPMNFlowImpl {

// Measured in the flow's own coordinates, since GetFlowToolAt converts the pointer position before
// comparing.
constexpr float PointCatch = 3;

// Each coordinate is checked alone, so (NaN, 7) becomes (0, 7). A NaN let in from JSON would
// spread into the bounds and the size.
TOrviPoint Finite(TOrviPoint APoint)
{
    return {std::isfinite(APoint.X) ? APoint.X : 0, std::isfinite(APoint.Y) ? APoint.Y : 0};
}

// The polygon read from JSON with finite coordinates and at least two points.
TOrviPolygon LoadPoints(const plat::JsonPtr &AJson)
{
    TOrviPolygon points = GxShapeJson::JsonToPolygon(AJson);
    std::transform(points.begin(), points.end(), points.begin(), Finite);
    // An empty list becomes two points at (0, 0) and a single point is doubled. RecomputeEnds
    // reads the second and the last but one point without a check and relies on this minimum.
    while (points.size() < 2)
        points.push_back(points.empty() ? TOrviPoint{} : points.back());
    return points;
}

// Whether the scene point AWorld lies inside an element beside AFlow: a
// flow drawn over an element (as a task added beyond another one connects
// across it) leaves a click there to the element.
bool IsOverElement(TOrviBPMNFlowBase &AFlow, TOrviPoint AWorld)
{
    // Looks only at direct children of the flow's parent. Without a parent the loop does not run
    // and the answer is false.
    const TGxShape::TShapeRef parent = AFlow.GetParent();
    for (int i = 0; parent && i < parent->GetCount(); ++i) {
        auto *element = dynamic_cast<TOrviBPMNBase *>(parent->GetChild(i).get());
        // PtInOutline expects the element's own coordinates, hence the conversion for each
        // candidate. Hidden elements do not block the click.
        if (element && element->GetVisible() && element->PtInOutline(element->WorldToLocal(AWorld)))
            return true;
    }
    return false;
}

TOrviBounds PointsBounds(const TOrviPolygon &APoints)
{
    return OrviRectToBounds(OrviPolygonRect(APoints));
}

} // namespace OrviBPMNFlowImpl

using namespace OrviBPMNFlowImpl;

const TGxShapeClass &TOrviBPMNFlowBase::ClassRecord()
{
    return OrviBPMNAbstractRecord<TOrviBPMNFlowBase, TOrviCustomControl>("TOrviBPMNFlowBase");
}

const TGxShapeClass &TOrviBPMNFlowSequenceFlow::ClassRecord()
{
    return OrviBPMNClassRecord<TOrviBPMNFlowSequenceFlow, TOrviBPMNFlowBase>("TOrviBPMNFlowSequenceFlow");
}

const TGxShapeClass &TOrviBPMNFlowAssociation::ClassRecord()
{
    return OrviBPMNClassRecord<TOrviBPMNFlowAssociation, TOrviBPMNFlowBase>("TOrviBPMNFlowAssociation");
}

TOrviBPMNFlowBase *TOrviBPMNFlowBase::Create(const TGxShapeClass &AClass, GxNewShapeIntfs::IShape *AParent,
                                             const TspRef<IOrviBPMNData> &AData)
{
    return OrviConstructBPMN<TOrviBPMNFlowBase>(AClass, AParent, AData);
}

TOrviBPMNFlowBase::~TOrviBPMNFlowBase()
{
    // The elements hold plain pointers to the flow in their lists, so it must be gone from them
    // before its memory is. After BeforeDelete has run this finds both ends null and does nothing
    // more.
    BreakOff();
}

void TOrviBPMNFlowBase::InitDefault()
{
    TOrviCustomControl::InitDefault();
    FPoints = {{0, 0}, {0, 0}};
    SetSizeFields(0, 0);
    SetContentSize(0, 0);
}

QString TOrviBPMNFlowBase::MakeChildName(const QString &APrefix)
{
    // A pending name is taken as it is, without prefix or reservation check. Otherwise an empty
    // prefix is replaced by the one belonging to the flow's data.
    if (std::optional<QString> pending = TakePendingName(this))
        return *pending;
    const QString prefix = APrefix.isEmpty() ? IdNameOf(FData.get()) : APrefix;
    return UnreservedName(this, prefix, TOrviCustomControl::MakeChildName(prefix));
}

QString TOrviBPMNFlowBase::GetBPMNTagName()
{
    return TagNameOf(FData.get());
}

void TOrviBPMNFlowBase::Assign(TGxShape *ASource)
{
    // Takes over the look, the data and the points, but neither end element nor anchors. The
    // elements of the source flow therefore do not get this flow into their lists here.
    if (auto *source = dynamic_cast<TOrviBPMNFlowBase *>(ASource); source && source != this) {
        FLineStyle = source->FLineStyle;
        FLineStart = source->FLineStart;
        FLineEnd = source->FLineEnd;
        FData = CopyData(source->FData.get());
        FPoints = source->FPoints;
    }
    TOrviCustomControl::Assign(ASource);
}

// ---- settings

void TOrviBPMNFlowBase::SetLineStartCap(TOrviBPMNLineCap AValue)
{
    if (AValue == FLineStart)
        return;
    FLineStart = AValue;
    Invalidate();
}

void TOrviBPMNFlowBase::SetLineEndCap(TOrviBPMNLineCap AValue)
{
    if (AValue == FLineEnd)
        return;
    FLineEnd = AValue;
    Invalidate();
}

void TOrviBPMNFlowBase::SetLineStyle(TOrviStrokeDash AValue)
{
    if (AValue == FLineStyle)
        return;
    FLineStyle = AValue;
    Invalidate();
}

// ---- ends

TOrviPoint TOrviBPMNFlowBase::SourceAnchor()
{
    return FSourceRef ? WorldToLocal(FSourceRef->LocalToWorld(FSourceAnchor)) : FPoints.front();
}

TOrviPoint TOrviBPMNFlowBase::TargetAnchor()
{
    return FTargetRef ? WorldToLocal(FTargetRef->LocalToWorld(FTargetAnchor)) : FPoints.back();
}

TspRef<IOrviBPMNShape> TOrviBPMNFlowBase::GetSourceRef()
{
    return FSourceRef;
}

TspRef<IOrviBPMNShape> TOrviBPMNFlowBase::GetTargetRef()
{
    return FTargetRef;
}

bool TOrviBPMNFlowBase::IsRef(TOrviBPMNBase *ARef, bool AIsStart) const
{
    return (AIsStart ? FSourceRef : FTargetRef) == ARef;
}

// An element at both ends stays in its flow list until neither end is there.
void TOrviBPMNFlowBase::SetEnd(bool AIsSource, TOrviBPMNBase *AElement, TOrviPoint AAnchor)
{
    // A reference to the member, so the assignment below changes the field itself.
    TOrviBPMNBase *&end = AIsSource ? FSourceRef : FTargetRef;
    TOrviBPMNBase *other = AIsSource ? FTargetRef : FSourceRef;
    (AIsSource ? FSourceAnchor : FTargetAnchor) = AAnchor;
    // The anchor has been stored by now, so a call with the same element just moves the anchor and
    // leaves the flow lists alone. The points are not touched in any case; callers that need them
    // placed call RecomputeEnds or UpdateAnchor afterwards.
    if (end == AElement)
        return;
    // With one element at both ends, freeing the source finds end == other and keeps the list
    // entry; freeing the target then finds other null and removes it.
    if (end && end != other)
        end->DelFlow(this);
    end = AElement;
    if (AElement)
        AElement->AddFlow(this);
}

// Called for an element that is going away, so its flow list is not touched. Both ends are tested,
// as the element may be at either or both, and the points stay where they are.
void TOrviBPMNFlowBase::ReleaseRef(TOrviBPMNBase *ARef)
{
    if (!ARef)
        return;
    if (FSourceRef == ARef)
        FSourceRef = nullptr, FSourceAnchor = {};
    if (FTargetRef == ARef)
        FTargetRef = nullptr, FTargetAnchor = {};
}

void TOrviBPMNFlowBase::BreakOff()
{
    // Passing the current anchors back keeps their values; only the element pointers and the flow
    // lists change.
    SetEnd(true, nullptr, FSourceAnchor);
    SetEnd(false, nullptr, FTargetAnchor);
}

void TOrviBPMNFlowBase::BeforeDelete()
{
    TOrviCustomControl::BeforeDelete();
    BreakOff();
}

bool TOrviBPMNFlowBase::Connect(TOrviBPMNBase *ASource, TOrviBPMNBase *ATarget)
{
    // Both refusals and the case without change come before any field is written. Two null ends
    // are no conflict: they detach the flow.
    if (ASource == FSourceRef && ATarget == FTargetRef)
        return true;
    if (ASource && ASource == ATarget)
        return false;
    BeginUpdate();
    // An end that keeps its element keeps its anchor too; only a changed end moves to anchor 0 of
    // its new element.
    if (ASource != FSourceRef)
        SetEnd(true, ASource, ASource ? ASource->GetFlowAnchor(0) : FSourceAnchor);
    if (ATarget != FTargetRef)
        SetEnd(false, ATarget, ATarget ? ATarget->GetFlowAnchor(0) : FTargetAnchor);
    // Runs once, after both ends are set, because a straight flow aims each end at the anchor of
    // the other.
    RecomputeEnds();
    EndUpdate();
    return true;
}

void TOrviBPMNFlowBase::ChangeRef(TOrviBPMNBase *AOld, TOrviBPMNBase *ANew, TOrviPoint ANewAnchor)
{
    // The source is tested first and only one end changes, so when AOld is at both ends only the
    // source moves. A null AOld matches a free end.
    if (AOld == FSourceRef)
        ChangeSourceRef(ANew, ANewAnchor);
    else if (AOld == FTargetRef)
        ChangeTargetRef(ANew, ANewAnchor);
}

void TOrviBPMNFlowBase::ChangeSourceRef(TOrviBPMNBase *ASource, TOrviPoint ANewAnchor)
{
    if (ASource == FSourceRef && ANewAnchor == FSourceAnchor)
        return;
    SetEnd(true, ASource, ANewAnchor);
    // UpdateAnchor ignores null, so detaching an end leaves its point in place.
    UpdateAnchor(ASource);
}

void TOrviBPMNFlowBase::ChangeTargetRef(TOrviBPMNBase *ATarget, TOrviPoint ANewAnchor)
{
    if (ATarget == FTargetRef && ANewAnchor == FTargetAnchor)
        return;
    SetEnd(false, ATarget, ANewAnchor);
    UpdateAnchor(ATarget);
}

void TOrviBPMNFlowBase::ConnectByIds(const QString &ASourceId, const QString &ATargetId)
{
    // An id without a matching element yields null, which leaves that end as it was.
    ConnectEnds(FindElement(this, ASourceId), FindElement(this, ATargetId));
}

void TOrviBPMNFlowBase::ConnectEnds(TOrviBPMNBase *ASource, TOrviBPMNBase *ATarget)
{
    // The end point goes from flow to world to element coordinates to serve as anchor. Both
    // anchors are taken before RecomputeEnds moves the points, otherwise the second would come
    // from a changed line.
    if (ASource)
        SetEnd(true, ASource, ASource->WorldToLocal(LocalToWorld(FPoints.front())));
    if (ATarget)
        SetEnd(false, ATarget, ATarget->WorldToLocal(LocalToWorld(FPoints.back())));
    RecomputeEnds();
}

void TOrviBPMNFlowBase::UpdateAnchor(TOrviBPMNBase *ARef)
{
    // An element that is at neither end is ignored. Both ends are recomputed, not just the one at
    // ARef, since on a straight flow each depends on the other's anchor.
    if (ARef && (ARef == FSourceRef || ARef == FTargetRef))
        RecomputeEnds();
}

TOrviPoint TOrviBPMNFlowBase::EndPointOnOutline(TOrviBPMNBase *AEnd, TOrviPoint AAnchor, TOrviPoint AGuide)
{
    // AAnchor comes in the element's coordinates and AGuide in world coordinates. The line is
    // built in the element's system and its crossing is brought back to the flow's.
    return WorldToLocal(AEnd->GetShapeNodical({AAnchor, AEnd->WorldToLocal(AGuide)}));
}

// A straight flow aims each end at the other end's anchor; a bent one at
// its neighbouring bend point.
void TOrviBPMNFlowBase::RecomputeEnds()
{
    PointsChanged([this] {
        // No guide is a point that this pass moves: it is an anchor, a bend point or a free end,
        // so the source being placed first does not disturb the target. Two 40 wide events centred
        // at world (20, 20) and (120, 20), joined straight between their centres, get their ends
        // at (40, 20) and (100, 20).
        const bool straight = FPoints.size() == 2;
        if (FSourceRef) {
            const TOrviPoint guide = FTargetRef && straight ? FTargetRef->LocalToWorld(FTargetAnchor)
                                                            : LocalToWorld(FPoints[1]);
            FPoints.front() = EndPointOnOutline(FSourceRef, FSourceAnchor, guide);
        }
        if (FTargetRef) {
            // With a free source the straight flow falls to the second branch, where index 2 - 2 =
            // 0 is the free end point itself.
            const TOrviPoint guide = FSourceRef && straight ? FSourceRef->LocalToWorld(FSourceAnchor)
                                                            : LocalToWorld(FPoints[FPoints.size() - 2]);
            FPoints.back() = EndPointOnOutline(FTargetRef, FTargetAnchor, guide);
        }
    });
}

// ---- points

void TOrviBPMNFlowBase::PointsChanged(const std::function<void()> &AChange)
{
    // Opened before the change so that the old area is still known for repainting. Points edited
    // outside this method would leave size and picture behind.
    BeginUpdate();
    AChange();
    // The size is derived from the points and never set by itself: points (10, 10) and (60, 40)
    // give 50 by 30.
    const TOrviBounds bounds = PointsBounds(FPoints);
    SetSizeFields(bounds.Width, bounds.Height);
    SetContentSize(bounds.Width, bounds.Height);
    // Skipped while loading, when the distances to the parent's edges are not to be derived from
    // half-loaded values.
    if (!Loading())
        RecomputeDistances();
    EndUpdate();
}

TOrviPoint TOrviBPMNFlowBase::GetPoint(int AIndex)
{
    return AIndex >= 0 && AIndex < PointCount() ? FPoints[std::size_t(AIndex)] : TOrviPoint{};
}

void TOrviBPMNFlowBase::SetPoint(int AIndex, TOrviPoint APoint)
{
    if (AIndex < 0 || AIndex >= PointCount())
        return;
    PointsChanged([&] { FPoints[std::size_t(AIndex)] = APoint; });
    // Moving the neighbour of an end changes the direction that end is aimed in. Of five points,
    // indices 1 and 3 lead to a new aim and index 2 does not.
    if (AIndex == 1)
        UpdateAnchor(FSourceRef);
    else if (AIndex == PointCount() - 2)
        UpdateAnchor(FTargetRef);
}

void TOrviBPMNFlowBase::InsertPoint(int AIndex, TOrviPoint APoint)
{
    // PointCount itself is allowed and appends. Inserting there or at 0 makes the new point an end
    // point of the line.
    if (AIndex < 0 || AIndex > PointCount())
        return;
    PointsChanged([&] { FPoints.insert(FPoints.begin() + AIndex, APoint); });
    // PointCount is already the new count here. Inserting at 3 into four points gives five, and 3
    // == 5 - 2 re-aims the target.
    if (AIndex == 1)
        UpdateAnchor(FSourceRef);
    else if (AIndex == PointCount() - 2)
        UpdateAnchor(FTargetRef);
}

int TOrviBPMNFlowBase::AddPoint(TOrviPoint APoint)
{
    // The new point goes just before the last one, so the target end stays last. On a flow of two
    // points it lands at index 1, which is returned.
    const int index = PointCount() - 1;
    InsertPoint(index, APoint);
    return index;
}

void TOrviBPMNFlowBase::DelPoint(int AIndex)
{
    // End points and indices out of range are ignored, which keeps the minimum of two points.
    if (AIndex > 0 && AIndex < PointCount() - 1)
        PointsChanged([&] { FPoints.erase(FPoints.begin() + AIndex); });
}

void TOrviBPMNFlowBase::ClearPoints()
{
    if (PointCount() > 2)
        PointsChanged([this] { FPoints.erase(FPoints.begin() + 1, FPoints.end() - 1); });
}

// ---- geometry and hits

TOrviBounds TOrviBPMNFlowBase::GetContainerRect()
{
    return PointsBounds(FPoints);
}

void TOrviBPMNFlowBase::GetBoundsWithChildren(bool AChildrenOnly, TOrviBounds &ABounds)
{
    // A flow accepts no children, so asking for them alone gives empty bounds.
    ABounds = AChildrenOnly ? TOrviBounds{} : GetContainerRect();
}

void TOrviBPMNFlowBase::AdjustDirtyBounds(TOrviBounds &ABounds)
{
    TOrviCustomControl::AdjustDirtyBounds(ABounds);
    // A horizontal flow has a box without height, so the line and its caps reach beyond the box of
    // the points. The margin of 8 on each side takes them into the repainted area.
    OrviBoundsInflate(ABounds, 8, 8);
}

bool TOrviBPMNFlowBase::PtInShape(float X, float Y)
{
    for (std::size_t i = 1; i < FPoints.size(); ++i)
        if (OrviPointOnSegment(FPoints[i - 1], FPoints[i], {X, Y}))
            return true;
    return false;
}

bool TOrviBPMNFlowBase::GetFlowToolAt(TJitToolRef &ATool, float X, float Y)
{
    // X and Y are kept as scene coordinates, because IsOverElement needs them that way further
    // down.
    const TOrviPoint p = WorldToLocal(TOrviPoint{X, Y});
    const int last = PointCount() - 1;
    ATool.reset();
    // Points are tried before segments, as each point also lies on a segment. Going from the last
    // down lets the target end win where points coincide, as on a new flow with both at (0, 0).
    for (int i = last; i >= 0; --i) {
        if (!OrviPointNearPoint(FPoints[std::size_t(i)], p, PointCatch))
            continue;
        // Points are offered even over an element, unlike segments: attached end points lie on an
        // element's outline and could hardly be grabbed otherwise.
        if (i == 0 || i == last) {
            FActivatedPoint = i;
            ATool = spNew<TOrviBPMNFlowRefPointJitTool>(this, i);
        } else {
            ATool = spNew<TOrviBPMNFlowPointJitTool>(this, i);
        }
        return true;
    }
    for (int i = last; i >= 1; --i)
        if (OrviPointOnSegment(FPoints[std::size_t(i - 1)], FPoints[std::size_t(i)], p) &&
            !IsOverElement(*this, TOrviPoint{X, Y})) {
            FActivatedLine = i;
            ATool = spNew<TOrviBPMNFlowLineJitTool>(this, i);
            return true;
        }
    // A miss clears the marked segment but leaves the marked end point as it was.
    FActivatedLine = 0;
    return false;
}

bool TOrviBPMNFlowBase::GetOwnToolAt(TJitToolRef &ATool, float X, float Y)
{
    // GetFlowToolAt takes scene coordinates, while this call receives them in the flow's own
    // system.
    const TOrviPoint p = LocalToWorld(TOrviPoint{X, Y});
    return GetFlowToolAt(ATool, p.X, p.Y);
}

TspRef<IShapeController> TOrviBPMNFlowBase::CreateController()
{
    return IsDesign() ? spNew<TOrviBPMNFlowController>(this) : nullptr;
}

void TOrviBPMNFlowBase::CreateKeyTool(TJitToolRef &ATool)
{
    ATool = spNew<TOrviBPMNFlowRefPointJitTool>(this, 0);
}

// ---- XML and walks

void TOrviBPMNFlowBase::SaveToBPMNXML(pugi::xml_document *, pugi::xml_node AElementNode, pugi::xml_node)
{
    // Only the data writes into the element node; a flow without data adds nothing here.
    if (FData)
        FData->SaveToXML(AElementNode);
}

void TOrviBPMNFlowBase::LoadFromBPMNXML(pugi::xml_document *, pugi::xml_node AElementNode, pugi::xml_node)
{
    if (FData)
        FData->LoadFromXML(AElementNode);
}

void TOrviBPMNFlowBase::EnumBeforBPMN(void *ACustom, const TOrviEnumBPMNProc &AProc)
{
    if (AProc && FSourceRef)
        AProc(ACustom, FSourceRef);
}

void TOrviBPMNFlowBase::EnumAfterBPMN(void *ACustom, const TOrviEnumBPMNProc &AProc)
{
    if (AProc && FTargetRef)
        AProc(ACustom, FTargetRef);
}

// ---- JSON

void TOrviBPMNFlowBase::DoSaveToJson(const plat::JsonPtr &AJson)
{
    TOrviCustomControl::DoSaveToJson(AJson);
    SaveDataJson(AJson, FData.get());
    AJson->SetString(QStringLiteral("lineStyle"), OrviEnumToWord(FLineStyle));
    AJson->SetString(QStringLiteral("lineStart"), OrviEnumToWord(FLineStart));
    AJson->SetString(QStringLiteral("lineEnd"), OrviEnumToWord(FLineEnd));
    // A flow saved before its ends are attached writes the ids it was loaded with, so the
    // references are not lost.
    AJson->SetString(QStringLiteral("sourceRef"), FSourceRef ? FSourceRef->GetBPMNId() : FPendingSourceId);
    AJson->SetString(QStringLiteral("targetRef"), FTargetRef ? FTargetRef->GetBPMNId() : FPendingTargetId);
    AJson->Set(QStringLiteral("sourceAnchor"), GxShapeJson::PointToJson(FSourceAnchor));
    AJson->Set(QStringLiteral("targetAnchor"), GxShapeJson::PointToJson(FTargetAnchor));
    AJson->Set(QStringLiteral("points"), GxShapeJson::PolygonToJson(FPoints));
}

// The control keys place the box of the points; the origin is where that
// puts the points' box.
void TOrviBPMNFlowBase::DoLoadFromJson(const plat::JsonPtr &AJson)
{
    // Leaves the old elements' flow lists before the fields are overwritten. The ends stay free
    // until AttachPendingEnds runs.
    BreakOff();
    FData = LoadDataJson(AJson);
    TOrviCustomControl::DoLoadFromJson(AJson);
    FLineStyle = LoadLineStyle(AJson, QStringLiteral("lineStyle"));
    FLineStart = OrviJsonToEnum(AJson, QStringLiteral("lineStart"), lcNone);
    FLineEnd = OrviJsonToEnum(AJson, QStringLiteral("lineEnd"), lcNone);
    FPendingSourceId = AJson->GetString(QStringLiteral("sourceRef"));
    FPendingTargetId = AJson->GetString(QStringLiteral("targetRef"));
    FSourceAnchor = Finite(GxShapeJson::JsonToPoint(AJson->Get(QStringLiteral("sourceAnchor")), {}));
    FTargetAnchor = Finite(GxShapeJson::JsonToPoint(AJson->Get(QStringLiteral("targetAnchor")), {}));
    FPoints = LoadPoints(AJson->Get(QStringLiteral("points")));
    // Computed after the base class has loaded, so the size from the points replaces whatever was
    // set there.
    const TOrviBounds bounds = PointsBounds(FPoints);
    SetSizeFields(bounds.Width, bounds.Height);
    SetContentSize(bounds.Width, bounds.Height);
    // The position names the corner of the points' box, not the origin. With Left 100 and a box
    // starting at X 10 the origin goes to 90, which puts the box at 100.
    if (AJson->Get(QStringLiteral("position")))
        TranslateTo(Position().Left - bounds.X, Position().Top - bounds.Y);
}

void TOrviBPMNFlowBase::LoadChildrenFromJson(const plat::JsonPtr &AJson)
{
    AttachPendingEnds();
    TOrviCustomControl::LoadChildrenFromJson(AJson);
}

void TOrviBPMNFlowBase::AttachPendingEnds()
{
    // Taking the ids out empties the fields, so a second call attaches nothing.
    const QString sourceId = std::exchange(FPendingSourceId, {});
    const QString targetId = std::exchange(FPendingTargetId, {});
    // The loaded anchor is handed back unchanged and the points are not recomputed, so the line
    // appears as it was stored. An id that finds no element leaves the end free.
    if (TOrviBPMNBase *source = sourceId.isEmpty() ? nullptr : FindElement(this, sourceId))
        SetEnd(true, source, FSourceAnchor);
    if (TOrviBPMNBase *target = targetId.isEmpty() ? nullptr : FindElement(this, targetId))
        SetEnd(false, target, FTargetAnchor);
}

// ---- properties

bool OrviIsXmlNCName(const QString &AText)
{
    const auto isStart = [](QChar c) { return c.isLetter() || c == u'_'; };
    const auto isPart = [&](QChar c) { return isStart(c) || c.isDigit() || c.isMark() || c == u'.' || c == u'-'; };
    // The test for empty text must come first, as front() and begin() + 1 need a character.
    // "Flow_1" passes; "1Flow" fails at its first character and "a:b" at the colon. Characters are
    // judged as single UTF-16 units, so one stored as a surrogate pair is refused.
    return !AText.isEmpty() && isStart(AText.front()) && std::all_of(AText.begin() + 1, AText.end(), isPart);
}

void OrviCheckFlowId(const QString &AId)
{
    if (!OrviIsXmlNCName(AId))
        throw EOrviException(QStringLiteral("连接线标识[%1]不是有效的XML标识").arg(AId));
}

void TOrviBPMNFlowBase::RegisterClass(IClassInfoRegister *AInfo)
{
    AddClassProperty(AInfo, QStringLiteral("名称"), 0, false);
    AddClassProperty(AInfo, QStringLiteral("层"), 2, false);
}

TOrviVariant TOrviBPMNFlowBase::GetPropertyValue(const QString &AName)
{
    // Other names yield an empty value and do not reach the base class.
    return AName == u"名称" || AName == u"层" ? TOrviCustomControl::GetPropertyValue(AName) : TOrviVariant();
}

void TOrviBPMNFlowBase::SetPropertyValue(const QString &AName, const TOrviVariant &AValue)
{
    // Checked before the base class sees the value, so an invalid id throws and the old name
    // stays. Names other than the two handled here are ignored without an error.
    if (AName == u"名称")
        OrviCheckFlowId(AValue.ToText());
    if (AName == u"名称" || AName == u"层")
        TOrviCustomControl::SetPropertyValue(AName, AValue);
}
