#pragma once
// The queue through which a business view runs its tasks one by one on the
// main thread. The first task queued posts WM_USER+176 (1200) to the view's
// messenger window, whose handler calls Execute; Execute runs one task and
// posts again while tasks remain. Main thread only.

#include "OrviThreadIntfs.h"

#include <Window.h>

#include <cstdint>
#include <deque>

// The run message, posted to the list's window without parameters.
inline constexpr plat::UINT WM_ORVI_GUI_TASK = 1200;

// Who pushed a task (the business view's messenger); compared, never used.
using TOrviGuiTaskOwner = const void *;

// Business-view GUI tasks tell whether another task belongs to the same
// view task context.
class IOrviGuiSameTask : public virtual IInterface
{
public:
    virtual bool IsSameTask(OrviThreadIntfs::IThreadTask *ATask) = 0;
};

class TOrviGuiTaskList
{
public:
    // Low 16 bits of a task type: where the task goes.
    enum : std::uint32_t {
        gtAppend = 0,
        gtFirst = 1,
        gtRunNow = 2,
        gtReplaceLast = 4,
        gtReplace = 8,
        // Drops the task while the same task of the same owner runs.
        gtSkipRunning = 0x10000,
    };

    explicit TOrviGuiTaskList(plat::HWND AHandle);
    ~TOrviGuiTaskList();
    TOrviGuiTaskList(const TOrviGuiTaskList &) = delete;
    TOrviGuiTaskList &operator=(const TOrviGuiTaskList &) = delete;

    void Push(TOrviGuiTaskOwner AOwner, const TspRef<OrviThreadIntfs::IThreadTask> &ATask, std::uint32_t ATaskType);
    // Runs the first task. A task that raises: the list still goes on with
    // the next run message, and the error passes on to the caller.
    void Execute();
    // Keeps the other owners' tasks in order.
    void Clear(TOrviGuiTaskOwner AOwner);
    void ClearAll();
    void SetActive(bool Value);

    bool Active() const { return FActive; }
    bool Running() const { return FRunning; }
    std::size_t Count() const { return FList.size(); }

private:
    struct TOrviGuiTaskNode
    {
        TOrviGuiTaskOwner Owner = nullptr;
        TspRef<OrviThreadIntfs::IThreadTask> Task;
    };

    void Add(TOrviGuiTaskNode ANode, bool AAtHead);
    // Gives the task to the first queued one of that owner that it is the
    // same as; true when there was one.
    bool Replace(TOrviGuiTaskOwner AOwner, const TspRef<OrviThreadIntfs::IThreadTask> &ATask, bool AMoveToEnd);
    bool IsRunningTask(TOrviGuiTaskOwner AOwner, OrviThreadIntfs::IThreadTask *ATask) const;
    void PostRun() const;
    void Finish();

    plat::HWND FHandle = 0;
    std::deque<TOrviGuiTaskNode> FList;
    TspRef<OrviThreadIntfs::IThreadTask> FCurrentTask;
    TOrviGuiTaskOwner FCurrentOwner = nullptr;
    bool FRunning = false;
    bool FActive = true;
};
