#include "OrviCookieHook.h"

#include "QuillTest.h"
#include "spInterfacedObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <vector>

namespace {

// A monitor that notes its calls and answers as told.
class TCountingMonitor : public TspInterfacedObject, public IOrviCookieNotify
{
public:
    TCountingMonitor(QString ATag, QStringList &ACalls, bool AWantsToGo)
        : FTag(std::move(ATag)), FCalls(ACalls), FWantsToGo(AWantsToGo)
    {
    }

    bool OnCookieSet(const QString &AUrl, const QString &ACookies) override
    {
        FCalls += FTag + " " + AUrl + " " + ACookies;
        if (OnCall)
            OnCall();
        return FWantsToGo;
    }

    std::function<void()> OnCall;

private:
    QString FTag;
    QStringList &FCalls;
    bool FWantsToGo;
};

} // namespace

TEST(TOrviCookieHook, monitors_are_called_last_first_and_one_that_answers_true_is_not_called_again)
{
    QStringList calls;
    TOrviCookieHook hook;
    hook.AddMonitor(spNew<TCountingMonitor>("stays", calls, false));
    hook.AddMonitor(spNew<TCountingMonitor>("goes", calls, true));
    hook.AddMonitor(nullptr);

    hook.DoCookieSet("http://h/", "a=1");
    hook.DoCookieSet("http://h/", "b=2");

    EXPECT_EQ(calls, QStringList({"goes http://h/ a=1", "stays http://h/ a=1", "stays http://h/ b=2"}));
    EXPECT_EQ(hook.MonitorCount(), 1);
}

TEST(TOrviCookieHook, the_hook_holds_a_reference_until_it_ends)
{
    QStringList calls;
    TspRef<TCountingMonitor> monitor = spNew<TCountingMonitor>("m", calls, false);
    {
        TOrviCookieHook hook;
        hook.AddMonitor(monitor);
        EXPECT_EQ(monitor->RefCount(), 2);
    }

    EXPECT_EQ(monitor->RefCount(), 1);
}

TEST(TOrviCookieHook, a_removed_monitor_is_let_go_at_once_and_not_called_again)
{
    QStringList calls;
    TspRef<TCountingMonitor> monitor = spNew<TCountingMonitor>("gone", calls, false);
    TOrviCookieHook hook;
    hook.AddMonitor(monitor);
    hook.AddMonitor(spNew<TCountingMonitor>("stays", calls, false));

    hook.RemoveMonitor(monitor.get());
    hook.DoCookieSet("http://h/", "a=1");

    EXPECT_EQ(monitor->RefCount(), 1);
    EXPECT_EQ(calls, QStringList{"stays http://h/ a=1"});
    EXPECT_EQ(hook.MonitorCount(), 1);
}

TEST(TOrviCookieHook, a_monitor_may_add_another_from_inside_its_call)
{
    QStringList calls;
    TOrviCookieHook hook;
    TspRef<TCountingMonitor> first = spNew<TCountingMonitor>("first", calls, true);
    first->OnCall = [&] { hook.AddMonitor(spNew<TCountingMonitor>("later", calls, false)); };
    hook.AddMonitor(first);

    hook.DoCookieSet("u", "1");
    hook.DoCookieSet("u", "2");

    EXPECT_EQ(calls, QStringList({"first u 1", "later u 2"}));
}

TEST(TOrviCookieHook, cookies_set_from_many_threads_reach_every_monitor)
{
    QStringList calls;
    TOrviCookieHook hook;
    hook.AddMonitor(spNew<TCountingMonitor>("m", calls, false));

    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&hook] {
            for (int i = 0; i < 100; ++i)
                hook.DoCookieSet("u", "c");
        });
    }
    for (std::thread &thread : threads)
        thread.join();

    EXPECT_EQ(calls.size(), 800);
}
