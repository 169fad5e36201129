/*
 * Checks a list of paper forms kept in the registry, below one key for each printer under the
 * current user. The fixture names the printer after the running test and deletes its key
 * afterwards, so the cases do not see each other's forms. Two cases look at or write to that key
 * directly, which ties them to where and how the forms are stored.
 */
#include "PrinterForms.h"

#include "Registry.h"

#include <gtest/gtest.h>

using plat::PrinterForms;
using plat::TPrinterForm;

namespace {

// Every case has a printer of its own and leaves no forms behind.
class TPrinterFormsTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        plat::TRegistry registry;
        registry.DeleteKey(QStringLiteral("Software\\Orvisoft\\Quillgrid\\PrinterForms\\") + FPrinter);
    }

    // Runs while the fixture is built, when gtest has already set the current test.
    const QString FPrinter = QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name());
};

} // namespace

TEST_F(TPrinterFormsTest, forms_are_listed_in_the_order_they_were_first_registered)
{
    ASSERT_TRUE(PrinterForms::AddOrSet(FPrinter, {"VornPaper B", 100000, 150000}));
    ASSERT_TRUE(PrinterForms::AddOrSet(FPrinter, {"VornPaper A", 80000, 120000}));
    // Matches the first form without regard to case, so it changes that form's size and keeps its
    // place and its spelling.
    ASSERT_TRUE(PrinterForms::AddOrSet(FPrinter, {"vornpaper b", 110000, 160000}));

    const std::vector<TPrinterForm> forms = PrinterForms::Forms(FPrinter);

    ASSERT_EQ(forms.size(), 2u);
    EXPECT_EQ(forms[0], (TPrinterForm{"VornPaper B", 110000, 160000}));
    EXPECT_EQ(forms[1], (TPrinterForm{"VornPaper A", 80000, 120000}));
}

TEST_F(TPrinterFormsTest, forms_belong_to_their_printer_and_to_the_current_user)
{
    ASSERT_TRUE(PrinterForms::AddOrSet(FPrinter, {"VornPaper A", 80000, 120000}));

    EXPECT_TRUE(PrinterForms::Forms(FPrinter + "-other").empty());
    plat::TRegistry registry(plat::KEY_READ);
    EXPECT_TRUE(registry.KeyExists("Software\\Orvisoft\\Quillgrid\\PrinterForms\\" + FPrinter));
    registry.SetRootKey(plat::HKEY_LOCAL_MACHINE);
    EXPECT_FALSE(registry.KeyExists("Software\\Orvisoft\\Quillgrid\\PrinterForms\\" + FPrinter));
}

TEST_F(TPrinterFormsTest, deleting_answers_whether_there_was_such_a_form)
{
    ASSERT_TRUE(PrinterForms::AddOrSet(FPrinter, {"VornPaper A", 80000, 120000}));

    EXPECT_FALSE(PrinterForms::Delete(FPrinter, "VornPaper B"));
    EXPECT_TRUE(PrinterForms::Delete(FPrinter, "vornpaper a"));
    EXPECT_TRUE(PrinterForms::Forms(FPrinter).empty());
    EXPECT_FALSE(PrinterForms::Delete(FPrinter + "-none", "VornPaper A"));
}

TEST_F(TPrinterFormsTest, forms_without_a_name_an_area_or_a_printer_are_refused)
{
    // Each case breaks one rule: an empty name, a zero size, a negative size, no printer, and a
    // backslash, which would split the printer's name into two registry keys.
    const struct
    {
        QString Printer;
        TPrinterForm Form;
    } cases[] = {
        {FPrinter, {"", 100000, 150000}},       {FPrinter, {"VornPaper", 0, 150000}},
        {FPrinter, {"VornPaper", 100000, -1}},  {"", {"VornPaper", 100000, 150000}},
        {"a\\b", {"VornPaper", 100000, 150000}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE((c.Printer + "/" + c.Form.Name).toStdString());

        EXPECT_FALSE(PrinterForms::AddOrSet(c.Printer, c.Form));
    }
    EXPECT_TRUE(PrinterForms::Forms(FPrinter).empty());
}

TEST_F(TPrinterFormsTest, a_damaged_value_is_no_form)
{
    ASSERT_TRUE(PrinterForms::AddOrSet(FPrinter, {"VornPaper A", 80000, 120000}));
    plat::TRegistry registry;
    // Existing fails unless AddOrSet made the key, so the damaged values surely land beside a good
    // form.
    ASSERT_TRUE(registry.OpenKey("Software\\Orvisoft\\Quillgrid\\PrinterForms\\" + FPrinter, plat::TRegOpen::Existing));
    registry.WriteValue("text", plat::TRegValue::String("100x150"));
    registry.WriteValue("short", plat::TRegValue::Binary(QByteArray(4, '\1')));
    // All bits set is -1 in a signed number, a size that AddOrSet refuses too.
    registry.WriteValue("negative", plat::TRegValue::Binary(QByteArray(8, '\xff')));

    const std::vector<TPrinterForm> forms = PrinterForms::Forms(FPrinter);

    ASSERT_EQ(forms.size(), 1u);
    EXPECT_EQ(forms[0].Name, "VornPaper A");
}
