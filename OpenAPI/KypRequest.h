#pragma once
// One open-API exchange: the request says method, address, headers, cookies,
// time-outs and body; the transport hands the answer back through
// SendContent, which makes the response (its body copied, and the cookies it
// set when the request allows reading them).

#include "KypCore.h"
#include "KypHttpCookies.h"
#include "KypNetInfo.h"

#include <spInterface.h>

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <functional>
#include <memory>

enum TKypRequestMethod : std::uint8_t { mdPost, mdPut, mdGet, mdDelete };

using TKypRequestProgressEvent = std::function<void(bool IsBegin, bool IsEnd, bool IsRead, std::int64_t AWorkCount)>;

class TKypResponse : public TKypCoreObject
{
public:
    TKypResponse(const QString &AUrl, const QString &AHost, const QString &AContentType, std::int32_t ACode,
                 const QByteArray &AContent);

    // The final address, after redirects.
    const QString &Url() const { return FUrl; }
    // The Host header that was sent: host[:port] of the final address.
    const QString &Host() const { return FHost; }
    // The media type of the answer.
    const QString &ContentType() const { return FContentType; }
    std::int32_t Code() const { return FCode; }
    const QByteArray &Content() const { return FContent; }
    QString ContentDataString() const { return QString::fromUtf8(FContent); }

    // Created on first use, with the response host as its domain.
    TKypHttpDomainCookies &Cookies();
    bool HasCookies() const { return FCookies && FCookies->Count() > 0; }

private:
    QString FUrl;
    QString FHost;
    QString FContentType;
    std::int32_t FCode = 0;
    QByteArray FContent;
    std::unique_ptr<TKypHttpDomainCookies> FCookies;
};

// Whatever receives the answer of a transfer.
class IKypHttpResponseNoticer : public virtual IInterface
{
public:
    virtual void SendContent(const QString &AUrl, const QString &AHost, const QString &AContentType, std::int32_t ACode,
                             const QStringList &ARawHeaders, const QByteArray &AContent)
        = 0;
};

class TKypRequest : public TKypCoreObject, public IKypHttpResponseNoticer
{
public:
    explicit TKypRequest(TKypRequestMethod AMethod);
    ~TKypRequest() override;

    TKypRequestMethod Method() const { return FMethod; }
    void SetMethod(TKypRequestMethod AValue) { FMethod = AValue; }
    const QString &ActionURL() const { return FActionURL; }
    void SetActionURL(const QString &AValue) { FActionURL = AValue; }
    // Creating one body list frees the other.
    TKypMultiPartParamList &GetMultiPartParamList();
    TKypUrlencodedParamList &GetUrlencodedParamList();
    const TKypMultiPartParamList *MultiPartParamList() const { return FMultiPartParamList.get(); }
    const TKypUrlencodedParamList *UrlencodedParamList() const { return FUrlencodedParamList.get(); }
    bool IsMultiPartParams() const { return FMultiPartParamList != nullptr; }
    // None until an answer arrived.
    const TspRef<TKypResponse> &GetResponse() const { return FResponseContent; }

    bool IsHandleRedirect() const { return FIsHandleRedirect; }
    void SetIsHandleRedirect(bool AValue) { FIsHandleRedirect = AValue; }
    bool IsCompress() const { return FIsCompress; }
    std::int64_t ConnectTimeout() const { return FConnectTimeout; }
    void SetConnectTimeout(std::int64_t AValue) { FConnectTimeout = AValue; }
    std::int64_t ReadTimeout() const { return FReadTimeout; }
    void SetReadTimeout(std::int64_t AValue) { FReadTimeout = AValue; }
    const QString &CharSet() const { return FCharSet; }
    void SetCharSet(const QString &AValue) { FCharSet = AValue; }
    const QString &Accept() const { return FAccept; }
    void SetAccept(const QString &AValue) { FAccept = AValue; }
    const QString &UserAgent() const { return FUserAgent; }
    void SetUserAgent(const QString &AValue) { FUserAgent = AValue; }

    // "name=value" lines, created on first use.
    TKypHeaderList &GetHeaderList();
    const TKypHeaderList *HeaderList() const { return FHeaderList.get(); }
    bool AllowGetCookies() const { return FAllowGetCookies; }
    void SetAllowGetCookies(bool AValue) { FAllowGetCookies = AValue; }
    TKypHttpCookieList &GetCookieList();
    bool HasCookies() const { return FCookieList && FCookieList->Count() > 0; }

    void SetOnRequestProgressEvent(TKypRequestProgressEvent AEvent) { FOnRequestProgressEvent = std::move(AEvent); }
    bool IsCareProgress() const { return bool(FOnRequestProgressEvent); }
    // Runs the progress callback; business requests may move it to another
    // thread.
    virtual void DoRequestProgress(bool IsBegin, bool IsEnd, bool IsRead, std::int64_t AWorkCount);
    // Whether to read the body of an answer of this type; the transport never
    // asks.
    virtual void ObserverHeadersAvailable(const QString &AContentType, const QStringList &AHeaders, bool &IsContinue);

    void SendContent(const QString &AUrl, const QString &AHost, const QString &AContentType, std::int32_t ACode,
                     const QStringList &ARawHeaders, const QByteArray &AContent) override;

protected:
    const TKypRequestProgressEvent &OnRequestProgressEvent() const { return FOnRequestProgressEvent; }

private:
    QString FAccept;
    bool FIsHandleRedirect = true;
    bool FIsCompress = true;
    std::int64_t FReadTimeout = 10000;
    std::int64_t FConnectTimeout = 10000;
    QString FUserAgent;
    QString FCharSet;
    TKypRequestMethod FMethod;
    QString FActionURL;
    TspRef<TKypResponse> FResponseContent;
    std::unique_ptr<TKypHeaderList> FHeaderList;
    std::unique_ptr<TKypHttpCookieList> FCookieList;
    std::unique_ptr<TKypMultiPartParamList> FMultiPartParamList;
    std::unique_ptr<TKypUrlencodedParamList> FUrlencodedParamList;
    bool FAllowGetCookies = false;
    TKypRequestProgressEvent FOnRequestProgressEvent;
};
