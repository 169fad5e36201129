/*
 * Checks the formula editor from the outside: which tabs and event groups a template yields, what
 * selecting a node creates, and when edits reach the caller's JSON. Each fixture test opens an
 * editor through OpenEditor, asserts Built, and then acts on the trees or the tab control. Two
 * formulas are in play, the JSON passed in and the editor's CloneFormula: selecting and editing
 * touch the clone, and Save carries it over. Several tests therefore compare the text of the JSON
 * before and after.
 */
#include "ClientFormulaEditorFixture.h"

#include "ClientEventView.h"
#include "ClientFormulaManageView.h"
#include "GxTree.h"
#include "GxTreeNode.h"
#include "OrviClientEventHandler.h"
#include "OrviEventRegister.h"
#include "OrviEventTreeBuilder.h"
#include "OrviFormTemplateDesignerView.h"
#include "OrviVornGridNaviTreeView.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabWidget>

namespace clientformulaeditortest {

using namespace logicdesigntest;

// Tab 0 holds the form events, tab 1 the form list events, and tab 2 is visible for every template
// type listed. FormHas and FormLacks are spot checks on the form tree, while FormListRoots must
// match completely and in order.
TEST_F(TClientFormulaEditorTest, the_template_type_decides_the_trees_and_their_fixed_events)
{
    const struct
    {
        const char *Name;
        unsigned Variants;
        bool FormTab, FormListTab;
        QStringList FormHas, FormLacks, FormListRoots;
    } cases[] = {
        {"form", tvSalesOrder, true, true,
         {"修改打开表单后", "保存表单前", "保存表单后", "状态改变", "明细表数据行单击事件"}, {},
         {"工具栏按钮单击", "定时器", "快捷键"}},
        {"report", tvReport, true, false, {"新建打开表单后", "表单激活", "通讯"},
         {"修改打开表单后", "保存表单前", "保存表单后", "状态改变"}, {}},
        {"statics", tvStatics, false, true, {}, {}, {"工具栏按钮单击", "双击数据行", "定时器", "快捷键"}},
        {"template function", tvTempateFunc, false, true, {}, {}, {"工具栏按钮单击", "定时器", "快捷键"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        // Must come before OpenEditor, which passes the fixture's current template to the editor.
        UseTemplate(MakeTemplate(c.Variants));
        const std::unique_ptr<TClientFormulaManageView> editor = OpenEditor(Json("{}"));
        ASSERT_TRUE(Built);
        EXPECT_EQ(editor->PageControl().isTabVisible(0), c.FormTab);
        EXPECT_EQ(editor->PageControl().isTabVisible(1), c.FormListTab);
        EXPECT_TRUE(editor->PageControl().isTabVisible(2));
        // The editor starts on the first visible tab: a report opens on 0, while statics, whose
        // form tab is hidden, opens on 1.
        EXPECT_EQ(editor->PageControl().currentIndex(), c.FormTab ? 0 : 1);
        const QStringList formRoots = Captions(nullptr, editor->FormEventTree());
        for (const QString &caption : c.FormHas)
            EXPECT_TRUE(formRoots.contains(caption)) << caption.toStdString();
        for (const QString &caption : c.FormLacks)
            EXPECT_FALSE(formRoots.contains(caption)) << caption.toStdString();
        if (c.FormListTab)
            EXPECT_EQ(Captions(nullptr, editor->FormListEventTree()), c.FormListRoots);
        else
            EXPECT_TRUE(c.FormListRoots.isEmpty());
    }
}

// The order of the roots is part of the contract, so whole lists are compared. Object nodes stand
// between a group and its blocks for button events, whereas an event without an object, such as
// onNewForm, holds its blocks directly.
TEST_F(TClientFormulaEditorTest, a_form_lists_its_events_in_order_with_the_state_pairs_and_the_call_centre)
{
    const std::unique_ptr<TClientFormulaManageView> editor = OpenEditor(Json(TwoButtons));
    ASSERT_TRUE(Built);
    TOrviVornGridNaviTreeView &tree = editor->FormEventTree();
    EXPECT_EQ(Captions(nullptr, tree),
              (QStringList{"新建打开表单后", "修改打开表单后", "保存表单前", "保存表单后", "表单激活", "值变化",
                           "工具栏按钮单击", "单元格按钮单击", "明细表数据行单击事件", "明细表数据行双击事件",
                           "定时器", "快捷键", "系统剪贴板变化", "设备监听", "状态改变", "通讯"}));
    EXPECT_EQ(Captions(Root(tree, "状态改变"), tree), (QStringList{"锁定前", "锁定后", "状态前", "状态后"}));
    TGxTreeNode *buttons = Root(tree, "工具栏按钮单击");
    EXPECT_EQ(Captions(buttons, tree), (QStringList{"甲", "乙"}));
    // Child 1 is 乙, whose blocks appear in the order of its event, 块2 then 块1, not in that of
    // codeBlockList.
    EXPECT_EQ(Captions(buttons->FindItem(1), tree), (QStringList{"块2", "块1"}));
    EXPECT_FALSE(buttons->GetExpanded()) << "groups start collapsed";
    EXPECT_FALSE(buttons->FindItem(1)->GetExpanded()) << "and so do their objects";
    // The same group starts expanded in the form list tree, unlike in the form tree above.
    EXPECT_TRUE(Root(editor->FormListEventTree(), "工具栏按钮单击")->GetExpanded());
    EXPECT_EQ(Captions(Root(tree, "新建打开表单后"), tree), QStringList{"块2"});
    EXPECT_EQ(Root(tree, "定时器")->ImageIndex(), 113);
    TGxTreeNode *voip = Root(tree, "通讯");
    EXPECT_EQ(voip->ImageIndex(), 140);
    // An assertion that ends the test, because the next line reads child 4, the last of the five.
    ASSERT_EQ(voip->ChildCount(), 5);
    EXPECT_EQ(voip->FindItem(4)->ImageIndex(), 41);
    EXPECT_EQ(Captions(Root(editor->ScriptTree(), "表单函数"), editor->ScriptTree()), QStringList{});
}

TEST_F(TClientFormulaEditorTest, a_template_without_detail_tables_has_no_row_click_groups)
{
    const plat::JsonPtr json = TemplateJson();
    const plat::JsonPtr tables = json->Get(QStringLiteral("tableMapList"));
    // Taken out before the list is replaced, so that the first table can go into the new array.
    // The template then has this table alone and no detail table.
    const plat::JsonPtr master = tables->At(0);
    json->Set(QStringLiteral("tableMapList"), plat::TJsonNode::Array());
    json->Get(QStringLiteral("tableMapList"))->Append(master);
    auto templ = std::make_unique<TOrviUserTemplate>();
    templ->ReadFromJson(json);
    UseTemplate(std::move(templ));

    const std::unique_ptr<TClientFormulaManageView> editor = OpenEditor(Json("{}"));
    ASSERT_TRUE(Built);
    const QStringList roots = Captions(nullptr, editor->FormEventTree());
    EXPECT_FALSE(roots.contains("明细表数据行单击事件"));
    EXPECT_FALSE(roots.contains("明细表数据行双击事件"));
    // isVisibleTo is used because the editor itself is not shown; isVisible would be false here
    // whatever the template.
    EXPECT_FALSE(editor->AutoRowHeightBox().isVisibleTo(editor.get()));
}

// A registered event type gives the tree one more group, even with no object under it. Binding an
// event whose type was not registered makes opening fail with one message and leaves the formula
// alone.
TEST_F(TClientFormulaEditorTest, the_register_adds_groups_and_a_pre_bound_event_needs_its_group)
{
    // Declared ahead of the editors, so it outlives both of them.
    TOrviEventRegister eventRegister;
    eventRegister.RegisterEventType(TOrviEventRegister::MakeEventTypeRegisterItem(
        "onClick", "单击", 7, "button", "按钮", 8));
    {
        const std::unique_ptr<TClientFormulaManageView> editor = OpenEditor(Json("{}"), &eventRegister);
        ASSERT_TRUE(Built);
        // The group's caption joins the object type and the event: 按钮 and 单击 give 按钮单击. Its image
        // is 7, the number given with the event, not the 8 given with the object type.
        TGxTreeNode *group = Root(editor->FormEventTree(), "按钮单击");
        ASSERT_TRUE(group);
        EXPECT_EQ(group->ChildCount(), 0);
        EXPECT_EQ(group->ImageIndex(), 7);
    }
    // Only onClick was registered for button, so onDblClick has no group that could take b1.
    eventRegister.BindEvent("onDblClick", "button", "b1");
    const plat::JsonPtr formulaJo = Json(TwoButtons);
    const QString before = formulaJo->AsJson();
    const std::unique_ptr<TClientFormulaManageView> editor = OpenEditor(formulaJo, &eventRegister);
    EXPECT_FALSE(Built);
    // The message may arrive as a shown box or as a logged error; the sum accepts either, but
    // exactly one of them.
    ASSERT_EQ(Spy.Shown.size() + Errors.size(), 1u);
    EXPECT_EQ(formulaJo->AsJson(), before);
}

TEST_F(TClientFormulaEditorTest, selecting_an_event_the_formula_lacks_creates_it_in_the_working_copy_only)
{
    const plat::JsonPtr formulaJo = Json(TwoButtons);
    const QString before = formulaJo->AsJson();
    const std::unique_ptr<TClientFormulaManageView> editor = OpenEditor(formulaJo);
    ASSERT_TRUE(Built);
    // Shows that the event is missing beforehand, so its presence further down comes from the
    // selection.
    EXPECT_FALSE(editor->CloneFormula()->FindEventByName("onBeforeSave"));

    TOrviVornGridNaviTreeView &tree = editor->FormEventTree();
    Select(tree, *Root(tree, "保存表单前"));

    EXPECT_TRUE(editor->CloneFormula()->FindEventByName("onBeforeSave"));
    ASSERT_TRUE(dynamic_cast<TClientEventView *>(editor->CurView()));
    // The page is placed in the panel of the form's tab, where the selected tree is.
    EXPECT_EQ(editor->CurView()->parentWidget()->objectName(), "pnlFormView");
    EXPECT_EQ(tree.CurNode(), Root(tree, "保存表单前"));
    // Selecting alone must not reach the caller's JSON; that is left to Save.
    EXPECT_EQ(formulaJo->AsJson(), before);
}

TEST_F(TClientFormulaEditorTest, ok_writes_the_working_copy_into_the_opener_formula_only_after_edits)
{
    const plat::JsonPtr formulaJo = Json(TwoButtons);
    const std::unique_ptr<TClientFormulaManageView> editor = OpenEditor(formulaJo);
    ASSERT_TRUE(Built);
    const QString before = formulaJo->AsJson();
    // Save succeeds without edits but writes nothing, not even a reordered or completed formula.
    EXPECT_TRUE(editor->Save());
    EXPECT_EQ(formulaJo->AsJson(), before);

    ASSERT_TRUE(editor->AutoRowHeightBox().isVisibleTo(editor.get()));
    editor->PageControl().setCurrentIndex(1);
    EXPECT_FALSE(editor->AutoRowHeightBox().isVisibleTo(editor.get())) << "shown on the form's tab only";
    editor->PageControl().setCurrentIndex(0);
    ASSERT_TRUE(editor->AutoRowHeightBox().isVisibleTo(editor.get()));
    // click is used instead of setChecked because it acts as the user does and also emits clicked.
    // One click stores false, so the box was checked for a formula that has no formConfig.
    editor->AutoRowHeightBox().click();
    EXPECT_TRUE(editor->IsChanged());
    EXPECT_TRUE(editor->Save());
    // A successful Save also clears the changed state.
    EXPECT_FALSE(editor->IsChanged());
    EXPECT_FALSE(formulaJo->Get("formConfig")->Get("IsAutoRowHeightForDetailGrid")->AsBoolean());
    // The call-centre events made for the tree hold no blocks and are not written.
    EXPECT_EQ(formulaJo->Get("eventList")->Count(), 3);
}

// A plain TEST without the fixture, since only the hook that the registration fills is looked at.
TEST(ClientFormulaEditorRegistration, the_start_up_installs_the_editor_for_the_designers)
{
    RegisterLogicDesigner();
    EXPECT_TRUE(TOrviTemplateDesignerHooks::ClientFormulaEditor);
}

} // namespace clientformulaeditortest

namespace clientformulaeditortest {

// Leaving a page with an invalid edit must be undone: the page stays, the tree returns to its
// node, and the target event is not created.
TEST_F(TClientFormulaEditorTest, a_page_that_refuses_its_save_keeps_its_node_current_after_the_queued_call)
{
    const std::unique_ptr<TClientFormulaManageView> editor = OpenEditor(Json(TwoButtons));
    ASSERT_TRUE(Built);
    TOrviVornGridNaviTreeView &tree = editor->FormEventTree();
    // The group starts collapsed, and Select goes by grid row, so the block is brought into view
    // first.
    Root(tree, "新建打开表单后")->Expand();
    TGxTreeNode *block = Root(tree, "新建打开表单后")->FindItem(0);
    Select(tree, *block);
    ASSERT_TRUE(editor->CurView());
    TOrviClientDefineBaseView *page = editor->CurView();
    // An empty name is an edit that the page's check refuses, which is what blocks the move below.
    page->findChild<QLineEdit *>(QStringLiteral("edtCaption"))->setText(QString());
    ASSERT_TRUE(page->Changed());

    Select(tree, *Root(tree, "表单激活"));
    // Runs the queued call; the checks that follow describe the state after it.
    QCoreApplication::processEvents();

    EXPECT_TRUE(Spy.Shown.join('\n').contains("处理名称不能为空!")) << Spy.Shown.join('\n').toStdString();
    EXPECT_EQ(editor->CurView(), page) << "the other page is not shown";
    EXPECT_EQ(tree.CurNode(), block);
    // Selecting a missing event normally adds it to the clone, so its absence shows that the
    // refused move stopped before that step.
    EXPECT_FALSE(editor->CloneFormula()->FindEventByName("onActivateView"));
}

} // namespace clientformulaeditortest
