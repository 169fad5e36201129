#pragma once
// A window standing in for the main client's proxy window: it records every
// message with a copy of its WM_COPYDATA block, which lives only while the
// message is handled. It answers 0 unless given an answer.

#include "QuillTest.h"

#include <Window.h>

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <functional>
#include <mutex>
#include <vector>

struct TProxyMessage
{
    plat::TMessage Message;
    std::uintptr_t Kind = 0;
    QByteArray Bytes;

    // The payload of a JSON kind: UTF-16LE text.
    QString Text() const
    {
        return QString(reinterpret_cast<const QChar *>(Bytes.constData()), Bytes.size() / 2);
    }
};

class TProxyWindow
{
public:
    explicit TProxyWindow(plat::TWindowKind AKind = plat::TWindowKind::Link)
        : FHandle(plat::AllocateHWnd([this](plat::TMessage &AMessage) { Receive(AMessage); }, AKind))
    {
    }
    ~TProxyWindow() { plat::DeallocateHWnd(FHandle); }
    TProxyWindow(const TProxyWindow &) = delete;
    TProxyWindow &operator=(const TProxyWindow &) = delete;

    plat::HWND Handle() const { return FHandle; }

    std::vector<TProxyMessage> Received() const
    {
        std::lock_guard guard(FLock);
        return FReceived;
    }

    std::size_t Count() const
    {
        std::lock_guard guard(FLock);
        return FReceived.size();
    }

    // The result of each message from now on; call before others send.
    void SetAnswer(std::function<plat::LRESULT(const TProxyMessage &)> AAnswer) { FAnswer = std::move(AAnswer); }

private:
    void Receive(plat::TMessage &AMessage)
    {
        TProxyMessage copy{AMessage, 0, {}};
        if (AMessage.Msg == plat::WM_COPYDATA && AMessage.LParam) {
            const auto &block = *reinterpret_cast<const plat::COPYDATASTRUCT *>(AMessage.LParam);
            copy.Kind = block.dwData;
            copy.Bytes = QByteArray(static_cast<const char *>(block.lpData), qsizetype(block.cbData));
        }
        if (FAnswer)
            AMessage.Result = FAnswer(copy);
        std::lock_guard guard(FLock);
        FReceived.push_back(copy);
    }

    std::function<plat::LRESULT(const TProxyMessage &)> FAnswer;
    plat::HWND FHandle;
    mutable std::mutex FLock;
    std::vector<TProxyMessage> FReceived;
};

// Messages of that number (WM_COPYDATA by its kind) the window received so
// far, waiting a little for queued ones until there are AAtLeast.
inline std::vector<TProxyMessage> Got(const TProxyWindow &AWindow, plat::UINT AMsg, std::size_t AAtLeast)
{
    std::vector<TProxyMessage> found;
    quilltest::WaitFor([&] {
        found.clear();
        for (const TProxyMessage &message : AWindow.Received())
            if (message.Message.Msg == AMsg || (message.Message.Msg == plat::WM_COPYDATA && message.Kind == AMsg))
                found.push_back(message);
        return found.size() >= AAtLeast;
    });
    return found;
}
