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
