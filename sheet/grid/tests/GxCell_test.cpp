/*
 * Checks TGxCell together with the grid around it: value kinds, formulas, style lookup, change of
 * cell class, freeing and neighbours. The base grid refuses formulas, so TGxCellTestGrid supplies
 * them: CompileFormula fills a TGxCellTestFormula with tokens from the grid's engine, and the
 * engine asks the grid for the cells that a formula names. When a value changes, its cell queues
 * the dependents, which then calculate again. Column 0 and row 0 are headers, so A1 is cell (1,
 * 1).
 */
#include "CellClassManager.h"
#include "Cells.h"
#include "Exception.h"
#include "GxCell.h"
#include "GxCustomGrid.h"
#include "GxFormulaCalcGraph.h"
#include "GxFormulaCode.h"
#include "GxGridCalcExpress.h"
#include "GxGridRowColumn.h"
#include "GxGridStyle.h"
#include "GxStdCells.h"
#include "GxTokenQueue.h"

#include <QtCore/QVariant>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

class TGxCellTestGrid;

// A formula of the test grid, compiled and evaluated by the engine.
class TGxCellTestFormula : public TGxFormulaCode
{
public:
    TGxCellTestFormula(TGxGridCalcExpress &AEngine, TGxCell &ACell) : FEngine(AEngine), FCell(ACell) {}

    QString GetFormula() const override { return Text; }
    bool GetIsValueValid() const override { return FValid; }
    // The list of dependents lives in the cell, not in the formula code, so the call is passed on.
    void NotifyDependents() override { FCell.QueueDependents(); }
    void GetValue(long double &AValue) const override { AValue = FValue.VNumber; }
    void GetValue(TGxFormulaValue &AValue) const override { AValue = FValue; }
    std::uint16_t GetErrorCode() const override { return FValue.VErrorCode; }
    void SetValue(const QString &AValue) override { SetFormulaString(FValue, AValue); }
    void SetValue(long double AValue) override { SetFormulaNumber(FValue, AValue); }
    void SetValue(bool AValue) override { SetFormulaBoolean(FValue, AValue); }
    void SetValue(const TGxFormulaValue &AValue) override { FValue = AValue; }
    TGxFormulaValueType GetValueType() const override { return FValue.ValueType; }
    // Compiles the source's text again instead of copying its tokens, and leaves the calculated
    // value behind. The cast needs ASour to be a TGxCellTestFormula, which holds because
    // CompileFormula creates no other kind.
    void CopyFrom(const TGxFormulaCode &ASour) override
    {
        const auto &source = static_cast<const TGxCellTestFormula &>(ASour);
        FEngine.Compile(source.Text, Tokens, 0, true);
        Text = source.Text;
    }
    void OffsetRef(std::int32_t, std::int32_t, std::int32_t) override {}
    void GetRefList(std::vector<TGxObject *> &AList) const override { FEngine.GetRefList(Tokens, AList); }
    void ReplaceRef(TGxValue *AOld, TGxValue *ANew) override { FEngine.ReplaceRef(Tokens, AOld, ANew); }
    bool HasDateTimeFunc(bool &, bool &) const override { return false; }
    // The result is stored and marked valid before OnChange runs, so a handler that reads the
    // value gets the new one. EndCalc comes last and is told whether the result is an error.
    void Calculate() override
    {
        BeginCalc();
        // The engine gets client coordinates, without the header rows and columns; OnGetRefObject
        // adds them again on the way back to a cell.
        FEngine.Execute(Tokens, FValue, TGxSheetCellCoord{0, FCell.GetClientCol(), FCell.GetClientRow()}, false);
        FValid = true;
        if (OnChange)
            OnChange();
        EndCalc(FValue.ValueType == fvError);
    }

    // Tokens and Text are public because the grid's CompileFormula fills them from outside.
    TGxTokenQueue Tokens;
    QString Text;

private:
    // Engine and cell are borrowed, so both must outlive this code.
    TGxGridCalcExpress &FEngine;
    TGxCell &FCell;
    TGxFormulaValue FValue;
    bool FValid = false;
};

// A grid that compiles formulas through the engine; A1 is the first client cell.
class TGxCellTestGrid : public TGxCustomGrid
{
public:
    TGxCellTestGrid()
    {
        // Coordinates arrive counted from the first client cell: A1 comes as (0, 0) and becomes
        // (1, 1) with one header row and one header column. The sheet number is ignored, as there
        // is a single grid.
        Engine.OnGetRefObject = [this](std::int32_t, std::int32_t ACol, std::int32_t ARow, TGxValue *&AObj) {
            AObj = &GetCells(ACol + FixedColCount(), ARow + FixedRowCount());
        };
    }
    // The codes go back here, not to the base grid.
    ~TGxCellTestGrid() override { Reset(); }

    // Takes over AOldCode and uses it again if there is one, so a cell keeps its code object when
    // its formula changes. The unique_ptr frees the code if compiling throws; on success release
    // hands it to the caller. Empty text is stored without being compiled.
    TGxFormulaCode *CompileFormula(TGxCell *ACell, const QString &AText, TGxFormulaCode *AOldCode) override
    {
        std::unique_ptr<TGxCellTestFormula> code(static_cast<TGxCellTestFormula *>(AOldCode));
        if (!code)
            code = std::make_unique<TGxCellTestFormula>(Engine, *ACell);
        if (!AText.isEmpty())
            Engine.Compile(AText, code->Tokens, 0, true);
        code->Text = AText;
        return code.release();
    }
    // The code is deleted when the local pointer goes out of scope; this is the counterpart of the
    // release in CompileFormula.
    void FreeFormulaCode(TGxFormulaCode *ACode) override { std::unique_ptr<TGxFormulaCode> owned(ACode); }

    // This member is gone before the base class destructor runs, and by then virtual calls no
    // longer reach this class. That is why the destructor calls Reset itself, while the engine and
    // FreeFormulaCode are still there.
    TGxGridCalcExpress Engine;
};

// Adds no behaviour; it exists so that a dynamic_cast can tell a replaced cell from a default one.
class TGxOtherCell : public TGxCell
{
public:
    // Returns the same static object on each call, so registrations can be compared by address.
    static const TGxCellClass &Class()
    {
        static const TGxCellClassOf<TGxOtherCell> cellClass(QStringLiteral("TGxOtherCell"));
        return cellClass;
    }
};

} // namespace

// A new data member that makes TGxCell larger stops the build here.
static_assert(sizeof(TGxCell) == 64, "an empty cell stays within its budget");

TEST(TGxCell, variants_are_stored_by_their_kind)
{
    TGxCustomGrid grid;
    TGxCell &cell = grid.GetCells(1, 1);

    cell.SetValue(QVariant(true));
    EXPECT_EQ(cell.ValueType(), zvtInteger);
    // True is stored as the integer -1, not 1.
    EXPECT_EQ(cell.GetAsInteger(), -1);
    // 2 to the power 33 does not fit in 32 bits, so the value is stored as a number instead of an
    // integer.
    cell.SetValue(QVariant(qint64(1) << 33));
    EXPECT_EQ(cell.ValueType(), zvtNumber);
    EXPECT_EQ(cell.GetAsFloat(), 8589934592.0L);
    cell.SetValue(QVariant(2.5));
    EXPECT_EQ(cell.GetValue(), QVariant(2.5));
    cell.SetValue(QVariant(QStringLiteral("x")));
    EXPECT_EQ(cell.GetValue(), QVariant(QStringLiteral("x")));
    try {
        cell.SetValue(QVariant(QByteArray("b")));
        FAIL() << "no error";
    } catch (const EPlainError &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("can not accept value type: QByteArray"));
    }
    // The refused byte array must leave the earlier value in place.
    EXPECT_EQ(cell.GetAsString(), QStringLiteral("x"));
    cell.SetValue(QVariant());
    EXPECT_TRUE(cell.IsEmpty());
}

TEST(TGxCell, text_with_an_equals_sign_is_a_formula_when_the_grid_supports_them)
{
    TGxCellTestGrid grid;
    grid.SetOptionsEx(grid.OptionsEx() + TGridOptionsEx{goxSupportFormula, goxAutoCalculate});
    grid.GetCells(1, 1).SetAsInteger(4);

    grid.GetCells(2, 1).SetText(QStringLiteral("=A1*2"));
    // An equals sign with nothing after it is no formula and stays a string.
    grid.GetCells(3, 1).SetText(QStringLiteral("="));

    EXPECT_TRUE(grid.GetCells(2, 1).IsFormula());
    EXPECT_EQ(grid.GetCells(2, 1).GetFormula(), QStringLiteral("A1*2"));
    EXPECT_EQ(grid.GetCells(2, 1).GetEditText(), QStringLiteral("=A1*2"));
    EXPECT_EQ(grid.GetCells(3, 1).ValueType(), zvtString);
    // No recalculation is asked for here: the change of A1 from 4 to 5 has to reach B1 through its
    // dependents, giving 5 * 2 = 10.
    grid.GetCells(1, 1).SetAsInteger(5);
    EXPECT_EQ(grid.GetCells(2, 1).GetAsFloat(), 10);
}

TEST(TGxCell, the_base_grid_supports_no_formula)
{
    TGxCustomGrid grid;
    // The option alone is not enough; the grid class must also be able to compile, and this one
    // throws. The failed input must leave the cell empty.
    grid.SetOptionsEx(grid.OptionsEx() + TGridOptionsEx{goxSupportFormula});
    TGxCell &cell = grid.GetCells(1, 1);

    try {
        cell.SetText(QStringLiteral("=A1"));
        FAIL() << "no error";
    } catch (const EPlainError &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Do not support"));
    }
    EXPECT_TRUE(cell.IsEmpty());
}

TEST(TGxCell, real_styles_come_from_cell_row_column_and_grid_in_order)
{
    TGxCustomGrid grid;
    TGxCell &client = grid.GetCells(2, 2);
    TGxCell &header = grid.GetCells(2, 0);
    TGxGridStyle &column = grid.GetColumns(2).Style();
    column.SetBgColor(0x0000FF);
    column.SetUseAttributes(TGxStyleUsedAttribs{uaBackground});
    // Taken before the row has a style, so it shows the column's style in use; the same lookup
    // later finds the row's, which comes first.
    const TGxGridStyle *fromColumn = &client.GetRealStyle(uaBackground);
    TGxGridStyle &row = grid.GetRowObject(2).Style();
    row.SetBgColor(0x00FF00);
    row.SetUseAttributes(TGxStyleUsedAttribs{uaBackground});

    EXPECT_EQ(fromColumn, &column);
    EXPECT_EQ(&client.GetRealStyle(uaBackground), &row);
    // The header cell lies in column 2 too, yet the column's style does not reach it.
    EXPECT_EQ(&header.GetRealStyle(uaBackground), &grid.Style());
    // The lookup goes by attribute: row and column mark only the background as used, so the font
    // still comes from the grid.
    EXPECT_EQ(&client.GetRealStyle(uaFont), &grid.Style());
}

TEST(TGxCell, an_own_number_format_formats_without_being_marked_used)
{
    TGxCustomGrid grid;
    TGxCell &cell = grid.GetCells(1, 1);
    TGxGridStyle &own = cell.GetStyle();
    own.SetFormatIndex(10); // 0.00%
    // Takes the used mark off again, so the cell's own style can be chosen only because it holds a
    // format.
    own.SetUseAttributes(own.UseAttributes() - TGxStyleUsedAttribs{uaFormat});

    cell.SetAsFloat(0.25L);

    EXPECT_EQ(&cell.GetRealStyle(uaFormat), &cell.GetStyle());
    EXPECT_EQ(cell.GetText(), QStringLiteral("25.00%"));
}

TEST(TGxCell, kinds_follow_registrations_and_carry_everything_over)
{
    TGxCellTestGrid grid;
    grid.SetOptionsEx(grid.OptionsEx() + TGridOptionsEx{goxSupportFormula});
    TGxCell &header = grid.GetCells(2, 0);
    TGxCell &same = grid.GetCells(1, 1);
    TGxCell &old = grid.GetCells(2, 1);
    old.SetAsInteger(6);
    old.GetStyle().SetBgColor(0x123456);
    old.SetImageIndex(3);
    old.SetHint(QStringLiteral("hint"));
    int data = 0;
    old.SetData(&data);
    // Makes C1 a dependent of B1, which is the cell about to be replaced.
    grid.GetCells(3, 1).SetText(QStringLiteral("=B1+1"));

    // The cell has this class already, so it must stay the same object; the address check below
    // would notice a needless replacement.
    grid.CellClass().SetCellClass(1, 1, TGxDefaultCell::Class());
    grid.CellClass().SetColCellClass(2, TGxOtherCell::Class());

    TGxCell *seen = nullptr;
    EXPECT_TRUE(grid.SeekCell(1, 1, seen));
    EXPECT_EQ(seen, &same);
    EXPECT_TRUE(grid.SeekCell(2, 0, seen));
    EXPECT_EQ(seen, &header);
    // The cell is fetched again because a change of class makes a new object, and the reference
    // old no longer stands for the cell in the grid.
    TGxCell &replaced = grid.GetCells(2, 1);
    EXPECT_NE(dynamic_cast<TGxOtherCell *>(&replaced), nullptr);
    EXPECT_EQ(replaced.GetAsInteger(), 6);
    EXPECT_EQ(replaced.GetStyle().BgColor(), 0x123456u);
    EXPECT_EQ(replaced.GetImageIndex(), 3);
    EXPECT_EQ(replaced.Hint(), QStringLiteral("hint"));
    EXPECT_EQ(replaced.Data(), &data);
    EXPECT_EQ(replaced.ValueNotifies(), std::vector<TGxValue *>{&grid.GetCells(3, 1)});
    // Shows that C1 now reads the new object: 9 + 1 = 10.
    replaced.SetAsInteger(9);
    EXPECT_EQ(grid.GetCells(3, 1).GetAsFloat(), 10);
}

TEST(TGxCell, a_freed_cell_reports_its_data_only_while_it_holds_some)
{
    TGxCustomGrid grid;
    std::vector<QPoint> reported;
    grid.OnCellFreeData = [&](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) {
        reported.push_back(QPoint(ACol, ARow));
    };
    int data = 0;
    grid.GetCells(1, 1).SetData(&data);
    grid.GetCells(2, 1).SetData(&data);
    // Data taken away before the cell is freed must not be reported.
    grid.GetCells(2, 1).SetData(nullptr);
    grid.GetCells(3, 1).SetImageIndex(4);
    grid.GetCells(4, 1).SetData(nullptr);

    EXPECT_EQ(grid.GetCells(3, 1).Data(), nullptr);
    EXPECT_EQ(grid.GetCells(4, 1).GetImageIndex(), -1);
    // Frees all four cells of row 1, of which only the first still holds data.
    grid.DeleteRow(1, 1);

    EXPECT_EQ(reported, std::vector<QPoint>{QPoint(1, 1)});
}

TEST(TGxCell, clearing_a_sorted_grid_frees_every_row_and_reports_each_cells_data_once)
{
    TGxCustomGrid grid;
    grid.SetRowCount(40);
    std::vector<QPoint> reported;
    grid.OnCellFreeData = [&](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) {
        reported.push_back(QPoint(ACol, ARow));
    };
    int data = 0;
    for (std::int32_t row = 1; row < 40; ++row) {
        // 7 and 40 share no factor, so the 39 values are all different and out of order (7, 14,
        // 21, 28, 35, 2 and so on). The sort therefore really moves rows.
        grid.GetCells(1, row).SetAsInteger((row * 7) % 40);
        grid.GetCells(2, row).SetData(&data);
    }
    grid.SortRow(1, true);

    grid.ClearAll();

    std::vector<QPoint> expected;
    for (std::int32_t row = 1; row < 40; ++row)
        expected.push_back(QPoint(2, row));
    // The order in which cells are freed is left open, so the reports are put in row order before
    // the comparison. A row reported twice or missed still fails.
    const auto byRow = [](const QPoint &A, const QPoint &B) { return A.y() < B.y(); };
    std::sort(reported.begin(), reported.end(), byRow);
    EXPECT_EQ(reported, expected);
    TGxCell *cell = nullptr;
    for (std::int32_t row = 0; row < grid.RowCount(); ++row)
        EXPECT_FALSE(grid.SeekCell(1, row, cell)) << row;
}

TEST(TGxCell, default_kinds_replace_header_cells_only)
{
    TGxCustomGrid grid;
    grid.GetCells(1, 0);
    grid.GetCells(1, 1);

    grid.CellClass().SetDefaultCellClass(&TGxOtherCell::Class());
    // Read before the header class is set, so it shows the effect of the first call alone: the
    // existing client cell keeps its class.
    const bool clientKept = dynamic_cast<TGxOtherCell *>(&grid.GetCells(1, 1)) == nullptr;
    grid.CellClass().SetDefaultFixedCellClass(&TGxOtherCell::Class());

    EXPECT_TRUE(clientKept);
    EXPECT_NE(dynamic_cast<TGxOtherCell *>(&grid.GetCells(1, 0)), nullptr);
    // This cell is first asked for after the default class has changed, so it is created with the
    // new one.
    EXPECT_NE(dynamic_cast<TGxOtherCell *>(&grid.GetCells(3, 3)), nullptr);
}

TEST(TGxCell, a_registration_moves_with_an_inserted_column)
{
    TGxCustomGrid grid;
    grid.CellClass().SetColCellClass(2, TGxOtherCell::Class());

    // Inserts two columns at column 1, so the registration moves from column 2 to column 4 and
    // column 2 falls back to the default.
    grid.InsertCol(1, 2);

    EXPECT_EQ(&grid.CellClass().GetColCellClass(4), &TGxOtherCell::Class());
    EXPECT_EQ(&grid.CellClass().GetColCellClass(2), &TGxDefaultCell::Class());
    EXPECT_NE(dynamic_cast<TGxOtherCell *>(&grid.GetCells(4, 1)), nullptr);
}

TEST(TGxCell, a_destroyed_cell_leaves_its_dependents_without_it)
{
    TGxCellTestGrid grid;
    grid.SetOptionsEx(grid.OptionsEx() + TGridOptionsEx{goxSupportFormula});
    grid.GetCells(2, 1).SetText(QStringLiteral("=A1+1"));
    grid.GetCells(1, 1);

    grid.DeleteCol(1, 1);

    std::vector<TGxObject *> refs;
    grid.GetCells(1, 1).GetFormulaCode()->GetRefList(refs);
    // Deleting column 1 has moved the formula from (2, 1) to (1, 1). Its code may list a null in
    // place of the destroyed cell or list nothing; both count as having let go of it.
    EXPECT_TRUE(std::find(refs.begin(), refs.end(), nullptr) != refs.end() || refs.empty());
}

TEST(TGxCell, right_and_below_are_seen_from_the_cells_merged_region)
{
    TGxCustomGrid grid;
    grid.SetColCount(6);
    grid.SetRowCount(6);
    // The corners are inclusive, so the region covers columns 2 to 3 and rows 2 to 3, and its
    // right neighbour is in column 4, not 3.
    grid.Merge(QRect(QPoint(2, 2), QPoint(3, 3)));
    const TGxCell &merged = grid.GetCells(2, 2);

    EXPECT_EQ(merged.RightCell(), &grid.GetCells(4, 2));
    EXPECT_EQ(merged.RightCell()->RefName(), QStringLiteral("D2"));
    EXPECT_EQ(merged.UndersideCell(), &grid.GetCells(2, 4));
    EXPECT_EQ(merged.UndersideCell()->RefName(), QStringLiteral("B4"));
    EXPECT_EQ(merged.LeftCell(), &grid.GetCells(1, 2));
    EXPECT_EQ(merged.UpsideCell(), &grid.GetCells(2, 1));
}

TEST(TGxCell, a_neighbour_inside_a_merged_region_is_its_main_cell)
{
    TGxCustomGrid grid;
    grid.SetColCount(6);
    grid.SetRowCount(6);
    grid.Merge(QRect(QPoint(2, 2), QPoint(3, 3)));
    grid.Merge(QRect(QPoint(4, 1), QPoint(4, 2)));

    // The cell to the right in row 2 is (4, 2), which the second region covers, so its main cell
    // (4, 1) is returned.
    EXPECT_EQ(grid.GetCells(2, 2).RightCell(), &grid.GetCells(4, 1));
    EXPECT_EQ(grid.GetCells(4, 3).UpsideCell(), &grid.GetCells(4, 1));
    // Asked from a covered cell: its left neighbour (2, 3) belongs to the same region, so the
    // answer is that region's main cell.
    EXPECT_EQ(grid.GetCells(3, 3).LeftCell(), &grid.GetCells(2, 2));
    EXPECT_EQ(grid.GetCells(2, 1).UndersideCell(), &grid.GetCells(2, 2));
}

TEST(TGxCell, neighbours_past_the_grids_edge_are_none)
{
    TGxCustomGrid grid;
    grid.SetColCount(4);
    grid.SetRowCount(4);

    // With four columns and rows the indexes run from 0 to 3, so these four calls each step over a
    // different edge.
    EXPECT_EQ(grid.GetCells(0, 2).LeftCell(), nullptr);
    EXPECT_EQ(grid.GetCells(2, 0).UpsideCell(), nullptr);
    EXPECT_EQ(grid.GetCells(3, 2).RightCell(), nullptr);
    EXPECT_EQ(grid.GetCells(2, 3).UndersideCell(), nullptr);
    EXPECT_EQ(grid.GetCells(2, 2).RightCell(), &grid.GetCells(3, 2));
}
