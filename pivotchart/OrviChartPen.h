#pragma once
// Line styles of a chart (axis lines, grids, ticks, outlines of slices and
// bars, the line of a line series) and the point marker of point, line,
// radar and bubble series.
//
// JSON: a pen is {"visible", "color" (colour text), "smallDots" (dashed),
// "width", "length"}; a grid {"border": pen}; a marker {"visible",
// "horizSize", "vertSize", "style"}.

#include "OrviChartSetting.h"
#include "OrviEnumNames.h"

#include <cstdint>

namespace plat {
struct ChartPen;
struct ChartPointer;
} // namespace plat

class TOrviChartPen : public TOrviCustomSetting
{
public:
    TOrviChartPen() { TOrviChartPen::InitDefault(); }

    bool Visible;
    plat::TColor Color;
    bool IsDash;
    int Width;
    // Stored, but neither copied by Assign nor applied: a platform line has
    // no length.
    int Length;

    void InitDefault() override;
    // Everything but the length.
    void Assign(const TOrviChartPen &ASource);
    // Visibility, colour, width, and dashes or a solid line.
    void AssignTo(plat::ChartPen &APen) const;

    void WriteSaveToJson(const plat::JsonPtr &AObject) const override;
    // Keys in writing order; a missing object resets the pen to its defaults.
    // A bad "color" raises, leaving the keys before it read.
    void ReadFromJson(const plat::JsonPtr &AObject) override;
};

// An axis line: black, visible, width 2.
class TOrviChartAxisPen : public TOrviChartPen
{
public:
    TOrviChartAxisPen() { TOrviChartAxisPen::InitDefault(); }
    void InitDefault() override;
};

// Ticks: gray, hidden, width 1.
class TOrviChartDarkGrayPen : public TOrviChartPen
{
public:
    TOrviChartDarkGrayPen() { TOrviChartDarkGrayPen::InitDefault(); }
    void InitDefault() override;
};

// An axis grid, drawn with its border pen. Its defaults are the border's
// own, which InitDefault leaves as they are.
class TOrviChartGrid : public TOrviCustomSetting
{
public:
    TOrviChartPen &Border() { return FBorder; }
    const TOrviChartPen &Border() const { return FBorder; }

    void Assign(const TOrviChartGrid &ASource) { FBorder.Assign(ASource.FBorder); }
    // The border onto the platform's grid pen.
    void Build(plat::ChartPen &AGridPen) const;

    void WriteSaveToJson(const plat::JsonPtr &AObject) const override;
    // The pen from "border", or, in the older form without it, from the
    // grid object's own keys.
    void ReadFromJson(const plat::JsonPtr &AObject) override;

private:
    TOrviChartPen FBorder;
};

enum TGxGridSeriesPointerStyle : std::uint8_t {
    gpsRectangle,
    gpsCircle,
    gpsTriangle,
    gpsDownTriangle,
    gpsCross,
    gpsDiagCross,
    gpsStar,
    gpsDiamond,
    gpsSmallDot,
    gpsNothing,
    gpsLeftTriangle,
    gpsRightTriangle,
    gpsHexagon,
};

inline constexpr TOrviEnumName<TGxGridSeriesPointerStyle> GxGridSeriesPointerStyleWords[] = {
    {gpsRectangle, u"rectangle"},     {gpsCircle, u"circle"},       {gpsTriangle, u"triangle"},
    {gpsDownTriangle, u"downTriangle"}, {gpsCross, u"cross"},     {gpsDiagCross, u"diagCross"},
    {gpsStar, u"star"},               {gpsDiamond, u"diamond"},     {gpsSmallDot, u"smallDot"},
    {gpsNothing, u"nothing"},         {gpsLeftTriangle, u"leftTriangle"}, {gpsRightTriangle, u"rightTriangle"},
    {gpsHexagon, u"hexagon"},
};

class TGxGridSeriesPointerProperty : public TOrviCustomSetting
{
public:
    TGxGridSeriesPointerProperty() { TGxGridSeriesPointerProperty::InitDefault(); }

    bool Visible;
    int HorizSize;
    int VertSize;
    TGxGridSeriesPointerStyle Style;

    void InitDefault() override;
    void Assign(const TGxGridSeriesPointerProperty &ASource);
    void AssignTo(plat::ChartPointer &APointer) const;

    void WriteSaveToJson(const plat::JsonPtr &AObject) const override;
    // A "style" that is none of the words keeps the current style.
    void ReadFromJson(const plat::JsonPtr &AObject) override;
};
