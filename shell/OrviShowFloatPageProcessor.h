#pragma once
// Hands the address given to a starting process with " -float" to a browser
// window of the client already running: the address goes into the float
// block, every top-level window hears the float announcement, and the first
// browser window with a session for the address that answers (1192) within
// six one-second waits is told to show it (1193).

#include "OrviMsgReceiver.h"

#include <memory>

class TOrviShowFloatUrl;

class TOrviShowFloatPageProcessor : public TOrviMsgReceiver
{
public:
    static constexpr int Waits = 6;
    static constexpr int WaitMs = 1000;

    TOrviShowFloatPageProcessor();
    ~TOrviShowFloatPageProcessor() override;

    // True when a browser window took the page.
    bool ShowFloatPage(const QString &AUrl);

    void Dispatch(plat::TMessage &AMessage) override;

private:
    std::unique_ptr<TOrviShowFloatUrl> FStore;
    plat::HWND FHanderBroswer = 0;
};
