#include "GxRecalcTestSheet.h"

#include <gtest/gtest.h>

using namespace formulatest;

namespace {

using TCalcs = std::vector<std::pair<std::int32_t, std::int32_t>>;

class TRecalcTest : public ::testing::Test
{
protected:
    TRecalcTest() { Sheet.LogCalcs = true; }

    void ExpectPassOver()
    {
        EXPECT_EQ(FormulaCalcGraph().QueueCount(), 0u);
        EXPECT_EQ(FormulaCalcGraph().ValidCount(), 0u);
        EXPECT_EQ(FormulaCalcGraph().StackCount(), 0);
    }

    QString ValueOf(std::int32_t ACol, std::int32_t ARow)
    {
        return Show(Sheet.Cell(ACol, ARow)->AsFormulaValue());
    }

    static QString Show(const TGxFormulaValue &AValue)
    {
        return AValue.ValueType == fvError ? GxErrorCodeStr(AValue.VErrorCode) : QString::number(double(AValue.VNumber));
    }

    TRecalcSheet Sheet;
};

} // namespace

TEST_F(TRecalcTest, formulas_queued_outside_a_calculation_run_in_order_and_end_the_pass)
{
    TRecalcFormula &b1 = Sheet.SetFormula(1, 0, u"A1+1"_qs);
    TRecalcFormula &c1 = Sheet.SetFormula(2, 0, u"A1*2"_qs);

    b1.QueueCalc();
    c1.QueueCalc();

    EXPECT_EQ(Sheet.CalcLog, (TCalcs{{1, 0}, {2, 0}}));
    ExpectPassOver();
}

// A1 is a formula reading E1, so its dependents are queued inside a calculation.
TEST_F(TRecalcTest, a_pass_calculates_each_formula_once_in_first_in_first_out_order)
{
    Sheet.SetFormula(0, 0, u"E1"_qs);
    Sheet.SetFormula(1, 0, u"A1+1"_qs);  // B1
    Sheet.SetFormula(2, 0, u"A1+B1"_qs); // C1 is queued by A1 and again by B1
    Sheet.SetFormula(3, 0, u"C1*2"_qs);  // D1

    Sheet.SetNumber(4, 0, 5);

    EXPECT_EQ(Sheet.CalcLog, (TCalcs{{0, 0}, {1, 0}, {2, 0}, {3, 0}}));
    EXPECT_EQ(ValueOf(3, 0), u"22");
    ExpectPassOver();
}

TEST_F(TRecalcTest, queueing_a_formula_being_calculated_does_nothing)
{
    TRecalcFormula &b1 = Sheet.SetFormula(1, 0, u"A1"_qs);
    b1.OnChange = [&b1] { b1.QueueCalc(); };

    b1.QueueCalc();

    EXPECT_EQ(Sheet.CalcLog, (TCalcs{{1, 0}}));
    ExpectPassOver();
}

TEST_F(TRecalcTest, an_error_value_drops_the_formulas_still_waiting)
{
    Sheet.SetFormula(0, 0, u"E1"_qs);
    Sheet.SetFormula(1, 0, u"1/A1"_qs); // B1: #DIV/0! when A1 is 0
    Sheet.SetFormula(2, 0, u"A1+1"_qs); // C1 waits behind it
    Sheet.SetNumber(4, 0, 1);
    Sheet.CalcLog.clear();

    Sheet.SetNumber(4, 0, 0);

    EXPECT_EQ(Sheet.CalcLog, (TCalcs{{0, 0}, {1, 0}}));
    ExpectPassOver();
    EXPECT_EQ(ValueOf(1, 0), u"#DIV/0!");
    EXPECT_EQ(ValueOf(2, 0), u"1"); // recomputed when read
}

TEST_F(TRecalcTest, a_circular_reference_raises_and_empties_the_queue)
{
    TRecalcFormula &a1 = Sheet.SetFormula(0, 0, u"B1+1"_qs);
    Sheet.SetFormula(1, 0, u"A1+1"_qs);

    try {
        a1.QueueCalc();
        FAIL() << "no circular reference reported";
    } catch (const EFormulaCycleRef &error) {
        EXPECT_TRUE(error.Message().startsWith(u"公式存在循环引用Cells["_qs));
    }

    ExpectPassOver();
    EXPECT_FALSE(a1.IsCalculating());
}

TEST_F(TRecalcTest, a_destroyed_formula_leaves_the_queue_and_the_valid_list)
{
    Sheet.SetFormula(0, 0, u"E1"_qs);
    Sheet.SetFormula(1, 0, u"A1+1"_qs);                  // B1
    TRecalcFormula &d1 = Sheet.SetFormula(3, 0, u"A1"_qs); // D1, queued after B1
    TRecalcFormula &c1 = Sheet.SetFormula(2, 0, u"B1+1"_qs); // C1, queued by B1 behind D1
    bool destroyed = false;
    d1.OnChange = [&] {
        EXPECT_TRUE(FormulaCalcGraph().IsQueued(&c1));
        Sheet.Cell(2, 0)->Clear();
        destroyed = true;
    };

    Sheet.SetNumber(4, 0, 1);

    EXPECT_TRUE(destroyed);
    EXPECT_EQ(Sheet.CalcLog, (TCalcs{{0, 0}, {1, 0}, {3, 0}}));
    ExpectPassOver();
}

TEST_F(TRecalcTest, a_long_chain_read_from_its_end_calculates_without_deep_nesting)
{
    constexpr std::int32_t Length = 100000;
    Sheet.LogCalcs = false;
    Sheet.SetNumber(0, 0, 0);
    for (std::int32_t row = 1; row < Length; ++row)
        Sheet.SetFormula(0, row, QStringLiteral("A%1+1").arg(row));

    EXPECT_EQ(ValueOf(0, Length - 1), QString::number(Length - 1));

    Sheet.SetNumber(0, 0, 1);

    EXPECT_EQ(ValueOf(0, Length - 1), QString::number(Length));
    ExpectPassOver();
}

namespace {

// The links of a chain A(i) = A(i-1) + 1, in row order.
TCalcs ChainLinks(std::int32_t ALength)
{
    TCalcs links;
    for (std::int32_t row = 1; row < ALength; ++row)
        links.emplace_back(0, row);
    return links;
}

} // namespace

TEST_F(TRecalcTest, a_changed_chain_calculates_each_link_once_in_order_to_the_last_digit)
{
    for (const std::int32_t length : {1000, 100000}) {
        SCOPED_TRACE(length);
        TRecalcSheet sheet;
        sheet.SetNumber(0, 0, 0);
        for (std::int32_t row = 1; row < length; ++row)
            sheet.SetFormula(0, row, QStringLiteral("A%1+1").arg(row));
        sheet.Cell(0, length - 1)->AsFormulaValue();
        sheet.LogCalcs = true;

        sheet.SetNumber(0, 0, 0.1L);

        EXPECT_EQ(sheet.CalcLog, ChainLinks(length));
        long double expected = 0.1L;
        for (std::int32_t row = 1; row < length; ++row) {
            expected = expected + 1;
            const TGxFormulaValue value = sheet.Cell(0, row)->AsFormulaValue();
            ASSERT_EQ(value.ValueType, fvNumber) << row;
            ASSERT_EQ(value.VNumber, expected) << row;
        }
        EXPECT_EQ(sheet.CalcLog.size(), std::size_t(length - 1)) << "reading calculates nothing again";
        ExpectPassOver();
    }
}

TEST_F(TRecalcTest, a_change_reaches_a_fan_out_in_the_order_its_formulas_were_set)
{
    constexpr std::int32_t Dependents = 100000;
    Sheet.SetNumber(0, 0, 0);
    for (std::int32_t row = 0; row < Dependents; ++row)
        Sheet.SetFormula(1, row, QStringLiteral("A1+%1").arg(row));
    TCalcs order;
    for (std::int32_t row = 0; row < Dependents; ++row)
        order.emplace_back(1, row);

    Sheet.SetNumber(0, 0, 2.5L);

    EXPECT_EQ(Sheet.CalcLog, order);
    for (std::int32_t row = 0; row < Dependents; ++row) {
        const TGxFormulaValue value = Sheet.Cell(1, row)->AsFormulaValue();
        ASSERT_EQ(value.VNumber, 2.5L + row) << row;
    }
    ExpectPassOver();
}
