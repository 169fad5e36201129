#pragma once
// The abstract drawing surface on which shape scenes, controls, charts and
// diagrams paint. It keeps the paint state (fill and stroke brushes, stroke
// thickness, cap, join and dash, font, matrix, smoothing mode), may own a
// back buffer, and declares the drawing operations; the drawing back end
// implements them. Callers create canvases through DefaultCanvasClass so
// that none names the back end.
//
// The back buffer is Width x Height premultiplied ARGB pixels, top row first,
// rows directly after each other; BufferImage() shows the same memory to Qt
// as a QImage::Format_ARGB32_Premultiplied without a copy. A frame runs:
// ChangeSceneDC(painter, region), SetMatrix(identity), Clear, the shapes
// paint, FlushBuffer, restore the matrix, ChangeSceneDC(nullptr, {}).
//
// Canvases, brushes and fonts belong to the user-interface thread.

#include "OrviBrush.h"
#include "OrviCanvasTypes.h"
#include "OrviGeom.h"

#include <QtCore/QString>
#include <QtGui/QImage>

#include <memory>
#include <vector>

class QPainter;
class QRegion;
class IStream;
class TOrviBitmap;
class TOrviCanvas;
class TOrviFilter;
class TOrviPathData;

enum class TOrviBuffered { No, Yes };

// A canvas class: its constructors and class-level operations.
struct TOrviCanvasClass
{
    std::unique_ptr<TOrviCanvas> (*Create)(int AWidth, int AHeight);
    std::unique_ptr<TOrviCanvas> (*CreateFromBitmap)(TOrviBitmap *ABitmap);
    // The row's first pixel; null outside 0..Height-1 or without pixels.
    POrviColorArray (*GetBitmapScanline)(TOrviBitmap *ABitmap, int y);
};

// An image filter class: its constructor and class-level operations.
struct TOrviFilterClass
{
    std::unique_ptr<TOrviFilter> (*Create)();
    QString (*GetFileTypes)();
    TOrviPoint (*GetImageSize)(const QString &AFileName);
};

// The classes every part of the program instantiates; null until the drawing
// back end registers itself.
extern const TOrviCanvasClass *DefaultCanvasClass;
extern const TOrviFilterClass *DefaultFilterClass;
extern TOrviSmoothingMode DefaultSmoothingMode;

class TOrviCanvas
{
public:
    TOrviCanvas(const TOrviCanvas &) = delete;
    TOrviCanvas &operator=(const TOrviCanvas &) = delete;
    virtual ~TOrviCanvas();

    virtual void FontChanged() {}
    // The back end's native drawing object.
    virtual void *getRawCanvasObject() = 0;
    virtual bool BeginScene() { return true; }
    virtual void EndScene() {}
    // Attaches the buffer to the painter that FlushBuffer draws on; ARGN is
    // the update region, used by the back end.
    virtual void ChangeSceneDC(QPainter *DC, const QRegion &ARGN);
    virtual void FlushBuffer(int X, int Y, QPainter *DC);
    virtual void FlushBufferRect(int X, int Y, QPainter *DC, const TOrviRect &ARect);
    virtual void FreeBuffer();
    // Raises EPlainError "Can't allocate the DIB handle" when the pixels cannot
    // be allocated; the canvas is then without buffer.
    virtual void ResizeBuffer(int AWidth, int AHeight);
    virtual void SetMatrix(const TOrviMatrixData &M) { FMatrix = M; }
    virtual void MultyMatrix(const TOrviMatrixData &) {}
    virtual int SaveCanvas() = 0;
    virtual void RestoreCanvas(int AState) = 0;
    virtual void SetClipRects(const std::vector<TOrviRect> &ARects) = 0;
    virtual void IntersectClipRect(const TOrviRect &ARect) = 0;
    virtual void ExcludeClipRect(const TOrviRect &ARect) = 0;
    virtual void ResetClipRect() = 0;
    virtual void DrawLine(TOrviPoint APt1, TOrviPoint APt2, float AOpacity) = 0;
    virtual void FillRect(const TOrviRect &ARect, float xRadius, float yRadius, TOrviCorners ACorners,
                          float AOpacity, TOrviCornerType ACornerType = ovCornerRound) = 0;
    virtual void DrawRect(const TOrviRect &ARect, float xRadius, float yRadius, TOrviCorners ACorners,
                          float AOpacity, TOrviCornerType ACornerType = ovCornerRound) = 0;
    virtual void FillEllipse(const TOrviRect &ARect, float AOpacity) = 0;
    virtual void DrawEllipse(const TOrviRect &ARect, float AOpacity) = 0;
    virtual bool PtInPath(TOrviPoint APoint, const TOrviRect &ARect, TOrviPathData *APath) = 0;
    // The path is stretched from its own bounds onto ARect.
    virtual void FillPath(TOrviPathData *APath, const TOrviRect &ARect, float AOpacity) = 0;
    virtual void DrawPath(TOrviPathData *APath, const TOrviRect &ARect, float AOpacity) = 0;
    virtual void DrawBitmap(TOrviBitmap *ABitmap, const TOrviRect &SrcRect, const TOrviRect &DstRect,
                            float AOpacity, int InterpolationMode) = 0;
    virtual void DrawThumbnail(TOrviBitmap *ABitmap, float AWidth, float AHeight) = 0;
    // A closed path through the points.
    virtual void FillPolygon(const TOrviPolygon &APoints, float AOpacity);
    // An open path through the points: the last and first stay unjoined.
    virtual void DrawPolygon(const TOrviPolygon &APoints, float AOpacity);
    virtual void FillText(const TOrviRect &ARect, const TOrviRect &AClipRect, const QString &AText, bool WordWrap,
                          float AOpacity, TOrviTextAlign ATextAlign, TOrviTextAlign AVTextAlign,
                          bool ATrimming) = 0;
    // Replaces ARect with the text's bounds.
    virtual void MeasureText(TOrviRect &ARect, const TOrviRect &AClipRect, const QString &AText, bool WordWrap,
                             TOrviTextAlign ATextAlign, TOrviTextAlign AVTextAlign) = 0;
    virtual void SetTextRendering(TOrviTextRendering ATextRendering) = 0;
    // Outline polygon of a text; returns its size.
    virtual TOrviPoint GenTextPolygon(const QString &AText, TOrviPolygon &APoints) = 0;
    // Flattened polygon of a path; returns its size.
    virtual TOrviPoint GenPathPolygon(TOrviPathData *APath, TOrviPolygon &APoints) = 0;
    virtual bool IsVisible(const TOrviRect &ARect) = 0;
    virtual bool IsVisibleClipEmpty() = 0;
    virtual TOrviRect GetClipRect() = 0;

    // Buffered canvases only: the buffer as a bitmap saved to AStream.
    void SaveToStream(IStream *AStream);
    // Buffered canvases only: Width x Height pixels to ABits.
    void SaveToBits(void *ABits) const;
    // Every buffer pixel becomes AColor as given (no premultiplication).
    void Clear(TOrviColor AColor);
    // The pixels of the rounded, clamped rect become AColor as given.
    void ClearRect(const TOrviRect &ARect, TOrviColor AColor);
    void DrawLine(float x1, float y1, float x2, float y2, float AOpacity);
    // r is the diameter.
    void DrawCircle(float x, float y, float r, float AOpacity);
    void FillCircle(float x, float y, float r, float AOpacity);
    void DrawFillCircle(float x, float y, float r, float AOpacity);
    float TextWidth(const QString &AText);
    float TextHeight(const QString &AText);
    // A preset pattern with offset 0; ovDashCustom and the current value keep
    // the pattern and offset.
    void SetStrokeDash(TOrviStrokeDash AValue);
    void SetCustomDash(const std::vector<float> &AValues, float AOffset);

    TOrviSmoothingMode SmoothingMode() const { return FSmoothingMode; }
    void SetSmoothingMode(TOrviSmoothingMode AValue) { FSmoothingMode = AValue; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    const TOrviMatrixData &Matrix() const { return FMatrix; }
    TOrviBrush *Fill() const { return FFill.get(); }
    TOrviBrush *Stroke() const { return FStroke.get(); }
    float StrokeThickness() const { return FStrokeThickness; }
    void SetStrokeThickness(float AValue) { FStrokeThickness = AValue; }
    TOrviStrokeCap StrokeCap() const { return FStrokeCap; }
    void SetStrokeCap(TOrviStrokeCap AValue) { FStrokeCap = AValue; }
    TOrviStrokeJoin StrokeJoin() const { return FStrokeJoin; }
    void SetStrokeJoin(TOrviStrokeJoin AValue) { FStrokeJoin = AValue; }
    TOrviStrokeDash StrokeDash() const { return FStrokeDash; }
    const std::vector<float> &Dash() const { return FDash; }
    float DashOffset() const { return FDashOffset; }
    TOrviFont *Font() const { return FFont.get(); }
    TOrviBitmap *Bitmap() const { return FBitmap; }
    bool Buffered() const { return FBuffered; }
    bool Resized() const { return FResized; }
    void SetResized(bool AValue) { FResized = AValue; }
    QPainter *SceneDC() const { return FSceneDC; }
    // The first buffer pixel, or null without buffer.
    POrviColorArray BufferBits() const { return FBufferBits; }
    // The buffer as an image over the same pixels; null without buffer.
    const QImage &BufferImage() const { return FBufferImage; }

protected:
    // A canvas of that size; a buffered one allocates its buffer through the
    // base ResizeBuffer.
    TOrviCanvas(int AWidth, int AHeight, TOrviBuffered ABuffered);
    // A canvas drawing on ABitmap (borrowed), without buffer.
    explicit TOrviCanvas(TOrviBitmap *ABitmap);

private:
    void CreatePaintState();

    TOrviSmoothingMode FSmoothingMode;
    int FWidth = 0;
    int FHeight = 0;
    TOrviMatrixData FMatrix;
    std::unique_ptr<TOrviBrush> FFill;
    std::unique_ptr<TOrviBrush> FStroke;
    float FStrokeThickness = 0;
    TOrviStrokeCap FStrokeCap = ovCapFlat;
    TOrviStrokeJoin FStrokeJoin = ovJoinMiter;
    TOrviStrokeDash FStrokeDash = ovDashSolid;
    std::vector<float> FDash;
    float FDashOffset = 0;
    std::unique_ptr<TOrviFont> FFont;
    TOrviBitmap *FBitmap = nullptr;
    bool FResized = false;
    QPainter *FSceneDC = nullptr;
    bool FBuffered = false;
    std::unique_ptr<TOrviColor[]> FBuffer;
    QImage FBufferImage;
    POrviColorArray FBufferBits = nullptr;
};
