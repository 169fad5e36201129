#include "OrviAppInfoFiler.h"

#include "FileLog.h"
#include "OrviPath.h"
#include "OrviPrivateIni.h"
#include "OrviProtocol.h"
#include "OrviServiceAddress.h"

#include <IniFile.h>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <algorithm>
#include <climits>

namespace {

const QString kSettings = QStringLiteral("Settings");
const QString kServer = QStringLiteral("Server");

struct TProxySection
{
    std::int32_t Kind;
    const char16_t *Section;
    const char16_t *JsonKey;
};

// In the order the sections are read.
constexpr TProxySection kProxySections[] = {
    {pkHTTP, u"ProxyHTTP", u"HTTP"},
    {pkHTTPS, u"ProxyHTTPS", u"HTTPS"},
    {pkSOCKS, u"ProxySocks", u"Socks"},
    {pkSOCKS5, u"ProxySocks5", u"Socks5"},
};

const TProxySection *ProxySectionOf(std::int32_t AKind)
{
    const auto found = std::find_if(std::begin(kProxySections), std::end(kProxySections),
                                    [AKind](const TProxySection &ASection) { return ASection.Kind == AKind; });
    return found == std::end(kProxySections) ? nullptr : found;
}

QString ServiceAddress(const QString &AURL)
{
    return TOrviServiceAddress::GetValidServiceURL(TOrviProtocol::UrlEncode(AURL));
}

// The integer of a key, or ACurrent (with a log line) when the text there is
// no integer; a missing key also keeps ACurrent.
int ReadNumber(const plat::TIniFile &AIni, const QString &ASection, const QString &AKey, int ACurrent)
{
    // Two different defaults tell a number from a text that is none.
    const int low = AIni.ReadInteger(ASection, AKey, INT_MIN);
    if (low == AIni.ReadInteger(ASection, AKey, INT_MAX))
        return low;
    if (AIni.ValueExists(ASection, AKey))
        WriteLog(QStringLiteral("Service.ini: [%1] %2 is no number, %3 used").arg(ASection, AKey).arg(ACurrent),
                 TLogLevel::Warn);
    return ACurrent;
}

bool Write(plat::TIniFile &AIni, const QString &ASection, const QString &AKey, const QString &AValue)
{
    if (AIni.WriteString(ASection, AKey, AValue))
        return true;
    WriteLog(QStringLiteral("Service.ini: [%1] %2 cannot be written, left out").arg(ASection, AKey), TLogLevel::Warn);
    return false;
}

plat::JsonPtr ProxyEntryJson(const IOrviProxyInfo &AEntry)
{
    plat::JsonPtr entry = plat::TJsonNode::Object();
    entry->SetString(QStringLiteral("host"), AEntry.GetHost());
    entry->SetInteger(QStringLiteral("port"), AEntry.GetPort());
    entry->SetString(QStringLiteral("username"), AEntry.GetUsername());
    entry->SetString(QStringLiteral("password"), AEntry.GetPassword());
    return entry;
}

} // namespace

QString ServerLine(const QString &AUrl, const QString &AAlias)
{
    return QString(AUrl).replace(u'=', QStringLiteral("%3D")) + u'=' + AAlias;
}

std::pair<QString, QString> SplitServerLine(const QString &ALine)
{
    const qsizetype eq = ALine.indexOf(u'=');
    QString url = ALine.left(eq);
    url.replace(QStringLiteral("%3D"), QStringLiteral("="), Qt::CaseInsensitive);
    return {url, eq < 0 ? QString() : ALine.mid(eq + 1)};
}

// Holds an update bracket for a scope; the end saves even when leaving by an
// exception, and a failing save still ends the bracket.
class TOrviAppInfoFiler::TBracket
{
public:
    explicit TBracket(TOrviAppInfoFiler &AFiler) : FFiler(AFiler) { FFiler.BeginUpdate(); }
    ~TBracket() noexcept(false)
    {
        if (std::uncaught_exceptions() > FUncaught) {
            try {
                FFiler.EndUpdate();
            } catch (...) {
            }
        } else {
            FFiler.EndUpdate();
        }
    }
    TBracket(const TBracket &) = delete;
    TBracket &operator=(const TBracket &) = delete;

private:
    TOrviAppInfoFiler &FFiler;
    int FUncaught = std::uncaught_exceptions();
};

TOrviAppInfoFiler::TOrviAppInfoFiler(const QString &AFileName, const QString &AAllUsersFileName)
    : FFileName(AFileName)
{
    if (!AAllUsersFileName.isEmpty())
        LoadFromFile(AAllUsersFileName);
    LoadFromFile(AFileName);
}

void TOrviAppInfoFiler::LoadFromFile(const QString &AFileName)
{
    const QFileInfo info(AFileName);
    if (!info.exists())
        return;
    if (!info.isReadable())
        WriteLog(QStringLiteral("Service.ini: %1 cannot be read").arg(AFileName), TLogLevel::Warn);
    const plat::TIniFile ini(AFileName);
    std::lock_guard guard(FLock);
    LoadSettings(ini);
    LoadServers(ini);
    LoadProxies(ini);
}

void TOrviAppInfoFiler::LoadSettings(const plat::TIniFile &AIni)
{
    FHomeURL = AIni.ReadString(kSettings, QStringLiteral("HomeURL"), FHomeURL);
    if (AIni.ValueExists(kSettings, QStringLiteral("FullScreenPwd")))
        FFullScreenPW = ReadProtectedValue(AIni.ReadString(kSettings, QStringLiteral("FullScreenPwd"), QString()),
                                           QStringLiteral("FullScreenPwd"));
    FExoteric = AIni.ReadBool(kSettings, QStringLiteral("Exoteric"), FExoteric);
    FCloseAllTab = AIni.ReadBool(kSettings, QStringLiteral("QueryCloseTab"), FCloseAllTab);
    FKernelMode = ReadNumber(AIni, kSettings, QStringLiteral("KernelMode"), FKernelMode);
    if (FKernelMode == 0)
        FKernelMode = 2;
    FProxyType = ReadNumber(AIni, kSettings, QStringLiteral("ProxyType"), FProxyType);
}

void TOrviAppInfoFiler::LoadServers(const plat::TIniFile &AIni)
{
    for (const QString &line : AIni.ReadSectionValues(kServer)) {
        const auto [address, alias] = SplitServerLine(line);
        const QString url = ServiceAddress(address);
        if (url.isEmpty())
            continue;
        if (const qsizetype known = FindUrl(url); known >= 0)
            FAPPInfos.erase(FAPPInfos.begin() + known);
        FAPPInfos.push_back({url, alias});
    }
}

void TOrviAppInfoFiler::LoadProxies(const plat::TIniFile &AIni)
{
    for (const TProxySection &proxy : kProxySections) {
        const QString section = QString::fromUtf16(proxy.Section);
        const QString host = AIni.ReadString(section, QStringLiteral("Host"), QString());
        if (host.isEmpty())
            continue;
        const QString password = ReadProtectedValue(AIni.ReadString(section, QStringLiteral("Password"), QString()),
                                                    section + QStringLiteral(" Password"));
        FProxys.push_back(spNew<TOrviProxyInfo>(proxy.Kind, ReadNumber(AIni, section, QStringLiteral("Port"), 80),
                                                host, AIni.ReadString(section, QStringLiteral("Username"), QString()),
                                                password));
    }
}

void TOrviAppInfoFiler::SaveToFile(const QString &AFileName)
{
    if (!QFileInfo(QFileInfo(AFileName).absolutePath()).isDir())
        return;
    SavePrivateIni(AFileName, [this](plat::TIniFile &AIni) { WriteFile(AIni); });
}

void TOrviAppInfoFiler::WriteFile(plat::TIniFile &AIni) const
{
    Write(AIni, kSettings, QStringLiteral("HomeURL"), FHomeURL);
    Write(AIni, kSettings, QStringLiteral("FullScreenPwd"), ProtectedValue(FFullScreenPW, QStringLiteral("FullScreenPwd")));
    AIni.WriteBool(kSettings, QStringLiteral("Exoteric"), FExoteric);
    AIni.WriteBool(kSettings, QStringLiteral("QueryCloseTab"), FCloseAllTab);
    AIni.WriteInteger(kSettings, QStringLiteral("KernelMode"), FKernelMode);
    AIni.WriteInteger(kSettings, QStringLiteral("ProxyType"), FProxyType);
    // The key is the address with its own "=" escaped, as in a server line.
    for (const TServiceLine &line : FAPPInfos)
        Write(AIni, kServer, ServerLine(line.URL, QString()).chopped(1), line.Alias);
    for (const auto &entry : FProxys) {
        const TProxySection *proxy = ProxySectionOf(entry->GetProxyType());
        if (!proxy)
            continue;
        const QString section = QString::fromUtf16(proxy->Section);
        Write(AIni, section, QStringLiteral("Host"), entry->GetHost());
        AIni.WriteInteger(section, QStringLiteral("Port"), entry->GetPort());
        Write(AIni, section, QStringLiteral("Username"), entry->GetUsername());
        Write(AIni, section, QStringLiteral("Password"),
              ProtectedValue(entry->GetPassword(), section + QStringLiteral(" Password")));
    }
}

void TOrviAppInfoFiler::Changed()
{
    if (FUpdateCount == 0)
        SaveToFile(FFileName);
}

plat::JsonPtr TOrviAppInfoFiler::GetJson()
{
    std::lock_guard guard(FLock);
    plat::JsonPtr json = plat::TJsonNode::Object();
    if (!FHomeURL.isEmpty())
        json->SetString(QStringLiteral("HomeURL"), FHomeURL);
    if (!FFullScreenPW.isEmpty())
        json->SetString(QStringLiteral("FullScreenPwd"), FFullScreenPW);
    if (FExoteric)
        json->SetBoolean(QStringLiteral("Exoteric"), true);
    if (FCloseAllTab)
        json->SetBoolean(QStringLiteral("QueryCloseTab"), true);
    if (FKernelMode != 2)
        json->SetInteger(QStringLiteral("KernelMode"), FKernelMode);
    if (!FAPPInfos.empty()) {
        plat::JsonPtr list = plat::TJsonNode::Array();
        for (const TServiceLine &line : FAPPInfos) {
            plat::JsonPtr item = plat::TJsonNode::Object();
            item->SetString(QStringLiteral("serviceURL"), line.URL);
            item->SetString(QStringLiteral("alias"), line.Alias);
            list->Append(item);
        }
        json->Set(QStringLiteral("APPList"), list);
    }
    json->Set(QStringLiteral("proxy"), ProxyJson());
    return json;
}

// Entries are visited from the newest, so of a kind present twice the
// older entry is the one shown.
plat::JsonPtr TOrviAppInfoFiler::ProxyJson() const
{
    plat::JsonPtr proxy = plat::TJsonNode::Object();
    if (FProxyType != 0)
        proxy->SetInteger(QStringLiteral("type"), FProxyType);
    for (auto it = FProxys.rbegin(); it != FProxys.rend(); ++it) {
        if (const TProxySection *section = ProxySectionOf((*it)->GetProxyType()))
            proxy->Set(QString::fromUtf16(section->JsonKey), ProxyEntryJson(**it));
    }
    return proxy;
}

void TOrviAppInfoFiler::SetJson(const plat::JsonPtr &AJson)
{
    if (!AJson || !AJson->IsKind(plat::TJsonKind::Object)) {
        WriteLog(QStringLiteral("TOrviAppInfoFiler.SetJson: settings are no JSON object, nothing changed"),
                 TLogLevel::Warn);
        return;
    }
    TBracket bracket(*this);
    FHomeURL = AJson->GetString(QStringLiteral("HomeURL"));
    FFullScreenPW = AJson->GetString(QStringLiteral("FullScreenPwd"));
    FExoteric = AJson->GetBoolean(QStringLiteral("Exoteric"));
    FCloseAllTab = AJson->GetBoolean(QStringLiteral("QueryCloseTab"));
    FKernelMode = 2;
    AJson->ReadInteger(QStringLiteral("KernelMode"), FKernelMode);
    FAPPInfos.clear();
    if (const plat::JsonPtr list = AJson->Get(QStringLiteral("APPList")); list && list->IsKind(plat::TJsonKind::Array)) {
        for (const plat::JsonPtr &item : list->Elements()) {
            const QString url = ServiceAddress(item->GetString(QStringLiteral("serviceURL")));
            if (!url.isEmpty())
                FAPPInfos.push_back({url, item->GetString(QStringLiteral("alias"))});
        }
    }
    ReadProxyJson(AJson->Get(QStringLiteral("proxy")));
}

void TOrviAppInfoFiler::ReadProxyJson(const plat::JsonPtr &AProxy)
{
    FProxys.clear();
    FProxyType = 0;
    if (!AProxy || !AProxy->IsKind(plat::TJsonKind::Object))
        return;
    FProxyType = std::int32_t(AProxy->GetInteger(QStringLiteral("type")));
    for (const TProxySection &section : kProxySections) {
        const plat::JsonPtr entry = AProxy->Get(QString::fromUtf16(section.JsonKey));
        if (!entry || !entry->IsKind(plat::TJsonKind::Object) || entry->GetString(QStringLiteral("host")).isEmpty())
            continue;
        FProxys.push_back(spNew<TOrviProxyInfo>(
            section.Kind, std::int32_t(entry->GetInteger(QStringLiteral("port"))), entry->GetString(QStringLiteral("host")),
            entry->GetString(QStringLiteral("username")), entry->GetString(QStringLiteral("password"))));
    }
}

QString TOrviAppInfoFiler::GetHomeURL()
{
    std::lock_guard guard(FLock);
    return FHomeURL;
}

QString TOrviAppInfoFiler::GetFullScreenPW()
{
    std::lock_guard guard(FLock);
    return FFullScreenPW;
}

bool TOrviAppInfoFiler::GetExoteric()
{
    std::lock_guard guard(FLock);
    return FExoteric;
}

bool TOrviAppInfoFiler::GetCloseAllTab()
{
    std::lock_guard guard(FLock);
    return FCloseAllTab;
}

std::int32_t TOrviAppInfoFiler::GetProxyType()
{
    std::lock_guard guard(FLock);
    return FProxyType;
}

std::int32_t TOrviAppInfoFiler::GetKernelMode()
{
    std::lock_guard guard(FLock);
    return FKernelMode;
}

std::int32_t TOrviAppInfoFiler::GetCount()
{
    std::lock_guard guard(FLock);
    return std::int32_t(FAPPInfos.size());
}

TspRef<IOrviProxyInfo> TOrviAppInfoFiler::GetProxy(std::int32_t AKind)
{
    std::lock_guard guard(FLock);
    switch (FProxyType) {
    case pmSystem:
        return TOrviProxyInfo::GetIEProxyInfo(AKind);
    case pmNone:
        return nullptr;
    default:
        return FindProxyEntry(FProxys, AKind);
    }
}

QString TOrviAppInfoFiler::GetServiceURL(std::int32_t AIndex)
{
    std::lock_guard guard(FLock);
    return AIndex >= 0 && std::size_t(AIndex) < FAPPInfos.size() ? FAPPInfos[AIndex].URL : QString();
}

QString TOrviAppInfoFiler::GetAlias(const QString &AServiceURL)
{
    std::lock_guard guard(FLock);
    const qsizetype index = FindUrl(AServiceURL);
    return index < 0 ? QString() : FAPPInfos[index].Alias;
}

QString TOrviAppInfoFiler::GetAliasFromIndex(std::int32_t AIndex)
{
    std::lock_guard guard(FLock);
    return AIndex >= 0 && std::size_t(AIndex) < FAPPInfos.size() ? FAPPInfos[AIndex].Alias : QString();
}

QString TOrviAppInfoFiler::GetDisplayName(std::int32_t AIndex)
{
    std::lock_guard guard(FLock);
    const QString alias = GetAliasFromIndex(AIndex);
    return alias.isEmpty() ? GetServiceURL(AIndex) : alias;
}

void TOrviAppInfoFiler::EnumAPPInfos(QStringList &AList)
{
    std::lock_guard guard(FLock);
    for (const TServiceLine &line : FAPPInfos)
        AList.append(ServerLine(line.URL, line.Alias));
}

void TOrviAppInfoFiler::EnumServiceUrl(QStringList &AList)
{
    std::lock_guard guard(FLock);
    for (const TServiceLine &line : FAPPInfos)
        AList.append(line.URL);
}

void TOrviAppInfoFiler::EnumService(QStringList &AList)
{
    std::lock_guard guard(FLock);
    for (const TServiceLine &line : FAPPInfos)
        AList.append(line.Alias.isEmpty() ? line.URL : line.Alias);
}

std::int32_t TOrviAppInfoFiler::IndexOf(const QString &AURLOrAlias)
{
    std::lock_guard guard(FLock);
    const std::int32_t index = IndexOfUrl(AURLOrAlias);
    return index >= 0 ? index : IndexOfAlias(AURLOrAlias);
}

std::int32_t TOrviAppInfoFiler::IndexOfAlias(const QString &AAlias)
{
    std::lock_guard guard(FLock);
    if (AAlias.isEmpty())
        return -1;
    for (auto i = std::int32_t(FAPPInfos.size()) - 1; i >= 0; --i) {
        if (FAPPInfos[i].Alias.compare(AAlias, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

std::int32_t TOrviAppInfoFiler::IndexOfUrl(const QString &AServiceURL)
{
    std::lock_guard guard(FLock);
    return std::int32_t(FindUrl(AServiceURL));
}

qsizetype TOrviAppInfoFiler::FindUrl(const QString &AURL) const
{
    if (AURL.isEmpty())
        return -1;
    const auto found = std::find_if(FAPPInfos.begin(), FAPPInfos.end(), [&AURL](const TServiceLine &ALine) {
        return ALine.URL.compare(AURL, Qt::CaseInsensitive) == 0;
    });
    return found == FAPPInfos.end() ? -1 : found - FAPPInfos.begin();
}

void TOrviAppInfoFiler::SetCloseAllTab(bool AValue)
{
    std::lock_guard guard(FLock);
    if (FCloseAllTab == AValue)
        return;
    FCloseAllTab = AValue;
    Changed();
}

void TOrviAppInfoFiler::SetProxyType(std::int32_t AValue)
{
    std::lock_guard guard(FLock);
    FProxyType = AValue;
}

void TOrviAppInfoFiler::SetKernelMode(std::int32_t AValue)
{
    std::lock_guard guard(FLock);
    FKernelMode = AValue;
}

void TOrviAppInfoFiler::SetExoteric(bool AValue)
{
    std::lock_guard guard(FLock);
    FExoteric = AValue;
    Changed();
}

void TOrviAppInfoFiler::SetFullScreenPW(const QString &AValue)
{
    std::lock_guard guard(FLock);
    if (FFullScreenPW == AValue)
        return;
    FFullScreenPW = AValue;
    Changed();
}

void TOrviAppInfoFiler::SetHomeURL(const QString &AValue)
{
    std::lock_guard guard(FLock);
    if (FHomeURL.compare(AValue, Qt::CaseInsensitive) == 0)
        return;
    FHomeURL = AValue;
    Changed();
}

void TOrviAppInfoFiler::AddService(const QString &AServiceURL, const QString &AAlias)
{
    const QString url = ServiceAddress(AServiceURL);
    if (url.isEmpty())
        return;
    std::lock_guard guard(FLock);
    const qsizetype index = FindUrl(url);
    if (index < 0)
        FAPPInfos.push_back({url, AAlias});
    else if (FAPPInfos[index].Alias.compare(AAlias, Qt::CaseInsensitive) != 0)
        FAPPInfos[index].Alias = AAlias;
    else
        return;
    Changed();
}

void TOrviAppInfoFiler::SetAliasFromIndex(std::int32_t AIndex, const QString &AAlias)
{
    std::lock_guard guard(FLock);
    if (AIndex < 0 || std::size_t(AIndex) >= FAPPInfos.size())
        return;
    FAPPInfos[AIndex].Alias = AAlias;
    Changed();
}

void TOrviAppInfoFiler::SetServiceURL(std::int32_t AIndex, const QString &AServiceURL)
{
    const QString url = ServiceAddress(AServiceURL);
    std::lock_guard guard(FLock);
    if (AIndex < 0 || std::size_t(AIndex) >= FAPPInfos.size() || url.isEmpty() || FAPPInfos[AIndex].URL == url
        || FindUrl(url) >= 0)
        return;
    FAPPInfos[AIndex].URL = url;
    Changed();
}

void TOrviAppInfoFiler::BeginUpdate()
{
    FLock.lock();
    ++FUpdateCount;
}

void TOrviAppInfoFiler::EndUpdate()
{
    std::lock_guard guard(FLock);
    if (FUpdateCount == 0)
        return;
    // Takes over the hold that BeginUpdate left, released however this ends.
    std::unique_lock bracket(FLock, std::adopt_lock);
    if (--FUpdateCount == 0)
        SaveToFile(FFileName);
}

void TOrviAppInfoFiler::Clear()
{
    TBracket bracket(*this);
    FAPPInfos.clear();
}

void TOrviAppInfoFiler::Delete(std::int32_t AIndex)
{
    TBracket bracket(*this);
    if (AIndex >= 0 && std::size_t(AIndex) < FAPPInfos.size())
        FAPPInfos.erase(FAPPInfos.begin() + AIndex);
}

void TOrviAppInfoFiler::InitAPPInfos(const QStringList &AList)
{
    TBracket bracket(*this);
    FAPPInfos.clear();
    for (const QString &line : AList) {
        auto [url, alias] = SplitServerLine(line);
        if (!url.isEmpty())
            FAPPInfos.push_back({std::move(url), std::move(alias)});
    }
}

void TOrviAppInfoFiler::AddNotify(const TspRef<IOrviChangedNotify> &ANotify)
{
    std::lock_guard guard(FLock);
    if (ANotify)
        FNotifys.push_back(ANotify);
}

void TOrviAppInfoFiler::RemoveNotify(const TspRef<IOrviChangedNotify> &ANotify)
{
    std::lock_guard guard(FLock);
    const auto found = std::find(FNotifys.rbegin(), FNotifys.rend(), ANotify);
    if (found != FNotifys.rend())
        FNotifys.erase(std::next(found).base());
}

void TOrviAppInfoFiler::Refresh(std::int32_t AEvent)
{
    std::vector<TspRef<IOrviChangedNotify>> notifys;
    {
        std::lock_guard guard(FLock);
        notifys = FNotifys;
    }
    for (auto it = notifys.rbegin(); it != notifys.rend(); ++it)
        (*it)->Changed(AEvent);
}

void TOrviAppInfoFiler::SetProxy(std::int32_t AKind, std::int32_t APort, const QString &AHost,
                                 const QString &AUsername, const QString &APassword)
{
    std::lock_guard guard(FLock);
    const auto found = std::find_if(FProxys.rbegin(), FProxys.rend(), [AKind](const TspRef<IOrviProxyInfo> &AEntry) {
        return AEntry->GetProxyType() == AKind;
    });
    if (found != FProxys.rend())
        FProxys.erase(std::next(found).base());
    if (APort != 0 && !AHost.isEmpty())
        FProxys.push_back(spNew<TOrviProxyInfo>(AKind, APort, AHost, AUsername, APassword));
}

namespace {

TspRef<TOrviAppInfoFiler> SharedAppInfoFiler()
{
    static const TspRef<TOrviAppInfoFiler> filer = [] {
        const TOrviPath &paths = TOrviPath::GetPathObj();
        return spNew<TOrviAppInfoFiler>(paths.GetServiceConf(), paths.GetAllUsersServiceConf());
    }();
    return filer;
}

} // namespace

TspRef<IOrviAPPInfoReader> GetAppInfoReader()
{
    return SharedAppInfoFiler();
}

TspRef<IOrviAPPInfoWriter> GetAppInfoWriter()
{
    return SharedAppInfoFiler();
}
