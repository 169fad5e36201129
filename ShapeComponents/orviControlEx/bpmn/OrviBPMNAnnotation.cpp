#include "OrviBPMNAnnotation.h"

#include "OrviBPMNControl_p.h"
#include "OrviBPMNController.h"
#include "OrviCanvas.h"

#include <pugixml.hpp>

#include <algorithm>

const TGxShapeClass &TOrviBPMNAnnotation::ClassRecord()
{
    return OrviBPMNClassRecord<TOrviBPMNAnnotation, TOrviBPMNBase>("TOrviBPMNAnnotation");
}

TOrviPoint TOrviBPMNAnnotation::GetOutlinePoint(const TOrviLine &ALine)
{
    return {0, std::clamp(ALine.StartPoint.Y, 0.0f, GetHeight())};
}

bool TOrviBPMNAnnotation::GetFlowAnchor(TOrviPoint &APt, bool AOnlyAnchor)
{
    APt = WorldToLocal(APt);
    APt.X = 0;
    return CatchFlowAnchor(APt, AOnlyAnchor);
}

TOrviPoint TOrviBPMNAnnotation::GetFlowAnchor(int AIndex)
{
    switch (AIndex) {
    case 0: return {0, GetHeight() / 2};
    case 1: return {0, 0};
    case 2: return {0, GetHeight()};
    default: break;
    }
    return BaseFlowAnchor(0);
}

void TOrviBPMNAnnotation::SaveToBPMNXML(pugi::xml_document *ADocument, pugi::xml_node AElementNode,
                                        pugi::xml_node ADiagramNode)
{
    TOrviBPMNBase::SaveToBPMNXML(ADocument, AElementNode, ADiagramNode);
    TOrviBPMNDataBase::XMLSetText(TOrviBPMNDataBase::XMLAddNode(AElementNode, QStringLiteral("text")), GetCaption());
    TOrviBPMNDataBase::XMLDelAttribute(AElementNode, QStringLiteral("name"));
}

void TOrviBPMNAnnotation::LoadFromBPMNXML(pugi::xml_document *ADocument, pugi::xml_node AElementNode,
                                          pugi::xml_node ADiagramNode)
{
    TOrviBPMNBase::LoadFromBPMNXML(ADocument, AElementNode, ADiagramNode);
    if (const pugi::xml_node text = TOrviBPMNDataBase::XMLFindNode(AElementNode, QStringLiteral("text")))
        SetCaption(TOrviBPMNDataBase::XMLGetText(text));
}

void TOrviBPMNAnnotation::PaintControl(TOrviCanvas *ACanvas)
{
    if (const QString caption = GetCaption(); !caption.isEmpty()) {
        ApplyCaptionFont(ACanvas);
        const TOrviSize text = MeasureText(ACanvas, caption);
        SetSizeFields(std::max(GetWidth(), text.Width + 5), std::max(GetHeight(), text.Height));
        SetContentSize(GetWidth(), GetHeight());
    }
    PaintCaption(ACanvas);
    const float h = GetHeight();
    if (SetStroke(ACanvas, 0xFF000000, ovCapFlat, 4, ovDashSolid))
        ACanvas->DrawPolygon({{25, 0}, {0, 0}, {0, h}, {25, h}}, 0.4f);
}

TspRef<IShapeController> TOrviBPMNAnnotation::CreateController()
{
    return IsDesign() ? spNew<TOrviBPMNAnnotationController>(this) : nullptr;
}
