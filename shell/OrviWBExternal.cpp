#include "OrviWBExternal.h"

#include "FileLog.h"
#include "OrviDevHabit.h"
#include "OrviLoginNotifys.h"
#include "OrviResponseCheck.h"
#include "OrviSession.h"
#include "WkeWebbrowser.h"

#include <JsonNode.h>

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtWebChannel/QWebChannel>
#include <QtWebEngineCore/QWebEnginePage>
#include <QtWebEngineCore/QWebEngineScript>
#include <QtWebEngineCore/QWebEngineScriptCollection>
#include <QtWebEngineWidgets/QWebEngineView>

namespace OrviWBExternalImpl {

const QString ObjectName = QStringLiteral("external");
const QString AgentText = QStringLiteral("Mozilla/5.0 (Windows NT 6.1; WOW64; rv:23.0) Gecko/20100101 Quillgrid/");

// Makes the channel's object window.external once the channel is up, and
// calls the login callbacks by name with the result as data.
const char *const ExternalGlue = R"js(
(function () {
    if (typeof qt === 'undefined' || !qt.webChannelTransport)
        return;
    new QWebChannel(qt.webChannelTransport, function (channel) {
        var external = channel.objects.external;
        external.LoginResult.connect(function (name, result) {
            var owner = window, target = window, parts = name.split('.');
            for (var i = 0; i < parts.length && target != null; ++i) {
                owner = target;
                target = target[parts[i]];
            }
            if (typeof target === 'function') {
                try { target.call(owner, JSON.parse(result)); } catch (e) {}
            }
        });
        window.external = external;
    });
})();
)js";

QString ChannelLibrary()
{
    QFile file(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

QWebEngineScript ExternalScript()
{
    QWebEngineScript script;
    script.setName(QStringLiteral("OrviWBExternal"));
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setRunsOnSubFrames(false);
    script.setSourceCode(ChannelLibrary() + QString::fromUtf8(ExternalGlue));
    return script;
}

bool IsScriptName(const QString &AName)
{
    static const QRegularExpression name(QStringLiteral(R"(^[A-Za-z_$][\w$.]*$)"));
    return name.match(AName).hasMatch();
}

} // namespace OrviWBExternalImpl

using namespace OrviWBExternalImpl;

TOrviWBExternal::TOrviWBExternal(TWkeWebbrowser &AControl)
    : FControl(AControl), FChannel(std::make_unique<QWebChannel>())
{
    FChannel->registerObject(ObjectName, this);
    FControl.View().page()->scripts().insert(ExternalScript());
}

TOrviWBExternal::~TOrviWBExternal()
{
    CloseLoginService();
    if (FControl.View().page()->webChannel() == FChannel.get())
        FControl.View().page()->setWebChannel(nullptr);
}

QString TOrviWBExternal::UserAgent() const
{
    return TOrviDevHabit::GetAllowUpdate() ? AgentText + TOrviSession::GetClientVersion() : AgentText;
}

void TOrviWBExternal::FollowNavigation(const QString &AUrl)
{
    QWebEnginePage &page = *FControl.View().page();
    QWebChannel *channel = IsPlatformServerUrl(AUrl) ? FChannel.get() : nullptr;
    if (page.webChannel() != channel)
        page.setWebChannel(channel);
}

bool TOrviWBExternal::MayRun(const QString &AMember, const QString &ACallback) const
{
    const QWebEnginePage &page = *FControl.View().page();
    const QString url = page.url().toString();
    if (page.webChannel() != FChannel.get() || !IsPlatformServerUrl(url)) {
        WriteLog(QStringLiteral("TOrviWBExternal.%1 refused for [%2]").arg(AMember, url), TLogLevel::Warn);
        return false;
    }
    if (!ACallback.isEmpty() && !IsScriptName(ACallback)) {
        WriteLog(QStringLiteral("TOrviWBExternal.%1 refused: callback [%2] is no script name").arg(AMember, ACallback),
                 TLogLevel::Warn);
        return false;
    }
    return true;
}

int TOrviWBExternal::RegisterLoginCallback(int ATimeOut, const QString &ACallback)
{
    CloseLoginService();
    FLoginService = spNew<TOrviLoginAPP>([this](const plat::JsonPtr &AResult) { DoObserveLogin(AResult); });
    FLoginCallback = ACallback;
    return ATimeOut > 0 ? ATimeOut : -1;
}

void TOrviWBExternal::CloseLoginService()
{
    if (!FLoginService)
        return;
    FLoginService->Close();
    FLoginService = nullptr;
}

void TOrviWBExternal::DoObserveLogin(const plat::JsonPtr &AResult)
{
    if (FLoginCallback.isEmpty())
        return;
    WriteLog(QStringLiteral("TOrviWBExternal.DoObserveLogin >> ") + FLoginCallback, TLogLevel::Info);
    Q_EMIT LoginResult(FLoginCallback, AResult->AsJson());
}

void TOrviWBExternal::Start(const QString &AMember, const QString &ACallback, int ATimeOut,
                            const std::function<void(IOrviLoginService &AService, int ATimeOut)> &AAction)
{
    if (!MayRun(AMember, ACallback))
        return;
    const int timeOut = RegisterLoginCallback(ATimeOut, ACallback);
    AAction(*FLoginService, timeOut);
}

void TOrviWBExternal::ovLogin(const QString &AURL, const QString &ALoginData, const QString &APassword,
                              const QString &ACallback, int ATimeOut)
{
    Start(QStringLiteral("ovLogin"), ACallback, ATimeOut, [&](IOrviLoginService &AService, int ATime) {
        AService.Login(AURL, ALoginData, APassword, ATime);
    });
}

void TOrviWBExternal::ovOAuthLogin(const QString &AURL, const QString &AOpenAppID, const QString &ACallback,
                                   int ATimeOut)
{
    Start(QStringLiteral("ovOAuthLogin"), ACallback, ATimeOut,
          [&](IOrviLoginService &AService, int ATime) { AService.OAuthLogin(AURL, AOpenAppID, ATime); });
}

void TOrviWBExternal::ovRelogin(const QString &AURL, const QString &ACallback, int ATimeOut)
{
    Start(QStringLiteral("ovRelogin"), ACallback, ATimeOut,
          [&](IOrviLoginService &AService, int ATime) { AService.Relogin(AURL, ATime); });
}

void TOrviWBExternal::ovLogout(const QString &AURL, const QString &ACallback, int ATimeOut)
{
    Start(QStringLiteral("ovLogout"), ACallback, ATimeOut,
          [&](IOrviLoginService &AService, int ATime) { AService.Logout(AURL, ATime); });
}
