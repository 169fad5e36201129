/*
 * Pins down how numbers, dates and times are written and read back under a set of format settings.
 * The functions use the process-wide current settings unless a set is passed in, and a scoped
 * helper swaps the current ones for a single test. Dates are day counts from 1899-12-30 with the
 * time of day as a fraction. Parsers return an empty optional for text they refuse. The tables
 * hold the edge cases: exact ties, carries, limits, and values that a double cannot hold exactly.
 */
#include "FormatSettings.h"

#include "QuillTest.h"

#include <gtest/gtest.h>

#include <QtCore/QDate>
#include <QtCore/QProcess>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

using namespace plat;

namespace {

// Pins other settings for the test's lifetime and restores the process's own.
class TPinnedSettings
{
public:
    // The member is initialised before the body runs, so the old settings are saved before the new
    // ones replace them.
    explicit TPinnedSettings(const FormatSettings &fs) : FSaved(FormatSettings::Current()) { FormatSettings::Set(fs); }
    ~TPinnedSettings() { FormatSettings::Set(FSaved); }

private:
    FormatSettings FSaved;
};

FormatSettings European()
{
    // Only the two number separators differ from the Chinese settings; dates and times stay the
    // same.
    FormatSettings fs = FormatSettings::ChineseChina();
    fs.DecimalSeparator = u',';
    fs.ThousandSeparator = u'.';
    return fs;
}

struct TFloatCase
{
    // A long double, so a literal with L keeps its extra precision, while one without it is first
    // rounded to a double. Some cases depend on that difference.
    long double Value;
    // Decimals for the number format, significant digits for the scientific and general ones.
    int Arg;
    const char *Expected;
};

} // namespace

TEST(FormatSettings, defaults_are_the_chinese_locale)
{
    const FormatSettings fs = FormatSettings::ChineseChina();

    EXPECT_EQ(FormatSettings::Current(), fs);
    EXPECT_EQ(fs.DecimalSeparator, u'.');
    EXPECT_EQ(fs.ThousandSeparator, u',');
    EXPECT_EQ(fs.DateSeparator, u'/');
    EXPECT_EQ(fs.ShortDateFormat, "yyyy/M/d");
    // Text in single quotes is literal; without the quotes it would be open to being read as
    // codes.
    EXPECT_EQ(fs.LongDateFormat, "yyyy'年'M'月'd'日'");
    EXPECT_EQ(fs.ShortTimeFormat, "H:mm");
    EXPECT_EQ(fs.LongTimeFormat, "H:mm:ss");
    EXPECT_EQ(fs.TimeAMString, "上午");
    EXPECT_EQ(fs.TimePMString, "下午");
    EXPECT_EQ(fs.CurrencyString, "¥");
    EXPECT_EQ(fs.NegCurrFormat, 2);
    EXPECT_EQ(fs.ShortMonthNames[0], "1月");
    EXPECT_EQ(fs.ShortMonthNames[11], "12月");
    EXPECT_EQ(fs.LongMonthNames[0], "一月");
    EXPECT_EQ(fs.LongMonthNames[10], "十一月");
    EXPECT_EQ(fs.LongMonthNames[11], "十二月");
    // Weeks start on Sunday: index 0 is Sunday and 6 is Saturday.
    EXPECT_EQ(fs.ShortDayNames[0], "周日");
    EXPECT_EQ(fs.ShortDayNames[6], "周六");
    EXPECT_EQ(fs.LongDayNames[0], "星期日");
    EXPECT_EQ(fs.LongDayNames[3], "星期三");
}

TEST(FormatSettings, number_format_groups_thousands_and_rounds_ties_away_from_zero)
{
    // Rounding looks at the value really stored. 0.125 is exact in binary, so it is a true tie and
    // goes to 0.13, while 2.675 is stored slightly low and gives 2.67. A carry can lengthen the
    // number and add a group: 999999.5 with no decimals becomes 1,000,000. Negative decimals count
    // as 0, and a result that rounds to zero loses its sign.
    const TFloatCase cases[] = {
        {1234567.891L, 2, "1,234,567.89"},
        {-1234.5L, 2, "-1,234.50"},
        {100, 2, "100.00"},
        {999999.5L, 0, "1,000,000"},
        {123, 0, "123"},
        {0.125L, 2, "0.13"},             // an exact tie
        {2.675, 2, "2.67"},              // the double lies below 2.675
        {999.995, 2, "1,000.00"},        // the double lies above 999.995
        {-0.001L, 2, "0.00"},            // no "-0.00"
        {0.5L, 0, "1"},
        {12, -3, "12"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << double(c.Value) << " with " << c.Arg);
        EXPECT_EQ(FormatNumber(c.Value, c.Arg), c.Expected);
    }
}

TEST(FormatSettings, fixed_format_has_no_grouping_and_falls_back_to_exponent_when_too_long)
{
    EXPECT_EQ(FormatFixed(1234567.891L, 2), "1234567.89");
    EXPECT_EQ(FormatFixed(1536 / 1024.0L, 2), "1.50");
    EXPECT_EQ(FormatFixed(-3.14159L, 3), "-3.142");
    // 1e20 would need 21 digits before the point, so the fixed format gives way to an exponent.
    EXPECT_EQ(FormatFixed(1e20L, 2), "1E20");
}

TEST(FormatSettings, scientific_format_keeps_every_digit_and_a_signed_exponent)
{
    // The precision counts all significant digits: 15 means one before the point and 14 after. The
    // exponent has a sign and at least three digits, more if needed, as in E-1000. 99999.5 to 5
    // digits rounds up to 10.0000, so the mantissa becomes 1.0000 and the exponent goes from 4 to
    // 5. With a single digit there is no decimal point.
    const TFloatCase cases[] = {
        {12345, 15, "1.23450000000000E+004"},
        {-0.00012345L, 15, "-1.23450000000000E-004"},
        {0, 15, "0.00000000000000E+000"},
        {1e300L, 15, "1.00000000000000E+300"},
        {1e-1000L, 15, "1.00000000000000E-1000"},
        {99999.5L, 5, "1.0000E+005"},    // rounding carries into the exponent
        {2.5L, 1, "3E+000"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << double(c.Value) << " with " << c.Arg);
        EXPECT_EQ(FormatScientific(c.Value, c.Arg), c.Expected);
    }
    // The last argument is here the least number of exponent digits: 2 gives E+04 where the
    // default form has E+004.
    EXPECT_EQ(FloatToStrF(12345, TFloatFormat::ffExponent, 3, 2), "1.23E+04");
}

TEST(FormatSettings, general_format_is_fixed_between_ten_to_minus_five_and_fifteen_digits)
{
    // 1e14 has 15 digits and stays fixed; 1e15 has 16 and turns to an exponent. The choice is made
    // on the rounded value: 999999999999999.9 rounds to 1e15 at 15 digits and is written 1E15. At
    // the low end 0.00001 is still fixed, and 0.0000012 is not. The exponent has no plus sign and
    // no padding, unlike the scientific format.
    const TFloatCase cases[] = {
        {0.1, 15, "0.1"},
        {0.3, 15, "0.3"},
        {1.0 / 3, 15, "0.333333333333333"},
        {100, 15, "100"},
        {-2.5L, 15, "-2.5"},
        {0, 15, "0"},
        {0.00001L, 15, "0.00001"},
        {0.0000012L, 15, "1.2E-6"},
        {1e20L, 15, "1E20"},
        {1e14L, 15, "100000000000000"},
        {1e15L, 15, "1E15"},
        {1e16L, 15, "1E16"},
        {123456789012345678.0L, 15, "1.23456789012346E17"},
        {999999999999999.9L, 15, "1E15"},
        {1234.5678L, 6, "1234.57"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << double(c.Value) << " with " << c.Arg);
        EXPECT_EQ(FormatGeneral(c.Value, c.Arg), c.Expected);
    }
}

TEST(FormatSettings, texts_follow_the_pinned_separators_but_invariant_text_keeps_the_point)
{
    // Has to be a named object: a temporary would restore the old settings at the end of this very
    // line.
    TPinnedSettings pinned(European());

    EXPECT_EQ(FormatNumber(1234.5L, 2), "1.234,50");
    EXPECT_EQ(FormatFixed(0.25L, 2), "0,25");
    EXPECT_EQ(FormatGeneral(0.5L), "0,5");
    EXPECT_EQ(FormatScientific(12345), "1,23450000000000E+004");
    // Text meant for storage must not depend on the settings, so the point stays although the
    // pinned separator is a comma.
    EXPECT_EQ(FormatGeneralInvariant(0.5L), "0.5");
    EXPECT_EQ(FormatGeneralInvariant(1e20L), "1E20");
}

TEST(FormatSettings, a_null_thousands_separator_turns_grouping_off)
{
    FormatSettings fs = FormatSettings::ChineseChina();
    // A null QChar means no separator at all; the digits then run together with no stray character
    // between them.
    fs.ThousandSeparator = QChar();

    EXPECT_EQ(FormatNumber(1234567, 0, fs), "1234567");
}

TEST(FormatSettings, non_finite_values_give_their_names_in_every_format)
{
    const long double inf = std::numeric_limits<long double>::infinity();
    const long double nan = std::numeric_limits<long double>::quiet_NaN();

    // The name replaces the whole number in each format, so precision and digits have no effect,
    // and only infinity carries a sign.
    for (auto format : {TFloatFormat::ffGeneral, TFloatFormat::ffExponent, TFloatFormat::ffFixed, TFloatFormat::ffNumber}) {
        SCOPED_TRACE(int(format));
        EXPECT_EQ(FloatToStrF(nan, format, 15, 2), "NAN");
        EXPECT_EQ(FloatToStrF(inf, format, 15, 2), "INF");
        EXPECT_EQ(FloatToStrF(-inf, format, 15, 2), "-INF");
    }
}

TEST(FormatSettings, float_texts_parse_with_the_decimal_separator_only)
{
    const struct
    {
        const char *Text;
        // Compared exactly, so 0.1 has to be parsed straight to the nearest long double; a detour
        // through double would miss 0.1L where long double is wider. Blanks around the number, a
        // leading plus and a bare point on one side of digits are accepted. Thousands separators,
        // hex, names such as inf, an exponent without digits, and values too large are not.
        std::optional<long double> Expected;
    } cases[] = {
        {"1e3", 1000},
        {" -12.5 ", -12.5L},
        {"+.5", 0.5L},
        {"5.", 5},
        {"1.5E-2", 0.015L},
        {"0.1", 0.1L},
        {"1,5", std::nullopt},
        {"1,000", std::nullopt},
        {"", std::nullopt},
        {".", std::nullopt},
        {"-", std::nullopt},
        {"1e", std::nullopt},
        {"1e+", std::nullopt},
        {"0x10", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"12abc", std::nullopt},
        {"1e99999", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(TryStrToFloat(QString::fromUtf8(c.Text)), c.Expected);
    }
    EXPECT_EQ(TryStrToFloat("1,5", European()), 1.5L);
    // With a comma as decimal separator the point is refused, not taken as a second spelling.
    EXPECT_EQ(TryStrToFloat("1.5", European()), std::nullopt);
}

TEST(FormatSettings, round_to_takes_ties_by_the_chosen_rule_on_the_exact_value)
{
    struct TCase
    {
        long double Value;
        int Decimals;
        TRounding Rounding;
        long double Expected;
    };
    // A tie is halfway exactly: 0.125 to two decimals lies between 0.12 and 0.13, and Bankers
    // picks the even 0.12, the other rule 0.13. Negative decimals round before the point: 1250 to
    // -2 is 12.5 hundreds, so 1200, while 1350 gives 1400. 1.0498046875 is no tie and goes up to
    // 1.05. The extreme counts must not overflow: a huge one leaves 7 as it is, a hugely negative
    // one gives 0.
    const TCase cases[] = {
        {2.5L, 0, TRounding::Bankers, 2},
        {3.5L, 0, TRounding::Bankers, 4},
        {-2.5L, 0, TRounding::Bankers, -2},
        {0.5L, 0, TRounding::Bankers, 0},
        {2.5L, 0, TRounding::HalfAwayFromZero, 3},
        {-2.5L, 0, TRounding::HalfAwayFromZero, -3},
        {0.125L, 2, TRounding::Bankers, 0.12L},
        {0.125L, 2, TRounding::HalfAwayFromZero, 0.13L},
        {2.675, 2, TRounding::HalfAwayFromZero, 2.67L},
        {1.0498046875L, 2, TRounding::Bankers, 1.05L},
        {1250, -2, TRounding::Bankers, 1200},
        {1350, -2, TRounding::Bankers, 1400},
        {0.0004L, 2, TRounding::HalfAwayFromZero, 0},
        {1e30L, 2, TRounding::Bankers, 1e30L},
        {7, 2147483647, TRounding::Bankers, 7},
        {7, -2147483647, TRounding::Bankers, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << double(c.Value) << " to " << c.Decimals);
        EXPECT_EQ(RoundTo(c.Value, c.Decimals, c.Rounding), c.Expected);
    }
    // NaN equals nothing, not even itself, so it cannot stand in the table.
    EXPECT_TRUE(std::isnan(RoundTo(std::numeric_limits<long double>::quiet_NaN(), 2, TRounding::Bankers)));
}

namespace {

// Days since 1899-12-30, which is day 0.
constexpr TDateTime March5th2024 = 45356; // a Tuesday
// One millisecond as a fraction of a day, which has 86400000 of them.
constexpr double MSec = 1.0 / 86400000;

// 14:05:06 is 50706 seconds, or 50706 / 86400 = 0.586875 of a day.
TDateTime TimeOfDay(int h, int m, int s, int ms = 0) { return ((h * 60 + m) * 60 + s) * 1000 * MSec + ms * MSec; }

} // namespace

TEST(FormatSettings, date_time_codes_follow_the_settings)
{
    const TDateTime value = March5th2024 + TimeOfDay(14, 5, 6, 789);
    // Codes work in either case. mm means the month unless it follows an hour, where it means
    // minutes. An am/pm marker after the hour switches that hour to twelve-hour counting, so 14
    // becomes 2; one before it does not. Markers inside quotes do not count. Letters that are no
    // code, such as e and g, are copied as they are.
    const struct
    {
        const char *Format;
        const char *Expected;
    } cases[] = {
        {"yyyy-mm-dd hh:nn:ss.zzz", "2024-03-05 14:05:06.789"},
        {"YYYY-MM-DD hh:nn:ss", "2024-03-05 14:05:06"},
        {"yyyy-MM-dd HH:mm:ss", "2024-03-05 14:05:06"}, // mm after HH is minutes
        {"yy/m/d", "24/3/5"},
        {"ddddd", "2024/3/5"},
        {"dddddd", "2024年3月5日"},
        {"c", "2024/3/5 14:05:06"},
        {"t|tt", "14:05|14:05:06"},
        {"mmm mmmm ddd dddd", "3月 三月 周二 星期二"},
        {"h:nn am/pm", "2:05 pm"},
        {"hh AM/PM", "02 PM"},
        {"h a/p", "2 p"},
        {"ampm h", "下午 14"},        // the marker must follow the hour
        {"hh 'a' AM/PM", "02 a PM"},
        {"h nn a am/pm", "14 05 a pm"}, // the first "a" decides
        {"'at' h \"yyyy\"", "at 14 yyyy"},
        {"z", "789"},
        {"e//g", "e//g"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Format);
        EXPECT_EQ(FormatDateTime(QString::fromUtf8(c.Format), value), QString::fromUtf8(c.Expected));
    }
}

TEST(FormatSettings, date_time_texts_decode_edges_safely)
{
    FormatSettings dashed = FormatSettings::ChineseChina();
    dashed.DateSeparator = u'-';
    FormatSettings selfNaming = FormatSettings::ChineseChina();
    // ddddd stands for the short date format, which here names itself. The result has to be empty
    // text and not an endless expansion.
    selfNaming.ShortDateFormat = QStringLiteral("ddddd");

    // A time of exactly midnight is left out, so a pure date reads as a date.
    EXPECT_EQ(DateTimeToStr(March5th2024), "2024/3/5");
    EXPECT_EQ(DateToStr(March5th2024, dashed), "2024-3-5");
    EXPECT_EQ(TimeToStr(March5th2024 + TimeOfDay(9, 0, 0)), "9:00:00");
    // Below zero the whole part counts days backwards, but the fraction still runs forward from
    // midnight: -1.25 is one day before 1899-12-30, at a quarter of the day, 6:00.
    EXPECT_EQ(DateTimeToStr(-1.25), "1899/12/29 6:00:00");
    EXPECT_EQ(DateTimeToStr(March5th2024 + 1 - MSec / 4), "2024/3/6"); // rounds to the next midnight
    // An empty format gives the same text as the default date and time form, here without a time
    // because 0 is midnight.
    EXPECT_EQ(FormatDateTime(QString(), 0), "1899/12/30");
    EXPECT_EQ(DateToStr(March5th2024, selfNaming), "");
    EXPECT_EQ(DateTimeToStr(std::nan("")), "");
    // NaN and day counts beyond the calendar give empty text, so callers cannot tell those two
    // apart by the result.
    EXPECT_EQ(DateTimeToStr(1e12), "");
}

TEST(FormatSettings, dates_parse_in_the_order_of_the_short_date_format)
{
    FormatSettings dotted = FormatSettings::ChineseChina();
    dotted.ShortDateFormat = QStringLiteral("dd.MM.yyyy");
    dotted.DateSeparator = u'.';
    FormatSettings dashed = FormatSettings::ChineseChina();
    dashed.ShortDateFormat = QStringLiteral("yyyy-MM-dd");
    dashed.DateSeparator = u'-';
    const int thisYear = QDate::currentDate().year();
    // A date without a year takes the current one, so the expected day count has to be worked out
    // when the test runs.
    const double march5th = double(QDate(1899, 12, 30).daysTo(QDate(thisYear, 3, 5)));

    EXPECT_EQ(TryStrToDate("2024/3/5"), March5th2024);
    EXPECT_EQ(TryStrToDate(" 2024 / 03 / 05 "), March5th2024);
    EXPECT_EQ(TryStrToDate("5.3.2024", dotted), March5th2024);
    EXPECT_EQ(TryStrToDate("2024-3-5", dashed), March5th2024);
    EXPECT_EQ(TryStrToDate("3/5"), march5th);
    // A two-digit year is completed to a full one: 24 becomes 2024.
    EXPECT_EQ(TryStrToDate("24/3/5"), March5th2024);
    // This date is day 0, a valid result; only the empty optional means failure.
    EXPECT_EQ(TryStrToDate("1899/12/30"), 0);
    // Refused are another separator than the one set, days the calendar lacks, a missing or
    // trailing part, a year too large for an int, and a year of 10000.
    for (const char *bad : {"2024-3-5", "2024/2/30", "2024/3/", "2024/3/5x", "", "/", "99999999999/1/1", "10000/1/1"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(TryStrToDate(bad), std::nullopt);
    }
}

TEST(FormatSettings, times_parse_with_optional_markers_and_fractions)
{
    const struct
    {
        const char *Text;
        // The marker may stand before or after the time. With one, the hour must lie between 1 and
        // 12, so 13:00 PM and 0:00 AM fail, and 12:30 AM is half past midnight. The part after the
        // point is a decimal fraction of a second: .5 is 500 ms, and .123456 comes down to 123 ms.
        std::optional<TDateTime> Expected;
    } cases[] = {
        {"14:05:06", TimeOfDay(14, 5, 6)},
        {"14:05", TimeOfDay(14, 5, 0)},
        {"9", TimeOfDay(9, 0, 0)},
        {"下午2:05", TimeOfDay(14, 5, 0)},
        {"2:05 pm", TimeOfDay(14, 5, 0)},
        {"12:30 AM", TimeOfDay(0, 30, 0)},
        {"12:30 上午", TimeOfDay(0, 30, 0)},
        {"10:20:30.5", TimeOfDay(10, 20, 30, 500)},
        {"10:20:30.123456", TimeOfDay(10, 20, 30, 123)},
        {"13:00 PM", std::nullopt},
        {"0:00 AM", std::nullopt},
        {"24:00", std::nullopt},
        {"10:60", std::nullopt},
        {"10:", std::nullopt},
        {"abc", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Text);
        const auto time = TryStrToTime(QString::fromUtf8(c.Text));
        // Stops here on a mismatch, so both optionals hold a value wherever they are read below.
        ASSERT_EQ(time.has_value(), c.Expected.has_value());
        if (time) {
            // Fractions of a day are not exact in binary, so a tenth of a millisecond is allowed.
            EXPECT_NEAR(*time, *c.Expected, MSec / 10);
        }
    }
}

TEST(FormatSettings, date_times_read_back_what_they_write)
{
    const TDateTime value = March5th2024 + TimeOfDay(14, 5, 6);

    const auto parsed = TryStrToDateTime(DateTimeToStr(value));

    ASSERT_TRUE(parsed);
    EXPECT_NEAR(*parsed, value, MSec / 10);
    EXPECT_EQ(TryStrToDateTime("2024/3/5"), March5th2024);
    // A time alone gives the bare fraction with no date part. The -1 stands in for a failed parse
    // and is far outside the tolerance, so the check fails cleanly.
    EXPECT_NEAR(TryStrToDateTime("14:05").value_or(-1), TimeOfDay(14, 5, 0), MSec / 10);
    // Whatever follows the date must itself be a valid time; neither stray text nor hour 25 is
    // dropped silently.
    EXPECT_EQ(TryStrToDateTime("2024/3/5 x"), std::nullopt);
    EXPECT_EQ(TryStrToDateTime("2024/3/5 25:00"), std::nullopt);
}

namespace {

// Switches LC_NUMERIC to German (decimal comma), compiling the locale into
// the test's own folder when the system has none installed.
bool UseGermanNumbers()
{
    // setlocale returns null and changes nothing when the locale is not installed.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        return true;
    const QString dir = quilltest::MakeTempDir(QStringLiteral("locale"));
    QProcess::execute(QStringLiteral("localedef"),
                      {QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"), QStringLiteral("UTF-8"),
                       dir + QStringLiteral("de_DE.UTF-8")});
    // glibc looks for locales in LOCPATH, so it must be set before the second attempt. If
    // localedef is absent or fails, that attempt returns null and the caller skips the test.
    qputenv("LOCPATH", dir.toLocal8Bit());
    return std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
}

} // namespace

TEST(FormatSettings, a_comma_locale_in_the_environment_changes_nothing)
{
    // Copied into a string at once, since a later setlocale call may overwrite the text the
    // pointer refers to.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    if (!UseGermanNumbers())
        GTEST_SKIP() << "no German locale and no localedef to make one";

    // All results are gathered under the German locale and it is put back before any check, so a
    // failing check does not report under it. C functions such as printf and strtold follow
    // LC_NUMERIC: they would write 0,1 here and stop reading 1.5 at the point.
    const QString general = FormatGeneral(0.1L);
    const QString number = FormatNumber(1234.5L, 2);
    const auto parsed = TryStrToFloat("1.5");
    const long double rounded = RoundTo(0.125L, 2, TRounding::Bankers);
    std::setlocale(LC_NUMERIC, saved.c_str());

    EXPECT_EQ(general, "0.1");
    EXPECT_EQ(number, "1,234.50");
    EXPECT_EQ(parsed, 1.5L);
    EXPECT_EQ(rounded, 0.12L);
}
