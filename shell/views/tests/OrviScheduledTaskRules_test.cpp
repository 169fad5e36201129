/*
 * Checks the rules of a scheduled task that need no window: durations between text and minutes,
 * the tick lists for months, days and weeks, and the choices that allow OK. In durations, 0 stands
 * for no limit where that is allowed and -1 for a text that does not parse. Tick lists load and
 * save plain numbers, while the last day or week of a month has a value of its own that is left
 * out when saving.
 */
#include "OrviScheduledTaskRules.h"

#include "QuillTest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Text(const QString &AText)
{
    return AText.toStdString();
}

// The captions of the checked items.
QStringList Checked(const TOrviCheckList &AList)
{
    QStringList captions;
    for (const TOrviCheckItem &item : AList.Items())
        if (item.Checked)
            captions << item.Caption;
    return captions;
}

} // namespace

TEST(ScheduledTaskDurations, texts_parse_to_minutes_by_their_unit)
{
    struct TCase
    {
        QString Text;
        TOrviUnlimited Unlimited;
        int Minutes;
    };
    // A bare number counts as minutes and blanks are dropped, even between digits. With a unit it
    // is multiplied: 2天 is 2 x 1440 = 2880. Two units in one text give -1, as does 无限期 where no
    // limit is refused. There is no upper bound here: 44641, one minute over 31 days, is returned
    // as it is, so a caller has to check the range.
    const TCase cases[] = {
        {"2 小时", TOrviUnlimited::Refused, 120},
        {"1小时30分钟", TOrviUnlimited::Refused, -1},
        {"45", TOrviUnlimited::Refused, 45},
        {" 4 5 ", TOrviUnlimited::Refused, 45},
        {"30分钟", TOrviUnlimited::Refused, 30},
        {"2天", TOrviUnlimited::Refused, 2880},
        {"无限期", TOrviUnlimited::Allowed, 0},
        {"无限期", TOrviUnlimited::Refused, -1},
        {"分钟5", TOrviUnlimited::Refused, -1},
        {"abc", TOrviUnlimited::Refused, -1},
        {"", TOrviUnlimited::Allowed, -1},
        {"0小时", TOrviUnlimited::Refused, 0},
        {"-3天", TOrviUnlimited::Refused, -3},
        {"44641", TOrviUnlimited::Refused, 44641},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(Text(c.Text));

        EXPECT_EQ(ParseDurationText(c.Text, c.Unlimited), c.Minutes);
    }
}

TEST(ScheduledTaskDurations, minutes_format_in_the_largest_whole_unit)
{
    struct TCase
    {
        int Minutes;
        TOrviUnlimited Unlimited;
        QString Text;
    };
    // Days are tried before hours and hours before minutes, and a unit is used only if it divides
    // evenly: 120 is 2小时 but 90 stays 90分钟. Zero divides by a day, hence 0天 where no limit is
    // refused. A negative value gives an empty text.
    const TCase cases[] = {
        {90, TOrviUnlimited::Refused, "90分钟"},    {120, TOrviUnlimited::Refused, "2小时"},
        {2880, TOrviUnlimited::Refused, "2天"},     {0, TOrviUnlimited::Allowed, "无限期"},
        {0, TOrviUnlimited::Refused, "0天"},        {-5, TOrviUnlimited::Allowed, ""},
        {1440, TOrviUnlimited::Allowed, "1天"},     {7, TOrviUnlimited::Refused, "7分钟"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Minutes);

        EXPECT_EQ(FormatDurationText(c.Minutes, c.Unlimited), c.Text);
    }
}

TEST(ScheduledTaskCheckLists, select_all_checks_every_month_and_the_text_names_the_twelve_months)
{
    TOrviCheckList months = MonthsCheckList();

    // Item 0 is the select-all entry. Ticking it ticks the twelve months, 13 items in all, but it
    // appears neither in the text nor among the saved values.
    months.SetChecked(0, true);

    EXPECT_EQ(Checked(months).size(), 13);
    EXPECT_EQ(months.Text(), "一月, 二月, 三月, 四月, 五月, 六月, 七月, 八月, 九月, 十月, 十一月, 十二月");
    EXPECT_EQ(months.Save(), (std::vector<std::int64_t>{12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
    months.SetChecked(0, false);
    EXPECT_TRUE(Checked(months).isEmpty());
}

TEST(ScheduledTaskCheckLists, loading_checks_the_stored_values_and_select_all_only_when_all_are_there)
{
    struct TCase
    {
        const char *Name;
        TOrviCheckList (*List)();
        std::vector<std::int64_t> Values;
        QStringList Checked;
    };
    // Week days count from Sunday as 1, so 2 and 6 are Monday and Friday. Select-all is ticked
    // only by a complete set of values.
    const TCase cases[] = {
        {"some week days", DaysOfWeekCheckList, {2, 6}, {"星期一", "星期五"}},
        {"every week day",
         DaysOfWeekCheckList,
         {1, 2, 3, 4, 5, 6, 7},
         {"<选择所有日期>", "星期日", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"}},
        {"the first day counts without select-all", DaysOfMonthCheckList, {1, 31}, {"1", "31"}},
        {"the last week is no stored value", WeeksOfMonthCheckList, {1, 1000}, {"第一个", "最后一个"}},
        {"nothing stored", MonthsCheckList, {}, {}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        TOrviCheckList list = c.List();
        // Loading must replace the old ticks, so one is set beforehand that most of the cases do
        // not contain.
        list.SetChecked(int(list.Items().size()) - 1, true);

        list.Load(c.Values);

        EXPECT_EQ(Checked(list), c.Checked);
    }
}

TEST(ScheduledTaskCheckLists, saving_goes_from_the_last_item_to_the_first_without_the_last_of_month)
{
    TOrviCheckList days = DaysOfMonthCheckList();
    for (const std::int64_t day : {1, 15, 31, 1000})
        days.CheckValue(day);

    // 1000 is ticked and shown in the text but is not saved, so whoever stores the list must ask
    // IsValueChecked for it separately.
    EXPECT_EQ(days.Save(), (std::vector<std::int64_t>{31, 15, 1}));
    EXPECT_TRUE(days.IsValueChecked(LastOfMonthValue));
    EXPECT_EQ(days.Text(), "1, 15, 31, 最后一个");
    TOrviCheckList weeks = WeeksOfMonthCheckList();
    weeks.CheckValue(LastOfMonthValue);
    EXPECT_TRUE(weeks.Save().empty());
}

TEST(ScheduledTaskConfirm, the_type_decides_what_ok_needs)
{
    struct TCase
    {
        const char *Name;
        TOrviTaskChoice Choice;
        bool Allowed;
    };
    // After the type the flags mean: a week day for a weekly task, months, by days rather than by
    // weeks, days, weeks, and week days for those weeks. The half that is not in use does not
    // help: by days without days stays refused although weeks and week days are given.
    const TCase cases[] = {
        {"once", {"Time"}, true},
        {"daily", {"Day"}, true},
        {"weekly without a day", {"Week"}, false},
        {"weekly with a day", {"Week", true}, true},
        {"monthly without months", {"Month", false, false, true, true}, false},
        {"monthly by days", {"Month", false, true, true, true}, true},
        {"monthly by days without days", {"Month", false, true, true, false, true, true}, false},
        {"monthly by weeks", {"Month", false, true, false, false, true, true}, true},
        {"monthly by weeks without week days", {"Month", false, true, false, true, true, false}, false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);

        EXPECT_EQ(CanConfirmTask(c.Choice), c.Allowed);
    }
}
