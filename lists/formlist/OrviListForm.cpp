/*
 * Queries one page of a template's records from the server and turns the JSON answer into a table
 * map, a data table, permissions and paging numbers. InitPageService must come first, as it
 * supplies both the service and the address rule, and a template name must be set before
 * GetQueryUrl is used. Queries run either behind a progress dialog or directly through
 * TOrviQueryer. The derived lists add a query by parameters and a list of the form ids found.
 */
#include "OrviListForm.h"

#include "HttpView.h"
#include "OrviBizHttpThreadAction.h"
#include "OrviDataRow.h"
#include "OrviDataTable.h"
#include "OrviException.h"
#include "OrviFilterItem.h"
#include "OrviFormActionExecutor.h"
#include "OrviFormPermission.h"
#include "OrviFormPersister.h"
#include "OrviBizViewUrl.h"
#include "OrviPageInfo.h"
#include "OrviQueryInfo.h"
#include "OrviTableMap.h"

#include <JsonNode.h>

namespace {

// A missing key, a value that is not an array and an empty array all give null, so callers need a
// single test. Elements after the first are ignored.
plat::JsonPtr FirstElement(const plat::JsonPtr &AFormListJson, const QString &AKey)
{
    const plat::JsonPtr list = AFormListJson->Get(AKey);
    return list && list->IsKind(plat::TJsonKind::Array) && list->Count() > 0 ? list->At(0) : plat::JsonPtr();
}

} // namespace

TOrviListForm::TOrviListForm(TOrviConsole IsConsoleMode)
    : FIsConsoleMode(IsConsoleMode), FPageInfo(std::make_unique<TOrviPageInfo>()),
      FPermissions(std::make_unique<TOrviFormPermissions>())
{
}

// The delegated constructor has already made FPageInfo when this body runs.
TOrviListForm::TOrviListForm(const QString &ATemplateName, int APageSize) : TOrviListForm(TOrviConsole::No)
{
    FPageInfo->PageSize = APageSize;
    FTemplateName = ATemplateName;
}

TOrviListForm::~TOrviListForm() = default;

void TOrviListForm::InitPageService(const TOrviBizPageService &ABizPageService)
{
    FBizPageService = ABizPageService;
    // Cleared first, so that a service without rules does not leave the former address in place.
    FQueryRuleUrl.clear();
    if (ABizPageService.ResourceRule)
        ABizPageService.ResourceRule->FindResInfo(QStringLiteral("query"), FQueryRuleUrl);
}

plat::JsonPtr TOrviListForm::SaveToJson() const
{
    throw Exception(QStringLiteral("You can not use ListForm.SaveToJsonJo"));
}

void TOrviListForm::ReadFromJson(const plat::JsonPtr &AFormListJson)
{
    // Both are dropped before the answer is checked. After a failure they are therefore none or
    // not filled, never those of the former answer, while the template address and permissions may
    // already be the new ones.
    FTableMap.reset();
    FDataTable.reset();
    if (!AFormListJson || !AFormListJson->IsKind(plat::TJsonKind::Object))
        throw Exception(QStringLiteral("总表数据中, 数据表定义数据为空, 请联系开发人员检查！"));
    SetTemplateUrl(AFormListJson->GetString(QStringLiteral("templateUrl")));
    TOrviFormPermissionReader::ReadFromJson(*FPermissions, AFormListJson->Get(QStringLiteral("permissionList")));
    FTableMap = std::make_unique<TOrviTempTableMap>();
    FDataTable = std::make_unique<TOrviFormDataTable>();
    const plat::JsonPtr tableMap = FirstElement(AFormListJson, QStringLiteral("tableMapList"));
    if (!tableMap)
        throw Exception(QStringLiteral("总表数据中, 数据表定义数据为空, 请联系开发人员检查！"));
    const plat::JsonPtr dataTable = FirstElement(AFormListJson, QStringLiteral("dataTableList"));
    if (!dataTable)
        throw Exception(QStringLiteral("总表数据中, 数据集为空, 请联系开发人员检查！"));
    FTableMap->ReadFromJson(tableMap, true, true);
    FDataTable->InitDataTable(dataTable);
    // Without "pageInfo" in the answer, the former paging numbers stay.
    if (const plat::JsonPtr pageInfo = AFormListJson->Get(QStringLiteral("pageInfo")))
        FPageInfo->ReadFromJson(pageInfo);
}

QString TOrviListForm::GetQueryUrl() const
{
    if (FTemplateName.isEmpty())
        RaiseOrviError(QStringLiteral("查询的模板名为空, 请联系开发人员检查!"));
    return TOrviFormUrl::GetUri(FQueryRuleUrl, QStringLiteral("templateName"), OrviUrlPathSegment(FTemplateName));
}

bool TOrviListForm::QueryFormByView(const QString &AQueryJson)
{
    return QueryFormByView(AQueryJson, QStringLiteral("加载总表信息"), QStringLiteral("加载总表数据失败"));
}

bool TOrviListForm::QueryFormByView(const QString &AQueryJson, const QString &ACaption, const QString &AErrorContext)
{
    try {
        // Built inside the try, so an empty template name is reported with the caller's context
        // too.
        const QString url = GetQueryUrl();
        const auto action = spNew<TOrviQueryFormListAction>(FBizPageService.PageService, url, AQueryJson);
        ReadFromJsonStr(THttpView::Execute(ACaption, action));
    } catch (std::exception &E) {
        ReraiseWithContext(AErrorContext, E);
    }
    return true;
}

void TOrviListForm::QueryForm(const QString &AUrl, const QString &AQueryJson)
{
    try {
        // QueryData takes the service by reference, so a null pointer has to be caught before it
        // is dereferenced.
        if (!FBizPageService.PageService)
            RaiseOrviError(QStringLiteral("总表的页面服务为空, 请联系开发人员检查!"));
        QString answer;
        TOrviQueryer::QueryData(*FBizPageService.PageService, AUrl, AQueryJson, answer, FIsConsoleMode);
        ReadFromJsonStr(answer);
    } catch (std::exception &E) {
        ReraiseWithContext(QStringLiteral("总表加载失败"), E);
    }
}

void TOrviListForm::QueryForm(const QString &AQueryJson)
{
    // The address is built before the other overload enters its try, so an error from GetQueryUrl
    // comes without the context "总表加载失败".
    QueryForm(GetQueryUrl(), AQueryJson);
}

void TOrviListForm::UpdateForm()
{
    // The numbers are those of the last answer that carried them, or the ones set since. Index 2
    // and size 50 send {"filter":null,"pageInfo":{"pageIndex":2,"pageSize":50}}; the filter is
    // null whatever the last query used.
    const plat::JsonPtr pageInfo = plat::TJsonNode::Object();
    pageInfo->SetInteger(QStringLiteral("pageIndex"), FPageInfo->PageIndex);
    pageInfo->SetInteger(QStringLiteral("pageSize"), FPageInfo->PageSize);
    const plat::JsonPtr body = plat::TJsonNode::Object();
    body->SetNull(QStringLiteral("filter"));
    body->Set(QStringLiteral("pageInfo"), pageInfo);
    QueryForm(body->AsJson());
}

void TOrviQueryFormList::Execute(const QString &ATemplateName, const TOrviParamValueList &AParamList)
{
    // Must precede QueryForm, which builds its address from this name; the name stays set for
    // later queries.
    SetTemplateName(ATemplateName);
    TOrviQueryFormListInfo info;
    info.ParamFilterManager().Load(AParamList);
    QueryForm(info.SaveToJsonJo()->AsJson());
}

void TOrviQueryFormIdList::ReadFromJson(const plat::JsonPtr &AFormListJson)
{
    // The base call comes first: it fills the table and the map used below and raises when either
    // is missing from the answer, so both pointers can be dereferenced.
    TOrviQueryFormList::ReadFromJson(AFormListJson);
    FFormIdList.clear();
    const TOrviDataTable &table = *DataTable();
    // The id field's name comes from the answer's own table map, and its column is looked up once
    // for all rows. An answer without rows gives an empty list.
    const int column = table.GetDataColumnIndex(TableMap()->ObjIdFieldName);
    for (int row = 0; row < table.GetDataRowCount(); ++row)
        FFormIdList << table.DataRows(row)->GetAsString(column);
}
