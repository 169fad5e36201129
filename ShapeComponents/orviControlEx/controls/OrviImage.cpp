/*
 * Paints a picture or a plain colour while the control is enabled and falls back to a design-time
 * outline otherwise; a value written to it goes to SetSkin as text.
 */
#include "OrviImage.h"

const TGxShapeClass &TOrviImage::ClassRecord()
{
    static const TGxShapeClass record{"TOrviImage", &TOrviCustomImage::ClassRecord(), &GxCreateShape<TOrviImage>,
                                      &GxBareShape<TOrviImage>};
    return record;
}

void TOrviImage::InitDefault()
{
    TOrviCustomImage::InitDefault();
    RealignImage();
}

void TOrviImage::SetValue(const TOrviVariant &AValue)
{
    SetSkin(OrviVarToStr(AValue, QString()));
}

// Its own corner set is kept and written, but the image rounds all four corners.
void TOrviImage::DrawDesignOutline(TOrviCanvas *ACanvas)
{
    if (IsDesign())
        FrameOutline(ACanvas, {.Stroke = 0xFF000000, .Thickness = 2, .Radius = FCornerRadius});
}

void TOrviImage::DrawImage(TOrviCanvas *ACanvas, TOrviBitmap *ABitmap)
{
    if (EffectiveEnabled())
        DrawPicture(ACanvas, TOrviPictureTone::Colour, FStyle == isAuto ? isStretch : FStyle, ABitmap);
    else
        DrawDesignOutline(ACanvas);
}

// Colour 0 means no fill, so an enabled image without a colour gets the design outline too; opaque
// black, 0xFF000000, is not 0 and is painted.
void TOrviImage::DrawColor(TOrviCanvas *ACanvas)
{
    if (EffectiveEnabled() && FColor != 0)
        FrameRect(ACanvas, {.Fill = FColor, .Stroke = 0, .Radius = FCornerRadius});
    else
        DrawDesignOutline(ACanvas);
}
