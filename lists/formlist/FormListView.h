#pragma once
// The summary list of one template's records ("总表"): the page of answers
// "application/x-orvi-list-form+json". The answer holds the template's list
// settings with the first page of records; the page shows them in a data
// grid, or in a tree grid when the master table is a tree, with a query
// row, an inline filter panel, the category tree panel on the left, paging
// or loading more rows on scroll, the function toolbar of the template's
// client formula with its state buttons, a detail area with the selected
// record's detail tables and linked lists of other templates, and a fading
// hint bar. Forms opened from the list ask it for their next and previous
// forms and report their saves (IOrviBizViewManager); other pages' saves
// and deletions reach it as broadcasts and are applied at its next
// activation.
//
// Long work runs as the view's GUI tasks, after the current message: the
// rows linked to a new current record, and loading more rows, whose
// request runs the message loop (user input excluded) and so checks that
// the view still exists before it touches it again. Main thread only.

#include "OrviBaseFormListView.h"
#include "OrviBizObject.h"
#include "OrviBizTableFuncs.h"
#include "OrviDataListPageInfoControl.h"
#include "OrviDetailTableRowFunc.h"
#include "OrviFormListConfig.h"
#include "OrviFormListStyleConfig.h"
#include "OrviFormNavigateProcedures.h"
#include "OrviFormPermission.h"
#include "OrviGuiTaskList.h"
#include "OrviQueryInfo.h"
#include "OrviFormListProcedures.h"

#include <QtCore/QSet>
#include <QtCore/QStringList>

#include <deque>
#include <functional>
#include <memory>

class QComboBox;
class QFrame;
class QLabel;
class QSplitter;
class QTabWidget;
class QTimer;
class QToolBar;
class TCustomFilterPanelView;
class THintView;
class IOrviBizViewTaskContext;
class TOrviBizFormToolDycBtnUpdateHelper;
class TOrviClientFormula;
class TOrviDataGrid;
class TOrviBizViewMsgBroadcaster;
class TOrviDetailFormViewControl;
class TOrviFormDeltDataTable;
class TOrviFilterDefine;
class TOrviFormListEventAnalyser;
class TOrviLinkedFormViewControl;
class TOrviListForm;
class TOrviParamValueList;
class TOrviQuickEditForm;
class TOrviRunSpecManager;
class IOrviSortTreeView;
class TOrviScriptEngine;
class TOrviToolBarBtn;
class TOrviTreeGrid;
class TOrviUserTemplate;

class TFormListView : public TOrviBaseFormListView,
                      public IOrviBizTableLocateFunc,
                      public IOrviBizObjectCtrlFunc,
                      public IOrviFormListRowFunc,
                      public IOrviDetailTableRowFunc,
                      public IOrviPageInfoGetter,
                      public IOrviBizViewManager,
                      public IOrviCustomFilter,
                      public IOrviBizObjectDeleteObserver
{
    Q_OBJECT
public:
    // Rows styled by one row-style task.
    static constexpr int RowStyleSliceSize = 50;
    // Loading more rows replaces a waiting load and is dropped while one runs.
    static constexpr std::uint32_t AppendTaskType = TOrviGuiTaskList::gtSkipRunning | TOrviGuiTaskList::gtReplaceLast;

    explicit TFormListView(QWidget *AOwner = nullptr);
    ~TFormListView() override;

    static QString ContentType() { return QStringLiteral("application/x-orvi-list-form+json"); }
    QString GetFormViewClassID() const override { return QStringLiteral("formListGridView"); }

    // The user picks one form of a form-list answer: one row is taken
    // without asking, two or more are shown as a dialog whose double click
    // or OK takes the current row, none answers true without an id. AFilter
    // (borrowed) replaces the address's filters of later reloads. False
    // when the dialog was cancelled.
    static bool SelectForm(TOrviPageService &AService, TOrviStringResponse &AData, TOrviParamValueList *AFilter,
                           QString &AFormId);

    // Embedded in another page or in a selection dialog: no caption, no
    // category tree, no broadcasts, no detail area of its own.
    bool IsLinkedFormList() const { return FIsForeignFormList; }
    void SetIsLinkedFormList(bool AValue) { FIsForeignFormList = AValue; }
    bool IsSelectFormStyle() const { return FIsSelectFormStyle; }
    TOrviFilterManager &DefFilterManager() const { return FQueryInfo->DefParamFilterManager(); }
    // The default filters from a parameter list (none clears them).
    void InitDefFilter(const TOrviParamValueList *AFilter);
    const TOrviPageInfoConfig &PageInfoConfig() const { return FPageInfoConfig; }
    TOrviListForm *ListForm() const { return FListForm.get(); }
    TOrviFormListEventAnalyser &ClientEventAnalyser() const { return *FClientEventAnalyser; }
    THintView *HintView() const { return FHintView; }
    TGxCustomDataGrid *ActiveGrid() const { return FActiveFormListGrid; }
    TOrviDataGrid &DataGrid() const { return *gridFormList; }
    TOrviTreeGrid &TreeGrid() const { return *treeGridFormList; }
    QTabWidget &DetailTabs() const { return *pgcDetail; }
    QWidget &DetailArea() const { return *pnlDetail; }
    QWidget &SortTreeArea() const { return *pnlSortTree; }
    QFrame &CustomPanelHost() const { return *pnlCustomPanel; }
    QToolBar &FuncToolBar() const { return *toolBarFunc; }
    QToolBar &PageToolBar() const { return *toolbarPage; }
    IOrviSortTreeView *SortTreeHelper() const { return FSortTreeHelper.get(); }
    bool NeedRefreshView() const { return FNeedRefreshView; }
    bool NeedRefreshData() const { return FNeedRefreshData; }
    const QStringList &ModifiedFormIDList() const { return FModifiedFormIDList; }
    // The rows already loaded reach the total.
    bool IsComplete() const;
    // One step of loading more rows. The request lets the message loop run,
    // so AIsViewFreed tells afterwards whether this view is still there.
    void AppendLoadData(const std::function<bool()> &AIsViewFreed);
    // The rows of the forms changed elsewhere, reloaded in place.
    void UpdateModifiedForms();
    // The detail area, the linked lists and the pictures of the context's
    // record (none: no record is current).
    void UpdateViewByObjectRow(IOrviBizViewTaskContext &AContext);
    // The deferred reloads of an activation after broadcasts.
    QTimer &RefreshViewTimer() const { return *tmrRefreshView; }
    QTimer &RefreshDataTimer() const { return *tmrRefreshData; }
    void tmrRefreshViewTimer();
    void tmrRefreshDataTimer();

    // Row actions. Deletes one form on the server and from the list; false
    // (nothing deleted) for a locked row.
    bool DeleteRow(TOrviBizObject *ARow);
    // The delete command of the list: the selected rows, or a tree's node.
    void DeleteSelected();
    // A state button's click: the current row, or the checked rows in
    // multi-selection mode.
    void StateBtnClick(QAction *AButton);
    // The state buttons for the current row, or for the checked rows.
    void UpdateStateBtnsByRow(TOrviBizObject *ABizObject);
    void UpdateStateBtnsByChecks();
    // -1 when the list has no version field.
    int VersionFieldIndex() const { return FVersionFieldIndex; }
    // A cell of the list was edited (quick edit, state and lock fields).
    void DoCellValueChanged(TOrviBizObjectSet *ABizObjectSet, TOrviBizObject *ABizObject, TOrviBizField *AField);
    // Conditional row styles: the rows waiting for their style are styled
    // by GUI tasks, RowStyleSliceSize rows each.
    void ApplyRowStyle(TOrviBizObject &ARow, bool IsRepaint);
    // One task's rows; true while rows are left.
    bool ApplyWaitingRowStyles();
    int WaitingRowStyleCount() const { return int(FStyleRowSet.size()); }

    // The business view.
    void QuickEdit() override;
    void ShowCustomFilter() override;
    void DoRowLoaded(TOrviBizObjectSet *ASender, TOrviBizObject *ABizObject, TOrviDataRow *ADataRow) override;
    void DoValueChanged(TOrviBizObjectSet *ABizObjectSet, TOrviBizObject *ABizObject, TOrviBizField *AField) override;
    void EnsureCurCellVisible() override;
    void PublishToolBarManager(IOrviBizObjectSetRender *ARender) override;
    void DoBeforeToggleRender(IOrviBizObjectSetRender *ACurrRender, const QString &AToggleToRenderName) override;
    void InitBizTableManager(TGxCustomDataGrid &AGrid, const QString &ATemplateName, TOrviTableMap &ATableMap,
                             bool IsHasQueryRow, const QString &AQueryRowTitle) override;
    // IOrviBizObjectDeleteObserver: a row waiting for its style went.
    void BizObjectDeleting(TOrviBizObject *ABizObject) override;
    void SetUrl(const QString &AValue) override;
    void DoObserveViewMsg(const TOrviBizViewBroadcastMsg &AMsg) override;
    QWidget *GetMainToolBarCtrl() override;
    void Refresh() override;
    void ReLoadView() override;
    bool FindData(const QString &AName, TGxFormulaValue &AData) override;
    QString TemplateName() override;
    std::unique_ptr<TOrviParamValueList> GetDefulatParamList() override;
    void ActivateView() override;
    void DeActivateView() override;
    TOrviRunSpecManager *GetFuncRunManager() const { return FRunSpecManager.get(); }
    TspRef<IOrviCodeBlockContext> CreateExceuteContext(const TOrviEventArgs *AEventArgs) override;

    // The list hooks.
    TGxCustomDataGrid *GetListGrid() override { return FActiveFormListGrid; }
    bool IsQueryRowEnabled() override { return !IsTreeList(); }
    // The rows' form id, version and lock come with every list answer.
    void DoInitDataListSetField(TOrviBizObjectSet *ABizObjectSet) override;
    void UpdatePageInfoCtrl() override;
    void ShowListStatus(const QString &AMsg, bool IsHide) override;
    void DoOuterMouseUp(TGxCustomGrid *AGrid, Qt::MouseButton AButton, plat::TShiftState AShift, int X, int Y) override;
    void DoBizObjectDblClick(TOrviBizObjectSet *ABizObjectSet, TOrviBizObject *ABizObject,
                             TOrviBizField *AField) override;
    void DoScrollToEnd(TOrviBizObjectSet *ASender) override;
    void DoMenuPopup(TOrviBizObjectSet *ABizObjectSet, const QString &ATriggerGridName, QMenu *APopupMenu) override;
    void DoRowSelected(TOrviBizObject *ABizObject) override;
    void RefreshDataList() override;
    TOrviClientEventAnalyser *GetClientEventAnalyser() override;
    void UpdateToolBar() override;
    TOrviQueryInfo &GetQueryInfo() override { return *FQueryInfo; }
    QWidget *GetThumbnailParent() override;
    bool IsTreeList() override;
    void DoQueryRowPopupMenu(TOrviBizObjectSet *AQueryRowSet, QMenu &APopupMenu) override;

    // IOrviBizTableLocateFunc.
    void LocateBizField(TOrviBizObjectSet *ABizObjectSet, TOrviBizObject *ABizObject, bool IsSetFocus,
                        std::optional<int> ATopRowOffset, TOrviBizField *AField) override;
    // IOrviBizObjectCtrlFunc.
    void AutoSize(TOrviBizObject *ABizObject) override;
    void InitCtrl(TOrviBizObject *ABizObject, bool IsInitDataSpecMap, bool IsAutoCalcFormula) override;
    bool HasInitedCtrl(TOrviBizObject *ABizObject) override;
    // IOrviFormListRowFunc.
    TOrviBizObject *GetCurBizObject() override;
    QString GetLockedFieldName() override;
    // Shows or hides the multi-check column.
    void ToggleMultiCheck() override;
    // IOrviDetailTableRowFunc: a list deletes the selected forms; the rest
    // raise Exception (a list has no positions, no blank rows, and is never
    // cleared or filtered away by a condition).
    void InsertRowsAtSelected(const QString &ABizClassName, bool IsUpInsert, int ACount) override;
    void DeleSelectRow(const QString &ABizClassName) override;
    void ClearRows(const QString &ABizClassName) override;
    void DeleRowByCondition(const QString &ABizClassName, IOrviBizObjectExceuteContext &AContext,
                            const QString &ACondition) override;
    void RemoveEmptyObject(const QString &ABizClassName) override;
    // IOrviPageInfoGetter.
    TOrviPageInfo &GetPageInfo() override;
    // IOrviBizViewManager: a form dialog opened from the list.
    bool HasNextForm(const QString &AFormId) override;
    bool HasPreForm(const QString &AFormId) override;
    bool GetNextForm(QString &AFormId) override;
    bool GetPreForm(QString &AFormId) override;
    void FormSaved(const QString &ATemplateName, const QString &AFormId, const QString &ACatalogId) override;

protected:
    void InitBizView(TOrviStringResponse &AData, const plat::JsonPtr &AContent, const QString &ABookmark) override;
    void resizeEvent(QResizeEvent *AEvent) override;
    // The GUI tasks run only while the page shows.
    void showEvent(QShowEvent *AEvent) override;
    void hideEvent(QHideEvent *AEvent) override;

private:
    // Building the form.
    void CreateLayout();
    QWidget *CreateGridArea();
    void CreatePageToolBar();
    void CreateActions();
    void PrepareGrid(TGxCustomDataGrid &AGrid);
    void BindPageInfoControl();

    // Opening.
    void ReadAnswer(const plat::JsonPtr &AContent);
    // The list configuration's value of the key, else the template's.
    plat::JsonPtr ListSetting(const QString &AKey) const;
    void ConfigureView();
    void InitRunSpecManager();
    void InitRowStyles();
    void InitCustomFilterPanel();
    void InitGridHeights();
    void InitPaging();
    void InitSortTreeDefine();
    void InitSortTree();
    void InitDetailArea();
    // The list form's data in the grid, queried first when AQuery.
    void ShowList(bool AQuery);
    void QueryList();
    QString QueryBody();
    void FixGridStyle();
    void SetupLeftSideBar();
    void InitClientFormula();
    void UpdateStateBtns();
    // The answer's address parameters, each an equality filter.
    void InitDefFilterFromUrl(const QString &AUrl);
    void RestartPaging();

    // Rows.
    std::function<void(TOrviBizObjectSet *, TOrviBizObject *, TOrviDataRow *)> RowLoadedObserver();
    void RenderDetail(TOrviBizObject &ABizObject);
    void RenderLinkedForms(TOrviBizObject &ABizObject);
    void UpdateDetailVisible();
    void DetailTabChanged(int AIndex);
    TOrviBizObject *FindFormRow(const QString &AFormId) const;
    int FormRowIndex(const QString &AFormId) const;
    void LocateRow(TOrviBizObject &ABizObject);
    void ActivateListView();
    void ShowStatusText();

    // Row actions.
    void DeleteSelectedRows();
    void DeleteTreeNode();
    void DeleteRowOnServer(TOrviBizObject &ARow);
    std::vector<TOrviBizObject *> CheckedRows() const;
    void SetStateOfRows(TOrviBizField &AField, const QString &ACaption, bool AValue,
                        const std::vector<TOrviBizObject *> &ARows);
    void UpdateStateBtn(QAction &AButton, TOrviBizField &AField, bool IsEnabled, bool IsDone);
    void SaveStateCell(TOrviBizObject &ARow, TOrviBizField &AField);
    void SaveQuickEditCell(TOrviBizObject &ARow, TOrviBizField &AField);
    bool InitQuickSaveForm();
    void ReloadFailedRow(const QString &AFormId);
    TOrviToolBarBtn *ToolBarBtn(const QString &AName) const;
    void MultiCheckChanged();
    void AddSelectColMenu();
    // The style item matching the row, or none.
    const TOrviConditionRowStyleItem *MatchRowStyle(TOrviBizObject &ARow, std::int32_t AGridRow,
                                                    TOrviScriptEngine &AEngine);
    void ApplyRowStyle(TOrviBizObject &ARow, bool IsRepaint, TOrviScriptEngine &AEngine);
    void PaintRow(std::int32_t AGridRow, plat::TColor AFontColor, const plat::TColor *ABgColor, bool IsRepaint);
    void QueueRowStyleTask();
    // Its style and, when rows adjust their height, its height.
    void ApplyWaitingRowStyle(TOrviBizObject &ARow, TOrviScriptEngine &AEngine);
    void ForgetWaitingRows();

    // Menus and actions.
    void ActLockCol(bool IsLock);
    void ActPageSet();
    void ActSelAll();
    void ActClearRowQuery();

    QFrame *pnlCustomPanel;
    QLabel *RzLabel1;
    QToolBar *toolBarFunc;
    QSplitter *splitterMain;
    QWidget *pnlSortTree;
    QSplitter *pnlFormList;
    QWidget *pnlGrid;
    TOrviDataGrid *gridFormList;
    TOrviTreeGrid *treeGridFormList;
    QWidget *pnlDetail;
    QTabWidget *pgcDetail;
    QToolBar *toolbarPage;
    QLabel *lblRecCount;
    QLabel *lblPageCount;
    QAction *btnShowType;
    QAction *btnFirstPage;
    QAction *btnPrePage;
    QAction *btnNextPage;
    QAction *btnEndPage;
    QComboBox *cbbPageIndex;
    QComboBox *cbbPageSize;
    QAction *actLockCol;
    QAction *actCancelLockCol;
    QAction *actHideCol;
    QAction *actResetCol;
    QAction *actSetColVisible;
    QAction *actPageSet;
    QAction *actCopy;
    QAction *actPaste;
    QAction *actCup;
    QAction *actSelAll;
    QAction *actClearRowQuery;
    QTimer *tmrRefreshView;
    QTimer *tmrRefreshData;
    QMenu *popupMenuGrid;

    bool FIsWorkflow = false;
    std::unique_ptr<TOrviPageInfoTBXToolBarControl> FPageInfoToolBarControl;
    std::unique_ptr<TOrviDetailFormViewControl> FDetailFormViewControl;
    std::unique_ptr<TOrviLinkedFormViewControl> FLinkedFormViewCtrl;
    std::unique_ptr<TOrviListForm> FListForm;
    TOrviPageInfoConfig FPageInfoConfig;
    std::unique_ptr<TOrviFormListViewQueryInfo> FQueryInfo;
    std::unique_ptr<IOrviSortTreeView> FSortTreeHelper;
    bool FShowingFilterView = false;
    TOrviFormPermissions FPermissions;
    bool FNeedRefreshView = false;
    bool FNeedRefreshData = false;
    TGxCustomDataGrid *FActiveFormListGrid = nullptr;
    TOrviRowHeightConfig FRowHeightConfig;
    TOrviFormListStyleConfig FStyleConfig;
    plat::JsonPtr FTemplateJo;
    plat::JsonPtr FSortTreeDefineJo;
    plat::JsonPtr FFormListConfigJo;
    bool FIsShowDetail = false;
    bool FIsForeignFormList = false;
    bool FIsSelectFormStyle = false;
    const TOrviParamValueList *FSelectFormFilter = nullptr;
    THintView *FHintView = nullptr;
    bool FNeedInitView = true;
    TCustomFilterPanelView *FCustomFilterPanel = nullptr;
    std::unique_ptr<TOrviClientFormula> FClientFormula;
    // The source template's, or FOwnFilterConfig.
    TOrviFilterDefine *FFilterConfig = nullptr;
    std::unique_ptr<TOrviFilterDefine> FOwnFilterConfig;
    std::unique_ptr<TOrviRunSpecManager> FRunSpecManager;
    QStringList FModifiedFormIDList;
    std::unique_ptr<TOrviTableMap> FMainTableMap;
    std::unique_ptr<TOrviUserTemplate> FSrcTemplate;
    std::unique_ptr<TOrviFormListEventAnalyser> FClientEventAnalyser;
    std::unique_ptr<TOrviBizFormToolDycBtnUpdateHelper> FCustomBtnUpdateHelper;
    QWidget *FActiveDetailView = nullptr;
    int FVersionFieldIndex = -1;
    std::unique_ptr<TOrviQuickEditForm> FQuickSaveForm;
    TOrviFormDeltDataTable *FQuickEditMasterDataTable = nullptr;
    std::unique_ptr<TOrviBizViewMsgBroadcaster> FMsgBroadcaster;
    // The rows waiting for their style, in load order; a row that went is
    // out of the set and skipped.
    std::deque<TOrviBizObject *> FStyleRowList;
    QSet<TOrviBizObject *> FStyleRowSet;
    bool FRowStyleTaskPending = false;
};

void RegisterFormListView();
