#pragma once
// The workflow's start-up step: forms get their simple workflow process,
// and the progress and approval pages their content types.

void RegisterWorkflow();
// The process alone, for forms opened without the page registry.
void InstallSimpleWorkflowProcess();
