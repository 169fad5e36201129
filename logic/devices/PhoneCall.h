#pragma once
// The process's telephone on top of the softphone library (CCPAppClient.h):
// the agent's login, the current call and its state, the library's
// callbacks as typed events, and library codes as exceptions with the
// texts of TOrviPhoneCallErrorDictionary.
//
// Threads: the operations and the events belong to the main thread. The
// library calls back on its own threads; a callback updates the state
// fields (atomic, the call id under a lock) and then hands its event to the
// main thread, waiting for it at most 5 s: a library that calls back while
// the main thread is inside it cannot dead-lock, and an event the main
// thread did not take in that time is dropped. Logged-out callbacks start
// one logout trigger thread at a time, which delivers OnLogout in the same
// way.
//
// State: psOffline until the library reports a connection; psIdle between
// calls; an outgoing call passes psCalling and psAlerting; an answered call
// is psCallOn, a held one psCallPaused; a release or a failed call returns
// to psIdle; a connect error or a logout to psOffline.

#include "Exception.h"
#include "PhoneCallTypes.h"

#include <QtCore/QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>


class EPhoneCallError : public Exception
{
public:
    using Exception::Exception;
};

class EPhoneCallSDKError : public EPhoneCallError
{
public:
    EPhoneCallSDKError(const QString &AMessage, std::int32_t AErrorCode)
        : EPhoneCallError(AMessage), ErrorCode(AErrorCode)
    {
    }

    std::int32_t ErrorCode;
};

// The library's codes and their texts; a code it does not hold reads
// "未定义(code:<code>)".
class TOrviPhoneCallErrorDictionary
{
public:
    static QString GetErrorText(std::int32_t ACode);
};

class TPhoneCall
{
public:
    // Raises "单例类，不能直接实例化。": the telephone is Instance.
    TPhoneCall();
    ~TPhoneCall();
    TPhoneCall(const TPhoneCall &) = delete;
    TPhoneCall &operator=(const TPhoneCall &) = delete;

    // Made on first use: the library's log level 0, then its callbacks; a
    // failing code raises EPhoneCallSDKError "设置日志级别失败。" or "初始化失败。"
    // followed by the code in double quotes, a blank and its text. Freed
    // when the application goes.
    static TPhoneCall &Instance();
    // For a non-zero code raises EPhoneCallSDKError "(<code>) <text>".
    static void RaiseSDKError(std::int32_t AErrorCode);
    // The call time from the answered to the released tick count (32-bit
    // milliseconds, wrapping) as hours, minutes, whole seconds and a time of
    // day; 0 when the call was not answered (AAnswered 0).
    static double CallTimeOf(std::uint32_t AAnswered, std::uint32_t AReleased, std::int32_t &AHours,
                             std::int32_t &AMinutes, std::int32_t &ASeconds);

    QString VoipId;
    QString PswdXML;
    std::atomic<std::int32_t> LogoutTriggerDelay{0};

    std::function<void()> OnConnected;
    std::function<void(std::int32_t AErrorCode, const QString &AError)> OnConnectError;
    std::function<void(const QString &AText)> OnLog;
    std::function<void(TPhoneCallType ACallType, const QString &ACallId, const QString &ACaller,
                       const QString &ANickName)>
        OnCallIncoming;
    std::function<void(const QString &ACallId)> OnCallProceeding;
    std::function<void(const QString &ACallId)> OnCallAlerting;
    std::function<void(const QString &ACallId)> OnCallAnswered;
    std::function<void(const QString &ACallId, std::int32_t AErrorCode, const QString &AError)> OnCallFailed;
    std::function<void(const QString &ACallId, TCallPausedType APauseType)> OnCallPaused;
    std::function<void(const QString &ACallId)> OnCallReleased;
    std::function<void(const QString &ACallId, char ADtmf)> OnCallDtmfReceived;
    std::function<void(const QString &ACallId)> OnCallResumed;
    std::function<void()> OnLogout;
    std::function<void(const QString &AMsgId, const QString &ATime, std::int32_t AStatus)> OnMessageSendReport;
    std::function<void(const QString &ASender, const QString &AReceiver, const QString &ASendTime,
                       const QString &AMsgId, const QString &AMessage, const QString &AUserData)>
        OnTextMessageReceived;

    TPhoneState State() const { return FState; }
    QString CalledId() const;
    bool Logined() const { return FLogined; }
    // Logined, or a logout under way.
    bool IsLogined() const;

    // The operations answering a boolean hand the library's code back in
    // AErrorCode (0 when the library was not called); true when it is 0.
    // Refused while a login or logout is pending or already logged in.
    bool Login(std::int32_t &AErrorCode);
    // Refused while a login or logout is pending.
    bool Logout(std::int32_t &AErrorCode);
    std::int32_t CheckOnline();
    // Only when idle: true when the library gave a call id. Offline raises
    // EPhoneCallError "请先连接到通讯服务器", in a call "当前账号正在通话中，请结束通话后再拨号".
    bool MakeCall(TPhoneCallType ACallType, const QString &ACallNumber);
    bool AcceptCall(std::int32_t &AErrorCode);
    // On success the given call becomes the current one.
    bool AcceptCall(const QString &ACallID, TPhoneCallType ACallType, std::int32_t &AErrorCode);
    bool RejectCall(std::int32_t &AErrorCode);
    bool RejectCall(const QString &ACallID, std::int32_t &AErrorCode);
    // Reason 3 while the other side rings, else 0.
    bool ReleaseCall(std::int32_t &AErrorCode);
    bool PauseCall(std::int32_t &AErrorCode);
    bool ResumeCall(std::int32_t &AErrorCode);
    bool TransferCall(const QString &aAnotherCallId, std::int32_t &AErrorCode);
    // The message id.
    QString SendText(const QString &AReciver, const QString &AText, const QString &AUserData);
    const QString &SelfName() const { return FSelfName; }
    // A new name goes to the library first; a failing code raises as
    // Instance does, with "设置昵称".
    void SetSelfName(const QString &AValue);
    // CallTimeOf the current call, up to now while it lasts.
    double GetCallTime(std::int32_t &AHours, std::int32_t &AMinutes, std::int32_t &ASeconds) const;
    void ResetCallTime();
    void UninitSDK();

private:
    struct TCallbacks;
    friend struct TCallbacks;
    struct TPrivate
    {
    };

    explicit TPhoneCall(TPrivate);
    // Runs AEvent on the main thread, waiting at most 5 s.
    static void Deliver(const std::function<void()> &AEvent);
    static std::uint32_t TickCount();
    void SetCallingId(const QString &ACallId);
    void SetCurrentCall(const QString &ACallId, std::int32_t ACallType);
    static bool Answer(std::int32_t ACode, std::int32_t &AErrorCode);
    // Marks the step pending while the library is asked; a refusal or a
    // failing binding ends it again.
    bool RunLoginStep(TPhoneLoginState AStep, const std::function<std::int32_t()> &ACall, std::int32_t &AErrorCode);
    void StartLogoutTrigger();
    void RunLogoutTrigger();

    mutable std::mutex FCallLock;
    QString FCallingId;
    std::atomic<std::int32_t> FCallingType{pctVoice};
    std::atomic<TPhoneState> FState{psOffline};
    std::atomic<TPhoneLoginState> FLoginState{plsNone};
    std::atomic<std::uint32_t> FCallAnsweredTime{0};
    std::atomic<std::uint32_t> FCallReleasedTime{0};
    std::atomic<bool> FLogined{false};
    QString FSelfName;

    std::mutex FTriggerLock;
    std::condition_variable FTriggerStop;
    std::thread FLogoutTrigger;
    std::atomic<bool> FLogoutTriggerRunning{false};
    bool FStopping = false;
};
