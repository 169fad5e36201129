#include "OrviFormatDateTime.h"

#include "GxFormulaEnvironment.h"
#include "QuillTest.h"

#include <gtest/gtest.h>

namespace {

constexpr double May1st2024 = 45413;
constexpr double Jan1st2024 = 45292;

} // namespace

// Pins the clock to 2024-05-01 12:00 and a short date format that the
// client's own texts must not depend on.
class TOrviFormatDateTimeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        plat::FormatSettings fs = plat::FormatSettings::ChineseChina();
        fs.ShortDateFormat = QStringLiteral("dd.MM.yyyy");
        fs.DateSeparator = u'.';
        plat::FormatSettings::Set(fs);
        TGxFormulaEnvironment::Set({[] { return May1st2024 + 0.5; }, [] { return 0.0L; }});
    }
    void TearDown() override
    {
        plat::FormatSettings::Set(FSaved);
        TGxFormulaEnvironment::Set(TGxFormulaEnvironment::System());
    }

private:
    plat::FormatSettings FSaved = plat::FormatSettings::Current();
};

TEST_F(TOrviFormatDateTimeTest, texts_parse_whatever_separator_the_date_uses)
{
    struct TCase
    {
        const char *Text;
        double Expected;
    };
    const TCase cases[] = {
        {"2024-05-01 08:00:00", May1st2024 + 8.0 / 24},
        {"2024/05/01 08:00:00", May1st2024 + 8.0 / 24},
        {"2024-05-01", May1st2024},
        {"01.05.2024", May1st2024},
        {"08:00:00", Jan1st2024 + 8.0 / 24},
        {"23:59:59", Jan1st2024 + 86399.0 / 86400},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Text);
        double value = 0;

        ASSERT_TRUE(TOrviFormatDateTime::TryStrToDateTime(QString::fromUtf8(c.Text), value));

        EXPECT_NEAR(value, c.Expected, 1e-9);
        EXPECT_NEAR(TOrviFormatDateTime::StrToDate(QString::fromUtf8(c.Text)), c.Expected, 1e-9);
    }
}

TEST_F(TOrviFormatDateTimeTest, unparsable_texts_give_the_default_of_their_kind)
{
    EXPECT_FALSE(TOrviFormatDateTime::TryStrToDate(QStringLiteral("abc")));
    EXPECT_FALSE(TOrviFormatDateTime::TryStrToTime(QString()));
    EXPECT_EQ(TOrviFormatDateTime::StrToDate(QStringLiteral("abc")), May1st2024);
    EXPECT_EQ(TOrviFormatDateTime::StrToDateTime(QStringLiteral("abc")), May1st2024);
    EXPECT_EQ(TOrviFormatDateTime::StrToTime(QStringLiteral("abc")), Jan1st2024);
    EXPECT_EQ(TOrviFormatDateTime::StrToDateTimeDef(QStringLiteral("abc"), 7.5), 7.5);
}

TEST_F(TOrviFormatDateTimeTest, values_are_written_in_the_client_formats)
{
    EXPECT_EQ(TOrviFormatDateTime::DateTimeToStr(May1st2024 + 0.5), QStringLiteral("2024-05-01 12:00:00"));
    EXPECT_EQ(TOrviFormatDateTime::DateToStr(May1st2024 + 0.5), QStringLiteral("2024-05-01"));
    EXPECT_EQ(TOrviFormatDateTime::TimeToStr(May1st2024 + 0.75), QStringLiteral("18:00:00"));
    EXPECT_EQ(TOrviFormatDateTime::DateTimeToStr(Jan1st2024 + 0.25, May1st2024 + 0.9),
              QStringLiteral("2024-05-01 06:00:00"));
}

TEST_F(TOrviFormatDateTimeTest, defaults_and_parts_follow_the_clock)
{
    double date = 0;
    double time = 0;

    TOrviFormatDateTime::SplitDateTime(May1st2024 + 0.25, date, time);

    EXPECT_EQ(date, May1st2024);
    EXPECT_DOUBLE_EQ(time, Jan1st2024 + 0.25);
    EXPECT_EQ(TOrviFormatDateTime::GetDefaultDate(), May1st2024);
    EXPECT_EQ(TOrviFormatDateTime::GetDefaultTime(), Jan1st2024);
    EXPECT_DOUBLE_EQ(TOrviFormatDateTime::GetNowTime(), Jan1st2024 + 0.5);
    EXPECT_DOUBLE_EQ(TOrviFormatDateTime::GetTheTime(8, 0, 0), Jan1st2024 + 8.0 / 24);
    EXPECT_EQ(TOrviFormatDateTime::GetTheDate(2024, 5, 1), May1st2024);
}

TEST_F(TOrviFormatDateTimeTest, texts_compare_as_dates_times_and_moments)
{
    struct TCase
    {
        const char *A;
        const char *B;
        bool SameDate;
        bool SameTime;
        bool SameDateTime;
    };
    const TCase cases[] = {
        {"abc", "abc", true, true, true},
        {"abc", "abd", false, false, false},
        {"2024-05-01", "abc", false, false, false},
        {"2024-05-01 08:00:00", "2024/05/01", true, false, false},
        {"2024-05-01 08:00:00", "2024/05/01 08:00:00", true, true, true},
        {"2024-05-02 08:00:00", "08:00:00", false, true, false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(std::string(c.A) + " / " + c.B);
        const QString a = QString::fromUtf8(c.A);
        const QString b = QString::fromUtf8(c.B);

        EXPECT_EQ(TOrviFormatDateTime::IsSameDate(a, b), c.SameDate);
        EXPECT_EQ(TOrviFormatDateTime::IsSameTime(a, b), c.SameTime);
        EXPECT_EQ(TOrviFormatDateTime::IsSameDateTime(a, b), c.SameDateTime);
    }
}
