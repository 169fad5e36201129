/*
 * Works out where a picture is drawn, remembers a control's last decoded picture and maps font
 * styles to the canvas's. OrviPlacePicture picks a helper by image style; the centred and
 * top-aligned styles solve each axis on its own and FromSpans joins the two answers. The cache is
 * used in a fixed order: ask Holds, decode and Store on a miss, then read Bitmap.
 */
#include "OrviControlPaint.h"

#include "OrviBitmap.h"
#include "OrviFontRecord.h"
#include "OrviStream.h"

#include <cmath>

namespace OrviControlPaintImpl {

// One axis of a placement: the source and target spans.
struct TSpans
{
    float SourceStart, SourceLength, TargetStart, TargetLength;
};

// The source is cut symmetrically on the axis whose aspect exceeds the
// bounds', each side by the truncated half of the excess.
TOrviPicturePlacement Cover(const TOrviRect &B, const TOrviRect &S)
{
    const float bw = OrviRectWidth(B), bh = OrviRectHeight(B);
    const float sw = OrviRectWidth(S), sh = OrviRectHeight(S);
    TOrviRect source = S;
    if (sw * bh > bw * sh) {
        // Truncation keeps the cut in whole units: a 400 x 100 source in 100 x 100 bounds loses
        // 150 on each side, while an excess of 1 gives a cut of 0 and is squeezed into the bounds
        // instead.
        const float cut = std::trunc((sw - sh * bw / bh) / 2);
        source.Left += cut;
        source.Right -= cut;
    } else {
        const float cut = std::trunc((sh - sw * bh / bw) / 2);
        source.Top += cut;
        source.Bottom -= cut;
    }
    return {source, B};
}

// The bounds are cut to the picture's aspect, keeping their top left.
TOrviPicturePlacement Contain(const TOrviRect &B, const TOrviRect &S)
{
    const float bw = OrviRectWidth(B), bh = OrviRectHeight(B);
    const float sw = OrviRectWidth(S), sh = OrviRectHeight(S);
    TOrviRect target = B;
    // Cross-multiplied aspects: wider bounds give up width, otherwise height. A 100 x 100 picture
    // in 200 x 100 bounds gets a 100 x 100 target at the left.
    if (bw * sh > sw * bh)
        target.Right = B.Left + bh * sw / sh;
    else
        target.Bottom = B.Top + bw * sh / sw;
    return {S, target};
}

// Unscaled and centred: a larger bounds shrinks to the picture, a larger
// picture is cut to the bounds.
TSpans Centred(float ASourceStart, float ASourceLength, float ABoundsStart, float ABoundsLength)
{
    // Length 50 in bounds of 80 starting at 10 lands at 25; length 80 in bounds of 50 shows its
    // middle, from 15 to 65.
    if (ABoundsLength > ASourceLength)
        return {ASourceStart, ASourceLength, ABoundsStart + (ABoundsLength - ASourceLength) / 2, ASourceLength};
    return {ASourceStart + (ASourceLength - ABoundsLength) / 2, ABoundsLength, ABoundsStart, ABoundsLength};
}

// Unscaled from the start of both.
TSpans FromStart(float ASourceStart, float ASourceLength, float ABoundsStart, float ABoundsLength)
{
    const float length = std::min(ASourceLength, ABoundsLength);
    return {ASourceStart, length, ABoundsStart, length};
}

TOrviPicturePlacement FromSpans(const TSpans &AHorz, const TSpans &AVert)
{
    return {OrviRect(AHorz.SourceStart, AVert.SourceStart, AHorz.SourceStart + AHorz.SourceLength,
                     AVert.SourceStart + AVert.SourceLength),
            OrviRect(AHorz.TargetStart, AVert.TargetStart, AHorz.TargetStart + AHorz.TargetLength,
                     AVert.TargetStart + AVert.TargetLength)};
}

} // namespace OrviControlPaintImpl

using namespace OrviControlPaintImpl;

TOrviPicturePlacement OrviPlacePicture(TOrviImageStyle AStyle, const TOrviRect &ABounds, const TOrviRect &ASource)
{
    const float bw = OrviRectWidth(ABounds), bh = OrviRectHeight(ABounds);
    const float sw = OrviRectWidth(ASource), sh = OrviRectHeight(ASource);
    switch (AStyle) {
    case isCover:
        return Cover(ABounds, ASource);
    case isContain:
        return Contain(ABounds, ASource);
    case isCenter:
        return FromSpans(Centred(ASource.Left, sw, ABounds.Left, bw), Centred(ASource.Top, sh, ABounds.Top, bh));
    case isHorizontal:
        return FromSpans(Centred(ASource.Left, sw, ABounds.Left, bw), FromStart(ASource.Top, sh, ABounds.Top, bh));
    case isAuto:
        // The target takes the picture's size even where that passes the bounds; nothing is cut
        // here.
        return {ASource, OrviRect(ABounds.Left, ABounds.Top, ABounds.Left + sw, ABounds.Top + sh)};
    case isTile:
    case isStretch:
    case isColor:
        break;
    }
    return {ASource, ABounds};
}

TOrviPictureCache::TOrviPictureCache() = default;

// Defined here because destroying the bitmap pointer needs the complete TOrviBitmap, which the
// header only declares.
TOrviPictureCache::~TOrviPictureCache() = default;

bool TOrviPictureCache::Holds(IStream *AStream, const QString &AResName) const
{
    // A fresh cache has no stream and an empty name, so without this flag it would match a request
    // for exactly that.
    if (!FHolds)
        return false;
    // Streams match by identity, not content. True may also mean a failed decode is remembered, so
    // Bitmap can still be null.
    return AStream ? FStream.get() == AStream : !FStream && FResName == AResName;
}

void TOrviPictureCache::Store(const TspRef<IStream> &AStream, const QString &AResName,
                              std::unique_ptr<TOrviBitmap> ABitmap)
{
    FHolds = true;
    FStream = AStream;
    FResName = AStream ? QString() : AResName;
    FBitmap = std::move(ABitmap);
}

void TOrviPictureCache::Clear()
{
    FHolds = false;
    FStream.reset();
    FResName.clear();
    FBitmap.reset();
}

TOrviFontStyle OrviCanvasFontStyle(const TOrviFontRecord &AFont)
{
    const TOrviFontStyles style = AFont.Style;
    // Equality, not a mask: bold, italic and underline together fall through to plain bold.
    if (style == (ofsBold | ofsItalic))
        return ovFontBoldItalic;
    if (style & ofsBold)
        return ovFontBold;
    if (style & ofsItalic)
        return ovFontItalic;
    if (style & ofsUnderline)
        return ovFontUnderline;
    if (style & ofsStrikeOut)
        return ovFontStrikeout;
    return ovFontRegular;
}
