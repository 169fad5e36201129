#pragma once
// A BPMN drawing for tests: a Y-down document (run status unless a test
// says otherwise) whose root the elements and flows are made under through
// the kind register, and XML snippets parsed with pugixml. Used by the
// tests and the fuzz targets; no test framework here.

#include "../../controls/tests/ControlTestKit.h"
#include "OrviBPMNBase.h"
#include "OrviBPMNFlow.h"
#include "OrviBPMNRegister.h"

#include <pugixml.hpp>

#include <memory>
#include <sstream>
#include <string>

namespace bpmntest {

// The kinds the tests draw with most.
enum TKind {
    StartEvent = 1001,
    TimerStart = 1004,
    ThrowEvent = 1101,
    BoundaryTimer = 1118,
    BoundaryError = 1130,
    EndEvent = 1201,
    UserTask = 2005,
    SubProcess = 2100,
    Gateway = 3002,
    Annotation = 4000,
    SequenceFlow = 5001,
    Association = 5201,
};

class TDrawing
{
public:
    explicit TDrawing(TGxSceneStatus AStatus = ssRun) : Doc(AStatus) {}

    GxNewShapeIntfs::IShape *Root() { return Doc.Root.get(); }

    // An element of the kind at (X, Y) under AParent (the root without one).
    template <class T = TOrviBPMNBase>
    T *Add(int AType, float X, float Y, GxNewShapeIntfs::IShape *AParent = nullptr)
    {
        TOrviBPMNBase *element = CreateBPMNShapeByType(AParent ? AParent : Root(), AType);
        if (element)
            element->MoveTo(X, Y);
        return dynamic_cast<T *>(element);
    }

    TOrviBPMNFlowBase *Connect(TOrviBPMNBase *ASource, TOrviBPMNBase *ATarget, int AType = SequenceFlow)
    {
        return ConnectBPMNShapes(ASource, ATarget, AType);
    }

    // The drawing's JSON text, and a drawing loaded from it as the scene
    // loads one: the whole tree, then its second pass.
    QString Json() { return Doc.Root->GetAsJson(); }
    void LoadJson(const QString &AText)
    {
        Doc.Context.Include(ssLoading);
        Doc.Root->SetAsJson(AText);
        Doc.Context.Exclude(ssLoading);
    }

    controltest::TTestDocument Doc;
};

// A document of one XML text; its root element is Element().
class TXml
{
public:
    explicit TXml(const char *AText) { FParsed = FDocument.load_string(AText); }

    bool Parsed() const { return bool(FParsed); }
    pugi::xml_node Element() { return FDocument.document_element(); }
    pugi::xml_document &Document() { return FDocument; }

private:
    pugi::xml_document FDocument;
    pugi::xml_parse_result FParsed;
};

// An element of that tag in a new document, for a data object to write into.
inline std::unique_ptr<pugi::xml_document> NewElementDocument(const char *ATag)
{
    auto document = std::make_unique<pugi::xml_document>();
    document->append_child(ATag);
    return document;
}

// The element's markup without indentation, for comparisons.
inline std::string Markup(pugi::xml_node ANode)
{
    std::ostringstream out;
    ANode.print(out, "", pugi::format_raw);
    return out.str();
}

} // namespace bpmntest
