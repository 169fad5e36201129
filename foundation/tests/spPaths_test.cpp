/*
 * Checks path, size and folder helpers: the pure text functions through tables of cases, the
 * others on real folders below a temporary root. Tests that change files mostly build their own
 * small tree first, call one helper, and then look at the disk as well as at the result. The
 * temporary folder names already end in a slash, so file names are appended directly, while the
 * root itself has none.
 */
#include "spPaths.h"

#include "Folders.h"
#include "QuillTest.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <limits>

namespace {

// Creates missing parent folders too, so "sub/b.txt" needs no preparation. A failed ASSERT leaves
// only this helper, and the calling test goes on.
void Touch(const QString &AFileName, const QByteArray &AContent = "x")
{
    QDir().mkpath(QFileInfo(AFileName).path());
    QFile file(AFileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(AContent);
}

} // namespace

TEST(TspPaths, absolute_path_applies_dots_against_the_base)
{
    struct Case {
        const char *base, *relative, *expected;
    };
    // A relative part that starts with a slash replaces the base, and surplus ".." steps stop at
    // the root. Backslashes count as separators, and a closing slash in the relative part
    // survives. With the base "/" or an empty one the relative part is returned untouched, so
    // "x/../y" keeps its dots.
    const Case cases[] = {
        {"/a/b/", "../c/d.txt", "/a/c/d.txt"},
        {"/a", "d.txt", "/a/d.txt"},
        {"/a", "b/./c/", "/a/b/c/"},
        {"/a/b", "", "/a/b"},
        {"/", "x/../y", "x/../y"},
        {"", "x/y", "x/y"},
        {"/a/b/c", "/x/y", "/x/y"},
        {"/a/b", "../../../x", "/x"},
        {"/a/b", "./c//d/..", "/a/b/c"},
        {"\\a\\b\\", "..\\c\\d.txt", "/a/c/d.txt"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.base) + " + " + c.relative);

        EXPECT_EQ(TspPaths::GetAbsolutePath(c.base, c.relative), QString(c.expected));
    }
}

TEST(TspPaths, space_sizes_round_to_hundredths_and_drop_zero_fractions)
{
    struct Case {
        std::int64_t size;
        const char *expected;
    };
    // 1075 / 1024 is 1.0498, which gives 1.05K. A fraction that is not zero keeps both digits, as
    // in 1.50K. G is the largest unit, so the highest 64-bit value, just under 2^63, rounds to
    // 8589934592G.
    const Case cases[] = {
        {0, "0B"},
        {1023, "1023B"},
        {1024, "1K"},
        {1536, "1.50K"},
        {1075, "1.05K"},
        {1048576, "1M"},
        {1073741824, "1G"},
        {5 * 1073741824LL + 536870912, "5.50G"},
        {1152, "1.12K"}, // 1.125: a tie goes to the even hundredth
        {1408, "1.38K"}, // 1.375
        {std::numeric_limits<std::int64_t>::max(), "8589934592G"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.size);

        EXPECT_EQ(TspPaths::SpaceSizeToStr(c.size), QString(c.expected));
    }
}

TEST(TspPaths, missing_folders_count_as_empty_and_read_only)
{
    const QString missing = quilltest::TempRoot() + "/no/such/folder";

    EXPECT_TRUE(TspPaths::IsEmptyDir(missing));
    EXPECT_TRUE(TspPaths::IsEmptyFiles(missing));
    EXPECT_TRUE(TspPaths::IsReadOnly(missing));
    // Cleaning succeeds here because there is nothing left to remove.
    EXPECT_TRUE(TspPaths::CleanEmptyDir(missing));
    EXPECT_TRUE(TspPaths::CleanDir(missing, true));
}

TEST(TspPaths, empty_files_ignores_empty_subfolders_but_not_files)
{
    const QString dir = quilltest::MakeEmptyTempDir("emptyfiles");
    QDir().mkpath(dir + "a/b");

    // The first check looks for files through the whole tree, while the second already counts the
    // subfolder "a" as content.
    EXPECT_TRUE(TspPaths::IsEmptyFiles(dir));
    EXPECT_FALSE(TspPaths::IsEmptyDir(dir));

    Touch(dir + "a/b/f.txt");
    EXPECT_FALSE(TspPaths::IsEmptyFiles(dir));
}

TEST(TspPaths, clean_empty_dir_removes_empty_subtrees_and_keeps_files)
{
    const QString dir = quilltest::MakeEmptyTempDir("cleanempty");
    Touch(dir + "keep.txt");
    QDir().mkpath(dir + "empty/deeper");

    // False because keep.txt prevents the folder itself from going; the empty branch beside it is
    // still removed.
    EXPECT_FALSE(TspPaths::CleanEmptyDir(dir));

    EXPECT_FALSE(QFileInfo::exists(dir + "empty"));
    EXPECT_TRUE(QFileInfo::exists(dir + "keep.txt"));
}

TEST(TspPaths, clean_dir_removes_the_tree_but_never_follows_links)
{
    const QString outside = quilltest::MakeEmptyTempDir("outside");
    Touch(outside + "precious.txt");
    const QString dir = quilltest::MakeEmptyTempDir("cleandir");
    Touch(dir + "a.txt");
    Touch(dir + "sub/b.txt");
    // The link leads out of the tree. A removal that descended through it would delete
    // precious.txt, so only the link itself may go.
    ASSERT_TRUE(QFile::link(outside, dir + "sub/link"));

    EXPECT_TRUE(TspPaths::CleanDir(dir, true));

    EXPECT_FALSE(QFileInfo::exists(dir));
    EXPECT_TRUE(QFileInfo::exists(outside + "precious.txt"));
}

TEST(TspPaths, clean_dir_without_subfolders_keeps_the_folders)
{
    const QString dir = quilltest::MakeEmptyTempDir("cleanflat");
    Touch(dir + "a.txt");
    Touch(dir + "sub/b.txt");

    // Without subfolders only the files directly in the folder are deleted, and dir itself stays.
    EXPECT_TRUE(TspPaths::CleanDir(dir, false));

    EXPECT_FALSE(QFileInfo::exists(dir + "a.txt"));
    EXPECT_TRUE(QFileInfo::exists(dir + "sub/b.txt"));
}

TEST(TspPaths, create_path_makes_every_level_and_refuses_relative_paths)
{
    const QString dir = quilltest::TempRoot() + "/create/one/two";

    EXPECT_TRUE(TspPaths::CreatePath(dir));
    EXPECT_TRUE(QFileInfo(dir).isDir());
    EXPECT_FALSE(TspPaths::CreatePath(QString()));
    EXPECT_FALSE(TspPaths::CreatePath("relative/path"));

    // A plain file in the middle of the path: no folder can be made below it, so the call must
    // fail.
    Touch(quilltest::TempRoot() + "/create/file");
    EXPECT_FALSE(TspPaths::CreatePath(quilltest::TempRoot() + "/create/file/below"));
}

TEST(TspPaths, read_only_probe_leaves_nothing_behind)
{
    const QString dir = quilltest::MakeEmptyTempDir("probe");

    EXPECT_FALSE(TspPaths::IsReadOnly(dir));

    // If the check finds its answer by trying a write, no trace of that may remain.
    EXPECT_TRUE(TspPaths::IsEmptyDir(dir));
}

TEST(TspPaths, search_path_finds_the_first_folder_holding_the_file)
{
    const QString dir = quilltest::MakeEmptyTempDir("search");
    Touch(dir + "x/y/target.ini");

    // The name is passed with its leading slash and the folder comes back without a closing one,
    // so the two join directly into a full path.
    EXPECT_EQ(TspPaths::SearchPath(dir, "/target.ini"), dir + "x/y");
    EXPECT_EQ(TspPaths::SearchPath(dir, "/absent.ini"), QString());
}

TEST(TspPaths, higher_version_file_sorts_as_text_not_as_version)
{
    const QString dir = quilltest::MakeEmptyTempDir("versions");
    Touch(dir + "v10.exe");
    Touch(dir + "V9.EXE");
    Touch(dir + "v99.txt");

    // Compared as text with case ignored, "v9" beats "v10" because '9' is greater than '1'. A
    // case-sensitive comparison would pick v10.exe, since 'V' sorts before 'v'. v99.txt would sort
    // highest but does not match the mask.
    EXPECT_EQ(TspPaths::GetHigherVersionFile(dir, "v*.exe"), dir + "V9.EXE");
    EXPECT_EQ(TspPaths::GetHigherVersionFile(dir, "*.dll"), QString());
    EXPECT_EQ(TspPaths::GetHigherVersionFile(dir + "missing", "*"), QString());
}

TEST(TspPaths, temp_path_gets_its_subfolder)
{
    const QString temp = plat::FolderPath(plat::TFolder::Temp);

    EXPECT_EQ(TspPaths::GetSysTempPath("Quill\\Sub"), temp + "Quill/Sub/");
    EXPECT_TRUE(QFileInfo(temp + "Quill/Sub").isDir());
}

TEST(TspPaths, space_checks_need_an_absolute_path_and_room)
{
    const QString dir = quilltest::TempRoot();
    const std::int64_t huge = std::numeric_limits<std::int64_t>::max();

    EXPECT_TRUE(TspPaths::EnoughSpace(dir, 0));
    // A folder that does not exist yet still gets an answer, so room can be checked before it is
    // created.
    EXPECT_TRUE(TspPaths::EnoughSpace(dir + "/not/yet/made", 1));
    EXPECT_FALSE(TspPaths::EnoughSpace(dir, huge));
    EXPECT_FALSE(TspPaths::EnoughSpace("relative", 0));
    EXPECT_FALSE(TspPaths::CheckDiskSpace(dir, huge));
    EXPECT_TRUE(TspPaths::CheckDiskSpace(dir, 0));
}

TEST(TspPaths, idle_drive_falls_back_to_the_all_users_folder)
{
    // No drive has this much room, which forces the fallback.
    const QString place = TspPaths::GetIdleDrive(std::numeric_limits<std::int64_t>::max());

    EXPECT_EQ(place, plat::SpecialFolderPath(plat::CSIDL_COMMON_APPDATA));
}
