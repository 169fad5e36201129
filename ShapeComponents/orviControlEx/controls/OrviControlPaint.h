#pragma once
// What the controls' painting helpers share: the styles of frames and
// texts, where a picture goes for its image style, and the cache that keeps
// a control's decoded picture so that painting does not decode it again.

#include "OrviCanvasTypes.h"
#include "OrviControlTypes.h"
#include "OrviGeom.h"
#include "spInterface.h"

#include <QtCore/QString>

#include <memory>

class IStream;
class TOrviBitmap;
struct TOrviFontRecord;

enum class TOrviPictureTone { Colour, Grey };
enum class TOrviWordWrap { No, Yes };

// A rectangle's fill and outline. A colour with alpha 0 paints nothing; a
// thickness of 0 draws no outline.
struct TOrviFrameStyle
{
    TOrviColor Fill = 0;
    TOrviColor Stroke = 0;
    float Thickness = 1;
    TOrviCorners Corners = OrviAllCorners;
    float Radius = 0;
    TOrviStrokeCap Cap = ovCapFlat;
    TOrviStrokeDash Dash = ovDashSolid;
};

// A text's colour (0: the font's own) and alignments.
struct TOrviTextStyle
{
    TOrviColor Color = 0;
    TOrviAlignment Alignment = ovLeft;
    TOrviVAlignment VAlignment = lvaTop;
    TOrviWordWrap WordWrap = TOrviWordWrap::No;
};

// The part of a picture that is drawn and the rectangle it is drawn into.
struct TOrviPicturePlacement
{
    TOrviRect Source;
    TOrviRect Target;
};

// Where a picture of the source rectangle goes in the bounds rectangle for
// the styles that draw it once: isStretch, isCover, isContain, isCenter,
// isHorizontal and isAuto (its own size at the top left). isTile repeats it
// and isColor draws nothing; for them the answer is the stretch.
TOrviPicturePlacement OrviPlacePicture(TOrviImageStyle AStyle, const TOrviRect &ABounds, const TOrviRect &ASource);

// A font's styles as the canvas takes them: bold italic only for exactly
// those two, else the first of bold, italic, underline and strike-out set.
TOrviFontStyle OrviCanvasFontStyle(const TOrviFontRecord &AFont);

// One decoded picture, kept with the content it was decoded from: a
// resource's content stream (which never changes; the cache holds it) or a
// program resource's name. A picture that does not decode is kept as none.
class TOrviPictureCache
{
public:
    TOrviPictureCache();
    ~TOrviPictureCache();

    bool Holds(IStream *AStream, const QString &AResName) const;
    void Store(const TspRef<IStream> &AStream, const QString &AResName, std::unique_ptr<TOrviBitmap> ABitmap);
    void Clear();
    // Null when nothing is held or the content did not decode.
    TOrviBitmap *Bitmap() const { return FBitmap.get(); }

private:
    bool FHolds = false;
    TspRef<IStream> FStream;
    QString FResName;
    std::unique_ptr<TOrviBitmap> FBitmap;
};
