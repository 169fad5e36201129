/*
 * Edits an Excel data source: its file expression, its start row and a grid of column definitions.
 * A grid controller ties each filled row to an item of the definition's column map: WriteRow
 * carries an item to its cells, CellValueChanged carries a cell back to its item. Writes made by
 * the code itself run under an update scope, which CellValueChanged checks so that they do not
 * come back as user edits. The map can also be filled from a table of the source template, and
 * GetDataSrcClass turns it into a table for other views.
 */
#include "ExcelDataSrcProcedureView.h"

#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"
#include "OrviBizClassViewHelper.h"
#include "OrviExcelDataSrcProcedure.h"
#include "OrviFieldTypeHelper.h"
#include "OrviGridController.h"
#include "OrviMessageLayer.h"
#include "OrviProcedureViewControls_p.h"
#include "OrviPropDefine.h"
#include "OrviSystemTemplate.h"
#include "OrviTableMap.h"
#include "OrviUpdateScope.h"
#include "OrviUserTemplate.h"
#include "WidgetKit.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

TExcelDataSrcProcedureView::TExcelDataSrcProcedureView(QWidget *AOwner)
    : TProcedureViewOf(AOwner, QStringLiteral("Excel数据源")),
      FDataSrcClass(std::make_unique<TOrviUserTemplate>())
{
    using namespace WidgetKit;
    // The cast relies on the base view having installed a vertical box layout.
    auto *body = static_cast<QVBoxLayout *>(layout());
    btnEdtFileName =
        OrviProcedureViewControls::AddExpressionEdit(*this, QStringLiteral("文件"), "btnEdtFileName", "btnFileName");
    btnEdtFileName->setPlaceholderText(QStringLiteral("请输入导入的Excel文件表达式"));
    cbbStateRow = Named<QComboBox>(*this, "cbbStateRow");
    cbbStateRow->setEditable(true);
    auto *mapTable = Captioned<QToolButton>(*this, "btnMapTable", QStringLiteral("选择数据表映射到列定义 "));
    popupMenuTable = new QMenu(mapTable);
    popupMenuTable->setObjectName(QStringLiteral("popupMenuTable"));
    mapTable->setMenu(popupMenuTable);
    mapTable->setPopupMode(QToolButton::InstantPopup);
    body->addWidget(Row(*this, "pnlStartRow", {Label(*this, QStringLiteral("数据开始行")), cbbStateRow, mapTable}));
    CreateColumnPage();
    connect(cbbStateRow, &QComboBox::editTextChanged, this,
            [this] { OrviProcedureViewControls::ChangedUnlessFilling(*this); });
    // Filled on opening and not here, so the source template is needed only once the user opens
    // the menu.
    connect(popupMenuTable, &QMenu::aboutToShow, this, [this] { FillTableMenu(); });
    FDataSrcClass->SetName(QStringLiteral("数据源"));
}

TExcelDataSrcProcedureView::~TExcelDataSrcProcedureView() = default;

// Builds the grid before the controller that works on it, and the controller before the buttons
// that call it. It leaves the grid without data; InnerInitView supplies the column map.
void TExcelDataSrcProcedureView::CreateColumnPage()
{
    using namespace WidgetKit;
    auto *pages = Named<QTabWidget>(*this, "pgcColMap");
    auto *page = Named<QWidget>(*pages, "tsColMap");
    pages->addTab(page, QStringLiteral("Excel数据设置: 列定义"));
    auto *panel = new QVBoxLayout(page);
    auto *bar = Named<QToolBar>(*page, "tbrColMap");
    // The order counts: the click handlers below address the buttons by index, 0 to 3.
    const std::pair<const char *, QStyle::StandardPixmap> buttons[] = {{"btnAdd", QStyle::SP_FileIcon},
                                                                       {"btnDelete", QStyle::SP_TrashIcon},
                                                                       {"btnUp", QStyle::SP_ArrowUp},
                                                                       {"btnDown", QStyle::SP_ArrowDown}};
    QToolButton *tools[4];
    for (int i = 0; i < 4; ++i) {
        tools[i] = Named<QToolButton>(*bar, buttons[i].first);
        tools[i]->setIcon(style()->standardIcon(buttons[i].second));
        bar->addWidget(tools[i]);
    }
    panel->addWidget(bar);
    gridColMap = ColumnGrid(*page, "gridColMap",
                            {{"colTitle", u"列标题名称", cellDefault, 140},
                             {"fieldType", u"字段类型", cellComboBox, 90},
                             {"fieldCaption", u"数据项名称", cellDefault, 140}});
    // WriteRow uses the index from GetSelectIndex in this list, so the list has to keep the
    // helper's order.
    TOrviFieldTypeHelper::GetFieldTypeDisplayList(gridColMap->Columns(FCol_FieldType).CellItems());
    panel->addWidget(gridColMap, 1);
    static_cast<QVBoxLayout *>(layout())->addWidget(pages, 1);

    FColMapController = std::make_unique<TOrviGridController<TOrviExcelColMapItem>>(gridColMap, true);
    FColMapController->AutoGridGetColorWithBind(true);
    FColMapController->OnUpdateRowData = [this](int ARow, TOrviExcelColMapItem *AItem) { WriteRow(ARow, *AItem); };
    FColMapController->OnRemoveRowData = [this](int ARow) {
        // Without the scope, emptying the type cell would enter CellValueChanged for a row that is
        // just being removed.
        const TOrviUpdateScope update(UpdateCtrl());
        gridColMap->GetCells(FCol_FieldType, ARow).SetText(QString());
    };
    FColMapController->OnChanged = [this] { HelperChanged(); };
    gridColMap->OnCellValueChanged2 = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) {
        CellValueChanged(ACol, ARow);
    };
    connect(tools[0], &QToolButton::clicked, this, [this] { FColMapController->AppendEmptyRow(); });
    connect(tools[1], &QToolButton::clicked, this, [this] { FColMapController->RemoveSelectRowData(true); });
    connect(tools[2], &QToolButton::clicked, this, [this] { FColMapController->MoveUpSelectRow(); });
    connect(tools[3], &QToolButton::clicked, this, [this] { FColMapController->MoveDownSelectRow(); });
}

// The controller gets the map through a shared_ptr without an owner, so dropping it frees nothing
// and the definition has to outlive the controller's use of the map. Grid edits therefore change
// the definition at once, before Save.
void TExcelDataSrcProcedureView::InnerInitView()
{
    TOrviExcelDataSrcDefine &define = FOperateProcedure->DataSrcDefine();
    edtName->setText(FOperateProcedure->Caption);
    cbbStateRow->setEditText(QString::number(define.StartRow));
    btnEdtFileName->setText(define.FileName);
    // The column map stays the definition's.
    FColMapController->InitObjManager(
        std::shared_ptr<IOrviList<TOrviExcelColMapItem>>(std::shared_ptr<void>(), &define.ColMap()));
    FColMapController->UpdateGrid();
}

void TExcelDataSrcProcedureView::WriteRow(int ARow, const TOrviExcelColMapItem &AItem)
{
    const QStringList &types = gridColMap->Columns(FCol_FieldType).CellItems();
    // An index outside the list leaves the type cell blank instead of reading past the end.
    const int index = TOrviFieldTypeHelper::GetSelectIndex(AItem.FieldType);
    gridColMap->GetCells(FCol_ColTitle, ARow).SetText(AItem.ColTitle);
    gridColMap->GetCells(FCol_FieldType, ARow).SetText(index >= 0 && index < types.size() ? types[index] : QString());
    gridColMap->GetCells(FCol_FieldCaption, ARow).SetText(AItem.FieldCaption);
}

bool TExcelDataSrcProcedureView::IsRowEmpty(int ARow) const
{
    for (const int col : {FCol_ColTitle, FCol_FieldType, FCol_FieldCaption})
        if (!gridColMap->GetCells(col, ARow).GetText().isEmpty())
            return false;
    return true;
}

// Gives a row that has no item yet a new one, placed in the map where the controller says the row
// belongs. Call it only for an unbound row, or the row's data would be in the map twice.
TOrviExcelColMapItem &TExcelDataSrcProcedureView::BindNewItem(int ARow)
{
    TOrviExcelColMap &colMap = FOperateProcedure->DataSrcDefine().ColMap();
    // release() gives up the smart pointer's ownership, because Insert takes the raw pointer; the
    // item belongs to the map from then on.
    TOrviExcelColMapItem *item = TOrviExcelColMap::CreateItem().release();
    colMap.Insert(FColMapController->GetInsertIndex(ARow), item);
    TGxCell &typeCell = gridColMap->GetCells(FCol_FieldType, ARow);
    if (typeCell.GetText().isEmpty()) {
        // The row is not bound yet. Without the scope, the change of the type cell would reach
        // CellValueChanged, which would find no item and insert a second one.
        const TOrviUpdateScope update(UpdateCtrl());
        item->FieldType = lftString;
        typeCell.SetText(TOrviFieldTypeHelper::GetFieldTypeCaption(lftString));
    }
    FColMapController->BindObjItem(ARow, item);
    gridColMap->InvalidateRow(ARow, 1);
    return *item;
}

// Typing "Price" as the title of a blank row creates an item of type lftString with its type cell
// filled, then sets the title. Row 0 and changes made under an update scope are ignored.
void TExcelDataSrcProcedureView::CellValueChanged(int ACol, int ARow)
{
    if (UpdateCtrl().IsUpdating() || ARow < 1 || !FOperateProcedure)
        return;
    const QString text = gridColMap->GetCells(ACol, ARow).GetText();
    TOrviExcelColMapItem *item = FColMapController->FindBindData(ARow);
    // An item goes only when all three cells are blank. Since a new row gets a type by itself,
    // clearing its title and data item is not enough; the type must be cleared too.
    if (text.isEmpty() && IsRowEmpty(ARow)) {
        if (item)
            FColMapController->RemoveRowData(ARow);
        return;
    }
    if (!item)
        item = &BindNewItem(ARow);
    if (ACol == FCol_ColTitle)
        item->ColTitle = text;
    else if (ACol == FCol_FieldType)
        item->FieldType = TOrviFieldTypeHelper::GetFieldType(text);
    else if (ACol == FCol_FieldCaption)
        item->FieldCaption = text;
    DoChanged();
}

void TExcelDataSrcProcedureView::FillTableMenu()
{
    // The entries are built once and reused at later openings. They hold pointers to the
    // template's fields, which must live as long as the menu is used.
    if (!popupMenuTable->isEmpty())
        return;
    IOrviBizTemplate *source = SrcTemplate();
    TOrviBizClassViewHelper::InitBizClassCtrl(source, [this, source](TOrviObjectField *ATable) {
        const QString caption =
            ATable == source->GetBizClassPropDefine() ? QStringLiteral("基本信息") : ATable->Caption();
        connect(popupMenuTable->addAction(caption), &QAction::triggered, this, [this, ATable] { MapTable(*ATable); });
    });
}

// Replaces the whole column map, never appends. The question comes only when there are columns to
// lose, and any answer but yes leaves them as they are.
void TExcelDataSrcProcedureView::MapTable(const TOrviObjectField &ATable)
{
    TOrviExcelColMap &colMap = FOperateProcedure->DataSrcDefine().ColMap();
    if (colMap.Count() > 0 &&
        !QueryYesNoMsg(QStringLiteral("当前已有列设置信息，是否清空并添加表信息映射到列表设置中?"), QStringLiteral("询问")))
        return;
    colMap.Clear();
    const IOrviBizClass *table = ATable.BizClass();
    // A field without a class skips the loop and so leaves an empty map. Otherwise each base field
    // gives one column whose title and data item are both the field's caption.
    for (int i = 0; table && i < table->GetBasePropDefineCount(); ++i) {
        const TOrviField *field = table->GetBasePropDefine(i);
        TOrviExcelColMapItem *item = colMap.Add(TOrviExcelColMap::CreateItem());
        item->ColTitle = field->Caption();
        item->FieldType = field->FieldType();
        item->FieldCaption = field->Caption();
    }
    {
        // The rows were bound to the old items, so the grid is rebuilt. The scope keeps the cells
        // written meanwhile from being taken for edits, and the change is reported once,
        // afterwards.
        const TOrviUpdateScope update(UpdateCtrl());
        FColMapController->UpdateGrid();
    }
    DoChanged();
}

// The column map is not written here because the grid has already changed it in place.
QObject *TExcelDataSrcProcedureView::Save()
{
    TOrviExcelDataSrcDefine &define = FOperateProcedure->DataSrcDefine();
    bool isInteger = false;
    // "5" is stored as 5, while an empty text, "abc" or "2.5" fails to convert and gives 2.
    const int startRow = cbbStateRow->currentText().toInt(&isInteger);
    define.StartRow = isInteger ? startRow : 2;
    define.FileName = btnEdtFileName->text().trimmed();
    FOperateProcedure->Caption = edtName->text();
    DoChanged();
    return nullptr;
}

// The result belongs to this view and is the same object at each call, so a caller must not free
// it, and a later call changes the fields it sees. Clearing first keeps repeated calls from adding
// the fields again. The data item serves as both the field's name and its caption; the column
// title is not used.
IOrviBizClass *TExcelDataSrcProcedureView::GetDataSrcClass()
{
    TOrviTableMap *master = FDataSrcClass->GetMasterTableMap();
    master->Clear();
    const TOrviExcelColMap &colMap = FOperateProcedure->DataSrcDefine().ColMap();
    for (int i = 0; i < colMap.Count(); ++i) {
        const TOrviExcelColMapItem &item = *colMap.Items(i);
        TOrviSystemTemplate::AddDataField(master, item.FieldCaption, item.FieldType, item.FieldCaption);
    }
    return FDataSrcClass.get();
}
