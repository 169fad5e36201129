#pragma once
// The JavaScript peers of bench_sheet (bench/sheet/*_peer.js), run by node
// on the packages that `make bench` installs into the build folder
// (QUILL_PEERS_DIR). A peer prints its time in milliseconds; a benchmark
// shows it as "<peer>_ms" and the peer's time over its own as "vs_<peer>",
// or says in its label that the peer could not run, without a ratio.

#include <QtCore/QProcess>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QStandardPaths>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <benchmark/benchmark.h>

#include <string>

// The peer's milliseconds; negative when node, the package or the run failed.
inline double NodePeerMs(const QString &AScript, const QStringList &AArguments)
{
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    if (node.isEmpty())
        return -1;
    QProcess peer;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("NODE_PATH"), QStringLiteral(QUILL_PEERS_DIR "/node_modules"));
    peer.setProcessEnvironment(environment);
    peer.start(node, QStringList{QStringLiteral(QUILL_SOURCE_DIR "/bench/sheet/") + AScript} + AArguments);
    if (!peer.waitForFinished(300000) || peer.exitStatus() != QProcess::NormalExit || peer.exitCode() != 0)
        return -1;
    bool ok = false;
    const double ms = QString::fromUtf8(peer.readAllStandardOutput()).trimmed().toDouble(&ok);
    return ok && ms > 0 ? ms : -1;
}

inline void ReportPeer(benchmark::State &AState, double AOurMs, double APeerMs, const std::string &APeer)
{
    if (APeerMs <= 0) {
        AState.SetLabel("no " + APeer + ": node or the package is missing (make bench installs it)");
        return;
    }
    AState.counters[APeer + "_ms"] = APeerMs;
    AState.counters["vs_" + APeer] = APeerMs / AOurMs;
}
