// The designer's BPMN tools on a design-status draw panel: the element
// controllers' handles and palettes, making elements and flows from the
// palette, the flow controller's marks, and the element press tools'
// double clicks and menu.

#include "OrviBPMNActivity.h"
#include "OrviBPMNController.h"
#include "OrviBPMNFlow.h"
#include "OrviBPMNFlowTools.h"
#include "OrviBPMNTools.h"
#include "OrviShapeController.h"

#include "BpmnPanelKit.h"
#include "BpmnTestKit.h"

#include <QtWidgets/QMenu>

#include <gtest/gtest.h>

using bpmntest::TypeOf;
using GxNewShapeIntfs::TJitToolRef;

namespace {

using OrviBPMNToolsTest = bpmntest::BpmnPanel;

// The palette cell's centre (row, column) right of an element, in its coordinates.
TOrviPoint CellCentre(TOrviBPMNBase *AElement, int ARow, int AColumn)
{
    // Cells are 18 square and begin 3 right of the element. For a task 90 wide, row 2 and column 0
    // give 90 + 3 + 9 = 102 and 36 + 9 = 45.
    return {AElement->GetWidth() + 3 + float(AColumn) * 18 + 9, float(ARow) * 18 + 9};
}

// The kind of the palette tool at the cell; -1 for none.
int KindAt(TOrviBPMNController &AController, TOrviBPMNBase *AElement, int ARow, int AColumn)
{
    TJitToolRef tool;
    const TOrviPoint p = CellCentre(AElement, ARow, AColumn);
    AController.HitTest(tool, p.X, p.Y);
    // The cast gives null both when nothing was hit and when a tool of another type was, so either
    // case reads as -1.
    auto *icon = dynamic_cast<TOrviBPMNIconJitTool *>(tool.get());
    return icon ? icon->Type() : -1;
}

// The palette tool of that cell clicked at the scene point.
TJitToolRef ClickCell(TOrviBPMNController &AController, TOrviBPMNBase *AElement, int ARow, int AColumn,
                      TOrviPoint AAt)
{
    TJitToolRef tool;
    const TOrviPoint p = CellCentre(AElement, ARow, AColumn);
    // The hit test takes element coordinates, while the press below takes scene coordinates. The
    // two points are independent, so a test can choose a cell and let the click happen elsewhere.
    AController.HitTest(tool, p.X, p.Y);
    if (tool) {
        tool->LeftDown({}, AAt.X, AAt.Y);
        tool->LeftUp({}, AAt.X, AAt.Y);
    }
    // Returned so that the caller can ask it for the tool that continues the action; it is empty
    // if the cell had none.
    return tool;
}

QStringList MenuTexts(QMenu &AMenu)
{
    QStringList texts;
    // Separators become a dash, which lets one list comparison check the grouping together with
    // the texts.
    for (QAction *action : AMenu.actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

// A point on the collapsed marker of the sub-process, in its coordinates.
TOrviPoint MarkerPoint(TOrviBPMNSubProcess *ASub)
{
    // Goes up the vertical middle line from the bottom edge in steps of 1 and stops at the first
    // hit, the lowest point found on the marker.
    for (float y = ASub->GetHeight(); y > 0; --y)
        if (ASub->HitTestCollapsed(false, ASub->GetWidth() / 2, y))
            return {ASub->GetWidth() / 2, y};
    // Signals that no marker was found; the caller checks for a negative Y before using the point.
    return {-1, -1};
}

} // namespace

// ---- element controllers

TEST_F(OrviBPMNToolsTest, a_task_offers_eight_resize_handles_and_an_event_four)
{
    auto *task = Add(bpmntest::UserTask, 100, 100);
    auto *event = Add(bpmntest::ThrowEvent, 300, 100);
    const struct
    {
        TOrviBPMNBase *Element;
        int Handles;
    } cases[] = {{task, 8}, {event, 4}};
    for (const auto &test : cases) {
        SCOPED_TRACE(test.Handles);
        TOrviBPMNController controller(test.Element);
        const float w = test.Element->GetWidth();
        const float h = test.Element->GetHeight();
        int handles = 0;

        // The four corners and the four edge middles, where handles can stand. The test counts
        // them but does not say which four an event has.
        for (const TOrviPoint p : {TOrviPoint{0, 0}, {w / 2, 0}, {w, 0}, {0, h / 2}, {w, h / 2}, {0, h}, {w / 2, h},
                                   {w, h}}) {
            // A fresh tool for each point, so that a handle found earlier cannot be counted again.
            TJitToolRef tool;
            controller.HitTest(tool, p.X, p.Y);
            // The comparison yields 0 or 1, so adding it counts the hits.
            handles += dynamic_cast<TOrviDragControlAnchorJitTool *>(tool.get()) != nullptr;
        }

        EXPECT_EQ(handles, test.Handles);
    }
}

TEST_F(OrviBPMNToolsTest, the_palettes_offer_their_kinds_and_the_annotation_only_the_association)
{
    auto *task = Add(bpmntest::UserTask, 100, 100);
    auto *end = Add(bpmntest::EndEvent, 300, 100);
    auto *note = Add(bpmntest::Annotation, 300, 300);
    TOrviBPMNController taskController(task);
    TOrviBPMNEndEventController endController(end);
    TOrviBPMNAnnotationController noteController(note);

    // Elements fill rows 0 and 1, and the two flow kinds have rows 2 and 3 to themselves.
    EXPECT_EQ(KindAt(taskController, task, 0, 0), 2005);
    EXPECT_EQ(KindAt(taskController, task, 0, 1), 1101);
    EXPECT_EQ(KindAt(taskController, task, 0, 2), 1201);
    EXPECT_EQ(KindAt(taskController, task, 1, 0), 3002);
    EXPECT_EQ(KindAt(taskController, task, 1, 1), 4000);
    EXPECT_EQ(KindAt(taskController, task, 2, 0), 5001);
    EXPECT_EQ(KindAt(taskController, task, 3, 0), 5201);
    // Row 1 has just two kinds, so its third cell is empty and gives no tool.
    EXPECT_EQ(KindAt(taskController, task, 1, 2), -1);
    // The end event offers no 5001, which fits the connection rule that it cannot be the source of
    // a sequence flow.
    EXPECT_EQ(KindAt(endController, end, 0, 0), 4000);
    EXPECT_EQ(KindAt(endController, end, 1, 0), 5201);
    EXPECT_EQ(KindAt(endController, end, 0, 1), -1);
    EXPECT_EQ(KindAt(noteController, note, 0, 0), 5201);
    EXPECT_EQ(KindAt(noteController, note, 1, 0), -1);
    EXPECT_EQ(KindAt(noteController, note, 0, 1), -1);
}

TEST_F(OrviBPMNToolsTest, the_frame_makes_room_for_the_palette)
{
    auto *event = Add(bpmntest::ThrowEvent, 100, 100);
    TOrviBPMNController controller(event);

    const TOrviBounds frame = controller.GetFrameBounds();

    // The event is 40 wide, and 54 is the palette's three columns of 18.
    EXPECT_FLOAT_EQ(frame.Width, 40 + 8 + 54);
    // The height follows the palette and not the event, which is just 40 high: four rows of 18
    // already need 72.
    EXPECT_FLOAT_EQ(frame.Height, 73);
}

TEST_F(OrviBPMNToolsTest, a_press_inside_the_element_gives_its_move_tool)
{
    auto *task = Add(bpmntest::UserTask, 100, 100);
    TOrviBPMNController controller(task);
    TJitToolRef tool;

    // The middle of the task, away from the handles on its edge and from the palette on its right.
    controller.HitTest(tool, 45, 35);

    EXPECT_TRUE(dynamic_cast<TOrviBPMNDragMoveJitTool *>(tool.get()));
}

// ---- making from the palette

TEST_F(OrviBPMNToolsTest, a_new_task_lands_beside_above_or_on_the_task_as_the_view_leaves_room)
{
    for (const bpmntest::TPlacementCase &test : bpmntest::PlacementCases()) {
        SCOPED_TRACE(test.Name);
        // Resized before the task is added, because the view's room decides whether the new task
        // goes beside, above or onto the old one.
        ResizePanel(test.Panel);
        auto *task = Add(bpmntest::UserTask, test.Task.X, test.Task.Y);
        TOrviBPMNController controller(task);

        // The cell is clicked where it stands: hit in element coordinates, pressed at the same
        // spot in scene coordinates.
        ClickCell(controller, task, 0, 0, task->LocalToWorld(CellCentre(task, 0, 0)));

        ASSERT_EQ(task->Flows().size(), 1u);
        TOrviBPMNBase *next = task->Flows().front()->TargetRef();
        ASSERT_TRUE(next);
        EXPECT_EQ(TypeOf(next), bpmntest::UserTask);
        EXPECT_EQ(next->GetBasePoint(), test.Expected);
        EXPECT_EQ(next->GetZOrder() == task->GetZOrder() + 1, test.Raised);
    }
}

TEST_F(OrviBPMNToolsTest, the_annotation_cell_of_an_end_event_adds_an_annotation_by_an_association)
{
    auto *end = Add(bpmntest::EndEvent, 100, 100);
    TOrviBPMNEndEventController controller(end);

    // This cell holds kind 4000, the annotation. The click names no flow kind; the association
    // follows from what is being added.
    ClickCell(controller, end, 0, 0, end->LocalToWorld(CellCentre(end, 0, 0)));

    ASSERT_EQ(end->Flows().size(), 1u);
    EXPECT_EQ(TypeOf(end->Flows().front()), bpmntest::Association);
    EXPECT_EQ(TypeOf(end->Flows().front()->TargetRef()), bpmntest::Annotation);
}

TEST_F(OrviBPMNToolsTest, a_flow_from_the_palette_follows_the_pointer_and_a_right_click_before_a_bend_removes_it)
{
    auto *task = Add(bpmntest::UserTask, 100, 100);
    TOrviBPMNController controller(task);

    // The cell of the sequence flow, clicked at a scene point away from the palette so that the
    // flow's open end shows where the pointer was.
    const TJitToolRef tool = ClickCell(controller, task, 2, 0, {400, 300});

    ASSERT_EQ(task->Flows().size(), 1u);
    TOrviBPMNFlowBase *flow = task->Flows().front();
    EXPECT_EQ(flow->TargetRef(), nullptr);
    // Point 0 belongs to the source, so point 1 is the open end; it is stored in the flow's
    // coordinates and has to be converted for the comparison.
    EXPECT_EQ(flow->LocalToWorld(flow->GetPoint(1)), (TOrviPoint{400, 300}));
    // The palette tool ends with the click and hands over to a builder tool, which goes on drawing
    // the flow.
    const TJitToolRef builder = tool->GetContinueTool();
    ASSERT_TRUE(dynamic_cast<TOrviBPMNBuilderFlowJitTool *>(builder.get()));
    // No bend has been set yet, so the right click drops the whole flow. The variable flow must
    // not be used after this.
    builder->RightDown({}, 400, 300);
    builder->RightUp({}, 400, 300);
    EXPECT_TRUE(task->Flows().empty());
}

TEST_F(OrviBPMNToolsTest, palette_tools_are_the_same_tool_only_for_one_element_and_kind)
{
    auto *task = Add(bpmntest::UserTask, 100, 100);
    auto *other = Add(bpmntest::UserTask, 300, 100);
    // The tools compared are separate objects, so sameness has to come from the element and the
    // kind, not from the address.
    const TJitToolRef tool = spNew<TOrviBPMNIconJitTool>(task, 2005);

    EXPECT_TRUE(tool->IsSameTool(spNew<TOrviBPMNIconJitTool>(task, 2005).get()));
    EXPECT_FALSE(tool->IsSameTool(spNew<TOrviBPMNIconJitTool>(task, 3002).get()));
    EXPECT_FALSE(tool->IsSameTool(spNew<TOrviBPMNIconJitTool>(other, 2005).get()));
}

// ---- the flow controller

TEST_F(OrviBPMNToolsTest, the_flow_controller_marks_what_a_press_picks_and_a_hit_test_changes_nothing)
{
    TOrviBPMNFlowBase *flow =
        FProject->SequenceBPMNShape(Add(bpmntest::UserTask, 0, 0), Add(bpmntest::UserTask, 300, 0));
    // Adds a bend between the ends, which gives three points: the source at 0, the bend at 1 and
    // the target at 2.
    flow->AddPoint(flow->WorldToLocal(TOrviPoint{200, 200}));
    TOrviBPMNFlowController controller(flow);
    // Taken after the bend was added, since the index of the last point has moved from 1 to 2.
    const TOrviPoint end = flow->GetPoint(flow->PointCount() - 1);
    const TOrviPoint bend = flow->GetPoint(1);
    TJitToolRef tool;

    controller.HitTest(tool, end.X, end.Y);
    EXPECT_TRUE(dynamic_cast<TOrviBPMNFlowRefPointJitTool *>(tool.get()));
    EXPECT_EQ(flow->ActivatedPoint(), flow->PointCount() - 1);
    // Picking the bend clears the mark on the end. It also sets the -1 from which the next step
    // starts.
    controller.HitTest(tool, bend.X, bend.Y);
    EXPECT_EQ(flow->ActivatedPoint(), -1);
    // While this status is set, a hit test may report a tool but must not mark anything. The end
    // point would otherwise set the mark to 2, as it did above.
    FPanel->ShapeControl()->GraphicContext()->SetStatus(ssDesign | ssHitting);
    controller.HitTest(tool, end.X, end.Y);
    // Puts back the plain design status before the checks, so the panel does not stay in the
    // hitting state.
    FPanel->ShapeControl()->GraphicContext()->SetStatus(ssDesign);

    EXPECT_EQ(flow->ActivatedPoint(), -1);
    EXPECT_TRUE(dynamic_cast<TOrviBPMNFlowRefPointJitTool *>(tool.get()));
}

// ---- the press tools

TEST_F(OrviBPMNToolsTest, the_element_menu_lists_the_id_delete_copy_paste_and_the_layer_items)
{
    auto *task = Add(bpmntest::UserTask, 100, 100);
    TJitToolRef tool;
    task->CreatePressTool(tool);
    QMenu menu;

    tool->PopupMenu(&menu, nullptr);

    // The first entry is a heading that shows the id in brackets and is disabled. The ampersands
    // mark the shortcut letters and are part of the text that Qt returns.
    EXPECT_EQ(MenuTexts(menu), (QStringList{QStringLiteral("[%1]").arg(task->GetBPMNId()), QStringLiteral("-"),
                                            QStringLiteral("删除(&D)"), QStringLiteral("复制(&C)"),
                                            QStringLiteral("粘帖(&P)"), QStringLiteral("-"), QStringLiteral("置顶(&T)"),
                                            QStringLiteral("置底(&B)"), QStringLiteral("置前一层(&A)"),
                                            QStringLiteral("置后一层(&N)")}));
    EXPECT_FALSE(menu.actions().front()->isEnabled());
    // Opening the menu ends the press; the tool must not go on as a drag afterwards.
    EXPECT_TRUE(tool->GetCompleted());
}

TEST_F(OrviBPMNToolsTest, a_double_click_on_the_collapsed_marker_expands_and_elsewhere_edits_the_caption)
{
    auto *sub = Add<TOrviBPMNSubProcess>(bpmntest::SubProcess, 100, 100);
    sub->SetCaption(QStringLiteral("审批"));
    // Found while the sub-process is collapsed, since the marker is searched for within the
    // current size.
    const TOrviPoint marker = MarkerPoint(sub);
    ASSERT_GE(marker.Y, 0);
    QString edited;
    // Records the caption and supplies no control, so the test sees the request to edit without
    // opening a box.
    FPanel->OnControlInput = [&](TOrviDrawPanel *, GxNewShapeIntfs::IShape *, const QString &ACaption,
                                 QWidget *&) { edited = ACaption; };
    TJitToolRef tool;
    sub->CreatePressTool(tool);
    ASSERT_TRUE(dynamic_cast<TOrviBPMNDragMoveSubProcessJitTool *>(tool.get()));

    const TOrviPoint elsewhere = sub->LocalToWorld(TOrviPoint{10, 10});
    tool->LeftDoubleClick({}, elsewhere.X, elsewhere.Y);
    EXPECT_EQ(edited, QStringLiteral("审批"));
    EXPECT_FALSE(sub->Expanded());
    const TOrviPoint onMarker = sub->LocalToWorld(marker);
    tool->LeftDoubleClick({}, onMarker.X, onMarker.Y);
    EXPECT_TRUE(sub->Expanded());
    // The same spot that asked for the caption before now collapses the sub-process, because it is
    // expanded.
    tool->LeftDoubleClick({}, elsewhere.X, elsewhere.Y);
    EXPECT_FALSE(sub->Expanded());
}

TEST_F(OrviBPMNToolsTest, a_double_click_on_the_panel_edits_the_caption_in_a_box_over_the_element)
{
    auto *gateway = Add(bpmntest::Gateway, 100, 100);
    gateway->SetCaption(QStringLiteral("判断"));
    QString edited;
    FPanel->OnControlInput = [&](TOrviDrawPanel *, GxNewShapeIntfs::IShape *, const QString &ACaption,
                                 QWidget *&AControl) {
        edited = ACaption;
        // The handler supplies the edit control; the panel then places it over the element and
        // returns it from Input().
        AControl = new QWidget;
    };
    // Mouse events go to the viewport, where a scroll area receives them.
    QWidget *client = FPanel->viewport();

    QTest::mouseClick(client, Qt::LeftButton, {}, QPoint(120, 120));
    QTest::mouseDClick(client, Qt::LeftButton, {}, QPoint(120, 120));

    EXPECT_EQ(edited, QStringLiteral("判断"));
    ASSERT_TRUE(FPanel->Input());
    // The box is at least 100 wide and is centred on the element. The gateway is 45 wide, so the
    // box begins at 100 + (45 - 100) / 2 = 72.5, cut to 72.
    const float width = std::max(gateway->GetWidth(), 100.0f);
    EXPECT_EQ(FPanel->Input()->x(), int(100 + (gateway->GetWidth() - width) / 2));
    EXPECT_EQ(FPanel->Input()->width(), int(width));
}

TEST_F(OrviBPMNToolsTest, the_edited_text_becomes_the_caption)
{
    auto *task = Add(bpmntest::UserTask, 100, 100);
    TJitToolRef tool;
    task->CreatePressTool(tool);

    // Passes the text straight to the press tool, without an edit box; this is the step that turns
    // the entered text into the caption.
    tool->TextInput(QStringLiteral("复核"));

    EXPECT_EQ(task->GetCaption(), QStringLiteral("复核"));
}
