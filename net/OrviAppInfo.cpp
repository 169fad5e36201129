#include "OrviAppInfo.h"

#include "FileLog.h"
#include "OrviAppInfoFiler.h"
#include "OrviCookieStore.h"
#include "OrviLoginInfo.h"
#include "OrviLoginNotifys.h"
#include "OrviLoginTasks.h"
#include "OrviOpenAPIAppCenter.h"
#include "OrviPlatformSettings.h"
#include "OrviServiceAddress.h"
#include "OrviUserInfoReader.h"

#include <KypApp.h>
#include <OrviProtocol.h>

#include <QtCore/QStringList>
#include <QtCore/QUrl>

#include <algorithm>

namespace OrviAppInfo {

// "address=alias" lines of the server list, each address normalised;
// lines whose address normalises to empty are left out.
std::vector<std::pair<QString, QString>> ReadServerLines()
{
    QStringList lines;
    GetAppInfoReader()->EnumAPPInfos(lines);
    std::vector<std::pair<QString, QString>> result;
    for (const QString &line : lines) {
        const auto [address, alias] = SplitServerLine(line);
        const QString url = TOrviServiceAddress::GetValidServiceURL(address);
        if (!url.isEmpty())
            result.emplace_back(url, alias);
    }
    return result;
}

// Whether the address is on a server the user or the installation
// configured, scheme, host and port alike.
bool IsOnConfiguredServer(const QString &AURL)
{
    const QStringList servers = OrviConfiguredServerURLs();
    const QUrl url(AURL);
    return std::any_of(servers.begin(), servers.end(), [&](const QString &AServer) {
        const QUrl server(TOrviServiceAddress::GetValidServiceURL(AServer));
        return !server.host().isEmpty() && server.scheme().compare(url.scheme(), Qt::CaseInsensitive) == 0
               && server.host().compare(url.host(), Qt::CaseInsensitive) == 0 && server.port() == url.port();
    });
}

} // namespace OrviAppInfo

QStringList OrviConfiguredServerURLs()
{
    const TspRef<IOrviAPPInfoReader> reader = GetAppInfoReader();
    QStringList servers;
    reader->EnumServiceUrl(servers);
    const QString home = reader->GetHomeURL();
    const QUrl homeUrl(home, QUrl::StrictMode);
    const QString scheme = homeUrl.scheme().toLower();
    if ((scheme == u"http" || scheme == u"https") && !homeUrl.host().isEmpty())
        servers << home;
    return servers;
}

void TOrviLoginUserInfo::Delete()
{
    if (FOwner)
        FOwner->DeleteUserInfo(this);
}

void TOrviLoginUserInfo::RememberPassword(const QString &APassword)
{
    if (FPassword == APassword)
        return;
    FPassword = APassword;
    if (FOwner) {
        const std::lock_guard lock(FOwner->FLock);
        FOwner->SaveUserInfos();
    }
}

TOrviAppInfo::TOrviAppInfo(const TspRef<OrviThreadIntfs::IThreadService> &APool, TOrviAppMgr *AOwner,
                           const QString &AServiceURL, const QString &AAlias, bool AIsTemp, std::uint32_t AFlags)
    : FPool(APool), FOwner(AOwner), FAlias(AAlias), FIsTemp(AIsTemp), FFlags(AFlags)
{
    SetServiceURL(AServiceURL);
    FUserInfoKey = FServiceURL;
    FCurrentLoginInfo = spNew<TOrviAPPLoginInfo>(GetLoginURL());
    LoadUserInfos();
}

TOrviAppInfo::TOrviAppInfo(const TspRef<OrviThreadIntfs::IThreadService> &APool, const QString &AServiceURL,
                           const TspRef<TOrviCustomLoginInfo> &ALoginInfo, const QString &AUserInfoKey)
    : FCurrentLoginInfo(ALoginInfo), FPool(APool), FUserInfoKey(AUserInfoKey)
{
    SetServiceURL(AServiceURL);
    LoadUserInfos();
}

TOrviAppInfo::~TOrviAppInfo()
{
    {
        const std::lock_guard lock(FLock);
        FCurrentLoginInfo->Logout(*this, {});
    }
    for (const TspRef<TOrviLoginUserInfo> &entry : FUserInfos)
        entry->FOwner = nullptr;
}

void TOrviAppInfo::SetServiceURL(const QString &AURL)
{
    FServiceURL = AURL;
    FDomain = AURL.section(QStringLiteral("://"), 1);
    const qsizetype slash = FDomain.indexOf(u'/');
    FPath = slash < 0 ? QString() : FDomain.mid(slash);
    if (slash >= 0)
        FDomain.truncate(slash);
    FDomain = TOrviProtocol::WithoutUserInfo(FDomain).section(u':', 0, 0);
}

void TOrviAppInfo::LoadUserInfos()
{
    const plat::JsonPtr logins = CreateUserInfoReader(FUserInfoKey)->GetJson();
    for (const plat::JsonPtr &login : logins->Elements()) {
        FUserInfos.push_back(spNew<TOrviLoginUserInfo>(this, login->GetString(QStringLiteral("account")),
                                                       login->GetString(QStringLiteral("password"))));
    }
}

TspRef<IOrviWriter> TOrviAppInfo::GetUserInfoWriter()
{
    return CreateUserInfoWriter(FUserInfoKey);
}

void TOrviAppInfo::SaveUserInfos()
{
    if (FIsTemp)
        return;
    const plat::JsonPtr logins = plat::TJsonNode::Array();
    for (const TspRef<TOrviLoginUserInfo> &entry : FUserInfos) {
        const plat::JsonPtr login = plat::TJsonNode::Object();
        login->SetString(QStringLiteral("account"), entry->FAccount);
        if (!entry->FPassword.isEmpty())
            login->SetString(QStringLiteral("password"), entry->FPassword);
        logins->Append(login);
    }
    GetUserInfoWriter()->SetJson(logins);
}

qsizetype TOrviAppInfo::IndexOfUserInfo(const QString &AAccount) const
{
    const auto it = std::find_if(FUserInfos.begin(), FUserInfos.end(), [&](const auto &AEntry) {
        return AEntry->FAccount.compare(AAccount, Qt::CaseInsensitive) == 0;
    });
    return it == FUserInfos.end() ? -1 : it - FUserInfos.begin();
}

void TOrviAppInfo::DeleteUserInfo(TOrviLoginUserInfo *AUserInfo)
{
    const std::lock_guard lock(FLock);
    const auto it = std::find_if(FUserInfos.begin(), FUserInfos.end(),
                                 [&](const auto &AEntry) { return AEntry.get() == AUserInfo; });
    if (it == FUserInfos.end())
        return;
    const TspRef<TOrviLoginUserInfo> keep = *it;
    FUserInfos.erase(it);
    keep->FOwner = nullptr;
    SaveUserInfos();
}

void TOrviAppInfo::Logined(const QString &AAccount, const QString &APassword, bool AIsOAuth)
{
    WriteLog(QStringLiteral("TOrviAppInfo.Logined: %1").arg(AAccount), TLogLevel::Info);
    const std::lock_guard lock(FLock);
    if (!AAccount.isEmpty()) {
        const qsizetype index = IndexOfUserInfo(AAccount);
        if (index < 0) {
            FUserInfos.insert(FUserInfos.begin(), spNew<TOrviLoginUserInfo>(this, AAccount, APassword));
            SaveUserInfos();
        } else {
            const TspRef<TOrviLoginUserInfo> entry = FUserInfos[std::size_t(index)];
            const bool changed = !AIsOAuth && entry->FPassword != APassword;
            if (changed)
                entry->FPassword = APassword;
            FUserInfos.erase(FUserInfos.begin() + index);
            FUserInfos.insert(FUserInfos.begin(), entry);
            if (index != 0 || changed)
                SaveUserInfos();
        }
    }
    PushTask(spNew<TOrviAllCookieTask>(FDomain, FPath));
}

TspRef<IOrviAppInfo> TOrviAppInfo::CreateTempApp(const QString &AURL, std::uint32_t AFlags)
{
    if (FOwner)
        return FOwner->CreateTempApp(AURL, AFlags);
    const QString url = TOrviServiceAddress::GetValidServiceURL(AURL);
    if (url.isEmpty())
        return {};
    return spNew<TOrviAppInfo>(FPool, nullptr, url, QString(), true, AFlags);
}

TspRef<IOrviAppInfoSupport> TOrviAppInfo::GetOwner()
{
    return TspRef<IOrviAppInfoSupport>(FOwner);
}

plat::JsonPtr TOrviAppInfo::GetAuthCode(const QString &AOpenAppID)
{
    const TspRef<IOrviAppInfoSupport> owner = GetOwner();
    return owner ? owner->GetAuthCode(AOpenAppID) : plat::JsonPtr();
}

void TOrviAppInfo::SetCookie(const QString &AName, const QString &AValue)
{
    GetOrviCookieStore()->SetCookie(FDomain, FPath, AName, AValue);
}

void TOrviAppInfo::PushTask(const TspRef<OrviThreadIntfs::IThreadTask> &ATask)
{
    FPool->PushTask(ATask, FPushKind);
}

QString TOrviAppInfo::GetAlias()
{
    const std::lock_guard lock(FLock);
    return FAlias;
}

void TOrviAppInfo::SetAlias(const QString &AAlias)
{
    {
        const std::lock_guard lock(FLock);
        if (FAlias == AAlias)
            return;
        FAlias = AAlias;
    }
    if (!FIsTemp && FOwner)
        FOwner->SaveAppList();
}

std::int32_t TOrviAppInfo::GetUserCount()
{
    const std::lock_guard lock(FLock);
    return std::int32_t(FUserInfos.size());
}

TspRef<IOrviLoginInfo> TOrviAppInfo::GetCurrentLoginUser()
{
    return TspRef<IOrviLoginInfo>(FCurrentLoginInfo.get());
}

TspRef<IOrviLoginUserInfo> TOrviAppInfo::GetUserInfo(std::int32_t AIndex)
{
    const std::lock_guard lock(FLock);
    if (AIndex < 0 || std::size_t(AIndex) >= FUserInfos.size())
        return {};
    return TspRef<IOrviLoginUserInfo>(FUserInfos[std::size_t(AIndex)].get());
}

TspRef<IOrviLoginUserInfo> TOrviAppInfo::FindUserInfo(const QString &AAccount)
{
    const std::lock_guard lock(FLock);
    const qsizetype index = IndexOfUserInfo(AAccount);
    return index < 0 ? TspRef<IOrviLoginUserInfo>() : GetUserInfo(std::int32_t(index));
}

void TOrviAppInfo::Login(const TspRef<IOrviLoginNotify> &ANotify, const QString &ALoginURL,
                         const QString &ALoginData, const QString &APassword)
{
    const std::lock_guard lock(FLock);
    FCurrentLoginInfo->Login(ANotify, *this, ALoginURL, ALoginData, APassword);
}

void TOrviAppInfo::OAuthLogin(const TspRef<IOrviLoginNotify> &ANotify, const QString &ALoginURL,
                              const QString &AOpenAppID)
{
    const std::lock_guard lock(FLock);
    FCurrentLoginInfo->OAuthLogin(ANotify, *this, ALoginURL, AOpenAppID);
}

void TOrviAppInfo::Relogin(const TspRef<IOrviLoginNotify> &ANotify)
{
    const std::lock_guard lock(FLock);
    FCurrentLoginInfo->Relogin(ANotify, *this);
}

void TOrviAppInfo::Logout(const TspRef<IOrviLoginNotify> &ANotify)
{
    const std::lock_guard lock(FLock);
    FCurrentLoginInfo->Logout(*this, ANotify);
}

TOrviAppMgr::TOrviAppMgr(const TspRef<OrviThreadIntfs::IThreadService> &APool, TOrviOpenAPIAppCenter &ACenter,
                         const TOrviPlatformSettings &ASettings)
    : TOrviAppInfo(APool, GetValidServiceURL(ASettings.MemberSite() + QStringLiteral("/account/login")),
                   spNew<TOrviVIPLoginInfo>(
                       GetValidServiceURL(ASettings.MemberSite() + QStringLiteral("/account/login"))
                           + QStringLiteral("/login"),
                       ACenter, ASettings.MemberSite() + QStringLiteral("/account/logout"),
                       ASettings.ConsoleSite() + QStringLiteral("/console/logout")),
                   QStringLiteral("OrviVIP")),
      FCenter(ACenter), FConsoleURL(ASettings.ConsoleSite() + QStringLiteral("/console")),
      FConsoleAPIURL(ASettings.ConsoleSite() + QStringLiteral("/console/10001/openapi/1.0")),
      FConsoleLogoutURL(ASettings.ConsoleSite() + QStringLiteral("/console/logout"))
{
    const auto lines = OrviAppInfo::ReadServerLines();
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        FAppInfos.insert(FAppInfos.begin(), NewApp(it->first, it->second, false, 0));
}

TOrviAppMgr::~TOrviAppMgr()
{
    {
        const std::lock_guard lock(FLock);
        if (FCurrentLoginInfo->GetErrorCode() == LoginNone && !FUserInfos.empty()
            && FUserInfos.front()->GetRemember()) {
            FUserInfos.front()->FPassword.clear();
            SaveUserInfos();
        }
        for (const TspRef<TOrviAppInfo> &app : FAppInfos)
            app->FOwner = nullptr;
    }
    FAppInfos.clear();
}

QString TOrviAppMgr::GetValidServiceURL(const QString &AURL)
{
    return TOrviServiceAddress::GetValidServiceURL(AURL);
}

QString TOrviAppMgr::GetCookieURL(const QString &AURL)
{
    return TOrviServiceAddress::GetCookieURL(AURL);
}

TspRef<TOrviAppInfo> TOrviAppMgr::NewApp(const QString &AURL, const QString &AAlias, bool AIsTemp,
                                         std::uint32_t AFlags)
{
    return spNew<TOrviAppInfo>(FPool, this, AURL, AAlias, AIsTemp, AFlags);
}

qsizetype TOrviAppMgr::IndexOfApp(const QString &AURL) const
{
    const auto it = std::find_if(FAppInfos.begin(), FAppInfos.end(), [&](const auto &AApp) {
        return AApp->FServiceURL.compare(AURL, Qt::CaseInsensitive) == 0;
    });
    return it == FAppInfos.end() ? -1 : it - FAppInfos.begin();
}

TspRef<IOrviAppInfo> TOrviAppMgr::GetAppFromURL(const QString &AURL)
{
    const QString url = GetValidServiceURL(AURL);
    const std::lock_guard lock(FLock);
    const qsizetype index = IndexOfApp(url);
    if (index >= 0) {
        const TspRef<TOrviAppInfo> app = FAppInfos[std::size_t(index)];
        if (!app->FIsTemp && index != 0) {
            FAppInfos.erase(FAppInfos.begin() + index);
            FAppInfos.insert(FAppInfos.begin(), app);
            SaveAppList();
        }
        return TspRef<IOrviAppInfo>(app.get());
    }
    // An address neither the user nor the installation configured gets a
    // temporary app: it never joins the server list, so that no host makes
    // itself a platform server by showing a login page.
    if (!OrviAppInfo::IsOnConfiguredServer(url)) {
        FAppInfos.push_back(NewApp(url, QString(), true, 0));
        return TspRef<IOrviAppInfo>(FAppInfos.back().get());
    }
    const TspRef<TOrviAppInfo> app = NewApp(url, QString(), false, 0);
    FAppInfos.insert(FAppInfos.begin(), app);
    SaveAppList();
    return TspRef<IOrviAppInfo>(app.get());
}

TspRef<IOrviAppInfo> TOrviAppMgr::CreateTempApp(const QString &AURL, std::uint32_t AFlags)
{
    const QString url = GetValidServiceURL(AURL);
    if (url.isEmpty())
        return {};
    const std::lock_guard lock(FLock);
    const qsizetype index = IndexOfApp(url);
    if (index >= 0)
        return TspRef<IOrviAppInfo>(FAppInfos[std::size_t(index)].get());
    FAppInfos.push_back(NewApp(url, QString(), true, AFlags));
    return TspRef<IOrviAppInfo>(FAppInfos.back().get());
}

TspRef<IOrviAppInfoSupport> TOrviAppMgr::GetOwner()
{
    return TspRef<IOrviAppInfoSupport>(this);
}

void TOrviAppMgr::SaveAppList()
{
    QStringList lines;
    {
        const std::lock_guard lock(FLock);
        for (const TspRef<TOrviAppInfo> &app : FAppInfos) {
            if (!app->FIsTemp)
                lines.append(ServerLine(app->FServiceURL, app->GetAlias()));
        }
    }
    GetAppInfoWriter()->InitAPPInfos(lines);
}

void TOrviAppMgr::Changed(std::int32_t AEvent)
{
    if (AEvent != IOrviChangedNotify::SettingsSaved)
        return;
    const auto lines = OrviAppInfo::ReadServerLines();
    const std::lock_guard lock(FLock);
    for (const TspRef<TOrviAppInfo> &app : FAppInfos) {
        app->FIsTemp = std::none_of(lines.begin(), lines.end(), [&](const auto &ALine) {
            return ALine.first.compare(app->FServiceURL, Qt::CaseInsensitive) == 0;
        });
    }
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        const qsizetype index = IndexOfApp(it->first);
        TspRef<TOrviAppInfo> app = index < 0 ? NewApp(it->first, it->second, false, 0) : FAppInfos[std::size_t(index)];
        if (index >= 0) {
            FAppInfos.erase(FAppInfos.begin() + index);
            const std::lock_guard appLock(app->FLock);
            app->FAlias = it->second;
        }
        FAppInfos.insert(FAppInfos.begin(), app);
    }
}

void TOrviAppMgr::LogoutOAuthApps()
{
    std::vector<TspRef<TOrviAppInfo>> apps;
    {
        const std::lock_guard lock(FLock);
        apps = FAppInfos;
    }
    for (const TspRef<TOrviAppInfo> &app : apps) {
        if (app->GetCurrentLoginUser()->IsOAuthLogin())
            app->Logout({});
    }
}

std::int32_t TOrviAppMgr::GetAppCount()
{
    const std::lock_guard lock(FLock);
    return std::int32_t(FAppInfos.size());
}

TspRef<IOrviAppInfo> TOrviAppMgr::GetApp(std::int32_t AIndex)
{
    const std::lock_guard lock(FLock);
    if (AIndex < 0 || std::size_t(AIndex) >= FAppInfos.size())
        return {};
    return TspRef<IOrviAppInfo>(FAppInfos[std::size_t(AIndex)].get());
}

TspRef<IOrviAppInfo> TOrviAppMgr::FindAppFromAlias(const QString &AAlias)
{
    const std::lock_guard lock(FLock);
    for (auto it = FAppInfos.rbegin(); it != FAppInfos.rend(); ++it) {
        if ((*it)->GetAlias().compare(AAlias, Qt::CaseInsensitive) == 0)
            return TspRef<IOrviAppInfo>(it->get());
    }
    return {};
}

TspRef<IOrviAppInfo> TOrviAppMgr::FindAppFromOpenAppID(const QString &AOpenAppID)
{
    const std::lock_guard lock(FLock);
    for (auto it = FAppInfos.rbegin(); it != FAppInfos.rend(); ++it) {
        if ((*it)->FCurrentLoginInfo->GetOpenAppID() == AOpenAppID)
            return TspRef<IOrviAppInfo>(it->get());
    }
    return {};
}

bool TOrviAppMgr::AutoLogin(const TspRef<IOrviLoginNotify> &ANotify)
{
    const std::lock_guard lock(FLock);
    const auto it = std::find_if(FUserInfos.begin(), FUserInfos.end(),
                                 [](const auto &AEntry) { return AEntry->GetRemember(); });
    if (it == FUserInfos.end())
        return false;
    const QString password = (*it)->FPassword;
    Login(ANotify, QString(), TKypApp::BuildLoginData((*it)->FAccount, password, QString()), password);
    return true;
}

bool TOrviAppMgr::WebLogin(const QString &ARedirect)
{
    const std::lock_guard lock(FLock);
    const QString token = GetOrviCookieStore()->GetCookie(FConsoleAPIURL, QStringLiteral("token"));
    if (token.isEmpty()) {
        const QString text = QStringLiteral("网页登录返回缺少Token");
        FCurrentLoginInfo->RaiseError(FCurrentLoginInfo->CurrentRun(), 5110, text, text, {}, {});
        return false;
    }
    FCurrentLoginInfo->LoginSuccess(FCurrentLoginInfo->CurrentRun(), *this, token, FConsoleLogoutURL, ARedirect, {});
    return true;
}

bool TOrviAppMgr::OnCookieSet(const QString &AUrl, const QString &ACookies)
{
    if (FCurrentLoginInfo->GetErrorCode() == LoginRunning
        || !TOrviProtocol::EqualUrl(GetCookieURL(AUrl), GetCookieURL(FConsoleURL)))
        return false;
    const TspRef<IOrviCookieStore> store = GetOrviCookieStore();
    const QString token = store->GetCookie(FConsoleURL, QStringLiteral("token"));
    const bool hasAccount = !store->GetCookie(FConsoleURL, QStringLiteral("loginAccount")).isEmpty();
    if ((ACookies.startsWith(u"token=", Qt::CaseInsensitive) && hasAccount)
        || (ACookies.startsWith(u"loginAccount", Qt::CaseInsensitive) && !token.isEmpty()))
        FCurrentLoginInfo->UpdateToken(*this, token, FConsoleLogoutURL, {});
    return false;
}

plat::JsonPtr TOrviAppMgr::FetchAuthCode(const QString &AOpenAppID, TspRef<TOrviLoginNotify> &ARelogin)
{
    const std::lock_guard lock(FLock);
    plat::JsonPtr result;
    if (FCurrentLoginInfo->GetErrorCode() == LoginDone)
        result = FCenter.AppAuthCode(AOpenAppID);
    if ((!result || result->GetInteger(QStringLiteral("code")) != 200)
        && !FCurrentLoginInfo->GetLoginData().isEmpty()) {
        ARelogin = spNew<TOrviLoginNotify>();
        // The caller holds a pool thread while it waits: the relogin must
        // not queue behind it.
        FPushKind = 2;
        FCurrentLoginInfo->Relogin(ARelogin, *this);
        FPushKind = 0;
    }
    return result;
}

plat::JsonPtr TOrviAppMgr::GetAuthCode(const QString &AOpenAppID)
{
    TspRef<TOrviLoginNotify> relogin;
    plat::JsonPtr result = FetchAuthCode(AOpenAppID, relogin);
    if (!relogin)
        return result;
    const std::int32_t code = relogin->GetErrorCode(LoginWaitLimitMs);
    if (code == LoginDone)
        return FCenter.AppAuthCode(AOpenAppID);
    if (code == LoginTimeoutCode) {
        result = plat::TJsonNode::Object();
        result->SetInteger(QStringLiteral("code"), LoginTimeoutCode);
        result->SetString(QStringLiteral("msg"), QStringLiteral("动作超时"));
    }
    return result;
}
