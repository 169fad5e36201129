#pragma once
// The queued row events of a sheet form. A task is the same as another of
// its class for the same record, unless that record has been freed.

#include "OrviClientEventTask.h"

class TOrviUserFormEventAnalyser;

class TOrviUserFormClientEventTask : public TOrviClientEventTask
{
public:
    TOrviUserFormClientEventTask(const TspRef<IOrviBizViewTaskContext> &ATaskContext,
                                 TOrviUserFormEventAnalyser &AEventTrigger);

    bool IsSameTask(OrviThreadIntfs::IThreadTask *ATask) override;

protected:
    // None once the analyser is gone.
    TOrviUserFormEventAnalyser *UserFormEventTrigger() const;

private:
    TOrviUserFormEventAnalyser *FUserFormEventTrigger;
};

// Runs the row-click handlers of the record's table.
class TOrviBizObjectRowClickEventTask : public TOrviUserFormClientEventTask
{
public:
    using TOrviUserFormClientEventTask::TOrviUserFormClientEventTask;

protected:
    void DoExecute() override;
};

class TOrviBizObjectRowDbClickEventTask : public TOrviUserFormClientEventTask
{
public:
    using TOrviUserFormClientEventTask::TOrviUserFormClientEventTask;

protected:
    void DoExecute() override;
};
