#include "OrviServiceAddress.h"

#include <algorithm>

namespace {

const QString kSchemeMark = QStringLiteral("://");

bool IsAsciiLetters(QStringView AText)
{
    return std::all_of(AText.begin(), AText.end(), [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    });
}

// Only the host "localhost" itself is rewritten: a longer host name that
// starts with it ("localhost.example.com") is another machine.
QString LoopbackHost(const QString &AURL)
{
    static const QString localhost = QStringLiteral("://localhost");
    const qsizetype at = AURL.indexOf(localhost, 0, Qt::CaseInsensitive);
    if (at < 0 || !IsAsciiLetters(QStringView(AURL).left(at)))
        return AURL;
    const qsizetype end = at + localhost.size();
    if (end < AURL.size() && !QStringView(u":/?#").contains(AURL[end]))
        return AURL;
    return AURL.left(at) + QStringLiteral("://127.0.0.1") + AURL.mid(end);
}

QString CutAt(const QString &AText, QChar AMark)
{
    const qsizetype at = AText.indexOf(AMark);
    return at < 0 ? AText : AText.left(at);
}

QString WithHttpScheme(const QString &AURL)
{
    const qsizetype mark = AURL.indexOf(kSchemeMark);
    if (mark < 0)
        return QStringLiteral("http://") + AURL;
    if (QStringView(AURL).left(mark).compare(u"quillgrid", Qt::CaseInsensitive) == 0)
        return QStringLiteral("http") + AURL.mid(mark);
    return AURL;
}

// The "/login" search starts at the path, so that a host whose name begins
// with "login" is not taken for a login path.
QString ServicePath(const QString &AURL)
{
    const qsizetype hostStart = AURL.indexOf(kSchemeMark) + kSchemeMark.size();
    const qsizetype pathStart = AURL.indexOf(u'/', hostStart);
    if (pathStart < 0)
        return AURL;
    const qsizetype login = AURL.indexOf(QStringLiteral("/login"), pathStart, Qt::CaseInsensitive);
    if (login >= 0)
        return AURL.left(login);
    const qsizetype segmentEnd = AURL.indexOf(u'/', pathStart + 1);
    return segmentEnd < 0 ? AURL : AURL.left(segmentEnd + 1);
}

} // namespace

QString TOrviServiceAddress::GetValidServiceURL(const QString &AURL)
{
    if (AURL.isEmpty())
        return QString();
    const QString url = CutAt(CutAt(LoopbackHost(AURL), u'#'), u'?');
    return ServicePath(WithHttpScheme(url));
}

QString TOrviServiceAddress::GetCookieURL(const QString &AURL)
{
    const QString valid = GetValidServiceURL(AURL);
    if (valid.isEmpty())
        return QString();
    QString rest = valid.mid(valid.indexOf(kSchemeMark) + kSchemeMark.size());
    const qsizetype pathStart = rest.indexOf(u'/');
    const qsizetype colon = rest.indexOf(u':');
    if (colon >= 0 && (pathStart < 0 || colon < pathStart))
        rest.remove(colon, (pathStart < 0 ? rest.size() : pathStart) - colon);
    return QStringLiteral("http://") + rest;
}
