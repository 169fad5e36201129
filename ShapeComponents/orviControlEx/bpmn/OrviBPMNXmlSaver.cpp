/*
 * Walks a drawing's shape tree and appends a matching element for the BPMN shapes it meets, once
 * in the process tree and once in the diagram. Save drives it: root, process and plane come first,
 * then SaveChildren and SaveElement call each other down the tree. Process elements nest as the
 * shapes do, while diagram elements all go into the one plane, tied to their partners by id.
 * Carried content is merged on the way, and two passes over the finished tree end the work.
 */
#include "OrviBPMNXmlSaver_p.h"

#include "OrviBPMNActivity.h"
#include "OrviBPMNFlow.h"
#include "OrviBPMNXML.h"
#include "OrviBPMNXmlCarry_p.h"
#include "OrviBPMNXmlNames_p.h"

#include <QtCore/QByteArray>

namespace OrviBPMNXmlSaverImpl {

using GxNewShapeIntfs::IShape;
using namespace OrviBPMNXmlNames;

// pugixml takes char text as UTF-8. The array owns the bytes, so a caller passing constData() on
// must keep it alive until the call returns.
QByteArray Utf8(const QString &AText)
{
    return AText.toUtf8();
}

void SetAttribute(pugi::xml_node ANode, const char *AName, const char *AValue)
{
    pugi::xml_attribute attribute = ANode.attribute(AName);
    // Reusing an attribute that is already there keeps a second write from leaving two of the same
    // name on the node.
    if (!attribute)
        attribute = ANode.append_attribute(AName);
    attribute.set_value(AValue);
}

void SetAttribute(pugi::xml_node ANode, const char *AName, const QByteArray &AValue)
{
    SetAttribute(ANode, AName, AValue.constData());
}

void SetNumber(pugi::xml_node ANode, const char *AName, float AValue)
{
    // QByteArray::number ignores the process locale, so the decimal sign stays a point: 100
    // becomes "100.0" and 33.37 becomes "33.4".
    SetAttribute(ANode, AName, QByteArray::number(double(AValue), 'f', 1));
}

QByteArray JoinedId(const char *APrefix, const QByteArray &AId)
{
    // "BPMNShape" and "task1" give "BPMNShape_task1", so a diagram element's id differs from that
    // of the element it draws.
    return QByteArray(APrefix) + '_' + AId;
}

} // namespace OrviBPMNXmlSaverImpl

using namespace OrviBPMNXmlSaverImpl;

// A carry taken from another drawing is dropped here, so later code need only test FCarry for
// null. The pointers and the owner reference are kept as given and must stay valid while the saver
// is used.
TOrviBPMNXmlSaver::TOrviBPMNXmlSaver(const TOrviBPMNXML &AOwner, pugi::xml_document *ADocument, IShape *ADrawing,
                                     const TOrviBPMNCarry *ACarry)
    : FOwner(AOwner), FDocument(ADocument), FDrawing(ADrawing), FCarry(ACarry && ACarry->Drawing == ADrawing ? ACarry : nullptr)
{
}

void TOrviBPMNXmlSaver::Save(pugi::xml_node ARoot)
{
    SetRootAttributes(ARoot);
    const pugi::xml_node process = AddProcess(ARoot);
    const auto [diagram, plane] = AddDiagram(ARoot);
    SaveChildren(FDrawing, process, plane);
    // Shapes have had their own patches by now, inside SaveChildren; these four belong to the
    // frame around them. An entry may be null.
    if (FCarry) {
        for (const auto &[patch, node] : {std::pair{FCarry->Root.get(), ARoot}, std::pair{FCarry->Process.get(), process},
                                          std::pair{FCarry->Diagram.get(), diagram},
                                          std::pair{FCarry->Plane.get(), plane}})
            if (patch)
                patch->ApplyTo(node);
    }
    // Both passes need the complete tree. Run before the merge, they would miss children and
    // references that the carry brings in.
    SortSchemaOrder(ARoot);
    DropDanglingRefs(ARoot);
}

void TOrviBPMNXmlSaver::SetRootAttributes(pugi::xml_node ARoot) const
{
    SetAttribute(ARoot, "xmlns", ModelNamespace);
    SetAttribute(ARoot, "xmlns:xsi", XsiNamespace);
    SetAttribute(ARoot, "xmlns:activiti", FOwner.ExtensionNamespace());
    SetAttribute(ARoot, "xmlns:bpmndi", BpmnDiNamespace);
    SetAttribute(ARoot, "xmlns:omgdc", DcNamespace);
    SetAttribute(ARoot, "xmlns:omgdi", DiNamespace);
    SetAttribute(ARoot, "typeLanguage", SchemaNamespace);
    SetAttribute(ARoot, "expressionLanguage", XPathNamespace);
    // The project name follows the prefix directly, so a separator has to be part of the prefix.
    SetAttribute(ARoot, "targetNamespace", FOwner.TargetNamespacePrefix() + FOwner.ProjectName());
}

pugi::xml_node TOrviBPMNXmlSaver::AddProcess(pugi::xml_node ARoot) const
{
    pugi::xml_node process = ARoot.append_child("process");
    SetAttribute(process, "id", FOwner.ProcessId());
    SetAttribute(process, "name", FOwner.ProcessName());
    SetAttribute(process, "isExecutable", "true");
    return process;
}

std::pair<pugi::xml_node, pugi::xml_node> TOrviBPMNXmlSaver::AddDiagram(pugi::xml_node ARoot) const
{
    pugi::xml_node diagram = ARoot.append_child("bpmndi:BPMNDiagram");
    SetAttribute(diagram, "id", JoinedId("BPMNDiagram", FOwner.ProcessId()));
    pugi::xml_node plane = diagram.append_child("bpmndi:BPMNPlane");
    // The plane refers to the process by the same id that AddProcess writes; the two must stay
    // equal for the diagram to find its process.
    SetAttribute(plane, "bpmnElement", FOwner.ProcessId());
    SetAttribute(plane, "id", JoinedId("BPMNPlane", FOwner.ProcessId()));
    return {diagram, plane};
}

void TOrviBPMNXmlSaver::SaveChildren(IShape *AShape, pugi::xml_node AParentNode, pugi::xml_node APlane) const
{
    for (int i = 0; i < AShape->GetCount(); ++i) {
        const GxNewShapeIntfs::TShapeRef child = AShape->GetChild(i);
        auto *element = dynamic_cast<IOrviBPMNShape *>(child.get());
        // A child that is no BPMN shape, or has an empty tag name, is skipped together with
        // everything below it.
        if (element && !element->GetBPMNTagName().isEmpty())
            SaveElement(element, AParentNode, APlane);
    }
}

// A boundary event is written beside the activity it is attached to.
void TOrviBPMNXmlSaver::SaveElement(IOrviBPMNShape *AElement, pugi::xml_node AParentNode, pugi::xml_node APlane) const
{
    const TspRef<IOrviBPMNData> data = AElement->GetBPMNData();
    const GxNewShapeIntfs::TShapeRef parent = AElement->GetParent();
    const bool besideHost = data && data->IsBoundary() && dynamic_cast<IOrviBPMNShape *>(parent.get());
    // For an attached event AParentNode is the host's own element, because SaveChildren was called
    // with it. A timer on a user task in the process thus goes into the process, not into the
    // userTask. An event lying directly on the drawing has no BPMN parent and stays where it is.
    const pugi::xml_node xmlParent = besideHost ? AParentNode.parent() : AParentNode;
    const auto [node, diagramNode] = WriteElement(AElement, xmlParent, APlane);
    ApplyCarry(AElement, node, diagramNode);
    SaveChildren(AElement, node, APlane);
}

std::pair<pugi::xml_node, pugi::xml_node> TOrviBPMNXmlSaver::WriteElement(IOrviBPMNShape *AElement,
                                                                         pugi::xml_node AParent,
                                                                         pugi::xml_node APlane) const
{
    pugi::xml_node node = AParent.append_child(Utf8(AElement->GetBPMNTagName()).constData());
    const QByteArray id = Utf8(AElement->GetBPMNId());
    SetAttribute(node, "id", id);
    // This one test picks the diagram tag, the id prefix and the writer, so the three always
    // agree.
    const bool isFlow = dynamic_cast<IOrviBPMNFlow *>(AElement);
    pugi::xml_node diagramNode = APlane.append_child(isFlow ? "bpmndi:BPMNEdge" : "bpmndi:BPMNShape");
    SetAttribute(diagramNode, "bpmnElement", id);
    SetAttribute(diagramNode, "id", JoinedId(isFlow ? "BPMNEdge" : "BPMNShape", id));
    if (isFlow)
        WriteEdge(AElement, node, diagramNode);
    else
        WriteShape(AElement, node, diagramNode);
    // The element adds its own content last, when ids, references and geometry are already on both
    // nodes.
    AElement->SaveToBPMNXML(FDocument, node, diagramNode);
    return {node, diagramNode};
}

void TOrviBPMNXmlSaver::WriteEdge(IOrviBPMNShape *AFlow, pugi::xml_node AElementNode, pugi::xml_node AEdge) const
{
    // The cast is not checked: WriteElement calls this only for shapes that passed the same cast.
    auto *flow = dynamic_cast<IOrviBPMNFlow *>(AFlow);
    // An end that is not connected leaves its attribute out instead of writing an empty reference.
    if (const TspRef<IOrviBPMNShape> source = flow->GetSourceRef())
        SetAttribute(AElementNode, "sourceRef", Utf8(source->GetBPMNId()));
    if (const TspRef<IOrviBPMNShape> target = flow->GetTargetRef())
        SetAttribute(AElementNode, "targetRef", Utf8(target->GetBPMNId()));
    for (int i = 0; i < flow->GetPointCount(); ++i) {
        // Points are local to the flow, so they pass through world coordinates to reach those of
        // the drawing.
        const TOrviPoint point = FDrawing->WorldToLocal(flow->LocalToWorld(flow->GetPoint(i)));
        pugi::xml_node waypoint = AEdge.append_child("omgdi:waypoint");
        SetNumber(waypoint, "x", point.X);
        SetNumber(waypoint, "y", point.Y);
    }
}

void TOrviBPMNXmlSaver::WriteShape(IOrviBPMNShape *AElement, pugi::xml_node AElementNode,
                                   pugi::xml_node AShapeNode) const
{
    SetAttribute(AElementNode, "name", Utf8(AElement->GetCaption()));
    // Bounds are not relative to the parent shape: without scaling, a task at (20, 30) in a
    // sub-process at (100, 100) is written at 120.0, 130.0.
    const TOrviPoint origin = FDrawing->WorldToLocal(AElement->LocalToWorld(TOrviPoint{0, 0}));
    pugi::xml_node bounds = AShapeNode.append_child("omgdc:Bounds");
    SetNumber(bounds, "height", AElement->GetHeight());
    SetNumber(bounds, "width", AElement->GetWidth());
    SetNumber(bounds, "x", origin.X);
    SetNumber(bounds, "y", origin.Y);
}

// What the load did not draw of the element; a carried expansion flag
// tells the state the sub-process is in now.
void TOrviBPMNXmlSaver::ApplyCarry(IOrviBPMNShape *AElement, pugi::xml_node AElementNode,
                                   pugi::xml_node ADiagramNode) const
{
    if (!FCarry)
        return;
    const QString id = AElement->GetBPMNId();
    if (const auto it = FCarry->Elements.find(id); it != FCarry->Elements.end())
        it->second->ApplyTo(AElementNode);
    if (const auto it = FCarry->DiagramElements.find(id); it != FCarry->DiagramElements.end())
        it->second->ApplyTo(ADiagramNode);
    auto *subProcess = dynamic_cast<TOrviBPMNSubProcess *>(AElement);
    // The flag is only corrected where the diagram node already has one; it is never added here,
    // and other kinds keep the value they have.
    if (pugi::xml_attribute expanded = ADiagramNode.attribute("isExpanded"); subProcess && expanded)
        expanded.set_value(subProcess->Expanded() ? "true" : "false");
}
