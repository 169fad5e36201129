#pragma once
// The fixture base of tests that print: the pinned screen, the current
// printer a PDF printer writing into a temporary folder, and none of the
// user's own paper forms for it afterwards.

#include "CurrentPrinter.h"
#include "GxCell.h"
#include "GxCustomGrid.h"
#include "GxCustomGridPrinter.h"
#include "GxSheetDialogHooks.h"
#include "QuillTest.h"
#include "Registry.h"
#include "../../grid/tests/GxPinnedScreenTest.h"

class TGxPdfPrinterTest : public TGxPinnedScreenTest
{
protected:
    void SetUp() override
    {
        TGxPinnedScreenTest::SetUp();
        plat::CurrentPrinter::SelectPdf(FileName);
    }
    void TearDown() override
    {
        plat::CurrentPrinter::SelectNone();
        plat::TRegistry().DeleteKey(QStringLiteral("Software\\Orvisoft\\Quillgrid\\PrinterForms\\PDF"));
        TGxPinnedScreenTest::TearDown();
    }

    const QString FileName = quilltest::MakeTempDir(QStringLiteral("print")) +
                             QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                             QStringLiteral(".pdf");
};

// 121 rows of 20 pixels in three columns of 80, each row's first cell
// naming it ("row1"...): three A4 pages at 96 ppi with margins of half an
// inch.
inline void FillThreePageGrid(TGxCustomGrid &AGrid)
{
    AGrid.SetDefaultRowHeight(20);
    AGrid.SetDefaultColWidth(80);
    AGrid.SetColCount(3);
    AGrid.SetRowCount(121);
    for (int row = 1; row < AGrid.RowCount(); ++row)
        AGrid.GetCells(1, row).SetText(QStringLiteral("row%1").arg(row));
}

// A grid printer of FillThreePageGrid's grid on the PDF printer; the sheet
// dialogs' modal hook is cleared afterwards.
class TGxThreePagePrintTest : public TGxPdfPrinterTest
{
protected:
    void SetUp() override
    {
        TGxPdfPrinterTest::SetUp();
        FillThreePageGrid(Grid);
        Printer.SetGrid(&Grid);
    }
    void TearDown() override
    {
        SheetDialogModalShowHook() = {};
        TGxPdfPrinterTest::TearDown();
    }

    TGxCustomGrid Grid;
    TGxGridPrinter Printer;
};
