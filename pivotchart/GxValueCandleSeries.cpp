#include "GxValueCandleSeries.h"

#include "Chart.h"
#include "ChartSeriesKinds.h"
#include "GxValueSeriesJson_p.h"

using namespace GxValueSeriesJson;
using namespace OrviChartJson;

// The platform's candle styles are in the same order.
static_assert(int(plat::TCandleStyle::Line) == zcsLine);

plat::ChartSeries *TGxValueCandleSeries::CreateChartSeries(plat::Chart &AChartParent) const
{
    return AChartParent.AddSeries<plat::CandleSeries>();
}

void TGxValueCandleSeries::BuildSeries(plat::ChartSeries &ASeries) const
{
    TGxCustomValueSeries::BuildSeries(ASeries);
    auto *candles = dynamic_cast<plat::CandleSeries *>(&ASeries);
    if (!candles)
        return;
    candles->CandleStyle = plat::TCandleStyle(CandleStyle);
    candles->CandleWidth = CandleWidth;
    candles->DownCloseColor = DownCloseColor;
    candles->UpCloseColor = UpCloseColor;
    candles->ShowInLegend = false;
}

void TGxValueCandleSeries::Assign(const TGxCustomValueSeries &ASource)
{
    TGxCustomValueSeries::Assign(ASource);
    const auto *source = dynamic_cast<const TGxValueCandleSeries *>(&ASource);
    if (!source)
        return;
    CandleStyle = source->CandleStyle;
    CandleWidth = source->CandleWidth;
    DownCloseColor = source->DownCloseColor;
    UpCloseColor = source->UpCloseColor;
}

void TGxValueCandleSeries::WriteSaveToJson(const plat::JsonPtr &AObject) const
{
    TGxCustomValueSeries::WriteSaveToJson(AObject);
    AObject->SetString(QStringLiteral("candleStyle"), EnumToName(GxCandleStyleWords, CandleStyle));
    AObject->SetInteger(QStringLiteral("candleWidth"), CandleWidth);
    WriteColor(AObject, QStringLiteral("downCloseColor"), DownCloseColor);
    WriteColor(AObject, QStringLiteral("upCloseColor"), UpCloseColor);
}

void TGxValueCandleSeries::ReadFromJson(const plat::JsonPtr &AObject)
{
    TGxCustomValueSeries::ReadFromJson(AObject);
    CandleStyle = NameToEnumDef(GxCandleStyleWords, GetString(AObject, QStringLiteral("candleStyle")), zcsCandleStick);
    CandleWidth = GetInteger(AObject, QStringLiteral("candleWidth"));
    DownCloseColor = ReadColor(AObject, QStringLiteral("downCloseColor"));
    UpCloseColor = ReadColor(AObject, QStringLiteral("upCloseColor"));
}
