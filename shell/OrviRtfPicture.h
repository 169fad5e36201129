#pragma once
// A picture in a rich text document. The document shows it from one of its
// image resources, named after a digest of the picture's bytes; the image
// format keeps those bytes and their kind, so that writing the document as
// RTF gives the picture back as it came (a PNG stays that PNG, a JPEG that
// JPEG). Pictures that came without them are written as PNG.

#include <QtCore/QByteArray>
#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtGui/QImage>

#include <optional>

class QTextCursor;
class QTextDocument;
class QTextImageFormat;

enum class TOrviRtfPictureKind { Png, Jpeg };

struct TOrviRtfPicture
{
    TOrviRtfPictureKind Kind = TOrviRtfPictureKind::Png;
    QByteArray Data;
    // The size it is shown at, in pixels; empty for the picture's own size.
    QSize Size;
    QString Name;
    // The bytes decoded.
    QImage Image;
};

// The picture's bytes decoded as its kind; a null image when they are none
// or decoding them would need more memory than the allocation limit allows.
QImage DecodeRtfPicture(const TOrviRtfPicture &APicture);
// Inserts the picture at the cursor, aligned to the text's baseline;
// nothing without its image.
void InsertRtfPicture(QTextCursor &ACursor, const TOrviRtfPicture &APicture);

// An image as a picture of its own: its bytes are its PNG encoding.
TOrviRtfPicture RtfPictureOfImage(const QImage &AImage);

// The picture an image format of ADocument shows, with its image and the
// size it is shown at; nothing when the document holds no such image.
std::optional<TOrviRtfPicture> RtfPictureOf(const QTextDocument &ADocument, const QTextImageFormat &AFormat);
