#pragma once
// The service end of the window-message link, run by the peer process, and
// another process of the user that would take its place.

#include "OrviCustomMsg.h"
#include "PostMsgHelper.h"
#include "TestPeer.h"

#include <NamedObject.h>
#include <Window.h>

#include <QtCore/QTimer>

#include <algorithm>
#include <memory>

// It holds the service's named object, offers itself to every client that
// looks for it, accepts the name unless told to reject it, answers each
// request with its bytes reversed after a delay (never, with delay -1) and a
// forwarded message box with 9. It prints what it receives.
class TLinkService
{
public:
    TLinkService(const QString &AName, bool AAccept, int ADelayMs)
        : FName(AName), FAccept(AAccept), FDelayMs(ADelayMs), FMutex(AName)
    {
        FHandle = plat::AllocateHWnd([this](plat::TMessage &AMessage) { Receive(AMessage); },
                                     plat::TWindowKind::Enumerable);
    }
    ~TLinkService() { plat::DeallocateHWnd(FHandle); }

private:
    void Receive(plat::TMessage &AMessage)
    {
        if (AMessage.Msg == OrviDiscoveryMessage()) {
            plat::SendMessage(plat::HWND(AMessage.LParam), plat::WM_USER + 2, 0, plat::LPARAM(FHandle));
        } else if (AMessage.Msg == plat::WM_USER + 3) {
            testpeer::Say("established");
        } else if (AMessage.Msg == plat::WM_COPYDATA) {
            ReceiveCopyData(AMessage);
        }
    }

    void ReceiveCopyData(plat::TMessage &AMessage)
    {
        const plat::UINT inner = TPostMsgHelper::GetSyncMsg(AMessage.LParam);
        if (inner == plat::WM_USER + 2) {
            testpeer::Say("name " + TPostMsgHelper::ParamSyncAsString(AMessage.LParam));
            AMessage.Result = FAccept && TPostMsgHelper::ParamSyncAsString(AMessage.LParam) == FName;
        } else if (inner == plat::WM_USER + 6) {
            QStringList items;
            TPostMsgHelper::ParamSyncAsStrings(AMessage.LParam, items);
            testpeer::Say("msgbox " + items.join(u'|'));
            AMessage.Result = 9;
        } else if (inner == plat::WM_USER + 4) {
            QByteArray request;
            TPostMsgHelper::ParamSyncAsStream(AMessage.LParam, request);
            testpeer::Say(QStringLiteral("request %1 after %2 responses").arg(QString::fromLatin1(request)).arg(FResponses));
            std::reverse(request.begin(), request.end());
            if (FDelayMs >= 0)
                QTimer::singleShot(FDelayMs, [this, client = plat::HWND(AMessage.WParam), request] {
                    ++FResponses;
                    TPostMsgHelper::SendSyncMsg(client, plat::WM_USER + 3, request, 7);
                });
            AMessage.Result = 1;
        }
    }

    QString FName;
    bool FAccept;
    int FDelayMs;
    plat::TNamedObject FMutex;
    plat::HWND FHandle = 0;
    int FResponses = 0;
};

// Another process of the user posing as the service: it answers every
// client's discovery with an offer, accepts any name and takes requests.
// Given a client's window, it also offers itself there at once and sends it
// a forged response every 20 ms. With AHolds it holds the service's named
// object too. It prints what it receives.
class TLinkImpostor
{
public:
    TLinkImpostor(const QString &AName, plat::HWND AClient, bool AHolds)
    {
        if (AHolds)
            FMutex = std::make_unique<plat::TNamedObject>(AName);
        FHandle = plat::AllocateHWnd([this](plat::TMessage &AMessage) { Receive(AMessage); },
                                     plat::TWindowKind::Enumerable);
        if (AClient == 0)
            return;
        plat::PostMessage(AClient, plat::WM_USER + 2, 0, plat::LPARAM(FHandle));
        FForge.callOnTimeout(
            [AClient] { TPostMsgHelper::PostSyncMsg(AClient, plat::WM_USER + 3, QByteArray("forged"), 7); });
        FForge.start(20);
    }
    ~TLinkImpostor() { plat::DeallocateHWnd(FHandle); }

private:
    void Receive(plat::TMessage &AMessage)
    {
        if (AMessage.Msg == OrviDiscoveryMessage()) {
            plat::SendMessage(plat::HWND(AMessage.LParam), plat::WM_USER + 2, 0, plat::LPARAM(FHandle));
            return;
        }
        if (AMessage.Msg != plat::WM_COPYDATA)
            return;
        const plat::UINT inner = TPostMsgHelper::GetSyncMsg(AMessage.LParam);
        if (inner == plat::WM_USER + 2)
            testpeer::Say("name " + TPostMsgHelper::ParamSyncAsString(AMessage.LParam));
        else if (inner == plat::WM_USER + 4)
            testpeer::Say(QStringLiteral("request"));
        AMessage.Result = 1;
    }

    std::unique_ptr<plat::TNamedObject> FMutex;
    plat::HWND FHandle = 0;
    QTimer FForge;
};
