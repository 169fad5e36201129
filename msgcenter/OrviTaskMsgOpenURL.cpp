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
    return AValue && AValue->GetDataType() == dtObject ? AValue->AsObject() : nullptr;
}

// "param=value" of each object of the list, joined with "&".
QString ParamQuery(IDataArray *AParams)
{
    QStringList pairs;
    for (int i = 0; AParams && i < AParams->Length(); ++i)
        if (const TspRef<IDataObject> param = ObjectOf(AParams->GetItem(i)))
            pairs.append(param->GetS(QStringLiteral("param")) + QLatin1Char('=') + param->GetS(QStringLiteral("value")));
    return pairs.join(QLatin1Char('&'));
}

} // namespace

TOrviTaskMsgOpenURL::TOrviTaskMsgOpenURL(QString AURL, IOrviService *AService)
    : FService(AService), FURL(std::move(AURL))
{
}

void TOrviTaskMsgOpenURL::Execute(ITaskService *)
{
    const QString scheme = QUrl(FURL).scheme().toLower();
    if (FService && (scheme == QLatin1String("http") || scheme == QLatin1String("https")))
        FService->Navigate(FURL, QString(), QString(), QString());
}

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
    if (!action || action->GetS(QStringLiteral("cmd")).compare(QLatin1String("openForm"), Qt::CaseInsensitive) != 0)
        return {};
    const QString appOpenID = action->GetS(QStringLiteral("appOpenID"));
    const QString templateName = action->GetS(QStringLiteral("templateName"));
    QString error;
    QString base;
    if (appOpenID.isEmpty())
        error = QStringLiteral("打开表单的OpenID参数为空");
    else if (templateName.isEmpty())
        error = QStringLiteral("打开表单的TemplateName参数为空");
    else if ((base = FLoginInfo->GetURLFromOpenID(appOpenID)).isEmpty())
        error = QStringLiteral("没有找到对应的应用(ID:") + appOpenID + QStringLiteral("), 请联系相关人员检查!!");
    if (!error.isEmpty()) {
        NotifyError(FLoginInfo.get(), -1, error, QString());
        return {};
    }
    QString target = (base.endsWith(QLatin1Char('/')) ? base : base + QLatin1Char('/')) + templateName;
    if (const QString formId = action->GetS(QStringLiteral("formId")); !formId.isEmpty())
        target += QLatin1Char('/') + formId;
    else if (const QString query = ParamQuery(action->GetA(QStringLiteral("paramList")).get()); !query.isEmpty())
        target += QLatin1Char('?') + query;
    return QStringLiteral("quillgrid://push/openform/") + templateName + QLatin1Char('/') + target;
}
