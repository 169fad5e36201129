/*
 * Pins the clock of the formula environment to chosen dates and compares the day ranges with
 * written-out expectations. The expected ranges hold their first day and end on the day after
 * their last, so neighbouring ranges share a boundary. The environment is global, so each test
 * ends by restoring the system clock.
 */
#include "OrviDayBetween.h"

#include "GxFormulaEnvironment.h"

#include <gtest/gtest.h>

namespace {

class TOrviDayBetweenTest : public ::testing::Test
{
protected:
    void TearDown() override { TGxFormulaEnvironment::Set(TGxFormulaEnvironment::System()); }

    static void PinToday(const QDate &ADate)
    {
        // Counts days from 30 December 1899, with the time as the fraction: 13 January 2025 at
        // 18:00 is 45670.75. The late hour shows that the time of day does not shift a range.
        const double serial = double(QDate(1899, 12, 30).daysTo(ADate)) + 0.75;
        TGxFormulaEnvironment::Set({[serial] { return serial; }, [] { return 0.0L; }});
    }
    static TOrviDateRange Range(int AY1, int AM1, int AD1, int AY2, int AM2, int AD2)
    {
        return {QDate(AY1, AM1, AD1), QDate(AY2, AM2, AD2)};
    }
};

} // namespace

TEST_F(TOrviDayBetweenTest, this_week_runs_monday_to_sunday_also_on_a_sunday)
{
    // A Monday, a Wednesday and the Sunday that closes the same week must all give the same three
    // ranges.
    for (const QDate &day : {QDate(2025, 1, 13), QDate(2025, 1, 15), QDate(2025, 1, 19)}) {
        SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
        PinToday(day);

        EXPECT_EQ(TOrviDayBetween::GetThisWeek(), Range(2025, 1, 13, 2025, 1, 20));
        EXPECT_EQ(TOrviDayBetween::GetLastWeek(), Range(2025, 1, 6, 2025, 1, 13));
        EXPECT_EQ(TOrviDayBetween::GetNextWeek(), Range(2025, 1, 20, 2025, 1, 27));
    }
}

TEST_F(TOrviDayBetweenTest, days_months_quarters_and_years_cross_the_year_end)
{
    PinToday(QDate(2025, 11, 20));

    EXPECT_EQ(TOrviDayBetween::GetToday(), Range(2025, 11, 20, 2025, 11, 21));
    EXPECT_EQ(TOrviDayBetween::GetYesterday(), Range(2025, 11, 19, 2025, 11, 20));
    EXPECT_EQ(TOrviDayBetween::GetTomorrow(), Range(2025, 11, 21, 2025, 11, 22));
    EXPECT_EQ(TOrviDayBetween::GetThisMonth(), Range(2025, 11, 1, 2025, 12, 1));
    EXPECT_EQ(TOrviDayBetween::GetNextMonth(), Range(2025, 12, 1, 2026, 1, 1));
    // November lies in the quarter that starts on 1 October, so its end and the whole next quarter
    // fall in 2026.
    EXPECT_EQ(TOrviDayBetween::GetThisPrada(), Range(2025, 10, 1, 2026, 1, 1));
    EXPECT_EQ(TOrviDayBetween::GetNextPrada(), Range(2026, 1, 1, 2026, 4, 1));
    EXPECT_EQ(TOrviDayBetween::GetLastPrada(), Range(2025, 7, 1, 2025, 10, 1));
    EXPECT_EQ(TOrviDayBetween::GetThisYear(), Range(2025, 1, 1, 2026, 1, 1));
    EXPECT_EQ(TOrviDayBetween::GetLastYear(), Range(2024, 1, 1, 2025, 1, 1));
    EXPECT_EQ(TOrviDayBetween::GetNextYear(), Range(2026, 1, 1, 2027, 1, 1));
}

TEST_F(TOrviDayBetweenTest, last_month_and_quarter_of_january_fall_in_the_year_before)
{
    PinToday(QDate(2026, 1, 10));

    // Going back one month from January must also lower the year, to December 2025.
    EXPECT_EQ(TOrviDayBetween::GetLastMonth(), Range(2025, 12, 1, 2026, 1, 1));
    EXPECT_EQ(TOrviDayBetween::GetLastPrada(), Range(2025, 10, 1, 2026, 1, 1));
    EXPECT_EQ(TOrviDayBetween::GetYesterday(), Range(2026, 1, 9, 2026, 1, 10));
}
