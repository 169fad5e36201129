/*
 * Brings the rows of a file into a grid. ImportFile picks the reader by suffix: workbooks go to
 * the installed hook, other files are loaded into a scratch grid, whose columns CopyByTitles then
 * matches to the destination by title. AStartCol is passed along the whole path and keeps the
 * columns left of it out of both the title search and the free-row search.
 */
#include "OrviImportDataToBizGridHelper.h"

#include "FileLog.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"
#include "OrviFileDlg.h"

#include <QtCore/QFileInfo>

namespace OrviImportDataToBizGridHelperImpl {

TOrviImportDataToBizGridHelper::TWorkbookImport &WorkbookImport()
{
    // Built at the first call, so a hook can be installed whatever the order of static
    // initialisers.
    static TOrviImportDataToBizGridHelper::TWorkbookImport import;
    return import;
}

} // namespace OrviImportDataToBizGridHelperImpl

void TOrviImportDataToBizGridHelper::SetWorkbookImport(TWorkbookImport AImport)
{
    OrviImportDataToBizGridHelperImpl::WorkbookImport() = std::move(AImport);
}

bool TOrviImportDataToBizGridHelper::HasWorkbookImport()
{
    return bool(OrviImportDataToBizGridHelperImpl::WorkbookImport());
}

void TOrviImportDataToBizGridHelper::Import(const TFieldList &AFieldList, TVornDataGrid &ADestGrid, int AStartCol)
{
    QString fileName;
    if (TOrviFileDlg::GetImportBizDataFile(QString(), QString(), fileName))
        ImportFile(fileName, AFieldList, ADestGrid, AStartCol);
}

void TOrviImportDataToBizGridHelper::ImportFile(const QString &AFileName, const TFieldList &AFieldList,
                                                TVornDataGrid &ADestGrid, int AStartCol)
{
    if (!QFileInfo::exists(AFileName))
        return;
    // Lower-cased, so that "XLSX" takes the workbook path too.
    const QString suffix = QFileInfo(AFileName).suffix().toLower();
    if (suffix == u"xls" || suffix == u"xlsx") {
        const TWorkbookImport &import = OrviImportDataToBizGridHelperImpl::WorkbookImport();
        if (import)
            import(AFileName, AFieldList, ADestGrid, AStartCol);
        else
            WriteLog(QStringLiteral("导入[%1]: 没有工作表导入功能").arg(AFileName), TLogLevel::Warn);
        return;
    }
    TVornDataGrid scratch;
    if (suffix == u"vorn")
        scratch.LoadFromFile(AFileName, false);
    else
        scratch.LoadFromTextFile(AFileName, 0, 0);
    CopyByTitles(scratch, ADestGrid, AStartCol);
}

void TOrviImportDataToBizGridHelper::CopyByTitles(TGxCustomGrid &ASource, TVornDataGrid &ADestGrid, int AStartCol)
{
    const int titleRow = ASource.FixedRowCount();
    // With 6 rows of which 1 is fixed, row 1 holds the titles and rows 2 to 5 give 4 values per
    // column. If the first free row is 3, the destination needs 3 + 4 = 7 rows; it grows but never
    // shrinks.
    const int valueRows = std::max(ASource.RowCount() - titleRow - 1, 0);
    const int firstRow = FirstFreeRow(ADestGrid, AStartCol);
    ADestGrid.SetRowCount(std::max(ADestGrid.RowCount(), firstRow + valueRows));
    for (int col = ASource.FixedColCount(); col < ASource.ColCount(); ++col) {
        // The title is trimmed on the source side only. Blank and unknown titles give -1, and
        // their columns are left out.
        const QString title = ASource.GetCells(col, titleRow).GetAsString().trimmed();
        const int destCol = title.isEmpty() ? -1 : FindTitleCol(ADestGrid, title, AStartCol);
        if (destCol < 0)
            continue;
        for (int row = 0; row < valueRows; ++row)
            ADestGrid.GetCells(destCol, firstRow + row)
                .SetAsString(ASource.GetCells(col, titleRow + 1 + row).GetAsString());
    }
}

int TOrviImportDataToBizGridHelper::FirstFreeRow(TVornDataGrid &AGrid, int AStartCol)
{
    // Searched from the bottom: in 5 rows with a value in row 2 and only a formula in row 4, the
    // result is 3. Row 0 is never looked at. A filled last row gives RowCount(), a row that
    // CopyByTitles has to add first.
    for (int row = AGrid.RowCount() - 1; row >= 1; --row)
        for (int col = AStartCol; col < AGrid.ColCount(); ++col) {
            if (!AGrid.Columns(col).Visible())
                continue;
            TGxCell *cell = nullptr;
            if (AGrid.SeekCell(col, row, cell) && !cell->IsFormula() && !cell->GetAsString().isEmpty())
                return row + 1;
        }
    return 1;
}

int TOrviImportDataToBizGridHelper::FindTitleCol(TVornDataGrid &AGrid, const QString &ATitle, int AStartCol)
{
    // Hidden columns match as well, and letter case counts.
    for (int col = AStartCol; col < AGrid.ColCount(); ++col)
        if (AGrid.Columns(col).Title() == ATitle)
            return col;
    return -1;
}
