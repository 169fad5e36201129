#include "OrviGridAreaRange.h"

#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxFormulaValue.h"
#include "SheetRegistration.h"

#include <gtest/gtest.h>

TEST(TOrviGridAreaRange, a_cell_in_a_merge_keeps_its_name_and_reads_the_main_cell)
{
    RegisterSheetClasses();
    TGxCustomDataGrid grid;
    grid.SetColCount(5);
    grid.SetRowCount(5);
    grid.SetFixedColCount(1);
    grid.SetFixedRowCount(1);
    TGxCell &main = grid.GetCells(1, 1);
    main.SetText(QStringLiteral("  总计  "));
    main.SetUnionRange(QRect(1, 1, 2, 2));
    TOrviGridAreaRange range;
    range.Add(grid.GetCells(3, 3));
    range.Add(grid.GetCells(2, 2));

    EXPECT_EQ(range.Count(), 2);
    EXPECT_EQ(range.GetCellName(0), QStringLiteral("C3"));
    EXPECT_EQ(range.GetCellText(0), QString());
    EXPECT_EQ(range.GetCellName(1), QStringLiteral("B2"));
    EXPECT_EQ(range.GetCellText(1), QStringLiteral("总计"));
    const TGxFormulaValue value = range.GetCellValue(1);
    EXPECT_EQ(value.ValueType, fvString);
    EXPECT_EQ(value.VString, QStringLiteral("  总计  "));
}
