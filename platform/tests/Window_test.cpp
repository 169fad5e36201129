/*
 * Checks the window core: handles, posting and sending messages between threads, destruction while
 * messages are under way, and exceptions thrown by window procedures. A procedure runs on the
 * thread that created its window, so tests which send from a worker keep the main thread's loop
 * running until the worker is done. Results written by a thread are read after a flag, a promise
 * or a join has ordered the access. Threads are joined before most assertions, since leaving a
 * test with a joinable std::thread would terminate the program.
 */
#include "Window.h"

#include "QuillTest.h"
#include "WindowRecorder.h"

#include <gtest/gtest.h>

#include <QtCore/QStringList>
#include <QtCore/QtGlobal>

#include <algorithm>
#include <atomic>
#include <future>
#include <numeric>
#include <set>
#include <stdexcept>
#include <thread>

#include <unistd.h>

using namespace plat;
using quilltest::TWindowRecorder;
using quilltest::WaitFor;

namespace {

constexpr UINT WM_PING = WM_USER + 1;
// Makes the procedure throw in the first exception hook test, while other messages pass normally.
constexpr UINT WM_THROW = WM_USER + 2;

// Sends from a worker while this thread runs its loop to answer.
LRESULT SendFromWorker(HWND wnd, UINT msg)
{
    // Only the flag needs to be atomic: result is written before it is set and read after join().
    std::atomic<bool> done = false;
    LRESULT result = 0;
    std::thread worker([&] {
        result = SendMessage(wnd, msg);
        done = true;
    });
    // EXPECT, not ASSERT: an ASSERT returns without a value, which a function with a result does
    // not allow, and it would skip the join. A bare join() here would block the loop that has to
    // answer the send.
    EXPECT_TRUE(WaitFor([&] { return done.load(); }));
    worker.join();
    return result;
}

} // namespace

TEST(AllocateHWnd, handle_holds_process_id_and_a_serial_never_given_twice)
{
    const HWND first = AllocateHWnd({});
    const HWND second = AllocateHWnd({});
    // Freed before the third window is made, so a serial that is given out again would show up
    // there.
    DeallocateHWnd(first);

    const HWND third = AllocateHWnd({});

    // The upper 32 bits of a handle are the process id, the lower 32 the serial, which rises for
    // windows of this kind.
    for (const HWND wnd : {first, second, third})
        EXPECT_EQ(wnd >> 32, static_cast<HWND>(::getpid()));
    EXPECT_LT(first & 0xFFFFFFFF, second & 0xFFFFFFFF);
    EXPECT_LT(second & 0xFFFFFFFF, third & 0xFFFFFFFF);
    EXPECT_FALSE(IsWindow(first));
    EXPECT_TRUE(IsWindow(second));
    EXPECT_TRUE(IsWindow(third));
    DeallocateHWnd(second);
    DeallocateHWnd(third);
}

// A link window is reached by whoever knows its handle: the handle must not
// follow from the handles before it.
TEST(AllocateHWnd, link_windows_get_random_serials_never_given_twice)
{
    std::vector<HWND> links;
    std::vector<HWND> counted;
    // The two kinds alternate so that a link serial taken from the ordinary counter would show as
    // the one just before its partner.
    for (int i = 0; i < 64; ++i) {
        links.push_back(AllocateHWnd({}, TWindowKind::Link));
        counted.push_back(AllocateHWnd({}));
    }

    std::set<HWND> distinct(links.begin(), links.end());
    distinct.insert(counted.begin(), counted.end());
    EXPECT_EQ(distinct.size(), 128u);
    int following = 0;
    for (std::size_t i = 0; i < links.size(); ++i) {
        EXPECT_EQ(links[i] >> 32, static_cast<HWND>(::getpid()));
        // Counts links that are one above the link before; i > 0 guards the first, which has none.
        // A counter kept for links alone would score 63 here.
        following += i > 0 && links[i] == links[i - 1] + 1;
        // Counts links that sit just below the ordinary handle made right after them. A counter
        // shared by both kinds would score 64. The limit below leaves room for two chance hits.
        following += links[i] == counted[i] - 1;
    }
    EXPECT_TRUE(std::is_sorted(counted.begin(), counted.end()));
    EXPECT_LT(following, 3);
    for (const HWND wnd : distinct)
        DeallocateHWnd(wnd);
}

TEST(EnumWindows, lists_enumerable_windows_in_creation_order_only)
{
    TWindowRecorder hidden;
    TWindowRecorder first({}, TWindowKind::Enumerable);
    // Made between the two survivors and then destroyed, so the list must close the gap and keep
    // the order.
    auto gone = std::make_unique<TWindowRecorder>(std::function<void(TMessage &)>{}, TWindowKind::Enumerable);
    TWindowRecorder last({}, TWindowKind::Enumerable);

    gone.reset();

    // The list is compared whole, so an enumerable window left over from another test in this
    // process would make it fail.
    EXPECT_EQ(EnumWindows(), (std::vector<HWND>{first.Handle(), last.Handle()}));
}

TEST(PostMessage, from_a_worker_runs_on_the_window_thread_with_its_parameters)
{
    TWindowRecorder window;

    // The worker is joined before the loop runs, so the message has to wait in the queue. The
    // negative LParam shows that the sign survives.
    std::thread([&] { EXPECT_TRUE(PostMessage(window.Handle(), WM_PING, 7, -9)); }).join();

    ASSERT_TRUE(WaitFor([&] { return window.Count(WM_PING) == 1; }));
    const auto received = window.Received().front();
    EXPECT_EQ(received.Thread, std::this_thread::get_id());
    EXPECT_EQ(received.Message.WParam, 7u);
    EXPECT_EQ(received.Message.LParam, -9);
}

TEST(PostMessage, queued_for_a_window_destroyed_before_delivery_is_dropped)
{
    auto doomed = std::make_unique<TWindowRecorder>();
    const auto *recorder = doomed.get();
    TWindowRecorder neighbour;
    ASSERT_TRUE(PostMessage(doomed->Handle(), WM_PING));
    ASSERT_TRUE(PostMessage(neighbour.Handle(), WM_PING));

    // Only the window is destroyed. The recorder stays alive so that its count can still be read,
    // and its destructor will release the dead handle once more.
    DeallocateHWnd(recorder->Handle());
    // Posted messages run in order: once the neighbour's arrived, the
    // doomed window's would have run before it.
    ASSERT_TRUE(WaitFor([&] { return neighbour.Count(WM_PING) == 1; }));

    EXPECT_EQ(recorder->Count(WM_PING), 0u);
}

TEST(Window, messages_to_dead_or_unknown_handles_fail_quietly)
{
    const HWND destroyed = AllocateHWnd({});
    DeallocateHWnd(destroyed);
    // A well-formed handle with serial 1, but carrying the id of another process.
    const HWND otherProcess = (static_cast<HWND>(::getpid()) + 1) << 32 | 1;

    for (const HWND wnd : {HWND(0), destroyed, otherProcess}) {
        SCOPED_TRACE(wnd);
        EXPECT_FALSE(IsWindow(wnd));
        EXPECT_FALSE(PostMessage(wnd, WM_PING));
        EXPECT_EQ(SendMessage(wnd, WM_PING), 0);
        // Releasing a dead, foreign or zero handle must do nothing.
        DeallocateHWnd(wnd);
    }
}

TEST(SendMessage, on_the_owning_thread_calls_the_procedure_directly)
{
    TWindowRecorder window([](TMessage &m) { m.Result = 40 + static_cast<LRESULT>(m.WParam); });

    // No loop runs in this test, so the answer can only come from a direct call: 40 + 2 = 42.
    const LRESULT result = SendMessage(window.Handle(), WM_PING, 2);

    EXPECT_EQ(result, 42);
    ASSERT_EQ(window.Count(WM_PING), 1u);
    EXPECT_EQ(window.Received().front().Thread, std::this_thread::get_id());
}

TEST(SendMessage, from_a_worker_returns_the_result_only_after_the_procedure_ran)
{
    std::atomic<bool> ran = false;
    TWindowRecorder window([&](TMessage &m) {
        m.Result = m.LParam * 2;
        ran = true;
    });
    std::atomic<bool> done = false;
    LRESULT result = 0;
    bool ranBeforeReturn = false;

    std::thread worker([&] {
        result = SendMessage(window.Handle(), WM_PING, 0, 21);
        // Copied right after SendMessage returns, so it records whether the procedure had run by
        // then and not merely by the end of the test.
        ranBeforeReturn = ran;
        done = true;
    });
    const bool finished = WaitFor([&] { return done.load(); });
    worker.join();

    ASSERT_TRUE(finished);
    EXPECT_EQ(result, 42);
    EXPECT_TRUE(ranBeforeReturn);
    EXPECT_EQ(window.Received().front().Thread, std::this_thread::get_id());
}

TEST(SendMessage, between_two_threads_in_both_directions_does_not_deadlock)
{
    std::promise<HWND> workerWindow;
    auto workerHandle = workerWindow.get_future().share();
    // Sends back to the worker's window while the worker is itself waiting for this answer. The
    // worker must serve incoming messages during its own SendMessage, or both threads wait
    // forever. The worker's 7 comes back as 8.
    TWindowRecorder mainWindow([&](TMessage &m) { m.Result = SendMessage(workerHandle.get(), WM_PING) + 1; });
    std::atomic<bool> done = false;
    LRESULT result = 0;
    std::thread::id answeredOn;

    std::thread worker([&] {
        TWindowRecorder own([&](TMessage &m) {
            m.Result = 7;
            answeredOn = std::this_thread::get_id();
        });
        // Published before the send, so the get() in the main window's procedure finds the handle
        // ready and does not block.
        workerWindow.set_value(own.Handle());
        result = SendMessage(mainWindow.Handle(), WM_PING);
        done = true;
    });
    // Taken before join(), after which get_id() no longer names the thread.
    const auto workerId = worker.get_id();
    const bool finished = WaitFor([&] { return done.load(); });
    worker.join();

    ASSERT_TRUE(finished);
    EXPECT_EQ(result, 8);
    EXPECT_EQ(answeredOn, workerId);
}

TEST(SendMessage, to_a_window_destroyed_while_the_sender_waits_returns_zero)
{
    std::promise<HWND> created;
    std::promise<void> destroy;
    std::atomic<bool> ran = false;
    // The owner runs no loop and only waits to destroy its window, so the message is never handled
    // and the destruction alone can release the sender.
    std::thread owner([&] {
        const HWND wnd = AllocateHWnd([&](TMessage &) { ran = true; });
        created.set_value(wnd);
        destroy.get_future().wait();
        DeallocateHWnd(wnd);
    });
    const HWND wnd = created.get_future().get();
    std::atomic<bool> sending = false;
    // Starts at -1 so that the 0 of a failed send differs from a result that was never written.
    LRESULT result = -1;

    std::thread sender([&] {
        sending = true;
        result = SendMessage(wnd, WM_PING);
    });
    // The flag says only that the sender is about to send. The destruction may come before the
    // message or during the wait, and both must give 0.
    while (!sending)
        std::this_thread::yield();
    destroy.set_value();
    sender.join();
    owner.join();

    EXPECT_EQ(result, 0);
    EXPECT_FALSE(ran);
}

TEST(PostMessage, from_many_threads_at_once_delivers_each_message_once)
{
    constexpr int threads = 4;
    constexpr int perThread = 500;
    TWindowRecorder window;
    std::vector<std::thread> workers;

    // Each message carries a number of its own, t * 500 + i, from 0 to 1999: message 7 of thread 2
    // is 1007. They pile up in the queue until the workers have been joined.
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&, t] {
            for (int i = 0; i < perThread; ++i)
                PostMessage(window.Handle(), WM_PING, 0, t * perThread + i);
        });
    for (auto &worker : workers)
        worker.join();
    ASSERT_TRUE(WaitFor([&] { return window.Count(WM_PING) == threads * perThread; }));

    std::vector<LPARAM> seen;
    for (const auto &r : window.Received())
        seen.push_back(r.Message.LParam);
    // Threads interleave, so arrival order is open. Sorted, the numbers must be exactly 0 to 1999,
    // which rules out both lost and doubled messages.
    std::sort(seen.begin(), seen.end());
    std::vector<LPARAM> expected(threads * perThread);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(seen, expected);
}

TEST(SendMessage, from_workers_racing_the_window_destroy_always_returns)
{
    auto window = std::make_unique<TWindowRecorder>([](TMessage &m) { m.Result = 1; });
    const HWND wnd = window->Handle();
    std::atomic<int> finished = 0;
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t)
        workers.emplace_back([&] {
            // A live window answers 1, so the loop ends only when a send fails with 0 after the
            // destruction.
            while (SendMessage(wnd, WM_PING) == 1)
                ;
            ++finished;
        });

    // A hundred answered messages show that the workers are in full swing before the window is
    // destroyed under them.
    ASSERT_TRUE(WaitFor([&] { return window->Count(WM_PING) >= 100; }));
    window.reset();
    const bool allReturned = WaitFor([&] { return finished == 4; });
    for (auto &worker : workers)
        worker.join();

    EXPECT_TRUE(allReturned);
}

TEST(Window, a_thread_that_ends_takes_its_windows_along)
{
    HWND wnd = 0;

    // The window is not released by hand: the end of its thread must do that before join()
    // returns.
    std::thread([&] { wnd = AllocateHWnd({}); }).join();

    EXPECT_FALSE(IsWindow(wnd));
    EXPECT_FALSE(PostMessage(wnd, WM_PING));
    EXPECT_EQ(SendMessage(wnd, WM_PING), 0);
}

TEST(ProcessMessages, runs_posted_and_sent_messages_on_a_thread_without_an_event_loop)
{
    std::promise<HWND> created;
    std::vector<quilltest::TReceived> received;
    std::thread worker([&] {
        TWindowRecorder window([](TMessage &m) { m.Result = 5; });
        created.set_value(window.Handle());
        // ProcessMessages is the only thing that serves this thread. The loop ends when both the
        // posted and the sent message have been recorded, whichever order they are counted in.
        while (window.Count(WM_PING) == 0 || window.Count(WM_CLOSE) == 0)
            ProcessMessages();
        // Copied out while the window still exists, since the recorder ends with the thread
        // function.
        received = window.Received();
    });
    const HWND wnd = created.get_future().get();

    ASSERT_TRUE(PostMessage(wnd, WM_PING));
    const LRESULT result = SendMessage(wnd, WM_CLOSE);
    const auto workerId = worker.get_id();
    worker.join();

    EXPECT_EQ(result, 5);
    ASSERT_EQ(received.size(), 2u);
    for (const auto &r : received)
        EXPECT_EQ(r.Thread, workerId);
}

// An exception from a window procedure reaches the window's hook and the
// loop carries on, whichever way the message came.
TEST(SetWindowExceptionHook, procedure_exceptions_reach_the_hook_and_the_loop_goes_on)
{
    enum class TWay { Posted, SentHere, SentFromWorker };
    for (const TWay way : {TWay::Posted, TWay::SentHere, TWay::SentFromWorker}) {
        SCOPED_TRACE(static_cast<int>(way));
        TWindowRecorder window([](TMessage &m) {
            // Set before the throw to show that a result is discarded when the procedure fails:
            // the sender gets 0, not 3.
            m.Result = 3;
            if (m.Msg == WM_THROW)
                throw std::runtime_error("boom");
        });
        std::vector<std::pair<HWND, std::string>> caught;
        SetWindowExceptionHook(window.Handle(), [&](HWND wnd, std::exception_ptr e) {
            try {
                std::rethrow_exception(e);
            } catch (const std::exception &ex) {
                caught.emplace_back(wnd, ex.what());
            }
        });
        LRESULT result = -1;

        if (way == TWay::Posted)
            ASSERT_TRUE(PostMessage(window.Handle(), WM_THROW));
        else if (way == TWay::SentHere)
            result = SendMessage(window.Handle(), WM_THROW);
        else
            result = SendFromWorker(window.Handle(), WM_THROW);
        // An ordinary message after the failure; its arrival shows that the loop is still working.
        ASSERT_TRUE(PostMessage(window.Handle(), WM_PING));
        ASSERT_TRUE(WaitFor([&] { return window.Count(WM_PING) == 1; }));

        EXPECT_EQ(caught, (std::vector<std::pair<HWND, std::string>>{{window.Handle(), "boom"}}));
        // A posted message has no result to return, so the initial -1 stays.
        EXPECT_EQ(result, way == TWay::Posted ? -1 : 0);
    }
}

TEST(SetWindowExceptionHook, without_a_hook_or_with_a_failing_one_the_exception_is_logged)
{
    // Static because qInstallMessageHandler takes a plain function pointer: the lambda may capture
    // nothing, yet can still reach a static. It outlives the test, hence the clear() for repeated
    // runs.
    static QStringList logged;
    logged.clear();
    const auto previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &text) {
        logged << text;
    });
    TWindowRecorder plain([](TMessage &) { throw std::runtime_error("plain"); });
    TWindowRecorder hooked([](TMessage &) { throw std::runtime_error("hooked"); });
    // This hook throws too, and that must not escape from SendMessage either.
    SetWindowExceptionHook(hooked.Handle(), [](HWND, std::exception_ptr) { throw std::logic_error("hook"); });

    SendMessage(plain.Handle(), WM_THROW);
    SendMessage(hooked.Handle(), WM_THROW);
    // Restored before the assertions, so a failing one cannot leave the handler installed for
    // later tests. Both sends ran directly on this thread, so their log lines are already there.
    qInstallMessageHandler(previous);

    ASSERT_EQ(logged.size(), 2);
    EXPECT_TRUE(logged[0].contains("plain")) << logged[0].toStdString();
    EXPECT_TRUE(logged[1].contains("hook")) << logged[1].toStdString();
}
