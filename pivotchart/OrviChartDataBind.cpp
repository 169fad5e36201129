/*
 * Links a chart series to a table definition and its fields, and keeps their names as text for the
 * times when the objects are not at hand. ReadFromJson fills only the text; Fixup must follow to
 * turn it into pointers, and Render draws nothing until the value field is bound. UpdateToFixup
 * goes the other way, from pointers to text. Freed objects are dropped through Notification, which
 * leaves the text in place.
 */
#include "OrviChartDataBind.h"

#include "ChartSeries.h"
#include "OrviBizClass.h"
#include "OrviChartSetting.h"
#include "OrviDataRow.h"
#include "OrviDataTable.h"
#include "OrviPropDefine.h"
#include "OrviValueColor.h"

using namespace OrviChartJson;

TOrviChartDataBind::TOrviChartDataBind() = default;

TOrviChartDataBind::~TOrviChartDataBind() = default;

// The stored names come along, so that a copy of a binding not yet fixed
// up can still find its table.
void TOrviChartDataBind::Assign(const TOrviChartDataBind &ASource)
{
    BindDataSource(ASource.FDataSource);
    FDataSourceName = ASource.FDataSourceName;
    FDataSourceCaption = ASource.FDataSourceCaption;
}

// Links stay until either side is freed: a link to an object no longer bound
// only brings a notice that is ignored.
void TOrviChartDataBind::BindDataSource(TOrviObjectField *ATableDefine)
{
    // The stored name and caption are not touched here; UpdateToFixup brings them into line with
    // the new table.
    FDataSource = ATableDefine;
    FreeNotification(FDataSource);
}

// This class knows no fields, so no field can be bound; the column binding overrides it.
bool TOrviChartDataBind::HasBind(const TOrviObjectField *, const TOrviField *) const
{
    return false;
}

// With no table bound this empties the stored name, and WriteJson then has no table left to write.
// Run it on a binding that has been fixed up.
void TOrviChartDataBind::UpdateToFixup()
{
    FDataSourceName = FDataSource ? FDataSource->ObjClassName() : QString();
    FDataSourceCaption = FDataSource ? FDataSource->Caption() : QString();
}

void TOrviChartDataBind::WriteJson(const plat::JsonPtr &AObject) const
{
    if (!FDataSource && FDataSourceName.isEmpty())
        return;
    const plat::JsonPtr dataSource = AddObject(AObject, QStringLiteral("dataSource"));
    dataSource->SetString(QStringLiteral("name"), FDataSource ? FDataSource->ObjClassName() : FDataSourceName);
    // Even for a bound table the path is the stored caption, which changes only through
    // UpdateToFixup, ReadFromJson and Assign, while the name above comes from the live table.
    dataSource->SetString(QStringLiteral("path"), FDataSourceCaption);
}

void TOrviChartDataBind::ReadFromJson(const plat::JsonPtr &AObject)
{
    const plat::JsonPtr dataSource = Member(AObject, QStringLiteral("dataSource"));
    FDataSourceCaption = GetString(dataSource, QStringLiteral("path"));
    FDataSourceName = GetString(dataSource, QStringLiteral("name"));
}

void TOrviChartDataBind::Notification(TOrviComponent *AComponent, TOperation AOperation)
{
    TOrviComponent::Notification(AComponent, AOperation);
    // Only the pointer goes; a stored name remains, so the binding can still be saved and fixed up
    // again.
    if (AOperation == TOperation::opRemove && AComponent == FDataSource)
        FDataSource = nullptr;
}

// The caption is a copy taken now: a later change to the field's caption shows in GetSeriesTitle
// only after UpdateToFixup. FreeNotification is what lets Notification clear the pointer when the
// field is freed.
void TOrviColSeriesDataBind::SetSeries(TOrviField *AValue)
{
    FSeries = AValue;
    FreeNotification(FSeries);
    FFixSeriesCaption = FSeries ? FSeries->Caption() : QString();
}

void TOrviColSeriesDataBind::SetTitle(TOrviField *AValue)
{
    FTitle = AValue;
    FreeNotification(FTitle);
    FFixTitleCaption = FTitle ? FTitle->Caption() : QString();
}

void TOrviColSeriesDataBind::Assign(const TOrviChartDataBind &ASource)
{
    // A source of another binding class gives only its table part.
    if (const auto *source = dynamic_cast<const TOrviColSeriesDataBind *>(&ASource)) {
        SetSeries(source->FSeries);
        SetTitle(source->FTitle);
        // Must come after the setters, which overwrite the captions. For a source not yet fixed
        // up, with no field but the caption "Amount", SetSeries stores an empty text and this line
        // brings "Amount" back.
        FFixSeriesCaption = source->FFixSeriesCaption;
        FFixTitleCaption = source->FFixTitleCaption;
    }
    TOrviChartDataBind::Assign(ASource);
}

// The test of AField keeps a null field from matching a value or label field that is not set.
bool TOrviColSeriesDataBind::HasBind(const TOrviObjectField *ADataSrcClass, const TOrviField *AField) const
{
    return HasBind(ADataSrcClass) && AField && (AField == FSeries || AField == FTitle);
}

bool TOrviColSeriesDataBind::Fixup(const IOrviBizTemplate *ATemplate)
{
    const IOrviBizClass *table =
        ATemplate && !DataSourceName().isEmpty() ? ATemplate->FindBizClassByName(DataSourceName()) : nullptr;
    // Leaves before anything is changed, so the stored captions survive for a later attempt.
    if (!table)
        return false;
    BindDataSource(table->GetBizClassPropDefine());
    // The setter replaces the stored caption with that of the field found, or with an empty text
    // when none is found. A missing label field does not make the result false.
    SetSeries(table->FindBasePropDefineByCaption(FFixSeriesCaption));
    SetTitle(table->FindBasePropDefineByCaption(FFixTitleCaption));
    return FSeries != nullptr;
}

void TOrviColSeriesDataBind::UpdateToFixup()
{
    TOrviChartDataBind::UpdateToFixup();
    FFixSeriesCaption = FSeries ? FSeries->Caption() : QString();
    FFixTitleCaption = FTitle ? FTitle->Caption() : QString();
}

void TOrviColSeriesDataBind::Render(plat::ChartSeries *AView, const TOrviDataTable *ADataTable,
                                    TOrviValueColor &AColorConfig) const
{
    if (!AView)
        return;
    // Cleared before the next test, so points of an earlier table do not remain when there is
    // nothing to draw.
    AView->Clear();
    if (!ADataTable || !FSeries)
        return;
    // Columns are matched by the field's caption, not by the field object, so the data table must
    // use the same captions as the definition.
    const int valueColumn = ADataTable->FindDataColumnIndexByFieldCaption(FSeries->Caption());
    const int labelColumn = FTitle ? ADataTable->FindDataColumnIndexByFieldCaption(FTitle->Caption()) : -1;
    const bool colored = AColorConfig.HasRangeColor();
    // The colouring is prepared once for the whole table, before GetColor is asked row by row.
    if (colored)
        AColorConfig.InitDataTable(*ADataTable, valueColumn);
    for (int i = 0; i < ADataTable->GetDataRowCount(); ++i) {
        const TOrviDataRow &row = *ADataTable->DataRows(i);
        const plat::TColor color = colored ? AColorConfig.GetColor(row) : plat::clDefault;
        AView->Add(row.GetAsFloat(valueColumn), row.GetAsString(labelColumn), color);
    }
}

void TOrviColSeriesDataBind::WriteJson(const plat::JsonPtr &AObject) const
{
    TOrviChartDataBind::WriteJson(AObject);
    WriteFieldCaption(AObject, QStringLiteral("series"), FSeries, FFixSeriesCaption);
    WriteFieldCaption(AObject, QStringLiteral("title"), FTitle, FFixTitleCaption);
}

// A bound field's caption; while the stored table is not bound, the stored one.
void TOrviColSeriesDataBind::WriteFieldCaption(const plat::JsonPtr &AObject, const QString &AKey,
                                               const TOrviField *AField, const QString &AStoredCaption) const
{
    // With the table bound but no field, the key is left out even if a caption is stored; the
    // stored one is used only while the table itself is unbound.
    if (AField)
        AObject->SetString(AKey, AField->Caption());
    else if (!DataSource() && !DataSourceName().isEmpty() && !AStoredCaption.isEmpty())
        AObject->SetString(AKey, AStoredCaption);
}

// Fields already bound stay bound, and WriteJson prefers them to the captions read here until
// Fixup runs.
void TOrviColSeriesDataBind::ReadFromJson(const plat::JsonPtr &AObject)
{
    TOrviChartDataBind::ReadFromJson(AObject);
    FFixSeriesCaption = GetString(AObject, QStringLiteral("series"));
    FFixTitleCaption = GetString(AObject, QStringLiteral("title"));
}

void TOrviColSeriesDataBind::Notification(TOrviComponent *AComponent, TOperation AOperation)
{
    TOrviChartDataBind::Notification(AComponent, AOperation);
    if (AOperation != TOperation::opRemove)
        return;
    if (AComponent == FSeries)
        FSeries = nullptr;
    // Tested separately from the value field, because one field may serve as both.
    if (AComponent == FTitle)
        FTitle = nullptr;
}
