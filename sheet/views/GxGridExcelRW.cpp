/*
 * Reads and writes grids as Excel sheets by passing the work to one helper object that lives as
 * long as this one. For reading, a workbook is opened first and its sheets are then read by index
 * or name; for writing, sheets are added one after another and Save comes last. This layer adds
 * the clearing of the target grid, the lookup by name and the choice of the exported range.
 */
#include "GxGridExcelRW.h"

#include "Exception.h"
#include "GxCustomGrid.h"

TGxGridExcelRW::TGxGridExcelRW() : FExcelHelper(CreateGridExcelHelper()) {}

void TGxGridExcelRW::Open(const QString &AFileName)
{
    FExcelHelper->LoadFromFile(AFileName);
}

void TGxGridExcelRW::Open(QIODevice &AStream)
{
    FExcelHelper->LoadFromStream(AStream);
}

void TGxGridExcelRW::Save(const QString &AFileName)
{
    FExcelHelper->SaveToFile(AFileName);
}

void TGxGridExcelRW::Save(QIODevice &AStream)
{
    FExcelHelper->SaveToStream(AStream);
}

int TGxGridExcelRW::SheetCount() const
{
    // Starts at 0 because the helper's result is not looked at: if it leaves the variable alone,
    // the count is 0.
    int count = 0;
    FExcelHelper->GetSheetCount(count);
    return count;
}

QString TGxGridExcelRW::GetSheetName(int AIndex) const
{
    QString name;
    if (FExcelHelper->GetSheetName(AIndex, name) != GxS_OK)
        throw EListError(AIndex);
    return name;
}

void TGxGridExcelRW::BeginRead()
{
    FExcelHelper->BeginFormulaFixup();
}

void TGxGridExcelRW::EndRead()
{
    FExcelHelper->EndFormulaFixup();
}

void TGxGridExcelRW::ReadSheet(TGxCustomGrid &AGrid, int ASheetIndex, int ADestRow, int ADestCol)
{
    AGrid.ClearAll();
    FExcelHelper->ReadSheetToGrid(AGrid, ASheetIndex, ADestRow, ADestCol);
}

void TGxGridExcelRW::ReadSheet(TGxCustomGrid &AGrid, const QString &ASheetName, int ADestRow, int ADestCol)
{
    // The name is looked up before the grid is cleared, so an unknown name raises with the grid's
    // contents intact.
    const int index = FExcelHelper->IndexOfSheet(ASheetName);
    if (index < 0)
        throw EPlainError(QStringLiteral("找不到指定名称的Sheet: '%1'").arg(ASheetName));
    ReadSheet(AGrid, index, ADestRow, ADestCol);
}

void TGxGridExcelRW::WriteSheet(TGxCustomGrid &AGrid, const QString &ASheetName, bool AIncludeFixedRow,
                                bool AIncludeFixedCol)
{
    // Both corners are inclusive, hence the -1: 10 columns with 1 fixed give columns 1 to 9. They
    // are written from column 0, so omitted fixed cells leave no gap.
    const QRect range(QPoint(AIncludeFixedCol ? 0 : AGrid.FixedColCount(), AIncludeFixedRow ? 0 : AGrid.FixedRowCount()),
                      QPoint(AGrid.ColCount() - 1, AGrid.RowCount() - 1));
    WriteSheet(AGrid, ASheetName, range, 0, 0);
}

void TGxGridExcelRW::WriteSheet(TGxCustomGrid &AGrid, const QString &ASheetName, const QRect &ASrcRange,
                                int ADestCol, int ADestRow)
{
    FExcelHelper->ExportGridToSheet(ASheetName, AGrid, ASrcRange, ADestCol, ADestRow, false,
                                    IVnGridExcelHelper::NoColor, IVnGridExcelHelper::NoColor);
}

bool TGxGridExcelRW::IsSheetViewLock(int ASheetIndex, int &ARowIndex, int &AColIndex) const
{
    return FExcelHelper->GetFrozenPanes(ASheetIndex, ARowIndex, AColIndex);
}
