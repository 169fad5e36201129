/*
 * Carries the radar kind's circle, point colouring and pointer settings between stored JSON,
 * another series object and the platform's radar series. BuildSeries, Assign and the two JSON
 * methods run the base version first, which deals with theme, title, binding, value colouring and
 * marks, and then handle the kind's own fields. A setting added to this kind therefore has to be
 * carried through these four methods together.
 */
#include "GxValueRadarSeries.h"

#include "Chart.h"
#include "ChartSeriesKinds.h"
#include "GxValueSeriesJson_p.h"

using namespace GxValueSeriesJson;
using namespace OrviChartJson;

plat::ChartSeries *TGxValueRadarSeries::CreateChartSeries(plat::Chart &AChartParent) const
{
    return AChartParent.AddSeries<plat::RadarSeries>();
}

void TGxValueRadarSeries::BuildSeries(plat::ChartSeries &ASeries) const
{
    TGxCustomValueSeries::BuildSeries(ASeries);
    auto *radar = dynamic_cast<plat::RadarSeries *>(&ASeries);
    // A platform series of another kind keeps what the base has just set and gets no radar
    // settings.
    if (!radar)
        return;
    radar->CircleBackColor = CircleBackColor;
    radar->Circled = Circled;
    radar->CloseCircle = CloseCircle;
    radar->ColorEachPoint = ColorEachPoint;
    FPointer.AssignTo(radar->Pointer);
}

void TGxValueRadarSeries::Assign(const TGxCustomValueSeries &ASource)
{
    TGxCustomValueSeries::Assign(ASource);
    const auto *source = dynamic_cast<const TGxValueRadarSeries *>(&ASource);
    // Assigning from a triSurface series, for example, copies the common part and leaves the radar
    // settings as they were.
    if (!source)
        return;
    CircleBackColor = source->CircleBackColor;
    Circled = source->Circled;
    CloseCircle = source->CloseCircle;
    ColorEachPoint = source->ColorEachPoint;
    FPointer.Assign(source->FPointer);
}

void TGxValueRadarSeries::WriteSaveToJson(const plat::JsonPtr &AObject) const
{
    TGxCustomValueSeries::WriteSaveToJson(AObject);
    WriteColor(AObject, QStringLiteral("circleBackColor"), CircleBackColor);
    WriteFlag(AObject, QStringLiteral("circled"), Circled);
    WriteFlag(AObject, QStringLiteral("closeCircle"), CloseCircle);
    WriteFlag(AObject, QStringLiteral("colorEachPoint"), ColorEachPoint);
    FPointer.WriteSaveToJson(AddObject(AObject, QStringLiteral("pointer")));
}

void TGxValueRadarSeries::ReadFromJson(const plat::JsonPtr &AObject)
{
    TGxCustomValueSeries::ReadFromJson(AObject);
    // A missing key gives clNone here, so the value held before the read does not survive.
    CircleBackColor = ReadColor(AObject, QStringLiteral("circleBackColor"));
    Circled = ReadFlag(AObject, QStringLiteral("circled"));
    CloseCircle = ReadFlag(AObject, QStringLiteral("closeCircle"));
    ColorEachPoint = ReadFlag(AObject, QStringLiteral("colorEachPoint"));
    // Unlike the flags above, which fall back to false, the pointer keeps its present settings
    // when its object is missing.
    if (const plat::JsonPtr pointer = Member(AObject, QStringLiteral("pointer")))
        FPointer.ReadFromJson(pointer);
}
