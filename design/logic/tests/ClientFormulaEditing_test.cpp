/*
 * Drives the client formula editor the way a designer would: select a tree node, run a tool
 * command, then check the tree, the tool bar and the formula. A command works on the current node
 * and may open a dialog before it returns, so the Spy.OnView callback and the Spy.Answers queue
 * have to be ready by then. Edits go to the editor's CloneFormula and reach the opener's JSON when
 * OK is clicked, which the tests that go through Execute check.
 */
#include "ClientFormulaEditorFixture.h"

#include "AddSysCtrlDefineView.h"
#include "BizClassFieldSelectView.h"
#include "CodeBlockSelectView.h"
#include "ExistCodeBlocksSelectView.h"
#include "GxCommandManager.h"
#include "ObjSelectView.h"
#include "OrviClientCodeBlock.h"
#include "OrviClientEventHandler.h"
#include "OrviCtrlDefineEventHelper.h"
#include "OrviCtrlDefineInfo.h"
#include "OrviCtrlEventHandler.h"
#include "OrviTaskClientFormulaView.h"
#include "OrviUserTemplateCommandHelper.h"

#include <QtGui/QAction>
#include <QtWidgets/QPushButton>

namespace clientformulaeditingtest {

using namespace logicdesigntest;
using clientformulaeditortest::TwoButtons;

class TClientFormulaEditingTest : public clientformulaeditortest::TClientFormulaEditorTest
{
protected:
    // Visible buttons as "caption" or "caption (disabled)", in tool bar order.
    static QStringList ToolBar(const TClientFormulaManageView &AEditor)
    {
        QStringList result;
        // Relies on the enum values lying in tool bar order; a button whose value falls outside
        // etbAddEventObj to etbDown would not be listed.
        for (int i = etbAddEventObj; i <= etbDown; ++i) {
            const QAction &action = AEditor.ToolButton(TOrviEventToolBtn(i));
            if (action.isVisible())
                result << action.text() + (action.isEnabled() ? QString() : QStringLiteral(" (disabled)"));
        }
        return result;
    }
    // Lists the objects in the order of the formula's handlers, not of the tree, so a test can
    // compare the two after an add, a move or a delete.
    static QStringList ObjNames(const TClientFormulaManageView &AEditor, const QString &AEventName)
    {
        QStringList result;
        for (const TOrviClientEventHandler *handler : *AEditor.CloneFormula())
            if (handler->EventName() == AEventName)
                result << handler->GetObjName();
        return result;
    }
    static void ClickButton(QWidget &AView, const char *AName)
    {
        // AName must be the object name of a push button inside AView, because the result of
        // findChild is used without a test for null.
        AView.findChild<QPushButton *>(QString::fromLatin1(AName))->click();
    }
    static void ChooseProcedure(TCodeBlockSelectView &APicker, const QString &AKind)
    {
        // Finds the procedure by its Note, which holds the kind, so the captions on show do not
        // matter. The grid counts rows from its top and the tree from its first item, so TreeRow()
        // is added: with TreeRow() at 1, item 3 is row 4. If no item matches, the current row
        // stays and OK confirms that one.
        TOrviVornGridNaviTreeView &list = APicker.ProcedureListGrid();
        for (int i = 0; i < list.Tree().Count(); ++i)
            if (list.Tree().Items(i)->Note() == AKind)
                list.SetCurRow(list.TreeRow() + i);
        ClickButton(APicker, "btnOK");
    }
    // The procedure picker answers with the kind AKind.
    void PickProcedure(const QString &AKind)
    {
        // AKind is captured by value because the callback runs after this method has returned.
        Spy.OnView = [AKind](TApiView &AView) { ChooseProcedure(dynamic_cast<TCodeBlockSelectView &>(AView), AKind); };
    }
    // Gives an empty string when nothing was shown, so that a missing message fails the check
    // instead of calling back() on an empty list.
    QString LastShown() const { return Spy.Shown.isEmpty() ? QString() : Spy.Shown.back(); }
};

TEST_F(TClientFormulaEditingTest, each_node_kind_offers_its_own_tool_bar_buttons)
{
    const std::unique_ptr<TClientFormulaManageView> editor = OpenEditor(Json(TwoButtons));
    ASSERT_TRUE(Built);
    TOrviVornGridNaviTreeView &tree = editor->FormEventTree();
    TGxTreeNode *buttons = Root(tree, "工具栏按钮单击");
    // Delete is greyed on a group or a fixed event and enabled on the block or button itself. The
    // first of the two buttons can move down but not up, and a root that stands for no event
    // offers nothing.
    const struct
    {
        const char *Name;
        TGxTreeNode *Node;
        QStringList Buttons;
    } cases[] = {
        {"fixed event", Root(tree, "新建打开表单后"), {"添加公式", "引用公式", "粘贴公式", "删除公式 (disabled)"}},
        {"code block", Root(tree, "新建打开表单后")->FindItem(0),
         {"添加公式", "引用公式", "复制公式", "粘贴公式", "删除公式"}},
        {"tool bar group", buttons, {"添加按钮", "添加系统内置按钮", "删除按钮 (disabled)"}},
        {"first button", buttons->FindItem(0),
         {"添加按钮", "添加系统内置按钮", "删除按钮", "添加公式", "引用公式", "粘贴公式", "上移 (disabled)", "下移"}},
        {"field group", Root(tree, "值变化"), {"添加数据项", "删除数据项 (disabled)"}},
        {"device group", Root(tree, "设备监听"), {"添加设备监听器", "添加系统设备监听器", "删除设备监听器 (disabled)"}},
        {"call-centre callback", Root(tree, "通讯")->FindItem(0), {"添加公式", "引用公式", "粘贴公式"}},
        {"root without event", Root(tree, "通讯"), {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        Select(tree, *c.Node);
        EXPECT_EQ(ToolBar(*editor), c.Buttons);
    }
    Select(editor->ScriptTree(), *editor->ScriptTree().Tree().RootItems(0));
    EXPECT_EQ(ToolBar(*editor), QStringList{});
}

TEST_F(TClientFormulaEditingTest, new_buttons_take_the_smallest_free_number_in_their_tree)
{
    const std::unique_ptr<TClientFormulaManageView> editor = OpenEditor(Json("{}"));
    ASSERT_TRUE(Built);
    TOrviVornGridNaviTreeView &tree = editor->FormEventTree();
    TGxTreeNode *group = Root(tree, "工具栏按钮单击");
    Select(tree, *group);

    editor->RunToolCommand(etbAddEventObj);
    // The group is not selected again, so this add starts from where the first one left the
    // selection and must still land in the same group.
    editor->RunToolCommand(etbAddEventObj);

    EXPECT_EQ(Captions(group, tree), (QStringList{"按钮1", "按钮2"}));
    // Caption and name carry the same number: the first button is 按钮1 with btnForm_1, the second
    // 按钮2 with btnForm_2.
    EXPECT_EQ(ObjNames(*editor, "onToolBarBtnClick"), (QStringList{"btnForm_1", "btnForm_2"}));
    EXPECT_EQ(tree.CurNode(), group->FindItem(1));
    EXPECT_TRUE(editor->CurView());
    EXPECT_TRUE(editor->IsChanged());

    // Tab 1 holds the form list's tree. Its buttons have their own event and name prefix, so
    // counting starts again at 1 although the form tree already has two.
    editor->PageControl().setCurrentIndex(1);
    TOrviVornGridNaviTreeView &listTree = editor->FormListEventTree();
    Select(listTree, *Root(listTree, "工具栏按钮单击"));
    editor->RunToolCommand(etbAddEventObj);

    EXPECT_EQ(ObjNames(*editor, "onFormListToolBarBtnClick"), QStringList{"btnFormList_1"});
    EXPECT_EQ(listTree.CurNode()->Caption(), "按钮1");
}

TEST_F(TClientFormulaEditingTest, a_referenced_block_is_shared_and_deleting_it_leaves_the_other_event_alone)
{
    const std::unique_ptr<TClientFormulaManageView> editor = OpenEditor(Json("{}"));
    ASSERT_TRUE(Built);
    TOrviVornGridNaviTreeView &tree = editor->FormEventTree();
    Select(tree, *Root(tree, "新建打开表单后"));
    // Set before the command runs, because the picker opens inside it.
    PickProcedure("promptView");

    editor->RunToolCommand(etbAddCodeBlock);

    TOrviClientEventHandler *newForm = editor->CloneFormula()->FindEventByName("onNewForm");
    ASSERT_EQ(newForm->GetCount(), 1);
    TOrviClientCodeBlock *block = newForm->GetCodeBlock(0);
    EXPECT_EQ(block->Caption, "提示框1");
    EXPECT_EQ(Captions(Root(tree, "新建打开表单后"), tree), QStringList{"提示框1"});

    Select(tree, *Root(tree, "表单激活"));
    // The ASSERT inside the lambda leaves just the lambda; the test itself goes on and fails at
    // the count below.
    Spy.OnView = [this](TApiView &AView) {
        ASSERT_TRUE(dynamic_cast<TExistCodeBlocksSelectView *>(&AView)) << AView.metaObject()->className();
        ClickButton(AView, "btnAddRef");
    };
    editor->RunToolCommand(etbRefCodeBlock);

    TOrviClientEventHandler *activate = editor->CloneFormula()->FindEventByName("onActivateView");
    ASSERT_EQ(activate->GetCount(), 1);
    // Compares pointers: a reference puts the same block object into the second event, so a change
    // to the block shows in both.
    EXPECT_EQ(activate->GetCodeBlock(0), block);
    EXPECT_EQ(block->Caption, "提示框1");

    // Drops the callback, which would fail on any view other than the picker of existing blocks.
    Spy.OnView = {};
    Spy.Answers.push_back(mrYes);
    editor->RunToolCommand(etbDeleCodeBlock);

    EXPECT_TRUE(LastShown().contains("是否要删除操作[提示框1]?")) << LastShown().toStdString();
    // Deleting takes the block out of the selected event alone. The other event still uses it, so
    // it must also stay in the formula's block list.
    EXPECT_EQ(activate->GetCount(), 0);
    EXPECT_EQ(newForm->GetCount(), 1);
    EXPECT_GE(editor->CloneFormula()->CodeBlockList().IndexOf(block), 0);
    // The event has no block left to select, so the selection goes up to the event node.
    EXPECT_EQ(tree.CurNode(), Root(tree, "表单激活"));
    EXPECT_TRUE(editor->CurView());
}

TEST_F(TClientFormulaEditingTest, deleting_the_button_on_show_shows_its_neighbour_and_no_keeps_it)
{
    const std::unique_ptr<TClientFormulaManageView> editor = OpenEditor(Json(TwoButtons));
    ASSERT_TRUE(Built);
    TOrviVornGridNaviTreeView &tree = editor->FormEventTree();
    TGxTreeNode *group = Root(tree, "工具栏按钮单击");
    // Takes the last button, so that after the delete there is no node below it and the selection
    // has to go to the one above.
    Select(tree, *group->FindItem(1));
    ASSERT_TRUE(editor->CurView());

    Spy.Answers.push_back(mrNo);
    editor->RunToolCommand(etbDeleEventObj);
    EXPECT_TRUE(LastShown().contains("是否要删除按钮[乙]?")) << LastShown().toStdString();
    EXPECT_EQ(Captions(group, tree), (QStringList{"甲", "乙"}));

    Spy.Answers.push_back(mrYes);
    editor->RunToolCommand(etbDeleEventObj);

    EXPECT_EQ(Captions(group, tree), QStringList{"甲"});
    // The handler has to leave the formula together with the node; a check of the tree alone would
    // miss one left behind.
    EXPECT_EQ(ObjNames(*editor, "onToolBarBtnClick"), QStringList{"btnA"});
    EXPECT_EQ(tree.CurNode(), group->FindItem(0));
    ASSERT_TRUE(editor->CurView());
    EXPECT_EQ(editor->CloneFormula()->CodeBlockList().Count(), 2) << "the blocks stay in the formula";
    EXPECT_TRUE(editor->IsChanged());
}

TEST_F(TClientFormulaEditingTest, the_first_button_cannot_move_up_and_the_second_moves_before_it)
{
    const std::unique_ptr<TClientFormulaManageView> editor = OpenEditor(Json(TwoButtons));
    ASSERT_TRUE(Built);
    TOrviVornGridNaviTreeView &tree = editor->FormEventTree();
    TGxTreeNode *group = Root(tree, "工具栏按钮单击");
    Select(tree, *group->FindItem(0));
    EXPECT_FALSE(editor->ToolButton(etbUp).isEnabled());

    // Calls the command directly although its button is disabled, so the command itself has to
    // refuse the move. Nothing may change, not even the changed flag.
    editor->RunToolCommand(etbUp);

    EXPECT_EQ(Captions(group, tree), (QStringList{"甲", "乙"}));
    EXPECT_EQ(ObjNames(*editor, "onToolBarBtnClick"), (QStringList{"btnA", "btnB"}));
    EXPECT_FALSE(editor->IsChanged());

    Select(tree, *group->FindItem(1));
    editor->RunToolCommand(etbUp);

    // The move has to swap the nodes and the handlers alike, or the saved order would differ from
    // the one on show.
    EXPECT_EQ(Captions(group, tree), (QStringList{"乙", "甲"}));
    EXPECT_EQ(ObjNames(*editor, "onToolBarBtnClick"), (QStringList{"btnB", "btnA"}));
    // The selection stays with the moved button. It is now the first of two, so up goes grey and
    // down becomes available.
    EXPECT_EQ(tree.CurNode()->Caption(), "乙");
    EXPECT_FALSE(editor->ToolButton(etbUp).isEnabled());
    EXPECT_TRUE(editor->ToolButton(etbDown).isEnabled());
}

TEST_F(TClientFormulaEditingTest, confirming_no_system_button_removes_them_and_the_unnamed_and_selects_the_group)
{
    TOrviFormToolbarBtnHelper systemButtons;
    systemButtons.InitParam(&Template->PrivilegeManager(), *Formula);
    // Asks the helper for a real system button name instead of writing one here, so the test holds
    // whichever button comes first in that list. InitParam has to run before this.
    const QString systemName = systemButtons.GetSysCtrl(0).CtrlName;
    // Holds three buttons on one shared block: a system one, one with an empty name and one made
    // by a designer. Just the last may survive the empty choice.
    const plat::JsonPtr formulaJo = Json(QStringLiteral(
        R"({"version":1,"codeBlockList":[{"codeTemplateType":"conditionBlock","caption":"块1"}],"eventList":[)"
        R"({"triggerEvent":"onToolBarBtnClick","triggerObjList":{"name":"%1","caption":"系统"},"codeBlockList":["块1"]},)"
        R"({"triggerEvent":"onToolBarBtnClick","triggerObjList":{"name":"","caption":"无名"},"codeBlockList":["块1"]},)"
        R"({"triggerEvent":"onToolBarBtnClick","triggerObjList":{"name":"btnA","caption":"甲"},"codeBlockList":["块1"]}]})")
                                            .arg(systemName));
    const std::unique_ptr<TClientFormulaManageView> editor = OpenEditor(formulaJo);
    ASSERT_TRUE(Built);
    TOrviVornGridNaviTreeView &tree = editor->FormEventTree();
    TGxTreeNode *group = Root(tree, "工具栏按钮单击");
    ASSERT_EQ(group->ChildCount(), 3);
    Select(tree, *group->FindItem(0));
    QString pickerCaption;
    Spy.OnView = [&](TApiView &AView) {
        auto &picker = dynamic_cast<TAddSysCtrlDefineView &>(AView);
        pickerCaption = picker.windowTitle();
        // The picker stands for the complete set of system buttons wanted, so confirming it with
        // nothing ticked removes the one already there.
        picker.SetAllChecked(false);
        ClickButton(picker, "btnOK");
    };

    editor->RunToolCommand(etbEditSysEventObj);

    EXPECT_EQ(pickerCaption, "添加系统工具栏按钮单击");
    EXPECT_EQ(Captions(group, tree), QStringList{"甲"});
    EXPECT_EQ(ObjNames(*editor, "onToolBarBtnClick"), QStringList{"btnA"});
    // The selected system button is gone. The selection goes to the group, unlike after a plain
    // delete, which picks the neighbour.
    EXPECT_EQ(tree.CurNode(), group);
    EXPECT_TRUE(editor->CurView());
}

TEST_F(TClientFormulaEditingTest, register_groups_add_the_objects_the_designer_picks)
{
    // Declared before the editor, which gets its address, so it is destroyed after the editor.
    TOrviEventRegister eventRegister;
    eventRegister.RegisterEventType(
        TOrviEventRegister::MakeEventTypeRegisterItem("onClick", "单击", 7, "button", "按钮", 8));
    // An entry is the object's ID, an equals sign and its caption: b2=取消钮 becomes the node 取消钮
    // with ObjID b2.
    Caller.PickedIDs = {{"button", {"b1=确定钮", "b2=取消钮"}}};
    const std::unique_ptr<TClientFormulaManageView> editor = OpenEditor(Json("{}"), &eventRegister);
    ASSERT_TRUE(Built);
    TOrviVornGridNaviTreeView &tree = editor->FormEventTree();
    // The group's caption is the object type's caption followed by the event's: 按钮 and 单击 give
    // 按钮单击.
    TGxTreeNode *group = Root(tree, "按钮单击");
    Select(tree, *group);
    EXPECT_EQ(ToolBar(*editor), (QStringList{"添加按钮", "删除按钮 (disabled)"}));

    editor->RunToolCommand(etbAddEventObj);

    EXPECT_EQ(Captions(group, tree), (QStringList{"确定钮", "取消钮"}));
    // The 8 given at registration comes back as the image of the object's node.
    EXPECT_EQ(group->FindItem(1)->ImageIndex(), 8);
    // One command adds both picked objects, and the last one ends up selected.
    EXPECT_EQ(tree.CurNode(), group->FindItem(1));
    const auto *handler = dynamic_cast<const TOrviSingleObjEventHandler *>(
        TOrviEventTreeBuilder::BindOf(group->FindItem(1))->GetEventHandler());
    ASSERT_TRUE(handler);
    EXPECT_EQ(handler->ObjID, "b2");
    EXPECT_EQ(handler->ObjClassName, "button");
    EXPECT_EQ(handler->EventName(), "onClick");
}

TEST_F(TClientFormulaEditingTest, a_register_group_without_the_designer_face_refuses_to_add)
{
    TOrviEventRegister eventRegister;
    eventRegister.RegisterEventType(
        TOrviEventRegister::MakeEventTypeRegisterItem("onClick", "单击", 7, "button", "按钮", 8));
    Caller.PickedIDs = {{"button", {"b1=确定钮"}}};
    // Leaves out cfDesigner. An object is ready to be picked in PickedIDs, so the empty group
    // shows that the missing face stopped the add.
    const std::unique_ptr<TClientFormulaManageView> editor =
        OpenEditor(Json("{}"), &eventRegister, cfLayout | cfToolBar);
    ASSERT_TRUE(Built);
    TOrviVornGridNaviTreeView &tree = editor->FormEventTree();
    TGxTreeNode *group = Root(tree, "按钮单击");
    Select(tree, *group);

    editor->RunToolCommand(etbAddEventObj);

    EXPECT_EQ(group->ChildCount(), 0);
    // Looks in both lists at once, so the test does not depend on whether the text arrives as an
    // error or as a message box.
    EXPECT_TRUE((Errors + Spy.Shown).join('\n').contains("调用方不支持IOrviFormDesignerInfo，请联系开发人员检查!"))
        << (Errors + Spy.Shown).join('\n').toStdString();
}

TEST_F(TClientFormulaEditingTest, a_pre_bound_event_adds_its_missing_object_and_opens_on_it)
{
    TOrviEventRegister eventRegister;
    eventRegister.RegisterEventType(
        TOrviEventRegister::MakeEventTypeRegisterItem("onClick", "单击", 7, "button", "按钮", 8));
    // Names an object the empty formula does not have yet. The editor has to add it while opening,
    // and takes its caption from the caller's component b7.
    eventRegister.BindEvent("onClick", "button", "b7");
    Caller.ComponentIDs = {{"b7", "保存钮"}};

    const std::unique_ptr<TClientFormulaManageView> editor = OpenEditor(Json("{}"), &eventRegister);

    ASSERT_TRUE(Built);
    TOrviVornGridNaviTreeView &tree = editor->FormEventTree();
    TGxTreeNode *group = Root(tree, "按钮单击");
    EXPECT_EQ(Captions(group, tree), QStringList{"保存钮"});
    // The group has to be open, or the node selected below would be hidden inside it.
    EXPECT_TRUE(group->GetExpanded());
    EXPECT_EQ(tree.CurNode(), group->FindItem(0));
    EXPECT_TRUE(editor->CurView());
}

TEST_F(TClientFormulaEditingTest, cancel_after_edits_asks_and_no_keeps_the_opener_formula)
{
    const plat::JsonPtr formulaJo = Json(TwoButtons);
    const QString before = formulaJo->AsJson();
    TOrviClientFormulaViewParam param;
    // Fills the parameters by hand because this test goes through Execute, which builds the editor
    // and runs it to the end before it returns. The steps therefore sit in the callback.
    param.Caller = Caller.Caller();
    param.ClientFormula = formulaJo;
    param.BizTemplate = Template.get();
    param.PrivilegeManager = &Template->PrivilegeManager();
    Spy.OnView = [this](TApiView &AView) {
        auto &editor = dynamic_cast<TClientFormulaManageView &>(AView);
        Select(editor.FormEventTree(), *Root(editor.FormEventTree(), "工具栏按钮单击"));
        editor.RunToolCommand(etbAddEventObj);
        // Queued before the click, since Cancel asks its question while the click is being
        // handled.
        Spy.Answers.push_back(mrNo);
        ClickButton(editor, "btnCancel");
    };

    EXPECT_FALSE(TClientFormulaManageView::Execute(param, nullptr, nullptr));

    EXPECT_TRUE(LastShown().startsWith("询问|")) << LastShown().toStdString();
    EXPECT_TRUE(LastShown().contains("已做了修改，退出前是否先进行保存?"));
    // Answering no drops the added button. The JSON text must be the same as before, which holds
    // because the edit went to the copy.
    EXPECT_EQ(formulaJo->AsJson(), before);
}

TEST_F(TClientFormulaEditingTest, ok_with_a_command_helper_records_one_undo_step)
{
    TVornGridCommandHistory history;
    history.SetMaxCount(10);
    TOrviUserTemplateCommandHelper helper;
    helper.Init(&history, Template.get(), nullptr);
    bool designerChanged = false;
    // The helper reads and sets the changed state through these two hooks, so a local flag can
    // stand in for the designer.
    helper.OnGetIsChanged = [&designerChanged] { return designerChanged; };
    helper.OnSetIsChanged = [&designerChanged](bool AValue) { designerChanged = AValue; };
    const QString before = Template->ClientFormulaJo()->AsJson();
    TOrviClientFormulaViewParam param;
    param.Caller = Caller.Caller();
    // This is the template's own formula, so the saved result and the undo can both be read back
    // from the template.
    param.ClientFormula = Template->ClientFormulaJo();
    param.BizTemplate = Template.get();
    param.PrivilegeManager = &Template->PrivilegeManager();
    Spy.OnView = [this](TApiView &AView) {
        // The callback is entered twice, one call inside the other: first for the editor, then for
        // the procedure picker that the add command opens. The picker has to be recognised first
        // and left with a return, or the cast to the editor below would throw.
        if (auto *picker = dynamic_cast<TCodeBlockSelectView *>(&AView)) {
            ChooseProcedure(*picker, "refresh");
            return;
        }
        auto &editor = dynamic_cast<TClientFormulaManageView &>(AView);
        TOrviVornGridNaviTreeView &tree = editor.FormEventTree();
        Select(tree, *Root(tree, "新建打开表单后"));
        editor.RunToolCommand(etbAddCodeBlock);
        ClickButton(editor, "btnOk1");
    };

    EXPECT_TRUE(TClientFormulaManageView::Execute(param, nullptr, &helper));

    QStringList undo;
    history.GetUndoList(undo);
    // Adding the block and confirming with OK leave a single entry, so one undo takes back the
    // whole visit to the editor.
    EXPECT_EQ(undo, QStringList{"保存填表公式"});
    EXPECT_TRUE(Template->ClientFormulaJo()->AsJson().contains("onNewForm"));
    // Steps back over that entry; the template's formula must then match the earlier text exactly.
    history.UndoStep(-1);
    EXPECT_EQ(Template->ClientFormulaJo()->AsJson(), before);
}

TEST_F(TClientFormulaEditingTest, a_task_edits_the_form_tree_alone_and_writes_its_formula_in_place)
{
    const plat::JsonPtr formulaJo = Json(TwoButtons);
    TOrviClientFormulaViewParam param;
    param.Caller = Caller.Caller();
    param.ClientFormula = formulaJo;
    param.BizTemplate = Template.get();
    param.PrivilegeManager = &Template->PrivilegeManager();
    {
        // The inner scope destroys this view before Execute opens another one on the same JSON.
        TOrviTaskClientFormulaView view;
        ASSERT_TRUE(view.UpdateViewByParam(param));
        EXPECT_TRUE(view.PageControl().isTabVisible(0));
        // The form list tab is hidden for a task, and the form tree must lack the 状态改变 event.
        EXPECT_FALSE(view.PageControl().isTabVisible(1));
        EXPECT_EQ(view.PageControl().currentIndex(), 0);
        EXPECT_FALSE(Captions(nullptr, view.FormEventTree()).contains("状态改变"));
        EXPECT_TRUE(view.CurView());
        EXPECT_FALSE(view.IsChanged());
    }
    Spy.OnView = [this](TApiView &AView) {
        auto &editor = dynamic_cast<TClientFormulaManageView &>(AView);
        Select(editor.FormEventTree(), *Root(editor.FormEventTree(), "工具栏按钮单击")->FindItem(1));
        // Two things happen in turn: the yes answers the question of the delete, then OK saves.
        Spy.Answers.push_back(mrYes);
        editor.RunToolCommand(etbDeleEventObj);
        ClickButton(editor, "btnOk1");
    };

    EXPECT_TRUE(TOrviTaskClientFormulaView::Execute(param, nullptr));

    // Read through the pointer the opener kept, so the result has to be written into that same
    // object and not into a new one.
    EXPECT_FALSE(formulaJo->AsJson().contains("btnB")) << formulaJo->AsJson().toStdString();
    EXPECT_TRUE(formulaJo->AsJson().contains("btnA"));
}

TEST_F(TClientFormulaEditingTest, detail_table_objects_are_picked_and_changed_in_the_table_picker)
{
    const std::unique_ptr<TClientFormulaManageView> editor = OpenEditor(Json("{}"));
    ASSERT_TRUE(Built);
    TOrviVornGridNaviTreeView &tree = editor->FormEventTree();
    TGxTreeNode *group = Root(tree, "明细表数据行单击事件");
    Select(tree, *group);
    QString pickerCaption;
    // Captured by reference below, so setting it to another row later steers the same callback:
    // row 2 picks 收款计划 and row 1 picks 订单明细.
    int pickRow = 2;
    Spy.OnView = [&](TApiView &AView) {
        auto &picker = dynamic_cast<TObjSelectView &>(AView);
        pickerCaption = picker.windowTitle();
        picker.GridObject().SetCurRow(pickRow);
        picker.OkButton().click();
    };

    editor->RunToolCommand(etbAddEventObj);

    EXPECT_EQ(pickerCaption, "请选择明细表");
    ASSERT_EQ(group->ChildCount(), 1);
    EXPECT_TRUE(group->FindItem(0)->Caption().contains("收款计划")) << group->FindItem(0)->Caption().toStdString();
    // The new object is now the current node, so the tool bar offers change and delete for it and
    // the formula buttons as well.
    EXPECT_EQ(ToolBar(*editor), (QStringList{"添加明细表", "修改明细表", "删除明细表", "添加公式", "引用公式", "粘贴公式"}));

    pickRow = 1;
    editor->RunToolCommand(etbEditEventObj);

    // Looks at node 0 again, because the command must change the object it has and not add a
    // second one.
    EXPECT_TRUE(group->FindItem(0)->Caption().contains("订单明细")) << group->FindItem(0)->Caption().toStdString();
    EXPECT_TRUE(editor->IsChanged());
}

TEST_F(TClientFormulaEditingTest, a_value_change_object_holds_the_fields_ticked_in_the_field_picker)
{
    const std::unique_ptr<TClientFormulaManageView> editor = OpenEditor(Json("{}"));
    ASSERT_TRUE(Built);
    TOrviVornGridNaviTreeView &tree = editor->FormEventTree();
    TGxTreeNode *group = Root(tree, "值变化");
    Select(tree, *group);
    Spy.OnView = [](TApiView &AView) {
        auto &picker = dynamic_cast<TBizClassFieldSelectView &>(AView);
        // Ticks the first field and no other, which is why the handler is expected to hold exactly
        // one.
        picker.TableProp().Tree().Items(0)->SetCheckState(csChecked);
        ClickButton(picker, "btnOK");
    };

    editor->RunToolCommand(etbAddEventObj);

    ASSERT_EQ(group->ChildCount(), 1);
    // The tree node leads to its handler through the bind object. The cast gives null for another
    // handler type, so it is checked before use.
    const auto *handler = dynamic_cast<const TOrviFieldsEventHandler *>(
        TOrviEventTreeBuilder::BindOf(group->FindItem(0))->GetEventHandler());
    ASSERT_TRUE(handler);
    EXPECT_EQ(handler->FieldList().Count(), 1);
    EXPECT_FALSE(group->FindItem(0)->Caption().isEmpty());
    EXPECT_EQ(tree.CurNode(), group->FindItem(0));
}

TEST_F(TClientFormulaEditingTest, a_copied_block_pastes_as_a_new_block_with_a_caption_of_its_own)
{
    const std::unique_ptr<TClientFormulaManageView> editor = OpenEditor(Json(TwoButtons));
    ASSERT_TRUE(Built);
    TOrviVornGridNaviTreeView &tree = editor->FormEventTree();
    TGxTreeNode *newForm = Root(tree, "新建打开表单后");
    Select(tree, *newForm->FindItem(0));
    // Kept from before the copy, to tell later whether the paste made a new object.
    TOrviClientCodeBlock *copied = editor->CloneFormula()->FindEventByName("onNewForm")->GetCodeBlock(0);

    editor->RunToolCommand(etbCopyCodeBlock);
    Select(tree, *Root(tree, "表单激活"));
    editor->RunToolCommand(etbPasteCodeBlock);

    TOrviClientEventHandler *activate = editor->CloneFormula()->FindEventByName("onActivateView");
    ASSERT_EQ(activate->GetCount(), 1);
    // Unlike a reference, a paste must give a different object, so that a change to one block
    // leaves the other as it was.
    EXPECT_NE(activate->GetCodeBlock(0), copied);
    // The copy of 块2 gets a 1 after the full caption, which makes 块21; the 2 is not counted up to
    // 3.
    EXPECT_EQ(activate->GetCodeBlock(0)->Caption, "块21");
    EXPECT_EQ(copied->Caption, "块2");
    // The formula starts with two blocks and the paste adds the third.
    EXPECT_EQ(editor->CloneFormula()->CodeBlockList().Count(), 3);
    EXPECT_EQ(tree.CurNode()->Caption(), "块21");
}

TEST_F(TClientFormulaEditingTest, the_first_new_form_block_is_named_after_its_kind_with_a_one)
{
    const std::unique_ptr<TClientFormulaManageView> editor = OpenEditor(Json("{}"));
    ASSERT_TRUE(Built);
    TOrviVornGridNaviTreeView &tree = editor->FormEventTree();
    Select(tree, *Root(tree, "新建打开表单后"));
    Spy.OnView = [](TApiView &AView) {
        // The new form step's page asks the server for templates, which this test has not.
        if (auto *picker = dynamic_cast<TCodeBlockSelectView *>(&AView))
            ChooseProcedure(*picker, "newForm");
    };

    editor->RunToolCommand(etbAddCodeBlock);

    // The caption is the kind's own caption with the first free number, so 新建表单 becomes 新建表单1 even
    // with no other block to clash with. The tree and the block must agree on it.
    EXPECT_EQ(Captions(Root(tree, "新建打开表单后"), tree), QStringList{"新建表单1"});
    EXPECT_EQ(editor->CloneFormula()->FindEventByName("onNewForm")->GetCodeBlock(0)->Caption, "新建表单1");
    EXPECT_TRUE(editor->IsChanged());
}

} // namespace clientformulaeditingtest
