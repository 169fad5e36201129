#pragma once
// The application's image list: 32 bits with alpha, its images streamed in
// the cached canvas's raw strip format, recolourable glyphs (one colour, or
// one colour replaced by another), fillable from an image file holding a
// strip of icons, and any image or strip of images handed out as PNG.
// Every operation does its pixel work on a TCacheCanvas of its own. The
// entries' icons (plat::TImageList::SetIcon) follow the list's monochrome
// colour and its copies; another recolouring drops them.

#include "ImageList.h"

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <vector>

class QBuffer;
class QIODevice;
class QPainter;
class TCacheCanvas;

class TOrviImageList : public plat::TImageList
{
public:
    explicit TOrviImageList(int AWidth = 16, int AHeight = 16);

    // Assigns ASource into this list; ignored when absent or this list.
    void SetSource(plat::TImageList *ASource);
    // Cuts the image file into images when it exists (dark pixels opaque
    // unless the picture is transparent itself), replacing all images.
    void SetFileName(const QString &AFileName);
    plat::TColor Monochrome() const { return FColor; }
    // Stores the colour and recolours every image to it.
    void SetMonochrome(plat::TColor AColor);

    // Absent: clears the list; else its size and images.
    void Assign(plat::TImageList *ASource);
    // ADest takes this list's colour depth, size and images.
    void AssignTo(plat::TImageList *ADest);

    void ChangeColor(plat::TColor AColor);
    void ChangeColor(plat::TColor AOldColor, plat::TColor ANewColor);
    // Nothing outside 0..Count-1.
    void ChangeColor(int AIndex, plat::TColor AColor);
    void ChangeColor(int AIndex, plat::TColor AOldColor, plat::TColor ANewColor);

    // PNG of one image in a new buffer at position 0; null out of range.
    std::unique_ptr<QBuffer> GetImage(int AIndex);
    std::unique_ptr<QBuffer> GetImage(int AIndex, plat::TColor AColor);
    std::unique_ptr<QBuffer> GetImage(int AIndex, plat::TColor AOldColor, plat::TColor ANewColor);
    // False, writing nothing, out of range.
    bool GetImage(QIODevice *AStream, int AIndex);
    bool GetImage(QIODevice *AStream, int AIndex, plat::TColor AColor);
    bool GetImage(QIODevice *AStream, int AIndex, plat::TColor AOldColor, plat::TColor ANewColor);
    // PNG of the strip of the listed images; an index out of range gives a
    // transparent tile.
    std::unique_ptr<QBuffer> GetImages(const std::vector<int> &AIndices);
    std::unique_ptr<QBuffer> GetImages(const std::vector<int> &AIndices, plat::TColor AColor);
    std::unique_ptr<QBuffer> GetImages(const std::vector<int> &AIndices, plat::TColor AOldColor,
                                       plat::TColor ANewColor);
    void GetImages(QIODevice *AStream, const std::vector<int> &AIndices);
    void GetImages(QIODevice *AStream, const std::vector<int> &AIndices, plat::TColor AColor);
    void GetImages(QIODevice *AStream, const std::vector<int> &AIndices, plat::TColor AOldColor,
                   plat::TColor ANewColor);
    // PNG of the strip of all images.
    std::unique_ptr<QBuffer> GetImages();
    std::unique_ptr<QBuffer> GetImages(plat::TColor AColor);
    std::unique_ptr<QBuffer> GetImages(plat::TColor AOldColor, plat::TColor ANewColor);
    void GetImages(QIODevice *AStream);
    void GetImages(QIODevice *AStream, plat::TColor AColor);
    void GetImages(QIODevice *AStream, plat::TColor AOldColor, plat::TColor ANewColor);

    // The entry at (X, Y); disabled entries drawn as the style draws
    // disabled icons.
    void DoDraw(int AIndex, QPainter *ACanvas, int X, int Y, unsigned AStyle, bool AEnabled);
    // The images as one raw strip (the cached canvas's stream format).
    void ReadData(QIODevice *AStream);
    void WriteData(QIODevice *AStream);

protected:
    // The icon's pixmap in the monochrome colour, when the list has one.
    QImage Detail(int AIndex, qreal ARatio) const override;

private:
    using TRecolor = std::function<void(TCacheCanvas &)>;
    static TRecolor ToColor(plat::TColor AColor);
    static TRecolor Replacing(plat::TColor AOldColor, plat::TColor ANewColor);
    void Recolor(int AIndex, const TRecolor &ARecolor);
    // ASource's icons at the same indexes, unless a monochrome colour of
    // its own makes its entries differ from them.
    static void CopyIcons(const plat::TImageList &ASource, plat::TImageList &ADest);
    bool WriteImage(QIODevice *AStream, int AIndex, const TRecolor &ARecolor);
    std::unique_ptr<QBuffer> ImageBuffer(int AIndex, const TRecolor &ARecolor);
    void WriteImages(QIODevice *AStream, const std::vector<int> *AIndices, const TRecolor &ARecolor);
    std::unique_ptr<QBuffer> ImagesBuffer(const std::vector<int> *AIndices, const TRecolor &ARecolor);

    plat::TColor FColor = plat::clNone;
};
