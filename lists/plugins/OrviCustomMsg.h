#pragma once
// A link of window messages between two endpoints of (usually) different
// processes. TOrviCustomMsg owns a hidden window and talks to one peer
// window; TOrviCustomMsgClient finds a named service by broadcasting the
// discovery message, connects to the window that offers itself and accepts
// the name, and sends it requests whose responses come back later. Other
// processes of the user reach these windows too: the client takes an offer
// only while its broadcast runs and only from a process holding the
// service's named object, and responses only from the service's process.
//
// All handling runs on the thread that made the component. Requests wait by
// running the application's messages, so the response arrives inside the
// wait. Texts, lists and streams cross as copy-data messages.

#include <OrviComponent.h>
#include <Window.h>

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>

namespace plat {
class TNamedObject;
}

// The registered message a client broadcasts to find its service.
plat::UINT OrviDiscoveryMessage();

class TOrviCustomMsg : public TOrviComponent
{
public:
    TOrviCustomMsg();
    ~TOrviCustomMsg() override;

    plat::HWND Handle() const { return FHandle; }
    const QString &ServiceName() const { return FService; }
    // Changes only while loading or inactive.
    void SetServiceName(const QString &AValue);
    bool Activate() const { return FActivate; }
    // True opens the link (Activate becomes what Open answers), false closes it.
    void SetActivate(bool AValue);
    // Ends loading: an active component opens its link.
    void Loaded();

    // Nothing without a peer; an integer is posted as it is, the rest as
    // copy-data from a short-lived thread.
    void PostMsg(plat::UINT AMsg, plat::WPARAM AWParam, plat::LPARAM ALParam);
    void PostMsg(plat::UINT AMsg, plat::WPARAM AWParam, const QString &AText);
    void PostMsg(plat::UINT AMsg, plat::WPARAM AWParam, const QStringList &AItems);
    void PostMsg(plat::UINT AMsg, plat::WPARAM AWParam, const QByteArray &AStream);
    // 0 without a peer; otherwise the peer's answer.
    plat::LRESULT SendMsg(plat::UINT AMsg, plat::WPARAM AWParam, plat::LPARAM ALParam);
    plat::LRESULT SendMsg(plat::UINT AMsg, plat::WPARAM AWParam, const QString &AText);
    plat::LRESULT SendMsg(plat::UINT AMsg, plat::WPARAM AWParam, const QStringList &AItems);
    plat::LRESULT SendMsg(plat::UINT AMsg, plat::WPARAM AWParam, const QByteArray &AStream);
    // Hands the message to this component's own handlers.
    plat::LRESULT Perform(plat::UINT AMsg, plat::WPARAM AWParam, plat::LPARAM ALParam);
    plat::LRESULT Perform(plat::UINT AMsg, plat::WPARAM AWParam, const QString &AText);
    plat::LRESULT Perform(plat::UINT AMsg, plat::WPARAM AWParam, const QStringList &AItems);
    plat::LRESULT Perform(plat::UINT AMsg, plat::WPARAM AWParam, const QByteArray &AStream);

protected:
    // How a message reached a handler: as itself, or as the inner number of
    // a copy-data message (lParam then points to the copy-data block).
    enum class TMsgForm { Plain, CopyData };

    virtual void WndProc(plat::TMessage &AMessage);
    // Returns whether the link could be opened.
    virtual bool Open() = 0;
    virtual void Close() = 0;
    // Handles one message; unhandled ones keep Result 0.
    virtual void Dispatch(plat::TMessage &AMessage, TMsgForm AForm);

    plat::HWND FHandle = 0;
    plat::HWND FRemote = 0;
    std::unique_ptr<plat::TNamedObject> FMutex;
    QString FService;
    QByteArray FStream;
    bool FActivate = true;

private:
    bool FLoading = true;
};

class TOrviCustomMsgClient : public TOrviCustomMsg
{
public:
    ~TOrviCustomMsgClient() override;

    plat::HWND Service() const { return FRemote; }
    std::function<void(TOrviCustomMsgClient *)> OnConnected;

    // Sends the request once no earlier one is pending (waiting in 50 ms
    // steps, false when ATimeOut ms pass); true when the service took it.
    // While the peer's process is gone, no mark is pending any more and the
    // request fails at once.
    bool Request(const QByteArray *ARequest, int ATimeOut);
    // Also waits for the response and copies it into AResponse.
    bool Request(const QByteArray *ARequest, QByteArray *AResponse, int ATimeOut);

protected:
    bool Open() override;
    void Close() override;
    void Dispatch(plat::TMessage &AMessage, TMsgForm AForm) override;
    virtual void DoResponse(plat::WPARAM AWParam, plat::LPARAM ALParam);

private:
    bool IsServiceOffer(plat::HWND AService) const;
    void Offered(plat::HWND AService);
    void Responded(const plat::TMessage &AMessage);
    bool WaitUntilIdle(int ATimeOut);

    bool FRequest = false;
    bool FConnecting = false;
};
