#include "OrviUserFormApp.h"

#include "FileLog.h"
#include "JsonNode.h"

#include "Exception.h"

namespace {

constexpr plat::UINT UserFormAppMsg(plat::UINT AOffset)
{
    return plat::WM_USER + AOffset;
}

// Keys of another process are read as texts whatever their JSON type.
QString JsonText(const plat::JsonPtr &AJo, const QString &AKey)
{
    return AJo ? AJo->GetString(AKey) : QString();
}

} // namespace

void TOrviAgentStateNotice::ReadFromJson(const plat::JsonPtr &ABeanJo)
{
    State = JsonText(ABeanJo, QStringLiteral("state"));
    Code = JsonText(ABeanJo, QStringLiteral("code"));
}

void TOrviCMCOperateResultNotice::ReadFromJson(const plat::JsonPtr &ABeanJo)
{
    OperateType = JsonText(ABeanJo, QStringLiteral("operateType"));
    Error = JsonText(ABeanJo, QStringLiteral("error"));
    Code = JsonText(ABeanJo, QStringLiteral("code"));
}

void TOrviClientIntentApp::DoStringMessage(plat::UINT ACode, plat::WPARAM AWParam, const QString &AText)
{
    const auto sender = plat::HWND(AWParam);
    if (ACode == UserFormAppMsg(210))
        PostIntent(UserFormAppMsg(211), TOrviServiceIntent::CreateFromMessage<TOrviIncomingCallNotice>(sender, AText));
    else if (ACode == UserFormAppMsg(220))
        PostIntent(UserFormAppMsg(221), TOrviServiceIntent::CreateFromMessage<TOrviAgentStateNotice>(sender, AText));
    else if (ACode == UserFormAppMsg(222))
        PostIntent(UserFormAppMsg(223), TOrviServiceIntent::CreateFromMessage<TOrviCMCOperateResultNotice>(sender, AText));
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
        return HandlePosted<TOrviAgentStateNotice>(AMessage.LParam, &TOrviClientIntentApp::DoAgentStateChanged);
    case 223:
        return HandlePosted<TOrviCMCOperateResultNotice>(AMessage.LParam, &TOrviClientIntentApp::DoCMCOperateResult);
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

void TOrviUserFormApp::RunEvent(const QString &AEventName, const QStringList &AParams)
{
    if (!FUserFormEventAnalyser)
        return;
    try {
        FUserFormEventAnalyser->ExecuteVoipEvent(AEventName, AParams);
    } catch (const Exception &e) {
        LogErrorFmt(QStringLiteral("TOrviUserFormApp.%1: %2"), {AEventName, e.Message()});
    } catch (const std::exception &e) {
        LogErrorFmt(QStringLiteral("TOrviUserFormApp.%1: %2"), {AEventName, QString::fromLocal8Bit(e.what())});
    }
}

void TOrviUserFormApp::DoVoipClientUnregisted()
{
    RunEvent(QStringLiteral("onVoipClientUnregiested"), {});
}

void TOrviUserFormApp::DoIncomingCall(const TOrviIncomingCallNotice &ANotice)
{
    RunEvent(QStringLiteral("onVoipIncomingCall"), {ANotice.CallId, ANotice.NickName, ANotice.Caller});
}

void TOrviUserFormApp::DoVoipCallSucced()
{
    RunEvent(QStringLiteral("onVoipCallSucced"), {});
}

void TOrviUserFormApp::DoAgentStateChanged(const TOrviAgentStateNotice &ANotice)
{
    RunEvent(QStringLiteral("onAgentStateChanged"), {ANotice.State, ANotice.Code});
}

void TOrviUserFormApp::DoCMCOperateResult(const TOrviCMCOperateResultNotice &ANotice)
{
    RunEvent(QStringLiteral("OnCMCOperateResult"), {ANotice.OperateType, ANotice.Error, ANotice.Code});
}
