/*
 * Pins the texts of formula errors, what clearing a formula value releases and keeps, and which
 * value types count as numeric; the tests share no state.
 */
#include "GxFormulaValue.h"
#include "GxGridCalcExpress.h"

#include <gtest/gtest.h>

TEST(TGxFormulaValue, error_codes_have_their_texts)
{
    // Codes 0 to 8 have fixed texts; beyond them the number itself follows the #, so 9 gives #9
    // and 300 gives #300.
    const std::pair<std::uint16_t, const char *> cases[] = {
        {0, "#Unknown"}, {1, "#NULL!"}, {2, "#DIV/0!"}, {3, "#VALUE!"}, {4, "#REF!"},
        {5, "#NAME?"},   {6, "#NUM!"},  {7, "#N/A"},    {8, "#PARAM!"}, {9, "#9"},   {300, "#300"},
    };
    for (const auto &[code, text] : cases)
        EXPECT_EQ(TGxGridCalcExpress::ErrorCodeStr(code), QString::fromLatin1(text)) << code;
}

TEST(TGxFormulaValue, grid_formula_error_message_names_code_and_text)
{
    const EGridFormula known(3, QStringLiteral("x"));
    // 12 has no text, so its message drops the middle part instead of showing #12.
    const EGridFormula unknown(12, QStringLiteral("x"));

    EXPECT_EQ(known.Message(), QStringLiteral("ErrorCode:3\r#VALUE!\rx"));
    EXPECT_EQ(known.ErrorCode(), 3);
    EXPECT_EQ(known.ErrorMsg(), QStringLiteral("x"));
    EXPECT_EQ(unknown.Message(), QStringLiteral("ErrorCode:12\rx"));
}

TEST(TGxFormulaValue, cycle_error_follows_the_text_without_separator)
{
    const EFormulaCycleRef error(2, 5);

    EXPECT_EQ(error.Message(), QStringLiteral("公式存在循环引用Cells[2, 5]"));
}

TEST(TGxFormulaValue, clearing_releases_the_array_and_keeps_the_text)
{
    TGxFormulaValue value;
    value.ValueType = fvArray;
    value.VArray = std::make_shared<TGxFormulaArrayValue>();
    value.VString = QStringLiteral("kept");
    // A weak pointer does not keep the array alive, so it expires only if clearing let go of the
    // last owner.
    const std::weak_ptr<TGxFormulaArrayValue> block = value.VArray;

    ClearFormulaValue(value);

    EXPECT_EQ(value.ValueType, fvNull);
    EXPECT_TRUE(block.expired());
    EXPECT_EQ(value.VString, QStringLiteral("kept"));
}

TEST(TGxFormulaValue, numeric_types_are_number_date_and_date_time)
{
    // Steps through the enumerators as integers, so a type added after fvDateTime is not covered
    // until the bound moves.
    for (int type = fvNull; type <= fvDateTime; ++type) {
        const auto t = TGxFormulaValueType(type);
        EXPECT_EQ(IsNumericValueType(t), t == fvNumber || t == fvDate || t == fvDateTime) << type;
    }
}
