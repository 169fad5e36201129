// The shapes of a grid as a family: which shape a press reaches and which
// one is selected, the painting order and filter, the selection handles and
// the bounds that change nothing.

#include "GridShapesTestKit.h"

#include "GxGridShapeManager.h"
#include "GxJitToolBases.h"
#include "GxJitToolPanel.h"
#include "GxShapeControl.h"
#include "QuillTest.h"

#include <QtCore/QPointer>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QMenu>

using namespace GxShapeBases;
using namespace gridshapestest;

namespace {

class TShapeSelectionTest : public TGridShapesTest
{
protected:
    // A left click: the press on the grid, the release on the panel the press
    // lifted, when it lifted one.
    void Click(const QPoint &AAt)
    {
        QTest::mousePress(Grid.viewport(), Qt::LeftButton, {}, AAt);
        // The panel is there only if the press hit a shape that gave a tool, so finding none is a
        // normal outcome and not a failure.
        QPointer<TGxJitToolPanel> panel = Grid.window()->findChild<TGxJitToolPanel *>();
        if (panel) {
            QTest::mouseRelease(panel, Qt::LeftButton, {}, panel->mapFromGlobal(Grid.viewport()->mapToGlobal(AAt)));
            // The old panel has to be gone before the next click, or the search above could find
            // it again instead of a new one.
            ASSERT_TRUE(quilltest::WaitFor([&] { return panel.isNull(); }));
        } else {
            QTest::mouseRelease(Grid.viewport(), Qt::LeftButton, {}, AAt);
        }
    }

    // The cast to a reference throws std::bad_cast if the grid holds another kind of manager, so a
    // wrong type cannot pass unnoticed.
    TGxGridShapeManager &Manager() { return dynamic_cast<TGxGridShapeManager &>(*Grid.ShapeManager()); }
};

// A tool with a context menu, done when the right button is released.
class TMenuTool : public TJitTool
{
public:
    using TJitTool::TJitTool;
    // Completing here is what makes the control drop the tool, so that later mouse events find
    // none.
    void RightButtonUp(plat::TShiftState, std::int32_t, std::int32_t) override { Complete(); }
    void FillContextMenu(QMenu &AMenu) override { AMenu.addAction(QStringLiteral("属性")); }
};

class TMenuShape : public TTestShape
{
public:
    using TTestShape::TTestShape;
    // A point outside the shape gives no tool. Inside, shared_from_this needs the shape to be
    // owned by a shared_ptr already, so a TMenuShape has to be made with make_shared and not on
    // the stack.
    TJitToolRef GetJitTool(std::int32_t X, std::int32_t Y) override
    {
        return GetClientRect().contains(X, Y) ? std::make_shared<TMenuTool>(shared_from_this()) : nullptr;
    }
};

QImage Canvas(int AWidth, int AHeight)
{
    // A new QImage has undefined pixels. Filling it makes whole images comparable and leaves white
    // wherever nothing was painted.
    QImage image(AWidth, AHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

} // namespace

TEST_F(TShapeSelectionTest, a_press_goes_to_the_later_of_equal_shapes_until_the_lower_one_is_selected)
{
    const auto lower = AddShape(QRect(100, 60, 80, 60));
    const auto upper = AddShape(QRect(140, 80, 80, 60));
    // The shapes cover x 100 to 179 and 140 to 219, y 60 to 119 and 80 to 139, so this point lies
    // in both.
    const QPoint overlap(160, 100);

    Click(overlap);

    EXPECT_TRUE(upper->GetSelected());
    EXPECT_FALSE(lower->GetSelected());

    // This point belongs to the lower shape alone and selects it. The next press in the overlap
    // then stays with the selected shape, although the other one lies above it.
    Click(QPoint(110, 70));
    Click(overlap);

    EXPECT_TRUE(lower->GetSelected());
    EXPECT_FALSE(upper->GetSelected());

    // A press on no shape clears the selection.
    Click(QPoint(300, 250));

    EXPECT_FALSE(lower->GetSelected());
    EXPECT_FALSE(upper->GetSelected());
}

TEST_F(TShapeSelectionTest, a_higher_z_order_takes_the_press_over_a_later_shape)
{
    const auto lower = AddShape(QRect(100, 60, 80, 60));
    AddShape(QRect(140, 80, 80, 60));
    // The z order outweighs the order of adding, by which the second shape would get the press.
    lower->SetZOrder(1);

    Click(QPoint(160, 100));

    EXPECT_TRUE(lower->GetSelected());
}

TEST_F(TShapeSelectionTest, a_press_beside_the_right_or_bottom_edge_reaches_no_shape)
{
    const auto shape = AddShape(QRect(100, 60, 80, 60));

    // The points are the first ones past the edges: 100 + 80 = 180 and 60 + 60 = 120. The last
    // pixel that belongs to the shape is (179, 119), pressed after the loop.
    for (const QPoint at : {QPoint(180, 90), QPoint(140, 120)}) {
        SCOPED_TRACE(at.x());
        Click(at);
        EXPECT_FALSE(shape->GetSelected());
    }
    Click(QPoint(179, 119));
    EXPECT_TRUE(shape->GetSelected());
}

TEST_F(TShapeSelectionTest, setting_the_current_bounds_neither_reanchors_nor_repaints)
{
    const auto shape = AddShape(QRect(100, 60, 80, 60));
    const int changes = shape->BoundsChanges;
    // Recording starts after the shape was added, so the painting of its first appearance does not
    // count.
    Record();

    shape->SetBounds(100, 60, 80, 60);

    EXPECT_EQ(shape->BoundsChanges, changes);
    EXPECT_TRUE(Painted().isEmpty());

    shape->SetBounds(110, 60, 80, 60);

    EXPECT_EQ(shape->BoundsChanges, changes + 1);
    // The repaint covers the old and the new place together: x from 100 to 189, which is 90 pixels
    // wide, and no more than that.
    EXPECT_EQ(Painted(), QRegion(100, 60, 90, 60));
}

TEST_F(TShapeSelectionTest, shapes_paint_unselected_first_then_by_ascending_z_order)
{
    const auto first = AddShape(QRect(100, 60, 80, 60), Qt::red);
    const auto second = AddShape(QRect(140, 80, 80, 60), Qt::blue);
    const struct
    {
        const char *Name;
        int FirstZ;
        bool FirstSelected;
        QColor Expected;
    } cases[] = {
        {"equal z: the later one on top", 0, false, Qt::blue},
        {"the higher z on top", 3, false, Qt::red},
        {"the selected one on top of a higher z", 0, true, Qt::red},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.Name);
        first->SetZOrder(test.FirstZ);
        // The second shape gets the higher z only in the case with a selection, to show that being
        // selected outweighs it.
        second->SetZOrder(test.FirstSelected ? 3 : 0);
        first->SetSelected(test.FirstSelected);
        QImage image = Canvas(400, 300);
        QPainter painter(&image);

        Manager().Paint(painter, QRect(0, 0, 400, 300));

        painter.end();
        // The point lies in the overlap and away from the selection handles of the first shape, so
        // its colour tells which shape was painted last.
        EXPECT_EQ(image.pixelColor(160, 100), test.Expected);
    }
}

TEST_F(TShapeSelectionTest, draw_with_filter_paints_nothing_and_filters_the_paintings_after_it)
{
    const auto kept = AddShape(QRect(20, 20, 40, 40), Qt::red);
    const auto left = AddShape(QRect(100, 20, 40, 40), Qt::blue);
    QImage image = Canvas(200, 100);
    QPainter painter(&image);

    // The callback is asked for each shape and clears Allow for the one to leave out. The call
    // only sets the filter; the canvas stays white until Paint is called.
    Manager().DrawWithFilter(painter, QRect(0, 0, 200, 100),
                             [&](TShape &AShape, bool &Allow) { Allow = &AShape != left.get(); });

    EXPECT_EQ(image, Canvas(200, 100));

    Manager().Paint(painter, QRect(0, 0, 200, 100));

    painter.end();
    EXPECT_EQ(image.pixelColor(40, 40), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(120, 40), QColor(Qt::white));
}

TEST_F(TShapeSelectionTest, only_shapes_that_meet_the_clip_rectangle_paint)
{
    AddShape(QRect(20, 20, 40, 40), Qt::red);
    QImage image = Canvas(100, 100);
    QPainter painter(&image);

    // The shape ends at x = 59 and the clip starts at 60. They touch without sharing a pixel,
    // which does not count as meeting.
    Manager().Paint(painter, QRect(60, 0, 40, 100));

    painter.end();
    EXPECT_EQ(image, Canvas(100, 100));
}

TEST_F(TShapeSelectionTest, a_selected_shape_draws_eight_black_squares_of_5_at_its_corners_and_edge_middles)
{
    TTestShape shape(Grid, Qt::darkGreen);
    // Odd sizes give exact middles: for 41 by 31 the handle centres are x = 2, 20, 38 and y = 2,
    // 15, 28, each square reaching 2 pixels to either side.
    shape.SetBounds(0, 0, 41, 31);
    shape.SetSelected(true);
    QImage image = Canvas(41, 31);
    QPainter painter(&image);

    shape.Paint(painter, QRect(0, 0, 41, 31));

    painter.end();
    QRegion handles;
    for (const QPoint at : {QPoint(2, 2), QPoint(20, 2), QPoint(38, 2), QPoint(2, 15), QPoint(38, 15), QPoint(2, 28),
                            QPoint(20, 28), QPoint(38, 28)})
        handles += QRect(at.x() - 2, at.y() - 2, 5, 5);
    // The comparison works both ways: a pixel has to be black inside the handles and must not be
    // black anywhere else.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(image.pixelColor(x, y) == QColor(Qt::black), handles.contains(QPoint(x, y))) << x << "," << y;
}

TEST_F(TShapeSelectionTest, a_right_release_pops_up_the_menu_the_tool_fills_and_drops_the_completed_tool)
{
    auto shape = std::make_shared<TMenuShape>(Grid, Qt::red);
    Grid.AddShape(shape);
    shape->SetBounds(100, 60, 80, 60);
    // A control of the test's own on the grid's manager, so that the results of its mouse methods
    // can be checked directly.
    TShapeControl control(Grid, Manager());

    EXPECT_TRUE(control.MouseDown(Qt::RightButton, plat::ssRight, 120, 80));
    EXPECT_TRUE(shape->GetSelected());
    EXPECT_TRUE(control.MouseUp(Qt::RightButton, {}, 120, 80));

    EXPECT_TRUE(control.PopMenu().isVisible());
    ASSERT_EQ(control.PopMenu().actions().size(), 1);
    EXPECT_EQ(control.PopMenu().actions()[0]->text(), QStringLiteral("属性"));
    // With the tool completed and dropped, the control reports further moves and releases as not
    // handled.
    EXPECT_FALSE(control.MouseMove({}, 130, 90));
    EXPECT_FALSE(control.MouseUp(Qt::RightButton, {}, 130, 90));
    // Closes the popup so that it does not stay open beyond this test.
    control.PopMenu().hide();
}
