#include "OrviDevHabit.h"

#include "OrviPath.h"
#include "QuillTest.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace {

class TOrviDevHabitFile : public ::testing::Test
{
protected:
    void SetUp() override { QDir(DevFolder()).removeRecursively(); }
    void TearDown() override { QDir(DevFolder()).removeRecursively(); }

    static QString DevFolder() { return QFileInfo(TOrviDevHabit::DevIniFileName()).path(); }

    static void Write(const QByteArray &ALines)
    {
        QDir().mkpath(DevFolder());
        QFile file(TOrviDevHabit::DevIniFileName());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Dev]\r\n" + ALines);
    }

    static QByteArray Read()
    {
        QFile file(TOrviDevHabit::DevIniFileName());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

} // namespace

TEST_F(TOrviDevHabitFile, without_the_file_every_switch_has_its_default_and_nothing_is_created)
{
    EXPECT_TRUE(TOrviDevHabit::GetAllowUpdate());
    EXPECT_TRUE(TOrviDevHabit::GetAllowLoadFormListHabit());
    EXPECT_FALSE(TOrviDevHabit::GetAllowLoadTempDataHabit());
    EXPECT_FALSE(TOrviDevHabit::GetIsDeveloper());
    EXPECT_EQ(TOrviDevHabit::GetLogLevel(), 0);
    EXPECT_FALSE(TOrviDevHabit::IsClientReleaseUser());

    EXPECT_FALSE(QDir(DevFolder()).exists());
    EXPECT_EQ(TOrviDevHabit::DevIniFileName(), TOrviPath::GetPathObj().PlatformDataPath() + "Dev/Dev.ini");
}

TEST_F(TOrviDevHabitFile, switches_are_integers_or_yes_true_no_false_and_anything_else_reads_as_the_default)
{
    struct TCase
    {
        QByteArray Line;
        bool (*Get)();
        bool Expected;
    } cases[] = {
        {"Developer=yes", TOrviDevHabit::GetIsDeveloper, true},
        {"Developer=YES", TOrviDevHabit::GetIsDeveloper, true},
        {"Developer=True", TOrviDevHabit::GetIsDeveloper, true},
        {"Developer=1", TOrviDevHabit::GetIsDeveloper, true},
        {"Developer=2", TOrviDevHabit::GetIsDeveloper, true},
        {"Developer=maybe", TOrviDevHabit::GetIsDeveloper, false},
        {"AllowUpdate=0", TOrviDevHabit::GetAllowUpdate, false},
        {"AllowUpdate=No", TOrviDevHabit::GetAllowUpdate, false},
        {"AllowUpdate=FALSE", TOrviDevHabit::GetAllowUpdate, false},
        {"AllowUpdate=maybe", TOrviDevHabit::GetAllowUpdate, true},
        {"AllowUpdate=true", TOrviDevHabit::GetAllowUpdate, true},
        {"AllowLoadTempHabit=1", TOrviDevHabit::GetAllowLoadTempDataHabit, true},
        {"AllowLoadFormListHabit=0", TOrviDevHabit::GetAllowLoadFormListHabit, false},
        {"ClientUser=1", TOrviDevHabit::IsClientReleaseUser, true},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Line.toStdString());
        Write(c.Line);
        EXPECT_EQ(c.Get(), c.Expected);
    }
    Write("LogLevel=24");
    EXPECT_EQ(TOrviDevHabit::GetLogLevel(), 24);
    Write("LogLevel=all");
    EXPECT_EQ(TOrviDevHabit::GetLogLevel(), 0);
}

TEST_F(TOrviDevHabitFile, a_hand_edit_is_seen_by_the_next_query)
{
    TOrviDevHabit::SetIsDeveloper(false);
    ASSERT_FALSE(TOrviDevHabit::GetIsDeveloper());

    Write("Developer=1\r\nLogLevel=31");

    EXPECT_TRUE(TOrviDevHabit::GetIsDeveloper());
    EXPECT_EQ(TOrviDevHabit::GetLogLevel(), 31);
}

TEST_F(TOrviDevHabitFile, writers_create_the_file_and_store_booleans_as_numbers)
{
    TOrviDevHabit::SetIsDeveloper(true);
    TOrviDevHabit::SetAllowUpdate(false);
    TOrviDevHabit::SetLogLevel(8);
    TOrviDevHabit::SetIsClientReleaseUser(true);

    const QByteArray text = Read();
    EXPECT_TRUE(text.contains("[Dev]"));
    for (const char *line : {"Developer=1", "AllowUpdate=0", "LogLevel=8", "ClientUser=1"}) {
        SCOPED_TRACE(line);
        EXPECT_TRUE(text.contains(line));
    }
    EXPECT_TRUE(TOrviDevHabit::GetIsDeveloper());
    EXPECT_FALSE(TOrviDevHabit::GetAllowUpdate());
    EXPECT_EQ(TOrviDevHabit::GetLogLevel(), 8);
}
