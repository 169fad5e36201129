#pragma once
// The root exception of the system and the platform's own exceptions raised
// by name elsewhere. Every exception of ours derives from Exception, so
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
