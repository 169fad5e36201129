#include "Exception.h"

Exception::Exception(const QString &AMessage) : FMessage(AMessage), FWhat(AMessage.toUtf8())
{
}

const char *Exception::what() const noexcept
{
    return FWhat.constData();
}

EOutOfMemory::EOutOfMemory() : Exception(QStringLiteral("Out of memory"))
{
}
