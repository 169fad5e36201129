/*
 * Runs a push button whose look number is set by the mouse tools and read back when painting. The
 * tools call SetLook, which invalidates on a change, and the next paint picks a picture frame or a
 * colour by that number. FSkinStyle is the button's own choice of background and FStyle, the base
 * class's setting, is derived from it, so SetSkinStyle and DoLoadFromJson write both together.
 * Copying, JSON and registration run the base class first, while the named properties fall back to
 * it for names the button does not handle itself.
 */
#include "OrviButton.h"

#include "GxShapeJson.h"
#include "OrviBitmap.h"
#include "OrviPressJitTool_p.h"

using plat::JsonPtr;
using plat::TJsonNode;

namespace OrviButtonImpl {

QStringList SkinStyleCaptions()
{
    return {QStringLiteral("默认"), QStringLiteral("图片"), QStringLiteral("纯色")};
}

TOrviColor ReadColour(const JsonPtr &AJson, const QString &AKey, TOrviColor ADefault)
{
    return GxShapeJson::HtmlToAlphaColor(AJson->GetString(AKey), ADefault);
}

} // namespace OrviButtonImpl

using namespace OrviButtonImpl;

// The run-time press: the look follows the pointer, a release over the
// button is a click.
class TOrviEventBtnJitTool : public TOrviPressJitTool
{
public:
    explicit TOrviEventBtnJitTool(TOrviButton *AButton) : TOrviPressJitTool(AButton), FButton(AButton) {}

    void LeftDown(TShiftState Shift, float X, float Y) override
    {
        TOrviPressJitTool::LeftDown(Shift, X, Y);
        FButton->SetLook(2);
    }
    // The look is settled before the event, so a click handler already finds the button in its
    // released state. The release point alone decides: inside gives look 1 and a click, outside
    // gives look 0 and none.
    void LeftUp(TShiftState Shift, float X, float Y) override
    {
        TOrviPressJitTool::LeftUp(Shift, X, Y);
        FButton->SetLook(Inside(X, Y) ? 1 : 0);
        if (FButton->Look() == 1)
            FButton->Click();
    }
    // While FDown is set, entering and leaving change nothing: the look stays 2 when the pointer
    // is dragged off, until the release settles it.
    void MouseEnter() override
    {
        if (!FDown)
            FButton->SetLook(1);
    }
    void MouseLeave() override
    {
        if (!FDown)
            FButton->SetLook(0);
    }

private:
    TOrviButton *FButton;
};

// Tracks the look through the same SetLook as the press tool but never calls Click, and its
// release gives look 1 without testing the point.
class TOrviHotBtnJitTool : public TGxJitToolBase
{
public:
    explicit TOrviHotBtnJitTool(TOrviButton *AButton) : TGxJitToolBase(AButton), FButton(AButton) {}

    void MouseEnter() override { FButton->SetLook(1); }
    void MouseLeave() override { FButton->SetLook(0); }
    void LeftDown(TShiftState, float, float) override { FButton->SetLook(2); }
    void LeftUp(TShiftState, float, float) override { FButton->SetLook(1); }

private:
    TOrviButton *FButton;
};

const TGxShapeClass &TOrviButton::ClassRecord()
{
    static const TGxShapeClass record{"TOrviButton", &TOrviCustomImage::ClassRecord(), &GxCreateShape<TOrviButton>,
                                      &GxBareShape<TOrviButton>};
    return record;
}

void TOrviButton::InitDefault()
{
    TOrviCustomImage::InitDefault();
    FStyle = isColor;
    // The content is 100 by 30 pixels in world units, rounded to whole units. The outer size adds
    // the insets, so the content keeps exactly w by h.
    const float w = float(OrviRound(PixelsToWorld(100))), h = float(OrviRound(PixelsToWorld(30)));
    SetSizeFields(w + HorzInsets(), h + VertInsets());
    SetContentSize(w, h);
    FFont.Name = QStringLiteral("宋体");
}

// ---- settings

void TOrviButton::SetLook(int AValue)
{
    if (AValue == FType)
        return;
    FType = AValue;
    Invalidate();
}

// A colour change needs a repaint only where it can show: not while picture content is held, and
// for the hover and pressed colours, whose setters pass true, only at run time.
void TOrviButton::RepaintColour(bool AOnlyAtRun)
{
    if (!FImage && (!AOnlyAtRun || IsRun()))
        Invalidate();
}

void TOrviButton::SetDefaultColor(TOrviColor AValue)
{
    FDefault = AValue;
    RepaintColour(false);
}

void TOrviButton::SetOverColor(TOrviColor AValue)
{
    FOver = AValue;
    RepaintColour(true);
}

void TOrviButton::SetHintColor(TOrviColor AValue)
{
    FHint = AValue;
    RepaintColour(true);
}

void TOrviButton::SetSkinStyle(TOrviSkinStyle AValue)
{
    if (AValue == FSkinStyle)
        return;
    // Both fields are written before RealignImage, so a frame size worked out from here on follows
    // the new style: SetImageSize reads FSkinStyle. ssDefault and ssImage both map to isStretch.
    FSkinStyle = AValue;
    FStyle = FSkinStyle == ssColor ? isColor : isStretch;
    if (FSkinStyle != ssColor)
        RealignImage();
    Invalidate();
}

void TOrviButton::SetFont(const TOrviFontRecord &AFont)
{
    FFont = AFont;
    Invalidate();
}

// A button never resizes itself to its picture.
void TOrviButton::SetImageSize(float AWidth, float AHeight)
{
    // A strip 90 wide and 30 high gives frames of 30 by 30 in ssDefault; in ssImage the whole 90
    // is one frame. The division is in float, so a strip 100 wide gives frames of about 33.33.
    FImageWidth = FSkinStyle == ssDefault ? AWidth / 3 : AWidth;
    FImageHeight = AHeight;
}

void TOrviButton::SetSkinFormStream(const TspRef<IStream> &AImage)
{
    // In ssColor the given stream is replaced by null before the base class sees it, so a colour
    // button takes on no picture this way.
    TOrviCustomImage::SetSkinFormStream(FSkinStyle == ssColor ? nullptr : AImage);
}

// ---- tools

void TOrviButton::CreatePressTool(TJitToolRef &ATool)
{
    // Outside run time the base class chooses the tool. At run time a null tool is the answer for
    // a disabled button, and EffectiveEnabled also counts disabled ancestors.
    if (!IsRun())
        TOrviCustomImage::CreatePressTool(ATool);
    else
        ATool = EffectiveEnabled() ? spNew<TOrviEventBtnJitTool>(this) : nullptr;
}

void TOrviButton::GetHotJitTool(TJitToolRef &ATool)
{
    ATool = spNew<TOrviHotBtnJitTool>(this);
}

// ---- painting

void TOrviButton::PaintControl(TOrviCanvas *ACanvas)
{
    TOrviCustomImage::PaintControl(ACanvas);
    if (!GetCaption().isEmpty())
        DrawText(ACanvas, {.Alignment = ovCenter, .VAlignment = lvaCenter, .WordWrap = TOrviWordWrap::Yes}, FFont,
                 GetCaption());
}

void TOrviButton::DrawImage(TOrviCanvas *ACanvas, TOrviBitmap *ABitmap)
{
    // In ssDefault the look number is the frame index: with frames 30 wide, look 2 reads x from 60
    // to 90. Otherwise the entire bitmap is the source whatever the look, so hover and press do
    // not change the picture.
    const TOrviRect source = FSkinStyle == ssDefault
                                 ? OrviRect(float(FType) * FImageWidth, 0, float(FType + 1) * FImageWidth, FImageHeight)
                                 : OrviRect(0, 0, float(ABitmap->Width()), float(ABitmap->Height()));
    DrawPicture(ACanvas, GetContentRect(), EffectiveEnabled() ? TOrviPictureTone::Colour : TOrviPictureTone::Grey,
                isStretch, source, ABitmap);
}

void TOrviButton::DrawColor(TOrviCanvas *ACanvas)
{
    // Look 1 takes the hover colour, look 2 the pressed one, and any other value the normal one.
    const TOrviColor fill = FType == 1 ? FOver : FType == 2 ? FHint : FDefault;
    FrameRect(ACanvas, {.Fill = fill, .Stroke = 0, .Corners = FCorners, .Radius = FCornerRadius});
}

// ---- copies, JSON and properties

void TOrviButton::Assign(TGxShape *ASource)
{
    TOrviCustomImage::Assign(ASource);
    // A source of another class still passes through the base class's copy above; only the
    // button's own fields need the cast.
    auto *source = dynamic_cast<TOrviButton *>(ASource);
    if (!source || source == this)
        return;
    FFont = source->FFont;
    FDefault = source->FDefault;
    FOver = source->FOver;
    FHint = source->FHint;
    // The fields above are copied directly, but the skin style goes through its setter so that
    // FStyle and the picture's alignment follow when it differs.
    SetSkinStyle(source->FSkinStyle);
}

void TOrviButton::DoSaveToJson(const JsonPtr &AJson)
{
    TOrviCustomImage::DoSaveToJson(AJson);
    AJson->SetString(QStringLiteral("skinStyle"), OrviEnumToWord(FSkinStyle));
    AJson->SetString(QStringLiteral("colorDefault"), GxShapeJson::AlphaColorToHtml(FDefault));
    AJson->SetString(QStringLiteral("colorOver"), GxShapeJson::AlphaColorToHtml(FOver));
    AJson->SetString(QStringLiteral("colorHint"), GxShapeJson::AlphaColorToHtml(FHint));
    AJson->Set(QStringLiteral("font"), GxShapeJson::FontToJson(&FFont));
    // A colour button stores no picture, so an "image" entry left by the base class is dropped.
    // This has to come after the base class has saved.
    if (FSkinStyle == ssColor)
        AJson->Remove(QStringLiteral("image"));
}

void TOrviButton::DoLoadFromJson(const JsonPtr &AJson)
{
    TOrviCustomImage::DoLoadFromJson(AJson);
    FSkinStyle = OrviJsonToEnum(AJson, QStringLiteral("skinStyle"), ssColor);
    // Set after the base class has loaded, so the skin style has the last word on FStyle.
    FStyle = FSkinStyle == ssColor ? isColor : isStretch;
    // The three fallback colours repeat the member initialisers in the header; change both
    // together, or a document lacking a colour will differ from a new button.
    FDefault = ReadColour(AJson, QStringLiteral("colorDefault"), 0xFF0000FF);
    FOver = ReadColour(AJson, QStringLiteral("colorOver"), 0xFFFF8000);
    FHint = ReadColour(AJson, QStringLiteral("colorHint"), 0xFFFF0000);
    GxShapeJson::JsonToFont(AJson->Get(QStringLiteral("font")), &FFont);
}

void TOrviButton::RegisterClass(IClassInfoRegister *AInfo)
{
    TOrviCustomImage::RegisterClass(AInfo);
    // The inherited group is removed before one of the same name is built; in the other order the
    // removal would be aimed at the new group. The picture, radius and corner names added below
    // are not handled in this class's property methods and fall through to the base class.
    AInfo->DelProperty(QStringLiteral("背景"));
    IClassPtyRegister *group = AddClassProperty(AInfo, QStringLiteral("背景"), 9, false);
    AddPtyEnumProperty(group, QStringLiteral("背景填充方式"), QStringLiteral("填充方式"), false, 5,
                       SkinStyleCaptions());
    AddPtyProperty(group, QStringLiteral("背景图片"), QStringLiteral("样式图片"), false, 12);
    AddPtyProperty(group, QStringLiteral("常态"), QStringLiteral("常态"), false, 14);
    AddPtyProperty(group, QStringLiteral("高亮"), QStringLiteral("高亮"), false, 14);
    AddPtyProperty(group, QStringLiteral("点击"), QStringLiteral("点击"), false, 14);
    AddPtyProperty(group, QStringLiteral("圆角半径"), QStringLiteral("圆角半径"), false, 2);
    RegisterCornerSet(AddPtyProperty(group, QStringLiteral("圆角"), QStringLiteral("圆角"), false, 11));
    AddClassProperty(AInfo, QStringLiteral("字体"), 13, false);
    AInfo->AddEvent(QStringLiteral("onClick"), QStringLiteral("单击"));
}

TOrviVariant TOrviButton::GetPropertyValue(const QString &AName)
{
    // This name stands for the button's skin style, not the base class's image style, so it must
    // be tested before falling through.
    if (AName == u"背景填充方式")
        return TOrviVariant(int(FSkinStyle));
    // Colours are widened to 64 bits because an opaque one such as 0xFF0000FF, which is
    // 4278190335, lies above the signed 32-bit limit of 2147483647.
    if (AName == u"常态")
        return TOrviVariant(std::int64_t(FDefault));
    if (AName == u"高亮")
        return TOrviVariant(std::int64_t(FOver));
    if (AName == u"点击")
        return TOrviVariant(std::int64_t(FHint));
    if (AName == u"字体")
        return TOrviVariant(GetFontJson());
    return TOrviCustomImage::GetPropertyValue(AName);
}

void TOrviButton::SetPropertyValue(const QString &AName, const TOrviVariant &AValue)
{
    if (AName == u"背景填充方式") {
        SetSkinStyle(TOrviSkinStyle(OrviVarToEnum(AValue, ssColor, FSkinStyle)));
    } else if (AName == u"常态") {
        SetDefaultColor(OrviVarToColor(AValue, FDefault));
    } else if (AName == u"高亮") {
        SetOverColor(OrviVarToColor(AValue, FOver));
    } else if (AName == u"点击") {
        SetHintColor(OrviVarToColor(AValue, FHint));
    } else if (AName == u"字体") {
        // The font arrives as JSON text and is read into FFont in place, bypassing SetFont, so
        // this branch has to invalidate by itself.
        GxShapeJson::JsonToFont(TJsonNode::Parse(OrviVarToStr(AValue, QString())), &FFont);
        Invalidate();
    } else {
        TOrviCustomImage::SetPropertyValue(AName, AValue);
    }
}
