/*
 * Tests single steps and the list that holds them. A step checks its condition, lets the handler
 * run its procedure and answers what comes back; without a procedure it calls its continuation
 * directly. The fixture's Step builds one around a test action, whose ExecutorsMade, together with
 * Handler.Performed and View.Records, shows how far a run got. The remaining tests cover the JSON
 * forms, lookup by name, handing down the template and the wrapping of errors.
 */
#include "OrviExecute.h"

#include "ApiView.h"
#include "OrviException.h"
#include "OrviProcedureRegister.h"
#include "logic/LogicTestBed.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace logictest;

namespace {

class TExecuteTest : public TLogicFixture
{
protected:
    // A step holding a test action of that caption.
    std::unique_ptr<TOrviExecute> Step(const QString &ACaption, const QString &ACondition = QString())
    {
        auto result = std::make_unique<TOrviExecute>();
        result->Condition = ACondition;
        result->InitBizTemplate(&Template);
        result->SetExcuteProcedure(Make<TTestActionProcedure>(ACaption));
        return result;
    }
    TTestActionProcedure &Action(const TOrviExecute &AStep)
    {
        // The step must hold a procedure, since the pointer is dereferenced. A procedure of
        // another class makes the reference cast throw, which fails the test.
        return dynamic_cast<TTestActionProcedure &>(*AStep.ExecuteProcedure());
    }
    bool Run(TOrviExecute &AStep, const TOrviNextExecuteEvent &ANext = {})
    {
        return AStep.Execute(Handler, *Context, ANext);
    }
    static plat::JsonPtr Json(const QString &AText) { return plat::TJsonNode::Parse(AText); }
};

} // namespace

TEST_F(TExecuteTest, a_step_without_condition_runs_its_procedure)
{
    const auto step = Step(QStringLiteral("审核"));

    EXPECT_TRUE(Run(*step));

    EXPECT_EQ(View.Records, QStringList{u"审核"_qs});
    EXPECT_EQ(Action(*step).ExecutorsMade, 1);
}

// Both the action and the continuation would answer false, so a true answer means that neither had
// a say. The counters confirm that the skip comes before an executor is made or the handler is
// called.
TEST_F(TExecuteTest, a_false_condition_skips_the_step_without_making_its_executor)
{
    const auto step = Step(QStringLiteral("审核"), QStringLiteral("1=2"));
    Action(*step).Answer = false;

    EXPECT_TRUE(Run(*step, [](IOrviCodeBlockContext &) { return false; }));

    EXPECT_TRUE(View.Records.isEmpty());
    EXPECT_EQ(Action(*step).ExecutorsMade, 0);
    EXPECT_EQ(Handler.Performed, 0);
}

TEST_F(TExecuteTest, a_step_answers_what_its_executor_answers)
{
    const auto step = Step(QStringLiteral("退出执行"), QStringLiteral("1=1"));
    Action(*step).Answer = false;

    EXPECT_FALSE(Run(*step));
}

// The step is transparent: without a continuation it answers true, with one it answers what the
// continuation does. The continuation gets the very same context object, not a copy.
TEST_F(TExecuteTest, a_step_without_procedure_passes_the_context_to_its_continuation)
{
    TOrviExecute empty;
    IOrviCodeBlockContext *reached = nullptr;
    const TOrviNextExecuteEvent next = [&](IOrviCodeBlockContext &AContext) {
        reached = &AContext;
        return false;
    };

    EXPECT_TRUE(Run(empty));
    EXPECT_FALSE(Run(empty, next));

    EXPECT_EQ(reached, Context.get());
    EXPECT_EQ(Handler.Performed, 0);
}

// A step without a procedure leaves the key out instead of writing null. The quotes inside the
// condition must come out escaped.
TEST_F(TExecuteTest, a_step_is_written_as_condition_name_and_procedure)
{
    TOrviExecute step;
    step.Name = QStringLiteral("execute1");
    step.Condition = QStringLiteral("本表单.表名=\"销售订单\"");
    const plat::JsonPtr empty = step.SaveToJson();
    step.SetExcuteProcedure(TOrviProcedureRegister::Instance().CreateProcedure("refresh"));

    const plat::JsonPtr full = step.SaveToJson();

    EXPECT_EQ(empty->AsJson(), u"{\"condition\":\"本表单.表名=\\\"销售订单\\\"\",\"name\":\"execute1\"}"_qs);
    EXPECT_EQ(full->AsJson(), u"{\"condition\":\"本表单.表名=\\\"销售订单\\\"\",\"name\":\"execute1\","
                              "\"procedure\":{\"caption\":\"刷新\",\"name\":\"refresh\"}}"_qs);
    EXPECT_EQ(step.GetExcuteProcedureName(), "refresh");
}

// Each of the five elements yields a step, even the number 7, so positions in the list match the
// stored array. The second element is a bare procedure and becomes a step without name or
// condition. The kind cameraScan is not registered, so that step keeps its name but has no
// procedure.
TEST_F(TExecuteTest, steps_read_as_steps_or_as_bare_procedures_of_older_formulas)
{
    TOrviExecuteManager steps;
    steps.InitBizTemplate(&Template);

    steps.ReadFromJson(Json(u"[{\"condition\":\"1=1\",\"name\":\"a\",\"procedure\":{\"name\":\"saveForm\",\"caption\":\"存\"}},"
                            "{\"name\":\"refresh\",\"caption\":\"刷新\"},"
                            "{\"condition\":\"\",\"name\":\"b\",\"procedure\":{\"name\":\"cameraScan\"}},"
                            "{\"condition\":\"\",\"name\":\"c\"}, 7]"_qs));

    ASSERT_EQ(steps.Count(), 5);
    const struct
    {
        QString Name, Condition, Kind, Caption;
    } expected[] = {{"a", "1=1", "saveForm", u"存"_qs},
                    {"", "", "refresh", u"刷新"_qs},
                    {"b", "", "", ""},
                    {"c", "", "", ""},
                    {"", "", "", ""}};
    for (int i = 0; i < steps.Count(); ++i) {
        SCOPED_TRACE(i);
        const TOrviExecute &step = *steps.Items(i);
        EXPECT_EQ(step.Name, expected[i].Name);
        EXPECT_EQ(step.Condition, expected[i].Condition);
        EXPECT_EQ(step.GetExcuteProcedureName(), expected[i].Kind);
        // Three of the five steps have no procedure; for them the empty kind name above is the
        // whole check.
        if (step.ExecuteProcedure()) {
            EXPECT_EQ(step.ExecuteProcedure()->Caption, expected[i].Caption);
            EXPECT_EQ(step.ExecuteProcedure()->BizTemplate(), &Template);
        }
    }
}

// With two steps of the same name the first one wins, and case matters. An unnamed step is in the
// list, so looking up an empty name must be refused outright, or it would find that one.
TEST_F(TExecuteTest, a_step_is_found_by_its_exact_name_and_never_by_an_empty_one)
{
    TOrviExecuteManager steps;
    TOrviExecute *unnamed = steps.CreateAndAdd();
    TOrviExecute *first = steps.CreateAndAdd();
    TOrviExecute *second = steps.CreateAndAdd();
    first->Name = QStringLiteral("execute1");
    second->Name = QStringLiteral("execute1");

    EXPECT_EQ(steps.Find("execute1"), first);
    EXPECT_EQ(steps.Find("EXECUTE1"), nullptr);
    EXPECT_EQ(steps.Find(""), nullptr);
    EXPECT_EQ(unnamed->Name, QString());
}

TEST_F(TExecuteTest, the_list_gives_its_template_to_every_step_and_procedure)
{
    TOrviExecuteManager steps;
    TOrviExecute *before = steps.AddByProcedure(QStringLiteral("1=1"), Make<TTestActionProcedure>("a"));
    // Cleared so that the later check can succeed only if the list passes its template down to
    // procedures added before InitBizTemplate. The step added afterwards must pick it up on its
    // own.
    before->ExecuteProcedure()->InitBizTemplate(nullptr);

    steps.InitBizTemplate(&Template);
    TOrviExecute *after = steps.AddByProcedure(Make<TTestActionProcedure>("b"));

    EXPECT_EQ(before->Condition, "1=1");
    EXPECT_EQ(before->ExecuteProcedure()->BizTemplate(), &Template);
    EXPECT_EQ(after->BizTemplate(), &Template);
    EXPECT_EQ(after->Condition, QString());
}

// What the step does depends on the class of the exception. A plain error has its text appended to
// the step's context, so "boom" ends up behind 错误信息, while a client error moves its message into
// the detail list. Silent aborts and top exceptions must pass through as they are, since callers
// tell them apart by class.
TEST_F(TExecuteTest, a_step_wraps_what_its_procedure_raises)
{
    const auto step = Step(QStringLiteral("刷新"));
    const struct
    {
        const char *Name;
        std::function<bool()> Raise;
        std::function<void(const std::exception &E)> Expect;
    } cases[] = {
        {"a plain error becomes a client error with the step's context and its message",
         []() -> bool { throw std::runtime_error("boom"); },
         [](const std::exception &E) {
             const auto *error = dynamic_cast<const EOrviException *>(&E);
             ASSERT_TRUE(error);
             EXPECT_EQ(error->Message(), u"执行[刷新]操作时出错 错误信息:boom"_qs);
             EXPECT_FALSE(dynamic_cast<const EOrviTopException *>(&E));
         }},
        {"a silent abort stays silent", []() -> bool { RaiseIgnore(); },
         [](const std::exception &E) { EXPECT_TRUE(dynamic_cast<const EOrviIgnoreException *>(&E)); }},
        {"a top exception passes unchanged",
         []() -> bool { throw EOrviParamEmptyException(QStringLiteral("单号"), QStringLiteral("本表单.单号")); },
         [](const std::exception &E) {
             const auto *error = dynamic_cast<const EOrviParamEmptyException *>(&E);
             ASSERT_TRUE(error);
             EXPECT_EQ(error->Message(), u"单号值为空，请检查!"_qs);
         }},
        {"a client error is wrapped, its message kept as the detail", []() -> bool { RaiseOrviError(QStringLiteral("内部")); },
         [](const std::exception &E) {
             const auto *error = dynamic_cast<const EOrviException *>(&E);
             ASSERT_TRUE(error);
             EXPECT_EQ(error->Message(), u"执行[刷新]操作时出错"_qs);
             ASSERT_TRUE(error->DetailMsgList());
             EXPECT_EQ(error->DetailMsgList()->value(0), u"内部"_qs);
         }},
    };

    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.Name);
        // One step serves all cases; only the function that its executor calls is swapped.
        Action(*step).OnExecute = entry.Raise;
        try {
            Run(*step);
            // Records the failure without throwing, so the handler below does not mistake it for
            // the expected exception.
            ADD_FAILURE() << "nothing raised";
        } catch (const std::exception &E) {
            entry.Expect(E);
        }
    }
}

// A quoted text as condition raises during evaluation, before an executor exists. The step's own
// context 执行[刷新] must be absent, because the wrapping covers the procedure and not the condition.
TEST_F(TExecuteTest, a_failing_condition_reaches_the_caller_unwrapped_by_the_step)
{
    const auto step = Step(QStringLiteral("刷新"), QStringLiteral("\"是\""));

    const auto raised = quilltest::Raised<EOrviException>([&] { Run(*step); });

    ASSERT_TRUE(raised);
    EXPECT_FALSE(raised->Message().contains(u"执行[刷新]"_qs)) << raised->Message().toStdString();
    EXPECT_EQ(Action(*step).ExecutorsMade, 0);
}
