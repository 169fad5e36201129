#include "OrviUpdateRole.h"

#include "AutoUpdateView.h"
#include "OrviApp.h"
#include "OrviMessageLayer.h"
#include "OrviProgramNames.h"

#include <QtCore/QFileInfo>
#include <QtCore/QThread>

namespace OrviUpdateRoleImpl {

constexpr int CloseAttempts = 5;
constexpr int CloseRetryMs = 2500;

QString TargetFolder(const QString &ATarget)
{
    return QFileInfo(ATarget).absolutePath() + u'/';
}

} // namespace OrviUpdateRoleImpl

bool TOrviUpdateRole::CloseRunningCopies(const QString &ATarget)
{
    for (int attempt = 0; attempt < OrviUpdateRoleImpl::CloseAttempts; ++attempt) {
        if (attempt > 0)
            QThread::msleep(OrviUpdateRoleImpl::CloseRetryMs);
        if (KillRunningCopies(ATarget, false, true))
            return true;
    }
    ShowMsgOfType(QStringLiteral("进程%1无法自动关闭，请在进程列表中手动关闭，再升级!").arg(ATarget),
                  QStringLiteral("升级提示"), mtWarning);
    return false;
}

bool TOrviUpdateRole::Update(const TOrviUpdateOrder &AOrder)
{
    return CloseRunningCopies(AOrder.Target)
           && TAutoUpdateView::Execute(AOrder.Url, AOrder.Version, InstallerFile(AOrder.Target), AOrder.TempFile);
}

bool TOrviUpdateRole::StartInstaller(const TOrviUpdateOrder &AOrder)
{
    return TOrviApp::CreateMainApp(InstallerCommand(AOrder), InstallerFile(AOrder.Target));
}

QString TOrviUpdateRole::InstallerCommand(const TOrviUpdateOrder &AOrder)
{
    QString cmd = AOrder.CmdTail;
    if (!cmd.isEmpty())
        cmd += u' ';
    cmd += QStringLiteral("-InstallDir:\"%1\"").arg(OrviUpdateRoleImpl::TargetFolder(AOrder.Target));
    if (!AOrder.Server.isEmpty())
        cmd += QStringLiteral(" -DefaultURL:\"%1\"").arg(AOrder.Server);
    return cmd;
}

QString TOrviUpdateRole::InstallerFile(const QString &ATarget)
{
    return OrviUpdateRoleImpl::TargetFolder(ATarget) + OrviProgramName::Uninstall.toString();
}
