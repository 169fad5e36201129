#include "Chart.h"

#include "ChartSeries.h"

#include <algorithm>

namespace plat {

std::vector<TColor> ChartSettings::DefaultPalette()
{
    return {0x0000FF, 0x008000, 0x00FFFF, 0xFF0000, 0x808080, 0xFF00FF, 0x808000,
            0x800000, 0x000080, 0x00FF00, 0x008080, 0x800080, 0xC0C0C0, 0xFFFF00};
}

Chart::Chart() = default;

Chart::~Chart() = default;

ChartSeries *Chart::Series(int AIndex) const
{
    return AIndex >= 0 && AIndex < SeriesCount() ? FSeries[std::size_t(AIndex)].get() : nullptr;
}

int Chart::IndexOfSeries(const ChartSeries *ASeries) const
{
    const auto found = std::find_if(FSeries.begin(), FSeries.end(),
                                    [ASeries](const std::unique_ptr<ChartSeries> &AItem) { return AItem.get() == ASeries; });
    return found == FSeries.end() ? -1 : int(found - FSeries.begin());
}

ChartSeries *Chart::AddSeries(std::unique_ptr<ChartSeries> ASeries)
{
    ASeries->FParentChart = this;
    FSeries.push_back(std::move(ASeries));
    return FSeries.back().get();
}

void Chart::RemoveSeries(ChartSeries *ASeries)
{
    const int index = IndexOfSeries(ASeries);
    if (index >= 0)
        FSeries.erase(FSeries.begin() + index);
}

void Chart::Clear()
{
    FSeries.clear();
    static_cast<ChartSettings &>(*this) = ChartSettings();
}

TColor Chart::PaletteColor(int AIndex) const
{
    if (Palette.empty() || AIndex < 0)
        return 0x000000;
    return Palette[std::size_t(AIndex) % Palette.size()];
}

} // namespace plat
