/*
 * Takes snapshots of cells with TOrviCellTypeInfo and TOrviCellStyleHolder and checks what arrives
 * when they are written into other cells of the same grid. Each test prepares a source cell,
 * builds the snapshot from it, passes it through WriteBack and then reads the target cell. Kind
 * settings, text, formulas and borders are covered, including a border that belongs to another
 * cell of a merge.
 */
#include "OrviCellTypeInfo.h"

#include <gtest/gtest.h>

#include "GxCheckBoxCell.h"
#include "GxComboBoxCell.h"
#include "GxCustomDataGrid.h"
#include "GxGridStyle.h"
#include "GxMultiColumnCell.h"
#include "GxNumberSpinCell.h"
#include "QuillTest.h"
#include "SheetRegistration.h"

#include <QtCore/QRect>

namespace {

class TOrviCellTypeInfoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterSheetClasses();
        Grid.SetColCount(8);
        Grid.SetRowCount(8);
    }

    // The kind is set before the cell is fetched, so the reference is to the object of the new
    // kind. If AType and TCell do not belong together, the cast to a reference throws and the test
    // fails.
    template <class TCell>
    TCell &Cell(int ACol, int ARow, TGxCellType AType)
    {
        Grid.SetCellTypes(ACol, ARow, AType);
        return dynamic_cast<TCell &>(Grid.GetCells(ACol, ARow));
    }
    // Writes the snapshot into the cell at (ACol, ARow) and answers the cell.
    TGxCell *WriteBack(const TOrviCellTypeInfo &AInfo, int ACol, int ARow)
    {
        // The pointer is read again after the call, so callers can compare it with the cell the
        // grid holds once the kind has changed.
        TGxCell *cell = &Grid.GetCells(ACol, ARow);
        AInfo.UpdateToCell(Grid, cell);
        return cell;
    }

    TVornDataGrid Grid;
};

TEST_F(TOrviCellTypeInfoTest, a_combo_box_without_items_writes_back_cleared_items)
{
    const TOrviCellTypeInfo empty(Cell<TGxComboBoxCell>(1, 1, cellComboBox));
    TGxComboBoxCell &target = Cell<TGxComboBoxCell>(2, 2, cellComboBox);
    // The target starts with one item, so a count of 0 can only come from the write.
    target.AddItem(QStringLiteral("甲"));

    TGxCell *cell = WriteBack(empty, 2, 2);

    // A list without items is kept as no value, yet writing it still empties the target.
    EXPECT_FALSE(empty.ItemList.has_value());
    EXPECT_EQ(cell, &target);
    EXPECT_EQ(cell->GetItemCount(), 0);
}

TEST_F(TOrviCellTypeInfoTest, a_check_box_snapshot_turns_a_text_cell_into_a_captioned_check_box)
{
    Cell<TGxCheckBoxCell>(1, 1, cellCheckBox).SetCaption(QStringLiteral("已审核"));
    const TOrviCellTypeInfo info(Grid.GetCells(1, 1));
    Grid.GetCells(3, 3).SetText(QStringLiteral("text"));

    TGxCell *cell = WriteBack(info, 3, 3);

    auto *check = dynamic_cast<TGxCheckBoxCell *>(cell);
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check, &Grid.GetCells(3, 3));
    EXPECT_EQ(check->Caption(), QStringLiteral("已审核"));
}

TEST_F(TOrviCellTypeInfoTest, the_settings_of_each_kind_come_back_elsewhere)
{
    auto &radio = Cell<TGxRadioBoxCell>(1, 1, cellRadioBox);
    radio.SetColumnCount(2);
    for (const char *item : {"低", "中", "高"})
        radio.AddItem(QString::fromUtf8(item));
    radio.SetActiveItem(QStringLiteral("中"));
    auto &spin = Cell<TGxNumberSpinCell>(1, 2, cellNumberSpin);
    spin.SetMinValue(1);
    spin.SetMaxValue(9);
    // 0.5 is exact in binary floating point, so the step can be compared for equality.
    spin.SetStep(0.5f);
    const TOrviCellTypeInfo radioInfo(radio);
    const TOrviCellTypeInfo spinInfo(spin);

    auto *radioCopy = dynamic_cast<TGxRadioBoxCell *>(WriteBack(radioInfo, 4, 4));
    auto *spinCopy = dynamic_cast<TGxNumberSpinCell *>(WriteBack(spinInfo, 4, 5));

    ASSERT_NE(radioCopy, nullptr);
    EXPECT_EQ(radioCopy->ColumnCount(), 2);
    EXPECT_EQ(radioCopy->GetItemCount(), 3);
    EXPECT_EQ(radioCopy->ActiveItem(), QStringLiteral("中"));
    ASSERT_NE(spinCopy, nullptr);
    EXPECT_EQ(spinCopy->MinValue(), 1);
    EXPECT_EQ(spinCopy->MaxValue(), 9);
    EXPECT_EQ(spinCopy->Step(), 0.5f);
}

TEST_F(TOrviCellTypeInfoTest, a_cell_merged_over_three_columns_carries_its_last_columns_right_border)
{
    // The border is set on column 4 before columns 2 to 4 are merged. The snapshot is later taken
    // of the main cell (2, 2), so it has to fetch the right border from the last column.
    Grid.GetCells(4, 2).GetStyle().SetBorder(gbRight, gbsThick, TColor(0x0000FF));
    Grid.Merge(QRect(QPoint(2, 2), QPoint(4, 2)));
    Grid.GetCells(2, 2).SetText(QStringLiteral("合计"));

    const TOrviCellStyleHolder holder(Grid.GetCells(2, 2));
    // The holder is passed as a TOrviCellTypeInfo, and style and text must still be written.
    WriteBack(holder, 2, 6);

    EXPECT_EQ(holder.Style->GetBorderStyle(gbRight), gbsThick);
    EXPECT_EQ(Grid.GetCells(2, 6).GetStyle().GetBorderStyle(gbRight), gbsThick);
    EXPECT_EQ(Grid.GetCells(2, 6).GetStyle().GetBorderColor(gbRight), TColor(0x0000FF));
    EXPECT_EQ(Grid.GetCells(2, 6).GetText(), QStringLiteral("合计"));
}

TEST_F(TOrviCellTypeInfoTest, a_formula_is_written_back_as_a_formula_and_a_value_as_a_value)
{
    Grid.GetCells(1, 1).SetText(QStringLiteral("3"));
    Grid.GetCells(1, 2).SetFormula(QStringLiteral("=A1*2"));
    const TOrviCellStyleHolder value(Grid.GetCells(1, 1));
    const TOrviCellStyleHolder formula(Grid.GetCells(1, 2));

    WriteBack(value, 5, 1);
    WriteBack(formula, 5, 2);

    EXPECT_FALSE(value.IsFormula);
    EXPECT_TRUE(formula.IsFormula);
    EXPECT_EQ(Grid.GetCells(5, 1).GetText(), QStringLiteral("3"));
    EXPECT_TRUE(Grid.GetCells(5, 2).IsFormula());
    // Compared with what the source cell reports: the formula lands four columns further right and
    // its references must not shift.
    EXPECT_EQ(Grid.GetCells(5, 2).GetFormula(), Grid.GetCells(1, 2).GetFormula());
}

} // namespace
