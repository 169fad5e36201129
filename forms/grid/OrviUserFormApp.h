#pragma once
// The per-page receivers of call-centre notices. A notice arrives as a text
// message carrying JSON, becomes an object at once and is handled later
// through the receiver's own window, never inside the sender's send. A
// posted notice is freed after its handler, also when the handler failed;
// a posted message naming no notice of this receiver is ignored.
// Main thread only.

#include "OrviServiceIntent.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

class TOrviAgentStateNotice : public TOrviServiceIntent
{
public:
    using TOrviServiceIntent::TOrviServiceIntent;

    plat::UINT GetMsg() const override { return plat::WM_USER + 220; }
    void ReadFromJson(const plat::JsonPtr &ABeanJo) override;

    QString State;
    QString Code;
};

class TOrviCMCOperateResultNotice : public TOrviServiceIntent
{
public:
    using TOrviServiceIntent::TOrviServiceIntent;

    plat::UINT GetMsg() const override { return plat::WM_USER + 222; }
    void ReadFromJson(const plat::JsonPtr &ABeanJo) override;

    QString OperateType;
    QString Error;
    QString Code;
};

class TOrviClientIntentApp : public TOrviIntentApp
{
public:
    void Dispatch(plat::TMessage &AMessage) override;

protected:
    void DoStringMessage(plat::UINT ACode, plat::WPARAM AWParam, const QString &AText) override;

    virtual void DoVoipClientUnregisted() {}
    virtual void DoIncomingCall(const TOrviIncomingCallNotice &ANotice) { (void)ANotice; }
    virtual void DoVoipCallSucced() {}
    virtual void DoAgentStateChanged(const TOrviAgentStateNotice &ANotice) { (void)ANotice; }
    virtual void DoCMCOperateResult(const TOrviCMCOperateResultNotice &ANotice) { (void)ANotice; }

private:
    template <class TNotice>
    void HandlePosted(plat::LPARAM AParam, void (TOrviClientIntentApp::*AHandler)(const TNotice &));
};

// What runs the form's client events; the client logic provides it.
class IOrviUserFormAppAnalyser
{
public:
    virtual ~IOrviUserFormAppAnalyser() = default;
    // Runs the handlers of the named client event with the given values.
    virtual void ExecuteVoipEvent(const QString &AEventName, const QStringList &AParams) = 0;
};

// Each notice runs one client event of the form; its errors stay here.
class TOrviUserFormApp : public TOrviClientIntentApp
{
public:
    // Borrowed; none makes every notice do nothing.
    void InitEventAnalyser(IOrviUserFormAppAnalyser *AEventAnalyser) { FUserFormEventAnalyser = AEventAnalyser; }

protected:
    void DoVoipClientUnregisted() override;
    void DoIncomingCall(const TOrviIncomingCallNotice &ANotice) override;
    void DoVoipCallSucced() override;
    void DoAgentStateChanged(const TOrviAgentStateNotice &ANotice) override;
    void DoCMCOperateResult(const TOrviCMCOperateResultNotice &ANotice) override;

private:
    void RunEvent(const QString &AEventName, const QStringList &AParams);

    IOrviUserFormAppAnalyser *FUserFormEventAnalyser = nullptr;
};
