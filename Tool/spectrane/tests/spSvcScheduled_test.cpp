/*
 * Checks the service that keeps triggers ordered by fire time, arms one timer for the earliest and
 * hands due triggers to a task pool. A test trigger logs and counts what the service does to it,
 * and the fixture provides a log, a pool of two workers and the service. Because triggers run and
 * expire on worker threads, tests wait for a counter or thread id before they compare results.
 * Tests that need a trigger to stay listed put it an hour or more ahead, so that real time does
 * not interfere.
 */
#include "spSvcScheduled.h"
#include "spSvcTask.h"

#include "TaskProbe.h"

#include <QuillTest.h>
#include <TimeChange.h>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Times are in milliseconds, and 64 bits are needed because 30 days already exceed a signed 32-bit
// number.
constexpr std::int64_t Hour = 3600000;
constexpr std::int64_t Day = 24 * Hour;

// Fires at FFire and then every FInterval milliseconds (once when 0); logs
// "next <name>" when moved on and "expired <name>" when told it expired.
class TTestTrigger : public TProbeTask, public ITriggerSupport2
{
public:
    // AFire is an absolute time. Triggers sharing a nonzero AKey are equal to the service, while
    // several with the default 0 can be listed side by side.
    TTestTrigger(quilltest::TLineLog &ALog, QString AName, std::int64_t AFire, int AKey = 0)
        : TProbeTask(ALog, std::move(AName), AKey), FFire(AFire)
    {
    }

    // Without a handler the trigger is active. A handler may also change FFire, because it
    // receives the trigger itself.
    bool Activate(std::int64_t ANow) override { return OnActivate ? OnActivate(*this, ANow) : true; }
    bool NextFire() override
    {
        FLog.Add("next " + FName);
        ++FNextCalls;
        // False tells the service that no further time follows, and FFire keeps its last value.
        if (FInterval <= 0)
            return false;
        FFire += FInterval;
        return true;
    }
    std::int64_t FireTime() override { return FFire; }
    void Expired(ITaskService *) override
    {
        // The thread is recorded before the log entry is made, so a test that has seen FExpiredOn
        // change cannot yet count on the entry.
        FExpiredOn = std::this_thread::get_id();
        FLog.Add("expired " + FName);
    }

    // The atomic members are shared between the workers and the polling test thread. FInterval and
    // OnActivate are plain, so they must be set before the trigger is added.
    std::atomic<std::int64_t> FFire;
    std::int64_t FInterval = 0;
    std::function<bool(TTestTrigger &, std::int64_t)> OnActivate;
    std::atomic<int> FNextCalls{0};
    std::atomic<std::thread::id> FExpiredOn{};
};

// The additional interface marks the trigger for the main thread; its behaviour is otherwise that
// of the base class.
class TGUITrigger : public TTestTrigger, public IThreadGUITask
{
public:
    using TTestTrigger::TTestTrigger;
};

class TspSvcScheduledTriggers : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Triggers are cleared before the pool ends, so the timer cannot push a task to a
        // terminated pool.
        Scheduled->ClearTrigger();
        Pool->Terminate();
    }

    TspRef<TTestTrigger> Trigger(const QString &AName, std::int64_t AFromNow, int AKey = 0)
    {
        return spNew<TTestTrigger>(Log, AName, TspSvcScheduled::Now() + AFromNow, AKey);
    }

    // Gives the interval of the service's timer, or no value when none is set.
    std::optional<plat::UINT> TimerDelay() const
    {
        return plat::TimerInterval(Scheduled->Handle(), TspSvcScheduled::TimerId);
    }

    QStringList Logged(const QString &APrefix) const
    {
        QStringList entries;
        for (const QString &entry : Log.Lines()) {
            if (entry.startsWith(APrefix))
                entries.append(entry);
        }
        return entries;
    }

    // Members are destroyed in reverse order: the service goes before the pool it was given, and
    // the log outlives both.
    quilltest::TLineLog Log;
    TspRef<TspSvcTask> Pool = spNew<TspSvcTask>(nullptr, 2);
    TspRef<TspSvcScheduled> Scheduled = spNew<TspSvcScheduled>(Pool.get());
};

} // namespace

TEST_F(TspSvcScheduledTriggers, a_due_trigger_fires_once_while_being_added_even_after_missed_times)
{
    const struct
    {
        const char *Name;
        std::int64_t FromNow;
        std::int64_t Interval;
        int NextCalls;
        bool StaysListed;
    } cases[] = {
        {"one-shot in the past", -5000, 0, 1, false},
        // An hourly trigger after a ten-hour sleep: ten missed times, one firing.
        {"hourly after a sleep", -10 * Hour + Hour / 2, Hour, 10, true},
    };
    std::vector<TspRef<TTestTrigger>> triggers;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        auto trigger = Trigger(c.Name, c.FromNow, 1);
        triggers.push_back(trigger);
        trigger->FInterval = c.Interval;
        // Read before adding, because AddTrigger already moves FFire past the missed times. For
        // the hourly case, ten steps lead from 9.5 hours ago to half an hour ahead.
        const std::int64_t first = trigger->FFire;

        Scheduled->AddTrigger(trigger.get());

        ASSERT_TRUE(quilltest::WaitFor([&] { return trigger->FRuns == 1; }));
        EXPECT_EQ(trigger->FNextCalls, c.NextCalls);
        EXPECT_EQ(trigger->FFire, first + c.NextCalls * c.Interval);
        // The return value tells whether the trigger was still listed: the one-shot is gone, the
        // hourly one waits for its next time.
        EXPECT_EQ(Scheduled->RemoveTrigger(trigger.get()), c.StaysListed);
    }
    // A second push would have run by now or be cancelled here.
    Pool->Terminate();
    Pool->ClearTasks();
    for (const auto &trigger : triggers)
        EXPECT_EQ(trigger->FRuns + trigger->FCancels, 1);
}

TEST_F(TspSvcScheduledTriggers, a_due_gui_trigger_added_on_a_worker_runs_on_the_main_thread)
{
    auto trigger = spNew<TGUITrigger>(Log, "gui", TspSvcScheduled::Now() - 1000);
    auto adder = spNew<TProbeTask>(Log, "adder");
    // AddTrigger is called on a pool thread here, so running the trigger directly in the caller
    // would be the wrong thread.
    adder->Run = [&](ITaskService *) { Scheduled->AddTrigger(trigger.get()); };

    Pool->PushTask(adder.get(), spTaskType::Append);

    ASSERT_TRUE(quilltest::WaitFor([&] { return adder->FRuns == 1; }));
    // There is no second wait: once the adder's run is counted, the trigger has already run.
    EXPECT_EQ(trigger->FRuns, 1);
    EXPECT_EQ(trigger->FThread.load(), std::this_thread::get_id());
}

TEST_F(TspSvcScheduledTriggers, the_timer_waits_for_the_earliest_trigger_for_at_most_24_8_days)
{
    // 30 days are 2592000000 ms, more than the signed 32-bit limit of 2147483647 ms, which is
    // about 24.8 days.
    auto later = Trigger("in 30 days", 30 * Day);
    auto sooner = Trigger("in an hour", Hour);

    Scheduled->AddTrigger(later.get());
    EXPECT_EQ(TimerDelay(), TspSvcScheduled::MaxTimerDelay);
    // The longest timer ends before the trigger is due: it is set again.
    plat::SendMessage(Scheduled->Handle(), plat::WM_TIMER, TspSvcScheduled::TimerId);
    EXPECT_EQ(TimerDelay(), TspSvcScheduled::MaxTimerDelay);
    Scheduled->AddTrigger(sooner.get());

    ASSERT_TRUE(TimerDelay().has_value());
    EXPECT_LE(*TimerDelay(), Hour);
    // The delay is slightly under an hour because time passes between creating the trigger and
    // arming the timer; a minute is allowed for that.
    EXPECT_GT(*TimerDelay(), Hour - 60000);
    EXPECT_EQ(later->FRuns + sooner->FRuns, 0);
}

TEST_F(TspSvcScheduledTriggers, triggers_due_together_fire_in_the_order_they_were_added)
{
    // One shared base gives a, b and d exactly the same time, and the 50 ms leave room to add all
    // four before the first is due.
    const std::int64_t base = TspSvcScheduled::Now() + 50;
    for (const auto &[name, at] : {std::pair{"a", base + 20}, {"b", base + 20}, {"c", base}, {"d", base + 20}}) {
        auto trigger = spNew<TTestTrigger>(Log, name, at);
        Scheduled->AddTrigger(trigger.get());
    }

    ASSERT_TRUE(quilltest::WaitFor([&] { return Logged("next").size() == 4; }));
    EXPECT_EQ(Logged("next"), QStringList({"next c", "next a", "next b", "next d"}));
    // None of the four repeats, so the list is empty and the timer is off.
    EXPECT_FALSE(TimerDelay().has_value());
}

TEST_F(TspSvcScheduledTriggers, adding_a_trigger_equal_to_a_listed_one_replaces_it_uncancelled)
{
    auto listed = Trigger("listed", 30, 5);
    auto replacement = Trigger("replacement", 30, 5);

    Scheduled->AddTrigger(listed.get());
    Scheduled->AddTrigger(replacement.get());

    ASSERT_TRUE(quilltest::WaitFor([&] { return replacement->FRuns == 1; }));
    // The replaced trigger neither runs nor is cancelled, and the count of 1 below shows that the
    // service has let go of it.
    EXPECT_EQ(listed->FRuns + listed->FCancels, 0);
    EXPECT_EQ(listed->RefCount(), 1);
}

TEST_F(TspSvcScheduledTriggers, an_inactive_trigger_is_never_listed_and_expires_on_a_worker)
{
    auto trigger = Trigger("inactive", Hour, 1);
    trigger->OnActivate = [](TTestTrigger &, std::int64_t) { return false; };

    Scheduled->AddTrigger(trigger.get());

    // Expiry is reported on another thread, and a default thread id means it has not happened yet.
    ASSERT_TRUE(quilltest::WaitFor([&] { return trigger->FExpiredOn.load() != std::thread::id(); }));
    EXPECT_NE(trigger->FExpiredOn.load(), std::this_thread::get_id());
    EXPECT_FALSE(Scheduled->RemoveTrigger(trigger.get()));
    EXPECT_FALSE(TimerDelay().has_value());
}

TEST_F(TspSvcScheduledTriggers, clearing_cancels_the_triggers_in_fire_order_and_stops_the_timer)
{
    auto second = Trigger("second", 2 * Hour);
    auto first = Trigger("first", Hour);
    // Added in the opposite order of their times, so the log can only match if cancelling follows
    // the fire time.
    Scheduled->AddTrigger(second.get());
    Scheduled->AddTrigger(first.get());

    Scheduled->ClearTrigger();

    EXPECT_EQ(Log.Lines(), QStringList({"cancel first", "cancel second"}));
    EXPECT_FALSE(TimerDelay().has_value());
    EXPECT_FALSE(Scheduled->RemoveTrigger(first.get()));
}

TEST_F(TspSvcScheduledTriggers, a_clock_change_reactivates_every_trigger_and_drops_the_inactive)
{
    auto dropped = Trigger("dropped", Hour, 1);
    auto realigned = Trigger("realigned", 2 * Hour, 2);
    int activations = 0;
    // The first activation comes from AddTrigger and succeeds; the second comes from the clock
    // change and reports the trigger as inactive.
    dropped->OnActivate = [&](TTestTrigger &, std::int64_t) { return ++activations == 1; };
    realigned->OnActivate = [](TTestTrigger &ASelf, std::int64_t ANow) {
        // The trigger moves its own time on activation, so the service has to read FireTime again
        // afterwards.
        ASelf.FFire = ANow + Hour / 2;
        return true;
    };
    Scheduled->AddTrigger(dropped.get());
    Scheduled->AddTrigger(realigned.get());

    plat::TTimeChangeNotice::Instance().Deliver();

    ASSERT_TRUE(quilltest::WaitFor([&] { return dropped->FExpiredOn.load() != std::thread::id(); }));
    EXPECT_FALSE(Scheduled->RemoveTrigger(dropped.get()));
    ASSERT_TRUE(TimerDelay().has_value());
    // The timer now follows the new time, half an hour ahead, and no longer the hour of the
    // dropped trigger.
    EXPECT_LE(*TimerDelay(), Hour / 2);
    EXPECT_TRUE(Scheduled->RemoveTrigger(realigned.get()));
    // A trigger dropped as inactive is told that it expired; it is not cancelled.
    EXPECT_EQ(dropped->FCancels + realigned->FCancels, 0);
}

TEST_F(TspSvcScheduledTriggers, removing_needs_a_trigger_equal_to_a_listed_one)
{
    auto listed = Trigger("listed", Hour, 1);
    auto equal = Trigger("equal", 2 * Hour, 1);
    Scheduled->AddTrigger(listed.get());

    EXPECT_FALSE(Scheduled->RemoveTrigger(nullptr));
    // The argument was never added; it removes the listed trigger because their keys are the same,
    // even though the fire times differ. The listed one is then no longer found, and removal does
    // not cancel it.
    EXPECT_TRUE(Scheduled->RemoveTrigger(equal.get()));
    EXPECT_FALSE(Scheduled->RemoveTrigger(listed.get()));
    EXPECT_FALSE(TimerDelay().has_value());
    EXPECT_EQ(listed->FCancels, 0);
}

TEST(TspSvcScheduled, the_latest_live_trigger_service_is_the_process_service)
{
    auto pool = spNew<TspSvcTask>(nullptr, 2);
    auto scheduled = spNew<TspSvcScheduled>(pool.get());

    // The cast selects the interface part of the object, so that both sides compare the same kind
    // of pointer.
    EXPECT_EQ(TspSvcScheduled::GetService().get(), static_cast<IScheduledService *>(scheduled.get()));

    scheduled.reset();
    // The process-wide entry does not keep the service alive: releasing the test's reference is
    // enough to make it empty.
    EXPECT_FALSE(TspSvcScheduled::GetService());
    pool->Terminate();
}
