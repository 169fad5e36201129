/*
 * Checks a spreadsheet value on its own and as a formula in a one-sheet host. The first tests
 * store constants, read them back as other kinds, and cover notes, notifications and the list of
 * dependents. The later ones assign formulas by cell name through a fixture: assigning registers
 * the cell with those it reads, and these registrations decide what is recalculated when a
 * constant changes. Circular references are refused when the formula is assigned.
 */
#include "GxValue.h"

#include "../../engine/tests/GxRecalcTestSheet.h"
#include "GxRefName.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Counts the notifications a value sends to its dependents.
class TCountingValue : public TGxValue
{
public:
    void ValueChanged() override { ++Changes; }
    int Changes = 0;
};

// An object whose default value is whatever the test sets.
class TDefaultObject : public TGxObject, public IGxFormulaObjectPropAccess
{
public:
    void GetPropValue(const QString &, TGxFormulaValue &) override {}
    // Default may itself be an object value, so tests can build chains and a cycle of defaults.
    void GetDefaultPropValue(TGxFormulaValue &AResult) override { AResult = Default; }
    void Invoke(const QString &, std::span<const TGxFormulaValue>, TGxFormulaValue &) override {}
    TGxFormulaValue Default;
};

TGxFormulaValue ObjectValue(TGxComObject *AObject)
{
    TGxFormulaValue value;
    value.ValueType = fvObject;
    value.VObject = AObject;
    return value;
}

} // namespace

TEST(TGxValue, converts_each_stored_kind)
{
    struct TCase
    {
        const char *Name;
        std::function<void(TGxValue &)> Store;
        std::optional<long double> Float; // none: the text is no number
        QString Text;
        bool Boolean;
        TGxFormulaValueType Formula;
    };
    // Text is kept as stored, spaces included, but read without them: " 12.5 " gives 12.5 and "
    // true " gives true. A number in text form is not true as a boolean, unlike 2.5 or -3 stored
    // as numbers.
    const TCase cases[] = {
        {"null", [](TGxValue &) {}, 0, QString(), false, fvNull},
        {"number", [](TGxValue &v) { v.SetAsFloat(2.5L); }, 2.5L, QStringLiteral("2.5"), true, fvNumber},
        {"integer", [](TGxValue &v) { v.SetAsInteger(-3); }, -3, QStringLiteral("-3"), true, fvNumber},
        {"boolean", [](TGxValue &v) { v.SetAsBoolean(true); }, 1, QStringLiteral("TRUE"), true, fvBoolean},
        {"text", [](TGxValue &v) { v.SetAsString(QStringLiteral(" 12.5 ")); }, 12.5L, QStringLiteral(" 12.5 "), false, fvString},
        {"true text", [](TGxValue &v) { v.SetAsString(QStringLiteral(" true ")); }, std::nullopt, QStringLiteral(" true "), true, fvString},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        TGxValue value;

        c.Store(value);

        if (c.Float) {
            EXPECT_EQ(value.GetAsFloat(), *c.Float);
        }
        EXPECT_EQ(value.GetAsString(), c.Text);
        EXPECT_EQ(value.GetAsBoolean(), c.Boolean);
        EXPECT_EQ(value.AsFormulaValue().ValueType, c.Formula);
    }
}

TEST(TGxValue, rounds_numbers_to_integers_half_to_even)
{
    // Halves go to the even neighbour, 2.5 to 2 and 3.5 to 4; 2.6 giving 3 rules out plain
    // truncation.
    const std::pair<long double, std::int32_t> cases[] = {{2.5L, 2}, {3.5L, 4}, {-2.5L, -2}, {2.6L, 3}};
    for (const auto &[number, integer] : cases) {
        TGxValue value;
        value.SetAsFloat(number);
        EXPECT_EQ(value.GetAsInteger(), integer) << double(number);
    }
}

TEST(TGxValue, a_text_that_is_no_number_raises_a_value_error)
{
    // GetAsInteger refuses even "12.5", which GetAsFloat would read as 12.5: the text has to be an
    // integer.
    const QString texts[] = {QStringLiteral("12.5"), QStringLiteral("abc")};
    for (const QString &text : texts) {
        SCOPED_TRACE(text.toStdString());
        TGxValue value;
        value.SetAsString(text);
        try {
            value.GetAsInteger();
            ADD_FAILURE() << "no error";
        } catch (const EGridFormula &e) {
            EXPECT_EQ(e.ErrorCode(), 3);
            EXPECT_EQ(e.ErrorMsg(), text);
        }
    }
    TGxValue huge;
    huge.SetAsFloat(1e30L);
    EXPECT_THROW(huge.GetAsInteger(), EGridFormula);
    TGxValue word;
    word.SetAsString(QStringLiteral("abc"));
    EXPECT_THROW(word.GetAsFloat(), EGridFormula);
    EXPECT_THROW(word.GetAsDateTime(), EGxError);
}

TEST(TGxValue, a_date_text_reads_as_its_day_serial)
{
    TGxValue value;

    value.SetAsString(QStringLiteral("2024/1/2"));

    // Days count from 30 December 1899 as 0, so 1 January 2024 is 45292 and the next day 45293.
    EXPECT_EQ(value.GetAsFloat(), 45293);
    EXPECT_EQ(value.GetAsDateTime(), 45293);
}

TEST(TGxValue, writers_notify_dependents_but_clearing_a_null_value_does_not)
{
    TCountingValue value;

    // Writing empty text notifies once, though it leaves the value null, as the silent Clear
    // shows. The two equal writes of 1 and the last Clear notify as well: 1 + 2 + 1 = 4.
    value.SetAsString(QString());
    const int afterEmptyText = value.Changes;
    value.Clear();
    const int afterClearingNull = value.Changes;
    value.SetAsInteger(1);
    value.SetAsInteger(1);
    value.Clear();

    EXPECT_TRUE(value.IsEmpty());
    EXPECT_EQ(afterEmptyText, 1);
    EXPECT_EQ(afterClearingNull, 1);
    EXPECT_EQ(value.Changes, 4);
}

TEST(TGxValue, stores_formula_values_it_understands)
{
    TDefaultObject inner;
    SetFormulaString(inner.Default, QStringLiteral("from object"));
    TDefaultObject outer;
    // The default is followed through both objects, outer to inner, until a text is found, and
    // that text is stored.
    outer.Default = ObjectValue(&inner);
    TGxFormulaValue date;
    SetFormulaDate(date, 45000);
    TGxValue value;

    value.SetAsFormulaValue(date);
    const long double stored = value.GetAsFloat();
    value.SetAsFormulaValue(ObjectValue(&outer));

    EXPECT_EQ(stored, 45000);
    EXPECT_EQ(value.ValueType(), zvtString);
    EXPECT_EQ(value.GetAsString(), QStringLiteral("from object"));
}

TEST(TGxValue, refuses_formula_values_it_cannot_store)
{
    TDefaultObject cyclic;
    // An object that is its own default would be followed without end, so it has to be refused.
    cyclic.Default = ObjectValue(&cyclic);
    std::vector<TGxFormulaValue> refused(3);
    SetFormulaBoolean(refused[0], true);
    SetFormulaError(refused[1], 7);
    refused[2] = ObjectValue(&cyclic);
    for (const TGxFormulaValue &formula : refused) {
        SCOPED_TRACE(int(formula.ValueType));
        TGxValue value;
        try {
            value.SetAsFormulaValue(formula);
            ADD_FAILURE() << "no error";
        } catch (const EGxError &e) {
            EXPECT_EQ(e.Message(), QStringLiteral("无法识别的数据格式"));
        }
    }
}

TEST(TGxValue, a_bare_value_has_no_place_and_answers_no_method)
{
    TGxValue value;
    TGxFormulaValue result;

    value.Invoke(QStringLiteral("Anything"), {}, result);

    EXPECT_EQ(value.GetCol(), -1);
    EXPECT_EQ(value.GetRow(), -1);
    EXPECT_EQ(value.GetClientCol(), -1);
    EXPECT_EQ(value.GetClientRow(), -1);
    EXPECT_EQ(value.GetSheetIndex(), -1);
    EXPECT_EQ(value.GetGlobalSheetIndex(), -1);
    EXPECT_EQ(result.ValueType, fvError);
    EXPECT_EQ(result.VErrorCode, 5);
}

TEST(TGxValue, notes_are_found_ignoring_case_and_removed_by_empty_text)
{
    TGxValue value;
    value.SetNoteValue(QStringLiteral("@Hint"), QStringLiteral("hint"));
    value.SetNoteValue(QStringLiteral("@Tag"), QStringLiteral("tag"));

    const QString hint = value.GetNoteValue(QStringLiteral("@hint"));
    value.SetNoteValue(QStringLiteral("@TAG"), QStringLiteral("new tag"));
    const QString tag = value.GetNoteValue(QStringLiteral("@Tag"));
    value.SetNoteValue(QStringLiteral("@HINT"), QString());

    EXPECT_EQ(hint, QStringLiteral("hint"));
    EXPECT_EQ(tag, QStringLiteral("new tag"));
    EXPECT_EQ(value.GetNoteValue(QStringLiteral("@Hint")), QString());
}

TEST(TGxValue, dependents_are_added_once)
{
    TGxValue value, a, b;

    const std::int32_t first = value.AddValueNotify(&a);
    const std::int32_t second = value.AddValueNotify(&b);
    // A dependent already listed gives back its old index, 0, so one removal below is enough to
    // leave b alone in the list.
    const std::int32_t again = value.AddValueNotify(&a);
    value.RemoveValueNotify(&a);

    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(again, 0);
    EXPECT_EQ(value.ValueNotifies(), std::vector<TGxValue *>{&b});
}

namespace {

// A one-sheet host with one header row and column: A1 is the cell at
// column 1, row 1. Values tell their dependents their own way.
class TGxValueFormulaTest : public ::testing::Test
{
protected:
    TGxValueFormulaTest() { Sheet.QueueOnChange = false; }

    // Names count from 1 and Sheet.Cell from 0: "B1" parses to (2, 1) and becomes Cell(1, 0). The
    // parse result is not looked at, so callers have to pass a valid name.
    formulatest::TRecalcCell &At(const char *ARef)
    {
        std::int32_t col = 0, row = 0;
        RefNameToColRow(QString::fromLatin1(ARef), col, row);
        return *Sheet.Cell(col - 1, row - 1);
    }

    void Assign(const char *ARef, const char *AFormula, bool ATryCalc = true)
    {
        At(ARef).AssignFormula(QString::fromUtf8(AFormula), -1, -1, ATryCalc);
    }

    // Turns the error of a refused formula into its message, so tests can compare texts; another
    // kind of exception passes through and fails the test.
    QString CircularError(const char *ARef, const char *AFormula)
    {
        try {
            Assign(ARef, AFormula);
        } catch (const EPlainError &error) {
            return error.Message();
        }
        return QStringLiteral("no error");
    }

    formulatest::TRecalcSheet Sheet{1};
};

// Answers no code for every formula.
class TNoCodeValue : public TGxValue
{
protected:
    TGxFormulaCode *CreateFormulaCode(const QString &, TGxFormulaCode *) override { return nullptr; }
    void FreeFormulaCode(TGxFormulaCode *) override {}
};

} // namespace

TEST_F(TGxValueFormulaTest, two_formulas_reading_each_other_raise_and_the_second_stays_null)
{
    Assign("A1", "B1");

    // A1 already reads B1, so this closes the loop. The message starts at the refused cell and
    // follows the references, with \r after each entry; A1 keeps its formula, and no registration
    // of B1 may remain with it.
    const QString message = CircularError("B1", "A1");

    EXPECT_EQ(message, QStringLiteral("公式存在循环引用\rsheet[1]!B1: A1\rsheet[1]!A1: B1\r"));
    EXPECT_TRUE(At("B1").IsEmpty());
    EXPECT_TRUE(At("A1").IsFormula());
    EXPECT_TRUE(At("A1").ValueNotifies().empty());
}

TEST_F(TGxValueFormulaTest, circular_references_through_cells_and_ranges_are_found)
{
    struct TCase
    {
        const char *Cell, *Formula, *Message;
    };
    // A range counts as reading its cells: A3 lies in A1:A5, while D2 lies below D1:E1 and is
    // accepted.
    const TCase cases[] = {
        {"C1", "C1+1", "公式存在循环引用\rsheet[1]!C1: C1+1\r"},
        {"A3", "SUM(A1:A5)", "公式存在循环引用\rsheet[1]!A3: SUM(A1:A5)\r"},
        {"D2", "SUM(D1:E1)*2", "no error"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Formula);

        const QString message = CircularError(c.Cell, c.Formula);

        EXPECT_EQ(message, QString::fromUtf8(c.Message));
        EXPECT_EQ(At(c.Cell).IsFormula(), QString::fromUtf8(c.Message) == u"no error");
    }
}

TEST_F(TGxValueFormulaTest, a_long_chain_is_checked_without_deep_nesting)
{
    constexpr std::int32_t Length = 100000;
    // Row index 1, cell A2, gets "A1+1" and so on down the column, which makes a chain of 100000
    // cells.
    for (std::int32_t row = 1; row < Length; ++row)
        Sheet.SetFormula(0, row, QStringLiteral("A%1+1").arg(row));

    // The check starts at the far end and has to walk the whole chain; one nested call per cell
    // could exhaust the stack.
    EXPECT_NO_THROW(Sheet.Cell(0, Length - 1)->AssignFormula(QStringLiteral("A%1+1").arg(Length - 1), -1, -1, true));
    // Closes the loop from A1 to A100000; the next assignment is the one expected to raise.
    Sheet.SetFormula(0, 0, QStringLiteral("A%1").arg(Length));
    EXPECT_THROW(Sheet.Cell(0, 1)->AssignFormula(QStringLiteral("A1+1"), -1, -1, true), EPlainError);
}

TEST_F(TGxValueFormulaTest, an_empty_formula_frees_the_value_and_its_registrations)
{
    Assign("B1", "A1*2");
    const std::size_t registered = At("A1").ValueNotifies().size();

    Assign("B1", "");

    EXPECT_EQ(registered, 1u);
    EXPECT_TRUE(At("B1").IsEmpty());
    EXPECT_TRUE(At("A1").ValueNotifies().empty());
}

TEST_F(TGxValueFormulaTest, a_dependent_that_stopped_being_a_formula_is_dropped_when_told)
{
    Assign("B1", "A1*2");
    // B1 stops being a formula, and A1 drops it from its list when the write below notifies it.
    At("B1").FreeValue(true);

    At("A1").SetAsFloat(3);

    EXPECT_TRUE(At("A1").ValueNotifies().empty());
}

TEST_F(TGxValueFormulaTest, a_constant_calculates_dependents_at_once_last_first_and_a_formula_queues_them)
{
    Assign("B1", "A1+1");
    Assign("C1", "A1*2");
    Assign("D1", "B1+C1");
    // Switched on after the formulas are set, so the log holds just what the change of A1 sets
    // off.
    Sheet.LogCalcs = true;

    At("A1").SetAsFloat(5);

    // C1 at once, which queues D1; D1 reads B1 on the spot; then B1 at once
    // all the same, which queues D1 again.
    using TCalcs = std::vector<std::pair<std::int32_t, std::int32_t>>;
    // Pairs are column and row from 0: (1, 0) is B1, (2, 0) C1 and (3, 0) D1. The outer
    // parentheses keep the commas from splitting the macro's arguments.
    EXPECT_EQ(Sheet.CalcLog, (TCalcs{{2, 0}, {3, 0}, {1, 0}, {1, 0}, {3, 0}}));
    // B1 is 5 + 1 = 6 and C1 is 5 * 2 = 10, so 16.
    EXPECT_EQ(At("D1").GetAsFloat(), 16);
}

TEST_F(TGxValueFormulaTest, formula_results_are_stored_only_on_formulas)
{
    Assign("B1", "A1");
    At("A1").SetAsInteger(4);

    // A1 holds a constant, so the call leaves its 4 alone.
    At("A1").SetFourmulaValue(7.0);
    At("B1").SetFourmulaValue(QStringLiteral("text"));
    const bool textIsString = TGxValue::IsStringValue(At("B1"));
    At("B1").SetFourmulaValue(7.0);

    EXPECT_EQ(At("A1").GetAsInteger(), 4);
    EXPECT_TRUE(textIsString);
    EXPECT_FALSE(TGxValue::IsStringValue(At("B1")));
    EXPECT_TRUE(At("B1").TGxValue::IsNumberValue());
}

TEST(TGxValue, a_value_without_formula_code_stays_null)
{
    TNoCodeValue noCode;
    TGxValue bare;

    // Getting no code is accepted quietly and leaves the value null, while the plain TGxValue
    // below raises an error and stays empty.
    noCode.AssignFormula(QStringLiteral("A1"), -1, -1, true);

    EXPECT_TRUE(noCode.IsEmpty());
    EXPECT_FALSE(noCode.IsFormula());
    EXPECT_THROW(bare.AssignFormula(QStringLiteral("A1"), -1, -1, true), EPlainError);
    EXPECT_TRUE(bare.IsEmpty());
}
