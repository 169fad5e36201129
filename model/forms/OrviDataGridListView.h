#pragma once
// The business view of lists of forms and data rows: it owns a form-list
// table manager (the data list and the query row on the list's grid) and
// turns the data list's events into overridable hooks. The concrete lists
// decide how data is fetched and filled, which popup entries exist and what
// a double-click does; this class fixes the hooks and the order in which
// they run: InitBizTableManager once per template, then UpdateListView for
// every load.
//
// A double-click on a record reaches DoBizObjectDblClick after the grid
// finished its mouse handling, through the view's posted calls; the posted
// call watches the record and remembers the load it came from, so a record
// freed or reloaded meanwhile is dropped. Column width changes save the
// user's list habit once per 200 ms. Main thread only.

#include "OrviBizTableSelectFunc.h"
#include "OrviBizView.h"
#include "OrviScriptObject.h"
#include "OrviUserFormListHabit.h"
#include "VclKeys.h"

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <memory>

class IOrviBizObjectSetRender;
class QAction;
class QMenu;
class QTimer;
class TGxCustomDataGrid;
class TGxCustomGrid;
class TOrviBizColGridMapItem;
class TOrviBizField;
class TOrviBizObject;
class TOrviBizObjectSet;
class TOrviClientEventAnalyser;
class TOrviDataGridListView;
class TOrviDataTable;
class TOrviFormImageCellHelper;
class TOrviFormListBizTableManager;
class TOrviScriptEngine;
class TOrviTableMap;
class TOrviUpdateController;
class TOrviVertExBizTable;

// What the list procedures of the client logic switch: the renderings of
// the view's list by name.
class IOrviListRender
{
public:
    virtual ~IOrviListRender() = default;
    virtual void ToggleRender(const QString &ARenderName, const QString &AParam, bool IsNegateToDef) = 0;
    virtual QString GetCurrRenderName() = 0;
};

// "本表单" of a list view: reads come from the record selected at the time
// of reading; a null value when none is.
class TOrviSelectBizRowProxy : public TOrviScriptObject
{
public:
    explicit TOrviSelectBizRowProxy(TOrviDataGridListView &AOwner) : FOwner(AOwner) {}

    virtual TOrviBizObject *GetTargetBizObject();
    void GetPropValue(const QString &APropCaption, TGxFormulaValue &AResult) override;

protected:
    TOrviDataGridListView &FOwner;
};

// The parent record of the selected one; none at top level.
class TOrviSelectParentBizRowProxy : public TOrviSelectBizRowProxy
{
public:
    using TOrviSelectBizRowProxy::TOrviSelectBizRowProxy;

    TOrviBizObject *GetTargetBizObject() override;
};

class TOrviDataGridListView : public TOrviBizView, public IOrviListRender, public IOrviBizTableSelectFunc
{
    Q_OBJECT
public:
    explicit TOrviDataGridListView(QWidget *AOwner = nullptr);
    ~TOrviDataGridListView() override;

    // Shows a freshly loaded data table (status texts, the frozen query
    // row, sort marks, selection, rendering); a failure closes the view's
    // update bracket, clears the status and passes on.
    void UpdateListView(TOrviDataTable &ADataTable);
    // The manager's data list; none before InitBizTableManager.
    TOrviVertExBizTable *GetDataListSet() const;
    TOrviFormListBizTableManager *BizTableManager() const { return FBizTableManager.get(); }
    bool HasLoadBizTable() const { return FHasLoadBizTable; }
    void SetHasLoadBizTable(bool AValue) { FHasLoadBizTable = AValue; }
    TOrviBizObjectSet *GetMainBizObjectSet() override;
    TOrviBizObjectSet *ActiveBizObjectSet() override;

    // Raise EOrviException "总表暂时不支持获取表单数据" / "总表暂时不支持更新表单数据操作".
    bool GetFormData(const QString &AContentType, plat::JsonPtr &AFormData) override;
    void UpdateFormData(const QString &AContentType, const plat::JsonPtr &AUpdateFormData) override;
    // The view's context, "本表单" registered in its engine.
    TspRef<IOrviCodeBlockContext> CreateExceuteContext(const TOrviEventArgs *AEventArgs) override;
    void ShortCutAction(TOrviShortCut &AShortCut) override;
    // The data list to the file the user chooses (the template's name
    // proposed); the query row stays out of the file and shows again also
    // when writing fails. The CSV flag plays no part.
    void SaveToExcel(bool IsCSV, const TspRef<IOrviExportExcelContentParams> &AExcelContentParam) override;
    // Forgets the user's column habit of the list and reloads it; no habit
    // is saved meanwhile.
    void ResetListHabit();
    // Owned by the menu; "-" makes a separator when there is no action.
    static QAction *AddPopupMenuItem(QMenu &APopupMenu, const QString &ACaption, std::function<void()> AOnClick);
    static QAction *AddPopupMenuAction(QMenu &APopupMenu, const QString &ACaption, QAction *AAction);
    // A row beyond the grid's last becomes the last; the grid's current row
    // becomes ARow.
    void SetCurRowClipped(std::int32_t &ARow);
    // The pivot rendering, or back to the grid when it shows.
    void ShowPivotTable();

    // IOrviListRender.
    void ToggleRender(const QString &ARenderName, const QString &AParam, bool IsNegateToDef) override;
    QString GetCurrRenderName() override;
    // IOrviBizTableSelectFunc: the data list's selected record, whatever
    // the name.
    TOrviBizObject *GetSelectBizObject(const QString &ABizClassName) override;
    TOrviBizObject *GetSelect();

    // The hooks, with what this class does.
    virtual bool IsGridLoadedStyle() { return false; }
    virtual TOrviFormListHabitType GetListHabitType() { return fhtFormList; }
    virtual TGxCustomDataGrid *GetListGrid() = 0;
    virtual void DoBareLoadDataList(TOrviDataTable &ADataTable) = 0;
    virtual bool IsQueryRowEnabled() { return true; }
    virtual void UpdatePageInfoCtrl() {}
    virtual void UpdateSortInfo() {}
    virtual void ShowListStatus(const QString &AMsg, bool IsHide) { (void)AMsg, (void)IsHide; }
    // Another rendering than the grid's follows the data.
    virtual void UpdateRender();
    // Builds the manager and the data list for the template.
    virtual void InitBizTableManager(TGxCustomDataGrid &AGrid, const QString &ATemplateName, TOrviTableMap &ATableMap,
                                     bool IsHasQueryRow, const QString &AQueryRowTitle);
    virtual void DoInitDataListSetField(TOrviBizObjectSet *ABizObjectSet) { (void)ABizObjectSet; }
    virtual void DoOuterMouseUp(TGxCustomGrid *AGrid, Qt::MouseButton AButton, plat::TShiftState AShift, int X,
                                int Y)
    {
        (void)AGrid, (void)AButton, (void)AShift, (void)X, (void)Y;
    }
    virtual void ResetRowSelected() { DoRowSelected(nullptr); }
    virtual void DoBizObjectHook(TOrviBizObjectSet *ABizObjectSet, TOrviBizObject *ABizObject);
    // After the grid finished the mouse event of the double-click.
    virtual void DoBizObjectDblClick(TOrviBizObjectSet *ABizObjectSet, TOrviBizObject *ABizObject,
                                     TOrviBizField *AField)
    {
        (void)ABizObjectSet, (void)ABizObject, (void)AField;
    }
    virtual void DoScrollToEnd(TOrviBizObjectSet *ASender) { (void)ASender; }
    virtual void DoSortList(TOrviBizObjectSet *ABizObjectSet, TOrviBizField *ASortField, bool IsDesc, bool &IsHandle)
    {
        (void)ABizObjectSet, (void)ASortField, (void)IsDesc, (void)IsHandle;
    }
    virtual void DoValueChanged(TOrviBizObjectSet *ABizObjectSet, TOrviBizObject *ABizObject, TOrviBizField *AField)
    {
        (void)ABizObjectSet, (void)ABizObject, (void)AField;
    }
    virtual void DoMenuPopup(TOrviBizObjectSet *ABizObjectSet, const QString &ATriggerGridName, QMenu *APopupMenu)
    {
        (void)ABizObjectSet, (void)ATriggerGridName, (void)APopupMenu;
    }
    virtual void DoBizColMoved(TOrviBizObjectSet *ABizObjectSet, TOrviBizColGridMapItem *ABizCol);
    virtual void RegisterSelfFormName(TOrviScriptEngine &AEngine);
    // None: no record is selected.
    virtual void DoRowSelected(TOrviBizObject *ABizObject) { (void)ABizObject; }
    virtual void RefreshDataList() {}
    virtual void DoListViewUpdated() {}
    virtual void DoBeforeToggleRender(IOrviBizObjectSetRender *ACurrRender, const QString &AToggleToRenderName);
    // The new rendering takes the form's toolbar.
    virtual void PublishToolBarManager(IOrviBizObjectSetRender *ARender);
    // Raises EOrviDevMethodNoImpException with "GetClientEventAnalyser".
    virtual TOrviClientEventAnalyser *GetClientEventAnalyser();
    virtual bool IsNonListRender();
    virtual void UpdateToolBar() {}
    // Never raises: a failed save is logged.
    virtual void SaveListHabit();
    virtual void DoResetListHabit() {}
    // The current cell leaves fixed, hidden and missing rows and columns.
    virtual void EnsureCurCellVisible();

private:
    class TOrviBizObjectWatch;

    void BindDataList();
    void ExportDataList(TOrviVertExBizTable &AList, const QString &AFileName,
                        IOrviExportExcelContentParams *AExcelContentParam);
    void PostBizObjectDblClick(TOrviBizObject *ABizObject, TOrviBizField *AField);
    void ColWidthChanged();

    std::unique_ptr<TOrviSelectBizRowProxy> FSelectBizObjectProxy;
    std::unique_ptr<TOrviUpdateController> FListUserHabitCtrl;
    bool FHasLoadBizTable = false;
    std::unique_ptr<TOrviFormListBizTableManager> FBizTableManager;
    std::unique_ptr<TOrviFormImageCellHelper> FImageHelper;
    std::unique_ptr<QTimer> FColWidthSaveTimer;
    // Counts builds and loads; a posted double-click of an earlier one is
    // dropped.
    std::uint64_t FLoadGeneration = 0;
};
