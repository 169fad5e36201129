#include "GxValueAreaSeries.h"

#include "Chart.h"
#include "ChartSeriesKinds.h"
#include "GxValueSeriesJson_p.h"

using namespace GxValueSeriesJson;
using namespace OrviChartJson;

// The platform's multi-area modes are in the same order.
static_assert(int(plat::TMultiArea::Stacked100) == zmaStacked100);

void TGxValueCustomAreaSeries::BuildSeries(plat::ChartSeries &ASeries) const
{
    TGxCustomValueSeries::BuildSeries(ASeries);
    auto *area = dynamic_cast<plat::AreaSeries *>(&ASeries);
    if (!area)
        return;
    area->ColorEachPoint = ColorEachPoint;
    area->Stairs = Stairs;
    area->InvertedStairs = InvertedStairs;
    area->MultiArea = plat::TMultiArea(MultiArea);
    area->Pen.Visible = false;
}

void TGxValueCustomAreaSeries::Assign(const TGxCustomValueSeries &ASource)
{
    TGxCustomValueSeries::Assign(ASource);
    const auto *source = dynamic_cast<const TGxValueCustomAreaSeries *>(&ASource);
    if (!source)
        return;
    ColorEachPoint = source->ColorEachPoint;
    Stairs = source->Stairs;
    InvertedStairs = source->InvertedStairs;
    MultiArea = source->MultiArea;
}

void TGxValueCustomAreaSeries::WriteSaveToJson(const plat::JsonPtr &AObject) const
{
    TGxCustomValueSeries::WriteSaveToJson(AObject);
    WriteFlag(AObject, QStringLiteral("colorEachPoint"), ColorEachPoint);
    WriteFlag(AObject, QStringLiteral("stairs"), Stairs);
    WriteFlag(AObject, QStringLiteral("invertedStairs"), InvertedStairs);
    AObject->SetString(QStringLiteral("multiArea"), EnumToName(GxMultiAreaWords, MultiArea));
}

void TGxValueCustomAreaSeries::ReadFromJson(const plat::JsonPtr &AObject)
{
    TGxCustomValueSeries::ReadFromJson(AObject);
    ColorEachPoint = ReadStrictFlag(AObject, QStringLiteral("colorEachPoint"));
    Stairs = ReadStrictFlag(AObject, QStringLiteral("stairs"));
    InvertedStairs = ReadStrictFlag(AObject, QStringLiteral("invertedStairs"));
    MultiArea = NameToEnumDef(GxMultiAreaWords, GetString(AObject, QStringLiteral("multiArea")), zmaNone);
}

plat::ChartSeries *TGxValueAreaSeries::CreateChartSeries(plat::Chart &AChartParent) const
{
    return AChartParent.AddSeries<plat::AreaSeries>();
}

plat::ChartSeries *TGxValueHorizAreaSeries::CreateChartSeries(plat::Chart &AChartParent) const
{
    return AChartParent.AddSeries<plat::HorizAreaSeries>();
}
