#include "GxValueLineSeries.h"

#include "Chart.h"
#include "ChartSeriesKinds.h"
#include "GxValueSeriesJson_p.h"

using namespace GxValueSeriesJson;
using namespace OrviChartJson;

void TGxValueCustomLineSeries::BuildSeries(plat::ChartSeries &ASeries) const
{
    TGxCustomValueSeries::BuildSeries(ASeries);
    auto *line = dynamic_cast<plat::LineSeries *>(&ASeries);
    if (!line)
        return;
    line->ColorEachLine = ColorEachLine;
    line->ColorEachPoint = ColorEachPoint;
    FPointer.AssignTo(line->Pointer);
    FBorder.AssignTo(line->LinePen);
}

void TGxValueCustomLineSeries::Assign(const TGxCustomValueSeries &ASource)
{
    TGxCustomValueSeries::Assign(ASource);
    const auto *source = dynamic_cast<const TGxValueCustomLineSeries *>(&ASource);
    if (!source)
        return;
    ColorEachLine = source->ColorEachLine;
    ColorEachPoint = source->ColorEachPoint;
    FPointer.Assign(source->FPointer);
    FBorder.Assign(source->FBorder);
}

void TGxValueCustomLineSeries::WriteSaveToJson(const plat::JsonPtr &AObject) const
{
    TGxCustomValueSeries::WriteSaveToJson(AObject);
    WriteFlag(AObject, QStringLiteral("colorEachLine"), ColorEachLine);
    WriteFlag(AObject, QStringLiteral("colorEachPoint"), ColorEachPoint);
    FPointer.WriteSaveToJson(AddObject(AObject, QStringLiteral("pointer")));
    FBorder.WriteSaveToJson(AddObject(AObject, QStringLiteral("border")));
}

void TGxValueCustomLineSeries::ReadFromJson(const plat::JsonPtr &AObject)
{
    TGxCustomValueSeries::ReadFromJson(AObject);
    ColorEachLine = ReadStrictFlag(AObject, QStringLiteral("colorEachLine"));
    ColorEachPoint = ReadStrictFlag(AObject, QStringLiteral("colorEachPoint"));
    if (const plat::JsonPtr pointer = Member(AObject, QStringLiteral("pointer")))
        FPointer.ReadFromJson(pointer);
    if (const plat::JsonPtr border = Member(AObject, QStringLiteral("border")))
        FBorder.ReadFromJson(border);
    FBorder.Width = 3;
}

plat::ChartSeries *TGxValueLineSeries::CreateChartSeries(plat::Chart &AChartParent) const
{
    return AChartParent.AddSeries<plat::LineSeries>();
}

plat::ChartSeries *TGxValueHorizLineSeries::CreateChartSeries(plat::Chart &AChartParent) const
{
    return AChartParent.AddSeries<plat::HorizLineSeries>();
}

plat::ChartSeries *TGxValueFastLineSeries::CreateChartSeries(plat::Chart &AChartParent) const
{
    return AChartParent.AddSeries<plat::FastLineSeries>();
}

void TGxValueFastLineSeries::BuildSeries(plat::ChartSeries &ASeries) const
{
    TGxCustomValueSeries::BuildSeries(ASeries);
    auto *line = dynamic_cast<plat::FastLineSeries *>(&ASeries);
    if (!line)
        return;
    line->Stairs = Stairs;
    line->InvertedStairs = InvertedStairs;
}

void TGxValueFastLineSeries::Assign(const TGxCustomValueSeries &ASource)
{
    TGxCustomValueSeries::Assign(ASource);
    const auto *source = dynamic_cast<const TGxValueFastLineSeries *>(&ASource);
    if (!source)
        return;
    Stairs = source->Stairs;
    InvertedStairs = source->InvertedStairs;
}

void TGxValueFastLineSeries::WriteSaveToJson(const plat::JsonPtr &AObject) const
{
    TGxCustomValueSeries::WriteSaveToJson(AObject);
    WriteFlag(AObject, QStringLiteral("stairs"), Stairs);
    WriteFlag(AObject, QStringLiteral("invertedStairs"), InvertedStairs);
}

void TGxValueFastLineSeries::ReadFromJson(const plat::JsonPtr &AObject)
{
    TGxCustomValueSeries::ReadFromJson(AObject);
    Stairs = ReadStrictFlag(AObject, QStringLiteral("stairs"));
    InvertedStairs = ReadStrictFlag(AObject, QStringLiteral("invertedStairs"));
}
