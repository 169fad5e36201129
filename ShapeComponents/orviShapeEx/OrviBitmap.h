#pragma once
// A 32-bit image that canvases draw on and draw from: Width x Height
// premultiplied ARGB pixels, top row first, rows directly after each other,
// at least one pixel. Its canvas and its file formats come from
// DefaultCanvasClass and DefaultFilterClass; while those are unset Canvas()
// and GetScanline() give nothing and the operations that need them leave the
// bitmap unchanged.
//
// The canvas is owned by the bitmap and freed whenever the pixels are
// recreated: do not hold on to it across a size change.

#include "OrviBrush.h"
#include "OrviCanvasTypes.h"
#include "OrviGeom.h"
#include "Screen.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class IStream;
class QImage;
class QRect;
class TOrviCanvas;
struct TOrviGraphic;

class TOrviBitmap
{
public:
    // APremulAlpha has no effect: pixels are always premultiplied.
    explicit TOrviBitmap(int AWidth = 0, int AHeight = 0, bool APremulAlpha = true);
    static std::unique_ptr<TOrviBitmap> CreateFromStream(IStream *AStream);
    TOrviBitmap(const TOrviBitmap &) = delete;
    TOrviBitmap &operator=(const TOrviBitmap &) = delete;
    ~TOrviBitmap();

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetSize(int AWidth, int AHeight);
    void SetWidth(int AValue);
    void SetHeight(int AValue);
    // Fresh transparent pixels of the current size (raised to at least 1 x 1).
    void RecreateBitmap();
    POrviColorArray StartLine() const { return FBits.get(); }
    // Created on first use with the identity matrix.
    TOrviCanvas *Canvas();
    POrviColorArray GetScanline(int y);

    void Clear(TOrviColor AColor);
    void ClearRect(const TOrviRect &ARect, TOrviColor AColor);
    void BitmapChanged();
    void Assign(const TOrviBitmap &ASource);
    // A platform graphic: a bitmap with an alpha channel is copied as it is,
    // one without becomes opaque, other kinds are drawn; pixels of the
    // transparent colour (0x00BBGGRR) become 0.
    void Assign(const TOrviGraphic &ASource, std::optional<plat::TColor> ATransparentColor = std::nullopt);
    // Stretches the graphic into ADstRect; where it leaves magenta the pixels
    // stay as they were.
    void DrawGraphic(const TOrviGraphic &AGraphic, const QRect &ADstRect);
    // Degrees, clockwise on screen; the size grows to hold the turned image.
    void Rotate(float AAngle);
    // Reverses the order of the rows.
    void FlipHorizontal();
    // Reverses the pixels of every row.
    void FlipVertical();
    void InvertAlpha();
    void FillColor(TOrviColor AColor);
    std::vector<std::uint8_t> CreateMask() const;
    void ApplyMask(const std::vector<std::uint8_t> &AMask, int ADstX, int ADstY);
    std::unique_ptr<TOrviBitmap> CreateThumbnail(int AWidth, int AHeight);

    void LoadFromFile(const QString &AFileName, float ARotate = 0);
    void LoadThumbnailFromFile(const QString &AFileName, float AFitWidth, float AFitHeight, bool AUseEmbedded);
    void SaveToFile(const QString &AFileName, const QString &AParams = {});
    // A first byte 0xFF reads JPEG, anything else PNG.
    void LoadFromStream(IStream *AStream);
    // Opaque images as JPEG, images with transparency as PNG.
    void SaveToStream(IStream *AStream);

    // The back end's image object over the pixels.
    void *Handle() const { return FHandle; }
    void SetHandle(void *AValue) { FHandle = AValue; }
    bool NeedUpdate() const { return FNeedUpdate; }
    void SetNeedUpdate(bool AValue) { FNeedUpdate = AValue; }

    TOrviNotify OnChange;
    // Before the pixels or the bitmap go away, so that Handle can be released.
    TOrviNotify OnDestroyHandle;
    TOrviNotify OnBitmapCreate;
    TOrviNotify OnBitmapDestroy;

private:
    std::size_t PixelCount() const { return std::size_t(FWidth) * std::size_t(FHeight); }
    void ReleaseHandle();
    void Changed();
    void AssignPixels(const QImage &AImage, std::optional<plat::TColor> ATransparentColor, bool AOpaque);

    std::unique_ptr<TOrviColor[]> FBits;
    std::unique_ptr<TOrviCanvas> FCanvas;
    void *FHandle = nullptr;
    int FHeight = 0;
    int FWidth = 0;
    bool FNeedUpdate = false;
};
