/*
 * Checks the helpers that walk over a grid's selected rows and cells, and those that read, move,
 * lock, colour and border them. The walks call a procedure for each row, and its answer decides
 * whether DoSthInGridRow goes on, while ForAllRow goes through to the end. Rows are collected
 * before the first call, so a procedure may change the selection. Much of the rest concerns merged
 * cells, which count once and are stepped over whole, and rows whose Data pointer marks them as
 * holding a record. Each test starts from the same small grid, where row 0 and column 0 are fixed.
 */
#include "OrviGridHelper.h"

#include "../../../sheet/grid/tests/GxPinnedScreenTest.h"
#include "../../files/tests/FormsTestKit.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxCustomGrid.h"
#include "GxDataGridColumn.h"
#include "GxGridRowColumn.h"
#include "GxGridSelection.h"
#include "GxGridStyle.h"

#include <gtest/gtest.h>

namespace {

// A grid of 6 columns and 8 rows (fixed ones included), rows 20 and
// columns 80 pixels, each client cell of column 1 naming its row.
class TOrviGridHelperTest : public TGxPinnedScreenTest
{
protected:
    void SetUp() override
    {
        // This override replaces the base version, so the base has to be called by hand, and it
        // comes before the grid is touched.
        TGxPinnedScreenTest::SetUp();
        Grid.SetDefaultRowHeight(20);
        Grid.SetDefaultColWidth(80);
        Grid.SetColCount(6);
        Grid.SetRowCount(8);
        for (int row = 1; row < Grid.RowCount(); ++row)
            Grid.GetCells(1, row).SetText(QStringLiteral("r%1").arg(row));
    }

    // Rows 5 to 5 first, then rows 3 to 4 (the primary range).
    void SelectFiveThenThreeToFour()
    {
        // The arguments go column, row, column, row. The range added afterwards comes ahead of
        // this primary one in selection order.
        Grid.SelectRange(1, 3, 2, 4);
        Grid.Selection().AddRange(QRect(QPoint(1, 5), QPoint(2, 5)));
    }
    QStringList Column1() const
    {
        QStringList texts;
        for (int row = 1; row < Grid.RowCount(); ++row) {
            TGxCell *cell = nullptr;
            // A row without a cell gives an empty text, so the list keeps one entry per client row
            // and positions stay comparable.
            texts << (Grid.SeekCell(1, row, cell) ? cell->GetText() : QString());
        }
        return texts;
    }

    TGxCustomGrid Grid;
};

// One call of a procedure: the row it got and whether the grid was inside an update bracket then.
// The defaulted comparison lets whole visit lists be compared at once.
struct TVisit
{
    std::int32_t Row;
    bool Updating;
    bool operator==(const TVisit &) const = default;
};

} // namespace

TEST_F(TOrviGridHelperTest, rows_go_descending_inside_one_bracket_or_ascending_without_one)
{
    SelectFiveThenThreeToFour();
    std::vector<TVisit> visits;
    const auto record = [&](TGxCustomGrid &AGrid, std::int32_t ARow) {
        visits.push_back({ARow, AGrid.IsUpdating()});
        return true;
    };

    // The last argument chooses ascending order. Descending runs inside an update bracket, which
    // must be closed again afterwards, and going from the bottom up means that deleting a row does
    // not shift the rows still to come.
    EXPECT_TRUE(TGridBaseImp::DoSthInGridRow(Grid, record, false));
    EXPECT_FALSE(Grid.IsUpdating());
    EXPECT_TRUE(TGridBaseImp::DoSthInGridRow(Grid, record, true));

    EXPECT_EQ(visits, (std::vector<TVisit>{
                          {5, true}, {4, true}, {3, true}, {3, false}, {4, false}, {5, false}}));
}

TEST_F(TOrviGridHelperTest, a_procedure_answering_false_stops_the_walk)
{
    SelectFiveThenThreeToFour();
    std::vector<std::int32_t> rows;

    const bool result = TGridBaseImp::DoSthInGridRow(
        Grid, [&](TGxCustomGrid &, std::int32_t ARow) {
            rows.push_back(ARow);
            // The false for row 4 ends the walk, so row 3 is not reached and the whole call
            // answers false.
            return ARow != 4;
        },
        false);

    EXPECT_FALSE(result);
    EXPECT_EQ(rows, (std::vector<std::int32_t>{5, 4}));
}

TEST_F(TOrviGridHelperTest, for_all_row_visits_every_row_and_answers_the_last_result)
{
    SelectFiveThenThreeToFour();
    std::vector<std::int32_t> rows;
    // Answers false for the first row and true afterwards. ForAllRow still visits 3, 4 and 5 and
    // returns true, because the last answer counts.
    const auto falseOnFirst = [&](TGxCustomGrid &, std::int32_t ARow) {
        rows.push_back(ARow);
        return rows.size() > 1;
    };

    EXPECT_TRUE(TGridBaseImp::ForAllRow(Grid, falseOnFirst, true));
    EXPECT_EQ(rows, (std::vector<std::int32_t>{3, 4, 5}));
    rows.clear();
    EXPECT_FALSE(TGridBaseImp::ForAllRow(Grid, [&](TGxCustomGrid &, std::int32_t) { return false; }, false));
}

TEST_F(TOrviGridHelperTest, selected_rows_keep_selection_order_without_duplicates)
{
    // The two ranges overlap in row 5. The added range gives 5 and 6 first, and the primary one
    // then adds just 3 and 4.
    Grid.SelectRange(1, 3, 2, 5);
    Grid.Selection().AddRange(QRect(QPoint(1, 5), QPoint(1, 6)));
    // The 99 must be gone afterwards, which shows that the list is emptied before it is filled.
    std::vector<std::int32_t> rows{99};
    std::vector<std::int32_t> filtered;

    TGridBaseImp::GetSelectRows(Grid, rows);
    // The filter drops even rows and keeps the order, so 5, 6, 3, 4 becomes 5, 3.
    TGridBaseImp::GetSelectRows(Grid, filtered, [](TGxCustomGrid &, std::int32_t ARow) { return ARow % 2 == 1; });

    EXPECT_EQ(rows, (std::vector<std::int32_t>{5, 6, 3, 4}));
    EXPECT_EQ(filtered, (std::vector<std::int32_t>{5, 3}));
}

TEST_F(TOrviGridHelperTest, an_iteration_inside_a_procedure_leaves_the_outer_one_intact)
{
    SelectFiveThenThreeToFour();
    std::vector<std::int32_t> outer, inner;

    TGridBaseImp::DoSthInGridRow(
        Grid, [&](TGxCustomGrid &AGrid, std::int32_t ARow) {
            outer.push_back(ARow);
            // The selection that started the outer walk is thrown away here. The outer walk still
            // goes on to 4 and 3, while each inner walk sees the new selection of row 1.
            AGrid.Selection().ClearRanges();
            AGrid.SelectRange(1, 1, 1, 1);
            return TGridBaseImp::DoSthInGridRow(
                AGrid, [&](TGxCustomGrid &, std::int32_t AInner) {
                    inner.push_back(AInner);
                    return true;
                },
                true);
        },
        false);

    EXPECT_EQ(outer, (std::vector<std::int32_t>{5, 4, 3}));
    EXPECT_EQ(inner, (std::vector<std::int32_t>{1, 1, 1}));
}

TEST_F(TOrviGridHelperTest, selection_cells_cross_every_selected_row_with_every_selected_column)
{
    // The selected cells are (1, 1) and (3, 2), but the walk takes rows 1 and 2 times columns 1
    // and 3. It therefore also visits (3, 1) and (1, 2), which are not selected.
    Grid.SelectRange(1, 1, 1, 1);
    Grid.Selection().AddRange(QRect(QPoint(3, 2), QPoint(3, 2)));
    std::vector<QPoint> cells;

    const bool result = TGridBaseImp::ForAll(
        Grid, [&](TGxCustomGrid &, std::int32_t ARow, std::int32_t ACol) {
            // The procedure gets the row before the column, the reverse of QPoint.
            cells.emplace_back(ACol, ARow);
            return true;
        },
        true);

    EXPECT_TRUE(result);
    EXPECT_EQ(cells, (std::vector<QPoint>{{1, 1}, {3, 1}, {1, 2}, {3, 2}}));
}

TEST_F(TOrviGridHelperTest, statistics_give_average_count_and_sum_then_a_blank)
{
    Grid.GetCells(2, 1).SetAsFloat(1);
    Grid.GetCells(2, 2).SetAsFloat(2);
    // The text raises the count to 3 but stays out of the average, which is (1 + 2) / 2 = 1.5.
    Grid.GetCells(2, 3).SetText(QStringLiteral("x"));

    Grid.SelectRange(2, 1, 2, 3);
    const QString three = TOrviGridHelper::StatSelectInfo(Grid, false);
    // A single cell gives no statistics, just the blank that ends the other texts too.
    Grid.SelectRange(2, 1, 2, 1);
    const QString one = TOrviGridHelper::StatSelectInfo(Grid, false);
    Grid.SelectRange(1, 1, 1, 2);
    const QString texts = TOrviGridHelper::StatSelectInfo(Grid, false);

    EXPECT_EQ(three, "平均值: 1.5  计数: 3  求和: 3 ");
    EXPECT_EQ(one, " ");
    EXPECT_EQ(texts, "计数: 2 ");
}

TEST_F(TOrviGridHelperTest, statistics_count_a_merged_cell_once_and_skip_hidden_rows)
{
    // The merge spans two selected columns but counts as one cell with the value 4.
    Grid.Merge(QRect(QPoint(2, 1), QPoint(3, 1)));
    Grid.GetCells(2, 1).SetAsFloat(4);
    Grid.GetCells(2, 2).SetAsFloat(6);
    Grid.GetCells(2, 3).SetAsFloat(100);
    Grid.SetRowVisible(3, false);
    Grid.SelectRange(2, 1, 3, 3);

    // Without hidden rows this is (4 + 6) / 2 = 5. The flag in the next check brings hidden row 3
    // back in: 110 / 3, with a count of 3.
    EXPECT_EQ(TOrviGridHelper::StatSelectInfo(Grid, false), "平均值: 5  计数: 2  求和: 10 ");
    EXPECT_EQ(TOrviGridHelper::StatSelectInfo(Grid, true), "平均值: 36.6666666666667  计数: 3  求和: 110 ");
}

TEST_F(TOrviGridHelperTest, moving_rows_down_stops_before_the_last_row)
{
    // Row 7 is the last one and must keep its place, so a selection that ends in row 6 cannot move
    // down and nothing changes.
    Grid.SelectRange(1, 5, 1, 6);
    TOrviGridHelper::MoveSelectionRowDown(Grid);
    EXPECT_EQ(Column1(), QStringList({"r1", "r2", "r3", "r4", "r5", "r6", "r7"}));

    // Moving rows 2 and 3 down lifts r4 above them, and the selection follows to rows 3 and 4, so
    // the move up below restores the start.
    Grid.SelectRange(1, 2, 1, 3);
    TOrviGridHelper::MoveSelectionRowDown(Grid);
    EXPECT_EQ(Column1(), QStringList({"r1", "r4", "r2", "r3", "r5", "r6", "r7"}));
    EXPECT_EQ(Grid.Selection().Bounds(), QRect(QPoint(1, 3), QPoint(1, 4)));

    TOrviGridHelper::MoveSelectionRowUp(Grid);
    EXPECT_EQ(Column1(), QStringList({"r1", "r2", "r3", "r4", "r5", "r6", "r7"}));
    EXPECT_EQ(Grid.Selection().Bounds(), QRect(QPoint(1, 2), QPoint(1, 3)));
}

TEST_F(TOrviGridHelperTest, the_paste_mode_becomes_values_as_text)
{
    TGridBaseImp::SetGridPasteValueMode(Grid);

    EXPECT_EQ(Grid.DefaultPasteMode(), pmPasteValue);
    EXPECT_EQ(Grid.DefaultPasteFormat(), pfText);
}

TEST_F(TOrviGridHelperTest, rows_with_data_are_coloured_by_odd_and_even)
{
    // Its address merely marks a row as having data. The tests do not look at the value.
    int record = 0;
    Grid.GetRowObject(1).Data = &record;
    Grid.GetRowObject(2).Data = &record;
    // The colours start at a marker value, because the handler must leave the colour alone for a
    // row without data, as row 3 shows.
    TColor odd = 7, even = 7, plain = 7;

    TGridBaseImp::EventGridCellGetColor(&Grid, QPoint(1, 1), odd);
    TGridBaseImp::EventGridCellGetColor(&Grid, QPoint(1, 2), even);
    TGridBaseImp::EventGridCellGetColor(&Grid, QPoint(1, 3), plain);

    EXPECT_EQ(odd, 0x00FFEEEEu);
    EXPECT_EQ(even, 0x00FFDDDFu);
    EXPECT_EQ(plain, 7u);
}

TEST_F(TOrviGridHelperTest, row_data_decides_new_rows_deletion_and_clearing)
{
    int record = 0;
    Grid.GetRowObject(1).Data = &record;
    Grid.GetRowObject(2).Data = &record;
    Grid.GetCells(1, 1).GetStyle().SetLocked(true);
    // Rows 3 and 4 have no data, so there is nothing to delete. In the next selection row 2 has
    // data, and one such row is enough.
    Grid.SelectRange(1, 3, 1, 4);
    const bool withoutData = TGridBaseImp::CheckSelectDataCanDele(Grid);
    Grid.SelectRange(1, 2, 1, 4);
    const bool withData = TGridBaseImp::CheckSelectDataCanDele(Grid);
    // Rows 1 and 2 are taken, so row 3 is the first free one. This has to be asked before
    // ClearGrid drops the data pointers.
    const std::int32_t newRow = TGridBaseImp::GetNewDataRow(Grid);
    // Editing is off and cell (1, 1) is locked, yet clearing must still work and leave editing off
    // afterwards.
    Grid.SetAllowEdit(false);

    TGridBaseImp::ClearGrid(Grid);

    EXPECT_FALSE(withoutData);
    EXPECT_TRUE(withData);
    EXPECT_EQ(newRow, 3);
    EXPECT_FALSE(Grid.AllowEdit());
    EXPECT_EQ(Grid.GetRowObject(1).Data, nullptr);
    EXPECT_TRUE(Grid.GetCells(1, 1).GetText().isEmpty());
    EXPECT_EQ(TGridBaseImp::GetNewDataRow(Grid), 1);
}

TEST_F(TOrviGridHelperTest, keep_load_without_data_leaves_one_row)
{
    int record = 0;

    EXPECT_FALSE(TGridBaseImp::CheckIsKeepLoad(Grid, &record));
    EXPECT_EQ(Grid.RowCount(), 8);
    // A null record means there is nothing to load: the answer is true and the grid shrinks to a
    // single row. With a record the rows stay as they are.
    EXPECT_TRUE(TGridBaseImp::CheckIsKeepLoad(Grid, nullptr));
    EXPECT_EQ(Grid.RowCount(), 1);
    EXPECT_FALSE(Grid.IsUpdating());
}

TEST_F(TOrviGridHelperTest, a_row_is_empty_when_its_texts_are_blank_up_to_the_end_column)
{
    Grid.GetCells(3, 2).SetText(QStringLiteral("  "));
    Grid.GetCells(4, 2).SetText(QStringLiteral("x"));
    // SetUp wrote "r2" here, which would make the row count as filled.
    Grid.GetCells(1, 2).SetText(QString());

    // The end column 3 is included, and two spaces count as blank. Without an end column the walk
    // reaches the "x" in column 4.
    EXPECT_TRUE(TGridBaseImp::IsGridRowValueEmpty(Grid, 2, 3));
    EXPECT_FALSE(TGridBaseImp::IsGridRowValueEmpty(Grid, 2));
}

TEST_F(TOrviGridHelperTest, save_check_turns_true_once_values_differ)
{
    bool tag = false;

    EXPECT_FALSE(TGridBaseImp::SaveChecek(tag, QStringLiteral("a"), QStringLiteral("a")));
    EXPECT_TRUE(TGridBaseImp::SaveChecek(tag, QStringLiteral("a"), QStringLiteral("A")));
    // The values are equal, but the flag was already set by the call before and stays true, so one
    // flag can gather the result of many comparisons.
    EXPECT_TRUE(TGridBaseImp::SaveChecek(tag, 1, 1));
    bool numbers = false, variants = false;
    EXPECT_TRUE(TGridBaseImp::SaveChecek(numbers, 1.0, 1.5));
    EXPECT_TRUE(TGridBaseImp::SaveChecek(variants, QVariant(1), QVariant(1)));
}

TEST_F(TOrviGridHelperTest, cell_values_go_in_one_after_another)
{
    std::int32_t col = 1;

    // The column is passed by reference and moves on by one with each value, so three calls
    // starting at 1 leave it at 4.
    TGridBaseImp::SetGridCellValue(Grid, col, 7, QStringLiteral("a"));
    TGridBaseImp::SetGridCellValue(Grid, col, 7, 2.25);
    TGridBaseImp::SetGridCellValue(Grid, col, 7, std::int32_t(3));

    EXPECT_EQ(col, 4);
    EXPECT_EQ(Grid.GetCells(1, 7).GetText(), "a");
    EXPECT_EQ(Grid.GetCells(2, 7).GetStyle().FormatString(), "0.#");
    // The format "0.#" shows one decimal, so 2.25 is rounded up to 2.3.
    EXPECT_EQ(Grid.GetCells(2, 7).GetText(), "2.3");
    EXPECT_EQ(Grid.GetCells(3, 7).GetText(), "3");
}

TEST_F(TOrviGridHelperTest, the_no_value_hint_spans_the_first_row_and_hides_the_second)
{
    TGridBaseImp::SetGirdNoValueHint(Grid, 2, 4, QStringLiteral("没有数据"));

    // Three rows remain of the eight: the fixed row, the hint merged over columns 1 to 4, and the
    // hidden row 2.
    EXPECT_EQ(Grid.RowCount(), 3);
    EXPECT_EQ(Grid.GetCellBounds(Grid.GetCells(1, 1)), QRect(QPoint(1, 1), QPoint(4, 1)));
    EXPECT_EQ(Grid.GetCells(1, 1).GetText(), "没有数据");
    EXPECT_FALSE(Grid.GetRowVisible(2));
}

TEST_F(TOrviGridHelperTest, locks_and_text_formats_go_on_column_and_row_styles)
{
    TOrviIndexSet cols;
    // The set is addressed by column number, so this bit stands for column 4.
    cols.set(4);

    // Both ends of the range are included. The lock goes on the column style, not on single cells.
    TGridBaseImp::SetGridColsLockCell(Grid, 2, 3);
    TGridBaseImp::SetGridColsStringCell(Grid, cols);
    TGridBaseImp::SetGridRowsLockCell(Grid, 6, 6);

    EXPECT_FALSE(Grid.GetColumns(1).Style().Locked());
    EXPECT_TRUE(Grid.GetColumns(2).Style().Locked());
    EXPECT_TRUE(Grid.GetColumns(3).Style().Locked());
    EXPECT_EQ(Grid.GetColumns(4).Style().FormatString(), "@");
    EXPECT_TRUE(Grid.GetRowObject(6).Style().Locked());
}

TEST(TOrviGridHelperColumns, a_missing_column_is_minus_one_or_raises)
{
    TGxCustomDataGrid grid;
    grid.SetColCount(4);
    grid.Columns(2).ColName = QStringLiteral("Price");

    // The name is found without regard to case. The last argument decides whether a missing column
    // raises an error or gives -1.
    EXPECT_EQ(TOrviGridHelper::GetColumnColIndex(grid, QStringLiteral("price"), false), 2);
    EXPECT_EQ(TOrviGridHelper::GetColumnColIndex(grid, QStringLiteral("x"), false), -1);
    EXPECT_EQ(formstest::RaisedMessage([&] { TOrviGridHelper::GetColumnColIndex(grid, QStringLiteral("x"), true); }),
              "未能找到表格的列[x]");
}

TEST_F(TOrviGridHelperTest, neighbours_and_column_counts_step_over_merged_cells)
{
    Grid.Merge(QRect(QPoint(2, 2), QPoint(3, 3)));

    EXPECT_EQ(TOrviGridHelper::GetRightCol(Grid, 2, 2), 4);
    EXPECT_EQ(TOrviGridHelper::GetLeftCol(Grid, 4, 3), 2);
    EXPECT_EQ(TOrviGridHelper::GetUndersideRow(Grid, 2, 3), 4);
    // The row helpers take the row first. Row 3 above belongs to the merge, so the answer is its
    // top row 2.
    EXPECT_EQ(TOrviGridHelper::GetUpsideRow(Grid, 4, 2), 2);
    // Columns 1 to 5 count as four, because the merge over columns 2 and 3 counts once.
    EXPECT_EQ(TOrviGridHelper::GetColCount(Grid, QRect(QPoint(1, 2), QPoint(5, 2))), 4);
}

TEST_F(TOrviGridHelperTest, a_border_copy_onto_a_merge_takes_the_outer_sides)
{
    TGxCell &source = Grid.GetCells(1, 6);
    source.GetStyle().SetBorder(gbLeft, gbsThin, clRed);
    source.GetStyle().SetBorder(gbBottom, gbsMedium, clBlue);
    source.GetStyle().SetBorder(gbRight, gbsDouble, clGreen);
    source.GetStyle().SetBorder(gbDiagonalUp, gbsHair, clBlack);
    Grid.Merge(QRect(QPoint(2, 1), QPoint(3, 2)));
    TGxCell &dest = Grid.GetCells(2, 1);
    // The source has no top border, so this one must disappear: a copy replaces sides rather than
    // adding to them.
    dest.GetStyle().SetBorder(gbTop, gbsThick, clRed);

    TOrviGridHelper::CopyCellBorderStyle(dest, source);

    // A side of the merge belongs to more than one cell: the left one to both cells of column 2,
    // and the bottom one below to both cells of row 2. The diagonal is checked on the main cell.
    for (const QPoint at : {QPoint(2, 1), QPoint(2, 2)}) {
        SCOPED_TRACE(at.y());
        EXPECT_EQ(Grid.GetCells(at.x(), at.y()).GetStyle().GetBorderStyle(gbLeft), gbsThin);
        EXPECT_EQ(Grid.GetCells(at.x(), at.y()).GetStyle().GetBorderColor(gbLeft), clRed);
    }
    for (const QPoint at : {QPoint(2, 2), QPoint(3, 2)}) {
        SCOPED_TRACE(at.x());
        EXPECT_EQ(Grid.GetCells(at.x(), at.y()).GetStyle().GetBorderStyle(gbBottom), gbsMedium);
        EXPECT_EQ(Grid.GetCells(at.x(), at.y()).GetStyle().GetBorderColor(gbBottom), clBlue);
    }
    EXPECT_EQ(Grid.GetCells(3, 1).GetStyle().GetBorderStyle(gbRight), gbsDouble);
    EXPECT_EQ(dest.GetStyle().GetBorderStyle(gbTop), gbsNone);
    EXPECT_EQ(dest.GetStyle().GetBorderStyle(gbDiagonalUp), gbsHair);
}

TEST_F(TOrviGridHelperTest, a_merged_cell_spreads_its_outer_borders_along_its_edges)
{
    Grid.Merge(QRect(QPoint(2, 1), QPoint(3, 2)));
    TGxCell &main = Grid.GetCells(2, 1);
    // Set on the main cell in column 2, this border would lie inside the merge. Spreading it puts
    // it on column 3 in both rows, where the outer edge is.
    main.GetStyle().SetBorder(gbRight, gbsThin, clRed);

    TOrviGridHelper::SetMergedCellBorderSide(main);

    EXPECT_EQ(Grid.GetCells(3, 1).GetStyle().GetBorderStyle(gbRight), gbsThin);
    EXPECT_EQ(Grid.GetCells(3, 2).GetStyle().GetBorderStyle(gbRight), gbsThin);
    EXPECT_EQ(Grid.GetCells(2, 2).GetStyle().GetBorderStyle(gbLeft), gbsNone);
}

TEST_F(TOrviGridHelperTest, empty_rows_ignore_covered_cells)
{
    Grid.Merge(QRect(QPoint(3, 6), QPoint(3, 7)));
    Grid.GetCells(3, 6).SetText(QStringLiteral("x"));

    // Cell (3, 7) is covered by the merge, and its text belongs to row 6. The range starts at
    // column 2 because column 1 holds the row names.
    EXPECT_TRUE(TOrviGridHelper::IsEmptyDataRow(Grid, 7, 2, 5));
    EXPECT_FALSE(TOrviGridHelper::IsEmptyDataRow(Grid, 6, 2, 5));
    EXPECT_FALSE(TOrviGridHelper::IsEmptyDataCol(Grid, 1, 1, 2));
    EXPECT_TRUE(TOrviGridHelper::IsEmptyDataCol(Grid, 2, 1, 7));
}

TEST_F(TOrviGridHelperTest, visible_sizes_leave_hidden_and_fixed_lines_out)
{
    Grid.SetColVisible(2, false);
    Grid.SetRowVisible(3, false);

    // Of six columns the fixed one and the hidden one drop out, which leaves four. In the same way
    // eight rows leave six.
    EXPECT_EQ(TOrviGridHelper::GetVisibleColWidth(Grid, false), 4 * 80);
    EXPECT_EQ(TOrviGridHelper::GetVisibleRowHeight(Grid, false), 6 * 20);
    TOrviGridHelper::VisibleGridFixedRow(Grid, false);
    EXPECT_FALSE(Grid.GetRowVisible(0));
}
