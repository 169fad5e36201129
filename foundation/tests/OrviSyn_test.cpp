#include "OrviSyn.h"

#include "OrviException.h"
#include "QuillTest.h"

#include <gtest/gtest.h>

#include <Window.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QWidget>

#include <atomic>
#include <chrono>

namespace {

// Counts the input it is given, and whether it came during the wait.
class TInputWidget final : public QWidget
{
public:
    int Keys = 0;
    int Releases = 0;
    int ReleasesAfter = 0;
    const std::atomic<bool> *Waiting = nullptr;

protected:
    void keyPressEvent(QKeyEvent *) override { ++Keys; }
    void mouseReleaseEvent(QMouseEvent *) override
    {
        ++Releases;
        ReleasesAfter += *Waiting ? 0 : 1;
    }
};

QMouseEvent *LeftRelease()
{
    return new QMouseEvent(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::NoButton,
                           Qt::NoModifier);
}

QMouseEvent *LeftPress()
{
    return new QMouseEvent(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                           Qt::NoModifier);
}

// Work on a thread of its own that says when the object is freed.
class TProbeSyn final : public TOrviSyn
{
public:
    TProbeSyn(std::function<void()> AWork, std::atomic<bool> &AFreed) : FWork(std::move(AWork)), FFreed(AFreed) {}
    ~TProbeSyn() override { FFreed = true; }

private:
    void DoWork() override { FWork(); }

    std::function<void()> FWork;
    std::atomic<bool> &FFreed;
};

} // namespace

TEST(TOrviSynWait, while_a_send_waits_keys_drop_timers_pause_and_held_messages_come_once_after)
{
    std::atomic<bool> waiting{true};
    std::vector<std::pair<plat::UINT, bool>> seen;
    const plat::HWND window = plat::AllocateHWnd([&](plat::TMessage &AMessage) {
        seen.emplace_back(AMessage.Msg, waiting.load());
    });
    TInputWidget widget;
    widget.Waiting = &waiting;
    widget.show();
    plat::SetTimer(window, 1, 10);
    // Input events are made here: they belong to the main thread's devices.
    QEvent *key = new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QEvent *release = LeftRelease();

    const std::intptr_t result = TOrviSynSend::WaitSend([&] {
        for (const plat::UINT msg : {1200u, 3045u, 1200u, 3045u})
            plat::PostMessage(window, msg);
        QCoreApplication::postEvent(&widget, key);
        QCoreApplication::postEvent(&widget, release);
        QThread::msleep(300);
        return 7;
    });
    waiting = false;
    plat::KillTimer(window, 1);
    quilltest::WaitFor([] { return false; }, std::chrono::milliseconds(100));

    EXPECT_EQ(result, 7);
    EXPECT_EQ(widget.Keys, 0);
    EXPECT_EQ(widget.Releases, 2);
    EXPECT_EQ(widget.ReleasesAfter, 1);
    int timersWhileWaiting = 0;
    std::vector<plat::UINT> held;
    for (const auto &[msg, during] : seen) {
        timersWhileWaiting += msg == plat::WM_TIMER && during ? 1 : 0;
        if (msg != plat::WM_TIMER)
            held.push_back(during ? 0 : msg);
    }
    EXPECT_EQ(timersWhileWaiting, 0);
    EXPECT_EQ(held, std::vector<plat::UINT>({1200u, 3045u}));
    plat::DeallocateHWnd(window);
}

// A whole click during the wait is not finished again after it: a control
// that took it then took its release too, and one disabled for the wait
// (the page while it waits for a request) took neither, so a release given
// to it afterwards would be a release without its press.
TEST(TOrviSynWait, a_click_made_during_the_wait_gets_no_second_release_after_it)
{
    struct TCase {
        const char *Name;
        bool Enabled;
        int Releases;
    };
    for (const TCase &c : {TCase{"on an enabled control", true, 1}, TCase{"on a disabled control", false, 0}}) {
        SCOPED_TRACE(c.Name);
        std::atomic<bool> waiting{true};
        TInputWidget widget;
        widget.Waiting = &waiting;
        widget.show();
        widget.setEnabled(c.Enabled);
        QEvent *press = LeftPress();
        QEvent *release = LeftRelease();
        // Posted after the click, it runs once the wait handled the click.
        QObject marker;
        std::atomic<bool> handled{false};

        TOrviSynSend::WaitSend([&] {
            QCoreApplication::postEvent(&widget, press);
            QCoreApplication::postEvent(&widget, release);
            QMetaObject::invokeMethod(&marker, [&] { handled = true; }, Qt::QueuedConnection);
            const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (!handled && std::chrono::steady_clock::now() < bound)
                QThread::msleep(5);
            return 0;
        });
        ASSERT_TRUE(handled) << "the wait handled no input";
        waiting = false;
        widget.setEnabled(true);
        QCoreApplication::sendPostedEvents(&widget);

        EXPECT_EQ(widget.Releases, c.Releases);
        EXPECT_EQ(widget.ReleasesAfter, 0);
    }
}

TEST(TOrviSynWait, a_close_query_during_the_wait_raises_the_counter_until_the_wait_ends)
{
    std::vector<bool> calls;
    TOrviSyn::SetCloseQueryHook([&](bool ARaise) { calls.push_back(ARaise); });
    const plat::HWND page = plat::AllocateHWnd([](plat::TMessage &) {});

    TOrviSynSend::WaitSend([&] {
        plat::PostMessage(page, 1221);
        plat::PostMessage(page, 1221);
        QThread::msleep(100);
        return 0;
    });

    EXPECT_EQ(calls, std::vector<bool>({true, false}));
    TOrviSyn::SetCloseQueryHook({});
    plat::DeallocateHWnd(page);
}

TEST(TOrviSynDiscardWait, posted_messages_keep_the_wait_going_to_the_end_of_the_work)
{
    std::atomic<bool> freed{false};
    int handled = 0;
    const plat::HWND window = plat::AllocateHWnd([&](plat::TMessage &) { ++handled; });
    std::exception_ptr error;

    const bool taken = TOrviSyn::DiscardWaitExec(TOrviSyn::Create<TProbeSyn>(
                                                     [&] {
                                                         for (int i = 0; i < 3; ++i) {
                                                             plat::PostMessage(window, plat::WM_USER);
                                                             QThread::msleep(50);
                                                         }
                                                         RaiseOrviError("work failed");
                                                     },
                                                     freed),
                                                 error);

    EXPECT_TRUE(taken);
    EXPECT_TRUE(freed);
    EXPECT_EQ(handled, 3);
    EXPECT_THROW(TOrviSyn::RaiseError(error), EOrviException);
    plat::DeallocateHWnd(window);
}

TEST(TOrviSynDiscardWait, a_send_from_elsewhere_gives_the_wait_up_and_the_thread_is_freed_when_it_ends)
{
    for (const bool raising : {false, true}) {
        SCOPED_TRACE(raising);
        std::atomic<bool> freed{false};
        std::atomic<bool> release{false};
        const plat::HWND window = plat::AllocateHWnd([](plat::TMessage &AMessage) { AMessage.Result = 5; });
        auto work = TOrviSyn::Create<TProbeSyn>(
            [&] {
                plat::SendMessage(window, plat::WM_USER);
                while (!release)
                    QThread::msleep(5);
            },
            freed);

        bool taken = true;
        std::exception_ptr error;
        if (raising)
            EXPECT_THROW(TOrviSyn::DiscardWaitExec(std::move(work)), EOrviIgnoreException);
        else
            taken = TOrviSyn::DiscardWaitExec(std::move(work), error);

        EXPECT_FALSE(freed);
        release = true;
        EXPECT_TRUE(quilltest::WaitFor([&] { return freed.load(); }));
        if (!raising) {
            EXPECT_FALSE(taken);
            EXPECT_THROW(TOrviSyn::RaiseError(error), EOrviIgnoreException);
        }
        plat::DeallocateHWnd(window);
    }
}
