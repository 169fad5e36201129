#pragma once
// A window for tests that records every message reaching its procedure,
// with the thread it ran on, and destroys itself when it goes.

#include "Window.h"

#include <algorithm>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace quilltest {

struct TReceived
{
    plat::TMessage Message;
    std::thread::id Thread;
};

class TWindowRecorder
{
public:
    // `handler` runs after the message is recorded and may set its result.
    explicit TWindowRecorder(std::function<void(plat::TMessage &)> handler = {},
                             plat::TWindowKind kind = plat::TWindowKind::MessageOnly)
        : FHandler(std::move(handler))
    {
        FHandle = plat::AllocateHWnd([this](plat::TMessage &m) { Receive(m); }, kind);
    }
    ~TWindowRecorder() { plat::DeallocateHWnd(FHandle); }

    TWindowRecorder(const TWindowRecorder &) = delete;
    TWindowRecorder &operator=(const TWindowRecorder &) = delete;

    plat::HWND Handle() const { return FHandle; }

    std::vector<TReceived> Received() const
    {
        std::lock_guard guard(FLock);
        return FReceived;
    }

    std::size_t Count(plat::UINT msg) const
    {
        std::lock_guard guard(FLock);
        return std::count_if(FReceived.begin(), FReceived.end(),
                             [msg](const TReceived &r) { return r.Message.Msg == msg; });
    }

private:
    void Receive(plat::TMessage &m)
    {
        {
            std::lock_guard guard(FLock);
            FReceived.push_back({m, std::this_thread::get_id()});
        }
        if (FHandler)
            FHandler(m);
    }

    std::function<void(plat::TMessage &)> FHandler;
    plat::HWND FHandle = 0;
    mutable std::mutex FLock;
    std::vector<TReceived> FReceived;
};

} // namespace quilltest
