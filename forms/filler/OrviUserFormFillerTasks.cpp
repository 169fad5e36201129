/*
 * Carries out the work the form filler queues on its view: a button click is handed back to the
 * filler with the record and field of the task context, while the auto-size tasks fit a detail row
 * or a master cell. An auto-size task registers with its record on construction, and its DoExecute
 * does nothing if the record was deleted while the task waited.
 */
#include "OrviUserFormFillerTasks.h"

#include "OrviBizObjectThreadList.h"
#include "OrviGridBizObjectSet.h"
#include "OrviGridCell.h"
#include "OrviUserFormFiller.h"

#include <QtCore/QScopeGuard>

namespace OrviUserFormFiller {

TOrviButtonClickTask::TOrviButtonClickTask(const TspRef<IOrviBizViewTaskContext> &ATaskContext,
                                           TOrviUserFormFiller *AFormFiller)
    : TOrviBizObjectRowEventTask(ATaskContext), FFormFiller(AFormFiller)
{
}

bool TOrviButtonClickTask::IsSameTask(OrviThreadIntfs::IThreadTask *ATask)
{
    const auto *other = dynamic_cast<TOrviButtonClickTask *>(ATask);
    // A task of another kind, or a missing context on either side, counts as different, so two
    // tasks without a context are not the same either.
    if (!other || !other->FTaskContext || !FTaskContext)
        return false;
    return other->FTaskContext->GetTriggerBizObject() == FTaskContext->GetTriggerBizObject() &&
           other->FTaskContext->GetTriggerBizField() == FTaskContext->GetTriggerBizField();
}

void TOrviButtonClickTask::DoExecute()
{
    FFormFiller->ExecuteCellButton(FTaskContext->GetTriggerBizObjectSet(), FTaskContext->GetTriggerBizObject(),
                                   FTaskContext->GetTriggerBizField());
}

TOrviBizAutoSizeTask::TOrviBizAutoSizeTask(const TspRef<IOrviBizViewTaskContext> &ATaskContext,
                                           TOrviBizObject *ABizObject)
    : TOrviBizObjectRowEventTask(ATaskContext), FBizObject(ABizObject)
{
    // The record is called here, so ABizObject must not be null.
    FBizObject->RegiesterDeleteObserver(this);
}

TOrviBizAutoSizeTask::~TOrviBizAutoSizeTask()
{
    // After BizObjectDeleting the pointer is null, so a task that outlives its record does not
    // call into freed memory.
    if (FBizObject)
        FBizObject->FreeRegiesterDeleteObserver(this);
}

void TOrviBizAutoSizeTask::BizObjectDeleting(TOrviBizObject *ABizObject)
{
    if (ABizObject == FBizObject)
        FBizObject = nullptr;
}

TOrviBizRowAutoSizeTask::TOrviBizRowAutoSizeTask(const TspRef<IOrviBizViewTaskContext> &ATaskContext,
                                                 TOrviBizObjectThreadList *ABizRowList, TOrviBizObject *ABizRow)
    : TOrviBizAutoSizeTask(ATaskContext, ABizRow), FBizRowList(ABizRowList)
{
}

void TOrviBizRowAutoSizeTask::DoExecute()
{
    // A record deleted while waiting returns before the guard exists, so FBizRowList is left
    // untouched for it.
    TOrviBizObject *row = BizObject();
    if (!row)
        return;
    // Off the waiting list also when fitting fails, so that its next change
    // queues a task again.
    const auto forget = qScopeGuard([this, row] { FBizRowList->Remove(row); });
    if (auto *gridRow = dynamic_cast<TOrviGridBizObject *>(row))
        gridRow->AutoSize();
}

TOrviBizCellAutoSizeTask::TOrviBizCellAutoSizeTask(const TspRef<IOrviBizViewTaskContext> &ATaskContext,
                                                   TOrviBizField *ABizField, TOrviBizObject *ABizObject)
    : TOrviBizAutoSizeTask(ATaskContext, ABizObject), FBizField(ABizField)
{
}

void TOrviBizCellAutoSizeTask::DoExecute()
{
    if (!BizObject())
        return;
    // The cell is looked up only now, and a field without a grid cell gives null and is passed
    // over.
    if (auto *cell = dynamic_cast<TOrviGridCell *>(BizObject()->GetCellByField(FBizField)))
        cell->AutoSize();
}

} // namespace OrviUserFormFiller
