#include "OrviClientEventTask.h"

#include "OrviClientEventAnalyser.h"
#include "OrviCtrlEventHandler.h"
#include "OrviException.h"
#include "OrviFormTimer.h"
#include "OrviModelExceptions.h"
#include "OrviValueChangedEventArgs.h"

TOrviClientEventTask::TOrviClientEventTask(const TspRef<IOrviBizViewTaskContext> &ATaskContext,
                                           TOrviClientEventAnalyser &AEventTrigger, TNotifyEvent AOnFinish,
                                           TNotifyEvent AOnExit)
    : TOrviBizViewGuiTask(ATaskContext), FEventTrigger(&AEventTrigger), FEventTriggerAlive(AEventTrigger.LifeToken())
{
    OnFinish = std::move(AOnFinish);
    OnExit = std::move(AOnExit);
}

TOrviClientEventTask::~TOrviClientEventTask() = default;

TOrviClientEventAnalyser *TOrviClientEventTask::EventTrigger() const
{
    return FEventTriggerAlive.expired() ? nullptr : FEventTrigger;
}

bool TOrviClientEventTask::CanExecute()
{
    return EventTrigger() && !FWatchedFreed && TOrviBizViewGuiTask::CanExecute();
}

void TOrviClientEventTask::Watch(TOrviComponent *AComponent)
{
    FDeleObserver = TOrviComponentDeleteObserver::BuildObserver(AComponent, [this](TOrviComponent *) {
        FWatchedFreed = true;
    });
}

void TOrviClientEventTask::ReleaseWatch()
{
    FDeleObserver.reset();
}

TOrviAEventTask::TOrviAEventTask(const TspRef<IOrviBizViewTaskContext> &ATaskContext,
                                 TOrviClientEventAnalyser &AEventTrigger, TOrviClientEventHandler &AEvent,
                                 const QString &AEventCaption, TNotifyEvent AOnFinish, TNotifyEvent AOnExit)
    : TOrviClientEventTask(ATaskContext, AEventTrigger, std::move(AOnFinish), std::move(AOnExit)), FEvent(&AEvent),
      FEventCaption(AEventCaption)
{
    Watch(&AEvent);
}

void TOrviAEventTask::DoExecute()
{
    try {
        IOrviBizViewTaskContext *context = FTaskContext.get();
        if (context && context->GetTriggerBizObject()) {
            const TOrviValueChangedEventArgs args(context->GetTriggerBizObjectSet(), context->GetTriggerBizField(),
                                                  context->GetTriggerBizObject());
            EventTrigger()->RunEventHandler(*FEvent, &args);
        } else {
            EventTrigger()->RunEventHandler(*FEvent, nullptr);
        }
    } catch (std::exception &E) {
        ReraiseWithContextFmt(QStringLiteral("%1事件出错"), E, TOrviAppend::NoAppend, FEventCaption);
    }
}

namespace OrviClientEventTaskModule {

// Both contexts belong to one live view.
bool IsSameView(const TspRef<IOrviBizViewTaskContext> &AContext, const TspRef<IOrviBizViewTaskContext> &AOther)
{
    return AContext && AOther && AContext->GetBizView() && AContext->GetBizView() == AOther->GetBizView();
}

} // namespace OrviClientEventTaskModule

bool TOrviASingletonEventTask::IsSameTask(OrviThreadIntfs::IThreadTask *ATask)
{
    const auto *other = dynamic_cast<TOrviASingletonEventTask *>(ATask);
    return other && other->Event() == Event() &&
           OrviClientEventTaskModule::IsSameView(other->TaskContext(), TaskContext());
}

TOrviTimerEventTask::TOrviTimerEventTask(const TspRef<IOrviBizViewTaskContext> &ATaskContext,
                                         TOrviClientEventAnalyser &AEventTrigger, TOrviTimer &ATimer,
                                         TNotifyEvent AOnFinish, TNotifyEvent AOnExit)
    : TOrviClientEventTask(ATaskContext, AEventTrigger, std::move(AOnFinish), std::move(AOnExit)), FTimer(&ATimer)
{
    Watch(&ATimer);
}

bool TOrviTimerEventTask::IsSameTask(OrviThreadIntfs::IThreadTask *ATask)
{
    const auto *other = dynamic_cast<TOrviTimerEventTask *>(ATask);
    return other && Timer() && other->Timer() == Timer() &&
           OrviClientEventTaskModule::IsSameView(other->TaskContext(), TaskContext());
}

// The bracket closes, while the timer lives, however the handler ends.
void TOrviTimerEventTask::DoExecute()
{
    TOrviTimer *timer = Timer();
    TOrviTimerEventHandler *handler = timer ? EventTrigger()->TimerHandlerOf(*timer) : nullptr;
    if (timer) {
        timer->BeginTimerProc();
        try {
            if (handler)
                EventTrigger()->RunEventHandler(*handler, nullptr);
        } catch (...) {
            if (Timer())
                Timer()->EndTimerProc();
            ReleaseWatch();
            throw;
        }
        if (Timer())
            Timer()->EndTimerProc();
    }
    ReleaseWatch();
}
