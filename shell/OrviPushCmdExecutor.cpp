#include "OrviPushCmdExecutor.h"

#include "ApiView.h"
#include "FileLog.h"
#include "OrviBizContentProcess.h"
#include "OrviDataRow.h"
#include "OrviDataTable.h"
#include "OrviNetResponse.h"
#include "OrviPageService.h"
#include "OrviProtocol.h"
#include "OrviResponseCheck.h"
#include "OrviTableMap.h"
#include "OrviViewHooks.h"

#include <JsonNode.h>

namespace OrviPushCmdExecutorImpl {

constexpr QStringView ListFormType = u"application/x-orvi-list-form+json";

plat::JsonPtr FirstOf(const plat::JsonPtr &ABody, const QString &AKey, const QString &AEmptyText)
{
    const plat::JsonPtr list = ABody && ABody->IsKind(plat::TJsonKind::Object) ? ABody->Get(AKey) : plat::JsonPtr();
    if (!list || !list->IsKind(plat::TJsonKind::Array) || list->Count() == 0)
        throw EOrviException(AEmptyText);
    return list->At(0);
}

[[noreturn]] void RaiseNoFormId(const QString &AFieldName)
{
    throw EOrviTopException(QStringLiteral("没有找到数据项%1, 无法打开表单").arg(AFieldName), false);
}

// The form id of the one row, or of the row the user picks; the page closes
// when several rows offer themselves and none is picked.
QString FormIdOf(const TOrviTableMap &ATableMap, const TOrviDataTable &ATable, TOrviPageService &APageService,
                 TOrviStringResponse &AResponse)
{
    if (ATable.GetDataRowCount() > 1) {
        QString formId;
        if (!OrviViewHooks().SelectListForm(APageService, AResponse, formId))
            throw EOrviClosePageException(2);
        return formId;
    }
    const int column = ATable.FindDataColumnIndex(ATableMap.ObjIdFieldName);
    if (ATable.GetDataRowCount() == 0 || column < 0)
        RaiseNoFormId(ATableMap.ObjIdFieldName);
    return ATable.DataRows(0)->GetAsString(column);
}

} // namespace OrviPushCmdExecutorImpl

void TOrviPushCmdExecutor::Execute(TOrviPageApp *, IOrviViewContainer &AContainer, const QString &ACmd,
                                   TOrviPageService &APageService)
{
    if (ACmd.left(8).compare(u"openForm", Qt::CaseInsensitive) == 0)
        OpenForm(AContainer, ACmd.mid(9), APageService);
}

void TOrviPushCmdExecutor::OpenForm(IOrviViewContainer &AContainer, const QString &AArgument,
                                    TOrviPageService &APageService)
{
    const qsizetype slash = AArgument.indexOf(u'/');
    const QString templateName = AArgument.left(slash);
    const QString address = slash < 0 ? QString() : AArgument.mid(slash + 1);
    if (templateName.isEmpty())
        throw EOrviPropNotFindException(QStringLiteral("打开表单"), QStringLiteral("TemplateName"));
    if (address.isEmpty())
        throw EOrviTopException(QStringLiteral("打开表单的Url为空, 请联系开发人员检查!"), false);
    const QString url = TOrviProtocol::FixedUrlProtocol(address, QStringLiteral("http://"));
    if (!IsPlatformServerUrl(url))
        throw EOrviTopException(QStringLiteral("推送命令的地址[%1]不是已配置的服务器").arg(url), false);
    APageService.SetAddress(url);
    TOrviNetRequest request;
    request.Method = QStringLiteral("GET");
    TOrviStringResponse response;
    APageService.QueryData(url, request, response);
    if (response.ContentType().compare(OrviPushCmdExecutorImpl::ListFormType, Qt::CaseInsensitive) == 0)
        OpenListedForm(templateName, APageService, response);
    const std::unique_ptr<TOrviBizContentProcessor> processor =
        TOrviBizContentProcessRegister::GetProcessor(response.ContentType());
    if (!processor)
        return;
    processor->Execute(AContainer, APageService, response.Url(), QString(), response);
    APageService.SetAddress(TOrviProtocol::UrlDecode(response.Url()));
}

void TOrviPushCmdExecutor::OpenListedForm(const QString &ATemplateName, TOrviPageService &APageService,
                                          TOrviStringResponse &AResponse)
{
    using namespace OrviPushCmdExecutorImpl;
    const plat::JsonPtr body = plat::TJsonNode::Parse(AResponse.GetContent());
    const plat::JsonPtr tableMapJo = FirstOf(body, QStringLiteral("tableMapList"),
                                             QStringLiteral("总表数据中, 数据表定义数据为空, 请联系开发人员检查！"));
    const plat::JsonPtr dataTableJo = FirstOf(body, QStringLiteral("dataTableList"),
                                              QStringLiteral("总表数据中, 数据集为空, 请联系开发人员检查！"));
    TOrviTempTableMap tableMap;
    tableMap.ReadFromJson(tableMapJo, false, false);
    TOrviFormDataTable table;
    table.InitDataTable(dataTableJo);
    const QString formId = FormIdOf(tableMap, table, APageService, AResponse);
    throw EOrviNavigateUrlException(TOrviProtocol::GetFullUrl(AResponse.Url(), ATemplateName + u'/' + formId));
}

void InstallPushCmdExecutor()
{
    OrviViewHooks().ExecutePushCmd = [](TOrviPageApp *APageApp, IOrviViewContainer &AContainer,
                                        TOrviPageService &APageService, const QString &ACmd) {
        TOrviPushCmdExecutor::Execute(APageApp, AContainer, ACmd, APageService);
    };
}
