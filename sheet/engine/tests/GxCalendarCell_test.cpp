/*
 * Checks the calendar that drops from a date cell, both as a widget of its own and inside the
 * cell's modal loop. Tests of layout, painting and stepping build a TGxPopupCalendar directly and
 * set its date. Tests of opening, taking and cancelling go through WhileOpen, whose action runs
 * while the loop is active, and look at the cell's value once the loop has ended. The clock is
 * pinned, so "today" has a known value throughout the fixture's tests.
 */
#include "GxCalendarCell.h"

#include "GxFormulaEnvironment.h"
#include "GxGridCommand.h"
#include "GxGridCommandFactory.h"
#include "GxKindTestGrid.h"
#include "GxPopupCalendar.h"
#include "Screen.h"

#include <QtCore/QDate>
#include <QtCore/QTime>
#include <QtGui/QImage>

#include <functional>

namespace {

// Days since 30 December 1899, with the time as a fraction of a day: 5 March 2024 at 12:00 is
// 45356.5.
double Serial(int AYear, int AMonth, int ADay, const QTime &ATime = QTime(0, 0))
{
    return double(QDate(1899, 12, 30).daysTo(QDate(AYear, AMonth, ADay))) + ATime.msecsSinceStartOfDay() / 86400000.0;
}

// A shown data grid with the clock pinned to 5 March 2024, 12:00.
class TGxCalendarCellTest : public TGxKindTestGrid
{
protected:
    void SetUp() override
    {
        // The clock is replaced before the grid is set up, so the grid does not see the real time.
        TGxFormulaEnvironment::Set({[] { return Serial(2024, 3, 5, QTime(12, 0)); }, [] { return 0.5L; }});
        TGxKindTestGrid::SetUp();
    }
    // The environment is shared, so the system clock is put back for the tests that follow.
    void TearDown() override { TGxFormulaEnvironment::Set(TGxFormulaEnvironment::System()); }

    TGxCalendarCell &Calendar(TGxCellType AType = cellCalendar)
    {
        // Making the cell again at (2, 3) replaces the earlier one; a reference from a previous
        // call must not be used after that.
        auto &cell = Make<TGxCalendarCell>(2, 3, AType);
        Current(2, 3);
        return cell;
    }

    // AAct runs inside the calendar's loop; a calendar it leaves open is closed.
    void WhileOpen(TGxCalendarCell &ACell, std::function<void(TGxPopupCalendar &)> AAct,
                   const std::function<void()> &AOpen = {})
    {
        // The unary plus turns the lambda, which captures nothing, into a plain function pointer.
        // Closing with false stores nothing in the cell.
        WhileDropped(
            ACell, &TGxCalendarCell::PopupCalendar, +[](TGxCalendarCell &AOpened) { AOpened.CloseUp(false); }, AAct, AOpen);
    }

    static void MouseOn(TGxPopupCalendar &ACalendar, QEvent::Type AType, const QPoint &AAt)
    {
        // Qt reports the buttons still down after the event, so a release carries none while a
        // press carries the left one.
        const Qt::MouseButtons held = AType == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(AType, AAt, ACalendar.mapToGlobal(AAt), Qt::LeftButton, held, Qt::NoModifier);
        // sendEvent delivers at once, so the caller can check the calendar on its next line.
        QCoreApplication::sendEvent(&ACalendar, &event);
    }
    static void ClickOn(TGxPopupCalendar &ACalendar, const QPoint &AAt)
    {
        MouseOn(ACalendar, QEvent::MouseButtonPress, AAt);
        MouseOn(ACalendar, QEvent::MouseButtonRelease, AAt);
    }
    // The day cell holding ADay.
    static QPoint DayPoint(const TGxPopupCalendar &ACalendar, int ADay)
    {
        // The days stand in rows 1 to 6; blank cells answer 0 and so do not match a real day.
        for (int row = 1; row < 7; ++row)
            for (int col = 0; col < 7; ++col)
                if (ACalendar.DayAt(col, row) == ADay)
                    return TGxPopupCalendar::DayCellRect(col, row).center();
        // This marks the test as failed but does not stop it; the caller goes on with the point
        // (0, 0).
        ADD_FAILURE() << "no cell for day " << ADay;
        return {};
    }
};

} // namespace

TEST_F(TGxCalendarCellTest, the_calendar_drops_under_the_button_and_grows_a_time_line_for_date_times)
{
    // Moves the grid away from the screen's left edge, since a calendar 300 pixels wide is lined
    // up with the button's right side. Handling events lets the move take effect before positions
    // are compared.
    Grid.move(400, 100);
    QApplication::processEvents();
    for (const TGxCellType type : {cellCalendar, cellCalendarTime}) {
        SCOPED_TRACE(int(type));
        TGxCalendarCell &cell = Calendar(type);
        QRect shown;
        QString today;

        // The values are copied out while the calendar is open, because the cell holds no calendar
        // after the loop.
        WhileOpen(cell, [&](TGxPopupCalendar &ACalendar) {
            shown = ACalendar.geometry();
            today = ACalendar.TodayText();
        });

        EXPECT_EQ(shown.size(), QSize(300, type == cellCalendarTime ? 180 : 150));
        // QRect's right and bottom name the last pixel inside, so the calendar's top at bottom + 2
        // leaves one free pixel row under the button.
        EXPECT_EQ(shown.right(), GlobalButton(cell).right() + 1);
        EXPECT_EQ(shown.top(), GlobalButton(cell).bottom() + 2);
        EXPECT_EQ(today, QStringLiteral("今天是2024年3月5日"));
        EXPECT_EQ(cell.PopupCalendar(), nullptr);
    }
}

TEST_F(TGxCalendarCellTest, the_first_of_the_month_stands_in_its_weekdays_column_sunday_first)
{
    TGxCalendarCell &cell = Calendar();
    TGxPopupCalendar calendar(cell, &Grid);
    struct TCase
    {
        int Month;
        int Column;
    };
    // 2024: September starts on a Sunday, June on a Saturday, May on a Wednesday.
    for (const TCase &c : {TCase{9, 0}, TCase{6, 6}, TCase{5, 3}}) {
        SCOPED_TRACE(c.Month);

        calendar.SetDate(Serial(2024, c.Month, 15));

        EXPECT_EQ(calendar.DayAt(c.Column, 1), 1);
        if (c.Column > 0) {
            EXPECT_EQ(calendar.DayAt(c.Column - 1, 1), 0);
        }
    }
    // The loop ended with May 2024, whose 31 days start in column 3 and end in row 5, so row 6 is
    // blank.
    EXPECT_EQ(calendar.DayAt(0, 6), 0);
    calendar.SetDate(Serial(2024, 6, 1));
    // June starts in column 6, so row 1 holds just the 1st, rows 2 to 5 hold the 2nd to the 29th,
    // and the 30th falls to the first column of row 6.
    EXPECT_EQ(calendar.DayAt(0, 6), 30);
    EXPECT_EQ(calendar.DayAt(1, 6), 0);
}

TEST_F(TGxCalendarCellTest, sundays_are_red_the_selected_day_shaded_and_the_today_button_orange)
{
    TGxCalendarCell &cell = Calendar();
    TGxPopupCalendar calendar(cell, &Grid);
    // This September starts on a Sunday, so row 2 runs from the 8th to the 14th: column 0 is a
    // Sunday, column 1 a Monday and column 2 the selected 10th.
    calendar.SetDate(Serial(2024, 9, 10));
    QImage image(calendar.size(), QImage::Format_RGB32);
    // Some pixel of ARect is red, or dark (text is smoothed).
    const auto holds = [&image](const QRect &ARect, bool ARed) {
        for (int y = ARect.top(); y <= ARect.bottom(); ++y)
            for (int x = ARect.left(); x <= ARect.right(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                // Low green rules out a light background. Red above 200 then counts as red text
                // and red below 80 as dark text; shades between the two count as neither, so
                // smoothed edges do not mislead.
                if (pixel.green() < 80 && (ARed ? pixel.red() > 200 : pixel.red() < 80))
                    return true;
            }
        return false;
    };

    calendar.render(&image);

    EXPECT_TRUE(holds(TGxPopupCalendar::DayCellRect(0, 2), true));
    EXPECT_FALSE(holds(TGxPopupCalendar::DayCellRect(1, 2), true));
    EXPECT_TRUE(holds(TGxPopupCalendar::DayCellRect(1, 2), false));
    // The corner of the cell is clear of the digits, so it shows the shading itself.
    EXPECT_EQ(image.pixelColor(TGxPopupCalendar::DayCellRect(2, 2).topLeft()), plat::SysColor(plat::COLOR_BTNFACE));
    EXPECT_EQ(image.pixelColor(calendar.PartRect(TGxCalendarPart::Today).topLeft()), QColor(255, 153, 0));
    EXPECT_EQ(image.pixelColor(100, 22), Qt::black);
}

TEST_F(TGxCalendarCellTest, page_up_steps_a_month_keeping_the_day_within_it)
{
    TGxCalendarCell &cell = Calendar();
    TGxPopupCalendar calendar(cell, &Grid);
    struct TCase
    {
        int Year;
        int Day;
    };
    // From 31 January, Page Up goes forward to February and cuts the day to that month's length.
    // 2000 divides by 400 and is a leap year; 1900 divides by 100 but not by 400 and is not. The
    // 2024 case must stay last, as the check after the loop goes on from it.
    for (const TCase &c : {TCase{2023, 28}, TCase{2000, 29}, TCase{1900, 28}, TCase{2024, 29}}) {
        SCOPED_TRACE(c.Year);
        calendar.SetDate(Serial(c.Year, 1, 31));

        calendar.KeyDown(Qt::Key_PageUp, Qt::NoModifier);

        EXPECT_EQ(calendar.Month(), 2);
        EXPECT_EQ(calendar.Day(), c.Day);
    }
    // With Shift the step is a year: 29 February 2024 becomes the 28th, since 2023 has no 29th.
    calendar.KeyDown(Qt::Key_PageDown, Qt::ShiftModifier);
    EXPECT_EQ(calendar.Year(), 2023);
    EXPECT_EQ(calendar.Day(), 28);
}

TEST_F(TGxCalendarCellTest, keys_reach_the_open_calendar_and_arrows_stay_within_the_month)
{
    TGxCalendarCell &cell = Calendar();
    cell.SetAsDateTime(Serial(2023, 1, 31));

    WhileOpen(cell, [this](TGxPopupCalendar &ACalendar) {
        // The keys are sent to the grid, not to the calendar, and have to be passed on while the
        // loop runs.
        GridKey(Qt::Key_PageUp);
        EXPECT_EQ(ACalendar.Date(), Serial(2023, 2, 28));
        GridKey(Qt::Key_Down);
        // A week down from the 28th would leave February, so the day stays; a week up gives 21,
        // and one day left gives 20.
        EXPECT_EQ(ACalendar.Day(), 28);
        GridKey(Qt::Key_Up);
        EXPECT_EQ(ACalendar.Day(), 21);
        GridKey(Qt::Key_Left);
        EXPECT_EQ(ACalendar.Day(), 20);
    });

    // The date moved in the calendar, but closing without taking it leaves the cell's value as it
    // was.
    EXPECT_EQ(cell.GetAsFloat(), Serial(2023, 1, 31));
}

TEST_F(TGxCalendarCellTest, time_steps_wrap_the_hour_and_carry_into_the_next_part)
{
    TGxCalendarCell &cell = Calendar(cellCalendarTime);
    TGxPopupCalendar calendar(cell, &Grid);
    // The calendar is built directly rather than dropped from the cell, so the test turns the time
    // line on itself.
    calendar.SetShowTimeControl(true);
    struct TCase
    {
        QTime From;
        TGxCalendarPart Arrow;
        QTime To;
    };
    // A minute up at 10:59:05 carries into the hour and gives 11:00:05. A minute down at midnight
    // goes back to 23:59:00.
    const TCase cases[] = {
        {QTime(10, 59, 5), TGxCalendarPart::MinuteUp, QTime(11, 0, 5)},
        {QTime(10, 20, 0), TGxCalendarPart::SecondDown, QTime(10, 19, 59)},
        {QTime(10, 20, 59), TGxCalendarPart::SecondUp, QTime(10, 21, 0)},
        {QTime(23, 30, 0), TGxCalendarPart::HourUp, QTime(0, 30, 0)},
        {QTime(0, 0, 0), TGxCalendarPart::MinuteDown, QTime(23, 59, 0)},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.From.toString().toStdString());
        calendar.SetDate(Serial(2024, 3, 5, c.From));

        ClickOn(calendar, calendar.PartRect(c.Arrow).center());

        EXPECT_EQ(QTime(calendar.Hour(), calendar.Minute(), calendar.Second()), c.To);
        // Passing midnight in either direction changes the time but not the day: 23:30 plus an
        // hour is 0:30 on the same 5th.
        EXPECT_EQ(calendar.Day(), 5);
    }
}

TEST_F(TGxCalendarCellTest, the_today_button_shows_today_and_leaves_the_cell_alone)
{
    TGxCalendarCell &cell = Calendar();
    cell.SetAsDateTime(Serial(2020, 7, 9));

    WhileOpen(cell, [](TGxPopupCalendar &ACalendar) {
        EXPECT_EQ(ACalendar.Date(), Serial(2020, 7, 9));
        ClickOn(ACalendar, ACalendar.PartRect(TGxCalendarPart::Today).center());
        // The clock stands at 12:00, yet the button gives the date with no time part.
        EXPECT_EQ(ACalendar.Date(), Serial(2024, 3, 5));
        // The button only moves the calendar's date; the calendar stays open.
        EXPECT_NE(ACalendar.Cell().PopupCalendar(), nullptr);
    });

    EXPECT_EQ(cell.GetAsFloat(), Serial(2020, 7, 9));
}

TEST_F(TGxCalendarCellTest, a_click_outside_closes_unchanged_and_reaches_its_target)
{
    TGxCalendarCell &cell = Calendar();
    cell.SetAsDateTime(Serial(2020, 7, 9));
    const QPoint target = Grid.GetCells(4, 5).GetViewRect().center();

    WhileOpen(cell, [this, &target](TGxPopupCalendar &ACalendar) {
        // Moving over a day already selects it, so the calendar's date differs from the cell's
        // when the click outside closes it. That date must not be stored.
        MouseOn(ACalendar, QEvent::MouseMove, DayPoint(ACalendar, 20));
        EXPECT_EQ(ACalendar.Day(), 20);
        Click(target);
    });

    EXPECT_EQ(cell.GetAsFloat(), Serial(2020, 7, 9));
    // The same click that closed the calendar also has to make the cell under it current.
    EXPECT_EQ(Grid.CurColRow(), QPoint(4, 5));
}

TEST_F(TGxCalendarCellTest, a_date_time_cell_takes_the_clicked_day_with_the_time_line_as_one_undoable_step)
{
    UseHistory();
    TGxCalendarCell &cell = Calendar(cellCalendarTime);
    const double old = Serial(2024, 3, 5, QTime(10, 20, 30));
    cell.SetAsDateTime(old);
    const double taken = Serial(2024, 3, 10, QTime(11, 20, 30));

    WhileOpen(
        cell,
        [](TGxPopupCalendar &ACalendar) {
            // The hour step changes only the calendar. The click on the 10th then takes day and
            // time together, so 10:20:30 on the 5th becomes 11:20:30 on the 10th.
            ClickOn(ACalendar, ACalendar.PartRect(TGxCalendarPart::HourUp).center());
            ClickOn(ACalendar, DayPoint(ACalendar, 10));
            // The click on a day ends the loop state at once, while this action is still running.
            EXPECT_FALSE(ACalendar.Cell().InDropLoop());
        },
        [this] { Grid.ShowEditor(true); });

    // The value is a sum of fractions, so it is compared within 1e-9 of a day, less than a tenth
    // of a millisecond.
    EXPECT_NEAR(cell.GetAsFloat(), taken, 1e-9);
    EXPECT_EQ(cell.GetText(), QStringLiteral("2024-03-10 11:20:30"));
    // One step in the list means that setting the old value above was not recorded, so a single
    // undo leads back to it.
    ASSERT_EQ(UndoList().size(), 1);
    History.Undo();
    EXPECT_EQ(cell.GetAsFloat(), old);
}

TEST_F(TGxCalendarCellTest, without_a_date_time_command_the_day_is_stored_directly)
{
    UseHistory();
    // A copy of the shared factory, put back after the loop so that later tests find their
    // commands again.
    const TGxGridCommandFactory saved = TGxGridCommandFactory::Instance();
    TGxGridCommandFactory::Instance().CellDateTimeCommand = nullptr;
    TGxCalendarCell &cell = Calendar();

    WhileOpen(cell, [](TGxPopupCalendar &ACalendar) { ClickOn(ACalendar, DayPoint(ACalendar, 7)); });
    TGxGridCommandFactory::Instance() = saved;

    EXPECT_EQ(cell.GetAsFloat(), Serial(2024, 3, 7));
    // The value is stored even without a command, but then there is nothing to undo.
    EXPECT_TRUE(UndoList().isEmpty());
}

TEST_F(TGxCalendarCellTest, a_date_cell_drops_the_time_and_edits_its_text_in_the_editor)
{
    TGxCalendarCell &cell = Calendar();
    cell.SetText(QStringLiteral("words"));

    WhileOpen(cell, [](TGxPopupCalendar &ACalendar) {
        // Text that is no date opens the calendar at the current moment, time included; the click
        // on the 1st stores the day alone.
        EXPECT_EQ(ACalendar.Date(), Serial(2024, 3, 5, QTime(12, 0)));
        ClickOn(ACalendar, DayPoint(ACalendar, 1));
    });
    // Here ShowEditor opens the text editor, unlike in a date-time cell, where it drops the
    // calendar.
    Grid.ShowEditor(true);

    EXPECT_EQ(cell.GetAsFloat(), Serial(2024, 3, 1));
    EXPECT_TRUE(cell.IsEditing());
    EXPECT_EQ(cell.PopupCalendar(), nullptr);
}

TEST_F(TGxCalendarCellTest, the_button_opens_the_calendar)
{
    TGxCalendarCell &cell = Calendar();
    const QPoint button = cell.GetButtonRect().center();

    // The press does not return until the loop it starts has ended, so the release can only be
    // sent afterwards.
    WhileOpen(
        cell, [](TGxPopupCalendar &ACalendar) { EXPECT_TRUE(ACalendar.isVisible()); },
        [this, &button] { Mouse(QEvent::MouseButtonPress, button); });
    Mouse(QEvent::MouseButtonRelease, button);

    EXPECT_EQ(cell.PopupCalendar(), nullptr);
}

TEST_F(TGxCalendarCellTest, replacing_the_cell_while_the_calendar_is_open_ends_the_loop)
{
    TGxCalendarCell &cell = Calendar();

    // Queued before DropDown because that call blocks; its event loop then runs the lambda while
    // the calendar is open.
    QMetaObject::invokeMethod(qApp, [this] { Grid.SetCellTypes(2, 3, cellDefault); }, Qt::QueuedConnection);
    cell.DropDown();

    // The cell is fetched from the grid again, since the old reference names the replaced cell.
    // typeid compares the exact type, so a derived class would fail.
    EXPECT_EQ(typeid(Grid.GetCells(2, 3)), typeid(TGxDefaultCell));
    // Runs what is still queued, so that a late event for the replaced cell would show up within
    // this test.
    QApplication::processEvents();
}

// Uses a grid of its own instead of the fixture's, because the test destroys it in the middle of
// the loop.
TEST(TGxCalendarCellLoop, freeing_the_grid_while_the_calendar_is_open_ends_the_loop)
{
    RegisterSheetClasses();
    auto grid = std::make_unique<TVornDataGrid>();
    grid->SetColCount(5);
    grid->SetRowCount(5);
    grid->resize(300, 200);
    grid->show();
    grid->SetCellTypes(2, 2, cellCalendarTime);
    TGxCalendarCell &cell = grid->GetCalendarCells(2, 2);
    grid->ChangeCurrent(QPoint(2, 2), false, true);
    grid->ActivateCell(QPoint(2, 2));

    // The pointer is captured by reference, so the reset empties the test's own variable. After
    // DropDown returns, neither the cell nor the grid may be touched.
    QMetaObject::invokeMethod(qApp, [&grid] { grid.reset(); }, Qt::QueuedConnection);
    cell.DropDown();

    EXPECT_EQ(grid, nullptr);
    QApplication::processEvents();
}
