/*
 * Adds a text to the picture control: painting draws the inherited part first, then the text in
 * the font that GetDrawFont returns. Measuring asks the same virtual method, so a derived label
 * that switches fonts is sized for the font it shows. Hit testing differs between run time and
 * design, where the inherited test applies. The version label reuses all this with a text fixed at
 * InitDefault.
 */
#include "OrviLabel.h"

#include "Folders.h"
#include "GxShapeJson.h"
#include "OrviTextControl_impl.h"
#include "OrviTextFields_p.h"
#include "OrviBrush.h"
#include "spFiles.h"

using plat::JsonPtr;

// The header declares this instantiation extern, so the template's code is produced here, from
// OrviTextControl_impl.h; without this line the program would not link.
template class TOrviTextControl<TOrviCustomImage>;

const TGxShapeClass &TOrviLabel::ClassRecord()
{
    static const TGxShapeClass record{"TOrviLabel", &TOrviCustomImage::ClassRecord(), &GxCreateShape<TOrviLabel>,
                                      &GxBareShape<TOrviLabel>};
    return record;
}

void TOrviLabel::InitDefault()
{
    TOrviCustomImage::InitDefault();
    const float w = float(OrviRound(PixelsToWorld(100))), h = float(OrviRound(PixelsToWorld(20)));
    SetSizeFields(w, h);
    SetContentSize(w, h);
    FFont.Name = QStringLiteral("宋体");
    FFont.Height = -OrviRound(PixelsToWorld(18));
    // Written to the field directly, so SetText does not run during set-up.
    FText = MakeChildName({});
}

// ---- settings

void TOrviLabel::MeasureToText()
{
    // No measured width leaves the size as it is. A text 57 wide gives a content width of 60; -1
    // stands for the height that is kept.
    if (const std::optional<float> width = MeasureTextWidth(*GetDrawFont(), FText))
        AutoSizeImage(*width + 3, -1);
}

bool TOrviLabel::CanResizeWidth()
{
    return FAlignment != ovAuto && TOrviCustomImage::CanResizeWidth();
}

bool TOrviLabel::CanResizeHeight()
{
    return FAlignment != ovAuto && TOrviCustomImage::CanResizeHeight();
}

bool TOrviLabel::PtInShape(float X, float Y)
{
    if (IsRun())
        return TakesPointer() && PtInContent(X, Y);
    return TOrviCustomImage::PtInShape(X, Y);
}

bool TOrviLabel::PtInContent(float X, float Y)
{
    return OrviPointInBounds({X, Y}, GetContentRect());
}

GxNewShapeIntfs::TShapeRef TOrviLabel::GetCompanionShape()
{
    // The companion is a plain TOrviLabel even when a derived label asks for it, which is what
    // makes the cast below valid.
    const TShapeRef shape = GxCreateShape<TOrviLabel>(GetGraphicContext(), nullptr);
    auto *label = static_cast<TOrviLabel *>(shape->GetObject());
    label->SetVisible(false);
    label->SetAlignment(ovAuto);
    label->SetText(FText);
    return shape;
}

// ---- painting

TOrviColor TOrviLabel::TextColor()
{
    return EffectiveEnabled() ? 0 : SilverText;
}

void TOrviLabel::PaintControl(TOrviCanvas *ACanvas)
{
    TOrviCustomImage::PaintControl(ACanvas);
    if (FText.isEmpty())
        DrawEmpty(ACanvas);
    else
        DrawText(ACanvas, FText);
}

void TOrviLabel::DrawImage(TOrviCanvas *ACanvas, TOrviBitmap *ABitmap)
{
    // A disabled label drops its picture. The design outline is needed only for an empty text,
    // since any other text is still painted, in silver.
    if (EffectiveEnabled())
        DrawPicture(ACanvas, TOrviPictureTone::Colour, FStyle == isAuto ? isStretch : FStyle, ABitmap);
    else if (IsDesign() && FText.isEmpty())
        FrameOutline(ACanvas, {.Stroke = 0xFF000000, .Thickness = 2, .Corners = FCorners, .Radius = FCornerRadius});
}

void TOrviLabel::DrawColor(TOrviCanvas *ACanvas)
{
    FrameRect(ACanvas, {.Fill = FColor, .Stroke = 0, .Corners = FCorners, .Radius = FCornerRadius});
}

void TOrviLabel::DrawText(TOrviCanvas *ACanvas, const QString &AText)
{
    // ovAuto concerns the width, not the drawing, so such a text is drawn from the left.
    const TOrviTextStyle style{.Color = TextColor(),
                               .Alignment = FAlignment == ovAuto ? ovLeft : FAlignment,
                               .VAlignment = FVAlignment,
                               .WordWrap = FWordWrap ? TOrviWordWrap::Yes : TOrviWordWrap::No};
    DrawText(ACanvas, style, *GetDrawFont(), AText);
}

// ---- copies, JSON and properties

void TOrviLabel::Assign(TGxShape *ASource)
{
    TOrviCustomImage::Assign(ASource);
    auto *source = dynamic_cast<TOrviLabel *>(ASource);
    if (!source || source == this)
        return;
    AssignTextSettings(*source);
    SetContentSize(source->GetContentWidth(), source->GetContentHeight());
    SetText(source->FText);
}

void TOrviLabel::DoSaveToJson(const JsonPtr &AJson)
{
    TOrviCustomImage::DoSaveToJson(AJson);
    TextFields().SaveJson(AJson);
    AJson->SetDouble(QStringLiteral("w"), GetWidth());
    AJson->SetDouble(QStringLiteral("h"), GetHeight());
}

void TOrviLabel::DoLoadFromJson(const JsonPtr &AJson)
{
    TOrviCustomImage::DoLoadFromJson(AJson);
    TextFields().LoadJson(AJson);
    SetText(AJson->GetString(QStringLiteral("text")));
    double w = 0, h = 0;
    AJson->ReadDouble(QStringLiteral("w"), w);
    AJson->ReadDouble(QStringLiteral("h"), h);
    // Set after SetText, so the saved size has the last word over any width measured from the
    // text.
    SetSizeFields(float(w), float(h));
    SetContentSize(float(w), float(h));
}

// ---- the version label

const TGxShapeClass &TOrviVersionLabel::ClassRecord()
{
    static const TGxShapeClass record{"TOrviVersionLabel", &TOrviLabel::ClassRecord(),
                                      &GxCreateShape<TOrviVersionLabel>, &GxBareShape<TOrviVersionLabel>};
    return record;
}

QString TOrviVersionLabel::ProgramVersionText()
{
    const TspFileVersion version = TspFiles::GetFileVersion(plat::ProgramFileName());
    return TspFiles::IsValidFileVersion(version) ? TspFiles::VersionToStr(version) : QString();
}

void TOrviVersionLabel::InitDefault()
{
    TOrviLabel::InitDefault();
    // Replaces the generated name. It has to write FText itself because SetText does nothing in
    // this class; for the same reason the SetText calls in Assign and DoLoadFromJson leave the
    // version in place.
    FText = ProgramVersionText();
}

void TOrviVersionLabel::RegisterClass(IClassInfoRegister *AInfo)
{
    TOrviLabel::RegisterClass(AInfo);
    AInfo->DelProperty(QStringLiteral("标题"));
}
