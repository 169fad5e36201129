#include "WorkflowRegistration.h"

#include "OrviBizContentProcess.h"
#include "OrviSimpleWorkflowProcess.h"
#include "ProcessExecutorConfigView.h"
#include "ProcessProgressView.h"
#include "ProcessRuleView.h"
#include "TaskApprovalView.h"

void InstallSimpleWorkflowProcess()
{
    OrviUserFormControllerHooks().SimpleWorkflowProcess = [](const TOrviBizPageService &ABizPageService) {
        auto process = std::make_unique<TOrviSimpleWorkflowProcess>();
        process->InitBizPageService(ABizPageService);
        return std::unique_ptr<IOrviSimpleWorkflowProcess>(std::move(process));
    };
}

void RegisterWorkflow()
{
    InstallSimpleWorkflowProcess();
    RegisterContentTypeView<TProcessProgressView>();
    RegisterContentTypeView<TTaskApprovalView>();
    InstallProcessExecutorConfigView();
    RegisterProcessRuleView();
}
