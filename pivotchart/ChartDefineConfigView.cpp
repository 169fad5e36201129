/*
 * Edits a clone of a chart through a grid in which row 0 is the heading and series i is shown in
 * row i + 1. Execute makes the clone, lets the view work on it and copies it back with Assign once
 * the user confirms. ShapeChanged fills the grid from the shape; after that the handlers change
 * the clone first, then the row concerned, then the preview. A row finds its series through the
 * object bound to it by RowAdjust, so that binding has to be renewed when a series object is
 * replaced.
 */
#include "ChartDefineConfigView.h"

#include "BizTemplateFieldSelectView.h"
#include "ChartEditorControls_p.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"
#include "GxGridChartShape.h"
#include "GxGridRowColumn.h"
#include "GxGridStyle.h"
#include "OrviBizClass.h"
#include "OrviChartDataBind.h"
#include "OrviGridUpdateBracket.h"
#include "OrviMessageLayer.h"
#include "OrviPropDefine.h"
#include "OrviSeriesStyleTheme.h"
#include "OrviValueColor.h"
#include "ValueColorView.h"
#include "frmGridChartAddNewBindForm.h"
#include "frmGridChartStylePage.h"

#include <QtCore/QEvent>
#include <QtGui/QAction>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <tuple>

TChartDefineConfigView::TChartDefineConfigView(QWidget *AOwner) : TfrmGridChartBindBasePage(AOwner)
{
    setWindowTitle(QStringLiteral("图表编辑"));
    resize(870, 457);
    CreateControls();
    // GetBindGrid dereferences gridSeries, which is null until CreateControls has run, so base
    // code that asks for the grid can only be called from here on.
    InitBindGrid();
}

TChartDefineConfigView::~TChartDefineConfigView() = default;

void TChartDefineConfigView::CreateControls()
{
    auto *toolBar2 = new QToolBar(this);
    toolBar2->setObjectName(QStringLiteral("toolBar2"));
    btnAdd = ChartEditorControls::AddToolButton(*toolBar2, "btnAdd", QStringLiteral("增加"));
    btnDel = ChartEditorControls::AddToolButton(*toolBar2, "btnDel", QStringLiteral("删除"));
    toolBar2->addSeparator();
    btnUp = ChartEditorControls::AddToolButton(*toolBar2, "btnUp", QStringLiteral("上移"));
    btnDown = ChartEditorControls::AddToolButton(*toolBar2, "btnDown", QStringLiteral("下移"));
    btnChangeConfigType =
        ChartEditorControls::AddToolButton(*toolBar2, "btnChangeConfigType", QStringLiteral("高级设置"));
    // The cast is unchecked: the layout that the base page set on itself must be a QBoxLayout.
    // Index 0 puts the tool bar before what the base page has already laid out.
    auto *layout = static_cast<QBoxLayout *>(this->layout());
    layout->insertWidget(0, toolBar2);

    gridSeries = new TVornDataGrid(pnlConfig1);
    gridSeries->setObjectName(QStringLiteral("gridSeries"));
    TVornDataGrid &grid = *gridSeries;
    // Columns are counted from 0 and the last one used is 3, hence 4 columns. The single row is
    // the heading; series rows come with FillRows and AddSeries.
    grid.SetColCount(FSeriesColorCol + 1);
    grid.SetRowCount(1);
    const QString titles[] = {QStringLiteral("系列"), QStringLiteral("数据项名"), QStringLiteral("颜色")};
    // Column 0 gets no title, so the title of column 1 is titles[0] and that of column 3 is
    // titles[2].
    for (int col = FSeriesTypeCol; col <= FSeriesColorCol; ++col) {
        grid.Columns(col).SetTitle(titles[col - 1]);
        grid.Columns(col).SetCellType(cellEllipsisBtn);
    }
    grid.OnCellButtonClick = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) {
        Guarded([this, ACol, ARow] { CellButtonClick(ACol, ARow); });
    };
    // A double click with the left button does the same as the cell button. It takes the grid's
    // current cell, not the mouse position.
    grid.OnMouseDown = [this](TGxCustomGrid *AGrid, Qt::MouseButton AButton, plat::TShiftState AShift, int, int) {
        if (AButton == Qt::LeftButton && AShift.testFlag(plat::ssDouble))
            Guarded([this, AGrid] { CellButtonClick(AGrid->CurCol(), AGrid->CurRow()); });
    };
    // The grid paints the cell itself first; the colour goes on top in the post-paint stage, where
    // the default drawing can no longer cover it.
    grid.OnDrawCell = [this](TGxCustomGrid *, TGxCanvas &ACanvas, const QRect &ARect, const QPoint &ACoord,
                             TGqCustomDrawStage AStage, bool &ADefaultDraw) {
        ADefaultDraw = true;
        if (AStage == cdPostPaint)
            DrawColorCell(ACanvas, ARect, ACoord, FSeriesColorCol);
    };
    pnlConfig1->layout()->addWidget(gridSeries);

    auto *pnlSeriesTitle = new QWidget(pnlConfig1);
    pnlSeriesTitle->setObjectName(QStringLiteral("pnlSeriesTitle"));
    auto *title = new QHBoxLayout(pnlSeriesTitle);
    title->addWidget(new QLabel(QStringLiteral("系列标题"), pnlSeriesTitle));
    edtBtnTitle = new QLineEdit(pnlSeriesTitle);
    edtBtnTitle->setObjectName(QStringLiteral("edtBtnTitle"));
    edtBtnTitle->setReadOnly(true);
    edtBtnTitle->setPlaceholderText(QStringLiteral("双击我选择标题"));
    edtBtnTitle->setToolTip(QStringLiteral("双击我选择标题"));
    // The edit is read-only and has no double-click signal of its own, so eventFilter catches that
    // event. The trailing action below is a second way to the same ChooseTitle.
    edtBtnTitle->installEventFilter(this);
    QAction *chooseTitle = edtBtnTitle->addAction(QIcon(), QLineEdit::TrailingPosition);
    chooseTitle->setText(QStringLiteral("..."));
    connect(chooseTitle, &QAction::triggered, this, [this] { Guarded([this] { ChooseTitle(); }); });
    title->addWidget(edtBtnTitle, 1);
    btnClearTitle = new QToolButton(pnlSeriesTitle);
    btnClearTitle->setObjectName(QStringLiteral("btnClearTitle"));
    btnClearTitle->setText(QStringLiteral("X"));
    btnClearTitle->setToolTip(QStringLiteral("置空标题"));
    title->addWidget(btnClearTitle);
    pnlConfig1->layout()->addWidget(pnlSeriesTitle);

    std::tie(btnOK, btnCancel) = ChartEditorControls::AddButtonPanel(
        *this, *layout, "pnlTool", {"btnOK", QStringLiteral("确定")}, {"btnCancel", QStringLiteral("取消")});

    connect(btnAdd, &QToolButton::clicked, this, [this] { Guarded([this] { AddSeries(); }); });
    connect(btnDel, &QToolButton::clicked, this, [this] { Guarded([this] { DeleteSelectedSeries(); }); });
    connect(btnUp, &QToolButton::clicked, this, [this] {
        RowAdjust().MoveUpSelectRow();
        RefreshPreview(true);
    });
    connect(btnDown, &QToolButton::clicked, this, [this] {
        RowAdjust().MoveDownSelectRow();
        RefreshPreview(true);
    });
    connect(btnChangeConfigType, &QToolButton::clicked, this, [this] { SetAdvancedMode(!IsAdvancedMode()); });
    connect(btnClearTitle, &QToolButton::clicked, this, [this] { ClearTitle(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

bool TChartDefineConfigView::Execute(QWidget *AOwner, IOrviBizTemplate *ADataSrcTemplate,
                                     GxShapeBases::TGxGridChartShape &AShape)
{
    // The clone is declared before the view and so outlives it. All editing happens on the clone,
    // which is why leaving without confirmation needs no undo.
    const std::shared_ptr<GxShapeBases::TGxGridChartShape> copy = AShape.Clone();
    TChartDefineConfigView view(AOwner);
    view.SetDataSrcTemplate(ADataSrcTemplate);
    view.SetShape(copy.get());
    const bool confirmed = view.ShowDlg();
    // The view lets go of the clone on both outcomes, before the result is looked at.
    view.SetShape(nullptr);
    if (!confirmed)
        return false;
    // Assign empties the target's series list and fills it with new clones, so references to the
    // former series of AShape are invalid after this call.
    AShape.Assign(*copy);
    // Assign does not invalidate the shape itself.
    AShape.Invalidate();
    return true;
}

void TChartDefineConfigView::SetAdvancedMode(bool AValue)
{
    TfrmGridChartBindBasePage::SetAdvancedMode(AValue);
    // These four buttons work on the rows of the series grid, so they rest while the advanced mode
    // is on. The mode button stays enabled as the way back and changes its caption accordingly.
    for (QToolButton *button : {btnAdd, btnDel, btnUp, btnDown})
        button->setEnabled(!AValue);
    btnChangeConfigType->setText(AValue ? QStringLiteral("返回") : QStringLiteral("高级设置"));
}

void TChartDefineConfigView::ShapeChanged(GxShapeBases::TGxGridChartShape *AShape)
{
    // The base class goes first because FillRows reads Shape(), not AShape. AShape may be null, as
    // at the end of Execute; the title edit is then emptied.
    TfrmGridChartBindBasePage::ShapeChanged(AShape);
    FillRows();
    ShowTitleField(AShape ? AShape->GetFirstSeriesTitle() : nullptr);
    RefreshPreview(true);
}

QString TChartDefineConfigView::FieldPath(const TOrviField *AField) const
{
    // Gives an empty string without a field or a template, so callers can pass a null field to
    // blank a cell or the title edit.
    return AField && DataSrcTemplate() ? DataSrcTemplate()->GetBasePropPath(AField) : QString();
}

void TChartDefineConfigView::ShowSeriesRow(int ARow, TGxCustomValueSeries &ASeries)
{
    TVornDataGrid &grid = *gridSeries;
    // The row keeps the address of the series, and CellButtonClick gets the series back from it.
    // The field cell likewise holds the path as text and the field pointer as data.
    RowAdjust().BindObjItem(ARow, &ASeries);
    grid.GetCells(FSeriesTypeCol, ARow).SetAsString(ASeries.SeriesTypeDisplayName());
    TOrviField *field = ASeries.Bind().Series();
    TGxCell &fieldCell = grid.GetCells(FSeriesFieldCol, ARow);
    fieldCell.SetAsString(FieldPath(field));
    fieldCell.SetData(field);
    grid.GetCells(FSeriesColorCol, ARow).GetStyle().SetBgColor(ASeries.Color().DefColor);
}

void TChartDefineConfigView::FillRows()
{
    TVornDataGrid &grid = *gridSeries;
    const TOrviGridUpdateBracket bracket(grid);
    // Drops the old rows first, so that without a shape just the heading remains. With 3 series
    // the count then becomes 4: series 0 goes to row 1 and series 2 to row 3.
    grid.SetRowCount(1);
    if (!Shape())
        return;
    grid.SetRowCount(Shape()->SeriesCount() + 1);
    for (int i = 0; i < Shape()->SeriesCount(); ++i)
        ShowSeriesRow(i + 1, Shape()->GetSeries(i));
}

void TChartDefineConfigView::ShowTitleField(TOrviField *AField)
{
    FTitleField = AField;
    edtBtnTitle->setText(FieldPath(AField));
}

plat::TColor TChartDefineConfigView::UnusedPaletteColor() const
{
    // Takes the first palette colour that no series has as its DefColor: if series hold entries 0
    // and 2, the answer is entry 1. When every entry is taken it starts over with the first.
    // Shape() must not be null.
    const std::vector<plat::TColor> &palette = ChartSeriesPalette();
    for (plat::TColor color : palette) {
        bool used = false;
        for (int i = 0; i < Shape()->SeriesCount() && !used; ++i)
            used = Shape()->GetSeries(i).Color().DefColor == color;
        if (!used)
            return color;
    }
    return palette.front();
}

void TChartDefineConfigView::AddSeries()
{
    if (!Shape())
        return;
    TOrviDefineFieldArray fields;
    // The dialog sets the style along with the fields. It is dereferenced for each field, so a
    // confirmed dialog that returns fields must also have set it.
    const TOrviSeriesStyleTheme *style = nullptr;
    if (!TfrmGridChartAddNewBindForm::Execute(this, DataSrcTemplate(), *Shape(), fields, style))
        return;
    TVornDataGrid &grid = *gridSeries;
    {
        // The inner scope closes the bracket before the current row is moved to the last new
        // series.
        const TOrviGridUpdateBracket bracket(grid);
        for (const TOrviDefineFieldRec &field : fields) {
            std::unique_ptr<TGxCustomValueSeries> created = style->CreateValueSeries(*Shape());
            // Chosen while the new series is still outside the list, so its own initial colour
            // does not count as used. The next round does see it: with entry 0 taken, two fields
            // get entries 1 and 2.
            created->Color().DefColor = UnusedPaletteColor();
            // The reference is taken before the move, which leaves created empty; the object
            // itself stays where it is and now belongs to the shape.
            TGxCustomValueSeries &series = *created;
            Shape()->AddSeries(std::move(created));
            series.Bind().BindDataSource(field.TableDefine);
            series.Bind().SetSeries(field.Field);
            // The list and the grid both grow at the end, which keeps series i in row i + 1. With
            // 2 series there are 3 rows; the third series makes it 4 and goes into row 3.
            grid.SetRowCount(grid.RowCount() + 1);
            ShowSeriesRow(grid.RowCount() - 1, series);
        }
    }
    grid.SetCurRow(grid.RowCount() - 1);
    RefreshPreview(true);
}

void TChartDefineConfigView::DeleteSelectedSeries()
{
    RowAdjust().DelSelectRow();
    RefreshPreview(true);
}

void TChartDefineConfigView::CellButtonClick(int ACol, int ARow)
{
    // Row 0 is the heading and has no series. A row without a bound series is ignored too, and a
    // click in column 0 ends in the default branch.
    TGxCustomValueSeries *series = ARow >= 1 ? RowAdjust().FindBindData(ARow) : nullptr;
    if (!series)
        return;
    switch (ACol) {
    case FSeriesTypeCol: ChangeSeriesType(ARow, *series); break;
    case FSeriesFieldCol: ChangeSeriesField(ARow, *series); break;
    case FSeriesColorCol: ChangeSeriesColor(ARow, *series); break;
    default: break;
    }
}

void TChartDefineConfigView::ChangeSeriesType(int ARow, TGxCustomValueSeries &ASeries)
{
    std::unique_ptr<TGxCustomValueSeries> replacement;
    if (!TfrmGridChartChangeSeriesTypeForm::Execute(this, *Shape(), ASeries, replacement))
        return;
    // The colour must be copied before the replacement, because ReplaceSeries destroys ASeries
    // when its last argument is true.
    replacement->Color().Assign(ASeries.Color());
    TGxCustomValueSeries &series = *replacement;
    Shape()->ReplaceSeries(&ASeries, std::move(replacement), true);
    // The row still points to the destroyed series, so it is bound to the new one at once. The new
    // series takes the old place in the list, and of the texts just the type cell is rewritten.
    RowAdjust().BindObjItem(ARow, &series);
    gridSeries->GetCells(FSeriesTypeCol, ARow).SetAsString(series.SeriesTypeDisplayName());
    RefreshPreview(true);
}

void TChartDefineConfigView::ChangeSeriesField(int ARow, TGxCustomValueSeries &ASeries)
{
    TOrviObjectField *table = nullptr;
    // The picker starts from the current field. A confirmed pick that lacks the table or the field
    // leads to the branch that deletes the row.
    TOrviField *field = ASeries.Bind().Series();
    if (!TBizTemplateFieldSelectView::Execute(DataSrcTemplate(), NumericFieldTypes, false, table, field))
        return;
    if (table && field) {
        ASeries.Bind().BindDataSource(table);
        ASeries.Bind().SetSeries(field);
        TGxCell &fieldCell = gridSeries->GetCells(FSeriesFieldCol, ARow);
        fieldCell.SetAsString(FieldPath(field));
        fieldCell.SetData(field);
    } else {
        RowAdjust().DelSelectRow();
    }
    RefreshPreview(true);
}

void TChartDefineConfigView::ChangeSeriesColor(int ARow, TGxCustomValueSeries &ASeries)
{
    // A series without a data source has no table, and the colour dialog then gets a null class.
    const TOrviObjectField *table = ASeries.Bind().DataSource();
    if (!TValueColorView::Execute(ASeries.Color(), table ? table->BizClass() : nullptr))
        return;
    gridSeries->GetCells(FSeriesColorCol, ARow).GetStyle().SetBgColor(ASeries.Color().DefColor);
    gridSeries->InvalidateCell(FSeriesColorCol, ARow);
    // Only the colour differs, so the preview gets that one change instead of the
    // RefreshPreview(true) that the other edits use.
    UpdatePreviewSeriesColor(ASeries);
}

void TChartDefineConfigView::ChooseTitle()
{
    if (!Shape())
        return;
    TOrviField *field = nullptr;
    if (!TBizTemplateFieldSelectView::Execute(DataSrcTemplate(), false, field))
        return;
    // Written to every series of the clone at once; ShowTitleField also keeps the field in
    // FTitleField, from which Save applies it again.
    Shape()->SetAllSeriesTitle(field);
    ShowTitleField(field);
}

void TChartDefineConfigView::ClearTitle()
{
    if (!QueryYesNoMsg(QStringLiteral("是否置空系列标题?"), QStringLiteral("询问")))
        return;
    // Null takes the title away from every series. The edit and FTitleField are cleared even when
    // there is no shape.
    if (Shape())
        Shape()->SetAllSeriesTitle(nullptr);
    ShowTitleField(nullptr);
}

bool TChartDefineConfigView::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (AWatched == edtBtnTitle && AEvent->type() == QEvent::MouseButtonDblClick) {
        Guarded([this] { ChooseTitle(); });
        // Returning true consumes the double click, so the line edit does not go on to select a
        // word in its text.
        return true;
    }
    return TfrmGridChartBindBasePage::eventFilter(AWatched, AEvent);
}

bool TChartDefineConfigView::Save()
{
    // One row is the heading alone, so a chart without series cannot be saved.
    if (gridSeries->RowCount() <= 1) {
        ShowHintMsg(QStringLiteral("没有任何关联数据！"), QStringLiteral("提示"));
        return false;
    }
    if (Shape())
        Shape()->SetAllSeriesTitle(FTitleField);
    return true;
}
