/*
 * Connects a data list and its query row to overridable hooks and carries a load, an export or a
 * double-click through in a fixed order. InitBizTableManager builds the manager and binds the
 * list's events to hooks; UpdateListView then fills the list through DoBareLoadDataList and brings
 * selection, rendering and current cell into line. Both raise the load generation, against which a
 * posted double-click checks itself. Column moves, width changes and rendering switches end in
 * SaveListHabit, which stays silent while ResetListHabit holds the habit's update controller.
 */
#include "OrviDataGridListView.h"

#include "FileLog.h"
#include "GxCustomDataGrid.h"
#include "GxGridRowColumn.h"
#include "GxGridStyle.h"
#include "OrviBizObjectSetRender.h"
#include "OrviBizViewTask.h"
#include "OrviClientEventAnalyser.h"
#include "OrviCodeBlockContext.h"
#include "OrviDataTable.h"
#include "OrviException.h"
#include "OrviExcelParams.h"
#include "OrviFileDlg.h"
#include "OrviFormCtrlCenter.h"
#include "OrviFormListBizTableManager.h"
#include "OrviImageCellHelper.h"
#include "OrviMenuItemConstructor.h"
#include "OrviScriptEngine.h"
#include "OrviSession.h"
#include "OrviTableMap.h"
#include "OrviUpdateController.h"
#include "OrviUpdateScope.h"
#include "OrviVertExBizTable.h"

#include <GxFormulaValue.h>

#include <QtCore/QTimer>
#include <QtWidgets/QMenu>

// A record that a posted call may outlive: it forgets the record as the
// record is freed.
class TOrviDataGridListView::TOrviBizObjectWatch final : private IOrviBizObjectDeleteObserver
{
public:
    // Registration binds the record to this object's address, so the watch must stay in place
    // until it is destroyed or the record is freed.
    explicit TOrviBizObjectWatch(TOrviBizObject &ABizObject) : FBizObject(&ABizObject)
    {
        FBizObject->RegiesterDeleteObserver(this);
    }
    ~TOrviBizObjectWatch() override
    {
        // Unregisters only while the record lives; once BizObjectDeleting has cleared the pointer
        // there is nothing left to unregister from.
        if (FBizObject)
            FBizObject->FreeRegiesterDeleteObserver(this);
    }
    // A copy would hold the record without being registered itself, so it would miss the deletion
    // and keep a dangling pointer.
    TOrviBizObjectWatch(const TOrviBizObjectWatch &) = delete;
    TOrviBizObjectWatch &operator=(const TOrviBizObjectWatch &) = delete;

    TOrviBizObject *BizObject() const { return FBizObject; }

private:
    void BizObjectDeleting(TOrviBizObject *) override { FBizObject = nullptr; }

    TOrviBizObject *FBizObject;
};

namespace OrviDataGridListViewImpl {

constexpr int ColWidthSaveInterval = 200;

// The first visible non-fixed line from AFixed on; -1 when there is none.
template <class TVisible>
std::int32_t FirstVisible(std::int32_t AFixed, std::int32_t ACount, TVisible AIsVisible)
{
    for (std::int32_t i = AFixed; i < ACount; ++i)
        if (AIsVisible(i))
            return i;
    return -1;
}

} // namespace OrviDataGridListViewImpl

// The "本表单" proxies.

TOrviBizObject *TOrviSelectBizRowProxy::GetTargetBizObject()
{
    return FOwner.GetSelect();
}

void TOrviSelectBizRowProxy::GetPropValue(const QString &APropCaption, TGxFormulaValue &AResult)
{
    // The call is virtual, so the parent proxy reuses this method unchanged and reads from the
    // parent record instead.
    TOrviBizObject *record = GetTargetBizObject();
    if (!record) {
        AResult = TGxFormulaValue();
        return;
    }
    record->GetPropValue(APropCaption, AResult);
}

TOrviBizObject *TOrviSelectParentBizRowProxy::GetTargetBizObject()
{
    // The qualified name calls the base version directly; an unqualified call would come back here
    // and recurse without end.
    TOrviBizObject *record = TOrviSelectBizRowProxy::GetTargetBizObject();
    return record ? record->Parent() : nullptr;
}

// The view.

TOrviDataGridListView::TOrviDataGridListView(QWidget *AOwner)
    : TOrviBizView(AOwner), FListUserHabitCtrl(std::make_unique<TOrviUpdateController>())
{
}

// Defined here because the header only forward-declares the types its unique_ptr members own, and
// deleting them needs the complete types.
TOrviDataGridListView::~TOrviDataGridListView() = default;

TOrviVertExBizTable *TOrviDataGridListView::GetDataListSet() const
{
    return FBizTableManager ? FBizTableManager->DataListSet() : nullptr;
}

TOrviBizObjectSet *TOrviDataGridListView::GetMainBizObjectSet()
{
    return GetDataListSet();
}

TOrviBizObjectSet *TOrviDataGridListView::ActiveBizObjectSet()
{
    return GetDataListSet();
}

TOrviBizObject *TOrviDataGridListView::GetSelect()
{
    TOrviVertExBizTable *list = GetDataListSet();
    return list ? list->GetSelect() : nullptr;
}

TOrviBizObject *TOrviDataGridListView::GetSelectBizObject(const QString &)
{
    return GetSelect();
}

bool TOrviDataGridListView::GetFormData(const QString &, plat::JsonPtr &)
{
    throw EOrviException(QStringLiteral("总表暂时不支持获取表单数据"));
}

void TOrviDataGridListView::UpdateFormData(const QString &, const plat::JsonPtr &)
{
    throw EOrviException(QStringLiteral("总表暂时不支持更新表单数据操作"));
}

TspRef<IOrviCodeBlockContext> TOrviDataGridListView::CreateExceuteContext(const TOrviEventArgs *AEventArgs)
{
    const auto context = spNew<TOrviCodeBlockContext>(this, AEventArgs, TOrviEventArgsInEngine::No);
    RegisterSelfFormName(context->GetScriptEngine());
    return context;
}

void TOrviDataGridListView::RegisterSelfFormName(TOrviScriptEngine &AEngine)
{
    // Created on first use and then shared by every context's engine. The engine gets a plain
    // pointer while the view keeps ownership.
    if (!FSelectBizObjectProxy)
        FSelectBizObjectProxy = std::make_unique<TOrviSelectBizRowProxy>(*this);
    AEngine.AddObject(QStringLiteral("本表单"), FSelectBizObjectProxy.get());
}

void TOrviDataGridListView::ShortCutAction(TOrviShortCut &AShortCut)
{
    // A null analyser means the shortcut is ignored. The version of GetClientEventAnalyser in this
    // class raises instead of returning null, so a list that receives shortcuts needs its own
    // override.
    if (TOrviClientEventAnalyser *analyser = GetClientEventAnalyser())
        analyser->RunShortCut(AShortCut);
}

TOrviClientEventAnalyser *TOrviDataGridListView::GetClientEventAnalyser()
{
    RaiseNoImp(QStringLiteral("GetClientEventAnalyser"));
}

// Building the list.

void TOrviDataGridListView::InitBizTableManager(TGxCustomDataGrid &AGrid, const QString &ATemplateName,
                                                TOrviTableMap &ATableMap, bool IsHasQueryRow,
                                                const QString &AQueryRowTitle)
{
    // Raised before anything is rebuilt, so double-clicks still queued for the previous list no
    // longer match.
    ++FLoadGeneration;
    if (!FImageHelper)
        FImageHelper = std::make_unique<TOrviFormImageCellHelper>(*this);
    FImageHelper->Init(ATemplateName);
    // The manager is created once and kept for later templates; only Init runs again. Its page
    // service and callbacks are set before that first Init, so they are already in place while it
    // runs.
    if (!FBizTableManager) {
        FBizTableManager = std::make_unique<TOrviFormListBizTableManager>();
        FBizTableManager->InitBizPageService(CreateBizPageService());
        FBizTableManager->OnInitDataListSetField = [this](TOrviBizObjectSet *ASet) { DoInitDataListSetField(ASet); };
        FBizTableManager->OnOuterMouseUp = [this](TGxCustomGrid *AGridArg, Qt::MouseButton AButton,
                                                  plat::TShiftState AShift, int X,
                                                  int Y) { DoOuterMouseUp(AGridArg, AButton, AShift, X, Y); };
    }
    const TspRef<IOrviSessionInfo> session = GetSessionInfo();
    FBizTableManager->Init(*session, AGrid, IsGridLoadedStyle(), ATemplateName, ATableMap, IsHasQueryRow,
                           AQueryRowTitle);
    // Must follow the manager's Init, since BindDataList dereferences the data list without a
    // check.
    BindDataList();
    if (TGxCustomDataGrid *grid = GetListGrid()) {
        for (std::int32_t row = 0; row < grid->FixedRowCount(); ++row) {
            // Wrapping is switched on before the height is adjusted, so that the height is worked
            // out for wrapped text.
            grid->GetRowObject(row).Style().SetWrapText(true);
            grid->AdjustRowHeightAuto(row);
        }
    }
}

void TOrviDataGridListView::BindDataList()
{
    TOrviVertExBizTable &list = *GetDataListSet();
    list.InitImageCellHelper(FImageHelper.get());
    list.SetOnBizObjectSelected([this](TOrviBizObjectSet *ASet, TOrviBizObject *ABizObject) {
        DoBizObjectHook(ASet, ABizObject);
    });
    list.SetOnBizObjectDbClick([this](TOrviBizObjectSet *, TOrviBizObject *ABizObject, TOrviBizField *AField) {
        PostBizObjectDblClick(ABizObject, AField);
    });
    list.OnScrollToEnd = [this](TOrviBizObjectSet *ASender) { DoScrollToEnd(ASender); };
    // IsHandle is handed on by reference, so a DoSortList override can report back to the list
    // whether it did the sorting itself.
    list.OnSortBizObject = [this](TOrviBizObjectSet *ASet, TOrviBizField *AField, bool IsDesc, bool &IsHandle) {
        DoSortList(ASet, AField, IsDesc, IsHandle);
    };
    list.OnValueChanged = [this](TOrviBizObjectSet *ASet, TOrviBizObject *ABizObject, TOrviBizField *AField) {
        DoValueChanged(ASet, ABizObject, AField);
    };
    list.OnMenuPopup = [this](TOrviBizObjectSet *ASet, const QString &AGridName, QMenu *AMenu) {
        DoMenuPopup(ASet, AGridName, AMenu);
    };
    list.OnBizColMoved = [this](TOrviBizObjectSet *ASet, TOrviBizColGridMapItem *ACol) { DoBizColMoved(ASet, ACol); };
    // Width changes go through the timer because dragging can report many of them, whereas a
    // column move saves at once.
    list.OnBizColWidthChanged = [this](TOrviBizObjectSet *, TOrviBizColGridMapItem *, std::int32_t) {
        ColWidthChanged();
    };
    TOrviBizObjectSetRenderToggle &toggle = list.RenderToggle();
    toggle.InitPivotParams(TOrviConifgViewParams{false}, TOrviPivotTableOptions{true, false, true});
    toggle.OnBeforeToggle = [this](IOrviBizObjectSetRender *ACurr, const QString &AToName) {
        DoBeforeToggleRender(ACurr, AToName);
    };
    toggle.OnAfterToggle = [this](IOrviBizObjectSetRender *ARender) { PublishToolBarManager(ARender); };
}

// The double-click runs once the grid's mouse handling is over; a record
// freed or reloaded by then is dropped.
void TOrviDataGridListView::PostBizObjectDblClick(TOrviBizObject *ABizObject, TOrviBizField *AField)
{
    if (!ABizObject)
        return;
    // Shared ownership lets every copy of the posted closure refer to one registered watch, which
    // itself cannot be copied. The watch unregisters when the last copy is gone.
    auto watch = std::make_shared<TOrviBizObjectWatch>(*ABizObject);
    const std::uint64_t generation = FLoadGeneration;
    Link()->Post([this, watch, generation, AField] {
        TOrviVertExBizTable *list = GetDataListSet();
        TOrviBizObject *record = watch->BizObject();
        // The null test comes first, as a freed record must not reach Contains. The generation
        // catches a reload: posted at 5 and run at 6, the click is dropped even if the record
        // still exists.
        if (!record || generation != FLoadGeneration || !list || !list->Contains(record))
            return;
        // The posted call runs after PostBizObjectDblClick has returned, so an exception from the
        // hook is handled here instead of reaching the event loop.
        try {
            DoBizObjectDblClick(list, record, AField);
        } catch (const std::exception &E) {
            HandleException(E);
        }
    });
}

void TOrviDataGridListView::DoBizObjectHook(TOrviBizObjectSet *, TOrviBizObject *ABizObject)
{
    DoRowSelected(ABizObject);
}

// Showing data.

void TOrviDataGridListView::UpdateListView(TOrviDataTable &ADataTable)
{
    // Raised before loading starts, so earlier double-clicks are dropped even when the load then
    // fails.
    ++FLoadGeneration;
    try {
        // The scope lies inside the try block, so its destructor closes the update before the
        // handler runs and, on success, before the status is cleared and DoListViewUpdated is
        // called.
        const TOrviUpdateScope update(GetUpdateCtrl());
        DoBareLoadDataList(ADataTable);
        ShowListStatus(QStringLiteral("成功加载数据%1条").arg(ADataTable.GetDataRowCount()), true);
        // Lists without a query row skip this whole block, so their page info, sort marks and
        // DoRowSelected are not refreshed here. With no selection the hook receives null.
        if (IsQueryRowEnabled()) {
            if (FBizTableManager)
                FBizTableManager->FixedQueryGridRow();
            UpdatePageInfoCtrl();
            UpdateSortInfo();
            DoRowSelected(GetSelect());
        }
        UpdateRender();
        EnsureCurCellVisible();
    } catch (...) {
        ShowListStatus(QString(), true);
        throw;
    }
    ShowListStatus(QString(), true);
    // Reached only after a successful load, with the update bracket already closed.
    DoListViewUpdated();
}

void TOrviDataGridListView::UpdateRender()
{
    // A true answer also promises that the data list exists, because it is dereferenced next; an
    // override of IsNonListRender must keep that promise.
    if (IsNonListRender())
        GetDataListSet()->RenderToggle().Update();
}

bool TOrviDataGridListView::IsNonListRender()
{
    TOrviVertExBizTable *list = GetDataListSet();
    return list && !list->IsDataListRenderType();
}

void TOrviDataGridListView::EnsureCurCellVisible()
{
    TGxCustomDataGrid *grid = GetListGrid();
    if (!grid)
        return;
    const std::int32_t row = grid->CurRow();
    // With 2 fixed rows out of 10, current row 0 and row 2 hidden, the current row becomes 3. If
    // no data row is visible, it stays where it was.
    if (row < grid->FixedRowCount() || row >= grid->RowCount() || !grid->GetRowVisible(row)) {
        const std::int32_t first = OrviDataGridListViewImpl::FirstVisible(
            grid->FixedRowCount(), grid->RowCount(), [grid](std::int32_t ARow) { return grid->GetRowVisible(ARow); });
        if (first >= 0)
            grid->SetCurRow(first);
    }
    const std::int32_t col = grid->CurCol();
    if (col < grid->FixedColCount() || col >= grid->ColCount() || !grid->GetColVisible(col)) {
        const std::int32_t first = OrviDataGridListViewImpl::FirstVisible(
            grid->FixedColCount(), grid->ColCount(), [grid](std::int32_t ACol) { return grid->GetColVisible(ACol); });
        if (first >= 0)
            grid->SetCurCol(first);
    }
}

void TOrviDataGridListView::SetCurRowClipped(std::int32_t &ARow)
{
    TGxCustomDataGrid *grid = GetListGrid();
    if (!grid)
        return;
    // The caller's variable is corrected as well: with 10 rows, 15 becomes 9. Only the upper end
    // is clipped.
    if (ARow > grid->RowCount() - 1)
        ARow = grid->RowCount() - 1;
    grid->SetCurRow(ARow);
}

// Renderings.

void TOrviDataGridListView::ShowPivotTable()
{
    ToggleRender(QStringLiteral("pivotTableView"), QString(), true);
}

void TOrviDataGridListView::ToggleRender(const QString &ARenderName, const QString &AParam, bool IsNegateToDef)
{
    TOrviVertExBizTable *list = GetDataListSet();
    if (!list)
        return;
    // The page service is handed over before each toggle, so the rendering being switched to finds
    // the current one.
    list->RenderToggle().InitPageServce(GetPageService());
    list->RenderToggle().Toggle(ARenderName, AParam, IsNegateToDef);
}

QString TOrviDataGridListView::GetCurrRenderName()
{
    TOrviVertExBizTable *list = GetDataListSet();
    return list ? list->RenderToggle().GetCurrRenderName() : QString();
}

void TOrviDataGridListView::DoBeforeToggleRender(IOrviBizObjectSetRender *, const QString &)
{
    TOrviVertExBizTable *list = GetDataListSet();
    // Saves the column layout before the rendering changes. Toggles made while the list is
    // updating are skipped, as its columns may be in an intermediate state.
    if (list && !list->IsUpdating())
        SaveListHabit();
}

void TOrviDataGridListView::PublishToolBarManager(IOrviBizObjectSetRender *ARender)
{
    if (auto *center = dynamic_cast<TOrviFormCtrlCenter *>(FormCtrlCenter()); center && ARender)
        ARender->UpdateToolBar(center->ToolBarManager());
}

// Export.

void TOrviDataGridListView::SaveToExcel(bool, const TspRef<IOrviExportExcelContentParams> &AExcelContentParam)
{
    TOrviVertExBizTable *list = GetDataListSet();
    QString fileName;
    // Cancelling the file dialog returns here, before the query row has been touched.
    if (!list || !TOrviFileDlg::GetSaveExcelFile(TemplateName(), fileName))
        return;
    FBizTableManager->VisibleQueryRow(false);
    // The handler repeats the restore and rethrows, so the query row reappears on both paths and
    // the caller still learns of the failure.
    try {
        ExportDataList(*list, fileName, AExcelContentParam.get());
    } catch (...) {
        FBizTableManager->VisibleQueryRow(true);
        throw;
    }
    FBizTableManager->VisibleQueryRow(true);
}

// The list's current rendering writes the file, the grid's fixed rows as its
// title rows, between the list's export hooks.
void TOrviDataGridListView::ExportDataList(TOrviVertExBizTable &AList, const QString &AFileName,
                                           IOrviExportExcelContentParams *AExcelContentParam)
{
    const auto params =
        spNew<TOrviExcelSaveParams>(AFileName, TemplateName(), AList.FormDataGrid()->FixedRowCount());
    // Stands outside the try block: if this hook itself raises, AfterSaveToExcel is not called.
    // Once it has succeeded, AfterSaveToExcel runs whether or not writing works.
    AList.BeforeSaveToExcel();
    try {
        AList.RenderToggle().CurrRender()->SaveToExcel(*params, AExcelContentParam);
    } catch (...) {
        AList.AfterSaveToExcel();
        throw;
    }
    AList.AfterSaveToExcel();
}

// Popup menus.

QAction *TOrviDataGridListView::AddPopupMenuItem(QMenu &APopupMenu, const QString &ACaption,
                                                 std::function<void()> AOnClick)
{
    return TOrviMenuItemConstructor::NewMenuItem(APopupMenu, ACaption,
                                                 [AOnClick = std::move(AOnClick)](QAction *) {
                                                     // An empty function is allowed and gives an entry
                                                     // that does nothing when clicked; calling it
                                                     // unchecked would throw std::bad_function_call.
                                                     if (AOnClick)
                                                         AOnClick();
                                                 });
}

QAction *TOrviDataGridListView::AddPopupMenuAction(QMenu &APopupMenu, const QString &ACaption, QAction *AAction)
{
    return TOrviMenuItemConstructor::NewMenuItem(APopupMenu, ACaption, AAction);
}

// The list habit.

void TOrviDataGridListView::DoBizColMoved(TOrviBizObjectSet *, TOrviBizColGridMapItem *)
{
    TOrviVertExBizTable *list = GetDataListSet();
    if (list && !list->IsUpdating())
        SaveListHabit();
}

// A change while the timer runs does not restart it: one save per 200 ms.
void TOrviDataGridListView::ColWidthChanged()
{
    if (!FColWidthSaveTimer) {
        FColWidthSaveTimer = std::make_unique<QTimer>();
        FColWidthSaveTimer->setSingleShot(true);
        FColWidthSaveTimer->setInterval(OrviDataGridListViewImpl::ColWidthSaveInterval);
        connect(FColWidthSaveTimer.get(), &QTimer::timeout, this, [this] { SaveListHabit(); });
    }
    // Changes at 0, 50 and 150 ms lead to one save at about 200 ms; a further change at 250 ms
    // starts a new wait and is saved at about 450 ms.
    if (!FColWidthSaveTimer->isActive())
        FColWidthSaveTimer->start();
}

void TOrviDataGridListView::SaveListHabit()
{
    TGxCustomDataGrid *grid = GetListGrid();
    // Nothing is saved during a habit reset, while the grid is updating, or when the grid has
    // other than exactly one fixed row; a two-row heading, for instance, is never stored.
    if (FListUserHabitCtrl->IsUpdating() || !grid || grid->FixedRowCount() != 1 || grid->IsUpdating())
        return;
    try {
        const TspRef<IOrviSessionInfo> session = GetSessionInfo();
        TOrviUserFormListHabit::SaveFormListHabit(*session, TemplateName(), GetListHabitType(), *grid);
    } catch (const std::exception &E) {
        WriteLog(QStringLiteral("Save list habit failed: ") + QString::fromUtf8(E.what()), TLogLevel::Error);
    }
}

void TOrviDataGridListView::ResetListHabit()
{
    const TspRef<IOrviSessionInfo> session = GetSessionInfo();
    TOrviUserFormListHabit::DeleteFormListHabit(*session, TemplateName(), GetListHabitType());
    // Held until the method returns, so column changes caused by the refresh cannot store the old
    // layout again right after it was deleted.
    const TOrviUpdateScope update(*FListUserHabitCtrl);
    // Cleared before the hook and the refresh, so both already see the table as not loaded.
    FHasLoadBizTable = false;
    DoResetListHabit();
    RefreshDataList();
    // Scrolls back to the first column after the fixed ones: with 1 fixed column, the left column
    // becomes index 1.
    if (TGxCustomDataGrid *grid = GetListGrid())
        grid->SetLeftCol(grid->FixedColCount());
}
