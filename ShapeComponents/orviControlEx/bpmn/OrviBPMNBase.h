#pragma once
// The base of the events, activities, gateways and text annotations of a
// BPMN drawing: a windowless control holding its data object, its outline
// and anchor points, and the flows attached to it (not owned; each flow
// knows its ends, and whichever of the two goes first detaches from the
// other). An element re-aims its flows whenever it or an ancestor moves or
// is resized; it writes its kind and settings into the panel JSON, its
// caption with the font "宋体" below or inside itself, and its part of the
// BPMN XML.
//
// Coordinates are the control's own, Y down, the box at (0, 0, W, H);
// "scene" coordinates are the drawing's root. Elements keep their place and
// size when their parent is laid out. Main thread only.

#include "OrviBPMNIntfs.h"
#include "OrviCustomControl.h"
#include "OrviFontRecord.h"

#include <vector>

class TOrviBPMNFlowBase;

class TOrviBPMNBase : public TOrviCustomControl, public virtual IOrviBPMNShape
{
public:
    static const TGxShapeClass &ClassRecord();
    const TGxShapeClass &ShapeClass() const override { return ClassRecord(); }

    // An element of class AClass under AParent holding AData, named after
    // the data's kind; null without parent or for a class that is no element.
    static TOrviBPMNBase *Create(const TGxShapeClass &AClass, GxNewShapeIntfs::IShape *AParent,
                                 const TspRef<IOrviBPMNData> &AData);

    ~TOrviBPMNBase() override;

    // Properties
    const TspRef<IOrviBPMNData> &BPMNData() const { return FData; }
    int IconIndex() const { return FIconIndex; }
    void SetIconIndex(int AValue);
    TOrviStrokeDash LineStyle() const { return FLineStyle; }
    void SetLineStyle(TOrviStrokeDash AValue);
    // The flows attached at either end, in the order they were attached.
    const std::vector<TOrviBPMNFlowBase *> &Flows() const { return FFlows; }
    TOrviBounds TitleBounds() const { return FTitleBounds; }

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
    void EnumBeforBPMN(void *ACustom, const TOrviEnumBPMNProc &AProc) override;
    void EnumAfterBPMN(void *ACustom, const TOrviEnumBPMNProc &AProc) override;
    void EnumBeforFlow(void *ACustom, const TOrviEnumFlowProc &AProc) override;
    void EnumAfterFlow(void *ACustom, const TOrviEnumFlowProc &AProc) override;

    // Virtual operations of the element
    // A radial fill from yellow in the middle to white.
    virtual void ApplyFill(TOrviCanvas *ACanvas);
    // The image resource of the kind's icons; "" without.
    virtual QString GetIconStripName() = 0;
    // Where the line from an anchor (its start) towards its end leaves the outline.
    virtual TOrviPoint GetOutlinePoint(const TOrviLine &ALine) = 0;
    virtual bool PtInOutline(TOrviPoint APoint);
    // The smallest bounds holding the centre and every anchor.
    virtual TOrviBounds GetAnchorBounds();
    // APt, in scene coordinates, becomes local: an anchor within 3 on both
    // axes (the highest index first) catches it; else, unless AOnlyAnchor,
    // whether it lies inside the outline.
    virtual bool GetFlowAnchor(TOrviPoint &APt, bool AOnlyAnchor);
    // Anchor AIndex; the centre for an index the element does not have.
    virtual TOrviPoint GetFlowAnchor(int AIndex);
    virtual int GetFlowAnchorCount() { return 5; }
    // Whether AFlow may connect this element with AOther, this one being
    // the flow's source when AIsStart.
    virtual bool IsCanFlow(TOrviBPMNFlowBase *AFlow, TOrviBPMNBase *AOther, bool AIsStart);

    // Kept by the flows as they attach and detach; the data objects of both
    // ends are told.
    void AddFlow(TOrviBPMNFlowBase *AFlow);
    void DelFlow(TOrviBPMNFlowBase *AFlow);
    // GetOutlinePoint in scene coordinates.
    TOrviPoint GetShapeNodical(const TOrviLine &ALine);
    // Repaints only for a new text.
    void SetCaption(const QString &AValue) override;

    // Control answers
    void Assign(TGxShape *ASource) override;
    void InitDefault() override;
    bool CanResizeWidth() override { return false; }
    bool CanResizeHeight() override { return false; }
    bool SupportSkin() override { return false; }
    bool HasHorzScroll() override { return false; }
    bool HasVertScroll() override { return false; }
    bool SupportRealign() override { return false; }
    bool ArrangeFree(float, float, float, float) override { return true; }
    TOrviFontRecord *GetFont() override { return &FFont; }
    // In design status the BPMN move tool.
    void CreatePressTool(TJitToolRef &ATool) override;
    void RegisterClass(IClassInfoRegister *AInfo) override;
    TOrviVariant GetPropertyValue(const QString &AName) override;
    void SetPropertyValue(const QString &AName, const TOrviVariant &AValue) override;

protected:
    TOrviBPMNBase();

    void DoSaveToJson(const plat::JsonPtr &AJson) override;
    void DoLoadFromJson(const plat::JsonPtr &AJson) override;
    QString MakeChildName(const QString &APrefix) override;
    void AfterMove() override;
    void AfterResize() override;
    void AdjustDirtyBounds(TOrviBounds &ABounds) override;
    void BeforeDelete() override;
    // In design status the BPMN controller with its palette.
    TspRef<IShapeController> CreateController() override;

    // The size of a new element of the class.
    virtual TOrviSize DefaultSize() = 0;
    // The cell size of the icon strip.
    virtual int IconSize() { return 18; }
    // The caption's box for a text of that size; the caption rule widens it
    // about its centre when the text is wider.
    virtual TOrviBounds CaptionBounds(TOrviSize AText);
    // The cell ACell of the icon strip into the bounds; nothing for -1 or
    // without strip.
    void DrawStripCell(TOrviCanvas *ACanvas, const TOrviBounds &ABounds, int ACell);
    // The caption by the caption rule; the box becomes the title bounds.
    void PaintCaption(TOrviCanvas *ACanvas);
    // The canvas font of the caption.
    void ApplyCaptionFont(TOrviCanvas *ACanvas);
    // A black outline of that width and dash; false when nothing strokes.
    bool ApplyOutline(TOrviCanvas *ACanvas, float AWidth, TOrviStrokeDash ADash);
    // APt, local, caught by an anchor or (unless AOnlyAnchor) the outline.
    bool CatchFlowAnchor(TOrviPoint &APt, bool AOnlyAnchor);
    // The square of side min(W, H) centred in the box.
    TOrviRect CentredSquare();
    // The anchors 0 to 4: centre, left, top, right and bottom middles.
    TOrviPoint BaseFlowAnchor(int AIndex);
    // Of ACount crossings of the line with an outline: none gives the
    // line's start, one that crossing, two the one nearer to the line's end.
    static TOrviPoint OutlineCrossing(const TOrviLine &ALine, int ACount, TOrviPoint AFirst, TOrviPoint ASecond);

private:
    friend class TOrviBPMNFlowBase;
    template <class T>
    friend T *OrviConstructBPMN(const TGxShapeClass &, GxNewShapeIntfs::IShape *, const TspRef<IOrviBPMNData> &);

    // Re-aims the flows of this element and of its BPMN children, the
    // children first (last child first), the flows last attached first.
    void UpdateFlows();
    // Every flow leaves this element, its end free at (0, 0).
    void DetachFlows();
    void TellFlowChange(TOrviBPMNFlowBase *AFlow, bool ARemoved);

    TspRef<IOrviBPMNData> FData;
    TOrviFontRecord FFont;
    int FIconIndex = -1;
    TOrviStrokeDash FLineStyle = ovDashSolid;
    std::vector<TOrviBPMNFlowBase *> FFlows;
    TOrviBounds FTitleBounds;
};
