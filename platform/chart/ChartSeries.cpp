/*
 * Keeps a series' points in one vector and edits them by index. Labels and legend texts go through
 * one bounds check, while sample points go through the virtual Add and Clear, so a kind that
 * stores more per point can keep it in step.
 */
#include "ChartSeries.h"

#include "Chart.h"
#include "Exception.h"

#include <random>

namespace plat {

ChartSeries::~ChartSeries() = default;

ChartPoint &ChartSeries::PointAt(int AIndex)
{
    if (AIndex < 0 || AIndex >= Count())
        throw EListError(AIndex);
    return FPoints[std::size_t(AIndex)];
}

void ChartSeries::SetLabel(int AIndex, const QString &ALabel)
{
    PointAt(AIndex).Label = ALabel;
}

void ChartSeries::SetLegendText(int AIndex, const QString &AText)
{
    PointAt(AIndex).LegendText = AText;
}

int ChartSeries::Add(double AValue, const QString &ALabel, TColor AColor)
{
    FPoints.push_back({AValue, ALabel, AColor, {}});
    return Count() - 1;
}

void ChartSeries::Clear()
{
    FPoints.clear();
}

void ChartSeries::FillSampleValues(int ACount)
{
    Clear();
    // A series in no chart samples as place 0. The factor of 64 keeps the seeds of different
    // places and kinds apart as long as kinds stay below 64.
    const int place = FParentChart ? FParentChart->IndexOfSeries(this) : 0;
    // A fixed seed per place and kind, so previews and tests are stable.
    std::mt19937_64 random(0x5EED0000u + std::uint64_t(place) * 64 + std::uint64_t(Kind()));
    for (int i = 0; i < ACount; ++i)
        AddSampleValue(random());
}

void ChartSeries::AddSampleValue(std::uint64_t ARandom)
{
    Add(double(100 + ARandom % 900));
}

} // namespace plat
