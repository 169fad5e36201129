#include "OrviUpdateCmdExecutor.h"

#include "OrviAppHabit.h"
#include "ProcessLog.h"
#include "QuillTest.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

class OrviUpdateCmdExecutorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QFile::remove(TOrviAppHabit::FileName());
        QFile::remove(TOrviUpdateCmdExecutor::CmdFileName());
    }
    void TearDown() override
    {
        SetFolderLocked(false);
        QFile::remove(TOrviUpdateCmdExecutor::CmdFileName());
        QFile::remove(TOrviAppHabit::FileName());
    }

    static QString Folder() { return QFileInfo(TOrviUpdateCmdExecutor::CmdFileName()).path(); }
    // No entry of the folder can be removed, its files can still be written:
    // without write access, or, for the super-user, immutable.
    static bool SetFolderLocked(bool ALocked)
    {
        if (::geteuid() != 0)
            return QFile::setPermissions(Folder(), QFile::ReadOwner | QFile::ExeOwner
                                                       | (ALocked ? QFile::Permissions() : QFile::WriteOwner));
        const int folder = ::open(QFile::encodeName(Folder()).constData(), O_RDONLY | O_DIRECTORY);
        int flags = 0;
        const bool locked = folder >= 0 && ::ioctl(folder, FS_IOC_GETFLAGS, &flags) == 0
                            && ((flags = ALocked ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL), true)
                            && ::ioctl(folder, FS_IOC_SETFLAGS, &flags) == 0;
        if (folder >= 0)
            ::close(folder);
        return locked;
    }
    static void WriteCmd(const QByteArray &AText) { quilltest::WriteFileBytes(TOrviUpdateCmdExecutor::CmdFileName(), AText); }
    static QByteArray AppIni() { return QFile::exists(TOrviAppHabit::FileName()) ? quilltest::ReadFileBytes(TOrviAppHabit::FileName()) : QByteArray(); }
};

} // namespace

TEST_F(OrviUpdateCmdExecutorTest, the_browser_settings_it_names_are_written_once_and_the_file_goes)
{
    WriteCmd(R"({"broswer":{"ShowAddressTool":false}})");

    TOrviUpdateCmdExecutor::Execute();

    EXPECT_FALSE(TOrviAppHabit::IsShowSetShowAddressTool());
    EXPECT_FALSE(AppIni().contains("ShowLoadUrl"));
    EXPECT_FALSE(QFile::exists(TOrviUpdateCmdExecutor::CmdFileName()));

    TOrviAppHabit::SetShowAddressTool(true);
    TOrviUpdateCmdExecutor::Execute();
    EXPECT_TRUE(TOrviAppHabit::IsShowSetShowAddressTool());
}

TEST_F(OrviUpdateCmdExecutorTest, an_expired_file_goes_unapplied_and_a_file_that_is_no_object_is_logged)
{
    const quilltest::TProcessLog log(2);
    WriteCmd(R"({"isExpired":true,"broswer":{"ShowAddressTool":false,"ShowLoadUrl":false}})");

    TOrviUpdateCmdExecutor::Execute();

    EXPECT_EQ(AppIni(), QByteArray());
    EXPECT_FALSE(QFile::exists(TOrviUpdateCmdExecutor::CmdFileName()));
    EXPECT_FALSE(log.Text().contains("执行更新命令文件"));

    const QString logged = "执行更新命令文件" + TOrviUpdateCmdExecutor::CmdFileName() + "出错! 请检查";
    int count = 0;
    for (const QByteArray &text : {QByteArray("{broken"), QByteArray("[1]"), QByteArray()}) {
        SCOPED_TRACE(text.toStdString());
        WriteCmd(text);

        TOrviUpdateCmdExecutor::Execute();

        EXPECT_FALSE(QFile::exists(TOrviUpdateCmdExecutor::CmdFileName()));
        EXPECT_EQ(log.Text().count(logged), ++count);
    }
}

TEST_F(OrviUpdateCmdExecutorTest, a_file_that_cannot_be_removed_is_marked_expired_and_never_applied_again)
{
    const quilltest::TProcessLog log(2);
    WriteCmd(R"({"broswer":{"ShowLoadUrl":false}})");
    if (!SetFolderLocked(true))
        GTEST_SKIP() << "the folder's entries cannot be made irremovable here";

    TOrviUpdateCmdExecutor::Execute();

    EXPECT_FALSE(TOrviAppHabit::IsShowLoadUrl());
    EXPECT_EQ(quilltest::ReadFileBytes(TOrviUpdateCmdExecutor::CmdFileName()),
              R"({"broswer":{"ShowLoadUrl":false},"isExpired":true})");
    EXPECT_TRUE(log.Text().contains("删除更新命令文件" + TOrviUpdateCmdExecutor::CmdFileName() + "出错!请注意"));

    TOrviAppHabit::SetShowLoadUrl(true);
    TOrviUpdateCmdExecutor::Execute();
    EXPECT_TRUE(TOrviAppHabit::IsShowLoadUrl());
}

TEST_F(OrviUpdateCmdExecutorTest, a_package_folder_with_commands_replaces_the_file_and_one_without_leaves_it)
{
    const QString package = quilltest::MakeEmptyTempDir("package");
    WriteCmd("old");

    TOrviUpdateCmdExecutor::SaveFromPath(package);
    EXPECT_EQ(quilltest::ReadFileBytes(TOrviUpdateCmdExecutor::CmdFileName()), "old");

    quilltest::WriteFileBytes(package + "cmd.json", "new");
    TOrviUpdateCmdExecutor::SaveFromPath(package);
    EXPECT_EQ(quilltest::ReadFileBytes(TOrviUpdateCmdExecutor::CmdFileName()), "new");
}
