#pragma once
// The fixture base of tests that print: the pinned screen, the current
// printer a PDF printer writing into a temporary folder, and none of the
// user's own paper forms for it afterwards.

#include "CurrentPrinter.h"
#include "GxCell.h"
#include "GxCustomGrid.h"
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
