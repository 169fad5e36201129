#pragma once
// The per-page receivers of call-centre notices. A notice arrives as a text
// message carrying JSON, becomes an object at once and is handled later
// through the receiver's own window, never inside the sender's send. A
// posted notice is freed after its handler, also when the handler failed;
// a posted message naming no notice of this receiver is ignored.
// Main thread only.

#include "OrviPushItem.h"
#include "OrviServiceIntent.h"

#include <QtCore/QString>

class TOrviEventArgs;

// A view's receiver answers for the view's window (TOrviBizView::
// SetIntentReceiver hands it the window's call-centre messages), so that the
// notices it posts come back through that window.
class TOrviClientIntentApp : public TOrviIntentApp
{
public:
    using TOrviIntentApp::TOrviIntentApp;

    void Dispatch(plat::TMessage &AMessage) override;

protected:
    void DoStringMessage(plat::UINT ACode, plat::WPARAM AWParam, const QString &AText) override;

    virtual void DoVoipClientUnregisted() {}
    virtual void DoIncomingCall(const TOrviIncomingCallNotice &ANotice) { (void)ANotice; }
    virtual void DoVoipCallSucced() {}
    virtual void DoAgentStateChanged(const TOrviAgentStatePush &ANotice) { (void)ANotice; }
    virtual void DoCMCOperateResult(const TOrviCMCOperateResult &ANotice) { (void)ANotice; }

private:
    // Logs the pushed notice and posts it.
    template <class TPush>
    void PostPush(plat::UINT ACode, plat::HWND ASender, const QString &AText);
    template <class TNotice>
    void HandlePosted(plat::LPARAM AParam, void (TOrviClientIntentApp::*AHandler)(const TNotice &));
};

// What runs the form's client events; the client logic provides it.
class IOrviUserFormAppAnalyser
{
public:
    virtual ~IOrviUserFormAppAnalyser() = default;
    // Runs the handlers of the named call-centre event with its arguments
    // (none for the events without).
    virtual void ExecuteVoipEvent(const QString &AEventName, const TOrviEventArgs *AArgs) = 0;
};

// Each notice runs one client event of the form; its errors stay here.
class TOrviUserFormApp : public TOrviClientIntentApp
{
public:
    using TOrviClientIntentApp::TOrviClientIntentApp;

    // Borrowed; none makes every notice do nothing.
    void InitEventAnalyser(IOrviUserFormAppAnalyser *AEventAnalyser) { FUserFormEventAnalyser = AEventAnalyser; }

protected:
    void DoVoipClientUnregisted() override;
    void DoIncomingCall(const TOrviIncomingCallNotice &ANotice) override;
    void DoVoipCallSucced() override;
    void DoAgentStateChanged(const TOrviAgentStatePush &ANotice) override;
    void DoCMCOperateResult(const TOrviCMCOperateResult &ANotice) override;

private:
    void RunEvent(const QString &AEventName, const TOrviEventArgs *AArgs = nullptr);

    IOrviUserFormAppAnalyser *FUserFormEventAnalyser = nullptr;
};
