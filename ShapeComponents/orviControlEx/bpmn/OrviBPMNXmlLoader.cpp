/*
 * Builds the shapes of a drawing from a parsed BPMN document and then works out what the drawing
 * would lose on saving. Load indexes the plane's children by the id they refer to, and
 * LoadChildren walks the process and tries to make a shape for each element found in that index.
 * Connect runs over the collected FDrawn list only after that walk, when both ends of a flow can
 * be looked up. MakeCarry comes last because it writes the finished shapes back and compares the
 * result with the source nodes. The indexes are never cleared, so one loader serves one Load.
 */
#include "OrviBPMNXmlLoader_p.h"

#include "OrviBPMNActivity.h"
#include "OrviBPMNControl_p.h"
#include "OrviBPMNFlow.h"
#include "OrviBPMNRegister.h"
#include "OrviBPMNXML.h"
#include "OrviBPMNXmlCarry_p.h"
#include "OrviBPMNXmlSaver_p.h"

#include <QtCore/QLoggingCategory>

#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>

Q_LOGGING_CATEGORY(lcOrviBPMNXml, "quill.bpmn.xml")

namespace OrviBPMNXmlLoaderImpl {

using GxNewShapeIntfs::IShape;

QString FromUtf8(const pugi::char_t *AText)
{
    return QString::fromUtf8(AText);
}

// The attribute as a finite number; 0 when absent, nothing when it does
// not read as one.
std::optional<float> ReadNumber(pugi::xml_node ANode, const char *AName)
{
    const pugi::xml_attribute attribute = ANode.attribute(AName);
    if (!attribute)
        return 0.0f;
    std::string_view text = attribute.value();
    while (!text.empty() && std::strchr(" \t\r\n", text.front()))
        text.remove_prefix(1);
    while (!text.empty() && std::strchr(" \t\r\n", text.back()))
        text.remove_suffix(1);
    // std::from_chars takes neither leading blanks nor a plus sign, so both are removed first: "
    // +12.5 " reads as 12.5.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing characters, so "12px" is no number although 12 was parsed.
    // The finite check is made after narrowing: "nan" is refused, and so is 1e300, which fits a
    // double but not a float.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(float(value)))
        return std::nullopt;
    return float(value);
}

std::optional<TOrviPoint> ReadPoint(pugi::xml_node ANode)
{
    // An absent coordinate counts as 0, so a node with only x="5" gives (5, 0), while one
    // unreadable coordinate discards the whole point.
    const std::optional<float> x = ReadNumber(ANode, "x");
    const std::optional<float> y = ReadNumber(ANode, "y");
    if (!x || !y)
        return std::nullopt;
    return TOrviPoint{*x, *y};
}

// Depth first; pugixml's search is iterative.
pugi::xml_node FirstDescendant(pugi::xml_node ARoot, const char *AName)
{
    return ARoot.find_node([AName](pugi::xml_node ANode) { return std::strcmp(ANode.name(), AName) == 0; });
}

// The shape's origin in the drawing's coordinates, kept across a change of parent.
class TKeptPlace
{
public:
    // The world position is taken here, so the object must be made before anything can move the
    // shape to another parent. The old parent is kept only to compare its address.
    explicit TKeptPlace(IOrviBPMNShape *AShape)
        : FShape(AShape), FParent(AShape->GetParent().get()),
          FWorld(AShape->LocalToWorld(TOrviPoint{0, 0}))
    {
    }
    void Restore()
    {
        // With the parent unchanged nothing is moved, so a position the shape set for itself in
        // the meantime stays.
        const GxNewShapeIntfs::TShapeRef parent = FShape->GetParent();
        if (!parent || parent.get() == FParent)
            return;
        const TOrviPoint local = parent->WorldToLocal(FWorld);
        FShape->MoveTo(local.X, local.Y);
    }

private:
    IOrviBPMNShape *FShape;
    IShape *FParent;
    TOrviPoint FWorld;
};

} // namespace OrviBPMNXmlLoaderImpl

using namespace OrviBPMNXmlLoaderImpl;

TOrviBPMNXmlLoader::TOrviBPMNXmlLoader(TOrviBPMNXML &AOwner, IShape *ADrawing) : FOwner(AOwner), FDrawing(ADrawing) {}

TOrviBPMNXmlLoader::~TOrviBPMNXmlLoader() = default;

std::unique_ptr<TOrviBPMNCarry> TOrviBPMNXmlLoader::Load(pugi::xml_document &ADocument)
{
    FDocument = &ADocument;
    const pugi::xml_node root = ADocument.document_element();
    // The names are compared without a prefix, so a root still spelled "bpmn:definitions" would be
    // refused here; the names must be normalized before Load.
    if (std::strcmp(root.name(), "definitions") != 0)
        return nullptr;
    const pugi::xml_node diagram = FirstDescendant(root, "bpmndi:BPMNDiagram");
    const pugi::xml_node plane = diagram ? FirstDescendant(diagram, "bpmndi:BPMNPlane") : pugi::xml_node();
    // Only the first process in document order is drawn. Another one under the root is not skipped
    // by the root's diff in MakeCarry and is carried whole.
    const pugi::xml_node process = FirstDescendant(root, "process");
    // Both refusals come before the owner or the drawing is touched, so a null result leaves them
    // as they were.
    if (!plane || !process)
        return nullptr;
    FOwner.SetProcessId(process.attribute("id").value());
    FOwner.SetProcessName(process.attribute("name").value());
    QByteArray project = root.attribute("targetNamespace").value();
    // A namespace that does not start with the owner's prefix becomes the project name
    // unshortened.
    if (project.startsWith(FOwner.TargetNamespacePrefix()))
        project.remove(0, FOwner.TargetNamespacePrefix().size());
    FOwner.SetProjectName(project);
    IndexPlane(plane);
    LoadChildren(process, FDrawing, 1);
    // This needs its own pass: a flow may stand in the document before its source or target, and
    // FElementById is complete only now.
    for (const TDrawn &drawn : FDrawn)
        Connect(drawn);
    return MakeCarry(root, process, diagram, plane);
}

void TOrviBPMNXmlLoader::IndexPlane(pugi::xml_node APlane)
{
    for (pugi::xml_node child = APlane.first_child(); child; child = child.next_sibling())
        if (const pugi::xml_attribute ref = child.attribute("bpmnElement"))
            FDiagramById.try_emplace(ref.value(), child);
}

// Elements nested deeper than the drawn depth stay in the carry.
void TOrviBPMNXmlLoader::LoadChildren(pugi::xml_node AParentNode, IShape *AParentShape, int ADepth)
{
    // The children of the process are depth 1, and this limit also bounds the recursion, however
    // deep the document nests.
    if (ADepth > TOrviBPMNXML::MaxDrawnDepth)
        return;
    for (pugi::xml_node child = AParentNode.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element)
            continue;
        const int type = GetBPMNTypeByXMLNode(child);
        const auto diagram = FDiagramById.find(child.attribute("id").value());
        // An element passed over here never enters FDrawnNodes, so the diff of its parent can
        // carry it. Its children are not visited, even when they have a diagram element of their
        // own.
        if (type == -1 || !*child.attribute("id").value() || diagram == FDiagramById.end())
            continue;
        IOrviBPMNShape *shape = LoadElement(child, type, diagram->second, AParentShape);
        if (!shape)
            continue;
        FDrawn.push_back({child, diagram->second, shape});
        // Both nodes are marked so that the diffs of the enclosing process, container and plane
        // skip them; they get patches of their own.
        FDrawnNodes.insert(child.internal_object());
        FDrawnNodes.insert(diagram->second.internal_object());
        if (shape->IsContainer())
            LoadChildren(child, shape, ADepth + 1);
    }
}

// An id not yet taken (in any case) names the shape as it is made.
IOrviBPMNShape *TOrviBPMNXmlLoader::LoadElement(pugi::xml_node ANode, int AType, pugi::xml_node ADiagram,
                                                IShape *AParentShape)
{
    const QString id = FromUtf8(ANode.attribute("id").value());
    const QString folded = id.toCaseFolded();
    // "Task_1" and "task_1" fold to the same text, so the second of them is made without a pending
    // name.
    const bool free = !FFoldedIds.contains(folded);
    std::optional<OrviBPMNControl::TOrviBPMNPendingName> pending;
    // The pending name has to exist while the shape is being created, hence the optional that
    // outlives this if and is reset right after the creation calls.
    if (free)
        pending.emplace(FDrawing, id);
    IOrviBPMNShape *shape = nullptr;
    if (std::strcmp(ADiagram.name(), "bpmndi:BPMNEdge") == 0)
        shape = LoadFlow(AType, ADiagram, AParentShape);
    else if (std::strcmp(ADiagram.name(), "bpmndi:BPMNShape") == 0)
        shape = LoadShape(ANode, AType, ADiagram, AParentShape);
    pending.reset();
    if (!shape)
        return nullptr;
    // The name the shape really has is recorded, not the id, so a generated name also blocks a
    // later id that equals it.
    FFoldedIds.insert(shape->GetName().toCaseFolded());
    if (!free)
        qCWarning(lcOrviBPMNXml, "BPMN id \"%s\" is taken in another case; the element is named \"%s\"",
                  qUtf8Printable(id), qUtf8Printable(shape->GetName()));
    // The key is the id as the document spells it, even when the shape got another name, because
    // sourceRef and targetRef use the document's spelling.
    if (auto *element = dynamic_cast<TOrviBPMNBase *>(shape))
        FElementById.try_emplace(id, element);
    return shape;
}

// A new flow has two points and adds before the last: the waypoints go
// between them, then the outer two take the values of their neighbours,
// which are deleted, leaving exactly the waypoints (one leaves two equal
// points).
IOrviBPMNShape *TOrviBPMNXmlLoader::LoadFlow(int AType, pugi::xml_node AEdge, IShape *AParentShape)
{
    TOrviBPMNFlowBase *flow = CreateBPMNFlowByType(AParentShape, AType);
    if (!flow)
        return nullptr;
    // Waypoints are in the drawing's coordinates and go through world coordinates into the flow's
    // own. Unreadable ones are left out.
    for (pugi::xml_node waypoint = AEdge.child("omgdi:waypoint"); waypoint;
         waypoint = waypoint.next_sibling("omgdi:waypoint"))
        if (const std::optional<TOrviPoint> point = ReadPoint(waypoint))
            flow->AddPoint(flow->WorldToLocal(FDrawing->LocalToWorld(*point)));
    const int count = flow->GetPointCount();
    // With waypoints A, B, C the points are N0, A, B, C, N1. Copying the neighbours gives A, A, B,
    // C, C, and deleting index 3 and then index 1 leaves A, B, C. The higher index goes first
    // because deleting index 1 would shift it. Without a readable waypoint the count stays 2 and
    // the flow keeps its initial points.
    if (count > 2) {
        flow->SetPoint(0, flow->GetPoint(1));
        flow->SetPoint(count - 1, flow->GetPoint(count - 2));
        flow->DelPoint(count - 2);
        flow->DelPoint(1);
    }
    return flow;
}

// Events and gateways keep their size; a sub-process shown expanded is
// expanded before it takes its size.
IOrviBPMNShape *TOrviBPMNXmlLoader::LoadShape(pugi::xml_node ANode, int AType, pugi::xml_node AShapeNode,
                                              IShape *AParentShape)
{
    TOrviBPMNBase *element = CreateBPMNShapeByType(AParentShape, AType);
    if (!element)
        return nullptr;
    element->SetCaption(FromUtf8(ANode.attribute("name").value()));
    if (auto *subProcess = dynamic_cast<TOrviBPMNSubProcess *>(element);
        subProcess && AShapeNode.attribute("isExpanded").as_bool())
        subProcess->SetExpanded(true);
    const pugi::xml_node bounds = FirstDescendant(AShapeNode, "omgdc:Bounds");
    const std::optional<TOrviPoint> origin = bounds ? ReadPoint(bounds) : std::nullopt;
    const std::optional<float> width = bounds ? ReadNumber(bounds, "width") : std::nullopt;
    const std::optional<float> height = bounds ? ReadNumber(bounds, "height") : std::nullopt;
    // Size and place are applied together or not at all: one unreadable number leaves the element
    // as it was created.
    if (origin && width && height) {
        if (element->CanResizeWidth() || element->CanResizeHeight())
            element->SetSize(*width, *height);
        // Bounds are relative to the drawing even for nested elements, while MoveTo takes the
        // parent's coordinates. In an unscaled, unrotated sub-process at (100, 50), bounds at
        // (130, 70) become (30, 20).
        const TOrviPoint local = AParentShape->WorldToLocal(FDrawing->LocalToWorld(*origin));
        element->MoveTo(local.X, local.Y);
    }
    return element;
}

TOrviBPMNBase *TOrviBPMNXmlLoader::ElementOf(const pugi::char_t *AId) const
{
    // An id that is missing or was not drawn gives null, which Connect hands on as that end of the
    // flow.
    const auto it = FElementById.find(FromUtf8(AId));
    return it == FElementById.end() ? nullptr : it->second;
}

void TOrviBPMNXmlLoader::Connect(const TDrawn &ADrawn)
{
    if (auto *flow = dynamic_cast<TOrviBPMNFlowBase *>(ADrawn.Shape))
        flow->ConnectEnds(ElementOf(ADrawn.Node.attribute("sourceRef").value()),
                          ElementOf(ADrawn.Node.attribute("targetRef").value()));
    // Reading the settings may put the shape under another parent, so its place is noted before
    // and restored after.
    TKeptPlace place(ADrawn.Shape);
    ADrawn.Shape->LoadFromBPMNXML(FDocument, ADrawn.Node, ADrawn.Diagram);
    place.Restore();
}

bool TOrviBPMNXmlLoader::IsDrawn(pugi::xml_node ANode) const
{
    // xml_node is only a handle; the internal pointer identifies the node itself, as long as the
    // document keeps it.
    return FDrawnNodes.count(ANode.internal_object()) > 0;
}

// Each part as read against the same part as the writer writes it now.
std::unique_ptr<TOrviBPMNCarry> TOrviBPMNXmlLoader::MakeCarry(pugi::xml_node ARoot, pugi::xml_node AProcess,
                                                              pugi::xml_node ADiagram, pugi::xml_node APlane) const
{
    auto carry = std::make_unique<TOrviBPMNCarry>(FDrawing);
    pugi::xml_document written;
    const TOrviBPMNXmlSaver saver(FOwner, &written, FDrawing, nullptr);
    const pugi::xml_node scaffold = written.append_child("definitions");
    const pugi::xml_node process = saver.AddProcess(scaffold);
    const auto [diagram, plane] = saver.AddDiagram(scaffold);
    // The root is compared with a second element on which only SetRootAttributes runs, apart from
    // the scaffold that receives the process and the diagram.
    const pugi::xml_node root = written.append_child("definitions");
    saver.SetRootAttributes(root);
    const auto drawn = [this](pugi::xml_node ANode) { return IsDrawn(ANode); };
    // All patches share the carry's store, since they keep handles into it and the written
    // document is gone on return.
    pugi::xml_node store = carry->Store;
    carry->Root = TOrviBPMNXmlPatch::Diff(store, ARoot, root,
                                          [&](pugi::xml_node ANode) { return ANode == AProcess || ANode == ADiagram; });
    // This must precede the WriteElement loop. Once drawn elements stood in the written process,
    // an undrawn source task could be paired by name and position with a drawn one and would not
    // be carried whole.
    carry->Process = TOrviBPMNXmlPatch::Diff(store, AProcess, process, drawn);
    carry->Diagram = TOrviBPMNXmlPatch::Diff(store, ADiagram, diagram,
                                             [&](pugi::xml_node ANode) { return ANode == APlane; });
    carry->Plane = TOrviBPMNXmlPatch::Diff(store, APlane, plane, drawn);
    for (const TDrawn &item : FDrawn) {
        const auto [node, diagramNode] = saver.WriteElement(item.Shape, process, plane);
        const QString id = item.Shape->GetBPMNId();
        if (auto patch = TOrviBPMNXmlPatch::Diff(store, item.Node, node, drawn))
            carry->Elements.emplace(id, std::move(patch));
        if (auto patch = TOrviBPMNXmlPatch::Diff(store, item.Diagram, diagramNode))
            carry->DiagramElements.emplace(id, std::move(patch));
        // The id is listed even when both diffs came out empty, so DrawnIds covers every drawn
        // element and not just those with a patch.
        carry->DrawnIds.append(id);
    }
    carry->ReserveIds();
    return carry;
}
