#include "Exception.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

Exception::Exception(const QString &AMessage) : FMessage(AMessage), FWhat(AMessage.toUtf8())
{
}

const char *Exception::what() const noexcept
{
    return FWhat.constData();
}

QString Exception::ClassName() const
{
    int status = 0;
    std::unique_ptr<char, void (*)(void *)> name(abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status),
                                                 std::free);
    const QString text = status == 0 && name ? QString::fromLatin1(name.get()) : QStringLiteral("Exception");
    return text.section(QStringLiteral("::"), -1);
}

EOutOfMemory::EOutOfMemory() : Exception(QStringLiteral("Out of memory"))
{
}
