// The grid's workbook files and streams, its form data, its .xls workbooks
// and its tab-separated text files.

#include "GxCustomGrid.h"

#include "CodePage.h"
#include "Exception.h"
#include "GqSheet.h"
#include "GxCell.h"
#include "GxGridExcelRW.h"
#include "GxGridFile.h"
#include "GxGridLoadingScope.h"
#include "GxGridRoutines.h"
#include "VnGridExcelHelper.h"

#include <QtCore/QSaveFile>

namespace GxGridLoadSave {

// The first grid index the text fills and the fixed and total counts it gives.
struct TTextAxis
{
    std::int32_t Start;
    std::int32_t Fixed;
    std::int32_t Count;
};

TTextAxis AxisFor(std::int32_t AFixed, std::int32_t ATextCount)
{
    // The text brings its own header cells: with 2 fixed and 10 columns of text, the text starts
    // at 0 and the total stays 10.
    if (AFixed != 0)
        return {0, AFixed, ATextCount};
    // The text has no header, so one fixed row or column is added in front: 10 columns of text
    // fill grid columns 1 to 10, for a total of 11.
    return {1, 1, ATextCount + 1};
}

} // namespace GxGridLoadSave

using namespace GxGridLoadSave;

void TGxCustomGrid::LoadFromFile(const QString &AFileName, std::int32_t ASheetIndex, bool AAutoCalcFormula)
{
    CancelMode();
    {
        // The inner block ends this scope before DoAfterLoad runs. An exception leaves through the
        // scope as well and skips DoAfterLoad.
        TGxGridLoadingScope loading(*this);
        TGxGridFile file;
        Clear(false);
        // The file brings its own pictures, which its cells index from 0.
        ClearImages();
        file.Open(AFileName);
        file.ReadWorkBook(*this, ASheetIndex, AAutoCalcFormula);
    }
    DoAfterLoad();
}

void TGxCustomGrid::LoadFromStream(QIODevice &AStream, bool AAutoCalcFormula)
{
    // The state is put back by hand on both paths. On success that happens before DoAfterLoad,
    // which therefore does not run in gsLoading; on failure DoAfterLoad is skipped.
    const TGridState state = FGridState;
    SetGridState(gsLoading);
    try {
        TGxGridFile file;
        ClearAll();
        file.LoadFromStream(AStream);
        file.ReadWorkBook(*this, 0, AAutoCalcFormula);
    } catch (...) {
        FGridState = state;
        throw;
    }
    FGridState = state;
    DoAfterLoad();
}

void TGxCustomGrid::SaveToFile(const QString &AFileName, bool AIncludeFixedCells)
{
    // Editing ends before the cells are written, so the workbook is not built with an editor still
    // open. The file name comes into use in Save, after the whole workbook has been built.
    SetEditing(false);
    TGxGridFile file;
    file.WriteWorkBook(*this, AIncludeFixedCells);
    file.Save(AFileName);
}

void TGxCustomGrid::SaveToStream(QIODevice &AStream, bool AIncludeFixedCells)
{
    SetEditing(false);
    TGxGridFile file;
    file.WriteWorkBook(*this, AIncludeFixedCells);
    file.SaveToStream(AStream);
}

// Reads the first sheet into the grid as it stands: unlike LoadFromStream it does not clear, set
// gsLoading or call DoAfterLoad itself.
void TGxCustomGrid::ReadGridData(QIODevice &AStream)
{
    TGxGridFile file;
    file.LoadFromStream(AStream);
    file.ReadSheet(*this, 0);
}

void TGxCustomGrid::WriteGridData(QIODevice &AStream)
{
    // Fixed cells are always included, and editing ends as for any save.
    SaveToStream(AStream, true);
}

void TGxCustomGrid::LoadFromExcel(const QString &AFileName, std::int32_t ASheetIndex, bool AutoCalculateFormula)
{
    const IVnGridExcelHelperPtr helper = CreateGridExcelHelper();
    // The file is loaded before the grid is cleared, so an exception while loading it leaves the
    // present content in place. The overload by sheet name keeps the same order.
    helper->LoadFromFile(AFileName);
    ClearAll();
    // Passes -1 for the row and column that the overload with a destination fills in.
    helper->ReadSheetToGrid(*this, ASheetIndex, -1, -1);
    if (AutoCalculateFormula)
        Calculate();
}

void TGxCustomGrid::LoadFromExcel(const QString &AFileName, const QString &ASheetName, bool AutoCalculateFormula)
{
    const IVnGridExcelHelperPtr helper = CreateGridExcelHelper();
    helper->LoadFromFile(AFileName);
    ClearAll();
    helper->ReadSheetByName(*this, ASheetName);
    if (AutoCalculateFormula)
        Calculate();
}

// Places the sheet at a given row and column. The grid is not cleared here, and formulas are
// always calculated rather than on request.
void TGxCustomGrid::LoadFromExcel(const QString &AFileName, std::int32_t ASheetIndex, std::int32_t ADestRow,
                                  std::int32_t ADestCol)
{
    const IVnGridExcelHelperPtr helper = CreateGridExcelHelper();
    helper->LoadFromFile(AFileName);
    helper->ReadSheetToGrid(*this, ASheetIndex, ADestRow, ADestCol);
    Calculate();
}

void TGxCustomGrid::SaveToExcel(const QString &AFileName, const QString &ASheetName)
{
    const IVnGridExcelHelperPtr helper = CreateGridExcelHelper();
    // Set before the export, as it governs how the cells are written; the other overload does the
    // same with its writer.
    helper->SetIsExportFormula(FIsExportExcelFormula);
    helper->ExportGrid(ASheetName, *this, false);
    helper->SaveToFile(AFileName);
}

void TGxCustomGrid::SaveToExcel(const QString &AFileName, const QString &ASheetName, bool AIncludeFixedRow,
                                bool AIncludeFixedCol)
{
    TGxGridExcelRW writer;
    writer.SetIsExportFormula(FIsExportExcelFormula);
    writer.WriteSheet(*this, ASheetName, AIncludeFixedRow, AIncludeFixedCol);
    writer.Save(AFileName);
}

void TGxCustomGrid::LoadFromTextFile(const QString &AFileName, std::int32_t AFixedRow, std::int32_t AFixedCol)
{
    TGqSheet sheet;
    // The text is read and parsed before the grid is resized, so a failure in reading leaves the
    // grid's size and cells alone.
    sheet.ParseTexts(GxReadTextFile(AFileName));
    const TTextAxis cols = AxisFor(AFixedCol, sheet.ColCount());
    const TTextAxis rows = AxisFor(AFixedRow, sheet.RowCount());
    // Each total is set before its fixed count, so the fixed count is applied to the new size and
    // not to the old one.
    SetColCount(cols.Count);
    SetFixedColCount(cols.Fixed);
    SetRowCount(rows.Count);
    SetFixedRowCount(rows.Fixed);
    // Covers the filling of the cells but not the resizing above. Both ways out must close it,
    // since invalidation is held back while the grid is updating.
    BeginUpdate();
    try {
        // Text positions count from 0 and are shifted by Start: without a given header, the text
        // at column 0, row 0 goes to grid cell (1, 1). Empty texts are skipped without asking the
        // grid for a cell.
        for (std::int32_t row = 0; row < sheet.RowCount(); ++row)
            for (std::int32_t col = 0; col < sheet.ColCount(); ++col)
                if (const QString value = sheet.GetValue(col, row); !value.isEmpty())
                    GetCells(cols.Start + col, rows.Start + row).SetAsString(value);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TGxCustomGrid::SaveToTextFile(const QString &AFileName, bool AIncludeFixedRow, bool AIncludeFixedCol)
{
    // QSaveFile writes to a temporary file and replaces the target on commit, so an exception on
    // the way leaves an existing file as it was.
    QSaveFile file(AFileName);
    if (!file.open(QIODevice::WriteOnly))
        throw EWriteError(QStringLiteral("Cannot create file \"%1\". %2").arg(AFileName, file.errorString()));
    const std::int32_t firstRow = AIncludeFixedRow ? 0 : FixedRowCount();
    const std::int32_t firstCol = AIncludeFixedCol ? 0 : FixedColCount();
    for (std::int32_t row = firstRow; row < RowCount(); ++row) {
        QStringList texts;
        for (std::int32_t col = firstCol; col < ColCount(); ++col) {
            TGxCell *cell = nullptr;
            // SeekCell finds out whether there is a cell; an absent one adds an empty text, so
            // later columns keep their place. A row with "a", no cell and "c" has two tabs between
            // the letters.
            texts << (SeekCell(col, row, cell) ? cell->GetText() : QString());
        }
        QString line = texts.join(QLatin1Char('\t'));
        // Line ends separate the rows; the last row has none, so reading the file back does not
        // meet an extra line end.
        if (row < RowCount() - 1)
            line += QStringLiteral("\r\n");
        file.write(plat::ToAnsi(line));
    }
    // The results of the writes above need no test of their own, because commit fails if an
    // earlier write did.
    if (!file.commit())
        throw EWriteError(QStringLiteral("Cannot create file \"%1\". %2").arg(AFileName, file.errorString()));
}
