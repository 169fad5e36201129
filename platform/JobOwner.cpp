#include "JobOwner.h"

#include "Job.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>

namespace plat {

std::optional<pid_t> JobOwnerProcess()
{
    if (!TJob::InsideJob())
        return std::nullopt;
    // The job id starts with the owner's process number: "<pid>.<start>.<serial>".
    bool ok = false;
    const pid_t owner = qgetenv("QUILL_JOB_ID").split('.').value(0).toInt(&ok);
    return ok && owner > 0 ? std::optional<pid_t>(owner) : std::nullopt;
}

} // namespace plat
