/*
 * Checks the text and colour that number format masks produce, first on the mask class itself and
 * then through grid styles, which pick a mask by list index or format string. Most tests are
 * tables of mask, value and expected text run through a fresh mask or style per row. Expected
 * texts depend on the process-wide format settings, so the fixture installs the Chinese ones
 * before each test and puts the former ones back afterwards. Dates are day numbers with the time
 * as fraction, built by Serial.
 */
#include "FormatSettings.h"
#include "GxError.h"
#include "GxGridStyle.h"
#include "GxNumberFormatMask.h"
#include "GxResourceManager.h"
#include "QuillTest.h"

#include <gtest/gtest.h>

#include <QtCore/QDate>

#include <cmath>
#include <limits>
#include <random>

namespace {

// Tests here change the process-wide settings; later suites must not see it.
class NumberFormat : public ::testing::Test
{
protected:
    void SetUp() override { plat::FormatSettings::Set(plat::FormatSettings::ChineseChina()); }
    void TearDown() override { plat::FormatSettings::Set(FSaved); }

private:
    // Initialised when the fixture is constructed, which is before SetUp replaces the settings;
    // reading them any later would save the wrong ones.
    const plat::FormatSettings FSaved = plat::FormatSettings::Current();
};

struct FormatCase
{
    QString mask;
    double value;
    QString text;
};

QString Format(const QString &AMask, double AValue)
{
    // A new mask per call keeps one row's parsed sections from reaching the next.
    TGxNumberFormatMask mask;
    mask.SetMask(AMask);
    return mask.FormatNumber(AValue);
}

template <std::size_t N>
void ExpectFormats(const FormatCase (&cases)[N])
{
    for (const FormatCase &c : cases) {
        // The failing line is the same for every row, so the trace names the mask and value.
        SCOPED_TRACE(c.mask.toStdString() + " with " + std::to_string(c.value));
        EXPECT_EQ(Format(c.mask, c.value), c.text);
    }
}

double Serial(int y, int m, int d, int hh = 0, int mm = 0, int ss = 0)
{
    // Day 0 is 30 December 1899, so 5 March 2024 is 45356 and noon on that day 45356.5. Dividing
    // by 86400.0 keeps the division in floating point; an integer division would lose the time.
    return QDate(1899, 12, 30).daysTo(QDate(y, m, d)) + (hh * 3600 + mm * 60 + ss) / 86400.0;
}

QString StyleFormat(int AIndex, double AValue)
{
    TGxGridStyle style;
    style.SetFormatIndex(AIndex);
    return style.FormatNumber(AValue);
}

} // namespace

using TGxNumberFormatMaskTest = NumberFormat;

TEST_F(TGxNumberFormatMaskTest, digit_placeholders_scaling_and_percent)
{
    // A comma after the last digit divides by a thousand: 12345 under "0.0," is 12.345 and shows
    // "12.3". Halves round up in the decimal value, so 0.12345 gives "12.35%". "_(" leaves a blank
    // in place of the bracket, and "*-" writes its character once.
    const FormatCase cases[] = {
        {"0.00", 1.5, "1.50"},
        {"#,##0", 1234567, "1,234,567"},
        {"#,##0.00", 1234.5, "1,234.50"},
        {"0%", 0.256, "26%"},
        {"0.00%", 0.12345, "12.35%"},
        {"0.0,", 12345, "12.3"},
        {"0.0,,", 123456789, "123.5"},
        {"000", 5, "005"},
        {"#.##", 1, "1"},
        {"#.##", 1.5, "1.5"},
        {"0.0#", 2.5, "2.5"},
        {"0.0#", 2.25, "2.25"},
        {"\"$\"#,##0", 1500, "$1,500"},
        {"0\" 元\"", 12, "12 元"},
        {"\\(0\\)", 3, "(3)"},
        {"_(0_)", 3, " 3 "},
        {"0*-", 3, "3-"},
        {"0.00", 1e20, "100000000000000000000.00"},
    };
    ExpectFormats(cases);
}

TEST_F(TGxNumberFormatMaskTest, texts_that_spreadsheet_programs_show)
{
    // 0.6789 of a day is 58656.96 seconds, rounded to 58657 or 16:17:37, yet 10:29:45 under "h:mm"
    // stays 10:29 because minutes are not rounded up. A fixed denominator is not reduced, so 0.5
    // in eighths is "4/8". 12.99 in quarters rounds to 4/4, which carries to 13 and leaves blanks
    // as wide as the fraction.
    const FormatCase cases[] = {
        // Time rounds to the second before its parts are written.
        {"h:mm:ss", 12345.6789, "16:17:37"},
        {"[s]", 1234.567, "106666589"},
        {"[h]:mm:ss", 0.999999, "24:00:00"},
        {"h:mm", Serial(2024, 3, 5, 10, 29, 45), "10:29"},
        // "?" is a decimal place; literals after the point stay.
        {"0.??", 1.25, "1.25"},
        {"0.0?", 1.25, "1.25"},
        {"0.0?", 1.2, "1.2 "},
        {"\"x\"0.\"y\"", 5, "x5.y"},
        // Only a comma between digit placeholders groups.
        {"0,", 1234567, "1235"},
        {"0.0,,\"M\"", 1234567890, "1234.6M"},
        {"00,000", 12, "00,012"},
        {"#,##0", 1234567, "1,234,567"},
        // "#" leaves out a zero integer part.
        {"#,###.00", 0.99, ".99"},
        {"#,###", 0, ""},
        // Every digit of a large number, the first 15 significant.
        {"#,##0.00", 1.2345678901234568e18, "1,234,567,890,123,460,000.00"},
        {"0", 1.5e18, "1500000000000000000"},
        {"0.00", 1.5e19, "15000000000000000000.00"},
        // AM/PM alone is a time code.
        {"AM/PM", 0.75, "PM"},
        {"上午/下午", 0.25, "上午"},
        // Each percent sign scales.
        {"0%%", 0.5, "5000%%"},
        // Currency tags show their symbol.
        {"[$¥-804]#,##0.00", -1.2, "-¥1.20"},
        {"#,##0.00\\ [$€-407]", 1, "1.00 €"},
        {"[$£-809]0", 3, "£3"},
        // Fractions with other denominators.
        {"#\\ ?/4", 12.3, "12 1/4"},
        {"# ?/8", 0.5, " 4/8"},
        {u"# ?\?/100"_qs, 2.347, "2 35/100"},
        {u"#\\ ??\?/??\?"_qs, 12.3, "12   3/10 "},
        {"# ?/4", 12, "12    "},
        {"# ?/4", 12.99, "13    "},
        {"?/?", 2.5, "5/2"},
        // Placeholder denominators pick as the built-in fractions do.
        {"# ?/?", 12.3, "12 1/3"},
        {"# ?/?", -123.456, "-123 1/2"},
        {"# ?\?/?\?", -123.456, "-123 26/57"},
        {"# ?/?", 0.7, " 5/7"},
        {"# ?/?", 12345678.9, "12345679    "},
    };
    ExpectFormats(cases);
}

TEST_F(TGxNumberFormatMaskTest, built_in_fractions_follow_the_mediant_search_on_the_decimal_value_and_carry)
{
    struct Case
    {
        int maxDenominator;
        double value;
        const char *text;
    };
    // For 0.3 with denominators up to 9 the search ends between 2/7 and 1/3, as their mediant 3/10
    // is too large. |0.3 * 7 - 2| and |0.3 * 3 - 1| are both 0.1, so the upper bound 1/3 wins
    // although 2/7 is nearer. At 0.9 the bounds 8/9 and 1/1 tie in the same way, and 12345678.9
    // carries to 12345679. That tie holds for the decimal digits, not for the binary fraction of
    // the double.
    const Case cases[] = {
        // The bound with the smaller |x * d - n| wins, the upper one on a tie:
        // not always the nearest fraction.
        {9, 12.3, "12 1/3"}, {9, 0.3, "1/3"}, {9, 0.7, "5/7"},
        {9, -123.456, "-123 1/2"}, {99, -123.456, "-123 26/57"},
        // 1/1 carries into the whole part.
        {9, 2.97, "3"}, {9, 12345678.9, "12345679"}, {9, 12345678.95, "12345679"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " / " + std::to_string(c.maxDenominator));
        EXPECT_EQ(FormatFraction(c.value, c.maxDenominator), c.text);
    }
}

TEST_F(TGxNumberFormatMaskTest, format_texts_that_differ_in_case_are_different_formats)
{
    TGxGridStyle kg;
    TGxGridStyle upper;

    kg.SetFormatString("0 \"kg\"");
    upper.SetFormatString("0 \"KG\"");

    // The format list must compare texts with case, or the second style would share the first
    // one's index and show its "kg".
    EXPECT_NE(kg.FormatIndex(), upper.FormatIndex());
    EXPECT_EQ(kg.FormatNumber(5), "5 kg");
    EXPECT_EQ(upper.FormatNumber(5), "5 KG");
    // This spelling is already in the list at 18, so adding it returns the existing index; the
    // lower-case spelling is given another.
    EXPECT_EQ(GridResourceManager().AddFormatString("h:mm AM/PM"), 18);
    EXPECT_NE(GridResourceManager().AddFormatString("h:mm am/pm"), 18);
}

TEST_F(TGxNumberFormatMaskTest, scientific_sections_show_mantissa_and_exponent)
{
    // Rounding can lengthen the mantissa: 9.996 becomes 10.00 and is written as 1.00E+01. With
    // three integer places the exponent moves in steps of three, so 12345 is 12.3E+3 and 0.0123 is
    // 12.3E-3. "E-" writes a sign for negative exponents and none for positive ones.
    const FormatCase cases[] = {
        {"0.00E+00", 12345, "1.23E+04"},
        {"0.00E+00", 0.000123, "1.23E-04"},
        {"0.00E+00", 0, "0.00E+00"},
        {"0.00E+00", 9.996, "1.00E+01"},
        {"0.00E-00", 12345, "1.23E04"},
        {"0.0e+0", 12345, "1.2e+4"},
        {"##0.0E+0", 12345, "12.3E+3"},
        {"##0.0E+0", 0.0123, "12.3E-3"},
        {"0.00E+00", -12345, "-1.23E+04"},
        {"0.00E+00\\x", 12345, "1.23E+04x"},
    };
    ExpectFormats(cases);
}

TEST_F(TGxNumberFormatMaskTest, sections_choose_by_sign_and_colour)
{
    TGxNumberFormatMask mask;
    // The second section has its own "-" literal and receives the magnitude; adding the sign as
    // well would give "--5".
    mask.SetMask("[Red]0;[Blue]-0");
    // This start value equals neither expected colour, so a GetColor call that wrote nothing would
    // show up.
    TColor colour = 0x123456;

    EXPECT_EQ(mask.FormatNumber(5), "5");
    EXPECT_TRUE(mask.GetColor(colour, 5));
    // Red is the low byte of a TColor and blue the high one, so 0x0000FF is red and 0xFF0000 blue.
    EXPECT_EQ(colour, 0x0000FFu);
    EXPECT_EQ(mask.FormatNumber(-5), "-5");
    EXPECT_TRUE(mask.GetColor(colour, -5));
    EXPECT_EQ(colour, 0xFF0000u);
    EXPECT_EQ(mask.Color(-5), 0xFF0000u);
}

TEST_F(TGxNumberFormatMaskTest, colour_names_in_english_and_chinese)
{
    // English names match in any case, and the Chinese names lead to the same values as their
    // English counterparts.
    const std::pair<QString, TColor> cases[] = {
        {"[black]0", 0x000000}, {"[Cyan]0", 0xFFFF00}, {"[MAGENTA]0", 0x800080}, {"[White]0", 0xFFFFFF},
        {"[蓝色]0", 0xFF0000}, {"[绿色]0", 0x008000}, {"[红色]0", 0x0000FF}, {"[黄色]0", 0x00FFFF},
        {"[紫红色]0", 0x800080}, {"[青色]0", 0xFFFF00}, {"[白色]0", 0xFFFFFF}, {"[黑色]0", 0x000000},
    };
    for (const auto &[text, expected] : cases) {
        SCOPED_TRACE(text.toStdString());
        TGxNumberFormatMask mask;
        mask.SetMask(text);
        TColor colour = 0x123456;

        EXPECT_TRUE(mask.GetColor(colour, 1));
        EXPECT_EQ(colour, expected);
    }
}

TEST_F(TGxNumberFormatMaskTest, sections_without_a_colour_leave_the_colour_alone)
{
    // The red in the second mask belongs to the negative section, which 7 does not use. The
    // brackets in the last three hold something other than a known colour name.
    const QString masks[] = {";;;", "0;[Red]-0", "[Purple]0", "[>100]0", "[DBNum1]0"};
    for (const QString &text : masks) {
        SCOPED_TRACE(text.toStdString());
        TGxNumberFormatMask mask;
        mask.SetMask(text);
        TColor colour = 0x123456;

        EXPECT_FALSE(mask.GetColor(colour, 7));
        EXPECT_EQ(colour, 0x123456u);
        // Color answers 0 here, which is also black; the result of GetColor is what tells the two
        // apart.
        EXPECT_EQ(mask.Color(7), 0u);
    }
}

TEST_F(TGxNumberFormatMaskTest, empty_zero_text_and_missing_sections)
{
    // An entirely empty mask such as ";;;" shows the number as if there were no mask. A section
    // that exists for negatives supplies its own sign or none, so -1 under the "neg" section has
    // no minus. An unclosed quote or bracket does not raise.
    const FormatCase cases[] = {
        {";;;", 7, "7"},
        {"", 0.1, "0.1"},
        {"0;(0);\"zero\"", 0, "zero"},
        {"0;(0);\"zero\"", -3, "(3)"},
        {"0;;\"-\"", 0, "-"},
        {"0.00;\"neg\"", -1, "neg"},
        {"@", 12.5, "12.5"},
        {"0;0;0;@", 2, "2"},
        {"0;0;0;@;junk", 2, "2"},
        {"\"a;b\"0", 4, "a;b4"},
        // Without a section of their own, negative numbers keep their sign in front.
        {"000", -5, "-005"},
        {"#,##0.00", -1234.5, "-1,234.50"},
        {"0\"unclosed", 9, "9"},
        {"[Red0", 9, "9"},
    };
    ExpectFormats(cases);
}

TEST_F(TGxNumberFormatMaskTest, dates_and_times)
{
    const double march5 = Serial(2024, 3, 5);
    // "mm" is minutes after an hour or before seconds, and the month elsewhere. Bracketed units
    // count past their usual limit: 1 + 1.75 / 24 days is 25:45. Hours 0 and 12 both show as 12 on
    // the twelve-hour clock. Lower-case "a/p" is a marker, while "A/P" is copied as text. 1e12 is
    // too large for a date and is written as a plain number.
    const FormatCase cases[] = {
        {"yyyy/mm/dd", march5, "2024/03/05"},
        {"yy-m-d", march5, "24-3-5"},
        {"mmm", march5, "3月"},
        {"mmmm", march5, "三月"},
        {"mmmmm", march5, "3"},
        {"ddd dddd", march5, "周二 星期二"},
        {"[h]:mm:ss", 1.5, "36:00:00"},
        {"[h]:mm", 1 + 1.75 / 24, "25:45"},
        {"[mm]:ss", 1.0 / 24, "60:00"},
        {"[ss]", 0.5, "43200"},
        {"h:mm AM/PM", Serial(2024, 3, 5, 12, 30), "12:30 PM"},
        {"h:mm AM/PM", Serial(2024, 3, 5, 0, 15), "12:15 AM"},
        {"hh:mm am/pm", Serial(2024, 3, 5, 13, 5), "01:05 pm"},
        {"h a/p", Serial(2024, 3, 5, 9), "9 a"},
        {"h A/P", Serial(2024, 3, 5, 9), "9 A/P"},
        {"上午/下午h\"时\"mm\"分\"", Serial(2024, 3, 5, 14, 5), "下午2时05分"},
        {"上午/下午h\"时\"mm\"分\"", Serial(2024, 3, 5, 9, 5), "上午9时05分"},
        {"mm:ss", Serial(2024, 3, 5, 10, 7, 9), "07:09"},
        {"h:mm:SS", Serial(2024, 3, 5, 10, 7, 9), "10:07:09"},
        {"mm:ss.0", Serial(2024, 3, 5, 10, 7, 9), "07:09"},
        {"yyyy\"年\"m\"月\"d\"日\"", march5, "2024年3月5日"},
        {"d-mmm-y", march5, "5-3月-24"},
        {"yyyy-mm-dd hh:mm:ss", Serial(2024, 3, 5, 23, 59, 59), "2024-03-05 23:59:59"},
        {"yyyy-mm-dd", 1e12, "1000000000000"},
    };
    ExpectFormats(cases);
}

TEST_F(TGxNumberFormatMaskTest, texts_other_spreadsheets_show_for_markers_and_currency_tags)
{
    // The minus goes before the currency symbol, not between symbol and digits. A tag without a
    // symbol, as in "[$-804]", adds nothing to the text.
    const FormatCase cases[] = {
        {"AM/PM", 0.25, "AM"},
        {"AM/PM", 0.75, "PM"},
        {"上午/下午", 0.25, "上午"},
        {"上午/下午", 0.75, "下午"},
        {"[$¥-804]#,##0.00", -1.2, "-¥1.20"},
        {"[$¥-804]#,##0.00", 1234.5, "¥1,234.50"},
        {"#,##0.00\\ [$€-407]", 1, "1.00 €"},
        {"[$£-809]#,##0", 12, "£12"},
        {"[$-804]0.0", 2, "2.0"},
    };

    ExpectFormats(cases);
}

TEST_F(TGxNumberFormatMaskTest, commas_group_only_between_digits_and_every_percent_scales)
{
    // One mask can use commas both ways: "#,##0," divides 1234567890 by a thousand, rounds to
    // 1234568 and groups it as 1,234,568. A "?" without a digit leaves a blank where "#" leaves
    // nothing, so 1.5 under "0.0?" ends in a space.
    const FormatCase cases[] = {
        {"0,", 1234567, "1235"},
        {"0.0,,\"M\"", 1234567890, "1234.6M"},
        {"#,##0", 1234567, "1,234,567"},
        {"#,##0,", 1234567890, "1,234,568"},
        {"0%%", 0.5, "5000%%"},
        {"0.??", 1.25, "1.25"},
        {"0.0?", 1.25, "1.25"},
        {"0.0?", 1.5, "1.5 "},
        {"#,###.00", 0.99, ".99"},
        {"#,###", 0, ""},
        {"#", 0, ""},
        {"0", 0, "0"},
        {"\"x\"0.\"y\"", 5, "x5.y"},
    };

    ExpectFormats(cases);
}

TEST_F(TGxNumberFormatMaskTest, date_and_time_separators_come_from_the_locale)
{
    // The masks below keep "/", ":", "." and "," as their codes; the output takes the separators
    // set here.
    plat::FormatSettings fs = plat::FormatSettings::ChineseChina();
    fs.DateSeparator = u'-';
    fs.TimeSeparator = u'.';
    fs.DecimalSeparator = u',';
    fs.ThousandSeparator = u' ';
    plat::FormatSettings::Set(fs);

    EXPECT_EQ(Format("yyyy/mm/dd hh:mm", Serial(2024, 3, 5, 8, 9)), "2024-03-05 08.09");
    EXPECT_EQ(Format("#,##0.00", 1234.5), "1 234,50");
    // The slash of a fraction is not a date separator, so it stays "/" although dates now use "-".
    EXPECT_EQ(Format("0/0", 3), "3/1");
}

TEST_F(TGxNumberFormatMaskTest, byte_sizes)
{
    // Units step by 1024: 1536 / 1024 is 1.50 kb. Below 1024 no decimals are shown, and 2.5
    // appears as 2.
    const FormatCase cases[] = {
        {"##,_b_y_t_e_s", 0, "0 bytes"},
        {"##,_b_y_t_e_s", 500, "500 bytes"},
        {"##,_b_y_t_e_s", 2.5, "2 bytes"},
        {"##,_b_y_t_e_s", 1536, "1.50 kb"},
        {"##,_b_y_t_e_s", 5 * 1048576.0, "5.00 Mb"},
        {"##,_b_y_t_e_s", 3 * 1073741824.0, "3.00 Gb"},
    };
    ExpectFormats(cases);
}

TEST_F(TGxNumberFormatMaskTest, a_mask_of_255_characters_is_the_longest)
{
    TGxNumberFormatMask mask;
    mask.SetMask(QString(255, u'0'));
    EXPECT_EQ(mask.Mask().size(), 255);

    try {
        mask.SetMask(QString(256, u'0'));
        FAIL() << "a 256-character mask was accepted";
    } catch (const EGxError &e) {
        EXPECT_EQ(e.Message(), "格式化字符串太长了(255)");
    }
    // A refused mask must leave the previous one in place.
    EXPECT_EQ(mask.Mask().size(), 255);
}

TEST_F(TGxNumberFormatMaskTest, any_text_of_format_characters_formats_without_failing)
{
    const QString alphabet = QStringLiteral("0#?.,%E+-e@;\"[]HhMmSsDdYyAaPp/:_*\\上午下红 G");
    const double values[] = {0, -1.5, 1234.5678, 1e-300, -1e300, 45356.75, std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()};
    // The fixed seed repeats the same sequence on every run, so a failing text can be reproduced
    // with the same standard library. Length 0 is in range, so empty masks can occur as well.
    std::mt19937 random(1);
    std::uniform_int_distribution<int> length(0, 40), pick(0, static_cast<int>(alphabet.size()) - 1);
    for (int round = 0; round < 3000; ++round) {
        QString text;
        for (int n = length(random); n > 0; --n)
            text += alphabet[pick(random)];
        SCOPED_TRACE(text.toStdString());
        TGxNumberFormatMask mask;
        mask.SetMask(text);
        for (double v : values) {
            TColor colour = 0;
            // The texts are arbitrary, so the checks are an upper limit of 662 characters and that
            // neither call throws, also for infinity and NaN.
            EXPECT_LE(mask.FormatNumber(v).size(), 2 * 299 + 64);
            mask.GetColor(colour, v);
        }
    }
}

TEST_F(TGxNumberFormatMaskTest, flags_of_the_first_section)
{
    struct Case
    {
        QString mask;
        bool dateTime, hasDate;
    };
    // The first section decides alone: ";yyyy" starts with an empty one and is no date format. A
    // time without a date counts as date-time but leaves hasDate false.
    const Case cases[] = {
        {"yyyy-mm-dd", true, true}, {"h:mm", true, false}, {"[h]:mm:ss", true, false},
        {"mm:ss.0", true, false}, {"0.00", false, false}, {";yyyy", false, false}, {"@", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mask.toStdString());
        TGxNumberFormatMask mask;
        mask.SetMask(c.mask);
        bool hasDate = false;

        EXPECT_EQ(mask.IsDateTimeEx(hasDate), c.dateTime);
        EXPECT_EQ(hasDate, c.hasDate);
        EXPECT_EQ(mask.IsDateTime(), c.dateTime);
    }
}

TEST_F(TGxNumberFormatMaskTest, fractions_with_small_denominators)
{
    struct Case
    {
        int maxDenominator;
        double value;
        QString text;
    };
    // 0.001 lies closest to the lower bound 0/1 and is written like that, without becoming a plain
    // 0, while 0.999 reaches 1/1 and carries to "1". Negative values are split by magnitude, with
    // the sign put in front.
    const Case cases[] = {
        {9, 0.5, "1/2"}, {9, 2.75, "2 3/4"}, {9, 3, "3"}, {9, 0.001, "0/1"}, {9, 0.999, "1"},
        {99, 0.333, "1/3"}, {99, 0.12, "3/25"}, {9, -2.75, "-2 3/4"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.value));
        EXPECT_EQ(FormatFraction(c.value, c.maxDenominator), c.text);
    }
}

using TGxGridStyleFormat = NumberFormat;

TEST_F(TGxGridStyleFormat, builtin_formats_by_index)
{
    struct Case
    {
        int index;
        double value;
        QString text;
    };
    // Index 0 writes ordinary numbers in full and turns to an exponent for very large or small
    // ones. Indexes 30 and 500 show the number in the same plain way instead of raising. Index 1
    // rounds the half in 2.5 up to 3, not to the even 2. Index 48 begins with a blank that the
    // mask "##0.0E+0" does not give.
    const Case cases[] = {
        {0, 1234.5, "1234.5"},
        {0, 1e19, "1E+19"},
        {0, -2.5e20, "-2.5E+20"},
        {0, 1e-7, "1E-7"},
        {1, 2.5, "3"},
        {3, 1234567, "1,234,567"},
        {9, 0.256, "26%"},
        {11, 12345, "1.23E+04"},
        {11, 0.000123, "1.23E-04"},
        {12, 0.5, "1/2"},
        {12, 2.75, "2 3/4"},
        {12, 0.001, "0/1"},
        {13, 0.333, "1/3"},
        {14, Serial(2024, 3, 5), "2024/3/5"},
        {20, Serial(2024, 3, 5, 9, 7), "9:07"},
        {22, Serial(2024, 3, 5, 9, 7), "3/5/24 9:07"},
        {30, 1.5, "1.5"},
        {38, -1234, "(1,234)"},
        {46, 1.5, "36:00:00"},
        {48, 12345, " 12.3E+3"},
        {49, 7, "7"},
        {500, 7, "7"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(StyleFormat(c.index, c.value), c.text);
    }
}

TEST_F(TGxGridStyleFormat, format_strings_join_the_list_and_give_their_colour)
{
    TGxGridStyle style;
    // Unlike the texts with AM/PM, this name is recognised in capitals and leads to index 0.
    const int general = GridResourceManager().AddFormatString("GENERAL");

    style.SetFormatString("0.0;[Red]-0.0");
    TColor colour = 0;
    const QString text = style.FormatNumber(colour, -2.25);

    EXPECT_EQ(general, 0);
    EXPECT_EQ(style.FormatString(), "0.0;[Red]-0.0");
    // New texts are placed after the built-in indexes, which the table above uses up to 49.
    EXPECT_GE(style.FormatIndex(), 50);
    // The second section formats 2.25, whose half rounds away from zero to 2.3, and supplies the
    // minus itself.
    EXPECT_EQ(text, "-2.3");
    EXPECT_EQ(colour, clRed);
    EXPECT_TRUE(style.UseAttributes().Contains(uaFormat));
}

TEST_F(TGxGridStyleFormat, over_long_format_texts_raise_when_used)
{
    TGxGridStyle style;
    // Storing the text does not raise; the length is checked when the style first needs the parsed
    // mask, so callers meet the error in the calls below.
    style.SetFormatString(QString(256, u'#'));

    EXPECT_THROW(style.FormatNumber(1), EGxError);
    EXPECT_THROW(style.IsDateTimeFormat(), EGxError);
}

TEST_F(TGxGridStyleFormat, format_kind_tests)
{
    struct Case
    {
        QString format;
        bool dateTime, percent, scientific, thousands;
    };
    // The percent sign in ";0%" stands in the second section and does not count, as these tests
    // look at the first.
    const Case cases[] = {
        {"", false, false, false, false},
        {"yyyy-mm-dd", true, false, false, false},
        {"0.00%", false, true, false, false},
        {"0.00E+00", false, false, true, false},
        {"#,##0", false, false, false, true},
        {";0%", false, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.format.toStdString());
        TGxGridStyle style;
        style.SetFormatString(c.format);

        EXPECT_EQ(style.IsDateTimeFormat(), c.dateTime);
        EXPECT_EQ(style.IsPercentFormat(), c.percent);
        EXPECT_EQ(style.IsScientificFormat(), c.scientific);
        EXPECT_EQ(style.IsThousandFormat(), c.thousands);
    }
}

TEST_F(TGxGridStyleFormat, date_format_with_a_date_part)
{
    TGxGridStyle style;
    style.SetFormatString("h:mm");
    // Starting from true proves that the call writes false; the second format then has to turn it
    // back to true.
    bool hasDate = true;

    EXPECT_TRUE(style.IsDateTimeFormatEx(hasDate));
    EXPECT_FALSE(hasDate);
    style.SetFormatString("yy-m-d");
    EXPECT_TRUE(style.IsDateTimeFormatEx(hasDate));
    EXPECT_TRUE(hasDate);
}

TEST_F(TGxGridStyleFormat, edit_text_shows_the_full_date_and_the_time_unless_midnight)
{
    plat::FormatSettings fs = plat::FormatSettings::ChineseChina();
    // The pattern asks for a two-digit year, but the edit text still shows all four digits, so
    // editing cannot lose the century.
    fs.ShortDateFormat = "yy/M/d";
    plat::FormatSettings::Set(fs);
    struct Case
    {
        double value;
        QString text;
    };
    // Midnight drops the time part. -0.25 has no whole day, so the date is left out and the
    // magnitude of the fraction, a quarter of a day, gives 6:00:00.
    const Case cases[] = {
        {Serial(2024, 3, 5), "2024/3/5"},
        {Serial(2024, 3, 5, 14, 5, 9), "2024/3/5 14:05:09"},
        {-0.25, "6:00:00"},
    };
    TGxGridStyle style;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(style.FormatEditDateTime(c.value), c.text);
    }
}

TEST_F(TGxGridStyleFormat, edit_text_without_locale_formats_uses_its_own)
{
    plat::FormatSettings fs = plat::FormatSettings::ChineseChina();
    // With both patterns empty the style falls back to its own. The hyphens in the expected date
    // come from that pattern, not from the locale's date separator.
    fs.ShortDateFormat.clear();
    fs.LongTimeFormat.clear();
    plat::FormatSettings::Set(fs);
    TGxGridStyle style;

    EXPECT_EQ(style.FormatEditDateTime(Serial(2024, 3, 5, 7, 8, 9)), "2024-3-5 7:08:09");
}
