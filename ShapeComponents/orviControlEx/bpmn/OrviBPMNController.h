#pragma once
// What the designer shows over a selected BPMN element or flow. The
// element controller draws the control box with the resize handles the
// element allows and, right of it, a palette of the icon strip "BPMNIcons"
// (cells of 18 × 18 in rows): a click on a cell makes the next element or a
// flow from the element. The end event and the text annotation offer
// fewer cells. The flow controller marks the flow's segment, points and
// anchors and hands out the flow tools. Lengths are the element's own; marks
// keep their screen size at any scale. Main thread only.

#include "OrviShapeController.h"

#include <vector>

class TOrviBitmap;
class TOrviBPMNBase;
class TOrviBPMNFlowBase;

class TOrviBPMNController : public TOrviShapeController
{
public:
    explicit TOrviBPMNController(TOrviBPMNBase *AShape);

    // The handles, then the palette, then the element's press tool inside
    // its box when it may move.
    bool HitTest(TJitToolRef &ATool, float X, float Y) override;

    virtual void PaintPalette(TOrviCanvas *ACanvas, TOrviBitmap *APicture);
    // Null outside the cells.
    virtual TJitToolRef PickPalette(TOrviPoint APoint);
    TJitToolRef CreateIconTool(int AType);

protected:
    // A palette cell: the strip's cell shown and the kind it makes.
    struct TPaletteCell
    {
        int Cell;
        int Kind;
    };
    using TPaletteRows = std::vector<std::vector<TPaletteCell>>;

    // Widened by 54 for the palette and at least 73 / AScale high.
    TOrviBounds GetFrameBoundsFor(const TOrviBounds &ABounds, float AScale) override;
    // The control box, then the palette.
    void DrawHandles(TOrviCanvas *ACanvas) override;
    void PaintRows(TOrviCanvas *ACanvas, TOrviBitmap *APicture, const TPaletteRows &ARows);
    TJitToolRef PickRow(TOrviPoint APoint, const TPaletteRows &ARows);

private:
    TOrviBounds CellBounds(int ARow, int AColumn);
};

class TOrviBPMNEndEventController : public TOrviBPMNController
{
public:
    using TOrviBPMNController::TOrviBPMNController;

    // The annotation and the association only.
    void PaintPalette(TOrviCanvas *ACanvas, TOrviBitmap *APicture) override;
    TJitToolRef PickPalette(TOrviPoint APoint) override;
};

class TOrviBPMNAnnotationController : public TOrviBPMNController
{
public:
    using TOrviBPMNController::TOrviBPMNController;

    // The association only.
    void PaintPalette(TOrviCanvas *ACanvas, TOrviBitmap *APicture) override;
    TJitToolRef PickPalette(TOrviPoint APoint) override;
};

// Keeps copies of the flow's segment and point marks, refreshed from the
// flow whenever the controller updates or paints.
class TOrviBPMNFlowController : public TOrviShapeController
{
public:
    explicit TOrviBPMNFlowController(TOrviBPMNFlowBase *AFlow);

    // The flow's box and its connected ends' anchors (while an end is
    // dragged: the other end's anchor and the dragged end's element's
    // anchors), grown by 5 / scale.
    TOrviBounds GetFrameBounds() override;
    void Paint(TOrviCanvas *ACanvas) override;
    void BeginUpdate() override;
    // Points from the last to the first within 3, then segments; a pure hit
    // test or print leaves the marks alone. Handles give nothing.
    bool HitTest(TJitToolRef &ATool, float X, float Y) override;

private:
    TOrviBPMNFlowBase *Flow() const;
    void RefreshMarks();
    void PaintDraggedEnd(TOrviCanvas *ACanvas, float ARadius);
    void PaintMarks(TOrviCanvas *ACanvas, float ARadius);

    int FActivatedLine = 0;
    int FActivatedPoint = -1;
};
