#pragma once
// The work of login runs, done on the thread pool: posting a login to a
// platform server (by login data or by an authorisation code of the member
// account), logging in the member through the console application, logging
// out, and handing a server's session cookies to the main process. Every
// run ends through its login state; no exception leaves a task.

#include "OrviLoginIntfs.h"
#include "spInterfacedObject.h"

#include <KypBaseApp.h>

#include <memory>

class TOrviMultiPartParamList;
class TOrviOpenAPIAppCenter;

class TOrviLoginTask : public TspInterfacedObject,
                       public OrviThreadIntfs::IThreadTask,
                       public OrviThreadIntfs::ITaskErrorHandler
{
public:
    TOrviLoginTask(IOrviAppInfoSupport &AApp, const TspRef<IOrviLoginInfoSupport> &ALoginInfo);

    // An escaped failure still ends the run.
    void OnTaskError(const QString &AClassName, const QString &AMessage) override;

protected:
    TspRef<IOrviAppInfoSupport> FLoginAPP;
    TspRef<IOrviLoginInfoSupport> FLoginInfo;
    // The run this task ends.
    const std::uint64_t FRun;
};

// Posts the parameters to the login address and turns the answer into the
// session cookies of the app, or the error into a result code.
class TOrviBaseAppLoginTask : public TOrviLoginTask
{
public:
    TOrviBaseAppLoginTask(IOrviAppInfoSupport &AApp, const TspRef<IOrviLoginInfoSupport> &ALoginInfo,
                          const QString &ALoginUrl);

    void Execute() override;

protected:
    // None ends the task; the run was then ended already.
    virtual std::unique_ptr<TOrviMultiPartParamList> BuildParams() = 0;
    void DoLoginSuccess(const QString &ADomain, const QString &APath, const QString &AToken,
                        const plat::JsonPtr &AAnswer);

    QString FLoginUrl;

private:
    void TakeAnswer(const QString &AText);
    void RaiseException();
    void RaiseErrorBody(std::int32_t AStatus, const QString &ABody);
    // The answer's domain, or empty when it may not hold this server's session.
    QString CheckedDomain(const plat::JsonPtr &AAnswer);
};

class TOrviAppLoginTask : public TOrviBaseAppLoginTask
{
public:
    TOrviAppLoginTask(IOrviAppInfoSupport &AApp, const TspRef<IOrviLoginInfoSupport> &ALoginInfo,
                      const QString &ALoginUrl, const QString &ALoginData);

protected:
    std::unique_ptr<TOrviMultiPartParamList> BuildParams() override;

private:
    QString FLoginData;
};

class TOrviAppOAuthLoginTask : public TOrviBaseAppLoginTask
{
public:
    using TOrviBaseAppLoginTask::TOrviBaseAppLoginTask;

protected:
    // An authorisation code of the member account for the state's open
    // app id; without one the run ends with 5010 and the reason.
    std::unique_ptr<TOrviMultiPartParamList> BuildParams() override;
};

// Sends the logout with the session cookies (failures ignored) and ends the
// run at 0. A pool that drops it unrun runs it through Cancel, so the run
// still ends.
class TOrviAppLogoutTask : public TspInterfacedObject,
                           public OrviThreadIntfs::IThreadTask,
                           public OrviThreadIntfs::ICancelableTask
{
public:
    TOrviAppLogoutTask(const QString &AUrl, const TspRef<IOrviLoginInfoSupport> &ALoginInfo);

    void Execute() override;
    void Cancel() override { Execute(); }

protected:
    virtual void DoLogout();

    QString FUrl;
    TspRef<IOrviLoginInfoSupport> FLoginInfo;
    const std::uint64_t FRun;
};

// The member logs in through the console application of the app centre.
class TOrviVipLoginTask : public TOrviLoginTask, public IKypLoginObserver
{
public:
    TOrviVipLoginTask(IOrviAppInfoSupport &AApp, const TspRef<IOrviLoginInfoSupport> &ALoginInfo,
                      TOrviOpenAPIAppCenter &ACenter, const QString &ALoginData, const QString &ALogoutURL);

    void Execute() override;
    void ResponseCookies(const TKypHttpDomainCookies &ACookies) override;
    void LoginSucceeded(const TspRef<TKypDataObject> &) override {}

private:
    void DoLogin();

    TOrviOpenAPIAppCenter &FCenter;
    QString FLoginData;
    QString FLogoutURL;
};

class TOrviVipOAuthLoginTask : public TOrviLoginTask
{
public:
    using TOrviLoginTask::TOrviLoginTask;

    void Execute() override;
};

// Logs out both open-API applications and the member console page, and
// stops the message centre.
class TOrviVipLogoutTask : public TOrviAppLogoutTask
{
public:
    TOrviVipLogoutTask(const QString &AUrl, const TspRef<IOrviLoginInfoSupport> &ALoginInfo,
                       TOrviOpenAPIAppCenter &ACenter);

protected:
    void DoLogout() override;

private:
    TOrviOpenAPIAppCenter &FCenter;
};

// Hands every cookie of a server's domain and path to the main process
// (message 1214), which passes them to its child processes.
class TOrviAllCookieTask : public TspInterfacedObject,
                           public OrviThreadIntfs::IThreadTask,
                           public OrviThreadIntfs::ITaskErrorHandler
{
public:
    TOrviAllCookieTask(const QString &ADomain, const QString &APath) : FDomain(ADomain), FPath(APath) {}

    void Execute() override;
    void OnTaskError(const QString &AClassName, const QString &AMessage) override;

private:
    QString FDomain;
    QString FPath;
};

// Sends a GET with the session cookies of the address; failures are
// ignored, as a logout that does not reach the server changes nothing here.
void SendSessionGet(const QString &AUrl);
