#include "OrviBizViewTask.h"

#include "OrviBizObject.h"
#include "OrviBizView.h"
#include "OrviControlUtils.h"
#include "OrviException.h"

#include <Exception.h>

#include <QtCore/QCoreApplication>

TOrviBizViewLink::TOrviBizViewLink(TOrviBizView &AView, plat::HWND AWindow) : FView(AView), FWindow(AWindow) {}

bool TOrviBizViewLink::Post(std::function<void()> AAction)
{
    bool wasEmpty = false;
    {
        std::lock_guard guard(FLock);
        if (IsClosed())
            return false;
        wasEmpty = FPosted.empty();
        FPosted.push_back(std::move(AAction));
    }
    // One message for a run of posts: the handler takes them all.
    if (wasEmpty)
        plat::PostMessage(FWindow, WM_ORVI_BIZVIEW_POSTED);
    return true;
}

std::function<void()> TOrviBizViewLink::TakeFirst()
{
    std::lock_guard guard(FLock);
    if (FPosted.empty() || IsClosed())
        return nullptr;
    std::function<void()> action = std::move(FPosted.front());
    FPosted.pop_front();
    return action;
}

// One at a time: an action may free the view, and then the rest is dropped.
void TOrviBizViewLink::RunPosted()
{
    while (const std::function<void()> action = TakeFirst())
        action();
}

void TOrviBizViewLink::Close()
{
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard guard(FLock);
        FClosed = true;
        dropped.swap(FPosted);
    }
}

// Told on the main thread when the trigger record goes; the flag is what
// other threads read.
class TOrviBizViewTaskContext::TTriggerWatch : public IOrviBizObjectDeleteObserver
{
public:
    explicit TTriggerWatch(TOrviBizObject *AObject) : FObject(AObject)
    {
        if (FObject)
            FObject->RegiesterDeleteObserver(this);
    }
    ~TTriggerWatch() override
    {
        if (FObject)
            FObject->FreeRegiesterDeleteObserver(this);
    }

    void BizObjectDeleting(TOrviBizObject *) override
    {
        FObject = nullptr;
        FFreed = true;
    }

    TOrviBizObject *Object() const { return FObject; }
    bool Freed() const { return FFreed.load(); }

private:
    TOrviBizObject *FObject;
    std::atomic<bool> FFreed{false};
};

TOrviBizViewTaskContext::TOrviBizViewTaskContext(TOrviBizView &ABizView, const QString &ATaskTitle,
                                                 TOrviBizObjectSet *ATriggerBizObjectSet,
                                                 TOrviBizObject *ATriggerBizObject, TOrviBizField *ATriggerBizField)
    : FLink(ABizView.Link()), FTaskTitle(ATaskTitle), FTriggerBizObjectSet(ATriggerBizObjectSet),
      FTriggerBizField(ATriggerBizField), FTriggerWatch(std::make_unique<TTriggerWatch>(ATriggerBizObject))
{
}

TOrviBizViewTaskContext::~TOrviBizViewTaskContext()
{
    if (IsMainThread() || !QCoreApplication::instance())
        return;
    // The record's observer list is the main thread's.
    TTriggerWatch *watch = FTriggerWatch.release();
    QMetaObject::invokeMethod(QCoreApplication::instance(), [watch] { delete watch; }, Qt::QueuedConnection);
}

TOrviBizView *TOrviBizViewTaskContext::GetBizView()
{
    return FLink->View();
}

TOrviBizField *TOrviBizViewTaskContext::GetTriggerBizField()
{
    return GetTriggerObjectFreed() ? nullptr : FTriggerBizField;
}

TOrviBizObject *TOrviBizViewTaskContext::GetTriggerBizObject()
{
    return FTriggerWatch->Object();
}

TOrviBizObjectSet *TOrviBizViewTaskContext::GetTriggerBizObjectSet()
{
    return GetTriggerObjectFreed() ? nullptr : FTriggerBizObjectSet;
}

bool TOrviBizViewTaskContext::GetTriggerObjectFreed()
{
    return FTriggerWatch->Freed();
}

namespace OrviBizViewTaskModule {

// A copy that may cross to the main thread: the client's exceptions as
// their own class, any other as a plain one with its message.
std::shared_ptr<Exception> CopyOf(const Exception &AError)
{
    if (const auto *error = dynamic_cast<const EOrviException *>(&AError))
        return std::shared_ptr<Exception>(error->Clone());
    return std::make_shared<EPlainError>(AError.Message());
}

} // namespace OrviBizViewTaskModule

void TOrviBizViewTaskContext::HandleError(const Exception &AError)
{
    if (IsMainThread()) {
        if (TOrviBizView *view = GetBizView())
            view->HandleException(FTaskTitle, AError);
        return;
    }
    const std::shared_ptr<Exception> error = OrviBizViewTaskModule::CopyOf(AError);
    FLink->Post([link = FLink, title = FTaskTitle, error] { link->View()->HandleException(title, *error); });
}

void TOrviBizViewTaskContext::AddGUITask(const TspRef<OrviThreadIntfs::IThreadTask> &ATask, std::uint32_t ATaskType)
{
    if (IsMainThread()) {
        if (TOrviBizView *view = GetBizView())
            view->AddGUITask(ATask, ATaskType);
        return;
    }
    FLink->Post([link = FLink, ATask, ATaskType] { link->View()->AddGUITask(ATask, ATaskType); });
}

TOrviBizViewGuiTask::TOrviBizViewGuiTask(const TspRef<IOrviBizViewTaskContext> &ATaskContext)
    : FTaskContext(ATaskContext)
{
}

bool TOrviBizViewGuiTask::IsSameTask(OrviThreadIntfs::IThreadTask *ATask)
{
    return ATask == static_cast<OrviThreadIntfs::IThreadTask *>(this);
}

bool TOrviBizViewGuiTask::CanCallBack()
{
    return !FTaskContext || !FTaskContext->GetBizViewIsFreed();
}

bool TOrviBizViewGuiTask::CanExecute()
{
    if (!FTaskContext)
        return true;
    if (FTaskContext->GetBizViewIsFreed())
        return false;
    if (!FTaskContext->GetTriggerObjectFreed())
        return true;
    DoTriggerFreed();
    return false;
}

void TOrviBizViewGuiTask::HandleError(const Exception &E)
{
    if (FTaskContext && !FTaskContext->GetBizViewIsFreed())
        FTaskContext->HandleError(E);
}

void TOrviBizViewGuiTask::DoTriggerFreed()
{
    HandleError(EOrviException(QStringLiteral("目标行已释放")));
}

TOrviGuiRefreshPageTask::TOrviGuiRefreshPageTask(const TspRef<IOrviBizViewTaskContext> &ATaskContext,
                                                 bool AIsSingletonMode)
    : TOrviBizViewGuiTask(ATaskContext), FIsSingletonMode(AIsSingletonMode)
{
}

bool TOrviGuiRefreshPageTask::IsSameTask(OrviThreadIntfs::IThreadTask *ATask)
{
    if (!FIsSingletonMode)
        return TOrviBizViewGuiTask::IsSameTask(ATask);
    const auto *other = dynamic_cast<TOrviGuiRefreshPageTask *>(ATask);
    return other && other->FTaskContext && FTaskContext
           && other->FTaskContext->GetBizView() == FTaskContext->GetBizView();
}

void TOrviGuiRefreshPageTask::DoExecute()
{
    TOrviBizView *view = FTaskContext ? FTaskContext->GetBizView() : nullptr;
    if (!view)
        return;
    view->SetFirstAccessType(datF5);
    if (view->CanRefreshPage())
        view->ReLoadView();
}
