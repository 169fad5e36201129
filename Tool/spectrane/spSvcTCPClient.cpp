#include "spSvcTCPClient.h"

#include "spTCPContext.h"
#include "spLocked_p.h"
#include "spURL.h"

#define ASIO_STANDALONE
#include <asio.hpp>

#include <poll.h>
#include <sys/socket.h>

#include <algorithm>

namespace {

std::vector<asio::ip::tcp::endpoint> Resolve(const QString &AHost, std::uint16_t APort, std::error_code &AError)
{
    asio::io_context io;
    asio::ip::tcp::resolver resolver(io);
    const std::string host = AHost.toStdString();
    const std::string port = std::to_string(APort);
    std::vector<asio::ip::tcp::endpoint> endpoints;
    // IPv4 first, IPv6 when the host has no IPv4 address.
    for (const auto protocol : {asio::ip::tcp::v4(), asio::ip::tcp::v6()}) {
        const auto results = resolver.resolve(protocol, host, port, AError);
        for (const auto &entry : results)
            endpoints.push_back(entry.endpoint());
        if (!endpoints.empty())
            break;
    }
    return endpoints;
}

// Connects a non-blocking socket and waits at most ATimeout ms (no limit
// when ATimeout <= 0).
void ConnectWithin(asio::ip::tcp::socket &ASocket, const asio::ip::tcp::endpoint &AEndpoint, int ATimeout,
                   std::error_code &AError)
{
    ASocket.non_blocking(true, AError);
    // Asio's own connect waits without limit once the attempt is in progress.
    if (::connect(ASocket.native_handle(), AEndpoint.data(), AEndpoint.size()) == 0)
        return;
    if (errno != EINPROGRESS) {
        AError = std::error_code(errno, asio::error::get_system_category());
        return;
    }
    pollfd entry{ASocket.native_handle(), POLLOUT, 0};
    int n = 0;
    while ((n = ::poll(&entry, 1, ATimeout > 0 ? ATimeout : -1)) < 0 && errno == EINTR) {
    }
    if (n == 0) {
        AError = asio::error::timed_out;
        return;
    }
    int status = 0;
    socklen_t length = sizeof status;
    ::getsockopt(ASocket.native_handle(), SOL_SOCKET, SO_ERROR, &status, &length);
    AError = std::error_code(status, asio::error::get_system_category());
}

QString ErrorText(const std::error_code &AError)
{
    return QString::fromStdString(AError.message());
}

} // namespace

TspSvcTCPCustomTask::TspSvcTCPCustomTask(TspTCPCustomContext *AContext, IBufferSupport *ABuffer)
    : FContext(AContext), FBuffer(ABuffer)
{
}

TspSvcTCPCustomTask::~TspSvcTCPCustomTask() = default;

void TspSvcTCPCustomTask::OnError(IErrorObject *AErrObj, std::int32_t ACode, const QString &AMsg)
{
    FErrObj = AErrObj;
    if (auto *receiver = Supports<IErrorSupport>(FBuffer.get()))
        receiver->OnError(AErrObj, ACode, AMsg);
}

void TspSvcTCPCustomTask::Run(TspTransferKind AKind, ITaskService *ATaskService)
{
    FContext->Transfer(AKind, FBuffer.get(), ATaskService);
}

TspSvcTCPClient::TspSvcTCPClient(ITaskService *ATaskService, IInterface *) : FTaskService(ATaskService)
{
}

TspSvcTCPClient::~TspSvcTCPClient()
{
    Stop();
}

TspRef<ITaskService> TspSvcTCPClient::TaskService()
{
    TspLocked guard(*this);
    return FTaskService;
}

bool TspSvcTCPClient::IsRunning()
{
    return bool(TaskService());
}

int TspSvcTCPClient::ContextCount()
{
    TspLocked guard(*this);
    return int(FClients.size());
}

bool TspSvcTCPClient::CheckConnect(std::uint16_t APort, IInterface *ANotify)
{
    if (!IsRunning()) {
        NotifyError(ANotify, 1002, QString(), QString());
        return false;
    }
    if (APort == 0) {
        NotifyError(ANotify, 1021, QStringLiteral("Invalid port."), QStringLiteral("try to connect host."));
        return false;
    }
    return true;
}

TspRef<ITCPContext> TspSvcTCPClient::NewContext(const QString &AURL, int ATimeout, IInterface *ANotify)
{
    QString scheme;
    QString host;
    int port = 0;
    const QString path = TspURL::GetURLInfo(AURL, scheme, host, port);
    if (!CheckConnect(std::uint16_t(port), ANotify))
        return nullptr;
    if (scheme.isEmpty())
        return NewTCPContext(host, std::uint16_t(port), ATimeout, ANotify);
    TspRef<ITCPContext> context;
    ConnectByScheme(scheme, host, context, ANotify, ATimeout, std::uint16_t(port), path);
    return context;
}

void TspSvcTCPClient::ConnectByScheme(const QString &AScheme, const QString &, TspRef<ITCPContext> &AContext,
                                      IInterface *ANotify, int, std::uint16_t, const QString &)
{
    AContext.reset();
    NotifyError(ANotify, 1027, AScheme + QStringLiteral(" protocol not supported."),
                QStringLiteral("try to connect host."));
}

TspRef<ITCPContext> TspSvcTCPClient::NewTCPContext(const QString &AHost, std::uint16_t APort, int ATimeout,
                                                   IInterface *ANotify)
{
    if (!CheckConnect(APort, ANotify))
        return nullptr;
    const auto factory = [](ITaskService *AService, int ASocket, const QString &AHost, std::uint16_t APort) {
        return TspRef<TspTCPCustomClientContext>(spNew<TspTCPClientContext>(AService, ASocket, AHost, APort));
    };
    TspRef<TspTCPCustomClientContext> context =
        ConnectContext(factory, AHost, ANotify, ATimeout, TspTLSMode::Plain, APort);
    if (!context)
        return nullptr;
    static_cast<TspTCPClientContext *>(context.get())->Attach(ANotify);
    return TspRef<ITCPContext>(context.get());
}

std::deque<TspRef<TspTCPCustomClientContext>> TspSvcTCPClient::TakeClients()
{
    TspLocked guard(*this);
    std::deque<TspRef<TspTCPCustomClientContext>> clients;
    clients.swap(FClients);
    return clients;
}

void TspSvcTCPClient::DisconnectAll()
{
    if (!IsRunning())
        return;
    // Disconnected outside the lock: their notifies may call back into the service.
    for (const auto &context : TakeClients()) {
        context->SetService(nullptr);
        context->Disconnect();
    }
}

void TspSvcTCPClient::Stop()
{
    {
        TspLocked guard(*this);
        if (!FTaskService)
            return;
        FTaskService.reset();
    }
    for (const auto &context : TakeClients()) {
        context->SetService(nullptr);
        context->Disconnect();
    }
}

void TspSvcTCPClient::PushTask(IInterface *ATask, std::int32_t AFlag)
{
    const TspRef<ITaskService> service = TaskService();
    if (service)
        service->PushTask(Supports<IThreadTask>(ATask), AFlag);
}

void TspSvcTCPClient::RemoveContext(TspTCPCustomClientContext *AContext)
{
    TspRef<TspTCPCustomClientContext> removed;
    TspLocked guard(*this);
    const auto found = std::find_if(FClients.begin(), FClients.end(),
                                    [&](const auto &AEntry) { return AEntry.get() == AContext; });
    if (found == FClients.end())
        return;
    // Released after the lock: the last reference may free the context.
    removed = std::move(*found);
    FClients.erase(found);
}

int TspSvcTCPClient::OpenSocket(const QString &AHost, std::uint16_t APort, int ATimeout, IInterface *AErrorReceiver,
                                std::int32_t AFailCode)
{
    const QString purpose = QStringLiteral("try to connect host.");
    std::error_code error;
    const auto endpoints = Resolve(AHost, APort, error);
    if (endpoints.empty()) {
        NotifyError(AErrorReceiver, AFailCode, error ? ErrorText(error) : QStringLiteral("Host not found."), purpose);
        return -1;
    }
    asio::io_context io;
    asio::ip::tcp::socket socket(io);
    socket.open(endpoints.front().protocol(), error);
    if (error) {
        NotifyError(AErrorReceiver, 1018, ErrorText(error), purpose);
        return -1;
    }
    ConnectWithin(socket, endpoints.front(), ATimeout, error);
    if (error) {
        NotifyError(AErrorReceiver, AFailCode, ErrorText(error), purpose);
        return -1;
    }
    return socket.release();
}

TspRef<TspTCPCustomClientContext> TspSvcTCPClient::ConnectContext(const TspContextFactory &AFactory,
                                                                   const QString &AHost, IInterface *AErrorReceiver,
                                                                   int ATimeout, TspTLSMode ATLS,
                                                                   std::uint16_t APort)
{
    const int socket = OpenSocket(AHost, APort, ATimeout, AErrorReceiver, 1021);
    if (socket < 0)
        return nullptr;
    TspRef<TspTCPCustomClientContext> context = AFactory(TaskService().get(), socket, AHost, APort);
    if (ATLS == TspTLSMode::TLS && !context->StartSSL(AHost, AErrorReceiver))
        return nullptr;
    TspLocked guard(*this);
    if (!FTaskService) {
        NotifyError(AErrorReceiver, 1002, QString(), QString());
        return nullptr;
    }
    context->SetService(this);
    FClients.push_front(context);
    return context;
}

bool TspSvcTCPClient::ReconnectContext(TspTCPCustomClientContext *AContext, const QString &AHost,
                                       IInterface *AErrorReceiver, int ATimeout, TspTLSMode ATLS,
                                       std::uint16_t APort)
{
    const int socket = OpenSocket(AHost, APort, ATimeout, AErrorReceiver, 1022);
    if (socket < 0) {
        AContext->Disconnect();
        return false;
    }
    AContext->ReplaceSocket(socket, AHost, APort);
    return ATLS == TspTLSMode::Plain || AContext->StartSSL(AHost, AErrorReceiver);
}
