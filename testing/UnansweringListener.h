#pragma once
// A listener on 127.0.0.1 that never accepts: once its accept queue is full
// the system drops further connection requests unanswered, so a client's
// connect hangs until its own time-out.

#include <QtCore/QString>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

namespace quilltest {

class TUnansweringListener
{
public:
    TUnansweringListener()
    {
        FListener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(FListener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
            || ::listen(FListener, 0) != 0
            || ::getsockname(FListener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            return;
        FPort = ntohs(address.sin_port);
        // Fill the queue: these connections complete but are never taken.
        for (int i = 0; i < 2; ++i) {
            const int filler = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            ::connect(filler, reinterpret_cast<sockaddr *>(&address), sizeof address);
            FFillers.push_back(filler);
        }
    }
    ~TUnansweringListener()
    {
        for (const int filler : FFillers)
            ::close(filler);
        ::close(FListener);
    }
    TUnansweringListener(const TUnansweringListener &) = delete;
    TUnansweringListener &operator=(const TUnansweringListener &) = delete;

    // 0 when the listener could not be set up.
    int Port() const { return FPort; }
    QString Url(const QString &APath) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(FPort).arg(APath); }

private:
    int FListener = -1;
    int FPort = 0;
    std::vector<int> FFillers;
};

} // namespace quilltest
