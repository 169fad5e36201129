#pragma once
// The signals by which a terminal or a session ends a program: SIGINT
// (Ctrl+C in the terminal) and SIGTERM. While they are watched, each one
// that arrives becomes a call on the main thread's event loop instead of
// ending the process, so that the program can end the way its user ends
// it. A program started with SIGINT ignored (a background job of a shell)
// keeps ignoring it.
//
// The signal handler only writes the signal's number to a pipe; the main
// thread's event loop reads it, also inside nested (modal) loops.

#include <functional>

namespace plat {

enum class TEndSignal { Interrupt, Terminate };

class TEndSignals
{
public:
    using THandler = std::function<void(TEndSignal ASignal)>;

    TEndSignals() = delete;

    // Main thread, once the application object exists; a later call
    // replaces the handler. False when the signals cannot be watched (no
    // pipe); they then end the process as before.
    static bool Watch(THandler AHandler);
    // Ends the process as the signal ends an unwatched one: by its default
    // action, so that the parent sees the signal as the cause of the end.
    [[noreturn]] static void EndBy(TEndSignal ASignal);
};

} // namespace plat
