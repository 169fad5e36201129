#include "KypApp.h"

#include "KypBizRequest.h"
#include "KypBizResponseChecker.h"
#include "KypException.h"

#include <spInterfacedObject.h>
#include <spRequestSign.h>

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QIODevice>

namespace KypApp {

const QString LoginJsonField = QStringLiteral("loginJson");

QString RecordPath(const QString &ATemplateName, const QString &AId)
{
    return AId.isEmpty() ? ATemplateName : ATemplateName + u'/' + AId;
}

} // namespace KypApp

TKypApp &TKypApp::Instance()
{
    static const std::unique_ptr<TKypApp> instance(new TKypApp());
    return *instance;
}

std::unique_ptr<TKypApp> TKypApp::Create()
{
    throw EKypSdkException(QStringLiteral("%1 是单例模式对象，不可被实例化。").arg(u"TKypApp"));
}

std::unique_ptr<TKypApp> TKypApp::CreateCopy()
{
    return std::unique_ptr<TKypApp>(new TKypApp());
}

void TKypApp::InitAppUrl(const QString &AUrl, const QString &ALoginUrl)
{
    SetAppUrl(AUrl, ALoginUrl);
}

void TKypApp::Init(const QString &aAppName, const QString &aAppKey, bool AIsAutoLogin, TKypReloginEvent AOnReloginEvent)
{
    {
        std::lock_guard guard(FLock);
        FAppName = aAppName;
        FAppKey = aAppKey;
    }
    InitReloginProc(std::move(AOnReloginEvent));
    SetAutoLogin(AIsAutoLogin);
}

TKypHttpCookieList TKypApp::GetRequestCookieList() const
{
    std::lock_guard guard(FLock);
    return FRequestCookieList;
}

void TKypApp::LoadRequestCookies(const QString &ACookies)
{
    std::lock_guard guard(FLock);
    FRequestCookieList.LoadCookies(ACookies);
}

bool TKypApp::HasLoginInfo() const
{
    std::lock_guard guard(FLock);
    return !FLoginData.isEmpty();
}

QString TKypApp::UserName() const
{
    std::lock_guard guard(FLock);
    return FUserName;
}

void TKypApp::SetAllowSaveCookies(bool AValue)
{
    std::lock_guard guard(FLock);
    FAllowSaveCookies = AValue;
}

void TKypApp::SetOnResponseCookies(TKypOnResponseCookiesEvent AEvent)
{
    std::lock_guard guard(FLock);
    FOnResponseCookies = std::move(AEvent);
}

void TKypApp::SetOnSuccLogin(TKypOnSuccLoginEvent AEvent)
{
    std::lock_guard guard(FLock);
    FOnLoginedEvent = std::move(AEvent);
}

QString TKypApp::BuildLoginData(const QString &aAccount, const QString &APwd, const QString &ADycPwd)
{
    const TspRef<TKypDataObject> data = spNew<TKypDataObject>();
    data->AddRawValue(QStringLiteral("account"), aAccount);
    data->AddRawValue(QStringLiteral("password"), MD5HexUTF8(APwd));
    data->AddRawValue(QStringLiteral("dynPassword"), ADycPwd);
    data->AddRawValue(QStringLiteral("deviceId"), QStringLiteral("0"));
    return data->SaveToJsonStr();
}

TspRef<TKypDataObject> TKypApp::Login(QObject *ACaller, const QString &aAccount, const QString &APwd,
                                      const QString &ADycPwd, IKypLoginObserver *ALoginObserver)
{
    if (IsAutoLogin())
        RememberAccount(aAccount, APwd);
    return LoginByData(ACaller, BuildLoginData(aAccount, APwd, ADycPwd), ALoginObserver);
}

TspRef<TKypDataObject> TKypApp::LoginByData(QObject *ACaller, const QString &ALoginData,
                                            IKypLoginObserver *ALoginObserver)
{
    SetSessionToken(QString());
    const TspRef<TKypRequest> request = CreateRequest(mdPost, LoginUrl());
    request->GetMultiPartParamList().AddTextStreamField(KypApp::LoginJsonField, ALoginData);
    const TspRef<TKypResponse> response = ExecuteRequest(*request);
    if (IsAutoLogin()) {
        std::lock_guard guard(FLock);
        FLoginData = ALoginData;
    }
    HandOnCookies(ACaller, *request, *response, ALoginObserver);
    const TspRef<TKypDataObject> answer = UpdateLoginResponse(ACaller, *response, false);
    if (ALoginObserver)
        ALoginObserver->LoginSucceeded(answer);
    return answer;
}

TspRef<TKypDataObject> TKypApp::LoginBy3rdAuth(QObject *ACaller, const QString &aAuthorizer, const QString &AToken,
                                               IKypLoginObserver *ALoginObserver)
{
    SetSessionToken(QString());
    const TspRef<TKypDataObject> data = spNew<TKypDataObject>();
    data->AddRawValue(QStringLiteral("type"), aAuthorizer);
    data->AddRawValue(QStringLiteral("code"), AToken);
    const TspRef<TKypRequest> request = CreateRequest(mdPost, QStringLiteral("authlogin"));
    request->GetMultiPartParamList().AddTextStreamField(KypApp::LoginJsonField, data->SaveToJsonStr());
    const TspRef<TKypResponse> response = ExecuteRequest(*request);
    HandOnCookies(ACaller, *request, *response, ALoginObserver);
    return UpdateLoginResponse(ACaller, *response, true);
}

// The cookies of a login answer go to the observer and the event.
void TKypApp::HandOnCookies(QObject *ACaller, const TKypRequest &ARequest, TKypResponse &AResponse,
                            IKypLoginObserver *ALoginObserver)
{
    if (!ARequest.AllowGetCookies() || !AResponse.HasCookies())
        return;
    TKypOnResponseCookiesEvent event;
    {
        std::lock_guard guard(FLock);
        event = FOnResponseCookies;
    }
    const TKypHttpDomainCookies &cookies = AResponse.Cookies();
    try {
        if (ALoginObserver)
            ALoginObserver->ResponseCookies(cookies);
        if (event)
            event(ACaller, cookies);
    } catch (const std::exception &) {
        throw EPlainError(QStringLiteral("OpenApi回写Cookies出错"));
    }
}

TspRef<TKypDataObject> TKypApp::UpdateLoginResponse(QObject *ACaller, const TKypResponse &AResponse, bool Is3rdLogin)
{
    const TspRef<TKypFormDataObject> answer = TOAFormDataFactory::CreateFormDataObject(this, QString());
    answer->LoadFromJsonStr(AResponse.ContentDataString());
    const QString token = answer->GetStringValue(QStringLiteral("token"));
    const QString user = answer->GetStringValue(QStringLiteral("user"));
    SetSessionToken(token);
    {
        std::lock_guard guard(FLock);
        FUserName = user;
    }
    if (Is3rdLogin)
        SetAccount(answer->GetStringValue(QStringLiteral("socialAccount")));
    TKypOnSuccLoginEvent event;
    {
        std::lock_guard guard(FLock);
        event = FOnLoginedEvent;
    }
    if (event)
        event(ACaller, answer);
    return answer;
}

TspRef<TKypDataObject> TKypApp::Relogin(IKypLoginObserver *ALoginObserver)
{
    QString data;
    {
        std::lock_guard guard(FLock);
        data = FLoginData;
    }
    if (data.isEmpty())
        RaiseKypError(QStringLiteral("没有登录信息，无法登录"));
    return LoginByData(nullptr, data, ALoginObserver);
}

void TKypApp::ExecuteRelogin(QObject *ACaller, const QString &AMsg, bool &IsRetryAction)
{
    if (IsAutoLogin()) {
        QString data;
        {
            std::lock_guard guard(FLock);
            data = FLoginData;
        }
        if (data.isEmpty())
            RaiseKypError(QStringLiteral("没有登录信息，无法自动登录"));
        LoginByData(ACaller, data, nullptr);
        IsRetryAction = true;
    } else if (const TKypReloginEvent event = ReloginEvent()) {
        event(AMsg, IsRetryAction);
    } else {
        IsRetryAction = false;
    }
}

void TKypApp::Logout()
{
    if (SessionToken().isEmpty())
        return;
    const TspRef<TKypRequest> request = CreateRequest(mdGet, QStringLiteral("logout"));
    ExecuteRequest(*request, {});
}

bool TKypApp::SafeLogout(QString &AErrorMsg)
{
    try {
        Logout();
        ForgetPassword();
        return true;
    } catch (const KypException::EKypException &E) {
        QString detail;
        AErrorMsg = E.GetDetailMsg(detail) ? QStringLiteral("注销时出错:%1, %2").arg(E.Message(), detail)
                                           : QStringLiteral("注销时出错:%1").arg(E.Message());
    } catch (const Exception &E) {
        AErrorMsg = QStringLiteral("注销时出错:%1").arg(E.Message());
    } catch (const std::exception &E) {
        AErrorMsg = QStringLiteral("注销时出错:%1").arg(QString::fromUtf8(E.what()));
    }
    return false;
}

TspRef<TKypFormDataObject> TKypApp::ReadFormDataObject(const QString &ATemplateName, const TKypResponse &AResponse)
{
    const TspRef<TKypFormDataObject> record = TOAFormDataFactory::CreateFormDataObject(this, ATemplateName);
    record->LoadFromJsonStr(AResponse.ContentDataString());
    return record;
}

TspRef<TKypFormDataObject> TKypApp::NewBareFormDataObject(const QString &ATemplateName)
{
    return TOAFormDataFactory::CreateFormDataObject(this, ATemplateName);
}

TspRef<TKypFormDataObject> TKypApp::NewFormDataObject(const QString &ATemplateName)
{
    return GetFormDataObject(ATemplateName, QStringLiteral("new"));
}

TspRef<TKypFormDataObject> TKypApp::GetFormDataObject(const QString &ATemplateName, const QString &AFormId)
{
    const TspRef<TKypRequest> request = CreateRequest(mdGet, KypApp::RecordPath(ATemplateName, AFormId));
    return ReadFormDataObject(ATemplateName, *ExecuteRequest(*request));
}

void TKypApp::SaveFormDataObject(const QString &ATemplateName, const QString &AFormId,
                                 TKypFormDataObject &AFormDataObject)
{
    const TspRef<TKypRequest> request
        = CreateFormRequest(mdPost, KypApp::RecordPath(ATemplateName, AFormId), &AFormDataObject);
    AFormDataObject.LoadFromJsonStr(ExecuteRequest(*request)->ContentDataString());
}

bool TKypApp::DeleteFormDataObject(const QString &ATemplateName, const QString &AFormId)
{
    const TspRef<TKypRequest> request = CreateRequest(mdDelete, ATemplateName + u'/' + AFormId);
    ExecuteRequest(*request);
    return true;
}

TspRef<TKypFormListDataObject> TKypApp::GetFormList(const QString &ATemplateName, const TKypQueryInfo *AQueryInfo)
{
    const TspRef<TKypRequest> request
        = AQueryInfo ? CreateFormRequest(mdPost, ATemplateName, AQueryInfo) : CreateRequest(mdGet, ATemplateName);
    const TspRef<TKypFormListDataObject> list = TOAFormDataFactory::CreatFormListDataObject();
    list->LoadFromJsonStr(ExecuteRequest(*request)->ContentDataString());
    return list;
}

TspRef<TKypFormListDataObject> TKypApp::Query(const QString &ATemplateName, const QString &AFuncInfName,
                                              const TKypQueryInfo *AQueryInfo)
{
    const QString owner = ATemplateName.isEmpty() ? QStringLiteral("global") : ATemplateName;
    const TspRef<TKypRequest> request = CreateRequest(mdPost, owner + u'/' + AFuncInfName + QStringLiteral("/query"));
    request->GetUrlencodedParamList().AddField(QStringLiteral("queryParams"),
                                               AQueryInfo ? AQueryInfo->SaveToJsonStr() : QString());
    const TspRef<TKypFormListDataObject> list = TOAFormDataFactory::CreateQueryDataObject();
    list->LoadFromJsonStr(ExecuteRequest(*request)->ContentDataString());
    return list;
}

TspRef<TKypQueryInfo> TKypApp::CreateQueryInfo(bool IsUserBookmark)
{
    return spNew<TKypQueryInfo>(IsUserBookmark);
}

TspRef<TKypQueryInfo> TKypApp::CreateQueryInfo(const QString &ABookmark)
{
    const TspRef<TKypQueryInfo> query = spNew<TKypQueryInfo>(true);
    query->SetBookmark(ABookmark);
    return query;
}

TspRef<TKypResponse> TKypApp::PostFile(const QString &ATemplateName, const QByteArray &AFileData,
                                       const QString &AContentType, const QString &AFileName)
{
    const TspRef<TKypRequest> request = CreateRequest(mdPost, ATemplateName + QStringLiteral("/file"));
    TKypMultiPartParamList &params = request->GetMultiPartParamList();
    params.AddStreamField(QStringLiteral("file"), AFileData, AContentType, AFileName);
    params.AddTextStreamField(QStringLiteral("fileType"), AContentType);
    return ExecuteRequest(*request);
}

TspRef<TKypFormDataObject> TKypApp::UploadFile(const QString &ATemplateName, const QByteArray &AFileData,
                                               const QString &AContentType, const QString &AFileName)
{
    return ReadFormDataObject(QString(), *PostFile(ATemplateName, AFileData, AContentType, AFileName));
}

TspRef<TKypFormDataObject> TKypApp::UploadFile(const QString &ATemplateName, const QString &AFileName)
{
    QFile file(AFileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EReadError(QStringLiteral("Cannot open file \"%1\". %2").arg(AFileName, file.errorString()));
    const QFileInfo info(AFileName);
    const QString extension = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    return UploadFile(ATemplateName, file.readAll(), extension, info.fileName());
}

QString TKypApp::UploadFile2(const QString &ATemplateName, const QByteArray &AFileData, const QString &AContentType,
                             const QString &AFileName)
{
    return PostFile(ATemplateName, AFileData, AContentType, AFileName)->ContentDataString();
}

void TKypApp::DownloadFile(const QString &ATemplateName, const QString &AFileId, QIODevice &AFileStream)
{
    const TspRef<TKypRequest> request = CreateRequest(mdGet, ATemplateName + QStringLiteral("/file/") + AFileId);
    AFileStream.write(ExecuteRequest(*request)->Content());
}

TspRef<TKypRequest> TKypApp::CreateRequest(TKypRequestMethod AMethod, const QString &APath)
{
    QString name, key;
    TKypHttpCookieList cookies;
    bool allowCookies = false;
    {
        std::lock_guard guard(FLock);
        name = FAppName;
        key = FAppKey;
        cookies = FRequestCookieList;
        allowCookies = FAllowSaveCookies;
    }
    const TspRef<TKypBizRequest> request = spNew<TKypBizRequest>(AMethod, name, key, SessionToken());
    if (cookies.Count() > 0)
        request->GetCookieList().Assign(cookies);
    request->SetAllowGetCookies(allowCookies);
    request->SetActionURL(AppUrl() + APath);
    request->SetUserAgent(UserAgentText.toString());
    return request;
}

TspRef<TKypRequest> TKypApp::CreateFormRequest(TKypRequestMethod AMethod, const QString &APath,
                                               const TKypPersistent *APersistent)
{
    const TspRef<TKypRequest> request = CreateRequest(AMethod, APath);
    request->GetMultiPartParamList().AddTextStreamField(QStringLiteral("formJson"),
                                                        APersistent ? APersistent->SaveToJsonStr() : QString());
    return request;
}

TspRef<TKypResponse> TKypApp::ExecuteRequest(TKypRequest &ARequest)
{
    auto *request = dynamic_cast<TKypBizRequest *>(&ARequest);
    return ExecuteRequest(ARequest, request ? request->CreateChecker(this)
                                            : TspRef<IKypResponseChecker>(spNew<TKypBizResponseChecker>(this)));
}
