#include "GxFormulaFunction.h"
#include "GxFormulaFunctionCaller.h"
#include "GxGridCalcExpress.h"
#include "GxStdFunctionList.h"

#include <gtest/gtest.h>

namespace {

QString ErrorOf(const std::function<void()> &AAction)
{
    try {
        AAction();
    } catch (const EGxError &e) {
        return e.Message();
    }
    return QString();
}

} // namespace

TEST(TGxFormulaFunction, add_function_reads_the_type_names)
{
    TGxUserFunctionList list;

    const TGxFormulaFunctionDefine &define =
        list.AddFunction(QStringLiteral("F"), QStringLiteral(" Number ,string,"), 2, -1, QStringLiteral("BOOLEAN"));

    EXPECT_EQ(define.ParamTypesCount(), 2);
    EXPECT_EQ(define.ParamType(0), ptNumber);
    EXPECT_EQ(define.ParamType(1), ptString);
    EXPECT_EQ(define.ParamType(5), ptString);
    EXPECT_EQ(define.ResultType(), ptBoolean);
    EXPECT_EQ(define.MaxParamCount(), GxUnlimitedParams);
    EXPECT_FALSE(define.IsFixedParamCount());
    EXPECT_TRUE(define.IsDynamicCall());
}

TEST(TGxFormulaFunction, definition_errors_name_the_function)
{
    TGxUserFunctionList user;
    TGxStdFunctionList builtIns;
    const std::pair<std::function<void()>, const char16_t *> cases[] = {
        {[&] { user.AddFunction(QStringLiteral("F"), QStringLiteral("Integer"), 0, 1, QStringLiteral("Number")); },
         u"无法识别的参数类型:Integer"},
        {[&] { user.AddFunction(QStringLiteral("F"), QString(), 0, 1, QStringLiteral("Date")); },
         u"无法识别的参数类型:Date"},
        {[&] { builtIns.AddStdFunction(2000, QStringLiteral("G"), {ptNumber}, ptNumber, 2, 2, {}, {}); },
         u"函数[G]定义错误：参数类型个数必须不少于最小参数个数"},
        {[&] { user.Add(QStringLiteral("H"), {ptNumber, ptNumber}, ptNumber, 2, 1); },
         u"函数[H]定义错误：最小参数个数大于最大参数个数了"},
    };
    for (const auto &[action, message] : cases)
        EXPECT_EQ(ErrorOf(action), QString::fromUtf16(message));
    EXPECT_EQ(user.Count(), 0);
}

TEST(TGxFormulaFunction, built_ins_sit_at_their_numbers)
{
    TGxGridCalcExpress engine;
    const TGxStdFunctionList &list = engine.Functions();

    EXPECT_EQ(list.IndexOf(QStringLiteral("sum")), 4);
    EXPECT_EQ(list.IndexOf(QStringLiteral("RMB")), 10002);
    EXPECT_EQ(list.IndexOf(QStringLiteral("NOPE")), -1);
    EXPECT_EQ(list.GetItem(2), nullptr);
    EXPECT_EQ(list.GetItem(27)->Name(), QStringLiteral("ROUND"));
    EXPECT_TRUE(list.GetItem(27)->IsFixedParamCount());
    EXPECT_EQ(list.GetItem(4)->Description(), QStringLiteral("计算单元格区域中所有数值的和"));
    EXPECT_EQ(list.GetItem(0)->MaxParamCount(), GxUnlimitedParams);
}

TEST(TGxFormulaFunction, a_user_function_is_called_with_the_caller_arguments)
{
    TGxUserFunctionList list;
    const TGxFormulaFunctionDefine &define = list.Add(
        QStringLiteral("Twice"), {ptNumber}, ptNumber, 1, 1,
        [](TGxFormulaFunctionCaller &, std::span<const TGxFormulaValue> AParams) {
            TGxFormulaValue result;
            SetFormulaNumber(result, AParams[0].VNumber * 2);
            return result;
        });
    TGxGridCalcExpress engine;
    TGxFormulaValue argument;
    SetFormulaNumber(argument, 21);
    TGxFormulaFunctionCaller caller(engine, define, 0, 1, 2, {argument});

    const TGxFormulaValue result = define.CallFunction(caller);

    EXPECT_EQ(result.VNumber, 42);
    EXPECT_EQ(define.ID(), 0);
    EXPECT_THROW(caller.GetSheetValue(-1, 0, 0), EGxError);
}

TEST(TGxFormulaFunction, a_continued_list_looks_up_as_one_list_filled_in_the_same_order)
{
    TGxUserFunctionList base;
    base.Add(QStringLiteral("F"), {}, ptNumber, 0, 0);
    base.Add(QStringLiteral("G"), {}, ptNumber, 0, 0);
    TGxUserFunctionList own(&base);

    const TGxFormulaFunctionDefine &added = own.Add(QStringLiteral("g"), {}, ptString, 0, 0);
    own.Add(QStringLiteral("H"), {}, ptNumber, 0, 0);

    EXPECT_EQ(own.Count(), 4);
    EXPECT_EQ(added.ID(), 2);
    EXPECT_EQ(own.IndexOf(QStringLiteral("f")), 0);
    EXPECT_EQ(own.IndexOf(QStringLiteral("G")), 1);
    EXPECT_EQ(own.IndexOf(QStringLiteral("h")), 3);
    EXPECT_EQ(own.IndexOf(QStringLiteral("X")), -1);
    EXPECT_EQ(own.GetItem(1), base.GetItem(1));
    EXPECT_EQ(own.GetItem(2), &added);
    EXPECT_EQ(own.GetItem(4), nullptr);
    EXPECT_EQ(own.GetItem(-1), nullptr);
    EXPECT_EQ(base.Count(), 2);
}
