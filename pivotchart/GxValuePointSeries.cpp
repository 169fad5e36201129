#include "GxValuePointSeries.h"

#include "Chart.h"
#include "ChartSeriesKinds.h"
#include "GxValueSeriesJson_p.h"

using namespace GxValueSeriesJson;
using namespace OrviChartJson;

// The platform's stacking modes are in the same order.
static_assert(int(plat::TSeriesStack::Stack100) == zsStack100);

void TGxValueCustomPointSeries::BuildSeries(plat::ChartSeries &ASeries) const
{
    TGxCustomValueSeries::BuildSeries(ASeries);
    auto *points = dynamic_cast<plat::CustomSeries *>(&ASeries);
    if (!points)
        return;
    points->ColorEachPoint = ColorEachPoint;
    points->Stacked = plat::TSeriesStack(Stacked);
    FPointer.AssignTo(points->Pointer);
}

void TGxValueCustomPointSeries::Assign(const TGxCustomValueSeries &ASource)
{
    TGxCustomValueSeries::Assign(ASource);
    const auto *source = dynamic_cast<const TGxValueCustomPointSeries *>(&ASource);
    if (!source)
        return;
    ColorEachPoint = source->ColorEachPoint;
    Stacked = source->Stacked;
    FPointer.Assign(source->FPointer);
}

void TGxValueCustomPointSeries::WriteSaveToJson(const plat::JsonPtr &AObject) const
{
    TGxCustomValueSeries::WriteSaveToJson(AObject);
    WriteFlag(AObject, QStringLiteral("colorEachPoint"), ColorEachPoint);
    AObject->SetString(QStringLiteral("stacked"), EnumToName(GxStackedWords, Stacked));
    FPointer.WriteSaveToJson(AddObject(AObject, QStringLiteral("pointer")));
}

void TGxValueCustomPointSeries::ReadFromJson(const plat::JsonPtr &AObject)
{
    TGxCustomValueSeries::ReadFromJson(AObject);
    ColorEachPoint = ReadStrictFlag(AObject, QStringLiteral("colorEachPoint"));
    Stacked = NameToEnumDef(GxStackedWords, GetString(AObject, QStringLiteral("stacked")), zsNone);
    if (const plat::JsonPtr pointer = Member(AObject, QStringLiteral("pointer")))
        FPointer.ReadFromJson(pointer);
}

plat::ChartSeries *TGxValuePointSeries::CreateChartSeries(plat::Chart &AChartParent) const
{
    return AChartParent.AddSeries<plat::PointSeries>();
}

TGxValueBubbleSeries::TGxValueBubbleSeries(const TGxChartShapeStyleRef &AShapeStyle)
    : TGxValueCustomPointSeries(AShapeStyle)
{
    ColorEachPoint = true;
    Stacked = zsNone;
    Pointer().Style = gpsCircle;
    Pointer().HorizSize = 49;
    Pointer().VertSize = 49;
}

plat::ChartSeries *TGxValueBubbleSeries::CreateChartSeries(plat::Chart &AChartParent) const
{
    return AChartParent.AddSeries<plat::BubbleSeries>();
}

void TGxValueBubbleSeries::BuildSeries(plat::ChartSeries &ASeries) const
{
    TGxValueCustomPointSeries::BuildSeries(ASeries);
    if (auto *bubbles = dynamic_cast<plat::BubbleSeries *>(&ASeries))
        bubbles->Squared = Squared;
}

void TGxValueBubbleSeries::Assign(const TGxCustomValueSeries &ASource)
{
    TGxValueCustomPointSeries::Assign(ASource);
    if (const auto *source = dynamic_cast<const TGxValueBubbleSeries *>(&ASource))
        Squared = source->Squared;
}
