/*
 * Checks how a client formula is read from JSON, edited, copied and written back, and how it names
 * new objects. A formula owns its user blocks in one list, while its handlers refer to them by
 * caption in JSON and by pointer in memory; built-in blocks are shared and stay outside that list.
 * Reading replaces the whole content, so tests can load the same Formula repeatedly. Saving with
 * true also changes the formula, as it frees user blocks that no handler holds.
 */
#include "OrviClientFormula.h"

#include "OrviClientCodeBlock.h"
#include "OrviCtrlEventHandler.h"
#include "OrviCustomScript.h"
#include "OrviFormCtrlDefine.h"
#include "OrviSystemCodeBlockList.h"
#include "tests/FormulaTestBed.h"

#include <gtest/gtest.h>

using namespace formulatest;

namespace {

class TClientFormulaTest : public TFormulaFixture
{
protected:
    // Lists the handler's blocks in its own order, user and built-in alike, which makes a lost,
    // doubled or moved block visible.
    QStringList BlockCaptions(const TOrviClientEventHandler &AHandler) const
    {
        QStringList result;
        for (int i = 0; i < AHandler.GetCount(); ++i)
            result << AHandler.GetCodeBlock(i)->Caption;
        return result;
    }
    // Covers the blocks the formula owns, whether or not a handler refers to them. A built-in
    // block used by a handler doesn't appear here.
    QStringList UserBlockCaptions() const
    {
        QStringList result;
        for (const TOrviClientCodeBlock *block : Formula.CodeBlockList())
            result << block->Caption;
        return result;
    }
};

} // namespace

TEST_F(TClientFormulaTest, nothing_or_an_empty_object_reads_as_version_0_without_handlers_or_blocks)
{
    for (const QString &text : {QStringLiteral("null"), QStringLiteral("{}")}) {
        SCOPED_TRACE(text.toStdString());
        // The handler and the changed flag are there to be wiped: on an untouched formula, the
        // checks below couldn't tell a reset from a read that does nothing.
        Formula.AddFormShowEvent();
        Formula.FormConfig.IsAutoRowHeightForDetailGrid = false;

        Formula.ReadFromJson(Json(text));

        EXPECT_EQ(Formula.Version, 0);
        EXPECT_EQ(Formula.Count(), 0);
        EXPECT_EQ(Formula.CodeBlockList().Count(), 0);
        EXPECT_TRUE(Formula.FormConfig.IsAutoRowHeightForDetailGrid);
    }
    // A null pointer is a different input from the JSON text null above, and is read the same way.
    Formula.ReadFromJson(nullptr);
    EXPECT_EQ(Formula.Version, 0);
}

// A missing formConfig leaves the flag true, as the test before shows, but an object without the
// key turns it off. The two defaults differ on purpose of this check, so they can't be merged.
TEST_F(TClientFormulaTest, an_empty_form_configuration_turns_automatic_row_heights_off)
{
    Formula.ReadFromJson(Json(R"({"version":3,"formConfig":{}})"));

    EXPECT_EQ(Formula.Version, 3);
    EXPECT_FALSE(Formula.FormConfig.IsAutoRowHeightForDetailGrid);
}

TEST_F(TClientFormulaTest, a_new_formula_writes_version_1_and_empty_lists)
{
    TOrviClientFormula formula;

    // The key order is part of the comparison, since the whole text is matched.
    EXPECT_EQ(formula.SaveToJson(true)->AsJson(),
              R"({"version":1,"codeBlockList":[],"eventList":[],"formConfig":{"IsAutoRowHeightForDetailGrid":true}})");
    EXPECT_EQ(formula.Version, 1);
}

TEST_F(TClientFormulaTest, a_handler_without_blocks_is_gone_after_a_save_and_reload_but_a_tool_bar_buttons_stays)
{
    Formula.ReadFromJson(WithBlocks(R"([{"triggerEvent":"onFormShow","codeBlockList":["块1"]},)"
                                    R"({"triggerEvent":"onOpenForm","codeBlockList":[]},)"
                                    R"({"triggerEvent":"onToolBarBtnClick","codeBlockList":[],)"
                                    R"("triggerObjList":{"name":"btnForm_1","caption":"按钮1"}}])"));
    ASSERT_EQ(Formula.Count(), 3);

    // The save is finished before the read begins, because an argument is evaluated before its
    // call, so the formula can be rebuilt from its own output.
    Formula.ReadFromJson(Formula.SaveToJson(true));

    // The open form handler had no blocks and is gone. The button has none either but stays, as it
    // carries a name and a caption of its own.
    ASSERT_EQ(Formula.Count(), 2);
    EXPECT_EQ(Formula.Items(0)->EventName(), "onFormShow");
    EXPECT_EQ(Formula.Items(1)->EventName(), "onToolBarBtnClick");
    EXPECT_EQ(Formula.Items(1)->GetObjName(), "btnForm_1");
    EXPECT_EQ(Formula.Items(1)->GetCount(), 0);
    EXPECT_EQ(Formula.Version, 1);
}

TEST_F(TClientFormulaTest, saving_frees_the_user_blocks_no_handler_holds_only_when_asked)
{
    Formula.ReadFromJson(WithBlocks(R"([{"triggerEvent":"onFormShow","codeBlockList":["块2"]}])"));

    // The save with false has to come first: the one with true removes 块1 for good, and the
    // formula would then have nothing left to keep.
    const plat::JsonPtr kept = Formula.SaveToJson(false);
    EXPECT_EQ(UserBlockCaptions(), (QStringList{"块1", "块2"}));
    EXPECT_EQ(kept->Get("codeBlockList")->Count(), 2);

    const plat::JsonPtr freed = Formula.SaveToJson(true);
    // The block is gone from the formula as well as from the JSON, so pointers to a user block
    // without a handler don't outlast such a save.
    EXPECT_EQ(UserBlockCaptions(), QStringList{"块2"});
    ASSERT_EQ(freed->Get("codeBlockList")->Count(), 1);
    EXPECT_EQ(freed->Get("codeBlockList")->At(0)->GetString("caption"), "块2");
}

// The elements share one handler, and the later one replaces its blocks instead of adding to them:
// the result is 块2, not 块1 and 块2.
TEST_F(TClientFormulaTest, two_before_save_elements_give_one_handler_holding_the_second_ones_blocks)
{
    Formula.ReadFromJson(WithBlocks(R"([{"triggerEvent":"onBeforeSave","codeBlockList":["块1"]},)"
                                    R"({"triggerEvent":"onBeforeSave","codeBlockList":["块2"]}])"));

    ASSERT_EQ(Formula.Count(), 1);
    EXPECT_EQ(BlockCaptions(*Formula.Items(0)), QStringList{"块2"});
}

// Both event names lead to the same handler class, which writes its own name. An old formula
// therefore changes its text on the first save.
TEST_F(TClientFormulaTest, the_older_cell_button_event_is_written_back_under_its_new_name)
{
    Formula.ReadFromJson(WithBlocks(R"([{"triggerEvent":"onCellBtnClick","triggerObjList":"","codeBlockList":["块1"]}])"));

    ASSERT_EQ(Formula.Count(), 1);
    EXPECT_TRUE(dynamic_cast<TOrviCellEllipsisBtnClickEventHandler *>(Formula.Items(0)));
    EXPECT_EQ(Formula.SaveToJson(true)->Get("eventList")->At(0)->GetString("triggerEvent"), "onCellEllipsisBtnClick");
}

// 甲 has an unknown class, so no block is made and its caption then finds nothing in the handler,
// just like 无. The handler itself survives with 乙.
TEST_F(TClientFormulaTest, unknown_block_classes_and_block_names_are_skipped_silently)
{
    Formula.ReadFromJson(Json(R"({"codeBlockList":[{"codeTemplateType":"x","caption":"甲"},)"
                              R"({"codeTemplateType":"conditionBlock","caption":"乙"}],)"
                              R"("eventList":[{"triggerEvent":"onFormShow","codeBlockList":["甲","乙","无"]}]})"));

    EXPECT_EQ(UserBlockCaptions(), QStringList{"乙"});
    ASSERT_EQ(Formula.Count(), 1);
    EXPECT_EQ(BlockCaptions(*Formula.Items(0)), QStringList{"乙"});
}

// A handler's list may hold a whole block object in place of a caption. The block joins the
// formula's own list and the handler refers to it there.
TEST_F(TClientFormulaTest, an_inline_block_object_in_a_handler_becomes_a_user_block)
{
    Formula.ReadFromJson(Json(R"({"eventList":[{"triggerEvent":"onNewForm",)"
                              R"("codeBlockList":[{"codeTemplateType":"graphcBlock","caption":"旧"}]}]})"));

    EXPECT_EQ(UserBlockCaptions(), QStringList{"旧"});
    EXPECT_EQ(BlockCaptions(*Formula.Items(0)), QStringList{"旧"});
}

TEST_F(TClientFormulaTest, assign_copies_handlers_blocks_references_and_the_script_text)
{
    Formula.ReadFromJson(WithBlocks(R"([{"triggerEvent":"onFormShow","codeBlockList":["块1"]},)"
                                    R"({"triggerEvent":"onClick","triggerObjList":[{"name":"b","id":"7"}],)"
                                    R"("codeBlockList":["块2"]}])"));
    Formula.ScriptFuncs().InitScript(QStringLiteral("function twice(a) { return a * 2; }"));

    const std::unique_ptr<TOrviClientFormula> copy = Formula.Clone();

    // Saved with false so that comparing the two frees no block in either formula.
    EXPECT_EQ(copy->SaveToJson(false)->AsJson(), Formula.SaveToJson(false)->AsJson());
    EXPECT_EQ(copy->ScriptFuncs().Script(), Formula.ScriptFuncs().Script());
    EXPECT_EQ(copy->ScriptFuncs().Count(), 1);
    // The copy works for the same template as its source, so these pointers must be equal, while
    // the blocks below must be separate objects.
    EXPECT_EQ(copy->BizTemplate(), &Template);
    EXPECT_EQ(copy->PrivilegeManager(), &Template.PrivilegeManager());
    EXPECT_EQ(copy->FieldControlManager().BizTemplate, &Template);
    EXPECT_NE(copy->Items(0)->GetCodeBlock(0), Formula.Items(0)->GetCodeBlock(0));
}

TEST_F(TClientFormulaTest, replacing_a_block_puts_the_new_one_in_its_place_everywhere)
{
    Formula.ReadFromJson(WithBlocks(R"([{"triggerEvent":"onFormShow","codeBlockList":["块1","块2"]},)"
                                    R"({"triggerEvent":"onOpenForm","codeBlockList":["块2"]}])"));
    // Filled by the lookup through a reference parameter. The replacement takes this block's
    // place, so the pointer isn't used after the call.
    TOrviClientCodeBlock *old = nullptr;
    ASSERT_TRUE(Formula.GetCodeBlockByName("块2", old));
    auto replacement = std::make_unique<TOrviConditionCodeBlock>();
    replacement->Caption = QStringLiteral("新");

    // The formula takes ownership of the new block, leaving replacement empty; the returned
    // pointer is the way to reach it from here on.
    TOrviClientCodeBlock *added = Formula.ReplaceCodeBlock(std::move(replacement), old);

    // The new block takes over the position too: 块1, 块2 becomes 块1, 新 in the user list and in the
    // first handler, and the second handler goes from 块2 to 新.
    EXPECT_EQ(UserBlockCaptions(), (QStringList{"块1", "新"}));
    EXPECT_EQ(BlockCaptions(*Formula.Items(0)), (QStringList{"块1", "新"}));
    EXPECT_EQ(Formula.Items(1)->GetCodeBlock(0), added);
    EXPECT_EQ(added->BizTemplate(), &Template);
}

TEST_F(TClientFormulaTest, a_new_block_caption_is_numbered_past_user_and_built_in_captions)
{
    Formula.ReadFromJson(WithBlocks("[]"));
    Formula.AddCodeBlock(std::make_unique<TOrviConditionCodeBlock>())->Caption = QStringLiteral("块11");

    EXPECT_EQ(Formula.GetNewBlockCaption("保存表单"), "保存表单1");
    // The number is appended to the whole caption, not counted up from its last digit. 块1 is
    // taken, 块1 with 1 gives 块11, also taken, and 块1 with 2 gives 块12. A free caption such as 其他
    // comes back unchanged.
    EXPECT_EQ(Formula.GetNewBlockCaption("块1"), "块12");
    EXPECT_EQ(Formula.GetNewBlockCaption("其他"), "其他");
}

TEST_F(TClientFormulaTest, a_handler_names_a_built_in_block_by_its_code_name_and_writes_it_so)
{
    TOrviClientCodeBlock *builtIn = TOrviSystemCodeBlockList::SystemCodeBlockList().FindBlock("refresh");

    Formula.ReadFromJson(WithBlocks(R"([{"triggerEvent":"onFormShow","codeBlockList":["refresh","块1"]}])"));

    ASSERT_EQ(Formula.Items(0)->GetCount(), 2);
    EXPECT_EQ(Formula.Items(0)->GetCodeBlock(0), builtIn);
    EXPECT_EQ(Formula.Items(0)->SaveToJson()->Get("codeBlockList")->AsJson(), R"(["refresh","块1"])");
    // Still the two user blocks: referring to a built-in block doesn't add it to the formula.
    EXPECT_EQ(Formula.CodeBlockList().Count(), 2);
}

// Names are compared without case, so "BTNFORM_2" blocks number 2. "btnForm_3" is taken by a list
// button, but that is another event, so the form may still use it. The index returns the number
// chosen.
TEST_F(TClientFormulaTest, new_object_names_skip_the_names_handlers_of_that_event_have)
{
    for (const QString &name : {QStringLiteral("btnForm_1"), QStringLiteral("BTNFORM_2")}) {
        auto *handler = static_cast<TOrviToolBtnClickEventHandler *>(Formula.AddToolbarBtnClickEvent(false));
        handler->SetTriggerObjList(plat::TJsonNode::String(name));
    }
    static_cast<TOrviToolBtnClickEventHandler *>(Formula.AddFormListToolbarBtnClickEvent(false))
        ->SetTriggerObjList(plat::TJsonNode::String(QStringLiteral("btnForm_3")));
    int index = 0;

    EXPECT_EQ(Formula.GetNewBtnName(false, index), "btnForm_3");
    EXPECT_EQ(index, 3);
    EXPECT_EQ(Formula.GetNewBtnName(true, index), "btnFormList_1");
    EXPECT_EQ(index, 1);
    EXPECT_EQ(Formula.GetNewClipboardName(true, index), "formlistClipboardListener_1");
    EXPECT_EQ(index, 1);
}

// The flag's sense varies between methods: true means the list for GetNewTimerName and
// GetNewShortCutName, but the form for AddTimerEvent, AddShortCutEvent and GetNewTimeCaption. The
// formula is const, so asking for a name reserves nothing.
TEST_F(TClientFormulaTest, an_empty_formula_numbers_every_kind_of_name_from_1)
{
    const TOrviClientFormula empty;
    int index = 0;

    EXPECT_EQ(empty.GetNewClipboardName(true, index), "formlistClipboardListener_1");
    EXPECT_EQ(index, 1);
    EXPECT_EQ(empty.GetNewDeviceName(true, index), "formlistDevice_1");
    EXPECT_EQ(empty.GetNewShortCutName(true, index), "shortCutFormList_1");
    EXPECT_EQ(empty.GetNewTimerName(false, index), "timerForm_1");
    EXPECT_EQ(empty.GetNewTimeCaption(true), "定时器1");
}

TEST_F(TClientFormulaTest, added_control_handlers_get_fresh_names)
{
    Formula.AddTimerEvent(true);
    Formula.AddTimerEvent(true);
    Formula.AddTimerEvent(false);
    Formula.AddShortCutEvent(true);
    Formula.AddClipboardChangedEvent();
    Formula.AddDeviceNotifyEvent();

    QStringList names;
    for (const TOrviClientEventHandler *handler : Formula)
        names << handler->GetObjName();
    // Form and list timers are numbered apart, which is why the third timer starts at 1 again.
    EXPECT_EQ(names, (QStringList{"timerForm_1", "timerForm_2", "timerFormList_1", "shortCutForm_1",
                                  "clipboardListener_1", "device_1"}));
}

TEST_F(TClientFormulaTest, a_new_timer_caption_follows_the_captions_of_that_kind)
{
    static_cast<TOrviTimerEventHandler *>(Formula.AddTimerEvent(true))->Timer().SetCaption(QStringLiteral("定时器1"));
    static_cast<TOrviTimerEventHandler *>(Formula.AddTimerEvent(false))->Timer().SetCaption(QStringLiteral("定时器2"));

    EXPECT_EQ(Formula.GetNewTimeCaption(true), "定时器2");
    // The list's timer is called 定时器2, so 定时器1 is free and is taken: the search gives the lowest
    // free number, not the one after the highest.
    EXPECT_EQ(Formula.GetNewTimeCaption(false), "定时器1");
}

TEST_F(TClientFormulaTest, find_or_add_events_are_kept_once_and_others_are_added_each_time)
{
    TOrviClientEventHandler *first = Formula.AddBeforeSaveEvent();
    Formula.AddFormShowEvent();
    Formula.AddFormShowEvent();

    EXPECT_EQ(Formula.AddBeforeSaveEvent(), first);
    // Whichever call runs first adds the handler and the other finds it, so this line adds one
    // handler in all.
    EXPECT_EQ(Formula.GetVoipErrorEvent(), Formula.GetVoipErrorEvent());
    // The name is matched without case, and of the two form show handlers the first is returned.
    // This must run before the button goes in front, which shifts every index by one.
    EXPECT_EQ(Formula.FindEventByName("ONFORMSHOW"), Formula.Items(1));
    TOrviClientEventHandler *front = Formula.AddToolbarBtnClickEvent(true);
    EXPECT_EQ(front, Formula.Items(0));
    // One before save, two form show, one VoIP error and one button handler.
    EXPECT_EQ(Formula.Count(), 5);
}
