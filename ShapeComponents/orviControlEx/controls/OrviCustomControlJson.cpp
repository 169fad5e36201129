// The control JSON: the control's own keys on top of the shape's.

#include "OrviCustomControl.h"

#include <algorithm>
#include <exception>
#include <initializer_list>

using plat::JsonPtr;
using plat::TJsonKind;
using plat::TJsonNode;

namespace OrviCustomControlJson {

bool OneOf(TOrviAlignStyle AAlign, std::initializer_list<TOrviAlignStyle> AStyles)
{
    return std::find(AStyles.begin(), AStyles.end(), AAlign) != AStyles.end();
}

// Empty sides leave no key at all, so LoadBoxJson has to cope with a missing one.
void WriteSides(const JsonPtr &AJson, const QString &AKey, const TOrviRect &ARect)
{
    if (!OrviRectIsEmpty(ARect))
        AJson->Set(AKey, OrviRectToJson(ARect));
}

// Pairs a side's distance with the fraction of the same side. Bottom is handled after the switch,
// so every path returns a text.
QString SideText(const TOrviRect &APosition, const TOrviRect &AFractions, TOrviAlignAnchor ASide)
{
    switch (ASide) {
    case aaLeft: return OrviSizeToText(APosition.Left, AFractions.Left);
    case aaRight: return OrviSizeToText(APosition.Right, AFractions.Right);
    case aaTop: return OrviSizeToText(APosition.Top, AFractions.Top);
    case aaBottom: break;
    }
    return OrviSizeToText(APosition.Bottom, AFractions.Bottom);
}

// A percentage near side drops the far side when the two would overlap.
bool DropsFarSide(const TOrviDistanceText &ANear, const TOrviDistanceText &AFar)
{
    // Both sides are fractions of the same parent length, so they overlap once their sum passes 1:
    // 60% and 50% drop the far side, while 50% and 50% keep it and leave no room between them.
    if (AFar.Percent)
        return ANear.Fraction + AFar.Fraction > 1;
    // An absolute far side is dropped only if the near side takes exactly the whole parent. With
    // 100% and a far distance of 0 both sides stay.
    return AFar.Distance != 0 && ANear.Fraction == 1;
}

// The value starts as the default, which is the answer when the read stores nothing.
bool ReadBoolean(const JsonPtr &AJson, const QString &AKey, bool ADefault)
{
    bool value = ADefault;
    AJson->ReadBoolean(AKey, value);
    return value;
}

} // namespace OrviCustomControlJson

using namespace OrviCustomControlJson;

// Most keys are written only when they differ from the default DoLoadFromJson assumes, so a
// changed default must be changed in both methods.
void TOrviCustomControl::DoSaveToJson(const JsonPtr &AJson)
{
    TGxShape::DoSaveToJson(AJson);
    // These keys come from the shape's own save, so they can only be removed after it. Visibility
    // goes under "visible" instead, and a leftover "baseX" would make LoadPositionJson take the
    // document for the older form.
    AJson->Remove(QStringLiteral("hidden"));
    AJson->Remove(QStringLiteral("baseX"));
    AJson->Remove(QStringLiteral("baseY"));
    SaveSizesJson(AJson);
    // Must follow SaveSizesJson, because it takes back the "w" or "h" written there when the
    // anchors already determine that size.
    if (FAlign == alsCustom)
        SavePositionJson(AJson);
    if (!GetCaption().isEmpty())
        AJson->SetString(QStringLiteral("caption"), GetCaption());
    if (!GetIsCanDelete())
        AJson->SetBoolean(QStringLiteral("custom"), false);
    // Stores the control's own flag, not FEnabled, so a control that is off only because its
    // parent is off does not become disabled in the document.
    if (!FInteriorEnabled)
        AJson->SetBoolean(QStringLiteral("enabled"), false);
    if (!FPrivilege.isEmpty())
        AJson->SetString(QStringLiteral("privilege"), FPrivilege);
    if (FAlign != alsCustom)
        AJson->SetString(QStringLiteral("align"), OrviEnumToWord(FAlign));
    // A running control stores its real visibility. Elsewhere the flag is FHide, so a control
    // marked hidden can still be shown while it is being designed.
    if (IsRun() ? !GetVisible() : FHide)
        AJson->SetBoolean(QStringLiteral("visible"), false);
    SaveBoxJson(AJson);
    if (FUnion)
        AJson->SetBoolean(QStringLiteral("union"), true);
}

void TOrviCustomControl::SaveSizesJson(const JsonPtr &AJson)
{
    // An automatic width is left out only when there are children to derive it from; a childless
    // control stores its current width. Styles outside the list, such as alsTop and alsBottom,
    // store no width, and the height below mirrors this with alsLeft and alsRight.
    if (!(FHorzAuto && HasChildren()) && OneOf(FAlign, {alsCustom, alsCenter, alsAuto, alsLeft, alsRight}))
        AJson->SetString(QStringLiteral("w"), OrviSizeToText(GetWidth(), FPerSize.Width));
    if (!(FVertAuto && HasChildren()) && OneOf(FAlign, {alsCustom, alsCenter, alsAuto, alsTop, alsBottom}))
        AJson->SetString(QStringLiteral("h"), OrviSizeToText(GetHeight(), FPerSize.Height));
    if (FHorzScroll != srsAuto)
        AJson->SetString(QStringLiteral("overflowX"), OrviEnumToWord(FHorzScroll));
    if (FVertScroll != srsAuto)
        AJson->SetString(QStringLiteral("overflowY"), OrviEnumToWord(FVertScroll));
}

void TOrviCustomControl::SavePositionJson(const JsonPtr &AJson)
{
    const auto anchored = [this](TOrviAlignAnchor ASide) { return (FAnchors & OrviAnchor(ASide)) != 0; };
    // With both sides anchored, ApplyPositionToParent computes the width from the two distances,
    // so a stored one would be redundant.
    if (anchored(aaLeft) && anchored(aaRight))
        AJson->Remove(QStringLiteral("w"));
    if (anchored(aaTop) && anchored(aaBottom))
        AJson->Remove(QStringLiteral("h"));
    JsonPtr position = TJsonNode::Object();
    const auto write = [&](const QString &AKey, TOrviAlignAnchor ASide) {
        position->SetString(AKey, SideText(FPosition, FPerPos, ASide));
    };
    // Left is also written when neither horizontal side is anchored, so the document always holds
    // at least one horizontal distance. Top does the same for the vertical.
    if (anchored(aaLeft) || !anchored(aaRight))
        write(QStringLiteral("left"), aaLeft);
    if (anchored(aaTop) || !anchored(aaBottom))
        write(QStringLiteral("top"), aaTop);
    if (anchored(aaRight))
        write(QStringLiteral("right"), aaRight);
    if (anchored(aaBottom))
        write(QStringLiteral("bottom"), aaBottom);
    AJson->Set(QStringLiteral("position"), position);
}

void TOrviCustomControl::SaveBoxJson(const JsonPtr &AJson)
{
    WriteSides(AJson, QStringLiteral("padding"), FPadding);
    WriteSides(AJson, QStringLiteral("margin"), FMargin);
    WriteSides(AJson, QStringLiteral("shadow"), FShadow);
    // A shadow alone also needs the "frame" object, because the image's id is kept inside it.
    if (!HasFrame() && !HasShadow())
        return;
    JsonPtr frame = OrviRectToJson(FFrame);
    if (FFrameImage)
        if (const JsonPtr image = FFrameImage->GetAsJson())
            frame->Set(QStringLiteral("id"), image->Get(QStringLiteral("id")));
    AJson->Set(QStringLiteral("frame"), frame);
}

void TOrviCustomControl::DoLoadFromJson(const JsonPtr &AJson)
{
    TGxShape::DoLoadFromJson(AJson);
    const bool visible = ReadBoolean(AJson, QStringLiteral("visible"), true);
    // Mirrors the choice made on saving: at run time the key changes the real visibility,
    // otherwise only the design flag.
    if (IsRun())
        SetVisible(visible);
    else
        FHide = !visible;
    SetCaption(AJson->GetString(QStringLiteral("caption")));
    SetIsCanDelete(ReadBoolean(AJson, QStringLiteral("custom"), true));
    FInteriorEnabled = ReadBoolean(AJson, QStringLiteral("enabled"), true);
    auto *parent = dynamic_cast<TOrviCustomControl *>(ParentShape());
    // The effective state needs both the own flag and the parent's current FEnabled. A missing
    // parent, or one that is not a control, counts as enabled.
    FEnabled = FInteriorEnabled && (!parent || parent->FEnabled);
    FPrivilege = AJson->GetString(QStringLiteral("privilege"));
    // Sizes come before the position, because ApplyPositionToParent starts from the current width
    // and height when a side is not anchored.
    LoadSizesJson(AJson);
    FAlign = OrviJsonToEnum(AJson, QStringLiteral("align"), alsCustom);
    LoadBoxJson(AJson);
    if (FAlign == alsCustom)
        LoadPositionJson(AJson);
    FUnion = ReadBoolean(AJson, QStringLiteral("union"), false);
    // Comes last because anchoring on opposite sides may have replaced the loaded width or height.
    SetContentSize(GetWidth(), GetHeight());
}

void TOrviCustomControl::LoadSizesJson(const JsonPtr &AJson)
{
    const TOrviSizeText width = OrviTextToSize(OrviJsonText(AJson, QStringLiteral("w")));
    const TOrviSizeText height = OrviTextToSize(OrviJsonText(AJson, QStringLiteral("h")));
    FHorzAuto = width.Auto;
    FVertAuto = height.Auto;
    FPerSize = {width.Fraction, height.Fraction};
    float w = width.Size, h = height.Size;
    FHorzScroll = OrviJsonToEnum(AJson, QStringLiteral("overflowX"), srsAuto);
    FVertScroll = OrviJsonToEnum(AJson, QStringLiteral("overflowY"), srsAuto);
    if (TGxShape *parent = ParentShape()) {
        // A fraction other than 0 overrides the parsed size: 50% in a parent 400 wide gives 200.
        // Without a parent the parsed size stands.
        if (FPerSize.Width != 0)
            w = parent->GetWidth() * FPerSize.Width;
        if (FPerSize.Height != 0)
            h = parent->GetHeight() * FPerSize.Height;
    }
    SetSizeFields(w, h);
}

void TOrviCustomControl::LoadBoxJson(const JsonPtr &AJson)
{
    FPadding = OrviJsonToRect(AJson->Get(QStringLiteral("padding")));
    FMargin = OrviJsonToRect(AJson->Get(QStringLiteral("margin")));
    FShadow = OrviJsonToRect(AJson->Get(QStringLiteral("shadow")));
    // One object carries both the frame widths and the image's id, so it is read twice. Without an
    // object there is no image resource, and SetFrameData receives none.
    const JsonPtr frame = AJson->Get(QStringLiteral("frame"));
    FFrame = OrviJsonToRect(frame);
    SetFrameData(LoadSkinJson(frame));
}

// "position" holds a distance text per anchored side; documents of the
// older form carry "baseX" and "anchors" instead.
void TOrviCustomControl::LoadPositionJson(const JsonPtr &AJson)
{
    // Cleared first because AnchorDistance leaves the numbers of an absent side untouched, and old
    // values would otherwise survive a reload.
    FPosition = {};
    FPerPos = {};
    if (AJson->Contains(QStringLiteral("baseX"))) {
        FAnchors = OrviJsonToSet<TOrviAlignAnchor>(AJson->Get(QStringLiteral("anchors")), OrviDefaultAnchors);
        // The older form works the other way round: the distances are derived from the control's
        // current place, so ApplyPositionToParent is skipped.
        RecomputeDistances();
        return;
    }
    const JsonPtr position = AJson->Get(QStringLiteral("position"));
    if (!position || !position->IsKind(TJsonKind::Object)) {
        FAnchors = OrviDefaultAnchors;
    } else {
        // Starts with every side anchored, since AnchorDistance only ever removes an anchor.
        FAnchors = OrviAllAnchors;
        const auto side = [&](const char *AKey) {
            return OrviTextToDistance(OrviJsonText(position, QLatin1StringView(AKey)));
        };
        const std::optional<TOrviDistanceText> left = side("left"), right = side("right");
        const std::optional<TOrviDistanceText> top = side("top"), bottom = side("bottom");
        AnchorDistance(aaLeft, left);
        AnchorDistance(aaRight,
                       right && !(left && left->Percent && DropsFarSide(*left, *right)) ? right : std::nullopt);
        // A lone percentage on the left keeps its distance but loses its anchor: 25% in a parent
        // 400 wide still places the control at 100. The test looks at the text as read, so a right
        // side dropped for overlapping leaves the left anchored.
        if (left && left->Percent && !right)
            FAnchors &= ~OrviAnchor(aaLeft);
        AnchorDistance(aaTop, top);
        AnchorDistance(aaBottom,
                       bottom && !(top && top->Percent && DropsFarSide(*top, *bottom)) ? bottom : std::nullopt);
        if (top && top->Percent && !bottom)
            FAnchors &= ~OrviAnchor(aaTop);
    }
    ApplyPositionToParent();
}

void TOrviCustomControl::AnchorDistance(TOrviAlignAnchor ASide, const std::optional<TOrviDistanceText> &AText)
{
    if (!AText) {
        FAnchors &= ~OrviAnchor(ASide);
        return;
    }
    // For a percentage the distance stored here is provisional; ApplyPositionToParent replaces it
    // once the parent's size is known.
    switch (ASide) {
    case aaLeft: FPosition.Left = AText->Distance, FPerPos.Left = AText->Fraction; break;
    case aaRight: FPosition.Right = AText->Distance, FPerPos.Right = AText->Fraction; break;
    case aaTop: FPosition.Top = AText->Distance, FPerPos.Top = AText->Fraction; break;
    case aaBottom: FPosition.Bottom = AText->Distance, FPerPos.Bottom = AText->Fraction; break;
    }
}

// Fractions become distances in the parent, and the anchored sides give the
// place and, anchored on both, the size.
void TOrviCustomControl::ApplyPositionToParent()
{
    TGxShape *parent = ParentShape();
    if (!parent)
        return;
    // Fractions are taken of the parent's own size, while right and bottom distances are measured
    // back from its content size. The two can differ.
    const float parentWidth = parent->GetWidth(), parentHeight = parent->GetHeight();
    const float contentWidth = parent->GetContentWidth(), contentHeight = parent->GetContentHeight();
    const auto scale = [](float &ADistance, float AFraction, float ASize) {
        // A fraction of 0 marks an absolute distance, which is kept as read.
        if (AFraction != 0)
            ADistance = ASize * AFraction;
    };
    scale(FPosition.Left, FPerPos.Left, parentWidth);
    scale(FPosition.Right, FPerPos.Right, parentWidth);
    scale(FPosition.Top, FPerPos.Top, parentHeight);
    scale(FPosition.Bottom, FPerPos.Bottom, parentHeight);
    float width = GetWidth(), height = GetHeight(), left = FPosition.Left, top = FPosition.Top;
    const bool l = FAnchors & OrviAnchor(aaLeft), r = FAnchors & OrviAnchor(aaRight);
    const bool t = FAnchors & OrviAnchor(aaTop), b = FAnchors & OrviAnchor(aaBottom);
    // In content 400 wide, left 20 and right 30 give a width of 350. With only the right anchored,
    // a control 100 wide goes to 400 - 100 - 30 = 270. In other cases the left distance is the
    // place and the width stays.
    if (l && r)
        width = contentWidth - FPosition.Left - FPosition.Right;
    else if (r)
        left = contentWidth - width - FPosition.Right;
    if (t && b)
        height = contentHeight - FPosition.Top - FPosition.Bottom;
    else if (b)
        top = contentHeight - height - FPosition.Bottom;
    SetSizeFields(width, height);
    RealignPos(left, top);
}
