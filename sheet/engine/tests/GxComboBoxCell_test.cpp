/*
 * Checks the combo box cell: placing its drop-down list, choosing by key, mouse or posted message,
 * completing typed text, and the rules for items and indexes. DropDown runs its own event loop
 * until the list closes, so the tests act from a callback inside that loop through WhileOpen. An
 * accepted choice first stands in the editor, and HideEditor(true) commits it to the cell. The
 * last test builds its own grid because it destroys that grid while the loop runs.
 */
#include "GxComboBoxCell.h"

#include "Exception.h"
#include "GxComboItems.h"
#include "GxDataGridColumn.h"
#include "GxEditor.h"
#include "GxKindTestGrid.h"
#include "PopupListBox.h"

#include <QtGui/QScreen>

#include <functional>

namespace {

class TGxComboBoxCellTest : public TGxKindTestGrid
{
protected:
    TGxComboBoxCell &Combo(std::initializer_list<const char *> AItems, TGxCellType AType = cellComboBox)
    {
        auto &cell = Make<TGxComboBoxCell>(2, 3, AType);
        for (const char *item : AItems)
            cell.AddItem(item);
        return cell;
    }

    // AAct runs inside the list's loop; a list it leaves open is closed.
    void WhileOpen(TGxComboBoxCell &ACell, std::function<void(TPopupListBox &)> AAct,
                   const std::function<void()> &AOpen = {})
    {
        // The unary plus turns the captureless lambda into a plain function pointer. Closing with
        // false drops the choice, so a list left open by AAct does not change the cell.
        WhileDropped(
            ACell, &TGxComboBoxCell::ListBox, +[](TGxComboBoxCell &AOpened) { AOpened.CloseDropDown(false); }, AAct, AOpen);
    }
};

} // namespace

TEST_F(TGxComboBoxCellTest, the_list_is_22_pixels_a_row_under_the_button_and_above_near_the_screen_bottom)
{
    auto &cell = Make<TGxComboBoxCell>(2, 3, cellComboBox);
    for (int i = 0; i < 20; ++i)
        cell.AddItem(QStringLiteral("item %1").arg(i));
    Current(2, 3);

    QRect shown;
    WhileOpen(cell, [&shown](TPopupListBox &AList) { shown = AList.geometry(); });
    const QRect button = GlobalButton(cell);
    // Eight rows of 22 pixels plus 4 more make 180, although the cell has 20 items. A drop count
    // of 0 still shows one row: 22 + 4 = 26.
    EXPECT_EQ(shown.height(), 180);
    EXPECT_EQ(shown.right(), button.right() + 1);
    // QRect::bottom() is the last row inside the button, so + 2 leaves one free pixel row between
    // button and list.
    EXPECT_EQ(shown.top(), button.bottom() + 2);

    cell.SetDropItemCount(0);
    WhileOpen(cell, [&shown](TPopupListBox &AList) { shown = AList.geometry(); });
    EXPECT_EQ(shown.height(), 26);

    cell.SetDropItemCount(8);
    // Only about 120 pixels remain below the top of the grid, too few for a 180-pixel list, so it
    // must open upwards.
    Grid.move(0, Grid.screen()->geometry().bottom() - 120);
    QApplication::processEvents();
    // The button position is asked for again after this, because the grid has moved.
    WhileOpen(cell, [&shown](TPopupListBox &AList) { shown = AList.geometry(); });
    EXPECT_EQ(shown.bottom(), GlobalButton(cell).top());
}

TEST_F(TGxComboBoxCellTest, enter_opens_the_list_and_enter_again_accepts)
{
    TGxComboBoxCell &cell = Combo({"a", "b", "c"});
    Current(2, 3);

    WhileOpen(
        cell,
        [this](TPopupListBox &AList) {
            // Keys go to the grid even while the list is open. With nothing selected, Down starts
            // at the first row.
            GridKey(Qt::Key_Down);
            EXPECT_EQ(AList.currentRow(), 0);
            GridKey(Qt::Key_Return);
        },
        [this] { GridKey(Qt::Key_Return); });
    // Commits the editor text; the cell is read only after that.
    Grid.HideEditor(true);

    EXPECT_EQ(cell.GetText(), "a");
    EXPECT_EQ(cell.ItemIndex(), 0);
}

TEST_F(TGxComboBoxCellTest, up_and_down_wrap_and_show_the_item_at_once)
{
    TGxComboBoxCell &cell = Combo({"a", "b", "c"});
    Current(2, 3);

    WhileOpen(cell, [this](TPopupListBox &AList) {
        // From no selection Up goes to the last row, Down then wraps to the first and Up wraps
        // back. The editor follows each move without the list being closed.
        GridKey(Qt::Key_Up);
        EXPECT_EQ(AList.currentRow(), 2);
        EXPECT_EQ(Grid.Editor().EditorText(), "c");
        GridKey(Qt::Key_Down);
        EXPECT_EQ(AList.currentRow(), 0);
        EXPECT_EQ(Grid.Editor().EditorText(), "a");
        GridKey(Qt::Key_Up);
        EXPECT_EQ(AList.currentRow(), 2);
    });
}

TEST_F(TGxComboBoxCellTest, a_click_outside_closes_unchanged_and_reaches_its_target)
{
    TGxComboBoxCell &cell = Combo({"a", "b"});
    cell.SetText("b");
    Current(2, 3);
    int closeUps = 0;
    // Starts at a value the handler is not expected to pass, so the -1 below must come from the
    // close-up call.
    std::int32_t closedIndex = 5;
    Grid.OnCellComboBoxCloseUp = [&](TGxCustomGrid *, std::int32_t, std::int32_t, TGxComboItems &AItems) {
        ++closeUps;
        closedIndex = AItems.GetItemIndex();
    };
    const QPoint target = Grid.GetCells(4, 5).GetViewRect().center();

    WhileOpen(cell, [this, &target](TPopupListBox &AList) {
        EXPECT_EQ(AList.currentRow(), 1);
        // The click that closes the list must also reach the grid, which moves the current cell to
        // (4, 5). Nothing was accepted, so the handler sees index -1.
        Click(target);
    });

    EXPECT_EQ(cell.GetText(), "b");
    EXPECT_EQ(Grid.CurColRow(), QPoint(4, 5));
    EXPECT_EQ(closeUps, 1);
    EXPECT_EQ(closedIndex, -1);
}

TEST_F(TGxComboBoxCellTest, a_release_on_a_row_accepts_it_and_the_close_message_too)
{
    TGxComboBoxCell &cell = Combo({"a", "b", "c"});
    Current(2, 3);

    WhileOpen(cell, [](TPopupListBox &AList) {
        const QPoint row = AList.viewport()->mapToGlobal(AList.visualItemRect(AList.item(1)).center());
        // A release alone accepts the row; no press on the list has to come before it.
        QMouseEvent release(QEvent::MouseButtonRelease, AList.viewport()->mapFromGlobal(row), row, Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(AList.viewport(), &release);
    });
    Grid.HideEditor(true);
    EXPECT_EQ(cell.GetText(), "b");

    WhileOpen(cell, [&cell](TPopupListBox &AList) {
        AList.setCurrentRow(2);
        cell.PostCloseDropDown(true);
        // PostCloseDropDown only queues the request, so events must be processed before the loop
        // is seen to end.
        QCoreApplication::processEvents();
        EXPECT_FALSE(cell.InDropLoop());
    });
    Grid.HideEditor(true);
    EXPECT_EQ(cell.GetText(), "c");
}

TEST_F(TGxComboBoxCellTest, typing_completes_to_the_first_item_and_backspace_does_not)
{
    Combo({"abc", "abd"});
    Current(2, 3);
    Grid.ShowEditor(true);

    Type("ab");
    // Both items begin with "ab" and the first one wins. The added "c" is selected, so more typing
    // replaces it and Backspace removes just that letter without completing again.
    EXPECT_EQ(Grid.Editor().EditorText(), "abc");
    EXPECT_EQ(Grid.Editor().SelStart(), 2);
    EXPECT_EQ(Grid.Editor().SelLength(), 1);
    Key(Qt::Key_Backspace);

    EXPECT_EQ(Grid.Editor().EditorText(), "ab");
}

TEST_F(TGxComboBoxCellTest, without_own_items_the_column_items_show)
{
    TGxComboBoxCell &cell = Combo({});
    Grid.Columns(2).CellItems() << "x" << "y";
    Current(2, 3);

    WhileOpen(cell, [](TPopupListBox &AList) {
        // ASSERT leaves only this lambda when it fails, which keeps item(1) from being read in a
        // shorter list.
        ASSERT_EQ(AList.count(), 2);
        EXPECT_EQ(AList.item(1)->text(), "y");
    });
}

TEST_F(TGxComboBoxCellTest, set_item_index_records_while_loading_and_is_undoable_otherwise)
{
    UseHistory();
    TGxComboBoxCell &cell = Combo({"a", "b", "c"});

    Grid.BeginLoading();
    // During loading only the index is stored: the text stays empty and no undo step is made.
    // Outside loading the same call sets the text through an undoable command.
    cell.SetItemIndex(2);
    Grid.EndLoading();
    EXPECT_EQ(cell.ItemIndex(), 2);
    EXPECT_TRUE(cell.IsEmpty());
    cell.SetItemIndex(1);

    EXPECT_EQ(cell.GetText(), "b");
    EXPECT_EQ(UndoList(), QStringList{"在B3中键入 \"b\""});
}

TEST_F(TGxComboBoxCellTest, a_drop_down_list_keeps_its_value_against_the_user)
{
    // The kind passed to Combo makes this cell a TGxDropDownListCell, which is what the
    // static_cast relies on.
    auto &cell = static_cast<TGxDropDownListCell &>(Combo({"a"}, cellDropDownList));
    cell.SetText("a");
    Current(2, 3);

    GridKey(Qt::Key_Delete);
    GridKey(Qt::Key_Backspace, "\b");
    EXPECT_EQ(cell.GetText(), "a");
    // Only the user's keys are refused; clearing from code still works.
    cell.Clear(false, false);

    EXPECT_TRUE(cell.IsEmpty());
    EXPECT_FALSE(cell.HasTextEditor());
}

TEST_F(TGxComboBoxCellTest, bad_item_indexes_raise)
{
    TGxComboBoxCell &cell = Combo({"a"});

    try {
        // With one item, 1 is the first index out of range.
        cell.SetItem(1, "x");
        FAIL();
    } catch (const EListError &AError) {
        EXPECT_EQ(AError.Message(), "List index out of bounds (1)");
    }
    EXPECT_THROW(cell.GetItem(-1), EListError);
}

TEST(TGxComboBoxCellLoop, freeing_the_grid_while_the_list_is_open_ends_the_loop)
{
    RegisterSheetClasses();
    auto grid = std::make_unique<TVornDataGrid>();
    grid->SetColCount(5);
    grid->SetRowCount(5);
    grid->resize(300, 200);
    grid->show();
    grid->SetCellTypes(2, 2, cellComboBox);
    TGxComboBoxCell &cell = grid->GetComboBoxCells(2, 2);
    cell.AddItem("a");
    grid->ChangeCurrent(QPoint(2, 2), false, true);
    grid->ActivateCell(QPoint(2, 2));

    // The queued call waits until DropDown runs its loop, so the grid and its cell are destroyed
    // while DropDown is still on the stack. DropDown must then return without touching either of
    // them, and the cell reference is dead from there on.
    QMetaObject::invokeMethod(qApp, [&grid] { grid.reset(); }, Qt::QueuedConnection);
    cell.DropDown();

    EXPECT_EQ(grid, nullptr);
    QApplication::processEvents();
}
