#pragma once
// The kinds of BPMN element the designer can draw: a kind number bound to
// an id name (also the prefix of new element ids), a caption, a data class,
// a shape or flow class and drawing defaults. The register is one table per
// process, TOrviBPMNShapeRegister::BPMNRegister(), filled once at start
// (RegisterBPMNKinds) and freed at exit; kinds are never removed. It makes
// data objects, elements and flows by kind and tells the kind of an XML
// element. Unknown kinds make nothing: callers take nothing as "not
// created". Lookups scan from the newest kind, as registration order
// decides which of two kinds of one tag an element reads as. Main thread
// only.

#include "OrviBPMNIntfs.h"
#include "OrviCanvasTypes.h"

#include <QtCore/QString>

#include <memory>
#include <vector>

struct TGxShapeClass;
struct TOrviBPMNDataClass;
class TOrviBPMNBase;
class TOrviBPMNFlowBase;

class TOrviBPMNClassInfo
{
public:
    TOrviBPMNClassInfo(int AType, const TOrviBPMNDataClass *AClass, const QString &AIdName, const QString &ADescribe,
                       const QString &AGroup);
    virtual ~TOrviBPMNClassInfo() = default;

    const TOrviBPMNDataClass *BPMNClass() const { return FClass; }
    int BPMNType() const { return FType; }
    const QString &IdName() const { return FIdName; }
    const QString &TagName() const { return FTagName; }
    const QString &Definition() const { return FDefinition; }
    const QString &Attributes() const { return FAttributes; }
    const QString &Describe() const { return FDescribe; }
    const QString &Group() const { return FGroup; }

private:
    const TOrviBPMNDataClass *FClass;
    int FType;
    QString FIdName;
    QString FTagName;
    QString FDefinition;
    QString FAttributes;
    QString FDescribe;
    QString FGroup;
};

class TOrviBPMNShapeClassInfo : public TOrviBPMNClassInfo
{
public:
    TOrviBPMNShapeClassInfo(int AType, const TOrviBPMNDataClass *ADataClass, const TGxShapeClass *AShapeClass,
                            int AIconIndex, TOrviStrokeDash ALineStyle, const QString &AIdName,
                            const QString &ADescribe, const QString &AGroup);

    const TGxShapeClass *ShapeClass() const { return FShapeClass; }
    // -1: no icon.
    int IconIndex() const { return FIconIndex; }
    TOrviStrokeDash LineStyle() const { return FLineStyle; }

private:
    const TGxShapeClass *FShapeClass;
    int FIconIndex;
    TOrviStrokeDash FLineStyle;
};

class TOrviBPMNFlowClassInfo : public TOrviBPMNClassInfo
{
public:
    TOrviBPMNFlowClassInfo(int AType, const TOrviBPMNDataClass *ADataClass, const TGxShapeClass *AFlowClass,
                           TOrviBPMNLineCap AStartCap, TOrviBPMNLineCap AEndCap, TOrviStrokeDash ALineStyle,
                           const QString &AIdName, const QString &ADescribe, const QString &AGroup);

    const TGxShapeClass *FlowClass() const { return FFlowClass; }
    TOrviBPMNLineCap StartCap() const { return FStartCap; }
    TOrviBPMNLineCap EndCap() const { return FEndCap; }
    TOrviStrokeDash LineStyle() const { return FLineStyle; }

private:
    const TGxShapeClass *FFlowClass;
    TOrviBPMNLineCap FStartCap;
    TOrviBPMNLineCap FEndCap;
    TOrviStrokeDash FLineStyle;
};

using TOrviEnumRegBPMNTypeProc = std::function<void(void *ACustom, TOrviBPMNClassInfo *ABPMNTypeInfo)>;

class TOrviBPMNRegister
{
public:
    TOrviBPMNRegister() = default;
    virtual ~TOrviBPMNRegister() = default;
    TOrviBPMNRegister(const TOrviBPMNRegister &) = delete;
    TOrviBPMNRegister &operator=(const TOrviBPMNRegister &) = delete;

    // A new data object of the kind; null for no info or no data class.
    TspRef<IOrviBPMNData> CreateBPMNData(const TOrviBPMNClassInfo *AClassInfo) const;
    TspRef<IOrviBPMNData> CreateBPMNData(int AType) const;
    // Every kind, the newest first.
    void EnumBPMNType(void *ACustom, const TOrviEnumRegBPMNTypeProc &AEnumProc) const;
    void AddClassInfo(std::unique_ptr<TOrviBPMNClassInfo> AClassInfo);
    // True for a negative number, which no kind may take.
    bool IsRegistered(int AType) const;
    // Null for a negative or unknown number.
    TOrviBPMNClassInfo *FindByType(int AType) const;
    QString GetIdName(int AType) const;
    QString GetTagName(int AType) const;
    // The kind of an XML element: of the kinds of its tag (exact case), one
    // whose definition child is in its subtree and whose attribute it has
    // wins at once; else the first registered kind of the tag that needs
    // neither; else null.
    TOrviBPMNClassInfo *FindByXMLNode(pugi::xml_node ANode) const;
    // -1 when no kind matches.
    int GetTypeByXMLNode(pugi::xml_node ANode) const;

private:
    std::vector<std::unique_ptr<TOrviBPMNClassInfo>> FRegClass;
};

class TOrviBPMNShapeRegister : public TOrviBPMNRegister
{
public:
    // The process's register, made on first use and freed at exit.
    static TOrviBPMNShapeRegister &BPMNRegister();

    // Null, registering nothing, for a number already taken.
    TOrviBPMNShapeClassInfo *RegisterBPMNShape(int AType, const QString &AIdName, const TOrviBPMNDataClass *ADataClass,
                                               const TGxShapeClass *AShapeClass, int AIconIndex,
                                               TOrviStrokeDash ALineStyle, const QString &ADescribe,
                                               const QString &AGroup);
    TOrviBPMNFlowClassInfo *RegisterBPMNFlow(int AType, const QString &AIdName, const TOrviBPMNDataClass *ADataClass,
                                             const TGxShapeClass *AFlowClass, TOrviBPMNLineCap AStartCap,
                                             TOrviBPMNLineCap AEndCap, TOrviStrokeDash ALineStyle,
                                             const QString &ADescribe, const QString &AGroup);

    // An element or flow of the kind under AParent, with the kind's icon,
    // line style and caps, and an element's caption; AData (of the kind)
    // or a new data object. Null without parent or for an unknown kind.
    TspRef<IOrviBPMNShape> CreateBPMN(GxNewShapeIntfs::IShape *AParent, int AType) const;
    TspRef<IOrviBPMNShape> CreateBPMN(GxNewShapeIntfs::IShape *AParent, const TspRef<IOrviBPMNData> &AData) const;
    TspRef<IOrviBPMNShape> CreateBPMN(GxNewShapeIntfs::IShape *AParent, const TOrviBPMNClassInfo *AClassInfo,
                                      const TspRef<IOrviBPMNData> &AData) const;
    // The same for element kinds only; the element belongs to its parent.
    TOrviBPMNBase *CreateBPMNShape(GxNewShapeIntfs::IShape *AParent, int AType) const;
    TOrviBPMNBase *CreateBPMNShape(GxNewShapeIntfs::IShape *AParent, const TspRef<IOrviBPMNData> &AData) const;
    // The same for flow kinds only.
    TOrviBPMNFlowBase *CreateBPMNFlow(GxNewShapeIntfs::IShape *AParent, int AType) const;
    TOrviBPMNFlowBase *CreateBPMNFlow(GxNewShapeIntfs::IShape *AParent, const TspRef<IOrviBPMNData> &AData) const;
    // Under the source's parent, its source end on the source's centre.
    TOrviBPMNFlowBase *CreateBPMNFlow(TOrviBPMNBase *ASourceRef, int AType) const;
    TOrviBPMNFlowBase *CreateBPMNFlow(TOrviBPMNBase *ASourceRef, const TspRef<IOrviBPMNData> &AData) const;
    // Under the source's parent, connecting both ends.
    TOrviBPMNFlowBase *CreateBPMNFlow(TOrviBPMNBase *ASourceRef, TOrviBPMNBase *ATargetRef, int AType) const;
    TOrviBPMNFlowBase *CreateBPMNFlow(TOrviBPMNBase *ASourceRef, TOrviBPMNBase *ATargetRef,
                                      const TspRef<IOrviBPMNData> &AData) const;

private:
    TOrviBPMNClassInfo *InfoOf(const TspRef<IOrviBPMNData> &AData) const;
    // Null unless AClassInfo is a TInfo.
    template <class TInfo, class TObject>
    TObject *CreateOfKind(GxNewShapeIntfs::IShape *AParent, const TOrviBPMNClassInfo *AClassInfo,
                          const TspRef<IOrviBPMNData> &AData) const;
    // A flow of the kind under the source's parent.
    TOrviBPMNFlowBase *CreateFlowFrom(TOrviBPMNBase *ASourceRef, const TOrviBPMNClassInfo *AClassInfo,
                                      const TspRef<IOrviBPMNData> &AData) const;
    TOrviBPMNFlowBase *StartFlow(TOrviBPMNBase *ASourceRef, const TOrviBPMNClassInfo *AClassInfo,
                                 const TspRef<IOrviBPMNData> &AData) const;
    TOrviBPMNFlowBase *ConnectFlow(TOrviBPMNBase *ASourceRef, TOrviBPMNBase *ATargetRef,
                                   const TOrviBPMNClassInfo *AClassInfo, const TspRef<IOrviBPMNData> &AData) const;
};

// The routines of the process's register; the caption is the third argument.
TOrviBPMNShapeClassInfo *RegisterBPMNShape(int AType, const QString &AIdName, const QString &ADescribe,
                                           const TOrviBPMNDataClass *ADataClass, const TGxShapeClass *AShapeClass,
                                           int AIconIndex, TOrviStrokeDash ALineStyle, const QString &AGroup);
TOrviBPMNFlowClassInfo *RegisterBPMNFlow(int AType, const QString &AIdName, const QString &ADescribe,
                                         const TOrviBPMNDataClass *ADataClass, const TGxShapeClass *AFlowClass,
                                         TOrviBPMNLineCap AStartCap, TOrviBPMNLineCap AEndCap,
                                         TOrviStrokeDash ALineStyle, const QString &AGroup);
// The boundary event kinds: 1116 to 1132.
bool IsBoundaryType(int AType);
int GetBPMNTypeByXMLNode(pugi::xml_node ANode);
QString GetIdNameOfType(int AType);
QString GetTagNameOfType(int AType);
TspRef<IOrviBPMNData> CreateBPMNDataByType(int AType);
TOrviBPMNBase *CreateBPMNShapeByType(GxNewShapeIntfs::IShape *AParent, int AType);
TOrviBPMNFlowBase *CreateBPMNFlowByType(GxNewShapeIntfs::IShape *AParent, int AType);
TOrviBPMNFlowBase *CreateBPMNFlowFrom(TOrviBPMNBase *ASourceRef, int AType);
TOrviBPMNFlowBase *ConnectBPMNShapes(TOrviBPMNBase *ASourceRef, TOrviBPMNBase *ATargetRef, int AType);
