#pragma once
// The legend of a platform chart: whether and where it shows, its title,
// and how each entry is worded.

#include <QtCore/QString>

#include <cstdint>

namespace plat {

enum class TLegendAlignment : std::uint8_t { Left, Right, Top, Bottom };

enum class TTextAlignment : std::uint8_t { Left, Right, Center };

// An entry's text: the label alone, the label with the value or the percent
// of the total before (Left...) or after (Right...) it, or the value or the
// percent alone.
enum class TLegendTextStyle : std::uint8_t { Plain, LeftValue, RightValue, LeftPercent, RightPercent, Value, Percent };

struct ChartLegend
{
    bool Visible = true;
    QString Title;
    TLegendAlignment Alignment = TLegendAlignment::Right;
    TTextAlignment TitleAlignment = TTextAlignment::Center;
    TLegendTextStyle TextStyle = TLegendTextStyle::LeftValue;
    // The colour symbols cast a shadow.
    bool SymbolShadow = true;
    // No frame and no background.
    bool Transparent = false;
};

} // namespace plat
