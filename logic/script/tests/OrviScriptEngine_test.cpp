#include "OrviScriptEngine.h"

#include "GxFormulaEnvironment.h"
#include "GxFormulaFunction.h"
#include "GxFormulaName.h"
#include "OrviException.h"
#include "OrviScriptObject.h"
#include "QuillTest.h"
#include "ScriptEval.h"

#include <gtest/gtest.h>

namespace {

using scripttest::PinClock;
using scripttest::PinnedNow;
using scripttest::RaisedText;

const quilltest::TRestoreBeforeEachTest restoreScriptClock(
    [] { TGxFormulaEnvironment::Set(TGxFormulaEnvironment::System()); });

class TOrderObject : public TOrviScriptObject
{
public:
    void GetPropValue(const QString &APropCaption, TGxFormulaValue &AResult) override
    {
        AResult = NumberValue(fvNumber, APropCaption == u"数量" ? 12 : 80);
    }
};

// Pins the clock before the fixture's engine reads it.
struct TPinnedClock
{
    TPinnedClock() { PinClock(PinnedNow); }
};

class TOrviScriptEngineTest : public ::testing::Test, private TPinnedClock
{
protected:
    TOrviScriptEngine Engine;
};

} // namespace

TEST_F(TOrviScriptEngineTest, typed_evaluations_accept_only_their_own_kind)
{
    EXPECT_FALSE(Engine.CalcBool(QString()));
    EXPECT_FALSE(Engine.CalcBool(QStringLiteral("常量.空")));
    EXPECT_TRUE(Engine.CalcBool(QStringLiteral("1<2")));
    EXPECT_EQ(Engine.CalcInt(QStringLiteral("3.9")), 3);
    EXPECT_EQ(Engine.CalcInt(QStringLiteral("-3.9")), -3);
    EXPECT_EQ(Engine.CalcString(QStringLiteral("\"a\"&1")), QStringLiteral("a1"));
    EXPECT_EQ(Engine.CalcExpression(QString()).ValueType, fvNull);
    EXPECT_EQ(RaisedText([&] { Engine.CalcBool(QStringLiteral("1")); }),
              QStringLiteral("计算结果类型不正确, 请检查[1]是不是是否结果表达式"));
    EXPECT_EQ(RaisedText([&] { Engine.CalcString(QStringLiteral("1+1")); }),
              QStringLiteral("计算结果类型不正确, 请检查[1+1]是不是文本结果表达式"));
    EXPECT_EQ(RaisedText([&] { Engine.CalcInt(QStringLiteral("常量.是")); }),
              QStringLiteral("计算结果类型不正确, 请检查[常量.是]是不是整数结果表达式"));
    EXPECT_THROW(Engine.CalcInt(QStringLiteral("3E10")), EIntOverflow);
}

TEST_F(TOrviScriptEngineTest, empty_texts_are_not_compiled_for_int_and_string)
{
    EXPECT_EQ(Engine.CalcInt(QString()), 0);
    EXPECT_EQ(Engine.CalcString(QString()), QString());

    EXPECT_EQ(Engine.ExpressionTokenBuffer(), nullptr);
}

TEST(TOrviScriptEngine, type_names_cover_every_kind)
{
    EXPECT_EQ(TOrviScriptEngine::GetTypeStr(fvBoolean), QStringLiteral("是否"));
    EXPECT_EQ(TOrviScriptEngine::GetTypeStr(fvError), QStringLiteral("Error"));
    EXPECT_EQ(TOrviScriptEngine::GetTypeStr(fvDateTime), QStringLiteral("日期时间"));
    EXPECT_EQ(TOrviScriptEngine::GetTypeStr(TGxFormulaValueType(11)), QStringLiteral("未知"));
}

TEST_F(TOrviScriptEngineTest, failures_leave_wrapped_with_the_expression)
{
    const QString division = RaisedText([&] { Engine.CalcExpression(QStringLiteral("1/0")); });
    const QString syntax = RaisedText([&] { Engine.CalcExpression(QStringLiteral(")")); });
    const QString noSubtotal = RaisedText([&] { Engine.CalcExpression(QStringLiteral("SUBTOTAL(9,1)")); });

    EXPECT_TRUE(division.startsWith(QStringLiteral("解析赋值表达式[1/0]时出错, "))) << division.toStdString();
    EXPECT_TRUE(division.contains(QStringLiteral("计算出错，原因:#DIV/0!"))) << division.toStdString();
    EXPECT_TRUE(syntax.startsWith(QStringLiteral("解析赋值表达式[)]时出错, "))) << syntax.toStdString();
    EXPECT_TRUE(noSubtotal.startsWith(QStringLiteral("解析赋值表达式[SUBTOTAL(9,1)]时出错, ")))
        << noSubtotal.toStdString();
    EXPECT_EQ(Engine.ExpressionTokenBuffer()->FindToken(QStringLiteral(")")), nullptr);
    EXPECT_EQ(Engine.ExpressionTokenBuffer()->Count(), 2);
}

TEST_F(TOrviScriptEngineTest, a_silent_abort_inside_a_function_stays_silent)
{
    Engine.UserFunctions()->Add(QStringLiteral("ABORT"), {}, ptNumber, 0, 0,
                                [](TGxFormulaFunctionCaller &, std::span<const TGxFormulaValue>) -> TGxFormulaValue {
                                    RaiseIgnore();
                                });

    EXPECT_THROW(Engine.CalcExpression(QStringLiteral("ABORT()+1")), EOrviIgnoreException);
}

TEST_F(TOrviScriptEngineTest, the_cache_keys_on_the_exact_text)
{
    Engine.CalcExpression(QStringLiteral("1+1"));
    const TOrviTokenQueue *first = Engine.ExpressionTokenBuffer()->FindToken(QStringLiteral("1+1"));

    Engine.CalcExpression(QStringLiteral("1+1"));
    Engine.CalcExpression(QStringLiteral("1 +1"));
    Engine.CalcExpression(QStringLiteral("1+1 "));

    EXPECT_EQ(Engine.ExpressionTokenBuffer()->FindToken(QStringLiteral("1+1")), first);
    EXPECT_EQ(Engine.ExpressionTokenBuffer()->Count(), 3);
}

TEST_F(TOrviScriptEngineTest, names_differing_in_case_are_cached_apart_but_read_the_same_object)
{
    TOrderObject order;
    Engine.AddObject(QStringLiteral("a"), &order);

    EXPECT_EQ(Engine.CalcInt(QStringLiteral("a.单价+1")), 81);
    EXPECT_EQ(Engine.CalcInt(QStringLiteral("a.单价+1")), 81);
    EXPECT_EQ(Engine.CalcInt(QStringLiteral("A.单价+1")), 81);
    EXPECT_EQ(Engine.CalcInt(QStringLiteral("a.单价 +1")), 81);

    EXPECT_EQ(Engine.ExpressionTokenBuffer()->Count(), 3);
}

TEST_F(TOrviScriptEngineTest, bound_objects_replace_names_until_cleared)
{
    TOrderObject order;
    const TGxFormulaValue builtIn = Engine.CalcExpression(QStringLiteral("常量.是"));

    Engine.AddObject(QStringLiteral("常量"), &order);
    const TGxFormulaValue replaced = Engine.CalcExpression(QStringLiteral("常量.是"));
    Engine.Clear();
    const TGxFormulaValue restored = Engine.CalcExpression(QStringLiteral("常量.是"));

    EXPECT_EQ(builtIn.ValueType, fvBoolean);
    EXPECT_EQ(replaced.VNumber, 80);
    EXPECT_EQ(restored.ValueType, fvBoolean);
}

TEST_F(TOrviScriptEngineTest, removing_names_keeps_cached_expressions_right)
{
    TOrderObject first;
    TOrderObject second;
    Engine.AddObject(QStringLiteral("甲"), &first);
    Engine.AddObject(QStringLiteral("乙"), &second);
    const std::int32_t count = Engine.Names().Count();
    EXPECT_EQ(Engine.CalcInt(QStringLiteral("乙.数量")), 12);

    Engine.RemoveObject(QStringLiteral("未绑定"));
    EXPECT_EQ(Engine.Names().Count(), count);
    Engine.RemoveObject(QStringLiteral("甲"));

    EXPECT_EQ(Engine.CalcInt(QStringLiteral("乙.数量")), 12);
    EXPECT_THROW(Engine.CalcExpression(QStringLiteral("甲.数量")), EOrviException);
    Engine.AddObject(QStringLiteral("甲"), &first);
    EXPECT_EQ(Engine.CalcInt(QStringLiteral("甲.数量")), 12);
}

TEST_F(TOrviScriptEngineTest, built_in_names_come_in_order_with_the_creation_time)
{
    const QStringList expected = {"当前日期", "当前时间", "常量", "座席状态常量", "通讯操作类型常量", "系统变量",
                                  "询问框结果常量"};
    for (std::int32_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const TGxFormulaName *name = Engine.Names().GetItem(i);
        EXPECT_EQ(name->Name(), expected[i]);
        EXPECT_EQ(name->ID(), i);
        EXPECT_TRUE(name->IsConst());
    }
    const TGxFormulaValue date = Engine.CalcExpression(QStringLiteral("当前日期"));
    EXPECT_EQ(date.ValueType, fvDate);
    EXPECT_EQ(double(date.VNumber), PinnedNow);
    EXPECT_EQ(Engine.CalcExpression(QStringLiteral("系统变量.当前日期")).VNumber, 45418);
    EXPECT_EQ(Engine.CalcString(QStringLiteral("\"\"&当前日期")), QStringLiteral("2024-05-06"));
    EXPECT_EQ(Engine.CalcString(QStringLiteral("\"\"&当前时间")), QStringLiteral("2024-05-06 13:14:15"));
}

TEST_F(TOrviScriptEngineTest, the_built_in_date_keeps_its_value_until_cleared)
{
    PinClock(PinnedNow + 1);

    const TGxFormulaValue before = Engine.CalcExpression(QStringLiteral("当前日期"));
    Engine.Clear();
    const TGxFormulaValue after = Engine.CalcExpression(QStringLiteral("当前日期"));

    EXPECT_EQ(double(before.VNumber), PinnedNow);
    EXPECT_EQ(double(after.VNumber), PinnedNow + 1);
}

TEST_F(TOrviScriptEngineTest, a_bound_object_answers_cached_conditions)
{
    TOrderObject order;
    Engine.AddObject(QStringLiteral("订单"), &order);
    const QString condition = QStringLiteral("订单.数量 > 10 AND 订单.单价 < 100");

    EXPECT_TRUE(Engine.CalcBool(condition));
    EXPECT_TRUE(Engine.CalcBool(condition));
    EXPECT_EQ(Engine.ExpressionTokenBuffer()->Count(), 1);
}

TEST_F(TOrviScriptEngineTest, compiled_queues_run_without_the_cache)
{
    const std::unique_ptr<TOrviTokenQueue> code = Engine.Compile(QStringLiteral("2*3"));

    EXPECT_EQ(Engine.CalcExpression(*code, QStringLiteral("2*3")).VNumber, 6);
    EXPECT_EQ(Engine.ExpressionTokenBuffer(), nullptr);
    EXPECT_THROW(Engine.Compile(QStringLiteral(")")), EOrviException);
}

TEST(TOrviScriptEngine, without_buffering_nothing_is_cached)
{
    TOrviScriptEngine engine(TOrviBufferExpression::No);

    EXPECT_EQ(engine.CalcInt(QStringLiteral("2+2")), 4);
    EXPECT_TRUE(RaisedText([&] { engine.CalcExpression(QStringLiteral("1/0")); })
                    .startsWith(QStringLiteral("解析赋值表达式[1/0]时出错, ")));
    EXPECT_EQ(engine.ExpressionTokenBuffer(), nullptr);
}

TEST(TOrviScriptEngine, engines_share_the_library_but_not_their_own_functions)
{
    TOrviScriptEngine first;
    TOrviScriptEngine second;
    first.UserFunctions()->Add(QStringLiteral("OWN"), {}, ptNumber, 0, 0,
                               [](TGxFormulaFunctionCaller &, std::span<const TGxFormulaValue>) {
                                   return NumberValue(fvNumber, 7);
                               });

    EXPECT_EQ(first.CalcInt(QStringLiteral("OWN()")), 7);
    EXPECT_THROW(second.CalcExpression(QStringLiteral("OWN()")), EOrviException);
    EXPECT_EQ(second.CalcString(QStringLiteral("RMB(16)")), QStringLiteral("壹拾陆元整"));
    EXPECT_EQ(first.UserFunctions()->IndexOf(QStringLiteral("OWN")), second.UserFunctions()->Count());
}
