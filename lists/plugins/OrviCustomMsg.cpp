/*
 * Links a client to a named service by window messages. SetActivate or Loaded calls Open, whose
 * broadcast brings offers into WndProc; Dispatch sorts messages by number and form, and the first
 * offer that passes the checks sets FRemote. Request then sends a stream and raises FRequest. The
 * answer is stored in FStream, and a message the client posts to itself hands it to DoResponse and
 * lowers FRequest. Callers that need the answer must let messages run meanwhile, as WaitUntilIdle
 * does.
 */
#include "OrviCustomMsg.h"

#include "PostMsgHelper.h"

#include <NamedObject.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QThread>
#include <QtCore/QUuid>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <unistd.h>

using plat::HWND;
using plat::LPARAM;
using plat::LRESULT;
using plat::TMessage;
using plat::UINT;
using plat::WM_USER;
using plat::WPARAM;

namespace OrviCustomMsgImpl {

constexpr UINT kProbe = WM_USER + 1;
constexpr UINT kOffer = WM_USER + 2;         // also the client's name check
constexpr UINT kEstablished = WM_USER + 3;   // also the service's response
constexpr UINT kRequest = WM_USER + 4;       // also the client's stored-response notice
constexpr int kWaitStepMs = 50;

// Whether the process is gone (a zombie counts as gone).
bool ProcessGone(pid_t APid)
{
    // Signal 0 sends nothing and only tests the process. An error other than ESRCH, such as EPERM,
    // means that it exists.
    if (::kill(APid, 0) != 0)
        return errno == ESRCH;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(APid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    // The name in parentheses may itself hold ")", so the last one counts. In "12 (a) b) Z 1" it
    // is at index 8, and the state letter two further on, at 10.
    const qsizetype end = line.lastIndexOf(')');
    return end < 0 || line.mid(end + 2, 1) == "Z";
}

} // namespace OrviCustomMsgImpl

UINT OrviDiscoveryMessage()
{
    static const UINT message = plat::RegisterWindowMessage(QStringLiteral("BCB8D8235F8E47C3BDDB63BBBBB1A932"));
    return message;
}

// The random name of 32 hex digits keeps a component whose name was never set from meeting another
// by chance. The window's procedure captures this, so the window must not outlive the object.
TOrviCustomMsg::TOrviCustomMsg()
    : FService(QUuid::createUuid().toString(QUuid::Id128).toUpper())
{
    FHandle = plat::AllocateHWnd([this](TMessage &AMessage) { WndProc(AMessage); }, plat::TWindowKind::Link);
}

TOrviCustomMsg::~TOrviCustomMsg()
{
    plat::DeallocateHWnd(FHandle);
}

void TOrviCustomMsg::SetServiceName(const QString &AValue)
{
    // FActivate starts as true, so without the FLoading test no name could be set before Loaded.
    if (AValue != FService && (FLoading || !FActivate))
        FService = AValue;
}

void TOrviCustomMsg::SetActivate(bool AValue)
{
    if (AValue == FActivate)
        return;
    // While loading, only the wish is kept, for Loaded to act on. Later a failed Open puts
    // FActivate back to false, so another SetActivate(true) passes the equality test and tries
    // again.
    FActivate = AValue;
    if (FLoading)
        return;
    if (AValue)
        FActivate = Open();
    else
        Close();
}

void TOrviCustomMsg::Loaded()
{
    FLoading = false;
    if (FActivate)
        FActivate = Open();
}

void TOrviCustomMsg::WndProc(TMessage &AMessage)
{
    if (AMessage.Msg != plat::WM_COPYDATA) {
        Dispatch(AMessage, TMsgForm::Plain);
        return;
    }
    // The number comes from inside the block, but LParam still points to the block, where handlers
    // read the payload. Result is copied back below so that the sender gets the handler's answer.
    TMessage inner{TPostMsgHelper::GetSyncMsg(AMessage.LParam), AMessage.WParam, AMessage.LParam, 0};
    Dispatch(inner, TMsgForm::CopyData);
    AMessage.Result = inner.Result;
}

void TOrviCustomMsg::Dispatch(TMessage &AMessage, TMsgForm)
{
    if (AMessage.Msg == OrviCustomMsgImpl::kProbe)
        AMessage.Result = -1;
}

void TOrviCustomMsg::PostMsg(UINT AMsg, WPARAM AWParam, LPARAM ALParam)
{
    if (FRemote)
        plat::PostMessage(FRemote, AMsg, AWParam, ALParam);
}

void TOrviCustomMsg::PostMsg(UINT AMsg, WPARAM AWParam, const QString &AText)
{
    if (FRemote)
        TPostMsgHelper::PostSyncMsg(FRemote, AMsg, AText, AWParam);
}

void TOrviCustomMsg::PostMsg(UINT AMsg, WPARAM AWParam, const QStringList &AItems)
{
    if (FRemote)
        TPostMsgHelper::PostSyncMsg(FRemote, AMsg, AItems, AWParam);
}

void TOrviCustomMsg::PostMsg(UINT AMsg, WPARAM AWParam, const QByteArray &AStream)
{
    if (FRemote)
        TPostMsgHelper::PostSyncMsg(FRemote, AMsg, AStream, AWParam);
}

LRESULT TOrviCustomMsg::SendMsg(UINT AMsg, WPARAM AWParam, LPARAM ALParam)
{
    return FRemote ? plat::SendMessage(FRemote, AMsg, AWParam, ALParam) : 0;
}

LRESULT TOrviCustomMsg::SendMsg(UINT AMsg, WPARAM AWParam, const QString &AText)
{
    return FRemote ? TPostMsgHelper::SendSyncMsg(FRemote, AMsg, AText, AWParam) : 0;
}

LRESULT TOrviCustomMsg::SendMsg(UINT AMsg, WPARAM AWParam, const QStringList &AItems)
{
    return FRemote ? TPostMsgHelper::SendSyncMsg(FRemote, AMsg, AItems, AWParam) : 0;
}

LRESULT TOrviCustomMsg::SendMsg(UINT AMsg, WPARAM AWParam, const QByteArray &AStream)
{
    return FRemote ? TPostMsgHelper::SendSyncMsg(FRemote, AMsg, AStream, AWParam) : 0;
}

LRESULT TOrviCustomMsg::Perform(UINT AMsg, WPARAM AWParam, LPARAM ALParam)
{
    TMessage message{AMsg, AWParam, ALParam, 0};
    WndProc(message);
    return message.Result;
}

LRESULT TOrviCustomMsg::Perform(UINT AMsg, WPARAM AWParam, const QString &AText)
{
    return TPostMsgHelper::Perform([this](TMessage &AMessage) { WndProc(AMessage); }, AMsg, AText, AWParam);
}

LRESULT TOrviCustomMsg::Perform(UINT AMsg, WPARAM AWParam, const QStringList &AItems)
{
    return TPostMsgHelper::Perform([this](TMessage &AMessage) { WndProc(AMessage); }, AMsg, AItems, AWParam);
}

LRESULT TOrviCustomMsg::Perform(UINT AMsg, WPARAM AWParam, const QByteArray &AStream)
{
    return TPostMsgHelper::Perform([this](TMessage &AMessage) { WndProc(AMessage); }, AMsg, AStream, AWParam);
}

TOrviCustomMsgClient::~TOrviCustomMsgClient()
{
    Close();
}

bool TOrviCustomMsgClient::Open()
{
    {
        const plat::TNamedGate gate(FService);
        if (!gate.ObjectExists())
            return false;
        FMutex = std::make_unique<plat::TNamedObject>(FService);
    }
    // Offers are answers to this broadcast, which serves them while it waits.
    FConnecting = true;
    plat::SendMessage(plat::HWND_BROADCAST, OrviDiscoveryMessage(), 0, LPARAM(FHandle));
    FConnecting = false;
    // True says that the service's name existed, not that a peer was found: with no accepted offer
    // FRemote stays 0 and Request answers false.
    return true;
}

void TOrviCustomMsgClient::Close()
{
    if (!FMutex)
        return;
    FMutex.reset();
    FRemote = 0;
}

void TOrviCustomMsgClient::Dispatch(TMessage &AMessage, TMsgForm AForm)
{
    using namespace OrviCustomMsgImpl;
    // The form must match too, since LParam is a plain value in one form and points to a block in
    // the other. The notice below carries the address of FStream, which has meaning only in this
    // process, hence its sender test.
    if (AMessage.Msg == kOffer && AForm == TMsgForm::Plain)
        Offered(HWND(AMessage.LParam));
    else if (AMessage.Msg == kEstablished && AForm == TMsgForm::CopyData)
        Responded(AMessage);
    else if (AMessage.Msg == kRequest && AForm == TMsgForm::Plain && plat::MessageSenderProcess() == ::getpid()) {
        // The stored-response notice this client posted to itself.
        DoResponse(AMessage.WParam, AMessage.LParam);
        // Cleared after DoResponse, so a waiting Request copies FStream only once the handler has
        // returned.
        FRequest = false;
    } else
        TOrviCustomMsg::Dispatch(AMessage, AForm);
}

// Only while connecting, and only from a process that holds the service's
// named object: any process of the user may send an offer.
bool TOrviCustomMsgClient::IsServiceOffer(HWND AService) const
{
    const pid_t sender = plat::MessageSenderProcess();
    // The FRemote test lets the first accepted offer win, and the process test keeps a sender from
    // offering another process's window.
    if (!FConnecting || FRemote != 0 || AService == 0 || plat::WindowProcess(AService) != sender)
        return false;
    const std::vector<pid_t> holders = plat::TNamedObject::Holders(FService);
    return std::find(holders.begin(), holders.end(), sender) != holders.end();
}

void TOrviCustomMsgClient::Offered(HWND AService)
{
    if (!IsServiceOffer(AService))
        return;
    if (TPostMsgHelper::SendSyncMsg(AService, OrviCustomMsgImpl::kOffer, FService, 0) == 0)
        return;
    FRemote = AService;
    if (OnConnected)
        OnConnected(this);
    plat::PostMessage(FRemote, OrviCustomMsgImpl::kEstablished, 0, LPARAM(FHandle));
}

void TOrviCustomMsgClient::Responded(const TMessage &AMessage)
{
    // Responses come from the service's process alone.
    if (FRemote == 0 || plat::MessageSenderProcess() != plat::WindowProcess(FRemote))
        return;
    FStream.clear();
    TPostMsgHelper::ParamSyncAsStream(AMessage.LParam, FStream);
    // Posting puts DoResponse off until the service's message has been answered. The pointer stays
    // valid because FStream is a member.
    plat::PostMessage(FHandle, OrviCustomMsgImpl::kRequest, AMessage.WParam, reinterpret_cast<LPARAM>(&FStream));
}

void TOrviCustomMsgClient::DoResponse(WPARAM, LPARAM) {}

bool TOrviCustomMsgClient::WaitUntilIdle(int ATimeOut)
{
    // Steps are counted, not measured time: with ATimeOut 120 the sum goes 50, 100, 150 and the
    // third step ends the wait. Even 0 runs one step while a request is pending.
    int waited = 0;
    while (FRequest) {
        // A peer that died answers nothing more: its mark would hold every later request.
        if (OrviCustomMsgImpl::ProcessGone(plat::WindowProcess(FRemote))) {
            FRequest = false;
            return false;
        }
        QCoreApplication::processEvents();
        QThread::msleep(OrviCustomMsgImpl::kWaitStepMs);
        waited += OrviCustomMsgImpl::kWaitStepMs;
        if (waited >= ATimeOut)
            return false;
    }
    return true;
}

bool TOrviCustomMsgClient::Request(const QByteArray *ARequest, int ATimeOut)
{
    if (!FRemote || !ARequest || !WaitUntilIdle(ATimeOut))
        return false;
    // Raised before the send, so that an answer handled during the send is not marked as pending
    // afterwards.
    FRequest = true;
    return TPostMsgHelper::SendSyncMsg(FRemote, OrviCustomMsgImpl::kRequest, *ARequest, WPARAM(FHandle)) != 0;
}

bool TOrviCustomMsgClient::Request(const QByteArray *ARequest, QByteArray *AResponse, int ATimeOut)
{
    // Waiting for an earlier request and waiting for this answer each get the full ATimeOut, so
    // the call can take about twice as long.
    const bool sent = Request(ARequest, ATimeOut);
    if (!sent || !AResponse)
        return sent;
    if (!WaitUntilIdle(ATimeOut))
        return false;
    *AResponse = FStream;
    return sent;
}
