/*
 * Checks which cursor a resize anchor shows and which tool a hit on a resize handle gives. A
 * recording context stands in for the real one and a box with switchable resize permissions for
 * the control. Both tests build a shape manager on that context, create the box under it and keep
 * the manager alive while they use the bare box pointer.
 */
#include "../../scene/tests/SceneTestKit.h"
#include "OrviShapeController.h"
#include "QuillTest.h"

#include <gtest/gtest.h>

using namespace scenetest;

namespace OrviShapeControllerTest {

// A context that keeps the cursor kinds it is given.
class TKindContext : public TGxBasicGraphicContext
{
public:
    using TGxBasicGraphicContext::TGxBasicGraphicContext;
    void SetCursor(int AKind) override { Kind = AKind; }
    // Starts at a value that no case expects, so a first case in which no cursor is set cannot
    // pass.
    int Kind = -1;
};

class TResizeBox : public TSceneBox
{
public:
    // The record names the parent's record and the factories for the class, so TGxShape::Create
    // makes a real TResizeBox and the static casts in the tests hold.
    static const TGxShapeClass &ClassRecord()
    {
        static const TGxShapeClass record{"TResizeBox", &TSceneBox::ClassRecord(), &GxCreateShape<TResizeBox>,
                                          &GxBareShape<TResizeBox>};
        return record;
    }
    const TGxShapeClass &ShapeClass() const override { return ClassRecord(); }
    // Read when the tool chooses its cursor, so a case can change the permissions on the same box.
    bool CanResizeWidth() override { return Width; }
    bool CanResizeHeight() override { return Height; }

    bool Width = true;
    bool Height = true;
};

} // namespace OrviShapeControllerTest

using namespace OrviShapeControllerTest;

TEST(TOrviDragControlAnchorJitTool, cursor_kinds_follow_the_resize_direction)
{
    shapetest::TViewPort viewPort;
    TRecordingListener listener;
    TKindContext context(&viewPort, &listener);
    const auto root = GxNewShapeBases::TShapeManager::Create(&context);
    auto *box = static_cast<TResizeBox *>(TGxShape::Create(TResizeBox::ClassRecord(), root.get())->GetObject());
    // The sign of the size matters: cbaBaseLeft gives 5 at 40 by 20, 3 once the width is mirrored,
    // and 5 again when both are. With one direction locked, an anchor that resizes only along it
    // falls back to 1, as cbaBaseCenter does when just the width may change; a corner falls back
    // when both are locked.
    const struct
    {
        float W, H;
        bool Width, Height;
        TContainerBoxAnchorIndex Anchor;
        int Kind;
    } cases[] = {
        {40, 20, true, true, cbaBaseLeft, 5},    {-40, 20, true, true, cbaBaseLeft, 3},
        {-40, -20, true, true, cbaBaseLeft, 5},  {40, 20, true, true, cbaCenterCenter, 2},
        {40, 20, true, true, cbaExtRight, 5},    {40, 20, true, true, cbaBaseRight, 3},
        {40, 20, true, false, cbaCenterLeft, 6}, {40, 20, true, false, cbaCenterRight, 6},
        {40, 20, true, false, cbaBaseCenter, 1}, {40, 20, false, true, cbaBaseCenter, 4},
        {40, 20, false, true, cbaCenterLeft, 1}, {40, 20, false, false, cbaBaseLeft, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.W << "x" << c.H << " " << c.Width << c.Height << " anchor " << c.Anchor);
        box->SetSize(c.W, c.H);
        box->Width = c.Width;
        box->Height = c.Height;

        spNew<TOrviDragControlAnchorJitTool>(box, c.Anchor)->SetCursor(0, 0, 0);

        EXPECT_EQ(context.Kind, c.Kind);
    }
}

TEST(TOrviShapeController, resize_handles_give_the_controls_anchor_tool)
{
    shapetest::TViewPort viewPort;
    TRecordingListener listener;
    TKindContext context(&viewPort, &listener);
    const auto root = GxNewShapeBases::TShapeManager::Create(&context);
    auto *box = static_cast<TResizeBox *>(TGxShape::Create(TResizeBox::ClassRecord(), root.get())->GetObject());
    box->SetSize(40, 20);
    const auto controller = spNew<TOrviShapeController>(box);
    TJitToolRef tool;

    // The point (20, 10) is half the box's size in each direction and hits the cbaExtRight anchor.
    ASSERT_TRUE(controller->HitTest(tool, 20, 10));

    // The cast proves that the controller made the controls' own tool and not just some tool that
    // handles anchors.
    auto *anchor = dynamic_cast<TOrviDragControlAnchorJitTool *>(tool.get());
    ASSERT_TRUE(anchor);
    EXPECT_EQ(anchor->AnchorIndex(), cbaExtRight);
}
