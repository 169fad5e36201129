// The graphic context through which floating shapes repaint on the grid.

#include "GxCustomGrid.h"
#include "GxGridGraphicContext.h"
#include "GxPaintRecorder.h"
#include "SheetRegistration.h"

#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

namespace {

class TGxFakeShape : public IShape
{
public:
    TGxFakeShape(int ALeft, int ATop, IShape *AParent = nullptr) : FLeft(ALeft), FTop(ATop), FParent(AParent) {}

    std::int32_t GetLeft() override { return FLeft; }
    std::int32_t GetTop() override { return FTop; }
    std::int32_t GetWidth() override { return 10; }
    std::int32_t GetHeight() override { return 10; }
    IShape *GetParent() override { return FParent; }

private:
    int FLeft;
    int FTop;
    IShape *FParent;
};

// A shown grid with nothing left to paint; the manager sits at (0, 0) and
// holds a group at (30, 20), which holds the shape at (5, 7).
class TGxGridGraphicContextTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterSheetClasses();
        Grid.resize(300, 200);
    }

    void Show()
    {
        Grid.show();
        QApplication::processEvents();
        Grid.viewport()->installEventFilter(&Recorder);
    }

    QRegion Painted()
    {
        QApplication::processEvents();
        return Recorder.Painted;
    }

    TGxCustomGrid Grid;
    TGxPaintRecorder Recorder;
    TGxFakeShape Manager{0, 0};
    TGxFakeShape Group{30, 20, &Manager};
    TGxFakeShape Shape{5, 7, &Group};
};

} // namespace

TEST_F(TGxGridGraphicContextTest, a_shapes_origin_sums_its_parents_offsets)
{
    EXPECT_EQ(TGxGridGraphicContext::GetShapeOrigin(&Shape), QPoint(35, 27));
    EXPECT_EQ(TGxGridGraphicContext::GetShapeOrigin(&Manager), QPoint(0, 0));
}

TEST_F(TGxGridGraphicContextTest, a_shape_rectangle_is_repainted_at_its_place_in_the_grid)
{
    Show();

    Grid.ShapeGraphicContext().InvalidateShapeRect(&Shape, QRect(1, 2, 10, 5));

    EXPECT_EQ(Painted(), QRegion(36, 29, 10, 5));
}

TEST_F(TGxGridGraphicContextTest, a_shape_region_is_repainted_moved_and_given_back_unmoved)
{
    Show();
    QRegion region = QRegion(0, 0, 4, 4) + QRegion(10, 10, 4, 4);

    Grid.ShapeGraphicContext().InvalidateShapeRgn(&Shape, region);

    EXPECT_EQ(region, QRegion(0, 0, 4, 4) + QRegion(10, 10, 4, 4));
    EXPECT_EQ(Painted(), QRegion(35, 27, 4, 4) + QRegion(45, 37, 4, 4));
}

TEST_F(TGxGridGraphicContextTest, nothing_is_repainted_inside_an_update_bracket_or_without_a_window)
{
    TGxGridGraphicContext &context = Grid.ShapeGraphicContext();
    QRegion region(0, 0, 4, 4);
    context.InvalidateShapeRect(&Shape, QRect(0, 0, 4, 4));
    Show();

    Grid.BeginUpdate();
    context.InvalidateShapeRect(&Shape, QRect(0, 0, 4, 4));
    context.InvalidateShapeRgn(&Shape, region);
    EXPECT_TRUE(Painted().isEmpty());
    Grid.EndUpdate(false);

    EXPECT_TRUE(Painted().isEmpty());
    EXPECT_EQ(region, QRegion(0, 0, 4, 4));
}

TEST_F(TGxGridGraphicContextTest, screen_points_convert_back_to_the_same_client_point)
{
    Show();
    TGxGridGraphicContext &context = Grid.ShapeGraphicContext();

    const QPoint screen = context.ClientToScreen(QPoint(12, 34));

    EXPECT_EQ(screen - context.ClientToScreen(QPoint(0, 0)), QPoint(12, 34));
    EXPECT_EQ(context.ScreenToClient(screen), QPoint(12, 34));
}
