#include "OrviExpressionQuick.h"

#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxGridSelection.h"
#include "SheetRegistration.h"

#include <QtCore/QDeadlineTimer>
#include <QtWidgets/QApplication>
#include <QtGui/QMouseEvent>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A grid of expressions below one fixed row: column 1 names, column 2 values.
class TOrviGridExInfopressionQuickTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterSheetClasses();
        Grid.SetColCount(3);
        Grid.SetFixedColCount(1);
        Grid.SetFixedRowCount(1);
        SetRows(3);
        Grid.ChangeCurrent(QPoint(1, 1), false, true);
    }
    void SetRows(std::int32_t ACount)
    {
        Grid.SetRowCount(ACount + 1);
        for (std::int32_t row = 1; row <= ACount; ++row) {
            Grid.GetCells(1, row).SetText(QStringLiteral("名称%1").arg(row));
            Grid.GetCells(2, row).SetText(QStringLiteral("[金额]*%1").arg(row));
        }
    }

    TGxCustomDataGrid Grid;
    std::unique_ptr<TOrviGridExInfopressionQuick> Quick =
        std::make_unique<TOrviGridExInfopressionQuick>(Grid, 1, 2);
};

} // namespace

TEST(TOrviExpressionQuick, the_base_has_one_item_and_a_plain_title)
{
    TOrviExpressionQuick quick;

    EXPECT_EQ(quick.GetExpressionTitle(), QStringLiteral("表达式"));
    EXPECT_FALSE(quick.Next());
    EXPECT_FALSE(quick.Previous());
    EXPECT_FALSE(quick.HasChanged());
}

TEST_F(TOrviGridExInfopressionQuickTest, reads_and_writes_the_value_cell_of_the_current_row)
{
    EXPECT_EQ(Quick->GetExpressionTitle(), QStringLiteral("[名称1]表达式"));
    EXPECT_EQ(Quick->GetExpression(), QStringLiteral("[金额]*1"));
    EXPECT_FALSE(Quick->HasChanged());

    Quick->SetExpression(QStringLiteral("[数量]+1"));

    EXPECT_TRUE(Quick->HasChanged());
    EXPECT_EQ(Grid.GetCells(2, 1).GetText(), QStringLiteral("[数量]+1"));
    EXPECT_EQ(Grid.GetCells(1, 1).GetText(), QStringLiteral("名称1"));
}

TEST_F(TOrviGridExInfopressionQuickTest, steps_row_by_row_on_the_value_column_and_stops_at_the_ends)
{
    EXPECT_FALSE(Quick->Previous());

    EXPECT_TRUE(Quick->Next());
    EXPECT_EQ(Grid.CurRow(), 2);
    EXPECT_EQ(Grid.CurCol(), 2);
    EXPECT_EQ(Quick->GetExpressionTitle(), QStringLiteral("[名称2]表达式"));
    EXPECT_TRUE(Quick->Next());
    EXPECT_FALSE(Quick->Next());
    EXPECT_EQ(Grid.CurRow(), 3);
    EXPECT_TRUE(Quick->Previous());
    EXPECT_EQ(Grid.CurRow(), 2);
}

TEST_F(TOrviGridExInfopressionQuickTest, one_data_row_gives_no_move)
{
    SetRows(1);

    EXPECT_FALSE(Quick->Next());
    EXPECT_FALSE(Quick->Previous());
    EXPECT_EQ(Grid.CurRow(), 1);
    EXPECT_EQ(Grid.CurCol(), 1);
}

TEST_F(TOrviGridExInfopressionQuickTest, freeing_it_ends_the_mouse_capture_of_the_opening_click)
{
    Grid.resize(300, 200);
    Grid.show();
    const QPointF at(Grid.CalcLeft(2) + 5, Grid.CalcTop(2) + 5);
    QMouseEvent press(QEvent::MouseButtonPress, at, Grid.viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(Grid.viewport(), &press);
    ASSERT_TRUE(Grid.Selection().Selecting());

    Quick.reset();
    const QDeadlineTimer deadline(10000);
    while (Grid.Selection().Selecting() && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 50);

    EXPECT_FALSE(Grid.Selection().Selecting());
}
