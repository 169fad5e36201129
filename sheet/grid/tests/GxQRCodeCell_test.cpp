/*
 * Checks how a QR code cell passes its text and settings to the installed painter function, and
 * that it draws nothing when none is installed. The fixture can install a recorder that stores the
 * arguments of a paint in Calls. Render draws one cell into an image, so a test can look at the
 * recorded call or at the pixels.
 */
#include "GxQRCodeCell.h"

#include "CellClassManager.h"
#include "GxCanvas.h"
#include "GxCustomGrid.h"
#include "GxQRCodePainter.h"
#include "SheetRegistration.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <gtest/gtest.h>

namespace {

// What the painter was asked to draw.
struct TGxQRCodeCall
{
    QRect Rect;
    QString Text;
    int ModuleSize = 0;
    int Encoding = -1;
    TQRErrorLevel ErrorLevel = ecL;
    int ModelVersion = 0;
    int QuietZone = 0;
};

class TGxQRCodeCellTest : public ::testing::Test
{
protected:
    void SetUp() override { RegisterSheetClasses(); }
    // The painter is shared beyond one fixture and the recorder captures this, so it has to go
    // before the fixture is destroyed.
    void TearDown() override { SetGxQRCodePainter({}); }

    void RecordPainting()
    {
        SetGxQRCodePainter([this](QPainter &, const QRect &ARect, const QString &AText, int AModuleSize,
                                  int AEncoding, TQRErrorLevel AErrorLevel, int AModelVersion, int AQuietZone) {
            Calls.push_back({ARect, AText, AModuleSize, AEncoding, AErrorLevel, AModelVersion, AQuietZone});
        });
    }
    static QImage Render(TGxCell &ACell)
    {
        QImage image(120, 120, QImage::Format_RGB32);
        image.fill(Qt::gray);
        QPainter painter(&image);
        TGxCanvas canvas(painter);
        ACell.DrawCell(canvas, QRect(10, 10, 100, 100));
        return image;
    }

    TGxCustomGrid Grid;
    std::vector<TGxQRCodeCall> Calls;
};

} // namespace

TEST_F(TGxQRCodeCellTest, the_painter_gets_the_text_and_the_cells_settings_at_7_pixels_a_module)
{
    RecordPainting();
    // After the string, the braces carry quiet zone 3, version 7 and level H, the values expected
    // back below.
    TGxQRCodeCell &cell = TOrviQRCodeCellHelper::InitCell(Grid, 2, 2, {"二维码", 3, 7, ecH});
    cell.SetText(QStringLiteral("https://example.com/单号"));

    Render(cell);

    ASSERT_EQ(Calls.size(), 1U);
    const TGxQRCodeCall &call = Calls.front();
    EXPECT_EQ(call.Rect, QRect(10, 10, 100, 100));
    EXPECT_EQ(call.Text, QStringLiteral("https://example.com/单号"));
    EXPECT_EQ(call.ModuleSize, 7);
    EXPECT_EQ(call.Encoding, 0);
    EXPECT_EQ(call.ErrorLevel, ecH);
    EXPECT_EQ(call.ModelVersion, 7);
    EXPECT_EQ(call.QuietZone, 3);
}

TEST_F(TGxQRCodeCellTest, a_new_cell_has_level_m_version_5_and_a_quiet_zone_of_1)
{
    Grid.CellClass().SetCellClass(1, 1, TGxQRCodeCell::Class());
    // The reference cast throws if SetCellClass has not put a QR code cell here.
    auto &cell = dynamic_cast<TGxQRCodeCell &>(Grid.GetCells(1, 1));

    EXPECT_EQ(cell.ErrorLevel(), ecM);
    EXPECT_EQ(cell.ModelVersion(), 5);
    EXPECT_EQ(cell.QuietZone(), 1);
    EXPECT_EQ(cell.GetCellType(), 0);
}

TEST_F(TGxQRCodeCellTest, without_a_painter_the_cell_draws_nothing)
{
    TGxQRCodeCell &cell = TOrviQRCodeCellHelper::InitCell(Grid, 1, 1, {});
    cell.SetText(QStringLiteral("text"));

    const QImage image = Render(cell);

    // Samples at 0, 7, ... 119 in both directions, 324 pixels, cover the margin as well as the
    // cell.
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 7)
            ASSERT_EQ(image.pixelColor(x, y), QColor(Qt::gray));
}

TEST_F(TGxQRCodeCellTest, the_cell_overloads_hand_back_the_new_cell_of_the_coordinate)
{
    TGxCell *cell = &Grid.GetCells(3, 2);

    // The cell at (3, 2) changes its class, so the pointer passed in has to name the grid's
    // current cell afterwards.
    TOrviQRCodeCellHelper::InitCell(cell, {"码", 2, 3, ecL});

    EXPECT_EQ(typeid(*cell), typeid(TGxQRCodeCell));
    EXPECT_EQ(cell, &Grid.GetCells(3, 2));
    EXPECT_EQ(dynamic_cast<TGxQRCodeCell &>(*cell).QuietZone(), 2);
    TOrviQRCodeCellHelper::InitCell(Grid, cell, {"码", 4, 3, ecL});
    EXPECT_EQ(dynamic_cast<TGxQRCodeCell &>(*cell).QuietZone(), 4);
}
