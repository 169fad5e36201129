#include "OrviAppComm.h"

#include "OrviAppSocket_p.h"
#include "OrviCommand.h"

#include <NamedObject.h>
#include <Registry.h>

#include <QtCore/QThread>

#include <netinet/in.h>
#include <poll.h>

#include <cerrno>

#include <algorithm>
#include <chrono>
#include <thread>

namespace OrviAppServerModule {

const QString RunningMark = QStringLiteral("8CA03539_0726_417B_824F_FB0232723468_");

// Whether a TCP socket can be bound to APort on all addresses.
bool IsPortFree(int APort)
{
    const int probe = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (probe < 0)
        return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    address.sin_port = htons(std::uint16_t(APort));
    const bool free = ::bind(probe, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    ::close(probe);
    return free;
}

// The first free port from AFrom (1025 for 0) below 65535; 0 when none is.
int FreePortFrom(int AFrom)
{
    for (int port = AFrom == 0 ? 1025 : AFrom; port > 0 && port < 65535; ++port)
        if (IsPortFree(port))
            return port;
    return 0;
}

// A socket listening on 127.0.0.1:APort; -1 when it cannot.
int ListenLocal(int APort)
{
    const int handle = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(std::uint16_t(APort));
    if (handle >= 0 && (::bind(handle, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0 ||
                        ::listen(handle, SOMAXCONN) != 0)) {
        ::close(handle);
        return -1;
    }
    return handle;
}

QString Answer(const QString &AKind, const QString &APayload)
{
    return QString::fromUtf8(AppMessageBytes(AKind, APayload));
}

// {"quillgrid": {"version": 1, "dataName"}, "dataSet" (a JSON array only)}.
QString EventJson(const QString &AEvent, const QString &ADataSet)
{
    const plat::JsonPtr event = plat::TJsonNode::Object();
    const plat::JsonPtr head = plat::TJsonNode::Object();
    head->Set(QStringLiteral("version"), plat::TJsonNode::Integer(1));
    head->SetString(QStringLiteral("dataName"), AEvent);
    event->Set(QStringLiteral("quillgrid"), head);
    if (const plat::JsonPtr rows = plat::TJsonNode::Parse(ADataSet); rows && rows->IsKind(plat::TJsonKind::Array))
        event->Set(QStringLiteral("dataSet"), rows);
    return event->AsJson();
}

} // namespace OrviAppServerModule

namespace appserver = OrviAppServerModule;

struct TOrviAppServer::TState
{
    std::unique_ptr<plat::TNamedObject> Running;
    int Listener = -1;
    std::thread Acceptor;
    std::vector<std::thread> Broadcasts;
    mutable std::recursive_mutex ListLock;
    // Shared, so that a message's handler keeps its session while a
    // broadcast drops it.
    std::vector<std::shared_ptr<TOrviAppSession>> Sessions;
    std::uint32_t LastHandle = 0;
};

// ---- session ----------------------------------------------------------------

TOrviAppSession::TOrviAppSession(TOrviAppServer &, std::unique_ptr<TOrviAppSocket> AClient, std::uint32_t AHandle)
    : SessionID(QStringLiteral("%1").arg(AHandle, 8, 16, QLatin1Char('0')).toUpper()), Number(AHandle),
      FClient(std::move(AClient))
{
}

TOrviAppSession::~TOrviAppSession() = default;

bool TOrviAppSession::SendData(const QString &AData)
{
    std::lock_guard guard(FSendLock);
    if (FClient && FClient->Write(AppMessageBytes(QStringLiteral("event"), AData)))
        return true;
    if (FClient)
        FClient->Shutdown();
    return false;
}

void TOrviAppSession::Disconnect()
{
    std::lock_guard guard(FSendLock);
    if (FClient)
        FClient->Shutdown();
}

// ---- server -----------------------------------------------------------------

TOrviAppServer::TOrviAppServer() : FState(std::make_unique<TState>()) {}

TOrviAppServer::~TOrviAppServer()
{
    Detach();
    Stop();
}

QString TOrviAppServer::EndpointKey(const QString &AAppName)
{
    return QStringLiteral("SOFTWARE\\Orvisoft\\Quillgrid\\External\\") + AAppName;
}

void TOrviAppServer::AppNameChanged(const QString &AOld, const QString &)
{
    Publish(AOld);
}

void TOrviAppServer::Publish(const QString &AOld)
{
    plat::TRegistry registry;
    registry.SetRootKey(plat::HKEY_LOCAL_MACHINE);
    if (!AOld.isEmpty() && registry.KeyExists(EndpointKey(AOld)))
        registry.DeleteKey(EndpointKey(AOld));
    if (!registry.OpenKey(EndpointKey(FAppName), plat::TRegOpen::CanCreate))
        return;
    registry.DeleteValue(QStringLiteral("Host"));
    registry.WriteValue(QStringLiteral("Path"), plat::TRegValue::String(TOrviCommand::AppFileName()));
}

void TOrviAppServer::Start()
{
    const QString mark = appserver::RunningMark + FAppName;
    if (plat::TNamedObject::Exists(mark))
        return SetError(AppErrRunning);
    FState->Running = std::make_unique<plat::TNamedObject>(mark, plat::TNamedHold::FirstHolder);
    if (!FState->Running->IsHeld()) {
        FState->Running.reset();
        return SetError(AppErrMutex);
    }
    // Another program may take a probed port before this one listens on it.
    for (int from = AppPort; FState->Listener < 0 && from < 65535; from = AppPort + 1) {
        AppPort = appserver::FreePortFrom(from);
        if (AppPort == 0)
            break;
        FState->Listener = appserver::ListenLocal(AppPort);
    }
    if (FState->Listener < 0) {
        FState->Running.reset();
        return;
    }
    Publish(QString());
    plat::TRegistry registry;
    registry.SetRootKey(plat::HKEY_LOCAL_MACHINE);
    if (registry.OpenKey(EndpointKey(FAppName), plat::TRegOpen::CanCreate))
        registry.WriteValue(QStringLiteral("Port"), plat::TRegValue::DWord(std::uint32_t(AppPort)));
    FActive = true;
    FState->Acceptor = std::thread([this] { AcceptLoop(); });
}

void TOrviAppServer::Stop()
{
    FActive = false;
    if (FState->Listener >= 0)
        ::shutdown(FState->Listener, SHUT_RDWR);
    if (FState->Acceptor.joinable())
        FState->Acceptor.join();
    for (std::thread &broadcast : FState->Broadcasts)
        broadcast.join();
    FState->Broadcasts.clear();
    if (FState->Listener >= 0)
        ::close(FState->Listener);
    FState->Listener = -1;
    {
        std::lock_guard guard(FState->ListLock);
        while (!FState->Sessions.empty())
            Drop(*FState->Sessions.back());
    }
    FState->Running.reset();
}

void TOrviAppServer::AcceptLoop()
{
    while (FActive) {
        std::vector<std::shared_ptr<TOrviAppSession>> sessions;
        {
            std::lock_guard guard(FState->ListLock);
            sessions = FState->Sessions;
        }
        // The listener first, then each session's connection, watched for its end.
        std::vector<pollfd> watched{{FState->Listener, POLLIN, 0}};
        for (const auto &session : sessions)
            watched.push_back({session->FClient->Handle(), POLLIN, 0});
        if (::poll(watched.data(), watched.size(), -1) < 0 && errno != EINTR)
            break;
        for (std::size_t i = 1; i < watched.size(); ++i)
            if (watched[i].revents != 0 && sessions[i - 1]->FClient->PeerClosed())
                Drop(*sessions[i - 1]);
        if (watched[0].revents == 0)
            continue;
        const int client = ::accept4(FState->Listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            break;
        Serve(std::make_unique<TOrviAppSocket>(client));
    }
}

void TOrviAppServer::Serve(std::unique_ptr<TOrviAppSocket> AClient)
{
    AClient->WaitReadable(ReadLimit);
    const std::optional<TAppMessage> message = ReadAppMessage(*AClient);
    if (!message)
        return;
    if (message->Kind == u"connecte" && message->Payload == FAppName)
        return OpenSession(std::move(AClient));
    const std::shared_ptr<TOrviAppSession> live = FindSession(message->Session);
    const QString answer = Answer(message->Kind, message->Argument, message->Payload, live.get());
    if (!answer.isEmpty())
        AClient->Write(answer.toUtf8());
}

QString TOrviAppServer::Answer(const QString &AKind, const QString &AArgument, const QString &APayload,
                               TOrviAppSession *ASession)
{
    using appserver::Answer;
    if (AKind == u"getEvents")
        return Answer(QStringLiteral("response"), DataSets.GetDataSets());
    if (AKind == u"getCommands")
        return Answer(QStringLiteral("response"), Commands.GetCommandList());
    if (AKind == u"protocol")
        return Answer(QStringLiteral("response"),
                      APayload == u"APP/1.0" || APayload == u"APP/1.1" ? APayload : QStringLiteral("APP/1.1"));
    if (AKind == u"connecte")
        return Answer(QStringLiteral("APPErr"), QString());
    if (AKind != u"command" && AKind != u"request")
        return {};
    if (!ASession)
        return Answer(QStringLiteral("APPErr"), QString());
    if (AKind == u"request")
        return Answer(QStringLiteral("response"), HandleRequest(*ASession, APayload));
    QString response;
    if (TOrviAppCommand *command = Commands.FindCommand(AArgument); command && command->OnHandle)
        command->OnHandle(*command, ASession, APayload, response);
    return Answer(QStringLiteral("response"), response);
}

QString TOrviAppServer::HandleRequest(TOrviAppSession &ASession, const QString &APayload)
{
    const plat::JsonPtr request =
        APayload.startsWith(u'{') && Commands.Count() > 0 ? plat::TJsonNode::Parse(APayload) : nullptr;
    TOrviAppCommand *command = request && request->IsKind(plat::TJsonKind::Object)
                                   ? Commands.FindCommand(request->GetString(QStringLiteral("command")))
                                   : nullptr;
    QString response;
    if (command) {
        const plat::JsonPtr param = request->Get(QStringLiteral("param"));
        if (command->OnHandle)
            command->OnHandle(*command, &ASession, param ? param->AsJson() : QString(), response);
    } else if (OnRequest) {
        OnRequest(*this, &ASession, APayload, response);
    }
    return response;
}

void TOrviAppServer::OpenSession(std::unique_ptr<TOrviAppSocket> AClient)
{
    std::lock_guard guard(FState->ListLock);
    std::uint32_t handle = FState->LastHandle;
    do
        handle = handle == 0x7FFFFFFF ? 1 : handle + 1;
    while (FindSession(handle));
    FState->LastHandle = handle;
    if (!AClient->Write(QStringLiteral("session\n%1\n").arg(handle).toUtf8()))
        return;
    FState->Sessions.push_back(std::make_shared<TOrviAppSession>(*this, std::move(AClient), handle));
    TOrviAppSession &session = *FState->Sessions.back();
    if (OnConnected)
        OnConnected(*this, session, session.SessionID);
}

std::shared_ptr<TOrviAppSession> TOrviAppServer::FindSession(std::uint64_t ANumber)
{
    std::lock_guard guard(FState->ListLock);
    for (const auto &session : FState->Sessions)
        if (session->Number == ANumber)
            return session;
    return nullptr;
}

void TOrviAppServer::Drop(TOrviAppSession &ASession)
{
    std::lock_guard guard(FState->ListLock);
    // Only a listed session ends once.
    if (std::none_of(FState->Sessions.begin(), FState->Sessions.end(), [&](const auto &S) { return S.get() == &ASession; }))
        return;
    if (OnDisconnected)
        OnDisconnected(*this, ASession);
    ASession.Disconnect();
    std::erase_if(FState->Sessions, [&](const auto &S) { return S.get() == &ASession; });
}

int TOrviAppServer::SessionCount() const
{
    std::lock_guard guard(FState->ListLock);
    return int(FState->Sessions.size());
}

void TOrviAppServer::BroadcastMsg(const QString &AMsg)
{
    std::mutex started;
    std::condition_variable holdsLock;
    bool holds = false;
    FState->Broadcasts.emplace_back([&, AMsg] {
        std::lock_guard guard(FState->ListLock);
        {
            // Told under the caller's lock: the caller's locals end after it.
            std::lock_guard tell(started);
            holds = true;
            holdsLock.notify_all();
        }
        for (std::size_t i = FState->Sessions.size(); i-- > 0;)
            if (!FState->Sessions[i]->SendData(AMsg))
                Drop(*FState->Sessions[i]);
    });
    std::unique_lock wait(started);
    holdsLock.wait(wait, [&] { return holds; });
}

void TOrviAppServer::TriggerEvent(const QString &AEvent, const QString &ADataSet)
{
    BroadcastMsg(appserver::EventJson(AEvent, ADataSet));
}

void TOrviAppServer::TriggerEvent(const QString &ASessionID, const QString &AEvent, const QString &ADataSet)
{
    TOrviAppSession *found = nullptr;
    {
        std::lock_guard guard(FState->ListLock);
        for (const auto &session : FState->Sessions)
            if (session->SessionID.compare(ASessionID, Qt::CaseInsensitive) == 0)
                found = session.get();
    }
    TriggerEvent(found, AEvent, ADataSet);
}

void TOrviAppServer::TriggerEvent(TOrviAppSession *ASession, const QString &AEvent, const QString &ADataSet)
{
    if (ASession)
        ASession->SendData(appserver::EventJson(AEvent, ADataSet));
}

QString TOrviAppServer::ExecuteCommand(const TOrviAppCommand &ACommand, int)
{
    QString response;
    if (ACommand.OnHandle)
        ACommand.OnHandle(ACommand, nullptr, ACommand.Params.GetFieldData()->AsJson(), response);
    return response;
}

void TOrviAppServer::TriggerDataSet(TOrviAppDataSet &ADataSet, const QString &ARows)
{
    TriggerEvent(ADataSet.Name, ARows);
}
