/*
 * Adds an index tab to a table designer: the upper grid lists the table's indexes, the lower panel
 * the fields of the current one. ShowTable binds the page to a table, and from then on both grid
 * controllers work directly on its index list and on the field list of FCurTableIndex. ShowFields
 * switches that index, keeping pointer, panel and lower controller in step. User actions run
 * through FHost.Guarded, and changes are reported to the host's owner. The designer tells the page
 * about changed or removed fields and can have the indexes checked for repeated ones.
 */
#include "TableIndexPage.h"

#include "DataDesignControls_p.h"
#include "GxCell.h"
#include "GxGridStyle.h"
#include "OrviBizPageServiceView.h"
#include "OrviFieldMap.h"
#include "OrviGridController.h"
#include "OrviMessageLayer.h"
#include "OrviTableIndex.h"
#include "OrviTableMap.h"
#include "OrviUpdateScope.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace TableIndexPageP {

// These number the columns of two separate grids, which is why two of them are 1. Column 0 comes
// before the data columns, so AddGrid makes one column more than asked: 2 gives columns 0 to 2.
constexpr int IndexCaptionCol = 1;
constexpr int IndexTypeCol = 2;
constexpr int IndexFieldCol = 1;

// Both offered in the drop-down and compared with the cell text in IndexCellChanged, so the two
// uses must share one text.
const QString UniqueTypeCaption = QStringLiteral("唯一");

// Decides which fields the drop-down offers and, in FieldTypeChanged, which ones must leave the
// indexes: data fields qualify unless they are memo, image or file.
bool IsIndexable(const TOrviField &AField)
{
    const TOrviFieldType type = AField.FieldType();
    return AField.GetFieldKind() == lfkData && type != lftMemo && type != lftImage && type != lftFile;
}

// A data grid of one header row without the default menus.
TVornDataGrid *AddGrid(QWidget &AParent, const char *AName, int AColCount)
{
    auto *grid = new TVornDataGrid(&AParent);
    grid->setObjectName(QString::fromLatin1(AName));
    grid->SetShowDefaultPopupMenu(false);
    grid->SetShowHeaderMenu(false);
    grid->SetColCount(AColCount + 1);
    grid->SetRowCount(1);
    return grid;
}

} // namespace TableIndexPageP

using namespace TableIndexPageP;

// The callbacks set up for the index grid reach into the field controller, which CreateFieldPanel
// creates afterwards, so nothing may trigger them in between. Handlers that use FTable also need
// ShowTable to have been called.
TTableIndexPage::TTableIndexPage(TableMapPages::TPageHost AHost, QTabWidget &APages)
    : QWidget(&APages), FHost(std::move(AHost)), FPages(APages)
{
    setObjectName(QStringLiteral("tsTableIndex"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    tbrTableIndex = new QToolBar(this);
    tbrTableIndex->setObjectName(QStringLiteral("tbrTableIndex"));
    btnAddIndex = DataDesignControls::AddToolButton(*tbrTableIndex, "btnAddIndex", QStringLiteral("添加索引"));
    btnDelIndex = DataDesignControls::AddToolButton(*tbrTableIndex, "btnDelIndex", QStringLiteral("删除索引"));
    layout->addWidget(tbrTableIndex);
    CreateIndexGrid();
    layout->addWidget(gridTableIndex, 1);
    CreateFieldPanel();
    layout->addWidget(pnlTableIndexList, 1);
    APages.addTab(this, QStringLiteral("索引"));
}

TTableIndexPage::~TTableIndexPage() = default;

void TTableIndexPage::CreateIndexGrid()
{
    gridTableIndex = AddGrid(*this, "gridTableIndex", 2);
    TVornDataGrid &grid = *gridTableIndex;
    DataDesignControls::AddColumn(grid, IndexCaptionCol, QStringLiteral("索引名称"), 140, cellDefault);
    grid.Columns(IndexCaptionCol).Style().SetFormatString(QStringLiteral("@"));
    DataDesignControls::AddColumn(grid, IndexTypeCol, QStringLiteral("类型"), 70, cellDropDownList);
    // WriteIndexRow uses the index type as the position in this list, so the order must follow the
    // values of itNormal and itUnique.
    grid.Columns(IndexTypeCol).CellItems() = QStringList{QStringLiteral("常规"), UniqueTypeCaption};
    FTableIndexCtrller = std::make_unique<TOrviGridAppendController<TOrviTableIndex>>(gridTableIndex, false);
    FTableIndexCtrller->OnUpdateRowData = [this](int ARow, TOrviTableIndex *AIndex) { WriteIndexRow(ARow, *AIndex); };
    // Lets go of the field list before its index is deleted; otherwise the lower controller would
    // keep working on a list that is gone.
    FTableIndexCtrller->OnDeletingRowData = [this](int, TOrviTableIndex *AIndex) {
        if (AIndex == FCurTableIndex)
            ShowFields(nullptr);
    };
    FTableIndexCtrller->OnChanged = [this] { FHost.Owner.SetIsChagned(true); };
    grid.OnCellValueChanged2 = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) {
        FHost.Guarded([this, ACol, ARow] { IndexCellChanged(ACol, ARow); });
    };
    grid.SetOnCurrentChanged([this](TGxCustomGrid *, std::int32_t, std::int32_t ARow) {
        FHost.Guarded([this, ARow] { ShowIndexFields(ARow); });
    });
    connect(btnAddIndex, &QToolButton::clicked, this, [this] { FHost.Guarded([this] { AddIndex(); }); });
    connect(btnDelIndex, &QToolButton::clicked, this, [this] { FHost.Guarded([this] { DeleteIndex(); }); });
}

void TTableIndexPage::CreateFieldPanel()
{
    pnlTableIndexList = new QWidget(this);
    pnlTableIndexList->setObjectName(QStringLiteral("pnlTableIndexList"));
    auto *layout = new QVBoxLayout(pnlTableIndexList);
    layout->setContentsMargins(0, 0, 0, 0);
    lblIndexField = new QLabel(QStringLiteral("数据项: "), pnlTableIndexList);
    layout->addWidget(lblIndexField);
    tbrIndexField = new QToolBar(pnlTableIndexList);
    using DataDesignControls::AddToolButton;
    btnAddIndexField = AddToolButton(*tbrIndexField, "btnAddIndexField", QStringLiteral("添加"));
    btnIndexFieldUp = AddToolButton(*tbrIndexField, "btnIndexFieldUp", QStringLiteral("上移"));
    btnIndexFieldDown = AddToolButton(*tbrIndexField, "btnIndexFieldDown", QStringLiteral("下移"));
    btnDelIndexField = AddToolButton(*tbrIndexField, "btnDelIndexField", QStringLiteral("删除"));
    layout->addWidget(tbrIndexField);
    gridIndexField = AddGrid(*pnlTableIndexList, "gridIndexField", 1);
    DataDesignControls::AddColumn(*gridIndexField, IndexFieldCol, QStringLiteral("数据项"), 180, cellDropDownList);
    layout->addWidget(gridIndexField, 1);
    pnlTableIndexList->hide();
    FTableIndexFieldCtrller = std::make_unique<TOrviGridController<TOrviField>>(gridIndexField, true);
    FTableIndexFieldCtrller->OnUpdateRowData = [this](int ARow, TOrviField *AField) {
        WriteFieldRow(ARow, AField->Caption());
    };
    FTableIndexFieldCtrller->OnRemoveRowData = [this](int ARow) { WriteFieldRow(ARow, QString()); };
    FTableIndexFieldCtrller->OnChanged = [this] { FHost.Owner.SetIsChagned(true); };
    // The choices are worked out on each request, as they depend on the current index and on the
    // fields it already has.
    gridIndexField->OnCellGetComboItems = [this](TGxCustomGrid *, std::int32_t, std::int32_t, QStringList &AItems) {
        IndexFieldItems(AItems);
    };
    gridIndexField->OnCellValueChanged2 = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) {
        if (ACol == IndexFieldCol)
            FHost.Guarded([this, ARow] { IndexFieldChosen(ARow); });
    };
    // Actions are plain function pointers, so the lambdas below cannot capture anything and
    // receive the controller as an argument at the time of the click.
    const auto on = [this](QToolButton *AButton, void (*AAction)(TOrviGridController<TOrviField> &)) {
        connect(AButton, &QToolButton::clicked, this,
                [this, AAction] { FHost.Guarded([this, AAction] { AAction(*FTableIndexFieldCtrller); }); });
    };
    on(btnAddIndexField, [](TOrviGridController<TOrviField> &AFields) { AFields.AppendEmptyRow(); });
    on(btnIndexFieldUp, [](TOrviGridController<TOrviField> &AFields) { AFields.MoveUpSelectRow(); });
    on(btnIndexFieldDown, [](TOrviGridController<TOrviField> &AFields) { AFields.MoveDownSelectRow(); });
    on(btnDelIndexField, [](TOrviGridController<TOrviField> &AFields) { AFields.RemoveSelectRowData(true); });
}

// Releases just the field list of the current index and hides its panel; the index grid stays
// bound to the table.
void TTableIndexPage::DetachFields()
{
    ShowFields(nullptr);
}

// Keeps a pointer to the table and borrows its index list, so the table must outlive the binding.
// The fields are shown explicitly for the current row rather than left to a current-row event. A
// system table is bound as well, though its tab is hidden.
void TTableIndexPage::ShowTable(TOrviTableMap &ATable, bool IsSysTable)
{
    FTable = &ATable;
    FTableIndexCtrller->InitObjManager(TableMapPages::Borrowed<TOrviTableIndex>(ATable.TableIndexManager()),
                                       [this] { return FTable->TableIndexManager().AddObj(); });
    FTableIndexCtrller->UpdateGrid();
    ShowIndexFields(gridTableIndex->CurRow());
    const int tab = FPages.indexOf(this);
    // The page is left before its tab is hidden, so that the choice of the next page is not left
    // to the tab widget.
    if (IsSysTable && FPages.currentIndex() == tab)
        FPages.setCurrentIndex(0); // the properties page
    FPages.setTabVisible(tab, !IsSysTable);
}

void TTableIndexPage::WriteIndexRow(int ARow, const TOrviTableIndex &AIndex)
{
    const TOrviUpdateScope update(FHost.Owner);
    gridTableIndex->GetCells(IndexCaptionCol, ARow).SetAsString(AIndex.Caption);
    // A type without an entry in the list gives an empty cell, since value() returns an empty
    // string outside the range.
    gridTableIndex->GetCells(IndexTypeCol, ARow)
        .SetAsString(gridTableIndex->Columns(IndexTypeCol).CellItems().value(AIndex.IndexType));
}

void TTableIndexPage::IndexCellChanged(int ACol, int ARow)
{
    TOrviTableIndex *index = FTableIndexCtrller->FindBindData(ARow);
    if (!index)
        return;
    const QString text = gridTableIndex->GetCells(ACol, ARow).GetAsString();
    if (ACol == IndexCaptionCol)
        index->Caption = text;
    else if (ACol == IndexTypeCol)
        index->IndexType = text == UniqueTypeCaption ? itUnique : itNormal;
    FHost.Owner.SetIsChagned(true);
}

void TTableIndexPage::AddIndex()
{
    // The test is made before appending, so a table already holding MaxIndexCount indexes gets no
    // further one. The message spells the number out and must be changed together with the
    // constant.
    if (FTable->TableIndexManager().Count() >= MaxIndexCount) {
        ShowHintMsg(QStringLiteral("现在最多支持10个索引"), QStringLiteral("提示"));
        return;
    }
    FTableIndexCtrller->AppendRow();
    ShowIndexFields(gridTableIndex->CurRow());
    FHost.Owner.SetIsChagned(true);
}

void TTableIndexPage::DeleteIndex()
{
    FTableIndexCtrller->DelSelectRow();
    // Another index may have moved into the current row, so the panel is bound again; with no
    // index left it is hidden.
    ShowIndexFields(gridTableIndex->CurRow());
}

void TTableIndexPage::ShowIndexFields(int ARow)
{
    ShowFields(FTableIndexCtrller->FindBindData(ARow));
}

// FCurTableIndex is assigned here and nowhere else. A null index hides the panel and takes the
// field list away from the controller.
void TTableIndexPage::ShowFields(TOrviTableIndex *AIndex)
{
    FCurTableIndex = AIndex;
    pnlTableIndexList->setVisible(AIndex != nullptr);
    FTableIndexFieldCtrller->InitObjManager(AIndex ? TableMapPages::Borrowed<TOrviField>(AIndex->FieldList()) : nullptr);
    FTableIndexFieldCtrller->UpdateGrid();
}

void TTableIndexPage::IndexFieldItems(QStringList &AItems) const
{
    // The empty first entry lets the user clear a row. For a table with fields A, B and C, where B
    // is a memo and A is already in the index, the list is empty, C. Needs a current index, which
    // the visible panel implies.
    AItems = QStringList{QString()};
    for (const auto &field : *FTable)
        if (IsIndexable(*field) && !FCurTableIndex->FieldList().Contains(field.get()))
            AItems << field->Caption();
}

// An empty choice clears the row's field and a known caption replaces it. A caption that the table
// does not have leaves the bound field as it was.
void TTableIndexPage::IndexFieldChosen(int ARow)
{
    const QString caption = gridIndexField->GetCells(IndexFieldCol, ARow).GetAsString();
    TOrviField *field = caption.isEmpty() ? nullptr : FTable->FindFieldMapByCaption(caption);
    if (field || caption.isEmpty())
        FTableIndexFieldCtrller->ReplaceRowData(ARow, field, false);
    FTableIndexFieldCtrller->AutoExtendEmptyRow(ARow);
}

void TTableIndexPage::WriteFieldRow(int ARow, const QString &ACaption)
{
    const TOrviUpdateScope update(FHost.Owner);
    gridIndexField->GetCells(IndexFieldCol, ARow).SetAsString(ACaption);
}

// Just the index on display needs new text; the others get their captions from the fields when
// they are shown. Without a current index the loop ends at once.
void TTableIndexPage::FieldCaptionChanged(const TOrviFieldMap &AField)
{
    for (int row = 1; FCurTableIndex && row < gridIndexField->RowCount(); ++row)
        if (FTableIndexFieldCtrller->FindBindData(row) == &AField)
            WriteFieldRow(row, AField.Caption());
}

// A field that can still be indexed stays where it is. One changed to a memo, for example, is
// taken out of all indexes of the table, not just the one on display.
void TTableIndexPage::FieldTypeChanged(const TOrviFieldMap &AField)
{
    if (IsIndexable(AField))
        return;
    for (TOrviTableIndex *index : FTable->TableIndexManager())
        while (index->FieldList().Remove(&AField) >= 0) {
        }
    FieldsRemoved();
}

// Redraws the field rows after fields have already left the lists; it removes nothing itself.
void TTableIndexPage::FieldsRemoved()
{
    if (FCurTableIndex)
        FTableIndexFieldCtrller->UpdateGrid();
}

// Stops at the first field that occurs twice in one index, as in A, B, A, and takes the user
// there. The same field in two different indexes is allowed.
bool TTableIndexPage::CheckIndexes()
{
    for (TOrviTableIndex *index : FTable->TableIndexManager())
        for (TOrviField *field : index->FieldList()) {
            if (index->FieldList().ItemExistCount(field) < 2)
                continue;
            // The order matters: the tab must be visible before it can become current, and the
            // index's fields must be loaded before the repeated one can be located among them.
            FPages.setTabVisible(FPages.indexOf(this), true);
            FPages.setCurrentWidget(this);
            FTableIndexCtrller->LocateRow(index);
            ShowFields(index);
            FTableIndexFieldCtrller->LocateRow(field);
            ShowHintMsg(QStringLiteral("索引[%1]的数据项[%2]出现重复，请检查!").arg(index->Caption, field->Caption()),
                        QStringLiteral("提示"));
            return false;
        }
    return true;
}
