/*
 * Lets the user edit a copy of a sheet's title rows and writes the copy back after OK. Execute
 * drives it: LoadGrid binds a copy helper to the dialog's grid and fills that grid, the row
 * buttons and the tool bar then change only the copy, and SaveSetting runs once the dialog has
 * closed. LoadGrid has to come before SaveSetting, which uses the source pointer and the helper
 * set there. Row 0 of the dialog's grid is its own header, so its title rows are counted as
 * RowCount() - 1.
 */
#include "SheetSettingView.h"

#include "GxCustomDataGrid.h"
#include "OrviGridCopyHelper.h"
#include "OrviGridFormatToolBar.h"
#include "OrviGridHelper.h"
#include "OrviMessageLayer.h"
#include "WidgetKit.h"

#include <QtCore/QScopeGuard>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

TSheetSettingView::TSheetSettingView(QWidget *AOwner) : TApiView(AOwner)
{
    setObjectName(QStringLiteral("SheetSettingView"));
    SetCaption(QStringLiteral("工作表设置"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(709, 366);
    CreateControls();
}

// Defined here and not in the header because destroying the unique_ptr member needs the complete
// TOrviGridCopyHelper, which the header only declares.
TSheetSettingView::~TSheetSettingView() = default;

void TSheetSettingView::CreateControls()
{
    pgcTable = new QTabWidget(this);
    pgcTable->setObjectName(QStringLiteral("pgcTable"));
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tsGridColTitle"));
    pgcTable->addTab(page, QStringLiteral("表头设置"));
    tlb1 = new TOrviGridFormatToolBar(ftkSheetSetting, page);
    gridColTitle = new TVornDataGrid(page);
    gridColTitle->setObjectName(QStringLiteral("gridColTitle"));
    gridColTitle->SetShowDefaultPopupMenu(false);
    // Only the header until the sheet's title rows are copied in.
    gridColTitle->SetRowCount(1);
    gridColTitle->SetColCount(1);
    // The bar listens from here on, but has no grid to act on until LoadGrid calls SetGrid.
    tlb1->Follow(*gridColTitle);
    btnUpInsertCol = WidgetKit::Captioned<QPushButton>(*page, "btnUpInsertCol", QStringLiteral("向上插入行"));
    btnDownInsertCol = WidgetKit::Captioned<QPushButton>(*page, "btnDownInsertCol", QStringLiteral("向下插入行"));
    btnDelRow = WidgetKit::Captioned<QPushButton>(*page, "btnDelRow", QStringLiteral("删除行"));
    lbl5 = new QLabel(QStringLiteral("用户可以设置表头固定行数量，可以设置表头单元格的字体，文本对齐方式,也可以对多个单元格进行合并，拆分。"),
                      page);
    lbl5->setObjectName(QStringLiteral("lbl5"));
    lbl5->setWordWrap(true);
    auto *rowButtons = new QHBoxLayout;
    // The casts give the list one element type; buttons and a label together would not deduce one.
    for (QWidget *widget : {static_cast<QWidget *>(btnUpInsertCol), static_cast<QWidget *>(btnDownInsertCol),
                            static_cast<QWidget *>(btnDelRow), static_cast<QWidget *>(lbl5)})
        rowButtons->addWidget(widget);
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(tlb1);
    pageLayout->addWidget(gridColTitle, 1);
    pageLayout->addLayout(rowButtons);

    btnOK = WidgetKit::Captioned<QPushButton>(*this, "btnOK", QStringLiteral("确定"));
    btnCancel = WidgetKit::Captioned<QPushButton>(*this, "btnCancel", QStringLiteral("取消"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pgcTable, 1);
    layout->addLayout(buttons);

    connect(btnUpInsertCol, &QPushButton::clicked, this, &TSheetSettingView::UpInsertRow);
    connect(btnDownInsertCol, &QPushButton::clicked, this, &TSheetSettingView::DownInsertRow);
    connect(btnDelRow, &QPushButton::clicked, this, &TSheetSettingView::DeleteRows);
    connect(btnOK, &QPushButton::clicked, this, [this] {
        if (CheckSave())
            CloseDlg(1);
    });
    connect(btnCancel, &QPushButton::clicked, this, [this] { CloseDlg(2); });
}

bool TSheetSettingView::Execute(TGxCustomDataGrid *AGrid)
{
    if (!AGrid)
        return false;
    TSheetSettingView view;
    view.LoadGrid(*AGrid);
    if (!view.ShowDlg())
        return false;
    // The dialog is closed but the view still exists, so its grid and copy helper can be read
    // until this function returns.
    view.SaveSetting();
    return true;
}

void TSheetSettingView::LoadGrid(TGxCustomDataGrid &AGrid)
{
    // Borrowed: the sheet must outlive the view, as SaveSetting writes through this pointer.
    FSrcGrid = &AGrid;
    FGridColTitleCopyHelper = std::make_unique<TOrviGridCopyHelper>(*gridColTitle);
    // Both corners belong to the range. With one fixed column, nine columns and two title rows it
    // runs from (1, 0) to (8, 1), leaving out the row title column.
    FGridColTitleCopyHelper->SetGrid(
        AGrid, QRect(QPoint(AGrid.FixedColCount(), 0), QPoint(AGrid.ColCount() - 1, AGrid.FixedRowCount() - 1)));
    tlb1->SetGrid(gridColTitle);
    tlb1->FillFonts();
}

void TSheetSettingView::SaveSetting()
{
    // A sheet without data columns has no titles to write.
    if (!FSrcGrid || gridColTitle->ClientColCount() <= 0)
        return;
    FSrcGrid->BeginUpdate();
    // Ends the update on every way out, also when copying throws.
    const auto endUpdate = qScopeGuard([this] { FSrcGrid->EndUpdate(); });
    const std::int32_t titleRows = gridColTitle->RowCount() - 1;
    // Set before the copy, so that the rows written below are already title rows. Four rows in the
    // dialog's grid make three title rows; the header alone makes 0, which is raised to 1.
    FSrcGrid->SetFixedRowCount(std::max(titleRows, 1));
    // The one-cell rectangle only marks where the copy starts.
    if (titleRows > 0)
        FGridColTitleCopyHelper->SaveDesign(QRect(FSrcGrid->FixedColCount(), 0, 1, 1));
}

void TSheetSettingView::UpInsertRow()
{
    TVornDataGrid &grid = *gridColTitle;
    // With no title row current the new row goes to the end. Otherwise it takes the current row's
    // place: with row 2 current, the new row is 2 and the old one becomes 3.
    if (grid.CurRow() < grid.FixedRowCount() || grid.CurRow() >= grid.RowCount())
        grid.SetRowCount(grid.RowCount() + 1);
    else
        grid.InsertRow(grid.CurRow(), 1, false);
}

void TSheetSettingView::DownInsertRow()
{
    TVornDataGrid &grid = *gridColTitle;
    // Below the last row there is no row to insert before, so the grid simply grows by one. With
    // row 2 of four current, the new row becomes 3.
    if (grid.CurRow() >= grid.RowCount() - 1 || grid.CurRow() < grid.FixedRowCount())
        grid.SetRowCount(grid.RowCount() + 1);
    else
        grid.InsertRow(grid.CurRow() + 1, 1, false);
}

void TSheetSettingView::DeleteRows()
{
    TVornDataGrid &grid = *gridColTitle;
    if (!QueryYesNoMsg(QStringLiteral("是否删除选中行"), QStringLiteral("询问")) || grid.RowCount() <= 1)
        return;
    // Remembered before deleting, because the rows below move up.
    const std::int32_t current = grid.CurRow();
    TGridBaseImp::DoSthInGridRow(
        grid,
        [](TGxCustomGrid &AGrid, std::int32_t ARow) {
            AGrid.DeleteRow(ARow, 1);
            return true;
        },
        false);
    // The current row stays where it was, or goes to the new last row: deleting the last of five
    // rows gives min(4, 3) = 3. With only the header left there is no row to go to.
    if (grid.RowCount() > grid.FixedRowCount())
        grid.ChangeCurrent(QPoint(grid.CurCol(), std::min(current, grid.RowCount() - 1)), true, true);
}
