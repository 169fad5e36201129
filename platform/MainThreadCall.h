#pragma once
// Runs a piece of work on the main thread and waits for it, for worker
// threads whose results must reach main-thread objects while they wait. The
// call gives up (and the work does not run) once the application is quitting
// or gone, so a worker that is joined at shutdown never waits for an event
// loop that will not run again.

#include <chrono>
#include <functional>
#include <optional>

namespace plat {

// True when AWork ran. On the main thread it runs at once; elsewhere it is
// queued to the application object and the caller waits for it. False without
// an application, or when the application quit before the work could start.
// Work that has started always finishes before the call returns. With
// ATimeout a worker waits at most that long for the work to start; work that
// has not started by then is dropped and never runs (false).
bool RunOnMainThread(const std::function<void()> &AWork,
                     std::optional<std::chrono::milliseconds> ATimeout = std::nullopt);

} // namespace plat
