/*
 * Feeds typed texts to RecogniseInput and checks the kind, value and display format that come
 * back. The cases are tables run through one helper, which looks at the result field belonging to
 * the expected kind. Dates are expected as day numbers with the time of day as a fraction, and a
 * date typed without a year takes it from a fixed day. Text that fits no pattern has to return
 * unchanged, as a string without a format.
 */
#include "GxInputRecognition.h"

#include <gtest/gtest.h>

namespace {

// Passing the day in keeps the results independent of the clock: "3-5" means 5 March 2024, serial
// 45356.
const QDate GxInputToday(2024, 6, 1);

struct TInputCase
{
    QString Typed;
    TGxCellValueType Kind; // zvtString: the typed text stays
    // Serves the integer, boolean and number kinds alike, converted as needed; a string case
    // leaves it at 0.
    long double Value;
    QString Format;
};

void ExpectRecognised(const TInputCase &ACase)
{
    SCOPED_TRACE(ACase.Typed.toStdString());

    const TGxRecognisedInput input = RecogniseInput(ACase.Typed, GxInputToday);

    EXPECT_EQ(input.Kind, ACase.Kind);
    EXPECT_EQ(input.Format, ACase.Format);
    switch (ACase.Kind) {
    case zvtString:
        EXPECT_EQ(input.Text, ACase.Typed);
        break;
    case zvtInteger:
        EXPECT_EQ(input.Integer, std::int32_t(ACase.Value));
        break;
    case zvtBoolean:
        EXPECT_EQ(input.Boolean, ACase.Value != 0);
        break;
    default:
        // Allows a few units in the last place, since fractions such as 14.5 / 24 may be computed
        // by different steps.
        EXPECT_DOUBLE_EQ(double(input.Number), double(ACase.Value));
        break;
    }
}

QString S(const char *AText)
{
    // The literals contain 年, 月 and 日, which have to be decoded as UTF-8.
    return QString::fromUtf8(AText);
}

} // namespace

// A value that fits 32 bits becomes an integer, so 2147483648, one above the maximum, becomes a
// number. Leading blanks are accepted before digits but not before a boolean word.
TEST(GxInputRecognition, numbers_take_their_kind_and_a_format_as_typed)
{
    // One comma is accepted with three or more digits after it: "1,2345" gives 12345, while "1,23"
    // and the two commas of "1,234,567" stay text. A lone point counts as 0, a lone minus does
    // not.
    const TInputCase cases[] = {
        {S("42"), zvtInteger, 42, {}},
        {S("-42"), zvtInteger, -42, {}},
        {S("+42"), zvtInteger, 42, {}},
        {S("  7"), zvtInteger, 7, {}},
        {S("2147483648"), zvtNumber, 2147483648.0L, {}},
        {S("-9999999999"), zvtNumber, -9999999999.0L, {}},
        {S("12%"), zvtNumber, 0.12L, S("0%")},
        {S("12.5%"), zvtNumber, 0.125L, S("0.00%")},
        {S("12%x"), zvtString, 0, {}},
        {S("1,234"), zvtInteger, 1234, S("#,###")},
        {S("-1,234"), zvtInteger, -1234, S("#,###")},
        {S("1,234.5"), zvtNumber, 1234.5L, S("#,###.00")},
        {S("1,23"), zvtString, 0, {}},
        {S("1,234,567"), zvtString, 0, {}},
        {S("1,2345"), zvtInteger, 12345, S("#,###")},
        {S("1.5e3"), zvtNumber, 1500, S("0.00E+00")},
        {S("2E-2"), zvtNumber, 0.02L, S("0.00E+00")},
        {S("1e"), zvtString, 0, {}},
        {S("."), zvtNumber, 0, {}},
        {S("-.5"), zvtNumber, -0.5L, {}},
        {S("-"), zvtString, 0, {}},
        {S("12.5x"), zvtString, 0, {}},
        {S("TRUE"), zvtBoolean, 1, {}},
        {S("false"), zvtBoolean, 0, {}},
        {S(" true"), zvtString, 0, {}},
        {S("yes"), zvtString, 0, {}},
        {S(""), zvtString, 0, {}},
    };
    for (const TInputCase &c : cases)
        ExpectRecognised(c);
}

TEST(GxInputRecognition, dates_and_times_become_day_serials)
{
    // A month without a day means its first day, so "2020-3" is 43891. Impossible dates, mixed
    // separators and trailing characters leave the text as typed, and a time after a date needs
    // its minutes although "14:" alone is accepted.
    const TInputCase cases[] = {
        {S("2020-3-5"), zvtNumber, 43895, S("yyyy-m-d")},
        {S("2020/3/5"), zvtNumber, 43895, S("yyyy-m-d")},
        {S("3-5"), zvtNumber, 45356, S("m月d日")},
        {S("2020-3"), zvtNumber, 43891, S("yyyy年mm月")},
        {S("2020-13"), zvtString, 0, {}},
        {S("2020-3/5"), zvtString, 0, {}},
        {S("2020-2-30"), zvtString, 0, {}},
        {S("2020-3-5 14:30"), zvtNumber, 43895.0L + 14.5L / 24, S("yyyy-m-d hh:mm")},
        {S("3-5 8:00"), zvtNumber, 45356.0L + 8.0L / 24, S("yyyy-m-d hh:mm")},
        {S("2020-3-5 14"), zvtString, 0, {}},
        {S("2020-3-5 14:"), zvtString, 0, {}},
        {S("14:30"), zvtNumber, 14.5L / 24, S("hh:mm")},
        {S("14:30:15"), zvtNumber, (14 * 3600 + 30 * 60 + 15) / 86400.0L, S("hh:mm:ss")},
        {S("14:30:15.5"), zvtNumber, (14 * 3600000.0L + 30 * 60000 + 15000 + 5) / 86400000, S("hh:mm:ss")},
        {S("14:"), zvtNumber, 14.0L / 24, S("hh:mm")},
        {S("14:30.5"), zvtString, 0, {}},
        {S("25:00"), zvtString, 0, {}},
        {S("2020年3月"), zvtNumber, 43891, S("yyyy年m月")},
        {S("2020年3月5日"), zvtNumber, 43895, S("yyyy年m月d日")},
        {S("3月5号"), zvtNumber, 45356, S("m月d日")},
        {S("3月"), zvtString, 0, {}},
        {S("3月5日x"), zvtString, 0, {}},
        {S("-3-5"), zvtString, 0, {}},
    };
    for (const TInputCase &c : cases)
        ExpectRecognised(c);
}

TEST(GxInputRecognition, huge_digit_runs_never_wrap)
{
    // Several values are chosen to look valid after wrapping at 32 bits: 4294967301 is 2^32 + 5
    // and would pass as day 5, 4294967310 is 2^32 + 14 and would pass as hour 14. Long digit runs
    // become floating numbers, but an exponent beyond the range leaves text.
    const TInputCase cases[] = {
        {S("1,4294967296"), zvtNumber, 14294967296.0L, S("#,###")},
        {S("2020-3-4294967301"), zvtString, 0, {}},
        {S("4294967310:00"), zvtString, 0, {}},
        {S("1234567890123456789012345"), zvtNumber, 1234567890123456789012345.0L, {}},
        {S("1e99999"), zvtString, 0, {}},
        {S("18446744073709551615"), zvtNumber, 18446744073709551615.0L, {}},
    };
    for (const TInputCase &c : cases)
        ExpectRecognised(c);
}
