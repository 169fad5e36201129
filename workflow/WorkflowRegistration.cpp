#include "WorkflowRegistration.h"

#include "OrviSimpleWorkflowProcess.h"

void RegisterWorkflow()
{
    OrviUserFormControllerHooks().SimpleWorkflowProcess = [](const TOrviBizPageService &ABizPageService) {
        auto process = std::make_unique<TOrviSimpleWorkflowProcess>();
        process->InitBizPageService(ABizPageService);
        return std::unique_ptr<IOrviSimpleWorkflowProcess>(std::move(process));
    };
}
