#pragma once
// The GUI tasks through which deferred client events run on their view's
// queue. A task does nothing once its analyser, its handler or its timer
// is gone.

#include "OrviBizViewTask.h"

#include <functional>
#include <memory>

class TOrviClientEventAnalyser;
class TOrviClientEventHandler;
class TOrviComponent;
class TOrviComponentDeleteObserver;
class TOrviTimer;

class TOrviClientEventTask : public TOrviBizViewGuiTask
{
public:
    TOrviClientEventTask(const TspRef<IOrviBizViewTaskContext> &ATaskContext, TOrviClientEventAnalyser &AEventTrigger,
                         TNotifyEvent AOnFinish = {}, TNotifyEvent AOnExit = {});
    ~TOrviClientEventTask() override;

    // None once the analyser is gone.
    TOrviClientEventAnalyser *EventTrigger() const;

protected:
    bool CanExecute() override;
    // Follows a component that the task needs: once it is freed the task
    // runs nothing.
    void Watch(TOrviComponent *AComponent);
    bool WatchedFreed() const { return FWatchedFreed; }
    void ReleaseWatch();

private:
    TOrviClientEventAnalyser *FEventTrigger;
    std::weak_ptr<const void> FEventTriggerAlive;
    std::unique_ptr<TOrviComponentDeleteObserver> FDeleObserver;
    bool FWatchedFreed = false;
};

// Runs one handler, with value-change arguments when the context has a
// trigger record; its errors leave as "<caption>事件出错".
class TOrviAEventTask : public TOrviClientEventTask
{
public:
    TOrviAEventTask(const TspRef<IOrviBizViewTaskContext> &ATaskContext, TOrviClientEventAnalyser &AEventTrigger,
                    TOrviClientEventHandler &AEvent, const QString &AEventCaption, TNotifyEvent AOnFinish = {},
                    TNotifyEvent AOnExit = {});

    TOrviClientEventHandler *Event() const { return FEvent; }

protected:
    void DoExecute() override;

private:
    TOrviClientEventHandler *FEvent;
    QString FEventCaption;
};

// The same as another of its class with the same handler for the same view.
class TOrviASingletonEventTask : public TOrviAEventTask
{
public:
    using TOrviAEventTask::TOrviAEventTask;
    bool IsSameTask(OrviThreadIntfs::IThreadTask *ATask) override;
};

// One tick of a form timer: the timer's handler runs inside the timer's
// tick bracket, which gives the timer back the state "运行" asked for.
class TOrviTimerEventTask : public TOrviClientEventTask
{
public:
    TOrviTimerEventTask(const TspRef<IOrviBizViewTaskContext> &ATaskContext, TOrviClientEventAnalyser &AEventTrigger,
                        TOrviTimer &ATimer, TNotifyEvent AOnFinish = {}, TNotifyEvent AOnExit = {});

    // None once the timer is freed.
    TOrviTimer *Timer() const { return WatchedFreed() ? nullptr : FTimer; }
    // The same as another timer task of the same timer for the same view.
    bool IsSameTask(OrviThreadIntfs::IThreadTask *ATask) override;

protected:
    void DoExecute() override;

private:
    TOrviTimer *FTimer;
};
