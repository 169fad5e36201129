#include "OrviStartDone.h"

#include "QuillTest.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>

using namespace std::chrono_literals;

// A login page that goes on to the home page by itself begins a load within
// the settle time: only the home page's settled load ends the start, once.
TEST(TOrviStartDone, a_load_begun_within_the_settle_time_holds_the_start_until_the_next_settles)
{
    int done = 0;
    TOrviStartDone start([&] { ++done; }, 50ms, 1h);

    start.LoadState(2);
    start.LoadState(1);
    QCoreApplication::processEvents();
    EXPECT_FALSE(start.IsDone());
    start.LoadState(2);

    ASSERT_TRUE(quilltest::WaitFor([&] { return start.IsDone(); }));
    start.LoadState(1);
    start.LoadState(2);
    QCoreApplication::processEvents();
    EXPECT_EQ(done, 1);
}

TEST(TOrviStartDone, pages_that_never_settle_hold_nothing_back_past_the_limit)
{
    int done = 0;
    TOrviStartDone start([&] { ++done; }, 1h, 50ms);

    start.LoadState(2);
    start.LoadState(1);

    ASSERT_TRUE(quilltest::WaitFor([&] { return start.IsDone(); }));
    EXPECT_EQ(done, 1);
}
