#pragma once
// The line kinds: line ("line"), horizontal line ("horizLine") and fast
// line ("fastLine").
//
// JSON of the line kinds: "colorEachLine", "colorEachPoint", "pointer",
// "border" (the line itself; pointer and border read only when present).
// Of a fast line: "stairs", "invertedStairs". Their flags must read as
// booleans.

#include "GxValueSeries.h"
#include "OrviChartPen.h"

class TGxValueCustomLineSeries : public TGxCustomValueSeries
{
public:
    using TGxCustomValueSeries::TGxCustomValueSeries;

    bool ColorEachLine = false;
    bool ColorEachPoint = false;
    TGxGridSeriesPointerProperty &Pointer() { return FPointer; }
    const TGxGridSeriesPointerProperty &Pointer() const { return FPointer; }
    TOrviChartPen &Border() { return FBorder; }
    const TOrviChartPen &Border() const { return FBorder; }

    void BuildSeries(plat::ChartSeries &ASeries) const override;
    void Assign(const TGxCustomValueSeries &ASource) override;
    void WriteSaveToJson(const plat::JsonPtr &AObject) const override;
    // The line is 3 pixels wide after reading, whatever was stored.
    void ReadFromJson(const plat::JsonPtr &AObject) override;

private:
    TGxGridSeriesPointerProperty FPointer;
    TOrviChartPen FBorder;
};

class TGxValueLineSeries : public TGxValueCustomLineSeries
{
public:
    using TGxValueCustomLineSeries::TGxValueCustomLineSeries;

    QString GetSeriesType() const override { return QStringLiteral("line"); }
    QString GetSeriesTypeDisplayName() const override { return QStringLiteral("折线图"); }
    plat::ChartSeries *CreateChartSeries(plat::Chart &AChartParent) const override;
};

class TGxValueHorizLineSeries : public TGxValueCustomLineSeries
{
public:
    using TGxValueCustomLineSeries::TGxValueCustomLineSeries;

    QString GetSeriesType() const override { return QStringLiteral("horizLine"); }
    QString GetSeriesTypeDisplayName() const override { return QStringLiteral("折线图"); }
    bool GetIsHorz() const override { return true; }
    plat::ChartSeries *CreateChartSeries(plat::Chart &AChartParent) const override;
};

class TGxValueFastLineSeries : public TGxCustomValueSeries
{
public:
    using TGxCustomValueSeries::TGxCustomValueSeries;

    bool Stairs = false;
    bool InvertedStairs = false;

    QString GetSeriesType() const override { return QStringLiteral("fastLine"); }
    QString GetSeriesTypeDisplayName() const override { return QStringLiteral("快线图"); }
    plat::ChartSeries *CreateChartSeries(plat::Chart &AChartParent) const override;
    void BuildSeries(plat::ChartSeries &ASeries) const override;
    void Assign(const TGxCustomValueSeries &ASource) override;
    void WriteSaveToJson(const plat::JsonPtr &AObject) const override;
    void ReadFromJson(const plat::JsonPtr &AObject) override;
};
