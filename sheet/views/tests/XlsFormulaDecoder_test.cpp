/*
 * Turns formula token bytes into text and compares it with the expected formula. Decode converts
 * the hex, appends array constant data behind the tokens and passes TestSheetNames as the callback
 * that names sheets. Operands go onto a stack in postfix order, and operators and functions take
 * them off again, so many cases are about what the stack holds. Some damage gives a marker inside
 * the returned text, while damage that would read outside the data or the stack raises an
 * exception.
 */
#include "Exception.h"
#include "QuillTest.h"
#include "XlsFormulaDecoder.h"
#include "XlsTestStreams.h"

#include <gtest/gtest.h>

namespace XlsFormulaDecoderTest {
using namespace xlstest;


namespace {

// Sheet names for 3D references: index 0 is "2020", 1 is "Data".
QString TestSheetNames(TNameType AType, int ASheet, int)
{
    if (AType != TNameType::ntExternSheet)
        return QStringLiteral("#NAME?");
    return ASheet == 0 ? QStringLiteral("2020!") : QStringLiteral("Data!");
}

QString Decode(const char *AHex, int ARow = 0, int ACol = 0, const char *AArrays = "")
{
    const QByteArray tokens = QByteArray::fromHex(AHex);
    // The length passed covers the tokens alone, which is how the decoder knows where the array
    // data begins.
    return TokensToFormulaText(tokens + QByteArray::fromHex(AArrays), int(tokens.size()), TestSheetNames, ARow,
                               ACol);
}

} // namespace

TEST(XlsFormulaDecoder, token_arrays_decode_to_formula_text)
{
    // The column word carries the relative flags in its top two bits: 00c0 is column A without
    // dollar signs, and 0100 is $B. Tokens 4c hold offsets from the formula's own cell, so row
    // ffff means one up: from zero-based row 9 it gives A9, and from row 0 it wraps to A65536.
    // Parentheses come from token 15 and are not added for precedence. An unknown token replaces
    // the whole text, including operands already decoded.
    const struct
    {
        const char *Name;
        const char *Tokens;
        int Row;
        const char *Text;
    } cases[] = {
        {"operators and references", "44 0000 00c0 44 0100 0100 1e 0300 05 03", 0, "A1+$B$2*3"},
        {"sum attribute", "25 0000 0900 0000 0000 19 10 0000", 0, "SUM($A$1:$A$10)"},
        {"relative area with sum", "25 0000 0900 00c0 00c0 19 10 0000", 0, "SUM(A1:A10)"},
        {"3D reference to a numeric sheet name", "3a 0000 0000 00c0", 0, "'2020'!A1"},
        {"3D reference", "3a 0100 0000 00c0", 0, "Data!A1"},
        {"3D area", "3b 0100 0000 0100 0000 0100", 0, "Data!$A$1:$B$2"},
        {"shared reference one row up", "4c ffff 00c0", 9, "A9"},
        {"shared reference wraps at the first row", "4c ffff 00c0", 0, "A65536"},
        {"integer above 32767", "1e 409c", 0, "40000"},
        {"number", "1f 000000000000f83f", 0, "1.5"},
        {"column beyond IV", "24 0000 2c01", 0, "#REF!"},
        {"string", "17 03 00 616263", 0, "\"abc\""},
        {"function with fixed arguments", "1e 0100 41 1a00", 0, "SIGN(1)"},
        {"function with an argument count", "1e 0100 1e 0200 42 02 0400", 0, "SUM(1,2)"},
        {"function named by its first argument", "17 03 00 666f6f 1e 0100 42 02 ff00", 0, "\"foo\"(1)"},
        {"if with a choose-free attribute", "1d 01 19 02 0300 1e 0100 1e 0200 42 03 0100", 0, "IF(True,1,2)"},
        {"missing operand", "1e 0100 03", 0, "<Val missing>"},
        {"percent and unary minus", "1e 0500 14 13 15", 0, "(-5%)"},
        {"error and boolean", "1c 07 1d 00 10", 0, "#DIV/0!,False"},
        {"unknown token stops", "1e 0100 0f 1e 0200", 0, "Unknown ptg[0F]"},
        {"unknown operand is named as read", "1e 0100 7f", 0, "Unknown ptg[7F]"},
        {"code above the operand classes", "1e 0100 ff", 0, "Unknown ptg[FF]"},
        {"no reference class above 0x7F", "a4 0000 00c0", 0, "Unknown ptg[A4]"},
        {"memory area skips its header", "26 00000000 0700 24 0000 00c0 24 0100 00c0 11", 0, "A1:A2"},
        {"reference error", "2a 0000 0000", 0, "#REF!"},
        {"3D reference error", "3c 0100 0000 0000", 0, "Data!#REF!"},
        {"empty", "", 0, "[ERROR]"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);

        EXPECT_EQ(Decode(c.Tokens, c.Row), QString::fromUtf8(c.Text));
    }
}

TEST(XlsFormulaDecoder, array_constants_read_from_behind_the_tokens)
{
    // Token 60 has seven filler bytes. In the data behind it, 01 and 0100 are the column and row
    // counts less one, so a 2 by 2 array follows. Each element starts with its type: 01 a double,
    // 02 a string, 04 a boolean. Commas part columns and semicolons part rows.
    const QString text = Decode("60 00000000000000", 0, 0,
                                "01 0100 01 000000000000f03f 01 0000000000000040 02 0100 00 61 04 01 00000000000000");

    EXPECT_EQ(text, QStringLiteral("{1,2;\"a\",TRUE}"));
}

TEST(XlsFormulaDecoder, damaged_token_arrays_fail_cleanly)
{
    QByteArray nested = QByteArray::fromHex("1e0100");
    // Each 15 wraps the text once more, so without a limit the nesting would grow 60000 levels
    // deep.
    nested += QByteArray(60000, '\x15');
    // The counts here claim more than exists: 1e asks for 30 arguments with one on the stack, and
    // ffff announces a jump table far longer than the tokens. A binary operator lacking an operand
    // is treated differently and yields the <Val missing> text.
    const struct
    {
        const char *Name;
        QByteArray Tokens;
    } cases[] = {
        {"thirty arguments popped from one", QByteArray::fromHex("1e0100 421e0400")},
        {"choose with 65535 entries", QByteArray::fromHex("1e0100 1904ffff 0000")},
        {"sixty thousand parentheses", nested},
        {"string past the tokens", QByteArray::fromHex("17 09 00 6162")},
        {"reference cut short", QByteArray::fromHex("24 0000")},
        {"array without its data", QByteArray::fromHex("60 00000000000000")},
        {"sum attribute on an empty stack", QByteArray::fromHex("19 10 0000")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);

        const QString message =
            RaisedMessage([&] { TokensToFormulaText(c.Tokens, int(c.Tokens.size()), TestSheetNames, 0, 0); });

        EXPECT_EQ(message, QStringLiteral("读取记录出错"));
    }
}

TEST(XlsFormulaDecoder, cell_reference_text)
{
    // Columns and rows count from zero, so column 25 is Z, 26 is AA and 255 is IV, the last one;
    // 256 has no name and becomes #REF!.
    const struct
    {
        int Col;
        int Row;
        bool AbsCol;
        bool AbsRow;
        const char *Text;
    } cases[] = {
        {0, 0, false, false, "A1"}, {25, 9, true, false, "$Z10"}, {26, 0, false, true, "AA$1"},
        {255, 65535, true, true, "$IV$65536"}, {256, 0, false, false, "#REF!"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Text);

        EXPECT_EQ(CellRefToText(c.Col, c.Row, c.AbsCol, c.AbsRow), QLatin1String(c.Text));
    }
}

TEST(XlsFormulaDecoder, function_table)
{
    const struct
    {
        int Index;
        const char *Name;
    } cases[] = {{0, "COUNT"}, {1, "IF"}, {4, "SUM"}, {100, "CHOOSE"}, {255, "255"}, {367, "VARA"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Index);
        TXlsFunctionInfo info{};

        // The info is filled by this call, so its name is worth comparing only after a true
        // result.
        ASSERT_TRUE(XlsFunctionInfo(c.Index, info));

        EXPECT_STREQ(info.Name, c.Name);
    }
    TXlsFunctionInfo info{};
    // 367 is the last index in the table, so 368 must be refused and not read beyond it.
    EXPECT_FALSE(XlsFunctionInfo(368, info));
}

} // namespace XlsFormulaDecoderTest
