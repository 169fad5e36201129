/*
 * Loads a source file into a grid, lets the user assign item names to its columns and hands the
 * confirmed assignment to a callback. InitView loads the file, inserts the mapping row and then
 * offers the start rows, in that order, since the later steps count on the inserted row. OKClick
 * runs the checks and rebuilds FMatchedColList, from which the mapping methods answer. The start
 * row box counts rows as they were before the insertion, so a data row's grid index is one higher
 * than its number there.
 */
#include "OrviImportDataSetView.h"

#include "GxCell.h"
#include "GxComboBoxCell.h"
#include "GxFixedCellStyle.h"
#include "GxCustomDataGrid.h"
#include "GxGridExcelRW.h"
#include "OrviDlgButtonPanel.h"
#include "OrviExcelXlsxHelper.h"
#include "OrviFieldMap.h"
#include "OrviGridUpdateBracket.h"
#include "OrviImportDataToBizGridHelper.h"
#include "OrviMessageLayer.h"
#include "WorkSheetReadView.h"

#include <QtCore/QFileInfo>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <algorithm>
#include <memory>

namespace {

constexpr int MappingRow = 1;
constexpr int MappingColWidth = 90;
constexpr plat::TColor SrcGridLineColor = 0xDDDBDA;

} // namespace

TImportDataSetView::TImportDataSetView(QWidget *AOwner) : TApiView(AOwner)
{
    setWindowTitle(QStringLiteral("调整导入数据位置"));
    resize(711, 399);
    CreateControls();
}

TImportDataSetView::~TImportDataSetView() = default;

void TImportDataSetView::CreateControls()
{
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    auto *lbl3 = new QLabel(QStringLiteral("源数据开始行:"), this);
    lbl3->setObjectName(QStringLiteral("lbl3"));
    cbbStateRow = new QComboBox(this);
    cbbStateRow->setObjectName(QStringLiteral("cbbStateRow"));
    cbbStateRow->setEditable(true);
    top->addWidget(lbl3);
    top->addWidget(cbbStateRow);
    top->addStretch(1);
    layout->addLayout(top);
    gridSrc = new TVornDataGrid(this);
    gridSrc->setObjectName(QStringLiteral("gridSrc"));
    gridSrc->SetVisualStyle(vsExcel2010);
    gridSrc->SetGridLineColor(SrcGridLineColor);
    layout->addWidget(gridSrc, 1);
    auto *buttons = new TOrviDlgButtonPanel(this, QStringLiteral("pnlButtons"));
    btnOK = buttons->AddButton(QStringLiteral("btnOK"), QStringLiteral("确定"));
    btnClent = buttons->AddButton(QStringLiteral("btnClent"), QStringLiteral("取消"));
    layout->addWidget(buttons);
    connect(btnOK, &QPushButton::clicked, this, [this] { OKClick(); });
    connect(btnClent, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

// The view is local, so the grid and the mapping handed to the callback are valid only during that
// call and must not be kept. Cancelling skips the callback; an empty callback still returns true
// after OK.
bool TImportDataSetView::Execute(const QStringList &ATitleList, const QString &AFileName, int ASheetIndex,
                                 int ADataStartRowIndex, const TGridDataProc &AGridDataProc)
{
    TImportDataSetView view;
    view.InitView(ATitleList, AFileName, ASheetIndex, ADataStartRowIndex);
    if (!view.ShowDlg())
        return false;
    if (AGridDataProc)
        AGridDataProc(*view.gridSrc, view);
    return true;
}

// Start row 2 makes the file's row 1 the heading row. Capturing by reference is sound because the
// callback runs before the inner Execute returns.
bool TImportDataSetView::Execute(TVornDataGrid &ALoadGrid, const TColMapper &ALoadColMapper,
                                 const QStringList &ATitleList, const QString &AFileName, int ASheetIndex)
{
    return Execute(ATitleList, AFileName, ASheetIndex, 2,
                   [&](TVornDataGrid &AGrid, IOrviImportColMapping &AMapping) {
                       CopyMappedColumns(ALoadGrid, ALoadColMapper, AGrid, AMapping);
                   });
}

void TImportDataSetView::CopyMappedColumns(TVornDataGrid &ALoadGrid, const TColMapper &ALoadColMapper,
                                           TVornDataGrid &AGrid, IOrviImportColMapping &AMapping)
{
    const TOrviGridUpdateBracket bracket(ALoadGrid);
    // One row less than the source, which has the mapping row on top. With 7 source rows and a
    // data start at grid row 3, source rows 3 to 6 go to rows 1 to 4.
    ALoadGrid.SetRowCount(std::max(AGrid.RowCount() - 1, 1));
    const int start = AMapping.DataStartRow();
    for (int i = 0; i < AMapping.MappedColCount(); ++i) {
        QString name;
        int col = -1;
        AMapping.GetMappedCol(i, name, col);
        const int dest = ALoadColMapper ? ALoadColMapper(ALoadGrid, name) : -1;
        // An item without a destination column is skipped. Without a mapper nothing is copied,
        // though the load grid has already been resized.
        if (dest < 0)
            continue;
        for (int row = start; row < AGrid.RowCount() && 1 + row - start < ALoadGrid.RowCount(); ++row)
            ALoadGrid.GetCells(dest, 1 + row - start).SetAsString(AGrid.GetCells(col, row).GetAsString());
    }
}

void TImportDataSetView::InitView(const QStringList &ATitleList, const QString &AFileName, int ASheetIndex,
                                  int ADataStartRowIndex)
{
    FTitileList = ATitleList;
    LoadFile(AFileName, ASheetIndex);
    // After the insertion this number is also the grid row of the heading, one above the first
    // data row. A start of 1 would make the mapping row its own heading, hence the lower limit of
    // 2.
    const int start = std::max(ADataStartRowIndex, 2);
    InitMappingRow(start);
    cbbStateRow->clear();
    cbbStateRow->addItem(QString());
    // The count includes the mapping row: a file of 6 grid rows now has 7, so the box offers 2 to
    // 5, and 5 stands for the last grid row, 6.
    for (int row = start; row <= gridSrc->RowCount() - 2; ++row)
        cbbStateRow->addItem(QString::number(row));
    // The box is editable, so this text is set even when a short file offers no such row;
    // CheckStartRow then refuses it.
    cbbStateRow->setCurrentText(QString::number(start));
}

// The suffix alone picks the reader, in upper or lower case. Whatever is not one of the three
// known suffixes is read as text, and the sheet index is then ignored.
void TImportDataSetView::LoadFile(const QString &AFileName, int ASheetIndex)
{
    const QString suffix = QFileInfo(AFileName).suffix().toLower();
    if (suffix == u"xls") {
        TGxGridExcelRW reader;
        reader.Open(AFileName);
        reader.ReadSheet(*gridSrc, ASheetIndex, -1, -1);
    } else if (suffix == u"xlsx") {
        TOrviExcelXlsxHelper reader;
        reader.LoadFromFile(AFileName);
        reader.ReadSheet(*gridSrc, ASheetIndex, -1, -1);
    } else if (suffix == u"vorn") {
        gridSrc->LoadFromFile(AFileName, false);
    } else {
        gridSrc->LoadFromTextFile(AFileName, 0, 0);
    }
}

// The drop-downs of the inserted row; a heading naming an item picks it.
void TImportDataSetView::InitMappingRow(int AHeadingRow)
{
    // Moves the file's rows from row 1 on down by one.
    gridSrc->InsertRow(MappingRow, 1, false);
    gridSrc->GetCells(0, MappingRow).SetAsString(QStringLiteral("数据项设置"));
    gridSrc->SetColWidths(0, MappingColWidth);
    gridSrc->SetViewLockRow(MappingRow + 1);
    for (int col = 1; col < gridSrc->ColCount(); ++col) {
        gridSrc->SetCellTypes(col, MappingRow, cellDropDownList);
        TGxComboBoxCell &cell = gridSrc->GetComboBoxCells(col, MappingRow);
        cell.ClearItems();
        // The empty entry lets the user take back an assignment, also a preselected one.
        cell.AddItem(QString());
        for (const QString &title : std::as_const(FTitileList))
            cell.AddItem(title);
        const QString heading =
            AHeadingRow < gridSrc->RowCount() ? gridSrc->GetCells(col, AHeadingRow).GetAsString().trimmed() : QString();
        // The heading must equal an item name once its outer blanks are trimmed. Two columns with
        // the same heading are both preselected; CheckRepeatedItems reports them on OK.
        if (!heading.isEmpty() && FTitileList.contains(heading))
            cell.SetAsString(heading);
    }
}

// Any failed check leaves the dialog open for another try, so the list is cleared before it is
// filled again. Names are trimmed as in CheckRepeatedItems, so each name is in the list at most
// once.
void TImportDataSetView::OKClick()
{
    if (!CheckStartRow() || !CheckRepeatedItems())
        return;
    FMatchedColList.clear();
    for (int col = 1; col < gridSrc->ColCount(); ++col) {
        const QString name = gridSrc->GetCells(col, MappingRow).GetAsString().trimmed();
        if (!name.isEmpty())
            FMatchedColList.emplace_back(name, col);
    }
    if (FMatchedColList.empty()) {
        ShowHintMsg(QStringLiteral("没有建立有效的列映射关系, 请检查！"), QStringLiteral("提示"));
        return;
    }
    done(mrOk);
}

bool TImportDataSetView::CheckStartRow()
{
    bool isNumber = false;
    const int row = cbbStateRow->currentText().trimmed().toInt(&isNumber);
    if (!isNumber) {
        cbbStateRow->setFocus();
        ShowWarningMsg(QStringLiteral("请输入整数开始行!"), QStringLiteral("警告"));
        return false;
    }
    // With 7 grid rows, 1 to 5 pass. The box offers numbers from 2 up, but 1 may be typed: the
    // data then starts at grid row 2, the one InitMappingRow reads as heading when the start is 2.
    if (row <= 0 || row > gridSrc->RowCount() - 2) {
        cbbStateRow->setFocus();
        ShowWarningMsg(QStringLiteral("请输入大于0且小于%1的整数行!").arg(gridSrc->RowCount() - 1),
                       QStringLiteral("警告"));
        return false;
    }
    return true;
}

bool TImportDataSetView::CheckRepeatedItems()
{
    QStringList seen;
    for (int col = 1; col < gridSrc->ColCount(); ++col) {
        const QString name = gridSrc->GetCells(col, MappingRow).GetAsString().trimmed();
        if (name.isEmpty())
            continue;
        if (seen.contains(name)) {
            // Moves to the later of the two columns, so that the user sees which one to change.
            gridSrc->ChangeCurrent(QPoint(col, MappingRow), true, true);
            ShowHintMsg(QStringLiteral("引用了相同的数据项名, 请检查"), QStringLiteral("提示"));
            return false;
        }
        seen << name;
    }
    return true;
}

// A cell that SeekCell does not find counts as empty, and so does a formula. With no mapped
// columns every row is empty.
bool TImportDataSetView::IsRowEmpty(int ARow)
{
    return std::none_of(FMatchedColList.begin(), FMatchedColList.end(), [&](const std::pair<QString, int> &AItem) {
        TGxCell *cell = nullptr;
        return gridSrc->SeekCell(AItem.second, ARow, cell) && !cell->IsFormula() && !cell->GetAsString().isEmpty();
    });
}

int TImportDataSetView::DataStartRow()
{
    // Adds the mapping row: 2 in the box is grid row 3. The box is read anew on each call, and
    // text that is no number would give 1, so the result counts only after CheckStartRow has
    // passed.
    return cbbStateRow->currentText().trimmed().toInt() + 1;
}

int TImportDataSetView::MappedColCount()
{
    return int(FMatchedColList.size());
}

// ACol is left unchanged when the item is not mapped.
bool TImportDataSetView::FindMappedCol(const QString &AItemName, int &ACol)
{
    const auto found = std::find_if(FMatchedColList.begin(), FMatchedColList.end(),
                                    [&](const std::pair<QString, int> &AItem) { return AItem.first == AItemName; });
    if (found == FMatchedColList.end())
        return false;
    ACol = found->second;
    return true;
}

void TImportDataSetView::GetMappedCol(int AIndex, QString &AItemName, int &ACol)
{
    // An index out of range throws std::out_of_range; a negative one does too, as the conversion
    // makes it huge.
    const std::pair<QString, int> &item = FMatchedColList.at(std::size_t(AIndex));
    AItemName = item.first;
    ACol = item.second;
}

// The field captions serve as item names, and FindTitleCol later looks up the same captions in the
// destination grid. AStartCol is captured by value for that lookup. Cancelling the sheet choice
// ends the import before this dialog opens.
void TImportDataSetView::Register()
{
    TOrviImportDataToBizGridHelper::SetWorkbookImport([](const QString &AFileName,
                                                         const TOrviImportDataToBizGridHelper::TFieldList &AFieldList,
                                                         TVornDataGrid &ADestGrid, int AStartCol) {
        int sheet = -1;
        if (!TWorkSheetReadView::Execute(AFileName, sheet))
            return;
        QStringList titles;
        for (const TOrviFieldMap *field : AFieldList)
            titles << field->Caption();
        Execute(
            ADestGrid,
            [AStartCol](TVornDataGrid &ALoadGrid, const QString &AItemName) {
                return TOrviImportDataToBizGridHelper::FindTitleCol(ALoadGrid, AItemName, AStartCol);
            },
            titles, AFileName, sheet);
    });
}
