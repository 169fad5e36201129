// The browser window on a virtual X display: a page process's window is
// embedded as a child X window of the page panel and follows its size. The
// browser runs in a peer process on the display; the test reads the X
// window tree from outside.

#include "OrviBrowserForm.h"

#include "ChiefBrowser.h"
#include "OrviBrowser.h"
#include "OrviPage.h"
#include "QuillTest.h"
#include "TestPeer.h"
#include "VirtualDisplay.h"

#include <gtest/gtest.h>

#include <QtGui/QGuiApplication>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

#include <thread>

namespace {

using quilltest::WaitFor;

constexpr char kBrowserPeer[] = "OrviBrowserFormX11Peer.DISABLED_run";

// The page process's window as this process holds it once embedded.
QWindow *EmbeddedPageWindow()
{
    for (QWindow *window : QGuiApplication::allWindows())
        if (window->flags().testFlag(Qt::ForeignWindow))
            return window;
    return nullptr;
}

// The peer's browser: the main application with one browser window whose
// tab shows a folder in a page process.
class TFolderPeerBrowser
{
public:
    // "PAGE" with the page panel's and the page's X windows, the page's
    // process and the panel's size; empty when no page got embedded.
    QString Open()
    {
        Form->resize(900, 700);
        Form->UrlBox().setText(quilltest::MakeTempDir("x11page"));
        Q_EMIT Form->UrlBox().returnPressed();
        const TOrviPage *page = Form->Browser()->ActivePage();
        if (!page || !WaitFor([] { return EmbeddedPageWindow() != nullptr; }, std::chrono::seconds(30)))
            return {};
        WaitFor([] { return false; }, std::chrono::milliseconds(300));
        const QWidget &panel = Form->PnlPage();
        return QStringLiteral("PAGE %1 %2 %3 %4 %5")
            .arg(qulonglong(panel.winId()))
            .arg(qulonglong(EmbeddedPageWindow()->winId()))
            .arg(page->ProcessId())
            .arg(panel.width())
            .arg(panel.height());
    }

    QString Shrink()
    {
        Form->resize(Form->width() - 200, Form->height() - 150);
        WaitFor([] { return false; }, std::chrono::milliseconds(300));
        return QStringLiteral("SIZE %1 %2").arg(Form->PnlPage().width()).arg(Form->PnlPage().height());
    }

    browsertest::TChiefBrowser Browser{"x11browser", "quillgrid://blank"};
    TOrviBrowserForm *const Form = Browser.Form();
};

// xwininfo -tree lists the window among those below the tree's root.
bool TreeHolds(const QString &ATree, qulonglong AWindow)
{
    return ATree.contains(QStringLiteral("0x%1 ").arg(AWindow, 0, 16));
}

} // namespace

// The peer role: opens a folder in a page process and says "PAGE ...";
// each line "shrink" on its input makes the window smaller and says
// "SIZE w h" with the page panel's new size; ends when its input closes.
TEST(OrviBrowserFormX11Peer, DISABLED_run)
{
    testpeer::JoinTestRuntime();
    TFolderPeerBrowser browser;
    ASSERT_NE(browser.Form, nullptr);
    testpeer::Say(browser.Open());

    QEventLoop loop;
    std::thread reader([&] {
        char line[64];
        while (std::fgets(line, sizeof line, stdin))
            QMetaObject::invokeMethod(&loop, [&] { testpeer::Say(browser.Shrink()); }, Qt::QueuedConnection);
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    reader.join();
}

TEST(OrviBrowserFormX11, a_page_window_is_a_child_x_window_of_the_page_panel_and_follows_its_size)
{
    const testpeer::TVirtualDisplay display;
    if (display.Display().isEmpty())
        GTEST_SKIP() << "no virtual X display: Xvfb is missing or did not start";
    QProcessEnvironment x11;
    x11.insert("DISPLAY", display.Display());
    x11.insert("QT_QPA_PLATFORM", "xcb");
    testpeer::TPeer peer(kBrowserPeer, {}, x11);

    const QStringList page = peer.ReadLine(60000).split(u' ');
    ASSERT_EQ(page.size(), 6) << qPrintable(page.join(u' '));
    const qulonglong panel = page[1].toULongLong();
    const qulonglong window = page[2].toULongLong();
    const QSize size(page[4].toInt(), page[5].toInt());

    EXPECT_TRUE(TreeHolds(display.Info(panel, {"-tree"}), window)) << qPrintable(display.Info(panel, {"-tree"}));
    EXPECT_TRUE(display.Tool("xprop", {"-id", QString::number(window), "_NET_WM_PID"}).trimmed().endsWith(" = " + page[3]))
        << "the embedded window is the page process's";
    EXPECT_TRUE(WaitFor([&] { return display.Size(window) == size; })) << qPrintable(display.Info(window));

    peer.Process().write("shrink\n");
    const QStringList shrunk = peer.ReadLine().split(u' ');
    ASSERT_EQ(shrunk.size(), 3) << qPrintable(shrunk.join(u' '));
    const QSize smaller(shrunk[1].toInt(), shrunk[2].toInt());

    EXPECT_LT(smaller.width(), size.width());
    EXPECT_TRUE(WaitFor([&] { return display.Size(window) == smaller; })) << qPrintable(display.Info(window));
    peer.Finish();
}
