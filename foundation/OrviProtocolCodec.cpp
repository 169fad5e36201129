// Percent encoding and decoding, and the normalised form of a whole address.

#include "OrviProtocol.h"

#include "OrviCipherCommon.h"
#include "OrviText_p.h"
#include "UrlParamList.h"

#include <optional>

namespace {

bool IsPercentSequence(const QString &AText, qsizetype APos)
{
    return APos + 2 < AText.size() && AText[APos] == u'%' && HexDigitValue(AText[APos + 1]) >= 0
           && HexDigitValue(AText[APos + 2]) >= 0;
}

enum class TPlus { Keep, Blank };

// Nothing when a "%" is not followed by two hexadecimal digits.
std::optional<QString> PercentDecode(const QString &AText, TPlus APlus)
{
    QString result;
    result.reserve(AText.size());
    qsizetype i = 0;
    while (i < AText.size()) {
        if (AText[i] != u'%') {
            result += APlus == TPlus::Blank && AText[i] == u'+' ? QChar(u' ') : AText[i];
            ++i;
            continue;
        }
        QByteArray bytes;
        while (i < AText.size() && AText[i] == u'%') {
            if (!IsPercentSequence(AText, i))
                return std::nullopt;
            bytes += static_cast<char>(HexDigitValue(AText[i + 1]) * 16 + HexDigitValue(AText[i + 2]));
            i += 3;
        }
        result += QString::fromUtf8(bytes);
    }
    return result;
}

void AppendPercentBytes(QString &AResult, const QString &ARun)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    for (const char byte : ARun.toUtf8()) {
        const auto b = static_cast<unsigned char>(byte);
        AResult += u'%';
        AResult += QChar(digits[b >> 4]);
        AResult += QChar(digits[b & 15]);
    }
}

// Characters for which AKeep holds stay, a blank becomes "+" with
// APlus; runs of all others are percent-encoded as one UTF-8 sequence.
template <class TKeep>
QString Encode(const QString &AText, TKeep AKeep, TPlus APlus)
{
    QString result;
    QString run;
    for (const QChar c : AText) {
        const bool plus = APlus == TPlus::Blank && c == u' ';
        if (!plus && !AKeep(c)) {
            run += c;
            continue;
        }
        AppendPercentBytes(result, run);
        run.clear();
        result += plus ? QChar(u'+') : c;
    }
    AppendPercentBytes(result, run);
    return result;
}

struct TUrlParts
{
    QString Scheme;
    QString UserInfo;
    QString Host;
    QString Port;
    QString Path;
    QString Bookmark;
    std::optional<QString> Query;
};

// Splits the scheme off; false when nothing follows it.
bool TakeScheme(QString &AText, TUrlParts &AParts)
{
    const qsizetype question = AText.indexOf(u'?');
    const qsizetype sep = AText.indexOf(u"://");
    if (sep < 0 || (question >= 0 && sep > question)) {
        AParts.Scheme = QStringLiteral("http://");
        return true;
    }
    AParts.Scheme = AText.left(sep + 3).toLower();
    AText.remove(0, sep + 3);
    return !AText.isEmpty();
}

bool TakeQuery(QString &AText, TUrlParts &AParts)
{
    const qsizetype question = AText.indexOf(u'?');
    if (question < 0)
        return true;
    AParts.Query = AText.mid(question + 1);
    AText.truncate(question);
    return !AText.isEmpty();
}

void TakeHostAndPath(const QString &AText, TUrlParts &AParts)
{
    qsizetype end = AText.indexOf(u'/');
    const qsizetype hash = AText.indexOf(u'#');
    if (end < 0 || (hash >= 0 && hash < end))
        end = hash;
    if (end <= 0) {
        AParts.Host = AText;
        return;
    }
    AParts.Host = AText.left(end);
    AParts.Path = AText.mid(end);
    const qsizetype bookmark = AParts.Path.lastIndexOf(u'#');
    if (bookmark >= 0) {
        AParts.Bookmark = AParts.Path.mid(bookmark);
        AParts.Path.truncate(bookmark);
    }
}

void TakeUserInfoAndPort(TUrlParts &AParts)
{
    const qsizetype at = AParts.Host.indexOf(u'@');
    if (at >= 0) {
        AParts.UserInfo = AParts.Host.left(at + 1);
        AParts.Host.remove(0, at + 1);
    }
    // A file address has no host: the rest is a path of a file system that
    // tells cases apart.
    if (AParts.Scheme != u"file://")
        AParts.Host = AParts.Host.toLower();
    const qsizetype colon = AParts.Host.indexOf(u':');
    if (colon < 0)
        return;
    AParts.Port = AParts.Host.mid(colon);
    AParts.Host.truncate(colon);
    const bool defaultPort = (AParts.Port == u":443" && AParts.Scheme == u"https://")
                             || (AParts.Port == u":80" && AParts.Scheme == u"http://");
    if (defaultPort)
        AParts.Port.clear();
}

} // namespace

QString TOrviProtocol::UrlDecode(const QString &AText)
{
    return PercentDecode(AText, TPlus::Keep).value_or(AText);
}

QString TOrviProtocol::QueryStringDecode(const QString &AText)
{
    return PercentDecode(AText, TPlus::Blank).value_or(AText);
}

void TOrviProtocol::StringsDecode(QStringList &AList)
{
    for (QString &item : AList)
        item = UrlDecode(item);
}

void TOrviProtocol::QueryStringsDecode(QStringList &AList)
{
    for (QString &item : AList)
        item = QueryStringDecode(item);
}

QString TOrviProtocol::StringEncode(const QString &AText, const TUrlCharSet &ASafe)
{
    return Encode(AText, [&](QChar c) { return ASafe.Contains(c); }, TPlus::Keep);
}

QString TOrviProtocol::QueryStringEncode(const QString &AText, const TUrlCharSet &ASafe)
{
    return Encode(AText, [&](QChar c) { return ASafe.Contains(c); }, TPlus::Blank);
}

QString TOrviProtocol::StringEncode2(const QString &AText, const TUrlCharSet &AUnsafe)
{
    return Encode(AText, [&](QChar c) { return !AUnsafe.Contains(c); }, TPlus::Keep);
}

bool TOrviProtocol::IsStringEncode(const QString &AText, const TUrlCharSet &ASafe)
{
    for (qsizetype i = 0; i < AText.size(); ++i) {
        if (ASafe.Contains(AText[i]))
            continue;
        if (!IsPercentSequence(AText, i))
            return false;
        i += 2;
    }
    return true;
}

bool TOrviProtocol::IsParamsEncode(const QString &AQuery)
{
    TUrlParamList params;
    params.Init(AQuery);
    for (const TUrlParamList::TUrlParam &param : params.Items()) {
        if (!IsStringEncode(param.Name, UrlNameSafeChars) || !IsStringEncode(param.Value, UrlEncodedValueChars))
            return false;
    }
    return true;
}

QString TOrviProtocol::ParamEncode(const QString &AValue)
{
    return QueryStringEncode(AValue, UrlParamSafeChars);
}

QString TOrviProtocol::ParamEncode(const QString &AValue, bool)
{
    return IsStringEncode(AValue, UrlEncodedValueChars) ? AValue : ParamEncode(AValue);
}

QString TOrviProtocol::ParamsEncode(const QString &AQuery)
{
    TUrlParamList params;
    params.Init(AQuery);
    QStringList pieces;
    for (const TUrlParamList::TUrlParam &param : params.Items())
        pieces += StringEncode(param.Name, UrlNameSafeChars) + u'=' + QueryStringEncode(param.Value, UrlValueSafeChars);
    return pieces.join(u'&');
}

QString TOrviProtocol::ParamsEncode(const QString &AQuery, bool)
{
    return IsParamsEncode(AQuery) ? AQuery : ParamsEncode(AQuery);
}

QString TOrviProtocol::UrlEncode(const QString &AUrl)
{
    QString text = TrimBlanks(AUrl);
    text.replace(u'\\', u'/');
    TUrlParts parts;
    if (text.isEmpty() || !TakeScheme(text, parts) || !TakeQuery(text, parts))
        return QString();
    TakeHostAndPath(text, parts);
    TakeUserInfoAndPort(parts);

    QString result = parts.Scheme + parts.UserInfo + parts.Host + parts.Port;
    result += IsStringEncode(parts.Path, UrlPathSafeChars) ? parts.Path : StringEncode(parts.Path, UrlPathSafeChars);
    result += parts.Bookmark;
    if (parts.Query)
        result += u'?' + ParamsEncode(*parts.Query, true);
    return result;
}
