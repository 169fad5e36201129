// The batch save dialog: its form, its grid and the editing commands.
#include "OrviBatchFormListView.h"

#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"
#include "GxFixedCellStyle.h"
#include "GxGridRowColumn.h"
#include "GxGridStyle.h"
#include "OrviBizViewIntf.h"
#include "OrviFieldMap.h"
#include "OrviFieldTypeToCellStyle.h"
#include "OrviFileDlg.h"
#include "OrviFormPersister.h"
#include "OrviGridHelper.h"
#include "OrviImportDataToBizGridHelper.h"
#include "OrviMessageLayer.h"
#include "OrviRangeForm.h"
#include "OrviTableMap.h"
#include "OrviUserTemplate.h"
#include "WidgetKit.h"

#include <QtCore/QFileInfo>
#include <QtGui/QAction>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolBar>

namespace {

constexpr int BatchStateColWidth = 80;
constexpr int BatchInitialRowCount = 11;
constexpr plat::TColor BatchLockedColor = 0xF0F0F0;

const QString BatchOpenFilter = QStringLiteral(
    "Excel 97-2003文件(*.xls)|*.xls|Excel文件(*.xlsx)|*.xlsx|VornGrid表格文件(*.vorn)|*.vorn|"
    "文本文件(制表符分隔)(*.txt)|*.txt|所有文件|*.*");

// A drag-fill also fills the locked columns.
class TOrviBatchGrid : public TVornDataGrid
{
public:
    using TVornDataGrid::TVornDataGrid;

    std::function<void(bool)> OnDragFilling;

protected:
    void DragFill(const QRect &ASourRange, const QRect &ADestRange, bool ACtrlKey, TGxGridPasteMode AMode) override
    {
        OnDragFilling(true);
        try {
            TVornDataGrid::DragFill(ASourRange, ADestRange, ACtrlKey, AMode);
        } catch (...) {
            OnDragFilling(false);
            throw;
        }
        OnDragFilling(false);
    }
};

QLabel *BoldLabel(const QString &AText, QWidget *AParent)
{
    auto *label = new QLabel(AText, AParent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

QCheckBox *HintedCheckBox(const QString &AName, const QString &AText, const QString &AHint, QWidget *AParent)
{
    auto *box = WidgetKit::Captioned<QCheckBox>(*AParent, AName, AText);
    box->setToolTip(AHint);
    return box;
}

} // namespace

TBatchFormListView::TBatchFormListView(QWidget *AOwner) : TApiView(AOwner)
{
    setWindowTitle(QStringLiteral("批量保存"));
    resize(853, 536);
    QFont tahoma = font();
    tahoma.setFamily(QStringLiteral("Tahoma"));
    tahoma.setPointSize(8);
    setFont(tahoma);
    CreateControls();
}

TBatchFormListView::~TBatchFormListView() = default;

void TBatchFormListView::CreateControls()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    CreateToolBars(*this);
    layout->addWidget(toolBarComm);
    layout->addWidget(toolBar1);
    auto *splitter = new QSplitter(Qt::Vertical, this);
    auto *grid = new TOrviBatchGrid(splitter);
    grid->OnDragFilling = [this](bool IsFilling) { FIsDragFilling = IsFilling; };
    gridFormList = grid;
    gridFormList->setObjectName(QStringLiteral("gridFormList"));
    pgc1 = new QTabWidget(splitter);
    pgc1->setObjectName(QStringLiteral("pgc1"));
    mmoError = new QPlainTextEdit(pgc1);
    mmoError->setObjectName(QStringLiteral("mmoError"));
    mmoError->setReadOnly(true);
    pgc1->addTab(mmoError, QStringLiteral("错误信息"));
    pgc1->hide();
    splitter->addWidget(gridFormList);
    splitter->addWidget(pgc1);
    splitter->setStretchFactor(0, 1);
    layout->addWidget(splitter, 1);
    lblStateInfo = new QLabel(QStringLiteral("状态:"), this);
    lblStateInfo->setObjectName(QStringLiteral("lblStateInfo"));
    layout->addWidget(lblStateInfo);
}

void TBatchFormListView::CreateToolBars(QWidget &AParent)
{
    toolBarComm = new QToolBar(&AParent);
    toolBarComm->setObjectName(QStringLiteral("toolBarComm"));
    const auto command = [this](const QString &AName, const QString &ACaption, void (TBatchFormListView::*AClick)()) {
        QAction *action = toolBarComm->addAction(ACaption);
        action->setObjectName(AName);
        connect(action, &QAction::triggered, this, [this, AClick] { (this->*AClick)(); });
        return action;
    };
    btnInsertRow = command(QStringLiteral("btnInsertRow"), QStringLiteral("向上插入行"), &TBatchFormListView::InsertRowClick);
    btnInsertBottomRow = command(QStringLiteral("btnInsertBottomRow"), QStringLiteral("向下插入行"),
                                 &TBatchFormListView::InsertBottomRowClick);
    btnDelRow = command(QStringLiteral("btnDelRow"), QStringLiteral("删除行"), &TBatchFormListView::DelRowClick);
    toolBarComm->addSeparator();
    btnOpen = command(QStringLiteral("btnOpen"), QStringLiteral("导入文件"), &TBatchFormListView::OpenClick);
    toolBar1 = new QToolBar(&AParent);
    toolBar1->setObjectName(QStringLiteral("toolBar1"));
    toolBar1->addWidget(BoldLabel(QStringLiteral("填写设置:"), toolBar1));
    // Shown as the form has it; the template's client formulas never run here.
    chkDisableClientFormula = HintedCheckBox(
        QStringLiteral("chkDisableClientFormula"), QStringLiteral("禁用填表公式"),
        QStringLiteral("禁用填表公式将加快导入文件和填报时的速度，不过它将不执行填表公式，请谨用"), toolBar1);
    toolBar1->addWidget(chkDisableClientFormula);
    auto *spacer = new QWidget(toolBar1);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    toolBar1->addWidget(spacer);
    toolBar1->addWidget(BoldLabel(QStringLiteral("保存设置:"), toolBar1));
    const QString checkHint = QStringLiteral("在执行保存动作前，会对字段属性的值进行有效性检查，跳过将不进行检查!");
    chkSkipCheck = HintedCheckBox(QStringLiteral("chkSkipCheck"), QStringLiteral("跳过有效性检查"), checkHint, toolBar1);
    chkUpdateWhenDuplicate = HintedCheckBox(QStringLiteral("chkUpdateWhenDuplicate"),
                                            QStringLiteral("覆盖已经存在的记录(主键值相同)"), checkHint, toolBar1);
    toolBar1->addWidget(chkSkipCheck);
    toolBar1->addWidget(chkUpdateWhenDuplicate);
    btnSave = toolBar1->addAction(QStringLiteral("保存"));
    btnSave->setObjectName(QStringLiteral("btnSave"));
    connect(btnSave, &QAction::triggered, this, [this] { SaveClick(); });
}

int TBatchFormListView::Execute(IOrviBizView &ABizView)
{
    TBatchFormListView view;
    view.InitView(ABizView);
    view.ShowDlg();
    return view.GetModalResult();
}

void TBatchFormListView::InitView(IOrviBizView &ABizView)
{
    FBizView = &ABizView;
    FSaveUrl = ABizView.GetFullUrl();
    FForm = std::make_unique<TOrviBatchForm>();
    TOrviFormReader::LoadNewForm(ABizView, ABizView.TemplateName(), *FForm);
    FTemplate = FForm->Template();
    FMainTableMap = FTemplate ? FTemplate->GetMasterTableMap() : nullptr;
    if (!FMainTableMap)
        throw Exception(QStringLiteral("模板[%1]没有主表").arg(ABizView.TemplateName()));
    FIsUserSysTemplate = ABizView.TemplateName().compare(QStringLiteral("用户"), Qt::CaseInsensitive) == 0;
    InitGrid();
    BindGridEvents();
}

void TBatchFormListView::InitGrid()
{
    TVornDataGrid &grid = *gridFormList;
    grid.SetVisualStyle(vsExcel2010);
    grid.SetShowHeaderMenu(false);
    grid.SetShowDefaultPopupMenu(false);
    grid.SetDontShowZero(true);
    TGridBaseImp::SetGridPasteValueMode(grid);
    grid.SetOptionsEx(grid.OptionsEx() + TGridOptionsEx{goxAutoCalculate, goxCanSelectLocked, goxCanSelectUnLocked});
    FColumnFields.clear();
    for (const auto &field : *FMainTableMap)
        if (field->GetFieldKind() != lfkState)
            FColumnFields.push_back(field.get());
    grid.SetColCount(FirstFieldCol + int(FColumnFields.size()));
    TGxDataGridColumn &state = grid.Columns(StateCol);
    state.SetCellType(cellCheckBox);
    state.SetTitle(QStringLiteral("已提交"));
    state.ColName = QStringLiteral("saved");
    grid.SetColWidths(StateCol, BatchStateColWidth);
    grid.SetColVisible(StateCol, false);
    grid.SetViewLockCol(FirstFieldCol);
    for (std::size_t i = 0; i < FColumnFields.size(); ++i) {
        TOrviFieldMap &field = *FColumnFields[i];
        TGxDataGridColumn &column = grid.Columns(FirstFieldCol + int(i));
        TOrviFieldTypeToCellStyle::ConvertColumn(field, column, TOrviColumnCellType::Convert);
        column.SetVisibleField(true);
        if (field.ReadOnly || !field.Editable)
            column.Style().SetBgColor(BatchLockedColor);
    }
    grid.SetRowCount(BatchInitialRowCount);
}

void TBatchFormListView::BindGridEvents()
{
    TVornDataGrid &grid = *gridFormList;
    grid.OnCellCanEdit = [this](TGxCustomGrid *, const QPoint &ACell, bool &AAllow) {
        const TOrviFieldMap *field = ColumnField(ACell.x());
        AAllow = ACell.x() == StateCol || FIsDragFilling || !field || (!field->ReadOnly && field->Editable);
    };
    grid.OnCellCustomCopy = [](TGxCustomGrid *, TGxCell &ASource, TGxCell &ADest, TGxGridPasteMode, bool IsMove) {
        ADest.SetAsFormulaValue(ASource.AsFormulaValue());
        if (IsMove)
            ASource.Clear(false, false);
    };
    grid.OnCellValueChanged2 = [this](TGxCustomGrid *, std::int32_t, std::int32_t ARow) {
        if (ARow == gridFormList->RowCount() - 1)
            gridFormList->SetRowCount(gridFormList->RowCount() + 1);
    };
    grid.SetOnCurrentChanged([this](TGxCustomGrid *, std::int32_t, std::int32_t ARow) { CurrentRowChanged(ARow); });
}

TOrviFieldMap *TBatchFormListView::ColumnField(int ACol) const
{
    const int index = ACol - FirstFieldCol;
    return index >= 0 && index < int(FColumnFields.size()) ? FColumnFields[std::size_t(index)] : nullptr;
}

void TBatchFormListView::CurrentRowChanged(int ARow)
{
    if (ARow > 0 && ARow < gridFormList->RowCount())
        mmoError->setPlainText(gridFormList->GetRowObject(ARow).Tag);
}

QString TBatchFormListView::StateInfo() const
{
    return lblStateInfo->text();
}

void TBatchFormListView::SetStateInfo(const QString &AText)
{
    lblStateInfo->setText(AText);
}

void TBatchFormListView::SetEditing(bool IsEnabled)
{
    toolBarComm->setEnabled(IsEnabled);
    btnSave->setEnabled(IsEnabled);
}

void TBatchFormListView::LocateCell(int ACol, int ARow)
{
    gridFormList->ChangeCurrent(QPoint(ACol, ARow), true, true);
}

bool TBatchFormListView::IsDataRowEmpty(int ARow) const
{
    for (int col = FirstFieldCol; col < gridFormList->ColCount(); ++col) {
        TGxCell *cell = nullptr;
        if (gridFormList->SeekCell(col, ARow, cell) && (!cell->GetAsString().isEmpty() || !cell->Note().isEmpty()))
            return false;
    }
    return true;
}

TBatchFormListView::TRowMark TBatchFormListView::RowMark(int ARow) const
{
    return TRowMark(reinterpret_cast<std::uintptr_t>(gridFormList->GetRowObject(ARow).Data));
}

void TBatchFormListView::SetRowMark(int ARow, TRowMark AMark, const QString &ATag)
{
    TGxGridRow &row = gridFormList->GetRowObject(ARow);
    row.Data = reinterpret_cast<void *>(std::uintptr_t(AMark));
    row.Tag = ATag;
}

// Editing.

void TBatchFormListView::InsertRowClick()
{
    gridFormList->InsertRow(std::max(gridFormList->CurRow(), 1), 1, false);
}

void TBatchFormListView::InsertBottomRowClick()
{
    TVornDataGrid &grid = *gridFormList;
    if (grid.RowCount() <= 1 || grid.CurRow() >= grid.RowCount() - 1)
        grid.SetRowCount(grid.RowCount() + 1);
    else
        grid.InsertRow(grid.CurRow(), 1, true);
}

void TBatchFormListView::DelRowClick()
{
    TVornDataGrid &grid = *gridFormList;
    if (QueryMsg(QStringLiteral("是否删除选中行"), QStringLiteral("询问"), mbNo, OrviButtons({mbYes, mbNo})) != mrYes)
        return;
    const QRect rows = grid.Selection().Bounds();
    const int top = std::max(rows.top(), 1);
    const int bottom = std::min(rows.bottom(), grid.RowCount() - 1);
    if (bottom >= top)
        grid.DeleteRow(top, bottom - top + 1);
    if (grid.RowCount() <= 1)
        grid.SetRowCount(2);
    grid.SetCurRow(std::min(grid.CurRow(), grid.RowCount() - 1));
}

void TBatchFormListView::OpenClick()
{
    QString fileName;
    if (TOrviFileDlg::GetOpenFile(QString(), BatchOpenFilter, fileName))
        ImportFile(fileName);
}

void TBatchFormListView::ImportFile(const QString &AFileName)
{
    if (!QFileInfo::exists(AFileName))
        return;
    const TOrviImportDataToBizGridHelper::TFieldList fields(FColumnFields.begin(), FColumnFields.end());
    TOrviImportDataToBizGridHelper::ImportFile(AFileName, fields, *gridFormList, FirstFieldCol);
    // One empty row after the imported ones.
    const int free = TOrviImportDataToBizGridHelper::FirstFreeRow(*gridFormList, FirstFieldCol);
    gridFormList->SetRowCount(std::max(gridFormList->RowCount(), free + 1));
}
