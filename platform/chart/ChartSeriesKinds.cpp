/*
 * Keeps the candles' open, high and low in a vector parallel to the base's points, with the close
 * as the point's value, so adding and clearing must change both together.
 */
#include "ChartSeriesKinds.h"

#include <algorithm>

namespace plat {

int CandleSeries::Add(double AValue, const QString &ALabel, TColor AColor)
{
    FCandles.push_back({AValue, AValue, AValue});
    return ChartSeries::Add(AValue, ALabel, AColor);
}

int CandleSeries::AddCandle(double AOpen, double AHigh, double ALow, double AClose)
{
    FCandles.push_back({AOpen, AHigh, ALow});
    // The base's Add on purpose: the override would push a second candle.
    return ChartSeries::Add(AClose);
}

void CandleSeries::Clear()
{
    FCandles.clear();
    ChartSeries::Clear();
}

void CandleSeries::AddSampleValue(std::uint64_t ARandom)
{
    const double close = double(100 + ARandom % 900);
    // Each value draws on other bits: the open lies within 50 of the close, high and low reach up
    // to 29 beyond the two.
    const double open = close + double((ARandom >> 16) % 101) - 50;
    const double high = std::max(open, close) + double((ARandom >> 32) % 30);
    const double low = std::min(open, close) - double((ARandom >> 48) % 30);
    AddCandle(open, high, low, close);
}

} // namespace plat
