#include "JobOwner.h"

#include "Job.h"

namespace plat {

std::optional<pid_t> JobOwnerProcess()
{
    return TJob::OwnerProcess();
}

} // namespace plat
