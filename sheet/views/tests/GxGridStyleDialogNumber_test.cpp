/*
 * Checks the dialog's number page: how a cell's format code selects a category and its options,
 * and how those options build a new code. A test usually stores a code in cell (2, 2), opens the
 * page, operates its lists and edits, and reads CurFormateStr for the code being built.
 * ApplyChanges then carries the code to the cells, but a page nobody changed must write nothing.
 * The sample label and the list rows are checked for both text and colour.
 */
#include "GxGridStyleDialog.h"

#include "GxGridStyle.h"
#include "GxStyleDialogTestGrid.h"
#include "Screen.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

namespace {

// Values are the row numbers of the category list, so the order here must follow that list.
enum : int { catGeneral, catNumber, catCurrency, catAccounting, catDate, catTime, catPercent, catFraction, catScientific, catText, catSpecial, catCustom };

// A 10 x 10 data grid whose current cell is B2.
class TGxNumberPageTest : public TGxStyleDialogPageTest
{
protected:
    // Returns the stored code, which is empty for general, whereas CurFormateStr spells general
    // out.
    QString CodeOf(int ACol, int ARow) { return Cell(ACol, ARow).GetRealStyle(uaFormat).FormatString(); }
    // Ranges here are column, row, width and height, so QRect(2, 2, 1, 2) is one column of two
    // rows.
    void OpenNumberPage(const QRect &ARange) { OpenPage(ARange, gspNumber); }
    void OpenOnCode(const QString &ACode)
    {
        // The code has to be in the cell before the page opens, because the page picks its
        // category while loading.
        Cell(2, 2).GetStyle().SetFormatString(ACode);
        OpenNumberPage(QRect(2, 2, 1, 1));
    }
    const TGxNumberControls &Controls() const { return Dialog.NumberControls(); }
    void Type(QWidget &AWidget, const QString &AText)
    {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, AText);
        QApplication::sendEvent(&AWidget, &press);
    }
};

TEST_F(TGxNumberPageTest, a_loaded_code_opens_on_its_category_with_its_row_and_decimals)
{
    const QString accounting = QStringLiteral("_ ￥* #,##0.00_ ;_ ￥* -#,##0.00_ ;_ ￥* \"-\"??_ ;_ @_ ");
    // Small differences decide the category: "#,##0.00" alone opens on custom row 4, while the
    // same code with a red negative section opens on number row 4.
    const struct
    {
        QString Code;
        int Category;
        QString Digits; // empty: not shown by this category
        // Names the list to check as a member of the controls, so one table can cover several
        // lists. When it is null, Row is ignored.
        QListWidget *TGxNumberControls::*List;
        int Row;
    } cases[] = {
        {QStringLiteral("0.00_ "), catNumber, QStringLiteral("2"), &TGxNumberControls::lstNegative, 3},
        {QStringLiteral("#,##0.00;[红色]-#,##0.00"), catNumber, QStringLiteral("2"), &TGxNumberControls::lstNegative, 4},
        {QStringLiteral("#,##0.00"), catCustom, {}, &TGxNumberControls::lstCustom, 4},
        {QStringLiteral("0.00%"), catPercent, QStringLiteral("2"), nullptr, 0},
        {QStringLiteral("0.00E+00"), catScientific, QStringLiteral("2"), nullptr, 0},
        {QStringLiteral("# ?\?/16"), catFraction, {}, &TGxNumberControls::lstFraction, 6},
        {QStringLiteral("[$-409]d-mmm;@"), catDate, {}, &TGxNumberControls::lstDateTime, 17},
        {QStringLiteral("h\"时\"mm\"分\";@"), catTime, {}, &TGxNumberControls::lstDateTime, 5},
        {QStringLiteral("[DBNum2][$-804]G/通用格式"), catSpecial, {}, &TGxNumberControls::lstSpecial, 2},
        {QStringLiteral("$#,##0.00_);[红色]($#,##0.00)"), catCurrency, QStringLiteral("2"), &TGxNumberControls::lstNegative, 0},
        {accounting, catAccounting, QStringLiteral("2"), nullptr, 0},
        {QStringLiteral("@"), catText, {}, nullptr, 0},
        {QString(), catGeneral, {}, nullptr, 0},
        {QStringLiteral("G/通用格式"), catGeneral, {}, nullptr, 0},
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.Code.toStdString());
        TVornDataGrid grid;
        grid.SetColCount(10);
        grid.SetRowCount(10);
        grid.GetCells(2, 2).GetStyle().SetFormatString(entry.Code);
        grid.Selection().Select(QRect(2, 2, 1, 1), false);
        TGxGridStyleDialog dialog;
        dialog.LoadSelection(grid);
        dialog.ShowPage(gspNumber);
        const TGxNumberControls &controls = dialog.NumberControls();

        EXPECT_EQ(controls.lstFig_Types->currentRow(), entry.Category);
        if (!entry.Digits.isEmpty()) {
            EXPECT_EQ(controls.edtDigit->text(), entry.Digits);
        }
        if (entry.List) {
            // The member pointer is applied to this case's own dialog, not to the fixture's.
            EXPECT_EQ((controls.*entry.List)->currentRow(), entry.Row);
        }
        // Both the empty code and the spelled-out one open as general and are reported in the
        // spelled-out form. Every other code must come back unchanged.
        const QString expected = entry.Category == catGeneral ? QStringLiteral("G/通用格式") : entry.Code;
        EXPECT_EQ(dialog.CurFormateStr(), expected);
    }
}

TEST_F(TGxNumberPageTest, the_thousands_box_and_the_currency_symbol_follow_the_loaded_code)
{
    OpenOnCode(QStringLiteral("#,##0.00;[红色]-#,##0.00"));

    EXPECT_TRUE(Controls().chkUseTPerSeparator->isChecked());

    TGxGridStyleDialog second;
    // The selection made by OpenOnCode is still in place, so the second dialog loads the same cell
    // with this new code.
    Cell(2, 2).GetStyle().SetFormatString(QStringLiteral("_ ￥* #,##0.00_ ;_ ￥* -#,##0.00_ ;_ ￥* \"-\"??_ ;_ @_ "));
    second.LoadSelection(Grid);
    second.ShowPage(gspNumber);
    EXPECT_EQ(second.NumberControls().cbbFingureCurency->currentText(), QStringLiteral("￥"));
}

TEST_F(TGxNumberPageTest, two_cells_with_different_codes_open_on_general_and_ok_writes_nothing)
{
    Cell(2, 2).GetStyle().SetFormatString(QStringLiteral("0.00"));
    Cell(2, 3).GetStyle().SetFormatString(QStringLiteral("0%"));
    OpenNumberPage(QRect(2, 2, 1, 2));

    // General is just the display for differing codes. Nobody chose it, so both cells keep their
    // own code, unlike in the next test, where general is picked.
    EXPECT_EQ(Controls().lstFig_Types->currentRow(), catGeneral);
    Dialog.ApplyChanges();

    EXPECT_EQ(CodeOf(2, 2), QStringLiteral("0.00"));
    EXPECT_EQ(CodeOf(2, 3), QStringLiteral("0%"));
}

TEST_F(TGxNumberPageTest, choosing_general_writes_the_empty_code_to_the_whole_selection)
{
    Cell(2, 2).GetStyle().SetFormatString(QStringLiteral("0.00"));
    Cell(3, 2).GetStyle().SetFormatString(QStringLiteral("0.00"));
    OpenNumberPage(QRect(2, 2, 2, 1));

    Controls().lstFig_Types->setCurrentRow(catGeneral);
    Dialog.ApplyChanges();

    // Choosing general is a real change: the stored "0.00" is replaced by an empty string in both
    // cells.
    EXPECT_EQ(CodeOf(2, 2), QString());
    EXPECT_EQ(CodeOf(3, 2), QString());
}

TEST_F(TGxNumberPageTest, a_chosen_code_is_written_to_every_cell_and_an_untouched_page_writes_nothing)
{
    OpenOnCode(QStringLiteral("0.00"));
    Dialog.ApplyChanges();
    EXPECT_EQ(CodeOf(2, 2), QStringLiteral("0.00"));

    Controls().lstFig_Types->setCurrentRow(catPercent);
    Dialog.ApplyChanges();

    EXPECT_EQ(CodeOf(2, 2), QStringLiteral("0.00%"));
}

TEST_F(TGxNumberPageTest, builders_make_the_accounting_and_currency_codes)
{
    OpenOnCode(QString());

    Controls().lstFig_Types->setCurrentRow(catAccounting);
    // Index 1 is the yuan sign and index 2, used below, the dollar sign.
    Controls().cbbFingureCurency->setCurrentIndex(1);
    Controls().edtDigit->setText(QStringLiteral("2"));
    EXPECT_EQ(Dialog.CurFormateStr(), QStringLiteral("_ ￥* #,##0.00_ ;_ ￥* -#,##0.00_ ;_ ￥* \"-\"??_ ;_ @_ "));

    Controls().lstFig_Types->setCurrentRow(catCurrency);
    Controls().cbbFingureCurency->setCurrentIndex(2);
    Controls().edtDigit->setText(QStringLiteral("0"));
    Controls().lstNegative->setCurrentRow(4);
    // Row 4 adds a red section with a minus after the symbol, and zero decimals drop the point:
    // "$#,##0" for positive values, "$-#,##0" for negative ones.
    EXPECT_EQ(Dialog.CurFormateStr(), QStringLiteral("$#,##0;[红色]$-#,##0"));

    Controls().lstFig_Types->setCurrentRow(catScientific);
    // The decimals entered for currency carry over to the new category, hence "0E+00" and not
    // "0.00E+00".
    EXPECT_EQ(Dialog.CurFormateStr(), QStringLiteral("0E+00"));
}

TEST_F(TGxNumberPageTest, the_negative_rows_show_1234_in_their_colours)
{
    OpenOnCode(QStringLiteral("0.00_ "));

    const QListWidget &list = *Controls().lstNegative;
    // item() returns null for a row that does not exist, and the loop dereferences it, so a wrong
    // count must end the test.
    ASSERT_EQ(list.count(), 5);
    // Row 2 has neither brackets nor a minus, so red alone marks it as negative.
    const QString texts[] = {QStringLiteral("(1234.00)"), QStringLiteral("(1234.00)"), QStringLiteral("1234.00"),
                             QStringLiteral("-1234.00"), QStringLiteral("-1234.00")};
    const TColor colors[] = {clRed, clBlack, clRed, clBlack, clRed};
    for (int row = 0; row < 5; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(list.item(row)->text(), texts[row]);
        EXPECT_EQ(list.item(row)->foreground().color(), plat::ToQColor(colors[row]));
    }
}

TEST_F(TGxNumberPageTest, the_decimals_never_go_below_zero_and_take_only_digits)
{
    OpenOnCode(QStringLiteral("0_ "));
    ASSERT_EQ(Controls().edtDigit->text(), QStringLiteral("0"));

    Controls().UpDownDigitDown->click();
    // Stepping down from 0 leaves both the edit and the code alone. One step up then turns "0_ "
    // into "0.0_ ".
    EXPECT_EQ(Controls().edtDigit->text(), QStringLiteral("0"));
    EXPECT_EQ(Dialog.CurFormateStr(), QStringLiteral("0_ "));

    Controls().UpDownDigitUp->click();
    EXPECT_EQ(Dialog.CurFormateStr(), QStringLiteral("0.0_ "));

    // The cursor is placed behind the "1", so the accepted "2" makes "12". The one-half sign and
    // the letter must not get in between.
    Controls().edtDigit->setCursorPosition(1);
    Type(*Controls().edtDigit, QString(QChar(0x00BD)));
    Type(*Controls().edtDigit, QStringLiteral("a"));
    EXPECT_EQ(Controls().edtDigit->text(), QStringLiteral("1"));
    Type(*Controls().edtDigit, QStringLiteral("2"));
    EXPECT_EQ(Controls().edtDigit->text(), QStringLiteral("12"));

    // setText goes round the key filter, so a negative value can arrive here and has to be raised
    // to 0.
    Controls().edtDigit->setText(QStringLiteral("-3"));
    EXPECT_EQ(Controls().edtDigit->text(), QStringLiteral("0"));
}

TEST_F(TGxNumberPageTest, the_sample_shows_text_in_black_and_numbers_in_their_section_colour)
{
    Cell(2, 2).SetAsString(QStringLiteral("abc"));
    OpenOnCode(QStringLiteral("0.00_ "));

    // Row 0 formats negative numbers in red brackets, but the cell holds text, which is shown
    // unformatted and in black.
    Controls().lstNegative->setCurrentRow(0);
    EXPECT_EQ(Controls().lblSample->text(), QStringLiteral("abc"));
    EXPECT_EQ(Controls().lblSample->palette().color(QPalette::WindowText), plat::ToQColor(clBlack));

    Cell(2, 2).SetAsFloat(-5);
    // Row 0 is already current, and choosing it again would signal no change. Going through row 1
    // makes the list report row 0 anew, so the sample is rebuilt from the new value: -5 becomes
    // "(5.00)" in red.
    Controls().lstNegative->setCurrentRow(1);
    Controls().lstNegative->setCurrentRow(0);

    EXPECT_EQ(Controls().lblSample->text(), QStringLiteral("(5.00)"));
    EXPECT_EQ(Controls().lblSample->palette().color(QPalette::WindowText), plat::ToQColor(clRed));
}

TEST_F(TGxNumberPageTest, a_fraction_row_click_changes_only_the_sample)
{
    OpenOnCode(QStringLiteral("# ?\?/16"));

    Controls().lstFraction->setCurrentRow(3);
    Dialog.ApplyChanges();

    // The label shows the code of the clicked row, while the current code stays on sixteenths, so
    // ApplyChanges leaves the cell as it was.
    EXPECT_EQ(Controls().lblSample->text(), QStringLiteral("# ?/2"));
    EXPECT_EQ(Dialog.CurFormateStr(), QStringLiteral("# ?\?/16"));
    EXPECT_EQ(CodeOf(2, 2), QStringLiteral("# ?\?/16"));
}

TEST_F(TGxNumberPageTest, the_custom_edit_chooses_its_trimmed_text_and_selects_the_equal_row)
{
    OpenOnCode(QStringLiteral("0.00"));
    Controls().lstFig_Types->setCurrentRow(catCustom);

    Controls().edtCustom->setText(QStringLiteral("  0%  "));
    EXPECT_EQ(Dialog.CurFormateStr(), QStringLiteral("0%"));
    // The row is found by the trimmed text, so the surrounding spaces do not prevent a match.
    EXPECT_EQ(Controls().lstCustom->currentRow(), 17);

    // Now the other direction: picking a row fills the edit with its code, and that code is what
    // ApplyChanges writes.
    Controls().lstCustom->setCurrentRow(1);
    EXPECT_EQ(Controls().edtCustom->text(), QStringLiteral("0"));
    Dialog.ApplyChanges();
    EXPECT_EQ(CodeOf(2, 2), QStringLiteral("0"));
}

TEST_F(TGxNumberPageTest, the_date_rows_keep_their_cyrillic_letters)
{
    OpenOnCode(QStringLiteral("yyyy-m-d"));

    ASSERT_EQ(Controls().lstFig_Types->currentRow(), catDate);
    // Guards the item() calls below, which would return null if the rows were missing.
    ASSERT_EQ(Controls().lstDateTime->count(), 23);
    // U+041E is the Cyrillic capital O, which looks like the Latin letter. It is written as an
    // escape so that the difference stays visible; a Latin O would fail the comparison.
    EXPECT_EQ(Controls().lstDateTime->item(2)->text(), QStringLiteral("二\u041E\u041E一年三月十四日"));
    EXPECT_EQ(Controls().lstDateTime->item(3)->text(), QStringLiteral("二\u041E\u041E一年三月"));
}

} // namespace
