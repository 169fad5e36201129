#pragma once
// The name of a class as its declaration writes it, for messages that name
// the class of an object.

#include <QtCore/QString>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

// Without namespaces; the mangled name when it cannot be read.
inline QString TypeClassName(const std::type_info &AType)
{
    int status = 0;
    const std::unique_ptr<char, void (*)(void *)> name(abi::__cxa_demangle(AType.name(), nullptr, nullptr, &status),
                                                       &std::free);
    const QString text = QString::fromLatin1(status == 0 && name ? name.get() : AType.name());
    return text.section(QStringLiteral("::"), -1);
}
