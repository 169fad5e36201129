#pragma once
// An HTTP request described as a reference-counted object: method, headers,
// accept settings, time-outs and body. One request is handed to one
// request task, which reads it on its worker thread.

#include "spCustomObject.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>

#include <memory>

namespace plat {
class TMultipartWriter;
}

enum THTTPRequestMethod : std::uint8_t { lrmPost, lrmPut, lrmGet, lrmDelete };

class IHTTPRequest : public virtual IInterface
{
public:
    virtual THTTPRequestMethod GetMethod() const = 0;
    virtual int GetHeaderCount() const = 0;
    virtual std::int32_t GetReadTimeout() const = 0;
    virtual std::int32_t GetConnectTimeout() const = 0;
    virtual QString GetHeader(const QString &AName) const = 0;
    virtual QString GetHeaderFromIndex(int AIndex) const = 0;
    virtual QString GetHeaderName(int AIndex) const = 0;
    virtual QString GetUserAgent() const = 0;
    virtual QString GetAccept() const = 0;
    virtual QString GetContentType() const = 0;
    virtual QString GetCharSet() const = 0;
    virtual QString GetAcceptEncoding() const = 0;
    virtual QString GetAcceptLanguage() const = 0;
    virtual QString GetAcceptCharSet() const = 0;
    // The body; empty when the request has none.
    virtual QByteArray GetContent() = 0;
    virtual bool IsCompress() const = 0;
};

class IHTTPRequestSupport : public virtual IHTTPRequest
{
public:
    virtual void SetContentType(const QString &AValue) = 0;
    virtual void SetCharSet(const QString &AValue) = 0;
    virtual void SetUserAgent(const QString &AValue) = 0;
    virtual void SetAccept(const QString &AValue) = 0;
    virtual void SetAcceptEncoding(const QString &AValue) = 0;
    virtual void SetAcceptLanguage(const QString &AValue) = 0;
    virtual void SetAcceptCharSet(const QString &AValue) = 0;
    // An empty value changes nothing; a name already present is overwritten.
    virtual void SetHeader(const QString &AName, const QString &AValue) = 0;
    virtual void SetConnectTimeout(std::int32_t AValue) = 0;
    virtual void SetReadTimeout(std::int32_t AValue) = 0;
};

class IHTTPRequestSupport4 : public virtual IInterface
{
public:
    virtual void ClearParams() = 0;
    virtual void AddParam(const QString &AName, const QString &AValue) = 0;
    virtual void AddParam(const QString &AName, const QString &AFileName, const QByteArray &AData) = 0;
};

// The content type of a file by its extension; application/octet-stream when unknown.
QString GetFileMIMEType(const QString &AFileName);

// Header names and values in the order names were first set; setting a name
// again overwrites its value, and an empty value changes nothing.
class TspHeaderList
{
public:
    explicit TspHeaderList(Qt::CaseSensitivity ANameCase) : FNameCase(ANameCase) {}

    int Count() const { return int(FItems.size()); }
    QString Value(const QString &AName) const;
    QString ValueAt(int AIndex) const;
    QString NameAt(int AIndex) const;
    void Set(const QString &AName, const QString &AValue);

private:
    QList<QPair<QString, QString>> FItems;
    Qt::CaseSensitivity FNameCase;
};

class TspCustomHTTPRequest : public TspCustomObject, public virtual IHTTPRequestSupport
{
public:
    explicit TspCustomHTTPRequest(THTTPRequestMethod AMethod);

    THTTPRequestMethod GetMethod() const override { return FMethod; }
    int GetHeaderCount() const override { return FHeaders.Count(); }
    std::int32_t GetReadTimeout() const override { return FReadTimeout; }
    std::int32_t GetConnectTimeout() const override { return FConnectTimeout; }
    QString GetHeader(const QString &AName) const override { return FHeaders.Value(AName); }
    QString GetHeaderFromIndex(int AIndex) const override { return FHeaders.ValueAt(AIndex); }
    QString GetHeaderName(int AIndex) const override { return FHeaders.NameAt(AIndex); }
    QString GetUserAgent() const override { return FUserAgent; }
    QString GetAccept() const override { return FAccept; }
    QString GetContentType() const override { return FContentType; }
    QString GetCharSet() const override { return FCharSet; }
    QString GetAcceptEncoding() const override { return FAcceptEncoding; }
    QString GetAcceptLanguage() const override { return FAcceptLanguage; }
    QString GetAcceptCharSet() const override { return FAcceptCharSet; }
    QByteArray GetContent() override { return QByteArray(); }
    bool IsCompress() const override;

    void SetContentType(const QString &AValue) override { FContentType = AValue; }
    void SetCharSet(const QString &AValue) override { FCharSet = AValue; }
    void SetUserAgent(const QString &AValue) override { FUserAgent = AValue; }
    void SetAccept(const QString &AValue) override { FAccept = AValue; }
    void SetAcceptEncoding(const QString &AValue) override { FAcceptEncoding = AValue; }
    void SetAcceptLanguage(const QString &AValue) override { FAcceptLanguage = AValue; }
    void SetAcceptCharSet(const QString &AValue) override { FAcceptCharSet = AValue; }
    void SetHeader(const QString &AName, const QString &AValue) override { FHeaders.Set(AName, AValue); }
    void SetConnectTimeout(std::int32_t AValue) override { FConnectTimeout = AValue; }
    void SetReadTimeout(std::int32_t AValue) override { FReadTimeout = AValue; }

protected:
    THTTPRequestMethod FMethod;
    TspHeaderList FHeaders{Qt::CaseSensitive};
    QString FUserAgent;
    QString FAccept;
    QString FAcceptEncoding;
    QString FAcceptCharSet;
    QString FCharSet;
    std::int32_t FReadTimeout = 0;
    QString FContentType;
    std::int32_t FConnectTimeout = 0;
    QString FAcceptLanguage;
};

// Form data in the multipart writer of the platform.
class TspHTTPMultiPartFormStream
{
public:
    TspHTTPMultiPartFormStream();
    ~TspHTTPMultiPartFormStream();

    void Clear();
    void AddTextStreamField(const QString &AField, const QString &AText);
    // The file name is reduced to its last path component and percent-encoded.
    void AddStreamField(const QString &AField, const QString &ACharSet, const QString &AContentType,
                        const QString &AFileName, const QByteArray &AData);
    // False when the file cannot be read.
    bool AddFileField(const QString &AField, const QString &AFileName);
    QString RequestContentType() const;
    QByteArray Content() const;

private:
    std::unique_ptr<plat::TMultipartWriter> FWriter;
};

class TspHTTPParamRequest : public TspCustomHTTPRequest, public IHTTPRequestSupport4
{
public:
    explicit TspHTTPParamRequest(THTTPRequestMethod AMethod);

    QByteArray GetContent() override { return FContent.Content(); }
    QString GetContentType() const override { return FContent.RequestContentType(); }
    // The multipart content type cannot be changed.
    void SetContentType(const QString &) override {}

    void ClearParams() override { FContent.Clear(); }
    void AddParam(const QString &AName, const QString &AValue) override;
    void AddParam(const QString &AName, const QString &AFileName, const QByteArray &AData) override;

private:
    TspHTTPMultiPartFormStream FContent;
};

// A plain request whose body is given bytes (JSON and similar).
class TspHTTPContentRequest : public TspCustomHTTPRequest
{
public:
    TspHTTPContentRequest(THTTPRequestMethod AMethod, const QByteArray &AContent);

    QByteArray GetContent() override { return FContent; }

private:
    QByteArray FContent;
};
