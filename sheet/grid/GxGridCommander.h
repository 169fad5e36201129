#pragma once
// The command helper behind the data grid's built-in popup menu: each
// action takes the menu item that was clicked. The tree grid's commander
// overrides the virtual ones.

#include <cstdint>

class QAction;
class QMenu;
class TGxCustomDataGrid;

class TGxGridCommander
{
public:
    explicit TGxGridCommander(TGxCustomDataGrid &AGrid) : FGrid(AGrid) {}
    virtual ~TGxGridCommander() = default;
    TGxGridCommander(const TGxGridCommander &) = delete;
    TGxGridCommander &operator=(const TGxGridCommander &) = delete;

    virtual TGxCustomDataGrid &GetGrid() const { return FGrid; }
    // The built-in menu's items, in their fixed order.
    void FillPopupMenu();

    // Shows or hides the column of the item's tag; the check mark follows.
    virtual void ToggleColVisible(QAction *ASender);
    virtual void InsertRow(QAction *ASender);
    virtual void DeleteRow(QAction *ASender);
    virtual void InsertCol(QAction *ASender);
    virtual void DeleteCol(QAction *ASender);
    // Rebuilds the item's submenu: one checkable child per grid column.
    virtual void ShowCol(QAction *ASender);
    virtual void HideCurrentCol(QAction *ASender);
    // The item's check mark, toggled by the menu: checked freezes the rows
    // and columns above and left of the current cell; unchecked goes back
    // to the header counts.
    virtual void LockColRow(QAction *ASender);
    void MergeSelection(QAction *ASender);
    void UnMergeSelection(QAction *ASender);
    void Cut(QAction *ASender);
    void Copy(QAction *ASender);
    void Paste(QAction *ASender);
    // The copied cells inserted at the selection, pasted normally.
    void InsertCopy(QAction *ASender);
    // The clipboard's named formats offered in the selective-paste dialog.
    void SelectivePaste(QAction *ASender);

private:
    TGxCustomDataGrid &FGrid;
};
