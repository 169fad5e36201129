#pragma once
// The bar kinds: upright bars ("bar") and horizontal bars ("horizBar").
//
// JSON: "multiBar", "barStyle", "depthPercent", "border" (the bar outline,
// read only when present); a "multiBar" or "barStyle" that is none of the
// words keeps the current value.

#include "GxValueSeries.h"
#include "OrviChartPen.h"
#include "OrviEnumNames.h"

#include <cstdint>

// How the bars of several series share a category.
enum TGxMultiBar : std::uint8_t { zbNone, zbSelfStack, zbSide, zbSideAll, zbStacked, zbStacked100 };

inline constexpr TOrviEnumName<TGxMultiBar> GxMultiBarWords[] = {
    {zbNone, u"none"},       {zbSelfStack, u"selfStack"}, {zbSide, u"side"},
    {zbSideAll, u"sideAll"}, {zbStacked, u"stacked"},     {zbStacked100, u"stacked100"}};

enum TGxBarStyle : std::uint8_t {
    zbsRectangle,
    zbsPyramid,
    zbsInvPyramid,
    zbsCilinder,
    zbsEllipse,
    zbsArrow,
    zbsRectGradient,
    zbsCone,
    zbsBevel,
    zbsSlantCube,
    zbsDiamond,
    zbsInvArrow,
    zbsInvCone,
};

inline constexpr TOrviEnumName<TGxBarStyle> GxBarStyleWords[] = {
    {zbsRectangle, u"rectangle"}, {zbsPyramid, u"pyramid"},   {zbsInvPyramid, u"invPyramid"},
    {zbsCilinder, u"cilinder"},   {zbsEllipse, u"ellipse"},   {zbsArrow, u"arrow"},
    {zbsRectGradient, u"rectGradient"}, {zbsCone, u"cone"}, {zbsBevel, u"bevel"},
    {zbsSlantCube, u"slantCube"}, {zbsDiamond, u"diamond"},   {zbsInvArrow, u"invArrow"},
    {zbsInvCone, u"invCone"},
};

class TGxValueCustomBarSeries : public TGxCustomValueSeries
{
public:
    using TGxCustomValueSeries::TGxCustomValueSeries;

    TGxMultiBar MultiBar = zbSide;
    TGxBarStyle BarStyle = zbsRectangle;
    TOrviChartPen &Border() { return FBorder; }
    const TOrviChartPen &Border() const { return FBorder; }

    // Multi-bar and bar style, with the series' own outline hidden.
    void BuildSeries(plat::ChartSeries &ASeries) const override;
    void Assign(const TGxCustomValueSeries &ASource) override;
    void WriteSaveToJson(const plat::JsonPtr &AObject) const override;
    void ReadFromJson(const plat::JsonPtr &AObject) override;

private:
    TOrviChartPen FBorder;
};

class TGxValueBarSeries : public TGxValueCustomBarSeries
{
public:
    using TGxValueCustomBarSeries::TGxValueCustomBarSeries;

    QString GetSeriesType() const override { return QStringLiteral("bar"); }
    QString GetSeriesTypeDisplayName() const override { return QStringLiteral("柱形图"); }
    plat::ChartSeries *CreateChartSeries(plat::Chart &AChartParent) const override;
    // The border becomes each bar's outline.
    void BuildSeries(plat::ChartSeries &ASeries) const override;
};

// Its border is stored but not applied.
class TGxValueHorizBarSeries : public TGxValueCustomBarSeries
{
public:
    using TGxValueCustomBarSeries::TGxValueCustomBarSeries;

    QString GetSeriesType() const override { return QStringLiteral("horizBar"); }
    QString GetSeriesTypeDisplayName() const override { return QStringLiteral("柱形图"); }
    bool GetIsHorz() const override { return true; }
    plat::ChartSeries *CreateChartSeries(plat::Chart &AChartParent) const override;
};
