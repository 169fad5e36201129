/*
 * Queues tasks and runs one per window message, so the window can handle other messages between
 * two tasks. Push places a task by the low bits of its type; a task entering an empty queue posts
 * the run message, and Finish posts the next while tasks remain. FRunning covers the task and the
 * event processing after it, so a run message arriving meanwhile does nothing and the post in
 * Finish keeps the queue moving.
 */
#include "OrviGuiTaskList.h"

#include <QtCore/QCoreApplication>

#include <algorithm>

TOrviGuiTaskList::TOrviGuiTaskList(plat::HWND AHandle) : FHandle(AHandle) {}

TOrviGuiTaskList::~TOrviGuiTaskList()
{
    ClearAll();
}

void TOrviGuiTaskList::Push(TOrviGuiTaskOwner AOwner, const TspRef<OrviThreadIntfs::IThreadTask> &ATask,
                            std::uint32_t ATaskType)
{
    if (!ATask)
        return;
    // The flag sits above the low 16 bits: 0x10008 is gtReplace with gtSkipRunning, and the mask
    // below leaves 8.
    if ((ATaskType & gtSkipRunning) != 0 && IsRunningTask(AOwner, ATask.get()))
        return;
    switch (ATaskType & 0xFFFF) {
    case gtAppend: Add({AOwner, ATask}, false); return;
    case gtFirst: Add({AOwner, ATask}, true); return;
    case gtRunNow: ATask->Execute(); return;
    case gtReplaceLast:
    case gtReplace:
        if (!Replace(AOwner, ATask, (ATaskType & 0xFFFF) == gtReplaceLast))
            Add({AOwner, ATask}, false);
        return;
    default: return;
    }
}

void TOrviGuiTaskList::Add(TOrviGuiTaskNode ANode, bool AAtHead)
{
    const bool wasEmpty = FList.empty();
    if (AAtHead)
        FList.push_front(std::move(ANode));
    else
        FList.push_back(std::move(ANode));
    // A queue that already had tasks has its run message on the way or gets one from Finish or
    // SetActive.
    if (wasEmpty)
        PostRun();
}

bool TOrviGuiTaskList::Replace(TOrviGuiTaskOwner AOwner, const TspRef<OrviThreadIntfs::IThreadTask> &ATask,
                               bool AMoveToEnd)
{
    auto *same = Supports<IOrviGuiSameTask>(ATask);
    if (!same)
        return false;
    const auto found = std::find_if(FList.begin(), FList.end(), [&](const TOrviGuiTaskNode &ANode) {
        return ANode.Owner == AOwner && ANode.Task && same->IsSameTask(ANode.Task.get());
    });
    if (found == FList.end())
        return false;
    found->Task = ATask;
    if (AMoveToEnd) {
        TOrviGuiTaskNode node = std::move(*found);
        FList.erase(found);
        FList.push_back(std::move(node));
    }
    return true;
}

bool TOrviGuiTaskList::IsRunningTask(TOrviGuiTaskOwner AOwner, OrviThreadIntfs::IThreadTask *ATask) const
{
    auto *same = dynamic_cast<IOrviGuiSameTask *>(ATask);
    return FCurrentTask && same && AOwner == FCurrentOwner && same->IsSameTask(FCurrentTask.get());
}

void TOrviGuiTaskList::PostRun() const
{
    plat::PostMessage(FHandle, WM_ORVI_GUI_TASK);
}

void TOrviGuiTaskList::Execute()
{
    if (!FActive || FRunning)
        return;
    FRunning = true;
    while (!FList.empty() && !FList.front().Task)
        FList.pop_front();
    if (FList.empty()) {
        FRunning = false;
        return;
    }
    FCurrentOwner = FList.front().Owner;
    // The task is moved out and its node removed before it runs, so the task may itself push or
    // clear without touching its own node.
    FCurrentTask = std::move(FList.front().Task);
    FList.pop_front();
    try {
        FCurrentTask->Execute();
    } catch (...) {
        Finish();
        throw;
    }
    Finish();
}

void TOrviGuiTaskList::Finish()
{
    FCurrentTask = nullptr;
    FCurrentOwner = nullptr;
    QCoreApplication::processEvents();
    if (!FList.empty())
        PostRun();
    FRunning = false;
}

void TOrviGuiTaskList::Clear(TOrviGuiTaskOwner AOwner)
{
    std::erase_if(FList, [AOwner](const TOrviGuiTaskNode &ANode) { return ANode.Owner == AOwner; });
}

void TOrviGuiTaskList::ClearAll()
{
    FList.clear();
}

void TOrviGuiTaskList::SetActive(bool Value)
{
    FActive = Value;
    // Run messages that came while inactive were dropped by Execute, so waiting tasks need a new
    // one.
    if (FActive && !FList.empty())
        PostRun();
}
