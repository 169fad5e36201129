/*
 * Carries the settings of a chart's left and bottom axes between objects, to and from JSON, and
 * onto a platform axis. TOrviChartAxis hands defaults, copying and JSON down to its two items, and
 * each item hands them on to its grid, pens and label. Build exists only on the item and the
 * label, so a caller applies the left and bottom items one at a time, each to its own platform
 * axis. The fields are listed by hand in each method, so a new one needs a line in InitDefault,
 * Assign and both JSON methods to last through a copy and a save.
 */
#include "OrviChartAxis.h"

#include "ChartAxis.h"

using namespace OrviChartJson;

// The constructor relies on this for the first values, as the fields have no initialisers of their
// own; a field left out here would start with an indeterminate value.
void TOrviChartLabel::InitDefault()
{
    Separation = 10;
    IsOnAxis = true;
    Size = 0;
    Angle = 0;
    Increment = 0;
    TickOnLabelsOnly = true;
}

void TOrviChartLabel::Assign(const TOrviChartLabel &ASource)
{
    Separation = ASource.Separation;
    IsOnAxis = ASource.IsOnAxis;
    Size = ASource.Size;
    Angle = ASource.Angle;
    Increment = ASource.Increment;
    TickOnLabelsOnly = ASource.TickOnLabelsOnly;
}

// Labels is switched on whatever the fields hold, because no field of the label hides it. The
// values go straight onto the axis, not onto a part of it, so they replace whatever the caller set
// there before.
void TOrviChartLabel::Build(plat::ChartAxis &AAxisCtrl) const
{
    AAxisCtrl.Labels = true;
    AAxisCtrl.TickOnLabelsOnly = TickOnLabelsOnly;
    AAxisCtrl.LabelsOnAxis = IsOnAxis;
    AAxisCtrl.LabelsSize = Size;
    AAxisCtrl.LabelsSeparation = Separation;
    AAxisCtrl.Increment = Increment;
    AAxisCtrl.LabelsAngle = Angle;
}

void TOrviChartLabel::WriteSaveToJson(const plat::JsonPtr &AObject) const
{
    AObject->SetBoolean(QStringLiteral("isOnAxis"), IsOnAxis);
    AObject->SetInteger(QStringLiteral("separation"), Separation);
    AObject->SetInteger(QStringLiteral("labelsSize"), Size);
    AObject->SetInteger(QStringLiteral("increment"), Increment);
    AObject->SetInteger(QStringLiteral("angle"), Angle);
    AObject->SetBoolean(QStringLiteral("tickOnLabelsOnly"), TickOnLabelsOnly);
}

void TOrviChartLabel::ReadFromJson(const plat::JsonPtr &AObject)
{
    // Null is an ordinary input here: the axis item passes on the result of looking up "label"
    // without testing it.
    if (!AObject) {
        InitDefault();
        return;
    }
    IsOnAxis = GetBoolean(AObject, QStringLiteral("isOnAxis"));
    Separation = GetInteger(AObject, QStringLiteral("separation"));
    Size = GetInteger(AObject, QStringLiteral("labelsSize"));
    Increment = GetInteger(AObject, QStringLiteral("increment"));
    Angle = GetInteger(AObject, QStringLiteral("angle"));
    TickOnLabelsOnly = GetBoolean(AObject, QStringLiteral("tickOnLabelsOnly"));
}

namespace {

// Shared by both ends of the range, so "maximum" and "minimum" have the same layout.
void WriteEnd(const plat::JsonPtr &AObject, bool AAuto, double AValue, bool ARound, int AOffset)
{
    AObject->SetBoolean(QStringLiteral("auto"), AAuto);
    // A number kept behind an automatic end is not saved: with AAuto true and AValue 50 the stored
    // value is 0, and reading it back gives 0. Rounding and offset are stored in either case.
    AObject->SetDouble(QStringLiteral("value"), AAuto ? 0.0 : AValue);
    AObject->SetBoolean(QStringLiteral("round"), ARound);
    AObject->SetInteger(QStringLiteral("offset"), AOffset);
}

// Fills the caller's fields through the references, so the arguments must all belong to the same
// end. The caller has already made sure that AObject is not null.
void ReadEnd(const plat::JsonPtr &AObject, bool &AAuto, double &AValue, bool &ARound, int &AOffset)
{
    AAuto = GetBoolean(AObject, QStringLiteral("auto"));
    ARound = GetBoolean(AObject, QStringLiteral("round"));
    AOffset = GetInteger(AObject, QStringLiteral("offset"));
    AValue = GetDouble(AObject, QStringLiteral("value"));
}

} // namespace

void TOrviChartAxisItem::InitDefault()
{
    Visible = true;
    // The grid is reset through its border, not by a call on the grid itself.
    FGrid.Border().InitDefault();
    FAxis.InitDefault();
    FTicks.InitDefault();
    FMinorTicks.InitDefault();
    MinimumRound = false;
    MaximumRound = false;
    AutomaticMaximum = true;
    AutomaticMinimum = true;
    MaximumOffset = 0;
    MinimumOffset = 0;
    PositionPercent = 0;
    FLabel.InitDefault();
    MultiLine = false;
    // BuildRange ignores these two numbers while the automatic flags set above are true, so 0 for
    // both does not squeeze the axis into an empty range.
    Minimum = 0;
    Maximum = 0;
}

void TOrviChartAxisItem::Assign(const TOrviChartAxisItem &ASource)
{
    Visible = ASource.Visible;
    FGrid.Assign(ASource.FGrid);
    FAxis.Assign(ASource.FAxis);
    FTicks.Assign(ASource.FTicks);
    FMinorTicks.Assign(ASource.FMinorTicks);
    MinimumRound = ASource.MinimumRound;
    MaximumRound = ASource.MaximumRound;
    AutomaticMaximum = ASource.AutomaticMaximum;
    AutomaticMinimum = ASource.AutomaticMinimum;
    MaximumOffset = ASource.MaximumOffset;
    MinimumOffset = ASource.MinimumOffset;
    PositionPercent = ASource.PositionPercent;
    FLabel.Assign(ASource.FLabel);
    MultiLine = ASource.MultiLine;
    Minimum = ASource.Minimum;
    Maximum = ASource.Maximum;
}

// The maximum is settled first and the minimum second, so the minimum wins when two fixed ends
// cross: Maximum 5 with Minimum 8 ends as 8 to 8. An automatic end sets only its flag, and its
// number on the axis changes only if the other, fixed end pushes it.
void TOrviChartAxisItem::BuildRange(plat::ChartAxis &AAxisCtrl) const
{
    AAxisCtrl.AutomaticMaximum = AutomaticMaximum;
    if (!AutomaticMaximum) {
        // For an axis now at 10 to 50 and fixed ends 2 and 5, the minimum drops to 5, the maximum
        // becomes 5, and the second half then lowers the minimum to 2.
        if (Maximum < AAxisCtrl.Minimum)
            AAxisCtrl.Minimum = Maximum;
        AAxisCtrl.Maximum = Maximum;
    }
    AAxisCtrl.AutomaticMinimum = AutomaticMinimum;
    if (!AutomaticMinimum) {
        if (AAxisCtrl.Maximum < Minimum)
            AAxisCtrl.Maximum = Minimum;
        AAxisCtrl.Minimum = Minimum;
    }
}

// Overwrites the axis's own values but takes its current range into account through BuildRange.
// MultiLine is not among the values passed on here.
void TOrviChartAxisItem::Build(plat::ChartAxis &AAxisCtrl) const
{
    AAxisCtrl.Visible = Visible;
    BuildRange(AAxisCtrl);
    AAxisCtrl.MaximumRound = MaximumRound;
    AAxisCtrl.MinimumRound = MinimumRound;
    AAxisCtrl.MaximumOffset = MaximumOffset;
    AAxisCtrl.MinimumOffset = MinimumOffset;
    AAxisCtrl.LabelsAlign = plat::TAxisLabelAlign::Center;
    // FLabel.Build must stay after this line, since it puts the label's own Size in place of the
    // 0.
    AAxisCtrl.LabelsSize = 0;
    FGrid.Build(AAxisCtrl.Grid);
    FAxis.AssignTo(AAxisCtrl.AxisLine);
    FTicks.AssignTo(AAxisCtrl.Ticks);
    FMinorTicks.AssignTo(AAxisCtrl.MinorTicks);
    FLabel.Build(AAxisCtrl);
}

void TOrviChartAxisItem::WriteSaveToJson(const plat::JsonPtr &AObject) const
{
    AObject->SetBoolean(QStringLiteral("visible"), Visible);
    AObject->SetBoolean(QStringLiteral("multiLine"), MultiLine);
    FGrid.WriteSaveToJson(AddObject(AObject, QStringLiteral("grid")));
    FAxis.WriteSaveToJson(AddObject(AObject, QStringLiteral("axis")));
    FTicks.WriteSaveToJson(AddObject(AObject, QStringLiteral("ticks")));
    FMinorTicks.WriteSaveToJson(AddObject(AObject, QStringLiteral("minorTicks")));
    WriteEnd(AddObject(AObject, QStringLiteral("maximum")), AutomaticMaximum, Maximum, MaximumRound, MaximumOffset);
    WriteEnd(AddObject(AObject, QStringLiteral("minimum")), AutomaticMinimum, Minimum, MinimumRound, MinimumOffset);
    FLabel.WriteSaveToJson(AddObject(AObject, QStringLiteral("label")));
}

void TOrviChartAxisItem::ReadFromJson(const plat::JsonPtr &AObject)
{
    if (!AObject) {
        InitDefault();
        return;
    }
    Visible = GetBoolean(AObject, QStringLiteral("visible"));
    MultiLine = GetBoolean(AObject, QStringLiteral("multiLine"));
    // The test keeps the present grid when the key is absent. The pens and the label below get the
    // lookup result as it is, null included.
    if (const plat::JsonPtr grid = Member(AObject, QStringLiteral("grid")))
        FGrid.ReadFromJson(grid);
    FAxis.ReadFromJson(Member(AObject, QStringLiteral("axis")));
    FTicks.ReadFromJson(Member(AObject, QStringLiteral("ticks")));
    FMinorTicks.ReadFromJson(Member(AObject, QStringLiteral("minorTicks")));
    FLabel.ReadFromJson(Member(AObject, QStringLiteral("label")));
    // An absent end keeps all four of its fields, the automatic flag as well as the number.
    if (const plat::JsonPtr end = Member(AObject, QStringLiteral("maximum")))
        ReadEnd(end, AutomaticMaximum, Maximum, MaximumRound, MaximumOffset);
    if (const plat::JsonPtr end = Member(AObject, QStringLiteral("minimum")))
        ReadEnd(end, AutomaticMinimum, Minimum, MinimumRound, MinimumOffset);
}

void TOrviChartAxis::InitDefault()
{
    FLeft.InitDefault();
    FBottom.InitDefault();
    // These changes must follow both resets, which would otherwise put the offset back to 0 and
    // undo the line settings.
    FLeft.MaximumOffset = 20;
    FBottom.Axis().Visible = true;
    FBottom.Axis().Width = 1;
    FBottom.Axis().IsDash = true;
}

void TOrviChartAxis::Assign(const TOrviChartAxis &ASource)
{
    FLeft.Assign(ASource.FLeft);
    FBottom.Assign(ASource.FBottom);
}

void TOrviChartAxis::WriteSaveToJson(const plat::JsonPtr &AObject) const
{
    FLeft.WriteSaveToJson(AddObject(AObject, QStringLiteral("left")));
    FBottom.WriteSaveToJson(AddObject(AObject, QStringLiteral("bottom")));
}

void TOrviChartAxis::ReadFromJson(const plat::JsonPtr &AObject)
{
    // The test matters because an item given a null object resets itself; skipping the call keeps
    // its present values.
    if (const plat::JsonPtr left = Member(AObject, QStringLiteral("left")))
        FLeft.ReadFromJson(left);
    if (const plat::JsonPtr bottom = Member(AObject, QStringLiteral("bottom")))
        FBottom.ReadFromJson(bottom);
}
