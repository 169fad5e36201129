#pragma once
// The one folder plug-in libraries load from: "plugins/" beside the program.
// A library is trusted only when its real path lies inside that folder and
// the file and every folder above it belong to root or to this user and are
// writable by nobody else (a sticky folder excepted), so that no other user
// can put code into the client.

#include <QtCore/QString>

// The folder, ending with "/".
QString OrviPluginFolder();
// Tests put their libraries elsewhere; empty restores the default.
void SetOrviPluginFolder(const QString &AFolder);

// Whether APath may be loaded; otherwise AReason says why.
bool IsTrustedPluginFile(const QString &APath, QString &AReason);
