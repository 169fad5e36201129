#pragma once
// Where a series takes its data from: one table of the template, by its
// definition, with the value field and the label field of a column series.
// The objects are bound by a fixup from the names and captions stored with
// the chart, and forgotten when they are freed.
//
// JSON ("bind" of a series): {"dataSource": {"name": the table's class name,
// "path": its stored caption}, "series": the value field's caption, "title":
// the label field's caption}, each key only when bound. A binding that
// stores a table name but has no table bound (not fixed up yet, or its table
// not found) writes the names and captions it stores instead, so that saving
// it loses nothing.

#include "JsonNode.h"
#include "OrviComponent.h"

#include <QtCore/QString>

namespace plat {
class ChartSeries;
}

class IOrviBizTemplate;
class TOrviDataTable;
class TOrviField;
class TOrviObjectField;
class TOrviValueColor;

class TOrviChartDataBind : public TOrviComponent
{
public:
    TOrviChartDataBind();
    ~TOrviChartDataBind() override;

    TOrviObjectField *DataSource() const { return FDataSource; }
    const QString &DataSourceCaption() const { return FDataSourceCaption; }
    const QString &DataSourceName() const { return FDataSourceName; }

    // The bound objects and the stored names and captions.
    virtual void Assign(const TOrviChartDataBind &ASource);
    void BindDataSource(TOrviObjectField *ATableDefine);

    // The stored table name is exactly ADataSrcName.
    bool HasBind(const QString &ADataSrcName) const { return FDataSourceName == ADataSrcName; }
    bool HasBind(const TOrviObjectField *ADataSrcClass) const { return FDataSource == ADataSrcClass; }
    virtual bool HasBind(const TOrviObjectField *ADataSrcClass, const TOrviField *AField) const;
    virtual QString GetSeriesTitle() const { return {}; }
    // Whether the stored names still find what the series needs.
    virtual bool Fixup(const IOrviBizTemplate *ATemplate) = 0;
    // Stores the names and captions of what is bound (empty for nothing).
    virtual void UpdateToFixup();
    // Refills AView from the table's rows, coloured by AColorConfig.
    virtual void Render(plat::ChartSeries *AView, const TOrviDataTable *ADataTable,
                        TOrviValueColor &AColorConfig) const = 0;

    virtual void WriteJson(const plat::JsonPtr &AObject) const;
    // Takes the stored names and captions only; a missing "dataSource"
    // clears the table's.
    virtual void ReadFromJson(const plat::JsonPtr &AObject);

protected:
    void Notification(TOrviComponent *AComponent, TOperation AOperation) override;

private:
    TOrviObjectField *FDataSource = nullptr;
    QString FDataSourceCaption;
    QString FDataSourceName;
};

// The binding of every series: one row of the table is one point, its value
// from the value field's column and its label from the label field's.
class TOrviColSeriesDataBind : public TOrviChartDataBind
{
public:
    TOrviField *Series() const { return FSeries; }
    TOrviField *Title() const { return FTitle; }
    // Each also stores the field's caption (empty for none).
    void SetSeries(TOrviField *AValue);
    void SetTitle(TOrviField *AValue);
    const QString &FixSeriesCaption() const { return FFixSeriesCaption; }
    const QString &FixTitleCaption() const { return FFixTitleCaption; }

    // The value and label fields too.
    void Assign(const TOrviChartDataBind &ASource) override;
    // The table is bound and the field is its value or label field.
    bool HasBind(const TOrviObjectField *ADataSrcClass, const TOrviField *AField) const override;
    using TOrviChartDataBind::HasBind;
    // The stored value-field caption.
    QString GetSeriesTitle() const override { return FFixSeriesCaption; }
    // False without a table of exactly the stored name; else binds it and its
    // fields of the stored captions (ignoring case) and answers whether the
    // value field was found.
    bool Fixup(const IOrviBizTemplate *ATemplate) override;
    void UpdateToFixup() override;
    // Clears AView and adds one point per row: the value at the value field's
    // column, the label at the label field's, and the colour of the value
    // colouring when it has ranges (else clDefault). Without a value field or
    // a table the view stays empty; a column the table lacks reads as 0 and "".
    void Render(plat::ChartSeries *AView, const TOrviDataTable *ADataTable,
                TOrviValueColor &AColorConfig) const override;

    void WriteJson(const plat::JsonPtr &AObject) const override;
    void ReadFromJson(const plat::JsonPtr &AObject) override;

protected:
    void Notification(TOrviComponent *AComponent, TOperation AOperation) override;

private:
    void WriteFieldCaption(const plat::JsonPtr &AObject, const QString &AKey, const TOrviField *AField,
                           const QString &AStoredCaption) const;

    TOrviField *FSeries = nullptr;
    QString FFixSeriesCaption;
    TOrviField *FTitle = nullptr;
    QString FFixTitleCaption;
};
