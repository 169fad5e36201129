#pragma once
// The writer of TOrviBPMNXML: the definitions root with its namespaces,
// the process, its diagram and plane, and each element of the drawing with
// its diagram element, in child order. Coordinates are written in the
// drawing's coordinates with one decimal. A carry (what a load of this
// drawing did not draw) is merged in as each part is written; the whole
// document is then put in schema order and rid of references to ids it no
// longer holds. The loader writes with the same pieces to learn what the
// drawing holds of an element.

#include <pugixml.hpp>

#include <utility>

class IOrviBPMNShape;
class TOrviBPMNXML;
struct TOrviBPMNCarry;

namespace GxNewShapeIntfs {
class IShape;
}

class TOrviBPMNXmlSaver
{
public:
    // Writes into ADocument; ACarry may be null.
    TOrviBPMNXmlSaver(const TOrviBPMNXML &AOwner, pugi::xml_document *ADocument, GxNewShapeIntfs::IShape *ADrawing,
                      const TOrviBPMNCarry *ACarry);

    void Save(pugi::xml_node ARoot);

    // The parts of the document the writer makes itself.
    void SetRootAttributes(pugi::xml_node ARoot) const;
    pugi::xml_node AddProcess(pugi::xml_node ARoot) const;
    // The diagram and its plane.
    std::pair<pugi::xml_node, pugi::xml_node> AddDiagram(pugi::xml_node ARoot) const;
    // The element's own XML element under AParent and its diagram element
    // in APlane, without its children.
    std::pair<pugi::xml_node, pugi::xml_node> WriteElement(IOrviBPMNShape *AElement, pugi::xml_node AParent,
                                                           pugi::xml_node APlane) const;

private:
    void SaveChildren(GxNewShapeIntfs::IShape *AShape, pugi::xml_node AParentNode, pugi::xml_node APlane) const;
    void SaveElement(IOrviBPMNShape *AElement, pugi::xml_node AParentNode, pugi::xml_node APlane) const;
    void WriteEdge(IOrviBPMNShape *AFlow, pugi::xml_node AElementNode, pugi::xml_node AEdge) const;
    void WriteShape(IOrviBPMNShape *AElement, pugi::xml_node AElementNode, pugi::xml_node AShapeNode) const;
    void ApplyCarry(IOrviBPMNShape *AElement, pugi::xml_node AElementNode, pugi::xml_node ADiagramNode) const;

    const TOrviBPMNXML &FOwner;
    pugi::xml_document *FDocument;
    GxNewShapeIntfs::IShape *FDrawing;
    const TOrviBPMNCarry *FCarry;
};
