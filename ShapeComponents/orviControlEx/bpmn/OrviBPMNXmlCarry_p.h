#pragma once
// What one load of a BPMN document did not draw: the patches of the root,
// the drawn process, its diagram and plane, and of each drawn element and
// its diagram element by the element's id, all copied into one store. It
// belongs to the drawing it was read into; a save of any other drawing
// ignores it. The ids it holds are reserved in that drawing while it lives.

#include "OrviBPMNXmlPatch_p.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>
#include <unordered_map>

namespace GxNewShapeIntfs {
class IShape;
}

struct TOrviBPMNCarry
{
    explicit TOrviBPMNCarry(GxNewShapeIntfs::IShape *ADrawing) : Drawing(ADrawing) {}
    ~TOrviBPMNCarry();
    TOrviBPMNCarry(const TOrviBPMNCarry &) = delete;
    TOrviBPMNCarry &operator=(const TOrviBPMNCarry &) = delete;

    // Reserves every id the store holds and every drawn id in the drawing.
    void ReserveIds();

    GxNewShapeIntfs::IShape *Drawing;
    pugi::xml_document Store;
    std::unique_ptr<TOrviBPMNXmlPatch> Root;
    std::unique_ptr<TOrviBPMNXmlPatch> Process;
    std::unique_ptr<TOrviBPMNXmlPatch> Diagram;
    std::unique_ptr<TOrviBPMNXmlPatch> Plane;
    std::unordered_map<QString, std::unique_ptr<TOrviBPMNXmlPatch>> Elements;
    std::unordered_map<QString, std::unique_ptr<TOrviBPMNXmlPatch>> DiagramElements;
    QStringList DrawnIds;
};
