/*
 * Exercises three selection dialogs: the picker for existing code blocks, the one for built-in
 * tool bar buttons and the field picker. Most tests call a static Execute, which shows the dialog
 * and returns its outcome, so the clicks are made by a handler put in Spy.OnView beforehand. What
 * the dialog answers comes back through reference arguments and is compared with the formula or
 * the template. The built-in block list is shared by the whole process, so a test that alters it
 * must put it back.
 */
#include "ExistCodeBlocksSelectView.h"

#include "AddSysCtrlDefineView.h"
#include "FieldSelectView.h"
#include "GxTree.h"
#include "GxTreeNode.h"
#include "OrviCtrlDefineEventHelper.h"
#include "OrviCtrlDefineInfo.h"
#include "OrviGraphCodeBlock.h"
#include "OrviSystemCodeBlockList.h"
#include "OrviVornGridNaviTreeView.h"
#include "logicdesign/LogicDesignTestBed.h"

#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

namespace existblockpickertest {

using namespace logicdesigntest;

// Keeps the tree's order, which lets GoToBuiltIn use a position in this list as a row offset.
QStringList Captions(const TOrviVornGridNaviTreeView &AList)
{
    QStringList result;
    for (int i = 0; i < AList.Tree().Count(); ++i)
        result << AList.Tree().Items(i)->Caption();
    return result;
}

void ClickIn(QWidget &AView, const char *AButton)
{
    AView.findChild<QPushButton *>(QString::fromLatin1(AButton))->click();
}

class TExistCodeBlocksSelectViewTest : public TLogicDesignFixture
{
protected:
    TExistCodeBlocksSelectViewTest()
    {
        // One block for the form, one for the form list and one with no scope at all. For
        // lsFormList the picker is expected to offer the last two, so an empty scope means the
        // block is offered there too.
        for (const auto &[caption, scopes] : {std::pair{"审核", ScopesOf({lsForm})},
                                              std::pair{"批量审核", ScopesOf({lsFormList})},
                                              std::pair{"通用", TOrviScopes(0)}}) {
            auto block = std::make_unique<TOrviGraphCodeBlock>();
            block->Caption = QString::fromUtf8(caption);
            block->Scopes = scopes;
            Formula->AddCodeBlock(std::move(block));
        }
    }
    // Runs the picker on the form list's blocks, acting on it with AAct.
    bool Run(const std::function<void(TExistCodeBlocksSelectView &)> &AAct, bool &IsAddRef,
             TOrviClientCodeBlock *&ABlock)
    {
        // Execute returns after the dialog has ended, so the handler must be installed before the
        // call; clicks made afterwards would come too late.
        Spy.OnView = [&](TApiView &AView) { AAct(dynamic_cast<TExistCodeBlocksSelectView &>(AView)); };
        return TExistCodeBlocksSelectView::Execute(*Formula, lsFormList, IsAddRef, ABlock);
    }
    static void GoToBuiltIn(TExistCodeBlocksSelectView &APicker, const QString &ACaption)
    {
        // The built-in blocks are on page 0, while the picker opens on page 1. The page has to be
        // switched first, because the buttons act on the list being shown.
        APicker.Pages().setCurrentIndex(0);
        TOrviVornGridNaviTreeView &list = APicker.SysBlockListGrid();
        // TreeRow is the grid row of the first node. A caption that is not in the list gives index
        // -1 and would land one row above it.
        list.SetCurRow(list.TreeRow() + int(Captions(list).indexOf(ACaption)));
    }
};

TEST_F(TExistCodeBlocksSelectViewTest, both_lists_hold_the_blocks_offered_for_the_scope)
{
    TExistCodeBlocksSelectView picker;

    picker.InitParam(*Formula, lsFormList);

    EXPECT_EQ(Captions(picker.UserBlockListGrid()), (QStringList{"批量审核", "通用"}));
    const QStringList builtIn = Captions(picker.SysBlockListGrid());
    EXPECT_TRUE(builtIn.contains("新建表单(本模板)"));
    EXPECT_TRUE(builtIn.contains("刷新"));
    EXPECT_FALSE(builtIn.contains("保存表单"));
    // The user's own blocks come up first, with the first offered block already selected.
    EXPECT_EQ(picker.Pages().currentIndex(), 1);
    EXPECT_EQ(picker.Pages().tabText(1), "用户自定义");
    EXPECT_EQ(picker.UserBlockListGrid().CurNode()->Caption(), "批量审核");
}

TEST_F(TExistCodeBlocksSelectViewTest, a_hidden_built_in_block_is_left_out_until_another_takes_its_place)
{
    // This is the process-wide list, not a copy. The steps below hide a block, replace it and
    // finally restore it at the same index; other tests look up "refresh" and would fail if it
    // stayed away.
    TOrviSystemCodeBlockList &list = TOrviSystemCodeBlockList::SystemCodeBlockList();
    TOrviClientCodeBlock *refresh = list.FindBlock(QStringLiteral("refresh"));
    ASSERT_TRUE(refresh);
    const int index = list.IndexOf(refresh);
    TOrviSystemCodeBlockList::HideBlock(refresh);
    // Builds a new picker on each call, so the captions reflect the shared list as it is at that
    // moment.
    const auto builtIn = [this] {
        TExistCodeBlocksSelectView picker;
        picker.InitParam(*Formula, lsFormList);
        return Captions(picker.SysBlockListGrid());
    };

    EXPECT_FALSE(TOrviSystemCodeBlockList::GetBlockVisible(refresh));
    EXPECT_FALSE(builtIn().contains("刷新"));
    EXPECT_TRUE(builtIn().contains("新建表单(本模板)"));

    std::unique_ptr<TOrviClientCodeBlock> replacement = refresh->Clone();
    replacement->Caption = QStringLiteral("刷新列表");
    // Keeps a plain pointer, since ownership moves into the list with the next call. It is needed
    // later to find the block and to take it out again.
    TOrviClientCodeBlock *standIn = replacement.get();
    // Replace hands back the block it took out. Holding it in original keeps the refresh pointer
    // valid for the checks that follow.
    std::unique_ptr<TOrviClientCodeBlock> original = TOrviSystemCodeBlockList::Replace(std::move(replacement), refresh);

    ASSERT_EQ(original.get(), refresh);
    EXPECT_EQ(list.IndexOf(standIn), index);
    EXPECT_FALSE(TOrviSystemCodeBlockList::IsSystem(refresh));
    EXPECT_TRUE(builtIn().contains("刷新列表"));
    EXPECT_EQ(TOrviSystemCodeBlockList::Replace(refresh->Clone(), refresh)->Caption, "刷新");

    const std::unique_ptr<TOrviClientCodeBlock> gone = TOrviSystemCodeBlockList::Replace(std::move(original), standIn);

    EXPECT_EQ(gone.get(), standIn);
    EXPECT_EQ(list.IndexOf(refresh), index);
    // The block was hidden before it was taken out, yet it is visible after its return: the hidden
    // state does not survive a replacement.
    EXPECT_TRUE(TOrviSystemCodeBlockList::GetBlockVisible(refresh));
    EXPECT_TRUE(builtIn().contains("刷新"));
}

TEST_F(TExistCodeBlocksSelectViewTest, a_reference_answers_the_block_itself)
{
    bool isAddRef = false;
    TOrviClientCodeBlock *block = nullptr;

    EXPECT_TRUE(Run([](TExistCodeBlocksSelectView &APicker) {
        GoToBuiltIn(APicker, QStringLiteral("刷新"));
        ClickIn(APicker, "btnAddRef");
    }, isAddRef, block));

    EXPECT_TRUE(isAddRef);
    EXPECT_EQ(block, TOrviSystemCodeBlockList::SystemCodeBlockList().FindBlock(QStringLiteral("refresh")));
    // A reference adds nothing to the formula, which keeps the three blocks from the constructor.
    EXPECT_EQ(Formula->CodeBlockList().Count(), 3);
}

TEST_F(TExistCodeBlocksSelectViewTest, a_copy_of_a_built_in_block_joins_the_formula)
{
    // Starts with the opposite of the expected answer, so the check below proves that Execute
    // wrote it.
    bool isAddRef = true;
    TOrviClientCodeBlock *block = nullptr;

    EXPECT_TRUE(Run([](TExistCodeBlocksSelectView &APicker) {
        GoToBuiltIn(APicker, QStringLiteral("刷新"));
        ClickIn(APicker, "btnAddCopy");
    }, isAddRef, block));

    EXPECT_FALSE(isAddRef);
    ASSERT_EQ(Formula->CodeBlockList().Count(), 4);
    EXPECT_EQ(Formula->CodeBlockList().Last(), block);
    EXPECT_FALSE(TOrviSystemCodeBlockList::IsSystem(block));
    const TOrviClientCodeBlock *builtIn =
        TOrviSystemCodeBlockList::SystemCodeBlockList().FindBlock(QStringLiteral("refresh"));
    // Equal JSON shows that the copy carries the same content, although it is a separate block
    // that no longer counts as built-in.
    EXPECT_EQ(block->SaveToJson()->AsJson(), builtIn->SaveToJson()->AsJson());
}

TEST_F(TExistCodeBlocksSelectViewTest, an_empty_list_has_nothing_to_confirm)
{
    // Replaces the fixture's formula to get rid of the three blocks, which leaves the user list
    // empty.
    Formula = std::make_unique<TOrviClientFormula>();
    bool isAddRef = true;
    TOrviClientCodeBlock *block = nullptr;

    EXPECT_FALSE(Run([](TExistCodeBlocksSelectView &APicker) {
        ClickIn(APicker, "btnAddRef");
        ClickIn(APicker, "btnAddCopy");
        // A result of 0 means that the dialog is still open after both warnings. It has to be
        // cancelled explicitly to let Execute return.
        EXPECT_EQ(APicker.GetModalResult(), 0);
        ClickIn(APicker, "btnCancel");
    }, isAddRef, block));

    EXPECT_EQ(Spy.Shown, (QStringList{"警告|请选择一个操作", "警告|请选择一个操作"}));
    EXPECT_EQ(block, nullptr);
}

// The form's tool bar builder over the fixture's formula, which holds the
// first built-in button that needs no privilege.
class TAddSysCtrlDefineViewTest : public TLogicDesignFixture
{
protected:
    TAddSysCtrlDefineViewTest()
    {
        FButtons.InitParam(&Template->PrivilegeManager(), *Formula);
        // Stops at the first button without a privilege name. If buttons 0 and 1 need one and
        // button 2 does not, FHeld ends at 2.
        while (FHeld < FButtons.SysCtrlCount() && !FButtons.GetSysCtrl(FHeld).PrivilegeName.isEmpty())
            ++FHeld;
        // A test also ticks the row after FHeld, so that row must exist. EXPECT is used because
        // the fatal ASSERT macros cannot be used in a constructor.
        EXPECT_LT(FHeld + 1, FButtons.SysCtrlCount());
        EXPECT_TRUE(FButtons.AddCtrlEvent(FButtons.GetSysCtrl(FHeld).CtrlName));
    }

    TOrviFormToolbarBtnHelper FButtons;
    int FHeld = 0;
};

TEST_F(TAddSysCtrlDefineViewTest, rows_start_ticked_as_the_formula_holds_them_and_answer_in_list_order)
{
    // The null entry must be gone afterwards, which shows that the answer replaces the vector's
    // content and is not appended.
    std::vector<const TOrviCtrlDefineInfo *> added{nullptr};
    QString caption;
    std::vector<const TOrviCtrlDefineInfo *> startTicked;
    QStringList rows;
    Spy.OnView = [&](TApiView &AView) {
        auto &picker = dynamic_cast<TAddSysCtrlDefineView &>(AView);
        caption = picker.windowTitle();
        // Taken before the ticks below, so it holds just what the dialog ticked by itself.
        startTicked = picker.CheckedDefines();
        for (int i = 0; i < picker.SysBtnList().count(); ++i)
            rows << picker.SysBtnList().item(i)->text();
        // The later row is ticked before row 0 on purpose: the answer must follow the list, not
        // the order of the clicks.
        picker.SysBtnList().item(FHeld + 1)->setCheckState(Qt::Checked);
        picker.SysBtnList().item(0)->setCheckState(Qt::Checked);
        ClickIn(picker, "btnOK");
    };

    EXPECT_TRUE(TAddSysCtrlDefineView::Execute(QString(), FButtons, added));

    EXPECT_EQ(caption, "添加工具栏系统内置按钮");
    EXPECT_EQ(startTicked, std::vector<const TOrviCtrlDefineInfo *>{&FButtons.GetSysCtrl(FHeld)});
    ASSERT_EQ(rows.size(), FButtons.SysCtrlCount());
    EXPECT_EQ(rows.at(FHeld), FButtons.GetSysCtrl(FHeld).CtrlCaption);
    std::vector<const TOrviCtrlDefineInfo *> expected;
    // If FHeld is 0, the indexes are 0, 0, 1. Comparing with the last entry drops the repeat and
    // leaves 0, 1.
    for (const int i : {0, FHeld, FHeld + 1})
        if (expected.empty() || expected.back() != &FButtons.GetSysCtrl(i))
            expected.push_back(&FButtons.GetSysCtrl(i));
    EXPECT_EQ(added, expected);
}

TEST_F(TAddSysCtrlDefineViewTest, all_rows_tick_and_untick_together_and_cancel_changes_nothing)
{
    std::vector<const TOrviCtrlDefineInfo *> added;
    int allTicked = 0;
    // Starts at -1 so that a handler that never ran cannot pass for zero ticked rows.
    int noneTicked = -1;
    QString caption;
    Spy.OnView = [&](TApiView &AView) {
        auto &picker = dynamic_cast<TAddSysCtrlDefineView &>(AView);
        caption = picker.windowTitle();
        ClickIn(picker, "btnSelectAll");
        allTicked = int(picker.CheckedDefines().size());
        ClickIn(picker, "btnUnSelectAll");
        noneTicked = int(picker.CheckedDefines().size());
        ClickIn(picker, "btnCancel");
    };

    EXPECT_FALSE(TAddSysCtrlDefineView::Execute(QStringLiteral("添加设备"), FButtons, added));

    EXPECT_EQ(caption, "添加设备");
    EXPECT_EQ(allTicked, FButtons.SysCtrlCount());
    EXPECT_EQ(noneTicked, 0);
    EXPECT_TRUE(added.empty());
}

class TFieldSelectViewTest : public TLogicDesignFixture
{
protected:
    // Returns the first node with that caption, or null. Callers use the result directly, so the
    // caption must exist in the template.
    static TGxTreeNode *Node(TFieldSelectView &APicker, const QString &ACaption)
    {
        const TGxTree &tree = APicker.TableProp().Tree();
        for (int i = 0; i < tree.Count(); ++i)
            if (tree.Items(i)->Caption() == ACaption)
                return tree.Items(i);
        return nullptr;
    }
};

TEST_F(TFieldSelectViewTest, the_name_list_gives_the_paths_of_the_checked_fields)
{
    Spy.OnView = [](TApiView &AView) {
        auto &picker = dynamic_cast<TFieldSelectView &>(AView);
        Node(picker, QStringLiteral("数量"))->SetChecked(true);
        Node(picker, QStringLiteral("金额合计"))->SetChecked(true);
        ClickIn(picker, "btnOK");
    };
    QString names;

    EXPECT_TRUE(TFieldSelectView::Execute(Template.get(), false, names));

    // Paths are joined by commas in tree order, not in the order of checking: "数量" was checked
    // first but comes second, since its table follows the master fields.
    EXPECT_EQ(names, "本表单.金额合计,本表单.订单明细.数量");
}

// Passing a TOrviField pointer instead of a string selects the single form of Execute. Checking a
// second field must clear the first, and OK has to be refused while a table row is current.
TEST_F(TFieldSelectViewTest, the_single_form_keeps_one_check_and_confirms_on_a_field_only)
{
    bool firstUnchecked = false;
    bool openOnTable = false;
    Spy.OnView = [&](TApiView &AView) {
        auto &picker = dynamic_cast<TFieldSelectView &>(AView);
        Node(picker, QStringLiteral("数量"))->SetChecked(true);
        Node(picker, QStringLiteral("单价"))->SetChecked(true);
        firstUnchecked = !Node(picker, QStringLiteral("数量"))->Checked();
        TVornTreeView &tree = picker.TableProp();
        // MajorIndex counts from the first node, so TreeRow is added to get the grid row.
        tree.SetCurRow(tree.TreeRow() + Node(picker, QStringLiteral("订单明细"))->MajorIndex());
        ClickIn(picker, "btnOK");
        // Read inside the handler, between the two clicks on OK, because the second one ends the
        // dialog.
        openOnTable = picker.GetModalResult() == 0;
        tree.SetCurRow(tree.TreeRow() + Node(picker, QStringLiteral("单价"))->MajorIndex());
        ClickIn(picker, "btnOK");
    };
    TOrviField *field = nullptr;

    EXPECT_TRUE(TFieldSelectView::Execute(Template.get(), false, field));

    EXPECT_TRUE(firstUnchecked);
    EXPECT_TRUE(openOnTable);
    ASSERT_TRUE(field);
    EXPECT_EQ(field->Caption(), "单价");
}

} // namespace existblockpickertest
