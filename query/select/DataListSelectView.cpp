/*
 * Two modal dialogs let the user pick rows from a list, and a helper runs a query and opens the
 * first dialog on its result. A tick in the list reaches SelectChanged, which adds to or deletes
 * from gridSelected; after OK, GetSelect reads the choice from that grid, or from the current
 * record in single-select mode. The result dialog moves the chosen rows out of their tables into
 * the caller's ownership, while the table dialog returns plain pointers into a table that keeps
 * them. InitView must run before the dialog is shown, because it sets the mode, result and maps
 * the other methods use.
 */
#include "DataListSelectView.h"

#include "GxCustomDataGrid.h"
#include "OrviBizObject.h"
#include "OrviClientFormula.h"
#include "OrviDataGrid.h"
#include "OrviDataRow.h"
#include "OrviDataSpecQueryHelper.h"
#include "OrviDataSpecResult.h"
#include "OrviDataTable.h"
#include "OrviExportExcel.h"
#include "OrviFieldMap.h"
#include "OrviListSelectFiller.h"
#include "OrviQueryInfo.h"
#include "OrviRunSpecManager.h"
#include "OrviFormParamValueBuilder.h"
#include "OrviTableMap.h"
#include "OrviTemplateFuncClientEventAnalyser.h"
#include "OrviUserTemplate.h"

#include <JsonNode.h>

#include <QtCore/QCoreApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolBar>

#include <algorithm>

namespace DataListSelectViewP {

// Rows of the table variant's scan between two rounds of window messages.
constexpr int TableScanEventStep = 50;

// Both sides must be positive for the size to apply, so 800 by 0 leaves the view at the size it
// already has.
void ResizeToViewSize(QWidget &AView, QPoint ASize)
{
    if (ASize.x() > 0 && ASize.y() > 0)
        AView.resize(ASize.x(), ASize.y());
}

} // namespace DataListSelectViewP

// The dialog over a data interface's result.

TDataListSelectView::TDataListSelectView(QWidget *AOwner)
    : TDataListSelectBaseView(AOwner),
      FClientEventAnalyser(std::make_unique<TOrviTemplateFuncClientEventAnalyser>(*this))
{
    // Deleting a row from the grid must also drop its key, otherwise a later tick of the same
    // record would count as already selected and add nothing. The keys are read here, while the
    // rows still carry their data rows.
    gridSelected->OnDeletingRow = [this](TGxCustomGrid *, std::int32_t AIndex, std::int32_t ACount) {
        for (int row = AIndex; row < AIndex + ACount; ++row)
            if (const TOrviDataRow *dataRow = SelectedDataRow(row))
                FSelectedKeys.remove(RowKey(*dataRow));
    };
}

// Defined here because the header only forward-declares the types held by unique_ptr, and
// destroying them needs the full definitions.
TDataListSelectView::~TDataListSelectView() = default;

bool TDataListSelectView::Execute(const TOrviBizPageService &ABizPageService, TOrviListSelectSpecResult *&ASpec,
                                  bool AMultiSelect, std::vector<std::unique_ptr<TOrviDataRow>> &ASelectDataRows,
                                  TOrviListSelectSpecQueryHelper *AQueryHelper)
{
    if (!ASpec)
        return false;
    // Declared outside the view's scope so that the rows taken out of their tables outlive the
    // grids that still point at them.
    std::vector<std::unique_ptr<TOrviDataRow>> chosen;
    {
        TDataListSelectView view;
        view.InitBizPageService(ABizPageService);
        view.InitView(*ASpec, AMultiSelect, AQueryHelper);
        if (!view.ShowDlg())
            return false;
        // Paging or filtering may have replaced the result, so the caller's pointer moves on to
        // the one shown last.
        ASpec = view.Spec();
        view.GetSelect(chosen);
    }
    // The last result's table lists the chosen rows, which are the caller's.
    if (TOrviDataTable *table = ASpec->DataTable()) {
        // The order matters: Clear runs while the table still owns its remaining rows, and
        // ownership is switched off before the chosen rows go in, so that table and caller do not
        // both free them.
        table->Clear();
        table->SetOwnsRows(false);
        for (const auto &row : chosen)
            table->AddDataRow(row.get());
    }
    // Taken before the rows are moved, and from the local list, so rows already in the caller's
    // vector do not count as a choice.
    const bool isChosen = !chosen.empty();
    for (auto &row : chosen)
        ASelectDataRows.push_back(std::move(row));
    return isChosen;
}

void TDataListSelectView::InitView(TOrviListSelectSpecResult &ASpec, bool AMultiSelect,
                                   TOrviListSelectSpecQueryHelper *AQueryHelper)
{
    FSpec = &ASpec;
    DataListSelectViewP::ResizeToViewSize(*this, ASpec.ViewSize());
    FMultiSelect = AMultiSelect;
    FQueryHelper = AQueryHelper;
    FQueryInfo = AQueryHelper ? AQueryHelper->QueryInfo() : nullptr;
    // Without a query body, or with one that has no page info, the list is shown as a single page.
    ShowPageBar(FQueryInfo && FQueryInfo->HasPageInfo());
    SetupSortTree();
    // Relies on FMultiSelect being set above. The selected panel then copies the table map before
    // ShowResult can add the check-box column to it.
    LayOutSelectMode();
    if (ASpec.TableMap())
        SetupSelectedPanel(*ASpec.TableMap());
    if (ASpec.TableMap() && ASpec.DataTable())
        ShowResult(*ASpec.TableMap(), *ASpec.DataTable());
    InitClientLogic();
}

// The formula is bound to the template's maps before it is read, and the analyser gets it before
// its view, toolbar and timer steps run. The members are declared in the order template, formula,
// analyser, so destruction runs the other way and the analyser goes first.
void TDataListSelectView::InitClientLogic()
{
    FWrappTemplate = std::make_unique<TOrviUserTemplate>();
    if (const TOrviTableMap *map = FSpec->TableMap())
        for (const auto &field : *map)
            FWrappTemplate->GetMasterTableMap()->Add(field->SimpleClone());
    FClientFormula = std::make_unique<TOrviClientFormula>();
    FClientFormula->InitTableMapHelper(FWrappTemplate.get(), FWrappTemplate.get(), FWrappTemplate.get());
    FClientFormula->ReadFromJson(FSpec->ClientFormula());
    FClientEventAnalyser->InitClientFormula(*FClientFormula, &FSpec->Permissions());
    FClientEventAnalyser->InitView();
    FClientEventAnalyser->UpdateToolBar();
    FClientEventAnalyser->ExecuteTimer();
    // Checked last, once the analyser has had its chance to add buttons; an empty toolbar would
    // only take up space.
    toolBarFunc->setVisible(!toolBarFunc->actions().isEmpty());
}

void TDataListSelectView::SaveToExcel(bool, const TspRef<IOrviExportExcelContentParams> &AExcelContentParam)
{
    if (FMultiSelect)
        TOrviExportExcel::ExportExcel(*gridListValue, TemplateName(), 1, AExcelContentParam.get(), true);
    else
        TOrviFormListGridExportExcel::ExportExcel(*gridListValue, TemplateName(), {}, AExcelContentParam.get());
}

QWidget *TDataListSelectView::GetMainToolBarCtrl()
{
    return toolBarFunc;
}

TOrviClientEventAnalyser *TDataListSelectView::GetClientEventAnalyser()
{
    return FClientEventAnalyser.get();
}

void TDataListSelectView::SetupSortTree()
{
    // isVisibleTo is used because the dialog is not on screen yet, so isVisible would be false
    // here whatever the panel's own setting.
    if (!pnlSortTree->isVisibleTo(this) || !FSpec->SortInfoJo() || !FQueryHelper || !FQueryInfo) {
        TDataListSelectBaseView::SetupSortTree();
        return;
    }
    FSortTreeHelper = IOrviSortTreeView::Create();
    bool isBuilt = false;
    if (FSortTreeHelper) {
        FSortTreeHelper->InitMasterTable(FSpec->TableMap());
        FSortTreeHelper->InitRunSpecManager(&FQueryHelper->RunSpecManager());
        FSortTreeHelper->SetNodeImageIndex(0);
        try {
            isBuilt = FSortTreeHelper->InitSortTree(FSpec->SortInfoJo(), pnlSortTree, 185);
        } catch (const std::exception &E) {
            // A tree that fails to build is logged and treated as absent, so the user can still
            // pick from the plain list.
            LogException(&E);
        }
    }
    if (!isBuilt || FSortTreeHelper->CanHideView()) {
        TDataListSelectBaseView::SetupSortTree();
        return;
    }
    // The filter manager belongs to the query body, so a category chosen in the tree becomes part
    // of the next query that RefreshDataList runs.
    FSortTreeHelper->InitSortFilterManager(&FQueryInfo->SortFilterManager());
    FSortTreeHelper->OnNoticfyUpdate = [this] { RefreshDataList(); };
}

// The row leaves the table of its page, which owns it, without being freed.
std::unique_ptr<TOrviDataRow> TDataListSelectView::TakeOut(TOrviDataRow &ARow)
{
    TOrviDataTable *owner = ARow.Owner();
    if (!owner || !owner->OwnsRows())
        return nullptr;
    // Remove would free the row while the table owns its rows, so ownership is off for that one
    // call and then restored for the rows that stay. A row with no table, or in a table that does
    // not own it, yields null because there is no ownership to pass on.
    owner->SetOwnsRows(false);
    owner->Remove(&ARow);
    owner->SetOwnsRows(true);
    return std::unique_ptr<TOrviDataRow>(&ARow);
}

// Compares content instead of addresses, since running the query again creates new row objects for
// the same records. For example, {"ID":"A1"} and {"id":"a1"} fold to the same key.
QString TDataListSelectView::RowKey(const TOrviDataRow &ADataRow)
{
    return ADataRow.RecJo() ? ADataRow.RecJo()->AsJson().toCaseFolded() : QString();
}

int TDataListSelectView::FindSelectedRow(const QString &AKey) const
{
    for (int row = gridSelected->FixedRowCount(); row < gridSelected->RowCount(); ++row)
        if (const TOrviDataRow *dataRow = SelectedDataRow(row); dataRow && RowKey(*dataRow) == AKey)
            return row;
    return -1;
}

void TDataListSelectView::SelectChanged(TOrviBizObject &ARecord, bool AChecked)
{
    TOrviDataRow *dataRow = RecordDataRow(ARecord);
    if (!dataRow)
        return;
    const QString key = RowKey(*dataRow);
    // Ticking a selected record again changes nothing. Unticking deletes its grid row, and
    // OnDeletingRow then removes the key, so the set is not touched here.
    if (FSelectedKeys.contains(key)) {
        if (!AChecked)
            gridSelected->DeleteRow(FindSelectedRow(key), 1);
        return;
    }
    if (!AChecked || !FSpec->DataTable())
        return;
    AppendSelected(*FSpec->DataTable(), *dataRow);
    FSelectedKeys.insert(key);
}

bool TDataListSelectView::GetSelect(std::vector<std::unique_ptr<TOrviDataRow>> &ASelectDataRows)
{
    std::vector<TOrviDataRow *> chosen;
    if (FMultiSelect) {
        for (int row = gridSelected->FixedRowCount(); row < gridSelected->RowCount(); ++row)
            if (TOrviDataRow *dataRow = SelectedDataRow(row))
                chosen.push_back(dataRow);
    } else if (TOrviBizObject *record = TDataListSelectBaseView::GetSelect()) {
        if (TOrviDataRow *dataRow = RecordDataRow(*record))
            chosen.push_back(dataRow);
    }
    // TakeOut changes ownership, so this is meant to run once, when the dialog has closed. Rows it
    // answers null for are left out.
    for (TOrviDataRow *dataRow : chosen)
        if (std::unique_ptr<TOrviDataRow> taken = TakeOut(*dataRow))
            ASelectDataRows.push_back(std::move(taken));
    return !ASelectDataRows.empty();
}

// The dialog over a table of the caller's.

TOrviDataTableSelectView::TOrviDataTableSelectView(QWidget *AOwner)
    : TDataListSelectBaseView(AOwner), FTableMap(std::make_unique<TOrviTableMap>())
{
    toolBarFunc->hide();
}

TOrviDataTableSelectView::~TOrviDataTableSelectView() = default;

bool TOrviDataTableSelectView::Execute(const TOrviBizPageService &ABizPageService, bool AMultiSelect,
                                       const QString &ATemplateName, const TOrviTableMap &ATableMap,
                                       TOrviDataTable &ASrcTable, std::vector<TOrviDataRow *> &ASelectDataRows)
{
    TOrviDataTableSelectView view;
    view.InitBizPageService(ABizPageService);
    view.InitView(AMultiSelect, ATemplateName, ATableMap, ASrcTable);
    if (!view.ShowDlg())
        return false;
    view.GetSelect(ASelectDataRows);
    return true;
}

void TOrviDataTableSelectView::InitView(bool AMultiSelect, const QString &ATemplateName,
                                        const TOrviTableMap &ATableMap, TOrviDataTable &ASrcTable)
{
    FMultiSelect = AMultiSelect;
    FTemplateName = ATemplateName;
    FSrcTable = &ASrcTable;
    // Works on a copy, so the check-box column and the shifted columns never reach the caller's
    // map. It also sets the name BuildListKey uses, so it comes before the list is shown.
    BuildTableMap(ATableMap);
    ShowPageBar(false);
    SetupSortTree();
    LayOutSelectMode();
    SetupSelectedPanel(*FTableMap);
    ShowResult(*FTableMap, ASrcTable);
}

void TOrviDataTableSelectView::BuildTableMap(const TOrviTableMap &ATableMap)
{
    FTableMap->Clear();
    FTableMap->SetCaption(ATableMap.Caption());
    FTableMap->SetName(ATableMap.Name());
    FTableMap->FillDirection = lfdVect;
    std::vector<std::unique_ptr<TOrviFieldMap>> copies;
    for (const auto &field : ATableMap) {
        copies.push_back(field->SimpleClone());
        copies.back()->Row = 1;
    }
    // Fields A, B and C at columns 3, 1 and 3 come out as B, A, C at columns 1, 2 and 3; the
    // stable sort keeps A before C.
    std::stable_sort(copies.begin(), copies.end(), [](const auto &A, const auto &B) { return A->Col < B->Col; });
    int col = 1;
    for (auto &copy : copies) {
        copy->Col = col++;
        FTableMap->Add(std::move(copy));
    }
}

QString TOrviDataTableSelectView::BuildListKey()
{
    // Template "Order" with map "Items" gives "Order.table_Items".
    return QStringLiteral("%1.table_%2").arg(FTemplateName, FTableMap->Name());
}

void TOrviDataTableSelectView::SelectChanged(TOrviBizObject &ARecord, bool AChecked)
{
    TOrviDataRow *dataRow = RecordDataRow(ARecord);
    if (!dataRow)
        return;
    for (int row = gridSelected->FixedRowCount(); row < gridSelected->RowCount(); ++row) {
        // Keeps the window painting during a long scan, at rows 50, 100 and so on. User input is
        // held back so that no click can change gridSelected under the loop.
        if (row % DataListSelectViewP::TableScanEventStep == 0)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (SelectedDataRow(row) != dataRow)
            continue;
        if (!AChecked)
            gridSelected->DeleteRow(row, 1);
        // The scan ends at the first match: a row object is listed once, and a deletion has
        // shifted the indexes after it.
        return;
    }
    if (AChecked)
        AppendSelected(*FSrcTable, *dataRow);
}

void TOrviDataTableSelectView::GetSelect(std::vector<TOrviDataRow *> &ASelectDataRows)
{
    if (!FMultiSelect) {
        if (TOrviBizObject *record = TDataListSelectBaseView::GetSelect())
            if (TOrviDataRow *dataRow = RecordDataRow(*record))
                ASelectDataRows.push_back(dataRow);
        return;
    }
    for (int row = gridSelected->FixedRowCount(); row < gridSelected->RowCount(); ++row)
        if (TOrviDataRow *dataRow = SelectedDataRow(row))
            ASelectDataRows.push_back(dataRow);
}

// Run and pick in one call.

bool TOrviListSelectHepler::GetListSelect(const TOrviBizPageService &ABizPageService,
                                          TOrviRunSpecManager &ARunSpecManager, const TOrviQueryFuncDataSrc &ADataSrc,
                                          TOrviListSelectSpecResult *&ASpecResult,
                                          std::vector<std::unique_ptr<TOrviDataRow>> &ASelectedDatas,
                                          bool AMultSelect)
{
    // A local is enough, because the dialog is modal and closes before this call returns.
    TOrviListSelectQueryInfo queryInfo(false);
    return GetListSelect(ABizPageService, ARunSpecManager, ADataSrc, &queryInfo, ASpecResult, ASelectedDatas,
                         AMultSelect);
}

bool TOrviListSelectHepler::GetListSelect(const TOrviBizPageService &ABizPageService,
                                          TOrviRunSpecManager &ARunSpecManager, const TOrviQueryFuncDataSrc &ADataSrc,
                                          TOrviListSelectQueryInfo *AQueryInfo,
                                          TOrviListSelectSpecResult *&ASpecResult,
                                          std::vector<std::unique_ptr<TOrviDataRow>> &ASelectedDatas,
                                          bool AMultSelect)
{
    // Lives until the dialog closes, since the dialog borrows it to run the query again for other
    // pages.
    TOrviListSelectSpecQueryHelper queryHelper(ARunSpecManager, ADataSrc, AQueryInfo);
    ASpecResult = queryHelper.Execute(true);
    if (!ASpecResult)
        return false;
    // Reached only with a result, so a failed run leaves the caller's earlier rows in place.
    ASelectedDatas.clear();
    return TDataListSelectView::Execute(ABizPageService, ASpecResult, AMultSelect, ASelectedDatas, &queryHelper);
}
