#pragma once
// The workflow's start-up step: forms get their simple workflow process,
// the progress and approval pages their content types, and the assignee
// editors' hosts the executor view.

void RegisterWorkflow();
// The process alone, for forms opened without the page registry.
void InstallSimpleWorkflowProcess();
