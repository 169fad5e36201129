#include "OrviUserHabit_p.h"

#include "OrviException.h"
#include "OrviNameHelper.h"
#include "OrviPath.h"
#include "OrviSession.h"

#include <QtCore/QDir>

namespace OrviUserHabit {

QString UserPath(IOrviSessionInfo &ALogin)
{
    QString account = TOrviNameHelper::FixedFolderName(ALogin.GetAccount());
    // The first character is kept as it is, so "." and ".." need a guard.
    if (account == u"." || account == u"..")
        account = QStringLiteral("_");
    return TOrviPath::GetPathObj().GetUserPath(ALogin.GetDomainPath()) + account + u'/';
}

QString UserFolder(IOrviSessionInfo &ALogin, const QString &ASub)
{
    const QString folder = UserPath(ALogin) + ASub + u'/';
    QDir().mkpath(folder);
    return folder;
}

void CheckWritten(const plat::TIniFile &AIni, bool AWritten)
{
    if (!AWritten)
        throw EOrviException(QStringLiteral("无法写入文件 ") + AIni.FileName());
}

} // namespace OrviUserHabit
