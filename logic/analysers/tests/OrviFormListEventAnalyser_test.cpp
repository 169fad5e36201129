// The toolbar of a form list as its analyser drives it: the system buttons
// of lists laid into the formula, placed on the list view's toolbar and
// enabled by the selected record of 订单明细 or of the 部门 tree.

#include "ListAnalyserTestBed.h"

#include "OrviCtrlEventHandler.h"
#include "OrviFilterDefine.h"
#include "OrviFormCtrlDefine.h"
#include "OrviFormListConfig.h"
#include "OrviParamBindManager.h"

using namespace listanalysertest;

namespace OrviFormListEventAnalyser_test {

// A button handler of that name beside the system ones.
void AddButton(TOrviClientFormula &AFormula, const QString &AName, const QString &APrivilege = QString())
{
    // The cast is unchecked, so the formula must answer a toolbar click handler here.
    auto *handler = static_cast<TOrviToolBtnClickEventHandler *>(AFormula.AddFormListToolbarBtnClickEvent(false));
    // The name also serves as caption. Both texts go into the JSON unescaped and must not contain
    // quotes. Enabled and visible start out true, so a button found disabled or hidden later was
    // changed by the analyser.
    handler->SetTriggerObjList(plat::TJsonNode::Parse(
        QStringLiteral(R"({"name":"%1","caption":"%1","privilegeName":"%2","enabled":true,"visible":true})")
            .arg(AName, APrivilege)));
}

} // namespace OrviFormListEventAnalyser_test

using namespace OrviFormListEventAnalyser_test;

TEST_F(TOrderListFixture, without_a_selection_update_query_and_delete_buttons_are_disabled)
{
    // query1 is no system button. It carries the "query" privilege, and the test shows it treated
    // like the system buttons that need a record.
    LayButtons(false, [](TOrviClientFormula &AFormula) { AddButton(AFormula, "query1", "query"); });
    Open();

    Select(nullptr);

    for (const char *name : {"s_edit", "s_delete", "query1", "s_lock"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Btn(name).Enabled());
    }
    // Refreshing and creating need no selected record, so these two stay enabled.
    EXPECT_TRUE(Btn("s_refresh").Enabled());
    EXPECT_TRUE(Btn("s_new").Enabled());
}

TEST_F(TOrderListFixture, a_locked_record_enables_update_buttons_only_and_offers_to_unlock)
{
    LayButtons(false, [](TOrviClientFormula &AFormula) { AddButton(AFormula, "query1", "query"); });
    Open();

    // Record(1) is the locked record of the list and Record(0) an unlocked one.
    Select(Record(1));

    EXPECT_TRUE(Btn("s_edit").Enabled());
    EXPECT_FALSE(Btn("s_delete").Enabled());
    EXPECT_FALSE(Btn("query1").Enabled());
    // The lock button has to stay enabled on a locked record, since it is now the way to unlock
    // it. Caption and image change together.
    EXPECT_TRUE(Btn("s_lock").Enabled());
    EXPECT_EQ(Btn("s_lock").Caption(), "解锁");
    EXPECT_EQ(Btn("s_lock").ImageIndex(), 11);

    // Going back to an unlocked record must undo everything the locked one changed: the disabled
    // buttons, the caption and the image.
    Select(Record(0));

    EXPECT_TRUE(Btn("s_delete").Enabled());
    EXPECT_TRUE(Btn("query1").Enabled());
    EXPECT_EQ(Btn("s_lock").Caption(), "锁定");
    EXPECT_EQ(Btn("s_lock").ImageIndex(), 10);
}

TEST_F(TOrderListFixture, the_quick_edit_button_keeps_its_state_and_checks_automatically)
{
    LayButtons(false);
    Open();
    Btn("s_quickEdit").SetVisible(true);
    Btn("s_quickEdit").SetEnabled(true);
    // Turned off beforehand, so finding it on afterwards shows that the analyser set it. Visible
    // and enabled are set by hand and have to survive.
    Btn("s_quickEdit").SetAutoCheck(false);

    Analyser->UpdateToolBar();
    // An empty selection disables the edit and delete buttons, but must leave this one as it was.
    Select(nullptr);

    EXPECT_TRUE(Btn("s_quickEdit").AutoCheck());
    EXPECT_TRUE(Btn("s_quickEdit").Enabled());
}

TEST_F(TOrderListFixture, the_edit_button_of_the_to_do_list_keeps_its_caption)
{
    View.Name = QStringLiteral("待办事项");
    LayButtons(false, [](TOrviClientFormula &AFormula) {
        // The caption is changed in the formula before Open, as a configured form would bring it.
        // Selecting a record must then not replace 办理.
        for (TOrviClientEventHandler *handler : AFormula)
            if (handler->GetObjName() == u"s_edit")
                static_cast<TOrviToolBtnClickEventHandler *>(handler)->Btn()->SetCaption(QStringLiteral("办理"));
    });
    Open();

    Select(Record(0));

    EXPECT_EQ(Btn("s_edit").Caption(), "办理");
}

TEST_F(TOrderListFixture, the_view_button_hides_while_the_edit_button_shows)
{
    LayButtons(false);
    Open();

    // Edit and view exclude each other: with the right to edit, the view button would be a second
    // way to the same record.
    EXPECT_TRUE(Btn("s_edit").Visible());
    EXPECT_FALSE(Btn("s_open").Visible());
}

TEST_F(TOrderListFixture, without_the_right_to_edit_the_view_button_shows)
{
    LayButtons(false);
    // The rights are replaced before Open, because they decide which buttons get created.
    Permissions.Clear();
    Permissions.Add(QStringLiteral("query"));
    Open();

    // A button without its right is not created at all, so the look-up answers nullptr and not a
    // hidden button.
    EXPECT_EQ(Analyser->ToolBarManager()->FindBtn("s_edit"), nullptr);
    EXPECT_TRUE(Btn("s_open").Visible());
    EXPECT_EQ(Analyser->ToolBarManager()->FindBtn("s_delete"), nullptr);
}

TEST_F(TOrderListFixture, the_design_button_is_hidden_and_the_child_button_needs_a_tree)
{
    // Both buttons are laid as visible, so it is the analyser that hides them. This list is flat,
    // which leaves the child button without a use.
    LayButtons(false, [](TOrviClientFormula &AFormula) {
        AddButton(AFormula, "s_designTemplate");
        AddButton(AFormula, "s_newChild", "create");
    });
    Open();

    EXPECT_FALSE(Btn("s_designTemplate").Visible());
    EXPECT_FALSE(Btn("s_newChild").Visible());
}

TEST_F(TOrderListFixture, the_advanced_query_button_shows_for_an_enabled_query_in_a_dialog)
{
    // The button shows when the query is both enabled and of dialog style. Each of the other two
    // cases breaks one of these conditions.
    struct TCase
    {
        TOrviCustomFilterShowStyle Style;
        bool Disabled;
        bool Visible;
    };
    LayButtons(false, [](TOrviClientFormula &AFormula) { AddButton(AFormula, "s_showCustomFilter"); });
    auto *filter = Template->FormListConfig().FilterDefine().CreateAndAdd<TOrviCustomFilterDefine>();
    for (const TCase &test : {TCase{cssDlg, false, true}, TCase{cssPanel, false, false}, TCase{cssDlg, true, false}}) {
        // Packs both inputs into one number for the trace, with Disabled as the lowest bit.
        SCOPED_TRACE(int(test.Style) * 2 + int(test.Disabled));
        filter->ShowStyle = test.Style;
        filter->Disabled = test.Disabled;

        // Opened anew for each case so that the changed filter settings take effect.
        Open();

        EXPECT_EQ(Btn("s_showCustomFilter").Visible(), test.Visible);
    }
}

TEST_F(TOrderListFixture, while_a_pivot_table_shows_a_selection_leaves_the_toolbar_alone)
{
    LayButtons(false);
    Open();
    // Leaves the edit button enabled and the lock button at 解锁, a state that an empty selection
    // would normally change.
    Select(Record(1));
    View.InPivotTable = true;

    Select(nullptr);
    // Neither the selection nor a direct update may touch the buttons while the pivot table shows.
    Analyser->UpdateToolBar();

    EXPECT_TRUE(Btn("s_edit").Enabled());
    EXPECT_EQ(Btn("s_lock").Caption(), "解锁");
}

TEST_F(TDeptTreeFixture, the_child_button_shows_for_a_tree_and_needs_a_record_with_a_parent)
{
    LayButtons(true);
    Open();
    ASSERT_TRUE(Dept(true));

    Select(Dept(false));
    // Kept in a variable because the next selection changes the same button. A department at the
    // top level does not enable it, one with a parent does.
    const bool atTop = Btn("s_newChild").Enabled();
    Select(Dept(true));
    const bool atChild = Btn("s_newChild").Enabled();
    Select(nullptr);

    EXPECT_TRUE(Btn("s_newChild").Visible());
    EXPECT_FALSE(atTop);
    EXPECT_TRUE(atChild);
    EXPECT_FALSE(Btn("s_newChild").Enabled());
}

TEST_F(TDeptTreeFixture, a_new_sibling_or_child_binds_the_parent_key_to_the_current_record)
{
    LayButtons(true);
    Open();

    // Both sets bind the parent key f3 of the new form. A sibling takes the current record's own
    // 上级部门 and so shares its parent, while a child takes the current record's 编号 and so gets that
    // record as parent.
    const std::unique_ptr<TOrviParamBindManager> sibling = Analyser->GetSysParaBindListProc("siblingForm");
    const std::unique_ptr<TOrviParamBindManager> child = Analyser->GetSysParaBindListProc("childForm");

    ASSERT_TRUE(sibling && child);
    ASSERT_EQ(sibling->Count(), 1);
    EXPECT_EQ(sibling->Items(0)->Param, "f3");
    EXPECT_EQ(sibling->Items(0)->Value, "本表单.上级部门");
    EXPECT_EQ(child->Items(0)->Param, "f3");
    EXPECT_EQ(child->Items(0)->Value, "本表单.编号");
    // The names are matched with their case, so a capital S finds no set.
    EXPECT_EQ(Analyser->GetSysParaBindListProc("SiblingForm"), nullptr);
}

namespace OrviFormListEventAnalyser_test {

// A list-like view's analyser that runs no procedures.
class TPlainDataListAnalyser : public TOrviDataListEventAnalyser
{
public:
    using TOrviDataListEventAnalyser::TOrviDataListEventAnalyser;
    // Without a procedure handler no blocks can run, which is enough here because the test looks
    // at button states alone.
    std::unique_ptr<TOrviProcedureHandler> CreateProcedureHandler() override { return nullptr; }
};

} // namespace OrviFormListEventAnalyser_test

TEST_F(TDeptTreeFixture, a_data_list_enables_its_record_buttons_whatever_the_selection)
{
    LayButtons(true);
    Open();
    // The fixture's analyser is released first, so that two analysers do not drive the same view
    // and formula at once.
    Analyser.reset();
    TPlainDataListAnalyser list(View);
    list.InitClientFormula(Formula, &Permissions);
    list.InitView();
    TOrviToolbarManager &manager = *list.ToolBarManager();
    // Everything starts disabled, so a button found enabled afterwards was enabled by a selection
    // change.
    for (int i = 0; i < manager.BtnCount(); ++i)
        manager.Btns(i)->SetEnabled(false);

    list.BizObjectSelectChanged(&List(), nullptr);
    // Read before the second selection, which enables the button.
    const bool childAtNone = manager.FindBtn("s_newChild")->Enabled();
    list.BizObjectSelectChanged(&List(), Dept(true));

    for (const char *name : {"s_edit", "s_delete", "s_open"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(manager.FindBtn(name)->Enabled());
    }
    // The lock button stays off even with a record selected, unlike in a form list. The refresh
    // button stays off too, so a selection change does not simply enable every button.
    EXPECT_FALSE(manager.FindBtn("s_lock")->Enabled());
    EXPECT_FALSE(manager.FindBtn("s_refresh")->Enabled());
    EXPECT_FALSE(childAtNone);
    EXPECT_TRUE(manager.FindBtn("s_newChild")->Enabled());
}
