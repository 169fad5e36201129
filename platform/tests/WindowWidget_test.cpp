/*
 * Checks the window calls that act on a widget tied to a window handle, such as caption,
 * visibility, geometry and parent. The widget lives in this process, in a peer process or, for
 * real embedding, in two peers on a virtual X display. A peer plays the disabled test below: it
 * first reports its window in a WINDOW line, then sends a TITLE line for each title change. Calls
 * from another thread need the widget's thread to keep its event loop running.
 */
#include "WindowWidget.h"
#include "WindowWidget_p.h"

#include "QuillTest.h"
#include "TestPeer.h"
#include "VirtualDisplay.h"
#include "WindowRecorder.h"

#include <gtest/gtest.h>

#include <QtCore/QEventLoop>
#include <QtCore/QProcess>
#include <QtCore/QString>
#include <QtWidgets/QFrame>

#include <unistd.h>

#include <future>
#include <memory>
#include <thread>

using namespace plat;
using quilltest::TWindowRecorder;
using quilltest::WaitFor;
using testpeer::TPeer;
using testpeer::TVirtualDisplay;

namespace {

// The DISABLED_ prefix keeps googletest from running the peer role in an ordinary run; it has to
// be asked for by this name.
constexpr char kPeerTest[] = "WindowWidgetPeer.DISABLED_run";

// A peer's enumerable window tied to a widget, as the peer reported them.
struct TPeerWindow
{
    // Window is the handle the calls under test take, Native the X window id that xwininfo
    // understands. Both stay 0 when the peer reported nothing usable.
    HWND Window = 0;
    qulonglong Native = 0;
};

TPeerWindow ReadPeerWindow(TPeer &peer)
{
    TPeerWindow result;
    // The expected line is "WINDOW <handle> <native id>", both in decimal. Anything else, an empty
    // line included, leaves the zeros, which callers check before using the handle.
    const QStringList words = peer.ReadLine().split(u' ');
    if (words.size() == 3 && words[0] == QLatin1String("WINDOW")) {
        result.Window = words[1].toULongLong();
        result.Native = words[2].toULongLong();
    }
    return result;
}

// Runs work on a thread of its own while this thread keeps its loop going,
// so that the window's thread can answer.
template <typename Fn>
auto FromOtherThread(Fn work)
{
    // launch::async forces a real thread. A deferred task would never become ready under wait_for
    // and would finally run on this thread, inside get().
    auto result = std::async(std::launch::async, work);
    WaitFor([&] { return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    return result.get();
}

// A widget window of this process.
struct TLocalWidgetWindow
{
    TLocalWidgetWindow()
    {
        widget.setWindowTitle("Local caption");
        widget.resize(320, 240);
        AttachWidget(window.Handle(), &widget);
    }

    // Members are destroyed in reverse order, so the widget goes first, while the window it is
    // attached to still exists.
    TWindowRecorder window{{}, TWindowKind::Enumerable};
    QFrame widget;
};

} // namespace

// The peer role: "widget" is a 300×200 frame titled "Peer caption" that says
// every title change; "container" a 600×400 widget. Both are shown and end
// when the test closes the peer's input.
TEST(WindowWidgetPeer, DISABLED_run)
{
    testpeer::JoinTestRuntime();
    const bool container = testpeer::PeerArguments().value(0) == QLatin1String("container");
    QEventLoop loop;
    TWindowRecorder window({}, TWindowKind::Enumerable);
    QFrame widget;
    // The title is set before the signal is connected. Otherwise a TITLE line would come before
    // the WINDOW line, and ReadPeerWindow would take the peer for failed.
    widget.setWindowTitle(container ? "Container" : "Peer caption");
    QObject::connect(&widget, &QWidget::windowTitleChanged,
                     [](const QString &title) { testpeer::Say("TITLE " + title); });
    widget.resize(container ? QSize(600, 400) : QSize(300, 200));
    widget.show();
    AttachWidget(window.Handle(), &widget);
    testpeer::Say(QStringLiteral("WINDOW %1 %2").arg(window.Handle()).arg(qulonglong(widget.winId())));

    // WaitForEnd blocks, so it gets a thread of its own. The quit is queued to the loop's thread:
    // if the input ends before exec() starts, the request waits there, where a direct quit() would
    // be lost.
    std::thread waiter([&] {
        testpeer::WaitForEnd();
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    waiter.join();
}

TEST(WindowWidget, operations_on_a_window_of_this_process_also_from_another_thread)
{
    TLocalWidgetWindow local;
    const HWND wnd = local.window.Handle();

    EXPECT_EQ(GetWindowText(wnd), "Local caption");
    EXPECT_EQ(GetClassName(wnd), "QFrame");
    // ShowWindow returns whether the window was visible before. The widget has not been shown yet,
    // so this is false, and the later SW_HIDE returns true.
    EXPECT_FALSE(ShowWindow(wnd, SW_SHOW));
    EXPECT_TRUE(IsWindowVisible(wnd));
    EXPECT_TRUE(FromOtherThread([&] { return SetWindowText(wnd, "From a worker"); }));
    EXPECT_EQ(local.widget.windowTitle(), "From a worker");
    EXPECT_TRUE(FromOtherThread([&] { return ShowWindow(wnd, SW_HIDE); }));
    EXPECT_FALSE(local.widget.isVisible());
    // EnableWindow returns whether the window was disabled before: false for this first call, true
    // for the next one, which enables it again.
    EXPECT_FALSE(FromOtherThread([&] { return EnableWindow(wnd, false); }));
    EXPECT_TRUE(EnableWindow(wnd, true));
    EXPECT_TRUE(IsWindowEnabled(wnd));
}

TEST(WindowWidget, windows_without_a_live_widget_read_as_empty)
{
    TWindowRecorder bare({}, TWindowKind::Enumerable);
    TWindowRecorder orphan({}, TWindowKind::Enumerable);
    auto gone = std::make_unique<QFrame>();
    AttachWidget(orphan.Handle(), gone.get());
    gone.reset();
    const TLocalWidgetWindow container;
    // These values must survive the loop, since a failed GetWindowRect may not touch its output.
    TRect rect{1, 2, 3, 4};

    // Three ways to have no widget: never attached, attached but since deleted, and a handle that
    // belongs to no window. The first is still a window, as IsWindow confirms at the end.
    for (const HWND wnd : {bare.Handle(), orphan.Handle(), HWND(0x7FFFFFFF)}) {
        SCOPED_TRACE(wnd);
        EXPECT_EQ(GetWindowText(wnd), "");
        EXPECT_FALSE(SetWindowText(wnd, "x"));
        EXPECT_EQ(GetClassName(wnd), "");
        EXPECT_FALSE(IsWindowVisible(wnd));
        EXPECT_FALSE(IsWindowEnabled(wnd));
        EXPECT_FALSE(GetWindowRect(wnd, rect));
        EXPECT_FALSE(SetWindowPos(wnd, HWND_TOP, 0, 0, 10, 10, 0));
        EXPECT_FALSE(SetForegroundWindow(wnd));
        EXPECT_EQ(SetParent(wnd, container.window.Handle()), 0u);
        EXPECT_EQ(GetParent(wnd), 0u);
    }
    EXPECT_EQ(rect, (TRect{1, 2, 3, 4}));
    EXPECT_TRUE(IsWindow(bare.Handle()));
    EXPECT_FALSE(IsWindow(HWND(0x7FFFFFFF)));
}

TEST(WindowWidget, calls_travel_whole_and_malformed_ones_are_refused)
{
    // The text lies outside Latin-1, so an encoding that narrows characters would fail the
    // comparison below.
    const detail::TWidgetData call{detail::TWidgetOp::SetPos, false, SWP_NOZORDER, 42, u"标题"_qs, QRect(1, 2, 700, 500)};
    const QByteArray bytes = detail::EncodeWidgetData(call);

    const std::optional<detail::TWidgetData> read = detail::DecodeWidgetData(bytes);

    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->Op, call.Op);
    EXPECT_EQ(read->Number, call.Number);
    EXPECT_EQ(read->Handle, call.Handle);
    EXPECT_EQ(read->Text, call.Text);
    EXPECT_EQ(read->Rect, call.Rect);
    // Each entry damages a valid call in one place. The first byte holds the operation, from 1 to
    // kLastWidgetOp, and the second the found flag, which may only be 0 or 1. Missing and surplus
    // bytes are refused as well.
    const struct
    {
        const char *Name;
        QByteArray Bytes;
    } malformed[] = {
        {"cut short", bytes.chopped(1)},
        {"trailing byte", bytes + 'x'},
        {"operation 0", QByteArray(1, '\0') + bytes.mid(1)},
        {"unknown operation", QByteArray(1, char(detail::kLastWidgetOp + 1)) + bytes.mid(1)},
        {"found flag 2", bytes.left(1) + '\2' + bytes.mid(2)},
    };
    for (const auto &m : malformed) {
        SCOPED_TRACE(m.Name);
        EXPECT_FALSE(detail::DecodeWidgetData(m.Bytes).has_value());
        // The handle names this process in its upper 32 bits and serial 1 in the lower; process
        // 1000 would give 0x3E800000001. A malformed call gets an empty answer.
        EXPECT_TRUE(detail::AnswerWidgetCall(HWND(::getpid()) << 32 | 1, m.Bytes).isEmpty());
    }
}

// Shares one peer among the tests of the suite, so changes to its window carry over from one test
// to the next. The first test relies on the original caption and leaves "x" behind.
class WindowWidgetAcross : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        gPeer = std::make_unique<TPeer>(kPeerTest, QStringList{"widget"});
        gWindow = ReadPeerWindow(*gPeer).Window;
    }
    static void TearDownTestSuite() { gPeer.reset(); }

    // A fatal failure in SetUp makes googletest skip the test body, so no test works with handle
    // 0.
    void SetUp() override { ASSERT_NE(gWindow, 0u) << "the peer process did not start"; }

    static inline std::unique_ptr<TPeer> gPeer;
    static inline HWND gWindow = 0;
};

TEST_F(WindowWidgetAcross, caption_class_visibility_state_and_geometry_read_back)
{
    EXPECT_TRUE(IsWindow(gWindow));
    EXPECT_EQ(GetWindowText(gWindow), "Peer caption");
    EXPECT_EQ(GetClassName(gWindow), "QFrame");

    EXPECT_TRUE(SetWindowText(gWindow, "x"));
    // Reading the TITLE line proves that the widget in the peer really changed, and takes the line
    // out of the stream for later reads.
    EXPECT_EQ(gPeer->ReadLine(), "TITLE x");
    EXPECT_EQ(GetWindowText(gWindow), "x");

    EXPECT_TRUE(ShowWindow(gWindow, SW_HIDE));
    EXPECT_FALSE(IsWindowVisible(gWindow));
    EXPECT_FALSE(ShowWindow(gWindow, SW_SHOW));
    EXPECT_TRUE(IsWindowVisible(gWindow));

    EXPECT_FALSE(EnableWindow(gWindow, false));
    EXPECT_FALSE(IsWindowEnabled(gWindow));
    EXPECT_TRUE(EnableWindow(gWindow, true));
    EXPECT_TRUE(IsWindowEnabled(gWindow));

    EXPECT_TRUE(SetWindowPos(gWindow, HWND_TOP, 0, 0, 700, 500, SWP_NOMOVE | SWP_NOZORDER));
    TRect rect;
    ASSERT_TRUE(GetWindowRect(gWindow, rect));
    // Right and Bottom lie one past the last pixel, so plain differences give the size, unlike
    // QRect::right().
    EXPECT_EQ(rect.Right - rect.Left, 700);
    EXPECT_EQ(rect.Bottom - rect.Top, 500);
    EXPECT_TRUE(SetForegroundWindow(gWindow));
}

TEST_F(WindowWidgetAcross, set_parent_without_x11_records_the_container)
{
    TLocalWidgetWindow container;
    // Read instead of assumed, because an earlier test may have changed the caption of the shared
    // peer.
    const QString caption = GetWindowText(gWindow);

    // SetParent returns the previous parent, so the pair of calls yields 0 and then the container.
    EXPECT_EQ(SetParent(gWindow, container.window.Handle()), 0u);
    EXPECT_EQ(GetParent(gWindow), container.window.Handle());
    EXPECT_EQ(SetParent(gWindow, 0), container.window.Handle());
    EXPECT_EQ(GetParent(gWindow), 0u);
    EXPECT_EQ(GetWindowText(gWindow), caption) << "the peer's window is still there";
}

TEST(WindowWidget, a_window_of_an_ended_process_is_gone)
{
    // A peer of its own, because the test ends it and the shared one must live on.
    auto peer = std::make_unique<TPeer>(kPeerTest, QStringList{"widget"});
    const HWND wnd = ReadPeerWindow(*peer).Window;
    ASSERT_NE(wnd, 0u);
    ASSERT_TRUE(IsWindow(wnd));

    peer.reset();

    EXPECT_FALSE(IsWindow(wnd));
    EXPECT_EQ(GetWindowText(wnd), "");
}

TEST(WindowWidget, set_parent_on_x11_embeds_the_child_window_in_the_container)
{
    // Declared before the peers and so destroyed after them: the X server outlasts its clients.
    const TVirtualDisplay display;
    if (display.Display().isEmpty())
        GTEST_SKIP() << "no virtual X display: Xvfb is missing or did not start";
    QProcessEnvironment x11;
    x11.insert("DISPLAY", display.Display());
    x11.insert("QT_QPA_PLATFORM", "xcb");
    TPeer childPeer(kPeerTest, {"widget"}, x11);
    TPeer containerPeer(kPeerTest, {"container"}, x11);
    const TPeerWindow child = ReadPeerWindow(childPeer);
    const TPeerWindow container = ReadPeerWindow(containerPeer);
    ASSERT_NE(child.Window, 0u);
    ASSERT_NE(container.Window, 0u);
    // The trailing space ends the id. Without it, 0x400007 would also be found inside 0x4000071.
    const QString childId = QStringLiteral("0x%1 ").arg(child.Native, 0, 16);

    EXPECT_EQ(SetParent(child.Window, container.Window), 0u);

    // The X windows follow SetParent with a delay, so xwininfo is asked until the tree shows the
    // child.
    EXPECT_TRUE(WaitFor([&] { return display.Info(container.Native, {"-tree"}).contains(childId); }))
        << qPrintable(display.Info(container.Native, {"-tree"}));
    // The child started at 300×200 and must grow to fill the 600×400 container. Below it follows
    // the container to 700×500.
    EXPECT_TRUE(WaitFor([&] { return display.Size(child.Native) == QSize(600, 400); }))
        << qPrintable(display.Info(child.Native));
    EXPECT_EQ(GetParent(child.Window), container.Window);

    EXPECT_TRUE(SetWindowPos(container.Window, HWND_TOP, 0, 0, 700, 500, SWP_NOMOVE | SWP_NOZORDER));

    EXPECT_TRUE(WaitFor([&] { return display.Size(child.Native) == QSize(700, 500); }))
        << qPrintable(display.Info(child.Native));

    // The child's process takes its window for a top-level one and places
    // it by its own idea of the screen; the container puts it back.
    EXPECT_TRUE(SetWindowPos(child.Window, HWND_TOP, 30, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER));

    EXPECT_TRUE(WaitFor([&] { return display.Offset(child.Native) == QPoint(); }))
        << qPrintable(display.Info(child.Native));

    EXPECT_EQ(SetParent(child.Window, 0), container.Window);

    // After release the child must leave the container's tree but keep its last size, stay mapped
    // and still answer calls.
    EXPECT_TRUE(WaitFor([&] { return !display.Info(container.Native, {"-tree"}).contains(childId); }));
    EXPECT_EQ(display.Size(child.Native), QSize(700, 500)) << "the child's window outlives its embedding";
    EXPECT_TRUE(display.Info(child.Native).contains("IsViewable")) << qPrintable(display.Info(child.Native));
    EXPECT_EQ(GetWindowText(child.Window), "Peer caption");
}
