/*
 * Checks TVornDataGrid from the side of its user: popup and header menus, columns with titles,
 * sort marks and sums, cell kinds, and the commands behind the menu items. The fixture gives each
 * test its own grid and registers the sheet classes in SetUp, which runs after the grid has been
 * constructed. Menu tests trigger the actions or call the grid's commander directly, then read the
 * effect from the grid.
 */
#include "CellClassManager.h"
#include "FormatSettings.h"
#include "GqCells.h"
#include "GxCalendarCell.h"
#include "GxCellTypes.h"
#include "GxComboItems.h"
#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"
#include "GxDataHeaderCell.h"
#include "GxFont.h"
#include "GxGridCommander.h"
#include "GxGridStyle.h"
#include "GxStdCells.h"
#include "Screen.h"
#include "SheetRegistration.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// Separators are listed as "-", so one comparison covers captions, order and grouping.
QStringList GxMenuCaptions(const QMenu &AMenu)
{
    QStringList captions;
    for (const QAction *action : AMenu.actions())
        captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return captions;
}

class TGxCustomDataGridTest : public ::testing::Test
{
protected:
    void SetUp() override { RegisterSheetClasses(); }

    TVornDataGrid Grid;
};

} // namespace

TEST_F(TGxCustomDataGridTest, a_new_grid_has_formulas_the_header_menu_and_the_built_in_popup_menu)
{
    EXPECT_EQ(Grid.DefaultFixedRowHeight(), 19);
    // 3840 is 0xF00, so exactly the options at bits 8 to 11 are on in a new grid.
    EXPECT_EQ(Grid.OptionsEx().Bits(), 3840u);
    EXPECT_TRUE(Grid.ShowHeaderMenu());
    EXPECT_EQ(Grid.PopupMenu(), &Grid.DefaultPopupMenu());
    EXPECT_EQ(Grid.DefaultPopupMenu().objectName(), QStringLiteral("DefaultPopupMenu"));
    EXPECT_EQ(GxMenuCaptions(Grid.DefaultPopupMenu()),
              QStringList({QStringLiteral("剪切(&T)"), QStringLiteral("复制(&C)"), QStringLiteral("粘贴(&P)"), QStringLiteral("选择性粘贴(&V)"), QStringLiteral("-"), QStringLiteral("插入行"), QStringLiteral("插入列"), QStringLiteral("删除行"),
                           QStringLiteral("删除列"), QStringLiteral("-"), QStringLiteral("合并单元格"), QStringLiteral("取消合并单元格"), QStringLiteral("-"), QStringLiteral("显示列"), QStringLiteral("冻结行列")}));
    EXPECT_EQ(&Grid.CellClass().DefaultFixedCellClass(), &TGxDataHeaderCell2::Class());

    // The header menu is read after a loading round, not straight after construction.
    Grid.BeginLoading();
    Grid.EndLoading();

    ASSERT_NE(Grid.HeaderMenu(), nullptr);
    const QList<QAction *> items = Grid.HeaderMenu()->actions();
    // Asserted, not expected, because the checks below index into the list.
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->text(), QStringLiteral("升序"));
    EXPECT_EQ(items[0]->data().toInt(), 12345670);
    EXPECT_EQ(items[1]->text(), QStringLiteral("降序"));
    EXPECT_EQ(items[1]->data().toInt(), 12345671);
}

TEST_F(TGxCustomDataGridTest, popup_paths_reuse_their_parents_and_always_add_separators)
{
    int clicks = 0;
    // The backslash separates menu levels. The parent "工具" is made once and found again by the
    // later calls, while each "-" adds another separator.
    QAction *first = Grid.AddPopupMenu(QStringLiteral("工具\\-"), {}, 0, false);
    QAction *second = Grid.AddPopupMenu(QStringLiteral("工具\\-"), {}, 0, false);
    QAction *leaf = Grid.AddPopupMenu(QStringLiteral("工具\\导出"), [&clicks](QAction *) { ++clicks; }, 7, true);

    const QList<QAction *> tools = Grid.DefaultPopupMenu().actions();
    EXPECT_EQ(std::count_if(tools.begin(), tools.end(), [](QAction *A) { return A->text() == u"工具"; }), 1);
    // The new submenu is appended after the built-in items, so it is the last action.
    QMenu *sub = tools.back()->menu();
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(GxMenuCaptions(*sub), QStringList({QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("导出")}));
    EXPECT_NE(first, second);
    EXPECT_EQ(leaf->data().toInt(), 7);
    EXPECT_TRUE(leaf->isChecked());
    leaf->trigger();
    EXPECT_EQ(clicks, 1);

    // Removes the leaf alone; the parent menu and its separators stay.
    Grid.RemovePopupMenum(QStringLiteral("工具\\导出"));
    EXPECT_EQ(GxMenuCaptions(*sub), QStringList({QStringLiteral("-"), QStringLiteral("-")}));

    // Without the default menu the grid has no popup menu to add to, so AddPopupMenu throws.
    Grid.SetShowDefaultPopupMenu(false);
    EXPECT_EQ(Grid.PopupMenu(), nullptr);
    try {
        Grid.AddPopupMenu(QStringLiteral("x"), {}, 0, false);
        FAIL() << "no error";
    } catch (const Exception &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("PopupMenu is nil"));
    }
}

TEST_F(TGxCustomDataGridTest, a_row_count_change_reports_the_old_and_the_new_count)
{
    std::vector<std::pair<std::int32_t, std::int32_t>> heard;
    Grid.OnRowCountChange = [&heard](TGxCustomGrid *, std::int32_t AOld, std::int32_t ANew) {
        heard.emplace_back(AOld, ANew);
    };
    const std::int32_t before = Grid.RowCount();

    Grid.SetRowCount(before + 3);
    // The count does not change here, so nothing may be reported; two of the three calls are
    // heard.
    Grid.SetRowCount(before + 3);
    Grid.SetRowCount(before + 1);

    EXPECT_EQ(heard, (std::vector<std::pair<std::int32_t, std::int32_t>>{{before, before + 3},
                                                                          {before + 3, before + 1}}));
}

TEST_F(TGxCustomDataGridTest, one_sorted_column_at_a_time)
{
    Grid.SetColCount(7);
    Grid.Columns(5).SetSortType(cstDescending);

    // Marking column 3 must clear the mark on column 5.
    Grid.Columns(3).SetSortType(cstAscending);

    EXPECT_EQ(Grid.Columns(3).SortType(), cstAscending);
    EXPECT_EQ(Grid.Columns(5).SortType(), cstNone);
}

TEST_F(TGxCustomDataGridTest, sums_and_averages_count_every_client_row)
{
    Grid.SetRowCount(5);
    Grid.GetCells(2, 1).SetAsFloat(10);
    Grid.GetCells(2, 3).SetAsFloat(20);
    Grid.GetCells(2, 4).SetText(QStringLiteral("text"));

    EXPECT_EQ(Grid.SumCol(2), 30.0L);
    // Five rows less one header row leave four client rows. The empty row and the text count as
    // zero but still divide: (10 + 20) / 4 = 7.5.
    EXPECT_EQ(Grid.AvgCol(2), 7.5L);
    EXPECT_EQ(Grid.AvgCol(3), 0.0L);
}

TEST_F(TGxCustomDataGridTest, columns_are_found_by_name_ignoring_case)
{
    Grid.Columns(2).ColName = QStringLiteral("Price");

    EXPECT_EQ(&Grid.ColumnByName(QStringLiteral("price")), &Grid.Columns(2));
    TGxDataGridColumn *column = nullptr;
    // FindColumnByName answers false where ColumnByName throws; an empty name finds nothing.
    EXPECT_FALSE(Grid.FindColumnByName(QString(), column));
    try {
        Grid.ColumnByName(QStringLiteral("x"));
        FAIL() << "no error";
    } catch (const Exception &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("can not find column [x]"));
    }
}

TEST_F(TGxCustomDataGridTest, a_title_is_the_text_of_the_last_header_row)
{
    Grid.Columns(2).SetTitle(QStringLiteral("金额"));

    // The title has no separate copy to look at: with one header row it is read from the header
    // cell (2, 0).
    EXPECT_EQ(Grid.GetCells(2, 0).GetText(), QStringLiteral("金额"));
    EXPECT_EQ(Grid.Columns(2).Title(), QStringLiteral("金额"));
}

TEST_F(TGxCustomDataGridTest, cell_kinds_come_and_go_and_typed_access_checks_the_kind)
{
    Grid.SetCellTypes(1, 1, cellTextBox);
    // typeid asks for the exact class, where a dynamic_cast would also accept a derived one.
    EXPECT_EQ(typeid(Grid.GetCells(1, 1)), typeid(TGxTextBoxCell));
    EXPECT_EQ(Grid.GetCellTypes(1, 1), cellTextBox);

    Grid.SetCellTypes(1, 1, cellDefault);

    EXPECT_EQ(typeid(Grid.GetCells(1, 1)), typeid(TGxDefaultCell));
    EXPECT_THROW(Grid.CellAs<TGqCheckBoxCell>(1, 1), EInvalidCast);
    // The cell is a TGxDefaultCell by now and still passes as a text box cell, so CellAs does not
    // insist on the exact class.
    EXPECT_NO_THROW(Grid.CellAs<TGxTextBoxCell>(1, 1));
}

TEST_F(TGxCustomDataGridTest, a_calendar_kind_brings_the_short_date_format_only_to_a_style_without_one)
{
    // Set before the kind changes, so the calendar kind finds a format and must leave it alone.
    Grid.GetCells(1, 1).GetStyle().SetFormatString(QStringLiteral("yyyy年m月"));

    Grid.SetCellTypes(1, 1, cellCalendar);
    Grid.SetCellTypes(2, 1, cellCalendar);
    // Here the format goes into the column's style, and the cells of the column take the calendar
    // class from the column.
    Grid.Columns(3).SetCellType(cellCalendar);

    EXPECT_EQ(Grid.GetCells(1, 1).GetStyle().FormatString(), QStringLiteral("yyyy年m月"));
    EXPECT_EQ(Grid.GetCells(2, 1).GetStyle().FormatString(), plat::FormatSettings::Current().ShortDateFormat);
    EXPECT_EQ(Grid.Columns(3).Style().FormatString(), plat::FormatSettings::Current().ShortDateFormat);
    EXPECT_EQ(typeid(Grid.GetCells(3, 2)), typeid(TGxCalendarCell));
    EXPECT_EQ(Grid.Columns(3).CellTypeName(), QStringLiteral("Calendar"));
}

TEST_F(TGxCustomDataGridTest, rows_that_come_back_under_a_current_cell_left_outside_take_their_column_kind)
{
    Grid.SetColCount(3);
    Grid.SetRowCount(4);
    Grid.SetCurRow(2);

    Grid.BeginUpdate();
    // Leaves the header row alone, while the current row was 2 and is now outside the grid.
    Grid.SetRowCount(1);
    Grid.InsertCol(1, 1);
    Grid.EndUpdate();
    // No client row exists at this point, so the column has to remember the kind and pass it to
    // the rows that come back.
    Grid.Columns(1).SetCellType(cellCheckBox);
    Grid.SetRowCount(4);

    for (std::int32_t row = 1; row < 4; ++row) {
        SCOPED_TRACE(row);
        // Compared as integers so that a failure prints readable numbers.
        EXPECT_EQ(int(Grid.GetCellTypes(1, row)), int(cellCheckBox));
    }
}

TEST_F(TGxCustomDataGridTest, list_items_reach_a_string_list_handler_and_come_back)
{
    // The handler works on a QStringList while the grid is given TGxComboItems, so the items are
    // carried over and back. "a" must survive the trip, and "b" must arrive after it.
    Grid.OnCellGetComboItems = [](TGxCustomGrid *, std::int32_t, std::int32_t, QStringList &AItems) {
        AItems << QStringLiteral("b");
    };
    TGxComboItems items;
    items.Add(QStringLiteral("a"));

    Grid.DoCellGetComboItems(1, 1, items);

    ASSERT_EQ(items.GetCount(), 2);
    EXPECT_EQ(items.Item(1).Value, QStringLiteral("b"));
}

TEST_F(TGxCustomDataGridTest, the_show_columns_submenu_lists_every_column_and_toggles_it)
{
    Grid.SetColCount(4);
    Grid.Columns(2).SetTitle(QStringLiteral("数量"));
    Grid.Columns(3).SetTitle(QStringLiteral("金额"));
    QAction *showCol = nullptr;
    for (QAction *action : Grid.DefaultPopupMenu().actions())
        showCol = action->text() == u"显示列" ? action : showCol;
    ASSERT_NE(showCol, nullptr);
    // Hidden before the submenu is filled, so its check mark has to come from the grid's state.
    Grid.SetColVisible(3, false);

    // Fills the submenu of the action it is given, with one item per column. The header column 0
    // is included, so the item index equals the column index.
    Grid.GridCommander()->ShowCol(showCol);

    const QList<QAction *> items = showCol->menu()->actions();
    ASSERT_EQ(items.size(), 4);
    // Column 1 has no title, so its number is shown instead.
    EXPECT_EQ(items[1]->text(), QStringLiteral("第1列"));
    EXPECT_EQ(items[2]->text(), QStringLiteral("数量"));
    EXPECT_TRUE(items[1]->isChecked());
    EXPECT_FALSE(items[3]->isChecked());
    items[1]->trigger();
    EXPECT_FALSE(Grid.GetColVisible(1));
    EXPECT_FALSE(items[1]->isChecked());

    Grid.SetColCount(3);
    // Filling the submenu again replaces the old items; appending would give 4 + 3 = 7.
    Grid.GridCommander()->ShowCol(showCol);
    EXPECT_EQ(showCol->menu()->actions().size(), 3);
}

TEST_F(TGxCustomDataGridTest, freezing_twice_goes_back_to_the_header_counts)
{
    Grid.SetRowCount(10);
    Grid.SetColCount(6);
    Grid.ChangeCurrent(QPoint(3, 4), false, true);
    // The freeze command is the last built-in item of the popup menu.
    QAction *lock = Grid.DefaultPopupMenu().actions().back();

    lock->trigger();
    EXPECT_EQ(Grid.ViewLockCoord(), QPoint(3, 4));
    // The same action releases the freeze, and the lock then falls back to the header counts
    // instead of (0, 0).
    lock->trigger();

    EXPECT_EQ(Grid.ViewLockCoord(), QPoint(Grid.FixedColCount(), Grid.FixedRowCount()));
}

TEST_F(TGxCustomDataGridTest, the_commander_inserts_and_deletes_at_the_current_cell)
{
    Grid.SetRowCount(6);
    Grid.GetCells(1, 2).SetText(QStringLiteral("x"));
    Grid.ChangeCurrent(QPoint(1, 2), false, true);

    // The command works without a sender and inserts above the current row, so "x" moves from row
    // 2 to row 3.
    Grid.GridCommander()->InsertRow(nullptr);

    EXPECT_EQ(Grid.RowCount(), 7);
    EXPECT_EQ(Grid.GetCells(1, 3).GetText(), QStringLiteral("x"));
}

TEST_F(TGxCustomDataGridTest, a_range_handed_out_works_on_its_inclusive_cells_and_is_owned_by_its_reference)
{
    Grid.SetColCount(6);
    Grid.SetRowCount(6);

    IGxCellRangePtr range = Grid.GetRange(QRect(QPoint(2, 2), QPoint(3, 4)));
    range->SetFontBold(true);

    // A count of one means that the smart pointer holds the sole reference, so the range goes when
    // the pointer does.
    EXPECT_EQ(static_cast<TGxCellRange *>(range.Get())->RefCount(), 1);
    for (const QPoint cell : {QPoint(2, 2), QPoint(3, 4)})
        EXPECT_TRUE(Grid.GetCells(cell.x(), cell.y()).GetStyle().Font().Style().Contains(fsBold));
    // One column right of the range and, below, one row under it: both must stay as they were.
    EXPECT_FALSE(Grid.GetCells(4, 4).GetStyle().Font().Style().Contains(fsBold));
    EXPECT_FALSE(Grid.GetCells(2, 5).GetStyle().Font().Style().Contains(fsBold));
}
