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
    worker.join();

    EXPECT_TRUE(done);
    EXPECT_TRUE(result);
    EXPECT_EQ(ranOn, QCoreApplication::instance()->thread());
}
