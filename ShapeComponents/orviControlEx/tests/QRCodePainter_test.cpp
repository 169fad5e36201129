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

#include <gtest/gtest.h>

namespace {

// Painted at level H onto AGround, 20 pixels of it right and below ARect.
QImage Painted(const QString &AText, const QRect &ARect, int AModelVersion = 5, Qt::GlobalColor AGround = Qt::gray)
{
    QImage image(ARect.right() + 21, ARect.bottom() + 21, QImage::Format_RGB32);
    image.fill(AGround);
    QPainter painter(&image);
    PaintQRCode(painter, ARect, AText, 7, qrAuto, ecH, AModelVersion, 1);
    return image;
}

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

    EXPECT_TRUE(AllOf(paint(Qt::gray), QRect(30, 30, 200, 200), qRgb(255, 255, 255)));
    cell.SetText(QStringLiteral("CELL-0001"));
    EXPECT_EQ(quilltest::ScanCodes(paint(Qt::white)), QStringList{QStringLiteral("QR-Code:CELL-0001")});
    SetGxQRCodePainter({});
}
