#include "OrviAPPService.h"

#include "FileLog.h"
#include "OrviCopyData.h"
#include "OrviService.h"
#include "spJsonObject.h"

namespace OrviAPPService {

namespace {

TspRef<IDataObject> ParseServiceObject(const QString &AText)
{
    const TspDataRef value = TspJsonObject::ParseJsonStr(AText);
    return value && value->DataType() == dtObject ? value->AsObject() : nullptr;
}

} // namespace

void TOrviTaskInitialize::Execute()
{
    plat::SendMessage(FSvc, orviMsg::Initialize, 0, plat::LPARAM(FFrom));
}

TOrviTaskSvcRecover::TOrviTaskSvcRecover(plat::HWND ASvc, plat::HWND AFrom, const QStringList &ALines)
    : TOrviTaskInitialize(ASvc, AFrom), FLines(TOrviCustomProxy::StringsTask(ASvc, AFrom, orviMsg::Cache, ALines))
{
}

void TOrviTaskSvcRecover::Execute()
{
    FLines->Execute();
    TOrviTaskInitialize::Execute();
}

TOrviService::TOrviService(plat::HWND AMainAPP, const QString &AName)
    : TOrviCustomProxy(0), FMainAPP(AMainAPP), FName(AName)
{
}

TOrviService::~TOrviService()
{
    FProcessId = 0;
}

void TOrviService::Initialize(plat::HWND AService, pid_t AProcessId)
{
    FProxy = AService;
    FProcessId = AProcessId;
    plat::SendMessage(FProxy, orviMsg::Connect, 0, plat::LPARAM(FHandle));
}

TspRef<OrviThreadIntfs::IThreadTask> TOrviService::Recover(plat::HWND ADest, pid_t AProcessId)
{
    FProxy = ADest;
    FProcessId = AProcessId;
    if (FCaches.isEmpty())
        return spNew<TOrviTaskInitialize>(FProxy, FHandle);
    return spNew<TOrviTaskSvcRecover>(FProxy, FHandle, FCaches);
}

TspRef<OrviThreadIntfs::IThreadTask> TOrviService::DoTask(plat::HWND AFrom, const QString &ARequest)
{
    return StringTask(FProxy, AFrom, orviMsg::Request, ARequest);
}

TspRef<OrviThreadIntfs::IThreadTask> TOrviService::DoOnTrayMenuClick(const QString &)
{
    return nullptr;
}

void TOrviService::Reset()
{
    FCaches.clear();
}

void TOrviService::DoStrMessage(TOrviStrMessage &AMessage)
{
    if (AMessage.Msg != orviMsg::Cache && AMessage.Msg != orviMsg::Navigate)
        return;
    if (!FromService(AMessage.Msg))
        return;
    if (AMessage.Msg == orviMsg::Cache)
        KeepValue(AMessage.Str);
    else
        Navigate(AMessage.Str);
}

void TOrviService::WndMessage(plat::TMessage &AMessage)
{
    AMessage.Result = 0;
    if (AMessage.Msg != orviMsg::Relogin && AMessage.Msg != orviMsg::RunState)
        return;
    if (!FromService(AMessage.Msg))
        return;
    if (AMessage.Msg == orviMsg::Relogin)
        plat::PostMessage(FMainAPP, VIPReloginMsg, 0, 0);
    else
        plat::SendMessage(FMainAPP, ServiceStateMsg, AMessage.WParam, plat::LPARAM(FProxy));
}

bool TOrviService::FromService(plat::UINT ACode) const
{
    const pid_t sender = plat::MessageSenderProcess();
    if (FProcessId != 0 && sender == FProcessId)
        return true;
    WriteLog(QStringLiteral("Service %1: message %2 from process %3 refused").arg(FName).arg(ACode).arg(sender),
             TLogLevel::Warn);
    return false;
}

void TOrviService::KeepValue(const QString &AText)
{
    const TspRef<IDataObject> pair = ParseServiceObject(AText);
    if (!pair)
        return;
    const QString name = pair->GetS(QStringLiteral("name"));
    if (name.isEmpty())
        return;
    const QString line = name + QLatin1Char('=') + pair->GetS(QStringLiteral("value"));
    for (QString &kept : FCaches)
        if (kept.section(QLatin1Char('='), 0, 0).compare(name, Qt::CaseInsensitive) == 0) {
            kept = line;
            return;
        }
    FCaches << line;
}

void TOrviService::Navigate(const QString &AText)
{
    const TspRef<IDataObject> address = ParseServiceObject(AText);
    if (!address)
        return;
    const QString url = address->GetS(QStringLiteral("URL"));
    if (url.isEmpty())
        return;
    const auto browser = plat::HWND(plat::SendMessage(FMainAPP, ActiveBrowserMsg, 0, plat::LPARAM(FProxy)));
    if (!browser)
        return;
    SendCopyDataLines(browser, OpenUrlMsg, FProxy,
                      {url, address->GetS(QStringLiteral("target")), address->GetS(QStringLiteral("bookmark")),
                       address->GetS(QStringLiteral("headers"))});
}

} // namespace OrviAPPService
