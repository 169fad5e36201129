#pragma once
// The program's own binary resources (the Windows RCDATA resources): named
// byte blocks compiled into the program as Qt resources under
// ":/rcdata/<NAME IN CAPITALS>", so names ignore letter case. The library
// that carries them registers them at start (static libraries drop resource
// initialisers); until then every name is unknown.

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace plat {

class TProgramResource
{
public:
    // An empty name, and one with a path separator, find nothing.
    explicit TProgramResource(const QString &AName);

    bool Found() const { return FFound; }
    // The resource's bytes; empty when it was not found.
    const QByteArray &Bytes() const { return FBytes; }

private:
    QByteArray FBytes;
    bool FFound = false;
};

} // namespace plat
