/*
 * Checks an event found by name: it lives as long as its holder object, and Wait blocks until a
 * signal comes. Each waiter thread is signalled before its join, which would otherwise not return.
 */
#include "NamedEvent.h"

#include "QuillTest.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <thread>

using plat::TNamedEvent;

TEST(TNamedEvent, signal_wakes_the_holder_once_per_signal)
{
    const QString name = QStringLiteral("Global\\_event_wakes");
    EXPECT_FALSE(TNamedEvent::Signal(name));
    TNamedEvent event(name);
    ASSERT_TRUE(event.IsHeld());
    std::atomic<int> wakes{0};
    std::thread waiter([&] {
        // The first wake adds to 0 and loops again, the second adds to 1 and ends the loop,
        // leaving wakes at 2.
        while (event.Wait() && wakes.fetch_add(1) < 1) {
        }
    });

    EXPECT_TRUE(TNamedEvent::Exists(name));
    EXPECT_TRUE(TNamedEvent::Signal(name));
    // Waiting for the first wake keeps the two signals apart, so that the count is exact.
    EXPECT_TRUE(quilltest::WaitFor([&] { return wakes.load() == 1; }));
    EXPECT_TRUE(event.Signal());
    waiter.join();

    EXPECT_EQ(wakes.load(), 2);
}

TEST(TNamedEvent, reset_drops_signals_not_yet_taken)
{
    const QString name = QStringLiteral("Global\\_event_reset");
    TNamedEvent event(name);
    ASSERT_TRUE(TNamedEvent::Signal(name));
    ASSERT_TRUE(TNamedEvent::Signal(name));

    // One call must drop both signals, or the waiter below would wake at once.
    event.Reset();

    std::atomic<bool> woke{false};
    std::thread waiter([&] { woke = event.Wait(); });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(woke.load());
    event.Signal();
    waiter.join();
    EXPECT_TRUE(woke.load());
}

TEST(TNamedEvent, event_goes_with_its_holder)
{
    const QString name = QStringLiteral("Global\\_event_gone");
    std::optional<TNamedEvent> event(std::in_place, name);
    ASSERT_TRUE(TNamedEvent::Exists(name));

    event.reset();

    EXPECT_FALSE(TNamedEvent::Exists(name));
    EXPECT_FALSE(TNamedEvent::Signal(name));
}
