#include "OrviUpdateRole.h"

#include "OrviPath.h"
#include "OrviUpdateCmdExecutor.h"
#include "ProcessLog.h"
#include "UpdateTestBed.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>

using updatetest::TDialogAnswerer;
using updatetest::UpdateTest;

namespace {

// The update role run in this process against a program folder of the
// test, the package coming from the suite's TLS server.
class OrviUpdateRoleTest : public UpdateTest
{
protected:
    void SetUp() override
    {
        UpdateTest::SetUp();
        Target = Folder + "target/";
        QDir().mkpath(Target);
        ASSERT_TRUE(QFile::copy(Fixture("raw/quillgrid"), Target + "quillgrid"));
        Temp = quilltest::MakeEmptyTempDir(QString("updater-") + testing::UnitTest::GetInstance()->current_test_info()->name());
    }

    TOrviUpdateOrder Order(const QString &AUrl, const QString &AVersion = "2.1.1.400") const
    {
        return {Target + "quillgrid", AUrl, AVersion, "https://server.example/app/", QString(), Temp + "OrviUpdate.temp"};
    }

    // Nothing of the package left behind, nothing beside the target.
    void ExpectNothingWritten() const
    {
        EXPECT_EQ(QDir(Target).entryList(QDir::Files | QDir::Hidden), QStringList{"quillgrid"});
        EXPECT_FALSE(QFile::exists(Temp + "OrviUpdate.temp"));
        EXPECT_TRUE(QDir(TOrviPath::GetPathObj().GetUnzipPath()).isEmpty());
    }

    QString Target;
    QString Temp;
};

} // namespace

TEST_F(OrviUpdateRoleTest, the_package_program_becomes_the_installer_beside_the_target_and_starts_with_its_folder)
{
    const quilltest::TProcessLog log(2);
    TDialogAnswerer answerer;
    const TOrviUpdateOrder order = Order(PackageUrl("plain"));

    ASSERT_TRUE(TOrviUpdateRole::Update(order));
    ASSERT_TRUE(TOrviUpdateRole::StartInstaller(order));

    EXPECT_EQ(StubArguments(Target + "uninstall"),
              QStringList({"-InstallDir:" + Target, "-DefaultURL:https://server.example/app/"}));
    EXPECT_EQ(quilltest::ReadFileBytes(Target + "uninstall"),
              quilltest::ReadFileBytes(Fixture("plain/quillgrid")));
    EXPECT_EQ(quilltest::ReadFileBytes(TOrviUpdateCmdExecutor::CmdFileName()),
              quilltest::ReadFileBytes(Fixture("plain/cmd.json")));
    EXPECT_FALSE(QFile::exists(order.TempFile));
    const QString text = log.Text();
    for (const char *stage : {"开始解压", "解压成功", "执行更新命令", "完成更新命令", "解压完毕"})
        EXPECT_TRUE(text.contains(QString("AutoUpdate: ") + stage)) << stage;
    EXPECT_LT(text.indexOf("AutoUpdate: 开始解压"), text.indexOf("AutoUpdate: 解压完毕"));
    EXPECT_TRUE(answerer.Shown().isEmpty()) << answerer.Shown().join("; ").toStdString();
}

TEST_F(OrviUpdateRoleTest, a_package_without_commands_leaves_the_commands_file_alone_and_a_chunked_one_arrives_whole)
{
    TDialogAnswerer answerer;
    quilltest::WriteFileBytes(TOrviUpdateCmdExecutor::CmdFileName(), "{\"keep\":1}");

    EXPECT_TRUE(TOrviUpdateRole::Update(Order(PackageUrl("nocmd", "quillgrid.zip", "nolength=1"))));

    EXPECT_EQ(quilltest::ReadFileBytes(TOrviUpdateCmdExecutor::CmdFileName()), "{\"keep\":1}");
    EXPECT_EQ(quilltest::ReadFileBytes(Target + "uninstall"), quilltest::ReadFileBytes(Fixture("nocmd/quillgrid")));
}

TEST_F(OrviUpdateRoleTest, a_package_is_refused_unless_its_https_address_names_its_digest)
{
    const QString plain = PackageUrl("plain");
    const QString bare = plain.section('#', 0, 0);
    const struct
    {
        const char *Name;
        QString Url;
    } cases[] = {
        {"another digest", bare + "#sha256=" + QString(64, u'0')},
        {"no fragment", bare},
        {"a short digest", bare + "#sha256=abc"},
        {"over http", "http://127.0.0.1:1/update/plain/quillgrid.zip#" + plain.section('#', 1)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        TDialogAnswerer answerer;

        EXPECT_FALSE(TOrviUpdateRole::Update(Order(c.Url)));

        EXPECT_EQ(answerer.Shown(), QStringList({"提示: 升级包校验失败，已取消升级!"}));
        ExpectNothingWritten();
        EXPECT_FALSE(QFile::exists(TOrviUpdateCmdExecutor::CmdFileName()));
    }
}

TEST_F(OrviUpdateRoleTest, damaged_packages_and_packages_without_the_program_fail_with_their_reason)
{
    const struct
    {
        const char *Name;
        QString Url;
        QString Shown;
    } cases[] = {
        {"cut short", PackageUrl("plain", "quillgrid.zip", "damaged=1"), "错误: zip解压文件有问题,解压失败!"},
        {"no program", PackageUrl("noprogram"), "错误: 解压文件中缺少目标文件quillgrid"},
        {"no zip", PackageUrl("raw", "quillgrid"), "错误: 解压文件失败!"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        TDialogAnswerer answerer;

        EXPECT_FALSE(TOrviUpdateRole::Update(Order(c.Url)));

        EXPECT_EQ(answerer.Shown(), QStringList{c.Shown});
        ExpectNothingWritten();
    }
}

TEST_F(OrviUpdateRoleTest, a_raw_package_becomes_the_installer_itself)
{
    TDialogAnswerer answerer;

    EXPECT_TRUE(TOrviUpdateRole::Update(Order(PackageUrl("raw", "quillgrid"), "2.1.0.9")));

    EXPECT_EQ(quilltest::ReadFileBytes(Target + "uninstall"), quilltest::ReadFileBytes(Fixture("raw/quillgrid")));
    EXPECT_FALSE(QFile::exists(Temp + "OrviUpdate.temp"));
}

TEST_F(OrviUpdateRoleTest, running_copies_of_the_target_are_closed_first)
{
    QFile::remove(Target + "quillgrid");
    ASSERT_TRUE(QFile::copy("/bin/sleep", Target + "quillgrid"));
    QProcess copy;
    copy.start(Target + "quillgrid", {"60"});
    ASSERT_TRUE(copy.waitForStarted());

    EXPECT_TRUE(TOrviUpdateRole::CloseRunningCopies(Target + "quillgrid"));

    EXPECT_TRUE(copy.waitForFinished(5000));
}

TEST(TOrviUpdateRole, the_installer_gets_the_command_tail_its_folder_and_the_server)
{
    TOrviUpdateOrder order{"/opt/q/quillgrid", "u", "1", "https://s/", "http://h/app", "t"};

    EXPECT_EQ(TOrviUpdateRole::InstallerCommand(order), "http://h/app -InstallDir:\"/opt/q/\" -DefaultURL:\"https://s/\"");
    order.Server.clear();
    order.CmdTail.clear();
    EXPECT_EQ(TOrviUpdateRole::InstallerCommand(order), "-InstallDir:\"/opt/q/\"");
    EXPECT_EQ(TOrviUpdateRole::InstallerFile(order.Target), "/opt/q/uninstall");
}
