/*
 * Checks what the grid map query answers after one Update from a template and a sheet list:
 * whether a grid carries a single table, whether a table may sort and whether a grid hides its
 * selection. Tables and master fields meet the grids only through their grid names, so each test
 * sets the names or sheet flags first and calls Update afterwards.
 */
#include "OrviUserFormGridMapQuery.h"

#include "../../../model/services/tests/TemplateFixture.h"
#include "OrviDataGrid.h"
#include "OrviFieldMap.h"
#include "OrviSheetInfo.h"
#include "OrviTableMap.h"

#include <gtest/gtest.h>

namespace {

// The sales order over the sheets "main" and "second": the master fields
// and the horizontal table on "main", the vertical table where a test puts it.
class TOrviUserFormGridMapQueryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The kinds come before AddGrid, which asks the list for a "dataGrid" entry and casts the
        // result without a check.
        RegisterSheetInfoKinds();
        AddGrid(QStringLiteral("main"), MainGrid);
        AddGrid(QStringLiteral("second"), SecondGrid);
        for (const auto &field : *Template->GetMasterTableMap())
            field->SetGridName(QStringLiteral("main"));
        HorzTable()->GridName = QStringLiteral("main");
    }

    void AddGrid(const QString &AName, TOrviDataGrid &AGrid)
    {
        AGrid.setObjectName(AName);
        auto *info = static_cast<TOrviGridExInfo *>(Sheets.AddSheetExInfo(QStringLiteral("dataGrid"), AName, AName));
        info->SetGrid(&AGrid);
    }

    TOrviTableMap *VertTable() const { return Template->TableMaps().Items(1); }
    TOrviTableMap *HorzTable() const { return Template->TableMaps().Items(2); }

    std::unique_ptr<TOrviUserTemplate> Template = servicestest::SalesOrderTemplate();
    // The grids are declared before Sheets, which holds pointers to them, so they are destroyed
    // after it.
    TOrviDataGrid MainGrid;
    TOrviDataGrid SecondGrid;
    TOrviSheetInfoList Sheets;
    TOrviUserFormGridMapQuery Query;
};

TEST_F(TOrviUserFormGridMapQueryTest, a_grid_of_many_mappings_is_not_unique_and_one_of_a_single_table_is)
{
    // "second" now carries the vertical table alone, while "main" keeps the master fields and the
    // horizontal table.
    VertTable()->GridName = QStringLiteral("second");

    Query.Update(Template.get(), &Sheets);

    EXPECT_FALSE(Query.IsOnlyMapedOneTable(&MainGrid));
    EXPECT_TRUE(Query.IsOnlyMapedOneTable(&SecondGrid));
}

TEST_F(TOrviUserFormGridMapQueryTest, a_vertical_table_alone_on_its_grid_may_sort)
{
    VertTable()->GridName = QStringLiteral("second");

    Query.Update(Template.get(), &Sheets);

    EXPECT_TRUE(Query.CanSortGrid(VertTable()));
    EXPECT_FALSE(Query.CanSortGrid(HorzTable()));
}

TEST_F(TOrviUserFormGridMapQueryTest, a_master_field_above_the_tables_bottom_row_keeps_it_from_sorting)
{
    VertTable()->GridName = QStringLiteral("main");
    // With the horizontal table moved away, only master fields share "main" with the vertical
    // table.
    HorzTable()->GridName = QStringLiteral("second");

    Query.Update(Template.get(), &Sheets);

    // Guards the premise: the first master field has to lie above the table's bottom row, or the
    // refusal below would prove something else.
    EXPECT_LT(Template->GetMasterTableMap()->Items(0)->Row, VertTable()->GridRange.Bottom);
    EXPECT_FALSE(Query.CanSortGrid(VertTable()));
}

TEST_F(TOrviUserFormGridMapQueryTest, hiding_the_selection_follows_the_sheet_information)
{
    static_cast<TOrviGridExInfo *>(Sheets.Find(QStringLiteral("second")))->SetHideSelectionBoxAtRunTime(true);

    Query.Update(Template.get(), &Sheets);

    EXPECT_TRUE(Query.IsHideSelection(&SecondGrid));
    EXPECT_FALSE(Query.IsHideSelection(&MainGrid));
}

} // namespace
