#include "OrviDeviceProxy.h"

#include "OrviRoleRoutines.h"

#include <JsonNode.h>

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
    default: TOrviCustomProxy::DoStrMessage(AMessage); return;
    }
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
