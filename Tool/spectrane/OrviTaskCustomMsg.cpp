/*
 * Encodes link messages and sends them, at once through SendMsg or later through the tasks that
 * MsgTask creates. Text, lists and objects become a JSON envelope sent as UTF-16, while streams
 * travel as raw bytes behind a binary message code. Both forms end in SendCopyData; plain
 * parameters and broadcasts go directly to SendMessage. The payload tasks encode or copy their
 * data in the constructor, so Execute only sends what is already stored.
 */
#include "OrviTaskCustomMsg.h"

#include "spInterfacedObject.h"
#include "spJsonObject.h"
#include "spMemoryStream.h"

#include <Exception.h>

#include <QtCore/QtEndian>

namespace {

// SendText passes the QString's memory on unchanged and the receiver copies it straight into
// another QString, so a big-endian build would put swapped bytes on the wire.
static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "the payload is the text's UTF-16LE bytes");

// {"code": AMsg, "data": AData} as the typed model writes it; none leaves "data" out.
QString CodeJson(plat::UINT AMsg, const TspDataRef &AData)
{
    const TspRef<IDataObject> message = TspJsonSupport::CreateObject();
    message->SetI(QStringLiteral("code"), AMsg);
    message->SetData(QStringLiteral("data"), AData);
    return message->AsJSON();
}

plat::LRESULT SendCopyData(plat::HWND ADest, plat::HWND AFrom, std::uintptr_t AKind, const void *AData,
                           std::uint32_t ASize)
{
    // The block lives on this stack frame and points at the caller's bytes. That works because
    // SendMessage returns only after the receiver has handled the message; a posted message would
    // outlive both.
    const plat::COPYDATASTRUCT block{AKind, ASize, AData};
    return plat::SendMessage(ADest, plat::WM_COPYDATA, AFrom, reinterpret_cast<plat::LPARAM>(&block));
}

} // namespace

plat::LRESULT TOrviTaskCustomMsg::SendMsg(plat::HWND ADest, plat::HWND AFrom, plat::UINT AMsg, plat::LPARAM AParam)
{
    // The sender's window travels as WPARAM, where the receiving side looks for it.
    return plat::SendMessage(ADest, AMsg, AFrom, AParam);
}

plat::LRESULT TOrviTaskCustomMsg::SendMsg(plat::HWND ADest, plat::HWND AFrom, plat::UINT AMsg, const QString &AParam)
{
    return SendText(ADest, AFrom, orviCopyKind::Str, StrJson(AMsg, AParam));
}

plat::LRESULT TOrviTaskCustomMsg::SendMsg(plat::HWND ADest, plat::HWND AFrom, plat::UINT AMsg,
                                          const QStringList &AParam)
{
    return SendText(ADest, AFrom, orviCopyKind::Ary, AryJson(AMsg, AParam));
}

plat::LRESULT TOrviTaskCustomMsg::SendMsg(plat::HWND ADest, plat::HWND AFrom, plat::UINT AMsg, IDataSupport *AParam)
{
    return SendText(ADest, AFrom, orviCopyKind::Obj, ObjJson(AMsg, AParam));
}

plat::LRESULT TOrviTaskCustomMsg::SendMsg(plat::HWND ADest, plat::HWND AFrom, plat::UINT AMsg, IStreamSupport *AParam)
{
    // The temporary copy lives until the end of the full expression, and so through the whole
    // send.
    return TOrviTaskMsgStream::SendStream(ADest, AFrom, *TOrviTaskMsgStream::CopyStream(AMsg, AParam));
}

TspRef<IThreadTask> TOrviTaskCustomMsg::MsgTask(plat::HWND ADest, plat::HWND AFrom, plat::UINT AMsg,
                                                const QString &AParam)
{
    return spNew<TOrviTaskMsgString>(ADest, AFrom, AMsg, AParam);
}

TspRef<IThreadTask> TOrviTaskCustomMsg::MsgTask(plat::HWND ADest, plat::HWND AFrom, plat::UINT AMsg,
                                                const QStringList &AParam)
{
    return spNew<TOrviTaskMsgStrings>(ADest, AFrom, AMsg, AParam);
}

TspRef<IThreadTask> TOrviTaskCustomMsg::MsgTask(plat::HWND ADest, plat::HWND AFrom, plat::UINT AMsg,
                                                IDataSupport *AParam)
{
    return spNew<TOrviTaskMsgObject>(ADest, AFrom, AMsg, AParam);
}

TspRef<IThreadTask> TOrviTaskCustomMsg::MsgTask(plat::HWND ADest, plat::HWND AFrom, plat::UINT AMsg,
                                                IStreamSupport *AParam)
{
    return spNew<TOrviTaskMsgStream>(ADest, AFrom, AMsg, AParam);
}

TspRef<IThreadTask> TOrviTaskCustomMsg::BroadcastTask(plat::UINT AMsg, plat::WPARAM AWParam, plat::LPARAM AParam)
{
    // No sender window is added here: both parameters reach the receivers as the caller gave them.
    return spNew<TOrviTaskMsgBroadcast>(AMsg, AWParam, AParam);
}

QString TOrviTaskCustomMsg::StrJson(plat::UINT AMsg, const QString &AData)
{
    return CodeJson(AMsg, TspJsonSupport::CreateObject(QVariant(AData)));
}

QString TOrviTaskCustomMsg::AryJson(plat::UINT AMsg, const QStringList &AData)
{
    const TspRef<IDataArray> lines = TspJsonSupport::CreateArray();
    // Writing at index Length() extends the array by one, so the lines keep their order. The list
    // "x", "y" gives "data": ["x","y"], and an empty list gives an empty array.
    for (const QString &line : AData)
        lines->SetS(lines->Length(), line);
    return CodeJson(AMsg, lines);
}

QString TOrviTaskCustomMsg::ObjJson(plat::UINT AMsg, IDataSupport *AData)
{
    // A null AData gives an envelope with "code" alone.
    return CodeJson(AMsg, AData);
}

plat::LRESULT TOrviTaskCustomMsg::SendText(plat::HWND ADest, plat::HWND AFrom, std::uintptr_t AKind,
                                           const QString &AText)
{
    // The size is in bytes without a terminator: 5 code units are sent as 10 bytes, and the
    // receiver halves the count again.
    return SendCopyData(ADest, AFrom, AKind, AText.utf16(), std::uint32_t(AText.size()) * 2);
}

TOrviTaskMsgBroadcast::TOrviTaskMsgBroadcast(plat::UINT AMsg, plat::WPARAM AWParam, plat::LPARAM ALParam)
    : FMsg(AMsg), FWParam(AWParam), FLParam(ALParam)
{
}

void TOrviTaskMsgBroadcast::Execute(ITaskService *)
{
    // Blocks the thread that runs the task while the receiving windows handle the message.
    plat::SendMessage(plat::HWND_BROADCAST, FMsg, FWParam, FLParam);
}

// Keeps the finished text, so the derived tasks differ only in the kind they pass and the encoder
// they call.
TOrviTaskMsgText::TOrviTaskMsgText(std::uintptr_t AKind, plat::HWND ASvc, plat::HWND AFrom, QString AStr)
    : FKind(AKind), FSvc(ASvc), FFrom(AFrom), FStr(std::move(AStr))
{
}

void TOrviTaskMsgText::Execute(ITaskService *)
{
    SendText(FSvc, FFrom, FKind, FStr);
}

TOrviTaskMsgString::TOrviTaskMsgString(plat::HWND ASvc, plat::HWND AFrom, plat::UINT AMsg, const QString &AData)
    : TOrviTaskMsgText(orviCopyKind::Str, ASvc, AFrom, StrJson(AMsg, AData))
{
}

TOrviTaskMsgStrings::TOrviTaskMsgStrings(plat::HWND ASvc, plat::HWND AFrom, plat::UINT AMsg,
                                         const QStringList &AData)
    : TOrviTaskMsgText(orviCopyKind::Ary, ASvc, AFrom, AryJson(AMsg, AData))
{
}

// AData is turned into text here, on the constructing thread. Later changes to it do not reach the
// message, and the task keeps no reference to it.
TOrviTaskMsgObject::TOrviTaskMsgObject(plat::HWND ASvc, plat::HWND AFrom, plat::UINT AMsg, IDataSupport *AData)
    : TOrviTaskMsgText(orviCopyKind::Obj, ASvc, AFrom, ObjJson(AMsg, AData))
{
}

TOrviTaskMsgStream::TOrviTaskMsgStream(plat::HWND ASvc, plat::HWND AFrom, plat::UINT AMsg, IStreamSupport *AStream)
    : FSvc(ASvc), FFrom(AFrom), FStream(CopyStream(AMsg, AStream))
{
}

// Defined here, where spMemoryStream.h makes TspMemoryStream a complete type, as deleting the copy
// requires.
TOrviTaskMsgStream::~TOrviTaskMsgStream() = default;

void TOrviTaskMsgStream::Execute(ITaskService *)
{
    SendStream(FSvc, FFrom, *FStream);
}

// Lays out four little-endian code bytes followed by the content of AStream. Code 258, for
// example, starts the copy with the bytes 2, 1, 0, 0. A null stream gives the code alone, so the
// result is never null.
std::unique_ptr<TspMemoryStream> TOrviTaskMsgStream::CopyStream(plat::UINT AMsg, IStreamSupport *AStream)
{
    auto copy = std::make_unique<TspMemoryStream>();
    const quint32 code = qToLittleEndian(AMsg);
    copy->Write(&code, sizeof code);
    if (!AStream)
        return copy;
    // Copying moves the source's position, so it is noted here and put back afterwards; the caller
    // can go on reading where it was.
    const std::uint32_t position = AStream->GetPos();
    try {
        copy->CopyFrom(AStream, 0);
    } catch (const std::exception &E) {
        // Every standard exception leaves as an Exception. One that already is an Exception hands
        // over its own message; for others the what() text is read as UTF-8.
        const auto *own = dynamic_cast<const Exception *>(&E);
        throw Exception(own ? own->Message() : QString::fromUtf8(E.what()));
    }
    AStream->SetPos(position);
    return copy;
}

plat::LRESULT TOrviTaskMsgStream::SendStream(plat::HWND ADest, plat::HWND AFrom, TspMemoryStream &AStream)
{
    // The size includes the four code bytes, so a 10-byte stream is sent as 14 bytes.
    return SendCopyData(ADest, AFrom, orviCopyKind::Stream, AStream.Memory(), AStream.GetSize());
}
