#pragma once
// The open-API client of one server application: its name and key (the key
// only signs requests and never leaves the configuration), the session token
// and cookies of its logged-in user, and the operations the client uses: log
// in (account and password, prepared login data, an outside authoriser's
// code), log in again when the session is gone, log out, read, create, save
// and delete form records, list and query records, upload and download
// files. Every request is a business request checked by the business
// response checker.

#include "KypBaseApp.h"
#include "KypFormDataObject.h"
#include "KypHttpCookies.h"
#include "KypQueryInfo.h"

#include <QtCore/QByteArray>

#include <functional>
#include <memory>

class QIODevice;

using TKypOnResponseCookiesEvent = std::function<void(QObject *ACaller, const TKypHttpDomainCookies &ACookies)>;
using TKypOnSuccLoginEvent = std::function<void(QObject *ACaller, const TspRef<TKypDataObject> &AAnswer)>;

class TKypApp : public TKypBaseApp, public IKypFormEditor
{
public:
    static constexpr QStringView UserAgentText
        = u"Mozilla/5.0 (Windows NT 6.1; WOW64; rv:23.0) Gecko/20100101 quillGrid/";

    // The process-wide application, made on first use.
    static TKypApp &Instance();
    // Raises EKypSdkException "TKypApp 是单例模式对象，不可被实例化。".
    [[noreturn]] static std::unique_ptr<TKypApp> Create();
    // A further application, independent of the process-wide one.
    static std::unique_ptr<TKypApp> CreateCopy();

    // The base address gains a final "/" when it has none.
    void InitAppUrl(const QString &AUrl, const QString &ALoginUrl);
    // Stores name and key; AIsAutoLogin keeps the login data for relogins.
    void Init(const QString &aAppName, const QString &aAppKey, bool AIsAutoLogin,
              TKypReloginEvent AOnReloginEvent = {});
    // A copy; cookies sent with every request.
    TKypHttpCookieList GetRequestCookieList() const;
    // Replaces the request cookies by those of a "name=value;..." text.
    void LoadRequestCookies(const QString &ACookies);
    void UpdateAppSessionToken(const QString &AToken) { SetSessionToken(AToken); }
    QString GetSessionToken() const { return SessionToken(); }
    // Login data is kept (auto-login).
    bool HasLoginInfo() const;
    QString UserName() const;
    void SetAllowSaveCookies(bool AValue);
    void SetOnResponseCookies(TKypOnResponseCookiesEvent AEvent);
    void SetOnSuccLogin(TKypOnSuccLoginEvent AEvent);

    // {"account", "password": upper-case MD5 hex, "dynPassword", "deviceId": "0"}
    static QString BuildLoginData(const QString &aAccount, const QString &APwd, const QString &ADycPwd);
    TspRef<TKypDataObject> Login(QObject *ACaller, const QString &aAccount, const QString &APwd, const QString &ADycPwd,
                                 IKypLoginObserver *ALoginObserver) override;
    TspRef<TKypDataObject> LoginByData(QObject *ACaller, const QString &ALoginData, IKypLoginObserver *ALoginObserver);
    TspRef<TKypDataObject> LoginBy3rdAuth(QObject *ACaller, const QString &aAuthorizer, const QString &AToken,
                                          IKypLoginObserver *ALoginObserver);
    // Raises "没有登录信息，无法登录" without kept login data.
    TspRef<TKypDataObject> Relogin(IKypLoginObserver *ALoginObserver);
    void ExecuteRelogin(QObject *ACaller, const QString &AMsg, bool &IsRetryAction) override;
    // Sent only with a session token, unchecked; the token stays.
    void Logout();
    // False with AErrorMsg "注销时出错:..." when the logout failed.
    bool SafeLogout(QString &AErrorMsg);
    TspRef<TKypDataObject> UpdateLoginResponse(QObject *ACaller, const TKypResponse &AResponse, bool Is3rdLogin);

    TspRef<TKypFormDataObject> NewBareFormDataObject(const QString &ATemplateName);
    TspRef<TKypFormDataObject> NewFormDataObject(const QString &ATemplateName);
    TspRef<TKypFormDataObject> GetFormDataObject(const QString &ATemplateName, const QString &AFormId);
    void SaveFormDataObject(const QString &ATemplateName, const QString &AFormId,
                            TKypFormDataObject &AFormDataObject) override;
    bool DeleteFormDataObject(const QString &ATemplateName, const QString &AFormId) override;
    // Without a query a GET of the template's list.
    TspRef<TKypFormListDataObject> GetFormList(const QString &ATemplateName, const TKypQueryInfo *AQueryInfo);
    // "global/<function>/query" when the template name is empty.
    TspRef<TKypFormListDataObject> Query(const QString &ATemplateName, const QString &AFuncInfName,
                                         const TKypQueryInfo *AQueryInfo);
    static TspRef<TKypQueryInfo> CreateQueryInfo(bool IsUserBookmark);
    static TspRef<TKypQueryInfo> CreateQueryInfo(const QString &ABookmark);

    TspRef<TKypFormDataObject> UploadFile(const QString &ATemplateName, const QByteArray &AFileData,
                                          const QString &AContentType, const QString &AFileName) override;
    // The file's extension (with its dot) is sent as its type.
    TspRef<TKypFormDataObject> UploadFile(const QString &ATemplateName, const QString &AFileName) override;
    QString UploadFile2(const QString &ATemplateName, const QByteArray &AFileData, const QString &AContentType,
                        const QString &AFileName);
    void DownloadFile(const QString &ATemplateName, const QString &AFileId, QIODevice &AFileStream) override;

    TspRef<TKypRequest> CreateRequest(TKypRequestMethod AMethod, const QString &APath) override;
    TspRef<TKypRequest> CreateFormRequest(TKypRequestMethod AMethod, const QString &APath,
                                          const TKypPersistent *APersistent) override;
    using TKypBaseApp::ExecuteRequest;
    // With a checker bound to this application.
    TspRef<TKypResponse> ExecuteRequest(TKypRequest &ARequest);

private:
    TKypApp() = default;

    void HandOnCookies(QObject *ACaller, const TKypRequest &ARequest, TKypResponse &AResponse,
                       IKypLoginObserver *ALoginObserver);
    TspRef<TKypResponse> PostFile(const QString &ATemplateName, const QByteArray &AFileData,
                                  const QString &AContentType, const QString &AFileName);
    TspRef<TKypFormDataObject> ReadFormDataObject(const QString &ATemplateName, const TKypResponse &AResponse);

    QString FAppName;
    QString FAppKey;
    QString FUserName;
    TKypHttpCookieList FRequestCookieList;
    QString FLoginData;
    bool FAllowSaveCookies = false;
    TKypOnResponseCookiesEvent FOnResponseCookies;
    TKypOnSuccLoginEvent FOnLoginedEvent;
};
