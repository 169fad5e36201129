#pragma once
// The canvas drawn with GDI+ (libgdiplus): on its own back buffer or on the
// pixels of a TOrviBitmap, both as GDI+ bitmaps over our memory (32-bit
// premultiplied ARGB, stride Width x 4), so nothing is copied per frame.
// Before each drawing call the paint state becomes GDI+ brushes, pens, fonts
// and transforms.
//
// A buffered canvas gets a new graphics object on every ResizeBuffer and
// every effective ChangeSceneDC: transforms and clips set before are lost.

#include "GdipObjects.h"
#include "OrviCanvas.h"

class TOrviCanvasGdiPlus : public TOrviCanvas
{
public:
    TOrviCanvasGdiPlus(int AWidth, int AHeight);
    explicit TOrviCanvasGdiPlus(TOrviBitmap *ABitmap);
    ~TOrviCanvasGdiPlus() override;

    static const TOrviCanvasClass &Class();
    static POrviColorArray GetBitmapScanline(TOrviBitmap *ABitmap, int y);
    // Makes sure ABitmap's Handle is a GDI+ bitmap over its pixels.
    static gdip::GpImage *UpdateBitmapHandle(TOrviBitmap *ABitmap);

    void FontChanged() override;
    void *getRawCanvasObject() override { return FGraphics.get(); }
    void ChangeSceneDC(QPainter *DC, const QRegion &ARGN) override;
    void FreeBuffer() override;
    void ResizeBuffer(int AWidth, int AHeight) override;
    void SetMatrix(const TOrviMatrixData &M) override;
    void MultyMatrix(const TOrviMatrixData &M) override;
    int SaveCanvas() override;
    void RestoreCanvas(int AState) override;
    void SetClipRects(const std::vector<TOrviRect> &ARects) override;
    void IntersectClipRect(const TOrviRect &ARect) override;
    void ExcludeClipRect(const TOrviRect &ARect) override;
    void ResetClipRect() override;
    void DrawLine(TOrviPoint APt1, TOrviPoint APt2, float AOpacity) override;
    void FillRect(const TOrviRect &ARect, float xRadius, float yRadius, TOrviCorners ACorners, float AOpacity,
                  TOrviCornerType ACornerType = ovCornerRound) override;
    void DrawRect(const TOrviRect &ARect, float xRadius, float yRadius, TOrviCorners ACorners, float AOpacity,
                  TOrviCornerType ACornerType = ovCornerRound) override;
    void FillEllipse(const TOrviRect &ARect, float AOpacity) override;
    void DrawEllipse(const TOrviRect &ARect, float AOpacity) override;
    bool PtInPath(TOrviPoint APoint, const TOrviRect &ARect, TOrviPathData *APath) override;
    void FillPath(TOrviPathData *APath, const TOrviRect &ARect, float AOpacity) override;
    void DrawPath(TOrviPathData *APath, const TOrviRect &ARect, float AOpacity) override;
    void DrawBitmap(TOrviBitmap *ABitmap, const TOrviRect &SrcRect, const TOrviRect &DstRect, float AOpacity,
                    int InterpolationMode) override;
    void DrawThumbnail(TOrviBitmap *ABitmap, float AWidth, float AHeight) override;
    void FillText(const TOrviRect &ARect, const TOrviRect &AClipRect, const QString &AText, bool WordWrap,
                  float AOpacity, TOrviTextAlign ATextAlign, TOrviTextAlign AVTextAlign, bool ATrimming) override;
    void MeasureText(TOrviRect &ARect, const TOrviRect &AClipRect, const QString &AText, bool WordWrap,
                     TOrviTextAlign ATextAlign, TOrviTextAlign AVTextAlign) override;
    void SetTextRendering(TOrviTextRendering ATextRendering) override;
    TOrviPoint GenTextPolygon(const QString &AText, TOrviPolygon &APoints) override;
    TOrviPoint GenPathPolygon(TOrviPathData *APath, TOrviPolygon &APoints) override;
    bool IsVisible(const TOrviRect &ARect) override;
    bool IsVisibleClipEmpty() override;
    TOrviRect GetClipRect() override;

    // AText as FillText shows it on one line of AWidth when trimming: cut and
    // ended with U+2026 when it does not fit. GDI+ ignores ellipsis trimming
    // on unwrapped text, so the canvas does it itself.
    QString ElideText(const QString &AText, float AWidth, TOrviTextAlign ATextAlign);

private:
    void CreateDrawingObjects();
    void CreateBufferGraphics();
    void ApplyFill(const TOrviRect &ARect, float AOpacity);
    void ApplyStroke(const TOrviRect &ARect, float AOpacity);
    gdip::GpPathPtr MappedPath(const TOrviPathData &APath, const TOrviRect &ARect) const;
    gdip::GpFontPtr CreateFont() const;
    gdip::GpStringFormatPtr CreateFormat(bool WordWrap, bool ATrimming, TOrviTextAlign ATextAlign) const;

    gdip::GpImagePtr FBufferImage;
    gdip::GpGraphicsPtr FGraphics;
    gdip::GpPenPtr FGPPen;
    gdip::GpBrushPtr FGPPenBrush;
    gdip::GpBrushPtr FGPBrush;
    gdip::GpFontFamilyPtr FGPFamily;
};
