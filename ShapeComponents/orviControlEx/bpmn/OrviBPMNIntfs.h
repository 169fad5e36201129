#pragma once
// What the XML writer, the project and the designer see of the elements
// and flows of a BPMN drawing, and the end caps of flows with the words
// JSON writes for them.

#include "OrviBPMNDataBase.h"
#include "OrviControlIntfs.h"
#include "OrviControlTypes.h"

#include <functional>

namespace pugi {
class xml_document;
class xml_node;
}

class IOrviBPMNFlow;
class IOrviBPMNShape;

enum TOrviBPMNLineCap { lcNone, lcArrow, lcHollowArrow, lcDirection, lcDiagonal, lcCircle, lcRhombus };

template <>
inline constexpr auto OrviWords<TOrviBPMNLineCap> = std::to_array<std::u16string_view>(
    {u"lcNone", u"lcArrow", u"lcHollowArrow", u"lcDirection", u"lcDiagonal", u"lcCircle", u"lcRhombus"});

using TOrviEnumBPMNProc = std::function<void(void *ACustom, IOrviBPMNShape *ABPMN)>;
using TOrviEnumFlowProc = std::function<void(void *ACustom, IOrviBPMNFlow *AFlow)>;

class IOrviBPMNShape : public virtual IOrviUIControl
{
public:
    // The shape's name.
    virtual QString GetBPMNId() = 0;
    // The tag of its kind; "" without data.
    virtual QString GetBPMNTagName() = 0;
    virtual TspRef<IOrviBPMNData> GetBPMNData() = 0;
    virtual bool AcceptsChildType(int AType) = 0;
    // The element's own part of its XML element.
    virtual void SaveToBPMNXML(pugi::xml_document *ADocument, pugi::xml_node AElementNode,
                               pugi::xml_node ADiagramNode) = 0;
    virtual void LoadFromBPMNXML(pugi::xml_document *ADocument, pugi::xml_node AElementNode,
                                 pugi::xml_node ADiagramNode) = 0;
    // The walks over the attached flows, from the last attached to the
    // first; nothing without a procedure.
    // The source of every flow that ends here.
    virtual void EnumBeforBPMN(void *ACustom, const TOrviEnumBPMNProc &AProc) = 0;
    // The target of every flow that starts here.
    virtual void EnumAfterBPMN(void *ACustom, const TOrviEnumBPMNProc &AProc) = 0;
    virtual void EnumBeforFlow(void *ACustom, const TOrviEnumFlowProc &AProc) = 0;
    virtual void EnumAfterFlow(void *ACustom, const TOrviEnumFlowProc &AProc) = 0;
};

class IOrviBPMNFlow : public virtual IOrviBPMNShape
{
public:
    // Null for a free end.
    virtual TspRef<IOrviBPMNShape> GetSourceRef() = 0;
    virtual TspRef<IOrviBPMNShape> GetTargetRef() = 0;
    // In the flow's coordinates.
    virtual TOrviPoint GetSourceAnchor() = 0;
    virtual TOrviPoint GetTargetAnchor() = 0;
    virtual int GetPointCount() = 0;
    // (0, 0) out of range.
    virtual TOrviPoint GetPoint(int AIndex) = 0;
    // Ignored out of range.
    virtual void SetPoint(int AIndex, TOrviPoint APoint) = 0;
    virtual void ConnectByIds(const QString &ASourceId, const QString &ATargetId) = 0;
    // Before the last point; the new point's index.
    virtual int AddPoint(TOrviPoint APoint) = 0;
    // Bend points only.
    virtual void DelPoint(int AIndex) = 0;
};
