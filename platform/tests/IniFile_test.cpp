/*
 * Checks how plat::TIniFile reads, changes and saves ini files. The usual test puts exact bytes
 * into a file, opens a TIniFile on it, calls its methods and then compares both the returned
 * values and the raw bytes left on disk. The fixture keeps one path for the running test, shared
 * by the helpers that write and read that file. Comparing bytes, not just values, is what shows
 * that encoding, line ends, comments and untouched lines survive a write.
 */
#include "IniFile.h"

#include "CodePage.h"
#include "FileSizeLimit.h"
#include "QuillTest.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>

namespace {

class TIniFileTest : public ::testing::Test
{
protected:
    // Returns the path so the call can stand inside a TIniFile constructor. The local QFile closes
    // on return, so the bytes are on disk before the object under test opens them.
    QString WriteFile(const QByteArray &ABytes)
    {
        QFile file(FFileName);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ABytes);
        return FFileName;
    }

    // A file that cannot be opened gives the same empty result as an empty one, so a test about a
    // missing file has to ask QFile::exists instead.
    QByteArray FileBytes() const
    {
        QFile file(FFileName);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The folder carries the name of the running test, which keeps tests from finding each other's
    // files. The initializer runs once for each fixture object, when the current test is already
    // known to GoogleTest.
    const QString FFileName =
        quilltest::MakeTempDir(QString("ini-") + ::testing::UnitTest::GetInstance()->current_test_info()->name())
        + "test.ini";
};

} // namespace

TEST_F(TIniFileTest, section_and_key_names_match_without_regard_to_case)
{
    // Blanks around names stand on the file side here ("[  Spaced Out ]", "  Log Level  ") and on
    // the lookup side in " dev ", so both sides have to be trimmed before they are compared.
    const plat::TIniFile ini(WriteFile("[Dev]\r\nDeveloper=1\r\n[  Spaced Out ]\r\n  Log Level  =3\r\n"));
    const struct
    {
        QString Section;
        QString Key;
        QString Expected;
    } cases[] = {
        {"Dev", "Developer", "1"},       {"DEV", "developer", "1"},  {" dev ", " DEVELOPER ", "1"},
        {"spaced out", "log level", "3"}, {"Dev", "Missing", "def"}, {"Missing", "Developer", "def"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE((c.Section + "/" + c.Key).toStdString());

        EXPECT_EQ(ini.ReadString(c.Section, c.Key, "def"), c.Expected);
    }
}

TEST_F(TIniFileTest, values_are_read_as_the_profile_functions_read_them)
{
    // Blanks outside a value go first, then one matching pair of quotes, so the blank inside
    // "quoted " stays. The lone quote of half has no partner and is kept as text. A value runs
    // from the first equals sign to the line's end: equals=a=b gives a=b.
    const plat::TIniFile ini(WriteFile("top=before any section\n"
                                       "[s]\n"
                                       "blanks =  x y  \n"
                                       "double=\"quoted \"\n"
                                       "single='q'\n"
                                       "half=\"open\n"
                                       "empty=\n"
                                       "equals=a=b\n"
                                       "dup=first\n"
                                       "dup=second\n"
                                       ";comment=1\n"
                                       "stray text\n"));
    const struct
    {
        QString Key;
        QString Expected;
    } cases[] = {
        {"blanks", "x y"}, {"double", "quoted "},  {"single", "q"},      {"half", "\"open"},  {"empty", ""},
        {"equals", "a=b"}, {"dup", "first"},       {";comment", "def"},  {"stray text", "def"}, {"top", "def"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Key.toStdString());

        EXPECT_EQ(ini.ReadString("s", c.Key, "def"), c.Expected);
    }
    // A repeated key is listed as often as it occurs, although ReadString answers with its first
    // value.
    EXPECT_EQ(ini.ReadSection("s"), QStringList({"blanks", "double", "single", "half", "empty", "equals", "dup", "dup"}));
    // Skips the first five entries (blanks to empty), so the comparison starts at equals. The
    // section is asked for as S, in the other case.
    EXPECT_EQ(ini.ReadSectionValues("S").mid(5),
              QStringList({"equals=a=b", "dup=first", "dup=second"}));
}

TEST_F(TIniFileTest, integers_and_booleans_read_only_whole_integers)
{
    const struct
    {
        QByteArray Value;
        // 99 marks text that is no whole int: 2147483648 is one past the largest int and falls
        // back, while the hexadecimal 0xFFFFFFFF wraps to -1. The smallest int is written as a
        // subtraction because 2147483648 itself does not fit an int.
        int Integer;
        // The default passed to ReadBool is true, so text such as yes gives true through the
        // default and not by its meaning. Zero is the one row that must override it.
        bool Bool;
    } cases[] = {
        {"1", 1, true},         {"2", 2, true},         {"0", 0, false},           {"-5", -5, true},
        {"+7", 7, true},        {"0x1F", 31, true},     {"$10", 16, true},         {"0xFFFFFFFF", -1, true},
        {"2147483647", 2147483647, true},               {"-2147483648", -2147483647 - 1, true},
        {"2147483648", 99, true}, {"yes", 99, true},    {"1.5", 99, true},         {"12abc", 99, true},
        {"", 99, true},         {"0x", 99, true},       {"- 1", 99, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Value.toStdString());
        const plat::TIniFile ini(WriteFile("[Dev]\nValue=" + c.Value + "\n"));

        EXPECT_EQ(ini.ReadInteger("Dev", "Value", 99), c.Integer);
        EXPECT_EQ(ini.ReadBool("Dev", "Value", true), c.Bool);
    }
}

TEST_F(TIniFileTest, writing_one_key_keeps_every_other_line)
{
    // Carries the things a rewrite could lose: comments, blank lines, blanks around an equals sign
    // and a line that is no key at all.
    WriteFile("; settings made by hand\n"
              "\n"
              "[Dev]\n"
              "AllowUpdate = 0   \n"
              "# not a comment to Windows, just text\n"
              "LogLevel=3\n"
              "\n"
              "[Other]\n"
              "; keep me\n");
    plat::TIniFile ini(FFileName);

    // The key is found whatever its case and keeps the spelling in the file: the line becomes
    // LogLevel=7, not logLEVEL=7.
    EXPECT_TRUE(ini.WriteString("DEV", "logLEVEL", "7"));
    // A new key goes behind the last line of its section that has text, so the blank line before
    // [Other] still separates the two sections.
    EXPECT_TRUE(ini.WriteBool("dev", "Developer", true));
    EXPECT_TRUE(ini.WriteInteger("New", "Count", -2));

    EXPECT_EQ(FileBytes(), QByteArray("; settings made by hand\n"
                                      "\n"
                                      "[Dev]\n"
                                      "AllowUpdate = 0   \n"
                                      "# not a comment to Windows, just text\n"
                                      "LogLevel=7\n"
                                      "Developer=1\n"
                                      "\n"
                                      "[Other]\n"
                                      "; keep me\n"
                                      "[New]\n"
                                      "Count=-2\n"));
}

TEST_F(TIniFileTest, files_are_written_back_in_the_encoding_they_were_read_in)
{
    const QString chinese = QString::fromUtf16(u"中文");
    const struct
    {
        const char *Name;
        // The two UTF-16 texts give their lengths, 10 and 20 bytes, because a QByteArray made from
        // a bare literal would end at its first zero byte. The new line takes over the line end in
        // use, and a file that did not exist is begun as UTF-8 without a mark, with CRLF.
        QByteArray Before;
        QByteArray After;
    } cases[] = {
        {"utf-8 with mark", "\xEF\xBB\xBF[s]\r\nk=\xE4\xB8\xAD\r\n",
         "\xEF\xBB\xBF[s]\r\nk=\xE4\xB8\xAD\r\nw=\xE4\xB8\xAD\xE6\x96\x87\r\n"},
        {"utf-8 without mark", "[s]\nk=\xE4\xB8\xAD\n", "[s]\nk=\xE4\xB8\xAD\nw=\xE4\xB8\xAD\xE6\x96\x87\n"},
        {"gbk", "[s]\r\nk=\xD6\xD0\r\n", "[s]\r\nk=\xD6\xD0\r\nw=\xD6\xD0\xCE\xC4\r\n"},
        {"utf-16", QByteArray("\xFF\xFE[\0s\0]\0\n\0", 10), QByteArray("\xFF\xFE[\0s\0]\0\n\0w\0=\0\x2D\x4E\x87\x65\n\0", 20)},
        {"no file", QByteArray(), "[s]\r\nw=\xE4\xB8\xAD\xE6\x96\x87\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        // The last case has no bytes to write and needs the file to be absent; without this it
        // would find the UTF-16 file of the case before it.
        QFile::remove(FFileName);
        if (!c.Before.isEmpty())
            WriteFile(c.Before);
        plat::TIniFile ini(FFileName);

        EXPECT_TRUE(ini.WriteString("s", "w", chinese));

        EXPECT_EQ(FileBytes(), c.After);
        // A second object reads the value from the disk, not from what the first one holds in
        // memory.
        EXPECT_EQ(plat::TIniFile(FFileName).ReadString("s", "w", ""), chinese);
    }
}

TEST_F(TIniFileTest, sections_are_listed_once_in_file_order_and_erased_whole)
{
    // [b] and [B] are one section in two blocks: it is listed once, under its first spelling, and
    // erasing it has to remove both blocks.
    plat::TIniFile ini(WriteFile("[b]\nx=1\n[A]\n; about a\ny=2\n[B]\nz=3\n[c]\n"));

    EXPECT_EQ(ini.ReadSections(), QStringList({"b", "A", "c"}));
    EXPECT_TRUE(ini.SectionExists("C"));
    EXPECT_TRUE(ini.ValueExists("a", "Y"));
    EXPECT_FALSE(ini.ValueExists("a", "about a"));

    EXPECT_TRUE(ini.EraseSection("B"));
    EXPECT_TRUE(ini.DeleteKey("a", "y"));
    // Deleting what is not there counts as success, since the wanted state already holds.
    EXPECT_TRUE(ini.DeleteKey("a", "missing"));
    EXPECT_TRUE(ini.EraseSection("missing"));

    EXPECT_EQ(FileBytes(), QByteArray("[A]\n; about a\n[c]\n"));
    EXPECT_EQ(ini.ReadSections(), QStringList({"A", "c"}));
}

TEST_F(TIniFileTest, names_and_values_that_would_not_read_back_are_refused)
{
    const QByteArray before("[s]\nk=1\n");
    const struct
    {
        QString Section;
        QString Key;
        // Written out, these would come back as something else: the key a=b would read as key a
        // with value b=v, ;k as a comment, [k] as a section, and a line break would split the
        // entry.
        QString Value;
    } cases[] = {
        {"s", "k", "two\nlines"}, {"s", "k", "cr\r"},   {"s", "", "v"},        {"s", "  ", "v"},
        {"s", "a=b", "v"},        {"s", ";k", "v"},     {"s", "[k]", "v"},     {"s", "a\nb", "v"},
        {"", "k", "v"},           {"a\nb", "k", "v"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE((c.Section + "/" + c.Key + "=" + c.Value).toStdString());
        plat::TIniFile ini(WriteFile(before));

        EXPECT_FALSE(ini.WriteString(c.Section, c.Key, c.Value));

        EXPECT_EQ(FileBytes(), before);
        // The refusal must leave the values in memory alone too, not just the file.
        EXPECT_EQ(ini.ReadString("s", "k", ""), "1");
    }
}

TEST_F(TIniFileTest, a_missing_file_reads_as_defaults_and_is_not_created)
{
    const plat::TIniFile ini(FFileName);

    EXPECT_EQ(ini.ReadString("Dev", "Developer", "def"), "def");
    EXPECT_TRUE(ini.ReadBool("Dev", "AllowUpdate", true));
    EXPECT_EQ(ini.ReadSections(), QStringList());

    EXPECT_FALSE(QFile::exists(FFileName));
}

TEST_F(TIniFileTest, writes_wait_for_update_file_when_asked_to)
{
    plat::TIniFile ini(WriteFile("[s]\nk=1\n"), plat::TIniUpdate::OnRequest);

    EXPECT_TRUE(ini.WriteString("s", "k", "2"));
    // The change is visible to reads at once but reaches the disk with UpdateFile.
    EXPECT_EQ(FileBytes(), QByteArray("[s]\nk=1\n"));
    EXPECT_EQ(ini.ReadString("s", "k", ""), "2");

    EXPECT_TRUE(ini.UpdateFile());
    EXPECT_EQ(FileBytes(), QByteArray("[s]\nk=2\n"));
}

TEST_F(TIniFileTest, failures_to_write_are_reported_and_unreadable_files_kept)
{
    plat::TIniFile missingFolder(FFileName + ".d/sub/x.ini");
    // A folder at the ini file's own path makes opening it as a file fail.
    QDir().mkpath(FFileName);
    plat::TIniFile unreadable(FFileName);

    EXPECT_FALSE(missingFolder.WriteString("s", "k", "v"));
    EXPECT_FALSE(unreadable.WriteString("s", "k", "v"));
    // The failed write is reported, yet the new value stays in memory and later reads see it.
    EXPECT_EQ(unreadable.ReadString("s", "k", "def"), "v");
    EXPECT_TRUE(QFileInfo(FFileName).isDir());
}

TEST_F(TIniFileTest, a_short_write_is_a_failure_and_leaves_the_file_as_it_was)
{
    plat::TIniFile ini(WriteFile("[s]\nk=1\n"), plat::TIniUpdate::OnRequest);
    // More than a file buffer holds, so that the bytes go to the disk at once.
    ini.WriteString("s", "k", QString(64 * 1024, u'x'));

    bool written = true;
    {
        // The inner block ends the limit's life before the file is read back and the update is
        // tried again.
        const quilltest::TFileSizeLimit limit(4096);
        written = ini.UpdateFile();
    }

    EXPECT_FALSE(written);
    EXPECT_EQ(FileBytes(), QByteArray("[s]\nk=1\n"));
    // The change is still pending after the failure, so a second call completes it. The size is
    // 65536 characters plus 7 bytes for "[s]", "k=" and two line ends.
    EXPECT_TRUE(ini.UpdateFile());
    EXPECT_EQ(FileBytes().size(), 64 * 1024 + 7);
}
