#include "spGuardedCall_p.h"

#include "spCustomTask.h"
#include "spException.h"

#include <QtCore/QDebug>

namespace {

void Report(IInterface *AReporter, const std::function<void()> &ACall)
{
    try {
        ACall();
    } catch (const spException &e) {
        NotifyErrorSupport(AReporter, e.ErrorObject(), e.ErrorCode(), e.Message());
    } catch (const Exception &e) {
        NotifyException(AReporter, e.Message());
    } catch (const std::exception &e) {
        NotifyException(AReporter, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        NotifyException(AReporter, QStringLiteral("Unknown exception"));
    }
}

} // namespace

void GuardedCall(IInterface *AReporter, const std::function<void()> &ACall)
{
    try {
        Report(AReporter, ACall);
    } catch (...) {
        // The receiver failed while being told of a failure: nobody is left to tell.
        qWarning("An error receiver raised while an error was reported to it");
    }
}

void GuardedExecute(IThreadTask *ATask, ITaskService *ATaskService)
{
    GuardedCall(ATask, [&] { RunThreadTask(ATask, ATaskService); });
}

void GuardedCancel(IThreadTask *ATask)
{
    GuardedCall(ATask, [&] { ATask->Cancel(); });
}
