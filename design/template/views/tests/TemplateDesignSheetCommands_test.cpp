/*
 * Triggers the designer's sheet commands and checks cells, borders, frozen rows, sizes and the
 * change flag. Three fixtures share the pattern of selecting a range, triggering an action and
 * reading the grid back. The first works on a plain grid, the second catches the dialogs of the
 * template commands, and the third compares saved states around undo and redo. Commands act on the
 * active grid, and without one they show a hint and change nothing.
 */
#include "TemplateDesignTestBed.h"

#include "GxCommandManager.h"
#include "GxGridStyle.h"

#include <JsonNode.h>

#include <QtCore/QBuffer>

#include <QtGui/QAction>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>

#include "OrviModalForm.h"
#include "OrviReporter.h"
#include "OrviUserTemplate.h"
#include "UserTemplateInfoView.h"

using namespace templatedesigntest;

namespace {

class TTemplateDesignSheetCommandsTest : public TTemplateDesignGridTest
{
protected:
    // Client coordinates from 0: column 0 is "A", row 0 is row 1.
    QPoint At(int ACol, int ARow) const { return {Grid->FixedColCount() + ACol, Grid->FixedRowCount() + ARow}; }
    // Both corners are included: Range(0, 0, 1, 2) is A1:B3.
    QRect Range(int ALeft, int ATop, int ARight, int ABottom) const
    {
        return QRect(At(ALeft, ATop), At(ARight, ABottom));
    }
    QString Text(int ACol, int ARow) const
    {
        const QPoint at = At(ACol, ARow);
        return Grid->GetCells(at.x(), at.y()).GetEditText();
    }
    // The sides of the cell that show a line, as border side bits.
    std::uint32_t Borders(int ACol, int ARow) const
    {
        const QPoint at = At(ACol, ARow);
        const TGxGridStyle &style = Grid->GetCells(at.x(), at.y()).GetStyle();
        // Bit n stands for the side whose enum value is n, so 1 | 2 means that sides 0 and 1 show
        // a line.
        std::uint32_t bits = 0;
        for (int side = 0; side < GxBorderSideCount; ++side)
            if (style.GetBorderStyle(TGxGridBorderSide(side)) != gbsNone)
                bits |= 1u << side;
        return bits;
    }
    // The item is looked up by object name and callers use the result unchecked, so the name must
    // exist in the menu.
    QAction *Item(QAction *AMenuAction, const char *AName) const
    {
        return AMenuAction->menu()->findChild<QAction *>(QString::fromLatin1(AName));
    }
    void Sum(const char *AName) { Item(View->btnSum, AName)->trigger(); }
    // ATag is used as a position in the menu, while the button later reports the item's own data.
    // The two agree only while the menu keeps its items in tag order.
    void Border(int ATag) { View->btnBorderLine->menu()->actions().at(ATag)->trigger(); }
    void SetColWidth(const QString &AText)
    {
        // setText passes by the key filter of the box, so texts such as -1 or abc reach the
        // button's own check.
        View->edtColWidth->setText(AText);
        View->pnlSize->findChild<QPushButton *>(QStringLiteral("btnSetColWidth"))->click();
    }
};

TEST_F(TTemplateDesignSheetCommandsTest, vertical_sums_go_to_the_last_row_of_each_column)
{
    Grid->SelectRange(Range(0, 0, 1, 2));

    Sum("btnVertSum");

    // The last selected row receives the sums and is left out of them: for A1:B3, A3 adds A1:A2.
    EXPECT_EQ(Text(0, 2), u"=SUM(A1:A2)");
    EXPECT_EQ(Text(1, 2), u"=SUM(B1:B2)");
    EXPECT_TRUE(View->GetIsChanged());
}

TEST_F(TTemplateDesignSheetCommandsTest, sums_both_ways_end_with_the_row_sum_in_the_corner)
{
    Grid->SelectRange(Range(0, 0, 2, 2));

    Sum("btnSumBothSide");

    EXPECT_EQ(Text(0, 2), u"=SUM(A1:A2)");
    EXPECT_EQ(Text(2, 0), u"=SUM(A1:B1)");
    // C3 ends both a row and a column. The row sum A3:B3 wins over the column sum C1:C2.
    EXPECT_EQ(Text(2, 2), u"=SUM(A3:B3)");
}

TEST_F(TTemplateDesignSheetCommandsTest, sums_both_ways_over_one_row_write_only_the_row_sum)
{
    // A1:C1 has no row above its last one to add up, so column sums would overwrite the cells
    // themselves. A1 keeping its text shows they were left out.
    Grid->SelectRange(Range(0, 0, 2, 0));
    const QString a1 = Text(0, 0);

    Sum("btnSumBothSide");

    EXPECT_EQ(Text(2, 0), u"=SUM(A1:B1)");
    EXPECT_EQ(Text(0, 0), a1);
}

TEST_F(TTemplateDesignSheetCommandsTest, a_range_too_small_is_selected_with_a_hint_and_stops_the_command)
{
    // The ranges are F1:F3, A1:A3 and the single cell D1, added out of sheet order on purpose.
    Grid->SelectRange(Range(5, 0, 5, 2));
    Grid->Selection().AddRange(Range(0, 0, 0, 2));
    Grid->Selection().AddRange(Range(3, 0, 3, 0));

    Sum("btnSumBothSide");

    EXPECT_TRUE(WasShown(QStringLiteral("请选择两行或者两列以上的矩形区域")));
    // A is summed, D1 stops the command and F stays empty although it was selected first. The
    // ranges are therefore taken from left to right, not in the order they were added, and sums
    // written before the stop remain.
    EXPECT_EQ(Text(0, 2), u"=SUM(A1:A2)");
    EXPECT_EQ(Text(5, 2), QString());
    // The range that was too small is now the only one selected, which points the user to it.
    EXPECT_EQ(Grid->Selection().GetRange(), Range(3, 0, 3, 0));
}

TEST_F(TTemplateDesignSheetCommandsTest, horizontal_sums_need_two_columns)
{
    // One column leaves no cell to the left of the sum, so A3 must keep its text.
    Grid->SelectRange(Range(0, 0, 0, 2));
    const QString a3 = Text(0, 2);

    Sum("btnHorzSum");

    EXPECT_TRUE(WasShown(QStringLiteral("请选择两列以上的矩形区域")));
    EXPECT_EQ(Text(0, 2), a3);
}

TEST_F(TTemplateDesignSheetCommandsTest, commands_without_an_active_grid_ask_for_one)
{
    View->SetActiveGrid(nullptr);

    Sum("btnVertSum");

    EXPECT_TRUE(WasShown(QStringLiteral("请先选择一个表格，再重试!")));
    EXPECT_FALSE(View->GetIsChanged());
}

TEST_F(TTemplateDesignSheetCommandsTest, border_kinds_set_their_sides_and_inner_lines)
{
    struct TCase
    {
        int Tag;
        std::uint32_t TopLeft, Middle;
    };
    // On B2:D4; the middle cell C3 shows the inner lines.
    const TCase cases[] = {
        {0, 1 | 2, 0}, {4, 2, 0}, {15, 1 | 2 | 4 | 8, 1 | 2 | 4 | 8}, {1, 4 | 8, 1 | 2 | 4 | 8}, {10, 16, 16}};
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Tag);
        Grid->SelectRange(Range(1, 1, 3, 3));
        // Kind 8 removes the lines of the previous case, so the bits read below belong to this
        // kind alone.
        Border(8);

        Border(c.Tag);

        // For kind 1, B2 is a corner and has inner lines only on the sides 4 | 8 that face the
        // selection, while C3 is surrounded and shows all four. Kind 0 is the reverse: B2 gets 1 |
        // 2 and C3 nothing.
        EXPECT_EQ(Borders(1, 1), c.TopLeft);
        EXPECT_EQ(Borders(2, 2), c.Middle);
        // The button keeps the last kind chosen, which its own trigger can then apply again.
        EXPECT_EQ(View->btnBorderLine->data().toInt(), c.Tag);
    }
}

TEST_F(TTemplateDesignSheetCommandsTest, no_border_clears_every_side_diagonals_included)
{
    Grid->SelectRange(Range(1, 1, 2, 2));
    Border(15);
    Border(9);
    // Kind 9 adds bit 64 to the four sides of kind 15. Without this check the clearing below could
    // pass on cells that never had a line.
    ASSERT_EQ(Borders(1, 1), 1u | 2 | 4 | 8 | 64);

    Border(8);

    EXPECT_EQ(Borders(1, 1), 0u);
    EXPECT_EQ(Borders(2, 2), 0u);
}

TEST_F(TTemplateDesignSheetCommandsTest, a_line_style_is_only_remembered)
{
    Grid->SelectRange(Range(1, 1, 1, 1));

    View->btnBorderLineStyle->menu()->actions().at(2)->trigger();

    // Choosing a line style draws nothing. The style takes effect with the next border command,
    // here the button's own trigger.
    EXPECT_EQ(Borders(1, 1), 0u);
    View->btnBorderLine->trigger();
    const QPoint at = At(1, 1);
    EXPECT_EQ(Grid->GetCells(at.x(), at.y()).GetStyle().GetBorderStyle(gbTop), gbsThick);
}

TEST_F(TTemplateDesignSheetCommandsTest, freezing_the_first_row_from_the_toolbar_and_undoing_it)
{
    QAction *lock = Item(View->btnViewLock, "btnLockSelectionView");

    Item(View->btnViewLock, "btnLockRow")->trigger();

    // The lock row counts the fixed rows as well. One frozen row is FixedRowCount() + 1, and plain
    // FixedRowCount() means nothing is frozen.
    EXPECT_EQ(Grid->ViewLockRow(), Grid->FixedRowCount() + 1);
    EXPECT_TRUE(lock->isChecked());
    EXPECT_EQ(lock->text(), u"取消冻结窗格");
    EXPECT_TRUE(View->GetIsChanged());

    // The same action undoes the freeze while it is checked, and its text tells which of the two
    // it will do.
    lock->trigger();

    EXPECT_EQ(lock->text(), u"冻结拆分窗格");
    EXPECT_EQ(Grid->ViewLockRow(), Grid->FixedRowCount());
}

TEST_F(TTemplateDesignSheetCommandsTest, the_popup_freezes_at_row_two_without_marking_a_change)
{
    View->MnLockRow->trigger();

    // The popup leads to the plain row number 2. Unlike the toolbar item it leaves the change flag
    // alone.
    EXPECT_EQ(Grid->ViewLockRow(), 2);
    EXPECT_EQ(View->actViewLock->text(), u"取消冻结窗格");
    EXPECT_FALSE(View->GetIsChanged());
}

TEST_F(TTemplateDesignSheetCommandsTest, column_widths_are_checked_then_set_on_every_selected_column)
{
    const int before = Grid->GetColWidths(At(0, 0).x());
    Grid->SelectRange(Range(0, 0, 1, 0));

    // Two separate checks: -1 is a whole number but below 0, abc is no number at all. Each has its
    // own hint.
    SetColWidth(QStringLiteral("-1"));
    SetColWidth(QStringLiteral("abc"));

    EXPECT_TRUE(WasShown(QStringLiteral("请输入一个大于等于0的列宽!")));
    EXPECT_TRUE(WasShown(QStringLiteral("请输入一个有效的整数列宽!")));
    EXPECT_EQ(Grid->GetColWidths(At(0, 0).x()), before);

    SetColWidth(QStringLiteral("12"));

    EXPECT_EQ(Grid->GetColWidths(At(0, 0).x()), 12);
    // Column B lies in the selection A1:B1 without being current, so the width goes to the
    // selected columns.
    EXPECT_EQ(Grid->GetColWidths(At(1, 0).x()), 12);
    EXPECT_TRUE(View->GetIsChanged());
}

TEST_F(TTemplateDesignSheetCommandsTest, a_font_size_that_is_no_whole_number_above_zero_is_ignored)
{
    Grid->SelectRange(Range(1, 1, 1, 1));
    const QPoint at = At(1, 1);
    const int before = Grid->GetCells(at.x(), at.y()).GetStyle().FontSize();

    // abc and 10.5 are not whole numbers, 0 and -3 are not above zero.
    for (const char *text : {"abc", "0", "-3", "10.5"}) {
        SCOPED_TRACE(text);
        // The edit text is acted on as it changes, without Enter, so half-typed values arrive here
        // too and must pass silently.
        View->cbbFontSize->setEditText(QString::fromLatin1(text));
        EXPECT_EQ(Grid->GetCells(at.x(), at.y()).GetStyle().FontSize(), before);
    }
    EXPECT_FALSE(View->GetIsChanged());

    View->cbbFontSize->setEditText(QStringLiteral("26"));

    EXPECT_EQ(Grid->GetCells(at.x(), at.y()).GetStyle().FontSize(), 26);
    EXPECT_TRUE(View->GetIsChanged());
}

TEST_F(TTemplateDesignSheetCommandsTest, the_input_bar_shows_the_size_of_a_changing_selection)
{
    Grid->SelectRange(Range(0, 0, 1, 2));

    // No mouse release follows the selection, so the box still shows the size: A1:B3 is three rows
    // by two columns.
    EXPECT_EQ(View->comboSelection->currentText(), u"3R x 2C");
}

} // namespace

namespace {

// The page a shown dialog opened on, the dialog cancelled.
class TTemplateDesignTemplateCommandsTest : public TTemplateDesignPageTest
{
protected:
    void SetUp() override
    {
        TTemplateDesignPageTest::SetUp();
        SetShowModalForm([this](QDialog &AForm) {
            FShown << designtemplatetest::DialogTexts(AForm);
            // The page is read while the dialog is open, before the cancel ends it.
            if (const auto *pages = AForm.findChild<QStackedWidget *>(QStringLiteral("pgcMain")))
                OpenedPage = pages->currentIndex();
            return int(mrCancel);
        });
    }

    // -1 is no page, so it tells that no dialog with pages has opened since the last reset.
    int OpenedPage = -1;
};

TEST_F(TTemplateDesignTemplateCommandsTest, template_properties_open_on_the_page_of_the_item_used_last)
{
    QAction *lockItem = View->btnTemplateInfo->menu()->findChild<QAction *>(QStringLiteral("btnLockExpress"));

    lockItem->trigger();
    EXPECT_EQ(OpenedPage, int(ltpLockExpress));
    // Without the reset the next check would pass on the page left by the first dialog.
    OpenedPage = -1;
    View->btnTemplateInfo->trigger();

    EXPECT_TRUE(WasShown(QStringLiteral("模板属性")));
    EXPECT_EQ(OpenedPage, int(ltpLockExpress));
    View->btnTemplateInfo->menu()->findChild<QAction *>(QStringLiteral("btnBase"))->trigger();
    EXPECT_EQ(OpenedPage, int(ltpBase));
}

TEST_F(TTemplateDesignTemplateCommandsTest, the_table_manager_opens_on_the_template_tables)
{
    View->btnTableManager->trigger();

    EXPECT_TRUE(WasShown(QStringLiteral("数据定义管理")));
    EXPECT_FALSE(View->GetIsChanged());
}

} // namespace

namespace {

class TTemplateDesignRowColCommandsTest : public TTemplateDesignPageTest
{
protected:
    void SetUp() override
    {
        TTemplateDesignPageTest::SetUp();
        Grid = &MainGrid(*View);
        View->SetActiveGrid(Grid);
    }
    // What an undo must give back: the template and the grid.
    std::pair<QString, QByteArray> State() const
    {
        // The grid goes through its own stream format, so two states are equal only if template
        // JSON and grid bytes match exactly.
        QBuffer stream;
        stream.open(QIODevice::WriteOnly);
        Grid->SaveToStream(stream, true);
        return {View->TemplateForm()->SaveToJson()->AsJson(), stream.data()};
    }

    TGxCustomDataGrid *Grid = nullptr;
    // The facade asks before it changes tables along a line: Yes.
    TOrviRecordingReporter Reporter{TOrviAnswer::Yes};
    // Declared after Reporter and so destroyed before it, because the scope refers to the
    // reporter.
    TOrviReporterScope ReporterScope{Reporter};
};

TEST_F(TTemplateDesignRowColCommandsTest, row_and_column_commands_are_one_undoable_step_each)
{
    struct TCase
    {
        const char *Name;
        // A pointer to member, so the table needs no view and is bound to the current one when
        // triggered.
        QAction *TTemplateDesignView::*Action;
        int Rows, Cols;
    };
    const TCase cases[] = {
        {"insert above", &TTemplateDesignView::btnInserToptRow, 1, 0},
        {"insert below", &TTemplateDesignView::btnInsertBomRow, 1, 0},
        {"insert left", &TTemplateDesignView::btnInsertLeftCol, 0, 1},
        {"insert right", &TTemplateDesignView::btnInsertRightCol, 0, 1},
        {"delete row", &TTemplateDesignView::btnDelRow, -1, 0},
        {"delete column", &TTemplateDesignView::btnDelCol, 0, -1},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        // Selects F11 again in each pass, before the state is taken, so every case starts from the
        // same cell.
        SelectCell(*View, Grid->FixedColCount() + 5, Grid->FixedRowCount() + 10);
        const auto before = State();
        const int rows = Grid->RowCount(), cols = Grid->ColCount();

        (View.get()->*c.Action)->trigger();

        EXPECT_EQ(Grid->RowCount(), rows + c.Rows);
        EXPECT_EQ(Grid->ColCount(), cols + c.Cols);
        const auto after = State();
        View->CommandHistory().Undo();
        // A single Undo has to restore template and grid together. A command recorded as two steps
        // would fail here.
        EXPECT_TRUE(State() == before);
        View->CommandHistory().Redo();
        EXPECT_TRUE(State() == after);
        // Leaves the grid as it was found, so inserted or deleted lines do not add up over the
        // cases.
        View->CommandHistory().Undo();
    }
}

TEST_F(TTemplateDesignRowColCommandsTest, without_an_active_grid_nothing_is_inserted)
{
    View->SetActiveGrid(nullptr);
    const int rows = Grid->RowCount();

    View->btnInserToptRow->trigger();

    EXPECT_TRUE(WasShown(QStringLiteral("请先选择一个表格，再重试!")));
    EXPECT_EQ(Grid->RowCount(), rows);
}

} // namespace
