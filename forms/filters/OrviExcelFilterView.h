#pragma once
// The drop-down of a filtered list column: sort buttons, "清除筛选", the
// typed "筛选" submenu that opens the custom dialog, and a check tree of the
// column's distinct values over the rows the other filters leave. The tree
// is filled off the main thread (TOrviFitlerItemValueTreeBuilder) and is
// initialising, ready with values, or ready but empty; a new opening, the
// view hiding or the view's end cancels a builder still running, without
// waiting for it. Main thread only.

#include "OrviFilterView.h"
#include "OrviFitlerItemValueTreeBuilder.h"

#include "spInterface.h"

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QMenu;
class QPushButton;
class QToolBar;
class TGxTreeNode;
class TOrviBizField;
class TOrviCaller;
class TOrviExcelFilterItem;
class TOrviExcelFilterManager;
class TOrviMultiBizObjectSet;
class TVornTreeView;

using TOrviGetBeforeFilterItemList = std::function<void(TOrviExcelFilterItem *AFilterItem,
                                                        std::vector<TOrviExcelFilterItem *> &ABeforeFilterItemList)>;
using TOrviListTableSortProc = std::function<void(TOrviBizField *AField, bool IsDesc)>;

class TExcelFilterView : public TOrviBaseFilerView
{
    Q_OBJECT
public:
    enum TTreeState : std::uint8_t { tsInitialising, tsReady };

    explicit TExcelFilterView(QWidget *AOwner = nullptr);
    ~TExcelFilterView() override;

    // Both borrowed.
    void InitParam(TOrviMultiBizObjectSet *AListTable, TOrviExcelFilterManager *AFilterManager);
    // The sort buttons show only with a procedure.
    void InitSortProc(TOrviListTableSortProc ASortProc);
    void UpdateSortBtnsVisible(bool AVisible);
    // Shows the item's menus and rebuilds the value tree; the item is an
    // excel filter item, borrowed.
    void UpdateFilterItem(TOrviFilterItem *AFilterItem) override;
    void UpdateFilerTree();
    // Hides the view and its dialog when they show AFilterItem, which is
    // about to go (null: any item).
    void ReleaseFilterItem(const TOrviFilterItem *AFilterItem);

    TOrviExcelFilterItem *CurFilterItem() const { return FFilterItem; }
    TOrviMultiBizObjectSet *ListTable() const { return FListTable; }
    TTreeState TreeState() const { return FTreeState; }
    TFilterView &CustomFilterView() const { return *FFilterView; }
    // The value node that stands for empty cells.
    static bool IsEmptyValueNode(const TGxTreeNode &ANode);

    TOrviGetBeforeFilterItemList OnGetBeforeFilterItemList;

    QToolBar *tbFilter;
    QAction *btnSortAsc;
    QAction *btnSortDesc;
    QAction *btnDeleteFilter;
    QAction *subItemCustomFilter;
    QMenu *mnuCustomFilter;
    TVornTreeView *tvCheck;
    QPushButton *btnOK;
    QPushButton *btnCancel;

protected:
    void hideEvent(QHideEvent *AEvent) override;

private:
    void CreateControls();
    void RefillCustomFilterMenu();
    void CancelBuilder();
    // The tree shows one message node and is initialising.
    void InitTreeView();
    void ShowValues(const TOrviFitlerItemValueTreeBuilder::TValues &AValues);
    TGxTreeNode *Root() const;
    // False, telling why, while the tree initialises or holds nothing.
    bool CheckFilterCell();
    void SaveFitlerItemValues();
    void UpdateOKEnabled();
    void DoOK();
    void DoDeleteFilter();
    void DoSort(bool IsDesc);

    TspRef<TOrviCaller> FTreeBuilderCaller;
    std::unique_ptr<TFilterView> FFilterView;
    TOrviMultiBizObjectSet *FListTable = nullptr;
    TOrviExcelFilterItem *FFilterItem = nullptr;
    TOrviExcelFilterManager *FFilterManager = nullptr;
    TOrviListTableSortProc FSortProc;
    TTreeState FTreeState = tsReady;
};
