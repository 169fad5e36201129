#pragma once
// The page of one query statistics ("application/x-orvi-list-querystat+json"):
// the answer names the statistics template and carries its first result.
// The page loads the template and its style file, shows the result rows in
// a list grid with a filter row, sorting, paging, an aggregate footer,
// conditional row styles and colour markers, switches to a pivot table,
// prints without the filter row and runs the template's client events.
// With page mode "turnOver" sorting and filtering ask the server; otherwise
// they work on the rows in the grid. Queries send "paramList", the paging
// numbers when paged, and the address's parameters as equality filters.
// Main thread only.

#include "OrviDataGridListView.h"
#include "OrviDataListPageInfoControl.h"

#include <QtCore/QString>

#include <memory>

class QAction;
class QMenu;
class QToolBar;
class TGxCell;
class TOrviBizFormToolDycBtnUpdateHelper;
class TOrviClientFormula;
class TOrviDataGrid;
class TOrviGridMarkerController;
class TOrviQueryRowController;
class TOrviQueryStatForm;
class TOrviQueryStatTemplate;
class TOrviQueryStateParamCtrlsBar;
class TOrviQueryStateViewEventAnalyser;
class TOrviStatQueryInfo;
class TOrviTableMap;
class TVornGridPrinter;

class TQueryStatView : public TOrviDataGridListView, public IOrviPageInfoGetter
{
    Q_OBJECT
public:
    explicit TQueryStatView(QWidget *AOwner = nullptr);
    ~TQueryStatView() override;

    static QString ContentType() { return QStringLiteral("application/x-orvi-list-querystat+json"); }
    QString GetFormViewClassID() const override { return QStringLiteral("queryStatFormView"); }

    TOrviQueryStatTemplate *Template() const { return FTemplate.get(); }
    TOrviStatQueryInfo &QueryInfo() const { return *FQueryInfo; }
    TOrviDataGrid &Grid() const { return *gridQueryStat; }
    TOrviGridMarkerController *MarkerController() const { return FGridMarkerController.get(); }
    QToolBar &FuncToolBar() const { return *toolBarFunc; }
    QToolBar &MarkerToolBar() const { return *toolBarMarker; }
    QToolBar &ParamToolBar() const { return *toolBarParamQuery; }
    TOrviQueryStateParamCtrlsBar *ParamCtrlsBar() const { return FParamCtrlsBar.get(); }
    const QString &FilterCountStr() const { return FFilterCountStr; }
    TVornGridPrinter &Printer() const { return *printer1; }
    bool IsTemplateChanged() const { return FIsTemplateChanged; }

    // The business view.
    void SetUrl(const QString &AValue) override;
    void Refresh() override;
    QString TemplateName() override;
    bool FindData(const QString &AName, TGxFormulaValue &AData) override;
    void ActivateView() override;
    void DeActivateView() override;
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;
    void DoObserveViewMsg(const TOrviBizViewBroadcastMsg &AMsg) override;
    QWidget *GetMainToolBarCtrl() override;

    // Runs the query with the current parameters, sort and page; the filter
    // row keeps its values also when the query fails.
    void RefreshByQuery();
    // The filter row (grid row 1) is hidden while printing.
    void Print(bool IsShowDialog);
    void Preview();
    // "pivotTableView" needs an answer first ("请先查询数据!").
    void ToggleRender(const QString &ARenderName, const QString &AParam, bool IsNegateToDef) override;
    // The pivot view of that caption into the pivot render.
    void ApplyPivotConfig(const QString &ACaption);
    // The footer row of the aggregated visible columns over the visible rows.
    void UpdateFooter();
    // The marker toolbar's actions on the current cell.
    void SetCurCellMarkerColor(bool IsFontColor, plat::TColor AColor);
    void ClearCurCellMarker();

    // The list hooks.
    bool IsGridLoadedStyle() override { return FIsStyleLoaded; }
    TGxCustomDataGrid *GetListGrid() override;
    TOrviClientEventAnalyser *GetClientEventAnalyser() override;
    void DoBareLoadDataList(TOrviDataTable &ADataTable) override;
    void UpdateSortInfo() override;
    void UpdatePageInfoCtrl() override;
    void UpdateToolBar() override;
    void RefreshDataList() override;
    void DoSortList(TOrviBizObjectSet *ABizObjectSet, TOrviBizField *ASortField, bool IsDesc,
                    bool &IsHandle) override;
    void DoOuterMouseUp(TGxCustomGrid *AGrid, Qt::MouseButton AButton, plat::TShiftState AShift, int X,
                        int Y) override;
    void DoBizObjectDblClick(TOrviBizObjectSet *ABizObjectSet, TOrviBizObject *ABizObject,
                             TOrviBizField *AField) override;
    void DoMenuPopup(TOrviBizObjectSet *ABizObjectSet, const QString &ATriggerGridName, QMenu *APopupMenu) override;
    void DoRowSelected(TOrviBizObject *ABizObject) override;
    void DoListViewUpdated() override;
    void InitBizTableManager(TGxCustomDataGrid &AGrid, const QString &ATemplateName, TOrviTableMap &ATableMap,
                             bool IsHasQueryRow, const QString &AQueryRowTitle) override;

    // IOrviPageInfoGetter.
    TOrviPageInfo &GetPageInfo() override;

protected:
    void InitBizView(TOrviStringResponse &AData, const plat::JsonPtr &AContent, const QString &ABookmark) override;
    void resizeEvent(QResizeEvent *AEvent) override;

private:
    void CreateLayout();
    void CreateMarkerToolBar();
    void CreateActions();
    void LoadView(const plat::JsonPtr &AContent);
    void LoadTemplate();
    void LoadStyle();
    void InitClientFormula();
    void ShowQueryResult();
    void EnsureBizTableManager();
    bool QueryByParams();
    bool IsTurnOverPage() const;
    void SortByField(TOrviBizField *AField, bool IsDesc);
    int AfterLocalFilter(int AVisibleCount);
    void ShowStatusText(const QString &APrefix);
    void InitMarkers();
    void UpdateDefViewStyle();
    void UpdateMarkerToolBar();
    void UpdateQueryParamBar();
    // "设计模板" for a user who may edit the template.
    void UpdateDesignTemplateBtn();
    void ApplyRowStyles(TOrviBizObject &ARecord);
    void PreparePrint();
    void SavePrintSetup();
    void ActHideCol();
    void ActSetColVisible();
    void ActSelAll();
    void BindGridEvents();

    TOrviDataGrid *gridQueryStat;
    QToolBar *toolBarFunc;
    QToolBar *toolBarParamQuery;
    QToolBar *toolBarMarker;
    TOrviPageToolBar toolbarPage;
    QMenu *popupMenuGrid;
    std::unique_ptr<TVornGridPrinter> printer1;
    QAction *actLockCol;
    QAction *actCancelLockCol;
    QAction *actCopy;
    QAction *actCut;
    QAction *actPaste;
    QAction *actHideCol;
    QAction *actSetColVisible;
    QAction *actResetCol;
    QAction *actSelAll;

    std::unique_ptr<TOrviQueryRowController> FFilerRowController;
    std::unique_ptr<TOrviStatQueryInfo> FQueryInfo;
    bool FIsTemplateChanged = false;
    std::unique_ptr<TOrviGridMarkerController> FGridMarkerController;
    bool FIsShowMarkerToolBar = false;
    bool FNeedUpdateKeyField = true;
    std::unique_ptr<TOrviBizFormToolDycBtnUpdateHelper> FCustomBtnUpdateHelper;
    std::unique_ptr<TOrviQueryStateParamCtrlsBar> FParamCtrlsBar;
    std::unique_ptr<TOrviQueryStatTemplate> FTemplate;
    std::unique_ptr<TOrviQueryStatForm> FQueryStatForm;
    std::unique_ptr<TOrviTableMap> FMainTableMap;
    std::unique_ptr<TOrviClientFormula> FClientFormula;
    QString FFilterCountStr;
    bool FHasLoadedPrintSetup = false;
    bool FIsStyleLoaded = false;
    std::unique_ptr<TOrviPageInfoTBXToolBarControl> FPageInfoToolBarControl;
    std::unique_ptr<TOrviQueryStateViewEventAnalyser> FClientEventAnalyser;
    // One script heap per list load: the row styles rebind "本表单" per record.
    TspRef<IOrviCodeBlockContext> FRowStyleContext;
};

void RegisterQueryStatView();
