#pragma once
// The answer of one HTTP request task: status, headers, cookies and body.

#include "spCookieService.h"
#include "spHTTPRequest.h"

class IHTTPResponse : public virtual IInterface
{
public:
    virtual int GetHeaderCount() const = 0;
    virtual QString GetURL() const = 0;
    virtual QString GetContentType() const = 0;
    virtual std::int32_t GetResponseCode() const = 0;
    virtual QString GetHeader(const QString &AName) const = 0;
    virtual QString GetHeaderFromIndex(int AIndex) const = 0;
    virtual QString GetHeaderName(int AIndex) const = 0;
    virtual int GetCookieCount() const = 0;
    virtual TspRef<ICookie> GetCookie(int AIndex) const = 0;
    virtual QByteArray Content() const = 0;
    virtual QString ContentAsString() const = 0;
};

class IHTTPResponseSupport : public virtual IHTTPResponse
{
public:
    virtual void SetURL(const QString &AURL) = 0;
    virtual void SetResponseCode(std::int32_t ACode) = 0;
    virtual void SetHeader(const QString &AName, const QString &AValue) = 0;
    virtual void SetContentType(const QString &AValue) = 0;
    virtual void SetCharSet(const QString &AValue) = 0;
    virtual TspRef<ICookie> AddCookie(const QString &AURL, const QString &ACookieText) = 0;
};

class TspHTTPResponse : public TspCustomObject, public virtual IHTTPResponseSupport
{
public:
    explicit TspHTTPResponse(const QString &AURL);

    int GetHeaderCount() const override { return FHeaders.Count(); }
    QString GetURL() const override { return FURL; }
    QString GetContentType() const override { return FContentType; }
    QString GetCharSet() const { return FCharSet; }
    std::int32_t GetResponseCode() const override { return FCode; }
    QString GetHeader(const QString &AName) const override { return FHeaders.Value(AName); }
    QString GetHeaderFromIndex(int AIndex) const override { return FHeaders.ValueAt(AIndex); }
    QString GetHeaderName(int AIndex) const override { return FHeaders.NameAt(AIndex); }
    int GetCookieCount() const override { return int(FCookies.size()); }
    TspRef<ICookie> GetCookie(int AIndex) const override;
    QByteArray Content() const override { return FContent; }
    QString ContentAsString() const override;

    void SetURL(const QString &AURL) override { FURL = AURL; }
    void SetResponseCode(std::int32_t ACode) override { FCode = ACode; }
    // An empty value changes nothing.
    void SetHeader(const QString &AName, const QString &AValue) override { FHeaders.Set(AName, AValue); }
    void SetContentType(const QString &AValue) override { FContentType = AValue; }
    void SetCharSet(const QString &AValue) override { FCharSet = AValue; }
    // None for an empty text or one that gives no cookie.
    TspRef<ICookie> AddCookie(const QString &AURL, const QString &ACookieText) override;
    void ClearCookie() { FCookies.clear(); }
    void SetContent(const QByteArray &AContent) { FContent = AContent; }

    // The bytes decoded with the named encoding, or UTF-8 when none is named
    // or no encoding bears that name.
    static QString StreamToStringWithCharSet(const QByteArray &AStream, const QString &ACharSet);

private:
    TspHeaderList FHeaders{Qt::CaseInsensitive};
    QByteArray FContent;
    QList<TspRef<ICookie>> FCookies;
    std::int32_t FCode = 0;
    QString FContentType;
    QString FCharSet;
    QString FURL;
};
