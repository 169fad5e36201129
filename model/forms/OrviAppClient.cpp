#include "OrviAppClient.h"

#include "APPSupport.h"
#include "JsonNode.h"
#include "OrviSvcAPPClient.h"
#include "spInterfacedObject.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>

namespace OrviAppClientModule {

// The first answer one of the link's threads gives; later ones are dropped.
template <class T>
class TAppAnswer
{
public:
    void Settle(const T &AValue)
    {
        std::lock_guard guard(FLock);
        if (!FValue)
            FValue = AValue;
        FSettled.notify_all();
    }
    // AFallback when nothing came within ATimeout.
    T Wait(std::chrono::milliseconds ATimeout, const T &AFallback)
    {
        std::unique_lock lock(FLock);
        FSettled.wait_for(lock, ATimeout, [&] { return FValue.has_value(); });
        return FValue.value_or(AFallback);
    }

private:
    std::mutex FLock;
    std::condition_variable FSettled;
    std::optional<T> FValue;
};

} // namespace OrviAppClientModule

// Whether the session came up.
class TOrviAppClientNotify : public TspInterfacedObject, public IAPPNotifySupport, public IErrorSupport
{
public:
    OrviAppClientModule::TAppAnswer<bool> Greeted;

    void OnConnected(IAPPContext *) override { Greeted.Settle(true); }
    void OnDisconnected(IAPPContext *) override { Greeted.Settle(false); }
    void OnEvent(IAPPContext *, const QString &) override {}
    // Such a program cannot be reached.
    void StartApp(const QString &, const QString &) override { Greeted.Settle(false); }
    void OnError(IErrorObject *, std::int32_t, const QString &) override { Greeted.Settle(false); }
};

namespace OrviAppClientModule {

// The answer of one request; empty when it failed.
class TAppRequestNotify : public TspInterfacedObject, public IAPPRequestNotifySupport, public IErrorSupport
{
public:
    TAppAnswer<QString> Answer;

    void OnConnected(IAPPContext *) override {}
    void OnDisconnected(IAPPContext *) override { Answer.Settle(QString()); }
    void OnResponse(IAPPContext *, const QString &AResponse) override { Answer.Settle(AResponse); }
    void OnError(IErrorObject *, std::int32_t, const QString &) override { Answer.Settle(QString()); }
};

// The link reports a time-out itself; this only bounds the wait.
constexpr std::chrono::milliseconds WaitLimit = std::chrono::seconds(TOrviAppClient::Timeout + 1);

// The elements of an array from its last to its first.
template <class TVisit>
void EachFromLast(const plat::JsonPtr &AArray, TVisit AVisit)
{
    if (!AArray || !AArray->IsKind(plat::TJsonKind::Array))
        return;
    for (int i = AArray->Count() - 1; i >= 0; --i)
        if (const plat::JsonPtr item = AArray->At(i); item && item->IsKind(plat::TJsonKind::Object))
            AVisit(item);
}

} // namespace OrviAppClientModule

TOrviAppClient::TOrviAppClient(TOrviSvcAPPClient &ALink) : FLink(ALink) {}

TOrviAppClient::~TOrviAppClient()
{
    SetActive(false);
}

bool TOrviAppClient::Active() const
{
    return FContext && FContext->APPIsConnected();
}

void TOrviAppClient::SetActive(bool AActive)
{
    if (FContext) {
        FContext->Disconnect();
        FContext = nullptr;
    }
    if (!AActive || AppName.isEmpty())
        return;
    FNotify = spNew<TOrviAppClientNotify>();
    FContext = FLink.ConnecteService(AppName, Timeout, FNotify.get());
    if (FContext && !FNotify->Greeted.Wait(GreetingWait, false)) {
        FContext->Disconnect();
        FContext = nullptr;
    }
}

plat::JsonPtr TOrviAppClient::AskList(void (IAPPContext::*AQuery)(int ATimeout, IInterface *ANotify))
{
    if (!Active())
        return nullptr;
    const auto request = spNew<OrviAppClientModule::TAppRequestNotify>();
    (FContext.get()->*AQuery)(Timeout, request.get());
    return plat::TJsonNode::Parse(request->Answer.Wait(OrviAppClientModule::WaitLimit, QString()));
}

void TOrviAppClient::RefreshCommandList()
{
    OrviAppClientModule::EachFromLast(AskList(&IAPPContext::GetCommands), [&](const plat::JsonPtr &ACommand) {
        TOrviAppCommand &command = FindOrAddCommand(ACommand->GetString(QStringLiteral("command")));
        command.Params.clear();
        OrviAppClientModule::EachFromLast(ACommand->Get(QStringLiteral("params")), [&](const plat::JsonPtr &AParam) {
            command.Params.push_back({AParam->GetString(QStringLiteral("caption")),
                                      AParam->GetString(QStringLiteral("type")),
                                      AParam->GetString(QStringLiteral("defValue"))});
        });
    });
}

void TOrviAppClient::RefreshEventList()
{
    OrviAppClientModule::EachFromLast(AskList(&IAPPContext::GetEvents), [&](const plat::JsonPtr &AEvent) {
        const QString name = AEvent->GetString(QStringLiteral("name"));
        if (!FDataSets.contains(name))
            FDataSets << name;
    });
}

const TOrviAppCommand *TOrviAppClient::FindCommand(const QString &AName) const
{
    for (auto it = FCommands.rbegin(); it != FCommands.rend(); ++it)
        if (it->Name.compare(AName, Qt::CaseInsensitive) == 0)
            return &*it;
    return nullptr;
}

TOrviAppCommand &TOrviAppClient::FindOrAddCommand(const QString &AName)
{
    for (TOrviAppCommand &command : FCommands)
        if (command.Name == AName)
            return command;
    FCommands.push_back({AName, {}});
    return FCommands.back();
}
