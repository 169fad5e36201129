#include "OrviFileUtils.h"

#include "OrviException.h"

#include "QuillTest.h"

#include <gtest/gtest.h>

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>

namespace {

QString WriteFile(const QString &APath, const QByteArray &AContent)
{
    QFile file(APath);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(AContent);
    return APath;
}

QString ReadFile(const QString &APath)
{
    QFile file(APath);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A program that writes its working folder and its arguments, one a line.
QString MakeEchoProgram(const QString &AFolder)
{
    const QString path = WriteFile(AFolder + "echo-args", "#!/bin/sh\npwd > \"$0.out\"\nprintf '%s\\n' \"$@\" >> \"$0.out\"\n");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

} // namespace

TEST(OrviFileUtils, programs_start_without_a_shell_in_their_own_folder)
{
    const QString folder = quilltest::MakeTempDir("shell-run");
    const QString program = MakeEchoProgram(folder);
    const QString before = QDir::currentPath();
    QDir::setCurrent(quilltest::MakeTempDir("shell-elsewhere"));

    const bool started = ShellExecuteWait(program, R"(one "two words" ;touch${IFS}hacked $(id))", TOrviWait::Wait);
    QDir::setCurrent(before);

    EXPECT_TRUE(started);
    EXPECT_EQ(ReadFile(program + ".out"),
              QDir(folder).canonicalPath() + "\none\ntwo words\n;touch${IFS}hacked\n$(id)\n");
    EXPECT_FALSE(QFile::exists(folder + "hacked"));
}

TEST(OrviFileUtils, a_missing_program_is_reported)
{
    const QString missing = quilltest::TempRoot() + "/no-such-program";

    EXPECT_FALSE(ShellExecuteWait(missing, QString(), TOrviWait::Wait));
    EXPECT_FALSE(ShellExecuteWait(missing, QString(), TOrviWait::NoWait));
    EXPECT_THROW(ShellOpen(missing, "x"), EOrviException);
}

TEST(OrviFileUtils, modified_time_is_a_local_day_serial_in_even_seconds)
{
    const QString path = WriteFile(quilltest::MakeTempDir("mtime") + "f.txt", "x");
    QFile file(path);
    file.open(QIODevice::ReadWrite);
    const QDateTime written(QDate(2024, 3, 1), QTime(12, 0, 7, 500));
    ASSERT_TRUE(file.setFileTime(written, QFileDevice::FileModificationTime));
    file.close();

    const double serial = GetFileModifiedTime(path);

    // 2024-03-01 is day 45352; 12:00:06 is 43206 seconds into it.
    EXPECT_DOUBLE_EQ(serial, 45352 + 43206 / 86400.0);
    EXPECT_GT(GetFileModifiedTime(path + ".missing"), 45352);
}

TEST(OrviFileUtils, file_extension_is_replaced_after_the_last_separator)
{
    const struct {
        QString Name, Expected;
    } cases[] = {
        {"a/b.txt", "a/b.csv"},
        {"a.d/b", "a.d/b.csv"},
        {"a.d\\b", "a.d\\b.csv"},
        {"c:name", "c:name.csv"},
        {"x.tar.gz", "x.tar.csv"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name.toStdString());
        EXPECT_EQ(ReplaceFileExt(c.Name, ".csv"), c.Expected);
    }
    EXPECT_EQ(SlashToBackslash("a/b/c"), "a\\b\\c");
}

TEST(OrviFileUtils, paths_combine_and_folders_are_made)
{
    const QString root = quilltest::MakeTempDir("force");

    const QString made = ForceFileDir(root + "one\\two/file.txt");

    EXPECT_EQ(made, root + "one/two/file.txt");
    EXPECT_TRUE(QDir(root + "one/two").exists());
    EXPECT_EQ(CombinePath("/a/b/", "../c/./d.txt"), "/a/c/d.txt");
    EXPECT_EQ(CombinePath("/a/b", "\\x\\y"), "/x/y");
    EXPECT_EQ(GetAppDataFolder(), qEnvironmentVariable("XDG_DATA_HOME"));
}

TEST(OrviFileUtils, a_folder_that_cannot_be_made_raises_its_name)
{
    const QString blocker = WriteFile(quilltest::MakeTempDir("blocked") + "plain-file", "x");

    try {
        ForceFileDir(blocker + "/sub/file.txt");
        FAIL() << "no exception";
    } catch (const EOrviException &E) {
        EXPECT_EQ(E.Message(), "创建目录[" + blocker + "/sub]时出错");
    }
}
