#pragma once
// The fixture base of tests that print: the pinned screen, the current
// printer a PDF printer writing into a temporary folder, and none of the
// user's own paper forms for it afterwards.

#include "CurrentPrinter.h"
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
