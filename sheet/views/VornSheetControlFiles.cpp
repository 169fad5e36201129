// The workbook control's files: the sheet engine's workbook format and
// BIFF8 .xls, every sheet of the control in sheet order.

#include "VornSheetControl.h"

#include "GxGridExcelRW.h"
#include "GxGridFile.h"
#include "VornGridSheet.h"

#include <QtCore/QIODevice>

#include <memory>

void TVornSheetControl::LoadFromFile(const QString &AFileName, bool AAutoCalcFormula)
{
    // The file is opened before the present sheets are deleted, so an exception from Open leaves
    // the workbook as it was. FFileName changes last, once the sheets are in.
    TGxGridFile file;
    file.Open(AFileName);
    DeleteAll();
    file.ReadWorkBook(*this, AAutoCalcFormula);
    SetActiveSheetIndex(0);
    FFileName = AFileName;
}

void TVornSheetControl::LoadFromStream(QIODevice &AStream, bool AAutoCalcFormula)
{
    TGxGridFile file;
    file.LoadFromStream(AStream);
    file.ReadWorkBook(*this, AAutoCalcFormula);
    SetActiveSheetIndex(0);
}

void TVornSheetControl::SaveToFile(const QString &AFileName, bool ASaveFixedCells)
{
    TGxGridFile file;
    file.WriteWorkBook(*this, ASaveFixedCells);
    file.Save(AFileName);
}

void TVornSheetControl::SaveToStream(QIODevice &AStream, bool ASaveFixedCells)
{
    TGxGridFile file;
    file.WriteWorkBook(*this, ASaveFixedCells);
    file.SaveToStream(AStream);
}

namespace {

// Ends the read bracket however the read is left.
class TGxExcelReadScope
{
public:
    // If BeginRead throws, the destructor does not run, so EndRead is called only for a bracket
    // that was really opened.
    explicit TGxExcelReadScope(TGxGridExcelRW &AReader) : FReader(AReader) { FReader.BeginRead(); }
    ~TGxExcelReadScope() { FReader.EndRead(); }
    TGxExcelReadScope(const TGxExcelReadScope &) = delete;
    TGxExcelReadScope &operator=(const TGxExcelReadScope &) = delete;

private:
    TGxGridExcelRW &FReader;
};

} // namespace

void TVornSheetControl::ReadExcelSheets(TGxGridExcelRW &AReader)
{
    for (int i = 0; i < AReader.SheetCount(); ++i) {
        // The smart pointer owns the sheet until its data and name are in, so an exception on the
        // way destroys the half-read sheet. After release the control is its owner.
        auto sheet = std::make_unique<TVornGridSheet>();
        sheet->SetSheetControl(this);
        AReader.ReadSheet(*sheet, i, -1, -1);
        sheet->SetSheetName(AReader.GetSheetName(i));
        sheet.release();
    }
}

// The file's sheets come after the sheets the control has; the file's
// active sheet is counted among the file's own.
void TVornSheetControl::LoadFromExcel(const QString &AFileName, bool AAutoCaculateFormula)
{
    TGxGridExcelRW reader;
    reader.Open(AFileName);
    // Counted before reading, because the file's own index starts at 0: with 2 sheets present and
    // the file's second sheet active (index 1), sheet 2 + 1 = 3 is activated.
    const std::int32_t first = SheetCount();
    {
        // The inner block ends the read bracket before a sheet is activated or calculated.
        const TGxExcelReadScope bracket(reader);
        ReadExcelSheets(reader);
    }
    SetActiveSheetIndex(first + reader.ActiveSheetIndex());
    FFileName = AFileName;
    // Calculation waits until the whole file is read. It runs over the control's sheets, those
    // present before the load included.
    if (AAutoCaculateFormula)
        ForEachSheet([](TVornGridSheet &ASheet) { ASheet.Calculate(); });
}

void TVornSheetControl::LoadExcelFromStream(QIODevice &AStream)
{
    TGxGridExcelRW reader;
    reader.Open(AStream);
    ReadExcelSheets(reader);
    SetActiveSheetIndex(0);
}

void TVornSheetControl::WriteExcelSheets(TGxGridExcelRW &AWriter) const
{
    ForEachSheet([&AWriter](TVornGridSheet &ASheet) { AWriter.WriteSheet(ASheet, ASheet.SheetName(), false, false); });
}

void TVornSheetControl::SaveToExcel(const QString &AFileName)
{
    // A control without sheets writes nothing, so a file already on disk under that name stays
    // untouched.
    if (FSheets.empty())
        return;
    TGxGridExcelRW writer;
    writer.SetIsExportFormula(FIsExportExcelFormula);
    WriteExcelSheets(writer);
    writer.Save(AFileName);
}

void TVornSheetControl::SaveExcelToStream(QIODevice &AStream)
{
    if (FSheets.empty())
        return;
    TGxGridExcelRW writer;
    WriteExcelSheets(writer);
    writer.Save(AStream);
}
