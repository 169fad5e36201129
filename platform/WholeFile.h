#pragma once
// Writes a file whole or not at all. The bytes go to a temporary file beside
// it, written unbuffered so that a short write (a full disk, a file size
// limit) is seen: a buffered QSaveFile commits a file cut short without an
// error. The temporary file replaces the file only when every byte was
// written; otherwise it is removed and the old file stays as it was.

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace plat {

// False with the reason in AError when the file was not replaced.
bool WriteWholeFile(const QString &AFileName, const QByteArray &ABytes, QString &AError);

} // namespace plat
