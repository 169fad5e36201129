/*
 * Checks the static string helpers: splitting and joining with quotes, searching and fetching,
 * character sets, padding, number and date texts, random texts and command lines. Most cases are
 * tables or single calls on literals without shared state. Two conventions run through them:
 * search positions count from one with 0 for "not found", while split indexes count from zero. The
 * command line tests share one sample line and also look at the running process. The date tests
 * switch the process to a fixed time zone and restore it afterwards, since the expected values are
 * local times.
 */
#include "spDateTime.h"
#include "spString.h"

#include <QuillTest.h>

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QSet>

#include <cstdlib>
#include <ctime>

namespace {

// A default-constructed Quote turns quoting off, so that quotes are ordinary characters.
struct TSplitCase
{
    const char16_t *Text;
    QChar Quote;
    bool Trim;
    QStringList Items;
};

} // namespace

TEST(TspString, split_reads_quoted_items_trailing_delimiters_and_trims)
{
    // A quote opens an item only as its first character and closes it only before a delimiter or
    // the end, so "x"y" in quotes yields x"y. An item never closed keeps its opening quote and is
    // not split further. A trailing delimiter adds an empty item, but an empty text gives no
    // items. With trimming, a blank before the quote makes it plain text, while blanks inside a
    // properly quoted item are trimmed off.
    const TSplitCase cases[] = {
        {u"a,\"b,c\",d", u'"', false, {"a", "b,c", "d"}},
        {u"a,b,", QChar(), false, {"a", "b", ""}},
        {u",a", QChar(), false, {"", "a"}},
        {u"a,\"b,c\"", u'"', false, {"a", "b,c"}},
        {u"a,\"b,c", u'"', false, {"a", "\"b,c"}},
        {u"\"x\"y\",z", u'"', false, {"x\"y", "z"}},
        {u"\"\"\"\",z", u'"', false, {"\"", "z"}},
        {u"\"a,b\"", QChar(), false, {"\"a", "b\""}},
        {u" a , \" b \" ,", u'"', true, {"a", "\" b \"", ""}},
        {u"\" b \", c", u'"', true, {"b", "c"}},
        {u"", u'"', false, {}},
    };
    for (const TSplitCase &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.Text).toStdString());
        // The entry already present shows that the list is cleared even when the text is empty and
        // adds nothing.
        QStringList items{"kept"};

        TspString::Split(QString::fromUtf16(c.Text), u',', &items, true, c.Quote, c.Trim);

        EXPECT_EQ(items, c.Items);
    }
}

TEST(TspString, split_without_clearing_appends_and_without_a_list_does_nothing)
{
    QStringList items{"kept"};

    TspString::Split("a,b", u',', &items, false);
    // A null list is allowed and ignored.
    TspString::Split("a,b", u',', nullptr);

    EXPECT_EQ(items, QStringList({"kept", "a", "b"}));
}

TEST(TspString, get_split_item_picks_by_index_and_gives_empty_beyond)
{
    EXPECT_EQ(TspString::GetSplitItem("a,\"b,c\",d", u',', 1, u'"'), "b,c");
    // This is a real empty item after the last delimiter, whereas the next two calls are out of
    // range. The results are the same, so a caller cannot tell them apart.
    EXPECT_EQ(TspString::GetSplitItem("a,b,", u',', 2), "");
    EXPECT_EQ(TspString::GetSplitItem("a,b", u',', 2), "");
    EXPECT_EQ(TspString::GetSplitItem("a,b", u',', -1), "");
}

TEST(TspString, join_quotes_items_with_blanks_or_delimiters_and_keeps_empty_items)
{
    const QStringList items{"a", "", "b c", "d,e", "f\"g"};

    // Quotes are put round items holding a blank or the delimiter. The item with a quote in its
    // middle stays bare and its quote is not doubled.
    EXPECT_EQ(TspString::Join(items, u',', u'"'), "a,,\"b c\",\"d,e\",f\"g");
    // The last argument leaves out empty items, so the number of items changes.
    EXPECT_EQ(TspString::Join(items, u',', u'"', true), "a,\"b c\",\"d,e\",f\"g");
    // Without a quote character nothing is protected, and blanks or delimiters inside items go out
    // as they are.
    EXPECT_EQ(TspString::Join(items, u';'), "a;;b c;d,e;f\"g");
    EXPECT_EQ(TspString::Join(nullptr, u','), "");
    EXPECT_EQ(TspString::Join(QStringList(), u','), "");
}

TEST(TspString, change_delimiter_round_trips_quoted_items)
{
    // "b;c" contains the new delimiter and keeps its quotes, otherwise it would become two items
    // when split again.
    EXPECT_EQ(TspString::ChangeDelimiter("a,\"b;c\",d", u',', u';', u'"'), "a;\"b;c\";d");
    EXPECT_EQ(TspString::ChangeDelimiter("a;\"b,c\"", u';', u',', u'"'), "a,\"b,c\"");
    EXPECT_EQ(TspString::ChangeDelimiter("a,b", u',', u',', u'"'), "a,b");
}

TEST(TspString, delimiters_and_quotes_at_the_ends)
{
    struct TCase
    {
        QString Got, Expected;
    };
    // Including adds the character only where it is missing, and excluding removes a single one
    // even if there are more. Quoting leaves an empty text empty and does nothing with a null
    // quote. Unquoting needs a quote at both ends of at least two characters, then reduces doubled
    // quotes inside: four quotes in a row become one.
    const TCase cases[] = {
        {TspString::IncludeTrailing("", u'\\'), "\\"},
        {TspString::IncludeTrailing("a", u'\\'), "a\\"},
        {TspString::IncludeTrailing("a\\", u'\\'), "a\\"},
        {TspString::ExcludeTrailing("a\\\\", u'\\'), "a\\"},
        {TspString::IncludePrequel("", u'/'), "/"},
        {TspString::IncludePrequel("/a", u'/'), "/a"},
        {TspString::ExcludePrequel("//a", u'/'), "/a"},
        {TspString::QuotedStr("", u'\''), ""},
        {TspString::QuotedStr("it's", u'\''), "'it''s'"},
        {TspString::QuotedStr("x", QChar()), "x"},
        {TspString::UnquotedStr("\"\"\"\"", u'"'), "\""},
        {TspString::UnquotedStr("\"", u'"'), "\""},
        {TspString::UnquotedStr("\"a\"b\"", u'"'), "a\"b"},
        {TspString::UnquotedStr("\"a", u'"'), "\"a"},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(c.Got, c.Expected);
}

TEST(TspString, delimiter_search_positions_are_one_based_and_respect_the_start)
{
    const TspCharSet slashes = TspCharSet(u"/\\");

    EXPECT_EQ(TspString::FirstDelimiter("a/b\\c", slashes), 2);
    // The start of 2 passes over the first two characters, so the slash at position 2 is not found
    // again and the backslash at 4 is.
    EXPECT_EQ(TspString::FirstDelimiter("a/b\\c", slashes, 2), 4);
    // A negative start works like the beginning of the text, and a start at its end gives 0.
    EXPECT_EQ(TspString::FirstDelimiter("a/b", u'/', -5), 2);
    EXPECT_EQ(TspString::FirstDelimiter("a/b", u'/', 3), 0);
    EXPECT_EQ(TspString::LastDelimiter("a/b\\c", slashes), 4);
    // For the backward search the argument keeps the backslash at 4 out of reach, and the slash at
    // 2 is the result.
    EXPECT_EQ(TspString::LastDelimiter("a/b\\c", slashes, 2), 2);
    EXPECT_EQ(TspString::LastDelimiter("abc", u'/'), 0);
    // The low byte of U+012F equals the code of the slash. A set test on that byte alone would
    // wrongly report position 1.
    EXPECT_EQ(TspString::FirstDelimiter(QStringLiteral("\u012F/"), TspCharSet(u"/")), 2);
}

TEST(TspString, fetch_takes_the_head_and_leaves_the_rest)
{
    // Fetch changes the string it is given, so a case lists both the returned head and what must
    // be left in the string.
    struct TCase
    {
        QString Text;
        std::function<QString(QString &)> Fetch;
        QString Head, Rest;
    };
    // The delimiter found is dropped from both parts, and without one the whole text is the head
    // and nothing is left. One number is a count of characters. Two numbers are a position from
    // one and a delimiter length: 3 and 2 on "ab--cd" return two characters and drop two. A
    // position beyond the end takes everything, and a length of 0 takes nothing.
    const TCase cases[] = {
        {"a,b,c", [](QString &s) { return TspString::Fetch(s, QChar(u',')); }, "a", "b,c"},
        {",b", [](QString &s) { return TspString::Fetch(s, u','); }, "", "b"},
        {"abc", [](QString &s) { return TspString::Fetch(s, ','); }, "abc", ""},
        {"a;b,c", [](QString &s) { return TspString::Fetch(s, TspCharSet(u",;")); }, "a", "b,c"},
        {"a::b::c", [](QString &s) { return TspString::Fetch(s, QStringLiteral("::")); }, "a", "b::c"},
        {"abcdef", [](QString &s) { return TspString::Fetch(s, 2); }, "ab", "cdef"},
        {"abc", [](QString &s) { return TspString::Fetch(s, 0); }, "", "abc"},
        {"abc", [](QString &s) { return TspString::Fetch(s, 3); }, "abc", ""},
        {"ab--cd", [](QString &s) { return TspString::Fetch(s, 3, 2); }, "ab", "cd"},
        {"ab--cd", [](QString &s) { return TspString::Fetch(s, 9, 2); }, "ab--cd", ""},
        {"ab--cd", [](QString &s) { return TspString::Fetch(s, 3, 0); }, "", "ab--cd"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        // Fetch needs a string it can modify, and the case is constant.
        QString text = c.Text;

        EXPECT_EQ(c.Fetch(text), c.Head);
        EXPECT_EQ(text, c.Rest);
    }
}

TEST(TspString, character_set_ranges)
{
    const TspCharSet digits = TspCharSet(u"0123456789");

    EXPECT_TRUE(TspString::Contains("ab1", digits));
    // The numbers are a start index and a count, so the digit at index 2 lies outside the range 0
    // to 1.
    EXPECT_FALSE(TspString::Contains("ab1", digits, 0, 2));
    EXPECT_FALSE(TspString::Contains("ab1", digits, 3));
    // A negative start and a count past the end are limited to the text.
    EXPECT_TRUE(TspString::Contains("ab1", digits, -4, 100));
    EXPECT_TRUE(TspString::SafeCharSet("123", digits));
    EXPECT_TRUE(TspString::SafeCharSet("12a", digits, 0, 2));
    // An empty range holds no forbidden character, so the answer is true, as it is for a start
    // beyond the end.
    EXPECT_TRUE(TspString::SafeCharSet("12a", digits, 1, 0));
    EXPECT_TRUE(TspString::SafeCharSet("12", digits, 5));
    // U+0131 has the same low byte as the digit 1, yet must not be taken for it.
    EXPECT_FALSE(TspString::SafeCharSet(QStringLiteral("1\u0131"), digits));
    EXPECT_TRUE(TspString::UnsafeCharSet("abc", digits));
    EXPECT_FALSE(TspString::UnsafeCharSet("a1c", digits));
    EXPECT_EQ(TspString::ReplaceChar("a-b_c", TspCharSet(u"-_"), u' '), "a b c");
    EXPECT_EQ(TspString::ReplaceChar("a-b", u'-', u'+'), "a+b");
}

TEST(TspString, prefixes_and_suffixes_fold_only_ascii_letters)
{
    // The first argument is the prefix looked for in the second. Case is ignored for ASCII letters
    // only, so the accented capital and small letters below do not match.
    EXPECT_TRUE(TspString::SameStr("HTTP", "http://x"));
    EXPECT_TRUE(TspString::SameStr("", "x"));
    EXPECT_FALSE(TspString::SameStr(QStringLiteral("\u00C9"), QStringLiteral("\u00E9t\u00E9")));
    EXPECT_FALSE(TspString::ContainsStr("HTTP", "http://x"));
    EXPECT_TRUE(TspString::LastSameStr(".EXE", "a.exe"));
    // A suffix longer than the text cannot match.
    EXPECT_FALSE(TspString::LastSameStr("long.exe", ".exe"));
    EXPECT_FALSE(TspString::LastContainsStr(".EXE", "a.exe"));
}

TEST(TspString, padding_and_hex_texts)
{
    const unsigned char bytes[] = {0x00, 0xAB, 0x7f};

    EXPECT_EQ(TspString::BinToStr(bytes, 3), "00AB7F");
    EXPECT_EQ(TspString::PaddingStr(u'0', 3), "000");
    EXPECT_EQ(TspString::PaddingStr(u'0', -1), "");
    // The third argument is the number of characters to insert, not a final width, and the last is
    // the index to insert at. A negative index means the end.
    EXPECT_EQ(TspString::PaddingChar("ab", u'*', 2, 1), "a**b");
    EXPECT_EQ(TspString::PaddingChar("ab", u'*', 2, 0), "**ab");
    EXPECT_EQ(TspString::PaddingChar("ab", u'*', 2, -1), "ab**");
    EXPECT_EQ(TspString::PaddingChar("ab", u'*', 0, 0), "ab");
}

TEST(TspString, str_to_ptr_reads_decimal_and_hexadecimal_and_address_texts)
{
    int local = 0;
    // Formats the address as sixteen hex digits with leading zeros, so the round trip also covers
    // zero padding at full pointer width.
    const QString address = QStringLiteral("0x%1").arg(reinterpret_cast<quintptr>(&local), 16, 16, QChar(u'0'));

    EXPECT_EQ(TspString::StrToPtr("1234"), 1234u);
    EXPECT_EQ(TspString::StrToPtr("$1F"), 31u);
    EXPECT_EQ(TspString::StrToPtr("0x1f"), 31u);
    // A text that is not entirely a number gives 0, not the 12 it starts with, and so looks the
    // same as an actual zero.
    EXPECT_EQ(TspString::StrToPtr("12ab"), 0u);
    EXPECT_EQ(TspString::StrToPtr(""), 0u);
    EXPECT_EQ(TspString::StrToPtr(address), reinterpret_cast<quintptr>(&local));
}

TEST(TspString, random_texts_stay_in_their_ranges_and_differ_between_calls)
{
    const QString ascii = TspString::RandomStr(200);
    const QString gb = TspString::RandomGBStr(50);
    const QString hex = TspString::RandomStr(64, TspCharSet(u"0123456789abcdef"));

    EXPECT_EQ(ascii.size(), 200);
    for (QChar c : ascii)
        EXPECT_TRUE(c.unicode() >= 33 && c.unicode() <= 126);
    for (QChar c : gb)
        EXPECT_TRUE(c.unicode() >= 0x4E00 && c.unicode() <= 0x9FA5);
    EXPECT_TRUE(TspString::SafeCharSet(hex, TspCharSet(u"0123456789abcdef")));
    EXPECT_EQ(hex.size(), 64);
    EXPECT_NE(TspString::RandomStr(32), TspString::RandomStr(32));
    // The set contains no ASCII character to choose from, so the result is empty despite the
    // length of 5.
    EXPECT_EQ(TspString::RandomStr(5, TspCharSet(u"\u00e9")), "");
    EXPECT_EQ(TspString::RandomString(30, 1).size(), 30);
}

TEST(TspString, clsid_text_is_upper_case_in_braces)
{
    const QUuid id = TspString::CreateCLSID();

    const QString text = TspString::CLSIDToStr(id);

    // A UUID text has 36 characters, and the two braces make it 38.
    EXPECT_EQ(text.size(), 38);
    EXPECT_EQ(text, text.toUpper());
    EXPECT_EQ(QUuid::fromString(text), id);
}

class TspStringCmdLine : public ::testing::Test
{
protected:
    // Mixes plain and quoted parameters with options that start with a dash or a slash, one option
    // with a quoted value, and an empty pair of quotes directly before a word.
    const QString Line = QStringLiteral(
        "\"app dir/quillgrid\" first \"second param\" -mode:\"fast run\" /DEBUG \"\"third -Name:x");
};

TEST_F(TspStringCmdLine, parameters_and_options_of_a_given_text)
{
    // The program counts as parameter 0, followed by three others. Options are not counted as
    // parameters, and the index 4 past the last one gives an empty text.
    EXPECT_EQ(TspString::CmdParamCount(Line), 4);
    EXPECT_EQ(TspString::CmdParam(Line, 0), "app dir/quillgrid");
    EXPECT_EQ(TspString::CmdParam(Line, 1), "first");
    EXPECT_EQ(TspString::CmdParam(Line, 2), "second param");
    EXPECT_EQ(TspString::CmdParam(Line, 3), "third");
    EXPECT_EQ(TspString::CmdParam(Line, 4), "");
    EXPECT_EQ(TspString::CmdOptionCount(Line), 3);
    // Option names match regardless of case, and the value follows the colon without its quotes.
    EXPECT_EQ(TspString::CmdOption(Line, "MODE"), "fast run");
    EXPECT_EQ(TspString::CmdOption(Line, "name"), "x");
    EXPECT_EQ(TspString::CmdOption(Line, "debug"), "");
    EXPECT_TRUE(TspString::HasCmdSwitch(Line, "debug"));
    // A switch is an option without a value, so "mode" does not qualify.
    EXPECT_FALSE(TspString::HasCmdSwitch(Line, "mode"));
}

TEST_F(TspStringCmdLine, program_path_is_the_quoted_or_first_blank_separated_part)
{
    EXPECT_EQ(TspString::GetCmdPath(Line), "app dir/quillgrid");
    // A missing closing quote makes the rest of the text the path.
    EXPECT_EQ(TspString::GetCmdPath("\"/a b/c"), "/a b/c");
    EXPECT_EQ(TspString::GetCmdPath("/usr/bin/x -y"), "/usr/bin/x");
    EXPECT_EQ(TspString::GetCmdPath("/usr/bin/x"), "/usr/bin/x");
}

TEST_F(TspStringCmdLine, empty_text_reads_the_process_command_line_without_the_program)
{
    const QStringList args = QCoreApplication::arguments();
    // On Linux this link leads to the executable actually running, independent of what was passed
    // as its name.
    const QString program = QFile::symLinkTarget("/proc/self/exe");

    EXPECT_TRUE(TspString::ProcessCmdLine().startsWith("\"" + program + "\""));
    EXPECT_EQ(TspString::CmdParamCount(""), TspString::CmdParamCount(TspString::ProcessCmdLine()));
    EXPECT_EQ(TspString::CmdParam("", 0), TspString::CmdParam(TspString::ProcessCmdLine(), 0));
    // For the process's own line the program is left out, so index 0 is the first real argument.
    // The sample line differs because its program is not the running one.
    EXPECT_NE(TspString::CmdParam("", 0), program);
    // The program path alone therefore counts 0 parameters, and with "x" behind it 1.
    EXPECT_EQ(TspString::CmdParamCount(TspString::GetCmdPath(TspString::ProcessCmdLine())), 0);
    EXPECT_EQ(TspString::CmdParamCount("\"" + program + "\" x"), 1);
}

class TspStringDates : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FOldTZ = qgetenv("TZ");
        // In POSIX notation the sign is reversed: UTC-8 means eight hours ahead of Greenwich.
        // tzset makes the C library take over the changed variable.
        qputenv("TZ", "UTC-8");
        tzset();
    }
    void TearDown() override
    {
        qputenv("TZ", FOldTZ);
        tzset();
    }

private:
    QByteArray FOldTZ;
};

TEST_F(TspStringDates, str_to_dt_reads_dates_unix_milliseconds_and_internet_dates)
{
    // Dates are doubles that count days, so noon is jan2 + 0.5 and a time alone is a fraction,
    // such as 0.25 for 06:00.
    const double jan2 = TspDateTime::MillisecondsToDate(TspDateTime::EncodeDate(2024, 1, 2));

    EXPECT_DOUBLE_EQ(TspString::StrToDT("2024-01-02", -1), jan2);
    EXPECT_DOUBLE_EQ(TspString::StrToDT("2024/1/2 12:00:00", -1), jan2 + 0.5);
    EXPECT_DOUBLE_EQ(TspString::StrToDT("06:00", -1), 0.25);
    // Digits alone are milliseconds since 1970 in UTC. This value is 04:00 UTC on 2 January 2024,
    // which is 12:00 in the test's zone.
    EXPECT_DOUBLE_EQ(TspString::StrToDT("1704168000000", -1), jan2 + 0.5);
    // Negative values reach before 1970: one day back, plus the eight hours of the zone.
    EXPECT_DOUBLE_EQ(TspString::StrToDT("-86400000", -1), TspDateTime::CS_19700101 - 1 + 8.0 / 24);
    EXPECT_DOUBLE_EQ(TspString::StrToDT("Tue, 02 Jan 2024 04:00:00 GMT", -1), jan2 + 0.5);
    EXPECT_DOUBLE_EQ(TspString::StrToDT("Tuesday, 02-Jan-24 04:00:00 GMT", -1), jan2 + 0.5);
    // This form carries no zone and is read as GMT.
    EXPECT_DOUBLE_EQ(TspString::StrToDT("Tue Jan  2 04:00:00 2024", -1), jan2 + 0.5);
    EXPECT_DOUBLE_EQ(TspString::StrToDT("Tue, 02 Jan 2024 12:00:00 +0800", -1), jan2 + 0.5);
    EXPECT_DOUBLE_EQ(TspString::StrToDT("Tue, 02 Jan 2024 04:00:00 UT", -1), jan2 + 0.5);
    // EST is five hours behind, so 23:00 on the first is 04:00 GMT on the second, again noon local
    // time.
    EXPECT_DOUBLE_EQ(TspString::StrToDT("Mon, 01 Jan 2024 23:00:00 EST", -1), jan2 + 0.5);
    // This is day zero of the count. Rounding in the zone conversion can leave a tiny remainder,
    // and a comparison in units of the last place would be far too strict around zero.
    EXPECT_NEAR(TspString::StrToDT("Sat, 30 Dec 1899 00:00:00 +0800", -1), 0, 1e-9);
    EXPECT_DOUBLE_EQ(TspString::StrToDT("1899-12-30 00:00:00", -1), 0);
    // The second argument comes back when a text cannot be read, as for a day the month does not
    // have.
    EXPECT_DOUBLE_EQ(TspString::StrToDT("2024-02-30", -1), -1);
    EXPECT_DOUBLE_EQ(TspString::StrToDT("soon", -1), -1);
    // A zone that is not one must not be read as the year.
    EXPECT_DOUBLE_EQ(TspString::StrToDT("Tue, 02 Jan 2024 12:00:00 +080", -1), -1);
    // The offset has four digits, but its minutes must stay below 60.
    EXPECT_DOUBLE_EQ(TspString::StrToDT("Tue, 02 Jan 2024 12:00:00 +0860", -1), -1);
    EXPECT_DOUBLE_EQ(TspString::StrToDT("Tue, 02 Jan 2024 12:00:00 -12345", -1), -1);
    // These values fit in 64 bits but lie far outside the usable dates, so they must give the
    // default instead of overflowing on conversion.
    EXPECT_DOUBLE_EQ(TspString::StrToDT("1710170000000000000", -1), -1);
    EXPECT_DOUBLE_EQ(TspString::StrToDT("9223372036854775807", -1), -1);
    EXPECT_DOUBLE_EQ(TspString::StrToDT("-9223372036854775807", -1), -1);
}
