#pragma once
// The common base of every unit of work that the task service runs.

#include "spCustomObject.h"

class ITaskService;

class IObjectSupport : public virtual IInterface
{
public:
    virtual TspCustomObject *GetObject() = 0;
    virtual bool IsSame(IInterface *AObj) = 0;
};

class IThreadTask : public virtual IInterface
{
public:
    // The task's body, called on a worker thread with the service that runs it.
    virtual void Execute(ITaskService *ATaskService) = 0;
    virtual void Cancel() = 0;
};

class TspCustomTask : public TspCustomObject, public IObjectSupport, public virtual IThreadTask
{
public:
    TspCustomObject *GetObject() override { return this; }
    // True when AObj is a task that IsSameObject takes for this one.
    bool IsSame(IInterface *AObj) override;
    // Identity by default; tasks that stand for the same work compare their keys.
    virtual bool IsSameObject(TspCustomObject *AObj);
    void Cancel() override;

protected:
    TspCustomTask() = default;
};

// Runs ATask's body as the task service does: an spException raised there
// goes to NotifyErrorSupport (the task as receiver), any other Exception to
// NotifyException; anything else propagates.
void RunThreadTask(IThreadTask *ATask, ITaskService *ATaskService);
