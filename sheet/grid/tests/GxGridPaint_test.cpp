/*
 * Draws a small grid and reads single pixels back, to check where lines, fills, headers, marks,
 * merges and the selection land and in which colour. The fixture shows a grid with the selection
 * hidden; a test changes it, calls View, which runs the pending events and then grabs the
 * viewport, and probes coordinates worked out from column widths and row heights. Tests of
 * repainting count paints or compare the screen with a fresh grab. Some tests show no window and
 * ask the cells themselves for header text, class or value.
 */
#include "Cells.h"
#include "CellClassManager.h"
#include "GqCells.h"
#include "GxCanvasHelper.h"
#include "GxCell.h"
#include "GxCustomGrid.h"
#include "GxFixedCellStyle.h"
#include "GxGridStyle.h"
#include "GxStyleRecord.h"
#include "Screen.h"
#include "SheetRegistration.h"
#include "GxPinnedScreenTest.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPalette>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

namespace {

// Counts the paints that reach the screen.
class TGxCountingGrid : public TGxCustomGrid
{
public:
    int Paints = 0;

protected:
    void Paint(QPainter &) override { ++Paints; }
};

// A shown 300 x 200 grid at 96 ppi without themes: columns 40, 73, 73, ...
// and rows 19 high, so client cell (1, 1) lies between the grid lines at
// x 40 and 113, y 19 and 38.
class TGxGridPaintTest : public TGxPinnedScreenTest
{
protected:
    void SetUp() override
    {
        TGxPinnedScreenTest::SetUp();
        // Its tint and frame would otherwise change probed pixels in and round the current cell.
        Grid.Selection().SetVisible(false); // tests of the selection show it
        Grid.resize(300, 200);
        Grid.show();
        QApplication::processEvents();
    }

    // Runs the queued events before grabbing, so that work the test's changes left for the event
    // loop is done when the picture is taken.
    QImage View()
    {
        QApplication::processEvents();
        return Grid.viewport()->grab().toImage();
    }
    // A TColor keeps red in its lowest byte, so 0x0000FF is red and the line colour 0xE5D7D0
    // becomes QColor(0xD0, 0xD7, 0xE5).
    static QColor Rgb(TColor AColor) { return plat::ToQColor(AColor); }

    TGxCountingGrid Grid;
};

} // namespace

// The triangle has its right angle at (112, 20), the last column and first row of pixels inside
// cell (1, 1). Its legs are five pixels long, x 108 to 112 and y 20 to 24, so the probes at x 107
// and y 25 lie one pixel outside.
TEST_F(TGxGridPaintTest, a_noted_cell_shows_the_red_triangle_at_its_top_right)
{
    Grid.GetCells(1, 1).SetPostil(QStringLiteral("note"));

    const QImage view = View();

    EXPECT_EQ(view.pixelColor(112, 20), QColor(Qt::red));
    EXPECT_EQ(view.pixelColor(112, 24), QColor(Qt::red));
    EXPECT_EQ(view.pixelColor(108, 20), QColor(Qt::red));
    EXPECT_NE(view.pixelColor(107, 20), QColor(Qt::red));
    EXPECT_NE(view.pixelColor(112, 25), QColor(Qt::red));
    EXPECT_NE(view.pixelColor(112, 20 + 19), QColor(Qt::red)); // the cell below has no note
}

// Both cells hold the same text and the event changes the colour for one coordinate, so red in the
// second cell would mean that the colour was carried over to the neighbour.
TEST_F(TGxGridPaintTest, the_font_event_colours_the_text_of_the_cells_it_chooses)
{
    for (std::int32_t col : {1, 2})
        Grid.GetCells(col, 1).SetText(QStringLiteral("WWWW"));
    Grid.OnCellGetFont = [](TGxCustomGrid *, const QPoint &ACoord, QFont &, TColor &AFontColor) {
        if (ACoord == QPoint(1, 1))
            AFontColor = clRed;
    };
    // Smoothed text edges blend into the background, so exact red may be rare; red above 160 with
    // green and blue below 90 counts as red.
    const auto redPixels = [](const QImage &AView, const QRect &ACell) {
        int count = 0;
        for (int y = ACell.top(); y <= ACell.bottom(); ++y)
            for (int x = ACell.left(); x <= ACell.right(); ++x) {
                const QColor pixel = AView.pixelColor(x, y);
                count += pixel.red() > 160 && pixel.green() < 90 && pixel.blue() < 90;
            }
        return count;
    };

    const QImage view = View();

    EXPECT_GT(redPixels(view, QRect(QPoint(41, 20), QPoint(112, 37))), 0);
    EXPECT_EQ(redPixels(view, QRect(QPoint(114, 20), QPoint(185, 37))), 0);
}

TEST_F(TGxGridPaintTest, grid_lines_take_the_line_colour_or_the_control_colour_where_hidden)
{
    const struct
    {
        bool ShowGridLine;
        TGridOptionsEx Options;
        TColor Vertical, Horizontal;
    } cases[] = {
        {true, {}, 0xE5D7D0, 0xE5D7D0},
        {false, {}, clWindow, clWindow},
        {true, {goxHideHorzLine}, 0xE5D7D0, clWindow},
        {true, {goxHideVertLine}, clWindow, 0xE5D7D0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Options.Bits());
        Grid.SetShowGridLine(c.ShowGridLine);
        Grid.SetOptionsEx(c.Options);

        const QImage view = View();

        // (113, 25) is on the line right of column 1 and (60, 38) on the line under row 1. A
        // hidden line keeps its pixel, which then shows clWindow.
        EXPECT_EQ(view.pixelColor(113, 25), Rgb(c.Vertical));
        EXPECT_EQ(view.pixelColor(60, 38), Rgb(c.Horizontal));
    }
}

// With the lock at row 3 the line falls between rows 2 and 3, at y 3 x 19 = 57. It replaces the
// ordinary grid line there, which comes back when the frozen line is switched off.
TEST_F(TGxGridPaintTest, the_frozen_line_is_black_unless_switched_off)
{
    Grid.SetRowCount(10);
    Grid.SetViewLockRow(3);

    EXPECT_EQ(View().pixelColor(60, 57), QColor(Qt::black));
    Grid.SetIsShowViewLockLine(false);
    EXPECT_EQ(View().pixelColor(60, 57), Rgb(0xE5D7D0));
}

TEST_F(TGxGridPaintTest, backgrounds_follow_zebra_locked_and_own_colours)
{
    Grid.SetZebraRowColor(true);
    Grid.SetOddRowColor(0x00FF00);
    Grid.GetCells(2, 2).GetStyle().SetBgColor(0x0000FF);

    QImage view = View();

    EXPECT_EQ(view.pixelColor(60, 25), QColor(0, 255, 0)); // row 1: odd
    EXPECT_EQ(view.pixelColor(60, 45), QColor(238, 238, 255)); // row 2: $FFEEEE
    EXPECT_EQ(view.pixelColor(130, 45), QColor(255, 0, 0)); // an own background wins

    // The zebra goes off first: row 3 is odd as well, and its row colour must not take part in the
    // check of the locked colour.
    Grid.SetZebraRowColor(false);
    Grid.SetUseLockedCellColor(true);
    Grid.GetCells(1, 3).GetStyle().SetLocked(true);
    Grid.GetCells(2, 3).GetStyle().SetLocked(true);
    Grid.GetCells(2, 3).GetStyle().SetBgColor(0x0000FF);
    view = View();

    EXPECT_EQ(view.pixelColor(60, 64), QColor(255, 248, 255));
    EXPECT_EQ(view.pixelColor(130, 64), QColor(255, 0, 0));
}

// Without row headers and with the first column hidden (as a tree beside a
// list shows its one column), the header row starts at the grid's edge,
// where no outer grid line is drawn, and its cell leaves that line's pixels
// alone.
TEST_F(TGxGridPaintTest, pixels_no_cell_paints_show_the_grid_background)
{
    Grid.SetFixedColCount(0);
    Grid.SetColVisible(0, false);
    Grid.Selection().SetCurrent(QPoint(2, 1));
    // If the outer line were drawn, pixel column 0 would show the line colour and the comparison
    // below would say nothing about uncovered pixels.
    ASSERT_FALSE(Grid.NeedDrawLeftGridLine());

    const QImage view = View();

    for (const int y : {2, 10, 17}) {
        SCOPED_TRACE(y);
        EXPECT_EQ(view.pixelColor(0, y), Rgb(Grid.BgColor()));
    }
}

// The corner cell covers x 0 to 39 and y 0 to 18. Its left and top edges share one colour, its
// right and bottom edges another.
TEST_F(TGxGridPaintTest, excel_2007_fills_and_frames_the_corner)
{
    Grid.SetVisualStyle(vsExcel2007);

    const QImage view = View();

    EXPECT_EQ(view.pixelColor(20, 10), QColor(0xA9, 0xC4, 0xE9));
    EXPECT_EQ(view.pixelColor(0, 10), QColor(214, 231, 247));
    EXPECT_EQ(view.pixelColor(20, 0), QColor(214, 231, 247));
    EXPECT_EQ(view.pixelColor(39, 10), QColor(181, 207, 247));
    EXPECT_EQ(view.pixelColor(20, 18), QColor(181, 207, 247));
}

// GetCells makes a cell that is not there yet, so painting must look cells up in another way;
// otherwise showing a sheet would fill its storage with empty cells.
TEST_F(TGxGridPaintTest, painting_creates_no_cell_and_no_row_storage)
{
    Grid.SetRowCount(30);
    Grid.SetOptions(Grid.Options() + TGridOptions{goFixedRowShowNo});
    const int rowStorages = Grid.CellStorage().Count(); // the header row keeps its height

    View();

    EXPECT_EQ(Grid.CellStorage().Count(), rowStorages);
    TGxCell *cell = nullptr;
    // Twelve rows of 19 pixels and columns 40 + 4 x 73 = 332 pixels wide cover more than the 300 x
    // 200 grid, so no visible cell is left out. SeekCell looks without creating.
    for (int row = 0; row < 12; ++row)
        for (int col = 0; col < 5; ++col)
            EXPECT_EQ(Grid.SeekCell(col, row, cell), Grid.ActiveCell() && QPoint(col, row) == Grid.CurColRow());
    EXPECT_EQ(Grid.PaintCreatedCells(), 0);
}

// Events are processed inside the bracket too, since Qt delivers queued repaints from the event
// loop: without that step the count would be 0 even if the requests went straight through. After
// EndUpdate the two requests must come out as one paint.
TEST_F(TGxGridPaintTest, invalidation_inside_the_update_bracket_waits_for_end_update)
{
    Grid.SetRowCount(20);
    QApplication::processEvents();
    Grid.Paints = 0;

    Grid.BeginUpdate();
    Grid.InvalidateRow(5, 3);
    Grid.InvalidateCell(1, 1);
    QApplication::processEvents();
    EXPECT_EQ(Grid.Paints, 0);
    Grid.EndUpdate();
    QApplication::processEvents();

    EXPECT_EQ(Grid.Paints, 1);
}

// A scroll may move pixels already on the screen and paint just the strip that comes into view.
// grabWindow reads what the screen holds while grab draws the grid afresh, so a stale or misplaced
// strip makes the images differ.
TEST_F(TGxGridPaintTest, incremental_paints_match_a_full_repaint)
{
    Grid.SetRowCount(60);
    Grid.SetColCount(12);
    // Spreads different numbers over columns 1 to 7 so that shifted content is noticed: row 4 puts
    // 68 into column 5.
    for (int row = 1; row < 60; row += 3)
        Grid.GetCells(1 + row % 7, row).SetText(QString::number(row * 17));
    View();

    Grid.SetTopRow(4);
    Grid.SetLeftCol(2);
    QApplication::processEvents();
    // Both images are brought to one pixel format, because QImage compares unequal when the
    // formats differ.
    QImage screen = Grid.screen()->grabWindow(Grid.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(screen, Grid.grab().toImage().convertToFormat(QImage::Format_RGB32));

    Grid.resize(260, 230);
    Grid.SetViewZoom(150);
    Grid.SetTopRow(9);
    QApplication::processEvents();
    screen = Grid.screen()->grabWindow(Grid.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(screen, Grid.grab().toImage().convertToFormat(QImage::Format_RGB32));
}

// The grid's last column is 4: a selection ending in column 3 leaves rows 2 and 3 partly selected,
// one ending in column 4 selects them whole.
TEST_F(TGxGridPaintTest, whole_selected_rows_invert_their_row_headers)
{
    Grid.Selection().SetCurrent(QPoint(1, 2));
    Grid.Selection().MoveEndSel(QPoint(3, 3));
    Grid.viewport()->update();
    const QImage part = View();
    Grid.Selection().MoveEndSel(QPoint(4, 3));
    Grid.viewport()->update();
    const QImage whole = View();

    const QColor normal = part.pixelColor(3, 44), inverted = whole.pixelColor(3, 44);
    EXPECT_EQ(inverted, QColor(255 - normal.red(), 255 - normal.green(), 255 - normal.blue()));
}

// With one client row a single selected cell already spans its whole column, yet the header must
// stay normal; with rows 1 and 2 selected the same header inverts.
TEST_F(TGxGridPaintTest, whole_columns_invert_their_headers_only_with_two_client_rows)
{
    Grid.SetRowCount(2);
    Grid.Selection().SetCurrent(QPoint(1, 1));
    Grid.Selection().MoveEndSel(QPoint(1, 1));
    Grid.viewport()->update();
    const QImage oneRow = View();
    Grid.SetRowCount(3);
    Grid.Selection().MoveEndSel(QPoint(1, 2));
    Grid.viewport()->update();
    const QImage twoRows = View();

    const QColor normal = oneRow.pixelColor(50, 3), inverted = twoRows.pixelColor(50, 3);
    EXPECT_EQ(inverted, QColor(255 - normal.red(), 255 - normal.green(), 255 - normal.blue()));
}

// Column header (1, 0) is drawn at x 41..112, y 1..18; row header (0, 2)
// at x 0..39, y 39..56.
TEST_F(TGxGridPaintTest, the_themed_header_draws_separators_bottom_lines_and_the_selected_row_header)
{
    Grid.CellClass().SetDefaultFixedCellClass(&TGqFixedCellXP::Class());
    Grid.Selection().SetCurrent(QPoint(2, 2));
    Grid.viewport()->update();
    const QImage plain = View();
    // The hot cell is set by hand, with no mouse involved, so the two pictures differ in this
    // setting alone.
    Grid.SetHotCell(&Grid.GetCells(1, 0));
    Grid.viewport()->update();
    const QImage hot = View();

    EXPECT_EQ(plain.pixelColor(45, 5), plat::SysColor(plat::COLOR_BTNFACE));
    // The separator is a pair of lines in the last two pixel columns of the header, a darker one
    // at x 111 and a white one at x 112.
    EXPECT_EQ(plain.pixelColor(111, 9), QColor(199, 197, 178));
    EXPECT_EQ(plain.pixelColor(112, 9), QColor(Qt::white));
    const struct
    {
        int Y;
        QColor Plain, Hot;
    } lines[] = {{16, QColor(226, 222, 205), QColor(249, 169, 0)},
                 {17, QColor(214, 210, 194), QColor(252, 194, 71)},
                 {18, QColor(203, 199, 184), QColor(249, 177, 25)}};
    for (const auto &line : lines) {
        SCOPED_TRACE(line.Y);
        EXPECT_EQ(plain.pixelColor(45, line.Y), line.Plain);
        EXPECT_EQ(hot.pixelColor(45, line.Y), line.Hot);
    }
    EXPECT_EQ(hot.pixelColor(45, 5), Rgb(Grid.Color()));
    EXPECT_NE(hot.pixelColor(111, 9), QColor(199, 197, 178)); // no separator while hot

    // 0x0096F0 has red 0xF0, green 0x96 and blue 0, an orange that is lightened for the fill. The
    // probes at x 39 and y 56 lie on the right and bottom edges of row header 2.
    EXPECT_EQ(plain.pixelColor(3, 50), Rgb(TGxCanvasHelper::LightenColor(0x0096F0, 55)));
    EXPECT_EQ(plain.pixelColor(39, 50), QColor(10, 36, 106));
    EXPECT_EQ(plain.pixelColor(3, 56), QColor(10, 36, 106));
    EXPECT_NE(plain.pixelColor(3, 30), plain.pixelColor(3, 50)); // row 1 is not selected
}

TEST(TGqProFixedCell, automatic_header_texts_follow_the_show_number_options)
{
    TGxCustomGrid grid;
    grid.SetColCount(30);
    grid.SetRowCount(8);
    // The cast is unchecked; it holds because header cells are made as TGqProFixedCell by default.
    auto header = [&](int ACol, int ARow) { return static_cast<TGqProFixedCell &>(grid.GetCells(ACol, ARow)).HeaderText(); };

    EXPECT_EQ(header(0, 5), QStringLiteral("5"));
    // Columns count in letters from A = 1, so 26 is Z and 27 becomes AA.
    EXPECT_EQ(header(27, 0), QStringLiteral("AA"));
    // The first client row now gets the number 10, so row 5 shows 10 + 5 - 1 = 14.
    grid.SetFixedColFirstNo(10);
    EXPECT_EQ(header(0, 5), QStringLiteral("14"));
    // Without this option the automatic text of the header column is empty, while a text set on a
    // header cell itself still shows.
    grid.SetOptions(grid.Options() - TGridOptions{goFixedColShowNo});
    EXPECT_EQ(header(0, 5), QString());
    grid.GetCells(0, 6).SetText(QStringLiteral("own"));
    EXPECT_EQ(header(0, 6), QStringLiteral("own"));
    EXPECT_FALSE(grid.GetCells(0, 6).CanSelect());
}

TEST(TGqProFixedCell, is_the_default_header_cell_and_the_header_kinds_are_registered_by_name)
{
    RegisterSheetClasses();
    TGxCustomGrid grid;

    EXPECT_TRUE(TGqProFixedCell::Class().IsClassOf(grid.GetCells(0, 3)));
    for (const char *name : {"TGqComboCell", "TGqProFixedCell", "TGqCheckBoxCell", "TGqFixedCellXP"}) {
        SCOPED_TRACE(name);
        ASSERT_NE(FindCellClass(QString::fromLatin1(name)), nullptr);
        EXPECT_EQ(FindCellClass(QString::fromLatin1(name))->Name(), QString::fromLatin1(name));
    }
}

// The mark shows when the value and ShowMarkWhenFalse differ: true with the switch off and false
// with it on are marked, the other two pairings are not.
TEST_F(TGxGridPaintTest, check_box_cells_show_the_mark_by_value_and_show_mark_when_false)
{
    // The column's class must be set before the cell is first asked for: the cell is created then,
    // with that class, and the cast below relies on it.
    Grid.CellClass().SetColCellClass(1, TGqCheckBoxCell::Class());
    auto &cell = static_cast<TGqCheckBoxCell &>(Grid.GetCells(1, 1));
    // Box from (72, 24) to (82, 34); the mark passes (76, 32).
    const struct
    {
        const char *Text;
        bool ShowMarkWhenFalse;
        bool Marked;
    } cases[] = {{"true", false, true}, {"False", false, false}, {"true", true, false}, {"false", true, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Text);
        cell.SetText(QString::fromLatin1(c.Text));
        cell.SetShowMarkWhenFalse(c.ShowMarkWhenFalse);

        EXPECT_EQ(View().pixelColor(76, 32) == QColor(Qt::black), c.Marked);
    }
}

// A new cell reads as false, so the first space makes it true and stores the text TRUE.
TEST(TGqCheckBoxCell, space_toggles_the_current_cell_only_when_it_can_be_edited)
{
    TGxCustomGrid grid;
    grid.CellClass().SetColCellClass(1, TGqCheckBoxCell::Class());
    auto &cell = static_cast<TGqCheckBoxCell &>(grid.GetCells(1, 1));
    int key = Qt::Key_Space;

    cell.KeyDown(key, Qt::NoModifier);
    EXPECT_TRUE(cell.BooleanValue());
    EXPECT_EQ(cell.GetText(), QStringLiteral("TRUE"));
    grid.SetAllowEdit(false);
    cell.KeyDown(key, Qt::NoModifier);
    cell.MouseDown(Qt::LeftButton, {}, 0, 0);
    EXPECT_TRUE(cell.BooleanValue());
    EXPECT_EQ(cell.GetCellType(), 2);
}

// The region covers x 41 to 185 and y 20 to 56, so the lines at x 113 and y 38 would run through
// it. Its bottom border comes from the cells of row 2, its last row, and is drawn at y 57 under
// both columns.
TEST_F(TGxGridPaintTest, grid_lines_never_cross_a_merged_region_and_its_bottom_border_runs_along_the_last_row)
{
    for (int col = 1; col <= 2; ++col)
        Grid.GetCells(col, 2).GetStyle().SetBorder(gbBottom, gbsThin, 0x0000FF);
    Grid.Merge(QRect(QPoint(1, 1), QPoint(2, 2)));

    const QImage view = View();

    EXPECT_EQ(view.pixelColor(113, 25), QColor(Qt::white)); // the column line inside the region
    EXPECT_EQ(view.pixelColor(60, 38), QColor(Qt::white)); // the row line inside it
    EXPECT_EQ(view.pixelColor(186, 25), Rgb(0xE5D7D0)); // outside, the line stays
    EXPECT_EQ(view.pixelColor(60, 57), QColor(Qt::red));
    EXPECT_EQ(view.pixelColor(150, 57), QColor(Qt::red));
}

// The colour 0xFF0000 is blue and the cells are white, so the strength of the tint shows in red
// and green: 219 by default, 180 with AlphaBlend, and 0 when AlphaBlendValue is 0 and nothing of
// the white is left.
TEST_F(TGxGridPaintTest, the_selection_tints_its_cells_but_not_the_current_one)
{
    Grid.Selection().SetVisible(true);
    Grid.SetSelectColor(0xFF0000);
    Grid.Selection().SetCurrent(QPoint(1, 1));
    Grid.Selection().MoveEndSel(QPoint(2, 2));

    QImage view = View();
    EXPECT_EQ(view.pixelColor(150, 45), QColor(219, 219, 255)); // cell (2, 2)
    EXPECT_EQ(view.pixelColor(60, 28), QColor(Qt::white)); // the current cell

    Grid.Selection().AlphaBlend = true;
    Grid.viewport()->update();
    view = View();
    EXPECT_EQ(view.pixelColor(150, 45), QColor(180, 180, 255));
    Grid.Selection().AlphaBlendValue = 0;
    Grid.viewport()->update();
    EXPECT_EQ(View().pixelColor(150, 45), QColor(0, 0, 255));
}

// (185, 45) is in the last pixel column inside the range, at the height of row 2. A focused frame
// inverts what lies under it, turning white into black; an unfocused one has a fixed grey.
TEST_F(TGxGridPaintTest, a_focused_frame_inverts_an_unfocused_one_shows_only_with_always_show_selection)
{
    Grid.Selection().SetVisible(true);
    Grid.Selection().SetCurrent(QPoint(1, 1));
    Grid.Selection().MoveEndSel(QPoint(2, 2));
    Grid.setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(Grid.hasFocus());
    EXPECT_EQ(View().pixelColor(185, 45), QColor(Qt::black)); // focused: the white cell edge inverted
    Grid.setFocusPolicy(Qt::NoFocus);
    Grid.clearFocus();
    QApplication::processEvents();
    ASSERT_FALSE(Grid.hasFocus());

    EXPECT_EQ(View().pixelColor(185, 45), QColor(0xA0, 0xA0, 0xA4)); // the right edge of the frame
    // The option is on by default, which is why the grey frame was there.
    Grid.SetOptions(Grid.Options() - TGridOptions{goAlwaysShowSelection});
    EXPECT_NE(View().pixelColor(185, 45), QColor(0xA0, 0xA0, 0xA4));
}

TEST_F(TGxGridPaintTest, the_frame_ring_leaves_a_gap_round_the_fill_handle_and_spares_the_row_headers)
{
    const QRegion frame = Grid.Selection().FrameRegion(QRect(QPoint(1, 1), QPoint(2, 2)));

    // Range pixels 40..185 x 19..56: the ring runs from 39 to 188, the
    // handle is the 5 x 5 square round (186, 57).
    EXPECT_FALSE(frame.contains(QPoint(39, 30))); // clipped at the first client column
    EXPECT_TRUE(frame.contains(QPoint(41, 30)));
    EXPECT_TRUE(frame.contains(QPoint(187, 30)));
    EXPECT_FALSE(frame.contains(QPoint(188, 30)));
    EXPECT_TRUE(frame.contains(QPoint(186, 57)));
    // The handle covers x 184 to 188; at this height the ring stops at x 182, which leaves x 183
    // free.
    EXPECT_FALSE(frame.contains(QPoint(183, 57))); // the gap
    EXPECT_TRUE(frame.contains(QPoint(182, 57)));
}

// Screen and grab are compared after each step, because a later repaint could cover up what an
// earlier change left behind.
TEST_F(TGxGridPaintTest, selection_changes_repaint_what_they_uncover)
{
    Grid.Selection().SetVisible(true);
    const auto screenMatches = [this] {
        QApplication::processEvents();
        const QImage screen = Grid.screen()->grabWindow(Grid.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        return screen == Grid.grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    Grid.viewport()->update();
    ASSERT_TRUE(screenMatches());

    Grid.Selection().SetCurrent(QPoint(2, 2));
    EXPECT_TRUE(screenMatches());
    Grid.Selection().MoveEndSel(QPoint(3, 4));
    EXPECT_TRUE(screenMatches());
    // Shrinks the range from (2, 2)..(3, 4) to (2, 2)..(2, 3), so the tint has to go from column 3
    // and row 4.
    Grid.Selection().MoveEndSel(QPoint(2, 3));
    EXPECT_TRUE(screenMatches());
    Grid.Merge(QRect(QPoint(3, 1), QPoint(4, 2)));
    Grid.Selection().SetCurrent(QPoint(1, 1));
    EXPECT_TRUE(screenMatches());
}

TEST(TGxGridPaint, a_see_through_grid_shows_its_parent_under_the_client_cells_also_when_grabbed)
{
    plat::PinPixelsPerInch(96);
    TGxCanvasHelper::SetThemesEnabled(false);
    QWidget parent;
    parent.resize(400, 300);
    QPalette palette = parent.palette();
    palette.setColor(QPalette::Window, QColor(200, 10, 20));
    parent.setPalette(palette);
    parent.setAutoFillBackground(true);
    auto *grid = new TGxCustomGrid(&parent);
    grid->setGeometry(10, 10, 300, 200);
    grid->SetTransparentBackground(true);
    grid->Selection().SetVisible(false);
    parent.show();
    QApplication::processEvents();

    // Grabs the viewport alone, without its parent; the parent's colour must still turn up in the
    // image.
    const QImage image = grid->viewport()->grab().toImage();

    EXPECT_EQ(image.pixelColor(60, 30), QColor(200, 10, 20)); // inside client cell (1, 1)
    EXPECT_NE(image.pixelColor(60, 10), QColor(200, 10, 20)); // the header row paints itself
    // Both settings outlive the test and would affect those that run after it. The checks above
    // use EXPECT, so a failed one does not leave the test before this point.
    TGxCanvasHelper::SetThemesEnabled(true);
    plat::PinPixelsPerInch(0);
}
