#pragma once
// A named object of the user's session: what a named mutex or event is to
// other programs ("is that program running"). It is a lock file under
// $XDG_RUNTIME_DIR/quillgrid-named/ that every holder keeps share-locked;
// the object exists while some process holds it and goes with the last
// holder, even one that dies. Names may hold any character ("Global\..."):
// they are percent-encoded into the file name.

#include <QtCore/QString>

namespace plat {

class TNamedObject
{
public:
    // Creates or opens the object and holds it; IsHeld() tells whether that worked.
    explicit TNamedObject(const QString &AName);
    ~TNamedObject();
    TNamedObject(const TNamedObject &) = delete;
    TNamedObject &operator=(const TNamedObject &) = delete;

    bool IsHeld() const { return FHandle >= 0; }

    // Whether some process (this one included) holds AName.
    static bool Exists(const QString &AName);

private:
    int FHandle = -1;
};

} // namespace plat
