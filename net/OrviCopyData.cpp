#include "OrviCopyData.h"

#include "OrviMsgReceiver.h"
#include "OrviNetRequest.h"
#include "OrviProtocol.h"

#include <cstring>

namespace {

plat::LRESULT SendBytes(plat::HWND AWnd, std::uintptr_t AKind, plat::WPARAM AWParam, const QByteArray &ABytes)
{
    plat::COPYDATASTRUCT data;
    data.dwData = AKind;
    data.cbData = std::uint32_t(ABytes.size());
    data.lpData = ABytes.constData();
    return plat::SendMessage(AWnd, plat::WM_COPYDATA, AWParam, reinterpret_cast<plat::LPARAM>(&data));
}

QByteArray Utf16Bytes(const QString &AText)
{
    return QByteArray(reinterpret_cast<const char *>(AText.utf16()), AText.size() * 2);
}

} // namespace

plat::LRESULT SendCopyDataString(plat::HWND AWnd, plat::UINT ACode, plat::WPARAM AWParam, const QString &AText)
{
    return SendBytes(AWnd, ACode, AWParam, Utf16Bytes(TOrviProtocol::StringEncode(AText, UrlValueSafeChars)));
}

plat::LRESULT SendCopyDataLines(plat::HWND AWnd, plat::UINT ACode, plat::WPARAM AWParam, const QStringList &ALines)
{
    QString text;
    for (const QString &line : ALines)
        text += TOrviProtocol::StringEncode(line, UrlValueSafeChars) + QStringLiteral("\r\n");
    return SendBytes(AWnd, ACode, AWParam, Utf16Bytes(text));
}

plat::LRESULT SendCopyDataHeaders(plat::HWND AWnd, plat::UINT ACode, plat::WPARAM AWParam,
                                  const TOrviHeaderList &AHeaders)
{
    return SendCopyDataLines(AWnd, ACode, AWParam, AHeaders.Lines());
}

plat::LRESULT SendCopyDataStream(plat::HWND AWnd, plat::UINT ACode, plat::WPARAM AWParam, const QByteArray &AStream)
{
    QByteArray payload(sizeof(std::uint32_t), Qt::Uninitialized);
    const std::uint32_t code = ACode;
    std::memcpy(payload.data(), &code, sizeof(code));
    return SendBytes(AWnd, OrviCopyDataStream, AWParam, payload + AStream);
}
