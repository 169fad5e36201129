#include "OrviApp.h"

#include "OrviCmdLine.h"
#include "QuillTest.h"

#include <gtest/gtest.h>

#include <Job.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>

namespace {

void WriteFile(const QString &AFileName, const QByteArray &ABytes, bool AExecutable = false)
{
    QFile file(AFileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(ABytes);
    file.close();
    if (AExecutable)
        file.setPermissions(file.permissions() | QFile::ExeOwner);
}

QByteArray ReadFile(const QString &AFileName)
{
    QFile file(AFileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(TOrviApp, a_new_program_file_replaces_the_installed_one_and_runs)
{
    const QString dir = quilltest::MakeTempDir("initapp");
    const QByteArray script = "#!/bin/sh\necho ran > \"$(dirname \"$0\")/marker\"\n";
    WriteFile(dir + "quillgrid", "old");
    WriteFile(dir + "quillgrid.new", script, true);
    WriteFile(dir + "quillgrid.tmp", "tmp");

    EXPECT_FALSE(TOrviApp::InitApp(dir + "quillgrid.new"));

    EXPECT_EQ(ReadFile(dir + "quillgrid.backup"), "old");
    EXPECT_EQ(ReadFile(dir + "quillgrid"), script);
    EXPECT_FALSE(QFile::exists(dir + "quillgrid.tmp"));
    EXPECT_TRUE(quilltest::WaitFor([&] { return QFile::exists(dir + "marker"); }));
}

TEST(TOrviApp, a_numbered_copy_removes_leftovers_and_goes_on)
{
    const QString dir = quilltest::MakeTempDir("initapp2");
    WriteFile(dir + "quillgrid.new", "new");
    WriteFile(dir + "quillgrid.tmp", "tmp");

    EXPECT_TRUE(TOrviApp::InitApp(dir + "quillgrid_2"));

    EXPECT_FALSE(QFile::exists(dir + "quillgrid.new"));
    EXPECT_FALSE(QFile::exists(dir + "quillgrid.tmp"));
}

TEST(TOrviApp, a_copy_started_inside_a_job_is_a_main_instance)
{
    const QString cmd = R"(-x "a b" -InstallDir:"/opt/q d/")";

    EXPECT_EQ(CmdTokens(TOrviApp::MainAppCommand(cmd, true)),
              QStringList({"-x", "a b", "-InstallDir:/opt/q d/", "-MainInstance"}));
    EXPECT_EQ(TOrviApp::MainAppCommand(cmd, false), cmd);
    EXPECT_EQ(TOrviApp::MainAppCommand("-mainInstance", true), "-mainInstance");
    EXPECT_FALSE(TOrviApp::IsPageApp("-page"));
    EXPECT_FALSE(TOrviApp::IsServiceApp("-service -MainInstance"));
}

// Peer role: runs CreateMainApp with the command and program it is given.
TEST(CreateMainAppPeer, DISABLED_start)
{
    EXPECT_TRUE(TOrviApp::CreateMainApp(qEnvironmentVariable("QUILLTEST_CMD"), qEnvironmentVariable("QUILLTEST_PROGRAM")));
}

TEST(TOrviApp, a_job_member_starts_the_main_copy_as_a_main_instance_in_the_program_folder)
{
    const QString dir = quilltest::MakeTempDir("createmainapp");
    WriteFile(dir + "quillgrid", "#!/bin/sh\n{ pwd; printf '%s\\n' \"$@\"; } > \"$(dirname \"$0\")/args.tmp\"\n"
                                 "mv \"$(dirname \"$0\")/args.tmp\" \"$(dirname \"$0\")/args\"\n", true);
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    variables.insert("QUILLTEST_CMD", R"(-x "a b" -InstallDir:"/opt/q d/")");
    variables.insert("QUILLTEST_PROGRAM", dir + "quillgrid");
    const QStringList peer = {"--gtest_also_run_disabled_tests", "--gtest_filter=CreateMainAppPeer.DISABLED_start"};
    const QByteArray tokens = QDir(dir).canonicalPath().toUtf8() + "\n-x\na b\n-InstallDir:/opt/q d/\n";

    for (const bool inJob : {true, false}) {
        SCOPED_TRACE(inJob);
        QFile::remove(dir + "args");
        plat::TJob job;
        QProcess outside;
        if (inJob) {
            ASSERT_GT(job.Start(QCoreApplication::applicationFilePath(), peer, variables), 0);
        } else {
            outside.setProcessEnvironment(variables);
            outside.start(QCoreApplication::applicationFilePath(), peer);
        }

        ASSERT_TRUE(quilltest::WaitFor([&] { return QFile::exists(dir + "args"); }, std::chrono::seconds(20)));
        EXPECT_EQ(ReadFile(dir + "args"), inJob ? tokens + "-MainInstance\n" : tokens);
        outside.waitForFinished();
    }
}

TEST(TOrviApp, running_copies_of_a_program_are_terminated)
{
    const QString program = quilltest::MakeEmptyTempDir("kill") + "sleeper";
    ASSERT_TRUE(QFile::copy("/bin/sleep", program));
    QProcess sleeper;
    sleeper.start(program, {"30"});
    ASSERT_TRUE(sleeper.waitForStarted());

    EXPECT_TRUE(KillRunningCopies(program, true, true));

    EXPECT_TRUE(sleeper.waitForFinished(5000));
    EXPECT_TRUE(KillRunningCopies(QString(), false, false));
    EXPECT_TRUE(KillRunningCopies("/no/such/program", false, false));
}

TEST(TOrviApp, page_addresses_have_titles_bookmarks_and_parameters)
{
    EXPECT_TRUE(IsBlankUrl(""));
    EXPECT_TRUE(IsBlankUrl("about:blank"));
    EXPECT_FALSE(IsBlankUrl("http://h/p"));
    EXPECT_EQ(GetUrlTitle(""), "about:blank");
    EXPECT_EQ(GetUrlParam("http://h/p?A=1&b=2", "a"), "1");
    EXPECT_EQ(GetUrlParam("http://h/p?A=1&b=2", "c"), "");
    QString bookmark;
    DecodeUrlBookmark("http://h/p?x=1#%E4%B8%AD", bookmark);
    EXPECT_EQ(bookmark, "中");
}

TEST(TOrviApp, an_update_replaces_the_program_above_its_version_folder)
{
    const QString app = quilltest::MakeTempDir("target") + "app/";

    EXPECT_EQ(TOrviApp::UpdateTargetPath(app + "1.2.3/quillgrid", "9.9", "0.1.0"), app + "quillgrid");
    EXPECT_EQ(TOrviApp::UpdateTargetPath(app + "quillgrid", "9.9", "0.1.0"), app + "quillgrid");
    EXPECT_EQ(TOrviApp::UpdateTargetPath(app + "1.2.3/quillgrid", "0.0.1", "0.1.0"), app + "0.0.1/quillgrid");
    EXPECT_TRUE(QFileInfo(app + "0.0.1").isDir());
}
