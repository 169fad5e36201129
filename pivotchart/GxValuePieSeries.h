#pragma once
// The round kinds: pie ("pie") and donut ("donut").
//
// JSON of a pie: "colorEachPoint", "angleSize", "circleBackColor",
// "circled", "explodeBiggest", "depth", "border" (the slice outline); its
// flags must read as booleans. A donut: "angleSize", "circleBackColor",
// "circled", "colorEachPoint", "donutPercent", "rotationAngle"; its flags
// read false when missing.

#include "GxValueSeries.h"
#include "OrviChartPen.h"

class TGxValuePieSeries : public TGxCustomValueSeries
{
public:
    using TGxCustomValueSeries::TGxCustomValueSeries;

    bool ColorEachPoint = false;
    // Stored, not applied.
    int AngleSize = 0;
    plat::TColor CircleBackColor = 0;
    bool Circled = false;
    int ExplodeBiggest = 0;
    TOrviChartPen &Border() { return FBorder; }
    const TOrviChartPen &Border() const { return FBorder; }
    int Depth = 0;

    QString GetSeriesType() const override { return QStringLiteral("pie"); }
    QString GetSeriesTypeDisplayName() const override { return QStringLiteral("饼图"); }
    plat::ChartSeries *CreateChartSeries(plat::Chart &AChartParent) const override;
    // No title and no series colour: the slices are the points.
    void BuildSeries(plat::ChartSeries &ASeries) const override;
    // Visible marks are also placed apart, inside the slices when the marks
    // say so.
    void UpdateSeriesMask(plat::ChartSeries *ASeries) const override;
    void Assign(const TGxCustomValueSeries &ASource) override;

    void WriteSaveToJson(const plat::JsonPtr &AObject) const override;
    // A missing "border" resets the outline.
    void ReadFromJson(const plat::JsonPtr &AObject) override;

private:
    TOrviChartPen FBorder;
};

class TGxValueDonutSeries : public TGxCustomValueSeries
{
public:
    using TGxCustomValueSeries::TGxCustomValueSeries;

    int AngleSize = 360;
    plat::TColor CircleBackColor = plat::clDefault;
    bool Circled = false;
    bool ColorEachPoint = true;
    int DonutPercent = 50;
    int RotationAngle = 0;

    QString GetSeriesType() const override { return QStringLiteral("donut"); }
    QString GetSeriesTypeDisplayName() const override { return QStringLiteral("圆环图"); }
    plat::ChartSeries *CreateChartSeries(plat::Chart &AChartParent) const override;
    void BuildSeries(plat::ChartSeries &ASeries) const override;
    void Assign(const TGxCustomValueSeries &ASource) override;

    void WriteSaveToJson(const plat::JsonPtr &AObject) const override;
    void ReadFromJson(const plat::JsonPtr &AObject) override;
};
