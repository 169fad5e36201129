#pragma once
// What shows a pivot: the pivot grid with its computation controller, the
// current configuration and the configuration panel, docked right of the
// grid in a splitter (270 wide) or floating as the stay-on-top tool window
// "透视表配置". The panel never closes on request. Every change the panel
// reports recomputes the pivot at column 1, row 0.
//
// The helper owns the configuration and the controller; the grid, its
// splitter and a docked or floating panel are widgets of the panel the
// grid was made in. Main thread only.

#include <QtCore/QPointer>

#include <memory>
#include <vector>

class IOrviDataTable;
class QMenu;
class QSplitter;
class QString;
class QWidget;
class TOrviField;
class TOrviPivotTableConfig;
class TOrviPivotTableControler;
class TPivotTableConfigView;
class TVornDataGrid;

class TOrviPivotTableShowHelper
{
public:
    TOrviPivotTableShowHelper();
    virtual ~TOrviPivotTableShowHelper();
    TOrviPivotTableShowHelper(const TOrviPivotTableShowHelper &) = delete;
    TOrviPivotTableShowHelper &operator=(const TOrviPivotTableShowHelper &) = delete;

    TVornDataGrid *PivotTableGrid() const { return FPivotTableGrid; }
    TOrviPivotTableControler *PivotTableControler() const { return FPivotTableControler.get(); }
    TOrviPivotTableConfig &PivotTableConfig() const { return *FPivotTableConfig; }
    TPivotTableConfigView *PivotTableConfigView() const;
    QMenu *PopupMenu() const { return FPopupMenu.get(); }

    virtual void RefreshPivotTableGridData();
    // The panel takes the fields and the current configuration.
    void UpdatePrvotConfigView(const std::vector<TOrviField *> &AFieldList);
    // A right-button release on the grid: the menu, emptied and filled by
    // DoPopupMenu, shows when it holds an item.
    void GridMouseUp(int X, int Y);

protected:
    virtual void DoPopupMenu(QMenu &AMenu);
    // Floating: a window of its own; docked: right of the grid.
    virtual void CreateConfigView(QWidget &AOwner, bool IsFloating);
    virtual void DoConfigChanged(TOrviPivotTableConfig &AConfig);
    virtual void CreatePivotTableConfig();
    virtual void DoSysConfigChanged(const QString &ASysConfig);
    // A grid filling a splitter in APanel, and its controller over ADataSrc.
    void CreateGridAndControler(QWidget &APanel, IOrviDataTable &ADataSrc);

private:
    std::unique_ptr<QMenu> FPopupMenu;
    TVornDataGrid *FPivotTableGrid = nullptr;
    QSplitter *FSplitter = nullptr;
    std::unique_ptr<TOrviPivotTableControler> FPivotTableControler;
    std::unique_ptr<TOrviPivotTableConfig> FPivotTableConfig;
    QPointer<TPivotTableConfigView> FPivotTableConfigView;
};
