/*
 * Checks a grid that lays out a detail table's fields as columns, in both directions: field
 * settings appear in the grid, and gestures on the grid come back as events. The handlers write
 * each event as a line of text into Reports, so a test can compare kind, field, value and order at
 * once. Column 0 is fixed, so the field at index i is column i + 1.
 */
#include "FieldPositionConfigView.h"

#include "../../../model/services/tests/TemplateFixture.h"
#include "GxCheckBoxCell.h"
#include "GxCustomDataGrid.h"
#include "OrviFieldMap.h"
#include "OrviTableMap.h"

#include <gtest/gtest.h>

namespace {

class TFieldPositionConfigViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        View.OnWidthChange = [this](TOrviFieldMap &AField, int AWidth) {
            Reports << QStringLiteral("width %1 %2").arg(AField.Caption()).arg(AWidth);
        };
        View.OnVisibleChange = [this](TOrviFieldMap &AField, bool AVisible) {
            Reports << QStringLiteral("visible %1 %2").arg(AField.Caption()).arg(AVisible);
        };
        View.OnFieldMove = [this](TOrviFieldMap &ASrc, TOrviFieldMap &AMoveTo) {
            Reports << QStringLiteral("move %1 %2").arg(ASrc.Caption(), AMoveTo.Caption());
        };
        View.InitView(&Detail());
    }
    // The table belongs to Template, and the cast result is dereferenced unchecked, so the
    // template must contain a detail table with this caption.
    TOrviTableMap &Detail() const
    {
        return *dynamic_cast<TOrviTableMap *>(Template->FindDetailTableByCaption(QStringLiteral("订单明细")));
    }

    // Declared before View so that it is destroyed after it; the view was given a table inside
    // this template.
    std::unique_ptr<TOrviUserTemplate> Template = servicestest::SalesOrderTemplate();
    TFieldPositionConfigView View;
    QStringList Reports;
};

} // namespace

TEST_F(TFieldPositionConfigViewTest, each_field_is_a_column_with_its_width_and_hidden_mark)
{
    Detail().Items(1)->Visible = false;
    Detail().Items(2)->Width = 88;

    // SetUp has already filled the grid, so the changed settings need a second InitView.
    View.InitView(&Detail());

    TVornDataGrid &grid = View.GridTable();
    ASSERT_EQ(grid.ColCount(), 5);
    EXPECT_EQ(grid.GetColWidths(3), 88);
    EXPECT_TRUE(grid.GetCheckBoxCells(2, 1).Checked());
    EXPECT_FALSE(grid.GetCheckBoxCells(1, 1).Checked());
    // Filling the grid sets widths and check boxes too, but that must not be reported as a user's
    // gesture.
    EXPECT_TRUE(Reports.isEmpty()) << Reports.join(u';').toStdString();
}

TEST_F(TFieldPositionConfigViewTest, a_table_without_fields_shows_only_the_fixed_column)
{
    TOrviTableMap empty;

    View.InitView(&empty);

    EXPECT_EQ(View.GridTable().ColCount(), 1);
}

TEST_F(TFieldPositionConfigViewTest, gestures_on_field_columns_are_reported)
{
    TVornDataGrid &grid = View.GridTable();

    // A tick means hidden, so ticking reports visible 0 and clearing it reports visible 1.
    // Resizing column 0 reports nothing because no field stands behind it, which leaves four
    // reports for five gestures.
    grid.GetCheckBoxCells(2, 1).SetChecked(true);
    grid.GetCheckBoxCells(2, 1).SetChecked(false);
    grid.SetColWidths(1, 120);
    grid.SetColWidths(0, 30);
    grid.MoveCol(3, 4);

    EXPECT_EQ(Reports, (QStringList{"visible 数量 0", "visible 数量 1", "width 商品 120", "move 金额 单价"}));
}
