/*
 * Shows one worksheet at a time in a floating tool window and highlights cells in it. ShowSheet
 * renders the sheet into FGrid and remembers it in FSheet; MarkCell then works on whatever grid is
 * current, so the wanted sheet has to be shown first.
 */
#include "ExcelSheetView.h"

#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxFixedCellStyle.h"
#include "GxGridStyle.h"
#include "OrviExcelSheet.h"
#include "OrviImportExcelHelper.h"
#include "XlsBook.h"

#include <QtGui/QScreen>
#include <QtWidgets/QLayout>
#include <QtWidgets/QVBoxLayout>

TExcelSheetView::TExcelSheetView(QWidget *AOwner)
    : QWidget(AOwner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("ExcelSheetView"));
    resize(533, 400);
    setWindowOpacity(Opacity);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    NewGrid();
}

TExcelSheetView::~TExcelSheetView() = default;

// A worksheet renders into a fresh grid, so that nothing of the one before
// (cells, merges, pictures, the pane) stays behind.
void TExcelSheetView::NewGrid()
{
    delete FGrid;
    FGrid = new TVornDataGrid(this);
    FGrid->setObjectName(QStringLiteral("FGrid"));
    FGrid->SetShowHeaderMenu(false);
    FGrid->SetVisualStyle(vsExcel2010);
    FGrid->SetBorderStyle(bsNone);
    layout()->addWidget(FGrid);
}

void TExcelSheetView::ShowSheet(const TOrviExcelSheet &ASheet)
{
    // Sheets are told apart by address, so showing the same one again keeps its grid and marks.
    // The first sheet uses the grid from the constructor.
    if (FSheet != &ASheet) {
        if (FSheet)
            NewGrid();
        TOrviImportExcelHelper::SheetToGrid(ASheet, *FGrid);
        FSheet = &ASheet;
    }
    setWindowTitle(QStringLiteral("工作表【%1】").arg(ASheet.Sheet().Name));
    // Centred over the parent's window only when hidden, so an open window stays where the user
    // put it.
    if (!isVisible() && parentWidget())
        move(parentWidget()->window()->geometry().center() - rect().center());
    show();
    raise();
}

void TExcelSheetView::MarkCell(int ACol, int ARow)
{
    // A position of −1 means none. Earlier marks are not removed.
    if (ACol == -1 || ARow == -1 || ACol >= FGrid->ColCount() || ARow >= FGrid->RowCount())
        return;
    FGrid->GetCells(ACol, ARow).GetStyle().SetBgColor(MarkColor);
    FGrid->SetCurCol(ACol);
    FGrid->SetCurRow(ARow);
    FGrid->update();
}
