#pragma once
// The area kinds: area ("area") and horizontal area ("horizArea"; drawn
// turned, yet not horizontal as the editors see it).
//
// JSON: "colorEachPoint", "stairs", "invertedStairs" (flags that must read
// as booleans), "multiArea" (a word that is none of them gives zmaNone).

#include "GxValueSeries.h"
#include "OrviEnumNames.h"

#include <cstdint>

enum TGxMultiArea : std::uint8_t { zmaNone, zmaStacked, zmaStacked100 };

inline constexpr TOrviEnumName<TGxMultiArea> GxMultiAreaWords[] = {
    {zmaNone, u"none"}, {zmaStacked, u"stacked"}, {zmaStacked100, u"stacked100"}};

class TGxValueCustomAreaSeries : public TGxCustomValueSeries
{
public:
    using TGxCustomValueSeries::TGxCustomValueSeries;

    bool ColorEachPoint = false;
    bool Stairs = false;
    bool InvertedStairs = false;
    TGxMultiArea MultiArea = zmaNone;

    // The area's outline is hidden.
    void BuildSeries(plat::ChartSeries &ASeries) const override;
    void Assign(const TGxCustomValueSeries &ASource) override;
    void WriteSaveToJson(const plat::JsonPtr &AObject) const override;
    void ReadFromJson(const plat::JsonPtr &AObject) override;
};

class TGxValueAreaSeries : public TGxValueCustomAreaSeries
{
public:
    using TGxValueCustomAreaSeries::TGxValueCustomAreaSeries;

    QString GetSeriesType() const override { return QStringLiteral("area"); }
    QString GetSeriesTypeDisplayName() const override { return QStringLiteral("面积图"); }
    plat::ChartSeries *CreateChartSeries(plat::Chart &AChartParent) const override;
};

class TGxValueHorizAreaSeries : public TGxValueCustomAreaSeries
{
public:
    using TGxValueCustomAreaSeries::TGxValueCustomAreaSeries;

    QString GetSeriesType() const override { return QStringLiteral("horizArea"); }
    QString GetSeriesTypeDisplayName() const override { return QStringLiteral("面积图"); }
    plat::ChartSeries *CreateChartSeries(plat::Chart &AChartParent) const override;
};
