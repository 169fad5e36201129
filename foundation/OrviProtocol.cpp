// Schemes, address parts, bookmarks, comparisons and file addresses.

#include "OrviProtocol.h"

#include "Folders.h"
#include "OrviDelimitedText.h"
#include "OrviText_p.h"

#include <QtCore/QFileInfo>

namespace {

constexpr QStringView BuiltinPages[] = {
    u"quillgrid://blank", u"quillgrid://home",  u"quillgrid://about",
    u"quillgrid://settings", u"quillgrid://debug", u"quillgrid://favorites",
};

bool StartsWithText(const QString &AText, QStringView APrefix)
{
    return AText.startsWith(APrefix, Qt::CaseInsensitive);
}

// AText before the first of the given characters.
QString CutAt(const QString &AText, QStringView AChars)
{
    qsizetype end = AText.size();
    for (const QChar c : AChars) {
        const qsizetype pos = AText.indexOf(c);
        if (pos >= 0 && pos < end)
            end = pos;
    }
    return AText.left(end);
}

// The path from the first "/" of an address without scheme, cut after its
// last "/" unless that is the first character; "/" without one. AHost gets
// the text before the first "/".
QString SplitCookieScope(const QString &AUrl, QString &AHost)
{
    const QString rest = TOrviProtocol::DeleteProtocol(CutAt(AUrl, u"#?"));
    const qsizetype slash = rest.indexOf(u'/');
    if (slash < 0) {
        AHost = TOrviProtocol::WithoutUserInfo(rest);
        return QStringLiteral("/");
    }
    AHost = TOrviProtocol::WithoutUserInfo(rest.left(slash));
    QString path = rest.mid(slash);
    const qsizetype last = path.lastIndexOf(u'/');
    if (last > 0)
        path.truncate(last + 1);
    return path;
}

} // namespace

bool TOrviProtocol::IsOrviUrlProtocol(const QString &AUrl)
{
    return StartsWithText(AUrl, Scheme);
}

bool TOrviProtocol::IsHttpProtocol(const QString &AUrl)
{
    return StartsWithText(AUrl, u"http://");
}

bool TOrviProtocol::IsHttpsProtocol(const QString &AUrl)
{
    return StartsWithText(AUrl, u"https://");
}

bool TOrviProtocol::IsProtocol(const QString &AUrl, const QString &AProtocol)
{
    return StartsWithText(AUrl, AProtocol);
}

bool TOrviProtocol::IsBuiltinPageUrl(const QString &AUrl)
{
    for (const QStringView page : BuiltinPages) {
        if (page.compare(AUrl, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString TOrviProtocol::GetProtocol(const QString &AUrl)
{
    const QString text = TrimBlanks(AUrl);
    const qsizetype colon = text.indexOf(u':');
    if (colon < 0)
        return QString();
    const QString word = text.left(colon);
    if (word.contains(u'.') || word.contains(u'?') || word.contains(u'/'))
        return QString();
    return word.toLower();
}

QString TOrviProtocol::DeleteProtocol(const QString &AUrl)
{
    QString text = TrimBlanks(AUrl);
    const qsizetype sep = text.indexOf(u"://");
    const qsizetype question = text.indexOf(u'?');
    if (sep >= 0 && (question < 0 || sep < question))
        text.remove(0, sep + 3);
    return text;
}

QString TOrviProtocol::FixedUrlProtocol(const QString &AUrl, const QString &ADefaultProtocol)
{
    return GetProtocol(AUrl).isEmpty() ? ADefaultProtocol + AUrl : AUrl;
}

QString TOrviProtocol::ChangeUrlProtocol(const QString &AUrl, const QString &ANewProtocol)
{
    const QString scheme = ANewProtocol.endsWith(u"://") ? ANewProtocol : ANewProtocol + QStringLiteral("://");
    return scheme + DeleteProtocol(AUrl);
}

QString TOrviProtocol::TitleUrlProtocol(const QString &AUrl)
{
    const QString text = TrimBlanks(AUrl);
    return IsHttpProtocol(text) ? text.mid(7) : text;
}

QString TOrviProtocol::AnalyzeUrlProtocol(const QString &AUrl, QStringList *AParams)
{
    if (!IsOrviUrlProtocol(AUrl))
        return QString();
    QString result = AUrl.mid(Scheme.size());
    if (!IsHttpProtocol(result) && !IsHttpsProtocol(result))
        result.prepend(QStringLiteral("http://"));
    if (AParams)
        result = GetParams(result, AParams);
    return result;
}

QString TOrviProtocol::CreateUrl(const QString &AServiceUrl, const QStringList &AParams)
{
    if (AParams.isEmpty())
        return AServiceUrl;
    return AServiceUrl + u'?' + JoinDelimitedText(AParams, u'&');
}

QString TOrviProtocol::CreateUrlProtocol(const QString &AServiceUrl, const QStringList &AParams)
{
    return Scheme.toString() + CreateUrl(AServiceUrl, AParams);
}

QString TOrviProtocol::CreateUrlProtocol(const QString &AServiceUrl, const QString &AUserName,
                                         const QString &AUpUrl)
{
    QString result = Scheme.toString() + AServiceUrl + QStringLiteral("?username=") + AUserName;
    if (!AUpUrl.isEmpty())
        result += QStringLiteral("&upUrl=") + AUpUrl;
    return result;
}

QString TOrviProtocol::GetDomain(const QString &AUrl)
{
    return WithoutUserInfo(CutAt(DeleteProtocol(CutAt(AUrl, u"?#")), u"/"));
}

QString TOrviProtocol::WithoutUserInfo(const QString &AAuthority)
{
    const qsizetype at = AAuthority.lastIndexOf(u'@');
    return at < 0 ? AAuthority : AAuthority.mid(at + 1);
}

bool TOrviProtocol::HasUserInfo(const QString &AUrl)
{
    return CutAt(DeleteProtocol(CutAt(AUrl, u"?#")), u"/").contains(u'@');
}

QString TOrviProtocol::UserInfoRefusal(const QString &AUrl)
{
    const qsizetype scheme = AUrl.indexOf(u"://");
    const qsizetype start = scheme < 0 ? 0 : scheme + 3;
    const qsizetype end = start + CutAt(AUrl.mid(start), u"/?#").size();
    const qsizetype at = AUrl.lastIndexOf(u'@', end - 1);
    const QString shown = at < start ? AUrl : AUrl.left(start) + AUrl.mid(at + 1);
    return QStringLiteral("地址[%1]带有用户名或密码，已拒绝访问").arg(shown);
}

void TOrviProtocol::GetDomainPath(const QString &AUrl, QString &ADomain, QString &APath)
{
    if (AUrl.isEmpty()) {
        ADomain.clear();
        APath.clear();
        return;
    }
    APath = SplitCookieScope(AUrl, ADomain);
    ADomain = CutAt(ADomain, u":");
}

QString TOrviProtocol::GetPath(const QString &AUrl)
{
    QString text = CutAt(AUrl, u"?#");
    text.remove(0, text.indexOf(u':') + 1);
    for (int i = 0; i < 2 && text.startsWith(u'/'); ++i)
        text.remove(0, 1);
    text.remove(0, text.indexOf(u'/') + 1);
    if (text.isEmpty())
        return QStringLiteral("/");
    if (text.endsWith(u'/'))
        text.chop(1);
    return text;
}

QString TOrviProtocol::GetUpperPath(const QString &APath)
{
    const qsizetype slash = APath.lastIndexOf(u'/');
    return slash < 0 ? QString() : APath.left(slash);
}

QString TOrviProtocol::GetDocument(const QString &AUrl)
{
    const QString text = CutAt(AUrl, u"?#");
    const qsizetype slash = text.lastIndexOf(u'/');
    return slash < 0 ? QString() : text.mid(slash + 1);
}

QString TOrviProtocol::GetParams(const QString &AUrl, QStringList *AParams)
{
    const qsizetype question = AUrl.indexOf(u'?');
    if (question < 0)
        return AUrl;
    if (AParams) {
        SplitDelimitedText(AUrl.mid(question + 1), u'&', AParams, TOrviTrim::Trim);
        QueryStringsDecode(*AParams);
    }
    return AUrl.left(question);
}

QString TOrviProtocol::GetParam(const QString &AUrl, const QString &AName)
{
    QStringList params;
    GetParams(AUrl, &params);
    for (const QString &param : params) {
        const qsizetype eq = param.indexOf(u'=');
        const QString name = eq < 0 ? param : param.left(eq);
        if (name.compare(AName, Qt::CaseInsensitive) == 0)
            return eq < 0 ? QString() : param.mid(eq + 1);
    }
    return QString();
}

QString TOrviProtocol::AppendUrlParams(const QString &AUrl, const QString &AParams)
{
    if (AParams.isEmpty())
        return AUrl;
    return AUrl + (AUrl.contains(u'?') ? u'&' : u'?') + AParams;
}

QString TOrviProtocol::GetBookmark(const QString &AUrl)
{
    const qsizetype hash = AUrl.indexOf(u'#');
    return hash < 0 ? QString() : CutAt(AUrl.mid(hash + 1), u"?");
}

QString TOrviProtocol::UrlDecodeBookmark(QString &AUrl)
{
    const qsizetype hash = AUrl.indexOf(u'#');
    if (hash < 0)
        return QString();
    const qsizetype question = AUrl.indexOf(u'?', hash);
    const qsizetype end = question < 0 ? AUrl.size() : question;
    const QString bookmark = AUrl.mid(hash + 1, end - hash - 1);
    AUrl.remove(hash, end - hash);
    return bookmark;
}

QString TOrviProtocol::ChangeBookmark(const QString &AUrl, const QString &ABookmark)
{
    const QString mark = ABookmark.isEmpty() || ABookmark.startsWith(u'#') ? ABookmark : u'#' + ABookmark;
    const qsizetype hash = AUrl.indexOf(u'#');
    const qsizetype question = AUrl.indexOf(u'?');
    QString result = AUrl;
    if (question < 0 && hash >= 0)
        result.truncate(hash);
    else if (hash >= 0 && hash < question)
        result.remove(hash, question - hash);
    const qsizetype insertAt = result.indexOf(u'?');
    return insertAt < 0 ? result + mark : result.insert(insertAt, mark);
}

QString TOrviProtocol::GetUrl(const QString &AUrl)
{
    const qsizetype hash = AUrl.indexOf(u'#');
    const qsizetype question = AUrl.indexOf(u'?');
    if (hash < 0 || question < 0)
        return AUrl;
    if (question < hash)
        return AUrl.left(hash);
    return AUrl.left(hash) + AUrl.mid(question);
}

QString TOrviProtocol::UrlDecodeCookie(QString &AUrl)
{
    QString host;
    const QString path = SplitCookieScope(AUrl, host);
    AUrl = host;
    return path;
}

bool TOrviProtocol::SameUrl(const QString &AUrl, const QString &APath)
{
    QString rest;
    return SameUrl(AUrl, APath, rest);
}

bool TOrviProtocol::SameUrl(const QString &AUrl, const QString &APath, QString &ANewUrl)
{
    const QString url = DeleteProtocol(AUrl);
    const QString path = DeleteProtocol(APath);
    if (!url.startsWith(path, Qt::CaseInsensitive))
        return false;
    const QString rest = url.mid(path.size());
    if (!rest.isEmpty() && !QStringView(u"/?#").contains(rest[0]))
        return false;
    ANewUrl = rest;
    return true;
}

bool TOrviProtocol::EqualUrl(const QString &A, const QString &B)
{
    if (std::abs(A.size() - B.size()) != 1)
        return A.compare(B, Qt::CaseInsensitive) == 0;
    const auto withoutSlash = [](const QString &AText) { return AText.endsWith(u'/') ? AText.chopped(1) : AText; };
    return withoutSlash(A).compare(withoutSlash(B), Qt::CaseInsensitive) == 0;
}

bool TOrviProtocol::IsAboutBlank(const QString &AUrl)
{
    if (AUrl.isEmpty())
        return true;
    const QString title = TitleUrlProtocol(AUrl);
    return title.compare(u"about:blank", Qt::CaseInsensitive) == 0
           || title.compare(u"quillgrid://blank", Qt::CaseInsensitive) == 0;
}

bool TOrviProtocol::IsValidUrl(const QString &AUrl)
{
    const QString rest = DeleteProtocol(AUrl);
    if (rest != TrimBlanks(AUrl) && !IsHttpProtocol(TrimBlanks(AUrl)))
        return true;
    const QString host = UrlDecode(CutAt(rest, u"/"));
    if (host.contains(u'.') && !host.contains(u' '))
        return true;
    return host.left(9).toLower() == u"localhost";
}

QString TOrviProtocol::CreatePathUrlProtocol(const QString &APath)
{
    QString path = DeleteProtocol(APath);
    path.replace(u'\\', u'/');
    return (path.startsWith(u'/') ? QStringLiteral("file://") : QStringLiteral("file:///")) + path;
}

bool TOrviProtocol::IsLocalPathUrl(const QString &AUrl)
{
    const QString path = plat::ToFilePath(DeleteProtocol(AUrl));
    return !path.isEmpty() && QFileInfo::exists(path);
}
