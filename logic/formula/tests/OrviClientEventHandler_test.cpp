/*
 * Checks how the formula reads event handlers from JSON, what trigger object each kind keeps and
 * writes back, and how handlers and control definitions react when their field or table is freed.
 * Most tests read one event through ReadOne, cast the handler to the class expected for that
 * event, and compare its state and its saved trigger text. Tests that need several events or an
 * empty list call Formula.ReadFromJson directly. The last three leave the fixture aside and check
 * the event catalogue and the parameters of the call-centre handlers.
 */
#include "OrviClientEventHandler.h"

#include "OrviClientEventInfo.h"
#include "OrviCtrlEventHandler.h"
#include "OrviFieldParam.h"
#include "OrviFormCtrlDefine.h"
#include "OrviPropDefine.h"
#include "tests/FormulaTestBed.h"

#include <gtest/gtest.h>

using namespace formulatest;

namespace {

class TEventHandlerTest : public TFormulaFixture
{
protected:
    // The formula's only handler after reading one element with block 块1.
    TOrviClientEventHandler &ReadOne(const QString &AEventName, const QString &ATriggerObjList)
    {
        // ATriggerObjList is inserted as raw JSON, so a text value must bring its own quotes while
        // objects, arrays and null go in as they are.
        Formula.ReadFromJson(WithBlocks(QStringLiteral(R"([{"triggerEvent":"%1","triggerObjList":%2,)"
                                                       R"("codeBlockList":["块1"]}])")
                                            .arg(AEventName, ATriggerObjList)));
        // EXPECT is used because ASSERT returns without a value and does not compile in a function
        // that returns a reference.
        EXPECT_EQ(Formula.Count(), 1);
        // Reading again replaces the formula's handlers, so a reference from an earlier call must
        // not be used after the next one.
        return *Formula.Items(0);
    }
    static QString TriggerText(const TOrviClientEventHandler &AHandler)
    {
        return AHandler.SaveToJson()->Get("triggerObjList")->AsJson();
    }
};

// The inner quotes belong to the value: this is a JSON string with two field paths, separated by a
// comma.
const QString QuantityAndPrice = QStringLiteral(R"("本表单.订单明细.数量,本表单.订单明细.单价")");

} // namespace

TEST_F(TEventHandlerTest, a_field_handler_keeps_both_fields_and_writes_the_same_text)
{
    // The cast is itself a check: a handler of another class throws std::bad_cast and fails the
    // test.
    auto &handler = dynamic_cast<TOrviFieldsEventHandler &>(ReadOne("onValuedChanged", QuantityAndPrice));

    ASSERT_EQ(handler.FieldList().Count(), 2);
    EXPECT_EQ(handler.FieldList().Items(1)->Caption(), "单价");
    // Each caption is followed by a comma, the last one too.
    EXPECT_EQ(handler.FieldList().GetFieldCaptions(), "数量,单价,");
    EXPECT_EQ(TriggerText(handler), QuantityAndPrice);
    EXPECT_EQ(handler.GetTriggerBizClass(), &Details());
    EXPECT_EQ(handler.EventObjClassName(), "field");
}

TEST_F(TEventHandlerTest, a_field_handler_leaves_the_formula_when_its_last_field_is_freed)
{
    ReadOne("onCellExBtnClick", QuantityAndPrice);

    // One of two fields goes, so the handler stays and its text shrinks to the other path.
    DeleteDetailField("数量");
    ASSERT_EQ(Formula.Count(), 1);
    EXPECT_EQ(TriggerText(*Formula.Items(0)), R"("本表单.订单明细.单价")");

    DeleteDetailField("单价");
    EXPECT_EQ(Formula.Count(), 0);
    // Neither 块1 nor 块2 is in this text, although both were read, and "formConfig" is written
    // although the input had none.
    EXPECT_EQ(Saved(), R"({"version":1,"codeBlockList":[],"eventList":[],)"
                       R"("formConfig":{"IsAutoRowHeightForDetailGrid":true}})");
}

TEST_F(TEventHandlerTest, field_names_that_resolve_to_nothing_are_skipped)
{
    // The text splits into three pieces: a path with blanks around it, which are trimmed, an
    // unknown name, and the empty piece after the last comma. Only the first gives a field.
    auto &handler = dynamic_cast<TOrviFieldsEventHandler &>(
        ReadOne("onValuedChanged", R"(" 本表单.订单明细.数量 ,无此项,")"));

    ASSERT_EQ(handler.FieldList().Count(), 1);
    EXPECT_EQ(TriggerText(handler), R"("本表单.订单明细.数量")");
}

TEST_F(TEventHandlerTest, the_lock_state_writes_its_word_back_and_is_its_caption)
{
    auto &handler = dynamic_cast<TOrviStateEventHandler &>(ReadOne("onStateValueChanged", R"("锁定")"));

    // 锁定 is a reserved word and not a field, so the flag is set while StateObj stays null.
    EXPECT_TRUE(handler.IsLockedStateObj());
    EXPECT_EQ(handler.StateObj(), nullptr);
    EXPECT_EQ(TriggerText(handler), R"("锁定")");
    EXPECT_EQ(handler.GetObjCaption(), "锁定");
}

TEST_F(TEventHandlerTest, a_state_text_naming_no_field_leaves_no_object)
{
    auto &handler = dynamic_cast<TOrviStateEventHandler &>(ReadOne("onStateValueChanging", R"("无此状态")"));

    EXPECT_FALSE(handler.IsLockedStateObj());
    EXPECT_EQ(handler.StateObj(), nullptr);
    // The unknown text is not kept: saving writes JSON null, so the name is lost after a read and
    // a save.
    EXPECT_EQ(TriggerText(handler), "null");
    EXPECT_EQ(handler.GetObjCaption(), "");
}

TEST_F(TEventHandlerTest, state_handlers_are_one_per_state_object_and_follow_their_field)
{
    // Three elements give two handlers, because the first and third name the same state. The
    // handler keeps the first one's place at index 0, and its first block is the third one's, 块2.
    Formula.ReadFromJson(WithBlocks(R"([{"triggerEvent":"onStateValueChanged","triggerObjList":"状态","codeBlockList":["块1"]},)"
                                    R"({"triggerEvent":"onStateValueChanged","triggerObjList":"锁定","codeBlockList":["块1"]},)"
                                    R"({"triggerEvent":"onStateValueChanged","triggerObjList":"状态","codeBlockList":["块2"]}])"));
    ASSERT_EQ(Formula.Count(), 2);
    auto &state = dynamic_cast<TOrviStateEventHandler &>(*Formula.Items(0));
    ASSERT_TRUE(state.StateObj());
    EXPECT_EQ(state.GetCodeBlock(0)->Caption, "块2");

    TOrviTableMap &master = *Template.GetMasterTableMap();
    // Freeing the 状态 field takes its handler along, while the lock handler depends on no field and
    // stays.
    ASSERT_TRUE(master.Remove(dynamic_cast<TOrviFieldMap *>(state.StateObj())));

    ASSERT_EQ(Formula.Count(), 1);
    EXPECT_EQ(Formula.Items(0)->GetObjCaption(), "锁定");
}

TEST_F(TEventHandlerTest, a_state_field_named_by_caption_and_by_name_has_one_handler_that_a_save_keeps)
{
    // The same field is named once by caption and once by name, so handlers must be matched by the
    // resolved field and not by the text.
    const QString name = Template.GetMasterTableMap()->FindFieldMapByCaption(QStringLiteral("状态"))->Name();
    Formula.ReadFromJson(WithBlocks(
        QStringLiteral(R"([{"triggerEvent":"onStateValueChanged","triggerObjList":"状态","codeBlockList":["块1"]},)"
                       R"({"triggerEvent":"onStateValueChanged","triggerObjList":"%1","codeBlockList":["块2"]}])")
            .arg(name)));
    ASSERT_EQ(Formula.Count(), 1);
    const QString saved = Saved();

    // Reads the formula's own output back; the second save has to match the first exactly.
    Formula.ReadFromJson(Json(saved));

    ASSERT_EQ(Formula.Count(), 1);
    EXPECT_EQ(Formula.Items(0)->GetCodeBlock(0)->Caption, "块2");
    EXPECT_EQ(Saved(), saved);
}

TEST_F(TEventHandlerTest, a_toolbar_handler_read_from_a_text_gets_a_button_of_that_name_and_caption)
{
    auto &handler = dynamic_cast<TOrviToolBtnClickEventHandler &>(ReadOne("onToolBarBtnClick", R"("btnX")"));

    ASSERT_TRUE(handler.Btn());
    // A plain text carries only one word, so it serves as both name and caption.
    EXPECT_EQ(handler.Btn()->Name(), "btnX");
    EXPECT_EQ(handler.Btn()->GetCaption(), "btnX");
    EXPECT_EQ(handler.GetObjName(), "btnX");
    EXPECT_EQ(handler.EventObjClassName(), "toolbarBtn");
}

TEST_F(TEventHandlerTest, a_toolbar_button_object_links_its_privilege_from_the_formulas_list)
{
    auto &handler = dynamic_cast<TOrviToolBtnClickEventHandler &>(
        ReadOne("onFormListToolBarBtnClick", R"({"name":"b1","caption":"查","privilegeName":"query"})"));

    ASSERT_TRUE(handler.Btn());
    ASSERT_TRUE(handler.Btn()->Privilege());
    // The JSON holds only the privilege's name, "query"; the caption 查询 shows that the entry was
    // found in the formula's list.
    EXPECT_EQ(handler.Btn()->Privilege()->Caption, "查询");
    EXPECT_EQ(Formula.FindCtrlDefine("orviToolBarBtn", "b1"), handler.Btn());
    // Control names are compared with case, and the kind counts too: a button's name is not found
    // among the timers.
    EXPECT_EQ(Formula.FindCtrlDefine("orviToolBarBtn", "B1"), nullptr);
    EXPECT_EQ(Formula.FindCtrlDefine("orviTimer", "b1"), nullptr);
}

TEST_F(TEventHandlerTest, a_single_object_handler_keeps_name_id_and_class_name)
{
    TOrviClientEventHandler &handler =
        ReadOne("onShapeClick", R"([{"name":"圆","id":"s1","className":"circle","extra":1}])");

    // The unknown key "extra" is dropped, and the array form is kept for the single object.
    EXPECT_EQ(TriggerText(handler), R"([{"name":"圆","id":"s1","className":"circle"}])");
    EXPECT_EQ(handler.GetObjCaption(), "圆");
    EXPECT_EQ(handler.EventObjClassName(), "circle");
    EXPECT_EQ(TOrviClientEventInfoList::Instance().GetEventCaption(&handler), "onShapeClick");
}

TEST_F(TEventHandlerTest, a_single_object_handler_needs_an_array_whose_first_object_has_name_and_id)
{
    // Two values are objects instead of an array, one array is empty, one lacks the id, and one
    // value is null. In the case without id the name is dropped as well, so name and id are stored
    // together or not at all.
    for (const QString &value : {QStringLiteral("{}"), QStringLiteral("[]"), QStringLiteral(R"([{"name":"a"}])"),
                                 QStringLiteral(R"({"name":"a","id":"1"})"), QStringLiteral("null")}) {
        // Adds the value to a failure message, since the checks below are the same for each round.
        SCOPED_TRACE(value.toStdString());
        auto &handler = dynamic_cast<TOrviSingleObjEventHandler &>(ReadOne("onShapeClick", value));

        EXPECT_EQ(handler.ObjName, "");
        EXPECT_EQ(handler.ObjID, "");
    }
    auto &handler = dynamic_cast<TOrviSingleObjEventHandler &>(ReadOne("onShapeClick", R"([{"name":"a","id":"1"}])"));
    // The class name is optional: without it name and id are still accepted.
    EXPECT_EQ(handler.ObjClassName, "");
}

TEST_F(TEventHandlerTest, a_table_handler_writes_name_and_path_and_reads_back_the_same_class)
{
    // Only the table name is given here; the path in the saved object is worked out from the
    // table.
    auto &handler = dynamic_cast<TOrviTableEventHandler &>(
        ReadOne("onDataListRowClick", QStringLiteral(R"({"tableName":"%1"})").arg(Details().Name())));
    ASSERT_EQ(handler.BizClass(), &Details());

    // Must be fetched before the next line, because reading the formula again replaces the handler
    // it comes from.
    const plat::JsonPtr written = handler.SaveToJson()->Get("triggerObjList");
    Formula.ReadFromJson(Formula.SaveToJson(true));

    EXPECT_EQ(written->GetString("tableName"), Details().Name());
    EXPECT_EQ(written->GetString("tablePath"), Details().GetPath(QString()));
    EXPECT_EQ(written->Count(), 2);
    EXPECT_EQ(dynamic_cast<TOrviTableEventHandler &>(*Formula.Items(0)).BizClass(), &Details());
    EXPECT_EQ(Formula.Items(0)->GetObjCaption(), Details().GetPath("本表单"));
}

TEST_F(TEventHandlerTest, a_table_handler_leaves_the_formula_with_its_table)
{
    ReadOne("onDataListRowDblClick", QStringLiteral(R"({"tableName":"%1"})").arg(Details().Name()));

    // Remove answers an index here, so zero also means success.
    ASSERT_TRUE(Template.TableMaps().Remove(&Details()) >= 0);

    EXPECT_EQ(Formula.Count(), 0);
}

TEST_F(TEventHandlerTest, a_timer_handler_reads_its_definition_and_the_formula_finds_it)
{
    auto &handler = dynamic_cast<TOrviTimerEventHandler &>(
        ReadOne("onFormListTimer", R"({"name":"","caption":"闹钟","interval":2.5})"));

    EXPECT_FALSE(handler.IsFormTimer());
    // An empty name is filled from the caption, and the lookup by kind and name below uses the
    // filled name.
    EXPECT_EQ(handler.Timer().Name(), "闹钟");
    // 2.5 has an exact binary form, so comparing floats for equality is sound here.
    EXPECT_EQ(handler.Timer().Interval, 2.5f);
    EXPECT_EQ(Formula.FindCtrlDefine("orviTimer", "闹钟"), &handler.Timer());
}

TEST_F(TEventHandlerTest, a_shortcut_without_caption_is_captioned_by_its_keys)
{
    auto &handler = dynamic_cast<TOrviShortCutEventHandler &>(
        ReadOne("onFormShortCut", R"({"name":"k","caption":"","shortCut":"Ctrl+S"})"));

    EXPECT_EQ(handler.GetObjCaption(), "Ctrl+S");
    // The keys only stand in when the caption is asked for: the saved caption stays empty. The
    // missing "desc" is written as an empty text.
    EXPECT_EQ(TriggerText(handler), R"({"name":"k","caption":"","desc":"","shortCut":"Ctrl+S"})");
}

TEST_F(TEventHandlerTest, outside_data_handlers_name_their_data)
{
    auto &device = dynamic_cast<TOrviDeviceNotifyEventHandler &>(
        ReadOne("onDeviceNotify", R"({"name":"d","deviceName":"scale","dataName":"重量"})"));
    // A device handler takes its source name from "deviceName" and not from "name"; the clipboard
    // handler below answers a fixed word.
    EXPECT_EQ(device.GetDataSrcName(), "scale");
    EXPECT_EQ(device.DeviceDefine().DataName, "重量");

    auto &clipboard =
        dynamic_cast<TOrviClipboardChangedEventHandler &>(ReadOne("onFormClipboardChanged", R"({"name":"c"})"));
    EXPECT_EQ(clipboard.GetDataSrcName(), "clipboard");
}

TEST_F(TEventHandlerTest, an_orvi_field_control_is_the_field_control_managers_definition)
{
    // A field control's name is the table's name, a dot and the field's name; here f2 is the field
    // captioned 数量.
    const QString name = Details().Name() + QStringLiteral(".f2");

    TOrviFormCtrlDefine *define = Formula.FindCtrlDefine("orviField", name);

    ASSERT_TRUE(define);
    EXPECT_EQ(define->Name(), name);
    EXPECT_EQ(define->GetCaption(), "数量");
    // Asking twice gives the same object, so callers can compare and keep the pointer.
    EXPECT_EQ(Formula.FindCtrlDefine("orviField", name), define);
    EXPECT_EQ(Formula.FindCtrlDefine("orviField", Details().Name() + QStringLiteral(".nope")), nullptr);
    // Both halves of the name must resolve: a known table with an unknown field and an unknown
    // table with a known field each give null.
    EXPECT_EQ(Formula.FindCtrlDefine("orviField", QStringLiteral("nope.f2")), nullptr);
}

TEST_F(TEventHandlerTest, a_field_control_definition_forgets_its_field_when_the_field_is_freed)
{
    auto *define = dynamic_cast<TOrviFieldControlDefine *>(
        Formula.FindCtrlDefine("orviField", Details().Name() + QStringLiteral(".f2")));
    ASSERT_TRUE(define);

    DeleteDetailField("数量");

    // The definition outlives its field, so pointers to it stay usable, but it has to let go of
    // both field and table.
    EXPECT_EQ(define->Field(), nullptr);
    EXPECT_EQ(define->BizClass(), nullptr);
    // The definition still exists with a null field, and a search for a null field must not match
    // it.
    EXPECT_EQ(Formula.FieldControlManager().FindDefine(&Details(), nullptr), nullptr);
    EXPECT_EQ(Formula.FindCtrlDefine("orviField", Details().Name() + QStringLiteral(".f2")), nullptr);
}

TEST_F(TEventHandlerTest, block_list_operations_keep_order)
{
    Formula.ReadFromJson(WithBlocks("[]"));
    TOrviClientEventHandler &handler = *Formula.AddOpenFormEvent();
    TOrviClientCodeBlock *one = Formula.CodeBlockList().Items(0);
    TOrviClientCodeBlock *two = Formula.CodeBlockList().Items(1);

    handler.Add(one);
    // Index -1 appends, so the list is now one, two; the move then makes it two, one.
    handler.Replace(two, -1);
    handler.MoveBlock(1, 0);
    EXPECT_EQ(handler.GetCodeBlock(0), two);
    // Puts block one where block two stands, giving one, one: the same block may be listed twice.
    handler.Replace(one, two);
    EXPECT_EQ(handler.GetCodeBlock(0), one);
    // Removes a single occurrence, which is why one entry is left and the block is still
    // contained.
    handler.Remove(one);

    EXPECT_EQ(handler.GetCount(), 1);
    EXPECT_TRUE(handler.Contains(one));
}

TEST(TOrviClientEventInfoList, holds_35_entries_found_ignoring_case)
{
    const TOrviClientEventInfoList &list = TOrviClientEventInfoList::Instance();

    EXPECT_EQ(list.Count(), 35);
    ASSERT_TRUE(list.FindEventInfo("ONFORMSHOW"));
    EXPECT_EQ(list.FindEventInfo("ONFORMSHOW")->Caption, "窗体显示");
    EXPECT_EQ(list.FindEventInfo("onFormShow")->Title, "窗体打开时事件");
    EXPECT_EQ(list.FindEventInfo("nothing"), nullptr);
    EXPECT_EQ(list.GetEventCaption(nullptr), "");
    // Index 34 is the last of the 35 entries, so this also pins the end of the order.
    EXPECT_EQ(list.Items(34).Event, "OnVoipError");
}

TEST(TOrviClientEventInfoList, describes_the_agent_state_event_with_its_parameter)
{
    // The description is the title, a colon and the text, then a blank line and the parameters,
    // each indented by two blanks. Line ends are CR LF throughout.
    EXPECT_EQ(TOrviClientEventInfoList::Instance().FindEventInfo("onAgentStateChanged")->Des,
              "座席状态改变事件: 当座席状态发生变会时会触发此事件\r\n\r\n事件参数: \r\n"
              "  [座席状态]:整数类型，表示座席状态。可以通过[座席状态常量]进行匹配");
    EXPECT_EQ(TOrviClientEventInfoList::Instance().FindEventInfo("OnCMCOperateResult")->Des,
              "通讯操作结果通知事件: 当通讯操作返回时会触发此事件\r\n\r\n事件参数: \r\n"
              "  [操作类型]:整数类型，表示操作类型。可以通过 [通讯操作类型常量] 进行匹配\r\n"
              "  [返回值]:整数类型，表示操作返回值, 0表示成功。\r\n"
              "  [错误信息]:文本类型，描述了错误信息，当 [返回值] 为非0时,此值才有意义。");
    // Even an event checked without a parameter list here has a description that ends in a line
    // break.
    EXPECT_TRUE(TOrviClientEventInfoList::Instance().FindEventInfo("onCloseForm")->Des.endsWith("\r\n"));
}

TEST(TOrviVoipEventHandler, call_centre_handlers_add_their_parameters_in_order)
{
    // One row per handler class: the parameter names expected in order, with a type for each at
    // the same index.
    struct TCase
    {
        std::unique_ptr<TOrviClientEventHandler> Handler;
        QStringList Names;
        std::vector<TOrviFieldType> Types;
    };
    std::vector<TCase> cases;
    // Rows are pushed one at a time because TCase holds a unique_ptr and cannot be copied out of
    // an initialiser list.
    cases.push_back({std::make_unique<TOrviOnVoipIncomingCallEvent>(), {"来电号码", "来电别名"}, {lftString, lftString}});
    cases.push_back({std::make_unique<TOrviOnAgentStateChangedEvent>(), {"座席状态"}, {lftInteger}});
    cases.push_back({std::make_unique<TOrviOnCMCOpreateResultEvent>(), {"操作类型", "返回值", "错误信息"},
                     {lftInteger, lftInteger, lftString}});
    cases.push_back({std::make_unique<TOrviVoipErrorEvent>(), {"类型", "代码"}, {lftInteger, lftInteger}});
    // This event has no parameters, so its list must stay empty.
    cases.push_back({std::make_unique<TOrviOnVoipCallSuccedEvent>(), {}, {}});
    for (const TCase &entry : cases) {
        SCOPED_TRACE(entry.Handler->EventName().toStdString());
        // A new list for each case, since the handlers add to what they are given.
        TOrviEventParamDefineList params;

        entry.Handler->BuildParamDefineList(params);

        // Stops the test on a wrong count, before the loop could index past the shorter list.
        ASSERT_EQ(params.Count(), entry.Names.size());
        for (int i = 0; i < params.Count(); ++i) {
            EXPECT_EQ(params.Items(i)->Name(), entry.Names[i]);
            // The caption is the same text as the name for these parameters.
            EXPECT_EQ(params.Items(i)->Caption(), entry.Names[i]);
            EXPECT_EQ(params.Items(i)->FieldType(), entry.Types[std::size_t(i)]);
        }
    }
}

