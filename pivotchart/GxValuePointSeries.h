#pragma once
// The kinds drawn as markers: point ("point") and bubble ("bubble").
//
// JSON: "colorEachPoint" (must read as a boolean), "stacked", "pointer"
// (read only when present). A bubble's squared flag is not stored.

#include "GxValueSeries.h"
#include "OrviChartPen.h"
#include "OrviEnumNames.h"

#include <cstdint>

enum TGxStacked : std::uint8_t { zsNone, zsOverlap, zsStack, zsStack100 };

inline constexpr TOrviEnumName<TGxStacked> GxStackedWords[] = {
    {zsNone, u"none"}, {zsOverlap, u"overlap"}, {zsStack, u"stack"}, {zsStack100, u"stack100"}};

class TGxValueCustomPointSeries : public TGxCustomValueSeries
{
public:
    using TGxCustomValueSeries::TGxCustomValueSeries;

    bool ColorEachPoint = false;
    TGxStacked Stacked = zsNone;
    TGxGridSeriesPointerProperty &Pointer() { return FPointer; }
    const TGxGridSeriesPointerProperty &Pointer() const { return FPointer; }

    void BuildSeries(plat::ChartSeries &ASeries) const override;
    void Assign(const TGxCustomValueSeries &ASource) override;
    void WriteSaveToJson(const plat::JsonPtr &AObject) const override;
    // A "stacked" that is none of the words gives zsNone.
    void ReadFromJson(const plat::JsonPtr &AObject) override;

private:
    TGxGridSeriesPointerProperty FPointer;
};

class TGxValuePointSeries : public TGxValueCustomPointSeries
{
public:
    using TGxValueCustomPointSeries::TGxValueCustomPointSeries;

    QString GetSeriesType() const override { return QStringLiteral("point"); }
    QString GetSeriesTypeDisplayName() const override { return QStringLiteral("折线图"); }
    plat::ChartSeries *CreateChartSeries(plat::Chart &AChartParent) const override;
};

// Round bubbles of 49 by 49 pixels, each in its own colour.
class TGxValueBubbleSeries : public TGxValueCustomPointSeries
{
public:
    explicit TGxValueBubbleSeries(const TGxChartShapeStyleRef &AShapeStyle);

    bool Squared = true;

    QString GetSeriesType() const override { return QStringLiteral("bubble"); }
    QString GetSeriesTypeDisplayName() const override { return QStringLiteral("气泡图"); }
    plat::ChartSeries *CreateChartSeries(plat::Chart &AChartParent) const override;
    void BuildSeries(plat::ChartSeries &ASeries) const override;
    void Assign(const TGxCustomValueSeries &ASource) override;
};
