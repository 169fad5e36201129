#pragma once
// The paint state of a canvas: brushes with their gradients and brush
// bitmaps, fonts, positions and transforms. Each object reports its own
// changes through an OnChanged (OnChange for positions) callback; setters
// fire only on a real change unless stated.
//
// Object-valued properties set with a SetXxx(std::unique_ptr) take the given
// object in place of their own (the old one is freed) without rewiring its
// callback, as a plain field write does.

#include "OrviCanvasTypes.h"
#include "OrviGeom.h"

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <vector>

class TOrviBitmap;

using TOrviNotify = std::function<void()>;

// A point with a default value; OnChange reports X and Y changes.
class TOrviPosition
{
public:
    explicit TOrviPosition(TOrviPoint ADefaultValue);

    void Assign(const TOrviPosition &ASource);
    float X() const { return FX; }
    float Y() const { return FY; }
    void SetX(float AValue);
    void SetY(float AValue);
    TOrviPoint Point() const { return {FX, FY}; }
    // Always fires OnChange.
    void SetPoint(TOrviPoint AValue);
    TOrviVector Vector() const { return {FX, FY, 1}; }
    void SetVector(const TOrviVector &AValue);
    TOrviPoint DefaultValue() const { return FDefaultValue; }
    void SetDefaultValue(TOrviPoint AValue) { FDefaultValue = AValue; }
    bool Empty() const { return FX == 0 && FY == 0; }
    void Reflect(const TOrviVector &ANormal);
    // Sets the point without OnChange.
    void SetPointSilently(TOrviPoint AValue) { FX = AValue.X, FY = AValue.Y; }

    TOrviNotify OnChange;

private:
    void Change();

    float FY = 0;
    float FX = 0;
    TOrviPoint FDefaultValue;
};

// Position, scale, skew and rotation as one matrix, rebuilt whenever one of
// the positions changes. RotateCenter does not enter the matrix.
class TOrviTransform
{
public:
    TOrviTransform();
    ~TOrviTransform();

    void Assign(const TOrviTransform &ASource);
    const TOrviMatrixData &Matrix() const { return FMatrix; }
    float RotateAngle() const { return FRotateAngle; }
    // Stores a changed angle; the matrix follows at the next rebuild.
    void SetRotateAngle(float AValue);
    TOrviPosition *Position() const { return FPosition.get(); }
    TOrviPosition *Scale() const { return FScale.get(); }
    TOrviPosition *Skew() const { return FSkew.get(); }
    TOrviPosition *RotateCenter() const { return FRotateCenter.get(); }
    void SetPosition(std::unique_ptr<TOrviPosition> AValue) { FPosition = std::move(AValue); }
    void SetScale(std::unique_ptr<TOrviPosition> AValue) { FScale = std::move(AValue); }
    void SetRotateCenter(std::unique_ptr<TOrviPosition> AValue) { FRotateCenter = std::move(AValue); }

    TOrviNotify OnChanged;

private:
    void MatrixChanged();

    TOrviMatrixData FMatrix;
    float FRotateAngle = 0;
    std::unique_ptr<TOrviPosition> FPosition;
    std::unique_ptr<TOrviPosition> FScale;
    std::unique_ptr<TOrviPosition> FSkew;
    std::unique_ptr<TOrviPosition> FRotateCenter;
};

struct TOrviGradientPoint
{
    TOrviColor Color = 0;
    float Offset = 0; // 0 to 1
};

// The stops of a gradient, in collection order.
class TOrviGradientPoints
{
public:
    TOrviGradientPoint &Add(TOrviColor AColor, float AOffset);
    int Count() const { return int(FItems.size()); }
    TOrviGradientPoint &operator[](int AIndex) { return FItems.at(std::size_t(AIndex)); }
    const TOrviGradientPoint &operator[](int AIndex) const { return FItems.at(std::size_t(AIndex)); }
    void Clear() { FItems.clear(); }

private:
    std::vector<TOrviGradientPoint> FItems;
};

// A new gradient runs top to bottom ((0, 0) to (0, 1) of the painted rect)
// from opaque black at 0 to opaque white at 1.
class TOrviGradient
{
public:
    TOrviGradient();
    ~TOrviGradient();

    void Assign(const TOrviGradient &ASource);
    void Change();
    // 0 with fewer than two points.
    TOrviColor InterpolateColor(float AOffset) const;

    TOrviGradientPoints *Points() const { return FPoints.get(); }
    void SetPoints(std::unique_ptr<TOrviGradientPoints> AValue) { FPoints = std::move(AValue); }
    TOrviGradientStyle Style() const { return FStyle; }
    void SetStyle(TOrviGradientStyle AValue);
    TOrviPosition *StartPosition() const { return FStartPosition.get(); }
    TOrviPosition *StopPosition() const { return FStopPosition.get(); }
    TOrviTransform *RadialTransform() const { return FRadialTransform.get(); }
    // These three copy the given values.
    void SetStartPosition(const TOrviPosition &AValue) { FStartPosition->Assign(AValue); }
    void SetStopPosition(const TOrviPosition &AValue) { FStopPosition->Assign(AValue); }
    void SetRadialTransform(const TOrviTransform &AValue) { FRadialTransform->Assign(AValue); }
    // The first and second point's colour, when that point exists; no event.
    void SetColor(TOrviColor AValue);
    void SetColor1(TOrviColor AValue);

    TOrviNotify OnChanged;

private:
    std::unique_ptr<TOrviGradientPoints> FPoints;
    std::unique_ptr<TOrviPosition> FStartPosition;
    std::unique_ptr<TOrviPosition> FStopPosition;
    TOrviGradientStyle FStyle = ovLinearGradient;
    std::unique_ptr<TOrviTransform> FRadialTransform;
};

class TOrviBrushBitmap
{
public:
    TOrviBrushBitmap();
    ~TOrviBrushBitmap();

    // Copies the wrap mode and the pixels, then fires.
    void Assign(const TOrviBrushBitmap &ASource);
    TOrviBitmap *Bitmap() const { return FBitmap.get(); }
    void SetBitmap(std::unique_ptr<TOrviBitmap> AValue);
    TOrviWrapMode WrapMode() const { return FWrapMode; }
    void SetWrapMode(TOrviWrapMode AValue);

    TOrviNotify OnChanged;

private:
    std::unique_ptr<TOrviBitmap> FBitmap;
    TOrviWrapMode FWrapMode = ovWrapTile;
};

class TOrviBrush
{
public:
    TOrviBrush(TOrviBrushStyle ADefaultStyle, TOrviColor ADefaultColor);
    ~TOrviBrush();

    // Copies the defaults, colour and style, and the gradient or bitmap only
    // when the source paints with it; fires once.
    void Assign(const TOrviBrush &ASource);
    TOrviColor Color() const { return FColor; }
    // Also gives a gradient brush's first point the colour, without event.
    void SetColor(TOrviColor AValue);
    TOrviBrushStyle Style() const { return FStyle; }
    void SetStyle(TOrviBrushStyle AValue);
    TOrviColor SolidColor() const { return FColor; }
    void SetSolidColor(TOrviColor AValue);
    TOrviGradient *Gradient() const { return FGradient.get(); }
    void SetGradient(std::unique_ptr<TOrviGradient> AValue) { FGradient = std::move(AValue); }
    TOrviBrushBitmap *Bitmap() const { return FBitmap.get(); }
    void SetBitmap(std::unique_ptr<TOrviBrushBitmap> AValue) { FBitmap = std::move(AValue); }
    TOrviBrushStyle DefaultStyle() const { return FDefaultStyle; }
    void SetDefaultStyle(TOrviBrushStyle AValue) { FDefaultStyle = AValue; }
    TOrviColor DefaultColor() const { return FDefaultColor; }
    void SetDefaultColor(TOrviColor AValue) { FDefaultColor = AValue; }

    TOrviNotify OnChanged;

private:
    void Changed();

    TOrviColor FColor = 0;
    TOrviBrushStyle FStyle = ovBrushNone;
    std::unique_ptr<TOrviGradient> FGradient;
    TOrviBrushStyle FDefaultStyle;
    TOrviColor FDefaultColor;
    std::unique_ptr<TOrviBrushBitmap> FBitmap;
};

// Size in points (default 11), family (default "Tahoma") and one style.
class TOrviFont
{
public:
    void Assign(const TOrviFont &ASource);
    float Size() const { return FSize; }
    void SetSize(float AValue);
    const QString &Family() const { return FFamily; }
    void SetFamily(const QString &AValue);
    TOrviFontStyle Style() const { return FStyle; }
    void SetStyle(TOrviFontStyle AValue);

    TOrviNotify OnChanged;

private:
    void Changed();

    float FSize = 11;
    QString FFamily = QStringLiteral("Tahoma");
    TOrviFontStyle FStyle = ovFontRegular;
};
