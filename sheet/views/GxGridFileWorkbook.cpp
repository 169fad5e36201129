// The workbook-control forms of the workbook file: every sheet page of a
// control written in sheet order, and a file's sheet blocks read into new
// pages with their cross-sheet formulas assigned once all pages exist.

#include "GxGridFile.h"

#include "GxImageRecord.h"
#include "GxWorkbook.h"
#include "VornGridSheet.h"
#include "VornSheetControl.h"

#include <memory>

void TGxGridFile::WriteWorkBook(TVornSheetControl &ASheetControl, bool ASaveFixedCells)
{
    for (int i = 0; i < ASheetControl.ImageCount(); ++i)
        GetGlobals().Images().AddImage(QString(), ASheetControl.GetImage(i));
    for (int i = 0; i < ASheetControl.SheetCount(); ++i) {
        TVornGridSheet &sheet = *ASheetControl.GetSheet(i);
        WriteSheet(sheet, sheet.SheetName(), sheet.TabVisible() ? zsvVisible : zsvHiddden, ASaveFixedCells);
    }
}

namespace {

// Puts every page back into the normal state and ends the fix-up however
// the read is left.
class TGxWorkbookReadScope
{
public:
    TGxWorkbookReadScope(TVornSheetControl &AControl, std::unique_ptr<TGxFormulaFixup> &AFixer)
        : FControl(AControl), FFixer(AFixer)
    {
        FFixer = std::make_unique<TGxFormulaFixup>();
    }
    ~TGxWorkbookReadScope()
    {
        for (int i = 0; i < FControl.SheetCount(); ++i)
            FControl.GetSheet(i)->SetGridState(gsNormal);
        FFixer.reset();
    }
    TGxWorkbookReadScope(const TGxWorkbookReadScope &) = delete;
    TGxWorkbookReadScope &operator=(const TGxWorkbookReadScope &) = delete;

private:
    TVornSheetControl &FControl;
    std::unique_ptr<TGxFormulaFixup> &FFixer;
};

} // namespace

void TGxGridFile::ReadWorkBook(TVornSheetControl &ASheetControl, bool AAutoCalcFormula)
{
    {
        const TGxWorkbookReadScope scope(ASheetControl, FFormulaFixer);
        // An empty picture record still takes its index.
        TGxImageRecordList &images = GetGlobals().Images();
        for (int i = 0; i < images.Count(); ++i) {
            const auto *record = dynamic_cast<const TGxImageRecord *>(images.GetItem(i));
            ASheetControl.AddImage(record ? record->CreateGraph().get() : nullptr);
        }
        for (int i = 0; i < SheetCount(); ++i) {
            auto page = std::make_unique<TVornGridSheet>();
            page->SetGridState(gsLoading);
            TVornGridSheet &sheet = *page;
            page->SetSheetControl(&ASheetControl);
            page.release();
            ReadSheet(sheet, i);
            sheet.SetSheetName(GetSheetName(i));
        }
        FFormulaFixer->Fixup();
    }
    if (AAutoCalcFormula)
        for (int i = 0; i < ASheetControl.SheetCount(); ++i)
            ASheetControl.GetSheet(i)->Calculate();
}
