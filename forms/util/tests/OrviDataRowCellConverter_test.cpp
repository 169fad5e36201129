/*
 * Checks how values travel between data rows and grid cells in both directions, with the field
 * type deciding how they are compared, written and turned into text. The comparing writes go
 * through WriteRow and WriteValue, which turn the converter's "same" flag round so that true means
 * the cell was written. Many cases write twice or compare once more afterwards, since a value just
 * written has to count as the same on the next pass. The last case checks the texts given to dates
 * and times.
 */
#include "OrviDataRowCellConverter.h"

#include "CellClassManager.h"
#include "GxAttachmentCell.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxFormulaValue.h"
#include "GxGridStyle.h"
#include "OrviCellValue.h"
#include "OrviDataRow.h"
#include "OrviDataTimeHelper.h"
#include "OrviFormatDateTime.h"
#include "QuillTest.h"

#include <gtest/gtest.h>

namespace {

// Cell (1, 1) of a data grid against value 0 of a free row.
class TOrviDataRowCellConverterTest : public ::testing::Test
{
protected:
    TGxCell &Cell() { return FGrid.GetCells(1, 1); }

    // The comparing write of the row's value; true when it wrote.
    bool WriteRow(TOrviFieldType AType, TOrviAssignType AAssign = latValue)
    {
        bool same = true;
        TOrviDataRowCellConverter::SetRecValueToCell(Cell(), FRow, 0, AType, same, AAssign);
        return !same;
    }
    bool WriteValue(const TGxFormulaValue &AValue, TOrviFieldType AType)
    {
        bool same = true;
        TOrviDataRowCellConverter::SetValueToCell(Cell(), AValue, AType, same);
        return !same;
    }

    TVornDataGrid FGrid;
    TOrviDataRow FRow;
};

} // namespace

TEST_F(TOrviDataRowCellConverterTest, floats_within_a_billionth_are_the_same_and_others_are_written)
{
    // The difference to 1.0 is 0.0000000001, below the tolerance, so the cell keeps its own
    // digits. 1.00001 is off by 0.00001 and gets written.
    Cell().SetAsFloat(1.0000000001L);
    FRow.SetAsFloat(0, 1.0);

    EXPECT_FALSE(WriteRow(lftFloat));
    EXPECT_DOUBLE_EQ(double(Cell().GetAsFloat()), 1.0000000001);
    FRow.SetAsFloat(0, 1.00001);
    EXPECT_TRUE(WriteRow(lftDouble));
    EXPECT_DOUBLE_EQ(double(Cell().GetAsFloat()), 1.00001);
}

TEST_F(TOrviDataRowCellConverterTest, big_integers_are_written_whole_and_are_the_same_on_the_next_pass)
{
    // Five thousand million does not fit in 32 bits, so a narrowing step on the way in, in the
    // comparison or on the way back would show up here.
    FRow.SetAsInt64(0, 5000000000);

    EXPECT_TRUE(WriteRow(lftBigInt));

    EXPECT_EQ(TOrviCellValue::AsInt64(Cell()), 5000000000);
    EXPECT_EQ(Cell().GetText(), "5000000000");
    EXPECT_FALSE(WriteRow(lftBigInt));
    TOrviDataRow back;
    TOrviDataRowCellConverter::SetCellValueToRec(Cell(), back, 0, lftBigInt, TOrviEmptyCell::Write);
    EXPECT_EQ(back.GetAsInt64(0), 5000000000);
    EXPECT_FALSE(WriteValue(NumberValue(fvNumber, 5000000000), lftBigInt));
}

TEST_F(TOrviDataRowCellConverterTest, null_row_values_clear_by_field_type)
{
    FRow.SetNull(0);
    Cell().SetAsBoolean(true);

    EXPECT_TRUE(WriteRow(lftBoolean));
    EXPECT_FALSE(Cell().GetAsBoolean());
    // A cell holding false counts as equal to a null boolean, so clearing does not repeat.
    EXPECT_FALSE(WriteRow(lftBoolean));
    Cell().SetAsString(QStringLiteral("x"));
    // For an image field the note has to go together with the text, which is why both are filled
    // before the null is written.
    Cell().SetNote(QStringLiteral("pic"));
    EXPECT_TRUE(WriteRow(lftImage));
    EXPECT_TRUE(Cell().IsEmpty());
    EXPECT_TRUE(Cell().Note().isEmpty());
    EXPECT_FALSE(WriteRow(lftString));
}

TEST_F(TOrviDataRowCellConverterTest, formulas_compare_ignoring_case_and_cells_holding_one_keep_it)
{
    FGrid.GetCells(1, 2).SetAsInteger(4);
    Cell().SetFormula(QStringLiteral("=B3*2"));
    // Neither the missing equals sign nor the lower case makes this differ from the formula in the
    // cell.
    FRow.SetAsString(0, QStringLiteral("b3*2"));

    EXPECT_FALSE(WriteRow(lftInteger, latFormula));
    FRow.SetAsInt64(0, 7);
    // A plain value never replaces a formula here: the comparing write reports "same", and the
    // call without a comparison below leaves the formula in place too.
    EXPECT_FALSE(WriteRow(lftInteger));
    TOrviDataRowCellConverter::SetRecValueToCell(Cell(), FRow, 0, lftInteger);
    EXPECT_TRUE(Cell().IsFormula());
    FRow.SetAsString(0, QStringLiteral("B3*3"));
    EXPECT_TRUE(WriteRow(lftInteger, latFormula));
    EXPECT_EQ(Cell().GetFormula(), "B3*3");
}

TEST_F(TOrviDataRowCellConverterTest, a_format_assign_sets_the_number_format_and_counts_as_the_same)
{
    FRow.SetAsString(0, QStringLiteral("0.00"));

    // The row's text becomes the number format of the cell. The answer is "same" although the
    // style changed, because no value was written.
    EXPECT_FALSE(WriteRow(lftFloat, latFormatString));

    EXPECT_EQ(Cell().GetStyle().FormatString(), "0.00");
}

TEST_F(TOrviDataRowCellConverterTest, an_empty_text_clears_a_number_cell_and_is_written_to_a_text_cell)
{
    Cell().SetAsInteger(3);
    // What an empty text does depends on the field type: an integer field clears the cell, while a
    // string field stores an empty string that then compares as the same.
    EXPECT_TRUE(WriteValue(TextValue(QString()), lftInteger));
    EXPECT_TRUE(Cell().IsEmpty());

    Cell().SetAsString(QStringLiteral("abc"));
    EXPECT_TRUE(WriteValue(TextValue(QString()), lftString));
    EXPECT_TRUE(Cell().GetAsString().isEmpty());
    EXPECT_FALSE(WriteValue(TextValue(QString()), lftString));
}

TEST_F(TOrviDataRowCellConverterTest, formula_values_compare_by_the_field_type)
{
    // The whole part of the number counts days and the fraction is the time of day. A date field
    // therefore ignores noon against midnight, a time field ignores the three days taken off, and
    // a timestamp field sees the half day added.
    const double noon = TOrviFormatDateTime::GetTheDateTime(2024, 3, 5, 12, 0, 0);
    Cell().SetAsDateTime(noon);

    EXPECT_FALSE(WriteValue(NumberValue(fvDate, TOrviFormatDateTime::GetTheDate(2024, 3, 5)), lftDate));
    EXPECT_FALSE(WriteValue(NumberValue(fvDateTime, noon - 3), lftTime));
    EXPECT_TRUE(WriteValue(NumberValue(fvDateTime, noon + 0.5), lftTimestamp));
    Cell().SetAsString(QStringLiteral("Abc"));
    // Text values compare with regard to case, unlike formulas.
    EXPECT_TRUE(WriteValue(TextValue(QStringLiteral("abc")), lftString));
    EXPECT_TRUE(WriteValue(TextValue(QStringLiteral("true")), lftBoolean));
    EXPECT_TRUE(Cell().GetAsBoolean());
}

TEST_F(TOrviDataRowCellConverterTest, cells_read_back_into_rows_and_empty_cells_may_be_ignored)
{
    TOrviDataRow row;
    row.SetAsString(0, QStringLiteral("keep"));

    // The cell is still empty at this point, so Ignore leaves the row's value untouched. The later
    // calls with a filled cell write under either option.
    TOrviDataRowCellConverter::SetCellValueToRec(Cell(), row, 0, lftString, TOrviEmptyCell::Ignore);
    EXPECT_EQ(row.GetAsString(0), "keep");
    Cell().SetAsDateTime(TOrviFormatDateTime::GetTheDateTime(2024, 3, 5, 8, 9, 10));
    TOrviDataRowCellConverter::SetCellValueToRec(Cell(), row, 0, lftTimestamp, TOrviEmptyCell::Ignore);
    EXPECT_EQ(row.GetAsString(0), "2024-03-05 08:09:10");
    TOrviDataRowCellConverter::SetCellValueToRec(Cell(), row, 1, lftDate, TOrviEmptyCell::Write);
    EXPECT_EQ(row.GetAsString(1), "2024-03-05");
    Cell().SetAsString(QStringLiteral("  2024-1-2 "));
    // A text cell gives its text trimmed but not reformatted: "2024-1-2" gets no leading zeros.
    EXPECT_EQ(TOrviDataRowCellConverter::GetDataTimeOrviValue(lftDate, Cell()), "2024-1-2");
}

TEST_F(TOrviDataRowCellConverterTest, a_file_row_value_updates_an_attachment_cell)
{
    // The class has to be set before the cell is fetched, because the cast to a reference throws
    // std::bad_cast for another kind of cell.
    FGrid.CellClass().SetCellClass(1, 1, TGxAttachmentCell::Class());
    auto &attachment = dynamic_cast<TGxAttachmentCell &>(Cell());
    FRow.SetAsString(0, QStringLiteral(R"({"fileId":"f9","fileName":"a.txt"})"));

    EXPECT_TRUE(WriteRow(lftFile));
    EXPECT_EQ(attachment.AttachmentID(), "f9");
    EXPECT_TRUE(attachment.IsAttachmentEditMode());
    // The note holds the file value in the form the row uses, so feeding it back must count as the
    // same.
    FRow.SetAsString(0, attachment.Note());
    EXPECT_FALSE(WriteRow(lftFile));
    FRow.SetNull(0);
    EXPECT_TRUE(WriteRow(lftFile));
    EXPECT_FALSE(attachment.IsAttachmentEditMode());
    EXPECT_TRUE(attachment.Note().isEmpty());
}

TEST(TOrviDataTimeHelper, each_moment_type_has_its_text_and_others_none)
{
    const double moment = TOrviFormatDateTime::GetTheDateTime(2024, 3, 5, 8, 9, 10);

    EXPECT_EQ(TOrviDataTimeHelper::GetDataTimeStr(lftDate, moment), "2024-03-05");
    EXPECT_EQ(TOrviDataTimeHelper::GetDataTimeStr(lftTime, moment), "08:09:10");
    EXPECT_EQ(TOrviDataTimeHelper::GetDataTimeStr(lftTimestamp, moment), "2024-03-05 08:09:10");
    // A type that is no date or time gives an empty text instead of an error.
    EXPECT_EQ(TOrviDataTimeHelper::GetDataTimeStr(lftString, moment), "");
}
