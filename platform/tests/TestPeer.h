#pragma once
// Another process running this test program in a peer role: the disabled
// test APeerTest, with the test's runtime folder, the given arguments and any
// extra variables in its environment. The peer reads its arguments with PeerArgument() after
// JoinTestRuntime(); its stdout lines come back through ReadLine().

#include <QtCore/QCoreApplication>
#include <QtCore/QProcess>
#include <QtCore/QStringList>

namespace testpeer {

inline constexpr char kRuntimeVariable[] = "QUILLTEST_PEER_RUNTIME";
inline constexpr char kArgumentsVariable[] = "QUILLTEST_PEER_ARGS";

// In the peer: use the runtime folder of the test that started it.
inline void JoinTestRuntime()
{
    qputenv("XDG_RUNTIME_DIR", qgetenv(kRuntimeVariable));
}

inline QStringList PeerArguments()
{
    return qEnvironmentVariable(kArgumentsVariable).split(u'\x1f');
}

class TPeer
{
public:
    TPeer(const char *APeerTest, const QStringList &AArguments, const QProcessEnvironment &AExtra = {})
    {
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert(AExtra);
        environment.insert(kRuntimeVariable, qEnvironmentVariable("XDG_RUNTIME_DIR"));
        environment.insert(kArgumentsVariable, AArguments.join(u'\x1f'));
        FProcess.setProcessEnvironment(environment);
        FProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        FProcess.start(QCoreApplication::applicationFilePath(),
                       {"--gtest_also_run_disabled_tests", QStringLiteral("--gtest_filter=") + APeerTest});
        FProcess.waitForStarted();
    }

    ~TPeer()
    {
        FProcess.closeWriteChannel();
        if (!FProcess.waitForFinished(10000))
            FProcess.kill();
        FProcess.waitForFinished();
    }

    // The next line the peer printed that starts with "PEER ", without it;
    // empty when none came within the time-out.
    QString ReadLine(int ATimeoutMs = 20000)
    {
        for (;;) {
            while (FProcess.canReadLine()) {
                const QByteArray line = FProcess.readLine().trimmed();
                if (line.startsWith("PEER "))
                    return QString::fromUtf8(line.mid(5));
            }
            if (!FProcess.waitForReadyRead(ATimeoutMs))
                return {};
        }
    }

    // Lets a peer that waits for its input end.
    void Finish()
    {
        FProcess.closeWriteChannel();
        FProcess.waitForFinished(10000);
    }

    QProcess &Process() { return FProcess; }

private:
    QProcess FProcess;
};

// In the peer: prints a line the test reads with ReadLine().
inline void Say(const QString &ALine)
{
    std::fputs(("PEER " + ALine + "\n").toUtf8().constData(), stdout);
    std::fflush(stdout);
}

// In the peer: waits until the test closes the peer's input.
inline void WaitForEnd()
{
    char buffer[64];
    while (std::fread(buffer, 1, sizeof buffer, stdin) > 0) {
    }
}

} // namespace testpeer
