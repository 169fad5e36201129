/*
 * Brings the names of a pugixml tree to fixed prefixes, sorts children by schema rank and removes
 * references to absent ids. NormalizeNames drives TNameRewriter over the tree, entering and
 * leaving a namespace scope around each element so that a prefix resolves as declared at that
 * point. The rank tables and reference names used by SortSchemaOrder and DropDanglingRefs are
 * spelled with the resulting prefixes, so those two expect normalized names. The three entry
 * points share no state and change the tree in place.
 */
#include "OrviBPMNXmlNames_p.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace OrviBPMNXmlNames {

namespace {

// The namespaces declared around the current element, innermost last.
class TNamespaceScope
{
public:
    void Enter(pugi::xml_node AElement)
    {
        // The mark is pushed even when the element declares nothing, so each Enter is matched by
        // exactly one Leave.
        FMarks.push_back(FBindings.size());
        for (pugi::xml_attribute attribute : AElement.attributes()) {
            const std::string_view name = attribute.name();
            if (name == "xmlns")
                FBindings.emplace_back(std::string(), attribute.value());
            else if (name.substr(0, 6) == "xmlns:")
                FBindings.emplace_back(std::string(name.substr(6)), attribute.value());
        }
    }
    void Leave()
    {
        // Cutting back to the mark drops just the bindings of the element being left and brings
        // shadowed outer ones back into effect.
        FBindings.resize(FMarks.back());
        FMarks.pop_back();
    }
    // Null when the prefix is not declared.
    const std::string *Lookup(std::string_view APrefix) const
    {
        // Searching from the back lets an inner declaration of a prefix hide an outer one. The
        // default namespace is stored under the empty prefix.
        for (auto it = FBindings.rbegin(); it != FBindings.rend(); ++it)
            if (it->first == APrefix)
                return &it->second;
        return nullptr;
    }

private:
    std::vector<std::pair<std::string, std::string>> FBindings;
    std::vector<std::size_t> FMarks;
};

class TNameRewriter
{
public:
    explicit TNameRewriter(const std::string &AExtension)
        : FPrefixes{{ModelNamespace, ""},   {BpmnDiNamespace, "bpmndi"}, {DcNamespace, "omgdc"},
                    {DiNamespace, "omgdi"}, {XsiNamespace, "xsi"},        {AExtension, "activiti"}}
    {
    }

    // Scope.Enter must already have run for this element, because declarations on an element apply
    // to its own name and attributes too.
    void Element(pugi::xml_node AElement)
    {
        if (const auto name = Rewritten(AElement.name(), true))
            AElement.set_name(name->c_str());
        for (pugi::xml_attribute attribute : AElement.attributes())
            if (const auto name = Rewritten(attribute.name(), false))
                attribute.set_name(name->c_str());
    }

    TNamespaceScope Scope;

private:
    // The name with the writer's prefix; nothing when it keeps its name.
    std::optional<std::string> Rewritten(std::string_view AName, bool AIsElement) const
    {
        const std::size_t colon = AName.find(':');
        // The default namespace covers elements only; an attribute without a prefix belongs to no
        // namespace and keeps its name.
        if (colon == std::string_view::npos && !AIsElement)
            return std::nullopt;
        const std::string_view prefix = colon == std::string_view::npos ? std::string_view() : AName.substr(0, colon);
        // Declarations themselves are left alone, so the old prefixes stay declared after the
        // names have moved to the new ones.
        if (prefix == "xmlns")
            return std::nullopt;
        const std::string *uri = Scope.Lookup(prefix);
        const auto known = uri ? FPrefixes.find(*uri) : FPrefixes.end();
        if (known == FPrefixes.end())
            return std::nullopt;
        const std::string_view local = colon == std::string_view::npos ? AName : AName.substr(colon + 1);
        // With "bpmn" bound to the model namespace, "bpmn:task" becomes "task"; with "di" bound to
        // the interchange namespace, "di:waypoint" becomes "omgdi:waypoint".
        std::string name = known->second.empty() ? std::string(local) : known->second + ':' + std::string(local);
        if (name == AName)
            return std::nullopt;
        return name;
    }

    std::unordered_map<std::string, std::string> FPrefixes;
};

pugi::xml_node FirstElementChild(pugi::xml_node ANode)
{
    for (pugi::xml_node child = ANode.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element)
            return child;
    return {};
}

pugi::xml_node NextElementSibling(pugi::xml_node ANode)
{
    for (pugi::xml_node sibling = ANode.next_sibling(); sibling; sibling = sibling.next_sibling())
        if (sibling.type() == pugi::node_element)
            return sibling;
    return {};
}

// ---- schema order

using TRankTable = std::unordered_map<std::string_view, int>;

// The model's content order: the base element's parts, a flow node's
// references, an activity's or event's data and definitions, the lanes,
// then flow elements (every name not listed), artifacts, and the parts that
// close an element.
const TRankTable &ModelRanks()
{
    // Lower ranks come first and names sharing a rank keep their document order. The keys are
    // views of string literals, so they stay valid for the life of the table.
    static const TRankTable ranks{
        {"documentation", 0},
        {"extensionElements", 1},
        {"auditing", 2},
        {"monitoring", 3},
        {"categoryValueRef", 4},
        {"incoming", 5},
        {"outgoing", 6},
        {"ioSpecification", 7},
        {"property", 8},
        {"dataInput", 9},
        {"dataOutput", 9},
        {"dataInputAssociation", 10},
        {"dataOutputAssociation", 10},
        {"inputSet", 11},
        {"outputSet", 11},
        {"resourceRole", 12},
        {"performer", 12},
        {"humanPerformer", 12},
        {"potentialOwner", 12},
        {"eventDefinitionRef", 12},
        {"standardLoopCharacteristics", 13},
        {"multiInstanceLoopCharacteristics", 13},
        {"laneSet", 14},
        {"textAnnotation", 16},
        {"association", 16},
        {"group", 16},
        {"text", 17},
        {"conditionExpression", 17},
        {"completionCondition", 17},
        {"rendering", 17},
    };
    return ranks;
}
// Fills the gap the table leaves between laneSet (14) and the artifacts (16), which is where an
// unlisted name such as "userTask" lands. Renumbering the table means moving this too.
constexpr int FlowElementRank = 15;

const TRankTable &RootRanks()
{
    static const TRankTable ranks{{"import", 0}, {"extension", 1}, {"bpmndi:BPMNDiagram", 3}, {"relationship", 4}};
    return ranks;
}
// The gap between "extension" (1) and the diagram (3), taken by every other child of the root,
// such as "process".
constexpr int RootElementRank = 2;

const TRankTable &DiagramRanks()
{
    static const TRankTable ranks{{"omgdi:extension", 0}, {"bpmndi:BPMNLabel", 2}, {"bpmndi:BPMNLabelStyle", 2}};
    return ranks;
}

bool EndsWith(std::string_view AText, std::string_view AEnd)
{
    return AText.size() >= AEnd.size() && AText.substr(AText.size() - AEnd.size()) == AEnd;
}

int ModelRank(std::string_view AName)
{
    const auto it = ModelRanks().find(AName);
    if (it != ModelRanks().end())
        return it->second;
    // The suffix test catches the whole family of definitions: "timerEventDefinition" gets 12,
    // beside eventDefinitionRef, without being listed.
    return EndsWith(AName, "EventDefinition") ? 12 : FlowElementRank;
}

// The parent selects the table, because one name can rank differently by place:
// "timerEventDefinition" is 12 inside an event but 2 directly under "definitions".
int RankIn(std::string_view AParent, std::string_view AChild)
{
    if (AParent == "definitions") {
        const auto it = RootRanks().find(AChild);
        return it == RootRanks().end() ? RootElementRank : it->second;
    }
    if (AParent.substr(0, 7) == "bpmndi:") {
        const auto it = DiagramRanks().find(AChild);
        // Rank 1 puts bounds, waypoints and nested diagram elements after the extension and before
        // the labels.
        return it == DiagramRanks().end() ? 1 : it->second;
    }
    return ModelRank(AChild);
}

// Only the model's and the diagram's own elements have a schema order;
// what extensions hold stays as it is.
bool HasSchemaOrder(std::string_view AName)
{
    return AName.find(':') == std::string_view::npos || AName.substr(0, 7) == "bpmndi:";
}

void SortChildren(pugi::xml_node AElement)
{
    std::vector<std::pair<int, pugi::xml_node>> children;
    // Text and comments get -1 and so move ahead of all elements once a sort is needed, keeping
    // their order among themselves.
    for (pugi::xml_node child = AElement.first_child(); child; child = child.next_sibling())
        children.emplace_back(child.type() == pugi::node_element ? RankIn(AElement.name(), child.name()) : -1, child);
    // Only the ranks are compared; the order of equal ones is left to the stable sort.
    const auto byRank = [](const auto &A, const auto &B) { return A.first < B.first; };
    if (std::is_sorted(children.begin(), children.end(), byRank))
        return;
    std::stable_sort(children.begin(), children.end(), byRank);
    // Each move puts a node last, so after the full round the children stand in sorted order: a
    // task (15) before documentation (0) ends up behind it. Nodes are moved, not copied, so
    // existing handles stay valid.
    for (const auto &child : children)
        AElement.append_move(child.second);
}

// ---- references

bool IsRefElement(std::string_view AName)
{
    return AName == "flowNodeRef" || AName == "incoming" || AName == "outgoing";
}

// A reference as a plain id: a prefixed name loses its prefix.
std::string_view RefId(std::string_view AText)
{
    while (!AText.empty() && std::strchr(" \t\r\n", AText.front()))
        AText.remove_prefix(1);
    while (!AText.empty() && std::strchr(" \t\r\n", AText.back()))
        AText.remove_suffix(1);
    return AText;
}

// The whole trimmed reference is tried first, so an id that itself contains a colon can match.
// Otherwise the part after the first colon counts: "bpmn:Task_1" names "Task_1".
bool Names(const std::unordered_set<std::string_view> &AIds, std::string_view ARef)
{
    const std::string_view id = RefId(ARef);
    if (AIds.count(id))
        return true;
    const std::size_t colon = id.find(':');
    return colon != std::string_view::npos && AIds.count(id.substr(colon + 1));
}

} // namespace

void NormalizeNames(pugi::xml_node ARoot, const std::string &AExtension)
{
    // A document node is refused as well, so callers pass the document element. Prefixes declared
    // above ARoot are not seen.
    if (ARoot.type() != pugi::node_element)
        return;
    TNameRewriter rewriter(AExtension);
    pugi::xml_node node = ARoot;
    while (node) {
        rewriter.Scope.Enter(node);
        rewriter.Element(node);
        if (pugi::xml_node child = FirstElementChild(node)) {
            node = child;
            continue;
        }
        // Leaves each finished element while climbing until one has a next sibling. ARoot is
        // tested before its siblings, so the walk never runs out of the subtree.
        for (;;) {
            rewriter.Scope.Leave();
            if (node == ARoot) {
                node = {};
                break;
            }
            if (pugi::xml_node sibling = NextElementSibling(node)) {
                node = sibling;
                break;
            }
            node = node.parent();
        }
    }
}

void SortSchemaOrder(pugi::xml_node ARoot)
{
    // The walk asks for the first child only after the visit, so it continues through the children
    // in their new order. The type test passes over text, comments and the document node.
    ForEachElement(ARoot, [](pugi::xml_node ANode) {
        if (ANode.type() == pugi::node_element && HasSchemaOrder(ANode.name()))
            SortChildren(ANode);
    });
}

void DropDanglingRefs(pugi::xml_node ARoot)
{
    // The views point into the id attributes of the tree, so those must not change before the last
    // lookup.
    std::unordered_set<std::string_view> ids;
    ForEachElement(ARoot, [&ids](pugi::xml_node ANode) {
        if (const pugi::xml_attribute id = ANode.attribute("id"))
            ids.insert(id.value());
    });
    // Removal waits until the walk is over, because ForEachElement steps on from the node it just
    // visited and a removed node has no way onward.
    std::vector<pugi::xml_node> dropped;
    std::vector<pugi::xml_node> defaults;
    ForEachElement(ARoot, [&](pugi::xml_node ANode) {
        if (ANode.type() != pugi::node_element)
            return;
        if (IsRefElement(ANode.name()) && !Names(ids, ANode.text().get()))
            dropped.push_back(ANode);
        if (const pugi::xml_attribute ref = ANode.attribute("default"); ref && !Names(ids, ref.value()))
            defaults.push_back(ANode);
    });
    for (pugi::xml_node node : defaults)
        node.remove_attribute("default");
    for (pugi::xml_node node : dropped)
        node.parent().remove_child(node);
}

} // namespace OrviBPMNXmlNames
