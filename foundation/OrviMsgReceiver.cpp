#include "OrviMsgReceiver.h"

#include "FileLog.h"
#include "OrviProtocol.h"

#include <SharedMemory.h>

#include <cstring>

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

TOrviMsgReceiver::TOrviMsgReceiver(plat::HWND AWindow) : TOrviProxy(AWindow), FOwnsWindow(false)
{
}

TOrviMsgReceiver::~TOrviMsgReceiver()
{
    if (Handle() == 0 || !FOwnsWindow)
        return;
    LogInfoFmt(QStringLiteral("MsgReceiver.Destroy DeallocateHWnd:%1"), {QString::number(Handle())});
    plat::DeallocateHWnd(Handle());
}

void TOrviMsgReceiver::Dispatch(plat::TMessage &AMessage)
{
    if (AMessage.Msg != plat::WM_COPYDATA || AMessage.LParam == 0) {
        TOrviProxy::Dispatch(AMessage);
        return;
    }
    const auto &data = *reinterpret_cast<const plat::COPYDATASTRUCT *>(AMessage.LParam);
    const QByteArray bytes(static_cast<const char *>(data.lpData), qsizetype(data.cbData));
    if (data.dwData == OrviCopyDataQuery) {
        AMessage.Result = AnswerQuery(plat::UINT(AMessage.WParam), TOrviProtocol::UrlDecode(QString::fromUtf16(
                                          reinterpret_cast<const char16_t *>(bytes.constData()), bytes.size() / 2)));
        return;
    }
    // A stream too short for its head is dropped.
    if (data.dwData == OrviCopyDataStream && bytes.size() < 4)
        return;
    FCopyDataResult.reset();
    if (data.dwData == OrviCopyDataStream) {
        std::uint32_t code = 0;
        std::memcpy(&code, bytes.constData(), sizeof(code));
        DoCopyDataStream(code, AMessage.WParam, bytes.mid(4));
    } else {
        DoCopyDataString(plat::UINT(data.dwData), AMessage.WParam,
                         QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData()), bytes.size() / 2));
    }
    AMessage.Result = FCopyDataResult.value_or(1);
}

void TOrviMsgReceiver::DoCopyDataString(plat::UINT ACode, plat::WPARAM AWParam, const QString &AText)
{
    DoStringMessage(ACode, AWParam, TOrviProtocol::UrlDecode(AText));
}

// A block whose capacity claims more than the block holds is not touched.
plat::LRESULT TOrviMsgReceiver::AnswerQuery(plat::UINT ACode, const QString &AName)
{
    plat::TSharedMemory block;
    if (!block.Open(AName) || block.Size() < OrviQueryHeadSize + 1)
        return 0;
    auto *data = static_cast<char *>(block.Data());
    std::uint32_t capacity = 0;
    std::memcpy(&capacity, data, sizeof(capacity));
    if (std::size_t(capacity) + OrviQueryHeadSize + 1 > block.Size())
        return 0;
    QByteArray stream(data + OrviQueryHeadSize, qsizetype(capacity));
    const plat::LRESULT result = DoQueryMessage(ACode, stream);
    const auto size = std::uint32_t(stream.size());
    std::memcpy(data + sizeof(capacity), &size, sizeof(size));
    if (size <= capacity)
        std::memcpy(data + OrviQueryHeadSize, stream.constData(), size);
    return result;
}

plat::LRESULT TOrviMsgReceiver::DoQueryMessage(plat::UINT, QByteArray &)
{
    return 0;
}

void TOrviMsgReceiver::DoCopyDataStream(plat::UINT, plat::WPARAM, const QByteArray &)
{
}

void TOrviMsgReceiver::DoStringMessage(plat::UINT, plat::WPARAM, const QString &)
{
}
