#include "KypProtocol.h"

#include "KypException.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>

#include <algorithm>

namespace KypProtocol {

// Takes "scheme://" off the front when it comes before any "?"; "http://"
// otherwise.
QString TakeScheme(QString &AText)
{
    const qsizetype marker = AText.indexOf(u"://");
    const qsizetype question = AText.indexOf(u'?');
    if (marker < 0 || (question >= 0 && question < marker))
        return QStringLiteral("http://");
    const QString scheme = AText.left(marker + 3).toLower();
    AText.remove(0, marker + 3);
    return scheme;
}

// The end of the host part: the first "/" or "#", or -1.
qsizetype HostEnd(const QString &AText)
{
    const qsizetype slash = AText.indexOf(u'/');
    const qsizetype hash = AText.indexOf(u'#');
    if (slash < 0 || hash < 0)
        return std::max(slash, hash);
    return std::min(slash, hash);
}

// User information, the lower-cased host without white space at its ends
// and the port unless it is the scheme's default. An empty host, or one of
// white space alone, is refused: it names no server, and without its default
// port the address would encode into another one (whose next encoding is
// empty).
QString EncodeAuthority(const QString &AUrl, const QString &AScheme, const QString &AHostPart)
{
    const qsizetype at = AHostPart.indexOf(u'@');
    const QString user = AHostPart.left(at + 1);
    QString host = AHostPart.mid(at + 1).toLower();
    const qsizetype colon = host.indexOf(u':');
    QString port;
    if (colon >= 0) {
        port = host.mid(colon);
        host.truncate(colon);
    }
    if (host.trimmed().isEmpty())
        throw KypException::EKypException(QStringLiteral("地址[%1]的主机名是空白，无法访问!").arg(AUrl));
    host = host.trimmed();
    if ((port == u":80" && AScheme == u"http://") || (port == u":443" && AScheme == u"https://"))
        port.clear();
    return user + host + port;
}

} // namespace KypProtocol

QString TKypProtocol::UrlEncode(const QString &AUrl)
{
    QString rest = AUrl.trimmed().replace(u'\\', u'/');
    if (rest.isEmpty())
        return QString();
    const QString scheme = KypProtocol::TakeScheme(rest);
    const qsizetype question = rest.indexOf(u'?');
    const bool hasQuery = question >= 0;
    const QString query = hasQuery ? rest.mid(question + 1) : QString();
    if (hasQuery)
        rest.truncate(question);
    if (rest.isEmpty())
        return QString();
    const qsizetype hostEnd = KypProtocol::HostEnd(rest);
    const QString hostPart = hostEnd < 0 ? rest : rest.left(hostEnd);
    QString path = hostEnd < 0 ? QString() : rest.mid(hostEnd);
    QString fragment;
    // A host that ends at "#" has no path: the rest is all fragment, and none
    // of it may be encoded into the host.
    if (const qsizetype hash = path.startsWith(u'#') ? 0 : path.lastIndexOf(u'#'); hash >= 0) {
        fragment = path.mid(hash);
        path.truncate(hash);
    }
    QString result = scheme + KypProtocol::EncodeAuthority(AUrl, scheme, hostPart)
                     + (IsStringEncode(path, KypPathSafeChars) ? path : StringEncode(path, KypPathSafeChars))
                     + fragment;
    if (hasQuery)
        result += u'?' + (IsParamsEncode(query) ? query : ParamsEncode(query));
    return result;
}

QString TKypProtocol::ParamsEncode(const QString &AParams)
{
    QStringList pieces;
    for (const QString &piece : AParams.split(u'&')) {
        const qsizetype eq = piece.indexOf(u'=');
        if (eq < 0)
            pieces += StringEncode(piece, KypParamSafeChars);
        else
            pieces += StringEncode(piece.left(eq), KypParamSafeChars) + u'='
                      + StringEncode(piece.mid(eq + 1), KypParamSafeChars);
    }
    return pieces.join(u'&');
}

bool TKypProtocol::IsParamsEncode(const QString &AParams)
{
    TKypUrlParamList params;
    params.Init(AParams);
    for (const TKypUrlParamList::TUrlParam &param : params.Items()) {
        if (!IsStringEncode(param.Name, KypParamSafeChars) || !IsStringEncode(param.Value, KypParamSafeChars))
            return false;
    }
    return true;
}

QString TKypProtocol::GetFullUrl(const QString &ACurFullUrl, const QString &ATargetUrl)
{
    if (ATargetUrl.isEmpty())
        return ACurFullUrl;
    if (ACurFullUrl.isEmpty())
        return ATargetUrl;
    const TKypURI current(ACurFullUrl);
    if (ATargetUrl.startsWith(u'/') || ATargetUrl.startsWith(u'\\'))
        return current.GetHostUrl() + ATargetUrl;
    QStringView rest(ATargetUrl);
    int ups = 0;
    while (rest.startsWith(u"../")) {
        rest = rest.mid(3);
        ++ups;
    }
    if (ups > 0)
        return current.GetHostAndPrePathUrl(ups) + rest.toString();
    return current.GetHostAndPathUrl() + ATargetUrl;
}

TKypURI::TKypURI(const QString &AUrl)
{
    QString rest = AUrl;
    if (const qsizetype marker = rest.indexOf(u"://"); marker >= 0) {
        FProtocol = rest.left(marker);
        rest.remove(0, marker + 3);
    }
    if (const qsizetype end = rest.indexOf(QRegularExpression(QStringLiteral("[?#]"))); end >= 0)
        rest.truncate(end);
    const qsizetype slash = rest.indexOf(u'/');
    QString authority = slash < 0 ? rest : rest.left(slash);
    authority.remove(0, authority.indexOf(u'@') + 1);
    const qsizetype colon = authority.indexOf(u':');
    FHost = colon < 0 ? authority : authority.left(colon);
    FPort = colon < 0 ? QString() : authority.mid(colon + 1);
    if (slash < 0)
        return;
    const QString pathAndDocument = rest.mid(slash);
    const qsizetype last = pathAndDocument.lastIndexOf(u'/');
    FPath = pathAndDocument.left(last + 1);
    FDocument = pathAndDocument.mid(last + 1);
}

QString TKypURI::GetHostUrl() const
{
    QString result = FProtocol + QStringLiteral("://") + FHost;
    if (!FPort.isEmpty() && FPort != u"80")
        result += u':' + FPort;
    return result;
}

QString TKypURI::GetHostAndPathUrl() const
{
    return GetHostUrl() + FPath;
}

QString TKypURI::GetHostAndPrePathUrl(int APreCount) const
{
    if (APreCount <= 0 || FPath.size() == 1)
        return GetHostAndPathUrl();
    const QStringList elements = FPath.split(u'/');
    QString path = QStringLiteral("/");
    for (qsizetype i = 1; i < elements.size() - APreCount; ++i)
        path += elements[i].trimmed() + u'/';
    return GetHostUrl() + path;
}
