#include "OrviBPMNBase.h"

#include "OrviBPMNControl_p.h"
#include "OrviBPMNController.h"
#include "OrviBPMNFlow.h"
#include "OrviBPMNIconStrips.h"
#include "OrviBPMNTools.h"
#include "OrviCanvas.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>

using namespace OrviBPMNControl;

namespace OrviBPMNBaseImpl {

constexpr float AnchorCatch = 3;
constexpr TOrviColor Black = 0xFF000000;

// The named settings of an element that the control answers itself.
bool IsControlProperty(const QString &AName)
{
    return AName == u"名称" || AName == u"描述" || AName == u"层";
}

} // namespace OrviBPMNBaseImpl

using namespace OrviBPMNBaseImpl;

const TGxShapeClass &TOrviBPMNBase::ClassRecord()
{
    return OrviBPMNAbstractRecord<TOrviBPMNBase, TOrviCustomControl>("TOrviBPMNBase");
}

TOrviBPMNBase *TOrviBPMNBase::Create(const TGxShapeClass &AClass, GxNewShapeIntfs::IShape *AParent,
                                     const TspRef<IOrviBPMNData> &AData)
{
    return OrviConstructBPMN<TOrviBPMNBase>(AClass, AParent, AData);
}

TOrviBPMNBase::TOrviBPMNBase()
{
    FFont.Name = QStringLiteral("宋体");
}

TOrviBPMNBase::~TOrviBPMNBase()
{
    DetachFlows();
}

void TOrviBPMNBase::InitDefault()
{
    TOrviCustomControl::InitDefault();
    const TOrviSize size = DefaultSize();
    SetSizeFields(size.Width, size.Height);
    SetContentSize(size.Width, size.Height);
    FIconIndex = -1;
    FLineStyle = ovDashSolid;
}

QString TOrviBPMNBase::MakeChildName(const QString &APrefix)
{
    if (std::optional<QString> pending = TakePendingName(this))
        return *pending;
    const QString prefix = APrefix.isEmpty() ? IdNameOf(FData.get()) : APrefix;
    return UnreservedName(this, prefix, TOrviCustomControl::MakeChildName(prefix));
}

// ---- settings

void TOrviBPMNBase::SetIconIndex(int AValue)
{
    if (AValue == FIconIndex)
        return;
    FIconIndex = AValue;
    Invalidate();
}

void TOrviBPMNBase::SetLineStyle(TOrviStrokeDash AValue)
{
    if (AValue == FLineStyle)
        return;
    FLineStyle = AValue;
    Invalidate();
}

void TOrviBPMNBase::SetCaption(const QString &AValue)
{
    if (AValue == GetCaption())
        return;
    TOrviCustomControl::SetCaption(AValue);
    Invalidate();
}

QString TOrviBPMNBase::GetBPMNTagName()
{
    return TagNameOf(FData.get());
}

void TOrviBPMNBase::Assign(TGxShape *ASource)
{
    if (auto *source = dynamic_cast<TOrviBPMNBase *>(ASource); source && source != this) {
        SetSizeFields(source->GetWidth(), source->GetHeight());
        FIconIndex = source->FIconIndex;
        FLineStyle = source->FLineStyle;
        FData = CopyData(source->FData.get());
    }
    TOrviCustomControl::Assign(ASource);
}

// ---- designer

void TOrviBPMNBase::CreatePressTool(TJitToolRef &ATool)
{
    ATool.reset();
    if (IsDesign())
        ATool = spNew<TOrviBPMNDragMoveJitTool>(this);
}

TspRef<IShapeController> TOrviBPMNBase::CreateController()
{
    return IsDesign() ? spNew<TOrviBPMNController>(this) : nullptr;
}

// ---- XML

void TOrviBPMNBase::SaveToBPMNXML(pugi::xml_document *, pugi::xml_node AElementNode, pugi::xml_node)
{
    if (FData)
        FData->SaveToXML(AElementNode);
}

void TOrviBPMNBase::LoadFromBPMNXML(pugi::xml_document *, pugi::xml_node AElementNode, pugi::xml_node)
{
    if (FData)
        FData->LoadFromXML(AElementNode);
}

// ---- flows

void TOrviBPMNBase::AddFlow(TOrviBPMNFlowBase *AFlow)
{
    if (!AFlow || std::find(FFlows.begin(), FFlows.end(), AFlow) != FFlows.end())
        return;
    FFlows.push_back(AFlow);
    TellFlowChange(AFlow, false);
}

void TOrviBPMNBase::DelFlow(TOrviBPMNFlowBase *AFlow)
{
    const auto found = std::find(FFlows.begin(), FFlows.end(), AFlow);
    if (found == FFlows.end())
        return;
    FFlows.erase(found);
    TellFlowChange(AFlow, true);
}

// This element's data and the other end's hear of the flow in its direction.
void TOrviBPMNBase::TellFlowChange(TOrviBPMNFlowBase *AFlow, bool ARemoved)
{
    const bool outgoing = AFlow->SourceRef() == this;
    TOrviBPMNBase *other = outgoing ? AFlow->TargetRef() : AFlow->SourceRef();
    const QString otherId = other ? other->GetBPMNId() : QString();
    IOrviBPMNData *otherData = other ? other->FData.get() : nullptr;
    if (outgoing) {
        if (FData)
            FData->OutgoingChanged(otherId, ARemoved);
        if (otherData)
            otherData->IncomingChanged(GetBPMNId(), ARemoved);
    } else {
        if (FData)
            FData->IncomingChanged(otherId, ARemoved);
        if (otherData)
            otherData->OutgoingChanged(GetBPMNId(), ARemoved);
    }
}

void TOrviBPMNBase::DetachFlows()
{
    const std::vector<TOrviBPMNFlowBase *> flows = std::exchange(FFlows, {});
    for (TOrviBPMNFlowBase *flow : flows)
        flow->ReleaseRef(this);
}

void TOrviBPMNBase::BeforeDelete()
{
    TOrviCustomControl::BeforeDelete();
    DetachFlows();
}

void TOrviBPMNBase::UpdateFlows()
{
    for (int i = GetCount() - 1; i >= 0; --i)
        if (auto *child = dynamic_cast<TOrviBPMNBase *>(GetChild(i).get()))
            child->UpdateFlows();
    const std::vector<TOrviBPMNFlowBase *> flows = FFlows;
    for (auto it = flows.rbegin(); it != flows.rend(); ++it)
        (*it)->UpdateAnchor(this);
}

void TOrviBPMNBase::AfterMove()
{
    TOrviCustomControl::AfterMove();
    UpdateFlows();
}

void TOrviBPMNBase::AfterResize()
{
    TOrviCustomControl::AfterResize();
    UpdateFlows();
}

void TOrviBPMNBase::EnumBeforBPMN(void *ACustom, const TOrviEnumBPMNProc &AProc)
{
    EnumBeforFlow(ACustom, [&](void *ACustomData, IOrviBPMNFlow *AFlow) {
        if (const TspRef<IOrviBPMNShape> source = AFlow->GetSourceRef())
            AProc(ACustomData, source.get());
    });
}

void TOrviBPMNBase::EnumAfterBPMN(void *ACustom, const TOrviEnumBPMNProc &AProc)
{
    EnumAfterFlow(ACustom, [&](void *ACustomData, IOrviBPMNFlow *AFlow) {
        if (const TspRef<IOrviBPMNShape> target = AFlow->GetTargetRef())
            AProc(ACustomData, target.get());
    });
}

void TOrviBPMNBase::EnumBeforFlow(void *ACustom, const TOrviEnumFlowProc &AProc)
{
    if (!AProc)
        return;
    const std::vector<TOrviBPMNFlowBase *> flows = FFlows;
    for (auto it = flows.rbegin(); it != flows.rend(); ++it)
        if ((*it)->TargetRef() == this)
            AProc(ACustom, *it);
}

void TOrviBPMNBase::EnumAfterFlow(void *ACustom, const TOrviEnumFlowProc &AProc)
{
    if (!AProc)
        return;
    const std::vector<TOrviBPMNFlowBase *> flows = FFlows;
    for (auto it = flows.rbegin(); it != flows.rend(); ++it)
        if ((*it)->SourceRef() == this)
            AProc(ACustom, *it);
}

bool TOrviBPMNBase::IsCanFlow(TOrviBPMNFlowBase *AFlow, TOrviBPMNBase *AOther, bool AIsStart)
{
    if (AOther == this)
        return false;
    if (!AOther)
        return true;
    for (TOrviBPMNFlowBase *flow : FFlows)
        if (flow != AFlow && (AIsStart ? flow->TargetRef() : flow->SourceRef()) == AOther)
            return false;
    return !FindByName(AOther->GetBPMNId()) && !AOther->FindByName(GetBPMNId());
}

// ---- outline and anchors

bool TOrviBPMNBase::PtInOutline(TOrviPoint APoint)
{
    return OrviPointInBounds(APoint, GetContainerRect());
}

TOrviPoint TOrviBPMNBase::BaseFlowAnchor(int AIndex)
{
    const float w = GetWidth(), h = GetHeight();
    switch (AIndex) {
    case 1: return {0, h / 2};
    case 2: return {w / 2, 0};
    case 3: return {w, h / 2};
    case 4: return {w / 2, h};
    default: break;
    }
    return {w / 2, h / 2};
}

TOrviPoint TOrviBPMNBase::GetFlowAnchor(int AIndex)
{
    return BaseFlowAnchor(AIndex);
}

TOrviBounds TOrviBPMNBase::GetAnchorBounds()
{
    const TOrviPoint centre = BaseFlowAnchor(0);
    TOrviBounds bounds{centre.X, centre.Y, 0, 0};
    for (int i = 0; i < GetFlowAnchorCount(); ++i)
        OrviBoundsExtendToPoint(GetFlowAnchor(i), bounds);
    return bounds;
}

bool TOrviBPMNBase::GetFlowAnchor(TOrviPoint &APt, bool AOnlyAnchor)
{
    APt = WorldToLocal(APt);
    return CatchFlowAnchor(APt, AOnlyAnchor);
}

bool TOrviBPMNBase::CatchFlowAnchor(TOrviPoint &APt, bool AOnlyAnchor)
{
    for (int i = GetFlowAnchorCount() - 1; i >= 0; --i) {
        const TOrviPoint anchor = GetFlowAnchor(i);
        if (OrviPointNearPoint(APt, anchor, AnchorCatch)) {
            APt = anchor;
            return true;
        }
    }
    return !AOnlyAnchor && PtInOutline(APt);
}

TOrviPoint TOrviBPMNBase::GetShapeNodical(const TOrviLine &ALine)
{
    return LocalToWorld(GetOutlinePoint(ALine));
}

TOrviPoint TOrviBPMNBase::OutlineCrossing(const TOrviLine &ALine, int ACount, TOrviPoint AFirst, TOrviPoint ASecond)
{
    if (ACount <= 0)
        return ALine.StartPoint;
    if (ACount == 1)
        return AFirst;
    const TOrviPoint end = ALine.EndPoint;
    return OrviPointDistance(AFirst, end) <= OrviPointDistance(ASecond, end) ? AFirst : ASecond;
}

TOrviRect TOrviBPMNBase::CentredSquare()
{
    const float w = GetWidth(), h = GetHeight(), side = std::min(w, h);
    const float left = (w - side) / 2, top = (h - side) / 2;
    return {left, top, left + side, top + side};
}

// ---- painting

void TOrviBPMNBase::ApplyFill(TOrviCanvas *ACanvas)
{
    SetRadialGradient(ACanvas, {0.5f, 0.5f}, {0xFFFFFF00, 0xFFFFFFFF});
}

bool TOrviBPMNBase::ApplyOutline(TOrviCanvas *ACanvas, float AWidth, TOrviStrokeDash ADash)
{
    return SetStroke(ACanvas, Black, ovCapFlat, AWidth, ADash);
}

void TOrviBPMNBase::DrawStripCell(TOrviCanvas *ACanvas, const TOrviBounds &ABounds, int ACell)
{
    TOrviBitmap *strip = ACell < 0 ? nullptr : OrviBPMNIconStrip(GetIconStripName());
    if (!strip)
        return;
    const float size = float(IconSize());
    const TOrviRect cell = OrviRect(float(ACell) * size, 0, float(ACell + 1) * size, size);
    DrawPicture(ACanvas, ABounds, TOrviPictureTone::Colour, isStretch, cell, strip);
}

void TOrviBPMNBase::ApplyCaptionFont(TOrviCanvas *ACanvas)
{
    ACanvas->Font()->SetFamily(FFont.Name);
    ACanvas->Font()->SetSize(float(FFont.Size()));
    ACanvas->Font()->SetStyle(ovFontRegular);
}

TOrviBounds TOrviBPMNBase::CaptionBounds(TOrviSize AText)
{
    return {0, GetHeight(), GetWidth(), AText.Height + 10};
}

void TOrviBPMNBase::PaintCaption(TOrviCanvas *ACanvas)
{
    const QString caption = GetCaption();
    if (caption.isEmpty()) {
        FTitleBounds = {};
        return;
    }
    ApplyCaptionFont(ACanvas);
    const TOrviSize text = MeasureText(ACanvas, caption);
    TOrviBounds box = CaptionBounds(text);
    if (text.Width > box.Width) {
        box.X += (box.Width - text.Width) / 2;
        box.Width = text.Width;
    }
    DrawText(ACanvas, box, {.Alignment = ovCenter, .VAlignment = lvaCenter}, FFont, caption);
    FTitleBounds = box;
}

void TOrviBPMNBase::AdjustDirtyBounds(TOrviBounds &ABounds)
{
    TOrviCustomControl::AdjustDirtyBounds(ABounds);
    if (FTitleBounds.Width > 0 && FTitleBounds.Height > 0)
        ABounds = OrviBoundsUnion(ABounds, FTitleBounds);
}

// ---- JSON

void TOrviBPMNBase::DoSaveToJson(const plat::JsonPtr &AJson)
{
    TOrviCustomControl::DoSaveToJson(AJson);
    SaveDataJson(AJson, FData.get());
    AJson->SetDouble(QStringLiteral("w"), GetWidth());
    AJson->SetDouble(QStringLiteral("h"), GetHeight());
    AJson->SetInteger(QStringLiteral("iconIndex"), FIconIndex);
    AJson->SetString(QStringLiteral("lineStyle"), OrviEnumToWord(FLineStyle));
}

// A size that is missing, negative or no finite number keeps the size the
// element had before.
void TOrviBPMNBase::DoLoadFromJson(const plat::JsonPtr &AJson)
{
    const float width = GetWidth(), height = GetHeight();
    FData = LoadDataJson(AJson);
    TOrviCustomControl::DoLoadFromJson(AJson);
    const float w = ReadNumber(AJson, QStringLiteral("w"), width);
    const float h = ReadNumber(AJson, QStringLiteral("h"), height);
    SetSizeFields(w >= 0 ? w : width, h >= 0 ? h : height);
    SetContentSize(GetWidth(), GetHeight());
    AJson->ReadInteger(QStringLiteral("iconIndex"), FIconIndex);
    FLineStyle = LoadLineStyle(AJson, QStringLiteral("lineStyle"));
}

// ---- properties

void TOrviBPMNBase::RegisterClass(IClassInfoRegister *AInfo)
{
    AddClassProperty(AInfo, QStringLiteral("名称"), 0, false);
    AddClassProperty(AInfo, QStringLiteral("描述"), 1, false);
    for (const QString &name : {QStringLiteral("左距"), QStringLiteral("顶距"), QStringLiteral("宽度"),
                                QStringLiteral("高度"), QStringLiteral("层")})
        AddClassProperty(AInfo, name, 2, false);
}

TOrviVariant TOrviBPMNBase::GetPropertyValue(const QString &AName)
{
    if (IsControlProperty(AName))
        return TOrviCustomControl::GetPropertyValue(AName);
    if (AName == u"左距")
        return double(GetBasePoint().X);
    if (AName == u"顶距")
        return double(GetBasePoint().Y);
    if (AName == u"宽度")
        return OrviRound(GetWidth());
    if (AName == u"高度")
        return OrviRound(GetHeight());
    return {};
}

void TOrviBPMNBase::SetPropertyValue(const QString &AName, const TOrviVariant &AValue)
{
    const TOrviPoint at = GetBasePoint();
    const float w = GetWidth(), h = GetHeight();
    if (IsControlProperty(AName))
        TOrviCustomControl::SetPropertyValue(AName, AValue);
    else if (AName == u"左距")
        MoveTo(float(OrviVarToFloat(AValue, at.X)), at.Y);
    else if (AName == u"顶距")
        MoveTo(at.X, float(OrviVarToFloat(AValue, at.Y)));
    else if (AName == u"宽度")
        SetSize(float(OrviVarToFloat(AValue, w)), h);
    else if (AName == u"高度")
        SetSize(w, float(OrviVarToFloat(AValue, h)));
}
