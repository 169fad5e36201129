#include "LocalServer.h"

#include <QtCore/QProcess>
#include <QtCore/QProcessEnvironment>

namespace quilltest {

TLocalServer::TLocalServer(const QString &AScript, const QStringList &AArgs) : FProcess(std::make_unique<QProcess>())
{
    FProcess->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The fixtures that the build makes, which the local platform server serves.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QUILL_BUILT_FIXTURES"), QStringLiteral(QUILL_BUILT_FIXTURES_DIR));
    // Each test starts servers afresh: their compiled modules are kept in the
    // build folder, not compiled again by every start nor written beside the sources.
    environment.remove(QStringLiteral("PYTHONDONTWRITEBYTECODE"));
    environment.insert(QStringLiteral("PYTHONPYCACHEPREFIX"), QStringLiteral(QUILL_PYCACHE_DIR));
    FProcess->setProcessEnvironment(environment);
    FProcess->start(QStringLiteral("/usr/bin/python3"),
                    QStringList{QStringLiteral(QUILL_SERVERS_DIR) + AScript} + AArgs);
    // Certificate generation may take a few seconds before the port appears.
    if (!FProcess->waitForStarted(10000))
        return;
    while (!FProcess->canReadLine() && FProcess->waitForReadyRead(30000)) {
    }
    FPort = FProcess->readLine().trimmed().toInt();
}

TLocalServer::~TLocalServer()
{
    Stop();
}

void TLocalServer::Stop()
{
    if (FProcess->state() == QProcess::NotRunning)
        return;
    FProcess->closeWriteChannel();
    if (!FProcess->waitForFinished(5000)) {
        FProcess->kill();
        FProcess->waitForFinished(5000);
    }
}

QString TLocalServer::BaseURL(const QString &AScheme) const
{
    return AScheme + QStringLiteral("://127.0.0.1:") + QString::number(FPort);
}

} // namespace quilltest
