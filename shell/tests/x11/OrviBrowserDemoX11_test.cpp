// The browser window with real page processes against the local platform
// server's demo application, on a virtual X display: where the pages really
// are, read from outside with xwininfo and xprop, and what the screen shows
// in the page panel. The browser runs in a peer process on the display and
// obeys one command per input line.

#include "OrviBrowserForm.h"

#include "ChiefBrowser.h"
#include "ImagePixels.h"
#include "OrviBrowser.h"
#include "OrviPage.h"
#include "PlatformServer.h"
#include "QuillTest.h"
#include "ResourceManager.h"
#include "TestPeer.h"
#include "VirtualDisplay.h"

#include <gtest/gtest.h>

#include <QtCore/QRegularExpression>
#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTabBar>

#include <thread>

namespace {

using quilltest::WaitFor;
using testpeer::ListedWindows;
using testpeer::TXWindow;

constexpr char kDemoPeer[] = "OrviBrowserDemoX11Peer.DISABLED_run";
const QString kHomeTitle = QStringLiteral("栖格演示平台 - 栖格企业浏览器");

// The peer's browser: the main application of this process with one
// browser window on the demo application's home page; the server is the
// peer's first argument.
class TDemoPeerBrowser
{
public:
    explicit TDemoPeerBrowser(const QString &AServer)
    {
        browsertest::WriteDemoServiceConf(AServer);
        FBrowser = std::make_unique<browsertest::TChiefBrowser>("x11demo", "quillgrid://home");
        FForm = FBrowser->Form();
    }

    // One command, one answer line.
    QString Obey(const QString &ALine)
    {
        if (!FForm)
            return QStringLiteral("NO BROWSER");
        const QString command = ALine.section(u' ', 0, 0);
        const QString argument = ALine.section(u' ', 1);
        if (command == u"open") {
            FForm->UrlBox().setText(argument);
            Q_EMIT FForm->UrlBox().returnPressed();
        } else if (command == u"tab") {
            FForm->Tabs().setCurrentIndex(argument.toInt());
        } else if (command == u"close") {
            FForm->CloseTab(argument.toInt());
        } else if (command == u"newtab") {
            FForm->NewPage(nullptr);
        } else if (command == u"resize") {
            FForm->resize(argument.section(u' ', 0, 0).toInt(), argument.section(u' ', 1, 1).toInt());
        } else if (command == u"grab") {
            Grab(PanelRect(), argument);
        } else if (command == u"grabtop") {
            // The tab strip and the tool bar above the page panel.
            const QRect panel = PanelRect();
            const QPoint window = FForm->mapToGlobal(QPoint());
            Grab(QRect(window, QPoint(panel.right(), panel.top() - 1)), argument);
        }
        return State();
    }

private:
    static void Grab(const QRect &AArea, const QString &AFile)
    {
        QGuiApplication::primaryScreen()->grabWindow(0, AArea.x(), AArea.y(), AArea.width(), AArea.height()).save(AFile, "PNG");
    }
    QRect PanelRect() const
    {
        const QWidget &panel = FForm->PnlPage();
        return {panel.mapToGlobal(QPoint()), panel.size()};
    }

    // "STATE" with the tab count, the active tab, its page's process (0 for
    // none), the page panel's rectangle on the screen and, last, the
    // window's caption.
    QString State() const
    {
        const TOrviPage *page = FForm->Browser()->ActivePage();
        const QRect panel = PanelRect();
        return QStringLiteral("STATE %1 %2 %3 %4 %5 %6 %7 %8")
            .arg(FForm->Tabs().count())
            .arg(FForm->Tabs().currentIndex())
            .arg(page ? page->ProcessId() : 0)
            .arg(panel.x())
            .arg(panel.y())
            .arg(panel.width())
            .arg(panel.height())
            .arg(FForm->windowTitle());
    }

    std::unique_ptr<browsertest::TChiefBrowser> FBrowser;
    TOrviBrowserForm *FForm = nullptr;
};

struct TBrowserState
{
    int Tabs = 0;
    int Active = -1;
    qint64 PageProcess = 0;
    QRect Panel;
    QString Caption;
};

TBrowserState ParseState(const QString &ALine)
{
    const QStringList words = ALine.split(u' ');
    if (words.size() < 9 || words[0] != u"STATE")
        return {};
    return {words[1].toInt(), words[2].toInt(), words[3].toLongLong(),
            QRect(words[4].toInt(), words[5].toInt(), words[6].toInt(), words[7].toInt()),
            words.mid(8).join(u' ')};
}

// The display and the browser peer on it, seen from outside.
class TDemoScreen
{
public:
    explicit TDemoScreen(const testpeer::TVirtualDisplay &ADisplay) : FDisplay(ADisplay) {}

    bool IsViewable(qulonglong AWindow) const
    {
        return FDisplay.Info(AWindow).contains(QStringLiteral("Map State: IsViewable"));
    }
    qint64 ProcessOf(qulonglong AWindow) const
    {
        const QString answer = FDisplay.Tool("xprop", {"-id", QString::number(AWindow), "_NET_WM_PID"});
        const auto found = QRegularExpression(R"(= (\d+))").match(answer);
        return found.hasMatch() ? found.captured(1).toLongLong() : 0;
    }
    // The shown windows right below the root, with their processes.
    QList<std::pair<TXWindow, qint64>> TopLevels() const
    {
        QList<std::pair<TXWindow, qint64>> shown;
        for (const TXWindow &window : ListedWindows(FDisplay.Tool("xwininfo", {"-root", "-children"})))
            if (IsViewable(window.Id))
                shown.append({window, ProcessOf(window.Id)});
        return shown;
    }
    // The shown windows of AProcess inside the window AOuter.
    QList<TXWindow> ShownInside(qulonglong AOuter, qint64 AProcess) const
    {
        QList<TXWindow> inside;
        for (const TXWindow &window :
             ListedWindows(FDisplay.Tool("xwininfo", {"-id", QString::number(AOuter), "-tree"})))
            if (ProcessOf(window.Id) == AProcess && IsViewable(window.Id))
                inside.append(window);
        return inside;
    }

private:
    const testpeer::TVirtualDisplay &FDisplay;
};

// What a grab of the page panel shows of the demo home page: its black
// heading in the top rows and its blue links below it.
struct TPanelPicture
{
    int HeadingPixels = 0;
    int LinkPixels = 0;
    int InkPixels = 0;
};

TPanelPicture Picture(const QImage &AGrab)
{
    TPanelPicture picture;
    for (int y = 0; y < AGrab.height(); ++y)
        for (int x = 0; x < AGrab.width(); ++x) {
            const QColor pixel = AGrab.pixelColor(x, y);
            const bool black = pixel.red() < 60 && pixel.green() < 60 && pixel.blue() < 60;
            const bool blue = pixel.blue() > 150 && pixel.red() < 90 && pixel.green() < 90;
            picture.InkPixels += pixel.lightness() < 200;
            picture.HeadingPixels += black && y < 50;
            picture.LinkPixels += blue && y >= 50 && y < 120;
        }
    return picture;
}

int DifferentPixels(const QImage &AOne, const QImage &AOther)
{
    if (AOne.size() != AOther.size())
        return AOne.width() * AOne.height();
    int different = 0;
    for (int y = 0; y < AOne.height(); ++y)
        for (int x = 0; x < AOne.width(); ++x)
            different += AOne.pixel(x, y) != AOther.pixel(x, y);
    return different;
}

// The demo on the display: the test's server, the browser peer and its
// window.
class OrviBrowserDemoX11 : public testing::Test
{
protected:
    void SetUp() override
    {
        if (FDisplay.Display().isEmpty())
            GTEST_SKIP() << "no virtual X display: Xvfb is missing or did not start";
        QProcessEnvironment x11;
        x11.insert("DISPLAY", FDisplay.Display());
        x11.insert("QT_QPA_PLATFORM", "xcb");
        FPeer = std::make_unique<testpeer::TPeer>(kDemoPeer, QStringList{FServer.Url("/")}, x11);
        FPeerProcess = FPeer->Process().processId();
    }
    void TearDown() override
    {
        if (FPeer)
            FPeer->Finish();
    }

    TBrowserState Obey(const QString &ACommand)
    {
        FPeer->Process().write((ACommand + u'\n').toUtf8());
        return ParseState(FPeer->ReadLine(60000));
    }
    // The browser's state once APred holds for it, as last read.
    TBrowserState WaitUntil(const std::function<bool(const TBrowserState &)> &APred)
    {
        TBrowserState state;
        WaitFor([&] { return APred(state = Obey("state")); }, std::chrono::seconds(60));
        return state;
    }
    QImage GrabImage()
    {
        const QString file = quilltest::MakeTempDir("grab") + "panel.png";
        Obey("grab " + file);
        return QImage(file);
    }
    TPanelPicture Grab() { return Picture(GrabImage()); }
    // The tab strip and the tool bar as the screen shows them.
    QImage GrabTop()
    {
        const QString file = quilltest::MakeTempDir("grab") + "top.png";
        Obey("grabtop " + file);
        return QImage(file).convertToFormat(QImage::Format_RGB32);
    }
    // A grab once two in a row agree: the page has drawn what it shows.
    QImage GrabSettled()
    {
        QImage last = GrabImage();
        WaitFor([&] {
            const QImage next = GrabImage();
            return DifferentPixels(std::exchange(last, next), next) == 0 && Picture(next).InkPixels > 0;
        }, std::chrono::seconds(30));
        return last;
    }
    // The grab once the page has drawn its heading (or the time is up).
    TPanelPicture GrabDrawn()
    {
        TPanelPicture picture;
        WaitFor([&] { return (picture = Grab()).HeadingPixels > 100; }, std::chrono::seconds(30));
        return picture;
    }
    qulonglong BrowserWindow() const
    {
        for (const auto &[window, process] : TDemoScreen(FDisplay).TopLevels())
            if (process == FPeerProcess)
                return window.Id;
        return 0;
    }
    void ExpectOnlyBrowserWindowsOnTop() const
    {
        for (const auto &[window, process] : TDemoScreen(FDisplay).TopLevels())
            EXPECT_EQ(process, FPeerProcess) << "a top-level window 0x" << std::hex << window.Id;
    }
    // The active page's process shows one window inside the browser, on the
    // page panel (waited for: the page follows the panel a little later).
    void ExpectPageFillsPanel()
    {
        TBrowserState state;
        QList<TXWindow> shown;
        WaitFor([&] {
            state = Obey("state");
            shown = TDemoScreen(FDisplay).ShownInside(BrowserWindow(), state.PageProcess);
            return shown.size() == 1 && shown.front().Screen == state.Panel;
        }, std::chrono::seconds(30));
        ASSERT_EQ(shown.size(), 1) << "shown windows of the page process inside the browser";
        EXPECT_EQ(shown.front().Screen, state.Panel);
    }

    const testpeer::TVirtualDisplay FDisplay{QSize(1600, 1000)};
    quilltest::TPlatformServer FServer;
    std::unique_ptr<testpeer::TPeer> FPeer;
    qint64 FPeerProcess = 0;
};

} // namespace

// The peer role: the browser with the demo home page, answering each input
// line (a command) with its state; ends when its input closes.
TEST(OrviBrowserDemoX11Peer, DISABLED_run)
{
    testpeer::JoinTestRuntime();
    TDemoPeerBrowser browser(testpeer::PeerArguments().value(0));
    QEventLoop loop;
    std::thread reader([&] {
        char line[1024];
        while (std::fgets(line, sizeof line, stdin)) {
            const QString command = QString::fromUtf8(line).trimmed();
            QMetaObject::invokeMethod(&loop, [&, command] { testpeer::Say(browser.Obey(command)); },
                                      Qt::QueuedConnection);
        }
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    reader.join();
}

TEST_F(OrviBrowserDemoX11, the_home_page_is_drawn_inside_the_page_panel_and_follows_resizes_and_tabs)
{
    const TBrowserState home = WaitUntil([](const TBrowserState &AState) { return AState.Caption == kHomeTitle; });
    ASSERT_EQ(home.Caption, kHomeTitle);
    ASSERT_GT(home.PageProcess, 0);

    const TPanelPicture drawn = GrabDrawn();
    EXPECT_GT(drawn.HeadingPixels, 100);
    EXPECT_GT(drawn.LinkPixels, 20);
    ExpectOnlyBrowserWindowsOnTop();
    ExpectPageFillsPanel();

    Obey("resize 1500 950");
    const TBrowserState larger = WaitUntil([&](const TBrowserState &AState) { return AState.Panel != home.Panel; });

    EXPECT_GT(larger.Panel.width(), home.Panel.width());
    EXPECT_GT(larger.Panel.height(), home.Panel.height());
    ExpectPageFillsPanel();
    EXPECT_GT(GrabDrawn().HeadingPixels, 100);
    ExpectOnlyBrowserWindowsOnTop();

    const TBrowserState blank = Obey("newtab");

    EXPECT_EQ(blank.Tabs, 2);
    EXPECT_EQ(blank.PageProcess, 0);
    EXPECT_TRUE(WaitFor([&] { return TDemoScreen(FDisplay).ShownInside(BrowserWindow(), home.PageProcess).isEmpty(); }))
        << "the first tab's page is still shown";
    EXPECT_EQ(Grab().InkPixels, 0);
    ExpectOnlyBrowserWindowsOnTop();

    Obey("tab 0");

    ExpectPageFillsPanel();
    EXPECT_GT(GrabDrawn().HeadingPixels, 100) << "the first tab's page shows again";
}

// Each tab's page process shows its own error page: the panel shows another
// picture for the other tab's error, the same one once that tab is gone, and
// a new error for a further address, never a blank page.
TEST_F(OrviBrowserDemoX11, each_tab_shows_its_own_error_page)
{
    const QString errorTitle = QStringLiteral("加载页面出错 - 栖格企业浏览器");
    const auto errorIn = [&](int ATabs, int AActive) {
        return [=](const TBrowserState &AState) {
            return AState.Tabs == ATabs && AState.Active == AActive && AState.Caption == errorTitle;
        };
    };
    WaitUntil([](const TBrowserState &AState) { return AState.Caption == kHomeTitle; });

    Obey("newtab");
    Obey("open quillgrid://elsewhere.example/page");
    ASSERT_TRUE(errorIn(2, 1)(WaitUntil(errorIn(2, 1))));
    const QImage other = GrabSettled();
    Obey("tab 0");
    Obey("open quillgrid://nosuchserver.example/page");
    ASSERT_TRUE(errorIn(2, 0)(WaitUntil(errorIn(2, 0))));
    const QImage own = GrabSettled();

    EXPECT_GT(Picture(own).InkPixels, 500);
    EXPECT_GT(DifferentPixels(other, own), 200) << "the first tab shows the other tab's error";

    Obey("close 1");
    ASSERT_TRUE(errorIn(1, 0)(WaitUntil(errorIn(1, 0))));
    const QImage kept = GrabSettled();

    ExpectPageFillsPanel();
    EXPECT_LT(DifferentPixels(own, kept), 50) << "the error page did not stay";

    Obey("open quillgrid://another.example/page");
    WaitFor([&] { return DifferentPixels(kept, GrabImage()) > 200; }, std::chrono::seconds(30));
    const QImage further = GrabSettled();

    EXPECT_GT(Picture(further).InkPixels, 500);
    EXPECT_GT(DifferentPixels(kept, further), 200) << "the further address shows no error of its own";
}

// The tool bar's buttons and the tabs draw the theme's pictures of their
// image lists: back and refresh once a page was left, and the error page's
// tab its error mark.
TEST_F(OrviBrowserDemoX11, the_tool_bar_and_the_tabs_draw_their_icons)
{
    const QString errorTitle = QStringLiteral("加载页面出错 - 栖格企业浏览器");
    WaitUntil([](const TBrowserState &AState) { return AState.Caption == kHomeTitle; });

    Obey("open quillgrid://elsewhere.example/page");
    ASSERT_EQ(WaitUntil([&](const TBrowserState &AState) { return AState.Caption == errorTitle; }).Caption, errorTitle);

    const struct
    {
        const char *What;
        QIcon Icon;
    } icons[] = {{"back", TResourceManager::BrowserIcon(1)},
                 {"refresh", TResourceManager::BrowserIcon(3)},
                 {"the error page's tab", TResourceManager::PageIcon(1)}};
    for (const auto &icon : icons) {
        SCOPED_TRACE(icon.What);
        ASSERT_FALSE(icon.Icon.isNull()) << "the Breeze icons (breeze-icon-theme, libqt6svg6) are missing";

        QImage top;
        EXPECT_TRUE(WaitFor([&] {
            top = GrabTop();
            // Breeze's arrows are thin lines on the white bars.
            return !top.isNull() && quilltest::ShowsIcon(top, top.rect(), icon.Icon, 128);
        }, std::chrono::seconds(30)));
    }
}
