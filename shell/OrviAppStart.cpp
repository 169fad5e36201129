#include "OrviAppStart.h"

#include "FileLog.h"
#include "OrviApp.h"
#include "OrviCmdLine.h"
#include "OrviError.h"
#include "OrviShowFloatPageProcessor.h"
#include "OrviUpdateRole.h"

#include <Folders.h>
#include <NamedObject.h>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <memory>

namespace OrviAppStart {

// Held while the updater runs, so that a second updater of the file ends.
std::unique_ptr<plat::TNamedObject> UpdateMutex;

QString UpdateMutexName()
{
    return QStringLiteral("OrviU") + GetInstanceMutexName();
}

// The order the starter left in the environment, which then forgets it.
TOrviUpdateOrder TakeUpdateOrder(const QString &ATarget)
{
    const QFileInfo self(plat::ProgramFileName());
    const TOrviUpdateOrder order{ATarget,
                                 qEnvironmentVariable(OrviUpdateUrlVariable),
                                 qEnvironmentVariable(OrviUpdateVersionVariable),
                                 qEnvironmentVariable(OrviUpdateServerVariable),
                                 GetCmdLineTail(),
                                 self.absolutePath() + u'/' + self.completeBaseName() + QStringLiteral(".temp")};
    for (const char *variable :
         {OrviUpdatePathVariable, OrviUpdateUrlVariable, OrviUpdateVersionVariable, OrviUpdateServerVariable})
        qunsetenv(variable);
    return order;
}

// Hands the first token to a running browser window; true when one took it.
bool StartFloatPage(const QString &ACmd)
{
    const QString url = GetCmdToken(ACmd, 0);
    WriteLog(QStringLiteral("FloatApp url:") + url, TLogLevel::Info);
    return !url.isEmpty() && TOrviProxy::Create<TOrviShowFloatPageProcessor>()->ShowFloatPage(url);
}

bool RunMainRole()
{
    QString cmd = GetCmdLineTail();
    if (cmd.isEmpty())
        cmd = QStringLiteral("quillgrid://home");
    WriteLog(QStringLiteral("MainApp Perform cmd:") + cmd, TLogLevel::Info);
    if (cmd.contains(QStringLiteral(" -float"))) {
        cmd.remove(QStringLiteral(" -float"));
        if (StartFloatPage(cmd))
            return false;
    }
    const auto &create = OrviRoleHooks().CreateMainWindow;
    return create && create(cmd);
}

bool RunHook(const std::function<bool()> &AHook)
{
    return AHook && AHook();
}

} // namespace OrviAppStart

TOrviRoleHooks &OrviRoleHooks()
{
    static TOrviRoleHooks hooks;
    return hooks;
}

bool IsUpdateApp()
{
    const QString name = OrviAppStart::UpdateMutexName();
    if (plat::TNamedObject::Exists(name) && !OrviAppStart::UpdateMutex) {
        WriteLog(QStringLiteral("Update running: ") + GetInstanceMutexName(), TLogLevel::Info);
        return true;
    }
    const QString target = qEnvironmentVariable(OrviUpdatePathVariable);
    if (target.isEmpty() || !QFileInfo(target).absoluteDir().exists())
        return false;
    OrviAppStart::UpdateMutex = std::make_unique<plat::TNamedObject>(name);
    CheckAppError(OrviAppStart::UpdateMutex->IsHeld(), 1);
    const TOrviUpdateOrder order = OrviAppStart::TakeUpdateOrder(target);
    const bool updated = TOrviUpdateRole::Update(order);
    OrviAppStart::UpdateMutex.reset();
    if (updated)
        TOrviUpdateRole::StartInstaller(order);
    return true;
}

bool StartAppByRole()
{
    if (IsUpdateApp())
        return false;
    if (TOrviApp::IsPageApp())
        return OrviAppStart::RunHook(OrviRoleHooks().CreatePageWindow);
    if (TOrviApp::IsServiceApp())
        return OrviAppStart::RunHook(OrviRoleHooks().CreateServiceWindow);
    return OrviAppStart::RunMainRole();
}
