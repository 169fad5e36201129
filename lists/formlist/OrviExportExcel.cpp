/*
 * Exports a grid to a workbook through a chain of overloads that ends in one place. The entry
 * points with a dialog settle the file name, the overload with a start row turns it into a cell
 * range, and the overload with a range picks the xlsx or xls writer by the name's ending. Both
 * writers put the fixed rows on the sheet first and the data below them. The form list export
 * first copies the wanted rows and columns into a temporary grid, then sends that grid down the
 * same chain.
 */
#include "OrviExportExcel.h"

#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"
#include "GxGridStyle.h"
#include "GxGridExcelRW.h"
#include "OrviExcelParams.h"
#include "OrviExcelXlsxHelper.h"
#include "OrviFileDlg.h"
#include "OrviSession.h"
#include "OvriUserFormHabit.h"

#include <QtCore/QScopeGuard>
#include <QtGui/QGuiApplication>

#include <algorithm>

namespace OrviExportExcelImpl {

const QString ExcelFilter = QStringLiteral(
    "所有Excel文件|*.xls;*.xlsx;*.xlsq|Excel97-2003文件(*.xls)|*.xls|Excel文件(*.xlsx)|*.xlsx|栖格表格文件(*.xlsq)|*.xlsq");

// The fixed rows over the columns of ADataRange.
QRect FixedRows(const TGxCustomGrid &AGrid, const QRect &ADataRange)
{
    // Both corners are inclusive, hence the - 1: with 2 fixed rows the range covers rows 0 and 1.
    // Callers check that there is at least one fixed row.
    return QRect(QPoint(ADataRange.left(), 0), QPoint(ADataRange.right(), AGrid.FixedRowCount() - 1));
}

bool IsXlsxBook(const QString &AFileName)
{
    return AFileName.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive)
           || AFileName.endsWith(QLatin1String(".xlsq"), Qt::CaseInsensitive);
}

void WriteXlsx(const QString &AFileName, const QString &ASheetCaption, TGxCustomGrid &AGrid, const QRect &ADataRange,
               IOrviExportExcelContentParams *AParams, bool IsSaveFixedRow)
{
    TOrviExcelXlsxHelper book;
    int destRow = 0;
    if (IsSaveFixedRow && AGrid.FixedRowCount() > 0) {
        // Goes to the same sheet caption as the data below, so both parts share one sheet. With 2
        // fixed rows they fill rows 0 and 1, and destRow makes the data start at row 2.
        book.AddSheet(ASheetCaption, AGrid, FixedRows(AGrid, ADataRange), 0, 0, QString(), QString(), false,
                      IVnGridExcelHelper::NoColor, IVnGridExcelHelper::NoColor);
        destRow = AGrid.FixedRowCount();
    }
    // Both stay empty unless the parameters ask for image files.
    QString folder;
    QString folderCaption;
    if (AParams && AParams->GetIsExportImageFile())
        AParams->GetExportImagePath(AFileName, folder, folderCaption);
    // A grid with only fixed rows gives an empty range: with 1 row, fixed, the top is 1 and the
    // bottom 0, so the height is 0. The data part is then skipped, but the book is still saved.
    if (ADataRange.height() > 0)
        book.AddSheet(ASheetCaption, AGrid, ADataRange, 0, destRow, folder, folderCaption, false,
                      IVnGridExcelHelper::NoColor, IVnGridExcelHelper::NoColor);
    book.SaveToFile(AFileName);
}

void WriteXls(const QString &AFileName, const QString &ASheetCaption, TGxCustomGrid &AGrid, const QRect &ADataRange,
              bool IsSaveFixedRow)
{
    TGxGridExcelRW writer;
    int destRow = 0;
    if (IsSaveFixedRow && AGrid.FixedRowCount() > 0) {
        writer.WriteSheet(AGrid, ASheetCaption, FixedRows(AGrid, ADataRange), 0, 0);
        destRow = AGrid.FixedRowCount();
    }
    if (ADataRange.height() > 0)
        writer.WriteSheet(AGrid, ASheetCaption, ADataRange, 0, destRow);
    // Any ending other than .xls is kept and extended, so "list.csv" becomes "list.csv.xls".
    writer.Save(AFileName.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive) ? AFileName
                                                                                : AFileName + QStringLiteral(".xls"));
}

// The source's column settings and title in a new column of the grid; the
// source index of each column of the grid, in order.
void CopyListColumn(TGxCustomDataGrid &ASource, int ACol, TVornDataGrid &AGrid)
{
    // The old column count is the index of the column about to be added.
    const int dest = AGrid.ColCount();
    AGrid.SetColCount(dest + 1);
    TGxDataGridColumn &from = ASource.Columns(ACol);
    TGxDataGridColumn &to = AGrid.Columns(dest);
    to.SetStyle(from.Style());
    to.SetCellType(from.CellType());
    to.SetTitle(from.Title());
    AGrid.SetColWidths(dest, ASource.GetColWidths(ACol));
}

void CopyListRow(TGxCustomDataGrid &ASource, int ARow, const std::vector<int> &ASourceCols, TVornDataGrid &AGrid)
{
    const int dest = AGrid.RowCount();
    AGrid.SetRowCount(dest + 1);
    // Entry i of ASourceCols belongs to the i-th column after the fixed ones, so all columns must
    // be copied before the first row.
    for (std::size_t i = 0; i < ASourceCols.size(); ++i) {
        TGxCell &cell = AGrid.GetCells(int(i) + AGrid.FixedColCount(), dest);
        cell.SetAsFormulaValue(ASource.GetCells(ASourceCols[i], ARow).AsFormulaValue());
        TGxGridStyle style = cell.GetStyle();
        // The number format is taken from the source column, not from the single source cell.
        style.SetFormatString(ASource.Columns(ASourceCols[i]).Style().FormatString());
        cell.SetStyle(style);
    }
}

} // namespace OrviExportExcelImpl

using namespace OrviExportExcelImpl;

void TOrviExportExcel::ExportFormExcel(const TspRef<IOrviSessionInfo> &ASessionInfo, TGxCustomGrid &ADateSrcGrid,
                                       const QString &AExprotName, IOrviExportExcelContentParams *AExcelContentParam)
{
    // Without a session there is no remembered extension to load, and none is saved below.
    const QString defaultExt = ASessionInfo ? TOvriUserFormHabit::LoadExportExcelDefaltExt(*ASessionInfo, QStringLiteral("xlsx"))
                                            : QStringLiteral("xlsx");
    QString fileName;
    if (!TOrviFileDlg::GetSaveFile(QString(), ExcelFilter, DefaultFileName(AExprotName), defaultExt, fileName))
        return;
    // Comes after the dialog so that a cancel leaves the remembered extension alone, and before
    // the export, so the choice is kept even if writing fails.
    if (ASessionInfo)
        TOvriUserFormHabit::SaveExportExcelDefaltExt(*ASessionInfo, FileExtension(fileName));
    // The title rows are written only if row 0 is visible in the source; the data starts after the
    // fixed rows either way.
    ExportExcel(fileName, AExprotName, ADateSrcGrid, ADateSrcGrid.FixedRowCount(), AExcelContentParam,
                ADateSrcGrid.GetRowVisible(0));
}

void TOrviExportExcel::ExportExcel(TGxCustomGrid &ADateSrcGrid, const QString &AExprotName, int ADateSrcStartRow,
                                   IOrviExportExcelContentParams *AExcelContentParam, bool IsSaveFixedRow)
{
    QString fileName;
    if (TOrviFileDlg::GetSaveExcelFile(DefaultFileName(AExprotName), fileName))
        ExportExcel(fileName, AExprotName, ADateSrcGrid, ADateSrcStartRow, AExcelContentParam, IsSaveFixedRow);
}

void TOrviExportExcel::ExportExcel(const QString &AFileName, const QString &ASheetCaption, TGxCustomGrid &ADateSrcGrid,
                                   int ADateSrcStartRow, IOrviExportExcelContentParams *AExcelContentParam,
                                   bool IsSaveFixedRow)
{
    // Points are column first, then row, and both corners are inclusive. A start row equal to the
    // row count gives a range of height 0, which the writers skip.
    const QRect range(QPoint(ADateSrcGrid.FixedColCount(), ADateSrcStartRow),
                      QPoint(ADateSrcGrid.ColCount() - 1, ADateSrcGrid.RowCount() - 1));
    ExportExcel(AFileName, ASheetCaption, ADateSrcGrid, range, AExcelContentParam, IsSaveFixedRow);
}

void TOrviExportExcel::ExportExcel(const QString &AFileName, const QString &ASheetCaption, TGxCustomGrid &ADateSrcGrid,
                                   const QRect &ADataSrcRange, IOrviExportExcelContentParams *AExcelContentParam,
                                   bool IsSaveFixedRow)
{
    // Without a caption each part would go to a new sheet of its own.
    const QString sheet = ASheetCaption.isEmpty() ? QStringLiteral("Sheet1") : ASheetCaption;
    const int frozenRow = ADateSrcGrid.ViewLockRow();
    ADateSrcGrid.SetViewLockRow(ADateSrcGrid.FixedRowCount());
    // The guard puts the frozen rows back on every way out, also when a writer throws.
    const auto restore = qScopeGuard([&] { ADateSrcGrid.SetViewLockRow(frozenRow); });
    if (IsXlsxBook(AFileName))
        WriteXlsx(AFileName, sheet, ADateSrcGrid, ADataSrcRange, AExcelContentParam, IsSaveFixedRow);
    else
        WriteXls(AFileName, sheet, ADateSrcGrid, ADataSrcRange, IsSaveFixedRow);
}

QString TOrviExportExcel::DefaultFileName(const QString &AName)
{
    QString name = AName;
    for (const QChar separator : {QChar(u'/'), QChar(u'\\'), QChar(u'\0')})
        name.replace(separator, u'_');
    return name;
}

QString TOrviExportExcel::FileExtension(const QString &AFileName)
{
    const qsizetype dot = AFileName.lastIndexOf(u'.');
    // A missing character counts as -1, so a plain "list.xlsx" has its dot at 4 against -1 and
    // yields "xlsx". In "C:\v1.2\list" the dot at 5 lies before the separator at 7, so the result
    // is empty.
    const qsizetype separator =
        std::max({AFileName.lastIndexOf(u'/'), AFileName.lastIndexOf(u'\\'), AFileName.lastIndexOf(u':')});
    return dot > separator ? AFileName.mid(dot + 1) : QString();
}

void TOrviFormListGridExportExcel::ExportExcel(TGxCustomDataGrid &ADateSrcGrid, const QString &AExprotName,
                                               TOrviGridExInfoportOptionSet AExportOption,
                                               IOrviExportExcelContentParams *AExcelContentParam)
{
    QString fileName;
    if (!TOrviFileDlg::GetSaveExcelFile(TOrviExportExcel::DefaultFileName(AExprotName), fileName))
        return;
    // Set after the dialog has closed, so the wait cursor covers only the copying and writing.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const auto cursor = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    // A local object with a parent: it is destroyed at the end of this call, which also detaches
    // it from the parent.
    TVornDataGrid grid(ADateSrcGrid.parentWidget());
    grid.hide();
    grid.resize(2, 2);
    grid.SetColCount(1);
    grid.SetRowCount(1);
    std::vector<int> sourceCols;
    // Hidden columns are skipped only when the option is set. If columns 1 to 4 are looked at and
    // 3 is hidden, sourceCols becomes 1, 2, 4.
    for (int col = ADateSrcGrid.FixedColCount(); col < ADateSrcGrid.ColCount(); ++col)
        if (!AExportOption.Contains(grcNoHideCol) || ADateSrcGrid.GetColVisible(col)) {
            CopyListColumn(ADateSrcGrid, col, grid);
            sourceCols.push_back(col);
        }
    // Starts at the source's frozen row count, so rows above it are not copied as data; the titles
    // come from CopyListColumn instead.
    for (int row = ADateSrcGrid.ViewLockRow(); row < ADateSrcGrid.RowCount(); ++row)
        if (!AExportOption.Contains(grcNoHideRow) || ADateSrcGrid.GetRowVisible(row))
            CopyListRow(ADateSrcGrid, row, sourceCols, grid);
    // The copy is already filtered, so everything after its fixed rows is exported, and its title
    // row is always written.
    TOrviExportExcel::ExportExcel(fileName, AExprotName, grid, grid.FixedRowCount(), AExcelContentParam, true);
}
