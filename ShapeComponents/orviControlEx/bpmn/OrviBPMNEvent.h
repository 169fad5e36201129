#pragma once
// The events of a BPMN drawing: 40 x 40 circles of fixed size, drawn with
// their kind's marker from "BPMNEventIcons" and the caption below. Start
// events only begin flows and end events only end them; a boundary event
// sits on the activity it is attached to.

#include "OrviBPMNBase.h"

class TOrviBPMNBaseEvent : public TOrviBPMNBase
{
public:
    static const TGxShapeClass &ClassRecord();
    const TGxShapeClass &ShapeClass() const override { return ClassRecord(); }

    using TOrviBPMNBase::GetFlowAnchor;
    QString GetIconStripName() override { return QStringLiteral("BPMNEventIcons"); }
    // The crossing with the circle nearer to the line's end.
    TOrviPoint GetOutlinePoint(const TOrviLine &ALine) override;
    bool PtInOutline(TOrviPoint APoint) override;
    TOrviBounds GetAnchorBounds() override { return GetContainerRect(); }
    // 5 to 8: on the circle of radius W / 2 at 45°, 135°, 225° and 315°
    // (clockwise from the top).
    TOrviPoint GetFlowAnchor(int AIndex) override;
    int GetFlowAnchorCount() override { return 9; }
    bool KeepAspectRatio() override { return true; }
    // The icon cell in the bounds.
    virtual void DrawIcon(TOrviCanvas *ACanvas, const TOrviBounds &ABounds);

protected:
    TOrviSize DefaultSize() override { return {40, 40}; }
    // The largest circle centred in the box.
    TOrviCircle Outline();
    // Filled, with the icon and an outline of that width; then the caption.
    void PaintEvent(TOrviCanvas *ACanvas, float AOutlineWidth, bool ADoubleRing);
};

class TOrviBPMNStartEvent : public TOrviBPMNBaseEvent
{
public:
    static const TGxShapeClass &ClassRecord();
    const TGxShapeClass &ShapeClass() const override { return ClassRecord(); }

    // Only as a source, and once towards each element.
    bool IsCanFlow(TOrviBPMNFlowBase *AFlow, TOrviBPMNBase *AOther, bool AIsStart) override;

protected:
    void PaintControl(TOrviCanvas *ACanvas) override { PaintEvent(ACanvas, 1, false); }
};

class TOrviBPMNIntermediateEvent : public TOrviBPMNBaseEvent
{
public:
    static const TGxShapeClass &ClassRecord();
    const TGxShapeClass &ShapeClass() const override { return ClassRecord(); }

protected:
    void PaintControl(TOrviCanvas *ACanvas) override { PaintEvent(ACanvas, 1, true); }
};

// Writes "attachedToRef", the id of the activity it sits on: its parent
// when that is an element, else the id it was read with; reading it moves
// the event under the element of that id.
class TOrviBPMNBoundaryEvent : public TOrviBPMNIntermediateEvent
{
public:
    static const TGxShapeClass &ClassRecord();
    const TGxShapeClass &ShapeClass() const override { return ClassRecord(); }

    void SaveToBPMNXML(pugi::xml_document *ADocument, pugi::xml_node AElementNode,
                       pugi::xml_node ADiagramNode) override;
    void LoadFromBPMNXML(pugi::xml_document *ADocument, pugi::xml_node AElementNode,
                         pugi::xml_node ADiagramNode) override;

private:
    QString FAttachedToRef;
};

class TOrviBPMNEndEvent : public TOrviBPMNBaseEvent
{
public:
    static const TGxShapeClass &ClassRecord();
    const TGxShapeClass &ShapeClass() const override { return ClassRecord(); }

    // Never as a source.
    bool IsCanFlow(TOrviBPMNFlowBase *AFlow, TOrviBPMNBase *AOther, bool AIsStart) override;

protected:
    void PaintControl(TOrviCanvas *ACanvas) override { PaintEvent(ACanvas, 4, false); }
    // Its palette offers the annotation and the association.
    TspRef<IShapeController> CreateController() override;
};
