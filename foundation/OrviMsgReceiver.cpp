#include "OrviMsgReceiver.h"

#include "FileLog.h"

namespace {

// Takes the receiver before its base is made; the window calls it only later.
plat::HWND AllocateReceiverWindow(TOrviMsgDelivery ADelivery, TOrviMsgReceiver *AReceiver)
{
    if (ADelivery == TOrviMsgDelivery::Sync)
        return 0;
    // Other processes of the system reach the receiver through the handle they are given.
    const plat::HWND result = plat::AllocateHWnd([AReceiver](plat::TMessage &AMessage) { AReceiver->WndProc(AMessage); },
                                                 plat::TWindowKind::Link);
    LogInfoFmt(QStringLiteral("MsgReceiver.Create AllocateHWnd:%1"), {QString::number(result)});
    return result;
}

} // namespace

TOrviMsgReceiver::TOrviMsgReceiver(TOrviMsgDelivery ADelivery)
    : TOrviProxy(AllocateReceiverWindow(ADelivery, this))
{
}

TOrviMsgReceiver::~TOrviMsgReceiver()
{
    if (Handle() == 0)
        return;
    LogInfoFmt(QStringLiteral("MsgReceiver.Destroy DeallocateHWnd:%1"), {QString::number(Handle())});
    plat::DeallocateHWnd(Handle());
}
