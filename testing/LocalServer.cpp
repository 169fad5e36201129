#include "LocalServer.h"

#include "ForkedPeer.h"

#include <QtCore/QProcess>
#include <QtCore/QProcessEnvironment>

namespace quilltest {
namespace {

QProcessEnvironment PeerEnvironment()
{
    // The fixtures that the build makes, which the local platform server serves.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QUILL_BUILT_FIXTURES"), QStringLiteral(QUILL_BUILT_FIXTURES_DIR));
    // Each test starts servers afresh: their compiled modules are kept in the
    // build folder, not compiled again by every start nor written beside the sources.
    environment.remove(QStringLiteral("PYTHONDONTWRITEBYTECODE"));
    environment.insert(QStringLiteral("PYTHONPYCACHEPREFIX"), QStringLiteral(QUILL_PYCACHE_DIR));
    return environment;
}

} // namespace

TLocalServer::TLocalServer(const QString &AScript, const QStringList &AArgs)
{
    const QString script = QStringLiteral(QUILL_SERVERS_DIR) + AScript;
    const QProcessEnvironment environment = PeerEnvironment();
    FForked = TForkedPeer::Fork(script, AArgs, environment);
    if (FForked)
        FPort = FForked->ReadPort();
    else
        StartProcess(script, AArgs, environment);
}

TLocalServer::~TLocalServer()
{
    Stop();
}

void TLocalServer::StartProcess(const QString &AScript, const QStringList &AArgs,
                                const QProcessEnvironment &AEnvironment)
{
    FProcess = std::make_unique<QProcess>();
    FProcess->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    FProcess->setProcessEnvironment(AEnvironment);
    FProcess->start(QStringLiteral("/usr/bin/python3"), QStringList{AScript} + AArgs);
    // Certificate generation may take a few seconds before the port appears.
    if (!FProcess->waitForStarted(10000))
        return;
    while (!FProcess->canReadLine() && FProcess->waitForReadyRead(30000)) {
    }
    FPort = FProcess->readLine().trimmed().toInt();
}

void TLocalServer::Stop()
{
    if (FForked)
        FForked->Stop();
    if (!FProcess || FProcess->state() == QProcess::NotRunning)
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
