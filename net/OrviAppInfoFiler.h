#pragma once
// The browser settings and the list of known platform servers (Service.ini):
// one process-wide object reads the all-users file and then the per-user
// file over it, keeps the values, answers readers, writes the per-user file
// after changes and tells listeners when the settings page saved.
//
// Threads: every operation takes the object's lock; an update bracket holds
// it from BeginUpdate to EndUpdate, so readers of other threads wait for the
// bracket. Listeners are called after the lock is left, on a copy of the
// list, so a listener may itself use this object or wait for a thread that
// does.
//
// The all-users file is only read. The per-user file is written whole, 0600
// in a folder 0700; passwords in it are sealed (plat::Protect). Bad values
// in either file give the defaults and a log line; only a failing write of
// the per-user file reaches the caller (EOrviException).

#include "OrviPersistentIntfs.h"
#include "spInterfacedObject.h"
#include "spProxyService.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

namespace plat {
class TIniFile;
}

// One line "address=alias" of the server list, as readers enumerate and the
// settings page hands over. An address's own "=" is written "%3D", so that a
// line splits at its first "=" and both parts read back whole.
QString ServerLine(const QString &AUrl, const QString &AAlias);
// The address and the alias of a server line; no "=" gives an empty alias.
std::pair<QString, QString> SplitServerLine(const QString &ALine);

// Proxy kinds: 0 the system's settings, 1 none, 2 HTTP, 3 HTTPS, 4 SOCKS,
// 5 SOCKS5 (TspProxyKind). An entry of the list is the base library's proxy
// entry, so both stacks take the same object.
using IOrviProxyInfo = IHTTPProxyInfo;

class TOrviProxyInfo : public TspProxyInfo
{
public:
    using TspProxyInfo::TspProxyInfo;
};

class IOrviAPPInfoReader : public virtual IOrviReader
{
public:
    virtual QString GetHomeURL() = 0;
    virtual QString GetFullScreenPW() = 0;
    virtual bool GetExoteric() = 0;
    virtual bool GetCloseAllTab() = 0;
    virtual std::int32_t GetProxyType() = 0;
    virtual std::int32_t GetKernelMode() = 0;
    virtual std::int32_t GetCount() = 0;
    virtual TspRef<IOrviProxyInfo> GetProxy(std::int32_t AKind) = 0;
    virtual QString GetServiceURL(std::int32_t AIndex) = 0;
    virtual QString GetAlias(const QString &AServiceURL) = 0;
    virtual QString GetAliasFromIndex(std::int32_t AIndex) = 0;
    virtual QString GetDisplayName(std::int32_t AIndex) = 0;
    // "address=alias" lines.
    virtual void EnumAPPInfos(QStringList &AList) = 0;
    virtual void EnumServiceUrl(QStringList &AList) = 0;
    virtual void EnumService(QStringList &AList) = 0;
    virtual std::int32_t IndexOf(const QString &AURLOrAlias) = 0;
    virtual std::int32_t IndexOfAlias(const QString &AAlias) = 0;
    virtual std::int32_t IndexOfUrl(const QString &AServiceURL) = 0;
};

class IOrviAPPInfoWriter : public virtual IOrviWriter
{
public:
    virtual void SetCloseAllTab(bool AValue) = 0;
    virtual void SetProxyType(std::int32_t AValue) = 0;
    virtual void SetKernelMode(std::int32_t AValue) = 0;
    virtual void SetExoteric(bool AValue) = 0;
    virtual void SetFullScreenPW(const QString &AValue) = 0;
    virtual void SetHomeURL(const QString &AValue) = 0;
    virtual void AddService(const QString &AServiceURL, const QString &AAlias) = 0;
    virtual void SetAliasFromIndex(std::int32_t AIndex, const QString &AAlias) = 0;
    virtual void SetServiceURL(std::int32_t AIndex, const QString &AServiceURL) = 0;
    virtual void BeginUpdate() = 0;
    virtual void EndUpdate() = 0;
    virtual void Clear() = 0;
    virtual void Delete(std::int32_t AIndex) = 0;
    // Replaces the server list by "address=alias" lines.
    virtual void InitAPPInfos(const QStringList &AList) = 0;
    virtual void AddNotify(const TspRef<IOrviChangedNotify> &ANotify) = 0;
    virtual void RemoveNotify(const TspRef<IOrviChangedNotify> &ANotify) = 0;
    virtual void Refresh(std::int32_t AEvent) = 0;
    virtual void SetProxy(std::int32_t AKind, std::int32_t APort, const QString &AHost, const QString &AUsername,
                          const QString &APassword) = 0;
};

class TOrviAppInfoFiler : public TspInterfacedObject, public IOrviAPPInfoReader, public IOrviAPPInfoWriter
{
public:
    // Reads AAllUsersFileName (when given) and then AFileName, the per-user
    // file that changes are written to.
    explicit TOrviAppInfoFiler(const QString &AFileName, const QString &AAllUsersFileName = QString());

    plat::JsonPtr GetJson() override;
    QString GetHomeURL() override;
    QString GetFullScreenPW() override;
    bool GetExoteric() override;
    bool GetCloseAllTab() override;
    std::int32_t GetProxyType() override;
    std::int32_t GetKernelMode() override;
    std::int32_t GetCount() override;
    TspRef<IOrviProxyInfo> GetProxy(std::int32_t AKind) override;
    QString GetServiceURL(std::int32_t AIndex) override;
    QString GetAlias(const QString &AServiceURL) override;
    QString GetAliasFromIndex(std::int32_t AIndex) override;
    QString GetDisplayName(std::int32_t AIndex) override;
    void EnumAPPInfos(QStringList &AList) override;
    void EnumServiceUrl(QStringList &AList) override;
    void EnumService(QStringList &AList) override;
    std::int32_t IndexOf(const QString &AURLOrAlias) override;
    std::int32_t IndexOfAlias(const QString &AAlias) override;
    std::int32_t IndexOfUrl(const QString &AServiceURL) override;

    void SetJson(const plat::JsonPtr &AJson) override;
    void SetCloseAllTab(bool AValue) override;
    void SetProxyType(std::int32_t AValue) override;
    void SetKernelMode(std::int32_t AValue) override;
    void SetExoteric(bool AValue) override;
    void SetFullScreenPW(const QString &AValue) override;
    void SetHomeURL(const QString &AValue) override;
    void AddService(const QString &AServiceURL, const QString &AAlias) override;
    void SetAliasFromIndex(std::int32_t AIndex, const QString &AAlias) override;
    void SetServiceURL(std::int32_t AIndex, const QString &AServiceURL) override;
    void BeginUpdate() override;
    void EndUpdate() override;
    void Clear() override;
    void Delete(std::int32_t AIndex) override;
    void InitAPPInfos(const QStringList &AList) override;
    void AddNotify(const TspRef<IOrviChangedNotify> &ANotify) override;
    void RemoveNotify(const TspRef<IOrviChangedNotify> &ANotify) override;
    void Refresh(std::int32_t AEvent) override;
    void SetProxy(std::int32_t AKind, std::int32_t APort, const QString &AHost, const QString &AUsername,
                  const QString &APassword) override;

protected:
    virtual void LoadFromFile(const QString &AFileName);
    virtual void SaveToFile(const QString &AFileName);

private:
    struct TServiceLine
    {
        QString URL;
        QString Alias;
    };
    class TBracket;

    void LoadSettings(const plat::TIniFile &AIni);
    void LoadServers(const plat::TIniFile &AIni);
    void LoadProxies(const plat::TIniFile &AIni);
    void WriteFile(plat::TIniFile &AIni) const;
    // Writes the file unless a bracket is open; call with the lock held.
    void Changed();
    void AppendService(const QString &AURL, const QString &AAlias);
    qsizetype FindUrl(const QString &AURL) const;
    plat::JsonPtr ProxyJson() const;
    void ReadProxyJson(const plat::JsonPtr &AProxy);

    std::vector<TServiceLine> FAPPInfos;
    std::vector<TspRef<IOrviProxyInfo>> FProxys;
    std::vector<TspRef<IOrviChangedNotify>> FNotifys;
    std::recursive_mutex FLock;
    QString FFileName;
    QString FHomeURL;
    QString FFullScreenPW;
    std::int32_t FUpdateCount = 0;
    std::int32_t FProxyType = 0;
    std::int32_t FKernelMode = 2;
    bool FExoteric = false;
    bool FCloseAllTab = false;
};

// The shared settings object on the user's Service.ini (the all-users file
// read first), made at the first call.
TspRef<IOrviAPPInfoReader> GetAppInfoReader();
TspRef<IOrviAPPInfoWriter> GetAppInfoWriter();
