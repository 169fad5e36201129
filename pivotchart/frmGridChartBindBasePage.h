#pragma once
// The common part of the pages that bind a chart's series to data: a
// series grid on the left whose rows are bound to series, a preview of the
// chart on the right, and an advanced mode in which the chart properties
// page takes the grid's place. The preview shows only while the chart has
// a series; every change of series rebuilds it with 5 sample values per
// series.

#include "OrviGridController.h"
#include "frmGridChartEditorPage.h"

#include <QtCore/QRect>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace plat {
class ChartWidget;
} // namespace plat

class IOrviBizTemplate;
class QLabel;
class TGxCanvas;
class TGxCustomValueSeries;
class TGxValueSeriesList;
class TOrviValueColor;
class TVornDataGrid;
class TfrmGridChartPropertiesPage;

// Binds the series grid's rows to the chart's series list.
class TGridChartRowAdjuster : public TOrviGridRowController<TGxCustomValueSeries>
{
public:
    using TOrviGridItemController::GetInsertIndex;
    using TOrviGridRowController::TOrviGridRowController;

    // The list stays the chart's; none unbinds.
    void InitSeriesList(TGxValueSeriesList *AList);
};

class TfrmGridChartBindBasePage : public TfrmGridChartEditorPage
{
    Q_OBJECT
public:
    using TGridChartBindQueryCreateNewSeriesEvent =
        std::function<void(TfrmGridChartBindBasePage &ASender, GxShapeBases::TGxGridChartShape &AShape,
                           std::unique_ptr<TGxCustomValueSeries> &ANewSeries)>;

    explicit TfrmGridChartBindBasePage(QWidget *AOwner = nullptr);
    ~TfrmGridChartBindBasePage() override;

    TGridChartBindQueryCreateNewSeriesEvent OnQueryCreateNewSeries;

    IOrviBizTemplate *DataSrcTemplate() const { return FDataSrcTemplate; }
    virtual void SetDataSrcTemplate(IOrviBizTemplate *AValue) { FDataSrcTemplate = AValue; }
    virtual TVornDataGrid &GetBindGrid() const = 0;
    // Grid mode (false) or the properties page (true).
    virtual void SetAdvancedMode(bool AValue);
    bool IsAdvancedMode() const;
    virtual void ClearCheckedMarksInGrid() {}
    virtual void ResetCheckedMarksInGrid() {}

    // The preview built from the chart: with series, made anew and filled
    // with sample values.
    void RefreshPreview(bool IsUpdateSeries);
    void UpdatePreviewSeriesColor(const TGxCustomValueSeries &ASeries);
    TGridChartRowAdjuster &RowAdjust() const { return *FRowAdjust; }
    // Created at the first switch to the advanced mode.
    TfrmGridChartPropertiesPage *ChartConfigView() const { return FChartConfigView; }

    // The segments of a colour cell whose value colour has ranges: the
    // default colour, then one per range, each (cell width - 17) div
    // (ranges + 1) wide, leaving 17 pixels for the cell's button. None
    // without ranges.
    static std::vector<std::pair<QRect, plat::TColor>> ValueColorStrip(const QRect &ACellRect,
                                                                       TOrviValueColor &AValueColor);
    static void DrawValueColorStrip(TGxCanvas &ACanvas, const QRect &ACellRect, TOrviValueColor &AValueColor);

    QWidget *pnlConfig1 = nullptr;
    QWidget *pnl2 = nullptr;
    QLabel *lblNoPreview = nullptr;
    plat::ChartWidget *chtReview = nullptr;

protected:
    // Binds the row adjuster to the page's grid; the pages call it once
    // their grid exists.
    void InitBindGrid();
    void ShapeChanged(GxShapeBases::TGxGridChartShape *AShape) override;
    std::unique_ptr<TGxCustomValueSeries> DoQueryCreateNewSeries(GxShapeBases::TGxGridChartShape &AShape);
    // A colour cell of a bound row with ranges keeps its look and gets the strip over it.
    void DrawColorCell(TGxCanvas &ACanvas, const QRect &ARect, const QPoint &ACoord, int AColorCol);
    // Runs a control's handler, showing what it raises.
    void Guarded(const std::function<void()> &AHandler);

private:
    TfrmGridChartPropertiesPage *FChartConfigView = nullptr;
    std::unique_ptr<TGridChartRowAdjuster> FRowAdjust;
    IOrviBizTemplate *FDataSrcTemplate = nullptr;
};
