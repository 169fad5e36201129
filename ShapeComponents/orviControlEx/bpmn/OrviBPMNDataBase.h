#pragma once
// The data object of a BPMN element: its kind number, its part of the
// element's BPMN 2.0 XML and its settings by name. A data class is a record
// (C++ has no class references): its tag, the event definition child and
// the attribute that tell kinds of one tag apart, and its factory; every
// data object is made through its record, which stores the kind number and
// runs Initialize. Data objects are counted and held through IOrviBPMNData.
//
// XML goes through pugixml: names and texts cross as UTF-8. Numbers are
// written and read with "." whatever the locale; a text that is no finite
// number reads as the default. The searches of a subtree are depth first
// and iterative, so a deep document cannot exhaust the stack. Main thread
// only.

#include "OrviVariant.h"
#include "spInterfacedObject.h"

#include <QtCore/QString>

namespace pugi {
class xml_node;
}

class TOrviBPMNDataBase;

class IOrviBPMNData : public virtual IInterface
{
public:
    virtual int GetBPMNType() = 0;
    // True for the boundary events.
    virtual bool IsBoundary() = 0;
    // Writes the kind's content into its element.
    virtual void SaveToXML(pugi::xml_node ANode) = 0;
    virtual void LoadFromXML(pugi::xml_node ANode) = 0;
    // The kind's named settings as a JSON object text; "" for a kind without any.
    virtual QString GetAsJson() = 0;
    // Each member of a JSON object text is set by name, in text order;
    // anything else changes nothing.
    virtual void SetAsJson(const QString &AText) = 0;
    // Null for a name the kind does not know.
    virtual TOrviVariant GetPropertyValue(const QString &AName) = 0;
    // A name the kind does not know is ignored.
    virtual void SetPropertyValue(const QString &AName, const TOrviVariant &AValue) = 0;
    // A flow from (to) the element AOtherId was attached or removed.
    virtual void IncomingChanged(const QString &AOtherId, bool ARemoved) = 0;
    virtual void OutgoingChanged(const QString &AOtherId, bool ARemoved) = 0;
};

// A data class: what the registry copies of it and how its objects are made.
struct TOrviBPMNDataClass
{
    QString TagName;
    QString Definition;
    QString Attributes;
    // A blank object of the class.
    TspRef<TOrviBPMNDataBase> (*New)();

    // A new data object of the class with the kind number, initialised.
    TspRef<IOrviBPMNData> Create(int AType) const;
};

// The record of data class T, from its class-level TagName, Definition and
// Attributes (a kind that names none takes its base's).
template <class T>
const TOrviBPMNDataClass &OrviBPMNDataClass()
{
    static const TOrviBPMNDataClass record{T::TagName(), T::Definition(), T::Attributes(),
                                           [] { return TspRef<TOrviBPMNDataBase>(spNew<T>()); }};
    return record;
}

class TOrviBPMNDataBase : public TspInterfacedObject, public virtual IOrviBPMNData
{
public:
    // Class-level: the event definition child's tag and the attribute whose
    // presence tells the kind apart; none in the base.
    static QString Definition() { return {}; }
    static QString Attributes() { return {}; }

    // The record it was made by; null for a blank object.
    const TOrviBPMNDataClass *DataClass() const { return FClass; }

    int GetBPMNType() override { return FType; }
    bool IsBoundary() override { return false; }
    // Adds the class's definition child when it has one.
    void SaveToXML(pugi::xml_node ANode) override;
    // Nothing in the base.
    void LoadFromXML(pugi::xml_node ANode) override;
    QString GetAsJson() override { return {}; }
    void SetAsJson(const QString &AText) override;
    TOrviVariant GetPropertyValue(const QString &) override { return {}; }
    void SetPropertyValue(const QString &, const TOrviVariant &) override {}
    void IncomingChanged(const QString &, bool) override {}
    void OutgoingChanged(const QString &, bool) override {}

    // The virtual construction, run by the record: stores the class and the
    // kind number, then sets the kind's defaults.
    void Construct(const TOrviBPMNDataClass &AClass, int AType);

    // The XML helpers of the kinds; an empty node or path does nothing and
    // finds nothing. Paths are split at the delimiter; empty parts are skipped.
    // Adds a new child per part, each under the one added before.
    static pugi::xml_node XMLAddNode(pugi::xml_node AParent, const QString &APath, QChar ADelimiter = u'/');
    // Per part, the first element of that name in the current node's
    // subtree (the node itself excluded), depth first.
    static pugi::xml_node XMLFindNode(pugi::xml_node AParent, const QString &APath, QChar ADelimiter = u'/');
    // As XMLFindNode, adding a child for a part that is not found.
    static pugi::xml_node XMLFindOrAddNode(pugi::xml_node AParent, const QString &APath, QChar ADelimiter = u'/');
    static void XMLDelAttribute(pugi::xml_node ANode, const QString &AName);
    // Replaces the value of an existing attribute. Numbers are written with
    // one decimal, truth values "true" / "false".
    static void XMLSetAttribute(pugi::xml_node ANode, const QString &AName, const QString &AValue);
    static void XMLSetAttribute(pugi::xml_node ANode, const QString &AName, float AValue);
    static void XMLSetAttribute(pugi::xml_node ANode, const QString &AName, bool AValue);
    // A text literal would convert to bool: name the QString.
    static void XMLSetAttribute(pugi::xml_node, const QString &, const char *) = delete;
    static void XMLSetAttribute(pugi::xml_node, const QString &, const char16_t *) = delete;
    // The default for a missing node or attribute, and for a value that does
    // not read as the type ("true", "false", "1", "0" in any case for truth
    // values).
    static QString XMLGetAttribute(pugi::xml_node ANode, const QString &AName, const QString &ADefault);
    static float XMLGetAttribute(pugi::xml_node ANode, const QString &AName, float ADefault);
    static bool XMLGetAttribute(pugi::xml_node ANode, const QString &AName, bool ADefault);
    static bool XMLHasAttribute(pugi::xml_node ANode, const QString &AName);
    // Adds a CDATA child; nothing for an empty text.
    static void XMLSetCDATA(pugi::xml_node ANode, const QString &AData);
    // The first CDATA child's text; "" without one.
    static QString XMLGetCDATA(pugi::xml_node ANode);
    // The element's text: its first text or CDATA child.
    static void XMLSetText(pugi::xml_node ANode, const QString &AText);
    static QString XMLGetText(pugi::xml_node ANode);

protected:
    // Sets the kind's defaults; nothing in the base.
    virtual void Initialize() {}

private:
    const TOrviBPMNDataClass *FClass = nullptr;
    int FType = -1;
};
