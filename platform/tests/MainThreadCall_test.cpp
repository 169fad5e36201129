/*
 * Checks that work handed to RunOnMainThread runs on the application's thread, whichever thread
 * hands it over. The caller gets true once the work ran and false when it did not start within the
 * given limit.
 */
#include "MainThreadCall.h"

#include "QuillTest.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

TEST(RunOnMainThread, runs_at_once_on_the_main_thread)
{
    QThread *ranOn = nullptr;

    EXPECT_TRUE(plat::RunOnMainThread([&] { ranOn = QThread::currentThread(); }));

    EXPECT_EQ(ranOn, QCoreApplication::instance()->thread());
}

TEST(RunOnMainThread, a_worker_waits_until_the_main_thread_ran_the_work)
{
    QThread *ranOn = nullptr;
    std::atomic<bool> returned{false}, result{false};

    std::thread worker([&] {
        result = plat::RunOnMainThread([&] { ranOn = QThread::currentThread(); });
        returned = true;
    });
    const bool done = quilltest::WaitFor([&] { return returned.load(); });
    // Joining before the checks makes the worker's write to the plain pointer ranOn visible here.
    worker.join();

    EXPECT_TRUE(done);
    EXPECT_TRUE(result);
    EXPECT_EQ(ranOn, QCoreApplication::instance()->thread());
}

TEST(RunOnMainThread, work_that_did_not_start_in_time_is_dropped_and_never_runs)
{
    std::atomic<bool> ran{false};
    // Starts as true, so a false below can only come from the call.
    bool result = true;

    // The main thread runs no events until the worker gave up.
    std::thread worker([&] { result = plat::RunOnMainThread([&] { ran = true; }, std::chrono::milliseconds(50)); });
    worker.join();
    QCoreApplication::processEvents();

    EXPECT_FALSE(result);
    EXPECT_FALSE(ran);
}
