#pragma once
// A WebSocket client over the TCP client: opens a ws or wss link, performs
// the opening handshake (checking the answer's Upgrade, Connection and
// Sec-WebSocket-Accept), follows 301/302 redirects, reads frames one after
// another and sends masked text and binary frames.
//
// Link states: connecting -> handshake sent -> open (101, frame loop) or
// redirected (handshake sent again) or refused (1027) -> closed, which
// calls the notify's OnDisconnected once. Without TLS the handshake and
// each frame receive are pool tasks; with TLS they run on the thread that
// opened the link, which stays in the frame loop until the link ends.

#include "spHTTPCustomBuffer.h"
#include "spRefSlot.h"
#include "spSvcTCPClient.h"
#include "spTCPContext.h"

#include <QtCore/QByteArray>

class IWebSocketContext : public virtual IInterface
{
public:
    virtual void WSDisconnect() = 0;
    virtual bool IsConnected() = 0;
    virtual QString RemoteHost() = 0;
    virtual std::uint16_t RemotePort() = 0;
    virtual void Ping() = 0;
    // Bytes sent with the frame header, 0 after an error, -1 on time-out.
    virtual int SendText(const QString &AText, int ATimeout) = 0;
    virtual int SendBinary(const void *AData, int ASize, int ATimeout) = 0;
};

class IWebSocketNotifySupport : public virtual IInterface
{
public:
    // The handshake answer's read time-out and the idle time between frames.
    virtual std::int32_t GetTimeout() = 0;
    virtual void OnConnected(IWebSocketContext *AContext) = 0;
    virtual void OnDisconnected(IWebSocketContext *AContext) = 0;
    virtual void OnIdle(IWebSocketContext *AContext) = 0;
    virtual void OnText(IWebSocketContext *AContext, const QString &AText) = 0;
    virtual void OnBinary(IWebSocketContext *AContext, IBufferSupport *ABuffer) = 0;
    // False stops the redirect.
    virtual bool OnRedirect(const QString &AURL) = 0;
};

// The context as its buffers see it.
class IWebSocketSupport : public virtual IInterface
{
public:
    virtual bool Redirect(const QString &AHost, std::uint16_t APort, IInterface *ANotify, int ATimeout,
                          TspTLSMode ATLS) = 0;
    virtual void Attach(IWebSocketNotifySupport *ANotify) = 0;
};

class IWebSocketClient : public virtual IClientService
{
public:
    virtual TspRef<IWebSocketContext> NewWSContext(const QString &AHost, const QString &APath, std::uint16_t APort,
                                                   int ATimeout, IInterface *ANotify) = 0;
    virtual TspRef<IWebSocketContext> NewWSSContext(const QString &AHost, const QString &APath,
                                                    std::uint16_t APort, int ATimeout, IInterface *ANotify) = 0;
};

class TspSvcWebSocketClient : public TspSvcTCPClient, public IWebSocketClient
{
public:
    using TspSvcTCPClient::TspSvcTCPClient;

    TspRef<IWebSocketContext> NewWSContext(const QString &AHost, const QString &APath, std::uint16_t APort,
                                           int ATimeout, IInterface *ANotify) override;
    TspRef<IWebSocketContext> NewWSSContext(const QString &AHost, const QString &APath, std::uint16_t APort,
                                            int ATimeout, IInterface *ANotify) override;

protected:
    void ConnectByScheme(const QString &AScheme, const QString &AHost, TspRef<ITCPContext> &AContext,
                         IInterface *ANotify, int ATimeout, std::uint16_t APort, const QString &APath) override;

private:
    TspRef<IWebSocketContext> Connect(TspTLSMode ATLS, const QString &AHost, const QString &APath,
                                      std::uint16_t APort, IInterface *ANotify);
};

class TspWebSocketContext : public TspTCPCustomClientContext, public IWebSocketSupport, public IWebSocketContext
{
public:
    TspWebSocketContext(ITaskService *ATaskService, int ASocket, const QString &AHost, std::uint16_t APort)
        : TspTCPCustomClientContext(ATaskService, ASocket, AHost, APort)
    {
    }

    void WSDisconnect() override;
    bool IsConnected() override { return TspTCPCustomContext::IsConnected(); }
    QString RemoteHost() override { return TspTCPCustomContext::RemoteHost(); }
    std::uint16_t RemotePort() override { return TspTCPCustomContext::RemotePort(); }
    void Ping() override;
    int SendText(const QString &AText, int ATimeout) override;
    int SendBinary(const void *AData, int ASize, int ATimeout) override;
    // Bytes that came behind the handshake answer are read first.
    int RecvData(void *ABuffer, int ALength, int ATimeout) override;

    bool Redirect(const QString &AHost, std::uint16_t APort, IInterface *ANotify, int ATimeout,
                  TspTLSMode ATLS) override;
    void Attach(IWebSocketNotifySupport *ANotify) override;
    // Keeps bytes already received for the frame loop.
    void PushPending(const QByteArray &ABytes);

    // Sends a close frame with AStatus (none when 0) and ends the link.
    void CloseWith(std::uint16_t AStatus);

protected:
    void DoDisconnected() override;

private:
    TspRefSlot<IWebSocketNotifySupport> FNotify;
    std::mutex FPendingLock;
    QByteArray FPending;
};

class TspWebSocketUpgradeBuffer : public TspHTTPCustomBuffer, public IErrorSupport, public ITCPSyncNotifySupport
{
public:
    TspWebSocketUpgradeBuffer(IInterface *ANotify, const QString &AURL);

    // Writes the opening handshake for AHostURL and APath, with a fresh key.
    void SendRequest(const QString &AHostURL, const QString &APath);
    QString URL() const { return FURL; }

    void OnError(IErrorObject *AErrObj, std::int32_t ACode, const QString &AMsg) override;
    void OnTransferred(ITaskService *ATaskService, ITCPContext *AContext, int ACount) override;

private:
    void Refuse(ITCPContext *AContext);
    void Accept(ITCPContext *AContext);
    void FollowRedirect(ITCPContext *AContext, const QString &AURL);
    int Timeout();

    TspRef<IWebSocketNotifySupport> FNotify;
    // The caller's error receiver when it is no WebSocket notify.
    TspRef<IInterface> FErrorReceiver;
    QString FURL;
    QByteArray FKey;
};

class TspWebSocketResponseBuffer : public TspCustomObject,
                                   public IErrorSupport,
                                   public ITCPTimeoutSupport,
                                   public ITCPSyncNotifySupport,
                                   public IBufferSupport
{
public:
    explicit TspWebSocketResponseBuffer(IWebSocketNotifySupport *ANotify);

    void OnError(IErrorObject *AErrObj, std::int32_t ACode, const QString &AMsg) override;
    std::int32_t GetTimeout() override { return FTimeout; }
    void OnTimeout(ITaskService *ATaskService, ITCPContext *AContext) override;
    void OnTransferred(ITaskService *ATaskService, ITCPContext *AContext, int ACount) override;
    void *GetBuffer() override { return FBuffer; }
    std::uint32_t GetBufferSize() override { return 2; }

private:
    void ParseFrame(TspWebSocketContext *AContext);

    TspRef<IWebSocketNotifySupport> FNotify;
    std::int32_t FTimeout;
    std::uint8_t FBuffer[2] = {0, 0};
};
