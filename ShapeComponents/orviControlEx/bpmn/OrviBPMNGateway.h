#pragma once
// The gateways of a BPMN drawing: 45 x 45 diamonds of fixed size, drawn
// with their kind's marker from "BPMNGatewayIcons" and the caption below.

#include "OrviBPMNBase.h"

class TOrviBPMNBaseGateway : public TOrviBPMNBase
{
public:
    static const TGxShapeClass &ClassRecord();
    const TGxShapeClass &ShapeClass() const override { return ClassRecord(); }

    using TOrviBPMNBase::GetFlowAnchor;
    QString GetIconStripName() override { return QStringLiteral("BPMNGatewayIcons"); }
    // The crossing with the diamond nearer to the line's end.
    TOrviPoint GetOutlinePoint(const TOrviLine &ALine) override;
    bool PtInOutline(TOrviPoint APoint) override;
    TOrviBounds GetAnchorBounds() override { return GetContainerRect(); }
    // 5 to 8: the middles of the top-left, top-right, bottom-right and
    // bottom-left edges.
    TOrviPoint GetFlowAnchor(int AIndex) override;
    int GetFlowAnchorCount() override { return 9; }
    virtual void DrawIcon(TOrviCanvas *ACanvas, const TOrviBounds &ABounds);

protected:
    TOrviSize DefaultSize() override { return {45, 45}; }
    int IconSize() override { return 24; }
    void PaintControl(TOrviCanvas *ACanvas) override;

private:
    // The circle whose diamond is the outline: the square's midpoints are its corners.
    TOrviCircle Outline();
    // Left, top, right, bottom.
    TOrviPolygon Corners();
};

class TOrviBPMNGateway : public TOrviBPMNBaseGateway
{
public:
    static const TGxShapeClass &ClassRecord();
    const TGxShapeClass &ShapeClass() const override { return ClassRecord(); }
};
