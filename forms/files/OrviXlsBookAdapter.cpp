#include "OrviXlsBookAdapter.h"

#include "VnWorkbook.h"
#include "XlsBook.h"
#include "XlsCellRecords.h"
#include "XlsWorkbook.h"

namespace OrviXlsBookAdapter {

void WriteCell(TVnWorksheet &ASheet, int ARow, int ACol, const plat::TXlsCell &ACell, int AXF)
{
    switch (ACell.Kind) {
    case plat::TXlsCellKind::Bool:
    case plat::TXlsCellKind::FormulaBool:
        ASheet.AddCell(ACol, ARow, ACell.Bool, AXF);
        break;
    case plat::TXlsCellKind::Float:
    case plat::TXlsCellKind::FormulaFloat:
        ASheet.AddCell(ACol, ARow, ACell.Value, AXF);
        break;
    case plat::TXlsCellKind::Blank:
        ASheet.AddCell(ACol, ARow, QString(), AXF);
        break;
    default:
        ASheet.AddCell(ACol, ARow, ACell.Text, AXF);
    }
}

void WriteSheet(const plat::TXlsSheet &AModel, const QString &AName, TVnWorksheet &ASheet, int AXF)
{
    ASheet.SetSheetName(AName);
    for (const auto &[position, cell] : AModel.Cells)
        WriteCell(ASheet, position.first, position.second, cell, AXF);
    for (const plat::TXlsRange &range : AModel.Merges)
        ASheet.MergeCell(range.FirstCol, range.FirstRow, range.LastCol, range.LastRow);
    for (const auto &[col, width] : AModel.ColWidths)
        ASheet.AddColInfo(col).Width = width;
    for (const auto &[row, height] : AModel.RowHeights)
        ASheet.AddRowInfo(row, height, AXF, false, !AModel.HiddenRows.count(row));
}

plat::TXlsCell ReadCell(const TCellRecord &ARecord)
{
    plat::TXlsCell cell;
    switch (ARecord.ValueType()) {
    case TExcelCellValueType::evtBlank:
        break;
    case TExcelCellValueType::evtNumber:
        cell.Kind = plat::TXlsCellKind::Float;
        cell.Value = ARecord.AsNumber();
        break;
    case TExcelCellValueType::evtString:
        cell.Kind = plat::TXlsCellKind::String;
        cell.Text = ARecord.AsString();
        break;
    case TExcelCellValueType::evtBoolean:
        cell.Kind = plat::TXlsCellKind::Bool;
        cell.Bool = ARecord.AsBoolean();
        break;
    case TExcelCellValueType::evtError:
        cell.Kind = plat::TXlsCellKind::Error;
        cell.Text = ARecord.AsString();
        break;
    }
    if (const auto *formula = dynamic_cast<const TFormulaRecord *>(&ARecord)) {
        static const plat::TXlsCellKind formulaKinds[] = {
            plat::TXlsCellKind::FormulaFloat, plat::TXlsCellKind::FormulaBool, plat::TXlsCellKind::FormulaError,
            plat::TXlsCellKind::FormulaFloat, plat::TXlsCellKind::FormulaString};
        cell.Kind = formulaKinds[int(cell.Kind)];
        cell.Formula = formula->GetFormulaStr({});
    }
    return cell;
}

} // namespace OrviXlsBookAdapter

void XlsBookToVnWorkbook(const plat::TXlsBook &ABook, TVnWorkbook &AWorkbook)
{
    AWorkbook.InitWorkbook();
    const int xf = AWorkbook.AddXFormat(TVnXFormat());
    std::vector<QString> names;
    for (const plat::TXlsSheet &sheet : ABook.Sheets) {
        names.push_back(plat::TXlsBook::ExcelSheetName(sheet.Name, names));
        OrviXlsBookAdapter::WriteSheet(sheet, names.back(), AWorkbook.Sheets().AddSheet(), xf);
    }
}

plat::TXlsBook VnWorkbookToXlsBook(TVnWorkbook &AWorkbook)
{
    plat::TXlsBook book;
    book.Format = plat::TXlsFileFormat::Excel97;
    for (int i = 0; i < AWorkbook.Sheets().Count(); ++i) {
        const VnXlsClasses::TWorkSheet &source = AWorkbook.Sheets().Items(i).XlsSheet();
        plat::TXlsSheet &sheet = book.Sheets.emplace_back();
        sheet.Name = source.SheetName();
        for (const auto &[row, cells] : source.Cells().CellRows())
            for (const auto &[col, record] : cells.Cells())
                sheet.Cells[{row, col}] = OrviXlsBookAdapter::ReadCell(*record);
        for (int m = 0; m < source.MergedCells().Count(); ++m) {
            const TXlsCellRange &range = source.MergedCells().Items(m);
            sheet.Merges.push_back({range.FirstRow, range.FirstCol, range.LastRow, range.LastCol});
        }
    }
    return book;
}
