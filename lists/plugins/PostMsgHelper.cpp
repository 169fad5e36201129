/*
 * Turns texts and text lists into byte payloads and carries those, or bytes given as they are, in
 * a message whose lParam points at a param record or a copy-data block. The overloads reduce to
 * CreateStream followed by one of the Packed methods, and the posting forms run the same sends on
 * a detached thread. Reading goes the other way: RecordBytes or SyncBytes views the sender's
 * memory, and TextOf or ItemsOf copies out of it. Record and block live on the sender's stack, so
 * a receiver must copy what it needs before it answers.
 */
#include "PostMsgHelper.h"

#include "OrviPluginAbi.h"

#include <QtCore/QtEndian>

#include <cstring>
#include <thread>

using plat::HWND;
using plat::LPARAM;
using plat::LRESULT;
using plat::UINT;
using plat::WPARAM;

namespace PostMsgHelperImpl {

// Larger copy-data blocks are refused rather than sent: they would not fit a
// frame between processes, and no plug-in message needs them.
constexpr qsizetype kMaxSyncPayload = 64 * 1024 * 1024;

// The result is a view, not a copy: it is good only while the sender's record and data exist. A
// null lParam, null data and a size of 0 all read as empty.
QByteArrayView RecordBytes(LPARAM AParam)
{
    const auto *record = reinterpret_cast<const OrviParamRecord *>(AParam);
    if (!record || !record->Data || record->Size == 0)
        return {};
    return QByteArrayView(static_cast<const char *>(record->Data), qsizetype(record->Size));
}

QByteArrayView SyncBytes(LPARAM AParam)
{
    const auto *block = reinterpret_cast<const plat::COPYDATASTRUCT *>(AParam);
    if (!block || !block->lpData || block->cbData == 0)
        return {};
    return QByteArrayView(static_cast<const char *>(block->lpData), qsizetype(block->cbData));
}

// Two bytes make one character, and an odd last byte is dropped: 5 bytes give 2 characters. The
// bytes are copied rather than cast, since a text inside a list may start at an odd address.
QString TextOf(QByteArrayView ABytes)
{
    QString text(ABytes.size() / 2, Qt::Uninitialized);
    // An empty view may hold no address at all, which memcpy may not be given.
    if (!text.isEmpty())
        std::memcpy(text.data(), ABytes.data(), std::size_t(text.size()) * 2);
    return text;
}

// Every complete item in order; a count reaching past the end ends the list.
QStringList ItemsOf(QByteArrayView ABytes)
{
    QStringList items;
    qsizetype at = 0;
    while (ABytes.size() - at >= 4) {
        const quint32 size = qFromLittleEndian<quint32>(ABytes.data() + at);
        at += 4;
        // The position never passes the end, so the difference is not negative and the comparison
        // can be made unsigned. A size of 100 with 10 bytes left stops here, and the items before
        // it are kept.
        if (size > quint64(ABytes.size() - at))
            break;
        items.append(TextOf(ABytes.sliced(at, size)));
        // Steps by the stated size even when it is odd, so the next size field is still found
        // where the sender put it.
        at += size;
    }
    return items;
}

// Nothing can wait for a detached thread or learn its result, so ASend must own everything it
// uses.
void SendFromThread(std::function<void()> ASend)
{
    std::thread(std::move(ASend)).detach();
}

} // namespace PostMsgHelperImpl

QByteArray TPostMsgHelper::CreateStream(const QString &AText)
{
    // Neither a length nor a terminator is written: "ab" becomes 61 00 62 00, and an empty text
    // becomes no bytes at all.
    QByteArray bytes(AText.size() * 2, Qt::Uninitialized);
    qToLittleEndian<char16_t>(AText.utf16(), AText.size(), bytes.data());
    return bytes;
}

QByteArray TPostMsgHelper::CreateStream(const QStringList &AItems)
{
    QByteArray bytes;
    for (const QString &item : AItems) {
        char size[4];
        // The prefix counts bytes, not characters: "ab" gives 04 00 00 00 61 00 62 00. An empty
        // item is four zero bytes and so survives the trip, while an empty list gives an empty
        // payload.
        qToLittleEndian<quint32>(quint32(item.size() * 2), size);
        bytes.append(size, 4).append(CreateStream(item));
    }
    return bytes;
}

LRESULT TPostMsgHelper::SendPacked(HWND AHandle, UINT AMsg, const QByteArray &ABytes, WPARAM AParam)
{
    // The record only points at the bytes, so ABytes must stay alive and unchanged until the send
    // returns.
    const OrviParamRecord record{ABytes.constData(), quint32(ABytes.size())};
    return plat::SendMessage(AHandle, AMsg, AParam, reinterpret_cast<LPARAM>(&record));
}

LRESULT TPostMsgHelper::SendSyncPacked(HWND AHandle, UINT AMsg, const QByteArray &ABytes, WPARAM AParam)
{
    // Exactly 64 MiB still goes. The size tested is that of the packed payload, including the
    // list's size fields.
    if (ABytes.size() > PostMsgHelperImpl::kMaxSyncPayload)
        return 0;
    // The message number itself is taken by WM_COPYDATA, so AMsg rides in dwData, where GetSyncMsg
    // reads it back.
    const plat::COPYDATASTRUCT block{AMsg, quint32(ABytes.size()), ABytes.constData()};
    return plat::SendMessage(AHandle, plat::WM_COPYDATA, AParam, reinterpret_cast<LPARAM>(&block));
}

LRESULT TPostMsgHelper::PerformPacked(const plat::WindowProc &ADispatch, UINT AMsg, const QByteArray &ABytes,
                                      WPARAM AParam)
{
    const OrviParamRecord record{ABytes.constData(), quint32(ABytes.size())};
    // The result starts at 0, which is therefore the answer when ADispatch leaves the message
    // alone.
    plat::TMessage message{AMsg, AParam, reinterpret_cast<LPARAM>(&record), 0};
    ADispatch(message);
    return message.Result;
}

LRESULT TPostMsgHelper::SendMsg(HWND AHandle, UINT AMsg, const QString &AText, WPARAM AParam)
{
    return SendPacked(AHandle, AMsg, CreateStream(AText), AParam);
}

LRESULT TPostMsgHelper::SendMsg(HWND AHandle, UINT AMsg, const QStringList &AItems, WPARAM AParam)
{
    return SendPacked(AHandle, AMsg, CreateStream(AItems), AParam);
}

LRESULT TPostMsgHelper::SendMsg(HWND AHandle, UINT AMsg, const QByteArray &AStream, WPARAM AParam)
{
    return SendPacked(AHandle, AMsg, AStream, AParam);
}

LRESULT TPostMsgHelper::SendSyncMsg(HWND AHandle, UINT AMsg, const QString &AText, WPARAM AParam)
{
    return SendSyncPacked(AHandle, AMsg, CreateStream(AText), AParam);
}

LRESULT TPostMsgHelper::SendSyncMsg(HWND AHandle, UINT AMsg, const QStringList &AItems, WPARAM AParam)
{
    return SendSyncPacked(AHandle, AMsg, CreateStream(AItems), AParam);
}

LRESULT TPostMsgHelper::SendSyncMsg(HWND AHandle, UINT AMsg, const QByteArray &AStream, WPARAM AParam)
{
    return SendSyncPacked(AHandle, AMsg, AStream, AParam);
}

void TPostMsgHelper::PostMsg(HWND AHandle, UINT AMsg, const QString &AText, WPARAM AParam)
{
    // The packing is done on the caller's thread; only the send moves to the new one.
    PostMsg(AHandle, AMsg, CreateStream(AText), AParam);
}

void TPostMsgHelper::PostMsg(HWND AHandle, UINT AMsg, const QStringList &AItems, WPARAM AParam)
{
    PostMsg(AHandle, AMsg, CreateStream(AItems), AParam);
}

void TPostMsgHelper::PostMsg(HWND AHandle, UINT AMsg, const QByteArray &AStream, WPARAM AParam)
{
    // Captured by value, the byte array shares its data with a thread-safe count and outlives the
    // caller's copy. Each post has its own thread, so two posts in a row may arrive in either
    // order.
    PostMsgHelperImpl::SendFromThread([=] { SendPacked(AHandle, AMsg, AStream, AParam); });
}

void TPostMsgHelper::PostSyncMsg(HWND AHandle, UINT AMsg, const QString &AText, WPARAM AParam)
{
    PostSyncMsg(AHandle, AMsg, CreateStream(AText), AParam);
}

void TPostMsgHelper::PostSyncMsg(HWND AHandle, UINT AMsg, const QStringList &AItems, WPARAM AParam)
{
    PostSyncMsg(AHandle, AMsg, CreateStream(AItems), AParam);
}

void TPostMsgHelper::PostSyncMsg(HWND AHandle, UINT AMsg, const QByteArray &AStream, WPARAM AParam)
{
    // The answer is dropped here, so a payload refused for its size goes unnoticed by the caller.
    PostMsgHelperImpl::SendFromThread([=] { SendSyncPacked(AHandle, AMsg, AStream, AParam); });
}

LRESULT TPostMsgHelper::Perform(const plat::WindowProc &ADispatch, UINT AMsg, const QString &AText, WPARAM AParam)
{
    return PerformPacked(ADispatch, AMsg, CreateStream(AText), AParam);
}

LRESULT TPostMsgHelper::Perform(const plat::WindowProc &ADispatch, UINT AMsg, const QStringList &AItems,
                                WPARAM AParam)
{
    return PerformPacked(ADispatch, AMsg, CreateStream(AItems), AParam);
}

LRESULT TPostMsgHelper::Perform(const plat::WindowProc &ADispatch, UINT AMsg, const QByteArray &AStream,
                                WPARAM AParam)
{
    return PerformPacked(ADispatch, AMsg, AStream, AParam);
}

QString TPostMsgHelper::ParamAsString(LPARAM AParam)
{
    return PostMsgHelperImpl::TextOf(PostMsgHelperImpl::RecordBytes(AParam));
}

void TPostMsgHelper::ParamAsStrings(LPARAM AParam, QStringList &AItems)
{
    // Replaces what AItems held, whereas ParamAsStream appends to its target.
    AItems = PostMsgHelperImpl::ItemsOf(PostMsgHelperImpl::RecordBytes(AParam));
}

std::optional<QStringList> TPostMsgHelper::ParamAsStrings(LPARAM AParam, int ACount)
{
    if (ACount <= 0 || AParam == 0)
        return std::nullopt;
    QStringList items = PostMsgHelperImpl::ItemsOf(PostMsgHelperImpl::RecordBytes(AParam));
    if (items.size() < ACount)
        return std::nullopt;
    // Surplus items are cut, not refused: three items read with a count of 2 give the first two.
    items.resize(ACount);
    return items;
}

void TPostMsgHelper::ParamAsStream(LPARAM AParam, QByteArray &AStream)
{
    AStream.append(PostMsgHelperImpl::RecordBytes(AParam));
}

UINT TPostMsgHelper::GetSyncMsg(LPARAM AParam)
{
    const auto *block = reinterpret_cast<const plat::COPYDATASTRUCT *>(AParam);
    // A missing block answers 0, the same as a block whose dwData is 0.
    return block ? UINT(block->dwData) : 0;
}

QString TPostMsgHelper::ParamSyncAsString(LPARAM AParam)
{
    return PostMsgHelperImpl::TextOf(PostMsgHelperImpl::SyncBytes(AParam));
}

void TPostMsgHelper::ParamSyncAsStrings(LPARAM AParam, QStringList &AItems)
{
    AItems = PostMsgHelperImpl::ItemsOf(PostMsgHelperImpl::SyncBytes(AParam));
}

void TPostMsgHelper::ParamSyncAsStream(LPARAM AParam, QByteArray &AStream)
{
    // Appends, so a caller that reuses AStream must clear it first.
    AStream.append(PostMsgHelperImpl::SyncBytes(AParam));
}
