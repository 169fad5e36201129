#include "OrviLoginTasks.h"

#include "FileLog.h"
#include "OrviBizContentType.h"
#include "OrviBizRequest.h"
#include "OrviCipher.h"
#include "OrviCookieStore.h"
#include "OrviCopyData.h"
#include "OrviHardwareId.h"
#include "OrviHttpBase.h"
#include "OrviHttpException.h"
#include "OrviMainAppLink.h"
#include "OrviMultiPartParamList.h"
#include "OrviNetResponse.h"
#include "OrviOpenAPIAppCenter.h"
#include "OrviProtocol.h"
#include "spFiles.h"

#include <Exception.h>
#include <KypApp.h>
#include <KypException.h>
#include <Folders.h>

#include <QtCore/QUrl>

#include <array>

namespace OrviLoginTasks {

// Error-body codes of a login answer and the result codes they become.
struct TErrorBodyCode
{
    std::int64_t BodyCode;
    std::int32_t ResultCode;
    QStringView Description;
};

constexpr std::array ErrorBodyCodes{TErrorBodyCode{4, 5103, u"需要动态密码"},
                                    TErrorBodyCode{5, 5104, u"动态密码错误"}};

// The session cookies of a login answer, by answer key.
struct TSessionCookie
{
    QStringView Cookie;
    QStringView Key;
};

constexpr std::array SessionCookies{
    TSessionCookie{u"orviUser", u"user"},
    TSessionCookie{u"orviAccount", u"account"},
    TSessionCookie{u"orviDepartName", u"departmentName"},
    TSessionCookie{u"orviDepartFullName", u"departmentFullName"},
    TSessionCookie{u"orviDepartCode", u"departmentCode"},
    TSessionCookie{u"orviOrgName", u"orgName"},
    TSessionCookie{u"orviOrgFullName", u"orgFullName"},
};

QString ServerError(std::int32_t ACode, const QString &AText)
{
    return QStringLiteral("服务器错误代码:%1,详细信息:%2").arg(ACode).arg(AText);
}

QString AccessError(std::int32_t ACode, const QString &AText)
{
    return QStringLiteral("访问服务器出错:错误码:%1, %2").arg(ACode).arg(AText);
}

// A member of an answer as text: strings as they are, anything else as JSON.
QString MemberText(const plat::JsonPtr &AObject, const QString &AKey)
{
    const plat::JsonPtr value = AObject->Get(AKey);
    if (!value || value->Kind() == plat::TJsonKind::Null)
        return QString();
    return value->Kind() == plat::TJsonKind::String ? value->AsString() : value->AsJson();
}

// The answer as it may be logged: the session token left out.
QString WithoutToken(const plat::JsonPtr &AAnswer)
{
    const plat::JsonPtr copy = AAnswer->Clone();
    copy->Remove(QStringLiteral("token"));
    return copy->AsJson();
}

QString ProgramVersionText()
{
    return TspFiles::VersionToStr(TspFiles::GetFileVersion(plat::ProgramFileName()));
}

// The host of an address without user and port, lower case.
QString HostOf(const QString &AURL)
{
    return QUrl(AURL).host().toLower();
}

// A domain may carry a session for the login host when it is that host or
// a parent domain of it.
bool DomainCovers(const QString &ADomain, const QString &AHost)
{
    QString domain = ADomain.section(u':', 0, 0).toLower();
    if (domain.startsWith(u'.'))
        domain.remove(0, 1);
    return !domain.isEmpty() && (AHost == domain || AHost.endsWith(u'.' + domain));
}

} // namespace OrviLoginTasks

TOrviLoginTask::TOrviLoginTask(IOrviAppInfoSupport &AApp, const TspRef<IOrviLoginInfoSupport> &ALoginInfo)
    : FLoginAPP(&AApp), FLoginInfo(ALoginInfo), FRun(ALoginInfo->CurrentRun())
{
}

void TOrviLoginTask::OnTaskError(const QString &, const QString &AMessage)
{
    const QString text = QStringLiteral("访问服务器出错:%1").arg(AMessage);
    FLoginInfo->RaiseError(FRun, 5000, text, text, {}, {});
}

TOrviBaseAppLoginTask::TOrviBaseAppLoginTask(IOrviAppInfoSupport &AApp,
                                             const TspRef<IOrviLoginInfoSupport> &ALoginInfo,
                                             const QString &ALoginUrl)
    : TOrviLoginTask(AApp, ALoginInfo), FLoginUrl(ALoginUrl)
{
}

void TOrviBaseAppLoginTask::Execute()
{
    if (TOrviProtocol::HasUserInfo(FLoginUrl)) {
        const QString text = QStringLiteral("访问服务器出错:%1").arg(TOrviProtocol::UserInfoRefusal(FLoginUrl));
        FLoginInfo->RaiseError(FRun, 5000, text, text, {}, {});
        return;
    }
    WriteLog(QStringLiteral("DoExecuteAppLogin LoginUrl->") + FLoginUrl, TLogLevel::Info);
    const std::unique_ptr<TOrviMultiPartParamList> params = BuildParams();
    if (!params)
        return;
    try {
        TOrviNoUpdateBizRequest request(FLoginUrl);
        request.Accept = QStringLiteral("application/x-orvi");
        request.CharSet = QStringLiteral("UTF-8");
        TOrviStringResponse response;
        TOrviHttpBase::PostForm(FLoginUrl, request, *params, &response);
        TakeAnswer(response.GetContent());
    } catch (...) {
        RaiseException();
    }
}

void TOrviBaseAppLoginTask::TakeAnswer(const QString &AText)
{
    const plat::JsonPtr answer = plat::TJsonNode::Parse(AText);
    if (!answer || answer->Kind() != plat::TJsonKind::Object) {
        WriteLog(QStringLiteral("登录 >>>>> the answer is no JSON object"), TLogLevel::Error);
        const QString text = QStringLiteral("访问服务器出错:%1").arg(QStringLiteral("登录返回值不是JSON对象"));
        FLoginInfo->RaiseError(FRun, 5000, text, text, {}, {});
        return;
    }
    WriteLog(QStringLiteral("登录 >>>>> ") + OrviLoginTasks::WithoutToken(answer), TLogLevel::Info);
    if ((FLoginAPP->GetFlags() & 1) == 0 && !answer->Contains(QStringLiteral("serverVersion"))) {
        const QString text = QStringLiteral("由于服务器版本过低，客户端[%1]无法登录到当前服务器, 请联系软件支持商进行升级!")
                                 .arg(OrviLoginTasks::ProgramVersionText());
        FLoginInfo->RaiseError(FRun, 5021, text, text, {}, {});
        return;
    }
    for (const QString &key : {QStringLiteral("token"), QStringLiteral("domain"), QStringLiteral("path")}) {
        if (!answer->Contains(key)) {
            const QString text = QStringLiteral("登录出错，登录返回值中[%1]缺失, 请联系开发人员检查!").arg(key);
            FLoginInfo->RaiseError(FRun, 5030, text, text, {}, {});
            return;
        }
    }
    const QString domain = CheckedDomain(answer);
    if (domain.isEmpty())
        return;
    DoLoginSuccess(domain, answer->GetString(QStringLiteral("path")), answer->GetString(QStringLiteral("token")),
                   answer);
}

QString TOrviBaseAppLoginTask::CheckedDomain(const plat::JsonPtr &AAnswer)
{
    QString domain = AAnswer->GetString(QStringLiteral("domain"));
    const bool http = FLoginUrl.startsWith(u"http://", Qt::CaseInsensitive);
    const bool https = FLoginUrl.startsWith(u"https://", Qt::CaseInsensitive);
    if (http && domain.endsWith(u":80"))
        domain.chop(3);
    else if (https && domain.endsWith(u":443"))
        domain.chop(4);
    if (OrviLoginTasks::DomainCovers(domain, OrviLoginTasks::HostOf(FLoginUrl)))
        return domain;
    WriteLog(QStringLiteral("登录出错: domain %1 does not cover %2").arg(domain, OrviLoginTasks::HostOf(FLoginUrl)), TLogLevel::Error);
    const QString text = QStringLiteral("登录出错，登录返回值中[%1]缺失, 请联系开发人员检查!").arg(u"domain");
    FLoginInfo->RaiseError(FRun, 5030, text, text, {}, {});
    return QString();
}

void TOrviBaseAppLoginTask::DoLoginSuccess(const QString &ADomain, const QString &APath, const QString &AToken,
                                           const plat::JsonPtr &AAnswer)
{
    WriteLog(QStringLiteral("登录 >> SetCookie >>> ") + AAnswer->GetString(QStringLiteral("user")), TLogLevel::Info);
    WriteLog(QStringLiteral("登录 >> SetCookie >>> ") + AAnswer->GetString(QStringLiteral("account")),
             TLogLevel::Info);
    FLoginAPP->SetCookie(QStringLiteral("orviToken"), AToken);
    for (const OrviLoginTasks::TSessionCookie &cookie : OrviLoginTasks::SessionCookies)
        FLoginAPP->SetCookie(cookie.Cookie.toString(), AAnswer->GetString(cookie.Key.toString()));
    FLoginAPP->SetCookie(QStringLiteral("orviDomainPath"), ADomain + APath);
    const QString logout = AAnswer->GetString(QStringLiteral("logout"));
    const QString logoutURL = logout.isEmpty() ? QString() : TOrviProtocol::GetFullUrl(FLoginUrl, logout);
    FLoginInfo->LoginSuccess(FRun, *FLoginAPP, AToken, logoutURL, OrviLoginTasks::MemberText(AAnswer, QStringLiteral("redirect")),
                             OrviLoginTasks::MemberText(AAnswer, QStringLiteral("target")));
}

void TOrviBaseAppLoginTask::RaiseException()
{
    try {
        throw;
    } catch (const EOrviServerInnerException &E) {
        WriteLog(QStringLiteral("AppLogin Error:%1").arg(E.Message()), TLogLevel::Error);
        if (TOrviBizContentTypeHelper::IsErrorType(E.ContentType))
            RaiseErrorBody(E.ErrorCode, E.ServerErrorMsg);
        else {
            const QString text = OrviLoginTasks::AccessError(E.ErrorCode, E.ServerErrorMsg);
            FLoginInfo->RaiseError(FRun, 5000, text, text, {}, {});
        }
    } catch (const EOrviServerCloseException &E) {
        WriteLog(QStringLiteral("AppLogin Error:%1").arg(E.Message()), TLogLevel::Error);
        FLoginInfo->RaiseError(FRun, 5002, QStringLiteral("服务器关闭"), QStringLiteral("服务器关闭"), {}, {});
    } catch (const EOrviRedirectException &E) {
        WriteLog(QStringLiteral("AppLogin Error:redirect %1").arg(E.RedirectUrl), TLogLevel::Error);
        FLoginInfo->RaiseError(FRun, 5003, {}, {}, E.RedirectUrl, {});
    } catch (const Exception &E) {
        WriteLog(QStringLiteral("AppLogin Error:%1").arg(E.Message()), TLogLevel::Error);
        const QString text = QStringLiteral("访问服务器出错:%1").arg(E.Message());
        FLoginInfo->RaiseError(FRun, 5000, text, text, {}, {});
    } catch (const std::exception &E) {
        const QString text = QStringLiteral("访问服务器出错:%1").arg(QString::fromUtf8(E.what()));
        WriteLog(QStringLiteral("AppLogin Error:%1").arg(text), TLogLevel::Error);
        FLoginInfo->RaiseError(FRun, 5000, text, text, {}, {});
    }
}

void TOrviBaseAppLoginTask::RaiseErrorBody(std::int32_t AStatus, const QString &ABody)
{
    const plat::JsonPtr body = plat::TJsonNode::Parse(ABody);
    const plat::JsonPtr error = body ? body->Get(QStringLiteral("Exception")) : plat::JsonPtr();
    if (!error || error->Kind() != plat::TJsonKind::Object) {
        const QString text = OrviLoginTasks::ServerError(AStatus, ABody);
        FLoginInfo->RaiseError(FRun, 5000, text, text, {}, {});
        return;
    }
    const std::int64_t code = error->GetInteger(QStringLiteral("code"));
    if (code == 1) {
        const QString text = OrviLoginTasks::AccessError(AStatus, ABody);
        FLoginInfo->RaiseError(FRun, 5102, text, text, {}, {});
        return;
    }
    if (code == 3) {
        const QString url = TOrviProtocol::GetFullUrl(FLoginUrl, error->GetString(QStringLiteral("url")));
        FLoginInfo->RaiseError(FRun, 5101, QStringLiteral("需要自动更新"), QStringLiteral("需要自动更新"), url,
                               OrviLoginTasks::MemberText(error, QStringLiteral("version")));
        return;
    }
    for (const OrviLoginTasks::TErrorBodyCode &entry : OrviLoginTasks::ErrorBodyCodes) {
        if (entry.BodyCode == code) {
            const QString text = entry.Description.toString();
            FLoginInfo->RaiseError(FRun, entry.ResultCode, text, text, {}, {});
            return;
        }
    }
    FLoginInfo->RaiseError(FRun, 5105, error->GetString(QStringLiteral("msg")),
                           OrviLoginTasks::ServerError(std::int32_t(code), error->GetString(QStringLiteral("detail"))), {}, {});
}

TOrviAppLoginTask::TOrviAppLoginTask(IOrviAppInfoSupport &AApp, const TspRef<IOrviLoginInfoSupport> &ALoginInfo,
                                     const QString &ALoginUrl, const QString &ALoginData)
    : TOrviBaseAppLoginTask(AApp, ALoginInfo, ALoginUrl), FLoginData(ALoginData)
{
}

std::unique_ptr<TOrviMultiPartParamList> TOrviAppLoginTask::BuildParams()
{
    return TOrviMultiPartParamList::Build(QStringLiteral("json"), FLoginData);
}

std::unique_ptr<TOrviMultiPartParamList> TOrviAppOAuthLoginTask::BuildParams()
{
    const auto fail = [this](const QString &AReason) {
        FLoginInfo->RaiseError(FRun, 5010, QStringLiteral("获取授权失败"), AReason, {}, {});
        return std::unique_ptr<TOrviMultiPartParamList>();
    };
    const TspRef<IOrviAppInfoSupport> owner = FLoginAPP->GetOwner();
    if (!owner)
        return fail(QStringLiteral("未登录会员账号"));
    const plat::JsonPtr code = owner->GetAuthCode(FLoginInfo->GetOpenAppID());
    if (!code || code->Kind() != plat::TJsonKind::Object)
        return fail(QStringLiteral("授权返回值为空"));
    if (!code->Contains(QStringLiteral("code")))
        return fail(QStringLiteral("授权对象中Code属性为空"));
    if (code->GetInteger(QStringLiteral("code")) != 200)
        return fail(code->GetString(QStringLiteral("msg")));
    const plat::JsonPtr json = plat::TJsonNode::Object();
    json->SetString(QStringLiteral("authCode"), code->GetString(QStringLiteral("authCode")));
    json->SetString(QStringLiteral("deviceId"), TOrviCipher::MD5_32AsHex(GetHardwareId()));
    return TOrviMultiPartParamList::Build(QStringLiteral("json"), json->AsJson());
}

void SendSessionGet(const QString &AUrl)
{
    try {
        TOrviHttpRequest request;
        request.SetUrl(AUrl);
        request.GetCookieList().LoadCookies(GetOrviCookieStore()->GetCookies(AUrl));
        // The logout may run while the program shuts down: short limits.
        request.ConnectTimeout = 5000;
        request.ReadTimeout = 8000;
        TOrviHttpBase::GetForm(AUrl, request, nullptr);
    } catch (const std::exception &E) {
        WriteLog(QStringLiteral("Logout %1: %2").arg(AUrl, QString::fromUtf8(E.what())), TLogLevel::Warn);
    }
}

TOrviAppLogoutTask::TOrviAppLogoutTask(const QString &AUrl, const TspRef<IOrviLoginInfoSupport> &ALoginInfo)
    : FUrl(AUrl), FLoginInfo(ALoginInfo), FRun(ALoginInfo->CurrentRun())
{
}

void TOrviAppLogoutTask::Execute()
{
    try {
        DoLogout();
    } catch (...) {
    }
    FLoginInfo->RaiseError(FRun, 0, {}, {}, {}, {});
}

void TOrviAppLogoutTask::DoLogout()
{
    if (!FUrl.isEmpty())
        SendSessionGet(FUrl);
}

TOrviVipLoginTask::TOrviVipLoginTask(IOrviAppInfoSupport &AApp, const TspRef<IOrviLoginInfoSupport> &ALoginInfo,
                                     TOrviOpenAPIAppCenter &ACenter, const QString &ALoginData,
                                     const QString &ALogoutURL)
    : TOrviLoginTask(AApp, ALoginInfo), FCenter(ACenter), FLoginData(ALoginData), FLogoutURL(ALogoutURL)
{
}

void TOrviVipLoginTask::ResponseCookies(const TKypHttpDomainCookies &ACookies)
{
    FCenter.SaveToOrviCookies(ACookies);
}

void TOrviVipLoginTask::Execute()
{
    try {
        DoLogin();
    } catch (const EKypNeedImproveUserInfo &E) {
        FLoginInfo->RaiseError(FRun, 5109, QStringLiteral("需要完善信息"), QStringLiteral("需要完善信息"), E.Url(), {});
    } catch (const Exception &E) {
        FLoginInfo->RaiseError(FRun, 5105, E.Message(), E.Message(), {}, {});
    } catch (const std::exception &E) {
        const QString text = QString::fromUtf8(E.what());
        FLoginInfo->RaiseError(FRun, 5105, text, text, {}, {});
    }
}

void TOrviVipLoginTask::DoLogin()
{
    const plat::JsonPtr data = plat::TJsonNode::Parse(FLoginData);
    QString account = data ? data->GetString(QStringLiteral("account")) : QString();
    TKypApp &console = FCenter.WebAPIApp();
    const plat::JsonPtr answer = console.LoginByData(nullptr, FLoginData, this)->SaveToJson();
    if (account.isEmpty())
        account = answer->GetString(QStringLiteral("account"));
    FLoginAPP->SetCookie(QStringLiteral("orviUser"), answer->GetString(QStringLiteral("user")));
    FLoginAPP->SetCookie(QStringLiteral("orviAccount"), account);
    FLoginInfo->LoginSuccess(FRun, *FLoginAPP, console.GetSessionToken(), FLogoutURL,
                             answer->GetString(QStringLiteral("redirect")), OrviLoginTasks::MemberText(answer, QStringLiteral("target")));
}

void TOrviVipOAuthLoginTask::Execute()
{
    FLoginInfo->RaiseError(FRun, 5300, QStringLiteral("会员授权登录未实现"), QStringLiteral("会员授权登录未实现"), {}, {});
}

TOrviVipLogoutTask::TOrviVipLogoutTask(const QString &AUrl, const TspRef<IOrviLoginInfoSupport> &ALoginInfo,
                                       TOrviOpenAPIAppCenter &ACenter)
    : TOrviAppLogoutTask(AUrl, ALoginInfo), FCenter(ACenter)
{
}

void TOrviVipLogoutTask::DoLogout()
{
    QString error;
    FCenter.WebAPIApp().SafeLogout(error);
    FCenter.GetVip().SafeLogout(error);
    SendSessionGet(FUrl);
    if (const TspRef<IOrviMainAppLink> link = GetOrviMainAppLink())
        link->StopService(QStringLiteral("OrviCenter"));
}

void TOrviAllCookieTask::Execute()
{
    const QString cookies = GetOrviCookieStore()->GetCookies(QStringLiteral("http://") + FDomain + FPath);
    QStringList names;
    for (const QString &pair : cookies.split(u';', Qt::SkipEmptyParts))
        names.append(pair.section(u'=', 0, 0));
    WriteLog(QStringLiteral("TOrviAllCookieTask Domain:%1 Path:%2 \n Cookies:%3").arg(FDomain, FPath, names.join(u';')),
             TLogLevel::Info);
    const TspRef<IOrviMainAppLink> link = GetOrviMainAppLink();
    if (!cookies.isEmpty() && link)
        SendCopyDataLines(link->GetMainWindow(), 1214, 0, {FDomain, FPath, cookies});
}

void TOrviAllCookieTask::OnTaskError(const QString &AClassName, const QString &AMessage)
{
    WriteLog(QStringLiteral("TOrviAllCookieTask.RaiseError Exception:%1 Message:%2").arg(AClassName, AMessage),
             TLogLevel::Error);
}
