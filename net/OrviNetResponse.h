#pragma once
// The receiving end of a request: status, content type, charset, address,
// header lines and the content. The transfer writes "code", "contentType"
// and "charSet" lines into the raw headers it hands over; the response takes
// them out into its own fields.

#include "OrviMsgReceiver.h"
#include "OrviNetRequest.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstdint>
#include <optional>
#include <utility>

class QIODevice;

// Window messages of a response filled from another thread or process:
// the address, then the header lines, then the content.
inline constexpr plat::UINT WM_ORVI_RESPONSE_HEADERS = 1262;
inline constexpr plat::UINT WM_ORVI_RESPONSE_URL = 1263;
inline constexpr plat::UINT WM_ORVI_RESPONSE_CONTENT = 1264;

// The header list as a WM_COPYDATA list, one item per header line.
plat::LRESULT SendCopyDataHeaders(plat::HWND AWnd, plat::UINT ACode, plat::WPARAM AWParam,
                                  const TOrviHeaderList &AHeaders);

class TOrviNetResponse : public TOrviMsgReceiver
{
public:
    explicit TOrviNetResponse(TOrviMsgDelivery ADelivery = TOrviMsgDelivery::Sync);
    ~TOrviNetResponse() override;

    // Sets the address, then delivers the headers, then the content.
    void UpdateResponse(const QString &AUrl, const QByteArray &AContent, const TOrviHeaderList &AHead);

    TOrviHeaderList &GetHeaderList() { return FHeaderList; }
    virtual QString GetETag();
    virtual QString GetLastModify();
    // The text after "max-age=" in Cache-Control up to the next comma.
    virtual QString GetMaxAge();

    std::int32_t Code() const { return FCode; }
    const QString &ContentType() const { return FContentType; }
    const QString &CharSet() const { return FCharSet; }
    const QString &Url() const { return FUrl; }

protected:
    virtual void DoContent(const QByteArray &AContent) { (void)AContent; }
    virtual void DoHeaders(const TOrviHeaderList &AHeaders);

    void DoCopyDataString(plat::UINT ACode, plat::WPARAM AWParam, const QString &AText) override;
    void DoCopyDataStream(plat::UINT ACode, plat::WPARAM AWParam, const QByteArray &AStream) override;
    void DoStringMessage(plat::UINT ACode, plat::WPARAM AWParam, const QString &AText) override;

    std::int32_t FCode = 0;
    QString FContentType;
    QString FCharSet;
    QString FUrl;
    TOrviHeaderList FHeaderList;
};

class TOrviStringResponse : public TOrviNetResponse
{
public:
    using TOrviNetResponse::TOrviNetResponse;

    // The content as text: in the response charset; else, for a byte-order
    // mark, in that encoding (not kept); else in the charset that the HTML
    // declares, UTF-8 by default.
    QString GetContent();
    void Update(const QString &AUrl, const QString &AContentType, const QString &AContent);
    void UpdateUrl(const QString &AUrl);
    const QByteArray &ContentBytes() const { return FContentStream; }

protected:
    void DoContent(const QByteArray &AContent) override;

private:
    QByteArray FContentStream;
    std::optional<QString> FContent;
};

// Writes the content into the caller's device, which outlives the response.
class TOrviStreamResponse : public TOrviNetResponse
{
public:
    explicit TOrviStreamResponse(QIODevice *AContentStream, TOrviMsgDelivery ADelivery = TOrviMsgDelivery::Sync)
        : TOrviNetResponse(ADelivery), FContentStream(AContentStream)
    {
    }

    QString GetETag() override { return FETag; }
    QString GetLastModify() override { return FLastModify; }
    QString GetMaxAge() override { return FMaxAge; }

protected:
    void DoContent(const QByteArray &AContent) override;
    void DoHeaders(const TOrviHeaderList &AHeaders) override;

private:
    QString FMaxAge;
    QString FETag;
    QString FLastModify;
    QIODevice *FContentStream = nullptr;
};

// The charset that an HTML text declares in its first content-type meta
// tag (comments skipped); "utf-8" when it declares none.
QString SniffHtmlCharset(const QByteArray &AContent);
// The bytes as text in a charset name; UTF-8 for a name that is unknown.
QString DecodeCharset(const QByteArray &ABytes, const QString &ACharSet);
// A Content-Type value split into the media type with its other parameters,
// and the charset.
std::pair<QString, QString> SplitContentType(const QByteArray &AValue);
