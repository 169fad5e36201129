#pragma once
// "从列表中选择值": the common part of the dialogs that pick records of a
// list (a list-select data interface's result, or a table the caller
// holds). The records show in gridListValue; in multi-select mode the list
// gets a check-box column in front ("m_c_selected", "选中", the only field
// that may be edited) and the records ticked so far are kept in
// gridSelected, across pages, each grid row carrying its data row. The
// paging bar, select-all and invert work on the current page only.
//
// The subclasses say how a record's tick changes gridSelected
// (SelectChanged), how the list is keyed (BuildListKey) and how the query
// runs again (ExecuteQuery). Main thread only.

#include "OrviDataListPageInfoControl.h"
#include "OrviTemplateFuncResultView.h"

#include <QtCore/QString>

#include <memory>
#include <unordered_map>

class QAction;
class QLabel;
class QPushButton;
class QSplitter;
class QToolBar;
class TOrviBizField;
class TOrviDataGrid;
class TOrviDataRow;
class TOrviListSelectFiller;
class TOrviListSelectQueryInfo;
class TOrviListSelectSpecQueryHelper;
class TOrviListSelectSpecResult;
class TOrviPageInfoTBXToolBarControl;
class TOrviSortTreeViewHelper;
class TOrviUpdateController;
class TVornDataGrid;

class TDataListSelectBaseView : public TOrviListFuncResultView, public IOrviPageInfoGetter
{
    Q_OBJECT
public:
    static inline const QString SelectBoxFieldName = QStringLiteral("m_c_selected");
    // Records on a page beyond which select-all asks first.
    static constexpr int SelectAllAskLimit = 200;

    explicit TDataListSelectBaseView(QWidget *AOwner = nullptr);
    ~TDataListSelectBaseView() override;

    bool MultiSelect() const { return FMultiSelect; }
    // In multi-select mode, unless the map has the field: every column one
    // to the right, the check-box field in column 1, the range one wider.
    void FixedupTableMap(TOrviTableMap &ATableMap) const;
    // Select-all (true) or clear of the page's records; more than
    // SelectAllAskLimit records ask first.
    void SelectAll(bool AValue);
    void InverseSelect();
    // Ticks or unticks one record as the user does.
    void SetRecordSelected(TOrviBizObject &ARecord, bool AValue);
    bool IsRecordSelected(TOrviBizObject &ARecord) const;
    // "(已选择%d条记录)".
    void UpdateSelectedHint();
    int SelectedCount() const;
    // Multi-select: stays open with a hint while nothing is chosen.
    void OkClick();
    void DeleteSelectedRows();
    void MoveSelectedRow(int AOffset);
    // The data row shown by a record of the list.
    TOrviDataRow *RecordDataRow(TOrviBizObject &ARecord) const;

    // The page info of the query body, or none.
    virtual TOrviPageInfo *GetPageInfoOrNull();
    virtual QString BuildListKey();
    virtual void SelectChanged(TOrviBizObject &ARecord, bool AChecked) { (void)ARecord, (void)AChecked; }
    // The query run again with the page; the result becomes FSpec.
    virtual TOrviListSelectSpecResult *ExecuteQuery();

    // IOrviPageInfoGetter: without a query body, a page info of no query.
    TOrviPageInfo &GetPageInfo() override;

    // The list-view hooks.
    QString TemplateName() override { return BuildListKey(); }
    TGxCustomDataGrid *GetListGrid() override;
    TOrviQueryInfo &GetQueryInfo() override;
    QWidget *GetThumbnailParent() override;
    TOrviFormListHabitType GetListHabitType() override { return fhtDataSpecList; }
    void Refresh() override;
    void RefreshDataList() override;
    void UpdatePageInfoCtrl() override;
    void InitBizTableManager(TGxCustomDataGrid &AGrid, const QString &ATemplateName, TOrviTableMap &ATableMap,
                             bool IsHasQueryRow, const QString &AQueryRowTitle) override;
    void DoRowLoaded(TOrviBizObjectSet *ASender, TOrviBizObject *ABizObject, TOrviDataRow *ADataRow) override;
    void DoValueChanged(TOrviBizObjectSet *ABizObjectSet, TOrviBizObject *ABizObject, TOrviBizField *AField) override;
    void DoBizObjectDblClick(TOrviBizObjectSet *ABizObjectSet, TOrviBizObject *ABizObject,
                             TOrviBizField *AField) override;
    void DoMenuPopup(TOrviBizObjectSet *ABizObjectSet, const QString &ATriggerGridName, QMenu *APopupMenu) override;
    void DoQueryRowPopupMenu(TOrviBizObjectSet *AQueryRowSet, QMenu &APopupMenu) override;
    TOrviClientEventAnalyser *GetClientEventAnalyser() override { return nullptr; }

    QToolBar *toolBarFunc;
    QWidget *pnlSortTree;
    QSplitter *splitterMain;
    QWidget *pnlClient;
    TOrviDataGrid *gridListValue;
    QSplitter *splitterSelected;
    QWidget *pnlSelected;
    QPushButton *btnUp;
    QPushButton *btnDown;
    QPushButton *btnDel;
    QLabel *lblSelectedHint;
    TVornDataGrid *gridSelected;
    QToolBar *toolBarPage;
    QLabel *lblRecCount1;
    QLabel *lblPageCount;
    QAction *btnShowType;
    QAction *btnSelectAll;
    QAction *btnInverseSelect;
    QAction *sepratorSelect;
    QAction *btnFirstPage;
    QAction *btnPrePage;
    QAction *btnNextPage;
    QAction *btnEndPage;
    QComboBox *comboPageIndex;
    QComboBox *comboPageSize;
    QLabel *lblCurRecCount;
    QWidget *pnlBottom;
    QLabel *lblStatInfo;
    QPushButton *btnOK;
    QPushButton *btnCancel;
    QAction *actResetCol;

protected:
    // Raises EOrviErrorInvokeMethodException: the dialog is no page.
    void InitBizView(TOrviStringResponse &AData, const plat::JsonPtr &AContent, const QString &ABookmark) override;
    void resizeEvent(QResizeEvent *AEvent) override;

    // Shows FSpec's table with ATableMap: the list built once, the rows,
    // the page's record count.
    void ShowResult(TOrviTableMap &ATableMap, TOrviDataTable &ADataTable);
    // Single-select mode hides select-all and invert and moves the page's
    // record count to the bottom panel.
    void LayOutSelectMode();
    // The selected panel, shown in multi-select mode, its columns from a
    // copy of the table map taken before the list adds its check box.
    void SetupSelectedPanel(const TOrviTableMap &ATableMap);
    // A hidden paging bar leaves a top margin of 3 above the list.
    void ShowPageBar(bool AVisible);
    // The category tree; here it stays hidden.
    virtual void SetupSortTree();
    // Appends ADataRow of ADataTable to gridSelected.
    void AppendSelected(TOrviDataTable &ADataTable, TOrviDataRow &ADataRow);
    TOrviDataRow *SelectedDataRow(int AGridRow) const;

    bool FMultiSelect = false;
    TOrviBizField *FQueryRowSelectBoxField = nullptr;
    TOrviBizField *FSelelctBoxField = nullptr;
    std::unique_ptr<TOrviListSelectFiller> FListFiller;
    // The columns of gridSelected.
    std::unique_ptr<TOrviTableMap> FSelectedTableMap;
    TOrviListSelectSpecResult *FSpec = nullptr;
    TOrviListSelectSpecQueryHelper *FQueryHelper = nullptr;
    TOrviListSelectQueryInfo *FQueryInfo = nullptr;
    std::unique_ptr<TOrviUpdateController> FUpdateCtrl;
    std::unique_ptr<TOrviPageInfoTBXToolBarControl> FPageInfoToolBarControl;
    std::unique_ptr<TOrviSortTreeViewHelper> FSortTreeHelper;

private:
    void CreateControls();
    QWidget *CreateSelectedPanel();
    void CreatePageToolBar();
    QWidget *CreateBottomPanel();
    void BindPageInfoControl();
    void ShowCheckBoxColumn();
    void QueryRowSelectChanged(bool AValue);
    void SetRecordsSelected(bool AValue);
    void ShowStatInfo(TGxCustomGrid &AGrid);
    void SelectedColMoved(int AFrom, int ATo);
    void RunQueryAgain();

    // The body used when there is none: no page info, no filters.
    std::unique_ptr<TOrviListSelectQueryInfo> FOwnQueryInfo;
    std::unique_ptr<TOrviPageInfo> FIdlePageInfo;
    std::unordered_map<const TOrviBizObject *, TOrviDataRow *> FRecordRows;
    // The query row's check box as last applied to the page.
    bool FQueryRowSelected = false;
    bool FHasBuiltList = false;
};
