#include "OrviNetResponse.h"

#include "FileLog.h"
#include "OrviCopyData.h"
#include "OrviProtocol.h"

#include <CodePage.h>

#include <QtCore/QIODevice>
#include <QtCore/QRegularExpression>
#include <QtCore/QStringDecoder>
#include <QtCore/QStringList>

namespace {

QString MaxAgeOf(const QString &ACacheControl)
{
    const QString lower = ACacheControl.toLower();
    const qsizetype at = lower.indexOf(QStringLiteral("max-age="));
    if (at < 0)
        return QString();
    const qsizetype start = at + 8;
    const qsizetype comma = lower.indexOf(u',', start);
    return lower.mid(start, comma < 0 ? -1 : comma - start).trimmed();
}

bool IsAnsiCharset(const QString &ACharSet)
{
    static const QStringList names = {"gbk", "gb2312", "gb18030", "cp936", "x-gbk"};
    return names.contains(ACharSet.trimmed().toLower());
}

// The encoding of a byte-order mark at the start, if any.
std::optional<QStringConverter::Encoding> BomEncoding(const QByteArray &ABytes)
{
    return QStringConverter::encodingForData(ABytes.left(6), u'\0');
}

// Attribute values may be quoted with double quotes or end at a blank.
QString AttributeValue(const QString &ATag, const QString &AName)
{
    const QRegularExpression pattern(QStringLiteral(R"re((?:^|\s)%1\s*=\s*(?:"([^"]*)"|([^\s>]*)))re")
                                         .arg(QRegularExpression::escape(AName)),
                                     QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(ATag);
    if (!match.hasMatch())
        return QString();
    return match.capturedView(1).isNull() ? match.captured(2) : match.captured(1);
}

QString CharsetOfContent(const QString &AContent)
{
    for (const QString &item : AContent.split(u';')) {
        const qsizetype eq = item.indexOf(u'=');
        if (eq > 0 && item.left(eq).trimmed().compare(u"charset", Qt::CaseInsensitive) == 0)
            return item.mid(eq + 1).trimmed();
    }
    return QString();
}

} // namespace

QString SniffHtmlCharset(const QByteArray &AContent)
{
    const QString text = QString::fromLatin1(AContent);
    qsizetype at = 0;
    while (at < text.size() && text[at].unicode() <= 32)
        ++at;
    if (at >= text.size() || text[at] != u'<')
        return QStringLiteral("utf-8");
    while ((at = text.indexOf(u'<', at)) >= 0) {
        if (QStringView(text).mid(at).startsWith(u"<!--")) {
            const qsizetype end = text.indexOf(QStringLiteral("-->"), at + 4);
            if (end < 0)
                break;
            at = end + 3;
            continue;
        }
        const qsizetype close = text.indexOf(u'>', at);
        const QString tag = text.mid(at, close < 0 ? -1 : close - at);
        if (tag.startsWith(QStringLiteral("<meta "), Qt::CaseInsensitive)
            && AttributeValue(tag, QStringLiteral("http-equiv")).compare(u"content-type", Qt::CaseInsensitive) == 0) {
            const QString charset = CharsetOfContent(AttributeValue(tag, QStringLiteral("content")));
            return charset.isEmpty() ? QStringLiteral("utf-8") : charset;
        }
        if (close < 0)
            break;
        at = close + 1;
    }
    return QStringLiteral("utf-8");
}

std::pair<QString, QString> SplitContentType(const QByteArray &AValue)
{
    QStringList kept;
    QString charset;
    for (const QString &part : QString::fromLatin1(AValue).split(u';', Qt::SkipEmptyParts)) {
        const QString item = part.trimmed();
        if (item.startsWith(u"charset=", Qt::CaseInsensitive))
            charset = item.mid(8).remove(u'"');
        else
            kept.append(item);
    }
    return {kept.join(QStringLiteral("; ")), charset};
}

QString DecodeCharset(const QByteArray &ABytes, const QString &ACharSet)
{
    if (IsAnsiCharset(ACharSet))
        return plat::FromAnsi(ABytes);
    QStringDecoder decoder(ACharSet.trimmed().toLatin1().constData());
    if (!decoder.isValid())
        return QString::fromUtf8(ABytes);
    return decoder.decode(ABytes);
}

TOrviNetResponse::TOrviNetResponse(TOrviMsgDelivery ADelivery) : TOrviMsgReceiver(ADelivery) {}

TOrviNetResponse::~TOrviNetResponse()
{
    LogInfoFmt(QStringLiteral("Response.Destroy %1"), {QString::number(Handle())});
}

void TOrviNetResponse::UpdateResponse(const QString &AUrl, const QByteArray &AContent, const TOrviHeaderList &AHead)
{
    FUrl = AUrl;
    DoHeaders(AHead);
    DoContent(AContent);
}

// Header lines are decoded one by one, so an encoded line break stays inside
// its line.
void TOrviNetResponse::DoCopyDataString(plat::UINT ACode, plat::WPARAM AWParam, const QString &AText)
{
    if (ACode != WM_ORVI_RESPONSE_HEADERS) {
        TOrviMsgReceiver::DoCopyDataString(ACode, AWParam, AText);
        return;
    }
    TOrviHeaderList headers;
    for (const QString &line : AText.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        const QString decoded = TOrviProtocol::UrlDecode(line);
        const qsizetype colon = decoded.indexOf(u':');
        if (colon > 0)
            headers.SetValue(decoded.left(colon), decoded.mid(colon + 1));
    }
    DoHeaders(headers);
}

void TOrviNetResponse::DoCopyDataStream(plat::UINT ACode, plat::WPARAM, const QByteArray &AStream)
{
    if (ACode == WM_ORVI_RESPONSE_CONTENT)
        DoContent(AStream);
}

void TOrviNetResponse::DoStringMessage(plat::UINT ACode, plat::WPARAM, const QString &AText)
{
    if (ACode == WM_ORVI_RESPONSE_URL)
        FUrl = AText;
}

void TOrviNetResponse::DoHeaders(const TOrviHeaderList &AHeaders)
{
    FHeaderList.Assign(AHeaders);
    FContentType = FHeaderList.Value(QStringLiteral("contentType")).trimmed();
    FCharSet = FHeaderList.Value(QStringLiteral("charSet"));
    FCode = FHeaderList.Value(QStringLiteral("code")).toInt();
    for (const char *name : {"contentType", "charSet", "code"})
        FHeaderList.Remove(QString::fromLatin1(name));
}

QString TOrviNetResponse::GetETag()
{
    return FHeaderList.Value(QStringLiteral("ETag")).trimmed();
}

QString TOrviNetResponse::GetLastModify()
{
    return FHeaderList.Value(QStringLiteral("Last-Modified")).trimmed();
}

QString TOrviNetResponse::GetMaxAge()
{
    return MaxAgeOf(FHeaderList.Value(QStringLiteral("Cache-Control")));
}

void TOrviStringResponse::DoContent(const QByteArray &AContent)
{
    FContentStream = AContent;
    FContent.reset();
}

QString TOrviStringResponse::GetContent()
{
    if (FContent)
        return *FContent;
    if (!FCharSet.isEmpty()) {
        FContent = DecodeCharset(FContentStream, FCharSet);
        return *FContent;
    }
    if (const auto bom = BomEncoding(FContentStream))
        return QStringDecoder(*bom).decode(FContentStream);
    FContent = DecodeCharset(FContentStream, SniffHtmlCharset(FContentStream));
    return *FContent;
}

void TOrviStringResponse::Update(const QString &AUrl, const QString &AContentType, const QString &AContent)
{
    FUrl = AUrl;
    FContentType = AContentType;
    FContent = AContent;
}

void TOrviStringResponse::UpdateUrl(const QString &AUrl)
{
    if (FUrl != AUrl)
        FUrl = AUrl;
}

void TOrviStreamResponse::DoHeaders(const TOrviHeaderList &AHeaders)
{
    TOrviNetResponse::DoHeaders(AHeaders);
    FLastModify = FHeaderList.Value(QStringLiteral("Last-Modified"));
    FETag = FHeaderList.Value(QStringLiteral("ETag"));
    FMaxAge = MaxAgeOf(FHeaderList.Value(QStringLiteral("Cache-Control")));
}

void TOrviStreamResponse::DoContent(const QByteArray &AContent)
{
    if (FContentStream)
        FContentStream->write(AContent);
}

plat::LRESULT SendCopyDataHeaders(plat::HWND AWnd, plat::UINT ACode, plat::WPARAM AWParam,
                                  const TOrviHeaderList &AHeaders)
{
    return SendCopyDataLines(AWnd, ACode, AWParam, AHeaders.Lines());
}
