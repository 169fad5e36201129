/*
 * Declares the radar series, which adds circle, point colouring and pointer settings to the common
 * value series and overrides the steps that build, copy and store them.
 */
#pragma once
// The radar kind ("radar").
//
// JSON: "circleBackColor", "circled", "closeCircle", "colorEachPoint",
// "pointer" (read only when present); its flags read false when missing.

#include "GxValueSeries.h"
#include "OrviChartPen.h"

class TGxValueRadarSeries : public TGxCustomValueSeries
{
public:
    using TGxCustomValueSeries::TGxCustomValueSeries;

    plat::TColor CircleBackColor = 0;
    bool Circled = false;
    bool CloseCircle = false;
    bool ColorEachPoint = false;
    TGxGridSeriesPointerProperty &Pointer() { return FPointer; }
    const TGxGridSeriesPointerProperty &Pointer() const { return FPointer; }

    // Written as "seriesType" and looked up again in the registry by Clone and the list's reader,
    // so changing it cuts off charts already stored.
    QString GetSeriesType() const override { return QStringLiteral("radar"); }
    QString GetSeriesTypeDisplayName() const override { return QStringLiteral("雷达图"); }
    plat::ChartSeries *CreateChartSeries(plat::Chart &AChartParent) const override;
    void BuildSeries(plat::ChartSeries &ASeries) const override;
    void Assign(const TGxCustomValueSeries &ASource) override;
    void WriteSaveToJson(const plat::JsonPtr &AObject) const override;
    void ReadFromJson(const plat::JsonPtr &AObject) override;

private:
    // Held by value, so Assign copies its settings and two series do not share one pointer.
    TGxGridSeriesPointerProperty FPointer;
};
