// Elements and flows in the panel JSON, the clipboard, the property
// interface and their own part of the BPMN XML.

#include "OrviBPMNActivity.h"
#include "OrviBPMNEvent.h"

#include "BpmnTestKit.h"
#include "GxShapeClipboard.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

#include <gtest/gtest.h>

using bpmntest::Markup;
using bpmntest::TDrawing;
using bpmntest::TXml;
using plat::JsonPtr;
using plat::TJsonNode;

namespace {

// Goes through the written text, so the checks see what is saved and not the shape's own state.
JsonPtr JsonOf(GxNewShapeIntfs::IShape *AShape)
{
    return TJsonNode::Parse(AShape->GetAsJson());
}

// Finds a shape by its name, which for BPMN elements is their id. The result is null when the name
// is absent or the shape is of another type, and it stays valid only while something else holds
// the shape.
template <class T>
T *Only(TDrawing &ADrawing, const QString &AName)
{
    return dynamic_cast<T *>(ADrawing.Root()->FindByName(AName).get());
}

} // namespace

// ---- JSON

TEST(OrviBPMNPersist, a_task_writes_its_kind_size_icon_and_line_style)
{
    TDrawing drawing;
    TOrviBPMNBase *task = drawing.Add(bpmntest::UserTask, 10, 20);

    const JsonPtr json = JsonOf(task);

    EXPECT_EQ(json->GetString(QStringLiteral("className")), QStringLiteral("OrviBPMNTask"));
    EXPECT_EQ(json->GetInteger(QStringLiteral("bpmnType")), 2005);
    EXPECT_EQ(json->GetDouble(QStringLiteral("w")), 90);
    EXPECT_EQ(json->GetDouble(QStringLiteral("h")), 70);
    EXPECT_EQ(json->GetInteger(QStringLiteral("iconIndex")), 5);
    EXPECT_EQ(json->GetString(QStringLiteral("lineStyle")), QStringLiteral("ovDashSolid"));
    // bpmnData is a string that holds a JSON document of its own, so it is parsed a second time.
    EXPECT_EQ(TJsonNode::Parse(json->GetString(QStringLiteral("bpmnData")))->GetString(QStringLiteral("class")),
              QStringLiteral("listener.OrviWorkflowListener"));
}

TEST(OrviBPMNPersist, a_drawing_reads_back_with_its_kinds_settings_and_connected_flows)
{
    TDrawing drawing;
    auto *sub = drawing.Add<TOrviBPMNSubProcess>(bpmntest::SubProcess, 0, 200);
    sub->SetExpanded(true);
    // The task lies inside the sub-process and the gateway outside, so loading has to find the
    // flow's two ends at different levels of nesting.
    TOrviBPMNBase *task = drawing.Add(bpmntest::UserTask, 10, 10, sub);
    TOrviBPMNBase *gateway = drawing.Add(bpmntest::Gateway, 300, 0);
    gateway->SetLineStyle(ovDashDot);
    TOrviBPMNFlowBase *flow = drawing.Connect(task, gateway);
    flow->GetBPMNData()->SetPropertyValue(QStringLiteral("conditionExpression"), QStringLiteral("${go}"));
    flow->AddPoint({200, 100});
    const TOrviPolygon points = flow->Points();
    const QString text = drawing.Json();

    TDrawing copy;
    copy.LoadJson(text);

    auto *subCopy = Only<TOrviBPMNSubProcess>(copy, sub->GetBPMNId());
    auto *taskCopy = Only<TOrviBPMNBase>(copy, task->GetBPMNId());
    auto *gatewayCopy = Only<TOrviBPMNBase>(copy, gateway->GetBPMNId());
    auto *flowCopy = Only<TOrviBPMNFlowBase>(copy, flow->GetBPMNId());
    ASSERT_TRUE(subCopy && taskCopy && gatewayCopy && flowCopy);
    EXPECT_TRUE(subCopy->Expanded());
    EXPECT_EQ(taskCopy->GetParent().get(), static_cast<GxNewShapeIntfs::IShape *>(subCopy));
    EXPECT_EQ(gatewayCopy->LineStyle(), ovDashDot);
    EXPECT_EQ(gatewayCopy->GetBPMNData()->GetBPMNType(), 3002);
    // The ends must be shapes of the copy, found by id, and the gateway's flow list has to be
    // rebuilt as well. The text comparison at the end covers whatever else is written.
    EXPECT_EQ(flowCopy->SourceRef(), taskCopy);
    EXPECT_EQ(flowCopy->TargetRef(), gatewayCopy);
    // The saved points, bend included, must come back exactly and not be aimed anew.
    EXPECT_EQ(flowCopy->Points(), points);
    EXPECT_EQ(flowCopy->GetBPMNData()->GetPropertyValue(QStringLiteral("conditionExpression")),
              TOrviVariant(u"${go}"));
    EXPECT_EQ(flowCopy->LineEndCap(), lcArrow);
    EXPECT_EQ(gatewayCopy->Flows(), (std::vector<TOrviBPMNFlowBase *>{flowCopy}));
    EXPECT_EQ(copy.Json(), text);
}

TEST(OrviBPMNPersist, unknown_cap_and_dash_names_read_as_none_and_solid)
{
    struct TCase
    {
        QString LineEnd;
        TOrviBPMNLineCap Cap;
    };
    // Names are matched with their case, so LCARROW counts as unknown just like xyz and the empty
    // string. The line style "dotted" is unknown too and gives ovDashSolid.
    const TCase cases[] = {{QStringLiteral("lcArrow"), lcArrow},
                           {QStringLiteral("lcHollowArrow"), lcHollowArrow},
                           {QStringLiteral("xyz"), lcNone},
                           {QStringLiteral("LCARROW"), lcNone},
                           {QString(), lcNone}};
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.LineEnd.toStdString());
        TDrawing drawing;
        const QString text = QStringLiteral(R"({"className":"OrviBPMNSequenceFlow","bpmnType":5001,)"
                                            R"("lineStyle":"dotted","lineEnd":"%1","points":[]})")
                                 .arg(c.LineEnd);

        auto *flow = dynamic_cast<TOrviBPMNFlowBase *>(drawing.Doc.Load(text, drawing.Root()));

        ASSERT_NE(flow, nullptr);
        EXPECT_EQ(flow->LineEndCap(), c.Cap);
        EXPECT_EQ(flow->LineStyle(), ovDashSolid);
        EXPECT_EQ(flow->PointCount(), 2);
    }
}

TEST(OrviBPMNPersist, damaged_element_json_keeps_the_kinds_size_and_reads_without_data)
{
    TDrawing drawing;
    // Each text spoils different parts. 99999999999 is too large for a 32-bit integer and 1e300
    // for a float; other values have the wrong type, a negative width, or data whose event is an
    // array. None of this may reach the element, which keeps 90 x 70 and has no data.
    const QString texts[] = {
        QStringLiteral(R"({"className":"OrviBPMNTask","bpmnType":"x","w":-5,"h":"big"})"),
        QStringLiteral(R"({"className":"OrviBPMNTask","bpmnType":99999999999,"w":1e300,"iconIndex":"2"})"),
        QStringLiteral(R"({"className":"OrviBPMNTask","bpmnData":"{\"event\":[]}"})"),
    };
    for (const QString &text : texts) {
        SCOPED_TRACE(text.toStdString());

        auto *task = dynamic_cast<TOrviBPMNBase *>(drawing.Doc.Load(text, drawing.Root()));

        ASSERT_NE(task, nullptr);
        EXPECT_EQ(task->GetBPMNData().get(), nullptr);
        EXPECT_EQ(task->GetWidth(), 90);
        EXPECT_EQ(task->GetHeight(), 70);
        EXPECT_EQ(task->GetBPMNTagName(), QString());
        // An element without data still writes a type, and -1 stands for no kind.
        EXPECT_EQ(JsonOf(task)->GetInteger(QStringLiteral("bpmnType")), -1);
    }
}

TEST(OrviBPMNPersist, a_flow_whose_ends_are_not_in_the_drawing_stays_free)
{
    TDrawing drawing;
    // One end names an id that doesn't exist and the other names the flow itself, which can't be
    // its own end. Both must stay null, while the saved points are kept.
    drawing.LoadJson(QStringLiteral(
        R"({"f":{"className":"OrviBPMNSequenceFlow","bpmnType":5001,"sourceRef":"nobody","targetRef":"f",)"
        R"("points":[{"x":1,"y":2},{"x":30,"y":40}]}})"));

    auto *flow = Only<TOrviBPMNFlowBase>(drawing, QStringLiteral("f"));

    ASSERT_NE(flow, nullptr);
    EXPECT_EQ(flow->SourceRef(), nullptr);
    EXPECT_EQ(flow->TargetRef(), nullptr);
    EXPECT_EQ(flow->GetPoint(1), (TOrviPoint{30, 40}));
    // The name that found no element isn't written back.
    EXPECT_EQ(JsonOf(flow)->GetString(QStringLiteral("sourceRef")), QString());
}

TEST(OrviBPMNPersist, a_flow_copied_and_pasted_keeps_its_condition_and_its_ends)
{
    // The clipboard outlives a single test, so old content is dropped first; otherwise a failed
    // copy could pass by pasting something left there.
    QGuiApplication::clipboard()->clear();
    TDrawing drawing;
    TOrviBPMNBase *a = drawing.Add(bpmntest::UserTask, 0, 0);
    TOrviBPMNBase *b = drawing.Add(bpmntest::UserTask, 200, 0);
    TOrviBPMNFlowBase *flow = drawing.Connect(a, b);
    flow->GetBPMNData()->SetPropertyValue(QStringLiteral("conditionExpression"), QStringLiteral("${amount > 1}"));

    CopyShapeToClipboard(flow);
    const GxNewShapeIntfs::TShapeRef pasted = PasteShapeFromClipboard(drawing.Root());

    auto *copy = pasted ? dynamic_cast<TOrviBPMNFlowBase *>(pasted->GetObject()) : nullptr;
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, flow);
    EXPECT_EQ(copy->GetBPMNData()->GetPropertyValue(QStringLiteral("conditionExpression")),
              TOrviVariant(u"${amount > 1}"));
    // The paste goes into the same drawing, where the saved ids still lead to a and b, so the copy
    // joins them and b's list grows to two.
    EXPECT_EQ(copy->SourceRef(), a);
    EXPECT_EQ(copy->TargetRef(), b);
    EXPECT_EQ(b->Flows().size(), 2u);
}

// ---- properties

TEST(OrviBPMNPersist, the_width_property_resizes_an_activity_and_leaves_an_event_as_it_is)
{
    TDrawing drawing;
    TOrviBPMNBase *task = drawing.Add(bpmntest::UserTask, 10, 20);
    TOrviBPMNBase *event = drawing.Add(bpmntest::StartEvent, 0, 0);
    TOrviBPMNBase *gateway = drawing.Add(bpmntest::Gateway, 0, 0);

    // Only the activity takes the new size, and its height stays 70. The event and the gateway
    // ignore the value, whether given as a number or as text, and keep 40 x 40 and 45 x 45.
    task->SetPropertyValue(QStringLiteral("宽度"), 120);
    event->SetPropertyValue(QStringLiteral("宽度"), 120);
    gateway->SetPropertyValue(QStringLiteral("高度"), QStringLiteral("100"));

    EXPECT_EQ((TOrviSize{task->GetWidth(), task->GetHeight()}), (TOrviSize{120, 70}));
    EXPECT_EQ((TOrviSize{event->GetWidth(), event->GetHeight()}), (TOrviSize{40, 40}));
    EXPECT_EQ((TOrviSize{gateway->GetWidth(), gateway->GetHeight()}), (TOrviSize{45, 45}));
    EXPECT_EQ(task->GetPropertyValue(QStringLiteral("宽度")), TOrviVariant(120));
}

TEST(OrviBPMNPersist, the_named_properties_read_and_write_name_caption_place_and_layer)
{
    TDrawing drawing;
    TOrviBPMNBase *task = drawing.Add(bpmntest::UserTask, 10.5f, 20);

    // This property is the id; the caption is the one after it.
    task->SetPropertyValue(QStringLiteral("名称"), QStringLiteral("approve"));
    task->SetPropertyValue(QStringLiteral("描述"), QStringLiteral("审批"));
    task->SetPropertyValue(QStringLiteral("左距"), 40);
    task->SetPropertyValue(QStringLiteral("层"), 3);
    // Alignment can't be set this way: the write has no effect and the read gives null.
    task->SetPropertyValue(QStringLiteral("对齐"), 3);

    EXPECT_EQ(task->GetBPMNId(), QStringLiteral("approve"));
    EXPECT_EQ(task->GetCaption(), QStringLiteral("审批"));
    // Writing the left distance moves only x, from 10.5 to 40; y stays 20.
    EXPECT_EQ(task->GetBasePoint(), (TOrviPoint{40, 20}));
    EXPECT_EQ(task->GetZOrder(), 3);
    EXPECT_EQ(task->GetPropertyValue(QStringLiteral("顶距")), TOrviVariant(20.0));
    EXPECT_EQ(task->GetPropertyValue(QStringLiteral("高度")), TOrviVariant(70));
    EXPECT_TRUE(task->GetPropertyValue(QStringLiteral("对齐")).IsNull());
    EXPECT_EQ(task->Align(), alsCustom);
}

// ---- the elements' part of the XML

TEST(OrviBPMNPersist, a_boundary_event_names_the_activity_it_is_attached_to)
{
    TDrawing drawing;
    // As the first user task in its drawing it gets the id usertask1, which the XML below refers
    // to.
    TOrviBPMNBase *task = drawing.Add(bpmntest::UserTask, 100, 100);
    TOrviBPMNBase *timer = drawing.Add(bpmntest::BoundaryTimer, 0, 0);
    TXml read(R"(<boundaryEvent attachedToRef="usertask1" cancelActivity="true"><timerEventDefinition/></boundaryEvent>)");
    const auto written = bpmntest::NewElementDocument("boundaryEvent");

    // Saving before loading shows that the attribute is left out while the event has no activity.
    timer->SaveToBPMNXML(written.get(), written->document_element(), {});
    EXPECT_FALSE(written->document_element().attribute("attachedToRef"));
    timer->LoadFromBPMNXML(&read.Document(), read.Element(), {});

    EXPECT_EQ(timer->GetParent().get(), static_cast<GxNewShapeIntfs::IShape *>(task));
    // Moving the event back to the root shows that the activity's id is remembered apart from the
    // parent: it is still written although the task no longer contains the event.
    timer->SetParent(drawing.Root());
    const auto again = bpmntest::NewElementDocument("boundaryEvent");
    timer->SaveToBPMNXML(again.get(), again->document_element(), {});
    EXPECT_STREQ(again->document_element().attribute("attachedToRef").value(), "usertask1");
    EXPECT_STREQ(again->document_element().attribute("cancelActivity").value(), "true");
}

TEST(OrviBPMNPersist, an_annotation_keeps_its_caption_in_a_text_child)
{
    TDrawing drawing;
    TOrviBPMNBase *note = drawing.Add(bpmntest::Annotation, 0, 0);
    note->SetCaption(QStringLiteral("审批说明"));
    const auto written = bpmntest::NewElementDocument("textAnnotation");
    // The attribute is put there beforehand so that the comparison shows saving removes it: an
    // annotation's caption belongs in the text child alone.
    written->document_element().append_attribute("name") = "x";
    TXml read("<textAnnotation><text>读回</text></textAnnotation>");

    note->SaveToBPMNXML(written.get(), written->document_element(), {});
    // The element read here holds a different text from the one saved, so a caption left over from
    // SetCaption can't pass for a loaded one.
    note->LoadFromBPMNXML(&read.Document(), read.Element(), {});

    EXPECT_EQ(Markup(written->document_element()), "<textAnnotation><text>审批说明</text></textAnnotation>");
    EXPECT_EQ(note->GetCaption(), QStringLiteral("读回"));
}
