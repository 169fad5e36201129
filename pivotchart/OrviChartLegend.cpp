/*
 * Keeps the title, legend and 3-D view settings: their defaults, field-by-field copies and a JSON
 * form read and written key by key. Reading goes through the OrviChartJson helpers, so a missing
 * object gives empty texts, false and 0, not the InitDefault values. Enumerations travel as words
 * from the header's tables, and each reader names the value an unknown word falls back to.
 */
#include "OrviChartLegend.h"

using namespace OrviChartJson;

void TOrviChartTitle::WriteSaveToJson(const plat::JsonPtr &AObject) const
{
    AObject->SetString(QStringLiteral("text"), Text);
}

void TOrviChartTitle::ReadFromJson(const plat::JsonPtr &AObject)
{
    // A caption wins over "text" when both are there. Member treats a null caption as absent, so
    // such an object still reads its "text".
    if (const plat::JsonPtr caption = Member(AObject, QStringLiteral("caption"))) {
        const QString text = caption->AsString();
        // The caption Sales becomes "Sales" with its quotes, so evaluating the expression yields
        // the word itself.
        Text = text.isEmpty() ? QString() : u'"' + text + u'"';
        return;
    }
    Text = GetString(AObject, QStringLiteral("text"));
}

// The constructor relies on this for the first values, as the fields have no initialisers; a new
// field needs a line here.
void TOrviChartLegend::InitDefault()
{
    TitleAlignment = plat::TTextAlignment::Center;
    Title.clear();
    Visible = true;
    Alignment = zaRight;
    TitleStyle = ltsPlain;
}

void TOrviChartLegend::Assign(const TOrviChartLegend &ASource)
{
    TitleAlignment = ASource.TitleAlignment;
    Title = ASource.Title;
    Visible = ASource.Visible;
    Alignment = ASource.Alignment;
    TitleStyle = ASource.TitleStyle;
}

void TOrviChartLegend::WriteSaveToJson(const plat::JsonPtr &AObject) const
{
    AObject->SetBoolean(QStringLiteral("visible"), Visible);
    AObject->SetString(QStringLiteral("title"), Title);
    // Words are stored, not numbers, so the enumerators may be reordered without changing what
    // saved charts mean.
    AObject->SetString(QStringLiteral("align"), EnumToName(GxGridChartShapeAlignmentWords, Alignment));
    AObject->SetString(QStringLiteral("titleAlign"), EnumToName(LegendTitleAlignmentWords, TitleAlignment));
    AObject->SetString(QStringLiteral("titleStyle"), EnumToName(OrviLegendTitleStyleWords, TitleStyle));
}

void TOrviChartLegend::ReadFromJson(const plat::JsonPtr &AObject)
{
    Visible = GetBoolean(AObject, QStringLiteral("visible"));
    Title = GetString(AObject, QStringLiteral("title"));
    // The result depends on what the object held before: a legend at zaTop that meets an unknown
    // word stays at zaTop.
    Alignment = NameToEnumDef(GxGridChartShapeAlignmentWords, GetString(AObject, QStringLiteral("align")), Alignment);
    TitleAlignment =
        NameToEnumDef(LegendTitleAlignmentWords, GetString(AObject, QStringLiteral("titleAlign")), TitleAlignment);
    TitleStyle = NameToEnumDef(OrviLegendTitleStyleWords, GetString(AObject, QStringLiteral("titleStyle")), ltsPlain);
}

void TOrviChartView3D::InitDefault()
{
    Enabled = false;
    OrthoAngle = 45;
    Orthogonal = false;
    Percent = 30;
    View3DWalls = false;
}

void TOrviChartView3D::Assign(const TOrviChartView3D &ASource)
{
    Enabled = ASource.Enabled;
    OrthoAngle = ASource.OrthoAngle;
    Orthogonal = ASource.Orthogonal;
    Percent = ASource.Percent;
    View3DWalls = ASource.View3DWalls;
}

void TOrviChartView3D::WriteSaveToJson(const plat::JsonPtr &AObject) const
{
    AObject->SetBoolean(QStringLiteral("enabled"), Enabled);
    AObject->SetBoolean(QStringLiteral("orthogonal"), Orthogonal);
    AObject->SetInteger(QStringLiteral("orthoAngle"), OrthoAngle);
    AObject->SetInteger(QStringLiteral("percent"), Percent);
    AObject->SetBoolean(QStringLiteral("view3dWalls"), View3DWalls);
}

// From a missing object the angle and the percent end at 0, not at the 45 and 30 of InitDefault.
void TOrviChartView3D::ReadFromJson(const plat::JsonPtr &AObject)
{
    Enabled = GetBoolean(AObject, QStringLiteral("enabled"));
    Orthogonal = GetBoolean(AObject, QStringLiteral("orthogonal"));
    OrthoAngle = GetInteger(AObject, QStringLiteral("orthoAngle"));
    Percent = GetInteger(AObject, QStringLiteral("percent"));
    View3DWalls = GetBoolean(AObject, QStringLiteral("view3dWalls"));
}
