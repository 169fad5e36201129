/*
 * Checks the grid's behaviour without showing it: a test builds its own TGxCustomGrid, edits it
 * through public setters and compares counts, sizes, cells and events with fixed values. Event
 * handlers are lambdas that write to local vectors or flags, so the order and number of calls can
 * be compared too. GetCells creates a missing cell, whereas SeekCell and CellStorage only look,
 * and the checks on existence depend on that difference. Two helpers walk the storage to check
 * positions and count cells.
 */
#include "CellClassManager.h"
#include "Cells.h"
#include "Exception.h"
#include "GxCell.h"
#include "GxCustomGrid.h"
#include "GxGridRowColumn.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using TCoords = std::vector<QPoint>;

// Every existing cell sits where its storage holds it.
void ExpectCellsInPlace(const TGxCustomGrid &AGrid)
{
    // Reads the storage itself, since GetCells would create the cells being looked for. RowIfAny
    // may give null for a row without storage, and the inner loop condition then skips that row.
    const TCells &cells = AGrid.CellStorage();
    for (std::int32_t row = 0; row <= cells.HighBound(); ++row) {
        const TGqGridRow *storage = cells.RowIfAny(row);
        for (std::int32_t col = 0; storage && col <= storage->HighBound(); ++col) {
            if (const TGxCell *cell = storage->Cell(col)) {
                EXPECT_EQ(cell->GetCol(), col);
                EXPECT_EQ(cell->GetRow(), row);
            }
        }
    }
}

// Counts the cells that exist, not rows times columns. The outer ForAll visits stored rows and the
// inner one their cells; the comma expression raises the shared count and still returns 0. The
// cast relies on the storage holding TGqGridRow objects.
std::int32_t CellCount(const TGxCustomGrid &AGrid)
{
    std::int32_t count = 0;
    AGrid.CellStorage().ForAll([&count](int, TGxObject *ARow) {
        static_cast<TGqGridRow *>(ARow)->ForAll([&count](int, TGxObject *) { return ++count, 0; });
        return 0;
    });
    return count;
}

} // namespace

TEST(TGxCustomGrid, a_new_grid_has_its_defaults)
{
    TGxCustomGrid grid;

    EXPECT_EQ(grid.RowCount(), 5);
    EXPECT_EQ(grid.ColCount(), 5);
    EXPECT_EQ(grid.FixedRowCount(), 1);
    EXPECT_EQ(grid.FixedColCount(), 1);
    EXPECT_EQ(grid.GetColWidths(1), 73);
    EXPECT_EQ(grid.GetColWidths(0), 40);
    EXPECT_EQ(grid.GetRowHeights(1), 19);
    EXPECT_EQ(grid.GetRowHeights(0), 19);
    EXPECT_EQ(grid.Options().Bits(), 0x1D19u);
    EXPECT_EQ(grid.OptionsEx().Bits(), 0x0C00u);
    EXPECT_EQ(grid.CurColRow(), QPoint(1, 1));
    EXPECT_EQ(grid.TopLeftCoord(), QPoint(1, 1));
    EXPECT_EQ(grid.ViewLockCoord(), QPoint(1, 1));
    EXPECT_EQ(grid.HiddenColCount(), 0);
    EXPECT_EQ(CellCount(grid), 0);
    grid.SetRowCount(0);
    EXPECT_EQ(grid.RowCount(), 1);
}

TEST(TGxCustomGrid, fixed_rows_are_inserted_and_deleted_at_the_top)
{
    TGxCustomGrid grid;
    grid.GetCells(2, 1).SetAsInteger(7);

    // Going from 1 to 3 fixed rows inserts two rows, so the count becomes 5 + 2 = 7, and the cell
    // and the current position both shift from row 1 to row 3.
    grid.SetFixedRowCount(3);

    EXPECT_EQ(grid.RowCount(), 7);
    EXPECT_EQ(grid.GetCells(2, 3).GetAsInteger(), 7);
    EXPECT_EQ(grid.GetRowHeights(2), 19);
    EXPECT_EQ(grid.CurColRow(), QPoint(1, 3));
    ExpectCellsInPlace(grid);
    grid.SetFixedRowCount(1);
    EXPECT_EQ(grid.RowCount(), 5);
    EXPECT_EQ(grid.FixedRowCount(), 1);
    EXPECT_EQ(grid.GetCells(2, 1).GetAsInteger(), 7);
    ExpectCellsInPlace(grid);
}

TEST(TGxCustomGrid, column_counts_fire_only_when_raised_and_free_dropped_cells)
{
    TGxCustomGrid grid;
    std::vector<std::pair<std::int32_t, std::int32_t>> inserted;
    grid.OnInsertCol = [&](TGxCustomGrid *, std::int32_t AIndex, std::int32_t ACount) {
        inserted.emplace_back(AIndex, ACount);
    };

    grid.SetColCount(8);
    grid.GetCells(6, 1).SetAsInteger(1);
    grid.SetViewLockCol(6);
    // Drops columns 5 to 7 with the cell at column 6 and the view lock set there, which falls back
    // to column 1. The insert event stays silent, so the list keeps its single entry.
    grid.SetColCount(5);

    EXPECT_EQ(inserted, (std::vector<std::pair<std::int32_t, std::int32_t>>{{5, 3}}));
    TGxCell *cell = nullptr;
    // SeekCell is needed here, because GetCells would make the cell again and hide whether it was
    // freed.
    EXPECT_FALSE(grid.SeekCell(6, 1, cell));
    EXPECT_EQ(grid.ViewLockCol(), 1);
}

TEST(TGxCustomGrid, data_rows_set_the_row_count_with_the_extra_rows)
{
    TGxCustomGrid grid;
    grid.SetExtendDataRows(2);

    // 10 data rows + 1 fixed row + 2 extra rows = 13. The later -1 leaves that total alone, and
    // reading back gives 13 - 1 = 12, since the extra rows then count as data rows.
    grid.SetDataRowCount(10);
    const std::int32_t rows = grid.RowCount();
    grid.SetDataRowCount(-1);

    EXPECT_EQ(rows, 13);
    EXPECT_EQ(grid.RowCount(), 13);
    EXPECT_EQ(grid.GetDataRowCount(), 12);
}

TEST(TGxCustomGrid, cells_are_made_once_and_only_when_asked_for)
{
    TGxCustomGrid grid;
    TGxCell *seen = nullptr;
    const bool foundBefore = grid.SeekCell(2, 2, seen);

    TGxCell &first = grid.GetCells(2, 2);
    TGxCell &again = grid.GetCells(2, 2);
    // Clear(false) keeps the cell objects, so a reference taken before it still matches what
    // SeekCell finds afterwards.
    grid.Clear(false);

    EXPECT_FALSE(foundBefore);
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(CellCount(grid), 1);
    EXPECT_TRUE(grid.SeekCell(2, 2, seen));
    EXPECT_EQ(seen, &first);
}

TEST(TGxCustomGrid, a_refused_clear_clears_nothing_and_reports_no_end)
{
    TGxCustomGrid grid;
    grid.GetCells(1, 1).SetAsInteger(3);
    bool allow = false, afterFired = false;
    // The handler reads the flag by reference, so it refuses the first clear and permits the
    // second.
    grid.OnBeforeClear = [&](TGxCustomGrid *, const QRect &, bool &AAllow) { AAllow = allow; };
    grid.OnAfterClear = [&](TGxCustomGrid *, const QRect &) { afterFired = true; };

    grid.Clear(false);
    const bool keptValue = !grid.GetCells(1, 1).IsEmpty();
    allow = true;
    grid.Clear(false);

    EXPECT_TRUE(keptValue);
    EXPECT_TRUE(afterFired);
    EXPECT_TRUE(grid.GetCells(1, 1).IsEmpty());
}

TEST(TGxCustomGrid, an_extra_end_update_keeps_the_lock_at_zero)
{
    TGxCustomGrid grid;
    // Were the lock to drop to -1 here, the following BeginUpdate would only bring it to 0 and
    // IsUpdating would be false.
    grid.EndUpdate();
    grid.BeginUpdate();

    EXPECT_TRUE(grid.IsUpdating());
    grid.EndUpdate();
    EXPECT_FALSE(grid.IsUpdating());
}

TEST(TGxCustomGrid, a_refused_current_change_keeps_the_current_cell)
{
    TGxCustomGrid grid;
    TCoords changed;
    bool allow = false;
    grid.OnCurrentChanging = [&](TGxCustomGrid *, const QPoint &, bool &AAllow) { AAllow = allow; };
    // Setting this handler reports the current cell at once, which is where the first expected
    // entry (1, 1) comes from. The refused move to column 3 adds none, and the permitted move to
    // row 2 adds (1, 2).
    grid.SetOnCurrentChanged([&](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) {
        changed.emplace_back(ACol, ARow);
    });

    grid.SetCurCol(3);
    const QPoint refused = grid.CurColRow();
    allow = true;
    grid.SetCurRow(2);

    EXPECT_EQ(refused, QPoint(1, 1));
    EXPECT_EQ(grid.CurColRow(), QPoint(1, 2));
    EXPECT_EQ(changed, (TCoords{{1, 1}, {1, 2}}));
    EXPECT_EQ(grid.ActiveCell(), &grid.GetCells(1, 2));
}

TEST(TGxCustomGrid, a_protected_grid_selects_cells_by_their_lock)
{
    struct TCase
    {
        const char *Name;
        bool Protected;
        TGridOptionsEx Options;
        bool Becomes;
    };
    // The cell at (2, 2) is left as created and behaves as unlocked: under protection it becomes
    // current with goxCanSelectUnLocked, and without protection no option is needed.
    const TCase cases[] = {
        {"unlocked refused", true, TGridOptionsEx{goxCanSelectLocked}, false},
        {"unlocked allowed", true, TGridOptionsEx{goxCanSelectUnLocked}, true},
        {"unprotected", false, TGridOptionsEx{}, true},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        TGxCustomGrid grid;
        grid.SetIsProtected(c.Protected);
        grid.SetOptionsEx(c.Options);

        grid.Selection().SetCurrent(QPoint(2, 2));

        EXPECT_EQ(grid.CurColRow() == QPoint(2, 2), c.Becomes);
    }
}

TEST(TGxCustomGrid, assigning_the_current_changed_event_reports_at_once_unless_loading)
{
    TGxCustomGrid grid;
    TCoords reported;
    const auto handler = [&](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) { reported.emplace_back(ACol, ARow); };

    grid.SetOnCurrentChanged(handler);
    grid.BeginLoading();
    // While loading, assigning the handler reports nothing, and EndLoading does not make up for
    // it.
    grid.SetOnCurrentChanged(handler);
    grid.EndLoading();

    EXPECT_EQ(reported, (TCoords{{1, 1}}));
}

TEST(TGxCustomGrid, value_changes_reach_events_for_client_cells_only)
{
    TGxCustomGrid grid;
    std::vector<QString> log;
    grid.OnCellValueChanged = [&](TGxCell *ACell) { log.push_back(QStringLiteral("1:%1").arg(ACell->GetRow())); };
    grid.OnCellValueChanged2 = [&](TGxCustomGrid *, std::int32_t, std::int32_t ARow) {
        log.push_back(QStringLiteral("2:%1").arg(ARow));
    };

    grid.GetCells(1, 0).SetAsInteger(1);
    // Row 0 above is fixed and raises no event. This client cell raises both, OnCellValueChanged
    // first, which sets the order in the log.
    grid.GetCells(1, 2).SetAsInteger(1);
    grid.BeginLoading();
    grid.GetCells(1, 3).SetAsInteger(1);
    grid.EndLoading();

    EXPECT_EQ(log, (std::vector<QString>{QStringLiteral("1:2"), QStringLiteral("2:2")}));
}

TEST(TGxCustomGrid, an_automatic_row_count_takes_in_a_changed_row)
{
    TGxCustomGrid grid;
    grid.SetRowCount(10);
    grid.SetAutoRowCount(true);

    // Row 20 lies past the 10 rows, yet its cell can be asked for; the change extends the count to
    // 20 + 1 = 21.
    grid.GetCells(1, 20).SetAsInteger(5);

    EXPECT_EQ(grid.RowCount(), 21);
}

TEST(TGxCustomGrid, the_wide_text_event_wins)
{
    TGxCustomGrid grid;
    std::vector<QString> calls;
    grid.OnGetCellText = [&](TGxCustomGrid *, const QPoint &, QString &, bool) { calls.push_back(QStringLiteral("plain")); };
    grid.OnGetCellTextW = [&](TGxCustomGrid *, const QPoint &, QString &AValue, bool) {
        calls.push_back(QStringLiteral("wide"));
        AValue = QStringLiteral("shown");
    };

    const QString text = grid.GetCells(1, 1).GetText();

    EXPECT_EQ(text, QStringLiteral("shown"));
    EXPECT_EQ(calls, (std::vector<QString>{QStringLiteral("wide")}));
}

TEST(TGxCustomGrid, cells_stay_in_place_through_structural_edits)
{
    TGxCustomGrid grid;
    grid.SetRowCount(8);
    grid.SetColCount(8);
    for (std::int32_t i = 1; i < 7; ++i)
        grid.GetCells(i, i).SetAsInteger(i);
    const std::vector<std::function<void()>> edits = {
        [&] { grid.InsertRow(2, 2, false); },
        [&] { grid.DeleteRow(3, 2); },
        [&] { grid.InsertCol(1, 3); },
        [&] { grid.DeleteCol(2, 2); },
        [&] { grid.MoveRow(2, 5); },
        [&] { grid.MoveCol(5, 1); },
        [&] { grid.MoveCol(1, 6); },
    };
    // The edits pile up on one grid, so a step starts from the layout the previous one left, and
    // reordering them changes what is tested.
    for (std::size_t step = 0; step < edits.size(); ++step) {
        SCOPED_TRACE(step);

        edits[step]();

        ExpectCellsInPlace(grid);
    }
    EXPECT_EQ(CellCount(grid), 6);
}

TEST(TGxCustomGrid, a_new_default_row_height_changes_only_rows_at_the_old_one)
{
    TGxCustomGrid grid;
    grid.SetDefaultRowHeight(20);
    // Set by hand to the current default. The new default goes by the height a row has, so row 2
    // follows to 24 like row 4, which was never set, while row 3 at 30 is kept.
    grid.SetRowHeights(2, 20);
    grid.SetRowHeights(3, 30);

    grid.SetDefaultRowHeight(24);

    EXPECT_EQ(grid.GetRowHeights(2), 24);
    EXPECT_EQ(grid.GetRowHeights(3), 30);
    EXPECT_EQ(grid.GetRowHeights(4), 24);
    EXPECT_EQ(grid.GetRowHeights(0), 19);
}

TEST(TGxCustomGrid, a_moved_column_takes_its_width_and_registration)
{
    TGxCustomGrid grid;
    grid.SetColWidths(2, 55);
    grid.GetColumns(2).ColName = QStringLiteral("second");
    std::vector<std::pair<std::int32_t, std::int32_t>> moved;
    grid.OnColMoved = [&](TGxCustomGrid *, std::int32_t AFrom, std::int32_t ATo) { moved.emplace_back(AFrom, ATo); };

    // Column 2 goes to 4 while columns 3 and 4 close up to 2 and 3, so index 2 now has the default
    // width 73.
    grid.MoveCol(2, 4);

    EXPECT_EQ(grid.GetColWidths(4), 55);
    EXPECT_EQ(grid.GetColWidths(2), 73);
    EXPECT_EQ(grid.GetColumns(4).ColName, QStringLiteral("second"));
    EXPECT_EQ(grid.GetColumns(4).ColIndex(), 4);
    EXPECT_EQ(moved, (std::vector<std::pair<std::int32_t, std::int32_t>>{{2, 4}}));
}

TEST(TGxCustomGrid, hiding_the_left_column_scrolls_on_and_counts_it)
{
    TGxCustomGrid grid;
    grid.SetColCount(8);

    grid.SetColWidths(1, 0);
    const std::int32_t left = grid.LeftCol();
    const std::int32_t hidden = grid.HiddenColCount();
    grid.SetColWidths(1, 40);

    EXPECT_EQ(left, 2);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(grid.HiddenColCount(), 0);
}

TEST(TGxCustomGrid, column_visibility_keeps_the_width_without_changing_events)
{
    TGxCustomGrid grid;
    grid.SetColWidths(3, 80);
    int changing = 0;
    std::vector<std::int32_t> changed;
    grid.OnColWidthChanging = [&](TGxCustomGrid *, std::int32_t, std::int32_t, bool &) { ++changing; };
    grid.OnColWidthChange = [&](TGxCustomGrid *, std::int32_t, std::int32_t AWidth) { changed.push_back(AWidth); };

    grid.SetColVisible(3, false);
    const std::int32_t hiddenWidth = grid.GetColWidths(3);
    grid.SetColVisible(3, true);
    // The width is already 80, so setting it again fires neither event; otherwise changing would
    // be 1 and the list would have a third entry.
    grid.SetColWidths(3, 80);

    EXPECT_EQ(hiddenWidth, 0);
    EXPECT_EQ(grid.GetColWidths(3), 80);
    EXPECT_EQ(changing, 0);
    EXPECT_EQ(changed, (std::vector<std::int32_t>{0, 80}));
}

TEST(TGxCustomGrid, a_refused_width_change_keeps_everything)
{
    TGxCustomGrid grid;
    grid.OnColWidthChanging = [](TGxCustomGrid *, std::int32_t, std::int32_t, bool &AAllow) { AAllow = false; };

    grid.SetColWidths(2, 0);

    EXPECT_EQ(grid.GetColWidths(2), 73);
    EXPECT_EQ(grid.HiddenColCount(), 0);
}

TEST(TGxCustomGrid, several_rows_take_one_custom_height)
{
    TGxCustomGrid grid;
    grid.SetRowCount(10);

    // Start row 2 and count 3 cover rows 2, 3 and 4; the loop also looks at rows 1 and 5 to catch
    // a range that is too long.
    grid.SetMultiRowHeight(2, 3, 25, true);

    for (std::int32_t row = 1; row <= 5; ++row) {
        SCOPED_TRACE(row);
        const bool inside = row >= 2 && row <= 4;
        EXPECT_EQ(grid.GetRowHeights(row), inside ? 25 : 19);
        // RowIfAny comes first so that GetRowObject is called only for a row that has storage.
        EXPECT_EQ(grid.CellStorage().RowIfAny(row) && grid.GetRowObject(row).HasOption(roCustomHeight), inside);
    }
}

TEST(TGxCustomGrid, moves_refuse_merged_regions_before_anything_moves)
{
    TGxCustomGrid grid;
    grid.SetRowCount(10);
    // QRect corners are inclusive: this region covers columns 2 to 3 and rows 2 to 3 and gets
    // index 0, the next one index 1.
    grid.Merge(QRect(QPoint(2, 2), QPoint(3, 3)));
    grid.Merge(QRect(QPoint(1, 6), QPoint(2, 6)));
    grid.GetCells(4, 3).SetValue(QStringLiteral("moved?"));
    const QString refused = QStringLiteral("该操作不允许有合并单元格");
    // Runs the move and hands back the exception text, or an empty string if nothing was thrown,
    // which cannot equal the expected message.
    const auto message = [](auto AMove) {
        try {
            AMove();
        } catch (const EPlainError &AError) {
            return AError.Message();
        }
        return QString();
    };

    EXPECT_EQ(message([&] { grid.MoveRow(3, 8); }), refused);
    EXPECT_EQ(message([&] { grid.MoveCol(3, 1); }), refused);
    EXPECT_EQ(message([&] { grid.MoveCol(1, 4); }), refused); // a one-row region counts for columns
    EXPECT_EQ(grid.GetCells(4, 3).GetText(), QStringLiteral("moved?"));
    EXPECT_EQ(grid.MoveRow(6, 8), 8); // a one-row region moves with its row
    EXPECT_EQ(grid.GetMergedRange(1), QRect(QPoint(1, 8), QPoint(2, 8)));
    EXPECT_EQ(grid.MoveRow(5, 5), 5);
}
