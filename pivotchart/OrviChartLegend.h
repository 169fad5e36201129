#pragma once
// The chart-wide settings that the chart shape applies itself: the title,
// the legend and the 3-D view.
//
// JSON: the title {"text"} (read also from the older {"caption"}); the
// legend {"visible", "title", "align", "titleAlign", "titleStyle"}; the 3-D
// view {"enabled", "orthogonal", "orthoAngle", "percent", "view3dWalls"}.

#include "ChartLegend.h"
#include "OrviChartSetting.h"
#include "OrviEnumNames.h"

#include <cstdint>

// The title is an expression of the client script language, evaluated when
// the chart renders; a plain title is a quoted string literal.
class TOrviChartTitle : public TOrviCustomSetting
{
public:
    QString Text;

    void InitDefault() override { Text.clear(); }
    void Assign(const TOrviChartTitle &ASource) { Text = ASource.Text; }

    void WriteSaveToJson(const plat::JsonPtr &AObject) const override;
    // An older "caption" becomes a quoted literal of its text (empty stays
    // empty); otherwise "text" as it is.
    void ReadFromJson(const plat::JsonPtr &AObject) override;
};

// Where the legend sits.
enum TGxGridChartShapeAlignment : std::uint8_t { zaLeft, zaRight, zaTop, zaBottom };

inline constexpr TOrviEnumName<TGxGridChartShapeAlignment> GxGridChartShapeAlignmentWords[] = {
    {zaLeft, u"left"}, {zaRight, u"right"}, {zaTop, u"top"}, {zaBottom, u"bottom"}};

inline constexpr TOrviEnumName<plat::TTextAlignment> LegendTitleAlignmentWords[] = {
    {plat::TTextAlignment::Left, u"left"},
    {plat::TTextAlignment::Right, u"right"},
    {plat::TTextAlignment::Center, u"center"}};

// How legend entries are worded: the label, with the value or the percent
// before or after it, or the value or the percent alone.
enum TOrviLegendTitleStyle : std::uint8_t {
    ltsPlain,
    ltsValuePlain,
    ltsPlainValue,
    ltsPercentPlain,
    ltsPlainPercent,
    ltsValue,
    ltsPercent,
};

inline constexpr TOrviEnumName<TOrviLegendTitleStyle> OrviLegendTitleStyleWords[] = {
    {ltsPlain, u"plain"},
    {ltsValuePlain, u"valuePlain"},
    {ltsPlainValue, u"plainValue"},
    {ltsPercentPlain, u"percentPlain"},
    {ltsPlainPercent, u"plainPercent"},
    {ltsValue, u"value"},
    {ltsPercent, u"percent"},
};

class TOrviChartLegend : public TOrviCustomSetting
{
public:
    TOrviChartLegend() { TOrviChartLegend::InitDefault(); }

    plat::TTextAlignment TitleAlignment;
    QString Title;
    bool Visible;
    TGxGridChartShapeAlignment Alignment;
    TOrviLegendTitleStyle TitleStyle;

    void InitDefault() override;
    void Assign(const TOrviChartLegend &ASource);

    void WriteSaveToJson(const plat::JsonPtr &AObject) const override;
    // An "align" or "titleAlign" that is none of the words keeps the current
    // value; such a "titleStyle" gives ltsPlain.
    void ReadFromJson(const plat::JsonPtr &AObject) override;
};

class TOrviChartView3D : public TOrviCustomSetting
{
public:
    TOrviChartView3D() { TOrviChartView3D::InitDefault(); }

    bool Enabled;
    int OrthoAngle;
    bool Orthogonal;
    // The platform's 3-D percent.
    int Percent;
    bool View3DWalls;

    void InitDefault() override;
    void Assign(const TOrviChartView3D &ASource);

    void WriteSaveToJson(const plat::JsonPtr &AObject) const override;
    void ReadFromJson(const plat::JsonPtr &AObject) override;
};
