#pragma once
// The activities of a BPMN drawing: 90 x 70 rounded rectangles that may be
// resized, with the kind's icon from "BPMNActivityIcons" at the top left
// and the caption inside. Activities take boundary events as children. A
// sub-process is a container that shows, hits and routes to its contents
// only while it is expanded; expanding and collapsing swap its size with
// the one it had in the other state.

#include "OrviBPMNBase.h"

class TOrviBPMNBaseActivity : public TOrviBPMNBase
{
public:
    static const TGxShapeClass &ClassRecord();
    const TGxShapeClass &ShapeClass() const override { return ClassRecord(); }

    using TOrviBPMNBase::GetFlowAnchor;
    QString GetIconStripName() override { return QStringLiteral("BPMNActivityIcons"); }
    // The crossing with the box nearer to the line's end; a single crossing
    // only when it lies between the line's ends.
    TOrviPoint GetOutlinePoint(const TOrviLine &ALine) override;
    TOrviBounds GetAnchorBounds() override { return GetContainerRect(); }
    // 5 to 8: the corners, top-left first, clockwise.
    TOrviPoint GetFlowAnchor(int AIndex) override;
    int GetFlowAnchorCount() override { return 9; }
    bool AcceptsChildType(int AType) override;
    bool CanResizeWidth() override { return true; }
    bool CanResizeHeight() override { return true; }

    // Virtual operations of the activity
    virtual void DrawIcon(TOrviCanvas *ACanvas, const TOrviBounds &ABounds);
    virtual void DrawMarkers(TOrviCanvas *) {}
    // Cell 0 of the strip: a collapsed sub-process.
    virtual void DrawCollapsedMarker(TOrviCanvas *ACanvas, const TOrviBounds &ABounds);
    // Cell 1 of the strip: an ad-hoc sub-process.
    virtual void DrawAdhocMarker(TOrviCanvas *ACanvas, const TOrviBounds &ABounds);
    // The caption over the whole box.
    virtual void PaintActivity(TOrviCanvas *ACanvas);

    // Whether a local point lies on the collapsed marker's box: centred at
    // the bottom, or 18 left of the centre beside the ad-hoc marker.
    bool HitTestCollapsed(bool AIsAdhoc, float X, float Y);

protected:
    TOrviSize DefaultSize() override { return {90, 70}; }
    TOrviBounds CaptionBounds(TOrviSize) override { return GetContainerRect(); }
    void PaintControl(TOrviCanvas *ACanvas) override;
    // The outline: 1 wide in the line style, rounded by 3.
    virtual void DrawFrame(TOrviCanvas *ACanvas);
    void DrawFrameOutline(TOrviCanvas *ACanvas, const TOrviBounds &ABounds, float AWidth, TOrviStrokeDash ADash);
    // The 18 x 18 box at the bottom whose left side is at ALeft.
    TOrviBounds MarkerBounds(float ALeft);
    TOrviBounds CollapsedMarkerBounds(bool AIsAdhoc);
};

class TOrviBPMNTask : public TOrviBPMNBaseActivity
{
public:
    static const TGxShapeClass &ClassRecord();
    const TGxShapeClass &ShapeClass() const override { return ClassRecord(); }
};

class TOrviBPMNCallActivity : public TOrviBPMNBaseActivity
{
public:
    static const TGxShapeClass &ClassRecord();
    const TGxShapeClass &ShapeClass() const override { return ClassRecord(); }

protected:
    // 4 wide.
    void DrawFrame(TOrviCanvas *ACanvas) override;
};

class TOrviBPMNSubProcess : public TOrviBPMNBaseActivity
{
public:
    static const TGxShapeClass &ClassRecord();
    const TGxShapeClass &ShapeClass() const override { return ClassRecord(); }

    bool Expanded() const { return FExpanded; }
    // The size stored for the other state is taken (when never stored: the
    // current one plus 10 each way) and the current one stored.
    void SetExpanded(bool AValue);
    bool IsContainer() override { return true; }
    // Collapsed, its contents are not hit.
    TShapeRef FindByPos(IShape *AIgnore, float X, float Y) override;
    void Assign(TGxShape *ASource) override;
    // The collapsed marker while collapsed.
    void DrawMarkers(TOrviCanvas *ACanvas) override;
    // The caption while collapsed.
    void PaintActivity(TOrviCanvas *ACanvas) override;
    // In design status the move tool that also collapses and expands.
    void CreatePressTool(TJitToolRef &ATool) override;

protected:
    bool HasChildren() override { return FExpanded; }
    bool HitTestChildren(TJitToolRef &ATool, float X, float Y) override;
    void DoSaveToJson(const plat::JsonPtr &AJson) override;
    void DoLoadFromJson(const plat::JsonPtr &AJson) override;

private:
    TOrviSize FSize;
    bool FExpanded = false;
};

class TOrviBPMNEventSubProcess : public TOrviBPMNSubProcess
{
public:
    static const TGxShapeClass &ClassRecord();
    const TGxShapeClass &ShapeClass() const override { return ClassRecord(); }

protected:
    // Dotted.
    void DrawFrame(TOrviCanvas *ACanvas) override;
};

class TOrviBPMNTransaction : public TOrviBPMNSubProcess
{
public:
    static const TGxShapeClass &ClassRecord();
    const TGxShapeClass &ShapeClass() const override { return ClassRecord(); }

protected:
    // A second frame inset by 3.
    void DrawFrame(TOrviCanvas *ACanvas) override;
};

class TOrviBPMNAdhocSubProcess : public TOrviBPMNSubProcess
{
public:
    static const TGxShapeClass &ClassRecord();
    const TGxShapeClass &ShapeClass() const override { return ClassRecord(); }

    // Collapsed: the collapsed marker left of the centre, the ad-hoc marker
    // right of it; expanded: the ad-hoc marker alone, centred.
    void DrawMarkers(TOrviCanvas *ACanvas) override;
    void CreatePressTool(TJitToolRef &ATool) override;
};
