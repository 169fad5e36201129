#include "OrviDeviceProxy.h"

#include "FileLog.h"
#include "OrviBizView.h"
#include "OrviException.h"
#include "OrviMessageLayer.h"
#include "OrviOutsideProgram.h"
#include "OrviRoleRoutines.h"
#include "OrviSession.h"

#include <JsonNode.h>

#include <QtCore/QDir>

namespace {

constexpr std::uintptr_t DeviceReactivateTimer = 1;
constexpr plat::UINT DeviceReactivateDelay = 1000;

} // namespace

TOrviDeviceProxy::TOrviDeviceProxy(TOrviBizView *ABizForm, const QString &AName)
    : TOrviCustomProxy(0), FName(AName), FBizForm(ABizForm)
{
}

void TOrviDeviceProxy::Activate()
{
    ServiceRequest(QStringLiteral("DeviceService"), QStringLiteral("Connecte"), plat::TJsonNode::String(FName)->AsJson(),
                   Handle());
}

void TOrviDeviceProxy::SendCmd(const QString &ACmd)
{
    const plat::JsonPtr request = plat::TJsonNode::Object();
    request->SetString(QStringLiteral("device"), FName);
    request->SetString(QStringLiteral("request"), ACmd);
    ServiceRequest(QStringLiteral("DeviceService"), QStringLiteral("Request"), request->AsJson(), Handle());
}

void TOrviDeviceProxy::DoStrMessage(TOrviStrMessage &AMessage)
{
    switch (AMessage.Msg) {
    case plat::WM_USER + 3:
        if (FOnEvent)
            FOnEvent(*this, AMessage.Str);
        AMessage.Result = -1;
        return;
    case plat::WM_USER + 1:
    case plat::WM_USER + 2:
    case plat::WM_USER + 5: AMessage.Result = -1; return;
    case plat::WM_USER + 6: ShowDeviceError(AMessage.Str); return;
    default: TOrviCustomProxy::DoStrMessage(AMessage); return;
    }
}

void TOrviDeviceProxy::DoStringsMessage(TOrviProxyStringsMessage &AMessage)
{
    if (AMessage.Msg == plat::WM_USER + 4)
        DoExecServerApp(AMessage.Strings);
    else
        TOrviCustomProxy::DoStringsMessage(AMessage);
}

void TOrviDeviceProxy::WndMessage(plat::TMessage &AMessage)
{
    switch (AMessage.Msg) {
    case plat::WM_TIMER:
        if (AMessage.WParam != DeviceReactivateTimer)
            break;
        plat::KillTimer(Handle(), DeviceReactivateTimer);
        Activate();
        return;
    // The device service tells connection and disconnection as plain
    // messages; a window that answered 0 would hear nothing more.
    case plat::WM_USER + 1:
    case plat::WM_USER + 2: AMessage.Result = -1; return;
    default: break;
    }
    TOrviCustomProxy::WndMessage(AMessage);
}

void TOrviDeviceProxy::DoExecServerApp(const QStringList &AProgram)
{
    if (AProgram.isEmpty())
        return;
    if (!FBizForm)
        RaiseOrviError(QStringLiteral("DeviceProxy.DoExecServerApp Error, 请联系开发人员检查!"));
    const QString &program = AProgram.first();
    if (!QDir::isAbsolutePath(program) || !TOrviOutsideProgram::IsStartable(program)) {
        WriteLog(QStringLiteral("设备%1的程序[%2]不是可执行文件, 未启动").arg(FName, program), TLogLevel::Warn);
        return;
    }
    const QString commandLine = AProgram.value(1);
    if (TOrviOutsideProgram::StartWithConsent(*FBizForm->GetSessionInfo(), program, commandLine,
                                              FBizForm->TemplateName(), FBizForm))
        plat::SetTimer(Handle(), DeviceReactivateTimer, DeviceReactivateDelay);
}

void TOrviDeviceProxy::ShowDeviceError(const QString &AError) const
{
    const QString device = FAliasList.isEmpty() ? FName : FAliasList.first();
    ShowWarningMsg(QStringLiteral("设备%1出错:%2").arg(device, AError), QStringLiteral("警告"));
}

TOrviDeviceProxy *TOrviDeviceProxyManager::Find(const QString &AName) const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Name() == AName)
            return Items(i);
    return nullptr;
}

TOrviDeviceProxy *TOrviDeviceProxyManager::FindByAlias(const QString &aAlias) const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->IsOwnAlias(aAlias))
            return Items(i);
    return nullptr;
}

TOrviDeviceProxy *TOrviDeviceProxyManager::UniquneAdd(TOrviBizView *ABizForm, const QString &AName)
{
    if (TOrviDeviceProxy *found = Find(AName))
        return found;
    return Add(std::make_unique<TOrviDeviceProxy>(ABizForm, AName));
}
