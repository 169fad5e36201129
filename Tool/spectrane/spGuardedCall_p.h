#pragma once
// The failure rule of work that runs on behalf of others (tasks, their
// cancellations, tray receivers): nothing a call raises leaves it. An
// spException goes to NotifyErrorSupport with AReporter as receiver, any
// other exception to NotifyException with AReporter.

#include <functional>

class IInterface;
class IThreadTask;
class ITaskService;

void GuardedCall(IInterface *AReporter, const std::function<void()> &ACall);

// A task's Execute or Cancel under that rule.
void GuardedExecute(IThreadTask *ATask, ITaskService *ATaskService);
void GuardedCancel(IThreadTask *ATask);
