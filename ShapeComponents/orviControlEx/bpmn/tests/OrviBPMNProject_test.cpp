// The BPMN project on an offscreen draw panel: adding, connecting, finding,
// deleting and walking elements, the selection events, and the diagram as
// XML and as the panel's JSON.

#include "OrviBPMNActivity.h"
#include "OrviBPMNFlow.h"

#include "BpmnPanelKit.h"
#include "BpmnTestKit.h"
#include "BpmnXmlKit.h"

#include <gtest/gtest.h>

using bpmntest::TypeOf;

namespace {

using OrviBPMNProjectTest = bpmntest::BpmnPanel;

} // namespace

// ---- adding

TEST_F(OrviBPMNProjectTest, a_task_added_to_a_selected_flow_with_a_free_target_takes_that_end_and_is_selected)
{
    TOrviBPMNBase *start = Add(bpmntest::StartEvent, 10, 10);
    // The flow gets the start event as its source and no target; that open end is what the new
    // task has to take.
    TOrviBPMNFlowBase *flow = CreateBPMNFlowFrom(start, bpmntest::SequenceFlow);
    FProject->SetSelectShape(flow);
    ASSERT_EQ(FProject->SelectShape(), static_cast<IOrviBPMNShape *>(flow));
    IOrviBPMNShape *selected = nullptr;
    // Set after the flow was selected, so it records just the selection that AddBPMNShape makes.
    FProject->OnSelectBPMNShape = [&](IOrviBPMNShape *AShape) { selected = AShape; };

    TOrviBPMNBase *task = FProject->AddBPMNShape(bpmntest::UserTask, 200, 120, true);

    ASSERT_TRUE(task);
    EXPECT_EQ(TypeOf(task), bpmntest::UserTask);
    // A selected flow is no container, so the task becomes a child of the root and stands exactly
    // at the point given.
    EXPECT_EQ(task->GetParent().get(), Root());
    EXPECT_EQ(task->GetBasePoint(), (TOrviPoint{200, 120}));
    EXPECT_EQ(flow->TargetRef(), task);
    EXPECT_EQ(selected, static_cast<IOrviBPMNShape *>(task));
    EXPECT_EQ(FProject->SelectShape(), static_cast<IOrviBPMNShape *>(task));
}

TEST_F(OrviBPMNProjectTest, a_boundary_timer_added_to_a_selected_task_sits_on_its_bottom_right_corner)
{
    TOrviBPMNBase *task = Add(bpmntest::UserTask, 100, 100);
    FProject->SetSelectShape(task);

    // The point 500, 500 plays no part: with a task selected, the timer goes to the corner
    // whatever the caller passes.
    TOrviBPMNBase *timer = FProject->AddBPMNShape(bpmntest::BoundaryTimer, 500, 500, false);

    ASSERT_TRUE(timer);
    EXPECT_EQ(timer->GetParent().get(), static_cast<GxNewShapeIntfs::IShape *>(task));
    // In the task's coordinates. The task is 90 by 70 and the event 40 by 40, so centring on the
    // corner (90, 70) gives 90 - 20 = 70 and 70 - 20 = 50.
    EXPECT_EQ(timer->GetBasePoint(), (TOrviPoint{70, 50}));
}

TEST_F(OrviBPMNProjectTest, an_element_added_to_a_selected_sub_process_goes_inside_and_expands_it)
{
    // Add returns the common base and this cast is unchecked; it holds because the kind is made as
    // a TOrviBPMNSubProcess.
    auto *sub = static_cast<TOrviBPMNSubProcess *>(Add(bpmntest::SubProcess, 100, 100));
    FProject->SetSelectShape(sub);

    TOrviBPMNBase *task = FProject->AddBPMNShape(bpmntest::UserTask, 10, 10, false);

    EXPECT_EQ(task->GetParent().get(), static_cast<GxNewShapeIntfs::IShape *>(sub));
    // A new sub-process is collapsed, and its contents cannot be hit in that state, so adding into
    // it has to open it as well.
    EXPECT_TRUE(sub->Expanded());
}

TEST_F(OrviBPMNProjectTest, an_element_added_after_another_is_placed_beside_it_by_the_palette_rule_and_connected)
{
    // The palette test of the tools runs through the same table, so adding by call and adding by a
    // palette click must end at the same place. The drawing is not emptied between cases; the
    // checks stay independent because each looks at its own new task.
    for (const bpmntest::TPlacementCase &test : bpmntest::PlacementCases()) {
        SCOPED_TRACE(test.Name);
        // The size has to be set before the element is added, since the room left in the view
        // decides where the next one goes.
        ResizePanel(test.Panel);
        TOrviBPMNBase *task = Add(bpmntest::UserTask, test.Task.X, test.Task.Y);

        TOrviBPMNBase *next = FProject->AddBPMNShape(task, bpmntest::UserTask, 0, 0, true);

        ASSERT_TRUE(next);
        EXPECT_EQ(next->GetBasePoint(), test.Expected);
        // Comparing two truth values checks both ways: a raised case must be exactly one layer
        // above the task, and the others must not be.
        EXPECT_EQ(next->GetZOrder() == task->GetZOrder() + 1, test.Raised);
        // Stops the test here, because front() on an empty list is undefined.
        ASSERT_EQ(task->Flows().size(), 1u);
        EXPECT_EQ(task->Flows().front()->TargetRef(), next);
        EXPECT_EQ(TypeOf(task->Flows().front()), bpmntest::SequenceFlow);
        EXPECT_EQ(FProject->SelectShape(), static_cast<IOrviBPMNShape *>(next));
    }
}

TEST_F(OrviBPMNProjectTest, an_annotation_added_after_an_element_is_connected_by_an_association)
{
    // An end event refuses to be the source of a sequence flow, yet it may still carry an
    // annotation, because that link is an association.
    TOrviBPMNBase *end = Add(bpmntest::EndEvent, 100, 100);

    TOrviBPMNBase *note = FProject->AddBPMNShape(end, bpmntest::Annotation, 0, 0, false);

    ASSERT_TRUE(note);
    ASSERT_EQ(end->Flows().size(), 1u);
    EXPECT_EQ(TypeOf(end->Flows().front()), bpmntest::Association);
}

TEST_F(OrviBPMNProjectTest, a_boundary_event_is_attached_centred_on_the_point_given_in_the_activity)
{
    TOrviBPMNBase *task = Add(bpmntest::UserTask, 100, 100);
    TOrviBPMNBase *gateway = Add(bpmntest::Gateway, 300, 100);

    // The point is in the task's own coordinates: 45, 0 is the middle of its top edge. The event
    // is 40 wide and high, so its corner lands at 45 - 20 = 25 and 0 - 20 = -20, half above the
    // task.
    TOrviBPMNBase *timer = FProject->AddBPMNBoundaryShape(task, bpmntest::BoundaryTimer, 45, 0, false);

    ASSERT_TRUE(timer);
    EXPECT_EQ(timer->GetBasePoint(), (TOrviPoint{25, -20}));
    // Both refusals give null: a gateway is not an activity that can carry a boundary event, and a
    // user task is not a boundary kind.
    EXPECT_FALSE(FProject->AddBPMNBoundaryShape(gateway, bpmntest::BoundaryTimer, 0, 0, false));
    EXPECT_FALSE(FProject->AddBPMNBoundaryShape(task, bpmntest::UserTask, 0, 0, false));
}

TEST_F(OrviBPMNProjectTest, connecting_with_an_annotation_makes_an_association_and_else_a_sequence_flow)
{
    TOrviBPMNBase *task = Add(bpmntest::UserTask, 100, 100);
    TOrviBPMNBase *note = Add(bpmntest::Annotation, 100, 0);
    TOrviBPMNBase *gateway = Add(bpmntest::Gateway, 300, 100);

    // The caller names no kind; SequenceBPMNShape picks it from the two ends.
    TOrviBPMNFlowBase *association = FProject->SequenceBPMNShape(task, note);
    TOrviBPMNFlowBase *sequence = FProject->SequenceBPMNShape(task, gateway);

    ASSERT_TRUE(association && sequence);
    EXPECT_EQ(TypeOf(association), bpmntest::Association);
    EXPECT_EQ(TypeOf(sequence), bpmntest::SequenceFlow);
    EXPECT_EQ(sequence->SourceRef(), task);
    EXPECT_EQ(sequence->TargetRef(), gateway);
    // Without a second element no flow is made, and the caller gets null instead of a flow with an
    // open end.
    EXPECT_FALSE(FProject->SequenceBPMNShape(task, nullptr));
}

// ---- finding, deleting, walking

TEST_F(OrviBPMNProjectTest, shapes_and_flows_are_found_by_id_in_any_case)
{
    TOrviBPMNBase *task = Add(bpmntest::UserTask, 100, 100);
    TOrviBPMNBase *end = Add(bpmntest::EndEvent, 300, 100);
    TOrviBPMNFlowBase *flow = FProject->SequenceBPMNShape(task, end);

    // Ids are made in lower case, such as usertask1, so the upper-case form is a different string
    // and is found only if the lookup ignores case.
    EXPECT_EQ(FProject->GetBPMNShape(task->GetBPMNId().toUpper()), task);
    EXPECT_EQ(FProject->GetBPMNFlow(flow->GetBPMNId()), flow);
    // The two lookups stay apart: an id that exists but belongs to the other sort gives null, just
    // like an id nobody has.
    EXPECT_FALSE(FProject->GetBPMNShape(flow->GetBPMNId()));
    EXPECT_FALSE(FProject->GetBPMNFlow(task->GetBPMNId()));
    EXPECT_FALSE(FProject->GetBPMNShape(QStringLiteral("nothing")));
}

TEST_F(OrviBPMNProjectTest, a_before_delete_handler_that_says_no_keeps_the_element)
{
    TOrviBPMNBase *task = Add(bpmntest::UserTask, 100, 100);
    // Copied before the delete, so the lookup at the end does not depend on the element being
    // there.
    const QString id = task->GetBPMNId();
    FProject->SetSelectShape(task);
    int asked = 0;
    FProject->OnBeforDelBPMNShape = [&](IOrviBPMNShape *, bool &ACanDel) {
        ++asked;
        // The handler answers through the reference; setting it to false is what stops the
        // deletion.
        ACanDel = false;
    };

    // Called without an id, DeleteBPMN works on the selection, which is why the task is selected
    // first.
    FProject->DeleteBPMN();

    EXPECT_EQ(asked, 1);
    EXPECT_EQ(FProject->GetBPMNShape(id), task);
}

TEST_F(OrviBPMNProjectTest, deleting_the_selected_element_forgets_it_and_tells_the_handler)
{
    TOrviBPMNBase *task = Add(bpmntest::UserTask, 100, 100);
    const QString id = task->GetBPMNId();
    FProject->SetSelectShape(task);
    QString deleted;
    // The element is still usable while the handler runs, so its id can be read here. The handler
    // keeps the text and not the pointer, which must not be used after the deletion.
    FProject->OnDeleteBPMNShape = [&](IOrviBPMNShape *AShape) { deleted = AShape->GetBPMNId(); };

    // Deletes by id this time; the task being the selection as well is what the last check depends
    // on.
    FProject->DeleteBPMN(id);

    EXPECT_EQ(deleted, id);
    EXPECT_FALSE(FProject->GetBPMNShape(id));
    // A selection left in place would point to an element that no longer exists.
    EXPECT_EQ(FProject->SelectShape(), nullptr);
}

TEST_F(OrviBPMNProjectTest, the_kind_walk_lists_elements_inside_sub_processes_too)
{
    Add(bpmntest::UserTask, 0, 0);
    auto *sub = static_cast<TOrviBPMNSubProcess *>(Add(bpmntest::SubProcess, 200, 0));
    TOrviBPMNBase *inner = Add(bpmntest::UserTask, 10, 10, sub);
    // The leftover entry shows that the walk empties the list before filling it: two user tasks
    // must give two entries, not three.
    TOrviBPMNIdList ids{{QStringLiteral("stale"), 1}};

    FProject->EnumBPMN(bpmntest::UserTask, &ids);

    ASSERT_EQ(ids.size(), 2u);
    // The inner task comes before the one added first. Its second field is 0 in this walk, whereas
    // the neighbour walks store the kind there.
    EXPECT_EQ(ids[0], (TOrviBPMNIdItem{inner->GetBPMNId(), 0}));
}

TEST_F(OrviBPMNProjectTest, the_neighbour_walks_list_ids_with_their_kinds)
{
    TOrviBPMNBase *start = Add(bpmntest::StartEvent, 0, 0);
    TOrviBPMNBase *task = Add(bpmntest::UserTask, 100, 0);
    TOrviBPMNBase *end = Add(bpmntest::EndEvent, 300, 0);
    TOrviBPMNFlowBase *in = FProject->SequenceBPMNShape(start, task);
    TOrviBPMNFlowBase *out = FProject->SequenceBPMNShape(task, end);
    // One list serves all the calls below without being cleared, so each walk must replace what
    // the one before it left.
    TOrviBPMNIdList ids;

    FProject->EnumBeforBPMN(task, &ids);
    EXPECT_EQ(ids, (TOrviBPMNIdList{{start->GetBPMNId(), bpmntest::StartEvent}}));
    FProject->EnumAfterBPMN(task, &ids);
    EXPECT_EQ(ids, (TOrviBPMNIdList{{end->GetBPMNId(), bpmntest::EndEvent}}));
    FProject->EnumBeforFlow(task, &ids);
    EXPECT_EQ(ids, (TOrviBPMNIdList{{in->GetBPMNId(), bpmntest::SequenceFlow}}));
    FProject->EnumAfterFlow(task, &ids);
    EXPECT_EQ(ids, (TOrviBPMNIdList{{out->GetBPMNId(), bpmntest::SequenceFlow}}));
    // The walks take a flow as well as an element. What comes after a flow is the element at its
    // target end.
    FProject->EnumAfterBPMN(in, &ids);
    EXPECT_EQ(ids, (TOrviBPMNIdList{{task->GetBPMNId(), bpmntest::UserTask}}));
    // No flow follows a flow directly, so the list ends up empty and the task entry from the
    // previous call is gone.
    FProject->EnumAfterFlow(in, &ids);
    EXPECT_TRUE(ids.empty());
}

// ---- selection

TEST_F(OrviBPMNProjectTest, clearing_the_selection_tells_the_project_only_when_something_was_selected)
{
    TOrviBPMNBase *task = Add(bpmntest::UserTask, 100, 100);
    int cleared = 0;
    FProject->OnSelectProject = [&](TOrviBPMNProject *) { ++cleared; };

    // Nothing is selected yet, so clearing changes nothing and must stay silent; otherwise the
    // final count would be 2.
    FProject->SetSelectShape(nullptr);
    EXPECT_EQ(cleared, 0);
    FProject->SetSelectShape(task);
    FProject->SetSelectShape(nullptr);

    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(FProject->SelectShape(), nullptr);
}

TEST_F(OrviBPMNProjectTest, selecting_a_flow_raises_the_flow_event)
{
    // C++ leaves open which of the two Add calls runs first, so the test relies on neither the ids
    // nor the layers of these elements.
    TOrviBPMNFlowBase *flow = FProject->SequenceBPMNShape(Add(bpmntest::UserTask, 0, 0), Add(bpmntest::EndEvent, 300, 0));
    IOrviBPMNFlow *selected = nullptr;
    FProject->OnSelectBPMNFlow = [&](IOrviBPMNFlow *AFlow) { selected = AFlow; };

    FProject->SetSelectShape(flow);

    // The cast brings the concrete flow to the interface type that the handler received, so that
    // the two pointers can be compared.
    EXPECT_EQ(selected, static_cast<IOrviBPMNFlow *>(flow));
}

// ---- the diagram

TEST_F(OrviBPMNProjectTest, a_new_project_names_the_process_and_empties_the_drawing)
{
    // Gives NewProject something to remove; on an empty drawing the count of 0 would prove
    // nothing.
    Add(bpmntest::UserTask, 0, 0);

    FProject->NewProject(QStringLiteral("expense"), QStringLiteral("p2"), QStringLiteral("报销"));

    EXPECT_EQ(Root()->GetCount(), 0);
    EXPECT_EQ(FProject->ProjectName(), QByteArray("expense"));
    // The names come back as UTF-8 bytes, not as QString: the two characters here take six bytes.
    EXPECT_EQ(FProject->ProcessName(), QStringLiteral("报销").toUtf8());
}

TEST_F(OrviBPMNProjectTest, the_diagram_goes_through_xml_and_through_a_json_file)
{
    TOrviBPMNBase *task = Add(bpmntest::UserTask, 100, 100);
    // Together with this start event and the flow, the root holds three children, the number
    // expected after loading.
    FProject->SequenceBPMNShape(Add(bpmntest::StartEvent, 0, 0), task);
    const QByteArray xml = FProject->AsXML();
    bpmntest::ExpectXmllintAccepts(xml);
    // The file already has content, so SaveFile must replace it; leftover text would spoil the
    // JSON that is read back.
    const QString path = bpmntest::WriteTempFile(QStringLiteral("drawing.json"), "old");

    FProject->SaveFile(path);
    // Empties the drawing, so the three children counted below can only come from the file.
    FProject->NewProject(QStringLiteral("test"), QStringLiteral("process1"), QStringLiteral("流程"));
    FProject->LoadFile(path);

    EXPECT_EQ(Root()->GetCount(), 3);
    EXPECT_EQ(FProject->AsXML(), xml);
    // The drawing already holds this very diagram. Setting the XML must replace it; adding to it
    // would double the elements and change the XML that comes out.
    FProject->SetAsXML(xml);
    EXPECT_EQ(FProject->AsXML(), xml);
}
