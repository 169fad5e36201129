/*
 * Checks the selection frame around a shape: its bounds, which handle a point hits, the cursors
 * and drags of the handle tools and the painted markers. The Controller fixture puts a 100 x 50
 * THandleBox, whose abilities the tests switch through fields, under a root and wraps it in a
 * controller. Tests ask HitTest for a tool at a local point, drive it with LeftDown, MouseMove and
 * LeftUp or Terminate, and then look at the box. The local origin is the centre of the box, so its
 * corners lie at -50, -25 and 50, 25.
 */
#include "GdiPlusFixture.h"
#include "GxController.h"
#include "GxRotateHandleJitTool.h"
#include "QuillTest.h"
#include "ShapeTestKit.h"

#include <gtest/gtest.h>

using namespace shapetest;
using GxNewShapeBases::TShapeManager;

namespace GxControllerTest {

// A box whose resize and rotate abilities the test sets.
class THandleBox : public TBox
{
public:
    static const TGxShapeClass &ClassRecord()
    {
        // A function-local static is built on first use, so the parent record it points to is
        // ready by then, and callers share one object with one address.
        static const TGxShapeClass record{"THandleBox", &TBox::ClassRecord(), &GxCreateShape<THandleBox>,
                                          &GxBareShape<THandleBox>};
        return record;
    }
    const TGxShapeClass &ShapeClass() const override { return ClassRecord(); }
    bool CanResizeWidth() override { return Width; }
    bool CanResizeHeight() override { return Height; }
    bool CanRotate() override { return Rotates; }

    // These are permissions, not measures; the size of the box comes from Resize.
    bool Width = true;
    bool Height = true;
    bool Rotates = true;
};

class Controller : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FRoot = TShapeManager::Create(&FContext);
        FViewPort.Root = FRoot.get();
        // FBox owns nothing. It is good as long as FRoot holds the box as its child.
        FBox = static_cast<THandleBox *>(TGxShape::Create(THandleBox::ClassRecord(), FRoot.get())->GetObject());
        FBox->Resize(100, 50, 100, 50);
        FController = spNew<TGxShapeController>(FBox);
    }

    // The anchor of the handle tool at a local point; -1 for another tool, -2 for none.
    int AnchorAt(float X, float Y)
    {
        TJitToolRef tool;
        FController->HitTest(tool, X, Y);
        if (!tool)
            return -2;
        auto *anchor = dynamic_cast<TGxDragControlAnchorJitTool *>(tool.get());
        return anchor ? anchor->AnchorIndex() : -1;
    }

    // The order of these members matters: FContext takes the addresses of the two above it and
    // FRoot is created with the address of FContext, so the root has to be destroyed before them.
    TViewPort FViewPort;
    TListener FListener;
    TGxBasicGraphicContext FContext{&FViewPort, &FListener};
    TspRef<TShapeManager> FRoot;
    THandleBox *FBox = nullptr;
    TspRef<TGxShapeController> FController;
};

} // namespace GxControllerTest

using namespace GxControllerTest;

TEST_F(Controller, the_frame_grows_by_the_screen_margin_and_the_rotate_handle)
{
    FContext.SetViewScale(2);

    // At scale 2 the margin is 2 on each side: -50 - 2 = -52 and 100 + 4 = 104. The rotate handle
    // adds 15 at the top alone, so -27 becomes -42 and the height 54 becomes 69.
    EXPECT_EQ(FController->GetFrameBounds(), (TOrviBounds{-52, -42, 104, 69}));
    FBox->Rotates = false;
    EXPECT_EQ(FController->GetFrameBounds(), (TOrviBounds{-52, -27, 104, 54}));
    // A controller without a shape answers with empty bounds.
    EXPECT_EQ(spNew<TGxShapeController>(nullptr)->GetFrameBounds(), TOrviBounds{});
}

TEST_F(Controller, handles_are_hit_within_five_units)
{
    FContext.SetViewScale(2);
    const float x = -50, y = -25;

    // The reach is measured along each axis, not as a distance: 4 and 4 off is about 5.7 away and
    // still hits, while 6 along one axis misses.
    EXPECT_EQ(AnchorAt(x + 4, y - 4), cbaBaseLeft);
    EXPECT_EQ(AnchorAt(x + 6, y), -2);
    EXPECT_EQ(AnchorAt(x + 100, y + 50), cbaExtRight);
    EXPECT_EQ(AnchorAt(x + 50, y), cbaBaseCenter);
    // The rotate handle sits 30 above the top edge and reaches further than the anchors, as 9
    // units off still hits it. The -1 means a tool that is no anchor tool.
    EXPECT_EQ(AnchorAt(x + 50, y - 30 + 9), -1);
    EXPECT_EQ(AnchorAt(0, 0), -2);
}

TEST_F(Controller, without_width_resizing_no_middle_side_handles_but_all_corners)
{
    FBox->Width = false;

    EXPECT_EQ(AnchorAt(-50, 0), -2);
    EXPECT_EQ(AnchorAt(50, 0), -2);
    // Corners stay because the height can still be changed through them.
    for (const auto anchor : {cbaBaseLeft, cbaBaseRight, cbaExtLeft, cbaExtRight})
        EXPECT_EQ(AnchorAt(AnchorPoint(FBox->GetContainerRect(), anchor).X, AnchorPoint(FBox->GetContainerRect(), anchor).Y),
                  anchor);
    FBox->Height = false;
    EXPECT_EQ(AnchorAt(0, -25), -2);
}

TEST_F(Controller, anchor_cursors_follow_a_mirrored_box)
{
    // Mirroring one axis swaps the two diagonal cursors and mirroring both brings the first one
    // back. A corner that may resize in one direction shows the straight cursor for it, and an
    // anchor with nothing to resize shows the arrow.
    const struct
    {
        float W, H;
        bool Width, Height;
        TContainerBoxAnchorIndex Anchor;
        Qt::CursorShape Cursor;
    } cases[] = {
        {100, 50, true, true, cbaBaseLeft, Qt::SizeBDiagCursor},
        {-100, 50, true, true, cbaBaseLeft, Qt::SizeFDiagCursor},
        {-100, -50, true, true, cbaBaseLeft, Qt::SizeBDiagCursor},
        {-100, 50, true, true, cbaCenterLeft, Qt::SizeHorCursor},
        {100, 50, true, false, cbaBaseLeft, Qt::SizeHorCursor},
        {100, 50, true, false, cbaBaseCenter, Qt::ArrowCursor},
        {100, 50, false, true, cbaBaseCenter, Qt::SizeVerCursor},
        {100, 50, false, false, cbaExtRight, Qt::ArrowCursor},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.W << "x" << c.H << " anchor " << c.Anchor);
        FBox->Resize(c.W, c.H, c.W, c.H);
        FBox->Width = c.Width;
        FBox->Height = c.Height;
        // Reset first, so that the cursor of the previous row cannot pass for this one's.
        FContext.SetCursor(0);

        spNew<TGxDragControlAnchorJitTool>(FBox, c.Anchor)->SetCursor(0, 0, 0);

        EXPECT_EQ(FContext.Cursor(), c.Cursor);
    }
}

TEST_F(Controller, dragging_an_anchor_resizes_in_local_units)
{
    TJitToolRef tool;
    ASSERT_TRUE(FController->HitTest(tool, 50, 0));

    tool->LeftDown(Qt::LeftButton, 50, 0);
    tool->MouseMove(Qt::LeftButton, 60, 0);
    tool->LeftUp(0, 60, 0);

    // 10 units on a width of 100 give a factor of 1.1.
    EXPECT_FLOAT_EQ(FBox->ResizeMatrix.m11, 1.1f);
    EXPECT_TRUE(tool->GetCompleted());
}

TEST_F(Controller, the_rotate_handle_turns_and_a_terminate_puts_the_last_step_back)
{
    TJitToolRef tool;
    ASSERT_TRUE(FController->HitTest(tool, 0, -55));
    ASSERT_TRUE(dynamic_cast<TGxRotateHandleJitTool *>(tool.get()));

    tool->LeftDown(Qt::LeftButton, 0, -55);
    tool->MouseMove(Qt::LeftButton, 0, -55);
    ASSERT_TRUE(FBox->Matrix());
    const TOrviMatrixData turned = FBox->Matrix()->Data();
    // m11 is the cosine of the angle, so -1 is a half turn, reached although the pointer has not
    // left the press point.
    EXPECT_NEAR(turned.m11, -1, 1e-5);
    // This turn is made behind the tool's back. Terminate has to put back the matrix of the tool's
    // last step, neither this one nor the one from before the drag.
    FBox->Rotate(10);
    tool->Terminate();

    EXPECT_EQ(FBox->Matrix()->Data(), turned);
    EXPECT_TRUE(tool->GetCompleted());
}

TEST_F(Controller, selecting_and_deselecting_repaint_the_frame)
{
    FBox->SetSelected(true);
    ASSERT_TRUE(FBox->Controller());
    // Counted after selecting, so the growth checked below comes from the deselection, which has
    // to repaint the area of the vanished frame.
    const std::size_t painted = FViewPort.Invalidated.size();

    FBox->SetSelected(false);

    EXPECT_FALSE(FBox->Controller());
    EXPECT_GT(FViewPort.Invalidated.size(), painted);
    EXPECT_FALSE(FContext.IsUpdating());
    FContext.Include(ssPrint);
    // FController is the fixture's own, apart from the one the selection made and dropped, so it
    // can still be asked.
    EXPECT_TRUE(FController->IsContextHitOrPrint());
}

// Painting needs DefaultCanvasClass, which the GdiPlus fixture sets and the Controller fixture
// does not.
class ControllerPixels : public GdiPlus
{
};

TEST_F(ControllerPixels, markers_are_red_at_seventy_percent)
{
    TViewPort viewPort;
    TListener listener;
    TGxBasicGraphicContext context{&viewPort, &listener};
    const TspRef<TShapeManager> root = TShapeManager::Create(&context);
    auto *box = static_cast<THandleBox *>(TGxShape::Create(THandleBox::ClassRecord(), root.get())->GetObject());
    box->Resize(100, 50, 100, 50);
    const auto canvas = DefaultCanvasClass->Create(200, 200);
    // Moves the local origin to pixel 100, 100, so local -50, -25 is pixel 50, 75.
    canvas->SetMatrix(OrviMatrixData(1, 0, 0, 1, 100, 100));

    spNew<TGxShapeController>(box)->Paint(canvas.get());

    const QImage image = canvas->BufferImage().copy();
    const QRgb marker = image.pixel(100 - 50 - 2, 100 - 25 - 2);
    // 70 percent of 255 is 178.5, so either rounding is accepted. Colours are premultiplied, which
    // is why full red equals the alpha.
    EXPECT_GE(qAlpha(marker), 178);
    EXPECT_LE(qAlpha(marker), 179);
    EXPECT_EQ(qRed(marker), qAlpha(marker));
    EXPECT_EQ(qGreen(marker), 0);
    EXPECT_EQ(image.pixel(100, 100 - 25 - 30), 0xFF00FF00u);
    EXPECT_EQ(qAlpha(image.pixel(100, 100)), 0);
    // Paint has to leave the canvas matrix as it found it.
    EXPECT_EQ(canvas->Matrix(), OrviMatrixData(1, 0, 0, 1, 100, 100));
}
