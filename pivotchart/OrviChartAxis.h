#pragma once
// The two axes of a chart (left and bottom), each with its range, its lines
// and its labels, and what each sets on the platform's axis.
//
// JSON: a label is {"isOnAxis", "separation", "labelsSize", "increment",
// "angle", "tickOnLabelsOnly"}; an axis item {"visible", "multiLine",
// "grid", "axis", "ticks", "minorTicks", "maximum", "minimum", "label"},
// each end {"auto", "value" (0 while "auto"), "round", "offset"}; the axis
// {"left", "bottom"}.

#include "OrviChartPen.h"

namespace plat {
struct ChartAxis;
} // namespace plat

class TOrviChartLabel : public TOrviCustomSetting
{
public:
    TOrviChartLabel() { TOrviChartLabel::InitDefault(); }

    // The platform's labels separation and labels size.
    int Separation;
    bool IsOnAxis;
    int Size;
    int Angle;
    // The platform's axis increment.
    int Increment;
    bool TickOnLabelsOnly;

    void InitDefault() override;
    void Assign(const TOrviChartLabel &ASource);
    // Labels shown, with every setting of the label.
    void Build(plat::ChartAxis &AAxisCtrl) const;

    void WriteSaveToJson(const plat::JsonPtr &AObject) const override;
    // A missing object resets the label to its defaults.
    void ReadFromJson(const plat::JsonPtr &AObject) override;
};

class TOrviChartAxisItem : public TOrviCustomSetting
{
public:
    TOrviChartAxisItem() { TOrviChartAxisItem::InitDefault(); }

    bool Visible;
    bool MinimumRound;
    bool MaximumRound;
    bool AutomaticMaximum;
    bool AutomaticMinimum;
    int MaximumOffset;
    int MinimumOffset;
    // Copied, and set by the Excel 2013 theme; neither stored nor applied.
    double PositionPercent;
    // Bottom axis only: category labels written one character a line.
    bool MultiLine;
    double Minimum;
    double Maximum;

    TOrviChartGrid &Grid() { return FGrid; }
    TOrviChartAxisPen &Axis() { return FAxis; }
    TOrviChartDarkGrayPen &Ticks() { return FTicks; }
    TOrviChartDarkGrayPen &MinorTicks() { return FMinorTicks; }
    TOrviChartLabel &Labels() { return FLabel; }
    const TOrviChartGrid &Grid() const { return FGrid; }
    const TOrviChartAxisPen &Axis() const { return FAxis; }
    const TOrviChartDarkGrayPen &Ticks() const { return FTicks; }
    const TOrviChartDarkGrayPen &MinorTicks() const { return FMinorTicks; }
    const TOrviChartLabel &Labels() const { return FLabel; }

    // Every value, and the grid, the pens and the label reset as well.
    void InitDefault() override;
    void Assign(const TOrviChartAxisItem &ASource);
    // Fixed ends are set so that the platform axis never holds a minimum
    // above its maximum on the way: a fixed maximum below the axis's current
    // minimum first moves the minimum down to it, and a fixed minimum above
    // the current maximum first moves the maximum up to it.
    void Build(plat::ChartAxis &AAxisCtrl) const;

    void WriteSaveToJson(const plat::JsonPtr &AObject) const override;
    // A missing object resets the item. A missing "grid" leaves the grid as
    // it is, a missing pen or "label" resets that part, and each end is read
    // only when present.
    void ReadFromJson(const plat::JsonPtr &AObject) override;

private:
    void BuildRange(plat::ChartAxis &AAxisCtrl) const;

    TOrviChartGrid FGrid;
    TOrviChartAxisPen FAxis;
    TOrviChartDarkGrayPen FTicks;
    TOrviChartDarkGrayPen FMinorTicks;
    TOrviChartLabel FLabel;
};

class TOrviChartAxis : public TOrviCustomSetting
{
public:
    TOrviChartAxis() { TOrviChartAxis::InitDefault(); }

    TOrviChartAxisItem &Left() { return FLeft; }
    TOrviChartAxisItem &Bottom() { return FBottom; }
    const TOrviChartAxisItem &Left() const { return FLeft; }
    const TOrviChartAxisItem &Bottom() const { return FBottom; }

    // Both items reset; then the left item keeps 20 pixels free above its
    // maximum and the bottom axis line is visible, 1 wide and dashed.
    void InitDefault() override;
    void Assign(const TOrviChartAxis &ASource);

    void WriteSaveToJson(const plat::JsonPtr &AObject) const override;
    // Each item is read only when present.
    void ReadFromJson(const plat::JsonPtr &AObject) override;

private:
    TOrviChartAxisItem FLeft;
    TOrviChartAxisItem FBottom;
};
