#include "GxFormulaEnvironment.h"
#include "GxFormulaTestHost.h"

#include <gtest/gtest.h>

#include <vector>

using namespace formulatest;

namespace {

// Clock at 2023-03-15 18:00 (serial 45000.75); chance from a list, in turn.
class TFunctionTest : public ::testing::Test
{
protected:
    TFunctionTest()
    {
        TGxFormulaEnvironment::Set({[] { return 45000.75; }, [this] { return FChances[FNext++ % FChances.size()]; }});
    }
    ~TFunctionTest() override { TGxFormulaEnvironment::Set(TGxFormulaEnvironment::System()); }

    void SetChances(std::vector<long double> AChances)
    {
        FChances = std::move(AChances);
        FNext = 0;
    }

    // "A1" to "Z9".
    TGxValue &CellAt(const char16_t *AName)
    {
        return *Host.Cell(0, AName[0] - u'A', AName[1] - u'1');
    }

    TTestHost Host;

private:
    std::vector<long double> FChances = {0.5L};
    std::size_t FNext = 0;
};

} // namespace

TEST_F(TFunctionTest, aggregates_treat_single_cells_and_areas_differently)
{
    CellAt(u"A1").SetAsString(u"5"_qs);
    CellAt(u"B1").SetAsFloat(1);
    CellAt(u"B2").SetAsFloat(2);
    CellAt(u"B3").SetAsString(u"x"_qs);
    CellAt(u"C1").SetAsString(u"x"_qs);
    CellAt(u"C2").SetAsString(u"y"_qs);
    const TFormulaCase cases[] = {
        {u"SUM(A1)", u"5"},           {u"SUM(A1:A1)", u"0"},          {u"COUNT(A1)", u"1"},
        {u"COUNT(A1:A1)", u"0"},      {u"MIN(D1,5)", u"0"},           {u"MIN(D1:D1,5)", u"5"},
        {u"COUNTA(D1)", u"0"},        {u"COUNT(1,\"t\",TRUE)", u"3"}, {u"COUNT(B1:B3)", u"2"},
        {u"COUNTA(B2:C3)", u"3"},     {u"SUM(1,\"2\",\"x\",TRUE)", u"4"}, {u"SUM(C1:C2)", u"0"},
        {u"AVERAGE(\"x\")", u"0"},    {u"AVERAGE(C1:C2)", u"#DIV/0!"}, {u"AVERAGE(B1:B3,3)", u"2"},
        {u"MAX(C1:C2)", u"0"},        {u"MIN(3,1,2)", u"1"},          {u"MAX(B1:B3,-1)", u"2"},
        {u"STDEVP(1,3)", u"1"},       {u"STDEV(2,4)", u"1.4142135623731"}, {u"STDEV(1)", u"#N/A"},
        {u"STDEVP(C1:C2)", u"#N/A"},  {u"MIN(C1)", u"#VALUE!"},
    };

    ExpectEvals(Host, cases);
}

TEST_F(TFunctionTest, logic_and_references)
{
    const TFormulaCase cases[] = {
        {u"IF(1>0,\"y\",\"n\")", u"\"y\""}, {u"IF(0,\"y\",\"n\")", u"\"n\""}, {u"IF(TRUE)", u"TRUE"},
        {u"IF(FALSE,1)", u"FALSE"},         {u"AND(TRUE,1,FALSE)", u"FALSE"}, {u"OR(FALSE,0,1)", u"TRUE"},
        {u"ROW()", u"5"},                   {u"ROW(B3:C9)", u"3"},            {u"COLUMN(B3)", u"2"},
        {u"COLUMN()", u"2"},                {u"ROW(1)", u"#VALUE!"},
    };

    ExpectEvals(Host, cases);
}

TEST_F(TFunctionTest, rounding_keeps_its_own_rules)
{
    const TFormulaCase cases[] = {
        {u"ROUND(2.5,0)", u"3"},      {u"ROUND(-2.5,0)", u"-3"},     {u"ROUND(1234,-2)", u"1200"},
        {u"ROUND(1.25,1)", u"1.3"}, {u"ROUNDDOWN(-1.9,0)", u"-1"}, {u"ROUNDUP(1.1,0)", u"2"},
        {u"ROUNDUP(2,0)", u"2"},      {u"ROUNDUP(-1.1,0)", u"-2"},   {u"INT(-2.5)", u"-2"},
        {u"SIGN(-0.1)", u"-1"},       {u"SIGN(0)", u"0"},            {u"CEILING(2.5,1)", u"3"},
        {u"CEILING(-2.5,-1)", u"-3"}, {u"CEILING(-2.5,1)", u"#NUM!"}, {u"CEILING(5,0)", u"0"},
        {u"CEILING(4,2)", u"4"},
    };

    ExpectEvals(Host, cases);
}

TEST_F(TFunctionTest, mathematics_reports_float_faults_as_not_available)
{
    const TFormulaCase cases[] = {
        {u"SQRT(16)", u"4"},  {u"SQRT(-1)", u"#N/A"}, {u"LN(-1)", u"#N/A"},  {u"LOG10(1000)", u"3"},
        {u"POWER(2,10)", u"1024"}, {u"POWER(0,-1)", u"#N/A"}, {u"ABS(-3)", u"3"}, {u"PI()", u"3.14159265358979"},
        {u"DEGREES(PI())", u"180"}, {u"RADIANS(180)", u"3.14159265358979"}, {u"ATANH(1)", u"#N/A"},
        {u"ACOSH(0.5)", u"#N/A"}, {u"EXP(0)", u"1"}, {u"SIN(0)+COS(0)", u"1"},
    };

    ExpectEvals(Host, cases);
}

TEST_F(TFunctionTest, texts)
{
    const TFormulaCase cases[] = {
        {u"LEN(\"汉字ab\")", u"4"},         {u"MID(\"abc\",0,2)", u"\"ab\""},    {u"MID(\"abc\",4,1)", u"\"\""},
        {u"MID(\"abc\",2,0)", u"\"\""},     {u"MID(\"abc\",2,99)", u"\"bc\""},   {u"REPT(\"ab\",2.5)", u"\"abab\""},
        {u"REPT(\"ab\",-1)", u"\"\""},      {u"REPT(\"ab\",1E12)", u"#N/A"},     {u"REPT(\"ab\",TODAY())", u"#PARAM!"},
        {u"FIND(\"c\",\"abc\",2)", u"3"},  {u"FIND(\"z\",\"abc\",2)", u"0"},    {u"FIND(\"B\",\"abc\")", u"0"},
        {u"FIND(\"\",\"abc\")", u"0"},     {u"SEGMENT(\"a,b,c\",\",\",3)", u"\"c\""},
        {u"SEGMENT(\"a,b,c\",\",\",4)", u"\"\""}, {u"SEGMENT(\"a,b,c\",\"\",1)", u"#VALUE!"},
        {u"SEGMENT(\"a::b\",\"::\",2)", u"\"b\""}, {u"SEGMENT(\"a,b\",\",\",0)", u"\"\""},
    };

    ExpectEvals(Host, cases);
}

TEST_F(TFunctionTest, money_texts)
{
    const TFormulaCase cases[] = {
        {u"FIXED(1234.567,2,FALSE)", u"\"1,234.57\""}, {u"FIXED(-2.5,0,TRUE)", u"\"-3\""},
        {u"FIXED(1234.5,-2,TRUE)", u"\"1200\""},      {u"DOLLAR(1234.5,2)", u"\"￥1234.50\""},
        {u"RMB(1234.5)", u"\"壹仟贰佰叁拾肆元伍角\""},  {u"RMB(100)", u"\"壹佰元整\""},
        {u"RMB(0)", u"\"\""},                          {u"RMB(1E13)", u"#N/A"},
        {u"RMB(-1)", u"#N/A"},                         {u"RMB(1E300)", u"#N/A"},
        {u"RMB(100000000.05)", u"\"壹亿元零伍分\""},     {u"RMB(1.23)", u"\"壹元贰角叁分\""},
        {u"RMB(10005)", u"\"壹万零伍元整\""},
    };

    ExpectEvals(Host, cases);
}

TEST_F(TFunctionTest, dates_and_the_pinned_clock)
{
    const TFormulaCase cases[] = {
        {u"DATE(99,1,1)", u"date:36161"},   {u"DATE(2020,2,29)", u"date:43890"}, {u"DATE(10000,1,1)", u"#NUM!"},
        {u"DATE(-1,1,1)", u"#NUM!"},        {u"DATE(2020,13,1)", u"#N/A"},       {u"DATE(2021,2,29)", u"#N/A"},
        {u"TIME(12,0,0)", u"0.5"},          {u"TIME(24,0,0)", u"#N/A"},          {u"TIME(1,60,0)", u"#N/A"},
        {u"DAY(36161.6)", u"2"},            {u"MONTH(36161)", u"1"},             {u"YEAR(36161)", u"1999"},
        {u"NOW()", u"datetime:45000.75"},   {u"TODAY()", u"date:45000"},         {u"YEAR(1E300)", u"#N/A"},
    };

    ExpectEvals(Host, cases);
}

namespace {

// A formula text as a quoted literal.
QString Quoted(const QString &AText)
{
    return u'"' + QString(AText).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// VAL of t<ALevels - 1> with the texts t0 ... t<ALevels - 2> handed down as
// names: t0 is "1", t<k> evaluates t<k - 1> and hands the rest on, so the
// formula runs VAL ALevels deep and gives 1.
QString ValChain(int ALevels)
{
    const auto names = [](int ABelow) {
        QString pairs;
        for (int j = ABelow - 1; j >= 0; --j)
            pairs += QStringLiteral(",\"t%1\",t%1").arg(j);
        return pairs;
    };
    QStringList texts{QStringLiteral("1")};
    for (int k = 1; k < ALevels; ++k)
        texts << QStringLiteral("VAL(t%1%2)").arg(k - 1).arg(names(k - 1));
    QString formula = QStringLiteral("VAL(") + Quoted(texts.last());
    for (int j = ALevels - 2; j >= 0; --j)
        formula += QStringLiteral(",\"t%1\",").arg(j) + Quoted(texts[j]);
    return formula + u')';
}

} // namespace

// A text that evaluates itself stops at the nesting limit instead of
// exhausting the stack; a chain as deep as the limit still evaluates.
TEST_F(TFunctionTest, val_nested_past_the_limit_gives_value_with_the_reason)
{
    const QString self = QStringLiteral("VAL(x,\"x\",x)");
    TGxFormulaValue endless;
    Host.Engine.Execute(Host.Compile(QStringLiteral("VAL(%1,\"x\",%1)").arg(Quoted(self))), endless,
                        TGxSheetCellCoord{}, false);

    EXPECT_EQ(endless.ValueType, fvError);
    EXPECT_EQ(endless.VErrorCode, 3);
    EXPECT_EQ(endless.VString, QStringLiteral("求值嵌套超过64层"));
    EXPECT_EQ(Eval(Host, ValChain(64)), u"1");
    EXPECT_EQ(Eval(Host, ValChain(65)), u"#VALUE!");
}

TEST_F(TFunctionTest, random_numbers_come_from_the_provider_and_exclude_the_upper_bound)
{
    SetChances({0.0L, 0.999999L, 0.25L});

    EXPECT_EQ(Eval(Host, u"RANDBETWEEN(1,6)"_qs), u"1");
    EXPECT_EQ(Eval(Host, u"RANDBETWEEN(6,1)"_qs), u"5");
    EXPECT_EQ(Eval(Host, u"RAND()"_qs), u"0.25");
    EXPECT_EQ(Eval(Host, u"RANDBETWEEN(3,3)"_qs), u"3");
}

TEST_F(TFunctionTest, val_evaluates_its_text_with_the_names_given)
{
    const TFormulaCase cases[] = {
        {u"VAL(\"X+1\",\"X\",2)", u"3"},          {u"VAL(\"X*Y\",\"X\",2,\"Y\",\"3\")", u"6"},
        {u"VAL(\"X\",1,2)", u"#VALUE!"},           {u"VAL(\"1+1\",\"X\")", u"2"},
        {u"VAL(\"Z\")", u"#NAME?"},
    };

    ExpectEvals(Host, cases);
}
