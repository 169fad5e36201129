#pragma once
// The candle kind ("candle"), which has no legend entry.
//
// JSON: "candleStyle" (a word that is none of them gives zcsCandleStick),
// "candleWidth", "downCloseColor", "upCloseColor".

#include "GxValueSeries.h"
#include "OrviEnumNames.h"

#include <cstdint>

enum TGxCandleStyle : std::uint8_t { zcsCandleStick, zcsCandleBar, zcsOpenClose, zcsLine };

inline constexpr TOrviEnumName<TGxCandleStyle> GxCandleStyleWords[] = {
    {zcsCandleStick, u"candleStick"}, {zcsCandleBar, u"candleBar"}, {zcsOpenClose, u"openClose"}, {zcsLine, u"line"}};

class TGxValueCandleSeries : public TGxCustomValueSeries
{
public:
    using TGxCustomValueSeries::TGxCustomValueSeries;

    TGxCandleStyle CandleStyle = zcsCandleStick;
    int CandleWidth = 0;
    plat::TColor DownCloseColor = 0;
    plat::TColor UpCloseColor = 0;

    QString GetSeriesType() const override { return QStringLiteral("candle"); }
    QString GetSeriesTypeDisplayName() const override { return QStringLiteral("蜡烛图"); }
    plat::ChartSeries *CreateChartSeries(plat::Chart &AChartParent) const override;
    void BuildSeries(plat::ChartSeries &ASeries) const override;
    void Assign(const TGxCustomValueSeries &ASource) override;
    void WriteSaveToJson(const plat::JsonPtr &AObject) const override;
    void ReadFromJson(const plat::JsonPtr &AObject) override;
};
