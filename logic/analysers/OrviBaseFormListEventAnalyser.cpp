/*
 * Ties a form list to its template and turns a row's double click into a GUI task. InitParam comes
 * first: until then the template passed on for the sibling and child tree binds is null.
 * FDblClickTask holds the task from queueing until its exit callback clears it, which is what
 * DblClicking reports.
 */
#include "OrviBaseFormListEventAnalyser.h"

#include "OrviBizView.h"
#include "OrviClientEventHandler.h"
#include "OrviClientEventTask.h"
#include "OrviParamBindManager.h"

TOrviBaseFormListEventAnalyser::TOrviBaseFormListEventAnalyser(TOrviBizView &AViewAccess)
    : TOrviDataListEventAnalyser(AViewAccess)
{
}

TOrviBaseFormListEventAnalyser::~TOrviBaseFormListEventAnalyser() = default;

void TOrviBaseFormListEventAnalyser::InitParam(const TOrviClientFormula &AClientFormula, IOrviBizClass *ABizTemplate,
                                               const TOrviFormPermissions *APermissionList)
{
    FBizTemplate = ABizTemplate;
    InitClientFormula(AClientFormula, APermissionList);
}

bool TOrviBaseFormListEventAnalyser::BizObjectRowDblClick(TOrviBizObjectSet *ATriggerBizObjectSet,
                                                          TOrviBizObject *AObjectRow, TOrviBizField *AField)
{
    TOrviClientEventHandler *handler = GridRowDbClick();
    // With no code blocks nothing is queued, and a task already held stays as it is.
    if (!handler || handler->GetCount() == 0)
        return true;
    const QString title = QStringLiteral("双击行");
    const auto context = spNew<TOrviBizViewTaskContext>(BizView(), title, ATriggerBizObjectSet, AObjectRow, AField);
    // The task may end after the analyser.
    const auto onExit = [this, alive = LifeToken()](TOrviTask *ATask) {
        // The token is tested first, since reading the member through a dead analyser would be
        // undefined. The comparison matters after a replacement: if task A exits once B is held, B
        // stays.
        if (!alive.expired() && FDblClickTask.get() == ATask)
            FDblClickTask = nullptr;
    };
    FDblClickTask = spNew<TOrviASingletonEventTask>(context, *this, *handler, title, TOrviTask::TNotifyEvent(), onExit);
    // Queued only after the member is set, so an exit during this call already compares against
    // the new task.
    BizView().AddGUITask(FDblClickTask, TOrviGuiTaskList::gtReplaceLast);
    return true;
}

std::unique_ptr<TOrviParamBindManager> TOrviBaseFormListEventAnalyser::GetSiblingFormParamBinds()
{
    return TreeParamBinds(FBizTemplate, TTreeRelative::Sibling);
}

std::unique_ptr<TOrviParamBindManager> TOrviBaseFormListEventAnalyser::GetChildFormParamBinds()
{
    return TreeParamBinds(FBizTemplate, TTreeRelative::Child);
}
