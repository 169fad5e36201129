#include "OrviCopyData.h"

#include "OrviMsgReceiver.h"
#include "OrviProtocol.h"
#include "FileLog.h"

#include <SharedMemory.h>

#include <QtCore/QDateTime>

#include <atomic>

#include <cstring>

namespace {

// A receiver in another process that hangs does not hold the sender longer.
inline constexpr int CopyDataTimeoutMs = 30000;

std::optional<plat::LRESULT> SendBytesWithin(plat::HWND AWnd, std::uintptr_t AKind, plat::WPARAM AWParam,
                                             const QByteArray &ABytes, int ATimeoutMs)
{
    plat::COPYDATASTRUCT data;
    data.dwData = AKind;
    data.cbData = std::uint32_t(ABytes.size());
    data.lpData = ABytes.constData();
    const std::optional<plat::LRESULT> result = plat::SendMessageTimeout(
        AWnd, plat::WM_COPYDATA, AWParam, reinterpret_cast<plat::LPARAM>(&data), ATimeoutMs);
    if (!result)
        WriteLog(QStringLiteral("SendCopyData: window %1 did not answer message %2").arg(AWnd).arg(AKind),
                 TLogLevel::Warn);
    return result;
}

plat::LRESULT SendBytes(plat::HWND AWnd, std::uintptr_t AKind, plat::WPARAM AWParam, const QByteArray &ABytes)
{
    return SendBytesWithin(AWnd, AKind, AWParam, ABytes, CopyDataTimeoutMs).value_or(0);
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

std::optional<plat::LRESULT> SendCopyDataStringWithin(plat::HWND AWnd, plat::UINT ACode, plat::WPARAM AWParam,
                                                      const QString &AText, int ATimeoutMs)
{
    return SendBytesWithin(AWnd, ACode, AWParam, Utf16Bytes(TOrviProtocol::StringEncode(AText, UrlValueSafeChars)),
                           ATimeoutMs);
}

plat::LRESULT SendCopyDataLines(plat::HWND AWnd, plat::UINT ACode, plat::WPARAM AWParam, const QStringList &ALines)
{
    QString text;
    for (const QString &line : ALines)
        text += TOrviProtocol::StringEncode(line, UrlValueSafeChars) + QStringLiteral("\r\n");
    return SendBytes(AWnd, ACode, AWParam, Utf16Bytes(text));
}

QStringList DecodeCopyDataLines(const QString &AText)
{
    QStringList lines = AText.split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString &line : lines)
        line = TOrviProtocol::UrlDecode(line);
    return lines;
}

plat::LRESULT SendCopyDataStream(plat::HWND AWnd, plat::UINT ACode, plat::WPARAM AWParam, const QByteArray &AStream)
{
    QByteArray payload(sizeof(std::uint32_t), Qt::Uninitialized);
    const std::uint32_t code = ACode;
    std::memcpy(payload.data(), &code, sizeof(code));
    return SendBytes(AWnd, OrviCopyDataStream, AWParam, payload + AStream);
}

QString MakeShareMemName()
{
    static std::atomic<std::uint32_t> counter{0};
    return QStringLiteral("_ORVI_SHARE_MEM_") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmsszzz_"))
           + QString::number(counter++);
}

plat::LRESULT SendCopyDataQuery(plat::HWND AWnd, plat::UINT ACode, QByteArray &AStream, std::uint32_t &AAnswerSize)
{
    AAnswerSize = 0;
    const auto capacity = std::uint32_t(AStream.size());
    const QString name = MakeShareMemName();
    plat::TSharedMemory block;
    if (block.Create(name, capacity + OrviQueryHeadSize + 1) != plat::TSharedMemory::TCreated::Created) {
        WriteLog(QStringLiteral("SendQuery: no shared block for message %1").arg(ACode), TLogLevel::Error);
        return 0;
    }
    auto *data = static_cast<char *>(block.Data());
    std::memcpy(data, &capacity, sizeof(capacity));
    std::memcpy(data + OrviQueryHeadSize, AStream.constData(), capacity);
    const plat::LRESULT result = SendBytes(AWnd, OrviCopyDataQuery, ACode,
                                           Utf16Bytes(TOrviProtocol::StringEncode(name, UrlValueSafeChars)));
    if (result == 0)
        return result;
    std::memcpy(&AAnswerSize, data + sizeof(capacity), sizeof(AAnswerSize));
    if (AAnswerSize <= capacity)
        AStream = QByteArray(data + OrviQueryHeadSize, qsizetype(AAnswerSize));
    return result;
}
