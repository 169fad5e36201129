/*
 * Raises real SIGINT and SIGTERM in the test process and checks that the handler given to Watch
 * gets them later, from the event loop. Signal dispositions belong to the process, so the fixture
 * saves them before each test and restores them after. Ending by a signal is tried in a child
 * process.
 */
#include "EndSignals.h"

#include "QuillTest.h"

#include <gtest/gtest.h>

#include <csignal>
#include <vector>

namespace {

// Watches the end signals for one test and gives both back as they were.
class TEndSignalsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ::sigaction(SIGINT, nullptr, &FInterrupt);
        ::sigaction(SIGTERM, nullptr, &FTerminate);
    }
    void TearDown() override
    {
        // Watching stops first; the saved dispositions go in last so that they are what remains.
        plat::TEndSignals::Watch({});
        ::sigaction(SIGINT, &FInterrupt, nullptr);
        ::sigaction(SIGTERM, &FTerminate, nullptr);
    }

    static bool IsIgnored(int ASignal)
    {
        // A null new action makes sigaction a pure query.
        struct sigaction current{};
        ::sigaction(ASignal, nullptr, &current);
        return current.sa_handler == SIG_IGN;
    }

    struct sigaction FInterrupt{};
    struct sigaction FTerminate{};
};

TEST_F(TEndSignalsTest, each_signal_reaches_the_handler_on_the_event_loop_and_the_process_lives_on)
{
    // As a program started in the foreground has it, whoever started the tests.
    std::signal(SIGINT, SIG_DFL);
    std::vector<plat::TEndSignal> got;
    ASSERT_TRUE(plat::TEndSignals::Watch([&](plat::TEndSignal ASignal) { got.push_back(ASignal); }));

    ::raise(SIGINT);
    ::raise(SIGTERM);
    ::raise(SIGINT);

    EXPECT_TRUE(got.empty()) << "a handler ran inside the signal";
    // Waiting lets the event loop run. All three must arrive in order, so the two interrupts may
    // not be merged into one.
    ASSERT_TRUE(quilltest::WaitFor([&] { return got.size() == 3; }));
    using enum plat::TEndSignal;
    EXPECT_EQ(got, (std::vector{Interrupt, Terminate, Interrupt}));
}

TEST_F(TEndSignalsTest, an_interrupt_ignored_at_the_start_stays_ignored)
{
    // Must precede Watch, which finds the signal ignored and has to leave it so, as for a program
    // started in the background with nohup-like settings.
    std::signal(SIGINT, SIG_IGN);
    std::vector<plat::TEndSignal> got;

    ASSERT_TRUE(plat::TEndSignals::Watch([&](plat::TEndSignal ASignal) { got.push_back(ASignal); }));
    ::raise(SIGINT);
    ::raise(SIGTERM);

    // The interrupt was raised first, so it would stand before Terminate if it had been let
    // through.
    ASSERT_TRUE(quilltest::WaitFor([&] { return !got.empty(); }));
    EXPECT_TRUE(IsIgnored(SIGINT));
    EXPECT_EQ(got, std::vector{plat::TEndSignal::Terminate});
}

using TEndSignalsDeathTest = TEndSignalsTest;

// Googletest runs suites whose names end in DeathTest before the others.
TEST_F(TEndSignalsDeathTest, ending_by_a_watched_signal_ends_by_that_signal)
{
    // This style starts the test program afresh for each child instead of going on from a plain
    // fork, which matters once threads may exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ASSERT_TRUE(plat::TEndSignals::Watch([](plat::TEndSignal) {}));

    // Passes only if the signal itself kills the child; an ordinary exit with some code would not
    // count.
    EXPECT_EXIT(plat::TEndSignals::EndBy(plat::TEndSignal::Interrupt), testing::KilledBySignal(SIGINT), "");
    EXPECT_EXIT(plat::TEndSignals::EndBy(plat::TEndSignal::Terminate), testing::KilledBySignal(SIGTERM), "");
}

} // namespace
