#pragma once
// Proxy settings that HTTP request tasks ask for by proxy kind: the
// system's settings, no proxy, or a configured list.

#include "spLockCustom.h"

#include <QtCore/QString>

#include <vector>

// Proxy kinds.
enum TspProxyKind : std::int32_t { pkHTTP = 2, pkHTTPS = 3, pkSOCKS = 4, pkSOCKS5 = 5 };

// Service modes; any value other than these two means the configured list.
enum TspProxyMode : std::int32_t { pmSystem = 0, pmNone = 1, pmList = 2 };

class IHTTPProxyInfo : public virtual IInterface
{
public:
    virtual std::int32_t GetProxyType() const = 0;
    virtual QString GetHost() const = 0;
    virtual std::int32_t GetPort() const = 0;
    virtual QString GetUsername() const = 0;
    virtual QString GetPassword() const = 0;
};

class IHTTPProxyService : public virtual IInterface
{
public:
    virtual std::int32_t GetProxyType() const = 0;
    virtual TspRef<IHTTPProxyInfo> GetProxyInfo(std::int32_t AKind) = 0;
};

class IHTTPProxyServiceSupport : public virtual IHTTPProxyService
{
public:
    virtual void SetProxyType(std::int32_t AMode) = 0;
    virtual void SetProxy(std::int32_t AKind, std::int32_t APort, const QString &AHost, const QString &AUsername,
                          const QString &APassword) = 0;
};

class TspCustomProxyInfo : public TspCustomObject, public IHTTPProxyInfo
{
public:
    std::int32_t GetProxyType() const override { return FType; }
    QString GetHost() const override { return FHost; }
    std::int32_t GetPort() const override { return FPort; }
    QString GetUsername() const override { return FUsername; }
    QString GetPassword() const override { return FPassword; }

protected:
    TspCustomProxyInfo() = default;

    std::int32_t FType = 0;
    std::int32_t FPort = 0;
    QString FHost;
    QString FUsername;
    QString FPassword;
};

class TspProxyInfo : public TspCustomProxyInfo
{
public:
    TspProxyInfo(std::int32_t AKind, std::int32_t APort, const QString &AHost, const QString &AUsername,
                 const QString &APassword);

    virtual void SetProxy(std::int32_t APort, const QString &AHost, const QString &AUsername,
                          const QString &APassword);

    // The system's proxy for a kind: the proxy variables of the environment,
    // else the Internet Settings of the current user's registry.
    static TspRef<IHTTPProxyInfo> GetIEProxyInfo(std::int32_t AKind);
};

// The entry of a configured list for a kind, searched from the newest: an
// HTTP or HTTPS entry of the asked kind ends the search; a SOCKS5 entry is
// taken (over anything taken) and ends it when SOCKS5 was asked; a SOCKS
// entry is taken when nothing is yet and ends it when SOCKS was asked.
TspRef<IHTTPProxyInfo> FindProxyEntry(const std::vector<TspRef<IHTTPProxyInfo>> &AList, std::int32_t AKind);

class TspProxyService : public TspLockCustom, public IHTTPProxyServiceSupport
{
public:
    explicit TspProxyService(std::int32_t AMode);

    std::int32_t GetProxyType() const override { return FProxyType; }
    void SetProxyType(std::int32_t AMode) override { FProxyType = AMode; }
    TspRef<IHTTPProxyInfo> GetProxyInfo(std::int32_t AKind) override;
    // Replaces the entry of the kind; a zero port or an empty host only removes it.
    void SetProxy(std::int32_t AKind, std::int32_t APort, const QString &AHost, const QString &AUsername,
                  const QString &APassword) override;

private:
    std::vector<TspRef<IHTTPProxyInfo>> FProxys;
    std::atomic<std::int32_t> FProxyType;
};
