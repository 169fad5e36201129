#pragma once
// Work of a business view that may outlive it: the view's link to the main
// thread, the task context that tells a task whether its view and the
// record that triggered it still exist, and the view's GUI tasks.
//
// Threads: the view and the records live on the main thread. A worker
// never reads them: it asks the context's atomic flags, and hands tasks and
// errors to the view through the link, which runs them on the main thread
// in the order they came, and drops them once the view is gone.

#include "OrviThread.h"
#include "OrviGuiTaskList.h"

#include <Window.h>

#include <QtCore/QString>

#include <atomic>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>

class Exception;
class TOrviBizField;
class TOrviBizObject;
class TOrviBizObjectSet;
class TOrviBizView;

// The message that tells the link's window that work was handed over.
inline constexpr plat::UINT WM_ORVI_BIZVIEW_POSTED = 1199;

// Shared by the view's messenger and its task contexts.
class TOrviBizViewLink
{
public:
    TOrviBizViewLink(TOrviBizView &AView, plat::HWND AWindow);

    // Any thread. AAction runs on the main thread after what was handed
    // over before it, unless the view is gone by then; false when it is
    // gone already.
    bool Post(std::function<void()> AAction);
    // Main thread, on the link's message.
    void RunPosted();
    // Main thread, as the view goes: what waits is dropped.
    void Close();

    bool IsClosed() const { return FClosed.load(); }
    // Main thread; none once the view is gone.
    TOrviBizView *View() const { return IsClosed() ? nullptr : &FView; }

private:
    std::function<void()> TakeFirst();

    TOrviBizView &FView;
    const plat::HWND FWindow;
    std::atomic<bool> FClosed{false};
    std::mutex FLock;
    std::deque<std::function<void()>> FPosted;
};

class IOrviBizViewTaskContext : public virtual IInterface
{
public:
    // Main thread; none once the view is gone.
    virtual TOrviBizView *GetBizView() = 0;
    // Main thread; none once the trigger record is gone.
    virtual TOrviBizField *GetTriggerBizField() = 0;
    virtual TOrviBizObject *GetTriggerBizObject() = 0;
    virtual TOrviBizObjectSet *GetTriggerBizObjectSet() = 0;
    // Any thread: the view handles the error on the main thread, titled
    // with the task's title.
    virtual void HandleError(const Exception &AError) = 0;
    // Any thread.
    virtual bool GetBizViewIsFreed() = 0;
    virtual bool GetTriggerObjectFreed() = 0;
    // Any thread: the view's AddGUITask, dropped once the view is gone.
    virtual void AddGUITask(const TspRef<OrviThreadIntfs::IThreadTask> &ATask, std::uint32_t ATaskType) = 0;
};

// Made on the main thread, with the view and, for data-triggered work, the
// set, record and field that triggered it. Released on any thread.
class TOrviBizViewTaskContext : public TspInterfacedObject, public IOrviBizViewTaskContext
{
public:
    TOrviBizViewTaskContext(TOrviBizView &ABizView, const QString &ATaskTitle,
                            TOrviBizObjectSet *ATriggerBizObjectSet = nullptr,
                            TOrviBizObject *ATriggerBizObject = nullptr, TOrviBizField *ATriggerBizField = nullptr);
    ~TOrviBizViewTaskContext() override;

    TOrviBizView *GetBizView() override;
    TOrviBizField *GetTriggerBizField() override;
    TOrviBizObject *GetTriggerBizObject() override;
    TOrviBizObjectSet *GetTriggerBizObjectSet() override;
    void HandleError(const Exception &AError) override;
    bool GetBizViewIsFreed() override { return FLink->IsClosed(); }
    bool GetTriggerObjectFreed() override;
    void AddGUITask(const TspRef<OrviThreadIntfs::IThreadTask> &ATask, std::uint32_t ATaskType) override;

    const QString &TaskTitle() const { return FTaskTitle; }

private:
    class TTriggerWatch;

    std::shared_ptr<TOrviBizViewLink> FLink;
    QString FTaskTitle;
    TOrviBizObjectSet *FTriggerBizObjectSet;
    TOrviBizField *FTriggerBizField;
    // Main-thread object; freed there.
    std::unique_ptr<TTriggerWatch> FTriggerWatch;
};

// A task of a view: it neither runs nor notifies once its view is gone, and
// reports "目标行已释放" instead of running once its trigger record is gone.
// Its errors go to the view through the context. Same as itself only.
class TOrviBizViewGuiTask : public TOrviTask, public IOrviGuiSameTask
{
public:
    // A task without a context always runs.
    explicit TOrviBizViewGuiTask(const TspRef<IOrviBizViewTaskContext> &ATaskContext);

    bool IsSameTask(OrviThreadIntfs::IThreadTask *ATask) override;
    const TspRef<IOrviBizViewTaskContext> &TaskContext() const { return FTaskContext; }

protected:
    bool CanCallBack() override;
    bool CanExecute() override;
    void HandleError(const Exception &E) override;
    virtual void DoTriggerFreed();

    TspRef<IOrviBizViewTaskContext> FTaskContext;
};

// The page's refresh: F5 as the access type, then the reload when the view
// allows it. In singleton mode any refresh task of the same view is the same.
class TOrviGuiRefreshPageTask : public TOrviBizViewGuiTask
{
public:
    TOrviGuiRefreshPageTask(const TspRef<IOrviBizViewTaskContext> &ATaskContext, bool AIsSingletonMode);

    bool IsSameTask(OrviThreadIntfs::IThreadTask *ATask) override;

protected:
    void DoExecute() override;

private:
    bool FIsSingletonMode;
};
