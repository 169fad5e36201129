#include "OrviBizFormula.h"

#include "../../bizdata/tests/OrviModelTest.h"
#include "ModelRegistration.h"
#include "OrviBizCodeBlock.h"
#include "TestFieldFinder.h"

#include <gtest/gtest.h>

using modeltest::Json;

namespace {

QStringList Events(const TOrviBizFormula &AFormula)
{
    QStringList result;
    for (int i = 0; i < AFormula.Count(); ++i)
        result << AFormula.GetEventHandler(i)->EventName();
    return result;
}

// One handler element of that event with one edit block captioned ACaption.
std::string Handler(const char *AEvent, const char *ACaption, const char *AExtra = "")
{
    return std::string(R"({"triggerEvent":")") + AEvent + R"(","codeBlockList":[{"caption":")" + ACaption + R"("}])" +
           AExtra + "}";
}

plat::JsonPtr FormulaJson(std::initializer_list<std::string> AHandlers)
{
    std::string text = "[";
    for (const std::string &handler : AHandlers)
        text += (text.size() > 1 ? "," : "") + handler;
    return Json((text + "]").c_str());
}

class TOrviTemplateBizFormulaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterModelClasses();
        State = Fields.AddField(QStringLiteral("f1"), QStringLiteral("状态"));
        Formula.Init(&Fields);
    }

    modeltest::TTestFieldFinder Fields;
    TOrviField *State = nullptr;
    TOrviTemplateBizFormula Formula;
};

} // namespace

TEST_F(TOrviTemplateBizFormulaTest, handlers_without_blocks_are_neither_read_nor_written)
{
    Formula.ReadFromJson(Json(R"([{"triggerEvent":"onSave","codeBlockList":[]},{"triggerEvent":"onSave"}])"));

    EXPECT_EQ(Formula.Count(), 0);
    EXPECT_EQ(Formula.SaveToJson()->AsJson(), QStringLiteral("[]"));

    Formula.GetOnBeforeSaveEvent();

    EXPECT_EQ(Formula.Count(), 1);
    EXPECT_EQ(Formula.SaveToJson()->AsJson(), QStringLiteral("[]"));
}

TEST_F(TOrviTemplateBizFormulaTest, save_events_survive_once_and_state_handlers_every_time)
{
    Formula.ReadFromJson(FormulaJson({Handler("onSave", "a"), Handler("onSetFormOptions", "s1"), Handler("onSave", "b"),
                                  Handler("onBeforeSave", "c"), Handler("onSetFormOptions", "s2"),
                                  Handler("onBeforeSave", "d"), Handler("", "e"), Handler("onCustom", "f")}));

    EXPECT_EQ(Events(Formula).join(u','),
              QStringLiteral("onSave,onSetFormOptions,onBeforeSave,onSetFormOptions,onCustom"));
    EXPECT_EQ(Formula.GetOnSaveEvent(), Formula.GetEventHandler(0));
    EXPECT_EQ(Formula.GetOnSaveEvent()->GetCodeBlock(0)->Caption, QStringLiteral("a"));
    EXPECT_EQ(Formula.GetOnBeforeSaveEvent()->GetCodeBlock(0)->EventName, QStringLiteral("onBeforeSave"));
}

TEST(TOrviProcessBizFormula, process_formulas_accept_only_their_own_events)
{
    const plat::JsonPtr json = FormulaJson({Handler("onSave", "a"), Handler("onAfterUndo", "b"), Handler("onProcessStarted", "c"),
                                        Handler("onBeforeComplete", "d"), Handler("onAfterUndo", "e"),
                                        Handler("onProcessStarted", "f")});
    TOrviProcessTaskBizFormula task;
    TOrviProcessEventBizFormula event;

    task.ReadFromJson(json);
    event.ReadFromJson(json);

    EXPECT_EQ(Events(task).join(u','), QStringLiteral("onAfterUndo,onBeforeComplete"));
    EXPECT_EQ(Events(event).join(u','), QStringLiteral("onProcessStarted,onProcessStarted"));
    EXPECT_EQ(event.GetOnProcessStartEvent(), event.GetEventHandler(0));
    EXPECT_EQ(task.GetOnAfterUndoEvent(), task.GetEventHandler(0));
    const TOrviBizEventHandler *afterComplete = task.GetOnAfterCompleteEvent();
    EXPECT_EQ(afterComplete, task.GetEventHandler(2));
    EXPECT_EQ(task.GetOnAfterCompleteEvent(), afterComplete);
}

TEST_F(TOrviTemplateBizFormulaTest, block_kinds_names_and_switches)
{
    Formula.ReadFromJson(Json(R"([{"triggerEvent":"onSave","codeBlockList":[{"caption":"甲"},)"
                              R"({"codeTemplateType":"x","caption":"乙"},)"
                              R"({"codeTemplateType":"dataCheck","caption":"丙","name":"n3","disable":true}]}])"));

    const TOrviBizEventHandler *handler = Formula.GetOnSaveEvent();
    ASSERT_EQ(handler->Count(), 2);
    EXPECT_EQ(handler->GetCodeBlock(0)->Name(), QStringLiteral("甲"));
    EXPECT_TRUE(handler->GetCodeBlock(0)->Enabled);
    EXPECT_EQ(handler->GetCodeBlock(1)->Name(), QStringLiteral("n3"));
    EXPECT_FALSE(handler->GetCodeBlock(1)->Enabled);
    const plat::JsonPtr saved = Formula.SaveToJson()->At(0)->Get(QStringLiteral("codeBlockList"));
    EXPECT_EQ(saved->At(0)->GetString(QStringLiteral("codeTemplateType")), QStringLiteral("dataEdit"));
    EXPECT_EQ(saved->At(1)->GetString(QStringLiteral("codeTemplateType")), QStringLiteral("dataCheck"));
    EXPECT_FALSE(saved->At(1)->Contains(QStringLiteral("name")));
    EXPECT_TRUE(saved->At(1)->GetBoolean(QStringLiteral("disable")));
}

TEST_F(TOrviTemplateBizFormulaTest, state_handlers_name_the_lock_or_their_field)
{
    Formula.ReadFromJson(FormulaJson({Handler("onSetFormOptions", "a", R"(,"triggerObjList":["锁定"])"),
                                  Handler("onSetFormOptions", "b", R"(,"triggerObjList":["状态"])"),
                                  Handler("onSetFormOptions", "c", R"(,"triggerObjList":["无此字段"])")}));

    const plat::JsonPtr saved = Formula.SaveToJson();

    EXPECT_EQ(Formula.GetOnLockedEvent(), Formula.GetEventHandler(0));
    EXPECT_EQ(Formula.GetStateFormOptionEvent(State), Formula.GetEventHandler(1));
    EXPECT_EQ(Formula.GetStateFormOptionEvent(nullptr), nullptr);
    EXPECT_EQ(saved->At(0)->Get(QStringLiteral("triggerObjList"))->AsJson(), QStringLiteral(R"(["锁定"])"));
    EXPECT_EQ(saved->At(1)->Get(QStringLiteral("triggerObjList"))->AsJson(), QStringLiteral(R"(["状态"])"));
    EXPECT_EQ(saved->At(2)->Get(QStringLiteral("triggerObjList"))->AsJson(), QStringLiteral("[]"));
    EXPECT_EQ(saved->At(2)->GetString(QStringLiteral("triggerEvent")), QStringLiteral("onSetFormOptions"));
}

TEST_F(TOrviTemplateBizFormulaTest, freeing_a_bound_field_takes_its_handler_out)
{
    TOrviStateBizEventHandler *bound = Formula.GetStateFormOptionEvent(State);
    TOrviStateBizEventHandler *locked = Formula.GetOnLockedEvent();
    EXPECT_EQ(Formula.GetStateFormOptionEvent(State), bound);

    Fields.FreeField(State);

    ASSERT_EQ(Formula.Count(), 1);
    EXPECT_EQ(Formula.GetEventHandler(0), locked);
    EXPECT_EQ(Formula.GetOnLockedEvent(), locked);
}

TEST_F(TOrviTemplateBizFormulaTest, a_clone_writes_the_same_json)
{
    Formula.ReadFromJson(Json(R"([{"triggerEvent":"onSave","codeBlockList":[{"codeTemplateType":"dataCheck",)"
                              R"("caption":"c","disable":true,"objectProcess":{"destObject":"本表单","srcObject":"s",)"
                              R"("actionList":[{"actionType":"onDelete","caseList":[{"caption":"k","condition":"a>1",)"
                              R"("break":true,"srcObjectList":[{"type":"table","srcObject":"t","varName":"v"}],)"
                              R"("executeList":[{"functionName":"doPrompt","functionParam":{"msg":"m"}}]}]}],)"
                              R"("subObjectProcessList":[{"destObject":"d2","srcObject":"s2"}]}}]},)"
                              R"({"triggerEvent":"onSetFormOptions","triggerObjList":["状态"],"codeBlockList":[{}]}])"));

    const std::unique_ptr<TOrviBizFormula> clone = Formula.Clone();

    EXPECT_EQ(clone->SaveToJson()->AsJson(), Formula.SaveToJson()->AsJson());
    EXPECT_TRUE(Formula.SaveToJson()->AsJson().contains(QStringLiteral(R"("msg":"m")")));
    EXPECT_EQ(static_cast<TOrviTemplateBizFormula &>(*clone).GetStateFormOptionEvent(State), clone->GetEventHandler(1));
}

TEST(TOrviBizEventHandler, blocks_move_and_leave_by_identity)
{
    TOrviBizEventHandler handler;
    handler.SetEventName(QStringLiteral("onSave"));
    for (const char *caption : {"a", "b", "c"}) {
        auto block = std::make_unique<TOrviBizEditCodeBlock>();
        block->Caption = QString::fromUtf8(caption);
        handler.Add(std::move(block));
    }
    TOrviBizEditCodeBlock stranger;
    TOrviBizCodeBlock *a = handler.GetCodeBlock(0);
    TOrviBizCodeBlock *c = handler.GetCodeBlock(2);

    EXPECT_FALSE(handler.MoveTo(a, a));
    EXPECT_FALSE(handler.MoveTo(a, &stranger));
    EXPECT_FALSE(handler.MoveTo(nullptr, c));
    EXPECT_TRUE(handler.MoveTo(c, a));
    EXPECT_EQ(handler.GetCodeBlock(0), c);
    EXPECT_EQ(handler.Remove(a), 1);
    EXPECT_EQ(handler.Remove(&stranger), -1);
    EXPECT_EQ(handler.Count(), 2);
    EXPECT_EQ(c->EventName, QStringLiteral("onSave"));
}
