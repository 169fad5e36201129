#include "spURL.h"

#include "spHexDigit_p.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QStringDecoder>

namespace {

const QString kSchemeMark = QStringLiteral("://");

bool IsHexDigit(QChar AChar)
{
    const char16_t c = AChar.unicode();
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
}

bool IsEscapeAt(const QString &AStr, qsizetype APos)
{
    return AStr[APos] == u'%' && APos + 2 < AStr.size() && IsHexDigit(AStr[APos + 1])
           && IsHexDigit(AStr[APos + 2]);
}

// The UTF-8 bytes of one UTF-16 unit, a lone surrogate encoded as itself.
void AppendUnitEscapes(QString &AOut, char16_t AUnit)
{
    unsigned char bytes[3];
    int count = 0;
    if (AUnit < 0x80) {
        bytes[count++] = static_cast<unsigned char>(AUnit);
    } else if (AUnit < 0x800) {
        bytes[count++] = static_cast<unsigned char>(0xC0 | (AUnit >> 6));
        bytes[count++] = static_cast<unsigned char>(0x80 | (AUnit & 0x3F));
    } else {
        bytes[count++] = static_cast<unsigned char>(0xE0 | (AUnit >> 12));
        bytes[count++] = static_cast<unsigned char>(0x80 | ((AUnit >> 6) & 0x3F));
        bytes[count++] = static_cast<unsigned char>(0x80 | (AUnit & 0x3F));
    }
    static const char kHex[] = "0123456789ABCDEF";
    for (int i = 0; i < count; ++i) {
        AOut += u'%';
        AOut += QChar::fromLatin1(kHex[bytes[i] >> 4]);
        AOut += QChar::fromLatin1(kHex[bytes[i] & 0xF]);
    }
}

template <class KeepFn>
QString EncodeUnits(const QString &AStr, KeepFn AKeep, bool ABlankAsPlus)
{
    QString out;
    out.reserve(AStr.size());
    for (QChar c : AStr) {
        if (AKeep(c))
            out += c;
        else if (ABlankAsPlus && c == u' ')
            out += u'+';
        else
            AppendUnitEscapes(out, c.unicode());
    }
    return out;
}

// Decodes; returns false when an escape is broken or the bytes are not UTF-8.
bool DecodeInto(const QString &AStr, bool APlusAsBlank, QString &AOut)
{
    for (qsizetype i = 0; i < AStr.size();) {
        if (AStr[i] != u'%') {
            AOut += APlusAsBlank && AStr[i] == u'+' ? QChar(u' ') : AStr[i];
            ++i;
            continue;
        }
        QByteArray bytes;
        while (i < AStr.size() && AStr[i] == u'%') {
            if (!IsEscapeAt(AStr, i))
                return false;
            bytes += static_cast<char>(HexDigitValue(AStr[i + 1]) * 16 + HexDigitValue(AStr[i + 2]));
            i += 3;
        }
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        AOut += decoder.decode(bytes);
        if (decoder.hasError())
            return false;
    }
    return true;
}

QString Decode(const QString &AStr, bool APlusAsBlank)
{
    QString out;
    return DecodeInto(AStr, APlusAsBlank, out) ? out : AStr;
}

QString LocalhostAsAddress(const QString &ADomain)
{
    return ADomain == u"localhost" ? QStringLiteral("127.0.0.1") : ADomain;
}

// The URL without query, fragment, scheme and user information.
QString AuthorityAndPath(const QString &AURL)
{
    QString rest = AURL.left(AURL.indexOf(u'?'));
    rest = rest.left(rest.indexOf(u'#'));
    const qsizetype mark = rest.indexOf(kSchemeMark);
    if (mark >= 0)
        rest = rest.mid(mark + kSchemeMark.size());
    // Only an "@" before the path separates user information: one inside the
    // path must not pick the host.
    const qsizetype at = rest.left(rest.indexOf(u'/')).indexOf(u'@');
    return at >= 0 ? rest.mid(at + 1) : rest;
}

QString EncodeIfNeeded(const QString &AStr, const TspCharSet &ASafe)
{
    return TspURL::IsStringEncode(AStr, ASafe) ? AStr : TspURL::StringEncode(AStr, ASafe);
}

bool IsDefaultPort(const QString &APrefix, const QString &APort)
{
    if (APort == u"80")
        return APrefix == u"http://" || APrefix == u"ws://";
    if (APort == u"443")
        return APrefix == u"https://" || APrefix == u"wss://";
    return false;
}

QString EncodedHost(const QString &APrefix, const QString &AHost)
{
    const qsizetype colon = AHost.lastIndexOf(u':');
    if (colon < 0)
        return AHost;
    const QString port = AHost.mid(colon + 1);
    if (port.isEmpty() || IsDefaultPort(APrefix, port))
        return AHost.left(colon);
    return AHost;
}

} // namespace

const TspCharSet &TspURL::NameSet()
{
    static const TspCharSet set(u"-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz");
    return set;
}

const TspCharSet &TspURL::ValueSet()
{
    static const TspCharSet set(u"-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz.");
    return set;
}

const TspCharSet &TspURL::EncodedValueSet()
{
    static const TspCharSet set(u"-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz.+");
    return set;
}

const TspCharSet &TspURL::PathSet()
{
    static const TspCharSet set(u"-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz./");
    return set;
}

QString TspURL::StringEncode(const QString &AStr, const TspCharSet &ASafe)
{
    return EncodeUnits(AStr, [&](QChar c) { return ASafe.Has(c); }, false);
}

QString TspURL::StringEncode2(const QString &AStr, const TspCharSet &AUnsafe)
{
    return EncodeUnits(AStr, [&](QChar c) { return c.unicode() <= 255 && !AUnsafe.Has(c); }, false);
}

QString TspURL::QueryStringEncode(const QString &AStr, const TspCharSet &ASafe)
{
    return EncodeUnits(AStr, [&](QChar c) { return ASafe.Has(c); }, true);
}

bool TspURL::IsStringEncode(const QString &AStr, const TspCharSet &ASafe)
{
    for (qsizetype i = 0; i < AStr.size(); ++i) {
        if (ASafe.Has(AStr[i]))
            continue;
        if (!IsEscapeAt(AStr, i))
            return false;
        i += 2;
    }
    return true;
}

QString TspURL::ParamsEncode(const QString &AParams)
{
    return ParamsEncode(AParams.split(u'&'));
}

QString TspURL::ParamsEncode(const QStringList &AParams)
{
    QStringList items;
    items.reserve(AParams.size());
    for (const QString &param : AParams) {
        const qsizetype eq = param.indexOf(u'=');
        // An item without "=" keeps its text as a name rather than losing it.
        if (eq < 0)
            items << StringEncode(param, NameSet());
        else
            items << StringEncode(param.left(eq), NameSet()) + u'='
                         + QueryStringEncode(param.mid(eq + 1), ValueSet());
    }
    return items.join(u'&');
}

bool TspURL::IsParamsEncode(const QString &AParams)
{
    return AParams.isEmpty() || IsParamsEncode(AParams.split(u'&'));
}

bool TspURL::IsParamsEncode(const QStringList &AParams)
{
    for (const QString &param : AParams) {
        const qsizetype eq = param.indexOf(u'=');
        const QString name = eq < 0 ? param : param.left(eq);
        const QString value = eq < 0 ? QString() : param.mid(eq + 1);
        if (!IsStringEncode(name, NameSet()) || !IsStringEncode(value, EncodedValueSet()))
            return false;
    }
    return true;
}

QString TspURL::URLDecode(const QString &AStr)
{
    return Decode(AStr, false);
}

QString TspURL::QueryStringDecode(const QString &AStr)
{
    return Decode(AStr, true);
}

void TspURL::StringsDecode(QStringList &AList)
{
    for (QString &item : AList)
        item = URLDecode(item);
}

QString TspURL::GetURLInfo(const QString &AURL, QString &AScheme, QString &AHost, int &APort)
{
    const qsizetype mark = AURL.indexOf(kSchemeMark);
    const qsizetype query = AURL.indexOf(u'?');
    QString rest = AURL;
    AScheme.clear();
    if (mark >= 0 && (query < 0 || query > mark)) {
        AScheme = AURL.left(mark);
        rest = AURL.mid(mark + kSchemeMark.size());
    }
    const qsizetype slash = rest.indexOf(u'/');
    AHost = slash < 0 ? rest : rest.left(slash);
    const QString path = slash < 0 ? QStringLiteral("/") : rest.mid(slash);
    APort = 0;
    const qsizetype colon = AHost.lastIndexOf(u':');
    if (colon >= 0) {
        bool ok = false;
        const int port = AHost.mid(colon + 1).toInt(&ok);
        APort = ok ? port : 0;
        AHost.truncate(colon);
    }
    if (APort == 0) {
        const QString scheme = AScheme.toLower();
        if (scheme == u"http" || scheme == u"ws")
            APort = 80;
        else if (scheme == u"https" || scheme == u"wss")
            APort = 443;
    }
    return path;
}

QString TspURL::GetProtocol(const QString &AURL)
{
    const QString url = AURL.trimmed();
    const qsizetype colon = url.indexOf(u':');
    if (colon < 0)
        return QString();
    const QString scheme = url.left(colon);
    if (scheme.contains(u'.') || scheme.contains(u'?') || scheme.contains(u'/'))
        return QString();
    return scheme.toLower();
}

QString TspURL::GetHostURL(const QString &AURL)
{
    const QString url = AURL.left(AURL.indexOf(u'?'));
    const qsizetype mark = url.indexOf(kSchemeMark);
    const qsizetype from = mark < 0 ? 0 : mark + kSchemeMark.size();
    const qsizetype slash = url.indexOf(u'/', from);
    return slash < 0 ? url : url.left(slash);
}

QString TspURL::GetParams(const QString &AURL, QStringList *AList)
{
    const qsizetype query = AURL.indexOf(u'?');
    if (query < 0)
        return AURL;
    if (AList) {
        *AList = AURL.mid(query + 1).split(u'&');
        StringsDecode(*AList);
    }
    return AURL.left(query);
}

QString TspURL::GetDomain(const QString &AURL)
{
    QString host = AuthorityAndPath(AURL);
    host = host.left(host.indexOf(u'/'));
    host = host.left(host.indexOf(u':'));
    return LocalhostAsAddress(host.toLower());
}

void TspURL::GetDomainAndPath(const QString &AURL, QString &ADomain, QString &APath)
{
    const QString rest = AuthorityAndPath(AURL);
    const qsizetype slash = rest.indexOf(u'/');
    const QString path = slash < 0 ? QString() : rest.mid(slash);
    const qsizetype last = path.lastIndexOf(u'/');
    APath = last > 0 ? path.left(last + 1) : QStringLiteral("/");
    ADomain = GetDomain(AURL);
}

void TspURL::GetDomainAndPath(QString &ADomain, QString &APath)
{
    ADomain = LocalhostAsAddress(ADomain.left(ADomain.indexOf(u':')).toLower());
    if (!APath.startsWith(u'/'))
        APath.prepend(u'/');
    if (!APath.endsWith(u'/'))
        APath.append(u'/');
}

QString TspURL::GetCookieURL(const QString &ADomain, const QString &APath)
{
    if (GetDomain(ADomain).isEmpty())
        return QString();
    QString url = QStringLiteral("http://") + (ADomain.startsWith(u'.') ? QStringLiteral("www") + ADomain : ADomain);
    url += APath.startsWith(u'/') ? APath : u'/' + APath;
    if (!APath.isEmpty() && !APath.endsWith(u'/'))
        url += u'/';
    return url;
}

bool TspURL::WithinDomainAndPath(const QString &ADomain, const QString &APath, const QString &ACookieDomain,
                                 const QString &ACookiePath)
{
    return LastSameStr(IncludePrequel(ACookieDomain, u'.'), IncludePrequel(ADomain, u'.'))
           && SameStr(IncludeTrailing(ACookiePath, u'/'), IncludeTrailing(APath, u'/'));
}

QString TspURL::MakeHostURL(const QString &AHost, int APort, int ADefaultPort)
{
    return APort == ADefaultPort ? AHost : AHost + u':' + QString::number(APort);
}

bool TspURL::MakeHostURL(const QString &AScheme, const QString &ACheckScheme, const QString &AHost, int APort,
                         int ADefaultPort, QString &AHostURL)
{
    if (AScheme.compare(ACheckScheme, Qt::CaseInsensitive) != 0)
        return false;
    AHostURL = MakeHostURL(AHost, APort, ADefaultPort);
    return true;
}

QString TspURL::URLEncode(const QString &AURL)
{
    QString rest = AURL.trimmed().replace(u'\\', u'/');
    QString prefix = QStringLiteral("http://");
    const qsizetype mark = rest.indexOf(kSchemeMark);
    const qsizetype query = rest.indexOf(u'?');
    if (mark >= 0 && (query < 0 || mark < query)) {
        prefix = rest.left(mark + kSchemeMark.size()).toLower();
        rest = rest.mid(mark + kSchemeMark.size());
        if (rest.isEmpty())
            return QString();
    }
    const qsizetype queryPos = rest.indexOf(u'?');
    const QString before = queryPos < 0 ? rest : rest.left(queryPos);
    if (before.isEmpty())
        return QString();
    const qsizetype hostEnd = before.indexOf(QRegularExpression(QStringLiteral("[/#]")));
    const QString host = hostEnd < 0 ? before : before.left(hostEnd);
    if (host.isEmpty())
        return QString();
    const QString pathAndFragment = hostEnd < 0 ? QString() : before.mid(hostEnd);
    const qsizetype hash = pathAndFragment.indexOf(u'#');
    QString result = prefix + EncodedHost(prefix, host)
                     + EncodeIfNeeded(hash < 0 ? pathAndFragment : pathAndFragment.left(hash), PathSet());
    if (hash >= 0)
        result += u'#' + EncodeIfNeeded(pathAndFragment.mid(hash + 1), ValueSet());
    if (queryPos >= 0) {
        const QString params = rest.mid(queryPos + 1);
        result += u'?' + (IsParamsEncode(params) ? params : ParamsEncode(params));
    }
    return result;
}

QString TspURL::CombineURL(const QString &ABaseURL, const QString &ARelativeURL)
{
    if (ARelativeURL.isEmpty())
        return ABaseURL;
    const qsizetype query = ARelativeURL.indexOf(u'?');
    const QString queryPart = query < 0 ? QString() : ARelativeURL.mid(query);
    QStringList relative = ARelativeURL.left(query).split(u'/');
    if (relative.first().contains(u':'))
        return ARelativeURL;
    const qsizetype baseMark = ABaseURL.indexOf(kSchemeMark);
    if (relative.size() > 2 && relative[0].isEmpty() && relative[1].isEmpty())
        return (baseMark < 0 ? QStringLiteral("http") : ABaseURL.left(baseMark)) + u':' + ARelativeURL;

    const QString base = baseMark < 0 ? QStringLiteral("http://") + ABaseURL : ABaseURL;
    QStringList segments = base.left(base.indexOf(u'?')).split(u'/');
    if (segments.size() > 3)
        segments.removeLast();
    // Scheme, empty segment and host, or the scheme alone, are never dropped.
    const qsizetype kept = segments.size() >= 3 && segments[1].isEmpty() ? 3 : 1;
    if (relative.first().isEmpty()) {
        segments = segments.mid(0, kept);
        relative.removeFirst();
    }
    for (const QString &segment : relative) {
        if (segment == u".")
            continue;
        if (segment == u"..") {
            if (segments.size() > kept)
                segments.removeLast();
            continue;
        }
        segments << segment;
    }
    return segments.join(u'/') + queryPart;
}
