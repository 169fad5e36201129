// The BPMN 2.0 XML form of a drawing: what the writer writes, what the
// reader draws, what a round trip keeps of documents from elsewhere, and
// how untrusted input is met. Every written document is checked by xmllint.

#include "OrviBPMNActivity.h"
#include "OrviBPMNXML.h"
#include "OrviException.h"

#include "BpmnTestKit.h"
#include "BpmnXmlKit.h"

#include <QtCore/QFile>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using bpmntest::TDrawing;

namespace {

// Names come in document order with their prefixes, so comparing the result with a list checks the
// order as well as the presence. A null node gives an empty list, so a missing element fails such
// a comparison instead of crashing.
std::vector<std::string> AttributeNames(pugi::xml_node ANode)
{
    std::vector<std::string> names;
    for (pugi::xml_attribute attribute : ANode.attributes())
        names.emplace_back(attribute.name());
    return names;
}

// Takes direct children only, in document order. Text inside the element counts as a child with an
// empty name, so stray text would show up in the comparison too.
std::vector<std::string> ChildNames(pugi::xml_node ANode)
{
    std::vector<std::string> names;
    for (pugi::xml_node child : ANode.children())
        names.emplace_back(child.name());
    return names;
}

// The parent shapes of AShape up to the drawing's root.
int NestingOf(GxNewShapeIntfs::IShape *AShape, GxNewShapeIntfs::IShape *ARoot)
{
    // ARoot is not counted: a shape placed directly on the root gives 0, and one inside a single
    // sub process gives 1. A null parent also ends the walk, so a shape that is not under ARoot
    // cannot loop past the top.
    int depth = 0;
    for (GxNewShapeIntfs::TShapeRef parent = AShape->GetParent(); parent && parent.get() != ARoot;
         parent = parent->GetParent())
        ++depth;
    return depth;
}

// Gives each test its own empty drawing with a converter bound to it. Tests either build shapes
// and call Save, or call SetAsXML and look the shapes up with Find. The names set in the
// constructor let reading tests tell values taken from a document from values left alone.
class OrviBPMNXMLTest : public ::testing::Test
{
protected:
    OrviBPMNXMLTest() : Xml(Drawing.Root())
    {
        Xml.SetProjectName("test");
        Xml.SetProcessId("process1");
        Xml.SetProcessName("流程");
    }

    // The drawing's document, checked by xmllint, and parsed.
    pugi::xml_node Save()
    {
        // The xmllint check comes before the parse because pugixml is lenient: it does not object
        // to an undeclared namespace prefix, for example, so a successful parse alone would not
        // prove the output well formed.
        Text = Xml.AsXML();
        bpmntest::ExpectXmllintAccepts(Text);
        // load_buffer works on its own copy of the bytes and discards the tree parsed before. The
        // returned node, and every node reached from it, is only a handle into Written, so nodes
        // from an earlier Save must not be used after another one.
        Written.load_buffer(Text.constData(), size_t(Text.size()));
        return Written.document_element();
    }

    // Gives null both when no shape has the name and when the shape is not a T. Tests that go on
    // to use the pointer assert it first. It is a raw pointer, so it must not be kept across a
    // SetAsXML, which replaces the shapes.
    template <class T = TOrviBPMNBase>
    T *Find(const QString &AId)
    {
        return dynamic_cast<T *>(Drawing.Root()->FindByName(AId).get());
    }

    // Drawing has to stay declared before Xml: members are constructed in declaration order, and
    // Xml is built from Drawing.Root(). Destruction runs the other way, so the converter goes
    // before the drawing it points to.
    TDrawing Drawing;
    TOrviBPMNXML Xml;
    QByteArray Text;
    pugi::xml_document Written;
};

// A document of the process's children and the plane's children.
QByteArray Document(const QByteArray &AProcess, const QByteArray &APlane, const QByteArray &ARootAttributes = {})
{
    // The process is always "p" with the name "n", and the plane refers to it. The prefixes
    // bpmndi, omgdc and omgdi are bound here, so fragments passed in can use them freely; an
    // extension prefix has to be declared through ARootAttributes, which lands inside the
    // definitions tag.
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<definitions xmlns=\"http://www.omg.org/spec/BPMN/20100524/MODEL\" "
                      "xmlns:bpmndi=\"http://www.omg.org/spec/BPMN/20100524/DI\" "
                      "xmlns:omgdc=\"http://www.omg.org/spec/DD/20100524/DC\" "
                      "xmlns:omgdi=\"http://www.omg.org/spec/DD/20100524/DI\" ") +
           ARootAttributes + QByteArray("><process id=\"p\" name=\"n\">") + AProcess +
           "</process><bpmndi:BPMNDiagram id=\"d\"><bpmndi:BPMNPlane id=\"pl\" bpmnElement=\"p\">" + APlane +
           "</bpmndi:BPMNPlane></bpmndi:BPMNDiagram></definitions>";
}

QByteArray ShapeDI(const char *AId, int X, int Y, int W = 40, int H = 40)
{
    // The bounds belong to the element through bpmnElement, so AId must equal the id used in the
    // process fragment. The shape's own id gets a "di_" prefix to keep ids unique within the
    // document.
    return QByteArray("<bpmndi:BPMNShape id=\"di_") + AId + "\" bpmnElement=\"" + AId + "\"><omgdc:Bounds x=\"" +
           QByteArray::number(X) + "\" y=\"" + QByteArray::number(Y) + "\" width=\"" + QByteArray::number(W) +
           "\" height=\"" + QByteArray::number(H) + "\"/></bpmndi:BPMNShape>";
}

} // namespace

// ---- writing

TEST_F(OrviBPMNXMLTest, a_start_task_and_flow_write_the_root_process_and_diagram_as_the_engine_reads_them)
{
    TOrviBPMNBase *start = Drawing.Add(bpmntest::StartEvent, 10, 20);
    TOrviBPMNBase *task = Drawing.Add(bpmntest::UserTask, 100, 5);
    TOrviBPMNFlowBase *flow = Drawing.Connect(start, task);

    const pugi::xml_node root = Save();

    // Pins the layout byte for byte where it matters: one line feed after the declaration, two
    // spaces of indent for the process, and no carriage return on any platform.
    EXPECT_TRUE(Text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<definitions xmlns="));
    EXPECT_TRUE(Text.contains("\n  <process "));
    EXPECT_FALSE(Text.contains('\r'));
    // The whole list is compared, so an added, missing or reordered root attribute fails here.
    EXPECT_EQ(AttributeNames(root),
              (std::vector<std::string>{"xmlns", "xmlns:xsi", "xmlns:activiti", "xmlns:bpmndi", "xmlns:omgdc",
                                        "xmlns:omgdi", "typeLanguage", "expressionLanguage", "targetNamespace"}));
    EXPECT_STREQ(root.attribute("xmlns:activiti").value(), "http://activiti.org/bpmn");
    EXPECT_STREQ(root.attribute("targetNamespace").value(), "http://www.activiti.org/test");
    const pugi::xml_node process = root.child("process");
    EXPECT_STREQ(process.attribute("id").value(), "process1");
    EXPECT_STREQ(process.attribute("isExecutable").value(), "true");
    // The flow comes after both nodes it joins, and the plane further down follows the same
    // pattern with its shapes before its edge.
    EXPECT_EQ(ChildNames(process), (std::vector<std::string>{"startEvent", "userTask", "sequenceFlow"}));
    EXPECT_STREQ(process.child("sequenceFlow").attribute("sourceRef").value(), start->GetBPMNId().toUtf8().constData());
    const pugi::xml_node diagram = root.child("bpmndi:BPMNDiagram");
    EXPECT_STREQ(diagram.attribute("id").value(), "BPMNDiagram_process1");
    const pugi::xml_node plane = diagram.child("bpmndi:BPMNPlane");
    EXPECT_STREQ(plane.attribute("id").value(), "BPMNPlane_process1");
    EXPECT_STREQ(plane.attribute("bpmnElement").value(), "process1");
    EXPECT_EQ(ChildNames(plane),
              (std::vector<std::string>{"bpmndi:BPMNShape", "bpmndi:BPMNShape", "bpmndi:BPMNEdge"}));
    const pugi::xml_node startShape = plane.child("bpmndi:BPMNShape");
    EXPECT_EQ(std::string(startShape.attribute("id").value()), "BPMNShape_" + start->GetBPMNId().toStdString());
    EXPECT_EQ(std::string(plane.child("bpmndi:BPMNEdge").attribute("id").value()),
              "BPMNEdge_" + flow->GetBPMNId().toStdString());
    const pugi::xml_node bounds = startShape.child("omgdc:Bounds");
    // Coordinates are written with one decimal even when whole, so the start event placed at x 10
    // gives "10.0". The attribute order is fixed as well, height and width before x and y.
    EXPECT_EQ(AttributeNames(bounds), (std::vector<std::string>{"height", "width", "x", "y"}));
    EXPECT_STREQ(bounds.attribute("height").value(), "40.0");
    EXPECT_STREQ(bounds.attribute("x").value(), "10.0");
    EXPECT_EQ(AttributeNames(plane.child("bpmndi:BPMNEdge").child("omgdi:waypoint")),
              (std::vector<std::string>{"x", "y"}));
}

TEST_F(OrviBPMNXMLTest, an_annotation_and_its_association_are_written_after_every_flow_node_and_flow)
{
    // The note and its association are created before the end event and the second flow, so
    // writing in creation order would put them in the middle. The expected list shows that they
    // are moved behind everything else in the process.
    TOrviBPMNBase *task = Drawing.Add(bpmntest::UserTask, 100, 100);
    TOrviBPMNBase *note = Drawing.Add(bpmntest::Annotation, 100, 0);
    Drawing.Connect(note, task, bpmntest::Association);
    TOrviBPMNBase *end = Drawing.Add(bpmntest::EndEvent, 300, 100);
    Drawing.Connect(task, end);

    const pugi::xml_node process = Save().child("process");

    EXPECT_EQ(ChildNames(process), (std::vector<std::string>{"userTask", "endEvent", "sequenceFlow", "textAnnotation",
                                                             "association"}));
}

// ---- round trips

TEST_F(OrviBPMNXMLTest, a_boundary_timer_is_written_beside_its_task_and_reloads_under_it_at_the_same_place)
{
    TOrviBPMNBase *task = Drawing.Add(bpmntest::UserTask, 100, 100);
    TOrviBPMNBase *timer = Drawing.Add(bpmntest::BoundaryTimer, 70, 50, task);
    // World coordinates are taken because the timer's own position is relative to its task. The
    // file lists the two side by side, so the reader has to turn the place back into a relative
    // one, and only the world position can be compared across both drawings.
    const TOrviPoint place = timer->LocalToWorld(TOrviPoint{0, 0});

    const pugi::xml_node process = Save().child("process");

    const pugi::xml_node boundary = process.child("boundaryEvent");
    ASSERT_TRUE(boundary);
    EXPECT_EQ(std::string(boundary.attribute("attachedToRef").value()), task->GetBPMNId().toStdString());
    // Loading into a second drawing proves that the parent link comes from attachedToRef in the
    // text and not from shapes still present in the first drawing.
    TDrawing copy;
    TOrviBPMNXML(copy.Root()).SetAsXML(Text);
    auto *timerCopy = dynamic_cast<TOrviBPMNBase *>(copy.Root()->FindByName(timer->GetBPMNId()).get());
    ASSERT_TRUE(timerCopy);
    EXPECT_EQ(timerCopy->GetParent()->GetName(), task->GetBPMNId());
    const TOrviPoint placeCopy = timerCopy->LocalToWorld(TOrviPoint{0, 0});
    EXPECT_FLOAT_EQ(placeCopy.X, place.X);
    EXPECT_FLOAT_EQ(placeCopy.Y, place.Y);
}

TEST_F(OrviBPMNXMLTest, sub_process_contents_are_written_inside_it_and_load_back_inside_it)
{
    auto *sub = Drawing.Add<TOrviBPMNSubProcess>(bpmntest::SubProcess, 0, 0);
    sub->SetExpanded(true);
    TOrviBPMNBase *inner = Drawing.Add(bpmntest::UserTask, 10, 10, sub);

    const pugi::xml_node process = Save().child("process");

    // The exact child list of the sub process shows that the inner task is nested in the XML. The
    // reload below then checks that its parent is the sub process again and not the root.
    EXPECT_EQ(ChildNames(process.child("subProcess")), (std::vector<std::string>{"userTask"}));
    TDrawing copy;
    TOrviBPMNXML(copy.Root()).SetAsXML(Text);
    const GxNewShapeIntfs::TShapeRef innerCopy = copy.Root()->FindByName(inner->GetBPMNId());
    ASSERT_TRUE(innerCopy);
    EXPECT_EQ(innerCopy->GetParent()->GetName(), sub->GetBPMNId());
}

TEST_F(OrviBPMNXMLTest, a_flow_takes_exactly_the_waypoints_read_and_one_waypoint_gives_two_equal_points)
{
    struct TCase
    {
        const char *Waypoints;
        TOrviPolygon Points;
    };
    // The first case keeps four points as they are. The second doubles its single point, since a
    // line needs two ends. In the third, the waypoint with x "bad" is dropped whole, including its
    // readable y of 4, and the other two remain.
    const TCase cases[] = {
        {"<omgdi:waypoint x=\"1\" y=\"2\"/><omgdi:waypoint x=\"3\" y=\"4\"/><omgdi:waypoint x=\"5\" y=\"6\"/>"
         "<omgdi:waypoint x=\"7\" y=\"8\"/>",
         {{1, 2}, {3, 4}, {5, 6}, {7, 8}}},
        {"<omgdi:waypoint x=\"9\" y=\"10\"/>", {{9, 10}, {9, 10}}},
        {"<omgdi:waypoint x=\"1\" y=\"2\"/><omgdi:waypoint x=\"bad\" y=\"4\"/><omgdi:waypoint x=\"5\" y=\"6\"/>",
         {{1, 2}, {5, 6}}},
    };
    for (const TCase &test : cases) {
        SCOPED_TRACE(test.Waypoints);

        // The flow names no source or target, so no attached shape can influence its points. Each
        // round reuses the id "f", which works because SetAsXML replaces the previous content.
        Xml.SetAsXML(Document("<sequenceFlow id=\"f\"/>", QByteArray("<bpmndi:BPMNEdge id=\"e\" bpmnElement=\"f\">") +
                                                              test.Waypoints + "</bpmndi:BPMNEdge>"));

        auto *flow = Find<TOrviBPMNFlowBase>(QStringLiteral("f"));
        ASSERT_TRUE(flow);
        EXPECT_EQ(flow->Points(), test.Points);
    }
}

TEST_F(OrviBPMNXMLTest, a_document_made_here_reads_back_and_writes_the_same_bytes)
{
    TOrviBPMNBase *start = Drawing.Add(bpmntest::StartEvent, 10, 20);
    TOrviBPMNBase *task = Drawing.Add(bpmntest::UserTask, 100, 5);
    Drawing.Add(bpmntest::BoundaryTimer, 70, 50, task);
    // The extra bend at 60, 80 and the attached timer put the two position-sensitive parts into
    // the comparison: the waypoints of a flow and the offset of a child shape.
    Drawing.Connect(start, task)->AddPoint({60, 80});
    const QByteArray first = Xml.AsXML();

    // The text is read into the drawing that produced it. Equal bytes afterwards mean that ids,
    // order, coordinates and the process names all survived the replacement.
    Xml.SetAsXML(first);

    EXPECT_EQ(Xml.AsXML(), first);
}

// ---- reading

TEST_F(OrviBPMNXMLTest, the_target_namespace_gives_the_project_name_without_the_engine_prefix)
{
    const struct
    {
        const char *Namespace;
        const char *Project;
    } cases[] = {{"http://www.activiti.org/expense", "expense"}, {"urn:elsewhere", "urn:elsewhere"}};
    for (const auto &test : cases) {
        SCOPED_TRACE(test.Namespace);

        Xml.SetAsXML(Document("", "", QByteArray("targetNamespace=\"") + test.Namespace + '"'));

        EXPECT_EQ(Xml.ProjectName(), QByteArray(test.Project));
        // The fixture starts with "process1", so "p" can only have come from the document.
        EXPECT_EQ(Xml.ProcessId(), QByteArray("p"));
    }
}

TEST_F(OrviBPMNXMLTest, a_root_other_than_definitions_clears_the_drawing_and_keeps_the_names)
{
    Drawing.Add(bpmntest::UserTask, 0, 0);

    // This text is well formed, so it is no parse error and the drawing is emptied. The id "other"
    // must not be taken over, because it sits on the root and not on a process inside definitions.
    Xml.SetAsXML("<process id=\"other\"/>");

    EXPECT_EQ(Drawing.Root()->GetCount(), 0);
    EXPECT_EQ(Xml.ProcessId(), QByteArray("process1"));
    EXPECT_EQ(Xml.ProjectName(), QByteArray("test"));
}

TEST_F(OrviBPMNXMLTest, malformed_xml_raises_with_the_parser_description_and_leaves_the_drawing_alone)
{
    TOrviBPMNBase *task = Drawing.Add(bpmntest::UserTask, 0, 0);
    const QString id = task->GetBPMNId();

    const QString message =
        quilltest::RaisedMessage<EOrviException>([&] { Xml.SetAsXML("<definitions><process></definitions>"); });

    // The offset is counted in bytes from 0: the definitions tag takes 13 and the process tag 9,
    // so the closing tag starts at 22 and its mismatching name at 24.
    EXPECT_TRUE(message.contains(QStringLiteral("Start-end tags mismatch"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("位置 24"))) << message.toStdString();
    // The task is still found, which requires the parse to succeed before the old shapes are
    // removed. Clearing first would lose the user's drawing on a bad paste.
    EXPECT_TRUE(Find(id));
}

TEST_F(OrviBPMNXMLTest, an_empty_text_clears_the_drawing_without_error)
{
    Drawing.Add(bpmntest::UserTask, 0, 0);

    // Empty text stands for an empty drawing. This differs from malformed text, which raises and
    // keeps the old shapes.
    Xml.SetAsXML({});

    EXPECT_EQ(Drawing.Root()->GetCount(), 0);
}

TEST_F(OrviBPMNXMLTest, names_are_matched_by_namespace_under_any_prefix)
{
    // The prefixes m, d, c and e are bound to the same namespace addresses that are usually
    // written with none, bpmndi, omgdc and activiti. A reader comparing literal names such as
    // "bpmndi:BPMNShape" would find nothing here.
    Xml.SetAsXML(
        "<m:definitions xmlns:m=\"http://www.omg.org/spec/BPMN/20100524/MODEL\" "
        "xmlns:d=\"http://www.omg.org/spec/BPMN/20100524/DI\" xmlns:c=\"http://www.omg.org/spec/DD/20100524/DC\" "
        "xmlns:e=\"http://activiti.org/bpmn\"><m:process id=\"p\"><m:userTask id=\"t\" name=\"Do\">"
        "<m:extensionElements><e:taskListener event=\"complete\" class=\"my.Listener\"/></m:extensionElements>"
        "</m:userTask></m:process><d:BPMNDiagram id=\"d1\"><d:BPMNPlane id=\"p1\" bpmnElement=\"p\">"
        "<d:BPMNShape id=\"s\" bpmnElement=\"t\"><c:Bounds x=\"5\" y=\"6\" width=\"120\" height=\"80\"/>"
        "</d:BPMNShape></d:BPMNPlane></d:BPMNDiagram></m:definitions>");

    TOrviBPMNBase *task = Find(QStringLiteral("t"));
    ASSERT_TRUE(task);
    EXPECT_EQ(task->GetCaption(), QStringLiteral("Do"));
    // The width can only come from the Bounds element under the prefix c, and the class only from
    // the listener under the prefix e, so each of the four namespaces is covered.
    EXPECT_EQ(task->GetWidth(), 120);
    EXPECT_EQ(task->GetBPMNData()->GetPropertyValue(QStringLiteral("class")).ToText(),
              QStringLiteral("my.Listener"));
    // The foreign prefixes are not kept: saving goes back to the unprefixed BPMN names and bpmndi.
    const pugi::xml_node root = Save();
    EXPECT_STREQ(root.name(), "definitions");
    EXPECT_TRUE(root.child("process").child("userTask"));
    EXPECT_TRUE(root.child("bpmndi:BPMNDiagram").child("bpmndi:BPMNPlane").child("bpmndi:BPMNShape"));
}

TEST_F(OrviBPMNXMLTest, of_two_ids_that_differ_only_in_case_the_second_gets_a_generated_name)
{
    // Shape names are looked up without regard to case, so "Task" and "task" cannot both be names
    // in one drawing. The flow targets "task", the one that is renamed.
    Xml.SetAsXML(Document("<userTask id=\"Task\"/><userTask id=\"task\"/><startEvent id=\"s\"/>"
                          "<sequenceFlow id=\"f\" sourceRef=\"s\" targetRef=\"task\"/>",
                          ShapeDI("Task", 0, 0, 90, 70) + ShapeDI("task", 200, 0, 90, 70) + ShapeDI("s", 0, 200) +
                              "<bpmndi:BPMNEdge id=\"e\" bpmnElement=\"f\"/>"));

    // Three nodes and one flow: the clash must not cost an element. Children follow document
    // order, so index 1 is the second task.
    ASSERT_EQ(Drawing.Root()->GetCount(), 4);
    auto *second = dynamic_cast<TOrviBPMNBase *>(Drawing.Root()->GetChild(1).get());
    EXPECT_NE(second->GetBPMNId().compare(QStringLiteral("task"), Qt::CaseInsensitive), 0);
    // The reference has to be resolved by the id in the document. A lookup by shape name would
    // ignore case and attach the flow to the first task.
    EXPECT_EQ(Find<TOrviBPMNFlowBase>(QStringLiteral("f"))->TargetRef(), second);
}

// ---- what the drawing does not hold

TEST_F(OrviBPMNXMLTest, every_fixture_writes_back_every_element_and_attribute_name_it_had)
{
    for (const QString &name : bpmntest::FixtureNames()) {
        SCOPED_TRACE(name.toStdString());
        const QString path = bpmntest::FixtureDir() + name;

        // One converter loads all fixtures in turn, so whatever was kept from the previous
        // document must be gone after each load.
        Xml.LoadBPMNXML(path);
        Save();

        // Only names are compared with the source, since prefixes and layout may change on the
        // first save. From then on the form must be stable, so a second round trip is compared
        // byte for byte.
        bpmntest::ExpectNamesKept(path, Text);
        const QByteArray first = Text;
        Xml.SetAsXML(first);
        EXPECT_EQ(Xml.AsXML(), first);
    }
}

TEST_F(OrviBPMNXMLTest, a_foreign_document_keeps_its_lanes_messages_names_and_undrawn_elements)
{
    Xml.LoadBPMNXML(bpmntest::FixtureDir() + QStringLiteral("prefixed.bpmn"));

    EXPECT_TRUE(Find(QStringLiteral("approve")));
    // "archive" has no shape in the drawing, so the flow leading to it is drawn with a null
    // target. The text of that reference is still kept and written back further down.
    EXPECT_FALSE(Find(QStringLiteral("archive")));
    auto *toArchive = Find<TOrviBPMNFlowBase>(QStringLiteral("toArchive"));
    ASSERT_TRUE(toArchive);
    EXPECT_EQ(toArchive->TargetRef(), nullptr);
    EXPECT_EQ(toArchive->GetBPMNData()->GetPropertyValue(QStringLiteral("conditionExpression")).ToText(),
              QStringLiteral("${!approved}"));
    const pugi::xml_node root = Save();
    EXPECT_FALSE(Text.contains("<bpmn:"));
    EXPECT_STREQ(root.child("message").attribute("id").value(), "Message_approved");
    EXPECT_STREQ(root.attribute("exporter").value(), "bpmn-js");
    const pugi::xml_node process = root.child("process");
    // The order counts as well: documentation has to stay the first child of the process.
    EXPECT_EQ(ChildNames(process).front(), "documentation");
    EXPECT_TRUE(process.child("laneSet").child("lane"));
    EXPECT_STREQ(process.find_child_by_attribute("sequenceFlow", "id", "toArchive").attribute("targetRef").value(),
                 "archive");
    EXPECT_STREQ(process.find_child_by_attribute("sequenceFlow", "id", "toApprove").attribute("name").value(),
                 "submit");
    const pugi::xml_node task = process.child("task");
    EXPECT_STREQ(task.attribute("id").value(), "archive");
    const pugi::xml_node approve = process.child("userTask");
    EXPECT_STREQ(approve.attribute("activiti:assignee").value(), "${manager}");
    EXPECT_EQ(ChildNames(approve),
              (std::vector<std::string>{"documentation", "extensionElements", "incoming", "outgoing"}));
}

TEST_F(OrviBPMNXMLTest, carried_extensions_join_the_one_extension_element_after_the_listener)
{
    Xml.LoadBPMNXML(bpmntest::FixtureDir() + QStringLiteral("activiti.bpmn"));

    const pugi::xml_node task = Save().child("process").find_child_by_attribute("userTask", "id", "usertask1");

    EXPECT_STREQ(task.attribute("activiti:candidateGroups").value(), "staff");
    // A single extensionElements is expected although its content has two sources: the listener is
    // written from the task's own data, and the two form properties are carried along from the
    // file.
    EXPECT_EQ(ChildNames(task), (std::vector<std::string>{"extensionElements"}));
    EXPECT_EQ(ChildNames(task.child("extensionElements")),
              (std::vector<std::string>{"activiti:taskListener", "activiti:formProperty", "activiti:formProperty"}));
}

TEST_F(OrviBPMNXMLTest, references_to_deleted_elements_are_dropped)
{
    Xml.LoadBPMNXML(bpmntest::FixtureDir() + QStringLiteral("prefixed.bpmn"));
    // Deletion goes through the shape's object. References to these two ids may remain in the
    // carried content, such as the lane, and are checked only when saving.
    Find(QStringLiteral("approve"))->GetObject()->Delete();
    Find<TOrviBPMNFlowBase>(QStringLiteral("toEnd"))->GetObject()->Delete();

    const pugi::xml_node process = Save().child("process");

    EXPECT_FALSE(process.child("exclusiveGateway").attribute("default"));
    EXPECT_EQ(ChildNames(process.child("exclusiveGateway")), (std::vector<std::string>{"incoming", "outgoing"}));
    std::vector<std::string> refs;
    for (pugi::xml_node ref : process.child("laneSet").child("lane").children("flowNodeRef"))
        refs.emplace_back(ref.text().get());
    // "approve" is gone from the lane, but "archive" stays although it was never drawn. An id
    // therefore counts as present when its element is still written, not only when a shape exists.
    EXPECT_EQ(refs, (std::vector<std::string>{"start", "check", "archive", "end"}));
}

TEST_F(OrviBPMNXMLTest, carried_ids_are_not_given_to_new_elements)
{
    // The plane is empty, so neither task has a shape. Their ids are still taken, because both
    // elements are written back beside any new ones.
    Xml.SetAsXML(Document("<userTask id=\"usertask1\"/><userTask id=\"usertask2\"/>", ""));

    TOrviBPMNBase *task = Drawing.Add(bpmntest::UserTask, 0, 0);

    // Compared in folded case, since two ids that differ only in case would clash on the next
    // load.
    EXPECT_NE(task->GetBPMNId().toCaseFolded(), QStringLiteral("usertask1"));
    EXPECT_NE(task->GetBPMNId().toCaseFolded(), QStringLiteral("usertask2"));
    const pugi::xml_node process = Save().child("process");
    EXPECT_EQ(ChildNames(process), (std::vector<std::string>{"userTask", "userTask", "userTask"}));
}

// ---- files and untrusted input

TEST_F(OrviBPMNXMLTest, saving_to_a_file_replaces_it_and_loading_reads_it_back)
{
    Drawing.Add(bpmntest::UserTask, 0, 0)->SetCaption(QStringLiteral("审批"));
    // The old file is far longer than the new document. A save that overwrote without truncating
    // would leave a tail of x, which the byte comparison below would catch.
    const QString path = bpmntest::WriteTempFile(QStringLiteral("saved.bpmn"), QByteArray(100000, 'x'));

    Xml.SaveBPMNXML(path);
    TDrawing copy;
    TOrviBPMNXML(copy.Root()).LoadBPMNXML(copy.Root(), path);

    EXPECT_EQ(quilltest::ReadFileBytes(path), Xml.AsXML());
    ASSERT_EQ(copy.Root()->GetCount(), 1);
    EXPECT_EQ(copy.Root()->GetChild(0)->GetCaption(), QStringLiteral("审批"));
}

TEST_F(OrviBPMNXMLTest, a_doctype_with_an_external_entity_is_skipped_and_nothing_is_fetched)
{
    const QString secret = bpmntest::WriteTempFile(QStringLiteral("secret.txt"), "top secret");
    // mid(39) cuts the XML declaration and its line feed off the document, 38 characters plus 1.
    // The doctype needs to stand between the declaration and the root, so a new declaration is put
    // in front.
    const QByteArray document =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE definitions [<!ENTITY ext SYSTEM \"file://" + secret.toUtf8() +
        "\"><!ENTITY net SYSTEM \"http://127.0.0.1:9/x\">]>\n" +
        Document("<userTask id=\"t\" name=\"&ext;&net;\"/>", ShapeDI("t", 0, 0)).mid(39);

    Xml.SetAsXML(document);

    TOrviBPMNBase *task = Find(QStringLiteral("t"));
    ASSERT_TRUE(task);
    // The references stay in the caption as literal text. The file's content, or an empty caption,
    // would mean that the entities had been resolved or dropped.
    EXPECT_EQ(task->GetCaption(), QStringLiteral("&ext;&net;"));
}

TEST_F(OrviBPMNXMLTest, a_text_over_64_mib_is_refused_before_parsing)
{
    Drawing.Add(bpmntest::UserTask, 0, 0);
    QByteArray text = Document("", "");
    // The padding is plain white space after a valid document, so size is the only reason to
    // refuse it. The task still present afterwards shows that the refusal comes before the drawing
    // is cleared.
    text.append(QByteArray(65 * 1024 * 1024, ' '));

    const auto error = quilltest::Raised<EOrviException>([&] { Xml.SetAsXML(text); });

    EXPECT_TRUE(error);
    EXPECT_EQ(Drawing.Root()->GetCount(), 1);
}

TEST_F(OrviBPMNXMLTest, sub_processes_nested_deeper_than_64_are_carried_and_saved_unchanged)
{
    QByteArray process;
    QByteArray plane;
    // The opening tags are all written first and closed by the next loop, so sub1 contains sub2
    // and so on down to sub200. Each one also gets bounds, so depth alone decides which are drawn.
    for (int i = 1; i <= 200; ++i) {
        const QByteArray id = "sub" + QByteArray::number(i);
        process += "<subProcess id=\"" + id + "\">";
        plane += ShapeDI(id.constData(), i, i, 400, 300);
    }
    for (int i = 0; i < 200; ++i)
        process += "</subProcess>";

    Xml.SetAsXML(Document(process, plane));

    auto *deepest = Find(QStringLiteral("sub64"));
    ASSERT_TRUE(deepest);
    // sub1 lies on the root, so sub64 has the parents sub63 to sub1, which makes 63. sub65 is the
    // first one left undrawn.
    EXPECT_EQ(NestingOf(deepest, Drawing.Root()), 63);
    EXPECT_FALSE(Find(QStringLiteral("sub65")));
    pugi::xml_node node = Save().child("process");
    // Descends one level per step, so the carried part from sub65 on must be nested exactly where
    // it was, not just be present somewhere.
    for (int i = 1; i <= 200; ++i) {
        node = node.child("subProcess");
        ASSERT_EQ(std::string(node.attribute("id").value()), "sub" + std::to_string(i));
    }
    // The diagram has to keep all 200 shapes as well, including the 136 that belong to undrawn sub
    // processes.
    EXPECT_EQ(std::distance(Written.document_element().child("bpmndi:BPMNDiagram").child("bpmndi:BPMNPlane")
                                .children()
                                .begin(),
                            Written.document_element().child("bpmndi:BPMNDiagram").child("bpmndi:BPMNPlane")
                                .children()
                                .end()),
              200);
}
