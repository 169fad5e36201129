// `make run`'s script on a virtual X display, stopped as Ctrl+C stops it: an
// interrupt to its whole process group. The script runs on a build folder of
// its own whose client and style files are the built ones, so its run folder
// is the test's.
// The client starts logged in as the demo's user, and its member's
// remembered login starts the message centre.

#include "DemoClientX11.h"
#include "QuillTest.h"
#include "VirtualDisplay.h"

#include <HttpTransfer.h>
#include <JsonNode.h>

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QUrl>
#include <QtGui/QImage>
#include <QtNetwork/QTcpSocket>

#include <csignal>

namespace {

// run-demo.sh in a process group of its own, as a terminal's foreground job,
// on a virtual display; its output as far as read.
class RunDemoScriptX11 : public testing::Test
{
protected:
    void SetUp() override
    {
        if (FDisplay.Display().isEmpty())
            GTEST_SKIP() << "no virtual X display: Xvfb is missing or did not start";
        ASSERT_TRUE(QDir().mkpath(FBuild + "shell"));
        ASSERT_TRUE(QFile::link(QUILLGRID_PROGRAM, FBuild + "shell/quillgrid"));
        // The templates' style files the build wrote, which the server answers.
        ASSERT_TRUE(QDir().mkpath(FBuild + "testing"));
        ASSERT_TRUE(QFile::link(QUILL_BUILT_FIXTURES_DIR, FBuild + "testing/fixtures"));
        ASSERT_TRUE(QDir().mkpath(FBuild + "testing/tools"));
        ASSERT_TRUE(QFile::link(QUILL_MEMBER_LOGIN_WRITER, FBuild + "testing/tools/quill_member_login_writer"));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", FDisplay.Display());
        environment.remove("QT_LOGGING_RULES");
        FScript.setProcessEnvironment(environment);
        FScript.setProcessChannelMode(QProcess::MergedChannels);
        ASSERT_TRUE(Start());
    }
    bool Start(const QStringList &ASwitches = {})
    {
        FOutput.clear();
        // What a shell without job control does to a job it starts in the background.
        if (FStartsIgnoringInterrupt)
            FScript.setChildProcessModifier([] { std::signal(SIGINT, SIG_IGN); });
        FScript.start("setsid", QStringList{"-w", "bash", quilltest::SourceDir() + "/scripts/run-demo.sh", FBuild}
                                    + ASwitches);
        return FScript.waitForStarted();
    }
    // Ctrl+C in the terminal: an interrupt to the script's process group.
    bool Interrupt()
    {
        ::kill(-pid_t(FScript.processId()), SIGINT);
        const bool finished = FScript.waitForFinished(quilltest::DemoEventBoundMs);
        Output();
        return finished;
    }
    void TearDown() override
    {
        if (HasFailure()) {
            const QString folder = QDir::current().absoluteFilePath("x11-pictures/");
            const QString picture = folder + testing::UnitTest::GetInstance()->current_test_info()->name() + ".xwd";
            QDir().mkpath(folder);
            FDisplay.Tool("xwd", {"-root", "-silent", "-out", picture});
            ADD_FAILURE() << "the screen at the failure: " << picture.toStdString();
        }
        if (FScript.state() != QProcess::NotRunning) {
            ::kill(-pid_t(FScript.processId()), SIGTERM);
            FScript.waitForFinished(quilltest::DemoEventBoundMs);
        }
    }

    QString Output()
    {
        FOutput += QString::fromUtf8(FScript.readAll());
        return FOutput;
    }
    int Port() { return QRegularExpression(R"(http://127\.0\.0\.1:(\d+)/)").match(Output()).captured(1).toInt(); }
    // The line of the X window tree that names a browser window with that
    // page caption; empty while there is none.
    QString WindowLine(const QString &ACaption) const
    {
        const QString tree = FDisplay.Tool("xwininfo", {"-root", "-tree"});
        for (const QString &line : tree.split(u'\n'))
            if (line.contains(u'"' + ACaption + QStringLiteral(" - 栖格企业浏览器\"")))
                return line;
        return {};
    }
    bool Shows(const QString &ACaption)
    {
        return quilltest::WaitFor(
            [&] {
                Output();
                return !WindowLine(ACaption).isEmpty();
            },
            quilltest::DemoEventBound);
    }
    // The X window of the browser window with that page caption; 0 while
    // there is none.
    qulonglong BrowserWindow(const QString &ACaption) const
    {
        const QList<testpeer::TXWindow> windows = testpeer::ListedWindows(WindowLine(ACaption));
        return windows.size() == 1 ? windows.front().Id : 0;
    }
    bool XDoTool(const QStringList &AArguments) const { return quilltest::XDoToolOn(FDisplay, AArguments); }
    // The address typed into the address box of the browser window that
    // shows the page of that caption; the box spans the window's second
    // row. Keys go where the X server's focus is when they are pressed:
    // they wait until the client has taken it from the click, whose
    // handling a loaded machine delays. xdotool types a character the
    // keyboard map lacks (销) by mapping a spare key to it for that key
    // press, which a loaded client reads too late and takes for another
    // character: the address is typed percent-encoded, in plain ASCII.
    bool TypeAddress(const QString &AShown, const QString &AAddress) const
    {
        const qulonglong browser = BrowserWindow(AShown);
        if (browser == 0 || !XDoTool({"mousemove", "500", "48", "click", "1"}))
            return false;
        if (!quilltest::WaitFor([&] { return quilltest::FocusedWindowOn(FDisplay) == browser; },
                                quilltest::DemoEventBound)) {
            ADD_FAILURE() << "the focus is on " << quilltest::FocusedWindowOn(FDisplay)
                          << ", not on the browser window " << browser;
            return false;
        }
        const QString typed = QString::fromLatin1(QUrl::toPercentEncoding(AAddress, ":/?&=%"));
        return XDoTool({"key", "ctrl+a"}) && XDoTool({"type", "--delay", "20", typed})
               && XDoTool({"key", "Return"});
    }
    // The message centre's window "栖格消息" while it shows; none otherwise.
    testpeer::TXWindow MessageCentre() const
    {
        for (const QString &line : FDisplay.Tool("xwininfo", {"-root", "-tree"}).split(u'\n'))
            if (line.contains(QStringLiteral("\"栖格消息\"")))
                for (const testpeer::TXWindow &window : testpeer::ListedWindows(line))
                    if (FDisplay.Info(window.Id).contains("Map State: IsViewable"))
                        return window;
        return {};
    }
    // The message centre opens its window over the client's; a click on its
    // "×" (the last title button, inside the shadow margin) hides it.
    bool HideMessageCentre()
    {
        testpeer::TXWindow centre;
        if (!quilltest::WaitFor([&] { return (centre = MessageCentre()).Id != 0; }, quilltest::DemoEventBound))
            return false;
        const QPoint close(centre.Screen.right() - 32, centre.Screen.top() + 26);
        return XDoTool({"mousemove", QString::number(close.x()), QString::number(close.y()), "click", "1"})
               && quilltest::WaitFor([&] { return MessageCentre().Id == 0; }, quilltest::DemoEventBound);
    }
    // The message centre's notice of new messages, the small window it opens
    // at the screen's corner once it fetched them, taking the X focus: true
    // once it shows.
    bool ShowsMessageNotice()
    {
        return quilltest::WaitFor(
            [&] {
                for (const QString &line : FDisplay.Tool("xwininfo", {"-root", "-tree"}).split(u'\n'))
                    if (line.contains(QStringLiteral("\"orvicenter\": (\"orvicenter\"")))
                        for (const testpeer::TXWindow &window : testpeer::ListedWindows(line))
                            if (window.Screen.width() > 100
                                && FDisplay.Info(window.Id).contains("Map State: IsViewable"))
                                return true;
                return false;
            },
            quilltest::DemoEventBound);
    }
    // What the server's message service counted (requests of the message
    // centre: "upgrades" of the push link, "msgs" of the message synchronisation).
    int MessageServiceCount(const QString &AName)
    {
        plat::THttpRequestData request;
        request.Method = "POST";
        request.URL = QStringLiteral("http://127.0.0.1:%1/_test/msg/state").arg(Port());
        request.Body = "{}";
        const plat::JsonPtr state =
            plat::TJsonNode::Parse(QString::fromUtf8(plat::THttpTransfer::Perform(request, {}).Answer.Body));
        return state && state->Get("counts") ? int(state->Get("counts")->GetInteger(AName)) : -1;
    }
    // The users the system cookie store keeps for the application's path, as
    // "user@path". The home page's caption does not tell that the store's
    // file has been written: it is read until it names the user.
    QStringList AppUsers() const
    {
        QFile cookies(FBuild + "run/data/quill-cookies.json");
        const plat::JsonPtr jar = cookies.open(QIODevice::ReadOnly)
                                      ? plat::TJsonNode::Parse(QString::fromUtf8(cookies.readAll()))
                                      : nullptr;
        QStringList users;
        if (jar && jar->IsKind(plat::TJsonKind::Array))
            for (const plat::JsonPtr &cookie : jar->Elements())
                if (cookie->GetString("name") == "orviUser" && cookie->GetString("path").startsWith("/app"))
                    users << cookie->GetString("value") + u'@' + cookie->GetString("path");
        return users;
    }
    QImage Screen() const
    {
        const QString file = quilltest::MakeTempDir("demo-screen") + "screen.xwd";
        FDisplay.Tool("xwd", {"-root", "-silent", "-out", file});
        QFile picture(file);
        return quilltest::XwdImage(picture.open(QIODevice::ReadOnly) ? picture.readAll() : QByteArray());
    }

    // The processes of the session that the script led left once they have
    // all ended, or the bound has passed.
    static QList<pid_t> SessionLeft(pid_t ASession)
    {
        QList<pid_t> left;
        quilltest::WaitFor([&] { return (left = SessionProcesses(ASession)).isEmpty(); }, quilltest::DemoEventBound);
        return left;
    }
    // The processes of the session that the script led, its own included.
    static QList<pid_t> SessionProcesses(pid_t ASession)
    {
        QList<pid_t> processes;
        for (const QString &entry : QDir("/proc").entryList(QDir::Dirs)) {
            QFile stat("/proc/" + entry + "/stat");
            if (!stat.open(QIODevice::ReadOnly))
                continue;
            const QByteArray line = stat.readAll();
            // state, parent, group and session follow the command's ")".
            if (line.mid(line.lastIndexOf(')') + 2).split(' ').value(3).toInt() == ASession)
                processes << entry.toInt();
        }
        return processes;
    }

    bool FStartsIgnoringInterrupt = false;
    const testpeer::TVirtualDisplay FDisplay;
    const QString FBuild = quilltest::MakeEmptyTempDir("demo-build");
    QProcess FScript;
    QString FOutput;
};

// The script started the way a shell without job control starts a job in the
// background: with Ctrl+C ignored, which the terminal's Ctrl+C still reaches.
class RunDemoScriptStartedIgnoringInterruptX11 : public RunDemoScriptX11
{
protected:
    RunDemoScriptStartedIgnoringInterruptX11() { FStartsIgnoringInterrupt = true; }
};

} // namespace

TEST_F(RunDemoScriptX11, ctrl_c_stops_client_and_server_quietly_with_the_client_status)
{
    ASSERT_TRUE(Shows("栖格演示平台")) << Output().toStdString();
    const int port = Port();
    ASSERT_GT(port, 0) << Output().toStdString();
    const pid_t script = pid_t(FScript.processId());

    ASSERT_TRUE(Interrupt());
    EXPECT_EQ(FScript.exitCode(), 128 + SIGINT) << Output().toStdString();
    EXPECT_EQ(SessionLeft(script), QList<pid_t>());
    for (const char *chatter : {"Traceback", "run-demo.sh: line", "qt.webenginecontext", "ERROR:"})
        EXPECT_FALSE(Output().contains(chatter)) << chatter << " in:\n" << Output().toStdString();
    QTcpSocket server;
    server.connectToHost("127.0.0.1", quint16(port));
    EXPECT_FALSE(server.waitForConnected(3000)) << "the platform server still answers";
}

// The client takes Ctrl+C all the same, and the demo ends whole: no process
// of the script's session is left.
TEST_F(RunDemoScriptStartedIgnoringInterruptX11, ctrl_c_ends_the_client_its_job_and_the_server)
{
    ASSERT_TRUE(Shows("栖格演示平台")) << Output().toStdString();
    const pid_t script = pid_t(FScript.processId());

    ASSERT_TRUE(Interrupt()) << Output().toStdString();

    EXPECT_EQ(FScript.exitCode(), 128 + SIGINT) << Output().toStdString();
    EXPECT_EQ(SessionLeft(script), QList<pid_t>());
}

// make run keeps its run folder and the server's data: the next run starts on
// what the last one left (a server whose data is already seeded included);
// --fresh starts from a clean folder.
TEST_F(RunDemoScriptX11, the_next_run_keeps_the_run_folder_and_the_servers_data_and_fresh_starts_clean)
{
    ASSERT_TRUE(Shows("栖格演示平台")) << Output().toStdString();
    ASSERT_TRUE(Interrupt());
    const QString kept = FBuild + "run/data/kept.txt";
    QFile file(kept);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QStringList serverData = QDir(FBuild + "run/server").entryList(QDir::Files);
    ASSERT_FALSE(serverData.isEmpty());

    ASSERT_TRUE(Start());
    ASSERT_TRUE(Shows("栖格演示平台")) << Output().toStdString();
    EXPECT_TRUE(QFile::exists(kept));
    for (const QString &name : serverData)
        EXPECT_TRUE(QFile::exists(FBuild + "run/server/" + name)) << name.toStdString();
    ASSERT_TRUE(Interrupt());
    EXPECT_FALSE(Output().contains("Traceback")) << Output().toStdString();

    ASSERT_TRUE(Start({"--fresh"}));
    ASSERT_TRUE(Shows("栖格演示平台")) << Output().toStdString();
    EXPECT_FALSE(QFile::exists(kept));
}

// The status bar of a form, and of an administration page outside the
// application's /app/ (which reads the login of its server), names the
// session's account and user: "登录用户:u1(王五)", where a client that did
// not log in shows "匿名".
TEST_F(RunDemoScriptX11, the_client_logs_in_as_the_demos_user_and_its_pages_name_him_in_the_status_bar)
{
    ASSERT_TRUE(Shows("栖格演示平台")) << Output().toStdString();
    QStringList users;
    EXPECT_TRUE(quilltest::WaitFor([&] { return (users = AppUsers()) == QStringList{u"王五@/app/"_qs}; },
                                   quilltest::DemoEventBound))
        << users.join(", ").toStdString();
    ASSERT_TRUE(HideMessageCentre());
    // The centre starts after the home page: its notice comes after its
    // window, and would take the keys typed before it.
    ASSERT_TRUE(ShowsMessageNotice());

    QString shown = QStringLiteral("栖格演示平台");
    for (const auto &[path, caption] : {std::pair{u"/app/销售订单/1"_qs, u"编辑:销售订单[SO0001]"_qs},
                                        std::pair{u"/admin/service/mail"_qs, u"邮件设置"_qs}}) {
        SCOPED_TRACE(caption.toStdString());
        ASSERT_TRUE(TypeAddress(shown, QStringLiteral("quillgrid://127.0.0.1:%1").arg(Port()) + path));
        ASSERT_TRUE(Shows(caption)) << Output().toStdString();
        shown = caption;

        const QList<testpeer::TXWindow> windows = testpeer::ListedWindows(WindowLine(caption));
        ASSERT_EQ(windows.size(), 1);
        const QRect window = windows.front().Screen;
        const QRect statusBar(window.left(), window.bottom() - 18, window.width() / 2, 18);
        // "匿名" is two characters wide; the account and user take some eight.
        QRect text;
        EXPECT_TRUE(quilltest::WaitFor(
            [&] {
                text = quilltest::BoxOf(Screen(), statusBar, &quilltest::IsDark);
                return text.width() > 60;
            },
            quilltest::DemoEventBound))
            << "the status bar's text spans " << text.width() << " pixels";
    }
}

// quillgrid://applist is the console's application list, a page of its own
// that links the demo's application, while the start itself went on to the
// application without showing it.
TEST_F(RunDemoScriptX11, the_app_list_address_shows_the_list_of_applications)
{
    ASSERT_TRUE(Shows("栖格演示平台")) << Output().toStdString();
    ASSERT_TRUE(HideMessageCentre());
    // The centre's notice would take the keys typed before it.
    ASSERT_TRUE(ShowsMessageNotice());

    ASSERT_TRUE(TypeAddress("栖格演示平台", "quillgrid://applist"));

    EXPECT_TRUE(Shows("应用列表")) << Output().toStdString();
    EXPECT_TRUE(WindowLine("栖格演示平台").isEmpty()) << "the home page still shows";
}

// Without a window manager the message centre's window opens a step beside
// the client's, not exactly over it. A card's "详情" opens the order its
// message names in the client; the card's "加载更多" above shows whole.
TEST_F(RunDemoScriptX11, the_message_centre_opens_beside_the_client_and_a_cards_details_open_its_order)
{
    ASSERT_TRUE(Shows("栖格演示平台")) << Output().toStdString();
    testpeer::TXWindow centre;
    ASSERT_TRUE(quilltest::WaitFor([&] { return (centre = MessageCentre()).Id != 0; }, quilltest::DemoEventBound));
    const QList<testpeer::TXWindow> client = testpeer::ListedWindows(WindowLine("栖格演示平台"));
    ASSERT_EQ(client.size(), 1);
    EXPECT_NE(centre.Screen.topLeft(), client.front().Screen.topLeft());

    // The conversation 销售部 heads the list once the centre fetched it; its
    // first card's title "新订单" is dark once the cards show.
    const QPoint at = centre.Screen.topLeft();
    const QRect conversation(at + QPoint(74, 92), QSize(80, 30));
    ASSERT_TRUE(quilltest::WaitFor(
        [&] { return !quilltest::BoxOf(Screen(), conversation, &quilltest::IsDark).isEmpty(); },
        quilltest::DemoEventBound));
    ASSERT_TRUE(XDoTool({"mousemove", QString::number(at.x() + 114), QString::number(at.y() + 109), "click", "1"}));
    const QRect title(at + QPoint(400, 170), QSize(80, 26));
    ASSERT_TRUE(quilltest::WaitFor([&] { return !quilltest::BoxOf(Screen(), title, &quilltest::IsDark).isEmpty(); },
                                   quilltest::DemoEventBound));
    const QRect pull(at + QPoint(560, 62), QSize(160, 28));
    EXPECT_GT(quilltest::BoxOf(Screen(), pull, &quilltest::IsDark).height(), 8) << "加载更多 is cut";
    ASSERT_TRUE(XDoTool({"mousemove", QString::number(at.x() + 414), QString::number(at.y() + 244), "click", "1"}));

    EXPECT_TRUE(Shows("编辑:销售订单[SO0001]")) << Output().toStdString();
}

// The member's remembered login logs him in at start, and the main client
// starts the message centre in its job once the home page shows, so that it
// does not compete with the start: its window shows, and it opens the
// push link and fetches the demo's messages over the server's TLS port,
// whose self-signed certificate the deployment's settings pin. Ctrl+C closes
// the client, and the message centre ends with it.
TEST_F(RunDemoScriptX11, the_message_centre_starts_with_the_client_reads_the_demos_messages_and_ends_with_it)
{
    testpeer::TXWindow window;
    bool centreBeforeHome = false;
    // The centre is looked at first: a home page found after it was there too.
    ASSERT_TRUE(quilltest::WaitFor(
        [&] {
            Output();
            window = MessageCentre();
            centreBeforeHome |= window.Id != 0 && WindowLine("栖格演示平台").isEmpty();
            return window.Id != 0;
        },
        quilltest::DemoEventBound))
        << Output().toStdString();
    EXPECT_FALSE(centreBeforeHome) << "the message centre showed before the home page";
    const qint64 centre = quilltest::WindowProcessOn(FDisplay, window.Id);
    ASSERT_GT(centre, 0);

    EXPECT_TRUE(quilltest::WaitFor([&] { return MessageServiceCount("msgs") >= 1; }, quilltest::DemoEventBound))
        << "the message centre fetched no messages";
    EXPECT_GE(MessageServiceCount("upgrades"), 1);
    // Its "×" only hides the window: the message centre keeps running.
    ASSERT_TRUE(HideMessageCentre());
    EXPECT_FALSE(quilltest::HasEnded(centre));

    ::kill(-pid_t(FScript.processId()), SIGINT);
    ASSERT_TRUE(FScript.waitForFinished(quilltest::DemoEventBoundMs));
    EXPECT_EQ(FScript.exitCode(), 128 + SIGINT) << Output().toStdString();
    EXPECT_TRUE(quilltest::WaitFor([&] { return quilltest::HasEnded(centre); }, quilltest::DemoEventBound))
        << "the message centre " << centre << " outlived the client";
}
