/*
 * Opens a notify window whose messages go to Receive(), which unpacks a text notice when the
 * message is one, appends it to FNotices and then gives the handler's answer back as the message's
 * result. Readers get copies taken under FLock, so a test can look on while a run is still
 * sending. The window lives as long as the object, so the recorder must outlive the installation
 * that sends to its handle.
 */
#pragma once
// A notify window for tests: records every install notice with its text and
// answers through a handler the test gives.

#include "InstallNotice.h"

#include <functional>
#include <mutex>
#include <vector>

namespace setuptest {

struct TNotice
{
    plat::UINT Msg = 0;
    plat::WPARAM WParam = 0;
    plat::LPARAM LParam = 0;
    QString Text;
};

class TNoticeRecorder
{
public:
    using THandler = std::function<plat::LRESULT(const TNotice &)>;

    explicit TNoticeRecorder(THandler AHandler = {}) : FHandler(std::move(AHandler))
    {
        FHandle = plat::AllocateHWnd([this](plat::TMessage &m) { m.Result = Receive(m); }, plat::TWindowKind::Link);
    }
    ~TNoticeRecorder() { plat::DeallocateHWnd(FHandle); }
    TNoticeRecorder(const TNoticeRecorder &) = delete;
    TNoticeRecorder &operator=(const TNoticeRecorder &) = delete;

    plat::HWND Handle() const { return FHandle; }

    std::vector<TNotice> Notices() const
    {
        std::lock_guard guard(FLock);
        return FNotices;
    }
    bool Has(plat::UINT AMsg) const
    {
        std::lock_guard guard(FLock);
        return std::any_of(FNotices.begin(), FNotices.end(), [AMsg](const TNotice &n) { return n.Msg == AMsg; });
    }
    std::vector<TNotice> Only(plat::UINT AMsg) const
    {
        std::vector<TNotice> found;
        for (const TNotice &n : Notices())
            if (n.Msg == AMsg)
                found.push_back(n);
        return found;
    }

private:
    plat::LRESULT Receive(const plat::TMessage &m)
    {
        TNotice notice{m.Msg, m.WParam, m.LParam, {}};
        // For a text notice Msg and WParam come from what was unpacked, not from the message that
        // carried it, and LParam becomes 0.
        if (const auto text = ReadInstallText(m))
            notice = {text->Notice, text->WParam, 0, text->Text};
        {
            std::lock_guard guard(FLock);
            FNotices.push_back(notice);
        }
        // FLock is released by now, so a handler may itself call Notices() or Has() without a
        // deadlock. The notice is already recorded when the handler sees it.
        return FHandler ? FHandler(notice) : 0;
    }

    THandler FHandler;
    plat::HWND FHandle = 0;
    mutable std::mutex FLock;
    std::vector<TNotice> FNotices;
};

} // namespace setuptest
