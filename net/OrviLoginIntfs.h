#pragma once
// The login model as its tasks, notifies and views see it: the state of one
// login (read side and the operations that end a run) and the waiting party
// that is told once when a run ends.

#include "OrviThreadIntfs.h"
#include "spInterface.h"

#include <QtCore/QString>

#include <cstdint>

// Login state codes that the model itself gives.
inline constexpr std::int32_t LoginRunning = -1;
inline constexpr std::int32_t LoginNone = 0;
inline constexpr std::int32_t LoginDone = 200;

class IOrviLoginInfo : public virtual IInterface
{
public:
    virtual std::int32_t GetErrorCode() = 0;
    virtual QString GetAccount() = 0;
    virtual QString GetLoginData() = 0;
    virtual QString GetToken() = 0;
    virtual QString GetData() = 0;
    virtual QString GetDescription() = 0;
    virtual QString GetDetail() = 0;
    virtual QString GetLoginOutURL() = 0;
    virtual bool IsOAuthLogin() = 0;
};

class IOrviLoginNotify : public virtual IInterface
{
public:
    virtual void OnLoginResult(const TspRef<IOrviLoginInfo> &AInfo, const QString &ARedirect) = 0;
};

// What a login state and its tasks need of the app they belong to.
class IOrviAppInfoSupport : public virtual IInterface
{
public:
    virtual void Logined(const QString &AAccount, const QString &APassword, bool AIsOAuth) = 0;
    virtual void PushTask(const TspRef<OrviThreadIntfs::IThreadTask> &ATask) = 0;
};

class IOrviLoginInfoSupport : public virtual IOrviLoginInfo
{
public:
    virtual QString GetOpenAppID() = 0;
    virtual void UpdateToken(IOrviAppInfoSupport &AApp, const QString &AToken, const QString &ALogoutURL,
                             const QString &AData) = 0;
    virtual void LoginSuccess(IOrviAppInfoSupport &AApp, const QString &AToken, const QString &ALogoutURL,
                              const QString &ARedirect, const QString &AData) = 0;
    virtual void RaiseError(std::int32_t ACode, const QString &ADescription, const QString &ADetail,
                            const QString &ARedirect, const QString &AData) = 0;
};
