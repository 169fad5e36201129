#include "OrviAPPSDKClasses.h"

#include "Exception.h"
#include "FileLog.h"
#include "OrviTaskCustomMsg.h"
#include "spJsonObject.h"
#include "spInterfacedObject.h"
#include "spMemoryStream.h"

#include <QtCore/QtEndian>

#include <cstring>

namespace OrviAPPSDKClasses {

// Runs one of the base library's message tasks on the client's pool.
class TMessagePoolTask : public TspInterfacedObject, public OrviThreadIntfs::IThreadTask
{
public:
    explicit TMessagePoolTask(TspRef<::IThreadTask> AMessage) : FMessage(std::move(AMessage)) {}
    void Execute() override { FMessage->Execute(nullptr); }

private:
    TspRef<::IThreadTask> FMessage;
};

TspRef<OrviThreadIntfs::IThreadTask> PoolTask(TspRef<::IThreadTask> AMessage)
{
    return spNew<TMessagePoolTask>(std::move(AMessage));
}

// cbData / 2 code units, copied so that the bytes need no alignment.
QString PayloadText(const plat::COPYDATASTRUCT &ABlock)
{
    QString text(qsizetype(ABlock.cbData / 2), Qt::Uninitialized);
    std::memcpy(text.data(), ABlock.lpData, std::size_t(text.size()) * 2);
    return text;
}

} // namespace OrviAPPSDKClasses

TOrviCustomProxy::TOrviCustomProxy(plat::HWND AProxy) : FProxy(AProxy)
{
    FHandle = plat::AllocateHWnd([this](plat::TMessage &AMessage) { WndProc(AMessage); }, plat::TWindowKind::Link);
}

TOrviCustomProxy::~TOrviCustomProxy()
{
    plat::DeallocateHWnd(FHandle);
    if (FProxy)
        plat::PostMessage(FProxy, plat::WM_USER + 3, 0, 0);
}

TspRef<OrviThreadIntfs::IThreadTask> TOrviCustomProxy::MakeTask(plat::UINT ACode, const QString &AText) const
{
    return StringTask(FProxy, FHandle, ACode, AText);
}

TspRef<OrviThreadIntfs::IThreadTask> TOrviCustomProxy::MakeTask(plat::UINT ACode, const QStringList &AStrings) const
{
    return StringsTask(FProxy, FHandle, ACode, AStrings);
}

TspRef<OrviThreadIntfs::IThreadTask> TOrviCustomProxy::MakeTask(plat::UINT ACode, IDataObject *AObject) const
{
    return OrviAPPSDKClasses::PoolTask(TOrviTaskCustomMsg::MsgTask(FProxy, FHandle, ACode, AObject));
}

TspRef<OrviThreadIntfs::IThreadTask> TOrviCustomProxy::MakeTask(plat::UINT ACode, IStreamSupport *AStream) const
{
    return OrviAPPSDKClasses::PoolTask(TOrviTaskCustomMsg::MsgTask(FProxy, FHandle, ACode, AStream));
}

TspRef<OrviThreadIntfs::IThreadTask> TOrviCustomProxy::StringTask(plat::HWND ADest, plat::HWND AFrom, plat::UINT ACode,
                                                                  const QString &AText)
{
    return OrviAPPSDKClasses::PoolTask(TOrviTaskCustomMsg::MsgTask(ADest, AFrom, ACode, AText));
}

TspRef<OrviThreadIntfs::IThreadTask> TOrviCustomProxy::StringsTask(plat::HWND ADest, plat::HWND AFrom,
                                                                   plat::UINT ACode, const QStringList &AStrings)
{
    return OrviAPPSDKClasses::PoolTask(TOrviTaskCustomMsg::MsgTask(ADest, AFrom, ACode, AStrings));
}

void TOrviCustomProxy::DoStrMessage(TOrviStrMessage &)
{
}

void TOrviCustomProxy::DoStringsMessage(TOrviProxyStringsMessage &)
{
}

void TOrviCustomProxy::DoStreamMessage(TOrviProxyStreamMessage &)
{
}

void TOrviCustomProxy::WndMessage(plat::TMessage &AMessage)
{
    AMessage.Result = 0;
}

void TOrviCustomProxy::WndProc(plat::TMessage &AMessage)
{
    try {
        if (AMessage.Msg == plat::WM_COPYDATA)
            AMessage.Result = CopyData(AMessage);
        else
            WndMessage(AMessage);
    } catch (const std::exception &E) {
        const auto *own = dynamic_cast<const Exception *>(&E);
        WriteLog(QStringLiteral("TOrviCustomProxy message %1: %2")
                     .arg(AMessage.Msg)
                     .arg(own ? own->Message() : QString::fromUtf8(E.what())),
                 TLogLevel::Error);
        AMessage.Result = 0;
    } catch (...) {
        WriteLog(QStringLiteral("TOrviCustomProxy message %1: unknown exception").arg(AMessage.Msg), TLogLevel::Error);
        AMessage.Result = 0;
    }
}

plat::LRESULT TOrviCustomProxy::CopyData(const plat::TMessage &AMessage)
{
    const auto *block = reinterpret_cast<const plat::COPYDATASTRUCT *>(AMessage.LParam);
    if (!block || (block->cbData > 0 && !block->lpData))
        return 0;
    const plat::HWND from = AMessage.WParam;
    switch (block->dwData) {
    case orviCopyKind::Str:
    case orviCopyKind::Ary:
    case orviCopyKind::Obj:
        return block->cbData < 2 ? 0 : JsonMessage(block->dwData, from, OrviAPPSDKClasses::PayloadText(*block));
    case orviCopyKind::Stream:
        return StreamMessage(from, static_cast<const char *>(block->lpData), block->cbData);
    default:
        return 0;
    }
}

plat::LRESULT TOrviCustomProxy::JsonMessage(std::uintptr_t AKind, plat::HWND AFrom, const QString &AText)
{
    const TspDataRef value = TspJsonObject::ParseJsonStr(AText);
    if (!value || value->DataType() != dtObject)
        return 0;
    const TspRef<IDataObject> message = value->AsObject();
    const auto code = plat::UINT(message->GetI(QStringLiteral("code")));
    const TspDataRef data = message->GetData(QStringLiteral("data"));
    if (!data)
        return 0;
    if (AKind == orviCopyKind::Ary) {
        if (data->DataType() != dtArray)
            return 0;
        TOrviProxyStringsMessage strings{code, AFrom, {}, 0};
        const TspRef<IDataArray> items = data->AsArray();
        for (int i = 0; i < items->Length(); ++i)
            strings.Strings << items->GetS(i);
        DoStringsMessage(strings);
        return strings.Result;
    }
    TOrviStrMessage text{code, AFrom, AKind == orviCopyKind::Obj ? data->AsJSON() : data->AsString(), 0};
    DoStrMessage(text);
    return text.Result;
}

plat::LRESULT TOrviCustomProxy::StreamMessage(plat::HWND AFrom, const char *ABytes, std::uint32_t ASize)
{
    if (ASize < 4)
        return 0;
    const auto code = plat::UINT(qFromLittleEndian<quint32>(ABytes));
    const auto stream = spNew<TspMemoryStream>(ASize - 4, ASize > 4 ? ABytes + 4 : nullptr);
    TOrviProxyStreamMessage message{code, AFrom, stream.get(), 0};
    DoStreamMessage(message);
    return message.Result;
}
