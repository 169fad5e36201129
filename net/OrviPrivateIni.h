#pragma once
// Settings files that hold the user's own data (server list, saved logins,
// sealed passwords) are private: the file 0600 in a folder 0700, and written
// whole to a temporary file that is renamed over the old one, so that a crash
// never leaves a half-written or missing file behind.

#include <QtCore/QString>

#include <functional>

namespace plat {
class TIniFile;
}

// Builds the file's new content through AFill and puts it in place. Raises
// EOrviException when the file cannot be written.
void SavePrivateIni(const QString &AFileName, const std::function<void(plat::TIniFile &)> &AFill);

// Removes the file; raises EOrviException when it exists and stays.
void RemovePrivateIni(const QString &AFileName);

// A sealed value read back: the plain text of a sealed one ("" when it does
// not open, with a log line naming AWhat), an unsealed one as it is.
QString ReadProtectedValue(const QString &AValue, const QString &AWhat);
// The value to write: the sealed text, or "" (and a log line) when sealing
// fails, so that nothing secret is written in the clear.
QString ProtectedValue(const QString &APlain, const QString &AWhat);
