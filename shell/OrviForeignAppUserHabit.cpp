/*
 * Keeps and queries one ini entry per program, keyed by a hash of its path text, so writer and
 * reader must hash the path the same way to meet.
 */
#include "OrviForeignAppUserHabit.h"

#include "OrviCipher.h"
#include "OrviUserHabit_p.h"

#include <IniFile.h>

#include <QtCore/QFileInfo>

namespace {

const QString WhiteListSection = QStringLiteral("WhileList");

QString WhiteListFile(IOrviSessionInfo &ALogin)
{
    // UserFolder has to return a path that ends in a separator, as the file name is simply
    // appended.
    return OrviUserHabit::UserFolder(ALogin, QStringLiteral("App")) + QStringLiteral("AppWhileList.ini");
}

} // namespace

void TOrviForeignAppUserHabit::AddToWhiteList(IOrviSessionInfo &ALogin, const QString &AAppFile)
{
    plat::TIniFile ini(WhiteListFile(ALogin));
    OrviUserHabit::CheckWritten(ini, ini.WriteBool(WhiteListSection, TOrviCipher::MD5_32AsHex(AAppFile), true));
}

bool TOrviForeignAppUserHabit::IsInWhiteList(IOrviSessionInfo &ALogin, const QString &AAppFile)
{
    const QString file = WhiteListFile(ALogin);
    return QFileInfo::exists(file)
           && plat::TIniFile(file).ReadBool(WhiteListSection, TOrviCipher::MD5_32AsHex(AAppFile), false);
}
