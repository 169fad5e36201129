#pragma once
// The run-time errors the engine's containers raise (range, overflow, stream
// and list errors). Messages are the texts the user sees, kept as UTF-8 in what().

#include <QtCore/QString>

#include <stdexcept>

class EGxRuntimeError : public std::runtime_error
{
public:
    explicit EGxRuntimeError(const QString &AMessage) : std::runtime_error(AMessage.toStdString()) {}
    QString Message() const { return QString::fromUtf8(what()); }
};

// An index beyond what a container can hold, or a damaged count.
class ERangeError : public EGxRuntimeError
{
public:
    ERangeError() : EGxRuntimeError(QStringLiteral("Range check error")) {}
};

// Index arithmetic that would leave the 32-bit range.
class EIntOverflow : public EGxRuntimeError
{
public:
    EIntOverflow() : EGxRuntimeError(QStringLiteral("Integer overflow")) {}
};

// A stream that ended before the data it announced.
class EReadError : public EGxRuntimeError
{
public:
    EReadError() : EGxRuntimeError(QStringLiteral("Stream read error")) {}
};

// A stream that refused the bytes written to it.
class EWriteError : public EGxRuntimeError
{
public:
    EWriteError() : EGxRuntimeError(QStringLiteral("Stream write error")) {}
};

// A list index that cannot name a slot.
class EListError : public EGxRuntimeError
{
public:
    explicit EListError(int AIndex)
        : EGxRuntimeError(QStringLiteral("List index out of bounds (%1)").arg(AIndex)) {}
};

// a + b, raising EIntOverflow instead of wrapping.
inline int GxCheckedAdd(int a, int b)
{
    int sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        throw EIntOverflow();
    return sum;
}

// -a, raising EIntOverflow for the one value without a negation.
inline int GxCheckedNegate(int a)
{
    int negated = 0;
    if (__builtin_sub_overflow(0, a, &negated))
        throw EIntOverflow();
    return negated;
}
