#include "OrviApp.h"
#include "OrviAppHabit.h"
#include "OrviCmdLine.h"
#include "OrviError.h"
#include "OrviDevHabit.h"
#include "OrviPath.h"
#include "OrviServiceApp.h"
#include "OrviUpdateCmdExecutor.h"
#include "OrviCopyData.h"
#include "OrviProtocol.h"
#include "ProxyWindow.h"
#include "QuillTest.h"
#include "TestFiles.h"
#include "UpdateTestBed.h"
#include "../../foundation/tests/ProcessLogText.h"

#include <Folders.h>
#include <Job.h>
#include <NamedObject.h>
#include <Atom.h>
#include <WindowWidget.h>

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>

#include <csignal>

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

    // A started program that is killed when the test ends.
    struct TRunning
    {
        explicit TRunning(const QStringList &AArguments) { Process.start(QUILLGRID_PROGRAM, AArguments); }
        ~TRunning()
        {
            Process.kill();
            Process.waitForFinished();
        }
        pid_t Pid() const { return pid_t(Process.processId()); }
        // -1 when it did not end.
        int ExitCode()
        {
            if (!Process.waitForFinished(20000) || Process.exitStatus() != QProcess::NormalExit)
                return -1;
            return Process.exitCode();
        }
        QProcess Process;
    };

    static bool WaitForLog(const QString &AText)
    {
        return quilltest::WaitFor([&] { return Log().contains(AText); }, std::chrono::seconds(20));
    }

    // The process's browser windows.
    static int BrowserWindows(pid_t AProcess)
    {
        int count = 0;
        for (const plat::HWND window : plat::EnumProcessWindows(AProcess))
            count += plat::GetClassName(window) == "TOrviBrowserForm" ? 1 : 0;
        return count;
    }

    // Neither gone nor a zombie.
    static bool IsRunning(pid_t AProcess)
    {
        QFile stat(QString("/proc/%1/stat").arg(AProcess));
        return stat.open(QIODevice::ReadOnly) && !stat.readAll().split(')').value(1).trimmed().startsWith('Z');
    }

    // The "-page" children of the process.
    static QList<pid_t> PageChildren(pid_t AParent)
    {
        QList<pid_t> pages;
        for (const QString &entry : QDir("/proc").entryList(QDir::Dirs)) {
            QFile stat("/proc/" + entry + "/stat");
            QFile cmdline("/proc/" + entry + "/cmdline");
            if (!stat.open(QIODevice::ReadOnly) || !cmdline.open(QIODevice::ReadOnly))
                continue;
            const QList<QByteArray> fields = stat.readAll().split(')').value(1).trimmed().split(' ');
            if (fields.value(1).toInt() == AParent && cmdline.readAll().split('\0').contains("-page"))
                pages << entry.toInt();
        }
        return pages;
    }
    // A "-page" child of the process; 0 when none runs.
    static pid_t SparePage(pid_t AParent) { return PageChildren(AParent).value(0); }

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

    static QString Log() { return foundationtest::ProcessLogText(); }
};

// A page process of the program, in a job of the test's.
class QuillgridPageProcessTest : public QuillgridProgramTest
{
protected:
    void SetUp() override
    {
        QuillgridProgramTest::SetUp();
        const pid_t page = FJob.Start(QUILLGRID_PROGRAM, {"-page"});
        ASSERT_GT(page, 0);
        FWindow = RoleWindow(page);
        ASSERT_NE(FWindow, 0u);
    }

    plat::TJob FJob;
    plat::HWND FWindow = 0;
};

} // namespace

TEST_F(QuillgridProgramTest, without_arguments_the_main_role_opens_the_home_page)
{
    TRunning program({});

    EXPECT_TRUE(WaitForLog("MainApp Perform cmd:quillgrid://home")) << Log().toStdString();
}

TEST_F(QuillgridProgramTest, the_commands_file_of_an_update_is_applied_before_the_first_browser_window)
{
    QFile::remove(TOrviAppHabit::FileName());
    quilltest::WriteFileBytes(TOrviUpdateCmdExecutor::CmdFileName(), R"({"broswer":{"ShowLoadUrl":false}})");

    TRunning program({});

    ASSERT_TRUE(WaitForLog("Browser Navigate:"));
    EXPECT_FALSE(QFile::exists(TOrviUpdateCmdExecutor::CmdFileName()));
    EXPECT_FALSE(TOrviAppHabit::IsShowLoadUrl());
    QFile::remove(TOrviAppHabit::FileName());
}

TEST_F(QuillgridProgramTest, a_page_start_outside_a_job_becomes_the_main_role)
{
    TRunning program({"-page"});

    EXPECT_TRUE(WaitForLog("MainApp Perform cmd:-page"));
    EXPECT_TRUE(Log().contains("cmd: -page"));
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

    ASSERT_GT(job.Start(QUILLGRID_PROGRAM, {"-page", "-MainInstance"}), 0);
    EXPECT_TRUE(WaitForLog("MainApp Perform cmd:-page -MainInstance")) << Log().toStdString();
}

TEST_F(QuillgridProgramTest, a_second_start_hands_its_address_to_the_first_and_ends)
{
    TRunning first({});
    ASSERT_TRUE(WaitForLog("Main CommandLine AddBrowser"));

    EXPECT_EQ(Run({"http://127.0.0.1:1/app/"}), 0);

    EXPECT_TRUE(Log().contains("vMutex <> 0"));
    EXPECT_EQ(Log().count("vMutex = 0"), 1);
    EXPECT_TRUE(quilltest::WaitFor([&] { return BrowserWindows(first.Pid()) == 2; }));
    EXPECT_TRUE(WaitForLog("Page.Navigate url:http://127.0.0.1:1/app/")) << Log().toStdString();
}

TEST_F(QuillgridProgramTest, the_close_request_naming_the_program_ends_it)
{
    TRunning program({});
    ASSERT_TRUE(WaitForLog("Main CommandLine AddBrowser"));
    const plat::ATOM other = plat::GlobalAddAtom("/opt/other/quillgrid");
    const plat::ATOM self = plat::GlobalAddAtom(QFileInfo(QUILLGRID_PROGRAM).canonicalFilePath());
    const plat::UINT close = plat::RegisterWindowMessage("5A66AB97B7114311871FB9F79AFB655A");

    plat::PostMessage(plat::HWND_BROADCAST, close, other);
    EXPECT_FALSE(program.Process.waitForFinished(1000));
    plat::PostMessage(plat::HWND_BROADCAST, close, self);

    EXPECT_EQ(program.ExitCode(), 0);
    plat::GlobalDeleteAtom(other);
    plat::GlobalDeleteAtom(self);
}

TEST_F(QuillgridProgramTest, closing_the_last_browser_window_ends_the_client)
{
    TRunning program({});
    ASSERT_TRUE(WaitForLog("Main CommandLine AddBrowser"));
    plat::HWND browser = 0;
    ASSERT_TRUE(quilltest::WaitFor([&] {
        for (const plat::HWND window : plat::EnumProcessWindows(program.Pid()))
            if (plat::GetClassName(window) == "TOrviBrowserForm")
                browser = window;
        return browser != 0;
    }));

    plat::PostMessage(browser, plat::WM_CLOSE);

    EXPECT_EQ(program.ExitCode(), 0);
    EXPECT_TRUE(Log().contains("MainForm FormDestroy"));
    EXPECT_TRUE(Log().contains("OrviMainApp FormDestroyed"));
}

// The spare is killed as soon as its window is found, mostly before the main
// process keeps it: that start is thrown away and a new one made.
TEST_F(QuillgridProgramTest, the_first_instance_keeps_a_spare_page_process_and_replaces_it)
{
    TRunning program({});
    pid_t spare = 0;
    ASSERT_TRUE(WaitForLog("succ update subProcess mainForm")) << Log().toStdString();
    spare = SparePage(program.Pid());
    ASSERT_GT(spare, 0);

    ::kill(spare, SIGKILL);

    EXPECT_TRUE(WaitForLog(QString("Repaire DestoryProcess: %1").arg(spare)));
    pid_t next = 0;
    EXPECT_TRUE(quilltest::WaitFor([&] {
        next = SparePage(program.Pid());
        return next > 0 && next != spare;
    }, std::chrono::seconds(20))) << Log().toStdString();

    ::kill(program.Pid(), SIGKILL);
    EXPECT_TRUE(quilltest::WaitFor([&] { return !IsRunning(next); }, std::chrono::seconds(10)));
}

TEST_F(QuillgridProgramTest, a_multi_instance_start_beside_the_first_runs_on_its_own_without_a_spare)
{
    TRunning first({});
    ASSERT_TRUE(WaitForLog("Main CommandLine AddBrowser"));

    TRunning second({"-MultiInstance", "http://127.0.0.1:1/m/"});

    ASSERT_TRUE(WaitForLog("Page.Navigate url:http://127.0.0.1:1/m/")) << Log().toStdString();
    EXPECT_EQ(BrowserWindows(second.Pid()), 1);
    EXPECT_EQ(Log().count("vMutex = 0"), 2);
    EXPECT_FALSE(Log().contains("vMutex <> 0"));
    EXPECT_EQ(BrowserWindows(first.Pid()), 1);
    // Its one page process is its tab's: no spare waits beside it.
    EXPECT_EQ(PageChildren(second.Pid()).size(), 1);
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
    // The updater closes the running copies of its target: a link of the
    // test's own is the target, so that no other test's program is one.
    const QString program = quilltest::MakeEmptyTempDir("update-target") + "quillgrid";
    ASSERT_TRUE(QFile::link(QUILLGRID_PROGRAM, program));
    const updatetest::TNewUpdaterFolders updaters;
    ASSERT_TRUE(TOrviApp::UpdateApp("http://127.0.0.1:1/setup.zip", "9.9", "http://127.0.0.1:1/app/", program));

    EXPECT_TRUE(quilltest::WaitFor([] { return Log().contains("cmd: http://127.0.0.1:1/app/"); }));
    const QStringList folders = updaters.Folders();
    ASSERT_EQ(folders.size(), 1);
    const QString folder = folders.front();
    EXPECT_EQ(QFile::permissions(folder) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"OrviUpdate"});
    // It refuses the package's address and would end after its hint.
    KillRunningCopies(folder + "/OrviUpdate", true, true);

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

TEST_F(QuillgridPageProcessTest, texts_and_lists_cross_to_a_page_process_and_back_unchanged)
{
    TProxyWindow browser;
    const QString text = QString("a\r\nb%") + QChar(0) + "c 中";

    // Activated by the browser, the page takes the order and sends it on to
    // that browser as 1205.
    plat::SendMessage(FWindow, 1223, 1, plat::LPARAM(browser.Handle()));
    SendCopyDataLines(FWindow, 1209, browser.Handle(), {text, "", ""});

    ASSERT_TRUE(quilltest::WaitFor([&] { return browser.Count() == 1; }));
    const TProxyMessage answer = browser.Received()[0];
    EXPECT_EQ(answer.Kind, 1205u);
    EXPECT_TRUE(answer.Text().startsWith("a%0D%0Ab%25%00c")) << answer.Text().toStdString();
    EXPECT_TRUE(answer.Text().endsWith("\r\n\r\n\r\n"));
    EXPECT_EQ(DecodeCopyDataLines(answer.Text()), QStringList({text, "", ""}));
}

TEST_F(QuillgridPageProcessTest, streams_reach_a_page_process_whole_and_one_shorter_than_its_head_is_dropped)
{
    const char head[] = {char(0xA3), 0x04, 0, 0};
    const plat::COPYDATASTRUCT headOnly{1129, 4, head};
    const plat::COPYDATASTRUCT shortHead{1129, 3, head};

    // A stream is taken (1) once its head arrived, however long what follows.
    EXPECT_EQ(plat::SendMessage(FWindow, plat::WM_COPYDATA, 0, plat::LPARAM(&headOnly)), 1);
    EXPECT_EQ(SendCopyDataStream(FWindow, 1203, 0, QByteArray(200000, '\0')), 1);
    EXPECT_EQ(plat::SendMessage(FWindow, plat::WM_COPYDATA, 0, plat::LPARAM(&shortHead)), 0);
    EXPECT_EQ(plat::SendMessage(FWindow, 1196), -1);
}

// Before anything is made (here without a display, where an application
// object would end the program), an argument the program does not take is
// one line on stderr naming what it takes, and help is that line on stdout.
TEST(ProgramCommandLines, an_unknown_argument_is_refused_in_one_line_and_help_answers_with_it)
{
    struct TCase
    {
        const char *Program;
        QStringList Arguments;
        int ExitCode;
        QString Line;
    };
    const QString quillgrid = "usage: quillgrid [address] [-page] [-service] [-MainInstance] [-MultiInstance] "
                              "[-float]; a switch may also be written --name";
    const TCase cases[] = {
        {QUILLGRID_PROGRAM, {"--bogus"}, 2, "quillgrid: unknown argument \"--bogus\"; " + quillgrid},
        {QUILLGRID_PROGRAM, {"quillgrid://home", "--help"}, 0, quillgrid},
        {QUILL_ORVICENTER_PROGRAM, {"--bogus"}, 2,
         "orvicenter: unknown argument \"--bogus\"; usage: orvicenter (no arguments)"},
        {QUILL_ORVICENTER_PROGRAM, {"x"}, 2, "orvicenter: unknown argument \"x\"; usage: orvicenter (no arguments)"},
    };
    for (const TCase &test : cases) {
        SCOPED_TRACE((QFileInfo(test.Program).fileName() + ' ' + test.Arguments.join(' ')).toStdString());
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("DISPLAY");
        environment.insert("QT_QPA_PLATFORM", "xcb");
        program.setProcessEnvironment(environment);

        program.start(test.Program, test.Arguments);

        ASSERT_TRUE(program.waitForFinished(20000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), test.ExitCode);
        const QByteArray refused = program.readAllStandardError();
        const QByteArray answered = program.readAllStandardOutput();
        EXPECT_EQ(QString::fromUtf8(test.ExitCode == 0 ? answered : refused), test.Line + '\n');
        EXPECT_TRUE((test.ExitCode == 0 ? refused : answered).isEmpty());
    }
}

TEST_F(QuillgridProgramTest, a_float_start_hands_its_page_to_a_browser_with_a_session_for_it_once)
{
    TRunning first({});
    ASSERT_TRUE(WaitForLog("Main CommandLine AddBrowser"));
    // The log line comes before the window: the token must reach a browser.
    ASSERT_TRUE(quilltest::WaitFor([&] { return BrowserWindows(first.Pid()) == 1; }, std::chrono::seconds(20)));
    // The session token, as a page of the first would set it.
    for (const plat::HWND window : plat::EnumProcessWindows(first.Pid()))
        SendCopyDataLines(window, 1213, 0, {"127.0.0.1", "/float/", "orviToken", "t"});

    EXPECT_EQ(Run({"http://127.0.0.1:1/float/a", "-float"}), 0);

    EXPECT_TRUE(WaitForLog("Sync ShowFloatPagehttp://127.0.0.1:1/float/a")) << Log().toStdString();
    const QString log = Log();
    EXPECT_TRUE(log.contains("FloatApp url:http://127.0.0.1:1/float/a"));
    EXPECT_TRUE(log.indexOf("Get query can show floatpage") < log.indexOf("notice can show floatpage"));
    EXPECT_TRUE(log.contains("ShowFloatPage in Broswer:"));
    EXPECT_FALSE(log.contains("exist float page:"));

    EXPECT_EQ(Run({"http://127.0.0.1:1/float/a", "-float"}), 0);

    EXPECT_TRUE(WaitForLog("exist float page:http://127.0.0.1:1/float/a")) << Log().toStdString();
    EXPECT_EQ(Log().count("exist float page:"), 1);
    EXPECT_EQ(BrowserWindows(first.Pid()), 1);
}

TEST_F(QuillgridProgramTest, a_float_start_without_a_session_gives_up_after_six_seconds_and_starts_as_main)
{
    TRunning first({});
    ASSERT_TRUE(WaitForLog("Main CommandLine AddBrowser"));
    QElapsedTimer timer;
    timer.start();

    EXPECT_EQ(Run({"http://127.0.0.1:1/nosession/", "-float"}), 0);

    EXPECT_GE(timer.elapsed(), 5700);
    const QString log = Log();
    EXPECT_TRUE(log.contains("当前浏览器不能打开float page:http://127.0.0.1:1/nosession/")) << log.toStdString();
    EXPECT_TRUE(log.contains("Broswer:0"));
    EXPECT_TRUE(quilltest::WaitFor([&] { return BrowserWindows(first.Pid()) == 2; }));
}
