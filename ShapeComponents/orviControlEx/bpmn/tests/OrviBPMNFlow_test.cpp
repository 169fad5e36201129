/*
 * Checks that a flow's points, its two ends and the flow lists of the elements it joins stay in
 * step. The fixture gives each test two tasks with one flow; a test then moves, deletes or
 * reconnects something and reads the state from both sides. Attached ends are computed from the
 * line between the anchor and the neighbouring point, while free ends and bend points stay where
 * they were put.
 */
#include "OrviBPMNFlow.h"

#include "BpmnTestKit.h"

#include <gtest/gtest.h>

using bpmntest::TDrawing;

namespace {

// Two tasks side by side, 90 x 70 at (0, 0) and (200, 0), and a flow between them.
class TwoTasks : public ::testing::Test
{
protected:
    TDrawing FDrawing;
    TOrviBPMNBase *FLeft = FDrawing.Add(bpmntest::UserTask, 0, 0);
    TOrviBPMNBase *FRight = FDrawing.Add(bpmntest::UserTask, 200, 0);
    TOrviBPMNFlowBase *FFlow = FDrawing.Connect(FLeft, FRight);
};

} // namespace

TEST_F(TwoTasks, a_new_flow_runs_between_the_facing_edges)
{
    EXPECT_EQ(FFlow->Points(), (TOrviPolygon{{90, 35}, {200, 35}}));
    EXPECT_EQ(FFlow->SourceAnchor(), (TOrviPoint{45, 35}));
    EXPECT_EQ(FFlow->TargetAnchor(), (TOrviPoint{245, 35}));
    EXPECT_EQ(FFlow->GetContainerRect(), (TOrviBounds{90, 35, 110, 0}));
    EXPECT_EQ(FLeft->Flows(), (std::vector<TOrviBPMNFlowBase *>{FFlow}));
    EXPECT_EQ(FRight->Flows(), (std::vector<TOrviBPMNFlowBase *>{FFlow}));
}

TEST_F(TwoTasks, moving_a_task_re_aims_both_ends_of_a_straight_flow)
{
    // The centres are now (45, 35) and (245, 235), so the line runs at 45 degrees: it crosses y 70
    // at x 80 and y 200 at x 210.
    FRight->MoveTo(200, 200);

    // The line between the centres leaves the left task through its bottom
    // and enters the right one through its top.
    EXPECT_EQ(FFlow->GetPoint(0), (TOrviPoint{80, 70}));
    EXPECT_EQ(FFlow->GetPoint(1), (TOrviPoint{210, 200}));
}

TEST_F(TwoTasks, moving_a_task_moves_only_its_own_end_of_a_bent_flow)
{
    FFlow->AddPoint({145, 35});
    const TOrviPoint source = FFlow->GetPoint(0);

    // The target end is aimed from the bend, not from the source: the line from (145, 35) to the
    // centre (245, 135) meets the top edge, y 100, at x 210.
    FRight->MoveTo(200, 100);

    EXPECT_EQ(FFlow->GetPoint(0), source);
    EXPECT_EQ(FFlow->GetPoint(1), (TOrviPoint{145, 35}));
    EXPECT_EQ(FFlow->GetPoint(2), (TOrviPoint{210, 100}));
}

TEST_F(TwoTasks, moving_a_sub_process_re_aims_the_flows_of_its_contents)
{
    auto *sub = FDrawing.Add(bpmntest::SubProcess, 0, 300);
    TOrviBPMNBase *inner = FDrawing.Add(bpmntest::UserTask, 0, 0, sub);
    TOrviBPMNFlowBase *down = FDrawing.Connect(FLeft, inner);
    ASSERT_EQ(down->GetPoint(1), (TOrviPoint{45, 300}));

    // The inner task keeps its position within the sub-process and only its place in the drawing
    // changes, so its flows have to follow a move of the parent. Its centre goes from (45, 335) to
    // (145, 335).
    sub->MoveTo(100, 300);

    EXPECT_EQ(down->TargetAnchor(), (TOrviPoint{145, 335}));
    EXPECT_NE(down->GetPoint(1), (TOrviPoint{45, 300}));
}

TEST_F(TwoTasks, inserting_a_point_at_one_re_aims_the_source_end)
{
    // The new neighbour is straight above the centre (45, 35), so the source end moves from the
    // right edge to the top.
    FFlow->InsertPoint(1, {45, -100});

    EXPECT_EQ(FFlow->GetPoint(0), (TOrviPoint{45, 0}));
    EXPECT_EQ(FFlow->PointCount(), 3);
}

TEST_F(TwoTasks, bend_points_are_added_before_the_last_and_only_they_are_deleted)
{
    for (const TOrviPoint p : {TOrviPoint{120, 35}, TOrviPoint{140, 35}, TOrviPoint{160, 35}}) {
        const int index = FFlow->AddPoint(p);
        EXPECT_EQ(index, FFlow->PointCount() - 2);
    }
    ASSERT_EQ(FFlow->PointCount(), 5);

    // With five points the bends are 1 to 3; 0 and 4 are the ends and 5 is out of range, so none
    // of these calls removes anything.
    FFlow->DelPoint(0);
    FFlow->DelPoint(4);
    FFlow->DelPoint(5);
    EXPECT_EQ(FFlow->PointCount(), 5);
    FFlow->DelPoint(2);
    EXPECT_EQ(FFlow->GetPoint(2), (TOrviPoint{160, 35}));
    FFlow->InsertPoint(9, {0, 0});
    FFlow->ClearPoints();

    EXPECT_EQ(FFlow->Points(), (TOrviPolygon{{90, 35}, {200, 35}}));
    FFlow->ClearPoints();
    EXPECT_EQ(FFlow->PointCount(), 2);
}

TEST_F(TwoTasks, points_out_of_range_read_zero_and_are_not_written)
{
    FFlow->SetPoint(-1, {5, 5});
    FFlow->SetPoint(2, {5, 5});

    EXPECT_EQ(FFlow->GetPoint(2), (TOrviPoint{0, 0}));
    EXPECT_EQ(FFlow->GetPoint(-1), (TOrviPoint{0, 0}));
    EXPECT_EQ(FFlow->Points(), (TOrviPolygon{{90, 35}, {200, 35}}));
}

TEST_F(TwoTasks, deleting_a_task_leaves_its_flows_with_that_end_free)
{
    TOrviBPMNFlowBase *back = FDrawing.Connect(FRight, FLeft);

    ASSERT_TRUE(FRight->Delete());

    EXPECT_EQ(FFlow->TargetRef(), nullptr);
    EXPECT_EQ(FFlow->SourceRef(), FLeft);
    EXPECT_EQ(back->SourceRef(), nullptr);
    EXPECT_EQ(FFlow->GetPoint(1), (TOrviPoint{200, 35}));
    // Left are the other task and both flows, which are detached but not deleted with the element.
    EXPECT_EQ(FDrawing.Root()->GetCount(), 3);
    EXPECT_EQ(FLeft->Flows().size(), 2u);
    // A free end has no anchor to follow, so it stays put when the remaining task moves.
    FLeft->MoveTo(0, 50);
    EXPECT_EQ(FFlow->GetPoint(1), (TOrviPoint{200, 35}));
}

TEST_F(TwoTasks, a_deleted_flow_leaves_both_elements)
{
    const TspRef<TOrviBPMNFlowBase> held(FFlow);

    ASSERT_TRUE(FFlow->Delete());

    EXPECT_TRUE(FLeft->Flows().empty());
    EXPECT_TRUE(FRight->Flows().empty());
    EXPECT_EQ(FFlow->SourceRef(), nullptr);
}

TEST_F(TwoTasks, connect_keeps_the_ends_it_has_and_refuses_one_element_at_both)
{
    TOrviBPMNBase *third = FDrawing.Add(bpmntest::UserTask, 0, 200);

    EXPECT_TRUE(FFlow->Connect(FLeft, FRight));
    EXPECT_FALSE(FFlow->Connect(FLeft, FLeft));
    EXPECT_EQ(FFlow->TargetRef(), FRight);
    EXPECT_TRUE(FFlow->Connect(FLeft, third));

    EXPECT_EQ(FFlow->TargetRef(), third);
    EXPECT_TRUE(FRight->Flows().empty());
    EXPECT_EQ(FFlow->Points(), (TOrviPolygon{{45, 70}, {45, 200}}));
}

TEST_F(TwoTasks, connecting_by_ids_anchors_each_end_where_its_point_is)
{
    TOrviBPMNFlowBase *loose = CreateBPMNFlowByType(FDrawing.Root(), bpmntest::SequenceFlow);
    // The points are set first because they decide the anchors: (90, 10), on the left task's edge,
    // becomes the source anchor instead of the centre (45, 35). An id that isn't found leaves its
    // end free.
    loose->SetPoint(0, {90, 10});
    loose->SetPoint(1, {200, 10});

    loose->ConnectByIds(FLeft->GetBPMNId(), QStringLiteral("missing"));

    EXPECT_EQ(loose->SourceRef(), FLeft);
    EXPECT_EQ(loose->SourceAnchor(), (TOrviPoint{90, 10}));
    EXPECT_EQ(loose->TargetRef(), nullptr);
    EXPECT_EQ(loose->GetPoint(0), (TOrviPoint{90, 10}));
}

TEST_F(TwoTasks, changing_an_end_moves_the_flow_between_the_elements_lists)
{
    TOrviBPMNBase *third = FDrawing.Add(bpmntest::UserTask, 200, 200);

    // The anchor is relative to the new element, so {0, 0} becomes its corner (200, 200) in the
    // drawing.
    FFlow->ChangeRef(FRight, third, {0, 0});
    // Neither end is free, so no end matches the null old element and the flow stays as it is.
    FFlow->ChangeRef(nullptr, FRight, {0, 0});

    EXPECT_EQ(FFlow->TargetRef(), third);
    EXPECT_EQ(FFlow->TargetAnchor(), (TOrviPoint{200, 200}));
    EXPECT_TRUE(FRight->Flows().empty());
    EXPECT_EQ(third->Flows().size(), 1u);
    EXPECT_TRUE(FFlow->IsRef(third, false));
    EXPECT_FALSE(FFlow->IsRef(third, true));
}

TEST_F(TwoTasks, a_point_is_on_the_flow_when_it_lies_on_a_segment)
{
    GxNewShapeIntfs::TJitToolRef tool;

    EXPECT_TRUE(FDrawing.Root()->FindByPos(nullptr, 150, 35));
    EXPECT_EQ(FDrawing.Root()->FindByPos(nullptr, 150, 35)->GetObject(), FFlow);
    EXPECT_FALSE(FDrawing.Root()->FindByPos(nullptr, 150, 40));
    EXPECT_TRUE(FFlow->GetFlowToolAt(tool, 150, 35));
    // Segments count from 1 and 0 means none; a miss clears the earlier value.
    EXPECT_EQ(FFlow->ActivatedLine(), 1);
    EXPECT_FALSE(FFlow->GetFlowToolAt(tool, 150, 60));
    EXPECT_EQ(FFlow->ActivatedLine(), 0);
}

TEST_F(TwoTasks, a_flow_drawn_across_an_element_leaves_a_click_inside_it_to_the_element)
{
    // An end event on the flow's line, as a task added beyond it is connected across it.
    TOrviBPMNBase *end = FDrawing.Add(bpmntest::EndEvent, 120, 20);
    ASSERT_TRUE(end);
    // 35 - 20 turns the flow's y into the event's own coordinates, giving (140, 35) in the
    // drawing. That point is on the line and inside the circle, so the flow refuses it only
    // because the element goes first.
    const TOrviPoint inside = end->LocalToWorld(TOrviPoint{end->GetWidth() / 2, 35 - 20});
    ASSERT_TRUE(end->PtInOutline(end->WorldToLocal(inside)));
    GxNewShapeIntfs::TJitToolRef tool;

    EXPECT_FALSE(FFlow->GetFlowToolAt(tool, inside.X, inside.Y));
    EXPECT_EQ(FFlow->ActivatedLine(), 0);
    EXPECT_TRUE(FFlow->GetFlowToolAt(tool, 100, 35)) << "the line outside the element";
    EXPECT_EQ(FFlow->ActivatedLine(), 1);
}
