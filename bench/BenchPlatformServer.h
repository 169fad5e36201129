#pragma once
// The local platform server of testing/platform_server/ for a benchmark
// program: the program's folders (XDG, HOME) move into a temporary folder
// first, then the server starts, over TLS when asked (with a certificate of
// a CA it makes in that folder), and runs until the object goes. Further
// arguments go to the server ("--demo").

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

class TBenchPlatformServer
{
public:
    static inline const QString Dir = QStringLiteral(QUILL_SOURCE_DIR "/testing/platform_server/");

    explicit TBenchPlatformServer(bool ATls = false, const QStringList &AArguments = {})
    {
        for (const char *name : {"XDG_RUNTIME_DIR", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "HOME"})
            qputenv(name, QDir(FRoot.path()).filePath(QString::fromLatin1(name)).toUtf8());
        for (const char *name : {"XDG_RUNTIME_DIR", "XDG_CONFIG_DIRS"})
            QDir().mkpath(qEnvironmentVariable(name));
        QFile::setPermissions(qEnvironmentVariable("XDG_RUNTIME_DIR"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QStringList args{Dir + QStringLiteral("server.py")};
        if (ATls) {
            QDir().mkpath(TlsFolder());
            args << QStringLiteral("--tls") << TlsFolder();
        }
        args << AArguments;
        FProcess.start(QStringLiteral("/usr/bin/python3"), args);
        FProcess.waitForStarted();
        while (!FProcess.canReadLine() && FProcess.waitForReadyRead(30000)) {
        }
        FPort = FProcess.readLine().trimmed().toInt();
    }
    ~TBenchPlatformServer()
    {
        FProcess.closeWriteChannel();
        FProcess.waitForFinished(5000);
    }
    TBenchPlatformServer(const TBenchPlatformServer &) = delete;
    TBenchPlatformServer &operator=(const TBenchPlatformServer &) = delete;

    int Port() const { return FPort; }
    // The temporary folder the program's folders are in.
    QString Root() const { return FRoot.path(); }
    // The certificate of the CA of a server over TLS.
    QString CaFile() const { return TlsFolder() + QStringLiteral("/ca.pem"); }

private:
    QString TlsFolder() const { return FRoot.path() + QStringLiteral("/tls"); }

    QTemporaryDir FRoot;
    QProcess FProcess;
    int FPort = 0;
};
