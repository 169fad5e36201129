/*
 * Checks shapes in a live tree: coordinates, parents, names, hit testing, scrolling, arrangement,
 * transforms, deletion, cloning and painting. Both fixtures create a context over a view port and
 * a listener and then a root on that context, and the tests add boxes below the root and read back
 * the state. Shapes are centred on their base point, and most expected numbers follow from that.
 * TRecordingChild shows the arrangement passes from the inside, while ScenePixels paints the tree
 * to an image and compares pixels.
 */
#include "Exception.h"
#include "GdiPlusFixture.h"
#include "OrviCanvas.h"
#include "QuillTest.h"
#include "ShapeTestKit.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace shapetest;
using GxNewShapeBases::TShapeManager;

// Fills the container rectangle with Color. The bounds hold a corner and a size, while FillRect
// takes two corners, so the width and height are added to X and Y.
void shapetest::TBox::DoPaint(TOrviCanvas *ACanvas)
{
    ACanvas->Fill()->SetColor(Color);
    const TOrviBounds b = GetContainerRect();
    ACanvas->FillRect({b.X, b.Y, b.X + b.Width, b.Y + b.Height}, 0, 0, 0, 1);
}

namespace {

// A scene: context over a recording view port and listener, and its root.
class Scene : public ::testing::Test
{
protected:
    // The root needs the context, and the view port needs the root, which gives the order of the
    // two lines.
    void SetUp() override
    {
        FRoot = TShapeManager::Create(&FContext);
        FViewPort.Root = FRoot.get();
    }

    // Content and box get the same size, so a new box has nothing to scroll. The returned pointer
    // stays valid as long as the parent holds the shape.
    TBox *NewBox(IShape *AParent, float W = 20, float H = 20)
    {
        const TShapeRef shape = TGxShape::Create(TBox::ClassRecord(), AParent);
        auto *box = static_cast<TBox *>(shape->GetObject());
        box->Resize(W, H, W, H);
        return box;
    }

    TViewPort FViewPort;
    TListener FListener;
    TGxBasicGraphicContext FContext{&FViewPort, &FListener};
    TspRef<TShapeManager> FRoot;
};

// Shared by several children, so that their calls appear in one sequence.
struct TPassRecord
{
    std::vector<QString> Calls;
};

// A child that records the arrangement passes and answers "handled" in the
// pass named by Handles.
class TRecordingChild : public TGxShape
{
public:
    static const TGxShapeClass &ClassRecord()
    {
        static const TGxShapeClass record{"TRecordingChild", &TGxShape::ClassRecord(), &GxCreateShape<TRecordingChild>,
                                          &GxBareShape<TRecordingChild>};
        return record;
    }
    const TGxShapeClass &ShapeClass() const override { return ClassRecord(); }

    // The Arrange methods leave their arguments untouched and answer through Note, so the space
    // left for the other children does not change.
    bool ArrangeFree(float, float, float, float) override { return Note("free"); }
    bool ArrangeCentered(float, float, float, float, float, float) override { return Note("centred"); }
    bool ArrangeSide(float &, float &, float &, float &, float, float) override { return Note("side"); }
    bool ArrangeFlow(float &, float &, float, float, float &, float &, float, float) override { return Note("flow"); }
    bool ArrangeFill(float, float, float, float) override { return Note("fill"); }

    // Null until a test sets it; calls that arrive before then, such as during creation, are not
    // recorded.
    TPassRecord *Record = nullptr;
    // Must match a text passed to Note exactly, including the spelling "centred". The empty
    // default matches none, so the child then goes through the passes unhandled.
    QString Handles;

private:
    // Adds "pass:name" to the record and returns true if this is the pass that the child is to
    // handle.
    bool Note(const char *APass)
    {
        if (Record)
            Record->Calls.push_back(QString::fromLatin1(APass) + u':' + GetName());
        return Handles == QLatin1String(APass);
    }
};

} // namespace

TEST_F(Scene, status_flags_and_grid)
{
    EXPECT_EQ(FContext.GetStatus(), 130);
    FContext.Include(ssLoading);
    // The flag is added to the ones already set: 130 + 8 = 138.
    EXPECT_EQ(FContext.GetStatus(), 138);

    FContext.SetGridSize(10);
    // 14.9 lies just below the middle between two grid lines and goes to 10. -15 lies exactly in
    // the middle and goes to -20, the line farther from zero.
    EXPECT_EQ(FContext.SnapToGrid({14.9f, -15}), (TOrviPoint{10, -20}));
    FContext.SetGridSize(0);
    // A grid size of 0 turns snapping off and leaves the point as it is.
    EXPECT_EQ(FContext.SnapToGrid({14.9f, -15}), (TOrviPoint{14.9f, -15}));
}

TEST_F(Scene, world_y_points_up)
{
    FViewPort.Origin = {10, 20};
    FContext.SetViewScale(2);

    // X is scaled and then shifted by the origin: 5 * 2 + 10 = 20. Y runs the other way in the
    // view, and ViewToWorld must undo both.
    EXPECT_EQ(FContext.WorldToView({5, 5}), (TOrviPoint{20, 570}));
    EXPECT_EQ(FContext.ViewToWorld({20, 570}), (TOrviPoint{5, 5}));
    // A negative width is turned round: 10 and 10 - 4 give a left of 6 and a right of 10. Top is
    // the larger y value here, because y points up.
    const TOrviRect r = FContext.BoundsToRect({10, 0, -4, 6});
    EXPECT_LT(r.Left, r.Right);
    EXPECT_EQ(r, (TOrviRect{6, 6, 10, 0}));
    EXPECT_EQ(FContext.RectToBounds({0, 6, 4, 0}), (TOrviBounds{0, 0, 4, 6}));
}

TEST_F(Scene, an_active_tool_that_will_not_end_keeps_its_place)
{
    TBox *box = NewBox(FRoot.get());
    // The second argument makes the tool refuse to end until Busy is cleared.
    const auto busy = spNew<TTool>(box, true);
    const auto next = spNew<TTool>(box);

    FContext.SetActiveTool(busy.get());
    // The running tool refuses to end, so this call changes nothing, and the box stays selected.
    FContext.SetActiveTool(next.get());

    EXPECT_EQ(FContext.ActiveTool().get(), static_cast<IJitTool *>(busy.get()));
    EXPECT_TRUE(box->GetSelected());
    busy->Busy = false;
    FContext.SetActiveTool(next.get());
    EXPECT_EQ(FContext.ActiveTool().get(), static_cast<IJitTool *>(next.get()));
    // The selection goes with the active tool, so clearing the tool also deselects the box.
    FContext.ClearActiveTool();
    EXPECT_FALSE(box->GetSelected());
}

TEST_F(Scene, reparenting_keeps_the_world_position)
{
    TBox *a = NewBox(FRoot.get(), 100, 100);
    a->TranslateTo(30, 40);
    TBox *b = NewBox(FRoot.get(), 100, 100);
    NewBox(b, 200, 200); // content larger than the box, so that it scrolls
    // Realign measures the content from the child of 200 by 200; the box needs that before it has
    // room to scroll.
    b->Realign();
    ASSERT_TRUE(b->ScrollBy(-7, -3));
    b->TranslateTo(-50, 10);
    b->Rotate(90);
    TBox *shape = NewBox(a);
    shape->TranslateTo(3, 4);
    const TOrviPoint before = shape->LocalToWorld(0, 0);

    // The new parent is scrolled, moved and rotated, so SetParent has to convert the position
    // through each of these to keep the world point. The comparison allows 1e-3 for float
    // rounding.
    shape->SetParent(b);

    const TOrviPoint after = shape->LocalToWorld(0, 0);
    EXPECT_NEAR(after.X, before.X, 1e-3);
    EXPECT_NEAR(after.Y, before.Y, 1e-3);
    EXPECT_EQ(a->GetCount(), 0);
    EXPECT_EQ(b->GetCount(), 2);
    // Scrolling by -7 and -3 gives an offset of 7 and 3, and taking in a child must not change it.
    EXPECT_EQ(b->Offset(), (TOrviPoint{7, 3}));
}

TEST_F(Scene, parent_conversions_include_the_parent_scroll)
{
    TBox *parent = NewBox(FRoot.get(), 100, 100);
    NewBox(parent, 200, 100);
    parent->Realign();
    parent->ScrollBy(-5, 0);
    TBox *child = NewBox(parent);
    child->TranslateTo(10, 10);

    // Going to the parent and back does not return the starting point: x comes back as 3 - 5 = -2,
    // less by the scroll offset of the parent, while y stays 4 because its offset is 0.
    const TOrviPoint back = child->ParentToLocal(child->LocalToParent(TOrviPoint{3, 4}));

    EXPECT_EQ(parent->Offset(), (TOrviPoint{5, 0}));
    EXPECT_EQ(back, (TOrviPoint{3 - 5, 4}));
    EXPECT_THROW(TGxShape::Create(TBox::ClassRecord(), nullptr), Exception);
    try {
        TGxShape::Create(TBox::ClassRecord(), nullptr);
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("AParent is nil when create shape"));
    }
}

TEST_F(Scene, names_are_numbered_per_class_at_the_root)
{
    TBox *first = NewBox(FRoot.get());
    EXPECT_EQ(first->GetName(), QStringLiteral("Box1"));
    TBox *second = NewBox(FRoot.get());
    EXPECT_EQ(second->GetName(), QStringLiteral("Box2"));

    second->SetName(QStringLiteral("Box3"));
    // The number starts at the count of boxes in the whole tree, not in the parent. This is the
    // third box, but Box3 is taken by the rename, so it becomes Box4.
    TBox *third = NewBox(first);
    EXPECT_EQ(third->GetName(), QStringLiteral("Box4"));
    // Names are compared without regard to case, so "box1" clashes with Box1 and the old name
    // stays.
    third->SetName(QStringLiteral("box1"));
    EXPECT_EQ(third->GetName(), QStringLiteral("Box4"));
    // Three boxes are in the tree and P3 is free, so the count is used as it is.
    EXPECT_EQ(FRoot->NewName(QStringLiteral("P"), &TBox::ClassRecord()), QStringLiteral("P3"));
    EXPECT_EQ(FRoot->FindByName(QStringLiteral("BOX4")).get(), static_cast<IShape *>(third));
    EXPECT_EQ(first->IndexOfName(QStringLiteral("Box4")), 0);
}

TEST_F(Scene, a_taken_number_is_skipped)
{
    TBox *other = NewBox(FRoot.get());
    other->SetName(QStringLiteral("Box2"));

    // The second box would be Box2, which is taken, so the number moves on to 3.
    TBox *next = NewBox(FRoot.get());

    EXPECT_EQ(next->GetName(), QStringLiteral("Box3"));
    EXPECT_EQ(FRoot->NewName(QStringLiteral("P"), &TBox::ClassRecord()), QStringLiteral("P2"));
}

TEST_F(Scene, hit_testing_picks_z_then_list_order_and_the_selected)
{
    TBox *lower = NewBox(FRoot.get());
    TBox *upper = NewBox(FRoot.get());
    TJitToolRef tool;

    // Both boxes cover the origin with the same z, so the later one in the list wins.
    EXPECT_TRUE(FRoot->GetToolAt(tool, 0, 0));
    EXPECT_EQ(tool->GetShapeObject(), upper);

    lower->SetZOrder(1);
    FRoot->GetToolAt(tool, 0, 0);
    EXPECT_EQ(tool->GetShapeObject(), lower);

    // Being selected counts for more than z: upper wins although lower has the higher z.
    upper->SetSelected(true);
    FRoot->GetToolAt(tool, 0, 0);
    EXPECT_EQ(tool->GetShapeObject(), upper);
    EXPECT_FALSE(FRoot->GetToolAt(tool, 100, 100));
}

TEST_F(Scene, a_filter_empties_the_scene)
{
    NewBox(FRoot.get());
    // The shape drops out of hit testing and of the content size although Allow is set to true; it
    // still counts as a child.
    FRoot->OnFilter = [](IShape *, bool &Allow) { Allow = true; };
    TJitToolRef tool;

    EXPECT_FALSE(FRoot->GetToolAt(tool, 0, 0));
    EXPECT_EQ(FRoot->GetCount(), 1);
    EXPECT_EQ(FRoot->GetContentSize(), (TOrviSize{0, 0}));
}

TEST_F(Scene, a_leaf_resized_keeps_its_content_at_its_size_unless_set_apart)
{
    TBox *leaf = NewBox(FRoot.get(), 100, 20);
    TBox *scrolling = NewBox(FRoot.get(), 100, 20);
    // Only the content width differs from the box, yet the content height of 20 also stays when
    // the box grows to 30. The two directions are not handled apart.
    scrolling->Resize(100, 20, 150, 20);
    TBox *parent = NewBox(FRoot.get(), 100, 20);
    NewBox(parent, 10, 10);
    // Read before the resize, since a box with children must keep its content size.
    const float parentContent = parent->GetContentWidth();

    for (TBox *box : {leaf, scrolling, parent})
        box->SetSize(60, 30);

    EXPECT_EQ(leaf->GetContentWidth(), 60);
    EXPECT_EQ(leaf->GetContentHeight(), 30);
    EXPECT_EQ(scrolling->GetContentWidth(), 150);
    EXPECT_EQ(scrolling->GetContentHeight(), 20);
    EXPECT_EQ(parent->GetContentWidth(), parentContent);
}

TEST_F(Scene, scrolling_stays_inside_the_content)
{
    TBox *box = NewBox(FRoot.get(), 100, 20);
    box->Resize(100, 20, 150, 20);

    // The offset runs from 0 to 150 - 100 = 50. Scrolling by 10 would make it -10, so nothing
    // moves and the result is false.
    EXPECT_FALSE(box->ScrollBy(10, 0));
    EXPECT_EQ(box->Offset().X, 0);
    EXPECT_TRUE(box->ScrollBy(-10, 0));
    EXPECT_EQ(box->Offset().X, 10);
    // The offset would become 10 + 100 = 110 and is cut to 50. The result is still true because
    // the box moved.
    EXPECT_TRUE(box->ScrollBy(-100, 0));
    EXPECT_EQ(box->Offset().X, 50);
    TJitToolRef tool;
    EXPECT_FALSE(box->GetWheelToolAt(tool, 0, 0, 0, 0));
    EXPECT_TRUE(box->GetWheelToolAt(tool, 0, 0, 0, 4) || box->GetWheelToolAt(tool, 0, 0, 4, 0));
}

TEST_F(Scene, arrangement_passes_run_in_order_and_drop_handled_children)
{
    TBox *container = NewBox(FRoot.get(), 100, 100);
    TPassRecord record;
    const char *handles[] = {"free", "side", "fill"};
    for (const char *pass : handles) {
        auto *child = static_cast<TRecordingChild *>(
            TGxShape::Create(TRecordingChild::ClassRecord(), container)->GetObject());
        child->Record = &record;
        child->Handles = QString::fromLatin1(pass);
    }
    // Drops the calls made while the children were being created, so that the record holds a
    // single Realign.
    record.Calls.clear();

    // Child 1 is done after the free pass and child 2 after the side pass, which leaves child 3
    // for the last two: 3 + 2 + 2 + 1 + 1 = 9 calls.
    container->Realign();

    // The arranged list is the z-sorted list reversed; each pass walks it from the end.
    const std::vector<QString> expected = {
        "free:RecordingChild1",    "free:RecordingChild2", "free:RecordingChild3",
        "centred:RecordingChild2", "centred:RecordingChild3",
        "side:RecordingChild2",    "side:RecordingChild3",
        "flow:RecordingChild3",    "fill:RecordingChild3"};
    EXPECT_EQ(record.Calls, expected);
}

TEST_F(Scene, realign_does_nothing_while_realigning_and_measures_empty_as_zero)
{
    TBox *container = NewBox(FRoot.get(), 100, 100);
    TPassRecord record;
    auto *child =
        static_cast<TRecordingChild *>(TGxShape::Create(TRecordingChild::ClassRecord(), container)->GetObject());
    child->Record = &record;
    // The flag belongs to the context and not to one shape, so it stops Realign for the container
    // as it would during a running arrangement.
    FContext.Include(ssRealigning);

    container->Realign();

    EXPECT_TRUE(record.Calls.empty());
    FContext.Exclude(ssRealigning);
    float extent = 5;
    // With its one child hidden the container has nothing to measure, so both calls return 0
    // although extent goes in as 5.
    child->SetVisible(false);
    EXPECT_EQ(container->AlignChildren(extent, 0), 0);
    EXPECT_EQ(container->AlignChildrenIn(extent, 0, 0, 0), 0);
}

TEST_F(Scene, root_content_and_sizing)
{
    EXPECT_EQ(FRoot->GetContentSize(), (TOrviSize{0, 0}));
    TBox *box = NewBox(FRoot.get(), 100, 100);
    (void)box;
    EXPECT_EQ(FRoot->GetContentSize(), (TOrviSize{100, 100}));

    FRoot->RealignSize(100, 100);
    // The root stays at 100 by 100, the extent of its box, although less is asked for.
    FRoot->RealignSize(50, 50);

    EXPECT_EQ(FRoot->GetWidth(), 100);
    EXPECT_EQ(FRoot->GetHeight(), 100);
}

TEST_F(Scene, anchors_scale_about_the_opposite_side)
{
    TBox *box = NewBox(FRoot.get(), 100, 50);
    box->TranslateTo(200, 100);

    // The width grows from 100 to 110, a factor of 1.1, and the centre moves by half of the drag,
    // from 200 to 205. The shift goes to the base point and not into the matrix, so m31 stays 0.
    box->DragAnchor(cbaCenterRight, 10, 0);
    EXPECT_NEAR(box->ResizeMatrix.m11, 1.1, 1e-5);
    EXPECT_NEAR(box->ResizeMatrix.m22, 1, 1e-6);
    EXPECT_NEAR(box->ResizeMatrix.m31, 0, 1e-4);
    EXPECT_NEAR(box->GetBasePoint().X, 205, 1e-3); // the left edge stays at 150

    // Restores the starting position. The size needs no reset, because the drag hands over a
    // matrix and the next factors are again taken from 100 by 50.
    box->TranslateTo(200, 100);
    // The dragged corner goes from (150, 75) to (160, 85), so 90 of 100 and 40 of 50 remain, which
    // gives 0.9 and 0.8.
    box->DragAnchor(cbaBaseLeft, 10, 10);
    EXPECT_NEAR(box->ResizeMatrix.m11, 0.9, 1e-5);
    EXPECT_NEAR(box->ResizeMatrix.m22, 0.8, 1e-5);
    EXPECT_NEAR(box->GetBasePoint().X, 205, 1e-3); // the right ext corner (250, 125) stays
    EXPECT_NEAR(box->GetBasePoint().Y, 105, 1e-3);

    // A width of 0 allows no scale factor, so the drag has no effect: the base point and
    // ResizeMatrix keep their initial values.
    TBox *flat = NewBox(FRoot.get(), 0, 10);
    flat->DragAnchor(cbaCenterRight, 10, 0);
    EXPECT_EQ(flat->GetBasePoint(), (TOrviPoint{0, 0}));
    EXPECT_EQ(flat->ResizeMatrix, TOrviMatrixData{});
}

TEST_F(Scene, rotations_accumulate_and_states_restore)
{
    TBox *box = NewBox(FRoot.get());
    auto state = box->SaveTransformState();
    for (int i = 0; i < 4; ++i)
        box->Rotate(90);
    box->Rotate(0);
    // The angle is a running sum and is not brought back to 0 after a full turn.
    EXPECT_EQ(box->RotateAngle(), 360);

    // Consumes the state and sets the caller's pointer to null. The box had no matrix when the
    // state was saved, so it has none afterwards.
    box->RestoreTransformState(state);
    EXPECT_EQ(state, nullptr);
    EXPECT_EQ(box->Matrix(), nullptr);
    struct TOtherState : TGxTranstormState
    {
    };
    // A state of another class is refused with an exception.
    std::unique_ptr<TGxTranstormState> other = std::make_unique<TOtherState>();
    EXPECT_THROW(box->RestoreTransformState(other), std::logic_error);
}

TEST_F(Scene, deleting_and_removing)
{
    TBox *kept = NewBox(FRoot.get());
    kept->SetIsCanDelete(false);
    EXPECT_FALSE(kept->Delete());
    EXPECT_EQ(FRoot->GetCount(), 1);

    TBox *gone = NewBox(FRoot.get());
    EXPECT_TRUE(gone->Delete());
    EXPECT_EQ(FRoot->GetCount(), 1);
    // The refused deletion of kept was not reported, so the count is 1.
    EXPECT_EQ(FListener.Deleted, 1);

    // Keeps the shape alive after it has left the list of the root.
    const TShapeRef removed = NewBox(FRoot.get());
    // Remove leaves the link to the parent in place, while RemoveChild below also clears it.
    FRoot->Remove(removed.get());
    EXPECT_TRUE(removed->GetParent());
    const TShapeRef child = NewBox(FRoot.get());
    FRoot->RemoveChild(child.get());
    EXPECT_FALSE(child->GetParent());

    // Both references have to go before the root is freed. The link from removed does not keep the
    // root alive and then reads as null.
    FRoot.reset();
    FViewPort.Root.reset();
    EXPECT_FALSE(removed->GetParent());
}

TEST_F(Scene, clones_copy_state_and_children_without_a_name)
{
    TBox *box = NewBox(FRoot.get());
    box->SetCaption(QStringLiteral("caption"));
    box->TranslateTo(3, 4);
    NewBox(box);

    const TShapeRef clone = box->CloneShape(FRoot.get());

    EXPECT_EQ(clone->GetCaption(), QStringLiteral("caption"));
    EXPECT_EQ(clone->GetBasePoint(), (TOrviPoint{3, 4}));
    EXPECT_EQ(clone->GetCount(), 1);
    // The copied child must point to the clone and not to the original box.
    EXPECT_EQ(clone->GetChild(0)->GetParent().get(), clone.get());
    EXPECT_EQ(clone->GetName(), QStringLiteral("Box4")); // four boxes in the tree now
    EXPECT_EQ(FRoot->GetCount(), 2);
}

class ScenePixels : public GdiPlus
{
protected:
    // Calls the base SetUp first, because this override replaces it and the painting tests need
    // what it prepares.
    void SetUp() override
    {
        GdiPlus::SetUp();
        FRoot = TShapeManager::Create(&FContext);
    }

    TBox *NewBox(IShape *AParent, float W, float H, TOrviColor AColor)
    {
        auto *box = static_cast<TBox *>(TGxShape::Create(TBox::ClassRecord(), AParent)->GetObject());
        box->Resize(W, H, W, H);
        box->Color = AColor;
        return box;
    }

    QImage PaintScene()
    {
        const auto canvas = DefaultCanvasClass->Create(100, 100);
        // Moves the scene origin to the middle of the image, so a box of 40 by 40 at the origin
        // covers the pixels from 30 to 70.
        canvas->SetMatrix(OrviMatrixData(1, 0, 0, 1, 50, 50));
        FRoot->Paint(canvas.get());
        // The canvas ends with this function, so the image is copied out of its buffer.
        return canvas->BufferImage().copy();
    }

    TViewPort FViewPort;
    TListener FListener;
    TGxBasicGraphicContext FContext{&FViewPort, &FListener};
    TspRef<TShapeManager> FRoot;
};

TEST_F(ScenePixels, higher_z_paints_last_and_hidden_shapes_never)
{
    TBox *red = NewBox(FRoot.get(), 40, 40, 0xFFFF0000);
    TBox *blue = NewBox(FRoot.get(), 40, 40, 0xFF0000FF);
    // Blue was added later and would cover red at the same z.
    red->SetZOrder(1);
    EXPECT_EQ(PaintScene().pixel(50, 50), 0xFFFF0000u);

    red->SetVisible(false);
    EXPECT_EQ(PaintScene().pixel(50, 50), 0xFF0000FFu);
    blue->SetVisible(false);
    // With both boxes hidden nothing is painted, and the pixel stays transparent.
    EXPECT_EQ(qAlpha(PaintScene().pixel(50, 50)), 0);
}

TEST_F(ScenePixels, a_scrolling_shape_clips_its_children)
{
    TBox *frame = NewBox(FRoot.get(), 20, 20, 0xFF00FF00);
    frame->Scrolls = true;
    NewBox(frame, 60, 60, 0xFFFF0000);

    const QImage image = PaintScene();

    EXPECT_EQ(image.pixel(50, 50), 0xFFFF0000u);
    // The frame reaches from 40 to 60 and its child from 20 to 80, so pixel 75 lies in the child
    // but outside the frame. It is empty with clipping and red without it.
    EXPECT_EQ(qAlpha(image.pixel(50 + 25, 50)), 0);
    frame->Scrolls = false;
    EXPECT_EQ(PaintScene().pixel(50 + 25, 50), 0xFFFF0000u);
}
