/*
 * Checks how the expressions bound to a procedure's parameters become values. Perform sends one
 * binding through a whole step and returns either the recorded parameters or the exception as
 * text, so success and refusal are compared alike. The other tests call the builder, the performer
 * or the handler directly.
 */
#include "OrviParamValueBuilder.h"

#include "ApiView.h"
#include "OrviException.h"
#include "OrviExecute.h"
#include "OrviProcedurePerformer.h"
#include "OrviProcedureRegister.h"
#include "logic/LogicTestBed.h"

#include <gtest/gtest.h>

using namespace logictest;

namespace {

// Steps whose action records the values of its bound parameters.
class TParamValueTest : public TLogicFixture
{
protected:
    // What the action recorded after its parameters, or what it raised.
    QString Perform(const QString &AParam, const QString &AValue, bool AMustFill = false)
    {
        TOrviExecute step;
        auto action = Make<TTestActionProcedure>(QStringLiteral("a"));
        action->Params.AddParamBind(AParam, AValue, AMustFill);
        step.SetExcuteProcedure(std::move(action));
        // Several calls share one View, and the result is read from record 0, so older records
        // must go first.
        View.Records.clear();
        try {
            step.Execute(Handler, *Context, {});
        } catch (const Exception &E) {
            return QStringLiteral("raised ") + E.ClassName() + QStringLiteral(": ") + E.Message();
        }
        // Cuts everything up to the first colon, so a record such as a:p=3 gives p=3. If nothing
        // was recorded, the result is an empty string and not an error.
        return View.Records.value(0).section(u':', 1);
    }
};

} // namespace

// Values keep the type of their expression: 1+2 is recorded as 3 without quotes and 1=1 as true.
// The number 5 supplied by the view for PROP_TEMPTEMPNAME is the exception and arrives as the text
// "5". An empty text is accepted here because the parameter is not marked as must-fill.
TEST_F(TParamValueTest, parameters_are_evaluated_in_the_context)
{
    View.Data[QStringLiteral("templateName")] = Text(QStringLiteral("销售订单"));
    TGxFormulaValue number;
    number.ValueType = fvNumber;
    number.VNumber = 5;
    View.Data[QStringLiteral("PROP_TEMPTEMPNAME")] = number;
    const struct
    {
        const char16_t *Param, *Value, *Recorded;
    } cases[] = {
        {u"p", u"1+2", u"p=3"},
        {u"p", u"\"\"", u"p=\"\""},
        {u"单号", u"\"\"", u"单号=\"\""},
        {u"t", u"表名", u"t=\"销售订单\""},
        {u"n", u"templateName", u"n=\"销售订单\""},
        {u"n", u"PROP_TEMPTEMPNAME", u"n=\"5\""},
        {u"b", u"1=1", u"b=true"},
    };

    for (const auto &entry : cases) {
        const QString value = QString::fromUtf16(entry.Value);
        SCOPED_TRACE(value.toStdString());
        const QString recorded = Perform(QString::fromUtf16(entry.Param), value);
        EXPECT_TRUE(recorded.startsWith(QString::fromUtf16(entry.Recorded))) << recorded.toStdString();
    }
}

// The same parameter with the same flag passes once its expression gives a text, so the refusal
// depends on the evaluated value and not on the expression being present.
TEST_F(TParamValueTest, a_must_fill_parameter_without_value_is_refused)
{
    EXPECT_EQ(Perform(QStringLiteral("单号"), QStringLiteral("\"\""), true),
              u"raised EOrviParamEmptyException: 单号值为空，请检查!"_qs);
    EXPECT_EQ(Perform(QStringLiteral("单号"), QStringLiteral("本表单.表名"), true), u"单号=\"销售订单\""_qs);
}

TEST_F(TParamValueTest, an_object_value_is_refused)
{
    EXPECT_EQ(Perform(QStringLiteral("p"), QStringLiteral("本表单")),
              u"raised EOrviTopException: [p]的表达式[本表单]计算结果类型为[Object], 还不支持，请联系开发人员！"_qs);
}

// Names are matched without regard to case. P=3 overwrites the value of p but keeps its place and
// spelling, so three bindings give p=3,q=2 and not q=2,P=3.
TEST_F(TParamValueTest, later_bindings_of_a_name_replace_the_earlier_value)
{
    TOrviParamBindManager bindings;
    bindings.AddParamBind(QStringLiteral("p"), QStringLiteral("1"), false);
    bindings.AddParamBind(QStringLiteral("q"), QStringLiteral("2"), false);
    bindings.AddParamBind(QStringLiteral("P"), QStringLiteral("3"), false);
    TOrviParamValueList values;

    EXPECT_TRUE(TOrviParamValueBuilder(*Context).Build(bindings, values));

    EXPECT_EQ(ParamText(&values), "p=3,q=2");
}

// The refresh procedure has no parameter configuration, which this performer needs. The message
// names the class and the interface.
TEST_F(TParamValueTest, a_procedure_without_bound_parameters_cannot_be_performed_so)
{
    const std::unique_ptr<TOrviClientProcedure> refresh = TOrviProcedureRegister::Instance().CreateProcedure("refresh");
    TOrviParamBindProceudrePerformer performer;
    performer.Init(*Context, {});

    const auto raised = quilltest::Raised<EOrviDevIntfNoImpException>([&] { performer.Execute(*refresh); });

    ASSERT_TRUE(raised);
    EXPECT_EQ(raised->Message(), u"TOrviRefreshProcedure未实现接口IProcedureParamConfig，请联系开发人员检查!"_qs);
}

// The action would answer false, so the true answer and the untouched counter show that a null
// performer skips the procedure.
TEST_F(TParamValueTest, a_missing_performer_skips_the_procedure)
{
    const std::unique_ptr<TTestActionProcedure> action = Make<TTestActionProcedure>(QStringLiteral("a"));
    action->Answer = false;

    EXPECT_TRUE(TOrviProcedureHandler::RunPerformer(nullptr, *action, {}, *Context));

    EXPECT_EQ(action->ExecutorsMade, 0);
}
