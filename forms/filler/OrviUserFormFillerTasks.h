#pragma once
// The GUI tasks the sheet form's filler queues on its view: a task bound to
// one record, which is skipped silently once the record is gone (where a
// plain view task would report "目标行已释放"); the cell-button click; and the
// two auto-size tasks, which also forget their record when it is deleted and
// swallow their own errors. Main thread only.

#include "OrviBizObject.h"
#include "OrviBizViewTask.h"

class TOrviBizObjectThreadList;

namespace OrviUserFormFiller {

class TOrviUserFormFiller;

class TOrviBizObjectRowEventTask : public TOrviBizViewGuiTask
{
public:
    using TOrviBizViewGuiTask::TOrviBizViewGuiTask;

protected:
    void DoTriggerFreed() override {}
};

class TOrviButtonClickTask : public TOrviBizObjectRowEventTask
{
public:
    TOrviButtonClickTask(const TspRef<IOrviBizViewTaskContext> &ATaskContext, TOrviUserFormFiller *AFormFiller);

    // Another button click on the same record and field.
    bool IsSameTask(OrviThreadIntfs::IThreadTask *ATask) override;

protected:
    void DoExecute() override;

private:
    TOrviUserFormFiller *FFormFiller;
};

// Watches its record: a deleted record leaves the task nothing to do.
class TOrviBizAutoSizeTask : public TOrviBizObjectRowEventTask, private IOrviBizObjectDeleteObserver
{
public:
    TOrviBizAutoSizeTask(const TspRef<IOrviBizViewTaskContext> &ATaskContext, TOrviBizObject *ABizObject);
    ~TOrviBizAutoSizeTask() override;

protected:
    TOrviBizObject *BizObject() const { return FBizObject; }
    void HandleError(const Exception &E) override { (void)E; }

private:
    void BizObjectDeleting(TOrviBizObject *ABizObject) override;

    TOrviBizObject *FBizObject;
};

// Fits the height of one detail row, then takes it off the waiting list.
class TOrviBizRowAutoSizeTask : public TOrviBizAutoSizeTask
{
public:
    TOrviBizRowAutoSizeTask(const TspRef<IOrviBizViewTaskContext> &ATaskContext, TOrviBizObjectThreadList *ABizRowList,
                            TOrviBizObject *ABizRow);

protected:
    void DoExecute() override;

private:
    TOrviBizObjectThreadList *FBizRowList;
};

// Fits the size of one master cell.
class TOrviBizCellAutoSizeTask : public TOrviBizAutoSizeTask
{
public:
    TOrviBizCellAutoSizeTask(const TspRef<IOrviBizViewTaskContext> &ATaskContext, TOrviBizField *ABizField,
                             TOrviBizObject *ABizObject);

protected:
    void DoExecute() override;

private:
    TOrviBizField *FBizField;
};

} // namespace OrviUserFormFiller
