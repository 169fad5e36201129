#include "OrviUserFormApp.h"

#include "FileLog.h"
#include "OrviVoipEventArgs.h"

#include "Exception.h"

namespace {

constexpr plat::UINT UserFormAppMsg(plat::UINT AOffset)
{
    return plat::WM_USER + AOffset;
}

} // namespace

void TOrviClientIntentApp::DoStringMessage(plat::UINT ACode, plat::WPARAM AWParam, const QString &AText)
{
    const auto sender = plat::HWND(AWParam);
    if (ACode == UserFormAppMsg(210))
        PostIntent(UserFormAppMsg(211), TOrviServiceIntent::CreateFromMessage<TOrviIncomingCallNotice>(sender, AText));
    else if (ACode == UserFormAppMsg(220))
        PostPush<TOrviAgentStatePush>(UserFormAppMsg(221), sender, AText);
    else if (ACode == UserFormAppMsg(222))
        PostPush<TOrviCMCOperateResult>(UserFormAppMsg(223), sender, AText);
}

template <class TPush>
void TOrviClientIntentApp::PostPush(plat::UINT ACode, plat::HWND ASender, const QString &AText)
{
    std::unique_ptr<TPush> push = TOrviServiceIntent::CreateFromMessage<TPush>(ASender, AText);
    WriteLog(push->GetDisplay(), TLogLevel::Info);
    PostIntent(ACode, std::move(push));
}

void TOrviClientIntentApp::Dispatch(plat::TMessage &AMessage)
{
    switch (AMessage.Msg - plat::WM_USER) {
    case 204:
        return;
    case 209:
        return DoVoipClientUnregisted();
    case 211:
        return HandlePosted<TOrviIncomingCallNotice>(AMessage.LParam, &TOrviClientIntentApp::DoIncomingCall);
    case 219:
        return DoVoipCallSucced();
    case 221:
        return HandlePosted<TOrviAgentStatePush>(AMessage.LParam, &TOrviClientIntentApp::DoAgentStateChanged);
    case 223:
        return HandlePosted<TOrviCMCOperateResult>(AMessage.LParam, &TOrviClientIntentApp::DoCMCOperateResult);
    default:
        TOrviIntentApp::Dispatch(AMessage);
    }
}

template <class TNotice>
void TOrviClientIntentApp::HandlePosted(plat::LPARAM AParam, void (TOrviClientIntentApp::*AHandler)(const TNotice &))
{
    const auto *kept = reinterpret_cast<const TOrviServiceIntent *>(AParam);
    if (!HasIntent(kept))
        return;
    struct TRemove
    {
        TOrviClientIntentApp &App;
        const TOrviServiceIntent *Intent;
        ~TRemove() { App.RemoveIntent(Intent); }
    } remove{*this, kept};
    if (const auto *notice = dynamic_cast<const TNotice *>(kept))
        (this->*AHandler)(*notice);
}

void TOrviUserFormApp::RunEvent(const QString &AEventName, const TOrviEventArgs *AArgs)
{
    if (!FUserFormEventAnalyser)
        return;
    try {
        FUserFormEventAnalyser->ExecuteVoipEvent(AEventName, AArgs);
    } catch (const Exception &e) {
        LogErrorFmt(QStringLiteral("TOrviUserFormApp.%1: %2"), {AEventName, e.Message()});
    } catch (const std::exception &e) {
        LogErrorFmt(QStringLiteral("TOrviUserFormApp.%1: %2"), {AEventName, QString::fromLocal8Bit(e.what())});
    }
}

void TOrviUserFormApp::DoVoipClientUnregisted()
{
    RunEvent(QStringLiteral("onVoipClientUnregiested"));
}

void TOrviUserFormApp::DoIncomingCall(const TOrviIncomingCallNotice &ANotice)
{
    const TOrviVoipIncomingCallEventArgs args(ANotice.CallId, ANotice.Caller, ANotice.NickName);
    RunEvent(QStringLiteral("onVoipIncomingCall"), &args);
}

void TOrviUserFormApp::DoVoipCallSucced()
{
    RunEvent(QStringLiteral("onVoipCallSucced"));
}

void TOrviUserFormApp::DoAgentStateChanged(const TOrviAgentStatePush &ANotice)
{
    const TOrviAgentStateChangedEventArgs args(ANotice.State, ANotice.Result);
    RunEvent(QStringLiteral("onAgentStateChanged"), &args);
}

void TOrviUserFormApp::DoCMCOperateResult(const TOrviCMCOperateResult &ANotice)
{
    const TOrviCMCOperateResultEventArgs args(ANotice.Op, ANotice.Result, ANotice.Error);
    RunEvent(QStringLiteral("OnCMCOperateResult"), &args);
}
