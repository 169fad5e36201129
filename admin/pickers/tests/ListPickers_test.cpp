// The text-list picker of single choice driven through the modal hook.
#include "StringListSelectView.h"

#include "../../../net/views/tests/NetViewsModalSpy.h"
#include "OrviVornGridNaviTreeView.h"

#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace {

// The order matters to the expected indexes: "销售" matches entries 0, 2 and 4, "组" matches 2 and 4,
// and "人事" matches none.
const QStringList PickerEntries{"销售部", "采购部", "销售一组", "财务部", "销售二组"};

void ClickPickerButton(QWidget &AView, const char *AButton)
{
    AView.findChild<QPushButton *>(QString::fromLatin1(AButton))->click();
}

class TStringListSelectViewTest : public ::testing::Test
{
protected:
    // Runs the picker on PickerEntries from AIndex, acting on it with AAct.
    bool Run(int &AIndex, const std::function<void(TStringListSelectView &)> &AAct)
    {
        // The callback holds AAct by reference, so it may only run while Run is still on the
        // stack, as it is during Select.
        FSpy.OnView = [&](TApiView &AView) { AAct(dynamic_cast<TStringListSelectView &>(AView)); };
        return TStringListSelectView::Select(QStringLiteral("选择部门"), PickerEntries, AIndex);
    }
    static void Key(TStringListSelectView &AView, Qt::Key AKey) { QTest::keyClick(&AView.FilterEdit(), AKey); }
    // value() gives an empty string for an index outside the list, so a bad index fails the
    // comparison without stopping the test.
    static QString Current(TStringListSelectView &AView) { return PickerEntries.value(AView.SelectIndex()); }

    netviewstest::TModalSpy FSpy;
};

// Starting at entry 3, the filter "销售" moves to entry 0 and Down skips hidden entry 1 to reach 2.
// "人事" then hides every row, which leaves entry 2 current but invisible, and OK still answers 2.
TEST_F(TStringListSelectViewTest, a_filter_that_hides_the_current_row_still_answers_its_full_list_index)
{
    int index = 3;

    EXPECT_TRUE(Run(index, [](TStringListSelectView &AView) {
        EXPECT_EQ(Current(AView), "财务部");
        AView.FilterEdit().setText(QStringLiteral("销售"));
        EXPECT_EQ(Current(AView), "销售部");
        Key(AView, Qt::Key_Down);
        EXPECT_EQ(Current(AView), "销售一组");
        AView.FilterEdit().setText(QStringLiteral("人事"));
        EXPECT_FALSE(AView.ListView().GetRowVisible(AView.ListView().CurRow()));
        ClickPickerButton(AView, "btnOK");
    }));

    EXPECT_EQ(index, 2);
}

// The filter puts the list on entry 2. Down goes to 4 and a second Down stays there; Up returns to
// 2 and a second Up stays. The unchanged filter text shows that the arrow keys did not edit it.
TEST_F(TStringListSelectViewTest, up_and_down_in_the_filter_box_move_among_visible_rows)
{
    int index = -1;

    EXPECT_TRUE(Run(index, [](TStringListSelectView &AView) {
        AView.FilterEdit().setText(QStringLiteral("组"));
        EXPECT_EQ(Current(AView), "销售一组");
        Key(AView, Qt::Key_Down);
        EXPECT_EQ(Current(AView), "销售二组");
        Key(AView, Qt::Key_Down);
        EXPECT_EQ(Current(AView), "销售二组");
        Key(AView, Qt::Key_Up);
        Key(AView, Qt::Key_Up);
        EXPECT_EQ(Current(AView), "销售一组");
        EXPECT_EQ(AView.FilterEdit().text(), "组");
        ClickPickerButton(AView, "btnOK");
    }));

    EXPECT_EQ(index, 2);
}

// "al" occurs in "alpine" but not in "Alpha", whose first letter is a capital, nor in "beta".
TEST_F(TStringListSelectViewTest, the_filter_counts_letter_case_and_an_empty_one_shows_every_row)
{
    const QStringList entries{"Alpha", "alpine", "beta"};
    TStringListSelectView view;
    view.InitList(QStringLiteral("选择"), entries, -1);

    view.FilterEdit().setText(QStringLiteral("al"));
    QStringList visible;
    for (int index = 0; index < entries.size(); ++index)
        if (view.ListView().GetRowVisible(view.ListView().TreeRow() + index))
            visible << entries[index];
    // The visible entries are collected above because clearing the box filters again at once,
    // shows every row and makes entry 0 current.
    view.FilterEdit().clear();

    EXPECT_EQ(visible, QStringList{"alpine"});
    for (int index = 0; index < entries.size(); ++index)
        EXPECT_TRUE(view.ListView().GetRowVisible(view.ListView().TreeRow() + index));
    EXPECT_EQ(view.SelectIndex(), 0);
}

// The list is empty, so OK only shows the hint. A modal result of 0 proves the dialog is still
// open, and Cancel then ends it.
TEST_F(TStringListSelectViewTest, ok_without_rows_asks_for_one_and_stays_open)
{
    int index = 1;
    FSpy.OnView = [](TApiView &AView) {
        ClickPickerButton(AView, "btnOK");
        EXPECT_EQ(AView.GetModalResult(), 0);
        ClickPickerButton(AView, "btnCancel");
    };

    EXPECT_FALSE(TStringListSelectView::Select(QStringLiteral("选择部门"), {}, index));

    EXPECT_EQ(FSpy.Shown, QStringList{"提示|请选择一项"});
}

// Calls the grid's handler directly. The 0, 0 position does not matter because the handler
// confirms the current row, set here to entry 4.
TEST_F(TStringListSelectViewTest, a_double_click_on_a_row_confirms_it)
{
    int index = 0;

    EXPECT_TRUE(Run(index, [](TStringListSelectView &AView) {
        TOrviVornGridNaviTreeView &list = AView.ListView();
        list.SetCurRow(list.TreeRow() + 4);
        list.OnMouseDown(&list, Qt::LeftButton, plat::TShiftState(plat::ssDouble), 0, 0);
    }));

    EXPECT_EQ(index, 4);
}

} // namespace
