/*
 * Drives the mouse and key tools of a BPMN flow with hand-made events and checks what they do to
 * its points, ends, cursor and menus. A test asks the flow for the tool at a position, feeds it
 * press, move and release calls, then reads the result from the flow and the elements' flow lists.
 * The position decides the tool: bend point, end or segment. Drawing a new flow uses a builder
 * tool instead, created directly on a flow started from one element.
 */
#include "OrviBPMNFlowTools.h"

#include "BpmnTestKit.h"

#include <QtGui/QAction>
#include <QtWidgets/QMenu>

#include <gtest/gtest.h>

using bpmntest::TDrawing;
using GxNewShapeIntfs::TJitToolRef;

namespace {

// Tasks A at (0, 0) and B at (300, 0), an end event at (150, 200), a start
// event at (150, -200), and a flow from A to B.
class FlowTools : public ::testing::Test
{
protected:
    // Presses at the point, drags through the others and lets go at the last.
    void Drag(const TJitToolRef &ATool, std::initializer_list<TOrviPoint> APath)
    {
        const TOrviPoint from = *APath.begin();
        ATool->LeftDown(Qt::LeftButton, from.X, from.Y);
        // The loop begins with the pressed point itself, so the first move has no offset. The path
        // must not be empty.
        for (const TOrviPoint p : APath)
            ATool->MouseMove(Qt::LeftButton, p.X, p.Y);
        const TOrviPoint to = *(APath.end() - 1);
        ATool->LeftUp(0, to.X, to.Y);
    }

    TJitToolRef ToolAt(TOrviPoint APoint)
    {
        TJitToolRef tool;
        FFlow->GetFlowToolAt(tool, APoint.X, APoint.Y);
        return tool;
    }

    QStringList MenuOf(const TJitToolRef &ATool)
    {
        QMenu menu;
        ATool->PopupMenu(&menu, nullptr);
        QStringList items;
        for (QAction *action : menu.actions())
            items << (action->isSeparator() ? QStringLiteral("-") : action->text());
        return items;
    }

    // FDrawing has to be declared first: members are initialised in declaration order, and the
    // initialisers below call into it. With tasks of 90 x 70, the flow starts as a level line from
    // (90, 35) to (300, 35).
    TDrawing FDrawing;
    TOrviBPMNBase *FA = FDrawing.Add(bpmntest::UserTask, 0, 0);
    TOrviBPMNBase *FB = FDrawing.Add(bpmntest::UserTask, 300, 0);
    TOrviBPMNBase *FEnd = FDrawing.Add(bpmntest::EndEvent, 150, 200);
    TOrviBPMNBase *FStart = FDrawing.Add(bpmntest::StartEvent, 150, -200);
    TOrviBPMNFlowBase *FFlow = FDrawing.Connect(FA, FB);
};

} // namespace

TEST_F(FlowTools, a_bend_point_dragged_near_its_neighbours_line_snaps_to_it)
{
    FFlow->AddPoint({200, 35});
    const TJitToolRef tool = ToolAt({200, 35});
    ASSERT_TRUE(dynamic_cast<TOrviBPMNFlowPointJitTool *>(tool.get()));

    // Both neighbours lie at y 35, and 38.8 is only 3.8 away, so y is pulled back to 35 while x
    // keeps the pointer's 160. The second drag ends 25 away, at y 60, and is taken as it is.
    Drag(tool, {{200, 35}, {160, 38.8f}});

    EXPECT_EQ(FFlow->GetPoint(1), (TOrviPoint{160, 35}));
    Drag(ToolAt({160, 35}), {{160, 35}, {150, 60}});
    EXPECT_EQ(FFlow->GetPoint(1), (TOrviPoint{150, 60}));
}

TEST_F(FlowTools, a_double_click_deletes_a_bend_point_and_inserts_one_on_a_segment)
{
    const TJitToolRef segment = ToolAt({150, 35});
    ASSERT_TRUE(dynamic_cast<TOrviBPMNFlowLineJitTool *>(segment.get()));

    segment->LeftDoubleClick(0, 150, 35);
    ASSERT_EQ(FFlow->PointCount(), 3);
    EXPECT_EQ(FFlow->GetPoint(1), (TOrviPoint{150, 35}));
    ToolAt({150, 35})->LeftDoubleClick(0, 150, 35);

    EXPECT_EQ(FFlow->PointCount(), 2);
}

TEST_F(FlowTools, a_middle_segment_moves_with_the_pointer_and_the_end_segments_stay)
{
    FFlow->AddPoint({150, 35});
    FFlow->AddPoint({150, 100});
    FFlow->AddPoint({250, 100});
    const TOrviPolygon before = FFlow->Points();

    Drag(ToolAt({120, 35}), {{120, 35}, {130, 40}});
    EXPECT_EQ(FFlow->Points(), before);
    // The grip is on the segment from (150, 35) to (150, 100). The pointer moves by (20, 5) and
    // both points of the segment shift by that much, to (170, 40) and (170, 105); the bend at
    // (250, 100) stays.
    Drag(ToolAt({150, 60}), {{150, 60}, {170, 65}});

    EXPECT_EQ(FFlow->GetPoint(1), (TOrviPoint{170, 40}));
    EXPECT_EQ(FFlow->GetPoint(2), (TOrviPoint{170, 105}));
    EXPECT_EQ(FFlow->GetPoint(3), (TOrviPoint{250, 100}));
}

TEST_F(FlowTools, an_end_dropped_where_no_element_takes_it_stays_free_and_follows_the_pointer)
{
    struct TCase
    {
        const char *Name;
        TOrviPoint Grip;
        TOrviPoint Drop;
        bool Source;
    };
    // Events are 40 x 40, so (170, 220) and (170, -180) are the centres of the end and the start
    // event. A flow can't leave an end event or enter a start event, so these drops count like
    // empty ground.
    const TCase cases[] = {
        {"the source end on an end event", {90, 35}, {170, 220}, true},
        {"the target end on a start event", {300, 35}, {170, -180}, false},
        {"the target end on empty ground", {300, 35}, {400, 400}, false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case leaves one end free, so both are attached again first and the grips at (90,
        // 35) and (300, 35) hold.
        FFlow->Connect(FA, FB);
        const TJitToolRef tool = ToolAt(c.Grip);
        ASSERT_TRUE(dynamic_cast<TOrviBPMNFlowRefPointJitTool *>(tool.get()));

        Drag(tool, {c.Grip, {200, 200}, c.Drop});

        const int index = c.Source ? 0 : 1;
        EXPECT_EQ(c.Source ? FFlow->SourceRef() : FFlow->TargetRef(), nullptr);
        EXPECT_EQ(FFlow->GetPoint(index), c.Drop);
        EXPECT_EQ(FFlow->ActivatedPoint(), index);
        EXPECT_EQ((c.Source ? FA : FB)->Flows().size(), 0u);
    }
}

TEST_F(FlowTools, an_end_dropped_on_an_element_that_takes_it_is_attached_there)
{
    const TJitToolRef tool = ToolAt({300, 35});

    Drag(tool, {{300, 35}, {250, 150}, {170, 221}});

    EXPECT_EQ(FFlow->TargetRef(), FEnd);
    EXPECT_EQ(FEnd->Flows().size(), 1u);
    EXPECT_TRUE(FB->Flows().empty());
    // The attached end need not lie where it was dropped, so its place is read from the flow. The
    // path crosses A, which is already the source, and ends inside B, where the anchor becomes the
    // drop point and not the centre (345, 35).
    Drag(ToolAt(FFlow->GetPoint(1)), {FFlow->GetPoint(1), {170, 222}, {10, 10}, {375, 10}});
    EXPECT_EQ(FFlow->TargetRef(), FB);
    EXPECT_EQ(FFlow->TargetAnchor(), (TOrviPoint{375, 10}));
}

TEST_F(FlowTools, each_tool_sets_its_cursor)
{
    FFlow->AddPoint({150, 35});
    FFlow->AddPoint({150, 100});
    FFlow->AddPoint({250, 100});
    TOrviBPMNFlowBase *started = CreateBPMNFlowFrom(FA, bpmntest::SequenceFlow);
    struct TCase
    {
        const char *Name;
        TJitToolRef Tool;
        Qt::CursorShape Cursor;
    };
    const TCase cases[] = {
        {"bend point (2)", ToolAt({150, 35}), Qt::SizeAllCursor},
        {"end point (12)", ToolAt(FFlow->GetPoint(4)), Qt::DragMoveCursor},
        {"first segment (8)", ToolAt({120, 35}), Qt::PointingHandCursor},
        {"last segment (8)", ToolAt(OrviLineMidPoint({FFlow->GetPoint(3), FFlow->GetPoint(4)})),
         Qt::PointingHandCursor},
        {"middle segment (2)", ToolAt({150, 60}), Qt::SizeAllCursor},
        {"builder (1)", spNew<TOrviBPMNBuilderFlowJitTool>(started), Qt::ArrowCursor},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(c.Tool);
        // Two segment cases expect the same shape, so without this reset the first one's cursor
        // could pass for the second's.
        FDrawing.Doc.Context.SetCursor(0);

        c.Tool->SetCursor(0, 0, 0);

        EXPECT_EQ(FDrawing.Doc.Context.Cursor(), c.Cursor);
    }
}

TEST_F(FlowTools, the_menus_offer_the_tools_own_item_delete_and_the_layers)
{
    FFlow->AddPoint({150, 35});
    const QStringList layers{QStringLiteral("置顶(&T)"), QStringLiteral("置底(&B)"), QStringLiteral("置前一层(&A)"),
                             QStringLiteral("置后一层(&N)")};
    const QString title = QStringLiteral("[%1]").arg(FFlow->GetBPMNId());
    const auto menu = [&](const QStringList &AOwn) {
        const QStringList head{title, QStringLiteral("-")}, tail{QStringLiteral("删除(&D)"), QStringLiteral("-")};
        return head + AOwn + tail + layers;
    };

    EXPECT_EQ(MenuOf(ToolAt({150, 35})), menu({QStringLiteral("删除锚点(&E)")}));
    EXPECT_EQ(MenuOf(ToolAt({90, 35})), menu({}));
    EXPECT_EQ(MenuOf(ToolAt({120, 35})), menu({QStringLiteral("添加锚点(&A)")}));
}

TEST_F(FlowTools, the_segment_menu_adds_a_bend_point_where_it_was_opened)
{
    const TJitToolRef tool = ToolAt({120, 35});
    tool->RightDown(0, 120, 35);
    tool->RightUp(0, 120, 35);
    QMenu menu;
    tool->PopupMenu(&menu, nullptr);

    // Items 0 and 1 are the title and the separator, so 2 is the segment's own item. The new point
    // lands where the right click was made.
    menu.actions().at(2)->trigger();

    EXPECT_EQ(FFlow->Points(), (TOrviPolygon{{90, 35}, {120, 35}, {300, 35}}));
}

TEST_F(FlowTools, delete_without_modifiers_deletes_the_flow_from_its_key_tool)
{
    // Deleting takes the flow out of its parent, so this reference keeps it alive for the checks
    // that follow.
    const TspRef<TOrviBPMNFlowBase> held(FFlow);
    TJitToolRef key;
    FFlow->CreateKeyTool(key);
    ASSERT_TRUE(dynamic_cast<TOrviBPMNFlowRefPointJitTool *>(key.get()));
    int shifted = Qt::Key_Delete, plain = Qt::Key_Delete;

    key->KeyDown(shifted, Qt::ShiftModifier);
    ASSERT_EQ(FFlow->GetParent().get(), FDrawing.Root());
    key->KeyDown(plain, 0);

    EXPECT_FALSE(FFlow->GetParent());
    EXPECT_TRUE(FA->Flows().empty());
}

TEST_F(FlowTools, the_builder_adds_bend_points_until_the_end_finds_an_element)
{
    TOrviBPMNFlowBase *flow = CreateBPMNFlowFrom(FB, bpmntest::SequenceFlow);
    const TJitToolRef builder = spNew<TOrviBPMNBuilderFlowJitTool>(flow);

    builder->MouseMove(0, 345, 150);
    EXPECT_EQ(flow->GetPoint(1), (TOrviPoint{345, 150}));
    // No element lies here, so the press fixes (345, 150) as a bend point and the drawing goes on.
    // The later move over the end event only aims the open end; the second press attaches it and
    // completes the flow.
    builder->LeftDown(Qt::LeftButton, 345, 150);
    builder->LeftUp(0, 345, 150);
    builder->MouseMove(0, 168, 219);
    EXPECT_FALSE(builder->GetCompleted());
    builder->LeftDown(Qt::LeftButton, 168, 219);

    EXPECT_TRUE(builder->GetCompleted());
    EXPECT_EQ(flow->TargetRef(), FEnd);
    EXPECT_EQ(flow->PointCount(), 3);
    EXPECT_EQ(flow->GetPoint(1), (TOrviPoint{345, 150}));
    EXPECT_EQ(flow->GetParent().get(), FDrawing.Root());
}

TEST_F(FlowTools, a_right_click_ends_the_builder_and_drops_a_flow_without_bend_points)
{
    TOrviBPMNFlowBase *kept = CreateBPMNFlowFrom(FA, bpmntest::SequenceFlow);
    const TspRef<TOrviBPMNFlowBase> dropped(CreateBPMNFlowFrom(FA, bpmntest::SequenceFlow));
    const TJitToolRef keeper = spNew<TOrviBPMNBuilderFlowJitTool>(kept);
    const TJitToolRef dropper = spNew<TOrviBPMNBuilderFlowJitTool>(dropped.get());
    keeper->MouseMove(0, 40, 300);
    // This press gives the kept flow its one bend point, and the next move puts the open end at
    // index 2. The other flow gets no press and still has only its two ends at the right click.
    keeper->LeftDown(Qt::LeftButton, 40, 300);
    keeper->MouseMove(0, 60, 400);

    for (const TJitToolRef &tool : {keeper, dropper}) {
        tool->RightDown(Qt::RightButton, 60, 400);
        tool->RightUp(0, 60, 400);
        EXPECT_TRUE(tool->GetCompleted());
        QMenu menu;
        tool->PopupMenu(&menu, nullptr);
        EXPECT_TRUE(menu.actions().isEmpty());
    }

    EXPECT_EQ(kept->GetParent().get(), FDrawing.Root());
    EXPECT_EQ(kept->GetPoint(2), (TOrviPoint{60, 400}));
    EXPECT_FALSE(dropped->GetParent());
    // The two are the fixture's flow and the kept one.
    EXPECT_EQ(FA->Flows().size(), 2u);
}
