#pragma once
// An off-screen canvas with direct access to its pixels: the workbench of
// the image list. The buffer is a Width x Height QImage::Format_ARGB32
// (memory order blue, green, red, alpha; straight alpha; top row first),
// drawn on through the QPainter that Handle() gives. Asking for the painter
// creates the buffer with every byte 255 (opaque white); Resize and
// destruction release it. Without a buffer the pixel operations, SaveToStream
// and the PNG writer do nothing.
//
// The raw stream format is one zlib stream of: width and height (signed
// 32-bit little-endian), then the pixels, blue, green, red, alpha. The PNG
// writer is our own: one IDAT of unfiltered rows.

#include "Rect.h"
#include "Screen.h"

#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtGui/QImage>

#include <cstdint>
#include <memory>
#include <vector>

class QIODevice;
class QPainter;

namespace plat {
class TImageList;
}

// A pixel as Windows lays it out.
struct TRGBQuad
{
    std::uint8_t rgbBlue = 0;
    std::uint8_t rgbGreen = 0;
    std::uint8_t rgbRed = 0;
    std::uint8_t rgbReserved = 0;
};

class TCacheCanvas
{
public:
    TCacheCanvas();
    ~TCacheCanvas();
    TCacheCanvas(const TCacheCanvas &) = delete;
    TCacheCanvas &operator=(const TCacheCanvas &) = delete;

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    // The painter over the buffer, creating the buffer when there is none.
    QPainter *Handle();
    bool HasBuffer() const { return !FBuffer.isNull(); }
    // A copy of the buffer (null without one). The painter keeps drawing into
    // the buffer itself, so the buffer is never shared.
    QImage Snapshot() const { return FBuffer.copy(); }

    // Stores the size and releases the buffer.
    void Resize(int AWidth, int AHeight);
    // Scales the graphic to touch the box, keeping its proportions; opaque.
    void Thumbnail(const QImage &AGraphic, int AWidth, int AHeight);
    // Dark pixels become opaque and white ones transparent, unless the
    // picture is transparent itself.
    void LoadFromFile(const QString &AFileName);
    void SaveToFile(const QString &AFileName);
    // Raises EReadError for a negative size, more than 256 MiB of stated
    // pixels or fewer pixels than stated, before the canvas changes.
    void LoadFromStream(QIODevice *AStream);
    void SaveToStream(QIODevice *AStream);
    void SaveToPNGStream(QIODevice *AStream);
    // Columns Left..Right-1 and rows Top..Bottom-1, clipped to the canvas.
    void SaveToPNGStream(QIODevice *AStream, const plat::TRect &AClipRect);

    void ReplaceColors(TRGBQuad AOldColor, TRGBQuad ANewColor);
    void ReplaceColors(plat::TColor AOldColor, plat::TColor ANewColor);
    void ReplaceColors(std::uint8_t AOldRed, std::uint8_t AOldGreen, std::uint8_t AOldBlue, std::uint8_t ANewRed,
                       std::uint8_t ANewGreen, std::uint8_t ANewBlue);
    void Monochrome(TRGBQuad AColor);
    void Monochrome(plat::TColor AColor);
    void Monochrome(std::uint8_t ARed, std::uint8_t AGreen, std::uint8_t ABlue);
    void ClearColors(TRGBQuad AColor);
    // The alpha comes from the colour value's top byte: 0 for plain colours.
    void ClearColors(plat::TColor AColor);
    void ClearColors(std::uint8_t ARed, std::uint8_t AGreen, std::uint8_t ABlue, std::uint8_t AAlpha);
    void SetAlpha(std::uint8_t AAlpha);
    void SetAlpha(const plat::TRect &ARect, std::uint8_t AAlpha);

    // Server editions are told by the system version rule: true on version 5
    // and on server editions of 6 and later. This system reports the newest
    // workstation, so IsWinServer() is false.
    static bool IsWinServerVersion(int AMajorVersion, bool AServerEdition);
    static bool IsWinServer();

    // The canvas becomes a strip of the list's image size holding the entries
    // with straight alpha. The list's background colour is switched for a
    // moment while entries without an alpha channel are read.
    void LoadFromImageListItem(plat::TImageList *AImageList, int AIndex);
    void LoadFromImageListItems(plat::TImageList *AImageList, const std::vector<int> &AIndices);
    void LoadFromImageList(plat::TImageList *AImageList);
    // Cuts the canvas into tiles of the list's size, row by row, and writes
    // them from AStartIndex on; a negative start clears the list first.
    void SaveToImageList(plat::TImageList *AImageList, int AStartIndex);

private:
    void ReleaseBuffer();
    QRgb *Row(int y) { return reinterpret_cast<QRgb *>(FBuffer.scanLine(y)); }
    const QRgb *Row(int y) const { return reinterpret_cast<const QRgb *>(FBuffer.constScanLine(y)); }
    QRect Clipped(const plat::TRect &ARect) const;
    template <class F>
    void ForEachPixel(const QRect &ARect, F AVisit);
    template <class F>
    void ForEachPixel(F AVisit) { ForEachPixel(QRect(0, 0, FWidth, FHeight), AVisit); }

    void CopyAlphaFrom(const TCacheCanvas &AOther);
    void AlphaFromLuminance();
    void AlphaFromMask(const TCacheCanvas &AOther);
    void AlphaFromKeyColorRect(const QRect &ARect, QRgb AKey);
    void ClearAlphaRect(const QRect &ARect);
    int MaxAlphaInRect(const QRect &ARect) const;
    bool IsUniformRect(const QRect &ARect) const;
    bool IsColorRect(const QRect &ARect, QRgb AColor) const;
    QImage CopyRect(const QRect &ARect) const;
    QImage MakeBlendMask(const QRect &ARect, QRgb ABlendColor) const;
    QRgb LeastOpaqueColor(const QRect &ARect) const;
    void FillTransparentColorRect(const QRect &ARect, int ALimit, QRgb AColor);
    void LoadTiles(plat::TImageList *AImageList, const std::vector<int> &AIndices);
    void LoadAlphaTile(plat::TImageList *AImageList, int AIndex, const QRect &ATile, TCacheCanvas &ASecond);

    int FWidth = 0;
    int FHeight = 0;
    QImage FBuffer;
    std::unique_ptr<QPainter> FPainter;
};

// The list's no-colour value is all ones, its default 0xFF000000; other
// colours are resolved to RGB.
std::uint32_t ImageListColor(plat::TColor AColor);
