#include "OrviMainApp.h"

#include "OrviAPPService.h"
#include "OrviApp.h"
#include "OrviAppStart.h"
#include "OrviBrowserRecord.h"
#include "OrviChiefApp.h"
#include "OrviCookieHook.h"
#include "OrviCookieStore.h"
#include "OrviCookies.h"
#include "OrviCopyData.h"
#include "OrviFavorite.h"
#include "OrviPageApp.h"
#include "OrviRoleForms.h"
#include "OrviRoleRoutines.h"
#include "OrviServiceApp.h"
#include "OrviShellStart.h"
#include "PlatformServer.h"
#include "ProcessLog.h"
#include "ProxyWindow.h"
#include "QuillTest.h"
#include "TestBrowser.h"

#include <gtest/gtest.h>

#include <Process.h>
#include <WindowWidget.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtGui/QAction>
#include <QtWidgets/QMenu>
#include <QtWidgets/QSystemTrayIcon>

#include <csignal>
#include <unistd.h>
#include <cstdio>

namespace {

using quilltest::WaitFor;
// A program this test starts, on a loaded machine.
constexpr std::chrono::seconds ProcessStartBound{120};

// The main application on a window of the test, with test browsers and a
// program folder of the test holding the program and the message centre.
class OrviMainAppTest : public testing::Test
{
protected:
    void SetUp() override
    {
        RegisterShell();
        TOrviCookies::LoadCookies("[]");
        Folder = quilltest::MakeEmptyTempDir(testing::UnitTest::GetInstance()->current_test_info()->name());
        ASSERT_TRUE(QFile::link(QUILLGRID_PROGRAM, Folder + "quillgrid"));
        ASSERT_TRUE(QFile::copy(QUILL_ORVICENTER_PROGRAM, Folder + "orvicenter"));
        OrviBrowserFactory() = [this](TOrviMainApp &, const QString &AUrl, int) {
            auto browser = std::make_unique<TTestBrowser>(AUrl);
            Browsers.push_back(browser.get());
            return browser;
        };
        Main = std::make_unique<TProxyWindow>(plat::TWindowKind::Enumerable);
        Main->SetAnswer([this](const TProxyMessage &AMessage) {
            plat::TMessage message = AMessage.Message;
            if (App)
                App->WndProc(message);
            return message.Result;
        });
        App = TOrviProxy::Create<TOrviChiefApp>(Main->Handle(), Folder + "quillgrid");
    }
    void TearDown() override
    {
        App.reset();
        Main.reset();
        OrviBrowserFactory() = {};
    }

    plat::LRESULT SendText(plat::UINT ACode, const QString &AText, plat::WPARAM AWParam = 0)
    {
        return SendCopyDataString(Main->Handle(), ACode, AWParam, AText);
    }
    OrviAPPService::TOrviService *Centre() const { return App->FindServiceByName("OrviCenter"); }
    int Count(plat::UINT AMsg) const
    {
        int count = 0;
        for (const TProxyMessage &message : Main->Received())
            count += message.Message.Msg == AMsg ? 1 : 0;
        return count;
    }

    QString Folder;
    std::vector<TTestBrowser *> Browsers;
    std::unique_ptr<TProxyWindow> Main;
    std::unique_ptr<TOrviChiefApp> App;
};

QString ProcessVariable(pid_t AProcess, const QByteArray &AName)
{
    QFile file(QStringLiteral("/proc/%1/environ").arg(AProcess));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray &entry : file.readAll().split('\0'))
        if (entry.startsWith(AName + '='))
            return QString::fromUtf8(entry.mid(AName.size() + 1));
    return {};
}

// The role window of a process that AParent started as its page or service
// process (one told a window of AParent as its main window); 0 while none
// shows.
plat::HWND RoleWindowOfChildOf(pid_t AParent)
{
    for (const plat::TProcessEntry &process : plat::ProcessSnapshot()) {
        const plat::HWND main = ProcessVariable(process.Pid, OrviMainWindowVariable).toULongLong();
        if (main == 0 || plat::WindowProcess(main) != AParent)
            continue;
        for (const plat::HWND window : plat::EnumProcessWindows(process.Pid))
            if (plat::SendMessage(window, OrviFindRoleWindow) != 0)
                return window;
    }
    return 0;
}

// What the page processes of a test hand each other; blocks are named per
// user, so each test process has a name of its own.
QString CacheUrl()
{
    static const QString url = qEnvironmentVariable("QUILL_PAGE_CHILD_URL",
                                                    QStringLiteral("quillgrid://cache/%1").arg(::getpid()));
    return url;
}

QByteArray CachePattern()
{
    QByteArray data(20000, '\0');
    for (int i = 0; i < data.size(); ++i)
        data[i] = char(i % 251);
    return data;
}

// This test program started in the page role for a test (the child test
// below): it talks to the main window of the test and says what it did on
// its standard output, one "key value" line each, until it is killed.
class TPageChild
{
public:
    TPageChild(const QString &AAction, plat::HWND AMain)
    {
        QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
        variables.insert("QUILL_PAGE_CHILD", AAction);
        variables.insert("QUILL_PAGE_CHILD_MAIN", QString::number(AMain));
        variables.insert("QUILL_PAGE_CHILD_RUNTIME", qEnvironmentVariable("XDG_RUNTIME_DIR"));
        variables.insert("QUILL_PAGE_CHILD_URL", CacheUrl());
        FProcess.setProcessEnvironment(variables);
        FProcess.start(QCoreApplication::applicationFilePath(),
                       {"--gtest_filter=OrviPageProcessChild.*", "--gtest_also_run_disabled_tests"});
    }
    ~TPageChild()
    {
        FProcess.kill();
        FProcess.waitForFinished();
    }

    // The value the child gave the key, waiting for it; empty when it gave none.
    QString Said(const QString &AKey)
    {
        QString value;
        WaitFor(
            [&] {
                FOutput += QString::fromUtf8(FProcess.readAllStandardOutput());
                for (const QString &line : FOutput.split(u'\n'))
                    if (line.startsWith(AKey + u' '))
                        value = line.mid(AKey.size() + 1);
                return !value.isEmpty() || FProcess.state() == QProcess::NotRunning;
            },
            std::chrono::seconds(30));
        return value;
    }

private:
    QProcess FProcess;
    QString FOutput;
};

} // namespace

TEST(OrviPageProcessChild, DISABLED_serves_a_test_as_its_page_process)
{
    const QString action = qEnvironmentVariable("QUILL_PAGE_CHILD");
    if (action.isEmpty())
        GTEST_SKIP() << "started by the tests that need page processes";
    // The window messages of the test that started this one.
    qputenv("XDG_RUNTIME_DIR", qgetenv("QUILL_PAGE_CHILD_RUNTIME"));
    RegisterShell();
    ASSERT_TRUE(OrviRoleHooks().CreatePageWindow());
    TOrviPageApp &app = *ProcessPageApp();
    app.ChangeInfo(qEnvironmentVariable("QUILL_PAGE_CHILD_MAIN").toULongLong(), 0, {});
    const auto say = [](const QString &ALine) {
        std::printf("%s\n", qUtf8Printable(ALine));
        std::fflush(stdout);
    };
    say("window " + QString::number(app.Handle()));
    if (action == "listen") {
        QString value;
        WaitFor([&] { return !(value = TOrviCookies::GetCookie("http://127.0.0.1/_test/", "pc")).isEmpty(); },
                std::chrono::seconds(30));
        say("cookie " + value);
    } else if (action == "write") {
        say(QString("written %1").arg(app.CreateCacheData(CacheUrl(), CachePattern())));
    } else if (action == "read") {
        QByteArray data;
        const bool found = app.GetCacheData(CacheUrl(), data, true);
        say(QString("read %1 %2 %3").arg(found).arg(data.size()).arg(data == CachePattern()));
    }
    WaitFor([] { return false; }, std::chrono::seconds(60));
}

TEST_F(OrviMainAppTest, the_first_instance_holds_the_lock_and_answers_a_newcomer_only)
{
    TProxyWindow newcomer;

    plat::SendMessage(Main->Handle(), ShellMessages().SecondInstance, 0, plat::LPARAM(newcomer.Handle()));

    EXPECT_EQ(TOrviMainApp::MainApp(), App.get());
    EXPECT_TRUE(App->HoldsInstanceLock());
    ASSERT_TRUE(WaitFor([&] { return newcomer.Count() == 1; }));
    EXPECT_EQ(newcomer.Received()[0].Message.Msg, 1132u);
    EXPECT_EQ(plat::HWND(newcomer.Received()[0].Message.LParam), Main->Handle());
}

TEST_F(OrviMainAppTest, a_command_line_opens_a_browser_and_the_last_one_closed_ends_the_client)
{
    SendText(1133, "-x http://h/a");
    SendText(1133, "quillgrid://home");
    ASSERT_EQ(Browsers.size(), 2u);
    EXPECT_EQ(Browsers[0]->Url, "http://h/a");
    EXPECT_EQ(plat::SendMessage(Main->Handle(), 1139), plat::LRESULT(Browsers[0]->Handle()));

    App->DestroyBrowser(Browsers[0]->Handle());
    EXPECT_EQ(Count(1224), 0);
    App->DestroyBrowser(Browsers[1]->Handle());

    EXPECT_EQ(App->GetBrowserCount(), 0);
    EXPECT_EQ(Count(1224), 1);
}

// The application manager hears of cookies while the client runs and goes
// with it: the process's hook would free it at exit, after the cookie store
// that its logout needs.
TEST_F(OrviMainAppTest, the_application_manager_leaves_the_cookie_hook_as_the_client_ends)
{
    const int running = GetOrviCookieHook().MonitorCount();
    ASSERT_GT(running, 0);

    App.reset();

    EXPECT_EQ(GetOrviCookieHook().MonitorCount(), running - 1);
}

TEST_F(OrviMainAppTest, cookie_messages_change_the_store_and_reach_every_page)
{
    const TspRef<IOrviCookieStore> other = CreateLocalCookieStore(nullptr);
    other->SetCookie("127.0.0.1", "/app/", "orviUser", "u");
    SendText(1133, "http://h/a");
    const TTestBrowser &browser = *Browsers.front();

    SendCopyDataLines(Main->Handle(), 1214, 0, {"json", other->SaveCookies()});
    SendCopyDataLines(Main->Handle(), 1214, 0, {"json"});
    SendCopyDataLines(Main->Handle(), 1213, 0, {"127.0.0.1", "/app/", "orviToken", "t"});

    QStringList cookies = GetOrviCookieStore()->GetCookies("http://127.0.0.1/app/").split(u';');
    cookies.sort();
    EXPECT_EQ(cookies, QStringList({"orviToken=t", "orviUser=u"}));
    ASSERT_TRUE(WaitFor([&] { return browser.Page.Count() == 3; }));
    QStringList heard;
    for (const TProxyMessage &message : browser.Page.Received())
        heard << QString::number(message.Kind) + " " + DecodeCopyDataLines(message.Text()).join(u'|');
    heard.sort();
    EXPECT_EQ(heard.mid(0, 2), QStringList({"1213 127.0.0.1|/app/|orviToken|t", "1214 json"}));
    EXPECT_TRUE(heard[2].startsWith("1214 json|"));
}

TEST_F(OrviMainAppTest, a_cookie_a_server_sets_in_a_real_page_process_reaches_the_main_process_and_another_page)
{
    const quilltest::TPlatformServer server;
    SendText(1133, "http://h/a");
    TTestBrowser &browser = *Browsers.front();
    TPageChild listener("listen", Main->Handle());
    const plat::HWND listening = listener.Said("window").toULongLong();
    ASSERT_NE(listening, 0u);
    browser.MorePages.push_back(listening);
    const TOrviProcessInfo page = App->CreatePageProcess();
    ASSERT_NE(page.hMainForm, 0u);
    plat::SendMessage(page.hMainForm, 1132, 0, plat::LPARAM(Main->Handle()));

    // The page loads an address whose answer sets the cookie.
    plat::SendMessage(page.hMainForm, 1223, 1, plat::LPARAM(browser.Window.Handle()));
    SendCopyDataLines(page.hMainForm, 1210, browser.Window.Handle(),
                      {server.Url("/_test/cookies?set=pc%3Dv1%3B%20Path%3D%2F_test%2F"), "", "", "0"});

    EXPECT_EQ(listener.Said("cookie"), "v1");
    EXPECT_EQ(TOrviCookies::GetCookie("http://127.0.0.1/_test/", "pc"), "v1");
    ASSERT_TRUE(WaitFor([&] { return browser.Page.Count() == 1; }));
    EXPECT_EQ(DecodeCopyDataLines(browser.Page.Received()[0].Text()),
              QStringList({"127.0.0.1", "/_test/", "pc", "v1"}));
}

TEST_F(OrviMainAppTest, twenty_thousand_bytes_pass_between_two_page_processes_through_a_held_block)
{
    TPageChild writer("write", Main->Handle());
    EXPECT_EQ(writer.Said("written"), "1");
    EXPECT_EQ(SendText(1136, CacheUrl(), plat::WPARAM(-1)), 20000);

    TPageChild reader("read", Main->Handle());

    EXPECT_EQ(reader.Said("read"), "1 20000 1");
    EXPECT_EQ(SendText(1136, CacheUrl(), plat::WPARAM(-1)), 0);
    EXPECT_EQ(SendText(1136, CacheUrl() + "/other", 8), 8);
    EXPECT_EQ(SendText(1136, CacheUrl() + "/other", 0), 8);
}

TEST_F(OrviMainAppTest, a_page_process_started_with_info_logging_logs_cookie_names_and_no_value)
{
    const quilltest::TProcessLog log(2);
    TOrviCookies::SetCookie("127.0.0.1", "/app/", "orviToken", "tok-5ecret-1");
    TOrviCookies::SetCookie("127.0.0.1", "/", "orviUser", "user-5ecret-2");

    const TOrviProcessInfo page = App->CreatePageProcess();
    SendCopyDataLines(Main->Handle(), 1214, 0, {"json", GetOrviCookieStore()->SaveCookies()});

    ASSERT_NE(page.hMainForm, 0u);
    ASSERT_TRUE(WaitFor([] { return quilltest::TProcessLog::Text().contains("TOrviPageApp.MSGSetCookies"); }, ProcessStartBound));
    const QString logged = quilltest::TProcessLog::Text();
    EXPECT_FALSE(logged.contains("5ecret")) << logged.toStdString();
    EXPECT_TRUE(logged.contains("SaveCookies -> orviUser;orviToken") || logged.contains("SaveCookies -> orviToken;orviUser"))
        << logged.toStdString();
    EXPECT_TRUE(logged.contains("MSGSetCookies -> orvi")) << logged.toStdString();
}

TEST_F(OrviMainAppTest, the_cookie_update_counter_never_falls_below_zero)
{
    plat::SendMessage(Main->Handle(), 1215, 0);
    EXPECT_FALSE(App->UpdatingCookies());

    plat::SendMessage(Main->Handle(), 1215, 1);
    EXPECT_TRUE(App->UpdatingCookies());
    plat::SendMessage(Main->Handle(), 1215, 0);
    EXPECT_FALSE(App->UpdatingCookies());
}

TEST_F(OrviMainAppTest, a_service_starts_in_the_job_is_restarted_when_killed_and_stops_on_request)
{
    SendText(1140, R"({"service":"OrviCenter","path":"/init","data":"a"})");

    ASSERT_NE(Centre(), nullptr);
    const pid_t first = Centre()->ProcessId();
    ASSERT_GT(first, 0);
    const QString proxy = QString::number(Centre()->Handle());
    EXPECT_EQ(ProcessVariable(first, OrviServiceProxyVariable), proxy);

    ::kill(first, SIGKILL);
    ASSERT_TRUE(WaitFor([&] { return Centre() && Centre()->ProcessId() != first; }, ProcessStartBound));
    EXPECT_EQ(ProcessVariable(Centre()->ProcessId(), OrviServiceProxyVariable), proxy);

    SendText(1141, "OrviCenter", 0);
    EXPECT_EQ(Centre(), nullptr);
}

TEST_F(OrviMainAppTest, untrusted_service_names_start_nothing_and_the_device_service_has_no_process)
{
    SendText(1140, R"({"service":"../x","data":""})");
    SendText(1140, "not json");
    EXPECT_EQ(SendText(1141, "", 1), 0);
    QFile::setPermissions(Folder + "orvicenter", QFile::permissions(Folder + "orvicenter") | QFile::WriteOther);
    EXPECT_EQ(SendText(1141, "OrviCenter", 1), 0);
    EXPECT_TRUE(App->Services().empty());

    EXPECT_EQ(SendText(1141, "DeviceService", 1), -1);

    ASSERT_EQ(App->Services().size(), 1u);
    EXPECT_EQ(App->Services().front()->ProcessId(), 0);
}

TEST_F(OrviMainAppTest, a_shadow_copy_runs_as_a_main_process_of_its_own_in_the_job)
{
    const pid_t shadow = App->CreateShadowProcess("http://h/shadow");

    ASSERT_GT(shadow, 0);
    // The child's environment is its own only once it has started the program.
    EXPECT_TRUE(WaitFor([&] { return ProcessVariable(shadow, OrviShadowVariable) == OrviShadowValue; }, ProcessStartBound));
    EXPECT_EQ(ProcessVariable(shadow, OrviMainWindowVariable), QString::number(Main->Handle()));
    EXPECT_TRUE(qEnvironmentVariableIsEmpty(OrviShadowVariable));
    // Its browser window; the caption is the address only until the page
    // process has shown its page (here the error page of an unknown host).
    const auto browserCaptions = [shadow] {
        QStringList captions;
        for (const plat::HWND window : plat::EnumProcessWindows(shadow))
            if (plat::GetClassName(window) == "TOrviBrowserForm")
                captions << plat::GetWindowText(window);
        return captions;
    };
    EXPECT_TRUE(WaitFor([&] { return !browserCaptions().isEmpty(); }, ProcessStartBound))
        << "the shadow copy " << (::kill(shadow, 0) == 0 ? "runs" : "has ended");
    // Its tab's page runs in a page process of its own.
    EXPECT_TRUE(WaitFor([&] { return RoleWindowOfChildOf(shadow) != 0; }, ProcessStartBound))
        << browserCaptions().join(u'|').toStdString();
}

TEST_F(OrviMainAppTest, a_service_fills_the_tray_menu_and_leaves_with_its_items)
{
    ASSERT_EQ(SendText(1141, "OrviCenter", 1), -1);
    const plat::HWND service = Centre()->Proxy();

    SendText(1145, "消息中心", service);
    SendText(1145, "orphan", 12345);

    ASSERT_EQ(App->TrayMenu()->actions().size(), 1);
    EXPECT_EQ(App->TrayMenu()->actions().front()->text(), "消息中心");
    EXPECT_TRUE(App->TrayIcon()->isVisible());

    plat::SendMessage(Main->Handle(), 1142, 1, plat::LPARAM(service));
    EXPECT_NE(Centre(), nullptr);
    plat::SendMessage(Main->Handle(), 1142, 0, plat::LPARAM(service));

    EXPECT_EQ(Centre(), nullptr);
    EXPECT_TRUE(App->TrayMenu()->actions().isEmpty());
}

TEST_F(OrviMainAppTest, a_service_request_of_the_main_process_starts_the_service)
{
    ServiceRequest("OrviCenter", "/init", "a", Main->Handle());

    ASSERT_NE(Centre(), nullptr);
    EXPECT_GT(Centre()->ProcessId(), 0);
}

TEST_F(OrviMainAppTest, three_favourite_changes_in_one_bracket_send_every_browser_one_notice)
{
    SendText(1133, "http://h/a");
    SendText(1133, "http://h/b");
    ASSERT_EQ(Browsers.size(), 2u);
    TOrviFavorite &favorites = OrviFavorites();

    favorites.BeginUpdate();
    favorites.AddFolder("F", -1);
    favorites.AddItem("http://h/x", "X", -1, 2);
    favorites.Item(0)->SetCaption("G");
    favorites.EndUpdate();
    favorites.Clear();

    for (const TTestBrowser *browser : Browsers)
        EXPECT_EQ(Got(browser->Window, 1184, 2).size(), 2u);
}
