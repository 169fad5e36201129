#pragma once
// A chart floating over a sheet grid. It owns the chart's settings (title,
// axes, legend, marks through its chart style, 3-D view) and its value
// series, stores them as one JSON object in the workbook file, builds a
// platform chart from them and draws and prints it in its rectangle. Given
// the form's data tables it fills its series (rendering); given a template
// it drops the series whose binding no longer fits it (fixup).
//
// Chart JSON, keys in writing order: "title", "axis", "legend", "marks",
// "view3d", "series" (an array of series objects). Reading takes each
// setting only when present; a present "series" replaces every series by
// the objects of a registered "seriesType", and an absent one keeps them.
//
// The platform chart is made on first use (rendering, sample values) and
// rebuilt from the settings whenever it is not marked built; each series'
// platform series lives from one build to the next. Main thread only.

#include "GxBaseUIShape.h"
#include "GxSet.h"
#include "GxValueSeries.h"
#include "OrviFieldType.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <vector>

class QImage;
class QSize;

namespace plat {
class Chart;
} // namespace plat

class IOrviBizTemplate;
class TGxValueSeriesList;
class TOrviChartAxis;
class TOrviChartLegend;
class TOrviChartTitle;
class TOrviChartView3D;
class TOrviDataTableList;
class TOrviScriptEngine;

enum TOrviFixedResult : std::uint8_t { frOK, frLostData };

class IGxGridChartShape;

// Hears a chart shape's double clicks (the designer's chart manager).
class IGxChartShapeObserver
{
public:
    virtual ~IGxChartShapeObserver() = default;
    virtual void ChartViewDbClick(IGxGridChartShape &AShape) = 0;
};

class IGxGridChartShape : public virtual IGxGridShape
{
public:
    virtual bool GetIsDesignTime() const = 0;
    virtual void SetIsDesignTime(bool AValue) = 0;
    virtual bool HasBind(const QString &ADataSrcName) const = 0;
    virtual bool HasBind(const TOrviObjectField *ADataSrcClass) const = 0;
    virtual bool HasBind(const TOrviObjectField *ADataSrcClass, const TOrviField *AField) const = 0;
    virtual void Render(const TOrviDataTableList &ADataTableList, const QString &ATemplateCaption,
                        bool IsClearValue) = 0;
    virtual void FillSampleValues(int AValueCount) = 0;
    virtual void ClearDrawChart() = 0;
    virtual void Fixup(const IOrviBizTemplate *ATemplate, TOrviFixedResult &AFixedResult) = 0;
    virtual void Fixup(const IOrviBizTemplate *ATemplate) = 0;
    virtual void UpdateToFixup() = 0;
    virtual bool Design(const IOrviBizTemplate *ATemplate) = 0;
    virtual void InitObserver(IGxChartShapeObserver *AObserver) = 0;
};

// The thirteen colours of every platform chart and of the editors' previews.
const std::vector<plat::TColor> &ChartSeriesPalette();
// The field types that can give a series its values.
inline constexpr TGxSet<TOrviFieldType> NumericFieldTypes{lftInteger, lftFloat, lftDouble, lftBigInt};
// No bevels, the palette, and the window colour behind, on the back and on
// the left wall.
void ApplyChartDefaultLook(plat::Chart &AChart);
// The 3-D view onto the platform chart: its percent is at least 1.
void BuildChartView3D(const TOrviChartView3D &AView3D, plat::Chart &AChart);

namespace GxShapeBases {

class TGxGridChartShape : public TGxBaseUIShape, public IGxGridChartShape
{
public:
    explicit TGxGridChartShape(TGxCustomGrid &AGrid);
    ~TGxGridChartShape() override;

    TOrviChartTitle &Title() const { return *FTitle; }
    TOrviChartAxis &Axis() const { return *FAxis; }
    TOrviChartLegend &Legend() const { return *FLegend; }
    TOrviChartMarks &Marks() const { return FStyle->GetMarks(); }
    TOrviChartView3D &View3D() const { return *FView3D; }
    const TGxChartShapeStyleRef &Style() const { return FStyle; }
    bool GetIsDesignTime() const override { return FIsDesignTime; }
    void SetIsDesignTime(bool AValue) override { FIsDesignTime = AValue; }
    // None before the first use.
    plat::Chart *DrawChart() const { return FDrawChart.get(); }
    // The observers; the shape itself sends them nothing.
    const std::vector<IGxChartShapeObserver *> &Observers() const { return FObserverList; }

    // The series list.
    int AddSeries(std::unique_ptr<TGxCustomValueSeries> ASeries);
    void DeleteSeries(int AIndex);
    // Nothing for a series not in the list.
    void DeleteSeries(const TGxCustomValueSeries *ASeries);
    // ANewSeries takes the old series' place; the old one is handed back
    // unless AutoFreeOldSeries. A series not in the list raises
    // "系列不在列表里.".
    std::unique_ptr<TGxCustomValueSeries> ReplaceSeries(const TGxCustomValueSeries *ASeries,
                                                        std::unique_ptr<TGxCustomValueSeries> ANewSeries,
                                                        bool AutoFreeOldSeries);
    int IndexOf(const TGxCustomValueSeries *ASeries) const;
    void ExchangeSeries(int Index1, int Index2);
    int SeriesCount() const;
    TGxCustomValueSeries &GetSeries(int AIndex) const;
    TGxValueSeriesList &ValueSeriesList() const { return *FValueSeriesList; }
    void Clear();
    // The label field of the first column-series binding; none without one.
    TOrviField *GetFirstSeriesTitle() const;
    void SetAllSeriesTitle(TOrviField *AField);

    // Settings, design flag and clones of the series with this shape's
    // style; the platform chart is built again.
    void Assign(const TGxGridChartShape &ASource);
    std::shared_ptr<TGxGridChartShape> Clone() const;

    plat::JsonPtr WriteJson(const plat::JsonPtr &AObject) const;
    plat::JsonPtr ReadFromJson(const plat::JsonPtr &AObject);
    QString GetShapeData() const override;
    void SetShapeData(const QString &AValue) override;
    QString GetShapeClassName() const override;
    TGxGridShapeType GetShapeType() const override { return shapeChart; }

    bool HasBind(const QString &ADataSrcName) const override;
    bool HasBind(const TOrviObjectField *ADataSrcClass) const override;
    bool HasBind(const TOrviObjectField *ADataSrcClass, const TOrviField *AField) const override;
    void Render(const TOrviDataTableList &ADataTableList, const QString &ATemplateCaption, bool IsClearValue) override;
    void FillSampleValues(int AValueCount) override;
    void ClearDrawChart() override;
    // Series whose binding no longer fits ATemplate leave, last to first;
    // AFixedResult tells whether any did.
    void Fixup(const IOrviBizTemplate *ATemplate, TOrviFixedResult &AFixedResult) override;
    void Fixup(const IOrviBizTemplate *ATemplate) override;
    void UpdateToFixup() override;
    // The chart definition dialog (OrviChartEditors.h); false without one.
    bool Design(const IOrviBizTemplate *ATemplate) override;
    void InitObserver(IGxChartShapeObserver *AObserver) override;

    // AChart made anew from the series when IsChangeSeries, else their marks
    // refreshed; then title, legend, 3-D view and axes.
    void BuildChart(plat::Chart &AChart, bool IsChangeSeries) const;
    // The platform chart made and built when it is not.
    plat::Chart &CheckDrawChart();
    // The platform chart drawn at ASize; a null image without a chart.
    QImage ChartImage(const QSize &ASize);

    void Draw(QPainter &ACanvas, const QRect &AClipRect) override;
    TJitToolRef GetJitTool(std::int32_t X, std::int32_t Y) override;
    // Only the part inside AGridClipRect, at the page's scale.
    void Print(QPainter &ACanvas, const QRect &AGridClipRect, const QRect &APrintClipRect) override;

protected:
    void PaintBackground(QPainter &ACanvas) override;

private:
    void EvaluateTitle(const TOrviDataTable &AFormTable);
    void SetVerticalLabels(const std::vector<plat::ChartSeries *> &ARendered);

    bool FIsDesignTime = false;
    std::unique_ptr<TOrviScriptEngine> FScriptEngine;
    std::vector<IGxChartShapeObserver *> FObserverList;
    std::unique_ptr<plat::Chart> FDrawChart;
    std::unique_ptr<TOrviChartTitle> FTitle;
    std::unique_ptr<TOrviChartAxis> FAxis;
    std::unique_ptr<TOrviChartLegend> FLegend;
    std::unique_ptr<TOrviChartView3D> FView3D;
    TGxChartShapeStyleRef FStyle;
    std::unique_ptr<TGxValueSeriesList> FValueSeriesList;
};

// Makes chart shapes for the workbook reader.
class TGxGridChartShapeFactory : public TGxShapeFactory
{
public:
    static QString ShapeClassName();
    // Not added to the grid.
    std::shared_ptr<IGxGridShape> CreateShape(TGxCustomGrid &AGrid) override;
};

} // namespace GxShapeBases

// Registers the chart shape's factory for the workbook reader.
void RegisterGridChartShapeFactory();
