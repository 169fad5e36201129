#pragma once
// Objects that receive window messages: either through direct calls of
// WndProc (synchronous) or through a hidden window of their own, so that
// messages posted to them run later on the loop of the thread that made
// them. Make them with TOrviProxy::Create so that Initialize runs.

#include "OrviProxy.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstddef>
#include <cstdint>
#include <optional>

enum class TOrviMsgDelivery { Sync, ASync };

// WM_COPYDATA arriving at a receiver is decoded before it is handled: dwData
// 1129 carries a stream behind a 4-byte message code; any other dwData is
// the message code of a UTF-16 text (a string, or header lines separated by
// CR LF), percent-encoded by the sender.
inline constexpr std::uintptr_t OrviCopyDataStream = 1129;
// A query whose request and answer travel in a named shared memory block:
// the text names the block, wParam carries the message code. The block
// holds the capacity (32-bit little-endian), the answer's size written by
// the receiver, then capacity bytes: the request, replaced by the answer
// when it fits.
inline constexpr std::uintptr_t OrviCopyDataQuery = 1131;
inline constexpr std::size_t OrviQueryHeadSize = 8;

class TOrviMsgReceiver : public TOrviProxy
{
public:
    // ASync allocates the hidden window, whose procedure is WndProc, and
    // logs its handle at INFO; Sync makes no window and logs nothing.
    explicit TOrviMsgReceiver(TOrviMsgDelivery ADelivery);
    // Answers for a window that its owner made and frees; the owner hands
    // the window's messages to WndProc.
    explicit TOrviMsgReceiver(plat::HWND AWindow);
    // Frees the window, logging its handle at INFO, when there is one.
    ~TOrviMsgReceiver() override;

    void Dispatch(plat::TMessage &AMessage) override;

protected:
    // A text message as it arrived (still percent-encoded); the base passes
    // it, decoded, to DoStringMessage.
    virtual void DoCopyDataString(plat::UINT ACode, plat::WPARAM AWParam, const QString &AText);
    virtual void DoCopyDataStream(plat::UINT ACode, plat::WPARAM AWParam, const QByteArray &AStream);
    virtual void DoStringMessage(plat::UINT ACode, plat::WPARAM AWParam, const QString &AText);
    // AStream holds the request; the handler leaves the answer in it and
    // returns the query's result (0: not answered).
    virtual plat::LRESULT DoQueryMessage(plat::UINT ACode, QByteArray &AStream);
    // The answer of the copy-data message being handled; a text or stream
    // whose handler sets none (or nothing) answers 1.
    void SetCopyDataResult(std::optional<plat::LRESULT> AResult) { FCopyDataResult = AResult; }

private:
    plat::LRESULT AnswerQuery(plat::UINT ACode, const QString &AName);

    bool FOwnsWindow = true;
    std::optional<plat::LRESULT> FCopyDataResult;
};
