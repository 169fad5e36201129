#pragma once
// A named object of the user's session: what a named mutex or event is to
// other programs ("is that program running"). It is a lock file under
// $XDG_RUNTIME_DIR/quillgrid-named/ that every holder keeps share-locked;
// the object exists while some process holds it and goes with the last
// holder, even one that dies. Names may hold any character ("Global\..."):
// they are percent-encoded into the file name, and a name too long for a
// file name is replaced by "#" and the SHA-1 of its UTF-8 ("#" never stands
// in an encoded name).

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <sys/types.h>

#include <vector>

namespace plat {

enum class TNamedHold {
    Shared,     // hold it, whoever else does
    FirstHolder // hold it only when no process holds it yet (single instance)
};

class TNamedObject
{
public:
    // Creates or opens the object and holds it; IsHeld() tells whether that
    // worked. A first holder is decided atomically: of several processes
    // trying at once, one holds it.
    explicit TNamedObject(const QString &AName, TNamedHold AHold = TNamedHold::Shared);
    ~TNamedObject();
    TNamedObject(const TNamedObject &) = delete;
    TNamedObject &operator=(const TNamedObject &) = delete;

    bool IsHeld() const { return FHandle >= 0; }
    // Lets go of the object; true when no process holds it any more (this
    // process was the last holder). ALastRelease runs first in that case,
    // while no other process can take the object (it may remove what the
    // object stood for).
    template <typename TAction>
    bool Release(TAction ALastRelease);

    // Whether some process (this one included) holds AName. Takes the
    // name's gate: never call it under a gate of the same name (use
    // TNamedGate::ObjectExists there).
    static bool Exists(const QString &AName);
    // The processes that hold AName (this one included), as the kernel
    // lists their locks; empty when none does.
    static std::vector<pid_t> Holders(const QString &AName);
    // The lock file of AName, creating the folder on request.
    static QByteArray FilePath(const QString &AName, bool ACreateFolder = false);

private:
    friend class TNamedGate;
    void Close();
    // The test itself: the file taken exclusively for a moment.
    static bool Probe(const QString &AName);

    QString FName;
    int FHandle = -1;
};

// Holds the gate of a named object: taking, testing and letting go of the
// object under it are atomic against other processes doing the same.
class TNamedGate
{
public:
    explicit TNamedGate(const QString &AName);
    ~TNamedGate();
    TNamedGate(const TNamedGate &) = delete;
    TNamedGate &operator=(const TNamedGate &) = delete;

    // Whether some process holds the object, tested under this gate.
    bool ObjectExists() const { return TNamedObject::Probe(FName); }

private:
    QString FName;
    int FHandle = -1;
};

template <typename TAction>
bool TNamedObject::Release(TAction ALastRelease)
{
    if (!IsHeld())
        return false;
    const TNamedGate gate(FName);
    Close();
    if (gate.ObjectExists())
        return false;
    ALastRelease();
    return true;
}

} // namespace plat
