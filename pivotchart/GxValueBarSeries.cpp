#include "GxValueBarSeries.h"

#include "Chart.h"
#include "ChartSeriesKinds.h"

using namespace OrviChartJson;

namespace {

constexpr plat::TMultiBar PlatMultiBar[] = {
    plat::TMultiBar::None,    plat::TMultiBar::SelfStack, plat::TMultiBar::Side,
    plat::TMultiBar::SideAll, plat::TMultiBar::Stacked,   plat::TMultiBar::Stacked100,
};

// The platform's bar styles are in the same order.
static_assert(int(plat::TBarStyle::InvCone) == zbsInvCone);

} // namespace

void TGxValueCustomBarSeries::BuildSeries(plat::ChartSeries &ASeries) const
{
    TGxCustomValueSeries::BuildSeries(ASeries);
    auto *bars = dynamic_cast<plat::CustomBarSeries *>(&ASeries);
    if (!bars)
        return;
    bars->MultiBar = PlatMultiBar[MultiBar];
    bars->BarStyle = plat::TBarStyle(BarStyle);
    bars->Pen.Visible = false;
}

void TGxValueCustomBarSeries::Assign(const TGxCustomValueSeries &ASource)
{
    TGxCustomValueSeries::Assign(ASource);
    const auto *source = dynamic_cast<const TGxValueCustomBarSeries *>(&ASource);
    if (!source)
        return;
    MultiBar = source->MultiBar;
    BarStyle = source->BarStyle;
    FBorder.Assign(source->FBorder);
}

void TGxValueCustomBarSeries::WriteSaveToJson(const plat::JsonPtr &AObject) const
{
    TGxCustomValueSeries::WriteSaveToJson(AObject);
    AObject->SetString(QStringLiteral("multiBar"), EnumToName(GxMultiBarWords, MultiBar));
    AObject->SetString(QStringLiteral("barStyle"), EnumToName(GxBarStyleWords, BarStyle));
    AObject->SetInteger(QStringLiteral("depthPercent"), DepthPercent);
    FBorder.WriteSaveToJson(AddObject(AObject, QStringLiteral("border")));
}

void TGxValueCustomBarSeries::ReadFromJson(const plat::JsonPtr &AObject)
{
    TGxCustomValueSeries::ReadFromJson(AObject);
    MultiBar = NameToEnumDef(GxMultiBarWords, GetString(AObject, QStringLiteral("multiBar")), MultiBar);
    BarStyle = NameToEnumDef(GxBarStyleWords, GetString(AObject, QStringLiteral("barStyle")), BarStyle);
    DepthPercent = GetInteger(AObject, QStringLiteral("depthPercent"));
    if (const plat::JsonPtr border = Member(AObject, QStringLiteral("border")))
        FBorder.ReadFromJson(border);
}

plat::ChartSeries *TGxValueBarSeries::CreateChartSeries(plat::Chart &AChartParent) const
{
    return AChartParent.AddSeries<plat::BarSeries>();
}

void TGxValueBarSeries::BuildSeries(plat::ChartSeries &ASeries) const
{
    TGxValueCustomBarSeries::BuildSeries(ASeries);
    if (auto *bars = dynamic_cast<plat::CustomBarSeries *>(&ASeries))
        Border().AssignTo(bars->BarPen);
}

plat::ChartSeries *TGxValueHorizBarSeries::CreateChartSeries(plat::Chart &AChartParent) const
{
    return AChartParent.AddSeries<plat::HorizBarSeries>();
}
