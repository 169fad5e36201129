/*
 * Implements the paint settings as a tree of objects that report changes upwards. A position tells
 * its transform or gradient, a gradient or brush bitmap tells its brush, and the brush tells
 * whoever set its OnChanged. Constructors wire these callbacks with the address of the parent.
 * Copying touches several children at once, so the Assign methods either write silently or hold
 * the event back, and the outside hears one notification when the copy is complete.
 */
#include "OrviBrush.h"

#include "OrviBitmap.h"

#include <algorithm>
#include <utility>

namespace OrviBrushImpl {

void Fire(const TOrviNotify &AEvent)
{
    if (AEvent)
        AEvent();
}

// Holds an object's change event back for a scope, then fires it once.
class THeldEvent
{
public:
    // Takes the handler out of the event, so everything fired in the meantime finds it empty and
    // is dropped. The event's owner must outlive this object, which keeps a reference to it.
    explicit THeldEvent(TOrviNotify &AEvent) : FEvent(AEvent), FSaved(std::exchange(AEvent, nullptr)) {}
    // The handler is put back before it is called, and it is called even if nothing changed. It
    // runs inside a destructor, so it must not throw.
    ~THeldEvent()
    {
        FEvent = std::move(FSaved);
        Fire(FEvent);
    }
    THeldEvent(const THeldEvent &) = delete;
    THeldEvent &operator=(const THeldEvent &) = delete;

private:
    TOrviNotify &FEvent;
    TOrviNotify FSaved;
};

} // namespace OrviBrushImpl

TOrviPosition::TOrviPosition(TOrviPoint ADefaultValue)
    : FY(ADefaultValue.Y), FX(ADefaultValue.X), FDefaultValue(ADefaultValue)
{
}

void TOrviPosition::Assign(const TOrviPosition &ASource)
{
    // The default value is not copied. OnChange fires even for an equal point, because SetPoint
    // does not compare.
    SetPoint(ASource.Point());
}

void TOrviPosition::SetX(float AValue)
{
    if (FX == AValue)
        return;
    FX = AValue;
    Change();
}

void TOrviPosition::SetY(float AValue)
{
    if (FY == AValue)
        return;
    FY = AValue;
    Change();
}

void TOrviPosition::SetPoint(TOrviPoint AValue)
{
    // Writes both coordinates before the single event, so a handler never sees a new X with an old
    // Y, as it could after SetX and SetY.
    SetPointSilently(AValue);
    Change();
}

void TOrviPosition::SetVector(const TOrviVector &AValue)
{
    SetPoint({AValue.X, AValue.Y});
}

void TOrviPosition::Reflect(const TOrviVector &ANormal)
{
    // Vector() supplies 1 as the third component, and SetVector drops that component from the
    // result.
    SetVector(OrviVectorReflect(Vector(), ANormal));
}

void TOrviPosition::Change()
{
    OrviBrushImpl::Fire(OnChange);
}

// The default points (no shift, scale 1, no skew) correspond to the identity matrix, so no first
// rebuild is needed.
TOrviTransform::TOrviTransform()
    : FMatrix(OrviIdentityMatrix()),
      FPosition(std::make_unique<TOrviPosition>(TOrviPoint{0, 0})),
      FScale(std::make_unique<TOrviPosition>(TOrviPoint{1, 1})),
      FSkew(std::make_unique<TOrviPosition>(TOrviPoint{0, 0})),
      FRotateCenter(std::make_unique<TOrviPosition>(TOrviPoint{0.5f, 0.5f}))
{
    // The callbacks capture this. The unique_ptr members and the declared destructor keep a
    // transform from being copied or moved, so the address holds for its lifetime.
    for (TOrviPosition *position : {FPosition.get(), FScale.get(), FSkew.get(), FRotateCenter.get()})
        position->OnChange = [this] { MatrixChanged(); };
}

TOrviTransform::~TOrviTransform() = default;

void TOrviTransform::Assign(const TOrviTransform &ASource)
{
    // Four normal setters would rebuild the matrix and fire four times; silent writes followed by
    // one MatrixChanged() do it once.
    FPosition->SetPointSilently(ASource.FPosition->Point());
    FScale->SetPointSilently(ASource.FScale->Point());
    FSkew->SetPointSilently(ASource.FSkew->Point());
    FRotateCenter->SetPointSilently(ASource.FRotateCenter->Point());
    MatrixChanged();
}

void TOrviTransform::SetRotateAngle(float AValue)
{
    FRotateAngle = AValue;
}

void TOrviTransform::MatrixChanged()
{
    // Rebuilds from scratch instead of adjusting the old matrix, so repeated changes do not
    // accumulate rounding errors.
    FMatrix = OrviIdentityMatrix();
    FMatrix.m31 = FPosition->X();
    FMatrix.m32 = FPosition->Y();
    FMatrix.m13 = FSkew->X();
    FMatrix.m23 = FSkew->Y();
    FMatrix.m11 = FScale->X();
    FMatrix.m22 = FScale->Y();
    if (FRotateAngle != 0)
        FMatrix = OrviMatrixMultiply(OrviRotationMatrix(FRotateAngle * OrviDegToRad), FMatrix);
    OrviBrushImpl::Fire(OnChanged);
}

TOrviGradientPoint &TOrviGradientPoints::Add(TOrviColor AColor, float AOffset)
{
    // The reference is valid only until the next Add or Clear, since the vector may move its
    // items. Points are appended without sorting and without an event.
    return FItems.emplace_back(TOrviGradientPoint{AColor, AOffset});
}

TOrviGradient::TOrviGradient()
    : FPoints(std::make_unique<TOrviGradientPoints>()),
      FStartPosition(std::make_unique<TOrviPosition>(TOrviPoint{0, 0})),
      FStopPosition(std::make_unique<TOrviPosition>(TOrviPoint{0, 1})),
      FRadialTransform(std::make_unique<TOrviTransform>())
{
    FPoints->Add(0xFF000000, 0);
    FPoints->Add(0xFFFFFFFF, 1);
    FStartPosition->OnChange = [this] { Change(); };
    FStopPosition->OnChange = [this] { Change(); };
    FRadialTransform->OnChanged = [this] { Change(); };
}

TOrviGradient::~TOrviGradient() = default;

void TOrviGradient::Assign(const TOrviGradient &ASource)
{
    // The points, style and positions below would otherwise be reported piecemeal; the held event
    // fires once on leaving.
    OrviBrushImpl::THeldEvent held(OnChanged);
    *FPoints = *ASource.FPoints;
    FStyle = ASource.FStyle;
    // Only the geometry that the style uses is copied: the transform for a radial gradient, the
    // two end points otherwise. The other part keeps its present values.
    if (FStyle == ovRadialGradient) {
        FRadialTransform->Assign(*ASource.FRadialTransform);
    } else {
        FStopPosition->Assign(*ASource.FStopPosition);
        FStartPosition->Assign(*ASource.FStartPosition);
    }
}

void TOrviGradient::Change()
{
    OrviBrushImpl::Fire(OnChanged);
}

// Expects the points in ascending order of offset, which Add does not enforce. Outside the range
// of the points the nearest end colour is returned: with a first point at 0.2, offset 0.1 gives
// that point's colour.
TOrviColor TOrviGradient::InterpolateColor(float AOffset) const
{
    const TOrviGradientPoints &points = *FPoints;
    const int count = points.Count();
    if (count < 2)
        return 0;
    const float offset = std::clamp(AOffset, 0.0f, 1.0f);
    if (points[0].Offset > offset)
        return points[0].Color;
    if (points[count - 1].Offset < offset)
        return points[count - 1].Color;
    TOrviColor result = 0;
    // Does not stop at the first match: the last segment that starts at or before the offset wins.
    // With points at 0, 0.5 and 1, offset 0.75 first gives a result for segment 0, which segment 1
    // then replaces with a blend at (0.75 - 0.5) / 0.5 = 0.5.
    for (int i = 0; i < count - 1; ++i) {
        if (points[i].Offset > offset)
            continue;
        const float span = points[i + 1].Offset - points[i].Offset;
        // Two points at the same offset form a hard edge, and the test avoids dividing by zero
        // there. If a further segment starts at that offset, its colour replaces this one.
        result = span > 0 ? OrviBlendColor(points[i].Color, points[i + 1].Color, (offset - points[i].Offset) / span)
                          : points[i].Color;
    }
    return result;
}

void TOrviGradient::SetStyle(TOrviGradientStyle AValue)
{
    if (FStyle == AValue)
        return;
    FStyle = AValue;
    Change();
}

void TOrviGradient::SetColor(TOrviColor AValue)
{
    if (FPoints->Count() > 0)
        (*FPoints)[0].Color = AValue;
}

void TOrviGradient::SetColor1(TOrviColor AValue)
{
    if (FPoints->Count() > 1)
        (*FPoints)[1].Color = AValue;
}

// The bitmap raises 0 x 0 to a single transparent pixel, so Bitmap() is usable from the start.
TOrviBrushBitmap::TOrviBrushBitmap() : FBitmap(std::make_unique<TOrviBitmap>(0, 0)) {}

TOrviBrushBitmap::~TOrviBrushBitmap() = default;

void TOrviBrushBitmap::Assign(const TOrviBrushBitmap &ASource)
{
    FWrapMode = ASource.FWrapMode;
    // Copies the pixels into this object's own bitmap, so later drawing on the source does not
    // show here.
    FBitmap->Assign(*ASource.FBitmap);
    OrviBrushImpl::Fire(OnChanged);
}

void TOrviBrushBitmap::SetBitmap(std::unique_ptr<TOrviBitmap> AValue)
{
    // Frees the old bitmap, so pointers obtained from Bitmap() become invalid. No event fires.
    // Assign dereferences FBitmap, so a null value must not be in place when it is called.
    FBitmap = std::move(AValue);
}

void TOrviBrushBitmap::SetWrapMode(TOrviWrapMode AValue)
{
    if (FWrapMode == AValue)
        return;
    FWrapMode = AValue;
    OrviBrushImpl::Fire(OnChanged);
}

// The defaults also serve as the initial style and colour. Gradient and bitmap are created
// whatever the style is, so callers can prepare them before switching to it.
TOrviBrush::TOrviBrush(TOrviBrushStyle ADefaultStyle, TOrviColor ADefaultColor)
    : FColor(ADefaultColor),
      FStyle(ADefaultStyle),
      FGradient(std::make_unique<TOrviGradient>()),
      FDefaultStyle(ADefaultStyle),
      FDefaultColor(ADefaultColor),
      FBitmap(std::make_unique<TOrviBrushBitmap>())
{
    FGradient->OnChanged = [this] { Changed(); };
    FBitmap->OnChanged = [this] { Changed(); };
}

TOrviBrush::~TOrviBrush() = default;

void TOrviBrush::Assign(const TOrviBrush &ASource)
{
    // Copying the gradient or bitmap fires their events into Changed(), which finds OnChanged
    // empty while it is held. Only the final event gets out.
    OrviBrushImpl::THeldEvent held(OnChanged);
    FDefaultStyle = ASource.FDefaultStyle;
    FDefaultColor = ASource.FDefaultColor;
    FColor = ASource.FColor;
    FStyle = ASource.FStyle;
    if (ASource.FStyle == ovBrushGradient)
        FGradient->Assign(*ASource.FGradient);
    if (ASource.FStyle == ovBrushBitmap)
        FBitmap->Assign(*ASource.FBitmap);
}

void TOrviBrush::SetColor(TOrviColor AValue)
{
    SetSolidColor(AValue);
    // Runs even when the solid colour was already equal and SetSolidColor returned early, so the
    // first gradient point still takes the colour.
    if (FStyle == ovBrushGradient)
        FGradient->SetColor(AValue);
}

void TOrviBrush::SetStyle(TOrviBrushStyle AValue)
{
    if (FStyle == AValue)
        return;
    // Gradient and bitmap are left alone, so switching back to an earlier style finds its settings
    // again.
    FStyle = AValue;
    Changed();
}

void TOrviBrush::SetSolidColor(TOrviColor AValue)
{
    if (FColor == AValue)
        return;
    FColor = AValue;
    Changed();
}

void TOrviBrush::Changed()
{
    OrviBrushImpl::Fire(OnChanged);
}

void TOrviFont::Assign(const TOrviFont &ASource)
{
    // Writes the fields directly because the setters would fire up to three times; here one event
    // follows, even if all values were equal.
    FFamily = ASource.FFamily;
    FSize = ASource.FSize;
    FStyle = ASource.FStyle;
    Changed();
}

void TOrviFont::SetSize(float AValue)
{
    if (FSize == AValue)
        return;
    FSize = AValue;
    Changed();
}

void TOrviFont::SetFamily(const QString &AValue)
{
    if (FFamily == AValue)
        return;
    FFamily = AValue;
    Changed();
}

void TOrviFont::SetStyle(TOrviFontStyle AValue)
{
    if (FStyle == AValue)
        return;
    FStyle = AValue;
    Changed();
}

void TOrviFont::Changed()
{
    OrviBrushImpl::Fire(OnChanged);
}
