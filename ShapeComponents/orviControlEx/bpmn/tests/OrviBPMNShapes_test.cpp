/*
 * Tests elements and flows on a bare TDrawing, without a panel: where lines attach to an outline,
 * what can be hit inside a sub-process, which connections are refused, and what both ends learn
 * when a flow comes or goes. Coordinates need care throughout. Anchors are in the element's own
 * coordinates, GetFlowAnchor with a point takes a scene point and overwrites it with a local one,
 * and GetShapeNodical takes a local line and returns a scene point.
 */
#include "OrviBPMNActivity.h"
#include "OrviBPMNAnnotation.h"
#include "OrviBPMNDataKinds.h"
#include "OrviBPMNEvent.h"
#include "OrviBPMNGateway.h"

#include "BpmnTestKit.h"
#include "GxShapeClipboard.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using bpmntest::TDrawing;
using bpmntest::TXml;
using plat::TJsonNode;

namespace {

// Tells which flows its element heard of.
class TSpyData : public TOrviBPMNDataUserTask
{
public:
    // Writes one entry per call, with + for attached and - for removed, then the id of the element
    // at the other end. The id is empty when that end is not set.
    void IncomingChanged(const QString &AOtherId, bool ARemoved) override
    {
        Heard << (ARemoved ? QStringLiteral("-in:") : QStringLiteral("+in:")) + AOtherId;
    }
    void OutgoingChanged(const QString &AOtherId, bool ARemoved) override
    {
        Heard << (ARemoved ? QStringLiteral("-out:") : QStringLiteral("+out:")) + AOtherId;
    }

    // Entries stay in the order of the calls, so a test can check the sequence and not just the
    // set.
    QStringList Heard;
};

// Builds the data first and then an element around it, so that the element reports to the spy
// instead of to data made by the register. The spy is given the user task's number directly, and
// no new kind is registered.
TOrviBPMNBase *AddSpy(TDrawing &ADrawing, TSpyData *&ASpy, const QString &AName)
{
    const TspRef<IOrviBPMNData> data = OrviBPMNDataClass<TSpyData>().Create(bpmntest::UserTask);
    // A plain pointer that owns nothing: the local reference ends with this function, so the spy
    // can be read only as long as the element holds its data.
    ASpy = dynamic_cast<TSpyData *>(data.get());
    auto *element = dynamic_cast<TOrviBPMNBase *>(
        TOrviBPMNShapeRegister::BPMNRegister().CreateBPMN(ADrawing.Root(), data).get());
    // The name serves as the BPMN id, which keeps the recorded entries short, as in +out:b.
    element->SetName(AName);
    return element;
}

void ExpectNear(TOrviPoint AActual, TOrviPoint AExpected)
{
    // Anchors on a circle come from square roots in float, so exact equality would be too strict.
    EXPECT_NEAR(AActual.X, AExpected.X, 1e-3);
    EXPECT_NEAR(AActual.Y, AExpected.Y, 1e-3);
}

} // namespace

// ---- geometry

TEST(OrviBPMNShapes, anchors_lie_on_the_outline_of_each_kind)
{
    TDrawing drawing;
    TOrviBPMNBase *task = drawing.Add(bpmntest::UserTask, 0, 0);
    TOrviBPMNBase *gateway = drawing.Add(bpmntest::Gateway, 0, 0);
    TOrviBPMNBase *event = drawing.Add(bpmntest::StartEvent, 0, 0);
    TOrviBPMNBase *note = drawing.Add(bpmntest::Annotation, 0, 0);
    // The diagonal offset on the event's circle of radius 20, about 14.14; anchor 5 is therefore
    // near (34.14, 5.86).
    const float d = 20 * std::sqrt(0.5f);
    struct TCase
    {
        TOrviBPMNBase *Element;
        int Index;
        TOrviPoint Anchor;
    };
    // Index 0 is the centre, then come left, top, right and bottom. From 5 on the order depends on
    // the kind: task and gateway start at the top left and go clockwise, the event starts at the
    // top right. The gateway's diagonal anchors are the middles of its sloping edges, 45 / 4 =
    // 11.25 from the side. Index 9 of the task is past its nine anchors and falls back to the
    // centre. The annotation has three anchors, all on its left edge, so index 3 is past the end
    // there.
    const TCase cases[] = {
        {task, 0, {45, 35}},      {task, 1, {0, 35}},         {task, 2, {45, 0}},         {task, 3, {90, 35}},
        {task, 4, {45, 70}},      {task, 5, {0, 0}},          {task, 6, {90, 0}},         {task, 7, {90, 70}},
        {task, 8, {0, 70}},       {task, 9, {45, 35}},        {gateway, 5, {11.25f, 11.25f}},
        {gateway, 6, {33.75f, 11.25f}},                       {gateway, 7, {33.75f, 33.75f}},
        {gateway, 8, {11.25f, 33.75f}},                       {event, 5, {20 + d, 20 - d}},
        {event, 6, {20 + d, 20 + d}},                         {event, 7, {20 - d, 20 + d}},
        {event, 8, {20 - d, 20 - d}},                         {note, 0, {0, 35}},
        {note, 1, {0, 0}},        {note, 2, {0, 70}},         {note, 3, {12.5f, 35}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Element->GetBPMNId().toStdString() + " " + std::to_string(c.Index));
        ExpectNear(c.Element->GetFlowAnchor(c.Index), c.Anchor);
    }
    EXPECT_EQ(task->GetFlowAnchorCount(), 9);
    EXPECT_EQ(note->GetFlowAnchorCount(), 3);
    EXPECT_EQ(event->GetAnchorBounds(), (TOrviBounds{0, 0, 40, 40}));
    // A strip one unit wide, because lines attach to the annotation's left edge and not around its
    // box.
    EXPECT_EQ(note->GetAnchorBounds(), (TOrviBounds{0, 0, 1, 70}));
}

TEST(OrviBPMNShapes, a_point_near_an_anchor_snaps_to_it_and_only_anchors_may_be_asked)
{
    TDrawing drawing;
    TOrviBPMNBase *event = drawing.Add(bpmntest::StartEvent, 100, 100);
    const TOrviPoint anchor = event->GetFlowAnchor(5);
    const TOrviPoint scene = event->LocalToWorld(anchor);

    // Two units off in both directions; the call has to replace this scene point with the exact
    // local anchor.
    TOrviPoint near{scene.X - 2, scene.Y + 2};
    // Inside the circle, at (20, 25) in the event's coordinates, but not taken for an anchor. It
    // is refused when only anchors are asked for and accepted otherwise.
    TOrviPoint inside{120, 125};
    // The call writes into its argument, so the second question gets a copy of its own.
    TOrviPoint insideToo = inside;
    // One unit in from the corner of the 40 by 40 box, yet about 26.9 from the centre and so
    // outside the radius of 20. The outline decides, not the box.
    TOrviPoint corner{101, 101};

    EXPECT_TRUE(event->GetFlowAnchor(near, true));
    ExpectNear(near, anchor);
    EXPECT_FALSE(event->GetFlowAnchor(inside, true));
    EXPECT_TRUE(event->GetFlowAnchor(insideToo, false));
    EXPECT_EQ(insideToo, (TOrviPoint{20, 25}));
    EXPECT_FALSE(event->GetFlowAnchor(corner, false));
}

TEST(OrviBPMNShapes, an_annotation_catches_points_on_its_left_edge)
{
    TDrawing drawing;
    TOrviBPMNBase *note = drawing.Add(bpmntest::Annotation, 50, 50);
    // This is (20, 1) in the annotation's coordinates: well right of the edge, but still drawn to
    // the top left anchor at (0, 0).
    TOrviPoint beside{70, 51};

    EXPECT_TRUE(note->GetFlowAnchor(beside, true));

    EXPECT_EQ(beside, (TOrviPoint{0, 0}));
    // The line starts on the edge and is not cut anywhere else, whatever its direction: (0, 35)
    // moved by the element's position gives (50, 85).
    ExpectNear(note->GetShapeNodical({{0, 35}, {-100, 500}}), {50, 85});
}

TEST(OrviBPMNShapes, a_line_from_an_anchor_leaves_the_outline_towards_its_end)
{
    TDrawing drawing;
    TOrviBPMNBase *task = drawing.Add(bpmntest::UserTask, 0, 0);
    TOrviBPMNBase *event = drawing.Add(bpmntest::StartEvent, 0, 100);
    TOrviBPMNBase *gateway = drawing.Add(bpmntest::Gateway, 0, 200);

    ExpectNear(task->GetShapeNodical({{45, 35}, {245, 35}}), {90, 35});
    ExpectNear(task->GetShapeNodical({{45, 35}, {45, -300}}), {45, 0});
    // A line of no length has no direction; it leaves through the middle of the top, as a line
    // going straight up does.
    ExpectNear(task->GetShapeNodical({{45, 35}, {45, 35}}), {45, 0});
    // The exit at (20, 40) below the centre becomes (20, 140), since the event stands at y 100.
    ExpectNear(event->GetShapeNodical({{20, 20}, {20, 500}}), {20, 140});
    ExpectNear(gateway->GetShapeNodical({{22.5f, 22.5f}, {-100, 22.5f}}), {0, 222.5f});
}

// ---- sub-processes

TEST(OrviBPMNShapes, a_sub_process_swaps_its_size_as_it_expands_and_collapses)
{
    TDrawing drawing;
    auto *sub = drawing.Add<TOrviBPMNSubProcess>(bpmntest::SubProcess, 0, 0);
    std::vector<TOrviSize> sizes{{sub->GetWidth(), sub->GetHeight()}};

    // Opening a second time shows that the expanded size survives a collapse.
    for (const bool expanded : {true, false, true}) {
        sub->SetExpanded(expanded);
        sizes.push_back({sub->GetWidth(), sub->GetHeight()});
    }

    EXPECT_EQ(sizes, (std::vector<TOrviSize>{{90, 70}, {100, 80}, {90, 70}, {100, 80}}));
    EXPECT_TRUE(sub->IsContainer());
}

TEST(OrviBPMNShapes, the_contents_of_a_sub_process_are_hit_only_while_it_is_expanded)
{
    TDrawing drawing;
    auto *sub = drawing.Add<TOrviBPMNSubProcess>(bpmntest::SubProcess, 100, 100);
    sub->SetExpanded(true);
    // The inner task reaches from 20 to 110 across and from 20 to 90 down, more than the default
    // expanded size of 100 by 80 can hold.
    sub->SetSize(300, 200);
    TOrviBPMNBase *inner = drawing.Add(bpmntest::UserTask, 20, 20, sub);

    // The point is (50, 50) in the sub-process, which lies in the inner task and also within the
    // collapsed 90 by 70 box. The same point can thus be asked in both states, and only the answer
    // changes.
    EXPECT_EQ(drawing.Root()->FindByPos(nullptr, 150, 150).get(), static_cast<GxNewShapeIntfs::IShape *>(inner));
    sub->SetExpanded(false);
    EXPECT_EQ(drawing.Root()->FindByPos(nullptr, 150, 150).get(), static_cast<GxNewShapeIntfs::IShape *>(sub));
    sub->SetExpanded(true);
    EXPECT_EQ(drawing.Root()->FindByPos(nullptr, 150, 150).get(), static_cast<GxNewShapeIntfs::IShape *>(inner));
}

TEST(OrviBPMNShapes, a_design_press_reaches_the_contents_only_of_an_expanded_sub_process)
{
    TDrawing drawing(ssDesign);
    auto *sub = drawing.Add<TOrviBPMNSubProcess>(bpmntest::SubProcess, 0, 0);
    sub->SetExpanded(true);
    sub->SetSize(300, 200);
    TOrviBPMNBase *inner = drawing.Add(bpmntest::UserTask, 20, 20, sub);
    GxNewShapeIntfs::TJitToolRef tool;

    ASSERT_TRUE(drawing.Root()->GetToolAt(tool, 50, 50));
    EXPECT_EQ(tool->GetShapeObject(), inner);
    sub->SetExpanded(false);
    // Asks at the same point with the same tool variable; the press now has to go to the
    // sub-process, although the hidden task still lies there.
    ASSERT_TRUE(drawing.Root()->GetToolAt(tool, 50, 50));
    EXPECT_EQ(tool->GetShapeObject(), sub);
}

// ---- connection rules

TEST(OrviBPMNShapes, connection_rules_refuse_wrong_ends_repeats_and_containment)
{
    TDrawing drawing;
    TOrviBPMNBase *start = drawing.Add(bpmntest::StartEvent, 0, 0);
    TOrviBPMNBase *a = drawing.Add(bpmntest::UserTask, 100, 0);
    TOrviBPMNBase *b = drawing.Add(bpmntest::UserTask, 300, 0);
    TOrviBPMNBase *end = drawing.Add(bpmntest::EndEvent, 500, 0);
    auto *sub = drawing.Add<TOrviBPMNSubProcess>(bpmntest::SubProcess, 0, 300);
    TOrviBPMNBase *inner = drawing.Add(bpmntest::UserTask, 10, 10, sub);
    TOrviBPMNFlowBase *ab = drawing.Connect(a, b);
    TOrviBPMNFlowBase *startA = drawing.Connect(start, a);
    // A flow with both ends open, used to ask the questions below without attaching anything.
    TOrviBPMNFlowBase *fresh = CreateBPMNFlowByType(drawing.Root(), bpmntest::SequenceFlow);
    struct TCase
    {
        const char *Name;
        TOrviBPMNBase *Element;
        TOrviBPMNBase *Other;
        // Tells whether Element is to be the source. The case (b, a, false) therefore asks about a
        // flow from a to b, and (b, a, true) about one from b to a.
        bool IsStart;
        bool Allowed;
    };
    const TCase cases[] = {
        {"an end event as source", end, a, true, false},
        {"an end event as target", end, a, false, true},
        {"a start event as target", start, a, false, false},
        {"a start event as source", start, b, true, true},
        {"a start event towards a target it has", start, a, true, false},
        {"a second flow in the same direction", a, b, true, false},
        {"the same seen from the target", b, a, false, false},
        {"the opposite direction", b, a, true, true},
        {"an element to itself", a, a, true, false},
        {"a sub-process to its content", sub, inner, true, false},
        {"a content to its sub-process", inner, sub, true, false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.Element->IsCanFlow(fresh, c.Other, c.IsStart), c.Allowed);
    }
    // A flow is not counted as a repeat of itself: asking on behalf of the flow that already joins
    // the two is allowed, while a second flow between them is refused.
    EXPECT_TRUE(a->IsCanFlow(ab, b, true));
    EXPECT_TRUE(start->IsCanFlow(startA, a, true));
    EXPECT_FALSE(fresh->Connect(a, a));
    // The refused Connect must not leave the flow half attached, with just its source set.
    EXPECT_EQ(fresh->SourceRef(), nullptr);
}

// ---- flows seen from the elements

TEST(OrviBPMNShapes, attaching_and_detaching_a_flow_tells_the_data_of_both_ends)
{
    TDrawing drawing;
    TSpyData *spyA = nullptr, *spyB = nullptr;
    TOrviBPMNBase *a = AddSpy(drawing, spyA, QStringLiteral("a"));
    TOrviBPMNBase *b = AddSpy(drawing, spyB, QStringLiteral("b"));
    b->MoveTo(200, 0);

    // Setting the source tells a about a flow with no other end. Setting the target then tells a
    // the id b, and tells b the id a.
    TOrviBPMNFlowBase *flow = drawing.Connect(a, b);
    // The source goes first, and both elements hear of it with the other's id. When the target
    // follows, there is no source left, so b gets a second entry with an empty id.
    flow->Delete();

    // Each end is attached in turn, so the first hears of the flow before the second end is set.
    EXPECT_EQ(spyA->Heard, QStringLiteral("+out: +out:b -out:b").split(u' '));
    EXPECT_EQ(spyB->Heard, QStringLiteral("+in:a -in:a -in:").split(u' '));
}

TEST(OrviBPMNShapes, the_walks_visit_the_flows_last_attached_first)
{
    TDrawing drawing;
    TOrviBPMNBase *hub = drawing.Add(bpmntest::UserTask, 200, 200);
    TOrviBPMNBase *in1 = drawing.Add(bpmntest::UserTask, 0, 0);
    TOrviBPMNBase *out1 = drawing.Add(bpmntest::UserTask, 400, 0);
    TOrviBPMNBase *in2 = drawing.Add(bpmntest::UserTask, 0, 400);
    // The outgoing flow is attached between the two incoming ones, so the walks have to filter by
    // direction as well as reverse the order.
    drawing.Connect(in1, hub);
    drawing.Connect(hub, out1);
    drawing.Connect(in2, hub);
    QStringList before, after;

    hub->EnumBeforBPMN(nullptr, [&](void *, IOrviBPMNShape *AShape) { before << AShape->GetBPMNId(); });
    hub->EnumAfterBPMN(nullptr, [&](void *, IOrviBPMNShape *AShape) { after << AShape->GetBPMNId(); });

    EXPECT_EQ(before, QStringList({in2->GetBPMNId(), in1->GetBPMNId()}));
    EXPECT_EQ(after, QStringList({out1->GetBPMNId()}));
}

TEST(TOrviBPMNElementSelection, deselecting_an_element_repaints_its_palette_too)
{
    TDrawing drawing(ssDesign);
    TOrviBPMNBase *task = drawing.Add(bpmntest::UserTask, 100, 100);
    ASSERT_TRUE(task);
    task->SetSelected(true);
    // Adding and selecting have already marked areas for repainting; without clearing them, those
    // could satisfy the check below.
    drawing.Doc.ViewPort.Invalidated.clear();

    task->SetSelected(false);

    // Tracks the rightmost repainted edge. With the task 90 wide it has to reach 100 + 90 + 3 + 54
    // = 247; repainting just the element would stop near 190.
    float right = 0;
    for (const TOrviRect &rect : drawing.Doc.ViewPort.Invalidated)
        right = std::max(right, rect.Right);
    // The palette's three columns of 18 stand 3 right of the element.
    EXPECT_GE(right, 100 + task->GetWidth() + 3 + 3 * 18) << "the palette stays drawn";
}
