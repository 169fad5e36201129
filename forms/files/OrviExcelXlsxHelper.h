#pragma once
// The Excel bridge's file layer: picture type detection for the pictures a
// workbook carries.

#include <QtCore/QString>

QT_BEGIN_NAMESPACE
class QIODevice;
QT_END_NAMESPACE

// The picture class that loads a picture's bytes; metafiles are told apart
// so that an import can skip them with a warning.
enum class TOrviGraphicClass { None, Bitmap, Png, Jpeg, Tiff, Icon, Metafile };

class TOrviExcelXlsxHelper
{
public:
    // The format name by the first two bytes ("PNG", "JPEG", "GIF", "BMP",
    // "PCX", "PSD", "RAS", "SGI", "TIFF"). Raises Exception
    // "读取图片流信息时出错:" with the reason: no stream, an empty one, or
    // unknown bytes. Rewinds the stream.
    static QString GetPicFormat(QIODevice *AStream);
    // Rewinds the stream.
    static TOrviGraphicClass GetGraphicClass(QIODevice *AStream);
};
