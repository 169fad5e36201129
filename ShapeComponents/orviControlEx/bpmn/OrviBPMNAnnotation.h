#pragma once
// The text annotation of a BPMN drawing: its caption beside an open
// bracket on the left, growing to hold the text. Flows attach to its left
// edge; in XML the caption is the element's "text" child.

#include "OrviBPMNBase.h"

class TOrviBPMNAnnotation : public TOrviBPMNBase
{
public:
    static const TGxShapeClass &ClassRecord();
    const TGxShapeClass &ShapeClass() const override { return ClassRecord(); }

    QString GetIconStripName() override { return {}; }
    // The point on the left edge at the start's height, within the box.
    TOrviPoint GetOutlinePoint(const TOrviLine &ALine) override;
    TOrviBounds GetAnchorBounds() override { return {0, 0, 1, GetHeight()}; }
    // A point caught on the left edge: its x is taken as 0.
    bool GetFlowAnchor(TOrviPoint &APt, bool AOnlyAnchor) override;
    // 0 the left middle, 1 the top left, 2 the bottom left.
    TOrviPoint GetFlowAnchor(int AIndex) override;
    int GetFlowAnchorCount() override { return 3; }
    bool CanResizeWidth() override { return true; }
    bool CanResizeHeight() override { return true; }
    // The caption is the "text" child; the element has no "name".
    void SaveToBPMNXML(pugi::xml_document *ADocument, pugi::xml_node AElementNode,
                       pugi::xml_node ADiagramNode) override;
    void LoadFromBPMNXML(pugi::xml_document *ADocument, pugi::xml_node AElementNode,
                         pugi::xml_node ADiagramNode) override;

protected:
    TOrviSize DefaultSize() override { return {25, 70}; }
    TOrviBounds CaptionBounds(TOrviSize AText) override { return {5, 0, AText.Width - 5, GetHeight()}; }
    // Widened to the text and 5 more, and to its height, then the caption
    // and the bracket.
    void PaintControl(TOrviCanvas *ACanvas) override;
    // Its palette offers the association.
    TspRef<IShapeController> CreateController() override;
};
