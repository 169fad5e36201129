#include "OrviDateTimeFuncs.h"

#include "GxFormulaFunction.h"
#include "ScriptEval.h"

#include <gtest/gtest.h>

using scripttest::Eval;
using scripttest::ExpectEvals;

TEST(TOrviDateTimeFuncs, date_parts_and_period_bounds)
{
    ExpectEvals({
        {"年份值(日期(2012,10,21))", "2012"},
        {"月份值(日期(2012,10,21))", "10"},
        {"日期值(日期(2012,10,21))", "21"},
        {"季度值(日期(2012,10,21))", "4"},
        {"季度值(日期(2012,3,31))", "1"},
        {"星期值(日期(2012,10,21),0)", "6"},
        {"星期值(日期(2012,10,21),1)", "7"},
        {"星期值(日期(2012,10,22),0)", "0"},
        {"星期(日期(2012,10,21))", "星期日"},
        {"星期(日期(2012,10,22))", "星期一"},
        {"月初值(2024,2)", "2024-02-01 00:00:00.000"},
        {"月末值(2024,2)", "2024-02-29 23:59:59.999"},
        {"季初值(2010,11)", "2010-10-01 00:00:00.000"},
        {"季末值(2010,11)", "2010-12-31 23:59:59.999"},
        {"季末值(2010,1)", "2010-03-31 23:59:59.999"},
        {"年初值(2010)", "2010-01-01 00:00:00.000"},
        {"年末值(2010)", "2010-12-31 23:59:59.999"},
        {"日期(2024,5,6)", "2024-05-06 00:00:00.000"},
        {"时间(13,14,15)", "1899-12-30 13:14:15.000"},
    });
}

TEST(TOrviDateTimeFuncs, adding_and_spanning_by_unit)
{
    ExpectEvals({
        {R"(日期加减("mm",1,日期(2004,1,31)))", "2004-02-29 00:00:00.000"},
        {R"(日期加减("DD",-1,日期(2004,10,1)))", "2004-09-30 00:00:00.000"},
        {R"(日期加减("yy",1,日期(2004,2,29)+0.5))", "2005-02-28 12:00:00.000"},
        {R"(日期加减("Mm",-13,日期(2004,3,31)))", "2003-02-28 00:00:00.000"},
        {R"(日期加减("ww",1,日期(2004,1,31)))", "!解析赋值表达式[日期加减(\"ww\",1,日期(2004,1,31))]时出错, |加减类型[ww]不存在"},
        {R"(日期间隔("mm",日期(2003,12,31),日期(2004,1,1)))", "1"},
        {R"(日期间隔("yy",日期(2003,12,31),日期(2004,1,1)))", "1"},
        {R"(日期间隔("dd",日期(2004,1,1)+0.75,日期(2004,1,2)+0.25))", "0"},
        {R"(日期间隔("dd",日期(2004,1,2),日期(2004,1,1)))", "-1"},
        {R"(日期间隔("x",日期(2004,1,1),日期(2004,1,1)))", "!解析赋值表达式[日期间隔(\"x\",日期(2004,1,1),日期(2004,1,1))]时出错, |间隔类型[x]不存在"},
    });
}

TEST(TOrviDateTimeFuncs, impossible_dates_and_times_raise_conversion_errors)
{
    const char *cases[] = {"日期(2023,2,29)", "日期(2024,13,1)", "时间(24,0,0)", "时间(1,-1,0)", "月初值(2024,0)"};
    for (const char *expression : cases) {
        SCOPED_TRACE(expression);
        const QString text = Eval(QString::fromUtf8(expression));
        EXPECT_TRUE(text.startsWith(u'!')) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Invalid argument to"))) << text.toStdString();
    }
}

TEST(TOrviDateTimeFuncs, time_stamps_take_parts_or_one_text)
{
    plat::FormatSettings::Set(plat::FormatSettings::ChineseChina());

    ExpectEvals({
        {"时间戳(2024,5,6)", "2024-05-06 00:00:00.000"},
        {"时间戳(2024,5,6,13,14,15)", "2024-05-06 13:14:15.000"},
        {"时间戳(2024,5,6,13,14,15,250)", "2024-05-06 13:14:15.250"},
        {R"(时间戳("2024/5/6 13:14:15"))", "2024-05-06 13:14:15.000"},
    });
    for (const char *expression : {"时间戳(2024,5,6,13)", "时间戳(2024,5,6,13,14)", "时间戳(2024)", "时间戳(\"a\",1,2)"}) {
        SCOPED_TRACE(expression);
        EXPECT_TRUE(Eval(QString::fromUtf8(expression)).contains(QStringLiteral("#PARAM!")));
    }
}

TEST(TOrviDateTimeFuncs, weeks_start_on_monday_or_sunday)
{
    ExpectEvals({
        {"StartOfTheWeek(日期(2024,5,1),FALSE)", "2024-04-29 00:00:00.000"},
        {"StartOfTheWeek(日期(2024,5,1),TRUE)", "2024-04-28 00:00:00.000"},
        {"StartOfTheWeek(日期(2024,5,5),TRUE)", "2024-05-05 00:00:00.000"},
        {"EndOfTheWeek(日期(2024,5,1),FALSE)", "2024-05-05 23:59:59.999"},
        {"EndOfTheWeek(日期(2024,5,1),TRUE)", "2024-05-04 23:59:59.999"},
        {"EndOfTheWeek(日期(2024,5,5),TRUE)", "2024-05-11 23:59:59.999"},
        {"StartOfAWeek(2021,1,1)", "2021-01-04 00:00:00.000"},
        {"EndOfAWeek(2020,53,5)", "2021-01-01 23:59:59.999"},
        {"WeekOfTheYear(日期(2021,1,1))", "53"},
        {"WeekOfTheYear(日期(2024,5,6))", "19"},
        {"WeekOfTheMonth(日期(2024,5,1))", "1"},
        {"WeekOfTheMonth(日期(2024,6,1))", "5"},
        {"WeekOfTheMonth(日期(2024,6,3))", "1"},
    });
}

TEST(TOrviDateTimeFuncs, units_elapsed_since_the_start_of_a_period)
{
    // 2024-05-06 (a Monday, day 127) 13:14:15.250.
    const char *moment = "时间戳(2024,5,6,13,14,15,250)";
    const scripttest::TEvalCase cases[] = {
        {"StartOfTheDay(%1)", "2024-05-06 00:00:00.000"},
        {"EndOfTheDay(%1)", "2024-05-06 23:59:59.999"},
        {"DayOfTheYear(%1)", "127"},
        {"HourOfTheYear(%1)", "3037"},
        {"MinuteOfTheYear(%1)", "182234"},
        {"SecondOfTheYear(%1)", "10934055"},
        {"MilliSecondOfTheYear(%1)", "10934055250"},
        {"HourOfTheMonth(%1)", "133"},
        {"MilliSecondOfTheMonth(%1)", "479655250"},
        {"HourOfTheWeek(%1)", "13"},
        {"SecondOfTheWeek(%1)", "47655"},
        {"HourOfTheDay(%1)", "13"},
        {"MinuteOfTheDay(%1)", "794"},
        {"MilliSecondOfTheDay(%1)", "47655250"},
        {"MinuteOfTheHour(%1)", "14"},
        {"SecondOfTheHour(%1)", "855"},
        {"MilliSecondOfTheHour(%1)", "855250"},
        {"SecondOfTheMinute(%1)", "15"},
        {"MilliSecondOfTheMinute(%1)", "15250"},
        {"MilliSecondOfTheSecond(%1)", "250"},
    };
    for (const scripttest::TEvalCase &c : cases) {
        const QString expression = QString::fromUtf8(c.Expression).arg(QString::fromUtf8(moment));
        SCOPED_TRACE(expression.toStdString());
        EXPECT_EQ(Eval(expression), QString::fromUtf8(c.Expected));
    }
    ExpectEvals({{"StartOfADay(2024,60)", "2024-02-29 00:00:00.000"}, {"EndOfADay(2023,365)", "2023-12-31 23:59:59.999"}});
}

TEST(TOrviDateTimeFuncs, the_tick_count_is_a_32_bit_millisecond_counter)
{
    const double first = Eval(QStringLiteral("GetTickCount()")).toDouble();

    EXPECT_GE(first, 0);
    EXPECT_LT(first, 4294967296.0);
}

TEST(TOrviDateTimeFuncs, catalogues_list_the_syntax_in_order)
{
    QStringList first;
    QStringList second;
    const auto into = [](QStringList &AList) {
        return [&AList](TOrviExpressionCatalog *, const QString &ASyntax, const QString &AUsage,
                        const QString &AExample) {
            EXPECT_FALSE(AUsage.isEmpty());
            EXPECT_FALSE(AExample.isEmpty());
            AList.append(ASyntax);
        };
    };

    TOrviDateTimeFuncs::LoadFunDefine(nullptr, into(first));
    TOrviDateTimeFuncs2::LoadFunDefine(nullptr, into(second));
    TOrviDateTimeFuncs::LoadFunDefine(nullptr, {});

    EXPECT_EQ(first.mid(0, 3), QStringList({"NOW()", "TODAY()", "年份值(<日期值>)"}));
    EXPECT_EQ(first.size(), 19);
    EXPECT_EQ(first.back(), QStringLiteral("GetTickCount()"));
    EXPECT_EQ(second.size(), 34);
    EXPECT_EQ(second[0], QStringLiteral("时间戳(<时间戳>)"));
    EXPECT_TRUE(second.contains(QStringLiteral("SecondOfTheMinute(<时间戳>")));
    EXPECT_EQ(second.back(), QStringLiteral("MilliSecondOfTheSecond(<时间戳>)"));
}

TEST(TOrviDateTimeFuncs, registrations_carry_their_types_and_counts)
{
    TGxUserFunctionList list;

    TOrviDateTimeFuncs().LoadFuncs(&list);
    TOrviDateTimeFuncs2().LoadFuncs(&list);

    EXPECT_EQ(list.Count(), 17 + 34);
    EXPECT_EQ(list.GetItem(0)->Name(), QStringLiteral("年份值"));
    const TGxFormulaFunctionDefine *stamp = list.GetItem(list.IndexOf(QStringLiteral("时间戳")));
    EXPECT_EQ(stamp->ParamType(0), ptVar);
    EXPECT_EQ(stamp->ParamType(6), ptNumber);
    EXPECT_EQ(stamp->MaxParamCount(), 7);
    EXPECT_EQ(stamp->ResultType(), ptDateTime);
    EXPECT_EQ(list.GetItem(list.IndexOf(QStringLiteral("月末值")))->ResultType(), ptDate);
    EXPECT_EQ(list.GetItem(list.IndexOf(QStringLiteral("日期加减")))->ParamType(2), ptDateTime);
}
