/*
 * Links this process with a client in another one through a hidden window, turning messages that
 * arrive there into calls on FNotify. WndProc checks the sender, then passes the message to
 * CopyData, which unpacks JSON text and picks a Perform overload by payload kind, or straight to
 * Dispatch. Outgoing traffic goes to the window in FService: plain commands are posted, objects
 * are queued as tasks on FTaskService. FService is zero while disconnected, and outgoing calls
 * then do nothing. The object's own lock guards FCaches.
 */
#include "OrviService.h"

#include "OrviTaskCustomMsg.h"
#include "spDictionary.h"
#include "spJsonObject.h"
#include "spLocked_p.h"
#include "spString.h"
#include "spTaskService.h"

#include <JobOwner.h>

#include <cstring>
#include <mutex>

#include <unistd.h>

namespace {

std::mutex gInstanceLock;
// A plain pointer that holds no reference, so the destructor has to clear it. gInstanceLock guards
// only this pointer.
TOrviService *gInstance = nullptr;

// Gives FService its first value, so the link can count as connected before a Connect message has
// arrived.
plat::HWND ProxyWindowFromEnvironment()
{
    return TspString::StrToPtr(qEnvironmentVariable(TOrviService::ProxyWindowVariable));
}

// The payload as UTF-16 text: cbData / 2 code units, copied so that the
// bytes need no alignment.
QString PayloadText(const plat::COPYDATASTRUCT &ABlock)
{
    // An odd byte count is rounded down: 7 bytes give 3 code units and the last byte is dropped.
    // The text starts uninitialized, so it must be either overwritten in full or cleared before it
    // is returned.
    QString text(qsizetype(ABlock.cbData / 2), Qt::Uninitialized);
    if (ABlock.lpData)
        std::memcpy(text.data(), ABlock.lpData, std::size_t(text.size()) * 2);
    else
        text.clear();
    return text;
}

// Null when the text holds no JSON object, a JSON null included; callers then ignore the message.
TspRef<IDataObject> ParseObject(const QString &AText)
{
    const TspDataRef value = TspJsonObject::ParseJsonStr(AText);
    return value && value->DataType() == dtObject ? value->AsObject() : nullptr;
}

} // namespace

TOrviService::TOrviService(ITaskService *ATaskService, IOrviServiceNotifySupport *ANotify)
    : FService(ProxyWindowFromEnvironment()), FTaskService(ATaskService),
      FCaches(std::make_unique<TspDictionary>()), FNotify(ANotify)
{
    FHandle = plat::AllocateHWnd([this](plat::TMessage &AMessage) { WndProc(AMessage); },
                                 plat::TWindowKind::Enumerable);
    // Published last, so that GetService cannot return an object whose window has not been created
    // yet.
    std::lock_guard guard(gInstanceLock);
    gInstance = this;
}

TOrviService::~TOrviService()
{
    {
        std::lock_guard guard(gInstanceLock);
        // A service constructed later may have taken the place already; its entry has to stay.
        if (gInstance == this)
            gInstance = nullptr;
    }
    // Must come before the window goes, because the posted message carries FHandle as its sender.
    Reset(true);
    plat::DeallocateHWnd(FHandle);
    TspLocked locked(*this);
    FCaches.reset();
}

TspRef<IOrviService> TOrviService::GetService()
{
    std::lock_guard guard(gInstanceLock);
    return gInstance;
}

bool TOrviService::MayConnect(pid_t AProcess)
{
    return AProcess == ::getpid() || AProcess == plat::JobOwnerProcess();
}

QString TOrviService::GetCache(const QString &AName)
{
    // The null test covers the time after the destructor has dropped the dictionary; the result is
    // then an empty string.
    TspLocked locked(*this);
    return FCaches ? FCaches->GetValue(AName) : QString();
}

void TOrviService::SetCache(const QString &AName, const QString &AValue)
{
    // A value set while disconnected is dropped altogether: it is neither kept nor sent later.
    if (!FService)
        return;
    const TspRef<IDataObject> pair = TspJsonSupport::CreateObject();
    pair->SetS(QStringLiteral("name"), AName);
    pair->SetS(QStringLiteral("value"), AValue);
    {
        TspLocked locked(*this);
        if (FCaches)
            FCaches->SetValue(AName, AValue);
    }
    // Called after the lock is released, so building and queueing the task does not hold up other
    // users of the cache.
    PushObject(orviMsg::Cache, pair.get());
}

void TOrviService::VIPRelogin()
{
    // FService is atomic and may be cleared at any moment. Reading it once makes the tested handle
    // the one that is used.
    if (const plat::HWND service = FService)
        plat::PostMessage(service, orviMsg::Relogin, 0, plat::LPARAM(FHandle));
}

void TOrviService::Navigate(const QString &AURL, const QString &ATarget, const QString &ABookmark,
                            const QString &AHeaders)
{
    if (!FService)
        return;
    const TspRef<IDataObject> address = TspJsonSupport::CreateObject();
    address->SetS(QStringLiteral("URL"), AURL);
    address->SetS(QStringLiteral("target"), ATarget);
    address->SetS(QStringLiteral("bookmark"), ABookmark);
    address->SetS(QStringLiteral("headers"), AHeaders);
    PushObject(orviMsg::Navigate, address.get());
}

void TOrviService::Reset(bool AIsStop)
{
    if (const plat::HWND service = FService)
        plat::PostMessage(service, orviMsg::RunState, AIsStop ? 0 : 1, plat::LPARAM(FHandle));
}

plat::LRESULT TOrviService::Perform(plat::UINT AMsg, plat::HWND AFrom, plat::LPARAM AParam)
{
    plat::TMessage message{AMsg, AFrom, AParam, 0};
    Dispatch(message);
    return message.Result;
}

plat::LRESULT TOrviService::Perform(plat::UINT AMsg, plat::HWND AFrom, const QString &AParam)
{
    TOrviStrMessage message{AMsg, AFrom, AParam, 0};
    // Request is the one code with a text handler; any other code falls through and returns 0.
    if (AMsg == orviMsg::Request)
        Request(message);
    return message.Result;
}

plat::LRESULT TOrviService::Perform(plat::UINT AMsg, plat::HWND AFrom, IDataArray *AParam)
{
    TOrviAryMessage message{AMsg, AFrom, AParam, 0};
    if (AMsg == orviMsg::Cache)
        RestoreCaches(message);
    return message.Result;
}

plat::LRESULT TOrviService::Perform(plat::UINT, plat::HWND, IDataObject *)
{
    // No handler takes an object from the main client.
    return 0;
}

void TOrviService::Dispatch(plat::TMessage &AMessage)
{
    switch (AMessage.Msg) {
    case orviMsg::Probe:
        AMessage.Result = LinkMarker;
        break;
    case orviMsg::Connect:
        Connect(AMessage);
        break;
    case orviMsg::Disconnect:
        Disconnect();
        break;
    case orviMsg::Initialize:
        if (FNotify)
            FNotify->ServiceInitialize(FTaskService.get(), this);
        break;
    case orviMsg::Cache:
    case orviMsg::Request:
        // Their data come only as WM_COPYDATA.
        break;
    default:
        TspLockCustom::Dispatch(AMessage);
    }
}

void TOrviService::WndProc(plat::TMessage &AMessage)
{
    // Any process of the user can reach this window: only the probe is open
    // to all, every other command obeys this process and its job owner alone.
    if (AMessage.Msg != orviMsg::Probe && !MayConnect(plat::MessageSenderProcess())) {
        AMessage.Result = 0;
        return;
    }
    try {
        if (AMessage.Msg == plat::WM_COPYDATA)
            AMessage.Result = CopyData(AMessage);
        else
            Dispatch(AMessage);
    } catch (...) {
        // Nothing a handler raises may leave the window procedure.
        AMessage.Result = 0;
    }
}

plat::LRESULT TOrviService::CopyData(const plat::TMessage &AMessage)
{
    const auto *block = reinterpret_cast<const plat::COPYDATASTRUCT *>(AMessage.LParam);
    // Stream payloads begin with a binary message code instead of JSON text, so they are turned
    // away before parsing.
    if (!block || block->dwData == orviCopyKind::Stream || block->cbData == 0)
        return 0;
    const TspRef<IDataObject> message = ParseObject(PayloadText(*block));
    if (!message)
        return 0;
    // A missing "code" reads as 0, which matches no handler, so the result is 0.
    const auto code = plat::UINT(message->GetI(QStringLiteral("code")));
    const QString data = QStringLiteral("data");
    // The kind decides how "data" is read, and the code must fit it: Request sent as Str runs the
    // handler, while the same code sent as Ary does nothing.
    switch (block->dwData) {
    case orviCopyKind::Str:
        return Perform(code, AMessage.WParam, message->GetS(data));
    case orviCopyKind::Ary:
        return Perform(code, AMessage.WParam, message->GetA(data).get());
    case orviCopyKind::Obj:
        return Perform(code, AMessage.WParam, message->GetO(data).get());
    default:
        return 0;
    }
}

void TOrviService::Connect(const plat::TMessage &AMessage)
{
    // A zero LParam keeps the present window, for instance the one from the environment, and the
    // notification still goes out.
    if (AMessage.LParam != 0)
        FService = plat::HWND(AMessage.LParam);
    if (FNotify)
        FNotify->ServiceConnected(FTaskService.get(), this);
}

void TOrviService::Disconnect()
{
    // Cleared before the notification, so a SetCache or Navigate made from ServiceDisconnected
    // already finds the link down.
    FService = 0;
    if (FNotify)
        FNotify->ServiceDisconnected();
}

void TOrviService::RestoreCaches(TOrviAryMessage &AMessage)
{
    // An empty list leaves the cache as it was. Restored lines are added to the present values
    // without clearing them first, and are not sent back to the client.
    if (!AMessage.Ary || AMessage.Ary->Length() == 0)
        return;
    TspLocked locked(*this);
    // From the last line to the first, so that the earliest of two lines
    // with the same name wins.
    for (int i = AMessage.Ary->Length() - 1; i >= 0; --i)
        FCaches->AddLine(AMessage.Ary->GetS(i), QStringLiteral("="), QChar());
}

void TOrviService::Request(TOrviStrMessage &AMessage)
{
    // The text is itself JSON, so a request is decoded twice: CopyData opens the outer envelope,
    // this line the inner object with "path" and "data". Without "data" the notification receives
    // a null pointer.
    const TspRef<IDataObject> request = ParseObject(AMessage.Str);
    if (!request || !FNotify)
        return;
    const TspDataRef data = request->GetData(QStringLiteral("data"));
    FNotify->ServiceRequest(FTaskService.get(), this, data.get(), request->GetS(QStringLiteral("path")));
}

void TOrviService::PushObject(plat::UINT AMsg, IDataSupport *AData)
{
    const plat::HWND service = FService;
    if (!FTaskService || !service)
        return;
    // The destination is fixed here: a task already queued still goes to this window if FService
    // changes before it runs.
    const TspRef<IThreadTask> task = spNew<TOrviTaskMsgObject>(service, FHandle, AMsg, AData);
    FTaskService->PushTask(task.get(), spTaskType::Append);
}
