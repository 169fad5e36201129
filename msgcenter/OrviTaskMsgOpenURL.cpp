/*
 * Hands an address to the main client through one Navigate call on the service.
 * TOrviTaskMsgOpenURL passes on the address it was given once its scheme is accepted.
 * TOrviTaskMsgAction keeps the action's JSON text and builds its address when it runs, from the
 * base address the login object knows for the OpenID. An empty result from ActionURL means that
 * nothing is opened.
 */
#include "OrviTaskMsgOpenURL.h"

#include "OrviLoginInfo.h"
#include "OrviService.h"
#include "spJsonObject.h"

#include <QtCore/QStringList>
#include <QtCore/QUrl>

#include <utility>

namespace {

TspRef<IDataObject> ObjectOf(const TspDataRef &AValue)
{
    // The type is tested before AsObject, so a missing value and one of another type both come out
    // as null and callers need a single check.
    return AValue && AValue->GetDataType() == dtObject ? AValue->AsObject() : nullptr;
}

QString QueryPart(const QString &AText)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(AText));
}

// "param=value" of each object of the list, joined with "&"; names and
// values percent-encoded, so that none of them changes the address.
QString ParamQuery(IDataArray *AParams)
{
    QStringList pairs;
    // A null list gives an empty query, and entries that are not objects are skipped. A param "a
    // b" with value "1&2" becomes "a%20b=1%262".
    for (int i = 0; AParams && i < AParams->Length(); ++i)
        if (const TspRef<IDataObject> param = ObjectOf(AParams->GetItem(i)))
            pairs.append(QueryPart(param->GetS(QStringLiteral("param"))) + QLatin1Char('=')
                         + QueryPart(param->GetS(QStringLiteral("value"))));
    return pairs.join(QLatin1Char('&'));
}

bool IsWebURL(const QString &AURL)
{
    // An address without a scheme has an empty one here and is refused.
    const QString scheme = QUrl(AURL).scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

// A path segment of the form's address: no "/", "?" or "#" that would move it.
bool IsPathSegment(const QString &AText)
{
    return !AText.contains(QLatin1Char('/')) && !AText.contains(QLatin1Char('?')) && !AText.contains(QLatin1Char('#'));
}

} // namespace

TOrviTaskMsgOpenURL::TOrviTaskMsgOpenURL(QString AURL, IOrviService *AService)
    : FService(AService), FURL(std::move(AURL))
{
}

void TOrviTaskMsgOpenURL::Execute(ITaskService *)
{
    if (FService && IsWebURL(FURL))
        FService->Navigate(FURL, QString(), QString(), QString());
}

// The inherited FURL stays empty because this class overrides Execute and takes its address from
// FData.
TOrviTaskMsgAction::TOrviTaskMsgAction(QString AData, IOrviService *AService, IOrviLoginInfo *ALoginInfo)
    : TOrviTaskMsgOpenURL(QString(), AService), FLoginInfo(ALoginInfo), FData(std::move(AData))
{
}

void TOrviTaskMsgAction::Execute(ITaskService *)
{
    const QString url = ActionURL();
    if (!url.isEmpty() && FService)
        FService->Navigate(url, QString(), QString(), QString());
}

QString TOrviTaskMsgAction::ActionURL()
{
    const TspRef<IDataObject> desc = ObjectOf(TspJsonObject::ParseJsonStr(FData));
    const TspRef<IDataObject> action = desc ? desc->GetO(QStringLiteral("action")) : nullptr;
    // Text that holds no action, or an action with another command, is not an error: the result is
    // empty and nothing is reported.
    if (!action || action->GetS(QStringLiteral("cmd")).compare(QLatin1String("openForm"), Qt::CaseInsensitive) != 0)
        return {};
    const QString appOpenID = action->GetS(QStringLiteral("appOpenID"));
    const QString templateName = action->GetS(QStringLiteral("templateName"));
    const QString formId = action->GetS(QStringLiteral("formId"));
    QString error;
    QString base;
    // The first failing check decides the message. The lookup comes last, so base is filled once
    // the other values have passed. An empty formId passes IsPathSegment because it is optional.
    if (appOpenID.isEmpty())
        error = QStringLiteral("打开表单的OpenID参数为空");
    else if (templateName.isEmpty() || !IsPathSegment(templateName))
        error = QStringLiteral("打开表单的TemplateName参数为空");
    else if (!IsPathSegment(formId))
        error = QStringLiteral("打开表单的FormId参数无效");
    else if (base = FLoginInfo->GetURLFromOpenID(appOpenID); base.isEmpty() || !IsWebURL(base))
        error = QStringLiteral("没有找到对应的应用(ID:") + appOpenID + QStringLiteral("), 请联系相关人员检查!!");
    if (!error.isEmpty()) {
        NotifyError(FLoginInfo.get(), -1, error, QString());
        return {};
    }
    QString target = (base.endsWith(QLatin1Char('/')) ? base : base + QLatin1Char('/')) + templateName;
    if (!formId.isEmpty())
        target += QLatin1Char('/') + formId;
    else if (const QString query = ParamQuery(action->GetA(QStringLiteral("paramList")).get()); !query.isEmpty())
        target += QLatin1Char('?') + query;
    return QStringLiteral("quillgrid://push/openform/") + templateName + QLatin1Char('/') + target;
}
