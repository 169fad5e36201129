/*
 * Paints a container's background and manages the picture behind it. File, stream, JSON and copied
 * pictures all pass through SetSkinData, which keeps the resource in FImageRes and hands its
 * content to TakeContent to be tested by decoding. Content that arrives later comes in through
 * ResourceChanged and takes the same test. PaintControl then picks DrawImage or DrawColor by
 * whether FImage yields a bitmap.
 */
#include "OrviPanel.h"

#include "OrviBitmap.h"

using OrviResIntfs::IStreamSupport;

const TGxShapeClass &TOrviPanel::ClassRecord()
{
    static const TGxShapeClass record{"TOrviPanel", &TOrviCustomControl::ClassRecord(), &GxCreateShape<TOrviPanel>,
                                      &GxBareShape<TOrviPanel>};
    return record;
}

void TOrviPanel::InitDefault()
{
    TOrviCustomControl::InitDefault();
    // Turns pixels into whole world units at the current scale.
    const auto scaled = [this](float APixels) { return float(OrviRound(PixelsToWorld(APixels))); };
    SetSizeFields(scaled(100), scaled(100));
    SetContentSize(scaled(100), scaled(100));
    FStyle = isColor;
    FColor = 0;
    FCornerRadius = scaled(2);
    FCorners = OrviAllCorners;
}

// ---- settings

void TOrviPanel::SetImageStyle(TOrviImageStyle AValue)
{
    if (AValue == FStyle)
        return;
    FStyle = AValue;
    // SetSkinData returns early when there is no picture to drop, so the Invalidate below is still
    // needed to show the new style.
    if (FStyle == isColor)
        SetSkinData(nullptr);
    Invalidate();
}

bool TOrviPanel::CanResizeWidth()
{
    // The base's rule is asked only in design status; at run time the answer is yes.
    return !IsDesign() || TOrviCustomControl::CanResizeWidth();
}

bool TOrviPanel::CanResizeHeight()
{
    return !IsDesign() || TOrviCustomControl::CanResizeHeight();
}

// ---- the picture

void TOrviPanel::SetSkin(const QString &ASkinFileName)
{
    SetSkinData(LoadSkinFile(ASkinFileName));
}

void TOrviPanel::SetSkinFormStream(const TspRef<IStream> &AImage)
{
    SetSkinData(LoadSkinStream(AImage));
}

void TOrviPanel::SaveSkinToFile(const QString &ASkinFileName)
{
    // Without a resource no file is written.
    if (FImageRes)
        FImageRes->SaveToFile(ASkinFileName);
}

void TOrviPanel::SetSkinData(const TspRef<IStreamSupport> &AValue)
{
    if (AValue == FImageRes)
        return;
    // Stored before the content is taken, because TakeContent may reset it again.
    FImageRes = AValue;
    TakeContent(FImageRes ? FImageRes->GetStream(this) : nullptr);
    Invalidate();
}

void TOrviPanel::TakeContent(const TspRef<IStream> &AContent)
{
    FImage = AContent;
    // Null content skips the test, so FImageRes survives and ResourceChanged can still recognise
    // the resource later. Content that fails to decode clears both references, which sends
    // painting to DrawColor.
    if (FImage && !CachedBitmap(FPictureCache, FImage, {})) {
        FImage.reset();
        FImageRes.reset();
    }
}

void TOrviPanel::ResourceChanged(IStreamSupport *AStream)
{
    // Only a notice about the panel's own resource is handled here; a null or foreign one goes to
    // the base.
    if (!AStream || AStream != FImageRes.get()) {
        TOrviCustomControl::ResourceChanged(AStream);
        return;
    }
    TakeContent(AStream->GetStream(nullptr));
    Invalidate();
}

// ---- painting

void TOrviPanel::PaintControl(TOrviCanvas *ACanvas)
{
    // Painted first, so the background lies over the frame picture.
    PaintFrameImage(ACanvas);
    if (TOrviBitmap *bitmap = FImage ? CachedBitmap(FPictureCache, FImage, {}) : nullptr)
        DrawImage(ACanvas, bitmap);
    else
        DrawColor(ACanvas);
}

void TOrviPanel::DrawImage(TOrviCanvas *ACanvas, TOrviBitmap *ABitmap)
{
    // SetSkinData does not touch the style, so a picture can be present under isColor; the colour
    // is drawn then.
    if (FStyle == isColor) {
        DrawColorBox(ACanvas);
        return;
    }
    // The picture never sizes the panel, so isAuto is drawn as isStretch.
    DrawPicture(ACanvas, EffectiveEnabled() ? TOrviPictureTone::Colour : TOrviPictureTone::Grey,
                FStyle == isAuto ? isStretch : FStyle, ABitmap);
}

void TOrviPanel::DrawColor(TOrviCanvas *ACanvas)
{
    // The fill depends on the style but the outline below does not: a panel in a picture style
    // with no picture and no colour is still outlined in design status.
    if (FStyle == isColor)
        FrameRect(ACanvas, {.Fill = FColor, .Stroke = 0, .Corners = FCorners, .Radius = FCornerRadius});
    if (FColor == 0 && IsDesign())
        FrameOutline(ACanvas,
                     {.Stroke = 0xFF000000, .Thickness = 2, .Corners = FCorners, .Radius = FCornerRadius});
}

void TOrviPanel::DrawColorBox(TOrviCanvas *ACanvas)
{
    // Either fill or outline, never both; without a colour nothing is drawn at run time.
    if (FColor != 0)
        FrameRect(ACanvas, {.Fill = FColor, .Stroke = 0, .Corners = FCorners, .Radius = FCornerRadius});
    else if (IsDesign())
        FrameOutline(ACanvas,
                     {.Stroke = 0xFF000000, .Thickness = 2, .Corners = FCorners, .Radius = FCornerRadius});
}

// ---- copies, JSON and properties

void TOrviPanel::Assign(TGxShape *ASource)
{
    if (auto *source = dynamic_cast<TOrviPanel *>(ASource); source && source != this) {
        // Both panels then refer to the same resource object.
        SetSkinData(source->FImageRes);
        SetContentSize(source->GetContentWidth(), source->GetContentHeight());
        AssignBackground(*source);
    }
    TOrviCustomControl::Assign(ASource);
}

void TOrviPanel::DoSaveToJson(const plat::JsonPtr &AJson)
{
    TOrviCustomControl::DoSaveToJson(AJson);
    SaveBackgroundJson(AJson, IsSaving());
}

void TOrviPanel::DoLoadFromJson(const plat::JsonPtr &AJson)
{
    TOrviCustomControl::DoLoadFromJson(AJson);
    // When no image node comes back, the current picture stays.
    if (const plat::JsonPtr image = LoadBackgroundJson(AJson))
        SetSkinData(LoadSkinJson(image));
}

void TOrviPanel::RegisterClass(IClassInfoRegister *AInfo)
{
    TOrviCustomControl::RegisterClass(AInfo);
    RegisterBackgroundGroup(AInfo, ImageStyleCaptions());
    RegisterFrameGroup(AInfo);
}

TOrviVariant TOrviPanel::GetPropertyValue(const QString &AName)
{
    // The background is asked first, so its property names take precedence over the base's.
    if (const std::optional<TOrviVariant> value = BackgroundProperty(AName))
        return *value;
    return TOrviCustomControl::GetPropertyValue(AName);
}

void TOrviPanel::SetPropertyValue(const QString &AName, const TOrviVariant &AValue)
{
    if (!SetBackgroundProperty(AName, AValue))
        TOrviCustomControl::SetPropertyValue(AName, AValue);
}
