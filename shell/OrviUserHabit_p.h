#pragma once
// What the per-user habit classes share: the user's folder and the checked
// INI write.

#include <IniFile.h>

#include <QtCore/QString>

class IOrviSessionInfo;

namespace OrviUserHabit {

// The login's user folder, "<server>/Users/<account>/": the account is made
// a folder name, so that it cannot lead out of the server's "Users" folder.
QString UserPath(IOrviSessionInfo &ALogin);
// The user folder's sub-folder ASub ("Forms"), created, ending in "/".
QString UserFolder(IOrviSessionInfo &ALogin, const QString &ASub);
// Raises EOrviException when the INI file could not be written; the old
// file then stays as it was.
void CheckWritten(const plat::TIniFile &AIni, bool AWritten);

} // namespace OrviUserHabit
