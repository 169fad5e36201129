/*
 * Runs a data-source step as build, then compose: ExecuteDataSrcTable lets the concrete kind fill
 * the table and then folds it into one row if the definition asks for it. The list-select kind
 * builds its table by preparing a query, running it and finishing the result, and these steps
 * share FQueryInfo, FQuery and FResult, so they must run in that order on one executor. Finishing
 * either takes the whole result or lets the user choose rows in a dialog, and KeepChosenRows then
 * cuts the table down to that choice.
 */
#include "OrviDataSrcProcedureExecutor.h"

#include "OrviBizViewIntf.h"
#include "OrviCodeBlockContext.h"
#include "OrviControlUtils.h"
#include "OrviDataRow.h"
#include "OrviDataSpecResult.h"
#include "OrviDataSrcProcedure.h"
#include "OrviDataSrcSelectViews.h"
#include "OrviDataTable.h"
#include "OrviDataTableHelper.h"
#include "OrviException.h"
#include "OrviFieldMap.h"
#include "OrviPageInfo.h"
#include "OrviParamValueBuilder.h"
#include "OrviQueryFuncDataSrc.h"
#include "OrviQueryInfo.h"
#include "OrviResourceRule.h"

#include <algorithm>

TOrviDataSrcProcedureExecutor::TOrviDataSrcProcedureExecutor(TOrviDataSrcProcedure &ADataSrcProcedure)
    : FDataSrcProcedure(ADataSrcProcedure)
{
}

bool TOrviDataSrcProcedureExecutor::ExecuteDataSrcTable(IOrviBizView *AViewAccess, TOrviParamValueList *AParamList,
                                                        std::unique_ptr<TOrviDataTable> &ASrcTable)
{
    if (!BuildDataSrcTable(AViewAccess, AParamList, ASrcTable))
        return false;
    // Reached only when the build said to go on; the table may still be null here, which
    // ComposeRows checks for.
    ComposeRows(ASrcTable);
    return true;
}

void TOrviDataSrcProcedureExecutor::ComposeRows(std::unique_ptr<TOrviDataTable> &ASrcTable) const
{
    std::unique_ptr<TOrviDataRow> composed;
    if (ASrcTable && FDataSrcProcedure.BaseDataSrcDefine().IsComposeMultiRecAsOne() &&
        TOrviDataTableHelper::ComposeDataTableAsOneRow(*ASrcTable, composed, QStringLiteral(","))) {
        // The composed row is a separate object held by the unique_ptr, so clearing the table does
        // not touch it. Release then hands it to the table as its only row.
        ASrcTable->Clear();
        ASrcTable->Add(composed.release());
    }
}

QString TOrviDataSrcProcedureExecutor::GetDataSrcVarName()
{
    return FDataSrcProcedure.VarName;
}

bool TOrviDataSrcProcedureExecutor::DoExecute(TOrviParamValueList *AParamList,
                                              std::unique_ptr<TOrviDataTable> &ADataTable)
{
    // Goes through ExecuteDataSrcTable and not BuildDataSrcTable directly, so a step in a code
    // block gets the same composing as a field fill.
    return ExecuteDataSrcTable(FContext->GetBizForm(), AParamList, ADataTable);
}

void TOrviDataSrcProcedureExecutor::CheckDialogThread(const QString &ADialog)
{
    if (!IsMainThread())
        RaiseOrviErrorFmt(QStringLiteral("%1只能在主线程中显示，请联系开发人员检查!"), ADialog);
}

void TOrviDataSrcProcedureExecutor::KeepChosenRows(TOrviDataTable &ATable, const std::vector<int> &ASelectDataRows)
{
    // Works with row pointers because indexes shift as rows are deleted and moved. With rows A, B,
    // C, D and indexes 3, 1, 3, 9 the list becomes D, B: the repeated 3 and the out-of-range 9 are
    // dropped.
    std::vector<TOrviDataRow *> chosen;
    for (const int index : ASelectDataRows) {
        TOrviDataRow *row = index >= 0 && index < ATable.GetDataRowCount() ? ATable.DataRows(index) : nullptr;
        if (row && std::find(chosen.begin(), chosen.end(), row) == chosen.end())
            chosen.push_back(row);
    }
    // Backwards, so that a deletion does not shift the rows still to be looked at. In the example
    // C and A go, leaving B, D.
    for (int index = ATable.GetDataRowCount() - 1; index >= 0; --index)
        if (std::find(chosen.begin(), chosen.end(), ATable.DataRows(index)) == chosen.end())
            ATable.Delete(index);
    // Puts each chosen row at its place in the order of choice; places before the current one are
    // already final. In the example D moves from 1 to 0, giving D, B.
    for (int place = 0; place < int(chosen.size()); ++place)
        ATable.Move(ATable.Indexof(chosen[std::size_t(place)]), place);
}

TOrviListSelectDataSrcProcedureExecutor::TOrviListSelectDataSrcProcedureExecutor(
    TOrviListSelectFuncDataSrcProcedure &AProcedure)
    : TOrviDataSrcProcedureExecutor(AProcedure), FProcedure(AProcedure)
{
}

// Defined here because the header only forward-declares the query info and query types, and a
// unique_ptr needs the complete type to delete what it holds.
TOrviListSelectDataSrcProcedureExecutor::~TOrviListSelectDataSrcProcedureExecutor() = default;

namespace {

// The definition's paging expressions, evaluated: an index from 1, a
// size below 0 meaning the default.
void SetListSelectPage(IOrviBizObjectExceuteContext &AContext, const TOrviDataSrcPageInfo &ADefine,
                       TOrviPageInfo &APageInfo)
{
    // The definition counts pages from 1, the request from 0: 3 becomes 2, while 1, 0 and negative
    // values all become 0.
    APageInfo.PageIndex = std::max(AContext.CalcInt(ADefine.PageIndex) - 1, 0);
    const int pageSize = AContext.CalcInt(ADefine.PageSize);
    // Only a negative size takes the default, so a size that evaluates to 0 is passed on as 0.
    APageInfo.PageSize = pageSize < 0 ? 50 : pageSize;
}

void AddListSelectPageProps(TOrviDataTable &ATable, const TOrviPageInfo &APageInfo)
{
    ATable.AddPropValue(QStringLiteral("_pageCount"), APageInfo.PageCount);
    // Turns the index back to counting from 1, the reverse of SetListSelectPage.
    ATable.AddPropValue(QStringLiteral("_pageIndex"), APageInfo.PageIndex + 1);
    ATable.AddPropValue(QStringLiteral("_pageSize"), APageInfo.PageSize);
    ATable.AddPropValue(QStringLiteral("_totalCount"), APageInfo.Total);
}

} // namespace

// Does all three steps in a row on the calling thread. The parameter list passed in is not used,
// as the query takes its values from the definition's own bindings.
bool TOrviListSelectDataSrcProcedureExecutor::BuildDataSrcTable(IOrviBizView *AViewAccess, TOrviParamValueList *,
                                                                std::unique_ptr<TOrviDataTable> &ASrcTable)
{
    PrepareQuery(*AViewAccess);
    RunQuery();
    return FinishDataSrcTable(*AViewAccess, ASrcTable);
}

void TOrviListSelectDataSrcProcedureExecutor::PrepareQuery(IOrviBizView &AView)
{
    TOrviListSelectDataSrc &define = FProcedure.DataSrcDefine();
    const bool isPaged = !define.DefPageInfo.IsEmpty();
    // The result belongs to the old query, so its pointer is dropped before that query is
    // destroyed. The query goes before FQueryInfo is replaced because it may still refer to the
    // old info.
    FResult = nullptr;
    FQuery.reset();
    FQueryInfo = std::make_unique<TOrviListSelectQueryInfo>(define.IsShowDlg() || isPaged);
    if (isPaged)
        SetListSelectPage(*FContext, define.DefPageInfo, *FQueryInfo->PageInfo());
    // Page and parameter values are evaluated against the context now, so that RunQuery needs no
    // access to the context.
    TOrviParamValueBuilder(*FContext).Build(define.ParamBindManager(), FQueryInfo->ParamValueList());
    FQuery = MakeListSelectSpecQuery(AView, *FQueryInfo, define);
}

void TOrviListSelectDataSrcProcedureExecutor::RunQuery()
{
    // Needs the FQuery made by PrepareQuery. The result is a plain pointer that stays valid only
    // as long as FQuery lives.
    FResult = FQuery->Execute();
}

bool TOrviListSelectDataSrcProcedureExecutor::FinishDataSrcTable(IOrviBizView &AView,
                                                                 std::unique_ptr<TOrviDataTable> &ASrcTable)
{
    if (!FResult)
        return false;
    // Done before the dialog, so a field's old binding is upgraded even if the user then cancels.
    UpgradeFieldSpecMap(*FResult);
    if (!IsShowDialog(*FResult))
        ASrcTable = FResult->BuildDataTable();
    else if (!SelectResultRows(AView, *FQuery, *FResult, ASrcTable))
        return false;
    // The paging properties follow the definition, not the dialog: a run that shows a dialog but
    // defines no paging gets none.
    if (!FProcedure.DataSrcDefine().DefPageInfo.IsEmpty() && ASrcTable)
        AddListSelectPageProps(*ASrcTable, FResult->PageInfo());
    return true;
}

bool TOrviListSelectDataSrcProcedureExecutor::SelectResultRows(IOrviBizView &AView, IOrviListSelectSpecQuery &AQuery,
                                                               TOrviListSelectSpecResult &AResult,
                                                               std::unique_ptr<TOrviDataTable> &ASrcTable)
{
    // Reached only when a dialog is to be shown, so a run without one does not raise here.
    CheckDialogThread(QStringLiteral("列表选择对话框"));
    // The dialog may run the query again and point this at another result, for example after a
    // page change. The chosen indexes count in that final result, so the table must be built from
    // it and not from AResult.
    TOrviListSelectSpecResult *finalResult = &AResult;
    std::vector<int> chosen;
    if (!ExecuteDataListSelectView(AView.CreateBizPageService(), finalResult, AQuery, chosen,
                                   FProcedure.DataSrcDefine().IsMultiSelect))
        return false;
    ASrcTable = finalResult->BuildDataTable();
    if (ASrcTable)
        KeepChosenRows(*ASrcTable, chosen);
    // FinishDataSrcTable reads the page info from the first result, so without this the table
    // would report the page first loaded and not the one the user chose from.
    AResult.PageInfo().Assign(finalResult->PageInfo());
    return true;
}

bool TOrviListSelectDataSrcProcedureExecutor::IsShowDialog(const TOrviListSelectSpecResult &AResult) const
{
    const TOrviListSelectDataSrc &define = FProcedure.DataSrcDefine();
    const bool hasRows = AResult.DataTable() && AResult.DataTable()->GetDataRowCount() > 0;
    // With IsNotShowDlgWhenEmpty set and no rows, or no table at all, this is false, and the
    // caller takes the empty result as it is instead of asking the user.
    return define.IsShowDlg() && (!define.IsNotShowDlgWhenEmpty || hasRows);
}

void TOrviListSelectDataSrcProcedureExecutor::UpgradeFieldSpecMap(const TOrviListSelectSpecResult &AResult) const
{
    TOrviFieldSpecMap *specMap = FField ? FField->SpecMap() : nullptr;
    // FField is null unless InitDataSpecField was called, so an ordinary code-block run changes no
    // binding. Each early return leaves the map untouched.
    if (!specMap || specMap->IsCustomFill() || !specMap->IsOldVersion() || !AResult.DataTable())
        return;
    const int column = AResult.ReturnValueColumnIndex();
    if (column < 0 || column >= AResult.DataTable()->GetDataColumnCount())
        return;
    // The fill item refers to the column by caption: a return column captioned Name gives
    // 数据源.Name.
    const QString caption = AResult.DataTable()->DataColumns(column)->FieldCaption();
    specMap->GetCustomFillManager().AddCustomFillItem(QStringLiteral("数据源.%1").arg(caption), FField, latValue,
                                                      false, false);
    specMap->UpdateToNewVersion();
}
