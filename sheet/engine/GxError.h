#pragma once
// The engine's plain error: a message and nothing else. Compile errors,
// registration errors and misuse of the token stack raise it.

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <exception>

class EGxError : public std::exception
{
public:
    explicit EGxError(const QString &AMessage) : FMessage(AMessage), FWhat(AMessage.toUtf8()) {}

    const QString &Message() const { return FMessage; }
    const char *what() const noexcept override { return FWhat.constData(); }

private:
    QString FMessage;
    QByteArray FWhat;
};
