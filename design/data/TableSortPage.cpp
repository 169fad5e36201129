/*
 * Lets the user edit a table's sort items in a grid and choose its three tree fields in combo
 * boxes. ShowTable must come first, because the later steps dereference FTable; it goes on to
 * FieldsChanged, which rebuilds FFieldItems and refills the grid and the combos from the table.
 * User edits travel back through FHost.Guarded into SortCellChanged or TreeFieldChosen, which
 * write to the table and mark the owner changed. Grid and combos share FFieldItems, where item 0
 * is the empty one and item n stands for field n - 1.
 */
#include "TableSortPage.h"

#include "DataDesignControls_p.h"
#include "GxCell.h"
#include "OrviBizPageServiceView.h"
#include "OrviFieldMap.h"
#include "OrviGridHelper.h"
#include "OrviGridController.h"
#include "OrviTableIndex.h"
#include "OrviTableMap.h"
#include "OrviTableMapHelper.h"
#include "OrviUpdateScope.h"
#include "WidgetKit.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

namespace TableSortPageP {

constexpr int SortFieldCol = 1;
constexpr int SortOrderCol = 2;

// Both the drop-down items and the stored meaning of a cell: IsDesc is read back by comparing the
// text with DescendingCaption, and any other text counts as ascending.
const QString AscendingCaption = QStringLiteral("升序");
const QString DescendingCaption = QStringLiteral("降序");

} // namespace TableSortPageP

using namespace TableSortPageP;

TTableSortPage::TTableSortPage(TableMapPages::TPageHost AHost, QTabWidget &APages)
    : QWidget(&APages), FHost(std::move(AHost))
{
    setObjectName(QStringLiteral("tsTreeSort"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    lblSort = new QLabel(QStringLiteral("总表中,将按以下字段进行排序:"), this);
    layout->addWidget(lblSort);
    CreateSortGrid();
    layout->addWidget(gridFieldSort, 1);
    auto *tree = new QGroupBox(QStringLiteral("(自我繁殖)树型显示控制:"), this);
    tree->setObjectName(QStringLiteral("gbTree"));
    // AddTreeCombo casts this box's layout to QFormLayout, so it has to be installed before the
    // first combo is added.
    new QFormLayout(tree);
    cbbTreeKeyField = AddTreeCombo(*tree, "cbbTreeKeyField", QStringLiteral("节点数据项:"), TTreeLink::Key);
    cbbTreeParentKeyField =
        AddTreeCombo(*tree, "cbbTreeParentKeyField", QStringLiteral("父节点数据项:"), TTreeLink::ParentKey);
    cbbTreeColumnField = AddTreeCombo(*tree, "cbbTreeColumnField", QStringLiteral("树显示列数据项:"), TTreeLink::Column);
    layout->addWidget(tree);
    APages.addTab(this, QStringLiteral("树形及排序"));
}

// Defined here because the header only forward-declares the controller that FSortCtrller owns, and
// deleting it needs the complete type.
TTableSortPage::~TTableSortPage() = default;

void TTableSortPage::CreateSortGrid()
{
    gridFieldSort = new TVornDataGrid(this);
    gridFieldSort->setObjectName(QStringLiteral("gridFieldSort"));
    TVornDataGrid &grid = *gridFieldSort;
    grid.SetShowDefaultPopupMenu(false);
    grid.SetShowHeaderMenu(false);
    grid.SetColCount(SortOrderCol + 1);
    grid.SetRowCount(1);
    TGridBaseImp::SetGridPasteValueMode(grid);
    DataDesignControls::AddColumn(grid, SortFieldCol, QStringLiteral("数据项"), 140, cellDropDownList);
    DataDesignControls::AddColumn(grid, SortOrderCol, QStringLiteral("排序"), 70, cellDropDownList);
    grid.Columns(SortOrderCol).CellItems() = QStringList{AscendingCaption, DescendingCaption};
    FSortCtrller = std::make_unique<TOrviGridController<TOrviFieldSortItem>>(gridFieldSort, true);
    FSortCtrller->OnUpdateRowData = [this](int ARow, TOrviFieldSortItem *AItem) { WriteSortRow(ARow, *AItem); };
    FSortCtrller->OnChanged = [this] { FHost.Owner.SetIsChagned(true); };
    FSortCtrller->AutoGridGetColorWithBind(true);
    // The field items are handed out when the grid asks for them, so a renamed or added field
    // shows up without setting the column again.
    grid.OnCellGetComboItems = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t, QStringList &AItems) {
        if (ACol == SortFieldCol)
            AItems = FFieldItems;
    };
    grid.OnCellValueChanged2 = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) {
        FHost.Guarded([this, ACol, ARow] { SortCellChanged(ACol, ARow); });
    };
}

QComboBox *TTableSortPage::AddTreeCombo(QWidget &AParent, const char *AName, const QString &ALabel, TTreeLink ALink)
{
    auto *combo = WidgetKit::Named<QComboBox>(AParent, AName);
    static_cast<QFormLayout *>(AParent.layout())->addRow(ALabel, combo);
    // activated comes only from a user's choice, so the setCurrentIndex calls in FieldsChanged do
    // not write back into the table.
    connect(combo, &QComboBox::activated, this,
            [this, ALink](int AIndex) { FHost.Guarded([this, ALink, AIndex] { TreeFieldChosen(ALink, AIndex); }); });
    return combo;
}

void TTableSortPage::ShowTable(TOrviTableMap &ATable)
{
    FTable = &ATable;
    FieldsChanged();
}

void TTableSortPage::FieldsChanged()
{
    const TOrviUpdateScope update(FHost.Owner);
    // Has to be filled before the controller writes rows, as WriteSortRow looks its captions up in
    // this list.
    TOrviTableMapHelper::GetFieldList(*FTable, FFieldItems, true);
    FTable->AdjustFieldSortList();
    // The controller only borrows the items; they stay owned by the table's FieldSortManager.
    FSortCtrller->InitObjManager(TableMapPages::Borrowed<TOrviFieldSortItem>(FTable->FieldSortManager()));
    FSortCtrller->UpdateGrid();
    // The last row is the empty one for the next item. It has no bound item, so its order is
    // preset here and not by WriteSortRow.
    gridFieldSort->GetCells(SortOrderCol, gridFieldSort->RowCount() - 1).SetAsString(AscendingCaption);
    const std::pair<QComboBox *, const TOrviField *> trees[] = {{cbbTreeKeyField, FTable->TreeKeyField},
                                                               {cbbTreeParentKeyField, FTable->TreeParentKeyField},
                                                               {cbbTreeColumnField, FTable->TreeColumnField}};
    for (const auto &[combo, field] : trees) {
        combo->clear();
        combo->addItems(FFieldItems);
        // The + 1 skips the empty item: a field at position 2 selects item 3, and -1 for no field
        // selects item 0.
        combo->setCurrentIndex(FTable->IndexOf(field) + 1);
    }
}

void TTableSortPage::WriteSortRow(int ARow, const TOrviFieldSortItem &AItem)
{
    gridFieldSort->GetCells(SortFieldCol, ARow).SetAsString(FFieldItems.value(FTable->IndexOf(AItem.FieldMap) + 1));
    gridFieldSort->GetCells(SortOrderCol, ARow).SetAsString(AItem.IsDesc ? DescendingCaption : AscendingCaption);
}

void TTableSortPage::AppendEmptyRow()
{
    const TOrviUpdateScope update(FHost.Owner);
    TVornDataGrid &grid = *gridFieldSort;
    grid.SetRowCount(grid.RowCount() + 1);
    grid.GetCells(SortOrderCol, grid.RowCount() - 1).SetAsString(AscendingCaption);
}

void TTableSortPage::SortCellChanged(int ACol, int ARow)
{
    if (ACol == SortFieldCol) {
        SortFieldChosen(ARow);
    } else if (TOrviFieldSortItem *item = FSortCtrller->FindBindData(ARow); item && ACol == SortOrderCol) {
        // An order chosen in a row without an item stays in the cell alone; SortFieldChosen reads
        // it from there once a field is picked.
        item->IsDesc = gridFieldSort->GetCells(SortOrderCol, ARow).GetAsString() == DescendingCaption;
        FHost.Owner.SetIsChagned(true);
    }
    // Using the last row uses up the spare one, so another is added below it.
    if (ARow == gridFieldSort->RowCount() - 1)
        AppendEmptyRow();
}

void TTableSortPage::SortFieldChosen(int ARow)
{
    // A text that is not in the list gives -1, which FieldOfItem answers with no field, just as
    // for the empty item 0.
    TOrviFieldMap *field = FieldOfItem(int(FFieldItems.indexOf(gridFieldSort->GetCells(SortFieldCol, ARow).GetAsString())));
    TOrviFieldSortItem *item = FSortCtrller->FindBindData(ARow);
    if (!item && !field)
        return;
    if (!field) {
        // Choosing the empty item in a bound row deletes its sort item.
        FSortCtrller->RemoveRowData(ARow);
    } else if (item) {
        item->FieldMap = field;
    } else {
        auto created = std::make_unique<TOrviFieldSortItem>();
        created->FieldMap = field;
        created->IsDesc = gridFieldSort->GetCells(SortOrderCol, ARow).GetAsString() == DescendingCaption;
        // The table's manager takes ownership; the row is bound to the pointer that Add returns.
        FSortCtrller->BindObjItem(ARow, FTable->FieldSortManager().Add(std::move(created)));
    }
    FHost.Owner.SetIsChagned(true);
}

TOrviFieldMap *TTableSortPage::FieldOfItem(int AIndex) const
{
    // With 5 fields, items 1 to 5 give Items(0) to Items(4), while -1, 0 and 6 give none.
    return AIndex > 0 && AIndex <= FTable->Count() ? FTable->Items(AIndex - 1) : nullptr;
}

void TTableSortPage::TreeFieldChosen(TTreeLink ALink, int AIndex)
{
    // The empty item yields null here, which clears the chosen link.
    TOrviFieldMap *field = FieldOfItem(AIndex);
    switch (ALink) {
    case TTreeLink::Key: FTable->TreeKeyField = field; break;
    case TTreeLink::ParentKey: FTable->TreeParentKeyField = field; break;
    case TTreeLink::Column: FTable->TreeColumnField = field; break;
    }
    FHost.Owner.SetIsChagned(true);
}
