#pragma once
// A named event of the user's session, as one program uses it to wake
// another instance of itself. The event exists while a process holds it (a
// plat::TNamedObject of the same name); beside the object's lock file lies a
// FIFO that the holder keeps open for reading and writing. Signal() writes
// one byte into it; the holder's Wait() blocks until it reads one. Several
// signals before a wait wake it as often.

#include "NamedObject.h"

#include <QtCore/QString>

#include <memory>

namespace plat {

class TNamedEvent
{
public:
    // Creates the event and holds it; IsHeld() tells whether that worked.
    explicit TNamedEvent(const QString &AName);
    ~TNamedEvent();
    TNamedEvent(const TNamedEvent &) = delete;
    TNamedEvent &operator=(const TNamedEvent &) = delete;

    bool IsHeld() const { return FObject.IsHeld() && FFifo >= 0; }
    // Blocks until the event is signalled; false when it cannot wait.
    bool Wait();
    // Drops signals that no wait has taken yet.
    void Reset();
    // Signals this event (wakes its own waiter).
    bool Signal();

    // Whether some process holds AName.
    static bool Exists(const QString &AName);
    // Signals the event AName held by some process; false when none holds it.
    static bool Signal(const QString &AName);

private:
    TNamedObject FObject;
    int FFifo = -1;
};

} // namespace plat
