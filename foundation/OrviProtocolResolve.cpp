// Resolving a target address against the current page.

#include "OrviProtocol.h"

#include "OrviDelimitedText.h"
#include "OrviException.h"

#include <QtCore/QUrl>

namespace {

QStringList SplitSegments(const QString &AText)
{
    QStringList segments;
    SplitDelimitedText(AText, u'/', &segments, TOrviTrim::Trim);
    return segments;
}

QString SchemeSegment(const QString &AUrl)
{
    return TOrviProtocol::GetProtocol(AUrl) + u':';
}

// The folder of the current address as segments: "http:", "", host, folders.
QStringList BaseSegments(const QString &ABase)
{
    QStringList base = SplitSegments(ABase.left(ABase.indexOf(u'?')));
    if (base.size() > 3)
        base.removeLast();
    return base;
}

// A base holding only scheme, "" and host keeps its host.
bool CanGoUp(const QStringList &ABase)
{
    return ABase.size() >= 4 || (ABase.size() >= 2 && !ABase[1].isEmpty());
}

void AppendSegment(QStringList &ABase, const QString &ASegment)
{
    if (ASegment == u".")
        return;
    if (ASegment == u"..") {
        if (ABase.size() == 1)
            ABase[0] = SchemeSegment(ABase[0]);
        else if (CanGoUp(ABase))
            ABase.removeLast();
        return;
    }
    const bool glue = ABase.size() == 1 && (ABase[0].isEmpty() || ABase[0].endsWith(u':'));
    if (glue)
        ABase[0] += ASegment;
    else
        ABase.append(ASegment);
}

} // namespace

QString TOrviProtocol::GetFullUrl(const QString &ACurrent, const QString &ATarget)
{
    if (ATarget.isEmpty())
        return ACurrent;
    const QString scheme = GetProtocol(ACurrent);
    const qsizetype question = ATarget.indexOf(u'?');
    const QString query = question < 0 ? QString() : ATarget.mid(question);
    QStringList target = SplitSegments(ATarget.left(question));
    if (target.isEmpty())
        return ACurrent.left(ACurrent.indexOf(u'?')) + query;
    if (target[0].contains(u':'))
        return ATarget;
    if (target.size() > 2 && target[0].isEmpty() && target[1].isEmpty())
        return (scheme.isEmpty() ? QStringLiteral("http") : scheme) + u':' + ATarget;

    const QString baseUrl = scheme.isEmpty() ? QStringLiteral("http://") + ACurrent : ACurrent;
    QStringList base = BaseSegments(baseUrl);
    if (target[0].isEmpty()) {
        base = base.mid(0, 3);
        if (base.size() < 2 || !base[1].isEmpty())
            base = QStringList{SchemeSegment(baseUrl)};
        target.removeFirst();
    }
    for (const QString &segment : std::as_const(target))
        AppendSegment(base, segment);
    return JoinDelimitedText(base, u'/') + query;
}

void TOrviProtocol::GetFullUrl(const QString &ACurrent, const QString &ATarget, QString &AFullUrl)
{
    if (ATarget.isEmpty()) {
        AFullUrl = ACurrent;
        return;
    }
    const QString baseText = GetProtocol(ACurrent).isEmpty() ? QStringLiteral("http://") + ACurrent : ACurrent;
    const QUrl base(baseText);
    const QUrl relative(ATarget);
    const QUrl &failed = base.isValid() ? relative : base;
    if (!failed.isValid()) {
        constexpr int E_INVALIDARG = static_cast<int>(0x80070057);
        RaiseOrviErrorFmt(QStringLiteral("合并Url地址[%1]与[%2]出错, 错误原因(%3):%4"), baseText, ATarget,
                          QString::number(E_INVALIDARG), failed.errorString());
    }
    AFullUrl = base.resolved(relative).toString();
}

void TOrviProtocol::GetFullUrl(const QString &ACurrent, const QString &ATarget, QString &AFullUrl,
                               QString &ABookmark)
{
    GetFullUrl(ACurrent, ATarget, AFullUrl);
    AFullUrl = UrlEncode(AFullUrl);
    ABookmark = UrlDecodeBookmark(AFullUrl);
}
