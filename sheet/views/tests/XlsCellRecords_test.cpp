/*
 * Checks how cell records turn raw BIFF bytes into values and back. Several tests build a record
 * with CreateNew, patch bytes or words at fixed offsets and read the result through the typed
 * accessors. The formula result test goes through the reader instead: Rec wraps the bytes and
 * ReadAll parses them. The offsets belong to the file format, so a changed layout shows up here as
 * a wrong value.
 */
#include "Exception.h"
#include "QuillTest.h"
#include "XlsCellRecords.h"
#include "XlsTestStreams.h"

#include <gtest/gtest.h>

namespace XlsCellRecordsTest {
using namespace xlstest;


TEST(XlsRK, values_decode_from_both_forms)
{
    // Bit 0 of an RK divides by 100 and bit 1 marks a signed 30-bit integer; otherwise the upper
    // 30 bits are the top of a double. 0x00000007 is integer 1 divided by 100, and 0xFFFFFFFE is
    // integer -1, so the shift must keep the sign.
    const struct
    {
        std::uint32_t RK;
        double Value;
    } cases[] = {
        {0x3FF00000, 1.0}, {0x00000006, 1.0}, {0x00000007, 0.01}, {0xFFFFFFFE, -1.0}, {0x3FF00001, 0.01},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.RK);

        EXPECT_DOUBLE_EQ(DecodeRK(c.RK), c.Value);
    }
}

TEST(XlsRK, values_encode_to_the_shortest_exact_form)
{
    // The double form wins where it is exact, so 1.0 does not become 0x00000006. 123.45 is stored
    // as the double 12345 plus the divide bit. 123456789 has too many significant bits for the
    // shortened double, so it is shifted left by two with bit 1 set.
    const struct
    {
        double Value;
        std::uint32_t RK;
    } cases[] = {
        {1.0, 0x3FF00000}, {0.01, 0x3FF00001}, {123.45, 0x40C81C81}, {123456789, 0x1D6F3456}, {-5, 0xC0140000}, {-123456789, 0xE290CBAE},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Value);

        const auto rk = EncodeRK(c.Value);

        ASSERT_TRUE(rk.has_value());
        EXPECT_EQ(*rk, c.RK);
        EXPECT_DOUBLE_EQ(DecodeRK(*rk), c.Value);
    }
}

TEST(TRKRecord, value_without_an_rk_form_is_refused)
{
    auto record = TRKRecord::CreateNew(0, 0, 15);

    // Multiplying by 100 gives 314.159, which is neither whole nor exact in the shortened double,
    // so no RK form is left.
    const QString message = RaisedMessage([&] { record->SetValue(3.14159); });

    EXPECT_EQ(message, QStringLiteral("无效的单元格值: \"3.14159\""));
}

TEST(TMulRKRecord, extracts_one_rk_record_per_column_with_its_entry)
{
    auto mulRK = TMulRKRecord::CreateNew(7, 2, 4);
    const QByteArray entries = QByteArray::fromHex("0f000000f03f 1000 06000000 11000700 0000");
    // Entries start at byte 4, behind the row and first column. Three pairs of a 2-byte XF index
    // and a 4-byte RK make 18 bytes.
    mulRK->Write(entries.constData(), 4, 18);

    for (std::uint16_t col = 2; col <= 4; ++col) {
        SCOPED_TRACE(col);

        const auto cell = mulRK->Extract(col);

        ASSERT_EQ(cell->ID(), XlsRecordID::RK);
        EXPECT_EQ(cell->Row(), 7);
        EXPECT_EQ(cell->Col(), col);
        EXPECT_EQ(cell->Data().mid(4, 6), entries.mid(6 * (col - 2), 6));
    }
    EXPECT_THROW(mulRK->Extract(5), EReadError);
}

TEST(TFormulaRecord, cached_result_kinds)
{
    // FF FF in bytes 12-13 means the result is not a plain number; byte 6 then gives the kind and
    // byte 8 the boolean or error code.
    const struct
    {
        const char *Name;
        const char *Result; // bytes 6-13
        TExcelCellValueType Type;
        QString Text;
    } cases[] = {
        {"number", "000000000000f83f", TExcelCellValueType::evtNumber, QStringLiteral("1.5")},
        {"string", "000000000000ffff", TExcelCellValueType::evtString, QString()},
        {"boolean", "010001000000ffff", TExcelCellValueType::evtBoolean, QStringLiteral("True")},
        {"error", "020007000000ffff", TExcelCellValueType::evtError, QStringLiteral("#DIV/0!")},
        {"empty", "030000000000ffff", TExcelCellValueType::evtString, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const QByteArray data =
            QByteArray::fromHex("000000000f00") + QByteArray::fromHex(c.Result) + QByteArray::fromHex("000000000000 0000");

        const auto records = ReadAll(Rec(XlsRecordID::Formula, data));
        const auto &formula = static_cast<const TFormulaRecord &>(*records[0]);

        EXPECT_EQ(formula.ValueType(), c.Type);
        EXPECT_EQ(formula.AsString(), c.Text);
    }
}

TEST(TFormulaRecord, shared_formula_cell_names_its_anchor)
{
    auto formula = TFormulaRecord::CreateNew(3, 4, 15, 0, QByteArray::fromHex("0500 01 0200 0100"));
    std::uint16_t col = 0, row = 0;

    // Token 01 alone does not name an anchor; the shared option bit must be set too.
    EXPECT_FALSE(formula->IsExprToken(col, row));
    const std::uint16_t options = formula->Options() | TFormulaRecord::SharedFormulaOption;
    formula->WriteWord(14, options);

    EXPECT_TRUE(formula->IsExprToken(col, row));
    EXPECT_EQ(row, 2);
    EXPECT_EQ(col, 1);
    // The leading length word 0500 is not part of the returned tokens.
    EXPECT_EQ(formula->Tokens(), QByteArray::fromHex("0102000100"));
}

TEST(TRowRecord, clearing_the_xf_keeps_the_other_option_bits)
{
    auto row = TRowRecord::CreateNew(3, 0, 9, 300, 0);
    row->WriteWord(12, row->Options() | TRowRecord::OptionHidden);

    row->SetXF(5);
    const std::uint16_t withXF = row->Options();
    row->SetXF(0);

    EXPECT_TRUE(withXF & TRowRecord::OptionHasXF);
    EXPECT_FALSE(row->Options() & TRowRecord::OptionHasXF);
    EXPECT_TRUE(row->IsHidden());
    EXPECT_FALSE(row->IsAutoHeight());
    EXPECT_EQ(row->XF(), 0);
    EXPECT_EQ(row->Height(), 300);
}

TEST(TBoolErrRecord, boolean_and_error_values)
{
    auto cell = TBoolErrRecord::CreateNew(0, 0, 15, true);

    EXPECT_EQ(cell->ValueType(), TExcelCellValueType::evtBoolean);
    EXPECT_EQ(cell->AsString(), QStringLiteral("-1"));
    // Byte 6 holds the value and byte 7 the error flag. AsBoolean still answers true for error
    // 0x07 because it does not depend on that flag.
    cell->Writebyte(6, 0x07);
    cell->Writebyte(7, 1);
    EXPECT_EQ(cell->ValueType(), TExcelCellValueType::evtError);
    EXPECT_TRUE(cell->AsBoolean());
}

TEST(XlsErrorCodes, texts)
{
    const struct
    {
        std::uint8_t Code;
        const char *Text;
    } cases[] = {{0x00, "#NULL!"}, {0x07, "#DIV/0!"}, {0x0F, "#VALUE!"}, {0x17, "#REF!"},
                 {0x1D, "#NAME?"}, {0x24, "#NUM!"},   {0x2A, "#N/A"},    {0x99, "#???"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Code);

        EXPECT_EQ(ErrorCodeToText(c.Code), QLatin1String(c.Text));
    }
}

} // namespace XlsCellRecordsTest
