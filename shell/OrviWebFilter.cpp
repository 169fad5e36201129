#include "OrviWebFilter.h"

#include "OrviProtocol.h"

namespace OrviWebFilterImpl {

const QStringView JavaScriptScheme = u"javascript:";
const QStringView AllowedSchemes[] = {u"http", u"https", u"mailto", u"tencent", u"file", u"res"};

TOrviWebFilterResult Decide(TOrviWebFilterAction AAction, const QString &ATarget = QString(),
                            const QString &ABookmark = QString())
{
    return {AAction, ATarget, ABookmark};
}

bool IsConsoleAppList(const QString &AUrl, const QString &AConsoleSite, QString &ARest)
{
    return !AConsoleSite.isEmpty()
           && TOrviProtocol::SameUrl(AUrl, AConsoleSite + QStringLiteral("/console/applist"), ARest);
}

} // namespace OrviWebFilterImpl

TOrviWebFilterResult OrviWebNavigationFilter(const QString &AUrl, const QString &AConsoleSite)
{
    using namespace OrviWebFilterImpl;
    using enum TOrviWebFilterAction;
    if (TOrviProtocol::IsAboutBlank(AUrl))
        return Decide(wfaAllow);
    if (TOrviProtocol::IsOrviUrlProtocol(AUrl)) {
        QString target = AUrl;
        const QString bookmark = TOrviProtocol::UrlDecodeBookmark(target);
        return Decide(wfaHandOver, target, bookmark);
    }
    QString rest;
    if (IsConsoleAppList(AUrl, AConsoleSite, rest))
        return Decide(wfaHandOver, QStringLiteral("quillgrid://applist") + rest);
    if (AUrl.startsWith(JavaScriptScheme, Qt::CaseInsensitive))
        return Decide(AUrl.mid(JavaScriptScheme.size()).trimmed().isEmpty() ? wfaCancel : wfaAllow);
    const QString scheme = TOrviProtocol::GetProtocol(AUrl);
    for (QStringView allowed : AllowedSchemes)
        if (scheme == allowed)
            return Decide(wfaAllow);
    return Decide(TOrviProtocol::IsLocalPathUrl(AUrl) ? wfaAllow : wfaCancel);
}
