#pragma once
// Picture helpers: the type of a picture stream by its first two bytes, and
// loading and fitting the kinds the client shows (JPEG, bitmap, PNG).

#include <QtCore/QString>
#include <QtGui/QImage>

#include <memory>

class QIODevice;
class QLabel;
class QPainter;

namespace plat {
class TImageList;
}

enum class TOrviGraphicKind { Jpeg, Bitmap, Png };

struct TOrviGraphic
{
    TOrviGraphicKind Kind;
    QImage Image;
};

// "BMP", "JPEG", "GIF", "PCX", "PNG", "PSD", "RAS", "SGI" or "TIFF". Leaves
// the stream after the two bytes. Raises EOrviException for a missing
// stream, and "读取图片流信息时出错:" with the reason for an empty, short or
// unknown one.
QString DetectImageType(QIODevice *AStream);
// Raises EOrviException for the types the client cannot show and for a
// picture that does not load.
std::unique_ptr<TOrviGraphic> CreateGraphicForStream(QIODevice *AStream);
// ".jpg", ".bmp" or ".png"; ".bmp" without a picture.
QString GraphicFileExt(const TOrviGraphic *AGraphic);
// Draws the picture as large as the box allows with its proportions kept,
// centred, inside a one-pixel margin. Nothing without canvas or picture.
void DrawGraphicFit(QPainter *ACanvas, int ABoxHeight, int ABoxWidth, const TOrviGraphic *AGraphic);
// Clears the control's picture and shows the list's image at AIndex in it
// (nothing more when the index names no image). Nothing when either is absent.
void ShowImageListImage(QLabel *AImage, const plat::TImageList *AImageList, int AIndex);
