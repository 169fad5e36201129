#include "spFiles.h"

#include "Folders.h"
#include "QuillTest.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace {

void WriteBytes(const QString &AFileName, const QByteArray &ABytes)
{
    QDir().mkpath(QFileInfo(AFileName).path());
    QFile file(AFileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(ABytes);
}

} // namespace

TEST(TspFiles, version_texts_fill_fields_in_order)
{
    struct Case {
        const char *text, *expected;
    };
    const Case cases[] = {
        {"1.2", "1.2.0.0"},
        {" 3 . x . 5", "3.5.0.0"},
        {"1.2.3.4.5", "1.2.3.4"},
        {"", "65535.65535.65535.65535"},
        {"x.y", "65535.65535.65535.65535"},
        {"65537.1", "1.1.0.0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);

        EXPECT_EQ(TspFiles::VersionToStr(TspFiles::StrToVersion(c.text)), QString(c.expected));
    }
    EXPECT_FALSE(TspFiles::IsValidFileVersion(TspFiles::StrToVersion("")));
    EXPECT_FALSE(TspFiles::IsValidFileVersion({1, 2, 65535, 0}));
    EXPECT_TRUE(TspFiles::IsValidFileVersion(TspFiles::StrToVersion("0")));
}

TEST(TspFiles, file_version_is_found_in_our_programs_only)
{
    const QString dir = quilltest::MakeEmptyTempDir("fileversion");
    WriteBytes(dir + "plain.bin", QByteArray(4096, 'x'));
    // Put together at run time: the tag must not appear in this test program.
    const QByteArray tag = QByteArray("\x01QuillFile") + "Version:";
    WriteBytes(dir + "tagged.bin", "junk" + tag + '\0' + "more" + tag + "2.3.4.5" + '\0' + "tail");

    EXPECT_EQ(TspFiles::GetFileVersion(plat::ProgramFileName()), TspFiles::StrToVersion(QUILL_VERSION));
    EXPECT_EQ(TspFiles::VersionToStr(TspFiles::GetFileVersion(dir + "tagged.bin")), "2.3.4.5");
    EXPECT_FALSE(TspFiles::IsValidFileVersion(TspFiles::GetFileVersion(dir + "plain.bin")));
    EXPECT_FALSE(TspFiles::IsValidFileVersion(TspFiles::GetFileVersion(dir + "missing.bin")));
}

TEST(TspFiles, empty_text_file_is_just_the_byte_order_mark)
{
    const QString fileName = quilltest::TempRoot() + "/text/sub/empty.txt";

    ASSERT_TRUE(TspFiles::StrToFile("", fileName));

    EXPECT_EQ(quilltest::ReadFileBytes(fileName), QByteArray("\xEF\xBB\xBF"));
    EXPECT_EQ(TspFiles::FileToStr(fileName), QString(""));
    EXPECT_EQ(TspFiles::GetFileSize(fileName), 3u);
}

TEST(TspFiles, text_files_are_decoded_by_their_byte_order_mark)
{
    const QString dir = quilltest::MakeEmptyTempDir("decode");
    struct Case {
        const char *name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"utf8", QByteArray("\xEF\xBB\xBF") + QString("栖格a").toUtf8()},
        {"utf16le", QByteArray("\xFF\xFE\x16\x68\x3C\x68\x61\x00", 8)},
        {"utf16be", QByteArray("\xFE\xFF\x68\x16\x68\x3C\x00\x61", 8)},
        {"gbk", QByteArray("\xC6\xDC\xB8\xF1\x61")}, // no mark: the ANSI code page
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(dir + c.name, c.bytes);

        EXPECT_EQ(TspFiles::FileToStr(dir + c.name), QString("栖格a"));
    }
    EXPECT_EQ(TspFiles::FileToStr(dir + "missing", "fallback"), QString("fallback"));
}

TEST(TspFiles, text_round_trips_through_a_file)
{
    const QString fileName = quilltest::TempRoot() + "/text/round.txt";

    ASSERT_TRUE(TspFiles::StrToFile("第一行\r\nline 2", fileName));

    EXPECT_EQ(TspFiles::FileToStr(fileName), QString("第一行\r\nline 2"));
    EXPECT_FALSE(TspFiles::StrToFile("x", "relative-folder/file.txt"));
    EXPECT_FALSE(QFile::exists("relative-folder/file.txt"));
}

TEST(TspFiles, copy_file_respects_fail_if_exists_and_same_path)
{
    const QString dir = quilltest::MakeEmptyTempDir("copy");
    WriteBytes(dir + "src.txt", "new");
    WriteBytes(dir + "dst.txt", "old");

    EXPECT_TRUE(TspFiles::CopyFile(dir + "src.txt", dir + "./src.txt", false));
    EXPECT_FALSE(TspFiles::CopyFile(dir + "src.txt", dir + "dst.txt", true));
    EXPECT_EQ(quilltest::ReadFileBytes(dir + "dst.txt"), "old");
    EXPECT_TRUE(TspFiles::CopyFile(dir + "src.txt", dir + "dst.txt", false));
    EXPECT_EQ(quilltest::ReadFileBytes(dir + "dst.txt"), "new");
    EXPECT_TRUE(TspFiles::CopyFile(dir + "src.txt", dir + "made/deeper/dst.txt", true));
    EXPECT_EQ(quilltest::ReadFileBytes(dir + "made/deeper/dst.txt"), "new");
    EXPECT_FALSE(TspFiles::CopyFile(dir + "missing.txt", dir + "dst.txt", false));
    EXPECT_EQ(quilltest::ReadFileBytes(dir + "dst.txt"), "new");
}

TEST(TspFiles, copy_file_treats_other_letter_case_as_another_file)
{
    const QString dir = quilltest::MakeEmptyTempDir("copycase");
    WriteBytes(dir + "a.txt", "content");

    EXPECT_TRUE(TspFiles::CopyFile(dir + "a.txt", dir + "A.TXT", true));

    EXPECT_EQ(quilltest::ReadFileBytes(dir + "A.TXT"), "content");
}

TEST(TspFiles, copy_files_copies_the_whole_tree)
{
    const QString source = quilltest::MakeEmptyTempDir("tree-src");
    WriteBytes(source + "a.txt", "a");
    WriteBytes(source + "sub/b.txt", "b");
    QDir().mkpath(source + "empty");
    const QString dest = quilltest::TempRoot() + "/tree-dst";

    EXPECT_TRUE(TspFiles::CopyFiles(source, dest));

    EXPECT_EQ(quilltest::ReadFileBytes(dest + "/a.txt"), "a");
    EXPECT_EQ(quilltest::ReadFileBytes(dest + "/sub/b.txt"), "b");
    EXPECT_TRUE(QFileInfo(dest + "/empty").isDir());
    EXPECT_FALSE(TspFiles::CopyFiles(source + "a.txt", dest));
}

TEST(TspFiles, removing_reports_missing_paths_as_asked)
{
    const QString dir = quilltest::MakeEmptyTempDir("remove");
    WriteBytes(dir + "f.txt", "x");
    QDir().mkpath(dir + "full/inner");

    EXPECT_TRUE(TspFiles::RemoveFile(dir + "missing"));
    EXPECT_TRUE(TspFiles::RemoveFile(dir + "f.txt"));
    EXPECT_FALSE(QFileInfo::exists(dir + "f.txt"));
    EXPECT_TRUE(TspFiles::RemoveFileOrDir(dir + "missing", false));
    EXPECT_FALSE(TspFiles::RemoveFileOrDir(dir + "missing", true));
    EXPECT_FALSE(TspFiles::RemoveFileOrDir(dir + "full", true));
    EXPECT_TRUE(TspFiles::RemoveFileOrDir(dir + "full/inner", true));
}

TEST(TspFiles, remove_empty_dir_removes_trees_without_files_only)
{
    const QString empty = quilltest::MakeEmptyTempDir("rmempty");
    QDir().mkpath(empty + "a/b/c");
    const QString kept = quilltest::MakeEmptyTempDir("rmkept");
    QDir().mkpath(kept + "a/b");
    WriteBytes(kept + "a/f.txt", "x");

    TspFiles::RemoveEmptyDir(empty);
    TspFiles::RemoveEmptyDir(kept);

    EXPECT_FALSE(QFileInfo::exists(empty));
    EXPECT_TRUE(QFileInfo::exists(kept + "a/b"));
}

TEST(TspFiles, file_masks_ignore_case_and_take_sets)
{
    const QString dir = quilltest::MakeEmptyTempDir("masks");
    for (const char *name : {"a1.TXT", "b2.txt", "c3.log", "sub/d4.txt"})
        WriteBytes(dir + name, "x");
    struct Case {
        const char *mask;
        QStringList flat, deep;
    };
    const Case cases[] = {
        {"*.txt", {"a1.TXT", "b2.txt"}, {"a1.TXT", "b2.txt", "sub/d4.txt"}},
        {"[ab]?.*", {"a1.TXT", "b2.txt"}, {"a1.TXT", "b2.txt"}},
        {"*.*", {"a1.TXT", "b2.txt", "c3.log"}, {"a1.TXT", "b2.txt", "c3.log", "sub/d4.txt"}},
    };
    const auto relative = [&](QStringList AFiles) {
        for (QString &file : AFiles)
            file.remove(0, dir.size());
        AFiles.sort();
        return AFiles;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mask);
        QStringList flat;
        QStringList deep;

        TspFiles::GetFiles(&flat, dir, c.mask);
        TspFiles::GetAllFiles(&deep, dir, c.mask);

        EXPECT_EQ(relative(flat), c.flat);
        EXPECT_EQ(relative(deep), c.deep);
    }
    TspFiles::GetFiles(nullptr, dir, "*");
}

TEST(TspFiles, link_file_starts_its_program_in_the_program_folder)
{
    const QString dir = quilltest::MakeEmptyTempDir("link with blank");
    WriteBytes(dir + "prog", "x");

    TspFiles::CreateLinkFile(dir + "prog", dir + "prog.desktop", "栖格企业浏览器");
    TspFiles::CreateLinkFile(dir + "missing", dir + "missing.desktop", "x");

    const QString entry = QString::fromUtf8(quilltest::ReadFileBytes(dir + "prog.desktop"));
    EXPECT_TRUE(entry.contains("Name=栖格企业浏览器\n"));
    EXPECT_TRUE(entry.contains("Exec=\"" + dir + "prog\"\n"));
    EXPECT_TRUE(entry.contains("Path=" + dir.chopped(1) + "\n"));
    EXPECT_FALSE(QFileInfo::exists(dir + "missing.desktop"));
}
