#include "GxFormulaEnvironment.h"
#include "GxFormulaFunction.h"
#include "GxFormulaName.h"
#include "GxFormulaTestHost.h"

#include <gtest/gtest.h>

using namespace formulatest;

namespace {

// Pins the clock at 2023-03-15 18:00 (serial 45000.75) and chance at 0.5.
class TPinnedEnvironment
{
public:
    TPinnedEnvironment() { TGxFormulaEnvironment::Set({[] { return 45000.75; }, [] { return 0.5L; }}); }
    ~TPinnedEnvironment() { TGxFormulaEnvironment::Set(TGxFormulaEnvironment::System()); }
};

class TEvaluatorTest : public ::testing::Test
{
protected:
    TPinnedEnvironment Environment;
    TTestHost Host;
};

// An object with a default value, one property and one method.
class TTestObject : public TGxObject, public IGxFormulaObjectPropAccess
{
public:
    void GetPropValue(const QString &AName, TGxFormulaValue &AResult) override
    {
        if (AName.compare(u"NAME", Qt::CaseInsensitive) == 0)
            SetFormulaString(AResult, QStringLiteral("box"));
        else
            SetFormulaError(AResult, 5);
    }
    void GetDefaultPropValue(TGxFormulaValue &AResult) override { SetFormulaNumber(AResult, 7); }
    void Invoke(const QString &AMethod, std::span<const TGxFormulaValue> AArgs, TGxFormulaValue &AResult) override
    {
        SetFormulaString(AResult, AMethod + QString::number(AArgs.size()));
    }
};

} // namespace

TEST_F(TEvaluatorTest, comparisons_read_texts_as_numbers_and_equality_follows_its_own_rules)
{
    const TFormulaCase cases[] = {
        {u"\"abc\"<\"b\"", u"#VALUE!"}, {u"\"2\"<3", u"TRUE"},    {u"\"1\"=1", u"TRUE"},
        {u"\"a\"=\"A\"", u"FALSE"},     {u"FALSE=\"\"", u"TRUE"},  {u"TRUE=1", u"FALSE"},
        {u"0=A1", u"TRUE"},             {u"1<>1", u"FALSE"},       {u"3>=3", u"TRUE"},
        {u"2>3", u"FALSE"},             {u"1/0=1", u"#DIV/0!"},    {u"TRUE AND -1", u"TRUE"},
    };

    ExpectEvals(Host, cases);
}

TEST_F(TEvaluatorTest, arithmetic_keeps_the_kinds_and_precedence_of_the_operators)
{
    const TFormulaCase cases[] = {
        {u"1+\"2\"", u"3"},         {u"\"x\"+1", u"\"x1\""},    {u"1+\"x\"", u"#VALUE!"},
        {u"A1+\"x\"", u"\"x\""},    {u"-2^2", u"-4"},           {u"2^3^2", u"64"},
        {u"1/0", u"#DIV/0!"},       {u"2^0.5", u"1.4142135623731"}, {u"50%", u"0.5"},
        {u"\"a\"&1&TRUE", u"\"a1TRUE\""}, {u"3*\"2\"", u"6"}, {u"(-8)^(1/3)", u"#N/A"},
        {u"TODAY()-TODAY()", u"0"}, {u"1-TODAY()", u"#VALUE!"}, {u"TODAY()+1", u"date:45001"},
        {u"2*TODAY()", u"#VALUE!"}, {u"NOW()-1", u"datetime:44999.75"}, {u"\"\"+2", u"\"2\""},
    };

    ExpectEvals(Host, cases);
}

TEST_F(TEvaluatorTest, errors_become_values_and_only_typed_arguments_stop_a_call)
{
    const TFormulaCase cases[] = {
        {u"SUM(1/0,2)", u"2"},
        {u"ABS(1/0)", u"#DIV/0!"},
        {u"SQRT(-1)", u"#N/A"},
        {u"LN(0)", u"#N/A"},
        {u"EXP(100000)", u"#N/A"},
        {u"MAX(\"x\")", u"#VALUE!"},
    };

    ExpectEvals(Host, cases);
}

TEST_F(TEvaluatorTest, cells_are_read_by_the_kind_the_operator_asks_for)
{
    Host.Cell(0, 0, 0)->SetAsString(QStringLiteral("5"));
    Host.Cell(0, 1, 0)->SetAsString(QStringLiteral("abc"));
    Host.Cell(0, 2, 0)->SetAsBoolean(true);
    const TFormulaCase cases[] = {
        {u"A1", u"\"5\""}, {u"A1*2", u"10"}, {u"B1*2", u"#VALUE!"}, {u"B1&A1", u"\"abc5\""},
        {u"C1", u"TRUE"},  {u"A1:B2", u"area:0,0:1,1"}, {u"A1:B2*2", u"#VALUE!"},
    };

    ExpectEvals(Host, cases);
}

TEST_F(TEvaluatorTest, an_empty_queue_gives_null)
{
    TGxFormulaValue result;
    SetFormulaNumber(result, 3);

    Host.Engine.Execute(TGxTokenQueue(), result, TGxSheetCellCoord{}, true);

    EXPECT_EQ(result.ValueType, fvNull);
}

TEST_F(TEvaluatorTest, names_are_asked_for_unless_constant)
{
    Host.Engine.Names().Add(QStringLiteral("RATE"), 0, true).SetNumberValue(2);
    Host.Engine.Names().Add(QStringLiteral("LIVE"), 0, false);

    EXPECT_EQ(Eval(Host, QStringLiteral("RATE*3")), u"6");
    EXPECT_EQ(Eval(Host, QStringLiteral("LIVE")), u"#NAME?");

    Host.Engine.OnGetNameValue = [](TGxFormulaName &AName) { AName.SetStringValue(AName.Name() + u'!'); };
    EXPECT_EQ(Eval(Host, QStringLiteral("LIVE")), u"\"LIVE!\"");
}

TEST_F(TEvaluatorTest, a_function_returning_the_wrong_kind_gives_param_naming_it)
{
    TGxUserFunctionList functions;
    functions.Add(QStringLiteral("BADDATE"), {}, ptDate, 0, 0,
                  [](TGxFormulaFunctionCaller &, std::span<const TGxFormulaValue>) {
                      TGxFormulaValue value;
                      SetFormulaNumber(value, 1);
                      return value;
                  });
    functions.Add(QStringLiteral("DYN"), {ptNumber}, ptNumber, 1, 1);
    Host.Engine.SetUserFunctions(&functions);
    TGxFormulaValue result;

    Host.Engine.Execute(Host.Compile(QStringLiteral("BADDATE()")), result, TGxSheetCellCoord{}, false);

    EXPECT_EQ(Show(result), u"#PARAM!");
    EXPECT_EQ(result.VString, u"函数[BADDATE]返回值类型不正确");
    EXPECT_EQ(Eval(Host, QStringLiteral("DYN(1)")), u"#NAME?");
    EXPECT_THROW(Host.Engine.Execute(Host.Compile(QStringLiteral("BADDATE()")), result, TGxSheetCellCoord{}, true),
                 EGridFormula);
}

TEST_F(TEvaluatorTest, an_error_a_function_returns_keeps_its_message_through_operators_and_calls)
{
    TGxUserFunctionList functions;
    functions.Add(QStringLiteral("WHY"), {}, ptVar, 0, 0, [](TGxFormulaFunctionCaller &, std::span<const TGxFormulaValue>) {
        TGxFormulaValue value = ErrorValue(3);
        value.VString = QStringLiteral("库存不足");
        return value;
    });
    Host.Engine.SetUserFunctions(&functions);

    for (const char *formula : {"WHY()", "1+WHY()", "WHY()&\"x\"", "-WHY()", "ABS(WHY())", "(WHY())"}) {
        SCOPED_TRACE(formula);
        TGxFormulaValue result;
        Host.Engine.Execute(Host.Compile(QString::fromUtf8(formula)), result, TGxSheetCellCoord{}, false);
        EXPECT_EQ(Show(result), u"#VALUE!");
        EXPECT_EQ(result.VString, u"库存不足");
    }
}

TEST_F(TEvaluatorTest, objects_answer_properties_methods_and_their_default_value)
{
    TTestObject object;
    Host.Engine.Names().Add(QStringLiteral("BOX"), 0, true).SetObjectValue(&object);
    const TFormulaCase cases[] = {
        {u"BOX", u"7"}, {u"BOX+1", u"#VALUE!"}, {u"BOX*2", u"14"}, {u"BOX=7", u"TRUE"},
        {u"BOX.Name", u"\"box\""}, {u"BOX.Size", u"#NAME?"}, {u"BOX.Grow(1,2)", u"\"GROW2\""},
    };

    ExpectEvals(Host, cases);
}

// An object whose default value is another object.
class TTestWrapper : public TGxObject, public IGxFormulaObjectPropAccess
{
public:
    TGxComObject *Inner = nullptr;

    void GetPropValue(const QString &, TGxFormulaValue &AResult) override { SetFormulaError(AResult, 5); }
    void GetDefaultPropValue(TGxFormulaValue &AResult) override
    {
        AResult = TGxFormulaValue();
        AResult.ValueType = fvObject;
        AResult.VObject = Inner;
    }
    void Invoke(const QString &, std::span<const TGxFormulaValue>, TGxFormulaValue &AResult) override
    {
        SetFormulaError(AResult, 5);
    }
};

TEST_F(TEvaluatorTest, the_result_resolves_an_object_one_step_and_operators_read_through)
{
    TTestObject object;
    TTestWrapper wrapper;
    wrapper.Inner = &object;
    Host.Engine.Names().Add(QStringLiteral("WRAP"), 0, true).SetObjectValue(&wrapper);
    const TFormulaCase cases[] = {{u"WRAP*2", u"14"}, {u"WRAP=7", u"TRUE"}};

    const TGxFormulaValue result = Host.Engine.Calc(QStringLiteral("WRAP"));

    EXPECT_EQ(result.ValueType, fvObject);
    EXPECT_EQ(result.VObject, &object);
    ExpectEvals(Host, cases);
}

TEST_F(TEvaluatorTest, calc_raises_what_execute_turns_into_values)
{
    EXPECT_EQ(Show(Host.Engine.Calc(QStringLiteral("ROW()"), 3, 9)), u"10");
    EXPECT_EQ(Show(Host.Engine.Calc(QStringLiteral("1+\"x\""))), u"#VALUE!");
    EXPECT_THROW(Host.Engine.Calc(QStringLiteral("SQRT(-1)")), std::exception);
}

TEST(TGxGridCalcExpressConvert, conversions_raise_instead_of_giving_error_values)
{
    TGxFormulaValue error;
    SetFormulaError(error, 3);
    error.VString = QStringLiteral("bad");
    TGxFormulaValue minusOne;
    SetFormulaNumber(minusOne, -1);

    EXPECT_EQ(TGxGridCalcExpress::ConvertToString(error, false), u"#VALUE! bad");
    EXPECT_THROW(TGxGridCalcExpress::ConvertToString(error, true), EGridFormula);
    EXPECT_FALSE(TGxGridCalcExpress::ConvertToBoolean(minusOne));
    EXPECT_THROW(TGxGridCalcExpress::ConvertToFloat(error), EGridFormula);
}
