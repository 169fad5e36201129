#pragma once
// The data interface runs that the local platform server holds unanswered
// (testing/platform_server/held_queries.py), as a test arms and watches
// them, and a main-loop timer that lets them go.

#include "PlatformServer.h"

#include <QtCore/QTimer>

namespace quilltest {

class THeldQueries
{
public:
    explicit THeldQueries(const TPlatformServer &AServer) : FServer(AServer) {}

    // The next ACount runs are held until released or closed by the client.
    void Hold(int ACount) const { FServer.Get(QStringLiteral("/_test/heldqueries?hold=%1").arg(ACount)); }
    void Release() const { FServer.Get(QStringLiteral("/_test/heldqueries?release=1")); }
    // Runs held since the reset, those whose client closed the connection
    // while held, and those held now.
    int Held() const { return Count("held"); }
    int Closed() const { return Count("closed"); }
    int Waiting() const { return Count("waiting"); }
    // Whether the client closed every run the server held, and none is held
    // now; true too when no run went out.
    bool AllClosed() const
    {
        const auto state = FServer.Get(QStringLiteral("/_test/heldqueries"));
        return state->GetInteger(QStringLiteral("waiting")) == 0 &&
               state->GetInteger(QStringLiteral("closed")) == state->GetInteger(QStringLiteral("held"));
    }

private:
    int Count(const char *AName) const
    {
        return int(FServer.Get(QStringLiteral("/_test/heldqueries"))->GetInteger(QString::fromLatin1(AName)));
    }

    const TPlatformServer &FServer;
};

// Ticks on the main loop and, once the server holds a run, lets it go: a
// client that blocked its loop while waiting would never get the answer.
class TReleasingTimer
{
public:
    explicit TReleasingTimer(const THeldQueries &AHeld) : FHeld(AHeld)
    {
        QObject::connect(&FTimer, &QTimer::timeout, [this] { Tick(); });
        FTimer.start(10);
    }

    // Whether a tick came while the server held a run.
    bool Released() const { return FReleased; }

private:
    void Tick()
    {
        if (FReleased || FHeld.Waiting() == 0)
            return;
        FHeld.Release();
        FReleased = true;
    }

    const THeldQueries &FHeld;
    QTimer FTimer;
    bool FReleased = false;
};

} // namespace quilltest
