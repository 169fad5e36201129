/*
 * Checks window timers, clock-change notices and posted-message filters through the messages that
 * reach a recording window. The windows belong to the test's thread, so a timer tick or posted
 * message shows up in a recorder only while that thread runs its event loop, in WaitFor or
 * RunLoopFor. Tests that expect silence take a count, let the loop run on and compare the count
 * again.
 */
#include "TimeChange.h"
#include "Window.h"

#include "QuillTest.h"
#include "WindowRecorder.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>

#include <chrono>
#include <thread>

using namespace plat;
using namespace std::chrono_literals;
using quilltest::TWindowRecorder;
using quilltest::WaitFor;

namespace {

// Runs the event loop for a while, long enough for a stray 50 ms timer to
// show itself.
void RunLoopFor(std::chrono::milliseconds span)
{
    // The condition never holds, so the wait lasts its whole span and its false result means
    // nothing here. At 300 ms a surviving 50 ms timer would have about six chances to tick.
    WaitFor([] { return false; }, span);
}

} // namespace

TEST(SetTimer, elapse_is_clamped_to_the_window_timer_limits)
{
    struct TCase
    {
        UINT Elapse;
        UINT Reported;
    };
    // The accepted range is 10 to 2147483647 ms. 0 and 1 rise to 10, 0x80000000 and 0xFFFFFFFF
    // come down to 2147483647, and both limits themselves pass unchanged. An elapse out of range
    // is adjusted, not refused, so SetTimer must still return true.
    const TCase cases[] = {
        {50, 50},
        {2147483647, 2147483647},
        {0x80000000, 2147483647},
        {0xFFFFFFFF, 2147483647},
        {10, 10},
        {1, 10},
        {0, 10},
    };
    // One window and one id serve every case, so each SetTimer also replaces the timer of the case
    // before.
    TWindowRecorder window;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Elapse);

        const bool accepted = SetTimer(window.Handle(), 1, c.Elapse);

        EXPECT_TRUE(accepted);
        EXPECT_EQ(TimerInterval(window.Handle(), 1), c.Reported);
    }
}

TEST(SetTimer, keeps_delivering_wm_timer_until_killed)
{
    TWindowRecorder window;
    ASSERT_TRUE(SetTimer(window.Handle(), 7, 50));

    ASSERT_TRUE(WaitFor([&] { return window.Count(WM_TIMER) >= 3; }));
    EXPECT_TRUE(KillTimer(window.Handle(), 7));
    // No loop runs between KillTimer and this count, so the number is final unless the killed
    // timer still delivers.
    const auto ticks = window.Count(WM_TIMER);
    RunLoopFor(300ms);

    EXPECT_EQ(window.Count(WM_TIMER), ticks);
    EXPECT_EQ(TimerInterval(window.Handle(), 7), std::nullopt);
    // Nothing else is sent to this window, so every recorded message must be a tick: the timer id
    // in WParam, zero in LParam, on the thread that made the window.
    for (const auto &r : window.Received()) {
        EXPECT_EQ(r.Message.WParam, 7u);
        EXPECT_EQ(r.Message.LParam, 0);
        EXPECT_EQ(r.Thread, std::this_thread::get_id());
    }
}

TEST(SetTimer, on_an_existing_id_restarts_it_with_the_new_elapse)
{
    TWindowRecorder window;
    // This elapse is almost 25 days, so ticks seen below can only come from the second SetTimer.
    ASSERT_TRUE(SetTimer(window.Handle(), 1, 2147483647));

    ASSERT_TRUE(SetTimer(window.Handle(), 1, 50));

    EXPECT_EQ(TimerInterval(window.Handle(), 1), 50u);
    EXPECT_TRUE(WaitFor([&] { return window.Count(WM_TIMER) >= 2; }));
}

TEST(SetTimer, timers_of_one_window_run_side_by_side)
{
    TWindowRecorder window;
    ASSERT_TRUE(SetTimer(window.Handle(), 1, 50));
    ASSERT_TRUE(SetTimer(window.Handle(), 2, 50));

    ASSERT_TRUE(WaitFor([&] {
        // Received() returns a copy taken under the recorder's lock, so both ids are counted from
        // the same snapshot. WParam tells the two timers apart.
        const auto received = window.Received();
        const auto ticksOf = [&](WPARAM id) {
            return std::count_if(received.begin(), received.end(), [id](const auto &r) { return r.Message.WParam == id; });
        };
        return ticksOf(1) >= 2 && ticksOf(2) >= 2;
    }));
}

TEST(SetTimer, from_a_worker_runs_on_the_window_thread)
{
    TWindowRecorder window;
    std::optional<UINT> seenByWorker;

    // join() blocks the window's thread without running its loop, so SetTimer and TimerInterval
    // must both finish without an answer from that thread. The new timer has to be visible to the
    // worker at once.
    std::thread([&] {
        SetTimer(window.Handle(), 3, 50);
        seenByWorker = TimerInterval(window.Handle(), 3);
    }).join();

    EXPECT_EQ(seenByWorker, 50u);
    ASSERT_TRUE(WaitFor([&] { return window.Count(WM_TIMER) >= 1; }));
    EXPECT_EQ(window.Received().front().Thread, std::this_thread::get_id());
    std::thread([&] { EXPECT_TRUE(KillTimer(window.Handle(), 3)); }).join();
    const auto ticks = window.Count(WM_TIMER);
    RunLoopFor(300ms);
    EXPECT_EQ(window.Count(WM_TIMER), ticks);
}

// Stopping a timer from inside its own WM_TIMER, either way, ends it there.
TEST(SetTimer, stops_for_good_when_killed_or_destroyed_from_its_own_tick)
{
    enum class TStop { KillTimer, DeallocateHWnd };
    for (const TStop stop : {TStop::KillTimer, TStop::DeallocateHWnd}) {
        SCOPED_TRACE(static_cast<int>(stop));
        int ticks = 0;
        // The procedure captures wnd by reference before it has its value. That works because it
        // first runs on a tick, after SetTimer below has been given the finished handle.
        const HWND wnd = AllocateHWnd([&](TMessage &m) {
            ++ticks;
            if (stop == TStop::KillTimer)
                KillTimer(wnd, m.WParam);
            else
                DeallocateHWnd(wnd);
        });
        ASSERT_TRUE(SetTimer(wnd, 1, 50));

        ASSERT_TRUE(WaitFor([&] { return ticks == 1; }));
        RunLoopFor(300ms);

        EXPECT_EQ(ticks, 1);
        EXPECT_EQ(TimerInterval(wnd, 1), std::nullopt);
        // Releases the window in the KillTimer case; in the other case the handle is already dead
        // and the call must be harmless.
        DeallocateHWnd(wnd);
    }
}

TEST(SetTimer, fails_on_an_unknown_window_and_kill_fails_on_an_unset_id)
{
    TWindowRecorder window;
    const HWND destroyed = AllocateHWnd({});
    DeallocateHWnd(destroyed);

    EXPECT_FALSE(SetTimer(0, 1, 50));
    EXPECT_FALSE(SetTimer(destroyed, 1, 50));
    EXPECT_FALSE(KillTimer(window.Handle(), 1));
    EXPECT_FALSE(KillTimer(destroyed, 1));
    EXPECT_EQ(TimerInterval(destroyed, 1), std::nullopt);
}

TEST(TTimeChangeNotice, clock_change_reaches_registered_windows_only)
{
    auto &notice = TTimeChangeNotice::Instance();
    TWindowRecorder first;
    TWindowRecorder second;
    TWindowRecorder unregistered;
    TWindowRecorder never;
    const HWND destroyed = AllocateHWnd({});
    // The first window registers twice but must still get a single notice. The last one is
    // destroyed while still registered, so delivery has to cope with a dead handle.
    for (const HWND wnd : {first.Handle(), second.Handle(), first.Handle(), unregistered.Handle(), destroyed})
        RegisterTimeChangeNotice(wnd);
    UnregisterTimeChangeNotice(unregistered.Handle());
    DeallocateHWnd(destroyed);

    notice.Deliver();
    // WM_NULL serves as a fence: posted messages run in order, so once it arrives, notices posted
    // by Deliver() have arrived too and the zero counts below mean something.
    ASSERT_TRUE(PostMessage(never.Handle(), WM_NULL));
    ASSERT_TRUE(WaitFor([&] { return never.Count(WM_NULL) == 1; }));

    EXPECT_EQ(first.Count(WM_TIMECHANGE), 1u);
    EXPECT_EQ(second.Count(WM_TIMECHANGE), 1u);
    EXPECT_EQ(unregistered.Count(WM_TIMECHANGE), 0u);
    EXPECT_EQ(never.Count(WM_TIMECHANGE), 0u);
    UnregisterTimeChangeNotice(first.Handle());
    UnregisterTimeChangeNotice(second.Handle());
}

TEST(TTimeChangeNotice, watches_the_clock_once_a_window_registers)
{
    TWindowRecorder window;

    RegisterTimeChangeNotice(window.Handle());

    EXPECT_TRUE(TTimeChangeNotice::Instance().IsWatching());
    UnregisterTimeChangeNotice(window.Handle());
}

TEST(TPostedMessageFilter, keeps_back_what_it_is_asked_to_while_it_lives)
{
    TWindowRecorder window;
    ASSERT_TRUE(SetTimer(window.Handle(), 1, 10));
    std::size_t ticksWhileFiltered = 0;
    {
        // Withholds 1200 and the timer's ticks while it is in scope. 1201 passes, which shows that
        // the loop is still delivering.
        TPostedMessageFilter filter([](HWND, const TMessage &AMessage) {
            return AMessage.Msg == 1200 || AMessage.Msg == WM_TIMER;
        });
        PostMessage(window.Handle(), 1200);
        PostMessage(window.Handle(), 1201);
        const std::size_t ticksBefore = window.Count(WM_TIMER);
        RunLoopFor(100ms);

        EXPECT_EQ(window.Count(1200), 0u);
        EXPECT_EQ(window.Count(1201), 1u);
        ticksWhileFiltered = window.Count(WM_TIMER);
        EXPECT_EQ(ticksWhileFiltered, ticksBefore);
    }

    // The first 1200 was dropped by the filter, not stored until its end. Only this second one may
    // arrive, so the count must be 1 and stay there after another round of events.
    PostMessage(window.Handle(), 1200);

    EXPECT_TRUE(WaitFor([&] { return window.Count(WM_TIMER) > ticksWhileFiltered && window.Count(1200) == 1; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(window.Count(1200), 1u);
}

TEST(TPostedMessageFilter, the_innermost_filter_asks_first_and_any_keeps_back)
{
    TWindowRecorder window;
    std::vector<int> asked;
    TPostedMessageFilter outer([&](HWND, const TMessage &AMessage) {
        asked.push_back(1);
        return AMessage.Msg == 1300;
    });
    TPostedMessageFilter inner([&](HWND, const TMessage &) {
        asked.push_back(2);
        return false;
    });

    PostMessage(window.Handle(), 1300);
    PostMessage(window.Handle(), 1301);
    WaitFor([&] { return window.Count(1301) == 1; });

    EXPECT_EQ(window.Count(1300), 0u);
    // For 1300 the inner filter (2) says no and the outer (1) says yes, so the message is
    // withheld. For 1301 both are asked again and both let it through.
    EXPECT_EQ(asked, (std::vector<int>{2, 1, 2, 1}));
}
