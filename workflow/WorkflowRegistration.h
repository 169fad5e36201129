#pragma once
// The workflow's start-up step: forms get their simple workflow process,
// and the progress and approval pages their content types.

void RegisterWorkflow();
