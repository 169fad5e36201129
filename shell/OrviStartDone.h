#pragma once
// When the client's start is done, its first page shown: what waits for it
// (the member's message centre, the next spare page process) then no longer
// competes with the start. The browser windows pass on their pages' load
// states; the start is done once a load ended and no other began for the
// settle time (a login page goes on to the home page by itself, within it),
// or at the latest at the limit after the object was made, whatever the
// pages do, so that a page that never settles holds nothing back for ever.
// The done function runs once. Main thread.

#include <chrono>
#include <functional>
#include <memory>

class QTimer;

class TOrviStartDone
{
public:
    static constexpr std::chrono::milliseconds DefaultSettle{500};
    static constexpr std::chrono::milliseconds DefaultLimit{15000};

    explicit TOrviStartDone(std::function<void()> ADone, std::chrono::milliseconds ASettle = DefaultSettle,
                            std::chrono::milliseconds ALimit = DefaultLimit);
    ~TOrviStartDone();
    TOrviStartDone(const TOrviStartDone &) = delete;
    TOrviStartDone &operator=(const TOrviStartDone &) = delete;

    // A page's load state as the page messages it: 1 loading, 2 ended.
    void LoadState(int AState);
    bool IsDone() const { return FIsDone; }

private:
    void Finish();

    std::function<void()> FDone;
    std::unique_ptr<QTimer> FSettle;
    std::unique_ptr<QTimer> FLimit;
    bool FIsDone = false;
};
