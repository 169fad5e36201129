#include "GxValuePieSeries.h"

#include "Chart.h"
#include "ChartSeriesKinds.h"
#include "GxValueSeriesJson_p.h"

using namespace GxValueSeriesJson;
using namespace OrviChartJson;

plat::ChartSeries *TGxValuePieSeries::CreateChartSeries(plat::Chart &AChartParent) const
{
    return AChartParent.AddSeries<plat::PieSeries>();
}

void TGxValuePieSeries::BuildSeries(plat::ChartSeries &ASeries) const
{
    auto *pie = dynamic_cast<plat::PieSeries *>(&ASeries);
    if (!pie)
        return;
    pie->ColorEachPoint = ColorEachPoint;
    pie->CircleBackColor = CircleBackColor;
    pie->Circled = Circled;
    pie->ExplodeBiggest = ExplodeBiggest;
    pie->Depth = Depth;
    FBorder.AssignTo(pie->PiePen);
    UpdateSeriesMask(pie);
    pie->EmbossVisible = false;
    pie->ShadowVisible = false;
}

void TGxValuePieSeries::UpdateSeriesMask(plat::ChartSeries *ASeries) const
{
    TGxCustomValueSeries::UpdateSeriesMask(ASeries);
    auto *pie = dynamic_cast<plat::PieSeries *>(ASeries);
    if (!pie || !pie->Marks.Visible)
        return;
    pie->AutoMarkPosition = true;
    pie->MarksInsideSlice = ShapeStyle()->GetMarks().IsShowInSeries;
}

void TGxValuePieSeries::Assign(const TGxCustomValueSeries &ASource)
{
    TGxCustomValueSeries::Assign(ASource);
    const auto *source = dynamic_cast<const TGxValuePieSeries *>(&ASource);
    if (!source)
        return;
    ColorEachPoint = source->ColorEachPoint;
    AngleSize = source->AngleSize;
    CircleBackColor = source->CircleBackColor;
    Circled = source->Circled;
    ExplodeBiggest = source->ExplodeBiggest;
    FBorder.Assign(source->FBorder);
    Depth = source->Depth;
}

void TGxValuePieSeries::WriteSaveToJson(const plat::JsonPtr &AObject) const
{
    TGxCustomValueSeries::WriteSaveToJson(AObject);
    WriteFlag(AObject, QStringLiteral("colorEachPoint"), ColorEachPoint);
    AObject->SetInteger(QStringLiteral("angleSize"), AngleSize);
    WriteColor(AObject, QStringLiteral("circleBackColor"), CircleBackColor);
    WriteFlag(AObject, QStringLiteral("circled"), Circled);
    AObject->SetInteger(QStringLiteral("explodeBiggest"), ExplodeBiggest);
    AObject->SetInteger(QStringLiteral("depth"), Depth);
    FBorder.WriteSaveToJson(AddObject(AObject, QStringLiteral("border")));
}

void TGxValuePieSeries::ReadFromJson(const plat::JsonPtr &AObject)
{
    TGxCustomValueSeries::ReadFromJson(AObject);
    ColorEachPoint = ReadStrictFlag(AObject, QStringLiteral("colorEachPoint"));
    AngleSize = GetInteger(AObject, QStringLiteral("angleSize"));
    CircleBackColor = ReadColor(AObject, QStringLiteral("circleBackColor"));
    Circled = ReadStrictFlag(AObject, QStringLiteral("circled"));
    ExplodeBiggest = GetInteger(AObject, QStringLiteral("explodeBiggest"));
    Depth = GetInteger(AObject, QStringLiteral("depth"));
    FBorder.ReadFromJson(Member(AObject, QStringLiteral("border")));
}

plat::ChartSeries *TGxValueDonutSeries::CreateChartSeries(plat::Chart &AChartParent) const
{
    return AChartParent.AddSeries<plat::DonutSeries>();
}

void TGxValueDonutSeries::BuildSeries(plat::ChartSeries &ASeries) const
{
    TGxCustomValueSeries::BuildSeries(ASeries);
    auto *donut = dynamic_cast<plat::DonutSeries *>(&ASeries);
    if (!donut)
        return;
    donut->AngleSize = AngleSize;
    donut->CircleBackColor = CircleBackColor;
    donut->Circled = Circled;
    donut->ColorEachPoint = ColorEachPoint;
    donut->DonutPercent = DonutPercent;
    donut->RotationAngle = RotationAngle;
}

void TGxValueDonutSeries::Assign(const TGxCustomValueSeries &ASource)
{
    TGxCustomValueSeries::Assign(ASource);
    const auto *source = dynamic_cast<const TGxValueDonutSeries *>(&ASource);
    if (!source)
        return;
    AngleSize = source->AngleSize;
    CircleBackColor = source->CircleBackColor;
    Circled = source->Circled;
    ColorEachPoint = source->ColorEachPoint;
    DonutPercent = source->DonutPercent;
    RotationAngle = source->RotationAngle;
}

void TGxValueDonutSeries::WriteSaveToJson(const plat::JsonPtr &AObject) const
{
    TGxCustomValueSeries::WriteSaveToJson(AObject);
    AObject->SetInteger(QStringLiteral("angleSize"), AngleSize);
    WriteColor(AObject, QStringLiteral("circleBackColor"), CircleBackColor);
    WriteFlag(AObject, QStringLiteral("circled"), Circled);
    WriteFlag(AObject, QStringLiteral("colorEachPoint"), ColorEachPoint);
    AObject->SetInteger(QStringLiteral("donutPercent"), DonutPercent);
    AObject->SetInteger(QStringLiteral("rotationAngle"), RotationAngle);
}

void TGxValueDonutSeries::ReadFromJson(const plat::JsonPtr &AObject)
{
    TGxCustomValueSeries::ReadFromJson(AObject);
    AngleSize = GetInteger(AObject, QStringLiteral("angleSize"));
    CircleBackColor = ReadColor(AObject, QStringLiteral("circleBackColor"));
    Circled = ReadFlag(AObject, QStringLiteral("circled"));
    ColorEachPoint = ReadFlag(AObject, QStringLiteral("colorEachPoint"));
    DonutPercent = GetInteger(AObject, QStringLiteral("donutPercent"));
    RotationAngle = GetInteger(AObject, QStringLiteral("rotationAngle"));
}
