#pragma once
// The flows of a BPMN drawing: polylines between two elements. A flow
// keeps its points in its own coordinates (the first at the source end,
// the last at the target end, bend points between; never fewer than two)
// and, per end, the element it is attached to (not owned, null when the
// end is free) and the anchor it uses there, in that element's
// coordinates. Whenever an end, an anchor or a neighbouring point changes,
// each attached end point is put where the line from its anchor towards
// the next point (for a straight flow: the other end's anchor) leaves the
// element's outline. Attaching and detaching go through the element's
// AddFlow and DelFlow; a flow and an element that go away detach from each
// other.
//
// Ends named in the panel JSON are looked up once the whole tree is
// loaded (the tree's second loading pass). Main thread only.

#include "OrviBPMNIntfs.h"
#include "OrviCustomControl.h"

class TOrviBPMNBase;

// Whether the text is an XML NCName: a letter or "_", then letters, digits,
// combining marks, ".", "-" and "_". Flow ids must be, as the process
// engine's condition expressions quote them.
bool OrviIsXmlNCName(const QString &AText);
// "连接线标识[<id>]不是有效的XML标识" when AId is no NCName.
void OrviCheckFlowId(const QString &AId);

class TOrviBPMNFlowBase : public TOrviCustomControl, public virtual IOrviBPMNFlow
{
public:
    static const TGxShapeClass &ClassRecord();
    const TGxShapeClass &ShapeClass() const override { return ClassRecord(); }

    // A flow of class AClass under AParent holding AData, with two points
    // (0, 0); null without parent or for a class that is no flow.
    static TOrviBPMNFlowBase *Create(const TGxShapeClass &AClass, GxNewShapeIntfs::IShape *AParent,
                                     const TspRef<IOrviBPMNData> &AData);

    ~TOrviBPMNFlowBase() override;

    // Properties
    int PointCount() const { return int(FPoints.size()); }
    const TOrviPolygon &Points() const { return FPoints; }
    TOrviBPMNBase *SourceRef() const { return FSourceRef; }
    TOrviBPMNBase *TargetRef() const { return FTargetRef; }
    // In the flow's coordinates: the end element's anchor, or the end point
    // when the end is free.
    TOrviPoint SourceAnchor();
    TOrviPoint TargetAnchor();
    const TspRef<IOrviBPMNData> &BPMNData() const { return FData; }
    TOrviBPMNLineCap LineStartCap() const { return FLineStart; }
    void SetLineStartCap(TOrviBPMNLineCap AValue);
    TOrviBPMNLineCap LineEndCap() const { return FLineEnd; }
    void SetLineEndCap(TOrviBPMNLineCap AValue);
    TOrviStrokeDash LineStyle() const { return FLineStyle; }
    void SetLineStyle(TOrviStrokeDash AValue);
    // The segment last picked (the index of its end point; 0 for none).
    int ActivatedLine() const { return FActivatedLine; }
    void SetActivatedLine(int AValue) { FActivatedLine = AValue; }
    // The end point last picked for re-attaching; -1 for none.
    int ActivatedPoint() const { return FActivatedPoint; }
    void SetActivatedPoint(int AValue) { FActivatedPoint = AValue; }

    // IOrviBPMNShape
    // The id is the shape's name in run status too: the drawing, its JSON
    // and its XML name elements by it.
    QString GetName() override { return TGxShape::GetName(); }
    QString GetBPMNId() override { return TGxShape::GetName(); }
    QString GetBPMNTagName() override;
    TspRef<IOrviBPMNData> GetBPMNData() override { return FData; }
    bool AcceptsChildType(int) override { return false; }
    void SaveToBPMNXML(pugi::xml_document *ADocument, pugi::xml_node AElementNode,
                       pugi::xml_node ADiagramNode) override;
    void LoadFromBPMNXML(pugi::xml_document *ADocument, pugi::xml_node AElementNode,
                         pugi::xml_node ADiagramNode) override;
    // The source element, the target element; each when set.
    void EnumBeforBPMN(void *ACustom, const TOrviEnumBPMNProc &AProc) override;
    void EnumAfterBPMN(void *ACustom, const TOrviEnumBPMNProc &AProc) override;
    void EnumBeforFlow(void *, const TOrviEnumFlowProc &) override {}
    void EnumAfterFlow(void *, const TOrviEnumFlowProc &) override {}

    // IOrviBPMNFlow
    TspRef<IOrviBPMNShape> GetSourceRef() override;
    TspRef<IOrviBPMNShape> GetTargetRef() override;
    TOrviPoint GetSourceAnchor() override { return SourceAnchor(); }
    TOrviPoint GetTargetAnchor() override { return TargetAnchor(); }
    int GetPointCount() override { return PointCount(); }
    TOrviPoint GetPoint(int AIndex) override;
    // Setting point 1 re-aims the source end, the last but one the target end.
    void SetPoint(int AIndex, TOrviPoint APoint) override;
    // Each end found among the drawing's elements takes its end point as
    // anchor and is attached; then both end points are put on the outlines.
    void ConnectByIds(const QString &ASourceId, const QString &ATargetId) override;
    // The same for ends already looked up; a null end stays as it is.
    void ConnectEnds(TOrviBPMNBase *ASource, TOrviBPMNBase *ATarget);
    int AddPoint(TOrviPoint APoint) override;
    void DelPoint(int AIndex) override;

    // Virtual operations of the flow
    // Black, 1 wide, in the line style.
    virtual void ApplyStroke(TOrviCanvas *ACanvas);
    // Recomputes both end points when ARef is one of the ends.
    virtual void UpdateAnchor(TOrviBPMNBase *ARef);

    bool IsRef(TOrviBPMNBase *ARef, bool AIsStart) const;
    // Both ends at once, each on its element's centre; false for one element
    // at both ends.
    bool Connect(TOrviBPMNBase *ASource, TOrviBPMNBase *ATarget);
    // The end at AOld goes to ANew with the anchor.
    void ChangeRef(TOrviBPMNBase *AOld, TOrviBPMNBase *ANew, TOrviPoint ANewAnchor);
    void ChangeSourceRef(TOrviBPMNBase *ASource, TOrviPoint ANewAnchor);
    void ChangeTargetRef(TOrviBPMNBase *ATarget, TOrviPoint ANewAnchor);
    // For 0 to PointCount; a new point 1 re-aims the source end, a new last
    // but one the target end.
    void InsertPoint(int AIndex, TOrviPoint APoint);
    // Keeps the first and the last point.
    void ClearPoints();
    // Detaches the flow from both ends.
    void BreakOff();
    // The element ARef goes away: its end becomes free at the anchor (0, 0).
    void ReleaseRef(TOrviBPMNBase *ARef);
    // The tool for a scene point: an end-point tool on the first or last
    // point (marking it), a bend-point tool on another point, else a segment
    // tool on the segment under the pointer (marking it) outside the
    // drawing's elements. Points count within 3 on both axes, the last first;
    // segments the last first.
    bool GetFlowToolAt(TJitToolRef &ATool, float X, float Y);

    // Control answers
    void Assign(TGxShape *ASource) override;
    // The box of the points.
    TOrviBounds GetContainerRect() override;
    void GetBoundsWithChildren(bool AChildrenOnly, TOrviBounds &ABounds) override;
    bool CanResizeWidth() override { return false; }
    bool CanResizeHeight() override { return false; }
    bool HasHorzScroll() override { return false; }
    bool HasVertScroll() override { return false; }
    bool SupportRealign() override { return false; }
    bool ArrangeFree(float, float, float, float) override { return true; }
    void CreatePressTool(TJitToolRef &ATool) override { ATool.reset(); }
    // The end-point tool of the source end, so that Delete deletes a selected flow.
    void CreateKeyTool(TJitToolRef &ATool) override;
    // The ends named in the JSON are attached once every shape exists.
    void LoadChildrenFromJson(const plat::JsonPtr &AJson) override;
    void RegisterClass(IClassInfoRegister *AInfo) override;
    TOrviVariant GetPropertyValue(const QString &AName) override;
    void SetPropertyValue(const QString &AName, const TOrviVariant &AValue) override;

protected:
    TOrviBPMNFlowBase() = default;

    void InitDefault() override;
    QString MakeChildName(const QString &APrefix) override;
    void DoSaveToJson(const plat::JsonPtr &AJson) override;
    void DoLoadFromJson(const plat::JsonPtr &AJson) override;
    bool GetOwnToolAt(TJitToolRef &ATool, float X, float Y) override;
    // On one of the segments.
    bool PtInShape(float X, float Y) override;
    void AdjustDirtyBounds(TOrviBounds &ABounds) override;
    void BeforeDelete() override;
    // In design status the flow controller marks a selected flow.
    TspRef<IShapeController> CreateController() override;
    // The caps, then the segments; nothing with fewer than two points.
    void PaintControl(TOrviCanvas *ACanvas) override;
    // The caps drawn at either end.
    virtual TOrviBPMNLineCap DrawnStartCap() { return FLineStart; }
    virtual TOrviBPMNLineCap DrawnEndCap() { return FLineEnd; }

private:
    template <class T>
    friend T *OrviConstructBPMN(const TGxShapeClass &, GxNewShapeIntfs::IShape *, const TspRef<IOrviBPMNData> &);

    // One end moves from its element to AElement (either may be null) with
    // the anchor; the elements' flow lists follow.
    void SetEnd(bool AIsSource, TOrviBPMNBase *AElement, TOrviPoint AAnchor);
    // Both end points put on the outlines, the source first.
    void RecomputeEnds();
    TOrviPoint EndPointOnOutline(TOrviBPMNBase *AEnd, TOrviPoint AAnchor, TOrviPoint AGuide);
    // The points changed: repaint the old and new area and keep the size.
    void PointsChanged(const std::function<void()> &AChange);
    void AttachPendingEnds();
    // The cap at APoint on the segment from AFrom; where the segment ends then.
    TOrviPoint DrawCap(TOrviCanvas *ACanvas, TOrviBPMNLineCap ACap, TOrviPoint APoint, TOrviPoint AFrom);

    TspRef<IOrviBPMNData> FData;
    TOrviStrokeDash FLineStyle = ovDashSolid;
    TOrviBPMNLineCap FLineStart = lcNone;
    TOrviBPMNLineCap FLineEnd = lcNone;
    TOrviBPMNBase *FSourceRef = nullptr;
    TOrviBPMNBase *FTargetRef = nullptr;
    TOrviPoint FSourceAnchor;
    TOrviPoint FTargetAnchor;
    TOrviPolygon FPoints{{0, 0}, {0, 0}};
    int FActivatedLine = 0;
    int FActivatedPoint = -1;
    // The end ids of a JSON load until the second pass attaches them.
    QString FPendingSourceId;
    QString FPendingTargetId;
};

// Its end cap is drawn as an arrow whatever the setting.
class TOrviBPMNFlowSequenceFlow : public TOrviBPMNFlowBase
{
public:
    static const TGxShapeClass &ClassRecord();
    const TGxShapeClass &ShapeClass() const override { return ClassRecord(); }

protected:
    TOrviBPMNLineCap DrawnEndCap() override { return lcArrow; }
};

// Dotted whatever its line style.
class TOrviBPMNFlowAssociation : public TOrviBPMNFlowBase
{
public:
    static const TGxShapeClass &ClassRecord();
    const TGxShapeClass &ShapeClass() const override { return ClassRecord(); }

    void ApplyStroke(TOrviCanvas *ACanvas) override;
};
