/*
 * Gives the value marks their defaults, copies them and moves them to and from JSON. Colours pass
 * through the colour text functions and the style through a word table. The four methods repeat
 * the same list of fields, so a new field has to be added to each.
 */
#include "OrviChartMarks.h"

using namespace OrviChartJson;

void TOrviChartMarks::InitDefault()
{
    Transparent = false;
    ArrowColor = 0xFFFFFF;
    // A system colour rather than a fixed RGB value, unlike the white arrow.
    BackColor = plat::SystemColor(plat::COLOR_INFOBK);
    ShowArrow = true;
    Visible = false;
    ArrowLength = 15;
    Style = lmsValue;
    MultiLine = true;
    IsShowInSeries = true;
}

// Style is copied as it is, so lmsLabelOrValue survives a copy although it does not survive a trip
// through JSON.
void TOrviChartMarks::Assign(const TOrviChartMarks &ASource)
{
    Transparent = ASource.Transparent;
    ArrowColor = ASource.ArrowColor;
    BackColor = ASource.BackColor;
    ShowArrow = ASource.ShowArrow;
    Visible = ASource.Visible;
    ArrowLength = ASource.ArrowLength;
    Style = ASource.Style;
    MultiLine = ASource.MultiLine;
    IsShowInSeries = ASource.IsShowInSeries;
}

void TOrviChartMarks::WriteSaveToJson(const plat::JsonPtr &AObject) const
{
    AObject->SetBoolean(QStringLiteral("visible"), Visible);
    AObject->SetBoolean(QStringLiteral("transparent"), Transparent);
    AObject->SetString(QStringLiteral("backColor"), ColorToJsonText(BackColor));
    AObject->SetBoolean(QStringLiteral("showArrow"), ShowArrow);
    AObject->SetString(QStringLiteral("arrowColor"), ColorToJsonText(ArrowColor));
    AObject->SetInteger(QStringLiteral("arrowLength"), ArrowLength);
    AObject->SetBoolean(QStringLiteral("multiLine"), MultiLine);
    AObject->SetBoolean(QStringLiteral("isShowInSeries"), IsShowInSeries);
    AObject->SetString(QStringLiteral("style"), EnumToName(OrviMarksStyleWords, Style));
}

void TOrviChartMarks::ReadFromJson(const plat::JsonPtr &AObject)
{
    Visible = GetBoolean(AObject, QStringLiteral("visible"));
    Transparent = GetBoolean(AObject, QStringLiteral("transparent"));
    // A missing object gives an empty text here, which raises EConvertError; by then Visible and
    // Transparent are already false.
    BackColor = JsonTextToColor(GetString(AObject, QStringLiteral("backColor")));
    ShowArrow = GetBoolean(AObject, QStringLiteral("showArrow"));
    ArrowColor = JsonTextToColor(GetString(AObject, QStringLiteral("arrowColor")));
    ArrowLength = GetInteger(AObject, QStringLiteral("arrowLength"));
    MultiLine = GetBoolean(AObject, QStringLiteral("multiLine"));
    IsShowInSeries = GetBoolean(AObject, QStringLiteral("isShowInSeries"));
    Style = NameToEnumDef(OrviMarksStyleWords, GetString(AObject, QStringLiteral("style")), lmsValue);
}
