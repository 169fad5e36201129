/*
 * Formats doubles with number masks and compares the exact text. The first test walks a table of
 * masks, covering sections, quoted text, percent and exponents. The others change the process-wide
 * separators, or pass NaN and infinity, which come out as words and not digits.
 */
#include "ChartValueFormat_p.h"

#include "FormatSettings.h"
#include "QuillTest.h"

#include <gtest/gtest.h>

#include <limits>

using namespace plat;

TEST(FormatChartValue, writes_values_as_the_class_library_masks_do)
{
    // The percent mask only appends its sign: 30 gives 30% and is not multiplied by 100. A value
    // that rounds to zero loses its minus, so -0.0004 gives 0. Rounding can carry into the
    // exponent: 9.996 becomes 10.00 and is written 1.00E+01.
    const struct
    {
        const char *Mask;
        double Value;
        const char *Text;
    } cases[] = {
        {"#,##0.###", 1234.5, "1,234.5"},
        {"#,##0.###", 0, "0"},
        {"#,##0.###", -1234.5678, "-1,234.568"},
        {"#,##0.###", 1234567, "1,234,567"},
        {"#,##0.###", 0.0004, "0"},
        {"#,##0.###", -0.0004, "0"},
        {"##0.##%", 30, "30%"},
        {"##0.##%", 33.33333, "33.33%"},
        {"0.00", 3, "3.00"},
        {"#.##", 0.5, ".5"},
        {"000", 7, "007"},
        {"0.00E+00", 12345, "1.23E+04"},
        {"0.00E+00", 9.996, "1.00E+01"},
        {"0.0E-0", 0.00123, "1.2E-3"},
        {"0.0E-0", 1230, "1.2E3"},
        {"0;(0)", -5, "(5)"},
        {"0;(0)", 5, "5"},
        {"0;-0;\"nil\"", 0, "nil"},
        {"0 \"元\"", 5, "5 元"},
        {"'#'0", 5, "#5"},
        {"", 1234.5, "1,234.5"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.Mask) + " " + std::to_string(c.Value));
        EXPECT_EQ(FormatChartValue(c.Value, QString::fromUtf8(c.Mask)), QString::fromUtf8(c.Text));
    }
}

TEST(FormatChartValue, takes_its_separators_from_the_format_settings)
{
    FormatSettings fs = FormatSettings::Current();
    fs.DecimalSeparator = u',';
    fs.ThousandSeparator = u'.';
    FormatSettings::Set(fs);

    EXPECT_EQ(FormatChartValue(1234.5, ChartDefaultValueFormat), "1.234,5");
}

TEST(FormatChartValue, non_finite_values_are_named)
{
    EXPECT_EQ(FormatChartValue(std::numeric_limits<double>::quiet_NaN(), ChartDefaultValueFormat), "NAN");
    EXPECT_EQ(FormatChartValue(-std::numeric_limits<double>::infinity(), ChartDefaultValueFormat), "-INF");
}
