/*
 * Keeps a control's background, made of fill style, colour, corner set, corner radius and image,
 * and offers it as named properties and as JSON. Property writes go through the setters, which
 * ignore equal values and repaint only when the change can be seen. Loading JSON and assigning
 * from another background set the fields directly without a repaint, and loading hands the image
 * node back to its caller. The property names used for registering, reading and writing are
 * separate literals that have to stay identical.
 */
#include "OrviBackground.h"

#include "GxShapeJson.h"
#include "OrviCustomControl.h"
#include "OrviPtysRegister.h"

using plat::JsonPtr;
using plat::TJsonNode;

namespace OrviBackgroundImpl {

// Saving leaves this radius out and loading assumes it when the key is missing, so changing it
// would alter how backgrounds saved earlier look.
constexpr float DefaultCornerRadius = 2;

// Serves both as the value of the corner property and as the fallback text when that property is
// set, so both sides use one format.
QString CornersText(TOrviCorners ACorners)
{
    return OrviSetToJson<TOrviCorner>(ACorners)->AsJson(plat::TJsonForm::Compact);
}

} // namespace OrviBackgroundImpl

using namespace OrviBackgroundImpl;

QStringList TOrviBackground::ImageStyleCaptions()
{
    // The style property is handed out as int(FStyle), so captions used for it need the order of
    // the enum values.
    return {QStringLiteral("平铺"),   QStringLiteral("拉伸"), QStringLiteral("等比拉伸（覆盖）"),
            QStringLiteral("等比拉伸（包含）"), QStringLiteral("居中"), QStringLiteral("水平居中"),
            QStringLiteral("自动大小"), QStringLiteral("纯色")};
}

void TOrviBackground::RegisterBackgroundGroup(IClassInfoRegister *AInfo, const QStringList &AStyleCaptions)
{
    IClassPtyRegister *group = AddClassProperty(AInfo, QStringLiteral("背景"), 9, false);
    AddPtyEnumProperty(group, QStringLiteral("背景填充方式"), QStringLiteral("填充方式"), false, 5, AStyleCaptions);
    AddPtyProperty(group, QStringLiteral("背景图片"), QStringLiteral("样式图片"), false, 12);
    AddPtyProperty(group, QStringLiteral("背景颜色"), QStringLiteral("颜色"), false, 14);
    AddPtyProperty(group, QStringLiteral("圆角半径"), QStringLiteral("圆角半径"), false, 2);
    RegisterCornerSet(AddPtyProperty(group, QStringLiteral("圆角"), QStringLiteral("圆角"), false, 11));
}

void TOrviBackground::RegisterCornerSet(IClassPtyRegister *ACorners)
{
    AddPtyProperty(ACorners, QStringLiteral("cornerTopLeft"), QStringLiteral("上左"), false, 3);
    AddPtyProperty(ACorners, QStringLiteral("cornerTopRight"), QStringLiteral("上右"), false, 3);
    AddPtyProperty(ACorners, QStringLiteral("cornerBottomLeft"), QStringLiteral("下左"), false, 3);
    AddPtyProperty(ACorners, QStringLiteral("cornerBottomRight"), QStringLiteral("下右"), false, 3);
}

void TOrviBackground::SetColor(TOrviColor AValue)
{
    if (AValue == FColor)
        return;
    // The colour is stored under any style but repaints only under isColor. Switching to that
    // style later shows the stored value.
    FColor = AValue;
    if (FStyle == isColor)
        RepaintBackground();
}

void TOrviBackground::SetCorners(TOrviCorners AValue)
{
    if (AValue == FCorners)
        return;
    FCorners = AValue;
    // With a radius of 0 there is nothing to round, so the new set is only stored.
    if (FCornerRadius != 0)
        RepaintBackground();
}

void TOrviBackground::SetCornerRadius(float AValue)
{
    if (AValue == FCornerRadius)
        return;
    FCornerRadius = AValue;
    if (FStyle == isColor)
        RepaintBackground();
}

void TOrviBackground::SaveBackgroundJson(const JsonPtr &AJson, bool ASaving)
{
    // An image still held under isColor is not written. ASaving selects which of the resource's
    // two JSON forms is used, and a null result leaves the key out.
    if (FImageRes && FStyle != isColor)
        if (const JsonPtr image = ASaving ? FImageRes->GetAsJson() : FImageRes->GetDataJson())
            AJson->Set(QStringLiteral("image"), image);
    // The style is written every time, the rest only when it differs from the default. Colour 0,
    // radius 2 and all corners therefore leave just the style, plus an image if there is one.
    AJson->SetString(QStringLiteral("style"), OrviEnumToWord(FStyle));
    if (FColor != 0)
        AJson->SetString(QStringLiteral("color"), GxShapeJson::AlphaColorToHtml(FColor));
    if (FCornerRadius != DefaultCornerRadius)
        AJson->SetDouble(QStringLiteral("cornerRadius"), FCornerRadius);
    if (FCorners != OrviAllCorners)
        AJson->Set(QStringLiteral("corners"), OrviSetToJson<TOrviCorner>(FCorners));
}

JsonPtr TOrviBackground::LoadBackgroundJson(const JsonPtr &AJson)
{
    FStyle = OrviJsonToEnum(AJson, QStringLiteral("style"), isStretch);
    FColor = GxShapeJson::HtmlToAlphaColor(AJson->GetString(QStringLiteral("color")), 0);
    // The radius starts at the default so that a missing key leaves 2, matching what saving omits.
    double radius = DefaultCornerRadius;
    AJson->ReadDouble(QStringLiteral("cornerRadius"), radius);
    FCornerRadius = float(radius);
    FCorners = OrviJsonToCorners(AJson->Get(QStringLiteral("corners")));
    // The image is not loaded here: the caller gets its node, or null for a plain colour even if
    // the JSON contains an image.
    if (FStyle == isColor)
        return {};
    return AJson->Get(QStringLiteral("image"));
}

std::optional<TOrviVariant> TOrviBackground::BackgroundProperty(const QString &AName)
{
    // The image is reported only as present, with "$", or absent, with an empty text.
    if (AName == u"背景图片")
        return TOrviVariant(FImageRes ? QStringLiteral("$") : QString());
    if (AName == u"背景颜色")
        return TOrviVariant(std::int64_t(FColor));
    if (AName == u"背景填充方式")
        return TOrviVariant(int(FStyle));
    if (AName == u"圆角半径")
        return TOrviVariant(double(FCornerRadius));
    if (AName == u"圆角")
        return TOrviVariant(CornersText(FCorners));
    // Tells the caller that the name is not a background property, as opposed to one with an empty
    // value.
    return std::nullopt;
}

bool TOrviBackground::SetBackgroundProperty(const QString &AName, const TOrviVariant &AValue)
{
    // Current field values are passed as fallbacks to the conversions below. For the corners, the
    // current set is turned into text and parsed again, which gives an equal set, and SetCorners
    // then returns without repainting.
    if (AName == u"背景图片")
        SetSkin(OrviVarToStr(AValue, QString()));
    else if (AName == u"背景颜色")
        SetColor(OrviVarToColor(AValue, FColor));
    else if (AName == u"背景填充方式")
        SetImageStyle(TOrviImageStyle(OrviVarToEnum(AValue, isColor, FStyle)));
    else if (AName == u"圆角半径")
        SetCornerRadius(float(OrviVarToFloat(AValue, FCornerRadius)));
    else if (AName == u"圆角")
        SetCorners(TOrviCorners(
            OrviJsonToSet<TOrviCorner>(TJsonNode::Parse(OrviVarToStr(AValue, CornersText(FCorners))), FCorners)));
    else
        return false;
    return true;
}

void TOrviBackground::AssignBackground(const TOrviBackground &ASource)
{
    // Copies the four plain values only. FImageRes is not touched and nothing is repainted, so
    // both are up to the caller.
    FStyle = ASource.FStyle;
    FColor = ASource.FColor;
    FCorners = ASource.FCorners;
    FCornerRadius = ASource.FCornerRadius;
}
