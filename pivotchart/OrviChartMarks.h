#pragma once
// The value marks of a chart, one set shared by all its series, and the
// chart style through which the series reach them.
//
// JSON: {"visible", "transparent", "backColor", "showArrow", "arrowColor",
// "arrowLength", "multiLine", "isShowInSeries", "style"}.

#include "OrviChartSetting.h"
#include "OrviEnumNames.h"
#include "spInterfacedObject.h"

#include <cstdint>

enum TOrviMarksStyle : std::uint8_t {
    lmsValue,
    lmsPercent,
    lmsLabel,
    lmsLabelPercent,
    lmsLabelValue,
    lmsPercentTotal,
    lmsLabelPercentTotal,
    lmsLabelOrValue,
};

// lmsLabelOrValue has no word of its own: it is written "value", which reads
// back as lmsValue.
inline constexpr TOrviEnumName<TOrviMarksStyle> OrviMarksStyleWords[] = {
    {lmsValue, u"value"},
    {lmsPercent, u"percent"},
    {lmsLabel, u"label"},
    {lmsLabelPercent, u"labelPercent"},
    {lmsLabelValue, u"labelValue"},
    {lmsPercentTotal, u"percentTotal"},
    {lmsLabelPercentTotal, u"labelPercentTotal"},
    {lmsLabelOrValue, u"value"},
};

class TOrviChartMarks : public TOrviCustomSetting
{
public:
    TOrviChartMarks() { TOrviChartMarks::InitDefault(); }

    bool Transparent;
    plat::TColor ArrowColor;
    plat::TColor BackColor;
    bool ShowArrow;
    bool Visible;
    int ArrowLength;
    TOrviMarksStyle Style;
    bool MultiLine;
    // Pie series: the marks inside the slices.
    bool IsShowInSeries;

    void InitDefault() override;
    void Assign(const TOrviChartMarks &ASource);

    void WriteSaveToJson(const plat::JsonPtr &AObject) const override;
    // Keys in writing order; a bad colour raises, leaving the keys before it
    // read. A "style" that is none of the words reads as lmsValue.
    void ReadFromJson(const plat::JsonPtr &AObject) override;
};

class IGxChartShapeStyle : public virtual IInterface
{
public:
    virtual TOrviChartMarks &GetMarks() = 0;
};

class TGxChartShapeStyle : public TspInterfacedObject, public IGxChartShapeStyle
{
public:
    TOrviChartMarks &GetMarks() override { return FMarks; }

private:
    TOrviChartMarks FMarks;
};
