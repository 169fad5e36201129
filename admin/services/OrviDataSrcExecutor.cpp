#include "OrviDataSrcExecutor.h"

#include "ErrorView.h"
#include "OrviDataRow.h"
#include "OrviDataSpecResult.h"
#include "OrviDataTable.h"
#include "OrviDataSrcDefineCreator.h"
#include "OrviDataSrcSelectViews.h"
#include "OrviException.h"
#include "OrviParamValueList.h"
#include "OrviQueryFuncDataSrc.h"
#include "OrviQueryInfo.h"
#include "OrviRunSpecManager.h"

TOrviDataSrcExecutor::TOrviDataSrcExecutor() = default;

TOrviDataSrcExecutor::~TOrviDataSrcExecutor() = default;

void TOrviDataSrcExecutor::InitBizPageService(const TOrviBizPageService &ABizPageService)
{
    if (FRunSpecManager)
        return;
    TOrviBizPageServiceWrapper::InitBizPageService(ABizPageService);
    FRunSpecManager = std::make_unique<TOrviRunSpecManager>();
    FRunSpecManager->InitBizPageService(ABizPageService);
}

TOrviRunSpecManager &TOrviDataSrcExecutor::RunSpecManager() const
{
    if (!FRunSpecManager)
        throw EOrviException(QStringLiteral("数据接口执行器还没有页面服务，请联系开发人员检查！"));
    return *FRunSpecManager;
}

bool TOrviDataSrcExecutor::GetDropList(const TOrviQueryFuncDataSrc &ADataSrc, const QString &AQueryString,
                                       TOrviDropListSpecResult *&ADataSrcResult)
{
    try {
        ADataSrcResult = RunSpecManager().GetDropListSpec(ADataSrc, AQueryString, nullptr);
        return true;
    } catch (const std::exception &E) {
        ShowExceptionWithText(QStringLiteral("查询下拉菜单时出错！"), E, true);
        return false;
    }
}

bool TOrviDataSrcExecutor::GetDropList(const QString &AGlobleDropName, const QString &AQueryString,
                                       TOrviDropListSpecResult *&ADataSrcResult)
{
    const std::unique_ptr<TOrviQueryFuncDataSrc> dataSrc =
        TOrviDataSrcDefineCreator::CreateOldDataSrcDefine(AGlobleDropName);
    return GetDropList(*dataSrc, AQueryString, ADataSrcResult);
}

bool TOrviDataSrcExecutor::GetDropList(const QString &AGlobleDropName, const QString &AParamName,
                                       const QString &AParamValue, TOrviDropListSpecResult *&ADataSrcResult)
{
    TOrviListSelectQueryInfo queryInfo(false);
    queryInfo.ParamValueList().SetValue(AParamName, AParamValue);
    return GetDropList(AGlobleDropName, queryInfo.SaveToJson(), ADataSrcResult);
}

bool TOrviDataSrcExecutor::GetListSelect(const QString &AGlobleListSelectName,
                                         std::vector<TOrviDataRow *> &ADataRowList, bool IsMuiltSelect,
                                         TOrviListSelectSpecResult *&ADataSrcResult)
{
    TOrviListSelectQueryInfo queryInfo(true);
    const std::unique_ptr<TOrviQueryFuncDataSrc> dataSrc =
        TOrviDataSrcDefineCreator::CreateOldDataSrcDefine(AGlobleListSelectName);
    const std::unique_ptr<IOrviListSelectSpecQuery> query =
        MakeListSelectSpecQuery(RunSpecManager(), queryInfo, *dataSrc);
    ADataSrcResult = query->Execute();
    std::vector<int> chosen;
    if (!ADataSrcResult
        || !ExecuteDataListSelectView(FBizPageService, ADataSrcResult, *query, chosen, IsMuiltSelect))
        return false;
    ADataRowList.clear();
    const TOrviDataTable *table = ADataSrcResult->DataTable();
    for (const int row : chosen)
        if (table && row >= 0 && row < table->GetDataRowCount())
            ADataRowList.push_back(table->DataRows(row));
    return true;
}

bool TOrviDataSrcExecutor::GetListSelect(const QString &AGlobleListSelectName, TOrviDataRow *&ADataRow,
                                         TOrviListSelectSpecResult *&ADataSrcResult)
{
    std::vector<TOrviDataRow *> rows;
    const bool isChosen = GetListSelect(AGlobleListSelectName, rows, false, ADataSrcResult);
    ADataRow = rows.empty() ? nullptr : rows.front();
    return isChosen;
}
