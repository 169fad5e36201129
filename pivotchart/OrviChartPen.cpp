/*
 * Carries line and marker settings from JSON into fields and from there onto the platform's pens
 * and pointers. The derived pens differ from the base only in InitDefault, and a grid forwards its
 * work to the one pen it wraps. Changing a setting has no effect on a platform object until
 * AssignTo or Build is called again.
 */
#include "OrviChartPen.h"

#include "ChartPen.h"
#include "ChartSeries.h"

using namespace OrviChartJson;

void TOrviChartPen::InitDefault()
{
    Visible = true;
    Color = 0x000000;
    IsDash = false;
    Width = 1;
    Length = 1;
}

void TOrviChartPen::Assign(const TOrviChartPen &ASource)
{
    Visible = ASource.Visible;
    Color = ASource.Color;
    IsDash = ASource.IsDash;
    Width = ASource.Width;
}

void TOrviChartPen::AssignTo(plat::ChartPen &APen) const
{
    APen.Visible = Visible;
    APen.Color = Color;
    APen.Width = Width;
    APen.Style = IsDash ? plat::TChartPenStyle::Dash : plat::TChartPenStyle::Solid;
}

void TOrviChartPen::WriteSaveToJson(const plat::JsonPtr &AObject) const
{
    AObject->SetBoolean(QStringLiteral("visible"), Visible);
    AObject->SetString(QStringLiteral("color"), ColorToJsonText(Color));
    AObject->SetBoolean(QStringLiteral("smallDots"), IsDash);
    AObject->SetInteger(QStringLiteral("width"), Width);
    AObject->SetInteger(QStringLiteral("length"), Length);
}

void TOrviChartPen::ReadFromJson(const plat::JsonPtr &AObject)
{
    if (!AObject) {
        // The call is virtual, so each kind of pen returns to its own defaults: a missing axis pen
        // gets width 2, a missing tick pen becomes gray and hidden.
        InitDefault();
        return;
    }
    Visible = GetBoolean(AObject, QStringLiteral("visible"));
    Color = JsonTextToColor(GetString(AObject, QStringLiteral("color")));
    IsDash = GetBoolean(AObject, QStringLiteral("smallDots"));
    Width = GetInteger(AObject, QStringLiteral("width"));
    Length = GetInteger(AObject, QStringLiteral("length"));
}

void TOrviChartAxisPen::InitDefault()
{
    // The base goes first because it would set the width back to 1; it also supplies IsDash and
    // Length, which are not set below.
    TOrviChartPen::InitDefault();
    Color = 0x000000;
    Visible = true;
    Width = 2;
}

void TOrviChartDarkGrayPen::InitDefault()
{
    // Run after the lines below, this would make the pen black and visible again.
    TOrviChartPen::InitDefault();
    Color = 0x808080;
    Visible = false;
    Width = 1;
}

void TOrviChartGrid::Build(plat::ChartPen &AGridPen) const
{
    FBorder.AssignTo(AGridPen);
}

void TOrviChartGrid::WriteSaveToJson(const plat::JsonPtr &AObject) const
{
    // The pen fills the object after it was stored, which relies on the parent holding the same
    // node and not a copy.
    FBorder.WriteSaveToJson(AddObject(AObject, QStringLiteral("border")));
}

void TOrviChartGrid::ReadFromJson(const plat::JsonPtr &AObject)
{
    const plat::JsonPtr border = Member(AObject, QStringLiteral("border"));
    // A null "border" counts as absent. When the grid object itself is missing too, the empty
    // handle reaches the pen, which resets to its defaults.
    FBorder.ReadFromJson(border ? border : AObject);
}

void TGxGridSeriesPointerProperty::InitDefault()
{
    Visible = false;
    HorizSize = 24;
    VertSize = 24;
    Style = gpsRectangle;
}

void TGxGridSeriesPointerProperty::Assign(const TGxGridSeriesPointerProperty &ASource)
{
    Visible = ASource.Visible;
    HorizSize = ASource.HorizSize;
    VertSize = ASource.VertSize;
    Style = ASource.Style;
}

// The style passes by number, so an enumerator inserted in the middle would shift the later
// markers, even though their JSON words still matched.
void TGxGridSeriesPointerProperty::AssignTo(plat::ChartPointer &APointer) const
{
    APointer.Visible = Visible;
    APointer.HorizSize = HorizSize;
    APointer.VertSize = VertSize;
    // The platform's marker styles are in the same order.
    APointer.Style = plat::TSeriesPointerStyle(Style);
}

void TGxGridSeriesPointerProperty::WriteSaveToJson(const plat::JsonPtr &AObject) const
{
    AObject->SetBoolean(QStringLiteral("visible"), Visible);
    AObject->SetInteger(QStringLiteral("horizSize"), HorizSize);
    AObject->SetInteger(QStringLiteral("vertSize"), VertSize);
    AObject->SetString(QStringLiteral("style"), EnumToName(GxGridSeriesPointerStyleWords, Style));
}

// A missing object leaves the marker hidden with both sizes 0, not 24.
void TGxGridSeriesPointerProperty::ReadFromJson(const plat::JsonPtr &AObject)
{
    Visible = GetBoolean(AObject, QStringLiteral("visible"));
    HorizSize = GetInteger(AObject, QStringLiteral("horizSize"));
    VertSize = GetInteger(AObject, QStringLiteral("vertSize"));
    Style = NameToEnumDef(GxGridSeriesPointerStyleWords, GetString(AObject, QStringLiteral("style")), Style);
}
