#pragma once
// The base library's cookie jar. Cookies live in three nested balanced hash
// trees: domains (lower case), their paths (beginning and ending with "/"),
// and the cookies of a path by name. The text for an address inherits from
// every parent domain and every parent path; the more specific place wins.
//
// Unlike a plain name=value jar, a Domain attribute must domain-match the
// answering host and be no public suffix, a leading "." of it is ignored, an
// expiry in the past removes the cookie, and Secure cookies are only given to
// secure requests (and only set, or replaced, by them). A cookie set without a
// Domain is host-only: it stays at its host's level and no sub-domain gets it.
// A cookie whose path equals the request's path matches it.

#include "spCustomHashTable.h"
#include "spLockCustom.h"

#include <QtCore/QString>

#include <mutex>

class ICookie : public virtual IInterface
{
public:
    virtual QString GetName() const = 0;
    virtual QString GetValue() const = 0;
    virtual QString GetDomain() const = 0;
    virtual QString GetPath() const = 0;
    virtual QString GetCookieText() const = 0;
};

class ICookieEnumerator : public virtual IInterface
{
public:
    virtual void OnCookie(const QString &ADomain, const QString &APath, const QString &ACookieText) = 0;
};

enum class TspCookieSecure { No, Yes };

class ICookieService : public virtual IInterface
{
public:
    virtual void Clear() = 0;
    virtual void SetCookie(ICookie *ACookie) = 0;
    virtual void SetCookie(const QString &AEncodeURL, const QString &ACookieText) = 0;
    virtual void SetCookie(const QString &ADomain, const QString &APath, const QString &AName,
                           const QString &AValue) = 0;
    // ASecure: the request goes over TLS, so Secure cookies may be sent.
    virtual QString GetCookies(const QString &AEncodeURL, TspCookieSecure ASecure, bool AHTTPOnly) = 0;
    virtual QString GetCookies(const QString &ADomain, const QString &APath, TspCookieSecure ASecure,
                               bool AHTTPOnly) = 0;
    virtual QString GetCookie(const QString &AEncodeURL, const QString &AName, TspCookieSecure ASecure,
                              bool AHTTPOnly) = 0;
    virtual QString GetCookie(const QString &ADomain, const QString &APath, const QString &AName,
                              TspCookieSecure ASecure, bool AHTTPOnly) = 0;
};

class ICookieService2 : public virtual ICookieService
{
public:
    virtual QString GetCookiesText() = 0;
    virtual QString SaveToJson() = 0;
    virtual void LoadFromJson(const QString &AJson) = 0;
    virtual void EnumCookie(ICookieEnumerator *AEnumerator) = 0;
};

// What one cookie text says. An expired cookie reads with an empty value,
// which removes it from a jar.
struct TspCookieFields
{
    QString Domain;
    QString Path;
    QString Name;
    QString Value;
    bool Secure = false;
    bool HostOnly = false;
    // The cookie's path was set ending in "/" ("/a/b/"): the request path
    // "/a/b" does not match it, while it matches a path set as "/a/b".
    bool DirectoryPath = false;
};

class TspCustomCookie : public TspCustomHashNode
{
public:
    explicit TspCustomCookie(const QString &AName);
    TspCustomCookie(const QString &AName, std::uint32_t AHash) : TspCustomHashNode(AName, AHash) {}

    QString Name() const { return Key(); }
    QString Value() const { return FValue; }
    void SetValue(const QString &AValue) { FValue = AValue; }
    void Assign(const TspCustomHashNode &ASource) override;
    virtual QString GetCookieText() const;

    // An Internet date: "Thu, 1 Jan 1970 08:00:00 +0800", in the local zone.
    // The year has four digits at least, so that an early one does not read
    // back as a year of this century.
    static QString DateTimeToGMT(double AExpires);
    // Parses a Set-Cookie text received from AURL; false when it gives no
    // cookie (no name, or a Domain that the host does not domain-match).
    static bool GetCookie(const QString &AURL, const QString &ACookieText, TspCookieFields &AFields);

private:
    QString FValue;
};

class TspCookieItem : public TspCustomCookie
{
public:
    using TspCustomCookie::TspCustomCookie;

    void Initialize(const TspCookieFields &AFields);
    bool Secure() const { return FSecure; }
    bool HostOnly() const { return FHostOnly; }
    bool DirectoryPath() const { return FDirectoryPath; }
    void Assign(const TspCustomHashNode &ASource) override;

private:
    bool FSecure = false;
    bool FHostOnly = false;
    bool FDirectoryPath = false;
};

class TspCookie : public TspCustomCookie, public ICookie
{
public:
    TspCookie(const QString &ADomain, const QString &APath, const QString &AName, const QString &AValue);

    QString GetName() const override { return Name(); }
    QString GetValue() const override { return Value(); }
    QString GetDomain() const override { return FDomain; }
    QString GetPath() const override { return FPath; }
    QString GetCookieText() const override;
    void Assign(const TspCustomHashNode &ASource) override;

    // None when the text gives no cookie.
    static TspRef<ICookie> CreateCookie(const QString &AURL, const QString &ACookieText);
    static TspRef<ICookie> CreateCookie(const QString &ADomain, const QString &APath, const QString &AName,
                                        const QString &AValue);

private:
    QString FDomain;
    QString FPath;
};

class TspCookieService : public TspCustomHashTable, public ICookieService2, public ILockSupport
{
public:
    TspCookieService() = default;
    ~TspCookieService() override;

    void Clear() override;
    void SetCookie(ICookie *ACookie) override;
    void SetCookie(const QString &AEncodeURL, const QString &ACookieText) override;
    void SetCookie(const QString &ADomain, const QString &APath, const QString &AName,
                   const QString &AValue) override;
    QString GetCookies(const QString &AEncodeURL, TspCookieSecure ASecure, bool AHTTPOnly) override;
    QString GetCookies(const QString &ADomain, const QString &APath, TspCookieSecure ASecure,
                       bool AHTTPOnly) override;
    QString GetCookie(const QString &AEncodeURL, const QString &AName, TspCookieSecure ASecure,
                      bool AHTTPOnly) override;
    QString GetCookie(const QString &ADomain, const QString &APath, const QString &AName, TspCookieSecure ASecure,
                      bool AHTTPOnly) override;
    QString GetCookiesText() override;
    QString SaveToJson() override;
    // A text that does not parse leaves the jar unchanged.
    void LoadFromJson(const QString &AJson) override;
    void EnumCookie(ICookieEnumerator *AEnumerator) override;

    // The user's system cookie store, shared with other processes; these
    // take no lock of the jar.
    static QString GetInternetCookies(const QString &AEncodeURL);
    static QString GetInternetCookies(const QString &ADomain, const QString &APath);
    static QString GetInternetCookie(const QString &AEncodeURL, const QString &AName);
    static QString GetInternetCookie(const QString &ADomain, const QString &APath, const QString &AName);
    static bool SetInternetCookie(const QString &AEncodeURL, const QString &ACookieText);
    static bool SetInternetCookie(const QString &ADomain, const QString &APath, const QString &AName,
                                  const QString &AValue);
    static bool SetInternetCookie(ICookie *ACookie);

    void Lock() override { FLock.lock(); }
    void Unlock() override { FLock.unlock(); }
    plat::LRESULT LockedDispatch(plat::UINT AMsg, plat::WPARAM AWParam, plat::LPARAM ALParam) override;

protected:
    std::unique_ptr<TspCustomHashNode> CreateNode(const QString &AKey, std::uint32_t AHash) override;
    void NodeRemoved(const QString &, TspCustomHashNode *) override {}

private:
    // Sets the cookie, or removes it when the value is empty.
    void LocatePath(const TspCookieFields &AFields);
    // Visits every stored path of the domain and path levels, least specific
    // first; AOwnHost is true at the address's own domain. APath ends in "/";
    // with ARequestedAsFile (an address "/a/b" looked up as "/a/b/") the
    // deepest level holds for cookies whose path was not set ending in "/".
    using TLevelVisit = std::function<void(const TspCustomHashTable &ACookies, bool AOwnHost, bool AFileLevel)>;
    void VisitLevels(const QString &ADomain, const QString &APath, bool ARequestedAsFile, const TLevelVisit &AVisit);
    QString CookiesAt(const QString &ADomain, const QString &APath, bool ARequestedAsFile, TspCookieSecure ASecure);
    QString CookieAt(const QString &ADomain, const QString &APath, bool ARequestedAsFile, const QString &AName,
                     TspCookieSecure ASecure);
    // A Secure cookie stored where AFields would go.
    bool HoldsSecure(const TspCookieFields &AFields);

    std::recursive_mutex FLock;
};
