#include "GxGridDragObject.h"

#include "GxCell.h"
#include "GxCustomGrid.h"
#include "GxGridSelection.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

namespace {

class TGxGridDragObjectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Grid.SetColCount(8);
        Grid.SetRowCount(10);
        Grid.setGeometry(100, 100, 600, 300);
        Grid.show();
        QApplication::setActiveWindow(&Grid);
        QApplication::processEvents();
        for (int col = 1; col < 8; ++col)
            Grid.GetCells(col, 1).SetText(QString::number(col));
    }
    void TearDown() override { plat::TDragSession::Cancel(); }

    QPoint Header(int ACol) const { return Grid.CalcRangeRect(QRect(ACol, 0, 1, 1)).center(); }
    void Mouse(QEvent::Type AType, const QPoint &AAt)
    {
        const Qt::MouseButtons held = AType == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(AType, AAt, Grid.viewport()->mapToGlobal(AAt),
                          AType == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(Grid.viewport(), &event);
    }

    TGxCustomGrid Grid;
};

} // namespace

TEST_F(TGxGridDragObjectTest, a_column_header_dropped_on_another_column_moves_it_there)
{
    Grid.SetOptions(Grid.Options() + TGridOptions{goColMoving});
    Grid.Selection().SelectCol(2, 2);
    std::vector<std::pair<int, int>> moves;
    Grid.OnColMoved = [&moves](TGxCustomGrid *, std::int32_t AFrom, std::int32_t ATo) { moves.emplace_back(AFrom, ATo); };

    Mouse(QEvent::MouseButtonPress, Header(2));
    ASSERT_EQ(Grid.State(), gsColMoving);
    Mouse(QEvent::MouseMove, Header(4));
    EXPECT_EQ(Grid.HotColRowIndex(), 4);
    ASSERT_NE(plat::TDragSession::ImageWindow(), nullptr);
    const QRect cell = Grid.CalcRangeRect(QRect(2, 0, 1, 1));
    EXPECT_EQ(plat::TDragSession::ImageWindow()->size(), cell.size());
    EXPECT_EQ(plat::TDragSession::ImageWindow()->pos(),
              Grid.viewport()->mapToGlobal(Header(4)) - (Header(2) - cell.topLeft()));
    Mouse(QEvent::MouseButtonRelease, Header(4));

    EXPECT_EQ(moves, (std::vector<std::pair<int, int>>{{2, 4}}));
    EXPECT_EQ(Grid.GetCells(4, 1).GetText(), "2");
    EXPECT_EQ(Grid.State(), gsNormal);
    EXPECT_EQ(Grid.CurCol(), 4);
    EXPECT_EQ(Grid.HotColRowIndex(), -1);
}

TEST_F(TGxGridDragObjectTest, a_row_header_dropped_on_the_header_columns_moves_the_row_and_its_image_spans_the_view)
{
    Grid.SetOptions(Grid.Options() + TGridOptions{goRowMoving});
    Grid.Selection().SelectRow(1, 1);
    const QPoint from = Grid.CalcRangeRect(QRect(0, 1, 1, 1)).center();
    const QPoint to = Grid.CalcRangeRect(QRect(0, 5, 1, 1)).center();

    Mouse(QEvent::MouseButtonPress, from);
    ASSERT_EQ(Grid.State(), gsRowMoving);
    Mouse(QEvent::MouseMove, to);
    ASSERT_NE(plat::TDragSession::ImageWindow(), nullptr);
    EXPECT_EQ(plat::TDragSession::ImageWindow()->height(), Grid.GetViewRowHeight(1));
    Mouse(QEvent::MouseButtonRelease, to);

    EXPECT_EQ(Grid.GetCells(3, 1).GetText(), QString());
    EXPECT_EQ(Grid.State(), gsNormal);
}
