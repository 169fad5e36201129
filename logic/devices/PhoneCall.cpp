#include "PhoneCall.h"

#include "CCPAppClient.h"
#include "CodePage.h"
#include "FileLog.h"
#include "MainThreadCall.h"

#include <QtCore/QCoreApplication>

namespace PhoneCallModule {

constexpr std::chrono::milliseconds DeliveryTimeout{5000};
constexpr std::int32_t RejectReason = 3;
constexpr double MSecsPerDay = 86400000.0;

// The telephone the library's callbacks reach; none before it is complete
// and once it is going.
std::atomic<TPhoneCall *> GPhoneCall{nullptr};
std::mutex GInstanceLock;
TPhoneCall *GInstance = nullptr;

QString Text(const char *AText)
{
    return AText ? plat::FromAnsi(QByteArray(AText)) : QString();
}

EPhoneCallSDKError StepError(const QString &ACaption, std::int32_t ACode)
{
    return EPhoneCallSDKError(QStringLiteral("%1失败。\"%2\" %3")
                                  .arg(ACaption)
                                  .arg(ACode)
                                  .arg(TOrviPhoneCallErrorDictionary::GetErrorText(ACode)),
                              ACode);
}

void FreeInstance()
{
    WriteLog(QStringLiteral("PhoneCall.Free"), TLogLevel::Info);
    const std::lock_guard guard(GInstanceLock);
    delete std::exchange(GInstance, nullptr);
}

} // namespace PhoneCallModule

namespace pcm = PhoneCallModule;

// The library's callbacks: each updates the telephone's state on the
// library's thread, then delivers its event on the main thread.
struct TPhoneCall::TCallbacks
{
    // The event runs only when assigned; ABefore runs on the main thread
    // just before it.
    template <class TEvent, class... TArgs>
    static void Raise(TPhoneCall &APhone, TEvent TPhoneCall::*AEvent, std::function<void(TPhoneCall &)> ABefore,
                      TArgs... AArgs)
    {
        TPhoneCall *phone = &APhone;
        Deliver([phone, AEvent, ABefore, AArgs...] {
            if (!(phone->*AEvent))
                return;
            if (ABefore)
                ABefore(*phone);
            (phone->*AEvent)(AArgs...);
        });
    }

    static void Connected()
    {
        TPhoneCall *phone = pcm::GPhoneCall;
        if (!phone)
            return;
        phone->FLogined = true;
        phone->FState = psIdle;
        phone->FLoginState = plsNone;
        Raise(*phone, &TPhoneCall::OnConnected, {});
    }

    static void ConnectError(const TCCPErrorInfo *AError)
    {
        TPhoneCall *phone = pcm::GPhoneCall;
        if (!phone)
            return;
        phone->FState = psOffline;
        phone->FLoginState = plsNone;
        Raise(*phone, &TPhoneCall::OnConnectError, {}, AError ? AError->Code : 0, pcm::Text(AError ? AError->Text : nullptr));
    }

    static void IncomingCall(int ACallType, const char *ACallId, const char *ACaller, const char *ANickName)
    {
        TPhoneCall *phone = pcm::GPhoneCall;
        if (!phone)
            return;
        phone->SetCurrentCall(pcm::Text(ACallId), ACallType);
        phone->ResetCallTime();
        Raise(*phone, &TPhoneCall::OnCallIncoming, {}, TPhoneCallType(ACallType), pcm::Text(ACallId), pcm::Text(ACaller),
              pcm::Text(ANickName));
    }

    // A call's state changes and its times start again.
    template <TPhoneState AState, std::function<void(const QString &)> TPhoneCall::*AEvent>
    static void CallStarts(const char *ACallId)
    {
        TPhoneCall *phone = pcm::GPhoneCall;
        if (!phone)
            return;
        phone->FState = AState;
        phone->ResetCallTime();
        Raise(*phone, AEvent, {}, pcm::Text(ACallId));
    }

    static void CallAnswered(const char *ACallId)
    {
        TPhoneCall *phone = pcm::GPhoneCall;
        if (!phone)
            return;
        phone->FState = psCallOn;
        phone->SetCallingId(pcm::Text(ACallId));
        phone->FCallAnsweredTime = TickCount();
        Raise(*phone, &TPhoneCall::OnCallAnswered, {}, pcm::Text(ACallId));
    }

    static void MakeCallFailed(const char *ACallId, const TCCPErrorInfo *AError)
    {
        TPhoneCall *phone = pcm::GPhoneCall;
        if (!phone)
            return;
        phone->FState = psIdle;
        Raise(*phone, &TPhoneCall::OnCallFailed, [](TPhoneCall &APhone) { APhone.SetCallingId({}); }, pcm::Text(ACallId),
              AError ? AError->Code : 0, pcm::Text(AError ? AError->Text : nullptr));
    }

    template <TCallPausedType AType>
    static void CallPaused(const char *ACallId)
    {
        TPhoneCall *phone = pcm::GPhoneCall;
        if (!phone)
            return;
        phone->FState = psCallPaused;
        Raise(*phone, &TPhoneCall::OnCallPaused, {}, pcm::Text(ACallId), AType);
    }

    static void CallResumed(const char *ACallId)
    {
        TPhoneCall *phone = pcm::GPhoneCall;
        if (!phone)
            return;
        phone->FState = psCallOn;
        Raise(*phone, &TPhoneCall::OnCallResumed, {}, pcm::Text(ACallId));
    }

    static void CallReleased(const char *ACallId)
    {
        TPhoneCall *phone = pcm::GPhoneCall;
        if (!phone)
            return;
        phone->FCallReleasedTime = TickCount();
        Raise(*phone, &TPhoneCall::OnCallReleased,
              [](TPhoneCall &APhone) {
                  APhone.SetCallingId({});
                  APhone.FState = psIdle;
              },
              pcm::Text(ACallId));
        phone->FState = psIdle;
    }

    static void DtmfReceived(const char *ACallId, char ADtmf)
    {
        if (TPhoneCall *phone = pcm::GPhoneCall)
            Raise(*phone, &TPhoneCall::OnCallDtmfReceived, {}, pcm::Text(ACallId), ADtmf);
    }

    static void TextMessageReceived(const char *ASender, const char *AReceiver, const char *ASendTime,
                                    const char *AMsgId, const char *AMessage, const char *AUserData)
    {
        if (TPhoneCall *phone = pcm::GPhoneCall)
            Raise(*phone, &TPhoneCall::OnTextMessageReceived, {}, pcm::Text(ASender), pcm::Text(AReceiver),
                  pcm::Text(ASendTime), pcm::Text(AMsgId), pcm::Text(AMessage), pcm::Text(AUserData));
    }

    static void MessageSendReport(const char *AMsgId, const char *ATime, int AStatus)
    {
        if (TPhoneCall *phone = pcm::GPhoneCall)
            Raise(*phone, &TPhoneCall::OnMessageSendReport, {}, pcm::Text(AMsgId), pcm::Text(ATime), std::int32_t(AStatus));
    }

    static void LogInfo(const char *AText)
    {
        if (TPhoneCall *phone = pcm::GPhoneCall)
            Raise(*phone, &TPhoneCall::OnLog, {}, pcm::Text(AText));
    }

    static void LoggedOut()
    {
        if (TPhoneCall *phone = pcm::GPhoneCall)
            phone->StartLogoutTrigger();
    }

    static constexpr TCCPCallbackInterface Record{
        .Slot0 = nullptr,
        .OnConnected = &Connected,
        .OnConnectError = &ConnectError,
        .OnIncomingCallReceived = &IncomingCall,
        .OnCallProceeding = &CallStarts<psCalling, &TPhoneCall::OnCallProceeding>,
        .OnCallAlerting = &CallStarts<psAlerting, &TPhoneCall::OnCallAlerting>,
        .OnCallAnswered = &CallAnswered,
        .OnMakeCallFailed = &MakeCallFailed,
        .OnCallPaused = &CallPaused<cptLocal>,
        .OnCallPausedByRemote = &CallPaused<cptRemote>,
        .OnCallReleased = &CallReleased,
        .Slot11 = nullptr,
        .OnDtmfReceived = &DtmfReceived,
        .OnTextMessageReceived = &TextMessageReceived,
        .OnMessageSendReport = &MessageSendReport,
        .OnLogInfo = &LogInfo,
        .OnResumed = &CallResumed,
        .Slots17To24 = {},
        .OnLogOut = &LoggedOut,
        .Slots26To32 = {},
    };
};

TPhoneCall::TPhoneCall()
{
    throw EPhoneCallError(QStringLiteral("单例类，不能直接实例化。"));
}

TPhoneCall::TPhoneCall(TPrivate)
{
    TCCPAppClient &library = TCCPAppClient::Instance();
    if (const std::int32_t code = library.CCPsetLogLevel(0))
        throw pcm::StepError(QStringLiteral("设置日志级别"), code);
    if (const std::int32_t code = library.CCPinit(&TCallbacks::Record))
        throw pcm::StepError(QStringLiteral("初始化"), code);
}

TPhoneCall::~TPhoneCall()
{
    pcm::GPhoneCall = nullptr;
    {
        const std::lock_guard guard(FTriggerLock);
        FStopping = true;
    }
    FTriggerStop.notify_all();
    try {
        UninitSDK();
    } catch (const Exception &E) {
        WriteLog(QStringLiteral("PhoneCall: ") + E.Message(), TLogLevel::Warn);
    }
    if (FLogoutTrigger.joinable())
        FLogoutTrigger.join();
}

TPhoneCall &TPhoneCall::Instance()
{
    // The binding is made first, so that it outlives the telephone.
    TCCPAppClient::Instance();
    const std::lock_guard guard(pcm::GInstanceLock);
    if (!pcm::GInstance) {
        pcm::GInstance = new TPhoneCall(TPrivate{});
        pcm::GPhoneCall = pcm::GInstance;
        qAddPostRoutine(&pcm::FreeInstance);
    }
    return *pcm::GInstance;
}

void TPhoneCall::RaiseSDKError(std::int32_t AErrorCode)
{
    if (AErrorCode != 0)
        throw EPhoneCallSDKError(
            QStringLiteral("(%1) %2").arg(AErrorCode).arg(TOrviPhoneCallErrorDictionary::GetErrorText(AErrorCode)),
            AErrorCode);
}

double TPhoneCall::CallTimeOf(std::uint32_t AAnswered, std::uint32_t AReleased, std::int32_t &AHours,
                              std::int32_t &AMinutes, std::int32_t &ASeconds)
{
    const std::uint32_t ms = AAnswered == 0 ? 0 : AReleased - AAnswered;
    AHours = std::int32_t(ms / 3600000);
    AMinutes = std::int32_t(ms % 3600000 / 60000);
    ASeconds = std::int32_t(ms % 60000 / 1000);
    return ms / pcm::MSecsPerDay;
}

void TPhoneCall::Deliver(const std::function<void()> &AEvent)
{
    const auto guarded = [&AEvent] {
        try {
            AEvent();
        } catch (const std::exception &E) {
            WriteLog(QStringLiteral("PhoneCall: an event handler failed: ") + QString::fromLocal8Bit(E.what()),
                     TLogLevel::Error);
        }
    };
    if (!plat::RunOnMainThread(guarded, pcm::DeliveryTimeout))
        WriteLog(QStringLiteral("PhoneCall: an event did not reach the main thread"), TLogLevel::Warn);
}

std::uint32_t TPhoneCall::TickCount()
{
    return std::uint32_t(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

QString TPhoneCall::CalledId() const
{
    const std::lock_guard guard(FCallLock);
    return FCallingId;
}

void TPhoneCall::SetCallingId(const QString &ACallId)
{
    const std::lock_guard guard(FCallLock);
    FCallingId = ACallId;
}

void TPhoneCall::SetCurrentCall(const QString &ACallId, std::int32_t ACallType)
{
    const std::lock_guard guard(FCallLock);
    FCallingId = ACallId;
    FCallingType = ACallType;
}

bool TPhoneCall::Answer(std::int32_t ACode, std::int32_t &AErrorCode)
{
    AErrorCode = ACode;
    return ACode == 0;
}

bool TPhoneCall::IsLogined() const
{
    return FLogined || FLoginState == plsLogouting;
}

bool TPhoneCall::RunLoginStep(TPhoneLoginState AStep, const std::function<std::int32_t()> &ACall,
                              std::int32_t &AErrorCode)
{
    FLoginState = AStep;
    std::int32_t code = -1;
    try {
        code = ACall();
    } catch (...) {
        FLoginState = plsNone;
        throw;
    }
    // A step the library refused may be asked for again.
    if (code != 0)
        FLoginState = plsNone;
    return Answer(code, AErrorCode);
}

bool TPhoneCall::Login(std::int32_t &AErrorCode)
{
    AErrorCode = 0;
    if (FLoginState != plsNone || IsLogined())
        return false;
    return RunLoginStep(
        plsLogining, [this] { return TCCPAppClient::Instance().CCPloginXML(VoipId, PswdXML); }, AErrorCode);
}

bool TPhoneCall::Logout(std::int32_t &AErrorCode)
{
    AErrorCode = 0;
    if (FLoginState != plsNone)
        return false;
    return RunLoginStep(plsLogouting, [] { return TCCPAppClient::Instance().CCPlogout(); }, AErrorCode);
}

std::int32_t TPhoneCall::CheckOnline()
{
    return TCCPAppClient::Instance().CCPisOnline();
}

bool TPhoneCall::MakeCall(TPhoneCallType ACallType, const QString &ACallNumber)
{
    if (FState == psOffline)
        throw EPhoneCallError(QStringLiteral("请先连接到通讯服务器"));
    if (FState != psIdle)
        throw EPhoneCallError(QStringLiteral("当前账号正在通话中，请结束通话后再拨号"));
    const QString callId = TCCPAppClient::Instance().CCPmakeCall(ACallType, ACallNumber);
    SetCallingId(callId);
    if (callId.isEmpty())
        return false;
    // The library's own reports of the call may have come first.
    TPhoneState idle = psIdle;
    FState.compare_exchange_strong(idle, psCalling);
    return true;
}

bool TPhoneCall::AcceptCall(std::int32_t &AErrorCode)
{
    return Answer(TCCPAppClient::Instance().CCPacceptCall(CalledId(), FCallingType), AErrorCode);
}

bool TPhoneCall::AcceptCall(const QString &ACallID, TPhoneCallType ACallType, std::int32_t &AErrorCode)
{
    if (!Answer(TCCPAppClient::Instance().CCPacceptCall(ACallID, ACallType), AErrorCode))
        return false;
    SetCurrentCall(ACallID, ACallType);
    return true;
}

bool TPhoneCall::RejectCall(std::int32_t &AErrorCode)
{
    return RejectCall(CalledId(), AErrorCode);
}

bool TPhoneCall::RejectCall(const QString &ACallID, std::int32_t &AErrorCode)
{
    return Answer(TCCPAppClient::Instance().CCPrejectCall(ACallID, pcm::RejectReason), AErrorCode);
}

bool TPhoneCall::ReleaseCall(std::int32_t &AErrorCode)
{
    const std::int32_t reason = FState == psAlerting ? pcm::RejectReason : 0;
    return Answer(TCCPAppClient::Instance().CCPreleaseCall(CalledId(), reason), AErrorCode);
}

bool TPhoneCall::PauseCall(std::int32_t &AErrorCode)
{
    return Answer(TCCPAppClient::Instance().CCPpauseCall(CalledId()), AErrorCode);
}

bool TPhoneCall::ResumeCall(std::int32_t &AErrorCode)
{
    return Answer(TCCPAppClient::Instance().CCPresumeCall(CalledId()), AErrorCode);
}

bool TPhoneCall::TransferCall(const QString &aAnotherCallId, std::int32_t &AErrorCode)
{
    return Answer(TCCPAppClient::Instance().CCPtransferCall(CalledId(), aAnotherCallId, 0), AErrorCode);
}

QString TPhoneCall::SendText(const QString &AReciver, const QString &AText, const QString &AUserData)
{
    return TCCPAppClient::Instance().CCPsendTextMessage(AReciver, AText, AUserData);
}

void TPhoneCall::SetSelfName(const QString &AValue)
{
    if (AValue == FSelfName)
        return;
    if (const std::int32_t code = TCCPAppClient::Instance().CCPsetSelfName(AValue))
        throw pcm::StepError(QStringLiteral("设置昵称"), code);
    FSelfName = AValue;
}

double TPhoneCall::GetCallTime(std::int32_t &AHours, std::int32_t &AMinutes, std::int32_t &ASeconds) const
{
    const std::uint32_t released = FCallReleasedTime;
    return CallTimeOf(FCallAnsweredTime, released != 0 ? released : TickCount(), AHours, AMinutes, ASeconds);
}

void TPhoneCall::ResetCallTime()
{
    FCallAnsweredTime = 0;
    FCallReleasedTime = 0;
}

void TPhoneCall::UninitSDK()
{
    TCCPAppClient::Instance().CCPunInit();
}

// On the library's thread: a trigger that runs already takes this logout too.
void TPhoneCall::StartLogoutTrigger()
{
    const std::lock_guard guard(FTriggerLock);
    if (FStopping || FLogoutTriggerRunning)
        return;
    FLogoutTriggerRunning = true;
    FLoginState = plsLogouting;
    // The thread of an earlier logout has ended or is about to.
    if (FLogoutTrigger.joinable())
        FLogoutTrigger.join();
    FLogoutTrigger = std::thread([this] { RunLogoutTrigger(); });
}

void TPhoneCall::RunLogoutTrigger()
{
    FLoginState = plsLogouting;
    bool stopping = false;
    {
        std::unique_lock lock(FTriggerLock);
        const std::chrono::milliseconds delay(LogoutTriggerDelay.load());
        if (delay.count() > 0)
            FTriggerStop.wait_for(lock, delay, [this] { return FStopping; });
        stopping = FStopping;
    }
    FState = psOffline;
    FLogined = false;
    FLoginState = plsNone;
    if (!stopping)
        TCallbacks::Raise(*this, &TPhoneCall::OnLogout, {});
    SetCallingId({});
    FLogoutTriggerRunning = false;
}
