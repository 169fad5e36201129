/*
 * Checks the field panel of the designer: how the selected cell, the property grid and the table
 * tree follow one another, and how edits reach the field and its cells. Selecting a cell or
 * clicking a node fills the panel; writing a value into the property grid changes the field at
 * once, and with an input style also its cells in the sheet. Further tests call the designer's
 * handlers directly for grid deletion, the drag hint's timer and the title editor, without waiting
 * for real events. Cells are given as column then row, with fixed titles at 0, so (4, 1) is D1.
 */
#include "TemplateDesignTestBed.h"

#include "FixedRowColDesigner.h"
#include "GxCell.h"
#include "GxCheckBoxCell.h"
#include "GxGridSelection.h"
#include "GxGridStyle.h"
#include "GxTree.h"
#include "GxTreeNode.h"
#include "OrviComponent.h"
#include "OrviFieldMap.h"
#include "OrviTableMap.h"
#include "OrviUserTemplate.h"
#include "VornTreeView.h"

#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolBar>

using namespace templatedesigntest;

namespace {

// The rows of the field property grid.
constexpr int CaptionRow = 1;
// The values stand in column 2 of these rows, so a row inserted into the property grid means
// renumbering the constants.
constexpr int TypeRow = 2;
constexpr int HiddenRow = 6;
constexpr int InputStyleRow = 9;

class TTemplateDesignFieldPanelTest : public TTemplateDesignPageTest
{
protected:
    // Types a value into the property grid as the grid's editor leaves it.
    void TypeValue(int ARow, const QString &AText) const { View->gridField->GetCells(2, ARow).SetAsString(AText); }
    // Searches all the tree's nodes for an exact caption and returns the first, or null if there
    // is none. Field nodes are captioned by their field, so a renamed field is no longer found
    // under its old caption.
    TGxTreeNode *TreeNode(const QString &ACaption) const
    {
        const TGxTree &tree = View->tvTableMap->Tree();
        for (int i = 0; i < tree.Count(); ++i)
            if (tree.Items(i)->Caption() == ACaption)
                return tree.Items(i);
        return nullptr;
    }
};

} // namespace

TEST_F(TTemplateDesignFieldPanelTest, the_current_cells_field_shows_in_the_panel_and_in_the_tree)
{
    SelectCell(*View, 4, 1);

    EXPECT_EQ(View->pnlFieldTitle->text(), u"数据项属性");
    EXPECT_FALSE(View->gridField->isHidden());
    EXPECT_EQ(FieldValue(*View, CaptionRow), u"下单日期");
    EXPECT_EQ(FieldValue(*View, TypeRow), u"日期");
    EXPECT_EQ(FieldValue(*View, InputStyleRow), u"常规");
    EXPECT_EQ(View->comboSelection->currentText(), u"D1");
    // Ends the test if no node is current, because the next line reads its caption.
    ASSERT_NE(View->tvTableMap->CurNode(), nullptr);
    EXPECT_EQ(View->tvTableMap->CurNode()->Caption(), u"下单日期");

    // F1 has no field bound to it, so the panel has to hide its grid and not keep the values of
    // D1.
    SelectCell(*View, 6, 1);

    EXPECT_EQ(View->pnlFieldTitle->text(), u"没有对应数据项");
    EXPECT_TRUE(View->gridField->isHidden());
}

TEST_F(TTemplateDesignFieldPanelTest, an_edited_value_writes_back_at_once_and_marks_the_designer_changed)
{
    SelectCell(*View, 4, 1);

    TypeValue(CaptionRow, QStringLiteral("OrderDate"));
    // The row says hidden while the field stores visible, so checking the box must give Visible
    // false.
    View->gridField->GetCheckBoxCells(2, HiddenRow).SetChecked(true);

    // The field is found by its new caption and is still f4: the edit changes the caption and
    // leaves the name alone.
    EXPECT_EQ(Field(*View, u"销售订单"_qs, u"OrderDate"_qs).Name(), u"f4");
    EXPECT_FALSE(Field(*View, u"销售订单"_qs, u"OrderDate"_qs).Visible);
    EXPECT_NE(TreeNode(QStringLiteral("OrderDate")), nullptr);
    EXPECT_EQ(TreeNode(QStringLiteral("下单日期")), nullptr);
    EXPECT_TRUE(View->GetIsChanged());
}

TEST_F(TTemplateDesignFieldPanelTest, the_input_style_of_a_cell_kind_the_list_lacks_is_the_plain_one)
{
    // Sets the kind on the grid itself, as the panel's list has no entry for it; the panel must
    // then show 常规 and not an empty value.
    MainGrid(*View).SetCellTypes(2, 2, cellPasswordBox);

    SelectCell(*View, 2, 2);

    EXPECT_EQ(FieldValue(*View, CaptionRow), u"客户");
    EXPECT_EQ(FieldValue(*View, InputStyleRow), u"常规");
}

TEST_F(TTemplateDesignFieldPanelTest, an_input_style_gives_the_fields_cells_their_kind_and_a_format_where_they_have_none)
{
    TGxCustomDataGrid &grid = MainGrid(*View);
    // Removes the cell's format first, because an input style supplies one only where it is
    // missing.
    grid.GetCells(4, 1).GetStyle().SetFormatString(QString());
    SelectCell(*View, 4, 1);

    TypeValue(InputStyleRow, QStringLiteral("日期选择型"));

    EXPECT_EQ(grid.GetCellTypes(4, 1), cellCalendar);
    EXPECT_EQ(grid.GetCells(4, 1).GetStyle().FormatString(), u"yyyy-mm-dd");
    EXPECT_TRUE(View->GetIsChanged());

    SelectCell(*View, 3, 5);
    TypeValue(InputStyleRow, QStringLiteral("财务金额型"));

    // The field covers rows 5 to 9 of its column, and one edit at its first cell must reach the
    // five of them.
    for (int row = 5; row <= 9; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(grid.GetCellTypes(3, row), cellCurrency);
    }
    // The two cells end with different formats, so the style must not write a single format over
    // the whole column.
    EXPECT_EQ(grid.GetCells(3, 5).GetStyle().FormatString(), u"0.00");
    EXPECT_EQ(grid.GetCells(3, 6).GetStyle().FormatString(), u"0.00_");
}

TEST_F(TTemplateDesignFieldPanelTest, rich_text_makes_the_field_a_rich_text_memo_in_text_boxes)
{
    SelectCell(*View, 4, 2);

    TypeValue(InputStyleRow, QStringLiteral("富文本"));

    const TOrviFieldMap &contact = Field(*View, u"销售订单"_qs, u"联系人"_qs);
    EXPECT_EQ(contact.FieldType(), lftMemo);
    EXPECT_EQ(contact.ExCellType(), ctRichView);
    // The sheet's cell stays a text box, so its kind alone does not tell rich text; the field's
    // type and ExCellType hold that.
    EXPECT_EQ(MainGrid(*View).GetCellTypes(4, 2), cellTextBox);
    EXPECT_EQ(FieldValue(*View, TypeRow), u"备注");
    // Leaving the cell and coming back makes the panel read the style again, so the value seen is
    // not just the text typed before.
    SelectCell(*View, 1, 1);
    SelectCell(*View, 4, 2);
    EXPECT_EQ(FieldValue(*View, InputStyleRow), u"富文本");
}

// 数量's column takes its rows 5 to 9; the sheet's merged B7:C7 widens the
// selection over C, 商品's column stays alone.
TEST_F(TTemplateDesignFieldPanelTest, a_fields_node_click_selects_its_area_once_the_click_is_done)
{
    const struct
    {
        const char *Field;
        QRect Area;
    } cases[] = {{"数量", QRect(QPoint(2, 5), QPoint(3, 9))}, {"商品", QRect(QPoint(1, 5), QPoint(1, 9))}};
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.Field);
        // Goes to a cell without a field first, so neither the panel nor the selection still holds
        // the previous case's result.
        SelectCell(*View, 6, 1);
        TGxTreeNode *node = TreeNode(QString::fromUtf8(testCase.Field));
        ASSERT_NE(node, nullptr);

        View->tvTableMapNodeClick(node);

        // The panel follows during the click, but the area is selected later. Selecting it at once
        // would break the expectation on the next line.
        EXPECT_EQ(FieldValue(*View, CaptionRow), QString::fromUtf8(testCase.Field));
        EXPECT_NE(MainGrid(*View).Selection().Bounds(), testCase.Area) << "selected before the click was done";
        quilltest::WaitFor([&] { return MainGrid(*View).Selection().Bounds() == testCase.Area; });
        // Repeats the condition so that a wait that ran out is reported with both rectangles.
        EXPECT_EQ(MainGrid(*View).Selection().Bounds(), testCase.Area);
    }
}

TEST_F(TTemplateDesignFieldPanelTest, a_state_fields_node_shows_the_state_title)
{
    View->tvTableMapNodeClick(TreeNode(QStringLiteral("状态")));

    EXPECT_EQ(View->pnlFieldTitle->text(), u"状态数据项属性");
}

TEST_F(TTemplateDesignFieldPanelTest, a_grid_holding_bound_fields_may_not_be_deleted)
{
    // Starts as the opposite of the expected answer, so the handler itself must have refused.
    bool allow = true;

    View->DoDeletingGrid(&MainGrid(*View), allow);

    EXPECT_FALSE(allow);
    EXPECT_FALSE(View->pnlDragTip->isHidden());
    EXPECT_EQ(View->lblDrag->text(), u"要删除视图前，请先删除绑定的数据项定义");
    EXPECT_EQ(View->ActiveGrid(), &MainGrid(*View));
}

TEST_F(TTemplateDesignFieldPanelTest, a_grid_holding_only_a_file_list_may_be_deleted_and_is_forgotten)
{
    TOrviUserTemplate &templ = *View->TemplateForm();
    // Drops the tables with bound fields and adds an attachment table on the same grid, leaving
    // the one kind of binding that does not block deletion.
    templ.TableMaps().Clear();
    TOrviUserTemplateDesignHelper::AddAttachmentTable(templ);
    templ.GetAttachmentTableMap()->GridName = QStringLiteral("main");
    bool allow = false;

    View->DoDeletingGrid(&MainGrid(*View), allow);

    EXPECT_TRUE(allow);
    // The designer must let go of the grid here, as its pointer would otherwise outlive the grid
    // once it is deleted.
    EXPECT_EQ(View->ActiveGrid(), nullptr);
}

TEST_F(TTemplateDesignFieldPanelTest, the_drag_hint_hides_after_five_ticks)
{
    View->ShowDragHint(QStringLiteral("不能拖动"));
    // Calls the timer's handler instead of waiting: ticks 1 to 4 keep the hint visible, and the
    // fifth hides it and stops the timer.
    for (int tick = 1; tick <= 4; ++tick) {
        View->tmrDragInfoTimer();
        EXPECT_FALSE(View->pnlDragTip->isHidden()) << tick;
    }

    View->tmrDragInfoTimer();

    EXPECT_TRUE(View->pnlDragTip->isHidden());
    EXPECT_FALSE(View->tmrDragInfo->isActive());
}

TEST_F(TTemplateDesignFieldPanelTest, an_open_title_editor_disables_the_commands_it_cannot_take)
{
    TOrviGridTitleEditor editor;
    editor.EditColTitle(MainGrid(*View), 2, 0);

    View->DoGridTitleEditorOperation(&editor, TOperation::opInsert);

    // Undo, redo, inserting columns and deleting are blocked while a title is being edited, but
    // inserting a row below, checked next, stays available.
    for (QAction *action : {View->btnSum, View->btnDelField, View->btnUndo, View->btnRedo, View->btnDelBottomAllRow,
                            View->btnInsertLeftCol, View->btnInsertRightCol})
        EXPECT_FALSE(action->isEnabled()) << action->objectName().toStdString();
    EXPECT_TRUE(View->btnInsertBomRow->isEnabled());
    EXPECT_FALSE(View->toolBarTemplate->isEnabled());
    EXPECT_FALSE(View->pnlSize->isEnabled());
    EXPECT_EQ(View->GridTitleEditor(), &editor);

    // The designer keeps a plain pointer to the editor, so the removal must be reported before the
    // local editor goes out of scope.
    View->DoGridTitleEditorOperation(&editor, TOperation::opRemove);

    for (QAction *action : {View->btnSum, View->btnInsertLeftCol, View->btnInsertBomRow})
        EXPECT_TRUE(action->isEnabled()) << action->objectName().toStdString();
    EXPECT_TRUE(View->toolBarTemplate->isEnabled());
    EXPECT_EQ(View->GridTitleEditor(), nullptr);
}
