/*
 * Declares the triangle surface series, which adds a three-colour range and two display switches
 * to the common value series and overrides the steps that build, copy and store them.
 */
#pragma once
// The triangle surface kind ("triSurface").
//
// JSON: "startColor", "midColor", "endColor", "hideTriangles",
// "useColorRange"; its flags read false when missing.

#include "GxValueSeries.h"

class TGxValueTriSurfaceSeries : public TGxCustomValueSeries
{
public:
    using TGxCustomValueSeries::TGxCustomValueSeries;

    // These initial values hold for a series made in code; ReadFromJson overwrites all five
    // fields, whether or not their keys are present.
    plat::TColor StartColor = 0x800000;
    plat::TColor MidColor = plat::clNone;
    plat::TColor EndColor = 0xFFFFFF;
    bool HideTriangles = true;
    bool UseColorRange = true;

    // The registry key as well as the stored "seriesType", so both must agree for reading and
    // cloning to find this class.
    QString GetSeriesType() const override { return QStringLiteral("triSurface"); }
    QString GetSeriesTypeDisplayName() const override { return QStringLiteral("曲面图"); }
    plat::ChartSeries *CreateChartSeries(plat::Chart &AChartParent) const override;
    void BuildSeries(plat::ChartSeries &ASeries) const override;
    void Assign(const TGxCustomValueSeries &ASource) override;
    void WriteSaveToJson(const plat::JsonPtr &AObject) const override;
    void ReadFromJson(const plat::JsonPtr &AObject) override;
};
