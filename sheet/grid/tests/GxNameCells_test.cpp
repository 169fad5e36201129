/*
 * Covers finding cells by something other than their position: registered names, bound fields,
 * reference texts such as "AB12", and membership in a group. The registries and the cells' own
 * state flags have to agree, so the tests change one side and check the other. Lookups are also
 * checked for side effects, because cells are made on demand and a mere question must not create
 * one.
 */
#include "Cells.h"
#include "Exception.h"
#include "GxCell.h"
#include "GxCellGroups.h"
#include "GxCustomGrid.h"
#include "GxFormulaValue.h"
#include "GxNameCells.h"
#include "GxRefName.h"

#include <gtest/gtest.h>

namespace {

QString GxRaisedMessage(const std::function<void()> &AAction)
{
    try {
        AAction();
    } catch (const Exception &error) {
        return error.Message();
    }
    // Returned when nothing is thrown, so a missing exception shows up as a text mismatch.
    return QStringLiteral("no error");
}

} // namespace

TEST(TGxNameCells, a_name_belongs_to_one_cell_ignoring_case)
{
    TGxCustomGrid grid;
    TGxCell &first = grid.GetCells(1, 1);
    TGxCell &second = grid.GetCells(2, 1);
    first.SetName(QStringLiteral("Total"));

    EXPECT_EQ(GxRaisedMessage([&] { second.SetName(QStringLiteral("total")); }),
              QStringLiteral("已经有单元格叫total,请更换其他名称."));
    EXPECT_FALSE(second.PropStates().Contains(cpsHasName));
    // The name is already taken, but by this same cell, so a change of case is allowed and the new
    // spelling is kept.
    first.SetName(QStringLiteral("TOTAL"));
    EXPECT_EQ(&grid.CellByName(QStringLiteral("total")), &first);
    EXPECT_EQ(first.Name(), QStringLiteral("TOTAL"));

    first.SetName(QString());

    EXPECT_FALSE(first.PropStates().Contains(cpsHasName));
    EXPECT_EQ(grid.NameCells().GetCellName(first), QString());
    EXPECT_EQ(GxRaisedMessage([&] { grid.CellByName(QStringLiteral("x")); }),
              QStringLiteral("指定的单元格名称不存在:x"));
}

TEST(TGxNameCells, clearing_bound_fields_leaves_the_names)
{
    TGxCustomGrid grid;
    TGxCell &cell = grid.GetCells(1, 1);
    cell.SetName(QStringLiteral("Total"));
    cell.SetBindFieldName(QStringLiteral("amount"));

    // Bound fields and names are separate registries, and clearing one must also reset the
    // matching flag in its cells without touching the other.
    grid.BindFieldCells().Clear();

    EXPECT_FALSE(cell.PropStates().Contains(cpsBindFieldName));
    EXPECT_TRUE(cell.PropStates().Contains(cpsHasName));
    EXPECT_EQ(grid.BindFieldCells().Count(), 0);
}

TEST(TGxNameCells, a_named_cell_that_goes_leaves_the_registry)
{
    TGxCustomGrid grid;
    grid.GetCells(1, 2).SetName(QStringLiteral("Total"));

    // Deleting row 2 takes the cell at column 1, row 2 with it; an entry left behind would refer
    // to a cell that no longer exists.
    grid.DeleteRow(2, 1);

    TGxCell *cell = nullptr;
    EXPECT_FALSE(grid.NameCells().FindCell(QStringLiteral("Total"), cell));
    // Replacing needs an entry for the old cell, and neither of these two cells was ever named.
    EXPECT_EQ(GxRaisedMessage([&] { grid.NameCells().ReplaceCell(grid.GetCells(1, 1), grid.GetCells(2, 1)); }),
              QStringLiteral("指定单元格对象在名称列表中不存在"));
}

TEST(TGxNameCells, options_are_set_by_name_without_their_prefix)
{
    TGxCustomGrid grid;

    grid.SetOptionByName(QStringLiteral("wraptext"), true);
    grid.SetOptionByName(QStringLiteral("RowSizing"), false);
    // Copied after the two changes above, so the comparison shows that the last call alters
    // neither set.
    const TGridOptions options = grid.Options();
    const TGridOptionsEx optionsEx = grid.OptionsEx();
    grid.SetOptionByName(QStringLiteral("Editing"), true);

    EXPECT_TRUE(grid.OptionsEx().Contains(goWrapText));
    EXPECT_FALSE(grid.Options().Contains(goRowSizing));
    EXPECT_EQ(grid.Options(), options);
    EXPECT_EQ(grid.OptionsEx(), optionsEx);
}

TEST(TGxNameCells, reference_names_count_client_cells_and_reference_texts_grid_cells)
{
    TGxCustomGrid grid;
    grid.SetColCount(30);
    grid.SetRowCount(13);
    grid.GetCells(28, 12).SetAsFloat(5);

    // Column letters count from A = 1, so AB is 26 + 2 = 28. Column 0, the header, has no letter.
    EXPECT_EQ(grid.GetCellRefName(28, 3), QStringLiteral("AB3"));
    EXPECT_EQ(grid.GetRangeRefName(1, 1, 3, 5), QStringLiteral("A1:C5"));
    TGxFormulaValue value;
    grid.GetRefFormulaValue(QStringLiteral("AB12"), value);
    EXPECT_EQ(value.ValueType, fvNumber);
    EXPECT_EQ(value.VNumber, 5.0L);
    // A reference outside the grid yields a null value and does not raise.
    grid.GetRefFormulaValue(QStringLiteral("ABCD1"), value);
    EXPECT_EQ(value.ValueType, fvNull);
    IGxFormulaObjectPropAccess &access = grid;
    access.GetPropValue(QStringLiteral("ab12"), value);
    EXPECT_EQ(value.VNumber, 5.0L);
    // An unsupported method is reported inside the value, as an error with a code, not by an
    // exception.
    access.Invoke(QStringLiteral("Sum"), {}, value);
    EXPECT_EQ(value.ValueType, fvError);
    EXPECT_EQ(value.VErrorCode, 5);
}

TEST(TGxNameCells, trying_an_absent_cell_makes_none)
{
    TGxCustomGrid grid;
    long double value = 3;

    EXPECT_FALSE(grid.TryCellValue(2, 2, value));

    // SeekCell is used for the check because GetCells would itself create the cell.
    TGxCell *cell = nullptr;
    EXPECT_FALSE(grid.SeekCell(2, 2, cell));
    EXPECT_EQ(value, 3.0L);
}

TEST(TGxBaseCellGroup, the_active_cell_is_the_first_checked_member)
{
    TGxCustomGrid grid;
    TGxBaseCellGroup group(QStringLiteral("sex"));
    TGxCell &first = grid.GetCells(1, 1);
    TGxCell &second = grid.GetCells(1, 2);
    group.Add(first);
    group.Add(second);
    // Adding a member again is ignored: the count stays 2.
    group.Add(first);

    EXPECT_EQ(group.Count(), 2);
    EXPECT_EQ(group.ActiveCell(), nullptr);
    second.SetAsBoolean(true);
    EXPECT_EQ(group.ActiveCell(), &second);
    // Order of joining decides, not order of checking: second was checked earlier, yet first now
    // becomes the active cell.
    first.SetAsBoolean(true);
    EXPECT_EQ(group.ActiveCell(), &first);
    group.Remove(first);
    EXPECT_EQ(group.IndexOf(first), -1);
}
