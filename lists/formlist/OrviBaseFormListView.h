#pragma once
// The base of the pages that list a template's records in a list grid
// (the form list, the file list, the list views of selection dialogs). On
// top of the data-grid list view it loads a data table as flat rows or as
// a tree by parent key, sorts on the server through the query body's sort
// list (one key, from the last header click) and keeps the columns' sort
// marks in step with that list after every load, runs the query row
// through a controller whose filters live in the query body, shows the
// current row's pictures in the thumbnail panel and names the selected
// row's parent "父表单" in the formulas of a tree list.
//
// The grid is set up once per table map (LoadBizTable); the views clear
// HasLoadBizTable whenever the table map may have changed. The sort keys
// and the query-row filters are bound again to the new columns each time
// the grid is set up, so that no key or filter points at a column that went
// with the old grid. Main thread only.

#include "OrviDataGridListView.h"

#include <memory>

class QMenu;
class TOrviBaseFilerView;
class TOrviDataRow;
class TOrviFormlistQueryRowController;
class TOrviListFillerImageShowHelper;
class TOrviQueryInfo;
class TOrviSortInfoManager;
class TOrviThumbnailConfig;

class TOrviBaseFormListView : public TOrviDataGridListView
{
    Q_OBJECT
public:
    explicit TOrviBaseFormListView(QWidget *AOwner = nullptr);
    ~TOrviBaseFormListView() override;

    // Sets the grid up for the table map unless it is already.
    void LoadBizTable(TOrviTableMap &ATableMap);
    // None without query row or before the grid was set up.
    TOrviBaseFilerView *GetQueryRowFilterView();
    TOrviFormlistQueryRowController *QueryRowController() const { return FQueryRowController.get(); }
    TOrviSortInfoManager &GetSortInfoManager();
    // None before the first current row.
    TOrviListFillerImageShowHelper *ImageShowHelper() const { return FImageShowHelper.get(); }
    // The helper is made once and builds its panels.
    void InitImageShowHelper();
    // The row's pictures; none hides the panels.
    void ShowCurRowImage(TOrviBizObject *ABizObject);
    // The column items of the list menus, over the list grid: the selected
    // columns hidden (a tree grid keeps its tree column), and the column
    // settings dialog.
    void HideSelectedColumns();
    void SetColumnsVisible();

    // The hooks of the list pages.
    virtual TOrviQueryInfo &GetQueryInfo() = 0;
    virtual QWidget *GetThumbnailParent() = 0;
    // The rows form a tree by parent key.
    virtual bool IsTreeList() { return false; }
    // Every row the loader made or updated.
    virtual void DoRowLoaded(TOrviBizObjectSet *ASender, TOrviBizObject *ABizObject, TOrviDataRow *ADataRow)
    {
        (void)ASender, (void)ABizObject, (void)ADataRow;
    }
    // The query row's filter changed; here the list reloads.
    virtual void ExecuteQueryRowFilter() { RefreshDataList(); }
    virtual void DoQueryRowPopupMenu(TOrviBizObjectSet *AQueryRowSet, QMenu &APopupMenu)
    {
        (void)AQueryRowSet, (void)APopupMenu;
    }
    // The picture columns of the data list, in column order.
    virtual void DoLoadThumbnailConfig(TOrviThumbnailConfig &AConfig);

    // The data-grid list view's hooks.
    void DoBareLoadDataList(TOrviDataTable &ADataTable) override;
    // Every column ascending, then the sort keys from the last to the
    // first on the column of their stored caption; a key without its
    // column leaves the list.
    void UpdateSortInfo() override;
    // Also the query row's controller, made once, with the filters of the
    // query body; and the sort keys bound to the new columns.
    void InitBizTableManager(TGxCustomDataGrid &AGrid, const QString &ATemplateName, TOrviTableMap &ATableMap,
                             bool IsHasQueryRow, const QString &AQueryRowTitle) override;
    // A tree sorts in the grid; a flat list reloads from the server sorted
    // by that one column.
    void DoSortList(TOrviBizObjectSet *ABizObjectSet, TOrviBizField *ASortField, bool IsDesc,
                    bool &IsHandle) override;
    // A tree list also has "父表单", the selected row's parent.
    void RegisterSelfFormName(TOrviScriptEngine &AEngine) override;
    void DoRowSelected(TOrviBizObject *ABizObject) override;
    // The query-row filters keep their fields' names and captions.
    void DoResetListHabit() override;
    // Both go to the list's event analyser, as shortcuts do.
    void ClipboardAction(IOrviClipboardCtrl &AClipboardCtrl, const QString &AClipboardData) override;
    void DeviceEventAction(IOrviDeviceProxy &ADevice, const QString &AEventData) override;

private:
    void InitQueryRowController();

    std::unique_ptr<TOrviListFillerImageShowHelper> FImageShowHelper;
    std::unique_ptr<TOrviSelectParentBizRowProxy> FSelectParentBizRowProxy;
    std::unique_ptr<TOrviFormlistQueryRowController> FQueryRowController;
};
