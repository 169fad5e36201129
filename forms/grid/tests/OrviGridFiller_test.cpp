#include "OrviGridFiller.h"

#include "../../../sheet/grid/tests/GxPinnedScreenTest.h"
#include "FillerTestKit.h"
#include "GxCell.h"
#include "GxCellTypes.h"
#include "GxCustomDataGrid.h"
#include "GxGridRowColumn.h"
#include "OrviDataRow.h"
#include "OrviDataTable.h"
#include "OrviFieldMap.h"
#include "OrviTableMap.h"

#include <QtCore/QStringList>

#include <gtest/gtest.h>

namespace {

// Records the hooks a subclass sees.
class TRecordingFiller : public TOrviGridFiller
{
public:
    QStringList Calls;

protected:
    void AfterFillRow(TGxCustomGrid &, std::int32_t ARow) override { Calls << QStringLiteral("after %1").arg(ARow); }
    void FieldNotPlaced(std::int32_t ARow, TOrviFieldMap &AField, int AColumn, const TOrviDataRow &,
                        bool &) override
    {
        Calls << QStringLiteral("not placed %1 %2 %3").arg(AField.Name()).arg(ARow).arg(AColumn);
    }
    void SetRecValueToCell(TGxCell &ACell, const TOrviDataRow &ADataRow, int AColumnIndex, TOrviFieldType AType,
                           TOrviFieldMap &AField, TOrviAssignType AAssign, bool &IsSameValue) override
    {
        TOrviGridFiller::SetRecValueToCell(ACell, ADataRow, AColumnIndex, AType, AField, AAssign, IsSameValue);
        Calls << QStringLiteral("%1 %2").arg(AField.Name(), IsSameValue ? "same" : "written");
    }
};

// Fields "code" (column 1), "name" (column 2), "hidden" (column 0),
// "memo" (column 3, no data column); the data table has columns
// name, hidden, code.
class TOrviGridFillerTest : public TGxPinnedScreenTest
{
protected:
    void SetUp() override
    {
        TGxPinnedScreenTest::SetUp();
        AddField("code", lftString, 1);
        AddField("name", lftString, 2);
        AddField("hidden", lftString, 0);
        AddField("memo", lftMemo, 3);
        Data.AddColumn("name", lftString);
        Data.AddColumn("hidden", lftString);
        Data.AddColumn("code", lftString);
        Row = Data.AddDataRow();
        Row->SetAsString(0, QStringLiteral("甲"));
        Row->SetAsString(1, QStringLiteral("h"));
        Row->SetAsString(2, QStringLiteral("A1"));
        Grid.SetColCount(5);
        Grid.SetRowCount(4);
        Grid.SetDefaultRowHeight(15);
        TOrviGridFiller::BuildFieldColumnMap(Map, Columns, Data);
    }
    TOrviFieldMap *AddField(const char *AName, TOrviFieldType AType, int ACol)
    {
        return fillertest::AddField(Map, AName, AType, ACol);
    }

    TOrviTableMap Map;
    TOrviDataTable Data;
    TOrviDataRow *Row = nullptr;
    TOrviFieldColumnMap Columns;
    TVornDataGrid Grid;
    TRecordingFiller Filler;
};

} // namespace

TEST_F(TOrviGridFillerTest, the_column_map_leaves_out_fields_without_a_data_column)
{
    QStringList mapped;
    for (const auto &[field, column] : Columns)
        mapped << QStringLiteral("%1=%2").arg(field->Name()).arg(column);

    EXPECT_EQ(mapped, (QStringList{"code=2", "name=0", "hidden=1"}));
}

TEST_F(TOrviGridFillerTest, a_row_goes_into_its_cells_and_column_zero_is_not_placed)
{
    Filler.FillRow(*Row, Grid, 2, Columns, false);

    EXPECT_EQ(Grid.GetCells(1, 2).GetText(), QStringLiteral("A1"));
    EXPECT_EQ(Grid.GetCells(2, 2).GetText(), QStringLiteral("甲"));
    EXPECT_TRUE(Grid.GetCells(3, 2).GetText().isEmpty());
    EXPECT_EQ(Filler.Calls, (QStringList{"code written", "name written", "not placed hidden 2 1", "after 2"}));
}

TEST_F(TOrviGridFillerTest, a_value_equal_to_the_cell_is_not_written_again)
{
    Filler.FillRow(*Row, Grid, 1, Columns, false);
    Filler.Calls.clear();

    Filler.FillRow(*Row, Grid, 1, Columns, false);

    EXPECT_EQ(Filler.Calls, (QStringList{"code same", "name same", "not placed hidden 1 1", "after 1"}));
}

TEST_F(TOrviGridFillerTest, a_button_cell_keeps_its_content)
{
    Grid.SetCellTypes(1, 1, cellButton);
    Grid.GetCells(1, 1).SetText(QStringLiteral("选择"));

    Filler.FillRow(*Row, Grid, 1, Columns, false);

    EXPECT_EQ(Grid.GetCells(1, 1).GetText(), QStringLiteral("选择"));
    EXPECT_FALSE(Filler.Calls.contains(QStringLiteral("code written")));
}

TEST_F(TOrviGridFillerTest, a_merged_cell_takes_the_value_in_its_main_cell)
{
    Grid.Merge(QRect(QPoint(1, 1), QPoint(1, 2)));

    Filler.FillRow(*Row, Grid, 2, Columns, false);

    EXPECT_EQ(Grid.GetCells(1, 1).GetText(), QStringLiteral("A1"));
}

TEST_F(TOrviGridFillerTest, with_the_height_flag_a_row_only_grows_to_at_least_nineteen)
{
    Grid.SetRowHeights(2, 40);

    Filler.FillRow(*Row, Grid, 1, Columns, true);
    Filler.FillRow(*Row, Grid, 2, Columns, true);

    EXPECT_EQ(Grid.GetRowHeights(1), 19);
    EXPECT_EQ(Grid.GetRowHeights(2), 40);
}

TEST_F(TOrviGridFillerTest, only_picture_and_file_columns_are_hidden_from_filtering)
{
    AddField("photo", lftImage, 3);
    AddField("doc", lftFile, 4);

    TOrviFillerGridHelper::HideNoFilterColumn(Grid, Map);

    EXPECT_TRUE(Grid.GetColVisible(1));
    EXPECT_TRUE(Grid.GetColVisible(2));
    EXPECT_FALSE(Grid.GetColVisible(3));
    EXPECT_FALSE(Grid.GetColVisible(4));
}
