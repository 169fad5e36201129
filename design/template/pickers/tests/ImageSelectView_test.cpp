#include "ImageSelectView.h"

#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "ImageList.h"
#include "ProgramResources.h"
#include "QuillTest.h"
#include "ResourceManager.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

// A shown palette over the program's icons, defaulting to icon 20.
class ImageSelectViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterProgramResources();
        Resources = std::make_unique<TResourceManager>();
        Owner.resize(400, 300);
        Owner.show();
        View = TImageSelectView::BuildImageSelectView(&Owner, 20, [this](int AIndex) { Picked = AIndex; }, nullptr);
        View->PopupDef(Owner);
    }
    void TearDown() override
    {
        delete View;
        Resources.reset();
    }
    void Mouse(QEvent::Type AType, int ACol, int ARow)
    {
        TVornDataGrid &grid = View->GridImage();
        const QPoint at = grid.CalcRangeRect(QRect(ACol, ARow, 1, 1)).center();
        const Qt::MouseButtons held = AType == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        const Qt::MouseButton button = AType == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(AType, at, grid.viewport()->mapToGlobal(at), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(grid.viewport(), &event);
    }
    QImage Preview() const { return View->PreviewImage().pixmap().toImage().convertToFormat(QImage::Format_ARGB32); }

    std::unique_ptr<TResourceManager> Resources;
    QWidget Owner;
    TImageSelectView *View = nullptr;
    std::optional<int> Picked;
};

} // namespace

TEST_F(ImageSelectViewTest, lays_the_icons_out_thirteen_to_a_row_in_a_framed_grid)
{
    TVornDataGrid &grid = View->GridImage();

    EXPECT_EQ(grid.ColCount(), 14);
    EXPECT_FALSE(grid.GetColVisible(0));
    EXPECT_EQ(grid.size(), QSize(14 * 30 - 29, 8 * 30 - 29));
    EXPECT_EQ(grid.pos(), QPoint(1, 1));
    EXPECT_EQ(View->size(), grid.size() + QSize(2, 2));
    EXPECT_EQ(View->CellImage(1, 1), 0);
    EXPECT_EQ(View->CellImage(13, 1), 12);
    EXPECT_EQ(View->CellImage(1, 2), 13);
    EXPECT_EQ(View->CellImage(13, 7), 90);
}

TEST_F(ImageSelectViewTest, the_default_index_makes_its_cell_current_and_an_unknown_one_selects_nothing)
{
    const QPoint byDefault = View->GridImage().CurColRow();

    View->SetDefImgIndex(91);
    const QPoint afterBeyond = View->GridImage().CurColRow();
    View->SetDefImgIndex(-1);

    EXPECT_EQ(byDefault, QPoint(8, 2));
    EXPECT_EQ(afterBeyond, QPoint(8, 2));
    EXPECT_EQ(View->GridImage().CurColRow(), QPoint(8, 2));
}

TEST_F(ImageSelectViewTest, hovering_shows_the_large_twin_on_the_far_side_and_an_empty_cell_hides_it)
{
    const QRect grid = View->GridImage().geometry();
    View->GridImage().GetCells(12, 7).SetData(nullptr);

    Mouse(QEvent::MouseMove, 3, 2);
    const bool shownLeft = View->Preview().isVisible();
    const int leftHalfX = View->Preview().geometry().right();
    const QImage twin = Preview();
    Mouse(QEvent::MouseMove, 10, 2);
    const int rightHalfX = View->Preview().x();
    Mouse(QEvent::MouseMove, 12, 7);

    EXPECT_TRUE(shownLeft);
    EXPECT_EQ(leftHalfX, grid.right());
    EXPECT_EQ(twin.size(), QSize(32, 32));
    EXPECT_EQ(twin.pixel(16, 16), Resources->imgList32.Image(15).pixel(16, 16));
    EXPECT_EQ(rightHalfX, grid.left());
    EXPECT_EQ(View->GridImage().CurColRow(), QPoint(12, 7));
    EXPECT_FALSE(View->Preview().isVisible());
}

TEST_F(ImageSelectViewTest, releasing_over_an_icon_hands_its_index_on_and_hides_the_palette)
{
    View->GridImage().GetCells(2, 1).SetData(nullptr);

    Mouse(QEvent::MouseButtonPress, 2, 1);
    Mouse(QEvent::MouseButtonRelease, 2, 1);
    const bool shownAfterEmpty = View->isVisible();
    Mouse(QEvent::MouseButtonPress, 5, 3);
    Mouse(QEvent::MouseButtonRelease, 5, 3);

    EXPECT_TRUE(shownAfterEmpty);
    EXPECT_EQ(Picked, 30);
    EXPECT_FALSE(View->isVisible());
}
