/*
 * Carries the triangle surface's three colours and two switches between stored JSON, another
 * series object and the platform's surface series. As with the other kinds, the base version of
 * each copying, building or storing method runs first and the surface's own fields follow. A new
 * setting has to be added to BuildSeries, Assign and both JSON methods to survive building,
 * cloning and storing.
 */
#include "GxValueTriSurfaceSeries.h"

#include "Chart.h"
#include "ChartSeriesKinds.h"
#include "GxValueSeriesJson_p.h"

using namespace GxValueSeriesJson;

plat::ChartSeries *TGxValueTriSurfaceSeries::CreateChartSeries(plat::Chart &AChartParent) const
{
    return AChartParent.AddSeries<plat::TriSurfaceSeries>();
}

void TGxValueTriSurfaceSeries::BuildSeries(plat::ChartSeries &ASeries) const
{
    TGxCustomValueSeries::BuildSeries(ASeries);
    auto *surface = dynamic_cast<plat::TriSurfaceSeries *>(&ASeries);
    // For another platform kind, only the common settings have been applied at this point.
    if (!surface)
        return;
    surface->StartColor = StartColor;
    surface->MidColor = MidColor;
    surface->EndColor = EndColor;
    surface->HideTriangles = HideTriangles;
    surface->UseColorRange = UseColorRange;
}

void TGxValueTriSurfaceSeries::Assign(const TGxCustomValueSeries &ASource)
{
    TGxCustomValueSeries::Assign(ASource);
    const auto *source = dynamic_cast<const TGxValueTriSurfaceSeries *>(&ASource);
    // A source of another kind gives its common part, and the surface colours and switches here
    // stay unchanged.
    if (!source)
        return;
    StartColor = source->StartColor;
    MidColor = source->MidColor;
    EndColor = source->EndColor;
    HideTriangles = source->HideTriangles;
    UseColorRange = source->UseColorRange;
}

void TGxValueTriSurfaceSeries::WriteSaveToJson(const plat::JsonPtr &AObject) const
{
    TGxCustomValueSeries::WriteSaveToJson(AObject);
    WriteColor(AObject, QStringLiteral("startColor"), StartColor);
    WriteColor(AObject, QStringLiteral("midColor"), MidColor);
    WriteColor(AObject, QStringLiteral("endColor"), EndColor);
    WriteFlag(AObject, QStringLiteral("hideTriangles"), HideTriangles);
    WriteFlag(AObject, QStringLiteral("useColorRange"), UseColorRange);
}

void TGxValueTriSurfaceSeries::ReadFromJson(const plat::JsonPtr &AObject)
{
    TGxCustomValueSeries::ReadFromJson(AObject);
    // A missing colour key reads as clNone and does not fall back to the initial value in the
    // class, such as 0x800000 for StartColor.
    StartColor = ReadColor(AObject, QStringLiteral("startColor"));
    MidColor = ReadColor(AObject, QStringLiteral("midColor"));
    EndColor = ReadColor(AObject, QStringLiteral("endColor"));
    // Both switches start true in a new series but become false when their key is missing.
    HideTriangles = ReadFlag(AObject, QStringLiteral("hideTriangles"));
    UseColorRange = ReadFlag(AObject, QStringLiteral("useColorRange"));
}
