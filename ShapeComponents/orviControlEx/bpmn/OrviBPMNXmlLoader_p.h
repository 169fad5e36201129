#pragma once
// The reader of TOrviBPMNXML: builds the drawing from a document whose
// names are already in the writer's prefixes. Two passes as the document
// nests: the first makes each element that has a diagram element (down to
// the drawn depth), the second connects flows and lets each element read
// its settings (boundary events move under their activity). Ids are looked
// up in per-load indexes (exact case, the first of an id kept); of two ids
// that differ only in case the second keeps a generated name. Then the
// carry is made: per drawn element, what its XML and diagram elements hold
// beyond what the element writes back.

#include <pugixml.hpp>

#include <QtCore/QSet>
#include <QtCore/QString>

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class IOrviBPMNShape;
class TOrviBPMNBase;
class TOrviBPMNXML;
struct TOrviBPMNCarry;

namespace GxNewShapeIntfs {
class IShape;
}

class TOrviBPMNXmlLoader
{
public:
    TOrviBPMNXmlLoader(TOrviBPMNXML &AOwner, GxNewShapeIntfs::IShape *ADrawing);
    ~TOrviBPMNXmlLoader();

    // The drawing of the document (already cleared); the carry of what it
    // did not draw, null when the document is no BPMN drawing.
    std::unique_ptr<TOrviBPMNCarry> Load(pugi::xml_document &ADocument);

private:
    struct TDrawn
    {
        pugi::xml_node Node;
        pugi::xml_node Diagram;
        IOrviBPMNShape *Shape;
    };

    void IndexPlane(pugi::xml_node APlane);
    void LoadChildren(pugi::xml_node AParentNode, GxNewShapeIntfs::IShape *AParentShape, int ADepth);
    IOrviBPMNShape *LoadElement(pugi::xml_node ANode, int AType, pugi::xml_node ADiagram,
                                GxNewShapeIntfs::IShape *AParentShape);
    IOrviBPMNShape *LoadFlow(int AType, pugi::xml_node AEdge, GxNewShapeIntfs::IShape *AParentShape);
    IOrviBPMNShape *LoadShape(pugi::xml_node ANode, int AType, pugi::xml_node AShapeNode,
                              GxNewShapeIntfs::IShape *AParentShape);
    void Connect(const TDrawn &ADrawn);
    TOrviBPMNBase *ElementOf(const pugi::char_t *AId) const;
    std::unique_ptr<TOrviBPMNCarry> MakeCarry(pugi::xml_node ARoot, pugi::xml_node AProcess, pugi::xml_node ADiagram,
                                              pugi::xml_node APlane) const;
    bool IsDrawn(pugi::xml_node ANode) const;

    TOrviBPMNXML &FOwner;
    pugi::xml_document *FDocument = nullptr;
    GxNewShapeIntfs::IShape *FDrawing;
    std::unordered_map<std::string, pugi::xml_node> FDiagramById;
    std::unordered_map<QString, TOrviBPMNBase *> FElementById;
    QSet<QString> FFoldedIds;
    std::vector<TDrawn> FDrawn;
    std::unordered_set<const void *> FDrawnNodes;
};
