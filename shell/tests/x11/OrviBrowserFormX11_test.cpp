// The browser window on a virtual X display: a page process's window is
// embedded as a child X window of the page panel and follows its size. The
// browser runs in a peer process on the display; the test reads the X
// window tree from outside.

#include "OrviBrowserForm.h"

#include "ChiefBrowser.h"
#include "DemoClientX11.h"
#include "OrviBrowser.h"
#include "OrviPage.h"
#include "OrviPageForm.h"
#include "QuillTest.h"
#include "TestPeer.h"
#include "VirtualDisplay.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>

#include <functional>
#include <thread>

namespace {

using quilltest::WaitFor;

constexpr char kBrowserPeer[] = "OrviBrowserFormX11Peer.DISABLED_run";
constexpr char kLayersPeer[] = "OrviPageFormLayersX11Peer.DISABLED_run";
constexpr char kLayersBrowserPeer[] = "OrviPageFormLayersX11Container.DISABLED_run";
constexpr QRgb kBoxColour = qRgb(220, 40, 40);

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

// A dialog of that size filled with that colour.
void Fill(QDialog &AForm, const QSize &ASize, QRgb AColour)
{
    AForm.resize(ASize);
    AForm.setAutoFillBackground(true);
    QPalette palette = AForm.palette();
    palette.setColor(QPalette::Window, AColour);
    AForm.setPalette(palette);
}

// The pixels of the picture in that colour, in tenths of all.
int TenthsIn(const QImage &APicture, QRgb AColour)
{
    qsizetype found = 0;
    for (int y = 0; y < APicture.height(); ++y)
        for (int x = 0; x < APicture.width(); ++x)
            found += APicture.pixel(x, y) == AColour;
    return APicture.isNull() ? 0 : int(found * 10 / (qsizetype(APicture.width()) * APicture.height()));
}

// xwininfo -tree lists the window among those below the tree's root.
bool TreeHolds(const QString &ATree, qulonglong AWindow)
{
    return ATree.contains(QStringLiteral("0x%1 ").arg(AWindow, 0, 16));
}

// The environment of a peer drawing on ADisplay through xcb.
QProcessEnvironment XcbOn(const testpeer::TVirtualDisplay &ADisplay)
{
    QProcessEnvironment x11;
    x11.insert("DISPLAY", ADisplay.Display());
    x11.insert("QT_QPA_PLATFORM", "xcb");
    return x11;
}

// A peer's event loop until its input closes; AOnLine runs on the main
// thread for each line read meanwhile.
void RunUntilInputCloses(const std::function<void()> &AOnLine = {})
{
    QEventLoop loop;
    std::thread reader([&] {
        char line[64];
        while (std::fgets(line, sizeof line, stdin))
            if (AOnLine)
                QMetaObject::invokeMethod(&loop, AOnLine, Qt::QueuedConnection);
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    reader.join();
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
    RunUntilInputCloses([&] { testpeer::Say(browser.Shrink()); });
}

TEST(OrviBrowserFormX11, a_page_window_is_a_child_x_window_of_the_page_panel_and_follows_its_size)
{
    const testpeer::TVirtualDisplay display;
    if (display.Display().isEmpty())
        GTEST_SKIP() << "no virtual X display: Xvfb is missing or did not start";
    const QProcessEnvironment x11 = XcbOn(display);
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

// The peer role: a page's window of 300 x 200 says "PAGE id" with its X
// window; its first input line makes it show a form larger than itself, a
// layer in a window of its own, and over that a box larger than that
// window; it says "BOX x y w h" with the box's form on the screen once that
// shows, and closes both when its input closes.
TEST(OrviPageFormLayersX11Peer, DISABLED_run)
{
    testpeer::JoinTestRuntime();
    TOrviPageForm page;
    page.setGeometry(100, 100, 300, 200);
    page.show();
    QDialog host, box;
    Fill(host, QSize(400, 300), qRgb(40, 160, 40));
    Fill(box, QSize(640, 420), kBoxColour);
    const auto showBox = [&] {
        testpeer::Say(QStringLiteral("BOX %1 %2 %3 %4")
                          .arg(box.mapToGlobal(QPoint(0, 0)).x())
                          .arg(box.mapToGlobal(QPoint(0, 0)).y())
                          .arg(box.width())
                          .arg(box.height()));
    };
    QEventLoop embedded;
    std::thread reader([&] {
        char line[64];
        if (std::fgets(line, sizeof line, stdin))
            QMetaObject::invokeMethod(&embedded, &QEventLoop::quit, Qt::QueuedConnection);
        testpeer::WaitForEnd();
        QMetaObject::invokeMethod(&box, [&] { box.done(1); }, Qt::QueuedConnection);
    });
    testpeer::Say(QStringLiteral("PAGE %1").arg(qulonglong(page.winId())));
    embedded.exec();
    QTimer::singleShot(300, [&] {
        QTimer::singleShot(300, showBox);
        page.ShowLayer(box);
        host.done(1);
    });
    page.ShowLayer(host);
    reader.join();
}

// The peer role of the browser: a window of 900 x 700 that embeds the page
// window its argument names, as a page panel does; says "EMBEDDED" and
// waits for its input to close.
TEST(OrviPageFormLayersX11Container, DISABLED_run)
{
    QWidget browser;
    browser.setGeometry(0, 0, 900, 700);
    browser.show();
    QWidget *panel = QWidget::createWindowContainer(
        QWindow::fromWinId(WId(testpeer::PeerArguments().value(0).toULongLong())), &browser);
    panel->setGeometry(50, 50, 300, 200);
    panel->show();
    WaitFor([] { return false; }, std::chrono::milliseconds(300));
    testpeer::Say(QStringLiteral("EMBEDDED"));
    RunUntilInputCloses();
}

// A box larger than the window layer below it, over the browser window that
// embeds the page, draws its form: the screen shows its colour where the
// page says it is. (A further window that the page process makes there
// while a window layer runs shows black on an X screen without a
// compositor.)
TEST(OrviPageFormLayersX11, a_box_larger_than_the_window_layer_below_it_draws_its_form)
{
    const testpeer::TVirtualDisplay display;
    if (display.Display().isEmpty())
        GTEST_SKIP() << "no virtual X display: Xvfb is missing or did not start";
    const QProcessEnvironment x11 = XcbOn(display);
    testpeer::TPeer page(kLayersPeer, {}, x11);
    const QStringList window = page.ReadLine(60000).split(u' ');
    ASSERT_EQ(window.size(), 2) << qPrintable(window.join(u' '));
    testpeer::TPeer browser(kLayersBrowserPeer, {window[1]}, x11);
    ASSERT_EQ(browser.ReadLine(60000), "EMBEDDED");

    page.Process().write("go\n");

    const QStringList line = page.ReadLine(60000).split(u' ');
    ASSERT_EQ(line.size(), 5) << qPrintable(line.join(u' '));
    const QRect box(line[1].toInt(), line[2].toInt(), line[3].toInt(), line[4].toInt());
    const QString file = quilltest::MakeTempDir("x11layers") + "screen.xwd";
    QImage shown;
    WaitFor([&] {
        display.Tool("xwd", {"-root", "-silent", "-out", file});
        QFile dump(file);
        shown = dump.open(QIODevice::ReadOnly) ? quilltest::XwdImage(dump.readAll()).copy(box) : QImage();
        return TenthsIn(shown, kBoxColour) >= 9;
    }, std::chrono::seconds(30));

    EXPECT_GE(TenthsIn(shown, kBoxColour), 9) << "the box shows " << TenthsIn(shown, qRgb(0, 0, 0))
                                             << " tenths black";
    page.Finish();
    browser.Finish();
}
