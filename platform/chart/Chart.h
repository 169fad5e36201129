#pragma once
// The chart platform's chart: every setting of how a chart looks, as plain
// values, and the series it shows. Nothing here draws; the renderer beside
// it paints what these settings say. Colours are TColor values (Screen.h):
// clNone paints nothing, clDefault leaves the choice to the renderer.
//
// The chart owns its series, in display order, and is their parent chart.
// Its settings are the ChartSettings it derives from, so that Clear can put
// every one of them back to what a new chart has; the Built mark is its
// owner's and survives Clear. One thread at a time uses a chart.

#include "ChartAxis.h"
#include "ChartLegend.h"
#include "Screen.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace plat {

class ChartSeries;

enum class TBevelCut : std::uint8_t { None, Lowered, Raised };

struct ChartTitle
{
    QString Caption;
    TColor FontColor = 0x000000;
    // Points.
    int FontSize = 8;
};

struct ChartSettings
{
    TBevelCut BevelOuter = TBevelCut::Raised;
    TBevelCut BevelInner = TBevelCut::None;
    // Series and points without a colour of their own take these in turn.
    std::vector<TColor> Palette = DefaultPalette();
    // The panel behind everything, the back wall and the left wall.
    TColor Color = SystemColor(COLOR_BTNFACE);
    TColor BackColor = clNone;
    TColor LeftWallColor = clNone;

    bool View3D = true;
    // The depth of the 3-D view, in percent of the chart's size (1 to 100).
    int Chart3DPercent = 15;
    // A plain oblique view at OrthoAngle degrees rather than a rotated one.
    bool Orthogonal = true;
    int OrthoAngle = 45;
    bool View3DWalls = true;

    ChartTitle Title;
    ChartLegend Legend;
    bool AxesVisible = true;
    ChartAxis LeftAxis;
    ChartAxis BottomAxis;

    static std::vector<TColor> DefaultPalette();
};

class Chart : public ChartSettings
{
public:
    Chart();
    ~Chart();
    Chart(const Chart &) = delete;
    Chart &operator=(const Chart &) = delete;

    // Set by the chart's owner once it has built the chart from its own
    // settings; a new chart is not built.
    bool Built = false;

    int SeriesCount() const { return int(FSeries.size()); }
    // None outside the series.
    ChartSeries *Series(int AIndex) const;
    int IndexOfSeries(const ChartSeries *ASeries) const;
    // Appends the series, becomes its parent chart and answers it.
    ChartSeries *AddSeries(std::unique_ptr<ChartSeries> ASeries);
    template <class TSeries>
    TSeries *AddSeries()
    {
        return static_cast<TSeries *>(AddSeries(std::make_unique<TSeries>()));
    }
    // Takes the series out and frees it; nothing for a series of another chart.
    void RemoveSeries(ChartSeries *ASeries);
    // Frees every series and puts every setting back to a new chart's.
    void Clear();

    // The palette's colour for a place, the palette repeating; black when
    // the palette is empty.
    TColor PaletteColor(int AIndex) const;

private:
    std::vector<std::unique_ptr<ChartSeries>> FSeries;
};

} // namespace plat
