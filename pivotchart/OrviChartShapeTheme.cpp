/*
 * Puts one look onto a chart shape by overwriting its settings group by group. Build stores the
 * orientation, then calls the four virtual steps. The Excel 2013 theme fills them in and hands
 * both axes to one helper, which is told for each whether it is the value axis.
 */
#include "OrviChartShapeTheme.h"

#include "GxGridChartShape.h"
#include "OrviChartAxis.h"
#include "OrviChartLegend.h"
#include "OrviChartMarks.h"

namespace OrviExcel2013Look {

// All three channels are equal, so the colour is the same whichever of red and blue comes first in
// the number.
constexpr plat::TColor LineGray = 0xD9D9D9;

void SetPen(TOrviChartPen &APen, bool AVisible, int AWidth)
{
    APen.Visible = AVisible;
    APen.Color = LineGray;
    APen.Width = AWidth;
    APen.IsDash = false;
}

// Ticks keep their colour.
void SetTicks(TOrviChartPen &APen, int ALength)
{
    APen.Visible = false;
    APen.Width = 1;
    APen.Length = ALength;
    APen.IsDash = false;
}

void SetAxisItem(TOrviChartAxisItem &AItem, bool AIsValueAxis)
{
    AItem.Visible = true;
    SetPen(AItem.Grid().Border(), AIsValueAxis, 1);
    // Grid and axis line take turns: the value axis shows its grid and hides its line, the
    // category axis does the reverse.
    SetPen(AItem.Axis(), !AIsValueAxis, AIsValueAxis ? 2 : 1);
    SetTicks(AItem.Ticks(), 2);
    SetTicks(AItem.MinorTicks(), 1);
    AItem.PositionPercent = AIsValueAxis ? -3.0 : 0;
    TOrviChartLabel &labels = AItem.Labels();
    labels.Increment = 0;
    labels.IsOnAxis = AIsValueAxis;
    labels.Separation = 10;
    labels.Size = 0;
    AItem.AutomaticMinimum = true;
    AItem.AutomaticMaximum = true;
    AItem.MinimumRound = false;
    AItem.MaximumRound = false;
    AItem.MinimumOffset = 0;
    AItem.MaximumOffset = AIsValueAxis ? 25 : 0;
}

} // namespace OrviExcel2013Look

void TOrviChartShapeTheme::Build(GxShapeBases::TGxGridChartShape &AShape, bool IsHorzShape)
{
    // Kept before the steps run, since ApplyAxis is not passed the orientation and reads this
    // field.
    FIsHorzShape = IsHorzShape;
    ApplyAxis(AShape.Axis());
    ApplyLegend(AShape.Legend());
    ApplyMarks(AShape.Marks());
    ApplyView3D(AShape.View3D());
}

void TOrviExcel2013ShapeTheme::ApplyView3D(TOrviChartView3D &AView3D)
{
    AView3D.Enabled = false;
}

void TOrviExcel2013ShapeTheme::ApplyMarks(TOrviChartMarks &AMarks)
{
    AMarks.Visible = false;
}

void TOrviExcel2013ShapeTheme::ApplyLegend(TOrviChartLegend &ALegend)
{
    ALegend.Visible = true;
    ALegend.Alignment = zaBottom;
}

void TOrviExcel2013ShapeTheme::ApplyAxis(TOrviChartAxis &AAxis)
{
    OrviExcel2013Look::SetAxisItem(AAxis.Left(), !FIsHorzShape);
    OrviExcel2013Look::SetAxisItem(AAxis.Bottom(), FIsHorzShape);
}
