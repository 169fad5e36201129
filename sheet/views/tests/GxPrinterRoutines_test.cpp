// The spooler's routines over the process's printers: status texts, the
// paper list, papers and forms by size, the user's own forms.

#include "GxPrinterRoutines.h"

#include "GxPaperSizes.h"
#include "GxPrintTestSupport.h"
#include "GxPrnPrinter.h"
#include "GxSheetDialogHooks.h"
#include "PrinterForms.h"

#include <QtPrintSupport/QPrintDialog>

#include <gtest/gtest.h>

namespace {

using TGxPrinterRoutinesTest = TGxPdfPrinterTest;

// Keeps the list's order, so comparing the names also checks the sorting.
QStringList NamesOf(const TPaperFormInfoList &AList)
{
    QStringList names;
    for (const TPaperFormInfo &paper : AList.Items())
        names << paper.PaperName;
    return names;
}

} // namespace

// The status is looked up as one number, not split into flags: 3 is not reported as the text of 2
// plus another, but falls to the numbered form, as 4096 does. The spaces inside and after the
// texts are part of the expected value.
TEST(GxPrinterRoutines, a_status_is_named_as_a_whole_value)
{
    const std::pair<std::uint32_t, QString> cases[] = {
        {0, "准备就绪"}, {2, "错误"},       {8, "Spooling "}, {16, "正在打印"},
        {1024, "User   Intervention "}, {2048, "重启"}, {3, "Status   3"}, {4096, "Status   4096"},
    };
    for (const auto &[status, text] : cases) {
        SCOPED_TRACE(status);

        EXPECT_EQ(PrinterStatusText(status), text);
    }
}

TEST(GxPrinterRoutines, code_38_has_no_size_and_leaves_the_outputs_alone)
{
    // Marker values: a failing call that cleared or half filled its outputs would change them.
    int width = 1, height = 2;

    EXPECT_FALSE(PaperSizeToMM(38, width, height));

    EXPECT_EQ(width, 1);
    EXPECT_EQ(height, 2);
}

// An unknown device is not an error here, unlike in OpenPrinterByName. The custom size entry is
// still added, with number 256 and no dimensions.
TEST_F(TGxPrinterRoutinesTest, a_device_that_is_not_there_lists_only_the_custom_size)
{
    TPaperFormInfoList list;

    GetPaperForms("no such printer", {}, list);

    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.GetItem(0).PaperName, "自定义大小");
    EXPECT_EQ(list.GetItem(0).PaperSize, 256);
    EXPECT_EQ(list.GetItem(0).PaperWidth, 0);
    EXPECT_EQ(list.GetItem(0).PaperHeight, 0);
}

// Forms are registered in thousandths of a millimetre and listed in tenths, so 100000 becomes 1000
// and A4 is 2100 x 2970. The custom entry is kept last whatever its name. A registered form shares
// its number 256, so the number alone doesn't tell the two apart.
TEST_F(TGxPrinterRoutinesTest, papers_are_sorted_by_name_before_the_custom_size)
{
    ASSERT_TRUE(plat::PrinterForms::AddOrSet("PDF", {"VornPaper100.000x150.000mm", 100000, 150000}));
    TPaperFormInfoList list;

    GetPaperForms("PDF", {}, list);

    EXPECT_EQ(NamesOf(list), QStringList({"A3", "A4", "A5", "B5", "Executive", "Legal", "Letter",
                                          "VornPaper100.000x150.000mm", "自定义大小"}));
    const TPaperFormInfo &a4 = list.GetItem(1);
    EXPECT_EQ(a4.PaperSize, 9);
    EXPECT_EQ(a4.PaperWidth, 2100);
    EXPECT_EQ(a4.PaperHeight, 2970);
    EXPECT_EQ(list.GetItem(7).PaperSize, 256);
    EXPECT_EQ(list.GetItem(7).PaperWidth, 1000);
}

// The paper search answers with a paper number and works to a tenth of a millimetre, so 210099
// still matches A4's 2100. The form search answers with a position counted from 1 and wants the
// exact size, so 210001 finds nothing. Both give 0 when nothing fits, and a failed lookup empties
// the name left by the one before.
TEST_F(TGxPrinterRoutinesTest, papers_and_forms_are_found_by_size)
{
    QString name;
    const TPrinterHandle printer = OpenCurrentPrinter();

    EXPECT_EQ(FindPaperBySize("PDF", {}, 210000, 297000, name), 9);
    EXPECT_EQ(name, "A4");
    EXPECT_EQ(FindPaperBySize("PDF", {}, 210099, 297099, name), 9);
    EXPECT_EQ(FindPaperBySize("PDF", {}, 100000, 150000, name), 0);
    EXPECT_TRUE(name.isEmpty());
    EXPECT_EQ(FindFormBySize(printer, 297000, 420000, name), 1);
    EXPECT_EQ(name, "A3");
    EXPECT_EQ(FindFormBySize(printer, 210001, 297000, name), 0);
    EXPECT_TRUE(GetFormNameByIndex(printer, 2, name));
    EXPECT_EQ(name, "A4");
    EXPECT_FALSE(GetFormNameByIndex(printer, 8, name));
    EXPECT_TRUE(name.isEmpty());
}

// The one registration is visible both ways: as paper 256 in the paper search, and as form 8,
// after the seven built-in ones.
TEST_F(TGxPrinterRoutinesTest, a_registered_form_is_a_paper_of_the_printer)
{
    QString result;

    AddOrSetForm(OpenCurrentPrinter(), 100000, 150000, result, "VornPaper100.000x150.000mm");

    QString name;
    EXPECT_EQ(result, "VornPaper100.000x150.000mm");
    EXPECT_EQ(FindPaperBySize("PDF", {}, 100000, 150000, name), 256);
    EXPECT_EQ(name, "VornPaper100.000x150.000mm");
    EXPECT_EQ(FindFormBySize(OpenCurrentPrinter(), 100000, 150000, name), 8);
}

// The form with zero width is refused with code 87 before the result name is written. SelectNone
// has to come after both lambdas have run, because the second one opens the current printer
// itself.
TEST_F(TGxPrinterRoutinesTest, failures_raise_the_systems_error)
{
    QString result;
    const auto missing = quilltest::Raised<EOSError>([] { OpenPrinterByName("no such printer"); });
    const auto empty = quilltest::Raised<EOSError>([&] { AddOrSetForm(OpenCurrentPrinter(), 0, 150000, result, "x"); });

    ASSERT_TRUE(missing.has_value());
    EXPECT_EQ(missing->ErrorCode(), 1801);
    EXPECT_EQ(missing->Message(), "System Error.  Code: 1801.\r\n打印机名无效。");
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(empty->ErrorCode(), 87);
    EXPECT_TRUE(result.isEmpty());
    plat::CurrentPrinter::SelectNone();
    EXPECT_TRUE(quilltest::Raised<EOSError>([] { OpenCurrentPrinter(); }).has_value());
}

// The prefix is compared without regard to case, so the lower-case spelling removes the form
// registered as "VornPaper". A name without the prefix is passed over without an error, and the
// form stays.
TEST_F(TGxPrinterRoutinesTest, only_vornpaper_forms_are_deleted)
{
    ASSERT_TRUE(plat::PrinterForms::AddOrSet("PDF", {"Foo", 100000, 150000}));
    ASSERT_TRUE(plat::PrinterForms::AddOrSet("PDF", {"VornPaper 100 x 150 mm", 100000, 150000}));
    TGxPrnPrinter printer;

    printer.DeleteCustomPaperForm("Foo");
    printer.DeleteCustomPaperForm("vornpaper 100 x 150 mm");

    const std::vector<plat::TPrinterForm> forms = plat::PrinterForms::Forms("PDF");
    ASSERT_EQ(forms.size(), 1u);
    EXPECT_EQ(forms[0].Name, "Foo");
}

TEST_F(TGxPrinterRoutinesTest, the_properties_dialog_is_the_print_dialog_on_that_printer)
{
    QPrinter *shown = nullptr;
    // The hook stands in for the modal loop, so the test doesn't wait for a user. The cast relies
    // on the form being a QPrintDialog.
    SheetDialogModalShowHook() = [&shown](QWidget *AForm) {
        shown = static_cast<QPrintDialog *>(AForm)->printer();
        return int(QDialog::Accepted);
    };

    const bool confirmed = ShowPrinterProperties(nullptr, "PDF");

    // The hook holds a reference to the local variable above, so it is cleared before that goes
    // out of scope. The last check therefore runs without a hook and needs the unknown printer to
    // raise before a dialog is shown.
    SheetDialogModalShowHook() = {};
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(shown, plat::CurrentPrinter::Printer());
    EXPECT_TRUE(quilltest::Raised<EOSError>([] { ShowPrinterProperties(nullptr, "gone"); }).has_value());
}
