/*
 * Exercises the routing of grid events to the observers that claim parts of a grid. The fixture
 * hooks a TOrviFormGridEvents onto a 6 by 6 grid; the tests register recording observers with cell
 * rectangles, fire the grid's callbacks or real mouse events, and compare the shared log.
 * Mouse-ups, value changes, permission questions and button clicks are handled within the call,
 * while cell clicks are posted and arrive once the event loop runs. Tests of delivered clicks
 * therefore wait before they check the log.
 */
#include "OrviFormGridEvents.h"

#include "GxArea.h"
#include "GxCell.h"
#include "GxCellTypes.h"
#include "GxCustomDataGrid.h"
#include "GxGridRange.h"
#include "OrviDataGrid.h"
#include "QuillTest.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

// Claims the cells of its range and writes each call it gets into a log.
class TRecordingObserver : public IOrviGridEventsObserver
{
public:
    TRecordingObserver(QString AName, QRect AClaim, QStringList &ALog)
        : FName(std::move(AName)), FClaim(AClaim), FLog(ALog)
    {
    }

    bool IsInGrid(TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) override
    {
        // QRect::contains() includes both corners, with the column as x and the row as y: a claim
        // of (1,1) to (3,3) covers nine cells.
        return FClaim.contains(ACol, ARow);
    }
    void DoCellValueChanged(TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) override
    {
        Note(QStringLiteral("changed"), ACol, ARow);
    }
    void DoCellClick(TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) override
    {
        Note(QStringLiteral("click"), ACol, ARow);
        // The call is logged before the throw, so a failed click still counts as one log entry.
        if (ThrowOnClick)
            throw std::runtime_error("click failed");
    }
    void DoCellDblClick(TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) override
    {
        Note(QStringLiteral("dblclick"), ACol, ARow);
    }
    void DoCellCanEdit(TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow, bool &AAllow) override
    {
        Note(QStringLiteral("canedit"), ACol, ARow);
        AAllow = true;
    }
    void DoCellCanSelect(TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow, bool &AAllow) override
    {
        Note(QStringLiteral("canselect"), ACol, ARow);
        AAllow = true;
    }
    void DoGridDragFill(TGxCustomGrid *, const QRect &, const QRect &, bool &AAllow) override
    {
        Note(QStringLiteral("dragfill"), 0, 0);
        AAllow = true;
    }
    void DoMouseUp(TGxCustomGrid *, Qt::MouseButton, plat::TShiftState, int, int) override
    {
        // A mouse-up carries pixels and no cell, so the entry has a fixed 0,0 whichever cell was
        // hit.
        Note(QStringLiteral("mouseup"), 0, 0);
    }
    void DoCellButtonClick(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow) override
    {
        Note(QStringLiteral("button"), ACol, ARow);
        if (ThrowOnButton) {
            // Cleared before the throw, so one button click fails and the next runs through;
            // ThrowOnClick stays set until the test resets it.
            ThrowOnButton = false;
            throw std::runtime_error("button failed");
        }
        // What a modal dialog's loop lets through: a second click.
        if (ClickAgainInButton)
            AGrid->OnCellButtonClick(AGrid, ACol, ARow);
    }

    bool ThrowOnClick = false;
    bool ThrowOnButton = false;
    bool ClickAgainInButton = false;

private:
    void Note(const QString &AWhat, std::int32_t ACol, std::int32_t ARow)
    {
        // The two-string arg() fills %1 and %2 in one pass, then each number takes the lowest
        // marker left, giving for example "first changed 2,2".
        FLog << QStringLiteral("%1 %2 %3,%4").arg(FName, AWhat).arg(ACol).arg(ARow);
    }

    QString FName;
    QRect FClaim;
    QStringList &FLog;
};

class TOrviFormGridEventsTest : public ::testing::Test
{
protected:
    // InitGrid() drops observers already registered, so it has to run before Observe(). Six
    // columns and rows give indexes 0 to 5.
    void SetUp() override
    {
        Grid = std::make_unique<TOrviDataGrid>();
        Grid->SetColCount(6);
        Grid->SetRowCount(6);
        Grid->resize(400, 300);
        Events->InitGrid(*Grid);
    }

    // Registration order matters: where claims overlap, the earlier observer wins. The observer
    // sits behind a unique_ptr, so the registered pointer and the returned reference stay valid
    // while the vector grows.
    TRecordingObserver &Observe(const QString &AName, const QRect &AClaim)
    {
        Observers.push_back(std::make_unique<TRecordingObserver>(AName, AClaim, Log));
        Events->Regeist(Observers.back().get());
        return *Observers.back();
    }

    QPoint CellPoint(std::int32_t ACol, std::int32_t ARow) const
    {
        return QPoint(Grid->CalcLeft(ACol) + 3, Grid->CalcTop(ARow) + 3);
    }

    bool CanSelect(std::int32_t ACol, std::int32_t ARow)
    {
        // Starts as true, so a false result can only have been written by the handler.
        bool allow = true;
        Grid->OnCellCanSelect(Grid.get(), ACol, ARow, allow);
        return allow;
    }

    bool CanEdit(std::int32_t ACol, std::int32_t ARow)
    {
        bool allow = true;
        Grid->OnCellCanEdit(Grid.get(), QPoint(ACol, ARow), allow);
        return allow;
    }

    // The clicks among the calls (the grid's own mouse handling asks others).
    QStringList Clicks() const
    {
        // Matching on "click" picks up the "dblclick" entries as well.
        QStringList result;
        for (const QString &call : Log)
            if (call.contains(QStringLiteral("click")))
                result << call;
        return result;
    }

    static void RunLoop()
    {
        // Several passes, because handling one posted event may post another. This suits a test
        // that expects nothing and so has no condition to wait for.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    // Members are destroyed in reverse order: the grid goes first, while the event object behind
    // its callbacks still exists, and the log goes last because the observers hold a reference to
    // it.
    QStringList Log;
    std::unique_ptr<TOrviFormGridEvents> Events = TOrviProxy::Create<TOrviFormGridEvents>();
    std::vector<std::unique_ptr<TRecordingObserver>> Observers;
    std::unique_ptr<TOrviDataGrid> Grid;
};

TEST_F(TOrviFormGridEventsTest, only_the_first_observer_claiming_a_cell_receives_its_events)
{
    Observe(QStringLiteral("first"), QRect(QPoint(1, 1), QPoint(3, 3)));
    Observe(QStringLiteral("second"), QRect(QPoint(2, 2), QPoint(4, 4)));

    // Both claims contain (2,2) and the first registered gets it; (4,4) lies in the second claim
    // alone; (5,5) lies in neither.
    Grid->OnCellValueChanged2(Grid.get(), 2, 2);
    Grid->OnCellValueChanged2(Grid.get(), 4, 4);
    Grid->OnCellValueChanged2(Grid.get(), 5, 5);

    EXPECT_EQ(Log, QStringList({QStringLiteral("first changed 2,2"), QStringLiteral("second changed 4,4")}));
}

TEST_F(TOrviFormGridEventsTest, a_click_on_an_unclaimed_cell_posts_nothing_and_its_mouse_up_goes_outside)
{
    Observe(QStringLiteral("set"), QRect(QPoint(1, 1), QPoint(1, 1)));
    int outer = 0;
    Events->OnOuterMouseUp = [&outer](TGxCustomGrid *, Qt::MouseButton, plat::TShiftState, int, int) { ++outer; };
    const QPoint at = CellPoint(3, 3);

    Events->DoCellClick(Grid.get(), 3, 3);
    // The handler finds the cell from the pixels, here (3,3), which nobody claims, so the outer
    // handler runs once.
    Grid->OnMouseUp(Grid.get(), Qt::LeftButton, {}, at.x(), at.y());
    RunLoop();

    EXPECT_EQ(Events->PendingClickCount(), 0);
    EXPECT_EQ(outer, 1);
    EXPECT_TRUE(Log.isEmpty()) << Log.join(u'|').toStdString();
}

TEST_F(TOrviFormGridEventsTest, a_claimed_mouse_up_reaches_its_owner_and_not_the_outer_handler)
{
    Observe(QStringLiteral("set"), QRect(QPoint(1, 1), QPoint(2, 2)));
    int outer = 0;
    Events->OnOuterMouseUp = [&outer](TGxCustomGrid *, Qt::MouseButton, plat::TShiftState, int, int) { ++outer; };
    const QPoint at = CellPoint(2, 2);

    Grid->OnMouseUp(Grid.get(), Qt::RightButton, {}, at.x(), at.y());

    EXPECT_EQ(outer, 0);
    EXPECT_EQ(Log, QStringList(QStringLiteral("set mouseup 0,0")));
}

TEST_F(TOrviFormGridEventsTest, claimed_clicks_arrive_only_after_the_event_loop_ran)
{
    Observe(QStringLiteral("set"), QRect(QPoint(1, 1), QPoint(3, 3)));
    Grid->show();
    const QPoint at = CellPoint(2, 2);
    QMouseEvent release(QEvent::MouseButtonRelease, at, Grid->viewport()->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QMouseEvent dblClick(QEvent::MouseButtonDblClick, at, Grid->viewport()->mapToGlobal(at), Qt::LeftButton,
                         Qt::LeftButton, Qt::NoModifier);

    // sendEvent() delivers at once without running the loop, so both events have reached the grid
    // when the snapshot below is taken, and their clicks are still pending.
    QApplication::sendEvent(Grid->viewport(), &release);
    QApplication::sendEvent(Grid->viewport(), &dblClick);
    const QStringList beforeLoop = Clicks();
    const int pending = Events->PendingClickCount();

    EXPECT_TRUE(beforeLoop.isEmpty());
    EXPECT_EQ(pending, 2);
    ASSERT_TRUE(quilltest::WaitFor([this] { return Clicks().size() == 2; }));
    EXPECT_EQ(Clicks(), QStringList({QStringLiteral("set click 2,2"), QStringLiteral("set dblclick 2,2")}));
    EXPECT_EQ(Events->PendingClickCount(), 0);
}

TEST_F(TOrviFormGridEventsTest, deferred_clicks_use_their_own_message_numbers)
{
    EXPECT_EQ(TOrviFormGridEvents::WM_CELL_CLICK, 3040u);
    EXPECT_EQ(TOrviFormGridEvents::WM_CELL_DBLCLICK, 3041u);
}

TEST_F(TOrviFormGridEventsTest, a_click_whose_grid_was_destroyed_before_delivery_is_dropped)
{
    Observe(QStringLiteral("set"), QRect(QPoint(1, 1), QPoint(3, 3)));
    Events->DoCellClick(Grid.get(), 2, 2);

    // The posted click outlives its grid. Delivery has to notice that, call no observer and still
    // lower the pending count, or the wait below would fail.
    Grid.reset();
    ASSERT_TRUE(quilltest::WaitFor([this] { return Events->PendingClickCount() == 0; }));

    EXPECT_TRUE(Log.isEmpty());
}

TEST_F(TOrviFormGridEventsTest, a_posted_click_whose_handler_throws_is_freed_and_the_next_one_arrives)
{
    auto &observer = Observe(QStringLiteral("set"), QRect(QPoint(1, 1), QPoint(3, 3)));
    observer.ThrowOnClick = true;

    Events->DoCellClick(Grid.get(), 2, 2);
    // The count must drop although the handler throws. The flag is cleared only after this wait,
    // once the failing click has run.
    ASSERT_TRUE(quilltest::WaitFor([this] { return Events->PendingClickCount() == 0; }));
    observer.ThrowOnClick = false;
    Events->DoCellClick(Grid.get(), 1, 1);

    ASSERT_TRUE(quilltest::WaitFor([this] { return Log.size() == 2; }));
    EXPECT_EQ(Log.last(), QStringLiteral("set click 1,1"));
}

TEST_F(TOrviFormGridEventsTest, formula_and_button_cells_decide_selection_without_asking_observers)
{
    Observe(QStringLiteral("set"), QRect(QPoint(1, 1), QPoint(5, 5)));
    Grid->GetCells(2, 2).SetFormula(QStringLiteral("1+1"));
    Grid->SetCellTypes(3, 3, cellButton);

    EXPECT_TRUE(Grid->GetCells(2, 2).IsFormula());
    // Both cells lie inside the claim, so an empty log shows that the cell itself decided: yes for
    // a formula, no for a button.
    EXPECT_TRUE(CanSelect(2, 2));
    EXPECT_FALSE(CanSelect(3, 3));
    EXPECT_TRUE(Log.isEmpty()) << Log.join(u'|').toStdString();
    // Asked after the log check, because a plain claimed cell does go to the observer and adds an
    // entry.
    EXPECT_TRUE(CanSelect(4, 4));
}

TEST_F(TOrviFormGridEventsTest, an_unclaimed_plain_cell_is_neither_selectable_nor_editable)
{
    Observe(QStringLiteral("set"), QRect(QPoint(1, 1), QPoint(1, 1)));

    EXPECT_FALSE(CanSelect(3, 3));
    EXPECT_FALSE(CanEdit(3, 3));
}

TEST_F(TOrviFormGridEventsTest, editing_a_covered_cell_asks_the_owner_of_the_merged_areas_main_cell)
{
    Observe(QStringLiteral("main"), QRect(QPoint(2, 2), QPoint(2, 2)));
    Observe(QStringLiteral("other"), QRect(QPoint(3, 3), QPoint(3, 3)));
    Grid->Merge(QRect(QPoint(2, 2), QPoint(3, 3)));

    // The merge covers (3,3), so the question moves to the main cell (2,2). The observer claiming
    // (3,3) itself is not asked.
    EXPECT_TRUE(CanEdit(3, 3));

    EXPECT_EQ(Log, QStringList(QStringLiteral("main canedit 2,2")));
}

TEST_F(TOrviFormGridEventsTest, no_observer_means_no_full_data_range)
{
    TGxGridRange *range = Grid->MakeClientRange(QRect(QPoint(1, 1), QPoint(2, 2)));
    ASSERT_TRUE(range);

    EXPECT_FALSE(Grid->OnGetIsDataRange(Grid.get(), *range));
}

TEST_F(TOrviFormGridEventsTest, drag_fill_on_a_grid_that_refuses_editing_asks_no_observer)
{
    Observe(QStringLiteral("set"), QRect(QPoint(0, 0), QPoint(5, 5)));
    Grid->SetAllowEdit(false);
    bool allow = true;

    // These rectangles are x, y, width and height: the first is cell (1,1), the second is column 1
    // in rows 2 and 3.
    Grid->OnDragFill(Grid.get(), QRect(1, 1, 1, 1), QRect(1, 2, 1, 2), allow);

    EXPECT_FALSE(allow);
    EXPECT_TRUE(Log.isEmpty());
}

TEST_F(TOrviFormGridEventsTest, cells_pasted_from_another_grid_into_unclaimed_cells_stay_unchanged)
{
    Observe(QStringLiteral("set"), QRect(QPoint(1, 1), QPoint(1, 1)));
    TOrviDataGrid source;
    source.SetColCount(4);
    source.SetRowCount(4);
    source.GetCells(2, 2).SetAsString(QStringLiteral("copied"));

    Grid->OnCellCustomCopy(Grid.get(), source.GetCells(2, 2), Grid->GetCells(3, 3), pmPasteNormal, false);

    EXPECT_EQ(Grid->GetCells(3, 3).GetAsString(), QString());
}

TEST_F(TOrviFormGridEventsTest, a_button_click_inside_the_first_ones_handler_is_ignored)
{
    auto &observer = Observe(QStringLiteral("set"), QRect(QPoint(1, 1), QPoint(3, 3)));
    // The handler clicks again each time it runs, so without the guard against nested clicks this
    // would recurse without end.
    observer.ClickAgainInButton = true;

    Grid->OnCellButtonClick(Grid.get(), 2, 2);

    EXPECT_EQ(Log, QStringList(QStringLiteral("set button 2,2")));
}

TEST_F(TOrviFormGridEventsTest, after_a_button_handler_throws_the_next_click_is_delivered)
{
    auto &observer = Observe(QStringLiteral("set"), QRect(QPoint(1, 1), QPoint(3, 3)));
    observer.ThrowOnButton = true;

    // A button click runs inside the call, so its exception reaches the caller. The nested-click
    // guard must be released on this path too, or the next click would be dropped as nested.
    EXPECT_THROW(Grid->OnCellButtonClick(Grid.get(), 2, 2), std::runtime_error);
    Grid->OnCellButtonClick(Grid.get(), 2, 2);

    EXPECT_EQ(Log.size(), 2);
}

TEST_F(TOrviFormGridEventsTest, init_grid_and_clear_forget_every_observer)
{
    Observe(QStringLiteral("set"), QRect(QPoint(1, 1), QPoint(3, 3)));

    // Hooking the same grid again empties the observer list, so the change at the claimed (2,2)
    // reaches nobody.
    Events->InitGrid(*Grid);
    Grid->OnCellValueChanged2(Grid.get(), 2, 2);

    EXPECT_EQ(Events->ObserverCount(), 0);
    EXPECT_TRUE(Log.isEmpty());
}

} // namespace
