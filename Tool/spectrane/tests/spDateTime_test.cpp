#include "spDateTime.h"

#include <QuillTest.h>

#include <gtest/gtest.h>

#include <ctime>

namespace {

using D = TspDateTime;

std::int64_t At(int AYear, int AMonth, int ADay, int AHour = 0, int AMin = 0)
{
    return D::EncodeDateTime(AYear, AMonth, ADay, AHour, AMin, 0, 0);
}

class TZoneFixture : public ::testing::Test
{
protected:
    void UseZone(const char *AZone)
    {
        qputenv("TZ", AZone);
        tzset();
    }
    void TearDown() override
    {
        qputenv("TZ", FOld);
        tzset();
    }

private:
    QByteArray FOld = qgetenv("TZ");
};

} // namespace

TEST(TspDateTime, scales_meet_at_their_fixed_points)
{
    EXPECT_EQ(D::EncodeDate(1899, 12, 30), D::DateDelta * D::MSecsPerDay);
    EXPECT_EQ(D::EncodeDate(1970, 1, 1), D::UnixEpochMSecs);
    EXPECT_EQ(D::EncodeDate(1, 1, 1), D::MSecsPerDay);
    EXPECT_EQ(D::DateTimeToMilliseconds(D::CS_19700101), D::UnixEpochMSecs);
    EXPECT_EQ(D::EncodeDate(6970, 1, 1), D::DateToMilliseconds(D::CS_Forever));
    EXPECT_DOUBLE_EQ(D::MillisecondsToDateTime(At(2020, 3, 1, 6)), 43891.25);
    EXPECT_DOUBLE_EQ(D::MillisecondsToDate(At(2020, 3, 1, 6)), 43891);
    EXPECT_DOUBLE_EQ(D::MillisecondsToTime(At(2020, 3, 1, 6)), 0.25);
    EXPECT_EQ(D::DateTimeToMilliseconds(43891.0, 0.5), At(2020, 3, 1, 12));
    EXPECT_EQ(D::TimeToMilliseconds(-1.5), 43200000);
}

TEST(TspDateTime, encode_rejects_invalid_parts_with_zero)
{
    struct TCase
    {
        int Y, M, Dd;
        bool Valid;
    };
    const TCase cases[] = {
        {2019, 2, 29, false}, {2020, 2, 29, true}, {1900, 2, 29, false}, {2000, 2, 29, true},
        {0, 1, 1, false},     {10000, 1, 1, false}, {9999, 12, 31, true}, {2020, 13, 1, false},
        {2020, 4, 31, false}, {2020, 1, 0, false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.Y << "-" << c.M << "-" << c.Dd);
        EXPECT_EQ(D::EncodeDate(c.Y, c.M, c.Dd) != 0, c.Valid);
    }
    EXPECT_EQ(D::EncodeTime(24, 0, 0, 0), 0);
    EXPECT_EQ(D::EncodeTime(23, 59, 59, 999), D::MSecsPerDay - 1);
    EXPECT_EQ(D::EncodeDateTime(2020, 1, 1, 0, 60, 0, 0), 0);
    EXPECT_EQ(D::EncodeDateTime(2020, 1, 1, 0, 0, 0, 0), D::EncodeDate(2020, 1, 1));
}

TEST(TspDateTime, decode_inverts_encode_across_cycle_ends)
{
    const int dates[][3] = {{1, 1, 1},     {4, 12, 31},   {100, 12, 31}, {400, 12, 31}, {401, 1, 1},
                            {1600, 2, 29}, {1899, 12, 30}, {1970, 1, 1},  {2000, 12, 31}, {2024, 2, 29},
                            {9999, 12, 31}};
    for (const auto &d : dates) {
        SCOPED_TRACE(testing::Message() << d[0] << "-" << d[1] << "-" << d[2]);
        int y = 0, m = 0, day = 0;

        const bool leap = D::DecodeDate(D::EncodeDate(d[0], d[1], d[2]) + 5000, y, m, day);

        EXPECT_EQ(y, d[0]);
        EXPECT_EQ(m, d[1]);
        EXPECT_EQ(day, d[2]);
        EXPECT_EQ(leap, (d[0] % 4 == 0 && d[0] % 100 != 0) || d[0] % 400 == 0);
    }
    int y = 9, m = 9, day = 9;
    EXPECT_FALSE(D::DecodeDate(0, y, m, day));
    EXPECT_EQ(y + m + day, 0);
}

TEST(TspDateTime, decode_time_splits_the_day_and_refuses_negative_values)
{
    int h = -1, mi = -1, s = -1, ms = -1;

    EXPECT_TRUE(D::DecodeTime(At(2020, 1, 1) + D::EncodeTime(13, 5, 7, 9), h, mi, s, ms));
    EXPECT_EQ(h, 13);
    EXPECT_EQ(mi, 5);
    EXPECT_EQ(s, 7);
    EXPECT_EQ(ms, 9);
    EXPECT_FALSE(D::DecodeTime(-1, h, mi, s, ms));
    EXPECT_EQ(h, 13);
}

TEST(TspDateTime, month_and_day_masks)
{
    EXPECT_EQ(D::DayOfTheMonth(At(2024, 1, 31)), (1u << 30) | (1u << 31));
    EXPECT_EQ(D::DayOfTheMonth(At(2024, 1, 1)), 1u);
    EXPECT_EQ(D::DayOfTheMonth(At(2024, 2, 29)), (1u << 28) | (1u << 31));
    EXPECT_EQ(D::DayOfTheMonth(At(2023, 4, 30)), (1u << 29) | (1u << 31));
    EXPECT_EQ(D::MonthOfTheYear(At(2024, 12, 5)), 1u << 11);
    EXPECT_EQ(D::DayEndOfTheMonth(At(2023, 2, 10)), 28);
    int end = 0;
    EXPECT_EQ(D::DayOfMonth(At(2024, 2, 10), end), 10);
    EXPECT_EQ(end, 29);
}

TEST(TspDateTime, week_of_month_starts_weeks_on_sunday_and_marks_the_last_week)
{
    // June 2024: the 1st is a Saturday, the 2nd a Sunday, the 30th a Sunday.
    struct TCase
    {
        int Day;
        std::uint32_t Mask;
    };
    const TCase cases[] = {
        {1, 128u << 0}, {2, 128u << 1}, {8, 128u << 1}, {9, 128u << 2}, {29, 128u << 4}, {30, (128u << 5) | 8192u},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Day);
        EXPECT_EQ(D::WeekOfTheMonth(At(2024, 6, c.Day)), c.Mask);
    }
    EXPECT_TRUE(D::IsInTheWeekOfMonth(At(2024, 6, 3), 16256));
    EXPECT_FALSE(D::IsInTheWeekOfMonth(At(2024, 6, 3), 0));
    EXPECT_TRUE(D::IsInTheWeekOfMonth(At(2024, 6, 3), 128u << 1));
    EXPECT_FALSE(D::IsInTheWeekOfMonth(At(2024, 6, 3), 128u << 2));
    EXPECT_TRUE(D::IsInTheWeekOfMonth(At(2024, 6, 30), 8192u));
    EXPECT_FALSE(D::IsInTheWeekOfMonth(At(2024, 6, 29), 8192u));
}

TEST(TspDateTime, month_and_week_steps_keep_the_time_of_day)
{
    const std::int64_t jan31 = At(2024, 1, 31, 10, 30);
    std::uint32_t monthBit = 0, dayBit = 0;

    EXPECT_EQ(D::IncMonth(jan31, 1), At(2024, 2, 1, 10, 30));
    EXPECT_EQ(D::IncMonth(jan31, 0), jan31);
    EXPECT_EQ(D::IncMonth(jan31, -2), At(2023, 11, 1, 10, 30));
    EXPECT_EQ(D::IncMonth(jan31, 23), At(2025, 12, 1, 10, 30));
    EXPECT_EQ(D::NextMonth(At(2024, 12, 15, 1), monthBit), At(2025, 1, 1, 1));
    EXPECT_EQ(monthBit, 1u);
    // 2024-06-05 is a Wednesday.
    EXPECT_EQ(D::NextWeek(At(2024, 6, 5, 9), dayBit), At(2024, 6, 10, 9));
    EXPECT_EQ(dayBit, 1u << 2);
    EXPECT_EQ(D::NextWeek(At(2024, 6, 10, 9)), At(2024, 6, 17, 9));
}

TEST(TspDateTime, schedule_points_align_to_days_times_weeks_and_months)
{
    const std::int64_t hour = 3600000;
    const std::int64_t start = At(2024, 6, 5, 10);
    const std::int64_t nine = D::EncodeTime(9, 0, 0, 0);

    EXPECT_EQ(D::DateAlignOfDay(start, start, hour), start);
    EXPECT_EQ(D::DateAlignOfDay(start, start + 90 * 60000, hour), start + 2 * hour);
    EXPECT_EQ(D::DateAlignOfDay(start, start + 2 * hour, hour), start + 2 * hour);
    EXPECT_EQ(D::DateAlignOfDay(start, start + hour, 0), start);
    EXPECT_EQ(D::DateAlignOfTime(start, nine, 1), At(2024, 6, 6, 9));
    EXPECT_EQ(D::DateAlignOfTime(start, D::EncodeTime(11, 0, 0, 0), 1), At(2024, 6, 5, 11));
    EXPECT_EQ(D::DateAlignOfTime(start, At(2024, 6, 10, 8), nine, 2), At(2024, 6, 11, 9));
    EXPECT_EQ(D::DateAlignOfTime(start, At(2024, 6, 11, 8), nine, 2), At(2024, 6, 11, 9));
    EXPECT_EQ(D::DateAlignOfTime(start, At(2024, 6, 11, 10), nine, 2), At(2024, 6, 13, 9));
    EXPECT_EQ(D::DateAlignOfWeek(start, nine), At(2024, 6, 3, 9));
    EXPECT_EQ(D::DateAlignOfWeek(start, At(2024, 6, 20), nine, 2), At(2024, 6, 17, 9));
    EXPECT_EQ(D::DateAlignOfWeek(start, At(2024, 6, 10), nine, 2), At(2024, 6, 17, 9));
    EXPECT_EQ(D::DateAlignOfWeek(start, start, nine, 2), At(2024, 6, 3, 9));
    EXPECT_EQ(D::DateAlignOfMonth(start, nine), At(2024, 6, 1, 9));
    EXPECT_EQ(D::DateAlignOfMonth(start, At(2024, 10, 2), nine, 3), At(2024, 12, 1, 9));
    EXPECT_EQ(D::DateAlignOfMonth(start, At(2024, 10, 2), nine, 1), At(2024, 10, 1, 9));
    EXPECT_EQ(D::DateAlignOfMonth(start, start, nine, 3), At(2024, 6, 1, 9));
}

TEST_F(TZoneFixture, utc_conversions_apply_the_offset_in_force)
{
    UseZone("UTC-8");

    const double local = D::UTCToLocal(0);

    EXPECT_EQ(D::LocalOffsetMinutes(), 480);
    EXPECT_DOUBLE_EQ(local, D::CS_19700101 + 8.0 / 24);
    EXPECT_EQ(D::LocalToUTC(local), 0);
    EXPECT_EQ(D::LocalToUTC(At(1970, 1, 1, 8)), 0);
}

TEST_F(TZoneFixture, offsets_west_of_utc_are_negative)
{
    UseZone("UTC+5");

    EXPECT_EQ(D::LocalOffsetMinutes(), -300);
    EXPECT_EQ(D::LocalToUTC(At(2024, 1, 1)), At(2024, 1, 1, 5) - D::UnixEpochMSecs);
}
