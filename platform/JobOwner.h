#pragma once
// Who started this process's job: the one process besides itself that may
// steer a service started inside the job.

#include <sys/types.h>

#include <optional>

namespace plat {

// The owner of the job this process runs in, while that owner lives; none
// outside a job.
std::optional<pid_t> JobOwnerProcess();

} // namespace plat
