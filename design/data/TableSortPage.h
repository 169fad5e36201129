#pragma once
// The "树形及排序" page of the table map editor: the order in which lists
// sort the working copy's rows (gridFieldSort, one row per sort item, bound
// through the generic list controller, and an empty row below them for the
// next item), and the three fields that show a self-referencing table as a
// tree. Fields are offered by caption in table order after an empty item.
// Edits go straight into the copy and mark the editor changed. Main thread
// only.

#include "TableMapPages_p.h"

#include <QtWidgets/QWidget>

#include <memory>

class QComboBox;
class QLabel;
class QTabWidget;
class TOrviFieldMap;
class TOrviFieldSortItem;
class TOrviTableMap;
class TVornDataGrid;
template <class T> class TOrviGridController;

class TTableSortPage : public QWidget
{
    Q_OBJECT
public:
    // Adds itself to APages.
    TTableSortPage(TableMapPages::TPageHost AHost, QTabWidget &APages);
    ~TTableSortPage() override;

    // Shows the copy's sort order and tree fields (borrowed).
    void ShowTable(TOrviTableMap &ATable);
    // After fields were added, deleted, renamed or moved: the items, the
    // rows and the tree choices again.
    void FieldsChanged();

private:
    // One of the tree links of the table.
    enum class TTreeLink { Key, ParentKey, Column };

    void CreateSortGrid();
    QComboBox *AddTreeCombo(QWidget &AParent, const char *AName, const QString &ALabel, TTreeLink ALink);
    void WriteSortRow(int ARow, const TOrviFieldSortItem &AItem);
    void AppendEmptyRow();
    void SortCellChanged(int ACol, int ARow);
    void SortFieldChosen(int ARow);
    void TreeFieldChosen(TTreeLink ALink, int AIndex);
    // The field of a drop-down item (none for the empty item).
    TOrviFieldMap *FieldOfItem(int AIndex) const;

    TableMapPages::TPageHost FHost;
    TOrviTableMap *FTable = nullptr;
    QStringList FFieldItems;
    std::unique_ptr<TOrviGridController<TOrviFieldSortItem>> FSortCtrller;

    QLabel *lblSort = nullptr;
    TVornDataGrid *gridFieldSort = nullptr;
    QComboBox *cbbTreeKeyField = nullptr;
    QComboBox *cbbTreeParentKeyField = nullptr;
    QComboBox *cbbTreeColumnField = nullptr;
};
