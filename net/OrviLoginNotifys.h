#pragma once
// Waiting parties of login runs, and the login services through which views
// and web pages of any process start logins in the main process.

#include "OrviLoginIntfs.h"
#include "spInterfacedObject.h"

#include <OrviCookieHook.h>
#include <Window.h>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

// The result code of a wait or a login service that ran out of time.
inline constexpr std::int32_t LoginTimeoutCode = 5008;
// How long a pool thread waits for a run that needs another pool thread.
inline constexpr int LoginWaitLimitMs = 30000;

// Window messages of logins through the main process.
inline constexpr plat::UINT WM_ORVI_VIP_LOGIN = 1251;
inline constexpr plat::UINT WM_ORVI_VIP_LOGOUT = 1252;
inline constexpr plat::UINT WM_ORVI_VIP_RELOGIN = 1253;
inline constexpr plat::UINT WM_ORVI_VIP_STATE = 1254;
inline constexpr plat::UINT WM_ORVI_APP_LOGIN = 1255;
inline constexpr plat::UINT WM_ORVI_APP_LOGOUT = 1256;
inline constexpr plat::UINT WM_ORVI_APP_RELOGIN = 1257;
inline constexpr plat::UINT WM_ORVI_APP_OAUTH_LOGIN = 1259;
inline constexpr plat::UINT WM_ORVI_LOGIN_RESULT = 1260;

// Lets a thread block until the run it waits for has ended.
class TOrviLoginNotify : public TspInterfacedObject, public IOrviLoginNotify
{
public:
    void OnLoginResult(const TspRef<IOrviLoginInfo> &AInfo, const QString &ARedirect) override;
    // Blocks until the result has arrived, then gives its state code; after
    // ALimitMs without a result, LoginTimeoutCode.
    std::int32_t GetErrorCode(int ALimitMs);

private:
    std::mutex FLock;
    std::condition_variable FEvent;
    bool FSet = false;
    std::int32_t FErrorCode = LoginNone;
};

// Sends the result of a run as JSON (WM_COPYDATA 1260) to a window of any
// process.
class TOrviLoginNotifyProxy : public TspInterfacedObject, public IOrviLoginNotify
{
public:
    explicit TOrviLoginNotifyProxy(plat::HWND AHandle) : FHandle(AHandle) {}

    void OnLoginResult(const TspRef<IOrviLoginInfo> &AInfo, const QString &ARedirect) override;

private:
    plat::HWND FHandle;
};

class IOrviLoginService : public virtual IInterface
{
public:
    // Time-outs in milliseconds; 0 and -1 wait without limit.
    virtual void Login(const QString &AURL, const QString &ALoginData, const QString &APassword,
                       int ATimeout) = 0;
    virtual void OAuthLogin(const QString &AURL, const QString &AOpenAppID, int ATimeout) = 0;
    virtual void Relogin(const QString &AURL, int ATimeout) = 0;
    virtual void Logout(const QString &AURL, int ATimeout) = 0;
    // Ends the service: a result not yet delivered never will be.
    virtual void Close() = 0;
};

using TOrviLoginCallback = std::function<void(const plat::JsonPtr &AResult)>;

// Sends a login request to the main window and hands the JSON result to its
// callback once, on the thread that made the service. The service has a
// hidden window of its own, which receives the result; an app login is
// delivered only once its session cookie is in the store.
class TOrviCustomLoginAPP : public TspInterfacedObject, public IOrviLoginService
{
public:
    explicit TOrviCustomLoginAPP(TOrviLoginCallback ACallback);
    // A callback still pending receives {"code": 0}.
    ~TOrviCustomLoginAPP() override;

    void Close() override;
    plat::HWND Handle() const { return FHandle; }

protected:
    virtual QString ClassName() const = 0;
    // Sends the JSON request to the main window from a pool thread.
    void SendRequest(plat::UINT AMessage, const plat::JsonPtr &APayload);
    void PostRequest(plat::UINT AMessage);
    void StartTimer(int ATimeout);
    void PostDeliver();
    void AllowDelivery();
    void WatchCookies(const QString &AURL);

private:
    class TCookieMonitor;

    void WndProc(plat::TMessage &AMessage);
    void TakeResult(const plat::COPYDATASTRUCT &AData);
    void Deliver();
    void TimedOut();
    void OnCookieChanged(const QString &AURL, const QString &ACookies);
    bool TokenStored() const;

    plat::HWND FHandle = 0;
    mutable std::mutex FLock;
    plat::JsonPtr FInfo;
    TOrviLoginCallback FNotify;
    bool FSetCookie = false;
    QString FServiceURL;
    TspRef<TCookieMonitor> FMonitor;
};

// Logins to platform servers (1255 to 1259).
class TOrviLoginAPP : public TOrviCustomLoginAPP
{
public:
    using TOrviCustomLoginAPP::TOrviCustomLoginAPP;

    void Login(const QString &AURL, const QString &ALoginData, const QString &APassword, int ATimeout) override;
    void OAuthLogin(const QString &AURL, const QString &AOpenAppID, int ATimeout) override;
    void Relogin(const QString &AURL, int ATimeout) override;
    void Logout(const QString &AURL, int ATimeout) override;

protected:
    QString ClassName() const override { return QStringLiteral("TOrviLoginAPP"); }

private:
    // A payload without address "S" delivers nothing.
    void Send(plat::UINT AMessage, const plat::JsonPtr &APayload, int ATimeout);
};

// The member login (1251 to 1253).
class TOrviLoginVIP : public TOrviCustomLoginAPP
{
public:
    using TOrviCustomLoginAPP::TOrviCustomLoginAPP;

    void Login(const QString &AURL, const QString &ALoginData, const QString &APassword, int ATimeout) override;
    void OAuthLogin(const QString &AURL, const QString &AOpenAppID, int ATimeout) override;
    void Relogin(const QString &AURL, int ATimeout) override;
    void Logout(const QString &AURL, int ATimeout) override;

protected:
    QString ClassName() const override { return QStringLiteral("TOrviLoginVIP"); }
};
