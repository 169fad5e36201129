#pragma once
// A value series: the system's own description of one data series of a
// chart. It holds its kind's settings, its data binding and its value
// colouring; when the chart is built it makes the platform series of its
// kind and pushes its settings onto it, and when the chart renders it fills
// that platform series from a data table. The kinds are registered by type
// name (OrviSeriesRegiester.h) so that stored charts can be read and series
// cloned.
//
// JSON, one object of the chart's "series": {"theme", "seriesType",
// "title", "color" (the value colouring), "bind" (the binding)}, then the
// kind's keys. Flags of the kinds are the texts "-1" and "0"; their colours
// "0x%0.8x".

#include "OrviChartMarks.h"
#include "OrviChartSetting.h"
#include "spInterface.h"

#include <QtCore/QString>

#include <memory>

namespace plat {
class Chart;
class ChartSeries;
} // namespace plat

class IOrviBizTemplate;
class TOrviColSeriesDataBind;
class TOrviDataTable;
class TOrviField;
class TOrviObjectField;
class TOrviValueColor;

class TGxCustomValueSeries;
using TGxChartShapeStyleRef = TspRef<IGxChartShapeStyle>;
// A kind as the registry holds it: makes a new series of the kind.
using TGxValueSeriesClass = std::unique_ptr<TGxCustomValueSeries> (*)(const TGxChartShapeStyleRef &AShapeStyle);

class TGxCustomValueSeries : public TOvSaveToJsonPersistent
{
public:
    // The chart style of the chart that owns the series gives it the marks.
    explicit TGxCustomValueSeries(const TGxChartShapeStyleRef &AShapeStyle);
    ~TGxCustomValueSeries() override;
    TGxCustomValueSeries(const TGxCustomValueSeries &) = delete;
    TGxCustomValueSeries &operator=(const TGxCustomValueSeries &) = delete;

    const TGxChartShapeStyleRef &ShapeStyle() const { return FShapeStyle; }
    TOrviColSeriesDataBind &Bind() const { return *FBind; }
    // Its default colour is the series colour.
    TOrviValueColor &Color() const { return *FColor; }
    QString Title;
    // The class name of the style theme that made the series.
    QString StyleTheme;
    // Stored by the bar kinds, applied by none.
    int DepthPercent = 50;
    // The platform series the series drives while the chart is built; not owned.
    plat::ChartSeries *View() const { return FView; }
    void SetView(plat::ChartSeries *AView) { FView = AView; }

    QString SeriesType() const { return GetSeriesType(); }
    QString SeriesTypeDisplayName() const { return GetSeriesTypeDisplayName(); }
    bool IsHorz() const { return GetIsHorz(); }

    void WriteSaveToJson(const plat::JsonPtr &AObject) const override;
    // A missing "color" only clears the colour ranges; "bind" is read only
    // when present.
    void ReadFromJson(const plat::JsonPtr &AObject) override;

    // The type name under which the kind is stored and registered.
    virtual QString GetSeriesType() const = 0;
    virtual QString GetSeriesTypeDisplayName() const = 0;
    virtual bool GetIsHorz() const { return false; }
    // A new platform series of the kind, added to AChartParent.
    virtual plat::ChartSeries *CreateChartSeries(plat::Chart &AChartParent) const = 0;
    // Title (the value field's caption when the series has none), series
    // colour and marks, then the kind's settings.
    virtual void BuildSeries(plat::ChartSeries &ASeries) const;
    // The chart style's marks onto ASeries (hidden without a style).
    virtual void UpdateSeriesMask(plat::ChartSeries *ASeries) const;

    // Theme, title, binding and value colouring from any series; the kind's
    // settings from a series of the kind. The view and the depth percent stay.
    virtual void Assign(const TGxCustomValueSeries &ASource);
    // A series of this series' registered kind, with AShapeStyle (this
    // series' own when none), assigned from this one. A kind not registered
    // raises "找不到 \"<type>\" 类型的图例类.".
    std::unique_ptr<TGxCustomValueSeries> Clone(const TGxChartShapeStyleRef &AShapeStyle = {}) const;

    // The binding's fixup and then the value colouring's.
    bool Fixup(const IOrviBizTemplate *ATemplate);
    void UpdateToFixup();
    bool HasBind(const QString &ADataSrcName) const;
    bool HasBind(const TOrviObjectField *ADataSrcClass) const;
    bool HasBind(const TOrviObjectField *ADataSrcClass, const TOrviField *AField) const;
    // The view refilled from ADataTable (emptied when there is none).
    void Render(const TOrviDataTable *ADataTable);
    // The view filled with ALen made-up points.
    void AddSampleValues(int ALen);

private:
    TGxChartShapeStyleRef FShapeStyle;
    std::unique_ptr<TOrviColSeriesDataBind> FBind;
    std::unique_ptr<TOrviValueColor> FColor;
    plat::ChartSeries *FView = nullptr;
};

template <class TSeries>
std::unique_ptr<TGxCustomValueSeries> NewValueSeries(const TGxChartShapeStyleRef &AShapeStyle)
{
    return std::make_unique<TSeries>(AShapeStyle);
}

// The class reference of a kind.
template <class TSeries>
constexpr TGxValueSeriesClass ValueSeriesClass()
{
    return &NewValueSeries<TSeries>;
}
