/*
 * Checks how a grid fits row heights and column widths to its texts. Most expected sizes are
 * worked out from the metrics of the real cell font, so they follow the installed font; the
 * fixture pins the resolution because those metrics depend on it. The cases cover line feeds,
 * wrapping, custom heights, hidden columns, merged cells, updates held back by BeginUpdate, and a
 * last column that takes up the remaining room.
 */
#include "GxCanvas.h"
#include "GxCell.h"
#include "GxCustomGrid.h"
#include "GxDrawTextHelper.h"
#include "GxGridRowColumn.h"
#include "GxGridStyle.h"
#include "Screen.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

namespace {

class TGxGridAutoSizeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        plat::PinPixelsPerInch(96);
        Grid.Style().SetFontName(QStringLiteral("WenQuanYi Micro Hei"));
        Grid.SetRowCount(10);
    }
    // The pin holds for the whole process; 0 lifts it so that later tests don't inherit it.
    void TearDown() override { plat::PinPixelsPerInch(0); }

    QFontMetrics Metrics() { return QFontMetrics(TGxCanvas::ScaledFont(Grid.GetCells(1, 1).RealFont(), 96)); }
    int LinesHeight(int ALines)
    {
        const QFontMetrics m = Metrics();
        // Leading separates lines, so the last line gives its share back, and one more descent is
        // added. With a height of 15, a leading of 1 and a descent of 3, two lines take 2 * 16 + 3
        // - 1 = 34 pixels.
        return ALines * (m.height() + m.leading()) + m.descent() - m.leading();
    }

    TGxCustomGrid Grid;
};

} // namespace

TEST_F(TGxGridAutoSizeTest, a_two_line_text_makes_its_row_two_lines_high)
{
    Grid.GetCells(1, 2).SetText(QStringLiteral("one\ntwo"));

    Grid.AdjustRowHeightAuto(2);

    // The row is three pixels higher than the lines of text in it.
    EXPECT_EQ(Grid.GetRowHeights(2), LinesHeight(2) + 3);
}

TEST_F(TGxGridAutoSizeTest, a_wrapping_cell_takes_as_many_lines_as_the_column_needs)
{
    Grid.SetColWidths(1, 60);
    TGxCell &cell = Grid.GetCells(1, 2);
    cell.GetStyle().SetWrapText(true);
    cell.SetText(QStringLiteral("aaaa bbbb cccc dddd eeee"));

    // The column less 4, less the 2-pixel margins on both sides.
    const int lines = int(DrawTextHelper().Lines(cell.GetText(), TGxCanvas::ScaledFont(cell.RealFont(), 96), 60 - 4 - 4).size());
    Grid.AdjustRowHeightAuto(2);

    // Makes sure the text really wraps; with a single line the height check would prove nothing
    // about wrapping.
    EXPECT_GT(lines, 1);
    EXPECT_EQ(Grid.GetRowHeights(2), LinesHeight(lines) + 3);
}

TEST_F(TGxGridAutoSizeTest, custom_heights_stay_unless_allowed_and_empty_rows_return_to_default)
{
    // Row 3 gets a custom height and a text, row 4 an ordinary height and no text. The first two
    // adjustments therefore reset row 4 alone.
    Grid.SetMultiRowHeight(3, 1, 50, true);
    Grid.GetCells(1, 3).SetText(QStringLiteral("x"));
    Grid.SetRowHeights(4, 60);

    Grid.AdjustRowHeightAuto(3);
    Grid.AdjustRowHeightAuto(4);
    EXPECT_EQ(Grid.GetRowHeights(3), 50);
    EXPECT_EQ(Grid.GetRowHeights(4), 19);
    Grid.SetAllowAutoAdjustCustomRowHeight(true);
    Grid.AdjustRowHeightAuto(3);

    // Once custom heights may be adjusted, the one-line text needs no more than the default 19.
    EXPECT_EQ(Grid.GetRowHeights(3), 19);
}

TEST_F(TGxGridAutoSizeTest, text_changes_inside_the_bracket_queue_their_rows_until_it_closes)
{
    Grid.SetAutoRowHeight(true);
    int changes = 0;
    Grid.OnRowHeightChange = [&](TGxCustomGrid *, std::int32_t, std::int32_t) { ++changes; };

    Grid.BeginUpdate();
    Grid.GetCells(1, 7).SetText(QStringLiteral("a\nb"));
    Grid.GetCells(2, 7).SetText(QStringLiteral("a\nb"));
    // Inside the bracket the row is merely noted, so its height hasn't moved yet.
    EXPECT_EQ(Grid.GetRowHeights(7), 19);
    Grid.EndUpdate();

    EXPECT_EQ(Grid.GetRowHeights(7), LinesHeight(2) + 3);
    // Both cells lie in row 7, which is queued once and so reported once.
    EXPECT_EQ(changes, 1);
}

TEST_F(TGxGridAutoSizeTest, column_width_fits_the_widest_text_within_the_client_area)
{
    Grid.resize(300, 200);
    Grid.show();
    Grid.GetCells(1, 2).SetText(QStringLiteral("short"));
    Grid.GetCells(1, 5).SetText(QStringLiteral("a somewhat longer text"));
    Grid.GetCells(2, 3).SetText(QString(200, QLatin1Char('w')));

    Grid.AdjustColWidthAuto();

    // The widest text decides, with nine pixels added to its advance.
    EXPECT_EQ(Grid.GetColWidths(1), Metrics().horizontalAdvance(QStringLiteral("a somewhat longer text")) + 9);
    // Two hundred wide letters would need far more room, so the width stops at that of the client
    // area.
    EXPECT_EQ(Grid.GetColWidths(2), Grid.ClientWidth());
    EXPECT_EQ(Grid.GetColWidths(3), 73); // no text: unchanged
}

// Most texts are left unshaped once a wider one is measured; the widest
// may be short, wide-lettered, kerned, non-ASCII or behind a line feed.
TEST_F(TGxGridAutoSizeTest, column_width_is_the_widest_measured_text_whichever_texts_are_shaped)
{
    const QStringList widest = {QStringLiteral("WWWW"), QStringLiteral("AVAVAVAV"), QStringLiteral("\u6c47\u603b\u8868"),
                                QStringLiteral("i\nWWWWWW"), QStringLiteral("iiiiiiiiiiiiii")};
    Grid.resize(600, 200);
    Grid.show();
    for (const QString &wide : widest) {
        SCOPED_TRACE(wide.toStdString());
        // Cuts the grid down to its header row and grows it again, so that rows 1 to 201 are set
        // up anew for each widest text.
        Grid.SetRowCount(1);
        Grid.SetRowCount(202);
        for (std::int32_t row = 1; row <= 200; ++row)
            Grid.GetCells(1, row).SetText(QStringLiteral("iiil %1").arg(row));
        Grid.GetCells(1, 201).SetText(wide);
        // Measures every cell without a shortcut; whatever the grid leaves out while adjusting, it
        // must arrive at this same maximum.
        int expected = 0;
        // A one-pixel image is enough, as the canvas needs a device to measure on and nothing
        // drawn there is looked at.
        QImage image(1, 1, QImage::Format_RGB32);
        QPainter painter(&image);
        TGxCanvas canvas(painter);
        for (std::int32_t row = 1; row <= 201; ++row) {
            const TGxCell &cell = Grid.GetCells(1, row);
            expected = std::max(expected, DrawTextHelper().CalcCellTextWidth(canvas, cell.GetDisplayText(true),
                                                                             Grid.GetViewRowHeight(row),
                                                                             cell.RealFont(), false));
        }

        Grid.AdjustColWidthAuto(1);

        EXPECT_EQ(Grid.GetColWidths(1), expected);
    }
}

TEST(TGxGridAutoSize, the_last_column_fills_the_client_area_when_the_others_leave_room)
{
    // This test doesn't use the fixture, so it pins the resolution itself and lifts the pin at its
    // end.
    plat::PinPixelsPerInch(96);
    TGxCustomGrid grid;
    grid.SetColCount(3);
    grid.SetColWidths(0, 100);
    grid.SetColWidths(1, 200);
    grid.SetOptionsEx(grid.OptionsEx() + TGridOptionsEx{goxHorzFullSize});
    grid.resize(504, 200);
    grid.show();
    QApplication::processEvents();
    ASSERT_EQ(grid.ClientWidth(), 500);

    // The last column gets what the others leave: 500 - 100 - 200 = 200.
    EXPECT_EQ(grid.GetViewColWidth(2), 200);
    // The first two columns now need 600 of 500 pixels. Nothing is left to fill, and the last
    // column keeps its width of 200.
    grid.SetColWidths(1, 500);
    grid.FitLastColToClient();
    EXPECT_EQ(grid.GetViewColWidth(2), 200);
    plat::PinPixelsPerInch(0);
}

TEST_F(TGxGridAutoSizeTest, a_cell_merged_over_two_rows_does_not_count)
{
    Grid.GetCells(1, 3).SetText(QStringLiteral("one\ntwo\nthree"));
    // The three-line text now belongs to rows 3 and 4 together, so it must enlarge neither of
    // them.
    Grid.Merge(QRect(QPoint(1, 3), QPoint(1, 4)));

    Grid.AdjustRowHeightAuto(3, 4);

    EXPECT_EQ(Grid.GetRowHeights(3), 19);
    EXPECT_EQ(Grid.GetRowHeights(4), 19);
}

TEST_F(TGxGridAutoSizeTest, a_hidden_column_does_not_count)
{
    Grid.GetCells(1, 2).SetText(QStringLiteral("one\ntwo\nthree"));
    Grid.GetCells(2, 2).SetText(QStringLiteral("one\ntwo"));
    // Hides the three-line text, which leaves the two-line text of column 2 to set the height.
    Grid.SetColVisible(1, false);

    Grid.AdjustRowHeightAuto(2);

    EXPECT_EQ(Grid.GetRowHeights(2), LinesHeight(2) + 3);
}
