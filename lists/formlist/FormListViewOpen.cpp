// Opening the form list page from its answer, and reloading its data.
#include "FormListView.h"

#include "Exception.h"
#include "FileLog.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"
#include "GxGridStyle.h"
#include "OrviBizColGridMap.h"
#include "OrviBizObjectSetRender.h"
#include "OrviBizField.h"
#include "OrviClientFormula.h"
#include "OrviClientFormulaHelper.h"
#include "OrviCustomFilterPanelView.h"
#include "OrviDataGrid.h"
#include "OrviException.h"
#include "OrviFieldMap.h"
#include "OrviFilterDefine.h"
#include "OrviFormActionExecutor.h"
#include "OrviFormListEventAnalyser.h"
#include "OrviFormParamValueBuilder.h"
#include "OrviFormlistQueryRowController.h"
#include "OrviGridUpdateBracket.h"
#include "OrviListForm.h"
#include "OrviNetResponse.h"
#include "OrviPageInfo.h"
#include "OrviPageService.h"
#include "OrviRunSpecManager.h"
#include "OrviTableMap.h"
#include "OrviToolbarDycBtnUpdateHelper.h"
#include "OrviToolBar.h"
#include "OrviUserTemplate.h"
#include "OrviVertExBizTable.h"

#include <JsonNode.h>

#include <QtCore/QScopeGuard>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolBar>

#include <algorithm>

namespace {

constexpr int OpenSortTreeWidth = 210;
constexpr int OpenSortTreeNodeImage = 9;
constexpr int OpenMinRowHeight = 19;
constexpr int OpenMinPageSize = 5;
constexpr int OpenMaxPageSize = 3000;
// Replaces the configured page size for tree lists. They get no page toolbar from InitPaging and
// DoScrollToEnd loads nothing for them, so one query has to bring all the rows they will show, up
// to this number.
constexpr int OpenTreePageSize = 10000;
constexpr int OpenCustomTitleHeight = 25;

// The result is kept in FIsWorkflow, which makes DoObserveViewMsg mark the list for a refresh when
// a form of any template changes, not just one of its own. The match is exact.
bool IsOpenWorkflowList(const QString &ATemplateName)
{
    return ATemplateName == u"待办事项" || ATemplateName == u"已完成事项" || ATemplateName == u"sys_mystarttask";
}

void SetOpenGridFont(TGxCustomDataGrid &AGrid, const TOrviListFont &AFont)
{
    TGxGridStyle &style = AGrid.Style();
    style.SetFontName(AFont.Family);
    style.SetFontSize(AFont.Size);
    style.SetFontStyle(AFont.Style);
    style.SetFontColor(AFont.Color);
}

} // namespace

// Builds the page from an answer that already holds the first rows: ReadAnswer stores it,
// ConfigureView sets up everything around the grid, and ShowList fills the grid without another
// query. The same path serves a reload, so state left by the previous answer is reset first.
void TFormListView::InitBizView(TOrviStringResponse &AData, const plat::JsonPtr &AContent, const QString &)
{
    WriteLog(QStringLiteral("Initing BizView"), TLogLevel::Info);
    // An absent, non-object or empty answer stops here, before anything of the current page is
    // torn down.
    if (!AContent || !AContent->IsKind(plat::TJsonKind::Object) || AContent->Count() == 0)
        throw Exception(QStringLiteral("表返回的数据为空"));
    // With no active grid, ShowList takes its switching branch even if the same grid is shown
    // again.
    FActiveFormListGrid = nullptr;
    SetHasLoadBizTable(false);
    // Makes the next UpdateToolBar build the client formula and permissions anew instead of just
    // refreshing the buttons.
    FNeedInitView = true;
    // The member is already null when the panel's destructor runs, and it stays null if
    // InitCustomFilterPanel finds no panel to show.
    delete std::exchange(FCustomFilterPanel, nullptr);
    ReadAnswer(AContent);
    // The decoded address lost the encoding of its values: the filters
    // come from the address as it was asked for.
    if (!FIsSelectFormStyle)
        InitDefFilterFromUrl(AData.Url());
    ConfigureView();
    WriteLog(QStringLiteral("RenderView"), TLogLevel::Info);
    ShowList(false);
    SetupLeftSideBar();
    // Set after the list is shown, so a first opening that throws earlier does not count as loaded
    // and ActivateListView tries ReLoadView again.
    SetIsLoad(true);
    WriteLog(QStringLiteral("InitBizViewed"), TLogLevel::Info);
}

// Spreads the answer over the members that the configuration steps read. It has to run before
// ConfigureView, which dereferences FTemplateJo and FMainTableMap without a check.
void TFormListView::ReadAnswer(const plat::JsonPtr &AContent)
{
    // The list form and its page service are made once. Later answers are read into the same
    // object.
    if (!FListForm) {
        FListForm = std::make_unique<TOrviListForm>(TOrviConsole::No);
        FListForm->InitPageService(CreateBizPageService());
    }
    FListForm->ReadFromJson(AContent);
    FTemplateJo = AContent;
    FFormListConfigJo = AContent->Get(QStringLiteral("formListConfig"));
    // A value of another kind counts as no configuration, so the rest of the code needs just a
    // null test before reading keys from it.
    if (FFormListConfigJo && !FFormListConfigJo->IsKind(plat::TJsonKind::Object))
        FFormListConfigJo = plat::JsonPtr();
    // The presence of this key decides where the toolbar's formula and permissions come from: with
    // it InitClientFormula uses FSrcTemplate, without it the built-in system formula.
    if (AContent->Contains(QStringLiteral("clientFormula"))) {
        if (!FSrcTemplate)
            FSrcTemplate = std::make_unique<TOrviUserTemplate>();
        FSrcTemplate->ReadFromJson(AContent);
    }
    // May be null here when there is no source template. InitCustomFilterPanel then builds a
    // filter definition from the list configuration.
    FFilterConfig = FSrcTemplate ? &FSrcTemplate->FormListConfig().FilterDefine() : FOwnFilterConfig.get();
    FListForm->SetTemplateName(TemplateName());
    FIsWorkflow = IsOpenWorkflowList(TemplateName());
    // The page works on its own copy of the table map, owned by FMainTableMap, and lends raw
    // pointers to it to the sort tree and the event analyser.
    FMainTableMap = FListForm->TableMap()->Clone();
}

// Looks a setting up in the list configuration first and in the whole answer second. Presence
// decides, not the value: if the configuration says false for isShowDetail and the answer says
// true, the result is false.
plat::JsonPtr TFormListView::ListSetting(const QString &AKey) const
{
    if (FFormListConfigJo && FFormListConfigJo->Contains(AKey))
        return FFormListConfigJo->Get(AKey);
    return FTemplateJo->Get(AKey);
}

// The order matters: the sort tree needs the run spec manager and its own definition, and the grid
// fonts set with the heights come from the styles read by InitRowStyles.
void TFormListView::ConfigureView()
{
    InitRunSpecManager();
    if (!FIsForeignFormList) {
        // The caption falls back from the list configuration to the answer and then to the
        // template name. An embedded foreign list keeps the caption it has.
        QString caption = FFormListConfigJo ? FFormListConfigJo->GetString(QStringLiteral("caption")) : QString();
        if (caption.isEmpty())
            caption = FTemplateJo->GetString(QStringLiteral("caption"));
        UpdateCaption(caption.isEmpty() ? TemplateName() : caption);
    }
    InitRowStyles();
    InitCustomFilterPanel();
    InitGridHeights();
    InitPaging();
    InitSortTreeDefine();
    InitSortTree();
    InitDetailArea();
}

// One manager lives as long as the page. A reload empties it and gives it the current template
// name rather than replacing it.
void TFormListView::InitRunSpecManager()
{
    if (!FRunSpecManager)
        FRunSpecManager = TOrviRunSpecManagerCreator::Create(CreateBizPageService(), true);
    FRunSpecManager->InitSelfTemplateName(TemplateName());
    FRunSpecManager->Clear();
}

void TFormListView::InitRowStyles()
{
    // A "style" entry fills the whole style configuration, default font included. Otherwise the
    // older-shaped "rowStyleList" fills just the row conditions, from whichever place ListSetting
    // finds it.
    if (const plat::JsonPtr style = FFormListConfigJo ? FFormListConfigJo->Get(QStringLiteral("style")) : nullptr)
        FStyleConfig.ReadFromJson(style);
    else
        FStyleConfig.Row().ReadFromJson(ListSetting(QStringLiteral("rowStyleList")));
}

void TFormListView::InitCustomFilterPanel()
{
    // Runs when ReadAnswer found neither a source template nor a definition built earlier.
    // FFilterConfig merely points at the object, which FOwnFilterConfig owns.
    if (!FFilterConfig && FFormListConfigJo) {
        FOwnFilterConfig = std::make_unique<TOrviFilterDefine>();
        FOwnFilterConfig->ReadFromJson(FFormListConfigJo->Get(QStringLiteral("filter")), FMainTableMap.get());
        FFilterConfig = FOwnFilterConfig.get();
    }
    auto *custom =
        FFilterConfig
            ? dynamic_cast<TOrviCustomFilterDefine *>(FFilterConfig->Find(TOrviCustomFilterDefine::ItemType()))
            : nullptr;
    // A custom filter with another show style is not drawn here. It opens as a dialog through
    // ShowCustomFilter, which in turn refuses the panel style.
    if (!custom || custom->Disabled || custom->IsEmpty() || custom->ShowStyle != cssPanel) {
        pnlCustomPanel->hide();
        return;
    }
    pnlCustomPanel->show();
    FCustomFilterPanel = new TCustomFilterPanelView(pnlCustomPanel);
    FCustomFilterPanel->InitView(*custom, FQueryInfo->CustomFilterManager());
    // Makes the view an embedded child instead of a window. Changing window flags hides a Qt
    // widget, which is why show() has to come after this.
    FCustomFilterPanel->setWindowFlags(Qt::Widget);
    pnlCustomPanel->layout()->addWidget(FCustomFilterPanel);
    FCustomFilterPanel->show();
    FCustomFilterPanel->OnOK = [this](TCustomFilterPanelView &) { RefreshDataList(); };
    // The panel is as tall as its arranged controls plus the title: controls needing 80 give a
    // fixed height of 105.
    pnlCustomPanel->setFixedHeight(FCustomFilterPanel->ReAlignCtrls() + OpenCustomTitleHeight);
}

void TFormListView::InitGridHeights()
{
    bool isDontShowZero = false;
    if (FFormListConfigJo) {
        isDontShowZero = FFormListConfigJo->GetBoolean(QStringLiteral("isDontShowZero"));
        FRowHeightConfig.ReadFromJson(FFormListConfigJo->Get(QStringLiteral("rowHeight")));
    }
    // ApplyWaitingRowStyle cuts automatic row heights down to MaxHeight, so a missing or tiny
    // value would squash the rows. A configured 10 becomes 19.
    FRowHeightConfig.MaxHeight = std::max(FRowHeightConfig.MaxHeight, OpenMinRowHeight);
    const int height = FRowHeightConfig.DefHeight;
    // Both grids are prepared, since ShowList decides later which of them is displayed.
    for (TGxCustomDataGrid *grid :
         {static_cast<TGxCustomDataGrid *>(gridFormList), static_cast<TGxCustomDataGrid *>(treeGridFormList)}) {
        grid->SetDontShowZero(isDontShowZero);
        grid->SetDefaultRowHeight(height);
        for (std::int32_t row = 0; row < grid->FixedRowCount(); ++row)
            grid->SetRowHeights(row, height >= 20 ? height + 3 : height);
        if (FFormListConfigJo)
            SetOpenGridFont(*grid, FStyleConfig.Def().Font);
    }
}

// Settles the page size before RestartPaging copies it into the query's page info. The order of
// the steps is what lets the tree size override the configured one.
void TFormListView::InitPaging()
{
    FPageInfoConfig.ReadFromJson(FFormListConfigJo ? FFormListConfigJo->Get(QStringLiteral("pageConfig")) : nullptr);
    if (FPageInfoConfig.PageMode == TOrviPageMode::pmAddMore) {
        // When rows are added on scrolling, both sizes are held between 5 and 3000: 2 becomes 5
        // and 5000 becomes 3000. The other modes have just the lower bound, so there 5000 stays.
        FPageInfoConfig.DefPageSize = std::clamp(FPageInfoConfig.DefPageSize, OpenMinPageSize, OpenMaxPageSize);
        FPageInfoConfig.IncRowCount = std::clamp(FPageInfoConfig.IncRowCount, OpenMinPageSize, OpenMaxPageSize);
    } else {
        FPageInfoConfig.DefPageSize = std::max(FPageInfoConfig.DefPageSize, OpenMinPageSize);
    }
    if (IsTreeList())
        FPageInfoConfig.DefPageSize = OpenTreePageSize;
    RestartPaging();
    toolbarPage->setVisible(FPageInfoConfig.PageMode == TOrviPageMode::pmTurnOver && !IsTreeList());
}

// Puts the query back on its first page. AppendLoadData moves the row index, page index and page
// size forward, so without this a refresh would ask for rows from the middle of the list.
void TFormListView::RestartPaging()
{
    TOrviPageInfo &page = GetPageInfo();
    page.IsUseRowIndex = false;
    page.RowIndex = 0;
    page.PageIndex = 0;
    page.PageSize = FPageInfoConfig.DefPageSize;
}

void TFormListView::InitSortTreeDefine()
{
    FSortTreeDefineJo = FIsForeignFormList ? plat::JsonPtr() : ListSetting(QStringLiteral("sortTreeDefine"));
    // ListSetting can return an explicit JSON null, which is a non-null pointer. It is turned into
    // a null pointer here so that the panel's visibility and InitSortTree see "no tree".
    if (FSortTreeDefineJo && FSortTreeDefineJo->IsKind(plat::TJsonKind::Null))
        FSortTreeDefineJo = plat::JsonPtr();
    pnlSortTree->setVisible(bool(FSortTreeDefineJo));
}

void TFormListView::InitSortTree()
{
    if (!FSortTreeDefineJo)
        return;
    FSortTreeHelper = IOrviSortTreeView::Create();
    bool isBuilt = false;
    if (FSortTreeHelper) {
        FSortTreeHelper->InitMasterTable(FMainTableMap.get());
        FSortTreeHelper->InitRunSpecManager(FRunSpecManager.get());
        FSortTreeHelper->InitSortFilterManager(&FQueryInfo->SortFilterManager());
        FSortTreeHelper->SetNodeImageIndex(OpenSortTreeNodeImage);
        // Choosing in the tree changes the sort filters held by FQueryInfo, and this callback runs
        // the query again with them.
        FSortTreeHelper->OnNoticfyUpdate = [this] { RefreshDataList(); };
        try {
            isBuilt = FSortTreeHelper->InitSortTree(FSortTreeDefineJo, pnlSortTree, OpenSortTreeWidth);
        } catch (const EOrviIgnoreException &) {
            // This exception type is passed on to the caller. Any other standard exception is
            // logged and the list opens without its tree.
            throw;
        } catch (const std::exception &E) {
            LogException(&E);
        }
    }
    // If no helper could be created, isBuilt is still false and the second test is not evaluated,
    // so the null helper is not touched.
    if (!isBuilt || FSortTreeHelper->CanHideView())
        pnlSortTree->hide();
}

void TFormListView::InitDetailArea()
{
    const plat::JsonPtr showDetail = ListSetting(QStringLiteral("isShowDetail"));
    FIsShowDetail = showDetail && showDetail->AsBoolean();
    // Deleting a page takes it out of the tab widget, so index 0 is the next page each time and
    // the loop ends when the count reaches zero.
    while (pgcDetail->count() > 0)
        delete pgcDetail->widget(0);
    pnlDetail->hide();
}

// Showing the list.

void TFormListView::ShowList(bool AQuery)
{
    if (AQuery)
        QueryList();
    TGxCustomDataGrid *grid = IsTreeList() ? static_cast<TGxCustomDataGrid *>(treeGridFormList) : gridFormList;
    // Entered on the first show after InitBizView and when the list changes between flat and tree.
    // The other grid is hidden and the table is marked as not loaded, since its binding belonged
    // to that grid.
    if (grid != FActiveFormListGrid) {
        (grid == gridFormList ? static_cast<TGxCustomDataGrid *>(treeGridFormList) : gridFormList)->hide();
        grid->show();
        FActiveFormListGrid = grid;
        SetHasLoadBizTable(false);
    }
    LoadBizTable(*FMainTableMap);
    FixGridStyle();
    UpdateListView(*FListForm->DataTable());
    // The list starts on its first record, below the query row.
    const std::int32_t firstRow = IsQueryRowEnabled() ? 2 : grid->FixedRowCount();
    // Moves the cursor only if it stands above the records and a record exists. With a query row
    // firstRow is 2: a RowCount of 3 puts the cursor on row 2, a RowCount of 2 leaves it alone.
    if (grid->CurRow() < firstRow && grid->RowCount() > firstRow) {
        grid->SetCurRow(firstRow);
        DoRowSelected(GetSelect());
    }
    // UpdateToolBar clears FNeedInitView itself, so later refreshes of the list skip this.
    if (FNeedInitView)
        UpdateToolBar();
    // Carries the quick edit button's state over to the data list, which may have been bound anew
    // above. It follows UpdateToolBar because the button has to exist first.
    TOrviToolbarManager *toolBar = FClientEventAnalyser->ToolBarManager();
    if (TOrviToolBarBtn *quickEdit = toolBar ? toolBar->FindBtn(QStringLiteral("s_quickEdit")) : nullptr)
        GetDataListSet()->SetAllowEdit(quickEdit->Checked());
}

void TFormListView::QueryList()
{
    ShowListStatus(QStringLiteral("正在刷新数据，请稍等...."), false);
    FListForm->QueryForm(QueryBody());
}

QString TFormListView::QueryBody()
{
    // Every mode but page turning addresses rows by index. The flag must be set before the query
    // is saved to JSON, or the body would not contain it.
    if (FPageInfoConfig.PageMode != TOrviPageMode::pmTurnOver)
        GetPageInfo().IsUseRowIndex = true;
    return FQueryInfo->SaveToJson();
}

void TFormListView::FixGridStyle()
{
    TOrviVertExBizTable *list = GetDataListSet();
    if (!list)
        return;
    TGxCustomDataGrid &grid = *FActiveFormListGrid;
    // Holds the grid's updates together for the whole loop, until the method returns.
    const TOrviGridUpdateBracket bracket(grid);
    for (const auto &item : list->BizColMap()) {
        const std::int32_t col = item->GetSrcPos();
        // A field without a place in the grid has a position outside the column range and is
        // passed over.
        if (col < 0 || col >= grid.ColCount())
            continue;
        TGxCell &header = grid.GetCells(col, 0);
        // The header style is copied, given the grid's font and set back, so its other properties
        // survive.
        TGxGridStyle style = header.GetStyle();
        style.SetFont(grid.Style().Font());
        header.SetStyle(style);
        const TOrviFieldType type = item->BizField()->FieldType();
        // Wrapping helps only where rows may grow, so it is on for string and memo fields when
        // automatic height is enabled and off for everything else.
        grid.Columns(col).Style().SetWrapText(FRowHeightConfig.IsAutoAdjust && (type == lftString || type == lftMemo));
    }
}

void TFormListView::RefreshDataList()
{
    TOrviVertExBizTable *list = GetDataListSet();
    // This render fetches its own data, so it is told to refresh and the paged list query is left
    // out.
    if (list && GetCurrRenderName() == u"dudedododQueryView") {
        list->RenderToggle().CurrRender()->Refresh();
        return;
    }
    // A refresh starts again at the first page, whatever was appended before.
    RestartPaging();
    if (FIsSelectFormStyle)
        InitDefFilter(FSelectFormFilter);
    ShowList(true);
}

void TFormListView::Refresh()
{
    // Marks the table as not loaded before the query, which sets this apart from a plain
    // RefreshDataList.
    SetHasLoadBizTable(false);
    RefreshDataList();
}

// Drops all query conditions, both in the query info and in the query row's input, and then loads
// the page afresh.
void TFormListView::ReLoadView()
{
    FQueryInfo->Clear();
    if (TOrviFormlistQueryRowController *controller = QueryRowController())
        controller->ClearFilterData(false);
    if (FIsForeignFormList)
        DoReLoadView();
    else
        TOrviBaseFormListView::ReLoadView();
    // Cleared after the reload, so that if it throws, the flags stay set and the next activation
    // tries again.
    FNeedRefreshView = false;
    FNeedRefreshData = false;
}

void TFormListView::UpdatePageInfoCtrl()
{
    // Must come first: the page toolbar and the status text below show figures from this page
    // info, such as Total.
    GetPageInfo().AssignKeyInfo(FListForm->PageInfo());
    if (FPageInfoConfig.PageMode == TOrviPageMode::pmTurnOver && !IsTreeList())
        FPageInfoToolBarControl->UpdateView();
    ShowStatusText();
}

// The toolbar.

void TFormListView::UpdateToolBar()
{
    if (FNeedInitView) {
        // Has to precede InitParam, which dereferences FClientFormula and is given the address of
        // the permissions filled here.
        InitClientFormula();
        FClientEventAnalyser->InitSrcTemplate(FSrcTemplate.get());
        FClientEventAnalyser->InitParam(*FClientFormula, FMainTableMap.get(), &FPermissions);
        FClientEventAnalyser->InitView();
        FClientEventAnalyser->UpdateToolBar();
        FClientEventAnalyser->ExecuteTimer();
        FNeedInitView = false;
    } else {
        FClientEventAnalyser->UpdateToolBar();
    }
    UpdateStateBtns();
    // The buttons come back captioned by their fields: the rows say more.
    if (TOrviVertExBizTable *list = GetDataListSet(); list && list->GetSelectCol().Visible())
        UpdateStateBtnsByChecks();
    else
        UpdateStateBtnsByRow(GetSelect());
}

void TFormListView::InitClientFormula()
{
    // Without a source template the formula is the system one and the permissions are read from
    // the answer's permissionList. With one, both come from the template.
    if (!FSrcTemplate) {
        FClientFormula = TOrviClientFormulaHelper::BuildSysTemplateClientFormula(IsTreeList());
        TOrviFormPermissionReader::ReadFromJson(FPermissions, FTemplateJo->Get(QStringLiteral("permissionList")));
        return;
    }
    FClientFormula = std::make_unique<TOrviClientFormula>();
    FClientFormula->InitTableMapHelper(FSrcTemplate.get(), FSrcTemplate.get(), FSrcTemplate.get());
    FClientFormula->InitPrivilegeManager(&FSrcTemplate->PrivilegeManager());
    FClientFormula->ReadFromJson(FSrcTemplate->ClientFormulaJo());
    TOrviClientFormulaHelper::AdjustFormListSysEvents(nullptr, *FClientFormula, true, IsTreeList(), false);
    FPermissions = FSrcTemplate->Permissions();
}

void TFormListView::UpdateStateBtns()
{
    TOrviVertExBizTable *list = GetDataListSet();
    TOrviBizFormToolDycBtnUpdateHelper &helper = *FCustomBtnUpdateHelper;
    helper.BeginUpdate();
    // The guard closes the update on every way out, including an exception while a button is being
    // added.
    const auto endUpdate = qScopeGuard([&helper] { helper.EndUpdate(); });
    int index = helper.GetStartIndex();
    // The null list and the missing edit permission are tested in the loop condition, so the
    // design buttons below are still reached in those cases.
    for (int i = 0; list && FPermissions.CanEdit() && i < list->FieldList().Count(); ++i) {
        TOrviBizField *field = list->FieldList().Items(i);
        if (!field->IsStateField() || !field->Visible() || !field->IsStateManualTriggerType())
            continue;
        // The index advances only for fields that get a button, which keeps positions without
        // gaps. The click handler keeps the field's name and looks the button up when clicked, so
        // it holds no pointer to a button that a rebuild may have replaced.
        helper.AddStateBtn(index++, field, -1, [this, name = field->FieldName()] {
            StateBtnClick(FCustomBtnUpdateHelper->FindBtnByFieldName(name));
        });
    }
    if (FPermissions.CanEditTemplate()) {
        helper.AddDesignTemplateBtn();
        helper.AddHelperBtn();
    }
}

// Called after opening and again at each activation. Without a left bar or a page service it does
// nothing.
void TFormListView::SetupLeftSideBar()
{
    TOrviPageService *service = GetPageService();
    if (!HasLeftBar() || !service)
        return;
    service->SetBarDesign(QStringLiteral("leftBar"), false);
    const QString catalog =
        FSrcTemplate ? FSrcTemplate->CatalogID : FTemplateJo->GetString(QStringLiteral("catalogId"));
    QString skin;
    // A list without a catalog passes an empty skin. For a catalog "abc" the skin is a JSON object
    // whose linkID is "abc".
    if (!catalog.isEmpty()) {
        const plat::JsonPtr link = plat::TJsonNode::Object();
        link->SetString(QStringLiteral("linkID"), catalog);
        skin = link->AsJson();
    }
    service->SetSideBarSkin(QStringLiteral("leftBar"), skin);
}
