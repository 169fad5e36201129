#pragma once
// Runs a Python peer from testing/servers/ for the length of a test: the peer
// listens on 127.0.0.1, prints its port on its first line, and stops when its
// standard input closes. Peers are forked by one Python process per test
// program, which has their modules imported (ForkedPeer.h), or started as
// processes of their own where it cannot fork.

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

class QProcess;
class QProcessEnvironment;

namespace quilltest {

class TForkedPeer;

class TLocalServer
{
public:
    // AScript is a file name in testing/servers/.
    explicit TLocalServer(const QString &AScript, const QStringList &AArgs = {});
    ~TLocalServer();
    TLocalServer(const TLocalServer &) = delete;
    TLocalServer &operator=(const TLocalServer &) = delete;

    // 0 when the peer did not start or printed no port.
    int Port() const { return FPort; }
    // "http://127.0.0.1:<port>" with the given scheme.
    QString BaseURL(const QString &AScheme = QStringLiteral("http")) const;
    // Ends the peer as its end does (its input closed, else killed); the
    // port then refuses connections.
    void Stop();

private:
    void StartProcess(const QString &AScript, const QStringList &AArgs, const QProcessEnvironment &AEnvironment);

    std::unique_ptr<TForkedPeer> FForked;
    std::unique_ptr<QProcess> FProcess;
    int FPort = 0;
};

} // namespace quilltest
