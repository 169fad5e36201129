#pragma once
// The part of an open-API application that knows its base address, its
// login path and its session, and logs in again when the server says the
// session is gone. Its login state is guarded by one lock, never held while
// a request runs: views use an application on the main thread while login
// tasks use it on pool threads.

#include "KypRequest.h"
#include "KypValue.h"

#include <QtCore/QString>

#include <functional>
#include <mutex>

class QObject;
class TKypPersistent;
class IKypResponseChecker;

// Decides whether to try again after a lost session (AMsg is the server's
// text).
using TKypReloginEvent = std::function<void(const QString &AMsg, bool &IsRetryAction)>;

// Whoever runs a login and wants its by-products.
class IKypLoginObserver
{
public:
    virtual ~IKypLoginObserver() = default;
    virtual void ResponseCookies(const TKypHttpDomainCookies &ACookies) = 0;
    // After a successful login.
    virtual void LoginSucceeded(const TspRef<TKypDataObject> &AAnswer) = 0;
};

class TKypBaseApp
{
public:
    virtual ~TKypBaseApp() = default;
    TKypBaseApp(const TKypBaseApp &) = delete;
    TKypBaseApp &operator=(const TKypBaseApp &) = delete;

    QString SessionToken() const;
    QString AppUrl() const;
    QString Account() const;
    bool IsAutoLogin() const;

    // Runs the request through a new client with AChecker.
    virtual TspRef<TKypResponse> ExecuteRequest(TKypRequest &ARequest, const TspRef<IKypResponseChecker> &AChecker);
    virtual TspRef<TKypRequest> CreateRequest(TKypRequestMethod AMethod, const QString &APath) = 0;
    // CreateRequest with the multipart text part "formJson" holding the
    // object's JSON text ("" without one).
    virtual TspRef<TKypRequest> CreateFormRequest(TKypRequestMethod AMethod, const QString &APath,
                                                  const TKypPersistent *APersistent)
        = 0;
    virtual TspRef<TKypDataObject> Login(QObject *ACaller, const QString &aAccount, const QString &APwd,
                                         const QString &ADycPwd, IKypLoginObserver *ALoginObserver)
        = 0;
    // Logs in with the remembered account (raises "没有帐号信息，无法帐号登录"
    // without one) and asks for the retry.
    virtual void ExecuteRelogin(QObject *ACaller, const QString &AMsg, bool &IsRetryAction);

protected:
    TKypBaseApp() = default;

    // The event given also switches auto-login on.
    void InitReloginProc(TKypReloginEvent AOnReloginEvent);
    void SetAppUrl(const QString &AUrl, const QString &ALoginUrl);
    QString LoginUrl() const;
    void SetSessionToken(const QString &AToken);
    void SetAutoLogin(bool AValue);
    void RememberAccount(const QString &AAccount, const QString &APassword);
    void ForgetPassword();
    void SetAccount(const QString &AAccount);
    TKypReloginEvent ReloginEvent() const;

    mutable std::mutex FLock;

private:
    QString FAppUrl;
    QString FLoginUrl;
    QString FAccount;
    QString FPassword;
    QString FSessionToken;
    bool FIsAutoLogin = false;
    TKypReloginEvent FOnReloginEvent;
};
