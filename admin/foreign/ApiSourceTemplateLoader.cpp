#include "ApiSourceTemplateLoader.h"

#include "OrviBizViewIntf.h"
#include "OrviBizViewUrl.h"
#include "OrviException.h"
#include "OrviForm.h"
#include "OrviFormPersister.h"

QString TApiSourceTemplateLoader::RemoteTemplateName(const QString &ADataSourceName, const QString &ARemoteTemplate)
{
    return OrviUrlPathSegment(ADataSourceName) + u'/' + OrviUrlPathSegment(ARemoteTemplate);
}

void TApiSourceTemplateLoader::LoadRemoteTemplate(IOrviBizView &ABizView, const QString &ADataSourceName,
                                                  const QString &ARemoteTemplate, TOrviForm &ALoadTemplate)
{
    if (ADataSourceName.isEmpty())
        RaiseOrviError(QStringLiteral("数据源名称不能为空!"));
    if (ARemoteTemplate.isEmpty())
        RaiseOrviError(QStringLiteral("远程模板不能为空!"));
    TOrviPageService *service = ABizView.GetPageService();
    if (!service)
        throw EOrviNullParamException(QStringLiteral("TApiSourceTemplateLoader"), QStringLiteral("PageService"));
    QString json;
    TOrviFormReader::LoadTemplate(
        *service, TOrviFormUrl::GetTemplateUri(ABizView, RemoteTemplateName(ADataSourceName, ARemoteTemplate)), json);
    ALoadTemplate.ReadFromJsonStr(json);
}
