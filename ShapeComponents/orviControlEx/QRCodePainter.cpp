#include "QRCodePainter.h"

#include "GxQRCodePainter.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <algorithm>

void PaintQRCode(QPainter &ACanvas, const QRect &ARect, const QString &AText, int AModuleSize,
                 TQRCodeEncoding AEncoding, TQRErrorLevel AErrorLevel, int AModelVersion, int AQuietZone)
{
    TQRCodeEncoder encoder;
    if (!AText.isEmpty()) {
        encoder.SetEncoding(AEncoding);
        encoder.SetErrorLevels(AErrorLevel);
        encoder.SetModelVersion(AModelVersion - 2);
        encoder.SetQuietZone(AQuietZone);
        encoder.SetData(AText);
    }
    // Nothing encoded (an empty text, or no quiet zone round an empty symbol).
    if (encoder.Columns() == 0) {
        ACanvas.fillRect(ARect, Qt::white);
        return;
    }
    const int module = std::max(AModuleSize, 1);
    QImage image(encoder.Columns() * module, encoder.Rows() * module, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (int row = 0; row < encoder.Rows(); ++row)
        for (int column = 0; column < encoder.Columns(); ++column)
            if (encoder.GetModule(row, column))
                painter.fillRect(column * module, row * module, module, module, Qt::black);
    painter.end();
    ACanvas.drawImage(ARect, image);
}

void InstallQRCodePainter()
{
    SetGxQRCodePainter([](QPainter &ACanvas, const QRect &ARect, const QString &AText, int AModuleSize, int AEncoding,
                          TQRErrorLevel AErrorLevel, int AModelVersion, int AQuietZone) {
        PaintQRCode(ACanvas, ARect, AText, AModuleSize, TQRCodeEncoding(AEncoding), AErrorLevel, AModelVersion,
                    AQuietZone);
    });
}
