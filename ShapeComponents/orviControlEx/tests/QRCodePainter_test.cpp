/*
 * Paints QR codes through the free functions and through a grid cell, then checks single pixels
 * and areas or scans the picture back. Painted supplies an image with some ground around the
 * symbol, and AllOf compares a whole area with one colour. Encoded matrices are kept between
 * calls, and that store is shared by the tests of a run, so they compare QRCodeKeptMatrices with
 * an earlier reading and not with a fixed number.
 */
#include "QRCodePainter.h"

#include "BarcodeScanner.h"
#include "CellClassManager.h"
#include "GxCanvas.h"
#include "GxCustomGrid.h"
#include "GxQRCodeCell.h"
#include "GxQRCodePainter.h"
#include "SheetRegistration.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

namespace {

// Painted at level H onto AGround, 20 pixels of it right and below ARect.
QImage Painted(const QString &AText, const QRect &ARect, int AModelVersion = 5, Qt::GlobalColor AGround = Qt::gray)
{
    // QRect's right() is the last column inside, so + 21 leaves 20 pixels beyond it: a rectangle
    // at 20 that is 100 wide ends at 119, and the image is 140 wide.
    QImage image(ARect.right() + 21, ARect.bottom() + 21, QImage::Format_RGB32);
    image.fill(AGround);
    QPainter painter(&image);
    PaintQRCode(painter, ARect, AText, 7, qrAuto, ecH, AModelVersion, 1);
    return image;
}

// The edges are inclusive, and an empty rectangle counts as matching.
bool AllOf(const QImage &AImage, const QRect &ARect, QRgb AColor)
{
    for (int y = ARect.top(); y <= ARect.bottom(); ++y)
        for (int x = ARect.left(); x <= ARect.right(); ++x)
            if (AImage.pixel(x, y) != AColor)
                return false;
    return true;
}

} // namespace

TEST(PaintQRCode, an_empty_text_fills_the_rectangle_white)
{
    const QRect rect(20, 20, 100, 60);

    const QImage image = Painted(QString(), rect);

    EXPECT_TRUE(AllOf(image, rect, qRgb(255, 255, 255)));
    EXPECT_EQ(image.pixel(19, 19), QColor(Qt::gray).rgb());
}

TEST(PaintQRCode, an_empty_text_is_never_encoded)
{
    const int kept = QRCodeKeptMatrices();
    // Starts out as a real picture, so a null bitmap afterwards shows that the call cleared it.
    QImage bitmap(5, 5, QImage::Format_RGB32);

    Painted(QString(), QRect(0, 0, 50, 50));
    BuildQRCodeBitmap(bitmap, QString(), 7, 1, 5, ecQ, qrAuto);

    EXPECT_TRUE(bitmap.isNull());
    EXPECT_EQ(QRCodeKeptMatrices(), kept);
}

TEST(PaintQRCode, a_text_painted_again_is_not_encoded_again)
{
    // The count in the text sets it apart from texts made at another count, so it starts out not
    // yet encoded.
    const QString text = QStringLiteral("painted twice %1").arg(QRCodeKeptMatrices());
    Painted(text, QRect(0, 0, 100, 100));
    const int kept = QRCodeKeptMatrices();

    const QImage again = Painted(text, QRect(0, 0, 100, 100));
    Painted(text, QRect(0, 0, 100, 100), 6);

    // The second painting finds the kept matrix. The other model version needs a matrix of its
    // own, which is the one added.
    EXPECT_EQ(QRCodeKeptMatrices(), kept + 1);
    EXPECT_EQ(again, Painted(text, QRect(0, 0, 100, 100)));
}

TEST(BuildQRCodeBitmap, a_module_of_7_pixels_over_29_modules_gives_203_pixels_a_side)
{
    // Version 3 (the model version 5 less 2) is 29 modules; no quiet zone.
    QImage bitmap;

    BuildQRCodeBitmap(bitmap, QStringLiteral("1"), 7, 0, 5, ecL, qrAuto);

    EXPECT_EQ(bitmap.size(), QSize(203, 203));
    // The finder pattern's corner is dark, the separator beside it light.
    EXPECT_EQ(bitmap.pixel(0, 0), qRgb(0, 0, 0));
    // Pixel (6, 6) is the last of the first 7-pixel module. Column 49 starts the eighth module,
    // just past the finder pattern.
    EXPECT_EQ(bitmap.pixel(6, 6), qRgb(0, 0, 0));
    EXPECT_EQ(bitmap.pixel(7 * 7, 3), qRgb(255, 255, 255));
}

TEST(DrawQRCodeImage, the_preview_scans_back_unchanged)
{
    const QString text = QStringLiteral("https://example.com/订单?id=1");
    QLabel image;

    DrawQRCodeImage(image, text, 7, 1, 5, ecQ, qrAuto);

    // Adds 30 white pixels on every side, since the preview's own light border is only one 7-pixel
    // module.
    QImage screen(image.pixmap().width() + 60, image.pixmap().height() + 60, QImage::Format_RGB32);
    screen.fill(Qt::white);
    QPainter(&screen).drawPixmap(30, 30, image.pixmap());
    EXPECT_EQ(quilltest::ScanCodes(screen), QStringList{QStringLiteral("QR-Code:") + text});
}

TEST(DrawQRCodeImage, an_empty_text_leaves_a_white_picture_of_the_controls_size)
{
    QLabel image;
    image.resize(120, 90);
    // Leaves a picture in the label first, so the empty text has to replace it.
    DrawQRCodeImage(image, QStringLiteral("x"), 7, 1, 5, ecQ, qrAuto);

    DrawQRCodeImage(image, QString(), 7, 1, 5, ecQ, qrAuto);

    const QImage picture = image.pixmap().toImage();
    EXPECT_EQ(picture.size(), QSize(120, 90));
    EXPECT_TRUE(AllOf(picture.convertToFormat(QImage::Format_RGB32), QRect(0, 0, 120, 90), qRgb(255, 255, 255)));
}

TEST(PaintQRCode, the_symbol_fills_the_rectangle_and_scans_back)
{
    const QString text = QStringLiteral("QUILLGRID https://example.com/form?id=42");

    const QImage image = Painted(text, QRect(20, 20, 300, 300), 5, Qt::white);

    EXPECT_EQ(quilltest::ScanCodes(image), QStringList{QStringLiteral("QR-Code:") + text});
}

TEST(PaintQRCode, the_encoder_gets_the_model_version_less_2)
{
    // Version 3 is 29 modules, 31 with the quiet zone: 10 pixels each.
    const QImage image = Painted(QStringLiteral("1"), QRect(0, 0, 310, 310), 5);

    EXPECT_TRUE(AllOf(image, QRect(0, 0, 310, 10), qRgb(255, 255, 255)));
    // The finder pattern's top edge is 7 modules, dark from column 10 to 79; column 80 begins the
    // light separator.
    EXPECT_TRUE(AllOf(image, QRect(10, 10, 70, 10), qRgb(0, 0, 0)));
    EXPECT_EQ(image.pixel(80, 15), qRgb(255, 255, 255));
}

TEST(PaintQRCode, once_installed_it_paints_the_grids_qr_code_cells)
{
    RegisterSheetClasses();
    InstallQRCodePainter();
    TGxCustomGrid grid;
    grid.CellClass().SetCellClass(1, 1, TGxQRCodeCell::Class());
    TGxCell &cell = grid.GetCells(1, 1);
    const auto paint = [&cell](Qt::GlobalColor AGround) {
        QImage image(260, 260, QImage::Format_RGB32);
        image.fill(AGround);
        QPainter painter(&image);
        TGxCanvas canvas(painter);
        cell.DrawCell(canvas, QRect(30, 30, 200, 200));
        return image;
    };

    // The cell has no text yet, so white over the grey ground shows that the painter filled the
    // cell.
    EXPECT_TRUE(AllOf(paint(Qt::gray), QRect(30, 30, 200, 200), qRgb(255, 255, 255)));
    cell.SetText(QStringLiteral("CELL-0001"));
    EXPECT_EQ(quilltest::ScanCodes(paint(Qt::white)), QStringList{QStringLiteral("QR-Code:CELL-0001")});
    // The installed painter does not belong to this grid, so it is taken out again before other
    // tests run.
    SetGxQRCodePainter({});
}
