#include "EndSignals.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtCore/QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

namespace plat {
namespace {

// The pipe from the signal handler to the event loop: read end, write end.
int gPipe[2] = {-1, -1};
// Owned by the application object.
QPointer<QSocketNotifier> gNotifier;

TEndSignals::THandler &Handler()
{
    static TEndSignals::THandler handler;
    return handler;
}

int SignalNumber(TEndSignal ASignal)
{
    return ASignal == TEndSignal::Interrupt ? SIGINT : SIGTERM;
}

// Async-signal-safe: one byte, the signal's number; a full pipe drops it.
void OnSignal(int ASignal)
{
    const int saved = errno;
    const char number = char(ASignal);
    [[maybe_unused]] const ssize_t written = ::write(gPipe[1], &number, 1);
    errno = saved;
}

void Catch(int ASignal)
{
    struct sigaction action{};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(ASignal, &action, nullptr);
}

bool IsIgnored(int ASignal)
{
    struct sigaction current{};
    return ::sigaction(ASignal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

void ReadSignals()
{
    char number = 0;
    while (::read(gPipe[0], &number, 1) == 1) {
        const TEndSignal signal = number == SIGINT ? TEndSignal::Interrupt : TEndSignal::Terminate;
        if (Handler())
            Handler()(signal);
    }
}

bool OpenPipe()
{
    if (gPipe[0] < 0 && ::pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        gPipe[0] = gPipe[1] = -1;
        return false;
    }
    if (!gNotifier) {
        gNotifier = new QSocketNotifier(gPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
        QObject::connect(gNotifier, &QSocketNotifier::activated, gNotifier, [] { ReadSignals(); });
    }
    return true;
}

} // namespace

bool TEndSignals::Watch(THandler AHandler)
{
    if (!QCoreApplication::instance() || !OpenPipe())
        return false;
    Handler() = std::move(AHandler);
    if (!IsIgnored(SIGINT))
        Catch(SIGINT);
    Catch(SIGTERM);
    return true;
}

void TEndSignals::EndBy(TEndSignal ASignal)
{
    const int number = SignalNumber(ASignal);
    std::signal(number, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, number);
    ::pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(number);
    std::_Exit(128 + number);
}

} // namespace plat
