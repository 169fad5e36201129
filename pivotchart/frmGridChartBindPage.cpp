/*
 * Lets the user pick a table and turn its numeric fields into chart series by checking rows. The
 * template fills the table list, the chosen table fills the field rows and the title list, and a
 * change of a check mark reaches CheckChanged, which adds or deletes a series in the shape and
 * rebuilds the preview. SetDataSrcTemplate has to come before InitDefDataSrcClass, which looks its
 * table up in the filled list. The grid, the row adjuster and FRowTags share one row numbering in
 * which row 0 is the header.
 */
#include "frmGridChartBindPage.h"

#include "ChartEditorControls_p.h"
#include "CommonDialogs.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"
#include "GxGridChartShape.h"
#include "GxGridRowColumn.h"
#include "GxGridStyle.h"
#include "GxValueSeriesList.h"
#include "OrviBizClass.h"
#include "OrviChartDataBind.h"
#include "OrviGridUpdateBracket.h"
#include "OrviMessageLayer.h"
#include "OrviPropDefine.h"
#include "OrviValueColor.h"
#include "ResourceManager.h"
#include "ValueColorView.h"

#include <QtGui/QPixmap>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace frmGridChartBindPageP {

// Reads back a pointer stored as void*, so T must be the very type it was stored from. A negative
// index, as QComboBox reports with nothing selected, and an item without data both give null.
template <class T>
T *ItemObject(const QComboBox &AList, int AIndex, int ARole)
{
    return AIndex < 0 ? nullptr : static_cast<T *>(AList.itemData(AIndex, ARole).value<void *>());
}

} // namespace frmGridChartBindPageP

namespace BindP = frmGridChartBindPageP;

TfrmGridChartBindPage::TfrmGridChartBindPage(QWidget *AOwner) : TfrmGridChartBindBasePage(AOwner)
{
    resize(852, 411);
    CreateControls();
    // Has to follow CreateControls, since the row adjuster is built on the grid made there.
    InitBindGrid();
}

TfrmGridChartBindPage::~TfrmGridChartBindPage() = default;

void TfrmGridChartBindPage::CreateControls()
{
    auto *toolBar1 = new QToolBar(this);
    toolBar1->setObjectName(QStringLiteral("toolBar1"));
    toolBar1->addWidget(new QLabel(QStringLiteral("系列绑定: "), toolBar1));
    btnMoveUp = ChartEditorControls::AddToolButton(*toolBar1, "btnMoveUp", QStringLiteral("上移"));
    btnMoveDown = ChartEditorControls::AddToolButton(*toolBar1, "btnMoveDown", QStringLiteral("下移"));
    btnDel = ChartEditorControls::AddToolButton(*toolBar1, "btnDel", QStringLiteral("删除"));
    btnChangeConfigType =
        ChartEditorControls::AddToolButton(*toolBar1, "btnChangeConfigType", QStringLiteral("高级设置"));
    // The cast holds because the base constructor installs a QVBoxLayout. Index 0 puts the tool
    // bar above the body.
    static_cast<QBoxLayout *>(layout())->insertWidget(0, toolBar1);

    pnlTable = new QWidget(pnlConfig1);
    pnlTable->setObjectName(QStringLiteral("pnlTable"));
    auto *table = new QHBoxLayout(pnlTable);
    table->addWidget(new QLabel(QStringLiteral("数据表"), pnlTable));
    cbbTable = new QComboBox(pnlTable);
    cbbTable->setObjectName(QStringLiteral("cbbTable"));
    table->addWidget(cbbTable, 1);
    pnlConfig1->layout()->addWidget(pnlTable);
    // The activated signal comes from a user's choice and not from setCurrentIndex, so
    // preselecting a table in InitDefDataSrcClass doesn't run ChooseTable, which would clear the
    // chart.
    connect(cbbTable, &QComboBox::activated, this,
            [this](int AIndex) { Guarded([this, AIndex] { ChooseTable(AIndex); }); });

    gridTableMapList = new TVornDataGrid(pnlConfig1);
    gridTableMapList->setObjectName(QStringLiteral("gridTableMapList"));
    TVornDataGrid &grid = *gridTableMapList;
    grid.SetShowHeaderMenu(false);
    grid.SetShowDefaultPopupMenu(false);
    grid.SetColCount(FBindColorCol + 1);
    grid.SetRowCount(1);
    grid.Columns(FBindCheckCol).SetTitle(QStringLiteral("选择"));
    grid.Columns(FBindCheckCol).SetCellType(cellCheckBox);
    grid.Columns(FBindFieldCol).SetTitle(QStringLiteral("数据项名"));
    grid.Columns(FBindColorCol).SetTitle(QStringLiteral("颜色"));
    grid.Columns(FBindColorCol).SetCellType(cellEllipsisBtn);
    grid.Columns(FBindColorCol).Style().SetLocked(true);
    grid.OnCellValueChanged2 = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) {
        if (ACol == FBindCheckCol)
            Guarded([this, ARow] { CheckChanged(ARow); });
    };
    grid.OnCellButtonClick = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) {
        if (ACol == FBindColorCol)
            Guarded([this, ARow] { ColorButtonClick(ARow); });
    };
    // A double click anywhere in the colour cell acts like its button. The row is taken from the
    // current cell, and ColorButtonClick ignores the header.
    grid.OnMouseDown = [this](TGxCustomGrid *AGrid, Qt::MouseButton AButton, plat::TShiftState AShift, int, int) {
        if (AButton == Qt::LeftButton && AShift.testFlag(plat::ssDouble) && AGrid->CurCol() == FBindColorCol)
            Guarded([this, AGrid] { ColorButtonClick(AGrid->CurRow()); });
    };
    grid.OnDrawCell = [this](TGxCustomGrid *, TGxCanvas &ACanvas, const QRect &ARect, const QPoint &ACoord,
                             TGqCustomDrawStage AStage, bool &ADefaultDraw) {
        ADefaultDraw = true;
        // The strip is painted after the default drawing; painted earlier, it would be covered by
        // the cell's background.
        if (AStage == cdPostPaint)
            DrawColorCell(ACanvas, ARect, ACoord, FBindColorCol);
    };
    pnlConfig1->layout()->addWidget(gridTableMapList);

    auto *pnl1 = new QWidget(pnlConfig1);
    pnl1->setObjectName(QStringLiteral("pnl1"));
    auto *title = new QHBoxLayout(pnl1);
    title->addWidget(new QLabel(QStringLiteral("系列标题"), pnl1));
    cbbSeriesTitle = new QComboBox(pnl1);
    cbbSeriesTitle->setObjectName(QStringLiteral("cbbSeriesTitle"));
    title->addWidget(cbbSeriesTitle, 1);
    pnlConfig1->layout()->addWidget(pnl1);

    // Moving a row also moves its series in the chart's list, so the preview is rebuilt to follow
    // the new order.
    connect(btnMoveUp, &QToolButton::clicked, this, [this] {
        RowAdjust().MoveUpSelectRow();
        RefreshPreview(true);
    });
    connect(btnMoveDown, &QToolButton::clicked, this, [this] {
        RowAdjust().MoveDownSelectRow();
        RefreshPreview(true);
    });
    connect(btnDel, &QToolButton::clicked, this, [this] {
        RowAdjust().RemoveSelectRowData();
        RefreshPreview(true);
    });
    connect(btnChangeConfigType, &QToolButton::clicked, this, [this] { SetAdvancedMode(!IsAdvancedMode()); });
}

void TfrmGridChartBindPage::SetAdvancedMode(bool AValue)
{
    TfrmGridChartBindBasePage::SetAdvancedMode(AValue);
    // These buttons work on the selected grid row, and the grid is hidden in advanced mode.
    for (QToolButton *button : {btnMoveUp, btnMoveDown, btnDel})
        button->setEnabled(!AValue);
    btnChangeConfigType->setText(AValue ? QStringLiteral("返回") : QStringLiteral("高级设置"));
}

void TfrmGridChartBindPage::SetDataSrcTemplate(IOrviBizTemplate *AValue)
{
    // The base stores the template first, because FillTableList reads it through
    // DataSrcTemplate().
    TfrmGridChartBindBasePage::SetDataSrcTemplate(AValue);
    FillTableList();
}

void TfrmGridChartBindPage::FillTableList()
{
    cbbTable->clear();
    IOrviBizTemplate *templ = DataSrcTemplate();
    // Without detail tables there is nothing to choose, so the panel is hidden and the list stays
    // empty; the table then comes from InitDefDataSrcClass alone.
    if (!templ || templ->GetObjPropDefineCount() == 0) {
        pnlTable->hide();
        return;
    }
    pnlTable->show();
    // The form itself is level 0 (image 0, no indent), its detail tables level 1.
    auto addTable = [this](const QString &ACaption, TOrviObjectField *ADefine, int ALevel) {
        const TResourceManager *resources = TResourceManager::Instance();
        if (resources && ALevel < resources->imgListTable.Count())
            cbbTable->addItem(QIcon(QPixmap::fromImage(resources->imgListTable.Image(ALevel))), ACaption);
        else
            cbbTable->addItem(ACaption);
        // The item was just appended, so its index is the count minus one.
        const int index = cbbTable->count() - 1;
        cbbTable->setItemData(index, QVariant::fromValue(static_cast<void *>(ADefine)), TableRole);
        cbbTable->setItemData(index, ALevel, ImageRole);
        cbbTable->setItemData(index, ALevel, IndentRole);
    };
    addTable(QStringLiteral("本表单"), templ->GetBizClassPropDefine(), 0);
    for (int i = 0; i < templ->GetObjPropDefineCount(); ++i) {
        TOrviObjectField *define = templ->GetObjPropDefine(i);
        addTable(define->Caption(), define, 1);
    }
}

// Keeps the table even if the list doesn't contain it, as with a template without detail tables.
// Unlike ChooseTable, it leaves the shape's series alone.
void TfrmGridChartBindPage::InitDefDataSrcClass(TOrviObjectField *ADefDataSrcClass)
{
    FDefDataSrcDefine = ADefDataSrcClass;
    for (int i = 0; i < cbbTable->count(); ++i)
        if (BindP::ItemObject<TOrviObjectField>(*cbbTable, i, TableRole) == ADefDataSrcClass) {
            cbbTable->setCurrentIndex(i);
            break;
        }
    FillFieldRows();
    FillSeriesTitleList();
}

void TfrmGridChartBindPage::ChooseTable(int AIndex)
{
    auto *define = BindP::ItemObject<TOrviObjectField>(*cbbTable, AIndex, TableRole);
    // Choosing the current table again must not throw away the series already set up.
    if (define == FDefDataSrcDefine)
        return;
    FDefDataSrcDefine = define;
    // The series are bound to fields of the previous table, so they go before the rows are filled
    // for the new one.
    if (Shape())
        Shape()->Clear();
    FillFieldRows();
    FillSeriesTitleList();
    RefreshPreview(true);
}

// Rebuilds the grid from the header up. New rows start unchecked and unbound; nothing here looks
// for series the shape may already hold.
void TfrmGridChartBindPage::FillFieldRows()
{
    TVornDataGrid &grid = *gridTableMapList;
    const TOrviGridUpdateBracket bracket(grid);
    grid.SetRowCount(1);
    // One empty entry for the header row keeps FRowTags indexed by grid row; every added row
    // appends another.
    FRowTags.assign(1, QString());
    const IOrviBizClass *bizClass = FDefDataSrcDefine ? FDefDataSrcDefine->BizClass() : nullptr;
    if (!bizClass)
        return;
    const std::vector<plat::TColor> &palette = ChartSeriesPalette();
    for (int i = 0; i < bizClass->GetBasePropDefineCount(); ++i) {
        TOrviField *field = bizClass->GetBasePropDefine(i);
        if (!NumericFieldTypes.Contains(field->FieldType()))
            continue;
        const int row = grid.RowCount();
        grid.SetRowCount(row + 1);
        FRowTags.emplace_back();
        RowAdjust().BindObjItem(row, nullptr);
        grid.GetCells(FBindCheckCol, row).SetAsBoolean(false);
        TGxCell &fieldCell = grid.GetCells(FBindFieldCol, row);
        fieldCell.SetAsString(field->Caption());
        // RowField reads this pointer back when a checked row gets its series.
        fieldCell.SetData(field);
        // Row 1 takes palette entry 0, and the colours repeat when they run out: with 8 colours,
        // row 9 gives 8 % 8 = 0 and starts over. The palette must not be empty. RowColor later
        // hands the colour to the new series.
        grid.GetCells(FBindColorCol, row).GetStyle().SetBgColor(palette[std::size_t(row - 1) % palette.size()]);
    }
}

void TfrmGridChartBindPage::FillSeriesTitleList()
{
    cbbSeriesTitle->clear();
    // The blank first item carries no field and stands for no title.
    cbbSeriesTitle->addItem(QString());
    const IOrviBizClass *bizClass = FDefDataSrcDefine ? FDefDataSrcDefine->BizClass() : nullptr;
    for (int i = 0; bizClass && i < bizClass->GetBasePropDefineCount(); ++i) {
        TOrviField *field = bizClass->GetBasePropDefine(i);
        // Any data field can serve as a title, whereas the rows of the grid take numeric fields
        // only.
        if (field->GetFieldKind() == lfkData)
            cbbSeriesTitle->addItem(field->Caption(), QVariant::fromValue(static_cast<void *>(field)));
    }
    const TOrviField *title = Shape() ? Shape()->GetFirstSeriesTitle() : nullptr;
    // Stays on the blank item when the shape has no title field or its field isn't in the list;
    // the search starts at 1 to skip that item.
    int selected = 0;
    for (int i = 1; title && i < cbbSeriesTitle->count(); ++i)
        if (BindP::ItemObject<TOrviField>(*cbbSeriesTitle, i, Qt::UserRole) == title) {
            selected = i;
            break;
        }
    cbbSeriesTitle->setCurrentIndex(selected);
}

bool TfrmGridChartBindPage::IsRowChecked(int ARow) const
{
    return gridTableMapList->GetCells(FBindCheckCol, ARow).GetAsBoolean();
}

void TfrmGridChartBindPage::SetRowChecked(int ARow, bool AValue)
{
    gridTableMapList->GetCells(FBindCheckCol, ARow).SetAsBoolean(AValue);
}

TOrviField *TfrmGridChartBindPage::RowField(int ARow) const
{
    return static_cast<TOrviField *>(gridTableMapList->GetCells(FBindFieldCol, ARow).Data());
}

plat::TColor TfrmGridChartBindPage::RowColor(int ARow) const
{
    return gridTableMapList->GetCells(FBindColorCol, ARow).GetStyle().BgColor();
}

// Brings the shape in line with a row's check mark. A checked row without a series gets one, an
// unchecked row with a series loses it, and in the other two cases the binding is just renewed.
void TfrmGridChartBindPage::CheckChanged(int ARow)
{
    if (IsUpdating() || !Shape() || ARow < 1)
        return;
    TGxCustomValueSeries *series = RowAdjust().FindBindData(ARow);
    const bool checked = IsRowChecked(ARow);
    if (checked && !series) {
        std::unique_ptr<TGxCustomValueSeries> created = DoQueryCreateNewSeries(*Shape());
        if (!created) {
            // Nothing to bind the field to: the row stays unchecked.
            const TOrviGridUpdateBracket bracket(*gridTableMapList);
            SetRowChecked(ARow, false);
            gridTableMapList->InvalidateRow(ARow, 1);
            return;
        }
        // Takes over the colour shown in the row, including one the user picked before checking
        // it.
        created->Color().DefColor = RowColor(ARow);
        created->Bind().BindDataSource(FDefDataSrcDefine);
        created->Bind().SetSeries(RowField(ARow));
        // The raw pointer is taken before the move below empties created; the object itself stays
        // where it is, so the pointer remains good for the binding.
        series = created.get();
        Shape()->ValueSeriesList().Insert(RowAdjust().GetInsertIndex(ARow), std::move(created));
    } else if (!checked && series) {
        Shape()->DeleteSeries(series);
        // The series is gone after DeleteSeries; nulling the pointer makes the call below clear
        // the row's binding instead of storing a dead address.
        series = nullptr;
    }
    RowAdjust().BindObjItem(ARow, series);
    gridTableMapList->InvalidateRow(ARow, 1);
    RefreshPreview(true);
}

// A bound row opens the full colour dialog, which edits the series' own colour and ranges. An
// unbound row has no series to edit, so a plain colour choice is kept in the cell until the row is
// checked.
void TfrmGridChartBindPage::ColorButtonClick(int ARow)
{
    if (ARow < 1 || ARow >= gridTableMapList->RowCount())
        return;
    TGxCell &colorCell = gridTableMapList->GetCells(FBindColorCol, ARow);
    if (TGxCustomValueSeries *series = RowAdjust().FindBindData(ARow)) {
        if (!TValueColorView::Execute(series->Color(), FDefDataSrcDefine ? FDefDataSrcDefine->BizClass() : nullptr))
            return;
        // The cell background follows the default colour, since DrawColorCell adds only the range
        // strip.
        colorCell.GetStyle().SetBgColor(series->Color().DefColor);
        gridTableMapList->InvalidateCell(FBindColorCol, ARow);
        UpdatePreviewSeriesColor(*series);
        return;
    }
    // A cancelled choice gives no value and leaves the cell as it was.
    if (const std::optional<QColor> chosen =
            plat::Dialogs().ChooseColor(plat::ToQColor(colorCell.GetStyle().BgColor())))
        colorCell.GetStyle().SetBgColor(plat::FromQColor(*chosen));
}

// Refuses to finish with no row checked; the scan stops at the first checked one. The series
// already live in the shape, so what remains is the title.
bool TfrmGridChartBindPage::Save()
{
    bool anyChecked = false;
    for (int row = 1; row < gridTableMapList->RowCount() && !anyChecked; ++row)
        anyChecked = IsRowChecked(row);
    if (!anyChecked) {
        ShowHintMsg(QStringLiteral("您必须至少绑定一个字段！"), QStringLiteral("提示"));
        return false;
    }
    // One title field applies to all series; the blank item passes null.
    if (Shape())
        Shape()->SetAllSeriesTitle(
            BindP::ItemObject<TOrviField>(*cbbSeriesTitle, cbbSeriesTitle->currentIndex(), Qt::UserRole));
    return true;
}

// Remembers which rows were checked, and their range colours, for ResetCheckedMarksInGrid. Rows
// are remembered by number, so they must keep their places between the two calls.
void TfrmGridChartBindPage::ClearCheckedMarksInGrid()
{
    FSelectedRowNumberList.clear();
    FRowTags.resize(std::size_t(gridTableMapList->RowCount()));
    for (int row = 1; row < gridTableMapList->RowCount(); ++row) {
        if (!IsRowChecked(row)) {
            // Drops text from an earlier call, so that it can't be restored to this row later.
            FRowTags[std::size_t(row)].clear();
            continue;
        }
        TGxCustomValueSeries *series = RowAdjust().FindBindData(row);
        // Read before the row is unchecked: when the grid reports that change, CheckChanged
        // deletes the series and its ranges with it. A series with a default colour only leaves
        // the text empty.
        FRowTags[std::size_t(row)] =
            series && series->Color().HasRangeColor() ? series->Color().SaveToJsonStr() : QString();
        SetRowChecked(row, false);
        FSelectedRowNumberList.push_back(row);
    }
}

void TfrmGridChartBindPage::ResetCheckedMarksInGrid()
{
    for (int row : FSelectedRowNumberList) {
        // The grid may have fewer rows by now: with a RowCount of 5, a remembered row 7 is passed
        // over.
        if (row >= gridTableMapList->RowCount())
            continue;
        SetRowChecked(row, true);
        // Looked up after the row is checked, because checking may have created a new series
        // through CheckChanged. The saved ranges go to whichever series is bound now, and an empty
        // text leaves its colours alone.
        TGxCustomValueSeries *series = RowAdjust().FindBindData(row);
        if (series && std::size_t(row) < FRowTags.size() && !FRowTags[std::size_t(row)].isEmpty())
            series->Color().ReadFromJson(FRowTags[std::size_t(row)]);
    }
}
