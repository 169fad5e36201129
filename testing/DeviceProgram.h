#pragma once
// A device program that runs, for tests of what reaches local devices: the
// application peer (testing/servers/app_server.py) serving the application
// AName, answering "getCommands" with ACommands and, when given,
// "getEvents" with AEvents; its endpoint in Device.ini and its running
// mark held while the object lives. The peer keeps what it received: the
// kinds of all messages, and the requests and commands with their payloads.

#include "LocalServer.h"
#include "NamedObject.h"
#include "OrviPaths.h"
#include "QuillTest.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace quilltest {

class TDeviceProgram
{
public:
    // AExtraArgs go to the peer as they are ("--silent-protocol").
    TDeviceProgram(const QString &AName, const QString &ACommands, const QString &AEvents = QString(),
                   const QStringList &AExtraArgs = {})
        : FLog(MakeEmptyTempDir(QStringLiteral("device-log")) + QStringLiteral("peer.log")),
          FRequests(QFileInfo(FLog).absolutePath() + QStringLiteral("/requests.log")),
          FServer(QStringLiteral("app_server.py"), Args(AName, ACommands, AEvents, FLog, FRequests) + AExtraArgs),
          FRunning(QStringLiteral("Global\\_8CA03539_0726_417B_824F_FB0232723468_") + AName)
    {
        const QString program = MakeTempDir(QStringLiteral("device")) + QStringLiteral("driver");
        QFile(program).open(QIODevice::WriteOnly);
        QDir().mkpath(TOrviPaths::GetOrviBrowserPath());
        QFile ini(TOrviPaths::GetOrviBrowserPath() + QStringLiteral("Device.ini"));
        ini.open(QIODevice::WriteOnly);
        ini.write(QStringLiteral("[%1]\nPort=%2\nPath=%3\n").arg(AName).arg(FServer.Port()).arg(program).toUtf8());
    }
    ~TDeviceProgram() { QFile::remove(TOrviPaths::GetOrviBrowserPath() + QStringLiteral("Device.ini")); }
    TDeviceProgram(const TDeviceProgram &) = delete;
    TDeviceProgram &operator=(const TDeviceProgram &) = delete;

    // The kinds of the messages the peer received.
    QStringList Received() const { return Lines(FLog); }
    // "<kind> <payload>" of each request and command the peer received.
    QStringList Requests() const { return Lines(FRequests); }
    int Port() const { return FServer.Port(); }

private:
    static QStringList Lines(const QString &AFileName)
    {
        QFile log(AFileName);
        if (!log.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    static QStringList Args(const QString &AName, const QString &ACommands, const QString &AEvents,
                            const QString &ALog, const QString &ARequests)
    {
        QStringList result{QStringLiteral("--app"), AName, QStringLiteral("--commands"), ACommands,
                           QStringLiteral("--log"), ALog, QStringLiteral("--requests"), ARequests};
        if (!AEvents.isNull())
            result << QStringLiteral("--events") << AEvents;
        return result;
    }

    QString FLog;
    QString FRequests;
    TLocalServer FServer;
    plat::TNamedObject FRunning;
};

} // namespace quilltest
