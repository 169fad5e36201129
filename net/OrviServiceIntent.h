#pragma once
// Service intents: the messages that the client and the local call-centre
// service process exchange. JSON intents travel as WM_COPYDATA (dwData the
// message code, the JSON text as UTF-16, wParam the sender's window); posted
// intents are a bare posted message (wParam the app id, lParam the sender).

#include "OrviBean.h"
#include "OrviMsgReceiver.h"

#include <Window.h>

#include <cstdint>
#include <memory>
#include <vector>

class TOrviServiceIntent : public TOrviItemBean
{
public:
    explicit TOrviServiceIntent(plat::HWND ASender) : FSender(ASender) {}

    // Builds the intent from a received text message of ASender.
    template <class T>
    static std::unique_ptr<T> CreateFromMessage(plat::HWND ASender, const QString &AText)
    {
        auto intent = std::make_unique<T>(ASender);
        intent->ReadFromJsonStr(AText);
        return intent;
    }

    virtual plat::UINT GetMsg() const = 0;
    // Sends with a time-out of 10 s; false when the send failed.
    virtual bool Send(plat::HWND ADest, plat::LRESULT &AMsgResult) const;
    // Raises when the receiver's answer code means failure.
    virtual void CheckResult(std::int32_t ACode) const { (void)ACode; }

    plat::HWND Sender() const { return FSender; }

protected:
    plat::HWND FSender = 0;
};

class TOrviClientIntent : public TOrviServiceIntent
{
public:
    using TOrviServiceIntent::TOrviServiceIntent;

    void UpdateApp(std::int64_t AAppId) { FAppId = AAppId; }
    std::int64_t AppId() const { return FAppId; }

    void ReadFromJson(const plat::JsonPtr &ABeanJo) override;
    plat::JsonPtr SaveToJson() const override;

protected:
    std::int64_t FAppId = 0;
};

class TOrviVoipServiceConnectIntent : public TOrviClientIntent
{
public:
    using TOrviClientIntent::TOrviClientIntent;

    plat::UINT GetMsg() const override { return 1229; }
    // 0 passes; 1 "获取会话信息失败", 2 "登录VoipSDK失败", any other "未知返回值[%d]".
    void CheckResult(std::int32_t ACode) const override;
    void ReadFromJson(const plat::JsonPtr &ABeanJo) override;
    plat::JsonPtr SaveToJson() const override;

    QString FToken;
    QString FUser;
    QString FAccount;
    QString FTempPasswordUrl;
    QString FVoip;
    QString FDomainPath;
};

// Posted: no JSON travels.
class TOrviVoidPostIntent : public TOrviClientIntent
{
public:
    using TOrviClientIntent::TOrviClientIntent;

    // False when the post reached no window, so that the caller reports it.
    bool Send(plat::HWND ADest, plat::LRESULT &AMsgResult) const override;
};

class TOrviClientRegistIntent : public TOrviVoidPostIntent
{
public:
    using TOrviVoidPostIntent::TOrviVoidPostIntent;
    plat::UINT GetMsg() const override { return 1231; }
};

class TOrviRemoveClientRegistIntent : public TOrviVoidPostIntent
{
public:
    using TOrviVoidPostIntent::TOrviVoidPostIntent;
    plat::UINT GetMsg() const override { return 1232; }
};

class TOrviIncomingCallNotice : public TOrviServiceIntent
{
public:
    using TOrviServiceIntent::TOrviServiceIntent;

    plat::UINT GetMsg() const override { return 1234; }
    void ReadFromJson(const plat::JsonPtr &ABeanJo) override;
    plat::JsonPtr SaveToJson() const override;

    QString CallId;
    QString Caller;
    QString NickName;
};

class TOrviAcceptCallIntent : public TOrviVoidPostIntent
{
public:
    using TOrviVoidPostIntent::TOrviVoidPostIntent;
    plat::UINT GetMsg() const override { return 1236; }
};

class TOrviMakeCallIntent : public TOrviClientIntent
{
public:
    using TOrviClientIntent::TOrviClientIntent;

    plat::UINT GetMsg() const override { return 1238; }
    void ReadFromJson(const plat::JsonPtr &ABeanJo) override;
    plat::JsonPtr SaveToJson() const override;

    std::int32_t FCallType = 0;
    QString FNumber;
};

// Sent as JSON like the make-call intent, so that the service learns why
// the call ends (a posted message has no room for the reason).
class TOrviReleaseCallIntent : public TOrviClientIntent
{
public:
    using TOrviClientIntent::TOrviClientIntent;

    plat::UINT GetMsg() const override { return 1240; }
    void ReadFromJson(const plat::JsonPtr &ABeanJo) override;
    plat::JsonPtr SaveToJson() const override;

    std::int32_t FReason = 0;
};

// A window that defers the intents it receives through its own queue, so
// that they are never handled inside the sender's send.
class TOrviIntentApp : public TOrviMsgReceiver
{
public:
    TOrviIntentApp() : TOrviMsgReceiver(TOrviMsgDelivery::ASync) {}
    // Answers for AWindow, which its owner made and frees; the owner hands
    // the window's messages to WndProc.
    explicit TOrviIntentApp(plat::HWND AWindow) : TOrviMsgReceiver(AWindow) {}

    // Keeps the intent and posts ACode to the own window with the intent as
    // lParam.
    void PostIntent(plat::UINT ACode, std::unique_ptr<TOrviServiceIntent> AIntent);
    // Frees the intent; none when it is not kept here.
    void RemoveIntent(const TOrviServiceIntent *AIntent);
    int IntentCount() const { return int(FIntentList.size()); }
    // Whether the intent is one kept here, so that a posted message can be
    // trusted to name it.
    bool HasIntent(const TOrviServiceIntent *AIntent) const;

private:
    std::vector<std::unique_ptr<TOrviServiceIntent>> FIntentList;
};
