#include "OrviApp.h"
#include "OrviCmdLine.h"
#include "OrviError.h"
#include "OrviDevHabit.h"
#include "OrviPath.h"
#include "OrviServiceApp.h"
#include "OrviCopyData.h"
#include "OrviProtocol.h"
#include "ProxyWindow.h"
#include "QuillTest.h"

#include <Folders.h>
#include <Job.h>
#include <NamedObject.h>

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>

namespace {

// The program itself, run with an INFO log in this test's folders.
class QuillgridProgramTest : public testing::Test
{
protected:
    void SetUp() override
    {
        TOrviDevHabit::SetLogLevel(2);
        QDir(LogFolder()).removeRecursively();
    }
    void TearDown() override { QDir(QFileInfo(TOrviDevHabit::DevIniFileName()).path()).removeRecursively(); }

    static QString LogFolder() { return QFileInfo(TOrviPath::GetLog()).path() + "/"; }

    // The exit code; -1 when it did not end.
    static int Run(const QStringList &AArguments)
    {
        QProcess program;
        program.start(QUILLGRID_PROGRAM, AArguments);
        if (!program.waitForFinished(20000))
            return -1;
        return program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
    }

    static bool RunInJob(const QStringList &AArguments)
    {
        plat::TJob job;
        if (job.Start(QUILLGRID_PROGRAM, AArguments) < 0)
            return false;
        return quilltest::WaitFor([&] { return job.Members().isEmpty(); }, std::chrono::seconds(20));
    }

    // The member's role window: enumerable, answering 1196 with -1.
    static plat::HWND RoleWindow(pid_t AMember)
    {
        plat::HWND found = 0;
        quilltest::WaitFor([&] {
            for (const plat::HWND window : plat::EnumProcessWindows(AMember))
                if (plat::SendMessage(window, 1196) == -1)
                    found = window;
            return found != 0;
        }, std::chrono::seconds(20));
        return found;
    }

    static QString Log()
    {
        QString text;
        for (const QString &name : QDir(LogFolder()).entryList({"*.log"}, QDir::Files)) {
            QFile file(LogFolder() + name);
            if (file.open(QIODevice::ReadOnly))
                text += QString::fromUtf8(file.readAll());
        }
        return text;
    }
};

} // namespace

TEST_F(QuillgridProgramTest, without_arguments_the_main_role_opens_the_home_page)
{
    EXPECT_EQ(Run({}), 0);

    EXPECT_TRUE(Log().contains("MainApp Perform cmd:quillgrid://home")) << Log().toStdString();
}

TEST_F(QuillgridProgramTest, a_page_start_outside_a_job_becomes_the_main_role)
{
    EXPECT_EQ(Run({"-page"}), 0);

    EXPECT_TRUE(Log().contains("cmd: -page"));
    EXPECT_TRUE(Log().contains("MainApp Perform cmd:-page"));
}

TEST_F(QuillgridProgramTest, a_page_start_inside_a_job_is_a_page_unless_it_is_a_main_instance)
{
    plat::TJob job;
    const pid_t page = job.Start(QUILLGRID_PROGRAM, {"-page"});
    ASSERT_GT(page, 0);
    EXPECT_NE(RoleWindow(page), 0u);
    job.Close();
    EXPECT_TRUE(Log().contains("cmd: -page"));
    EXPECT_FALSE(Log().contains("MainApp Perform"));

    ASSERT_TRUE(RunInJob({"-page", "-MainInstance"}));
    EXPECT_TRUE(Log().contains("MainApp Perform cmd:-page -MainInstance")) << Log().toStdString();
}

TEST_F(QuillgridProgramTest, a_running_updater_ends_every_start)
{
    const QString name = "OrviU" + GetInstanceMutexName(QFileInfo(QUILLGRID_PROGRAM).absoluteFilePath());
    plat::TNamedObject updater(name);
    ASSERT_TRUE(updater.IsHeld());

    EXPECT_EQ(Run({"x"}), 0);

    EXPECT_FALSE(Log().contains("MainApp Perform"));
    EXPECT_TRUE(Log().contains("Update running: "));
}

TEST_F(QuillgridProgramTest, an_update_starts_a_private_copy_of_the_program_with_the_command)
{
    ASSERT_TRUE(TOrviApp::UpdateApp("http://127.0.0.1:1/setup.zip", "9.9", "http://127.0.0.1:1/app/", QUILLGRID_PROGRAM));

    EXPECT_TRUE(quilltest::WaitFor([] { return Log().contains("cmd: http://127.0.0.1:1/app/"); }));
    const QDir runtime(plat::FolderPath(plat::TFolder::Runtime));
    const QStringList folders = runtime.entryList({"OrviUpdate-*"}, QDir::Dirs);
    ASSERT_FALSE(folders.isEmpty());
    const QString folder = runtime.absoluteFilePath(folders.front());
    EXPECT_EQ(QFile::permissions(folder) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"OrviUpdate"});

    EXPECT_FALSE(TOrviApp::UpdateApp("u", "9.9", "c", "/no/such/program"));
    EXPECT_TRUE(quilltest::WaitFor([] { return GetAppErrorReporter().LastError() == 4; }));
}

TEST_F(QuillgridProgramTest, a_service_start_inside_a_job_hosts_the_plugin_it_is_given)
{
    const QString plugin = QStringLiteral(QUILL_TEST_SERVICE_FOLDER) + "TestServicePlugin.so";
    QFile::setPermissions(plugin, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                      QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    TProxyWindow main;
    QProcessEnvironment variables;
    variables.insert(OrviServiceVariable, "TestServicePlugin");
    variables.insert(OrviMainWindowVariable, QString::number(main.Handle()));
    plat::TJob job;
    const pid_t service = job.Start(QUILLGRID_PROGRAM, {"-service"}, variables);
    ASSERT_GT(service, 0);
    const plat::HWND window = RoleWindow(service);
    ASSERT_NE(window, 0u);

    TProxyWindow page;
    SendCopyDataString(window, 1140, page.Handle(), "ping");

    ASSERT_TRUE(quilltest::WaitFor([&] { return page.Count() == 1; }));
    EXPECT_EQ(TOrviProtocol::UrlDecode(page.Received()[0].Text()), "pong");
    job.Close();
    EXPECT_TRUE(Log().contains("LoadPlugin->" + QFileInfo(plugin).canonicalFilePath())) << Log().toStdString();
}
