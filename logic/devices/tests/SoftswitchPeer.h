#pragma once
// The local softswitch (testing/servers/softswitch.py) for the length of a
// test: the login XML that names it, its control connection, and the log of
// what the agents sent it.

#include "LocalServer.h"
#include "QuillTest.h"

#include <CodePage.h>

#include <QtCore/QFile>
#include <QtNetwork/QTcpSocket>

class TSoftswitchPeer
{
public:
    TSoftswitchPeer()
        : FLogFile(quilltest::MakeEmptyTempDir(QStringLiteral("softswitch")) + QStringLiteral("agents.log")),
          FServer(QStringLiteral("softswitch.py"), {QStringLiteral("--log"), FLogFile})
    {
    }

    int Port() const { return FServer.Port(); }
    QString LoginXml() const
    {
        return QStringLiteral(R"(<login><softswitch host="127.0.0.1" port="%1"/></login>)").arg(Port());
    }

    // Sends one control line; its answer, "ok" once the peer sent its lines.
    QString Control(const QStringList &AFields)
    {
        if (FControl.state() != QAbstractSocket::ConnectedState) {
            FControl.connectToHost(QStringLiteral("127.0.0.1"), quint16(Port()));
            if (!FControl.waitForConnected(10000))
                return QStringLiteral("(not connected)");
            FControl.write("CONTROL\n");
        }
        FControl.write(plat::ToAnsi(AFields.join(u'\t')) + '\n');
        while (!FControl.canReadLine())
            if (!FControl.waitForReadyRead(10000))
                return QStringLiteral("(no answer)");
        return QString::fromLatin1(FControl.readLine().trimmed());
    }

    // The lines the agents sent so far, their fields joined by blanks.
    QStringList Log() const
    {
        QFile file(FLogFile);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    // Waits for the line AFrom.. that starts with APrefix; empty when none came.
    QString WaitForLog(const QString &APrefix, qsizetype AFrom = 0) const
    {
        QString found;
        quilltest::WaitFor([&] {
            const QStringList lines = Log();
            for (qsizetype i = AFrom; i < lines.size(); ++i)
                if (lines[i].startsWith(APrefix)) {
                    found = lines[i];
                    return true;
                }
            return false;
        });
        return found;
    }

private:
    QString FLogFile;
    quilltest::TLocalServer FServer;
    QTcpSocket FControl;
};
