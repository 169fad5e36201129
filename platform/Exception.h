#pragma once
// The root exception of the system and the platform's own exceptions raised
// by name elsewhere (run-time library errors: conversion, range, overflow,
// streams, lists, memory). Every exception of ours derives from Exception, so
// "any exception of the platform's exception class" is catch (Exception &).

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <exception>

class Exception : public std::exception
{
public:
    explicit Exception(const QString &AMessage);

    const QString &Message() const { return FMessage; }
    const char *what() const noexcept override;
    // The class of the exception as raised ("EOrviServerInnerException"),
    // without namespaces; "Exception" for the root itself.
    virtual QString ClassName() const;

private:
    QString FMessage;
    QByteArray FWhat;
};

// The platform's plain exception: raised with a message and nothing more.
class EPlainError : public Exception
{
public:
    using Exception::Exception;
};

// A text or value that could not be converted.
class EConvertError : public Exception
{
public:
    using Exception::Exception;
};

class EOutOfMemory : public Exception
{
public:
    EOutOfMemory();
    using Exception::Exception;
};

// An index beyond what a container can hold, or a damaged count.
class ERangeError : public Exception
{
public:
    ERangeError() : Exception(QStringLiteral("Range check error")) {}
};

// Integer arithmetic that would leave its range.
class EIntOverflow : public Exception
{
public:
    EIntOverflow() : Exception(QStringLiteral("Integer overflow")) {}
};

// An integer division by zero.
class EDivByZero : public Exception
{
public:
    EDivByZero() : Exception(QStringLiteral("Division by zero")) {}
};

// A stream that ended before the data it announced.
class EReadError : public Exception
{
public:
    EReadError() : Exception(QStringLiteral("Stream read error")) {}
    using Exception::Exception;
};

// A stream that refused the bytes written to it.
class EWriteError : public Exception
{
public:
    EWriteError() : Exception(QStringLiteral("Stream write error")) {}
    using Exception::Exception;
};

// A list index or count that cannot name a slot.
class EListError : public Exception
{
public:
    explicit EListError(int AIndex)
        : Exception(QStringLiteral("List index out of bounds (%1)").arg(AIndex)) {}
    using Exception::Exception;
};

// A typed access to an object of another class.
class EInvalidCast : public Exception
{
public:
    EInvalidCast() : Exception(QStringLiteral("Invalid class typecast")) {}
};
