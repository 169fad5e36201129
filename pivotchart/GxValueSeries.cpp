/*
 * Implements what the chart's series kinds have in common, together with the helpers that turn
 * their flags and colours into JSON texts and back. A series owns its binding and its value
 * colouring, shares the chart style that supplies the marks, and merely points at the platform
 * series it fills. BuildSeries pushes title, colour and marks onto a platform series, while Render
 * and AddSampleValues work on the one given to SetView. Clone goes through the registry by type
 * name and then Assign, so a kind has to be registered before it can be cloned.
 */
#include "GxValueSeries.h"

#include "ChartSeries.h"
#include "Exception.h"
#include "FormatSettings.h"
#include "GxValueSeriesJson_p.h"
#include "OrviChartDataBind.h"
#include "OrviException.h"
#include "OrviFieldMap.h"
#include "OrviSeriesRegiester.h"
#include "OrviTextUtils.h"
#include "OrviValueColor.h"

using namespace OrviChartJson;

namespace GxValueSeriesJson {

void WriteFlag(const plat::JsonPtr &AObject, const QString &AKey, bool AValue)
{
    AObject->SetString(AKey, AValue ? QStringLiteral("-1") : QStringLiteral("0"));
}

bool ReadStrictFlag(const plat::JsonPtr &AObject, const QString &AKey)
{
    const QString text = GetString(AObject, AKey);
    // The number is tried before the words, so "-1" and "0.5" are true and "0" is false.
    if (const std::optional<long double> number = plat::TryStrToFloat(text))
        return *number != 0;
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    throw EConvertError(QStringLiteral("'%1' is not a valid boolean value").arg(text));
}

bool ReadFlag(const plat::JsonPtr &AObject, const QString &AKey)
{
    return GetBoolean(AObject, AKey);
}

void WriteColor(const plat::JsonPtr &AObject, const QString &AKey, plat::TColor AValue)
{
    // The colour is written as a 32-bit integer: 0x800000 becomes "0x00800000".
    AObject->SetString(AKey, IntToHexText(std::int32_t(AValue)));
}

plat::TColor ReadColor(const plat::JsonPtr &AObject, const QString &AKey)
{
    return plat::TColor(HexTextToInt(GetString(AObject, AKey), std::int32_t(plat::clNone)));
}

} // namespace GxValueSeriesJson

TGxCustomValueSeries::TGxCustomValueSeries(const TGxChartShapeStyleRef &AShapeStyle)
    : FShapeStyle(AShapeStyle),
      FBind(std::make_unique<TOrviColSeriesDataBind>()),
      FColor(std::make_unique<TOrviValueColor>())
{
}

// Defined here, where the binding and colouring classes are complete; the header only
// forward-declares them, and unique_ptr needs the full type to delete.
TGxCustomValueSeries::~TGxCustomValueSeries() = default;

void TGxCustomValueSeries::WriteSaveToJson(const plat::JsonPtr &AObject) const
{
    AObject->SetString(QStringLiteral("theme"), StyleTheme);
    // ReadFromJson does not read this key back: the list's reader needs it earlier, to choose the
    // class to create.
    AObject->SetString(QStringLiteral("seriesType"), GetSeriesType());
    AObject->SetString(QStringLiteral("title"), Title);
    AObject->Set(QStringLiteral("color"), FColor->SaveToJson());
    FBind->WriteJson(AddObject(AObject, QStringLiteral("bind")));
}

void TGxCustomValueSeries::ReadFromJson(const plat::JsonPtr &AObject)
{
    StyleTheme = GetString(AObject, QStringLiteral("theme"));
    Title = GetString(AObject, QStringLiteral("title"));
    // Called even when the member is missing, so that colour ranges from an earlier read do not
    // linger. The binding below is left as it was in that case.
    FColor->ReadFromJson(Member(AObject, QStringLiteral("color")));
    if (const plat::JsonPtr bind = Member(AObject, QStringLiteral("bind")))
        FBind->ReadFromJson(bind);
}

void TGxCustomValueSeries::BuildSeries(plat::ChartSeries &ASeries) const
{
    ASeries.Title = Title;
    // An empty title falls back to the caption of the bound value field, or to the binding's fixed
    // caption when no field is bound. The stored Title stays empty, so the caption is looked up
    // afresh at each build.
    if (ASeries.Title.isEmpty())
        ASeries.Title = FBind->Series() ? FBind->Series()->Caption() : FBind->FixSeriesCaption();
    ASeries.SeriesColor = FColor->DefColor;
    UpdateSeriesMask(&ASeries);
}

// Hidden marks end the method early, so the remaining mark settings and the value format stay as
// the platform series had them. The value format is set only when the bound value field is a field
// map; a FormatStr of "0.00_" arrives as "0.00", and the field map's own text is unchanged because
// a copy is edited.
void TGxCustomValueSeries::UpdateSeriesMask(plat::ChartSeries *ASeries) const
{
    if (!ASeries)
        return;
    const TOrviChartMarks *marks = FShapeStyle ? &FShapeStyle->GetMarks() : nullptr;
    plat::ChartMarks &view = ASeries->Marks;
    view.Visible = marks && marks->Visible;
    if (!view.Visible)
        return;
    view.Transparent = marks->Transparent;
    view.Transparency = 30;
    view.ArrowVisible = marks->ShowArrow;
    view.BackColor = marks->BackColor;
    view.ArrowColor = marks->ArrowColor;
    view.ArrowLength = marks->ArrowLength;
    // The platform's marks styles are in the same order.
    view.Style = plat::TSeriesMarksStyle(marks->Style);
    view.MultiLine = marks->MultiLine;
    view.ShadowVisible = false;
    // The field map's format is a cell format, whose "_" pads with a blank.
    if (const auto *fieldMap = dynamic_cast<const TOrviFieldMap *>(FBind->Series()))
        ASeries->ValueFormat = QString(fieldMap->FormatStr).remove(u'_');
}

void TGxCustomValueSeries::Assign(const TGxCustomValueSeries &ASource)
{
    StyleTheme = ASource.StyleTheme;
    Title = ASource.Title;
    FBind->Assign(*ASource.FBind);
    FColor->Assign(*ASource.FColor);
}

std::unique_ptr<TGxCustomValueSeries> TGxCustomValueSeries::Clone(const TGxChartShapeStyleRef &AShapeStyle) const
{
    const TGxValueSeriesClass seriesClass = TOrviSeriesRegiester::FindRegSeriesClass(GetSeriesType());
    if (!seriesClass)
        RaiseOrviErrorFmt(QStringLiteral("找不到 \"%1\" 类型的图例类."), GetSeriesType());
    // The style goes in at construction because Assign does not copy it; the view is not copied
    // either, so the clone has none until SetView is called.
    std::unique_ptr<TGxCustomValueSeries> copy = seriesClass(AShapeStyle ? AShapeStyle : FShapeStyle);
    copy->Assign(*this);
    return copy;
}

bool TGxCustomValueSeries::Fixup(const IOrviBizTemplate *ATemplate)
{
    // The colouring's fixup is skipped when the binding's fails, so a false result can mean that
    // the colouring was not tried.
    return FBind->Fixup(ATemplate) && FColor->Fixup(ATemplate);
}

void TGxCustomValueSeries::UpdateToFixup()
{
    FColor->UpdateToFixup();
    FBind->UpdateToFixup();
}

bool TGxCustomValueSeries::HasBind(const QString &ADataSrcName) const
{
    return FBind->HasBind(ADataSrcName);
}

bool TGxCustomValueSeries::HasBind(const TOrviObjectField *ADataSrcClass) const
{
    return FBind->HasBind(ADataSrcClass);
}

bool TGxCustomValueSeries::HasBind(const TOrviObjectField *ADataSrcClass, const TOrviField *AField) const
{
    return FBind->HasBind(ADataSrcClass, AField);
}

void TGxCustomValueSeries::Render(const TOrviDataTable *ADataTable)
{
    // The colouring is passed along with the table, so the binding can colour values while it
    // fills the view.
    FBind->Render(FView, ADataTable, *FColor);
}

void TGxCustomValueSeries::AddSampleValues(int ALen)
{
    if (FView)
        FView->FillSampleValues(ALen);
}
