/*
 * Turns a text into a picture of its QR symbol. The module matrix comes from a cache shared by the
 * whole process or is encoded anew, then BuildQRCodeBitmap enlarges it into an image. The label
 * and the canvas routine both start from that image and take a null one as the sign to paint
 * white. An installed callback leads the grid's painting into the same path.
 */
#include "QRCodePainter.h"

#include "GxQRCodePainter.h"

#include <QtCore/QCache>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QLabel>

#include <algorithm>
#include <mutex>
#include <vector>

namespace QRCodePainterP {

// The modules of one symbol, quiet zone included, row by row.
struct TModuleMatrix
{
    int Rows = 0;
    int Columns = 0;
    // The module at row r and column c is element r * Columns + c.
    std::vector<bool> Dark;
};

// Hands out copies, not pointers into the cache, because an insert from another thread may evict
// and delete a kept matrix as soon as the lock is released.
class TMatrixCache
{
public:
    // The matrix of a non-empty text, encoded when none is kept for these settings.
    TModuleMatrix Get(const QString &AText, int AQuietZone, int AModelVersion, TQRErrorLevel AErrorLevel,
                      TQRCodeEncoding AEncoding)
    {
        // The text goes last, behind four numbers that contain no bar, so a bar within it cannot
        // make two keys alike. It is appended, not passed to arg, so a "%1" in it stays as it is.
        const QString key = QStringLiteral("%1|%2|%3|%4|").arg(AQuietZone).arg(AModelVersion).arg(AErrorLevel).arg(AEncoding) +
                            AText;
        {
            // Even a lookup needs the lock, since QCache moves the entry it finds to the most
            // recently used place.
            const std::lock_guard guard(FLock);
            if (const TModuleMatrix *kept = FMatrices.object(key))
                return *kept;
        }
        // Encoding runs without the lock, so a slow text holds up no other. Two threads may then
        // encode the same text; the later insert replaces an equal matrix.
        TModuleMatrix matrix = Encode(AText, AQuietZone, AModelVersion, AErrorLevel, AEncoding);
        const std::lock_guard guard(FLock);
        // The cache owns the new object and deletes it on eviction. Each entry has the default
        // cost of 1, so the limit counts matrices, not bytes.
        FMatrices.insert(key, new TModuleMatrix(matrix));
        return matrix;
    }

    int Count() const
    {
        const std::lock_guard guard(FLock);
        return int(FMatrices.count());
    }

private:
    static TModuleMatrix Encode(const QString &AText, int AQuietZone, int AModelVersion, TQRErrorLevel AErrorLevel,
                                TQRCodeEncoding AEncoding)
    {
        // Every option re-encodes a symbol that has data: the text comes last.
        TQRCodeEncoder encoder;
        encoder.SetEncoding(AEncoding);
        encoder.SetQuietZone(AQuietZone);
        encoder.SetErrorLevels(AErrorLevel);
        // For example 2 becomes 0, the smallest version that fits; 3 becomes 1, at least version
        // 1; 1 becomes -1, one version above the smallest.
        encoder.SetModelVersion(AModelVersion - 2);
        encoder.SetData(AText);
        TModuleMatrix matrix{encoder.Rows(), encoder.Columns(), {}};
        matrix.Dark.reserve(std::size_t(matrix.Rows * matrix.Columns));
        for (int row = 0; row < matrix.Rows; ++row)
            for (int column = 0; column < matrix.Columns; ++column)
                matrix.Dark.push_back(encoder.GetModule(row, column));
        return matrix;
    }

    // Mutable so that the const Count can take the lock.
    mutable std::mutex FLock;
    QCache<QString, TModuleMatrix> FMatrices{QRCodeMatrixLimit};
};

TMatrixCache &Matrices()
{
    // Made on first use; C++ guarantees that threads arriving together still make only one.
    static TMatrixCache cache;
    return cache;
}

} // namespace QRCodePainterP

void BuildQRCodeBitmap(QImage &ABitmap, const QString &AText, int AModuleSize, int AQuietZone, int AModelVersion,
                       TQRErrorLevel AErrorLevel, TQRCodeEncoding AEncoding)
{
    // Cleared first, so that every early return leaves a null image and not the caller's previous
    // picture.
    ABitmap = QImage();
    if (AText.isEmpty())
        return;
    const QRCodePainterP::TModuleMatrix matrix =
        QRCodePainterP::Matrices().Get(AText, AQuietZone, AModelVersion, AErrorLevel, AEncoding);
    // Nothing encoded (no quiet zone round an empty symbol).
    if (matrix.Columns == 0)
        return;
    // A size of zero or less is drawn as one pixel. At 3 pixels, 29 modules give an image 87
    // pixels wide.
    const int module = std::max(AModuleSize, 1);
    ABitmap = QImage(module * matrix.Columns, module * matrix.Rows, QImage::Format_RGB32);
    // Each row of modules is one scan line, copied down the module's height.
    for (int row = 0; row < matrix.Rows; ++row) {
        auto *line = reinterpret_cast<QRgb *>(ABitmap.scanLine(row * module));
        for (int column = 0; column < matrix.Columns; ++column) {
            const bool dark = matrix.Dark[std::size_t(row * matrix.Columns + column)];
            std::fill_n(line + column * module, module, dark ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        }
        // With 3 pixels a module, the first scan line is copied to the two below it. The copy
        // counts whole lines in bytes, any padding at the end included.
        for (int copy = 1; copy < module; ++copy)
            std::copy_n(ABitmap.constScanLine(row * module), ABitmap.bytesPerLine(), ABitmap.scanLine(row * module + copy));
    }
}

void DrawQRCodeImage(QLabel &AImage, const QString &AText, int AModuleSize, int AQuietZone, int AModelVersion,
                     TQRErrorLevel AErrorLevel, TQRCodeEncoding AEncoding)
{
    QImage bitmap;
    BuildQRCodeBitmap(bitmap, AText, AModuleSize, AQuietZone, AModelVersion, AErrorLevel, AEncoding);
    if (bitmap.isNull()) {
        QPixmap white(AImage.size());
        white.fill(Qt::white);
        AImage.setPixmap(white);
        return;
    }
    AImage.setPixmap(QPixmap::fromImage(bitmap));
}

// AModuleSize sets only the resolution of the image before it is stretched; the size on the canvas
// comes from ARect.
void PaintQRCode(QPainter &ACanvas, const QRect &ARect, const QString &AText, int AModuleSize,
                 TQRCodeEncoding AEncoding, TQRErrorLevel AErrorLevel, int AModelVersion, int AQuietZone)
{
    QImage bitmap;
    // The settings arrive here in the reverse order of BuildQRCodeBitmap's. Version and quiet zone
    // are both int, so the compiler would not notice a swap.
    BuildQRCodeBitmap(bitmap, AText, AModuleSize, AQuietZone, AModelVersion, AErrorLevel, AEncoding);
    if (bitmap.isNull())
        ACanvas.fillRect(ARect, Qt::white);
    else
        ACanvas.drawImage(ARect, bitmap);
}

int QRCodeKeptMatrices()
{
    return QRCodePainterP::Matrices().Count();
}

void InstallQRCodePainter()
{
    SetGxQRCodePainter([](QPainter &ACanvas, const QRect &ARect, const QString &AText, int AModuleSize, int AEncoding,
                          TQRErrorLevel AErrorLevel, int AModelVersion, int AQuietZone) {
        // The grid passes the encoding as a plain number, which has to match a value of
        // TQRCodeEncoding since the cast does not check it.
        PaintQRCode(ACanvas, ARect, AText, AModuleSize, TQRCodeEncoding(AEncoding), AErrorLevel, AModelVersion,
                    AQuietZone);
    });
}
