/*
 * Runs HTTP worker threads with actions supplied by the tests and checks which events reach the
 * owner and when the action is freed. A test wraps a function in an action, hands it to a thread,
 * binds the events and then starts the thread, giving up its ownership. A shared count of living
 * actions shows the cleanup, so each test has to end with that count at zero.
 */
#include "OrviHttpThread.h"

#include "OrviException.h"
#include "QuillTest.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>

namespace {

// An action whose work is the test's function; counts how many are alive.
class TTestAction : public TOrviHttpThreadActionAction
{
public:
    using TWork = std::function<QString(TOrviHttpThread &AThread, QString &AContentType)>;
    explicit TTestAction(TWork AWork) : FWork(std::move(AWork)) { ++Alive; }
    ~TTestAction() override { --Alive; }

    QString Execute(const TOrviNetWorkObserver &, QString &AResultContentType) override
    {
        // FThread comes from the base class and must be set before Execute runs.
        return FWork(*FThread, AResultContentType);
    }

    static inline std::atomic<int> Alive = 0;

private:
    TWork FWork;
};

// What reached the main thread, one line per event.
struct TEvents
{
    QStringList Lines;
    bool Terminated = false;

    // The handlers capture this object, so it must outlive the thread or the thread's events must
    // be cleared first. OnTerminate sets a flag instead of adding a line, which keeps Lines to
    // outcomes.
    void Bind(TOrviActionHttpThread &AThread)
    {
        AThread.OnActionResultEvent = [this](TOrviHttpThread &, const QString &AValue, const QString &AType) {
            Lines << "result:" + AValue + "|" + AType;
        };
        AThread.OnDownLoadErrorEvent = [this](TOrviHttpThread &, const QString &AMsg) { Lines << "error:" + AMsg; };
        AThread.OnCancel = [this](TOrviHttpThread &) { Lines << "cancel"; };
        AThread.OnTerminate = [this](TOrviHttpThread &) { Terminated = true; };
    }
};

TEST(TOrviActionHttpThread, each_outcome_of_the_action_gives_exactly_its_own_event)
{
    struct TCase
    {
        const char *Name;
        TTestAction::TWork Work;
        QString Expected;
    };
    // EOrviException and std::runtime_error both arrive as an error with their message, while
    // EOrviIgnoreException arrives as a cancel.
    const std::vector<TCase> cases{
        {"result", [](TOrviHttpThread &, QString &AType) { AType = "application/json"; return QString("{}"); },
         "result:{}|application/json"},
        {"error", [](TOrviHttpThread &, QString &) -> QString { throw EOrviException("boom"); }, "error:boom"},
        {"plain error", [](TOrviHttpThread &, QString &) -> QString { throw std::runtime_error("raw"); },
         "error:raw"},
        {"silent abort", [](TOrviHttpThread &, QString &) -> QString { throw EOrviIgnoreException(); }, "cancel"},
    };
    for (const TCase &test : cases) {
        SCOPED_TRACE(test.Name);
        TEvents events;
        auto thread = std::make_unique<TOrviActionHttpThread>(spNew<TTestAction>(test.Work));
        events.Bind(*thread);

        TOrviHttpThread::Start(std::move(thread));

        // Lines and Alive are read right after OnTerminate, so it has to come after the outcome
        // and the action's destruction.
        ASSERT_TRUE(quilltest::WaitFor([&] { return events.Terminated; }));
        EXPECT_EQ(events.Lines, QStringList{test.Expected});
        EXPECT_EQ(TTestAction::Alive, 0);
    }
}

TEST(TOrviActionHttpThread, a_thread_whose_owner_is_gone_delivers_nothing_and_frees_itself)
{
    std::atomic<bool> release = false;
    std::atomic<bool> ended = false;
    TEvents events;
    auto thread = std::make_unique<TOrviActionHttpThread>(spNew<TTestAction>([&](TOrviHttpThread &, QString &) {
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ended = true;
        return QString("late");
    }));
    events.Bind(*thread);
    TOrviHttpThread *running = TOrviHttpThread::Start(std::move(thread));

    // The action still waits for release, so the running pointer is valid here. Afterwards the
    // thread frees itself and the pointer must not be used.
    running->ClearEvents();
    release = true;

    // No event can announce the end any more, so the test watches the action itself.
    ASSERT_TRUE(quilltest::WaitFor([&] { return ended && TTestAction::Alive == 0; }));
    EXPECT_TRUE(events.Lines.isEmpty());
    EXPECT_FALSE(events.Terminated);
}

TEST(TOrviActionHttpThread, running_threads_are_stopped_and_joined_at_exit)
{
    std::atomic<bool> ended = false;
    auto thread = std::make_unique<TOrviActionHttpThread>(spNew<TTestAction>([&](TOrviHttpThread &AThread, QString &) {
        while (!AThread.Terminated())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ended = true;
        return QString();
    }));
    TOrviHttpThread::Start(std::move(thread));

    // The action loops until Terminated is true, so joining has to request the stop first and then
    // wait for the end. The checks below follow without a wait of their own.
    TOrviHttpThread::JoinRunningThreads(std::chrono::seconds(2));

    EXPECT_TRUE(ended);
    EXPECT_EQ(TTestAction::Alive, 0);
}

} // namespace
