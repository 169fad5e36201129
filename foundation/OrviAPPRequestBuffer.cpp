#include "OrviAPPRequestBuffer.h"

void TOrviAPPRequestBuffer::WriteMessage(const QString &AHead, const QString &APayload)
{
    const QByteArray payload = APayload.toUtf8();
    const QByteArray head = AHead.toUtf8() + '\n' + QByteArray::number(payload.size()) + '\n';
    WriteUTF8(head.constData(), std::uint32_t(head.size()));
    WriteUTF8(payload.constData(), std::uint32_t(payload.size()));
}

void TOrviAPPRequestBuffer::WriteConnecte(const QString &AApplication)
{
    WriteMessage(QStringLiteral("APP/1.1\n0\nconnecte"), AApplication);
}

void TOrviAPPRequestBuffer::WriteGetProtocol(const QString &ASession)
{
    WriteMessage(QStringLiteral("APP/1.1\n") + ASession + QStringLiteral("\nprotocol"), QStringLiteral("APP/1.1"));
}

TOrviAPPRequestBuffer::TReadResult TOrviAPPRequestBuffer::TakeMessage(QString &AKind, QString &APayload)
{
    const QByteArray unread(reinterpret_cast<const char *>(Memory()), Size());
    qsizetype start = 0;
    while (start < unread.size() && unread[start] == '\n')
        ++start;
    const qsizetype kindEnd = unread.indexOf('\n', start);
    const qsizetype lengthEnd = kindEnd < 0 ? -1 : unread.indexOf('\n', kindEnd + 1);
    if (lengthEnd < 0)
        return TReadResult::Incomplete;
    bool ok = false;
    const qsizetype length = unread.mid(kindEnd + 1, lengthEnd - kindEnd - 1).toLongLong(&ok);
    if (!ok || length < 0)
        return TReadResult::Malformed;
    if (unread.size() - (lengthEnd + 1) < length)
        return TReadResult::Incomplete;
    AKind = QString::fromUtf8(unread.mid(start, kindEnd - start));
    APayload = QString::fromUtf8(unread.mid(lengthEnd + 1, length));
    Skip(int(lengthEnd + 1 + length));
    return TReadResult::Message;
}
