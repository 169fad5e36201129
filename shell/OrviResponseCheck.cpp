#include "OrviResponseCheck.h"

#include "FileLog.h"
#include "JsonNode.h"
#include "OrviApp.h"
#include "OrviAppInfo.h"
#include "OrviBizContentType.h"
#include "OrviCopyData.h"
#include "OrviHttpException.h"
#include "OrviLoginAction.h"
#include "OrviLoginClient.h"
#include "OrviMainApp.h"
#include "OrviMessageLayer.h"
#include "OrviMessages.h"
#include "OrviModalForm.h"
#include "OrviNetRequest.h"
#include "OrviProtocol.h"
#include "OrviServiceAddress.h"
#include "LogSecrets.h"

#include <QtCore/QThread>
#include <QtCore/QUrl>

namespace OrviResponseCheck {

struct TOrigin
{
    QString Scheme;
    QString Host;
    int Port = -1;
    bool operator==(const TOrigin &) const = default;
};

TOrigin OriginOf(const QString &AUrl)
{
    const QUrl url(TOrviServiceAddress::GetValidServiceURL(AUrl));
    const QString scheme = url.scheme().toLower();
    return {scheme, url.host().toLower(), url.port(scheme == QLatin1String("https") ? 443 : 80)};
}

QString DashLine()
{
    return QString(40, u'-');
}

} // namespace OrviResponseCheck

bool IsPlatformServerUrl(const QString &AUrl)
{
    if (AUrl.isEmpty())
        return false;
    const QStringList servers = OrviConfiguredServerURLs();
    return std::any_of(servers.begin(), servers.end(),
                       [&](const QString &AServer) { return IsSameOrigin(AServer, AUrl); });
}

bool IsSameOrigin(const QString &AUrl1, const QString &AUrl2)
{
    return !AUrl1.isEmpty() && !AUrl2.isEmpty()
           && OrviResponseCheck::OriginOf(AUrl1) == OrviResponseCheck::OriginOf(AUrl2);
}

bool TakeUpdateDemand(const QString &AUpdateUrl, const QString &ACmd)
{
    if (!IsPlatformServerUrl(ACmd) || !IsSameOrigin(AUpdateUrl, ACmd)) {
        WriteLog(QStringLiteral("Update request refused: [%1] for [%2] is no demand of a platform server")
                     .arg(RedactSecrets(AUpdateUrl), RedactSecrets(ACmd)),
                 TLogLevel::Warn);
        return false;
    }
    return QueryYesNoMsg(QStringLiteral("服务器[%1]需要更新程序才能继续操作此应用，确定更新吗?").arg(QUrl(ACmd).authority()),
                         QStringLiteral("询问"));
}

bool IsErrorAnswerType(const QString &AContentType)
{
    return TOrviBizContentTypeHelper::IsErrorType(AContentType.section(u';', 0, 0).trimmed());
}

TOrviResponseHooks &OrviResponseHooks()
{
    static TOrviResponseHooks hooks{
        [](const QString &AUpdateUrl, const QString &AVersion, const QString &ACmd) {
            if (const TOrviMainApp *main = TOrviApp::MainApp())
                SendCopyDataLines(main->Handle(), orviMsg::UpdateRequest, 0, {AUpdateUrl, AVersion, ACmd});
            else if (TakeUpdateDemand(AUpdateUrl, ACmd))
                TOrviApp::UpdateApp(AUpdateUrl, AVersion, ACmd);
        },
    };
    return hooks;
}

EOrviErrorAnswerException::EOrviErrorAnswerException(const QString &AMsg, std::int64_t ACode)
    : TOrviRaisable(AMsg, false), Code(ACode)
{
}

std::unique_ptr<EOrviException> EOrviErrorAnswerException::Clone() const
{
    auto result = std::make_unique<EOrviErrorAnswerException>(Message(), Code);
    result->SetCanAppend(CanAppend());
    result->AssignMsgList(*this);
    return result;
}

bool TOrviErrorAnswer::Handle(const plat::JsonPtr &ABody, bool &AIsNeedRetry)
{
    AIsNeedRetry = false;
    const plat::JsonPtr error = ABody && ABody->IsKind(plat::TJsonKind::Object)
                                    ? ABody->Get(QStringLiteral("Exception"))
                                    : plat::JsonPtr();
    if (!error || !error->IsKind(plat::TJsonKind::Object))
        return false;
    std::int64_t code = 0;
    if (!error->ReadInteger(QStringLiteral("code"), code))
        throw EOrviException(QStringLiteral("服务器返回的错误信息中没有code属性，请联系开发人员检查!"));
    const QString msg = error->GetString(QStringLiteral("msg"));
    const bool fromPlatform = IsPlatformServerUrl(FRequest.Url());
    if (code == 1 && fromPlatform && FLoginRounds < OrviMaxLoginRounds) {
        Login(TOrviProtocol::GetFullUrl(FRequest.Url(), error->GetString(QStringLiteral("url"))), msg, AIsNeedRetry);
        return true;
    }
    const QString package = TOrviProtocol::GetFullUrl(FRequest.Url(), error->GetString(QStringLiteral("url")));
    if (code == 3 && fromPlatform && IsSameOrigin(package, FRequest.Url()))
        Update(package, error->GetString(QStringLiteral("version")));
    EOrviErrorAnswerException answer(msg, code);
    answer.AddDetail(QStringLiteral("服务器错误代码:%1,详细信息:%2").arg(code).arg(error->GetString(QStringLiteral("detail"))));
    throw answer;
}

void TOrviErrorAnswer::Login(const QString &AUrl, const QString &AMsg, bool &AIsNeedRetry)
{
    ++FLoginRounds;
    const bool isMember = AUrl.toLower().startsWith(QLatin1String("quillgrid://viplogin"));
    if (!isMember && FHandler) {
        FHandler(AUrl, AIsNeedRetry);
        return;
    }
    const QString prompt = FRequest.IsConsole ? QString() : AMsg;
    const bool isConsole = FRequest.IsConsole;
    bool loggedIn = false;
    OrviRunOnMainThread([&] {
        std::unique_ptr<TOrviLoginClient> client;
        if (isMember)
            client = std::make_unique<TOrviVipLoginClient>();
        else
            client = std::make_unique<TOrviAppLoginClient>(AUrl, isConsole, prompt);
        client->Login();
        loggedIn = client->HasLogined();
    });
    if (!loggedIn)
        throw EOrviTopException(QStringLiteral("取消登录!"), false);
    SetTokenHeader(FRequest);
    QThread::msleep(1000);
    AIsNeedRetry = true;
}

// The main process asks the user before anything starts.
void TOrviErrorAnswer::Update(const QString &AUrl, const QString &AVersion)
{
    WriteLog(QStringLiteral("update soft") + OrviResponseCheck::DashLine(), TLogLevel::Info);
    WriteLog(QStringLiteral("UpdateSofeware:%1").arg(AUrl), TLogLevel::Info);
    const QString cmd = FRequest.Url();
    OrviRunOnMainThread([&] { OrviResponseHooks().UpdateRequest(AUrl, AVersion, cmd); });
    throw EOrviIgnoreException();
}

void TOrviErrorAnswer::CheckError(std::exception &E, bool &AIsNeedRetry)
{
    AIsNeedRetry = false;
    if (auto *inner = dynamic_cast<EOrviServerInnerException *>(&E)) {
        if (IsErrorAnswerType(inner->ContentType) &&
            Handle(plat::TJsonNode::Parse(inner->ServerErrorMsg), AIsNeedRetry))
            return;
        inner->Raise();
    }
    if (dynamic_cast<EOrviServerCloseException *>(&E))
        ReraiseWithContext(QStringLiteral("连接服务器出错"), E);
    if (auto *redirect = dynamic_cast<EOrviRedirectException *>(&E))
        redirect->Raise();
    ReraiseWithContext(QStringLiteral("访问服务器出错"), E);
}
