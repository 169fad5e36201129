#pragma once
// The names of a BPMN 2.0 document as the drawing reads and writes them.
// Documents may spell the model, diagram-interchange and extension
// namespaces with any prefix (or as the default namespace); before anything
// reads a document, every element and attribute name in one of those
// namespaces is rewritten with the prefix the writer uses ("" for the
// model, "bpmndi", "omgdc", "omgdi", "activiti", "xsi"), so that the rest of
// the code compares names as written. Names in other namespaces, and names
// whose prefix is not declared, stay as they are.
//
// The tidy-ups of a written document live here too: the schema order of
// children and the references to ids the document no longer holds. Every
// walk is iterative, so a deep document cannot exhaust the stack.

#include <pugixml.hpp>

#include <string>

namespace OrviBPMNXmlNames {

inline constexpr const char *ModelNamespace = "http://www.omg.org/spec/BPMN/20100524/MODEL";
inline constexpr const char *XsiNamespace = "http://www.w3.org/2001/XMLSchema-instance";
inline constexpr const char *BpmnDiNamespace = "http://www.omg.org/spec/BPMN/20100524/DI";
inline constexpr const char *DcNamespace = "http://www.omg.org/spec/DD/20100524/DC";
inline constexpr const char *DiNamespace = "http://www.omg.org/spec/DD/20100524/DI";
inline constexpr const char *SchemaNamespace = "http://www.w3.org/2001/XMLSchema";
inline constexpr const char *XPathNamespace = "http://www.w3.org/1999/XPath";

// Rewrites the names under ARoot (ARoot included) to the writer's prefixes;
// AExtension is the engine's extension namespace.
void NormalizeNames(pugi::xml_node ARoot, const std::string &AExtension);

// Puts the children of every element of the document in the order the BPMN
// and DI schemas ask for (documentation, extensionElements, ..., laneSet,
// flow elements, artifacts); children of equal rank keep their order.
void SortSchemaOrder(pugi::xml_node ARoot);

// Removes "default" attributes and "flowNodeRef", "incoming" and "outgoing"
// elements that name an id no element of the document has.
void DropDanglingRefs(pugi::xml_node ARoot);

// Calls AVisit for every element under ARoot (ARoot included), in
// document order.
template <class TVisit>
void ForEachElement(pugi::xml_node ARoot, TVisit AVisit)
{
    pugi::xml_node node = ARoot;
    while (node) {
        AVisit(node);
        if (pugi::xml_node child = node.first_child()) {
            node = child;
            continue;
        }
        while (node && node != ARoot && !node.next_sibling())
            node = node.parent();
        node = node == ARoot ? pugi::xml_node() : node.next_sibling();
    }
}

} // namespace OrviBPMNXmlNames
