#include "OrviTextUtils.h"

#include "Exception.h"
#include "OrviException.h"

#include "QuillTest.h"

#include <gtest/gtest.h>

#include <QtCore/QUuid>
#include <QtGui/QColor>

TEST(OrviTextUtils, money_is_written_in_chinese_capitals)
{
    const struct {
        double Amount;
        QString Expected;
    } cases[] = {
        {1234.56, "壹仟贰佰叁拾肆元伍角陆分"},
        {10, "壹拾元整"},
        {-0.5, "负伍角整"},
        {100.05, "壹佰元零伍分"},
        {0, "零元整"},
        {0.004, "零元整"},
        {-0.004, "零元整"},
        {0.05, "伍分"},
        {100000000, "壹亿元整"},
        {100010000, "壹亿零壹万元整"},
        {9999999999999.99, "玖万玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Amount);
        EXPECT_EQ(MoneyToChineseUpper(c.Amount), c.Expected);
    }
}

TEST(OrviTextUtils, money_outside_the_range_raises)
{
    for (const double amount : {1e13, -1e14, std::nan("")}) {
        SCOPED_TRACE(amount);
        EXPECT_THROW(MoneyToChineseUpper(amount), EOrviException);
    }
}

TEST(OrviTextUtils, byte_counts_and_file_sizes_choose_their_unit)
{
    const struct {
        QString Actual, Expected;
    } cases[] = {
        {FormatByteCount(1024), "1024Byte"},
        {FormatByteCount(1025), "1.00KB"},
        {FormatByteCount(1048576), "1024.00KB"},
        {FormatByteCount(1048577), "1.00MB"},
        {FormatByteCount(1152), "1.13KB"},
        {FormatByteCount(3221225472), "3072.00MB"},
        {FormatByteCount(5000000000), "4768.37MB"},
        {FormatFileSize(1023), "1023 B"},
        {FormatFileSize(1536), "1.50 KB"},
        {FormatFileSize(1048576), "1.00 MB"},
        {FormatFileSize(1073741824), "1.00 G"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Expected.toStdString());
        EXPECT_EQ(c.Actual, c.Expected);
    }
}

TEST(OrviTextUtils, versions_compare_over_their_common_parts)
{
    const struct {
        QString A, B;
        int Sign;
    } cases[] = {
        {"1.2", "1.2.3", 0}, {"", "", 0},       {"", "1", -1},      {"1", "", 1},
        {"1.10", "1.9", 1},  {"2.0", "10.0", -1}, {"1.x", "1.0", 0},
        {"2147483647", "-2147483647", 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE((c.A + " vs " + c.B).toStdString());
        const int result = CompareVersionText(c.A, c.B);
        EXPECT_EQ((result > 0) - (result < 0), c.Sign);
    }
}

TEST(OrviTextUtils, bool_texts_accept_the_words_and_numbers)
{
    const struct {
        QString Text;
        bool IsBool;
        bool Value; // with default true
    } cases[] = {
        {"", true, false},    {"false", true, false}, {"F", true, false},   {"否", true, false},
        {"假", true, false},  {"TRUE", true, true},   {"t", true, true},    {"是", true, true},
        {"真", true, true},   {"2.5", true, true},    {"0.0", true, false}, {"-1", true, true},
        {"yes", false, true}, {"1x", false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        EXPECT_EQ(IsBoolText(c.Text), c.IsBool);
        EXPECT_EQ(TextToBoolDef(c.Text, true), c.Value);
    }
    EXPECT_FALSE(TextToBoolDef("yes", false));
    EXPECT_EQ(BoolToYesNo(true), "是");
    EXPECT_EQ(BoolToYesNo(false), "否");
}

TEST(OrviTextUtils, hex_texts_convert_to_integers_or_raise)
{
    const struct {
        QString Text;
        std::int32_t Expected;
    } cases[] = {
        {"", 77}, {"0x1F", 31}, {"$ff", 255}, {"42", 42}, {"-0x10", -16}, {"0xFFFFFFFF", -1}, {"  7", 7},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        EXPECT_EQ(HexTextToInt(c.Text, 77), c.Expected);
    }
    for (const QString bad : {"FF", "0x", "12 ", "0x1G", "2147483648", "0x100000000"}) {
        SCOPED_TRACE(bad.toStdString());
        EXPECT_THROW(HexTextToInt(bad, 0), EConvertError);
    }
    EXPECT_EQ(IntToHexText(255), "0x000000ff");
    EXPECT_EQ(IntToHexText(-1), "0xffffffff");
}

TEST(OrviTextUtils, colours_convert_between_values_and_html)
{
    const plat::TColor orange = 0x0080FF; // red FF, green 80, blue 00

    EXPECT_EQ(ColorToRGBText(orange), "(255,128,0)");
    EXPECT_EQ(ColorToHtml(orange), "#ff8000");
    EXPECT_EQ(HtmlToColor("#FF8000", 1), orange);
    EXPECT_EQ(HtmlToColor("#7fFF8000", 1), orange);
    for (const QString bad : {"FF8000", "#FF80", "#GG8000", "#+F8000", "#FF8000 "}) {
        SCOPED_TRACE(bad.toStdString());
        EXPECT_EQ(HtmlToColor(bad, 1), 1u);
    }
    EXPECT_EQ(ColorToHtml(plat::SystemColor(plat::COLOR_HIGHLIGHT)), plat::SysColor(plat::COLOR_HIGHLIGHT).name());
}

TEST(OrviTextUtils, suffix_helpers_respect_case_as_named)
{
    EXPECT_TRUE(EndsWithStr(".txt", "a.txt"));
    EXPECT_FALSE(EndsWithStr(".TXT", "a.txt"));
    EXPECT_TRUE(EndsWithStr(QStringLiteral(""), QString()));
    EXPECT_TRUE(EndsWithText("a.txt", ".TXT"));
    EXPECT_EQ(ExcludeTrailingText("a.txt", ".txt"), "a");
    EXPECT_EQ(ExcludeTrailingText("a.txt", ".TXT"), "a.txt");
    EXPECT_EQ(ExcludeTrailingChar("a;", u';'), "a");
    EXPECT_EQ(ExcludeTrailingChar("a", u';'), "a");
    EXPECT_EQ(IncludeTrailingSlash("a"), "a/");
    EXPECT_EQ(IncludeTrailingSlash("a\\"), "a\\");
    EXPECT_EQ(IncludeTrailingSlash(""), "");
}

TEST(OrviTextUtils, elf_hash_keeps_28_bits)
{
    EXPECT_EQ(ElfHashText(""), 0u);
    EXPECT_EQ(ElfHashText("a"), 97u);
    EXPECT_EQ(ElfHashText("ab"), 97u * 16 + 98);
    for (const QString text : {"a long enough text to overflow", "中文字符的哈希值"}) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_LT(ElfHashText(text), 1u << 28);
    }
    EXPECT_NE(ElfHashText("abcdefghij"), ElfHashText("abcdefghik"));
}

TEST(OrviTextUtils, small_helpers)
{
    EXPECT_TRUE(HasMultiByteChar("a中"));
    EXPECT_FALSE(HasMultiByteChar("plain"));
    EXPECT_TRUE(SameFloat(0.1 + 0.2, 0.3));
    EXPECT_FALSE(SameFloat(1, 1.000001));
    const QUuid guid("{6B29FC40-CA47-1067-B31D-00DD010662DA}");
    EXPECT_EQ(GuidToText(guid), "6b29fc40-ca47-1067-b31d-00dd010662da");
    EXPECT_EQ(NewGuidText().size(), 36);
    EXPECT_NE(NewGuidText(), NewGuidText());
}

TEST(OrviTextUtils, trims_remove_blanks_and_control_characters_only)
{
    const QString text = QStringLiteral("\t a\u3000b \r\n");

    EXPECT_EQ(TrimBlanks(text), QStringLiteral("a\u3000b"));
    EXPECT_EQ(TrimLeftBlanks(text), QStringLiteral("a\u3000b \r\n"));
    EXPECT_EQ(TrimRightBlanks(text), QStringLiteral("\t a\u3000b"));
    EXPECT_EQ(TrimLeftBlanks(QStringLiteral(" \n")), QString());
    EXPECT_EQ(TrimRightBlanks(QStringLiteral(" \n")), QString());
}
