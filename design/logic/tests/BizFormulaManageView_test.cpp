/*
 * Drives the business formula manager view without a user: each test builds a template from
 * formula JSON, opens the view on it, edits through the grid, tree or buttons, and checks what
 * changed. The controller hands the view a clone of the formula, so edits land in the clone and
 * reach the template when the view saves, as one undo step. Message boxes go through Spy, which
 * records their text in Shown and replies from Answers, so an answer has to be queued before the
 * action that asks. The last test runs the manager through the designer hook instead, with
 * Spy.OnView playing the user.
 */
#include "logicdesign/LogicDesignTestBed.h"

#include "BizFormulaManageView.h"
#include "GxCheckBoxCell.h"
#include "GxCommandManager.h"
#include "GxCustomDataGrid.h"
#include "GxTree.h"
#include "GxTreeNode.h"
#include "OrviBizCodeBlock.h"
#include "OrviBizEventViewController.h"
#include "OrviBizFormula.h"
#include "OrviBizViewClipboard.h"
#include "OrviFormTemplateDesignerView.h"
#include "OrviUserTemplateCommandHelper.h"
#include "OrviVornGridNaviTreeView.h"

#include <QtWidgets/QAbstractButton>

namespace bizformulamanagetest {

using namespace logicdesigntest;

// The first block has no target; the second names one object and, nested below it, a sub object,
// which is the one the target column shows. The adjacent literals join into a single JSON array.
const QString TwoSaveBlocks = QStringLiteral(
    R"([{"triggerEvent": "onSave", "codeBlockList": [{"caption": "汇总金额"},)"
    R"({"caption": "更新客户", "objectProcess": {"destObject": "客户档案", "subObjectProcessList": [)"
    R"({"destObject": "客户档案.联系人"}]}}]}])");

// The manager over a template whose business formula is given, before it is shown.
class TBizFormulaManageViewTest : public TLogicDesignFixture
{
protected:
    // Can be called repeatedly in one test: each call builds a new template, controller and view,
    // so the changed flag and the clone start afresh.
    void Open(const QString &AFormula, unsigned AVariants = tvSalesOrder, bool IsStateField = true)
    {
        // The view goes before the controller it was loaded from, and both go before the template
        // they work on is replaced.
        View.reset();
        Controller.reset();
        plat::JsonPtr json = TemplateJson(AVariants);
        json->Set(QStringLiteral("bizFormula"), Json(AFormula));
        // Turns the sixth field of the first table into a plain data field, which leaves the
        // template without a state field. This relies on the field order of the bed's template.
        if (!IsStateField)
            json->Get(QStringLiteral("tableMapList"))->At(0)->Get(QStringLiteral("fieldMapList"))->At(5)->SetString(
                QStringLiteral("fieldKind"), QStringLiteral("dataField"));
        auto changed = std::make_unique<TOrviUserTemplate>();
        changed->ReadFromJson(json);
        UseTemplate(std::move(changed));
        History.SetMaxCount(10);
        Helper.Init(&History, Template.get(), nullptr);
        Controller =
            std::make_unique<TOrviUserTemplateBizEventViewController>(Template->BizFormula(), &Helper);
        Controller->InitParam(Template.get(), {}, nullptr, nullptr);
        View = std::make_unique<TBizFormulaManageView>();
        View->LoadEventTree(*Controller);
    }
    // A null parent lists the root nodes, any other parent its direct children.
    QStringList Captions(const TGxTreeNode *AParent) const
    {
        QStringList result;
        TGxTree &tree = View->EventTree().Tree();
        const int count = AParent ? AParent->ChildCount() : tree.RootItemCount();
        for (int i = 0; i < count; ++i)
            result << (AParent ? AParent->FindItem(i) : tree.RootItems(i))->Caption();
        return result;
    }
    TGxTreeNode *Root(int AIndex) const { return View->EventTree().Tree().RootItems(AIndex); }
    QStringList GridCaptions() const
    {
        QStringList result;
        // Data rows start at 1, so grid row n shows the code block with index n - 1.
        for (int row = 1; row < View->CodeGrid().RowCount(); ++row)
            result << View->CodeGrid().GetCells(TBizFormulaManageView::bcCaption, row).GetText();
        return result;
    }
    QStringList UndoList() const
    {
        QStringList list;
        History.GetUndoList(list);
        return list;
    }
    // The empty check matters because back() on an empty list is undefined.
    QString LastShown() const { return Spy.Shown.isEmpty() ? QString() : Spy.Shown.back(); }

    TVornGridCommandHistory History;
    TOrviUserTemplateCommandHelper Helper;
    std::unique_ptr<TOrviUserTemplateBizEventViewController> Controller;
    std::unique_ptr<TBizFormulaManageView> View;
};

// The number in brackets is the block count of that event. The before-save root appears in the
// case that has such a handler, while the after-save root stays even with no blocks, as "(0)".
TEST_F(TBizFormulaManageViewTest, the_template_tree_lists_its_events_with_block_counts_and_state_fields)
{
    const struct
    {
        const char *Name;
        QString Formula;
        bool IsStateField;
        QStringList Roots, StateChildren;
    } cases[] = {
        {"one block after save", QStringLiteral(R"([{"triggerEvent": "onSave", "codeBlockList": [{"caption": "a"}]}])"),
         true, {"保存表单后事件(1)", "状态改变事件"}, {"状态(0)", "锁定(0)"}},
        {"two blocks", TwoSaveBlocks, true, {"保存表单后事件(2)", "状态改变事件"}, {"状态(0)", "锁定(0)"}},
        {"no state field", QStringLiteral("[]"), false, {"保存表单后事件(0)", "状态改变事件"}, {"锁定(0)"}},
        {"a block before save",
         QStringLiteral(R"([{"triggerEvent": "onBeforeSave", "codeBlockList": [{"caption": "b"}]}])"), true,
         {"保存表单前事件(1)", "保存表单后事件(0)", "状态改变事件"}, {"状态(0)", "锁定(0)"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);

        Open(c.Formula, tvSalesOrder, c.IsStateField);

        EXPECT_EQ(Captions(nullptr), c.Roots);
        // The state group is the last root in every case, so its index follows from the number of
        // roots: 1 with two roots, 2 with three.
        EXPECT_EQ(Captions(Root(c.Roots.size() - 1)), c.StateChildren);
    }
}

TEST_F(TBizFormulaManageViewTest, row_one_shows_its_blocks_with_their_target_objects)
{
    Open(TwoSaveBlocks);

    EXPECT_EQ(GridCaptions(), (QStringList{"汇总金额", "更新客户"}));
    EXPECT_EQ(View->CodeGrid().GetCells(TBizFormulaManageView::bcTarget, 2).GetText(), "客户档案.联系人");
    // The JSON says nothing about enabling, so a block without that key counts as enabled.
    EXPECT_FALSE(View->CodeGrid().GetCheckBoxCells(TBizFormulaManageView::bcDisabled, 2).Checked());
    // Compares pointers: the view works on the handler inside the controller's clone, not on a
    // further copy.
    EXPECT_EQ(View->CurEventHandler(), Controller->CloneFormula().GetOnSaveEvent());
}

TEST_F(TBizFormulaManageViewTest, selecting_the_state_group_shows_its_first_state_field)
{
    Open(QStringLiteral(R"([{"triggerEvent": "onSetFormOptions", "triggerObjList": ["状态"],)"
                        R"("codeBlockList": [{"caption": "审核后"}]}])"));
    // Without a before-save handler the roots are after-save at 0 and the state group at 1.
    TGxTreeNode *group = Root(1);

    View->EventTree().ChangeCurrent(QPoint(View->EventTree().TreeColumn(), group->RowIndex()), true, false);

    EXPECT_EQ(GridCaptions(), QStringList{"审核后"});
    // The click went to the group's row, yet the current row ends on its first child, because the
    // group itself has no handler to show.
    EXPECT_EQ(View->EventTree().GetRowNode(View->EventTree().CurRow()), group->FirstChild());
}

// A handler with an empty trigger list belongs to no field. Loading assigns it to the first state
// field and tells the user, so that field counts 1 block.
TEST_F(TBizFormulaManageViewTest, an_old_state_handler_moves_to_the_first_state_field_in_the_clone_only)
{
    const QString old =
        QStringLiteral(R"([{"triggerEvent": "onSetFormOptions", "triggerObjList": [], "codeBlockList": [{"caption": "旧"}]}])");

    Open(old);

    EXPECT_TRUE(Spy.Shown.contains(QStringLiteral("提示|旧版本的状态改变事件默认调整到状态字段[状态]的改变事件!")))
        << Spy.Shown.join('\n').toStdString();
    EXPECT_EQ(Captions(Root(1)), (QStringList{"状态(1)", "锁定(0)"}));
    // The template still holds the empty list, so closing without saving leaves the old form in
    // place.
    EXPECT_TRUE(Template->BizFormula().SaveToJson()->AsJson().contains(QStringLiteral(R"("triggerObjList":[])")))
        << "the template waits for OK";
}

// Here the trigger list is missing altogether, which is treated like the empty one; with no state
// field left, the lock takes the block.
TEST_F(TBizFormulaManageViewTest, without_state_fields_an_old_state_handler_moves_to_the_lock)
{
    Open(QStringLiteral(R"([{"triggerEvent": "onSetFormOptions", "codeBlockList": [{"caption": "旧"}]}])"),
         tvSalesOrder, false);

    EXPECT_TRUE(Spy.Shown.contains(QStringLiteral("提示|旧版本的状态改变事件默认调整到锁定状态字段的改变事件!")));
    EXPECT_EQ(Captions(Root(1)), QStringList{"锁定(1)"});
}

TEST_F(TBizFormulaManageViewTest, deleting_the_last_row_asks_and_leaves_the_new_last_row_current)
{
    Open(TwoSaveBlocks);
    View->CodeGrid().SetCurRow(2);
    // Queued before the delete, which asks at once and takes this answer.
    Spy.Answers.push_back(mrYes);

    View->DeleteSelectedBlocks();

    EXPECT_EQ(LastShown(), "询问|是否删除此公式");
    EXPECT_EQ(GridCaptions(), QStringList{"汇总金额"});
    // Row 2 no longer exists, so the current row steps back to 1 rather than pointing past the
    // end.
    EXPECT_EQ(View->CodeGrid().CurRow(), 1);
    EXPECT_EQ(Root(0)->Caption(), "保存表单后事件(1)");
    EXPECT_EQ(Controller->CloneFormula().GetOnSaveEvent()->Count(), 1);
    EXPECT_TRUE(View->IsChanged());
}

// The clicks build on each other: deleting row 2 makes row 1 current, copy takes that row, and
// paste adds it again, giving the first caption twice. The single queued Yes is for the delete.
TEST_F(TBizFormulaManageViewTest, the_tool_bar_buttons_run_their_commands_when_clicked)
{
    Open(TwoSaveBlocks);
    View->CodeGrid().SetCurRow(2);
    Spy.Answers.push_back(mrYes);

    View->findChild<QAbstractButton *>(QStringLiteral("btnDelete"))->click();
    View->findChild<QAbstractButton *>(QStringLiteral("btnCopy"))->click();
    View->findChild<QAbstractButton *>(QStringLiteral("btnPaste"))->click();

    EXPECT_EQ(GridCaptions(), (QStringList{"汇总金额", "汇总金额"}));
}

TEST_F(TBizFormulaManageViewTest, answering_no_keeps_the_block)
{
    Open(TwoSaveBlocks);
    Spy.Answers.push_back(mrNo);

    View->DeleteSelectedBlocks();

    EXPECT_EQ(GridCaptions(), (QStringList{"汇总金额", "更新客户"}));
    EXPECT_FALSE(View->IsChanged());
}

// True moves up and false moves down.
TEST_F(TBizFormulaManageViewTest, up_and_down_move_blocks_and_do_nothing_at_the_ends_or_with_one_block)
{
    Open(TwoSaveBlocks);
    View->CodeGrid().SetCurRow(1);

    View->MoveCurBlock(true);
    EXPECT_EQ(GridCaptions(), (QStringList{"汇总金额", "更新客户"}));
    View->MoveCurBlock(false);

    EXPECT_EQ(GridCaptions(), (QStringList{"更新客户", "汇总金额"}));
    // The current row follows the moved block, from 1 to 2, so the next move down acts on the same
    // block and meets the end of the list.
    EXPECT_EQ(View->CodeGrid().CurRow(), 2);
    EXPECT_EQ(Controller->CloneFormula().GetOnSaveEvent()->GetCodeBlock(0)->Caption, "更新客户");
    View->MoveCurBlock(false);
    EXPECT_EQ(GridCaptions(), (QStringList{"更新客户", "汇总金额"}));

    // Reopening gives a view with a clear changed flag; the earlier move had already set the old
    // one.
    Open(QStringLiteral(R"([{"triggerEvent": "onSave", "codeBlockList": [{"caption": "a"}]}])"));
    View->MoveCurBlock(true);
    View->MoveCurBlock(false);
    EXPECT_EQ(GridCaptions(), QStringList{"a"});
    EXPECT_FALSE(View->IsChanged());
}

// The column shows the opposite of the stored flag: a checked cell means Enabled is false.
TEST_F(TBizFormulaManageViewTest, the_disabled_cell_toggles_the_enabled_flag)
{
    Open(TwoSaveBlocks);
    TGxCustomDataGrid &grid = View->CodeGrid();

    grid.GetCheckBoxCells(TBizFormulaManageView::bcDisabled, 1).SetChecked(true);

    EXPECT_FALSE(View->RowBlock(1)->Enabled);
    EXPECT_TRUE(View->IsChanged());
    grid.GetCheckBoxCells(TBizFormulaManageView::bcDisabled, 1).SetChecked(false);
    EXPECT_TRUE(View->RowBlock(1)->Enabled);
}

TEST_F(TBizFormulaManageViewTest, a_copied_block_pastes_as_a_new_row_and_a_case_pastes_nothing)
{
    Open(TwoSaveBlocks);
    TOrviCodeCase codeCase;
    // Puts a code case on the clipboard, a different kind of content from a block, so the paste
    // must leave both the rows and the changed flag alone.
    TOrviBizViewClipboard::SaveBizCase(codeCase);

    View->PasteBlock();
    EXPECT_EQ(GridCaptions(), (QStringList{"汇总金额", "更新客户"}));
    EXPECT_FALSE(View->IsChanged());

    View->CodeGrid().SetCurRow(2);
    View->CopyCurBlock();
    View->PasteBlock();

    EXPECT_EQ(GridCaptions(), (QStringList{"汇总金额", "更新客户", "更新客户"}));
    EXPECT_EQ(Root(0)->Caption(), "保存表单后事件(3)");
    // The nested target came along with the copy, not just the caption.
    EXPECT_EQ(View->CodeGrid().GetCells(TBizFormulaManageView::bcTarget, 3).GetText(), "客户档案.联系人");
}

TEST_F(TBizFormulaManageViewTest, ok_after_edits_saves_the_clone_as_one_undo_step)
{
    Open(TwoSaveBlocks);
    View->CodeGrid().GetCheckBoxCells(TBizFormulaManageView::bcDisabled, 2).SetChecked(true);
    // Index 1 is the block of grid row 2. The template's own block is still enabled, since the
    // check box changed its counterpart in the clone.
    EXPECT_TRUE(Template->BizFormula().GetOnSaveEvent()->GetCodeBlock(1)->Enabled) << "nothing before OK";

    ASSERT_TRUE(View->Save());

    EXPECT_EQ(UndoList(), QStringList{"保存业务公式"});
    EXPECT_FALSE(Template->BizFormula().GetOnSaveEvent()->GetCodeBlock(1)->Enabled);
    EXPECT_FALSE(View->IsChanged());
}

TEST_F(TBizFormulaManageViewTest, ok_without_edits_records_nothing)
{
    Open(TwoSaveBlocks);

    ASSERT_TRUE(View->Save());

    // Save succeeds with nothing to write and adds no empty step to the undo list.
    EXPECT_TRUE(UndoList().isEmpty());
}

TEST_F(TBizFormulaManageViewTest, the_designer_command_runs_the_manager_and_cancel_after_edits_asks_first)
{
    Open(TwoSaveBlocks);
    // Stops the test here if no manager is registered, before the hook is called.
    ASSERT_TRUE(TOrviTemplateDesignerHooks::BizFormulaManager);
    // Runs while the hook has its view open, so the edit and the click happen inside the call
    // below. Without a closing click the view would have no end.
    Spy.OnView = [](TApiView &AView) {
        auto &manager = dynamic_cast<TBizFormulaManageView &>(AView);
        manager.CodeGrid().GetCheckBoxCells(TBizFormulaManageView::bcDisabled, 1).SetChecked(true);
        manager.findChild<QAbstractButton *>(QStringLiteral("btnCancel"))->click();
    };
    Spy.Answers.push_back(mrNo);

    EXPECT_FALSE(TOrviTemplateDesignerHooks::BizFormulaManager(*Template, &Helper, {}, nullptr));

    EXPECT_EQ(LastShown(), "询问|已做了修改，退出前是否先进行保存?");
    // Answering No drops the edit along with the clone, so the second run starts from an enabled
    // block again.
    EXPECT_TRUE(Template->BizFormula().GetOnSaveEvent()->GetCodeBlock(0)->Enabled);
    Spy.OnView = [](TApiView &AView) {
        auto &manager = dynamic_cast<TBizFormulaManageView &>(AView);
        manager.CodeGrid().GetCheckBoxCells(TBizFormulaManageView::bcDisabled, 1).SetChecked(true);
        manager.findChild<QAbstractButton *>(QStringLiteral("btnOk"))->click();
    };
    EXPECT_TRUE(TOrviTemplateDesignerHooks::BizFormulaManager(*Template, &Helper, {}, nullptr));
    EXPECT_FALSE(Template->BizFormula().GetOnSaveEvent()->GetCodeBlock(0)->Enabled);
    // One entry after two runs: the cancelled one recorded nothing.
    EXPECT_EQ(UndoList(), QStringList{"保存业务公式"});
}

} // namespace bizformulamanagetest
