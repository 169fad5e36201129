/*
 * Tests formulas in a data grid, from single cells and whole columns to the areas they read and
 * the structural edits that move them. Cell formulas are read back through the cell, while column
 * formulas write their results when CalcRow is called. The fixture answers the function DBL itself
 * and counts the calls, which shows when a calculation really ran. Client positions start at 0 and
 * grid positions at 1 for the same cell, and the tests use both.
 */
#include "Cells.h"
#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"
#include "GxError.h"
#include "GxExceptionReporter.h"
#include "GxFormulaFunctionCaller.h"
#include "GxGridFormulas.h"
#include "GxGridRange.h"
#include "GxObject.h"
#include "GxStructureChangeNotify.h"
#include "SheetRegistration.h"

#include <QtCore/QVariant>

#include <gtest/gtest.h>

namespace {

// A data grid of 10 client rows and 6 client columns; A1 is grid cell (1, 1).
class TGxGridFormulasTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterSheetClasses();
        Grid.SetRowCount(11);
        Grid.SetColCount(7);
        // DBL returns twice its argument, or 0 when called without one, so it can be added to a
        // sum just to count calculations.
        Grid.OnCallFunction = [this](TGxCustomGrid *, TGxFormulaFunctionCaller &ACaller, TGxFormulaValue &AResult) {
            ++Calls;
            const long double argument = ACaller.ParamCount() > 0 ? ACaller.Params()[0].VNumber : 0;
            SetFormulaNumber(AResult, argument * 2);
        };
        Grid.DefineFunction(QStringLiteral("DBL"), QStringLiteral("Number"), 0, 1, QStringLiteral("Number"));
    }
    // A reporter set by a test refers to its local list, so it is removed before the next test.
    void TearDown() override { SetGxExceptionReporter({}); }

    // Client (0, 0) is A1 and grid cell (1, 1).
    TGxCell &Cell(int AClientCol, int AClientRow) { return Grid.GetCells(AClientCol + 1, AClientRow + 1); }

    TGxCustomDataGrid Grid;
    int Calls = 0;
};

} // namespace

TEST_F(TGxGridFormulasTest, a_cell_formula_reads_its_references)
{
    Cell(0, 0).SetAsFloat(4);
    Cell(1, 0).SetFormula(QStringLiteral("=A1*3"));

    EXPECT_EQ(Cell(1, 0).GetAsFloat(), 12.0L);
    // The formula cell is not touched here, yet its next read gives 5 * 3 = 15.
    Cell(0, 0).SetAsFloat(5);
    EXPECT_EQ(Cell(1, 0).GetAsFloat(), 15.0L);
    EXPECT_EQ(Grid.Formulas().Count(), 1);
    Cell(1, 0).Clear();
    EXPECT_EQ(Grid.Formulas().Count(), 0);
}

// A letter typed where a formula reads a number: the formula's cell shows
// its error text, for display and in the painter's path, and raises nothing.
TEST_F(TGxGridFormulasTest, a_formula_ending_in_an_error_shows_its_error_text)
{
    Cell(0, 0).SetAsFloat(4);
    Cell(1, 0).SetFormula(QStringLiteral("=A1*3"));

    Cell(0, 0).SetEditText(QStringLiteral("x"));

    QString shown;
    EXPECT_NO_THROW(shown = Cell(1, 0).GetDisplayText(true));
    EXPECT_EQ(shown, QStringLiteral("#VALUE! x"));
    // With false the cell still gives its formula, so the error has not replaced it.
    EXPECT_EQ(Cell(1, 0).GetDisplayText(false), QStringLiteral("=A1*3"));
}

TEST_F(TGxGridFormulasTest, a_defined_function_is_answered_by_the_grid)
{
    Cell(0, 0).SetFormula(QStringLiteral("=DBL(4)"));

    EXPECT_EQ(Cell(0, 0).GetAsFloat(), 8.0L);
}

TEST_F(TGxGridFormulasTest, cells_reading_each_other_raise_the_circular_reference)
{
    Cell(0, 0).AssignFormula(QStringLiteral("=B1"), -1, -1, false);
    // Both halves of the loop are in place before CalculateAll runs into it.
    Cell(1, 0).AssignFormula(QStringLiteral("=A1"), -1, -1, false);
    QStringList reported;
    SetGxExceptionReporter([&reported](const QString &AMessage) { reported << AMessage; });

    try {
        Grid.Formulas().CalculateAll();
        FAIL() << "no error";
    } catch (const EFormulaCycleRef &error) {
        EXPECT_TRUE(error.Message().startsWith(QStringLiteral("公式存在循环引用Cells[")));
    }
    // The flag must be cleared even though the calculation ended in an exception.
    EXPECT_FALSE(Grid.Formulas().IsCalculating());

    // Grid.Calculate hands the same error to the reporter, once, where CalculateAll let it through
    // to the caller.
    EXPECT_NO_THROW(Grid.Calculate());
    ASSERT_EQ(reported.size(), 1);
    EXPECT_TRUE(reported[0].startsWith(QStringLiteral("公式存在循环引用Cells[")));
}

TEST_F(TGxGridFormulasTest, column_formulas_write_their_row_as_numbers)
{
    // The formula finds the column as Price, so the blanks around the name do not count.
    Grid.Columns(1).ColName = QStringLiteral(" Price ");
    Grid.Columns(2).ColName = QStringLiteral("Total");
    Grid.Columns(2).SetFormula(QStringLiteral("Price*2"));
    Grid.GetCells(1, 5).SetText(QStringLiteral("21"));

    // The 21 was set as text but is read as a number, and 21 * 2 is written back as a number.
    Grid.CalcRow(5);

    EXPECT_EQ(Grid.GetCells(2, 5).ValueType(), zvtNumber);
    EXPECT_EQ(Grid.GetCells(2, 5).GetAsFloat(), 42.0L);

    Grid.Columns(2).SetFormula(QStringLiteral("Price+1"));
    Grid.CalcRow(5);
    EXPECT_EQ(Grid.GetCells(2, 5).GetAsFloat(), 22.0L);
}

TEST_F(TGxGridFormulasTest, a_formula_for_one_row_never_stays)
{
    Grid.Columns(1).ColName = QStringLiteral("Price");
    Grid.GetCells(1, 3).SetAsFloat(7);

    // This form returns the result for one row, 7 * 3 = 21, and keeps no column formula. The same
    // holds when the formula cannot be parsed, as the stray bracket below shows.
    EXPECT_EQ(Grid.CalcRow(3, QStringLiteral("Price*3")).toDouble(), 21.0);
    EXPECT_EQ(Grid.ColumnFormulas().Count(), 0);
    EXPECT_THROW(Grid.CalcRow(3, QStringLiteral("Price)")), Exception);
    EXPECT_EQ(Grid.ColumnFormulas().Count(), 0);
}

TEST_F(TGxGridFormulasTest, identical_client_ranges_share_one_area)
{
    // A column of -1 on both sides means whole rows. Client rows 2 to 4 become grid rows 3 to 5,
    // across the client columns 1 to 6.
    TGxGridRange *rows = Grid.MakeClientRange(QRect(QPoint(-1, 2), QPoint(-1, 4)));

    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->RangeType(), zrtFullRow);
    EXPECT_EQ(rows->GetRange(), QRect(QPoint(1, 3), QPoint(6, 5)));
    EXPECT_EQ(Grid.MakeClientRange(QRect(QPoint(-1, 2), QPoint(-1, 4))), rows);
    // Corners given in the wrong order are sorted: (2, 5) and (1, 3) become client (1, 3) to (2,
    // 5), one more on each side in the grid.
    EXPECT_EQ(Grid.MakeClientRange(QRect(QPoint(2, 5), QPoint(1, 3)))->GetRange(), QRect(QPoint(2, 4), QPoint(3, 6)));

    Grid.SetColCount(9);
    // A full row area follows the column count: with 9 columns its right edge is column 8.
    EXPECT_EQ(rows->GetRight(), 8);
}

TEST_F(TGxGridFormulasTest, calculating_all_waits_for_the_outermost_end_of_update)
{
    Cell(0, 0).SetFormula(QStringLiteral("=DBL(1)"));
    // Calls made while the formula was being set do not count.
    Calls = 0;

    Grid.Formulas().BeginUpdate();
    Grid.Formulas().BeginUpdate();
    // The inner end asks for a calculation, but one update is still open, so nothing runs until
    // the second end.
    Grid.Formulas().EndUpdate(true);
    EXPECT_EQ(Calls, 0);
    Grid.Formulas().EndUpdate(true);

    EXPECT_EQ(Calls, 1);
}

TEST_F(TGxGridFormulasTest, a_row_inserted_inside_an_area_widens_it_and_recalculates)
{
    for (int row = 0; row < 3; ++row)
        Cell(1, row).SetAsFloat(row + 1);
    Cell(3, 0).SetFormula(QStringLiteral("=SUM(B1:B3)+DBL()"));
    ASSERT_EQ(Cell(3, 0).GetAsFloat(), 6.0L);
    Calls = 0;

    // Grid row 2 lies inside B1:B3, so the area becomes B1:B4. With 10 in the new row the sum is 1
    // + 10 + 2 + 3 = 16, and DBL() adds 0.
    Grid.InsertRow(2, 1, false);
    Grid.GetCells(2, 2).SetAsFloat(10);

    EXPECT_EQ(Grid.MakeClientRange(QRect(QPoint(1, 0), QPoint(1, 3)))->RowCount(), 4);
    EXPECT_GE(Calls, 1);
    EXPECT_EQ(Cell(3, 0).GetAsFloat(), 16.0L);
}

TEST_F(TGxGridFormulasTest, a_formula_calling_row_follows_any_row_insert)
{
    Cell(0, 5).SetFormula(QStringLiteral("=ROW()"));
    const long double before = Cell(0, 5).GetAsFloat();

    // The formula reads no cell, so no moved reference can trigger it. It must still be calculated
    // again, as its own row went from 6 to 7.
    Grid.InsertRow(1, 1, false);

    EXPECT_EQ(Grid.GetCells(1, 7).GetAsFloat(), before + 1);
}

namespace {

// A print range that records what it is told.
class TGxRecordingPrintRange : public TGxObject, public IGxStructureChangeNotify
{
public:
    void ColsChanged(std::int32_t AIndex, std::int32_t ACount) override { Calls << QStringLiteral("cols %1 %2").arg(AIndex).arg(ACount); }
    void RowsChanged(std::int32_t AIndex, std::int32_t ACount) override { Calls << QStringLiteral("rows %1 %2").arg(AIndex).arg(ACount); }

    QStringList Calls;
};

} // namespace

TEST_F(TGxGridFormulasTest, the_print_range_follows_every_structural_edit)
{
    TGxRecordingPrintRange printRange;
    Grid.SetPrintRange(&printRange);

    Grid.InsertRow(3, 2, true);
    Grid.InsertRow(2, 1, false);
    Grid.DeleteRow(5, 2);
    Grid.InsertCol(2, 3);
    Grid.DeleteCol(1, 1);

    // With true the rows go in after row 3, so the notice names row 4; with false it names the
    // given row. Deletions come as negative counts.
    EXPECT_EQ(printRange.Calls, QStringList({QStringLiteral("rows 4 2"), QStringLiteral("rows 2 1"), QStringLiteral("rows 5 -2"),
                                             QStringLiteral("cols 2 3"), QStringLiteral("cols 1 -1")}));
}

TEST_F(TGxGridFormulasTest, a_print_range_without_the_notice_is_left_alone)
{
    // A plain object does not offer the change notice, and the insert must work without it.
    TGxObject printRange;
    Grid.SetPrintRange(&printRange);

    Grid.InsertRow(2, 1, false);

    EXPECT_EQ(Grid.RowCount(), 12);
}

TEST_F(TGxGridFormulasTest, circular_values_are_the_formulas_on_a_chain_back_to_themselves)
{
    // A1 reads itself, and A2, C2 and B2 read each other in a ring. D2 reads the ring but nothing
    // in it reads D2, so it is not circular; B3 is a plain 4.
    const struct
    {
        int Col, Row;
        const char *Formula;
    } formulas[] = {{0, 0, "A1+1"}, {0, 1, "C2+1"}, {1, 1, "A2*2"}, {2, 1, "B2-1"}, {3, 1, "A2+B3"}, {1, 2, "4"}};
    std::vector<const TGxValue *> values;
    for (const auto &f : formulas) {
        Cell(f.Col, f.Row).AssignFormula(QString::fromLatin1(f.Formula), -1, -1, false);
        values.push_back(&Cell(f.Col, f.Row));
    }

    std::vector<const TGxValue *> circular = TGxValue::CircularValues(values);

    // The order of the result is not part of the check, so both lists are sorted by address.
    std::sort(circular.begin(), circular.end());
    std::vector<const TGxValue *> expected{&Cell(0, 0), &Cell(0, 1), &Cell(1, 1), &Cell(2, 1)};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(circular, expected);
    // Starting from D2 alone, the search follows its references and finds the three cells of the
    // ring, but not A1, which D2 does not reach.
    EXPECT_EQ(TGxValue::CircularValues(std::vector<const TGxValue *>{&Cell(3, 1)}).size(), 3u);
}

// As a reference to a deleted cell, it reads as the error "#REF!".
TEST_F(TGxGridFormulasTest, a_reference_past_the_largest_sheet_names_no_cell)
{
    // Row 1048576 is the last one of the largest sheet, so this reference is valid: the empty cell
    // counts as 0 and the result is 1.
    Cell(1, 0).SetFormula(QStringLiteral("=A1048576+1"));

    // The first reference is past the last row and the second is past XFD, the last column. Both
    // stay formulas, and only reading their value raises.
    for (const char *formula : {"=A2000000000+1", "=XFE1"}) {
        SCOPED_TRACE(formula);

        Cell(0, 0).SetFormula(QString::fromLatin1(formula));

        EXPECT_TRUE(Cell(0, 0).IsFormula());
        EXPECT_THROW(Cell(0, 0).GetAsFloat(), EGxError);
    }
    // Naming such a row must not create it in the storage.
    EXPECT_FALSE(Grid.CellStorage().RowIfAny(2000000000));
    EXPECT_EQ(Cell(1, 0).GetAsFloat(), 1.0L);
}
