#pragma once
// A Python peer forked by the test program's zygote (testing/servers/zygote.py)
// instead of started as a process of its own: the zygote has imported the
// peer's modules once, so a fresh peer costs a fork. The peer's standard
// input and output are one end of a socket pair whose other end this object
// holds; the peer stops when its input closes, as a started one does.
//
// The zygote starts on the first fork and ends when the test program does
// (its end of the control socket closes); the peers it forked end with it.
// Forks from several threads are served one after the other.

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <sys/types.h>

#include <memory>

class QProcessEnvironment;

namespace quilltest {

class TForkedPeer
{
public:
    // The peer running the script at AScriptPath with AArgs in the current
    // folder and AEnvironment, or null where no zygote could fork one.
    static std::unique_ptr<TForkedPeer> Fork(const QString &AScriptPath, const QStringList &AArgs,
                                             const QProcessEnvironment &AEnvironment);
    TForkedPeer(int AChannel, pid_t APid) : FChannel(AChannel), FPid(APid) {}
    ~TForkedPeer();
    TForkedPeer(const TForkedPeer &) = delete;
    TForkedPeer &operator=(const TForkedPeer &) = delete;

    // The number on the peer's first line of output; 0 when it printed none
    // before it ended or within 30 seconds.
    int ReadPort() const;
    // Closes the peer's input and waits until it has ended (killed after 5
    // seconds); its port then refuses connections.
    void Stop();

private:
    int FChannel;
    pid_t FPid;
};

} // namespace quilltest
