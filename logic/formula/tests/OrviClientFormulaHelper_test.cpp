/*
 * Checks which buttons and event handlers the helper lays into a client formula for forms, lists,
 * statistics and devices, and what it keeps when the formula already has some. The usual course is
 * to read an empty formula of a chosen version, call a laying method, then look the buttons up by
 * name in the shared Formula. The version has to be set before that call: at version 0 the form
 * buttons come unasked, at version 1 they need a last argument of true. A null privilege list
 * filters nothing out.
 */
#include "OrviClientFormulaHelper.h"

#include "OrviCtrlDefineInfo.h"
#include "OrviCtrlEventHandler.h"
#include "OrviDeviceDefine.h"
#include "OrviFormCtrlDefine.h"
#include "OrviGraphCodeBlock.h"
#include "OrviNewFormProcedure.h"
#include "OrviParamBindManager.h"
#include "OrviSystemCodeBlockList.h"
#include "tests/FormulaTestBed.h"

#include <gtest/gtest.h>

namespace OrviClientFormulaHelper_test {

using namespace formulatest;

// Formula lives in the fixture, so handlers and buttons found through these lookups belong to it
// and stay usable until the formula is read again.
class TClientFormulaHelperTest : public TFormulaFixture
{
protected:
    // A formula read with that version and no handlers.
    void ReadVersion(int AVersion)
    {
        Formula.ReadFromJson(Json(QStringLiteral(R"({"version":%1,"codeBlockList":[],"eventList":[]})").arg(AVersion)));
    }
    // The button names of the formula's handlers of that event, in formula order.
    QStringList BtnNames(const QString &AEventName = QStringLiteral("onToolBarBtnClick")) const
    {
        // The event name is compared with case, and the handler's type isn't checked: a matching
        // handler without an object name would add an empty string.
        QStringList result;
        for (TOrviClientEventHandler *handler : Formula)
            if (handler->EventName() == AEventName)
                result << handler->GetObjName();
        return result;
    }
    // Hands out the formula's own button, so a test can change it through the reference. The
    // search ignores the event: with both form and list buttons laid, "s_new" exists twice and the
    // earlier one in the formula wins.
    TOrviToolBarBtnDefine &Btn(const QString &AName) const
    {
        // The cast gives null for handlers that aren't tool bar buttons, and those are passed over
        // even if their name matches.
        for (TOrviClientEventHandler *handler : Formula)
            if (auto *btn = dynamic_cast<TOrviToolBtnClickEventHandler *>(handler); btn && btn->GetObjName() == AName)
                return *btn->Btn();
        throw std::runtime_error("no button " + AName.toStdString());
    }
    TOrviClientEventHandler &HandlerOf(const QString &AName) const
    {
        for (TOrviClientEventHandler *handler : Formula)
            if (handler->GetObjName() == AName)
                return *handler;
        // Throwing ends the test with the missing name, where a null result would crash at the
        // first use.
        throw std::runtime_error("no handler " + AName.toStdString());
    }
    // A list holding a privilege of each type.
    static std::unique_ptr<TOrviTemplatePrivilegeList> Privileges(const QStringList &ATypes)
    {
        // The caller owns the list. Laid buttons refer to its entries by pointer, so it has to
        // live for as long as a test reads their Privilege().
        auto result = std::make_unique<TOrviTemplatePrivilegeList>(nullptr);
        for (const QString &type : ATypes)
            result->AddCustomPrivilege()->PrivilegeType = type;
        return result;
    }
};

} // namespace OrviClientFormulaHelper_test

using namespace OrviClientFormulaHelper_test;

TEST_F(TClientFormulaHelperTest, a_formula_of_version_1_gets_form_events_only_when_they_must_be_added)
{
    ReadVersion(1);

    TOrviClientFormulaHelper::AdjustFormSysEvents(false, nullptr, Formula, true, false);
    EXPECT_EQ(Formula.Count(), 0);

    // The version is still 1 here, so the change from 0 to 15 handlers comes from the last
    // argument alone.
    TOrviClientFormulaHelper::AdjustFormSysEvents(false, nullptr, Formula, true, true);
    EXPECT_EQ(Formula.Count(), 15);
}

// The full set has 15 buttons. Without horizontal fill the three column buttons drop out, leaving
// 12; a form that isn't persistent also loses save, new, previous, next and lock, leaving 7.
TEST_F(TClientFormulaHelperTest, the_form_buttons_depend_on_persistence_and_horizontal_fill)
{
    struct TCase
    {
        bool IsNoPersistentForm;
        bool HasHorzFill;
        QStringList Names;
    };
    const TCase cases[] = {
        {false, true, {"s_save", "s_new", "s_preForm", "s_nextForm", "s_lock", "s_print", "s_preview", "s_exportExcel",
                       "s_insertColLeft", "s_insertColRight", "s_deleteCol", "s_insertRowAbove", "s_insertRowDown",
                       "s_deleteRow", "s_exit"}},
        {false, false, {"s_save", "s_new", "s_preForm", "s_nextForm", "s_lock", "s_print", "s_preview",
                        "s_exportExcel", "s_insertRowAbove", "s_insertRowDown", "s_deleteRow", "s_exit"}},
        {true, false, {"s_print", "s_preview", "s_exportExcel", "s_insertRowAbove", "s_insertRowDown", "s_deleteRow",
                       "s_exit"}},
    };
    for (const TCase &test : cases) {
        SCOPED_TRACE(test.Names.join(u',').toStdString());
        // Reading again drops the handlers of the case before; without it the buttons of the
        // earlier cases would still be in the list.
        ReadVersion(0);

        TOrviClientFormulaHelper::AdjustFormSysEvents(test.IsNoPersistentForm, nullptr, Formula, test.HasHorzFill,
                                                      false);

        EXPECT_EQ(BtnNames(), test.Names);
    }
}

TEST_F(TClientFormulaHelperTest, a_laid_button_carries_its_row_and_runs_its_built_in_block)
{
    ReadVersion(0);

    TOrviClientFormulaHelper::AdjustFormSysEvents(false, nullptr, Formula, false, false);

    const TOrviToolBarBtnDefine &save = Btn("s_save");
    EXPECT_EQ(save.Caption(), "保存");
    EXPECT_EQ(save.ImageIndex(), 0);
    EXPECT_EQ(save.PrivilegeName(), "update");
    EXPECT_FALSE(save.IsAddToMenu);
    ASSERT_EQ(HandlerOf("s_save").GetCount(), 1);
    // Compares pointers: the handler refers to the shared built-in block itself and not to a copy
    // with the same content.
    EXPECT_EQ(HandlerOf("s_save").GetCodeBlock(0),
              TOrviSystemCodeBlockList::SystemCodeBlockList().FindBlock("saveForm"));
    EXPECT_EQ(Btn("s_nextForm").ImageIndex(), -1);
    EXPECT_EQ(Btn("s_exit").PrivilegeName(), "");
    // Element 0 is the save button because it is laid first. Its block is written as a plain code
    // name, not as an object.
    EXPECT_EQ(Formula.SaveToJson(true)->Get("eventList")->At(0)->Get("codeBlockList")->AsJson(), R"(["saveForm"])");
}

TEST_F(TClientFormulaHelperTest, laying_twice_keeps_one_handler_per_button)
{
    ReadVersion(0);

    TOrviClientFormulaHelper::AdjustFormSysEvents(false, nullptr, Formula, true, false);
    // The last argument is true this time, so the buttons are asked for whatever the version. The
    // count can then stay at 15 only because the existing handlers are found again, and the single
    // block shows that theirs isn't appended twice.
    TOrviClientFormulaHelper::AdjustFormSysEvents(false, nullptr, Formula, true, true);

    EXPECT_EQ(Formula.Count(), 15);
    EXPECT_EQ(HandlerOf("s_save").GetCount(), 1);
}

TEST_F(TClientFormulaHelperTest, a_privilege_list_keeps_out_the_buttons_it_has_no_privilege_for)
{
    const auto privileges = Privileges({"update", "create", "query"});
    ReadVersion(0);

    TOrviClientFormulaHelper::AdjustFormSysEvents(false, privileges.get(), Formula, false, false);

    // "s_lock" is laid when the list is null, so its absence here is the work of the filter.
    EXPECT_FALSE(BtnNames().contains("s_lock"));
    EXPECT_TRUE(BtnNames().contains("s_save"));
    EXPECT_EQ(Btn("s_save").Privilege(), privileges->FindByType("update"));
    // The exit button has an empty privilege name, so it passes the filter and ends up with a null
    // privilege.
    EXPECT_EQ(Btn("s_exit").Privilege(), nullptr);
}

TEST_F(TClientFormulaHelperTest, the_list_buttons_of_a_user_template_and_its_row_double_click)
{
    // The formula starts with a double click handler of its own. Laying must reuse it and put the
    // built-in block behind 块1, so the user's block keeps the first place.
    Formula.ReadFromJson(WithBlocks(R"([{"triggerEvent":"onFormListRowDbClick","codeBlockList":["块1"]}])"));
    // Set after the read, because reading overwrites the version.
    Formula.Version = 0;

    TOrviClientFormulaHelper::AdjustFormListSysEvents(nullptr, Formula, true, false, false);

    EXPECT_EQ(BtnNames("onFormListToolBarBtnClick"),
              (QStringList{"s_new", "s_edit", "s_open", "s_delete", "s_lock", "s_refresh", "s_batchImport",
                           "s_exportExcel", "s_quickEdit", "s_openDudedododQueryPage", "s_pivotTable"}));
    const TOrviClientEventHandler &rowDbClick = *Formula.FindEventByName("onFormListRowDbClick");
    ASSERT_EQ(rowDbClick.GetCount(), 2);
    EXPECT_EQ(rowDbClick.GetCodeBlock(0)->Caption, "块1");
    EXPECT_EQ(rowDbClick.GetCodeBlock(1),
              TOrviSystemCodeBlockList::SystemCodeBlockList().FindBlock("openFormlistForm"));
    // Hidden buttons are laid all the same: both names are in the list above, with Visible set to
    // false.
    EXPECT_FALSE(Btn("s_quickEdit").Visible);
    EXPECT_TRUE(Btn("s_quickEdit").AutoCheck);
    EXPECT_FALSE(Btn("s_batchImport").Visible);
    EXPECT_TRUE(Btn("s_refresh").Visible);
    EXPECT_TRUE(Btn("s_refresh").IsAddToMenu);
}

TEST_F(TClientFormulaHelperTest, a_hidden_list_button_the_designer_showed_stays_shown)
{
    ReadVersion(0);
    TOrviClientFormulaHelper::AdjustFormListSysEvents(nullptr, Formula, true, false, false);
    // Stands in for the designer's choice. The second laying has to leave this flag alone, as a
    // freshly laid quick edit button would be hidden again.
    Btn("s_quickEdit").Visible = true;

    TOrviClientFormulaHelper::AdjustFormListSysEvents(nullptr, Formula, true, false, true);

    EXPECT_TRUE(Btn("s_quickEdit").Visible);
    EXPECT_EQ(BtnNames("onFormListToolBarBtnClick").count("s_quickEdit"), 1);
}

// Against the 11 buttons of a user template, batch import and quick edit are gone and the child
// button follows "s_new", which makes 10. The double click handler has no object name, so its
// entry ends at the colon.
TEST_F(TClientFormulaHelperTest, a_tree_list_without_user_template_has_a_child_button_and_no_quick_edit)
{
    const std::unique_ptr<TOrviClientFormula> formula = TOrviClientFormulaHelper::BuildSysTemplateClientFormula(true);

    QStringList names;
    for (TOrviClientEventHandler *handler : *formula)
        names << handler->EventName() + u':' + handler->GetObjName();
    EXPECT_EQ(names, (QStringList{"onFormListToolBarBtnClick:s_new", "onFormListToolBarBtnClick:s_newChild",
                                  "onFormListToolBarBtnClick:s_edit", "onFormListToolBarBtnClick:s_open",
                                  "onFormListToolBarBtnClick:s_delete", "onFormListToolBarBtnClick:s_lock",
                                  "onFormListToolBarBtnClick:s_refresh", "onFormListToolBarBtnClick:s_exportExcel",
                                  "onFormListToolBarBtnClick:s_openDudedododQueryPage",
                                  "onFormListToolBarBtnClick:s_pivotTable", "onFormListRowDbClick:"}));
}

TEST_F(TClientFormulaHelperTest, the_statistics_buttons)
{
    ReadVersion(0);

    TOrviClientFormulaHelper::AdjustStatQuerySysEvents(nullptr, Formula, false);

    // These buttons share the event name of the list buttons, so code that searches by event can't
    // tell the two sets apart.
    EXPECT_EQ(BtnNames("onFormListToolBarBtnClick"),
              (QStringList{"s_preview", "s_print", "s_exportExcel", "s_refresh", "s_openDudedododQueryPage",
                           "s_pivotTable"}));
    EXPECT_EQ(Btn("s_pivotTable").PrivilegeName(), "");
}

TEST_F(TClientFormulaHelperTest, a_persistent_template_gets_list_and_form_events)
{
    ReadVersion(0);

    TOrviClientFormulaHelper::AdjustSystemEvents(false, nullptr, Formula, false, false, false);

    // 12 is the form set without column buttons, and 11 equals the size of the user template's
    // list set.
    EXPECT_EQ(BtnNames().size(), 12);
    EXPECT_EQ(BtnNames("onFormListToolBarBtnClick").size(), 11);
    EXPECT_NE(Formula.FindEventByName("onFormListRowDbClick"), nullptr);
}

// Each binding text is split at its first equals sign: "来源=本表单.来源" gives the parameter 来源 with the
// value 本表单.来源, and "等级=1=2" keeps "1=2" as its value. The empty text gives no binding, so three
// texts make two.
TEST_F(TClientFormulaHelperTest, a_foreign_source_list_registers_through_a_dialog_of_the_other_template)
{
    const plat::JsonPtr json =
        TOrviClientFormulaHelper::BuildForeignSourceClientFormula("客户注册", {"来源=本表单.来源", "", "等级=1=2"});
    Formula.ReadFromJson(json);

    ASSERT_EQ(Formula.Count(), 1);
    // A cast to a reference throws on a wrong type, so the casts in this test check the nesting as
    // well: button handler, condition block, execute item, new form procedure.
    auto &handler = dynamic_cast<TOrviToolBtnClickEventHandler &>(*Formula.Items(0));
    EXPECT_EQ(handler.EventName(), "onFormListToolBarBtnClick");
    EXPECT_EQ(handler.Btn()->Caption(), "注册");
    EXPECT_EQ(handler.Btn()->ImageIndex(), 39);
    ASSERT_EQ(handler.GetCount(), 1);
    auto &block = dynamic_cast<TOrviConditionCodeBlock &>(*handler.GetCodeBlock(0));
    EXPECT_EQ(block.Caption, "注册");
    ASSERT_EQ(block.ExecuteList().Count(), 1);
    auto &newForm = dynamic_cast<TOrviNewFormProcedure &>(*block.ExecuteList().Items(0)->ExecuteProcedure());
    EXPECT_EQ(newForm.Caption, "注册");
    EXPECT_EQ(newForm.Target(), "dlg");
    EXPECT_EQ(newForm.TemplateName(), "客户注册");
    const TOrviParamBindManager &binds = newForm.ParamBindManager();
    ASSERT_EQ(binds.Count(), 2);
    EXPECT_EQ(binds.Items(0)->Param, "来源");
    EXPECT_EQ(binds.Items(0)->Value, "本表单.来源");
    EXPECT_FALSE(binds.Items(0)->MustFill);
    EXPECT_EQ(binds.Items(1)->Value, "1=2");
}

TEST_F(TClientFormulaHelperTest, a_system_device_gets_one_notify_handler)
{
    RegisterSysDevices();
    TOrviDeviceEventHelper helper;
    helper.InitParam(nullptr, Formula);

    TOrviCtrlEventHandler *handler = helper.AddCtrlEvent("device_pdascaner");

    ASSERT_NE(handler, nullptr);
    const TOrviDeviceDefine &device = static_cast<TOrviDeviceNotifyEventHandler *>(handler)->DeviceDefine();
    EXPECT_EQ(device.Name(), "device_pdascaner");
    EXPECT_EQ(device.Caption(), "PDA扫描头");
    EXPECT_EQ(device.DeviceName, "quillgrid.pdascaner");
    EXPECT_EQ(device.DataName, "ScanResult");
    // A repeated name returns the existing handler and an unknown one returns null. Neither adds
    // anything, which is why the count is still 1.
    EXPECT_EQ(helper.AddCtrlEvent("device_pdascaner"), handler);
    EXPECT_EQ(helper.AddCtrlEvent("device_none"), nullptr);
    EXPECT_EQ(Formula.Count(), 1);
    EXPECT_EQ(helper.SysCtrlCount(), 3);
    EXPECT_TRUE(helper.HasAdded(helper.GetSysCtrl(0)));
    EXPECT_FALSE(helper.HasAdded(helper.GetSysCtrl(1)));
}
