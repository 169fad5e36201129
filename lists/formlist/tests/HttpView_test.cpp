/*
 * Runs THttpView::Execute with scripted actions and checks the dialog's texts, its timer and the
 * ways it can end. The work of an action runs on a worker thread while the test operates the
 * dialog through Drive, which ShowModal calls once the dialog is visible. Dialogs of another type
 * that reach the same hook are taken as questions and answered at once. The two sides share locals
 * of the test, so they meet through semaphores and atomics. What Execute returns or throws is
 * compared last, after ShowModal has seen the dialog hide.
 */
#include "HttpView.h"

#include "OrviHttpThread.h"
#include "OrviMessageLayer.h"
#include "OrviModalForm.h"
#include "QuillTest.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <atomic>
#include <semaphore>

namespace {

const QString Title = QStringLiteral("加载总表信息");

// An action whose work is the test's function, run on the worker with the
// thread's observer.
class TScriptAction : public TOrviHttpThreadActionAction
{
public:
    using TWork = std::function<QString(const TOrviNetWorkObserver &AObserver, TOrviHttpThread &AThread)>;
    explicit TScriptAction(TWork AWork) : FWork(std::move(AWork)) {}

    QString Execute(const TOrviNetWorkObserver &AObserver, QString &AResultContentType) override
    {
        AResultContentType = QStringLiteral("text/plain");
        // FThread has to be set before Execute runs, since it is dereferenced here; the work needs
        // the thread to poll Terminated().
        return FWork(AObserver, *FThread);
    }

private:
    TWork FWork;
};

class TTimerWatch : public QObject
{
public:
    explicit TTimerWatch(std::atomic<bool> &AFired) : FFired(AFired) {}

protected:
    // A filter sees the event before the watched object does. Passing on the base result, which is
    // false, lets the timer still handle it, so watching doesn't stop the action from starting.
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override
    {
        if (AEvent->type() == QEvent::Timer)
            FFired = true;
        return QObject::eventFilter(AWatched, AEvent);
    }

private:
    std::atomic<bool> &FFired;
};

// Polls without a time limit, so work that calls this ends only once its thread has been told to
// terminate.
void WaitForStop(TOrviHttpThread &AThread)
{
    while (!AThread.Terminated())
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

// Shows the progress dialog through the modal-form hook: Drive runs while
// it is shown, questions are recorded and answered with Answer.
class THttpViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetShowModalForm([this](QDialog &AForm) { return ShowModal(AForm); });
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it is replaced before the fixture goes away.
        SetShowModalForm({});
        TOrviHttpThread::JoinRunningThreads(std::chrono::seconds(2));
    }

    int ShowModal(QDialog &AForm)
    {
        // The type of the form decides its part: a THttpView is driven, while another dialog isn't
        // even shown, its non-empty label texts going to Questions and Answer being its result.
        auto *view = qobject_cast<THttpView *>(&AForm);
        if (!view) {
            for (const QLabel *label : AForm.findChildren<QLabel *>())
                if (!label->text().isEmpty())
                    Questions << label->text();
            return Answer;
        }
        view->show();
        // Drive may be empty, as in the "error" case, where the dialog has to end without help.
        if (Drive)
            Drive(*view);
        // EXPECT rather than ASSERT, because ASSERT can't be used in a function that returns a
        // value.
        EXPECT_TRUE(quilltest::WaitFor([&] { return !view->isVisible(); }));
        return view->result();
    }

    QString Run(TScriptAction::TWork AWork)
    {
        return THttpView::Execute(Title, spNew<TScriptAction>(std::move(AWork)));
    }

    static QString Label(THttpView &AView) { return AView.findChild<QLabel *>("lblServer")->text(); }
    static QPushButton &Button(THttpView &AView) { return *AView.findChild<QPushButton *>("btnCancel"); }
    // Waits for the label to read AText and notes it.
    void Expect(THttpView &AView, const QString &AText)
    {
        // Seen receives the text even when the wait fails, so its size tells how many steps of
        // Drive were reached.
        EXPECT_TRUE(quilltest::WaitFor([&] { return Label(AView) == AText; })) << Label(AView).toStdString();
        Seen << Label(AView);
    }

    std::function<void(THttpView &)> Drive;
    QStringList Questions;
    QStringList Seen;
    int Answer = mrYes;
};

TEST_F(THttpViewTest, progress_texts_follow_the_sending_and_the_receiving)
{
    constexpr std::int64_t Size = 1 << 20;
    // Starts at zero, so the worker halts after its first event until the dialog's text has been
    // read. Without this lockstep a later event could replace a text before the test saw it.
    std::binary_semaphore toWorker(0);
    QString buttonWhilePosted;
    Drive = [&](THttpView &AView) {
        Expect(AView, "向服务器提操作申请(0%)");
        toWorker.release();
        Expect(AView, "向服务器提操作申请(50%)");
        toWorker.release();
        Expect(AView, "服务器正在处理数据.......");
        buttonWhilePosted = Button(AView).text();
        toWorker.release();
        Expect(AView, "正在接收服务器返回数据(0%)");
        toWorker.release();
        Expect(AView, "完成接收服务器返回数据");
        toWorker.release();
    };

    const QString result = Run([&](const TOrviNetWorkObserver &AObserver, TOrviHttpThread &) {
        // The arguments are begin, end, receiving and an amount: the total when a phase begins,
        // the position while it runs.
        AObserver.OnWorkEvent(true, false, false, Size);
        toWorker.acquire();
        // Reports 524288 of 1048576 five times; the label has to read 50%, since the amount is a
        // position and isn't added up.
        for (int i = 0; i < 5; ++i)
            AObserver.OnWorkEvent(false, false, false, Size / 2);
        toWorker.acquire();
        AObserver.OnWorkEvent(false, true, false, 0);
        toWorker.acquire();
        AObserver.OnWorkEvent(true, false, true, 0);
        // A zero total changes nothing.
        AObserver.OnWorkEvent(false, false, true, 40);
        toWorker.acquire();
        AObserver.OnWorkEvent(false, true, true, 0);
        // Holds the result back until the last text has been read, as the dialog may close once
        // the work returns.
        toWorker.acquire();
        return QStringLiteral("answer");
    });

    EXPECT_EQ(result, "answer");
    EXPECT_EQ(buttonWhilePosted, "退出");
    EXPECT_EQ(Seen.size(), 5);
}

TEST_F(THttpViewTest, the_action_starts_when_the_dialog_timer_fires)
{
    bool timerWaiting = false;
    std::atomic<bool> fired = false;
    // Sees the timer's event before the dialog's own handler runs.
    TTimerWatch firing(fired);
    std::atomic<bool> startedAfterFiring = false;
    std::atomic<bool> started = false;
    bool startedEarly = true;
    Drive = [&](THttpView &AView) {
        QTimer *timer = AView.findChild<QTimer *>("tmr1");
        timer->installEventFilter(&firing);
        // Read before events are processed, while the 500 ms are still running; processEvents then
        // gives a premature start the chance to show itself in startedEarly.
        timerWaiting = timer->isActive() && timer->interval() == 500 && timer->isSingleShot();
        QCoreApplication::processEvents();
        startedEarly = started;
    };

    Run([&](const TOrviNetWorkObserver &, TOrviHttpThread &) {
        // Copies the flag at the moment the work begins, so a start by another route than the
        // timer leaves it false.
        startedAfterFiring = fired.load();
        started = true;
        return QString();
    });

    EXPECT_TRUE(timerWaiting);
    EXPECT_FALSE(startedEarly);
    EXPECT_TRUE(startedAfterFiring);
}

TEST_F(THttpViewTest, each_way_of_ending_raises_its_own_outcome)
{
    std::atomic<bool> started = false;
    // The "late" result comes after the stop, so Execute has to raise its outcome instead of
    // returning this text.
    const auto untilStopped = [&](const TOrviNetWorkObserver &, TOrviHttpThread &AThread) {
        started = true;
        WaitForStop(AThread);
        return QString("late");
    };
    // Begins and ends the sending first, which turns the button to 退出 and makes the cancel
    // question the one for a request already posted.
    const auto postedUntilStopped = [&](const TOrviNetWorkObserver &AObserver, TOrviHttpThread &AThread) {
        AObserver.OnWorkEvent(true, false, false, 10);
        AObserver.OnWorkEvent(false, true, false, 0);
        return untilStopped(AObserver, AThread);
    };
    const auto clickCancel = [&](THttpView &AView) {
        ASSERT_TRUE(quilltest::WaitFor([&] { return started.load(); }));
        Button(AView).click();
    };
    const auto clickCancelWhenPosted = [&](THttpView &AView) {
        ASSERT_TRUE(quilltest::WaitFor([&] { return Button(AView).text() == u"退出"; }));
        clickCancel(AView);
    };
    // Closing asks the same question as the button does before posting, but ends in an exception
    // with a message instead of EOrviIgnoreException.
    const auto closeBox = [&](THttpView &AView) {
        ASSERT_TRUE(quilltest::WaitFor([&] { return started.load(); }));
        AView.reject();
    };
    const struct
    {
        const char *Name;
        TScriptAction::TWork Work;
        std::function<void(THttpView &)> Drive;
        QString Raised;
        QStringList Questions;
    } cases[] = {
        {"cancelled before posting", untilStopped, clickCancel, "EOrviIgnoreException",
         {"确定中止[加载总表信息]操作吗"}},
        {"cancelled after posting", postedUntilStopped, clickCancelWhenPosted, "EOrviIgnoreException",
         {"服务器正在处理[加载总表信息], 退出不会中止此操作，得不到返回结果，确定取消吗?"}},
        {"error", [](const TOrviNetWorkObserver &, TOrviHttpThread &) -> QString { throw EOrviException("boom"); },
         {}, "加载总表信息失败,原因:boom", {}},
        {"closed", untilStopped, closeBox, "取消加载总表信息操作", {"确定中止[加载总表信息]操作吗"}},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.Name);
        // The flag is shared by the cases; a true left from the one before would let Drive act
        // before this worker has started.
        started = false;
        Questions.clear();
        Drive = test.Drive;
        // Stays in place when Run returns normally, so a missing exception fails the comparison.
        QString raised = "(nothing raised)";

        // Handlers are tried in order, so EOrviIgnoreException is caught before the handler that
        // reports a message.
        try {
            Run(test.Work);
        } catch (const EOrviIgnoreException &) {
            raised = "EOrviIgnoreException";
        } catch (const EOrviException &E) {
            raised = E.Message();
        }

        EXPECT_EQ(raised, test.Raised);
        EXPECT_EQ(Questions, test.Questions);
    }
}

TEST_F(THttpViewTest, answering_no_keeps_the_action_running)
{
    std::atomic<bool> started = false;
    std::atomic<bool> release = false;
    Answer = mrNo;
    Drive = [&](THttpView &AView) {
        ASSERT_TRUE(quilltest::WaitFor([&] { return started.load(); }));
        Button(AView).click();
        // Set after the click has been handled, so the work is still running when the question is
        // answered with no.
        release = true;
    };

    const QString result = Run([&](const TOrviNetWorkObserver &, TOrviHttpThread &) {
        started = true;
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return QString("kept");
    });

    EXPECT_EQ(result, "kept");
    EXPECT_EQ(Questions.size(), 1);
}

} // namespace
