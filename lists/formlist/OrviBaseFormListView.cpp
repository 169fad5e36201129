#include "OrviBaseFormListView.h"

#include "GridColVisibleSetView.h"
#include "GxCustomDataGrid.h"
#include "GxTreeGrid.h"
#include "OrviBizField.h"
#include "OrviClientEventAnalyser.h"
#include "OrviClipboardCtrl.h"
#include "OrviDeviceProxy.h"
#include "OrviFieldMap.h"
#include "OrviFilterItem.h"
#include "OrviFormListBizTableManager.h"
#include "OrviFormListConfig.h"
#include "OrviFormlistQueryRowController.h"
#include "OrviGridHelper.h"
#include "OrviListBizObjectSetLoader.h"
#include "OrviListFillerImageShowHelper.h"
#include "OrviQueryInfo.h"
#include "OrviScriptEngine.h"
#include "OrviSingleBizObjectSet.h"
#include "OrviVertExBizTable.h"

#include <QtCore/QScopeGuard>

using OrviSheetFormIOLoad::TOrviListBizObjectSetLoader;

TOrviBaseFormListView::TOrviBaseFormListView(QWidget *AOwner) : TOrviDataGridListView(AOwner) {}

TOrviBaseFormListView::~TOrviBaseFormListView() = default;

// Loading.

void TOrviBaseFormListView::LoadBizTable(TOrviTableMap &ATableMap)
{
    TGxCustomDataGrid *grid = GetListGrid();
    if (!grid || (HasLoadBizTable() && BizTableManager()))
        return;
    InitBizTableManager(*grid, TemplateName(), ATableMap, IsQueryRowEnabled(), QStringLiteral("查询"));
    UpdateToolBar();
    SetHasLoadBizTable(true);
}

void TOrviBaseFormListView::DoBareLoadDataList(TOrviDataTable &ADataTable)
{
    const auto observer = [this](TOrviBizObjectSet *ASender, TOrviBizObject *ABizObject, TOrviDataRow *ADataRow) {
        DoRowLoaded(ASender, ABizObject, ADataRow);
    };
    TOrviVertExBizTable &list = *GetDataListSet();
    if (IsTreeList())
        TOrviListBizObjectSetLoader::ExecuteBuildTreeByParent(list, ADataTable, observer);
    else
        TOrviListBizObjectSetLoader::ExecuteLoad(list, ADataTable, observer);
}

void TOrviBaseFormListView::InitBizTableManager(TGxCustomDataGrid &AGrid, const QString &ATemplateName,
                                                TOrviTableMap &ATableMap, bool IsHasQueryRow,
                                                const QString &AQueryRowTitle)
{
    // The query row set goes with the manager that is replaced: let go of it first.
    if (FQueryRowController)
        FQueryRowController->BindQueryRow(nullptr, nullptr);
    TOrviDataGridListView::InitBizTableManager(AGrid, ATemplateName, ATableMap, IsHasQueryRow, AQueryRowTitle);
    if (IsHasQueryRow) {
        InitQueryRowController();
        FQueryRowController->InitQueryRow(BizTableManager()->QueryRowObjectSet(), GetDataListSet(),
                                          &GetQueryInfo().RowFilterManager());
    }
    // The keys pointed at the columns of the grid just replaced.
    UpdateSortInfo();
    if (FImageShowHelper)
        FImageShowHelper->BuildCtrl();
}

void TOrviBaseFormListView::InitQueryRowController()
{
    if (FQueryRowController)
        return;
    FQueryRowController = std::make_unique<TOrviFormlistQueryRowController>();
    FQueryRowController->InitExecuteFilterProc([this] {
        ExecuteQueryRowFilter();
        return 0;
    });
    FQueryRowController->OnSelectQueryRow = [this](TOrviBizObjectSet *, TOrviBizObject *) { ResetRowSelected(); };
    FQueryRowController->OnPopupQueryRowMenu = [this](void *, TOrviBizObject *, QMenu &AMenu) {
        DoQueryRowPopupMenu(FQueryRowController->QueryBizSet(), AMenu);
    };
}

TOrviBaseFilerView *TOrviBaseFormListView::GetQueryRowFilterView()
{
    return IsQueryRowEnabled() && FQueryRowController ? &FQueryRowController->FilterView() : nullptr;
}

void TOrviBaseFormListView::DoResetListHabit()
{
    if (IsQueryRowEnabled())
        GetQueryInfo().RowFilterManager().StoreFilerField();
}

// Columns.

void TOrviBaseFormListView::HideSelectedColumns()
{
    TGxCustomDataGrid *grid = GetListGrid();
    if (!grid)
        return;
    auto *tree = dynamic_cast<TGxCustomTreeGrid *>(grid);
    TGridBaseImp::DoSthInGridCol(
        *grid,
        [tree](TGxCustomGrid &AGrid, std::int32_t ACol) {
            if (!tree || ACol != tree->TreeColumn())
                AGrid.SetColVisible(ACol, false);
            return true;
        },
        true);
}

void TOrviBaseFormListView::SetColumnsVisible()
{
    if (TGxCustomDataGrid *grid = GetListGrid())
        TGridColVisibleSetView::Execute(this, *grid, true);
}

// Sorting.

TOrviSortInfoManager &TOrviBaseFormListView::GetSortInfoManager()
{
    return GetQueryInfo().SortInfoManager();
}

void TOrviBaseFormListView::DoSortList(TOrviBizObjectSet *, TOrviBizField *ASortField, bool IsDesc, bool &IsHandle)
{
    IsHandle = !IsTreeList();
    if (!IsHandle || !ASortField)
        return;
    TOrviSortInfoManager &sorts = GetSortInfoManager();
    if (sorts.Count() > 0) {
        sorts.First()->SetField(ASortField->FieldMap());
        sorts.First()->IsDesc = IsDesc;
    } else {
        sorts.AddSortInfo(ASortField->FieldMap(), IsDesc);
    }
    RefreshDataList();
}

void TOrviBaseFormListView::UpdateSortInfo()
{
    TOrviVertExBizTable *list = GetDataListSet();
    if (!list)
        return;
    list->BeginUpdate();
    const auto update = qScopeGuard([list] { list->EndUpdate(); });
    TOrviMultiBizObjectColMap &columns = list->BizColMap();
    for (const auto &item : columns)
        item->InitSortType(false);
    TOrviSortInfoManager &sorts = GetSortInfoManager();
    for (int i = sorts.Count() - 1; i >= 0; --i) {
        TOrviSortInfo &info = *sorts.Items(i);
        TOrviBizColGridMapItem *item = columns.FindItemByCaption(info.StoreFieldCaption);
        if (!item) {
            sorts.Delete(i);
            continue;
        }
        info.SetField(item->BizField()->FieldMap());
        item->InitSortType(info.IsDesc);
    }
}

// Formulas and events.

void TOrviBaseFormListView::RegisterSelfFormName(TOrviScriptEngine &AEngine)
{
    TOrviDataGridListView::RegisterSelfFormName(AEngine);
    if (!IsTreeList())
        return;
    if (!FSelectParentBizRowProxy)
        FSelectParentBizRowProxy = std::make_unique<TOrviSelectParentBizRowProxy>(*this);
    AEngine.AddObject(QStringLiteral("父表单"), FSelectParentBizRowProxy.get());
}

void TOrviBaseFormListView::ClipboardAction(IOrviClipboardCtrl &AClipboardCtrl, const QString &AClipboardData)
{
    auto *clipboard = dynamic_cast<TOrviClipboardCtrl *>(&AClipboardCtrl);
    if (TOrviClientEventAnalyser *analyser = clipboard ? GetClientEventAnalyser() : nullptr)
        analyser->RunClipboardEvent(*clipboard, AClipboardData);
}

void TOrviBaseFormListView::DeviceEventAction(IOrviDeviceProxy &ADevice, const QString &AEventData)
{
    auto *device = dynamic_cast<TOrviDeviceProxy *>(&ADevice);
    if (TOrviClientEventAnalyser *analyser = device ? GetClientEventAnalyser() : nullptr)
        analyser->RunDeviceNotifyEvent(*device, AEventData);
}

// Thumbnails.

void TOrviBaseFormListView::DoRowSelected(TOrviBizObject *ABizObject)
{
    ShowCurRowImage(ABizObject);
}

void TOrviBaseFormListView::DoLoadThumbnailConfig(TOrviThumbnailConfig &AConfig)
{
    TOrviVertExBizTable *list = GetDataListSet();
    if (!list)
        return;
    for (const auto &item : list->BizColMap())
        if (item->BizField()->FieldType() == lftImage && item->BizField()->FieldMap())
            AConfig.Add(item->BizField()->FieldMap());
}

void TOrviBaseFormListView::InitImageShowHelper()
{
    if (FImageShowHelper)
        return;
    FImageShowHelper = std::make_unique<TOrviListFillerImageShowHelper>(
        GetThumbnailParent(), [this](TOrviThumbnailConfig &AConfig) { DoLoadThumbnailConfig(AConfig); },
        TemplateName());
    FImageShowHelper->InitBizPageService(CreateBizPageService());
    FImageShowHelper->BuildCtrl();
}

void TOrviBaseFormListView::ShowCurRowImage(TOrviBizObject *ABizObject)
{
    InitImageShowHelper();
    if (ABizObject)
        FImageShowHelper->ShowRowImage(ABizObject);
    else
        FImageShowHelper->SetVisible(false);
}
