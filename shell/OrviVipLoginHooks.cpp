#include "OrviVipLoginHooks.h"

#include "FileLog.h"

#include <QtCore/QString>

TOrviVipLoginHooks &OrviVipLoginHooks()
{
    static TOrviVipLoginHooks hooks;
    return hooks;
}

bool ExecuteVipLoginView()
{
    if (OrviVipLoginHooks().Execute)
        return OrviVipLoginHooks().Execute();
    WriteLog(QStringLiteral("member login: no login window installed"), TLogLevel::Warn);
    return false;
}

void ShowVipLoginPage(QWidget &AForm, const QString &AUrl)
{
    if (OrviVipLoginHooks().VipLogin)
        OrviVipLoginHooks().VipLogin(AForm, AUrl);
    else
        WriteLog(QStringLiteral("member login: no login page installed for [%1]").arg(AUrl), TLogLevel::Warn);
}
