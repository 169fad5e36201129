/*
 * Connects a chart shape's series list to a grid and to a live preview. When the shape changes,
 * the series list is wrapped for the row adjuster and the preview is rebuilt from the shape. The
 * preview chart is a second chart that the shape fills through BuildChart, so edits go to the
 * shape first and reach the preview through RefreshPreview or, for a single colour,
 * UpdatePreviewSeriesColor. A derived page has to create its grid and call InitBindGrid before a
 * shape is set, because the shape change uses the row adjuster without a check.
 */
#include "frmGridChartBindBasePage.h"

#include "Chart.h"
#include "ChartSeries.h"
#include "ChartWidget.h"
#include "ErrorView.h"
#include "GxCanvas.h"
#include "GxCustomDataGrid.h"
#include "GxGridChartShape.h"
#include "GxValueSeriesList.h"
#include "OrviValueColor.h"
#include "frmGridChartPropertiesPage.h"

#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace frmGridChartBindBasePageP {

// The chart's series list as the row controller sees it; the list owns the
// series it is given.
class TSeriesGridItems final : public IOrviGridItemList
{
public:
    // Keeps a reference, not a copy: the list must outlive this adapter or be unbound through
    // InitSeriesList(nullptr).
    explicit TSeriesGridItems(TGxValueSeriesList &AList) : FList(AList) {}

    int Count() const override { return FList.Count(); }
    // The address goes out as void*, so whoever casts it back must use TGxCustomValueSeries and
    // not a derived class; the casts below rely on the same type.
    void *Item(int AIndex) const override { return &FList.Items(AIndex); }
    int IndexOf(const void *AItem) const override
    {
        return FList.IndexOf(static_cast<const TGxCustomValueSeries *>(AItem));
    }
    // Ownership passes to the list here, so the caller must not delete the item afterwards.
    int Add(void *AItem) override { return FList.Add(Owned(AItem)); }
    void Insert(int AIndex, void *AItem) override { FList.Insert(AIndex, Owned(AItem)); }
    void Delete(int AIndex) override { FList.Delete(AIndex); }
    void Move(int ACurIndex, int ANewIndex) override { FList.Move(ACurIndex, ANewIndex); }

private:
    static std::unique_ptr<TGxCustomValueSeries> Owned(void *AItem)
    {
        return std::unique_ptr<TGxCustomValueSeries>(static_cast<TGxCustomValueSeries *>(AItem));
    }

    TGxValueSeriesList &FList;
};

// Room a colour cell keeps for its button.
constexpr int ColorCellButtonWidth = 17;
constexpr int PreviewSampleCount = 5;
// Property on pnlConfig1 that holds the mode: 0 for the grid, 1 for the properties page.
const char *const ModeProperty = "tag";

} // namespace frmGridChartBindBasePageP

namespace BindBaseP = frmGridChartBindBasePageP;

void TGridChartRowAdjuster::InitSeriesList(TGxValueSeriesList *AList)
{
    SetItemList(AList ? std::make_unique<BindBaseP::TSeriesGridItems>(*AList) : nullptr);
}

TfrmGridChartBindBasePage::TfrmGridChartBindBasePage(QWidget *AOwner) : TfrmGridChartEditorPage(AOwner)
{
    resize(785, height());
    // Pages put their tool bars above and their buttons below the body.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    layout->addLayout(body, 1);
    pnlConfig1 = new QWidget(this);
    pnlConfig1->setObjectName(QStringLiteral("pnlConfig1"));
    pnlConfig1->setProperty(BindBaseP::ModeProperty, 0);
    pnlConfig1->setMinimumWidth(360);
    auto *config = new QVBoxLayout(pnlConfig1);
    config->setContentsMargins(0, 0, 0, 0);
    config->setSpacing(0);
    body->addWidget(pnlConfig1);
    pnl2 = new QWidget(this);
    pnl2->setObjectName(QStringLiteral("pnl2"));
    auto *preview = new QVBoxLayout(pnl2);
    lblNoPreview = new QLabel(QStringLiteral("请选择左边的系列来显示图表"), pnl2);
    lblNoPreview->setAlignment(Qt::AlignCenter);
    preview->addWidget(lblNoPreview);
    chtReview = new plat::ChartWidget(pnl2);
    chtReview->setObjectName(QStringLiteral("chtReview"));
    chtReview->Chart().Palette = ChartSeriesPalette();
    // Starts hidden with the hint label in its place; RefreshPreview swaps the two once there is a
    // series.
    chtReview->hide();
    preview->addWidget(chtReview, 1);
    body->addWidget(pnl2, 1);
}

// Runs before Qt deletes the child widgets, so chtReview is still valid here. The IndexOfSeries
// test limits the reset to views that belong to this preview; a series shown by another chart
// keeps its view.
TfrmGridChartBindBasePage::~TfrmGridChartBindBasePage()
{
    // The chart outlives the preview: its series forget the preview's series.
    if (Shape())
        for (int i = 0; i < Shape()->SeriesCount(); ++i)
            if (TGxCustomValueSeries &series = Shape()->GetSeries(i);
                chtReview->Chart().IndexOfSeries(series.View()) >= 0)
                series.SetView(nullptr);
}

// Not callable from this class's constructor: GetBindGrid is pure virtual here and its grid is
// created by the derived page.
void TfrmGridChartBindBasePage::InitBindGrid()
{
    FRowAdjust = std::make_unique<TGridChartRowAdjuster>(&GetBindGrid());
}

// The rows are bound to the new list before the preview is rebuilt. A null shape unbinds them and
// makes RefreshPreview show the hint label.
void TfrmGridChartBindBasePage::ShapeChanged(GxShapeBases::TGxGridChartShape *AShape)
{
    TfrmGridChartEditorPage::ShapeChanged(AShape);
    FRowAdjust->InitSeriesList(AShape ? &AShape->ValueSeriesList() : nullptr);
    RefreshPreview(true);
}

// Leaves the making of the series to the event handler. The result is null when no handler is set
// or the handler supplies nothing, so callers must test it.
std::unique_ptr<TGxCustomValueSeries>
TfrmGridChartBindBasePage::DoQueryCreateNewSeries(GxShapeBases::TGxGridChartShape &AShape)
{
    std::unique_ptr<TGxCustomValueSeries> series;
    if (OnQueryCreateNewSeries)
        OnQueryCreateNewSeries(*this, AShape, series);
    return series;
}

// Without a shape the old preview chart isn't rebuilt, only hidden. ChartChanged comes last so
// that the widget is told once the series and their values are in place.
void TfrmGridChartBindBasePage::RefreshPreview(bool IsUpdateSeries)
{
    plat::Chart &chart = chtReview->Chart();
    if (Shape())
        Shape()->BuildChart(chart, IsUpdateSeries);
    const bool visible = Shape() && chart.SeriesCount() > 0;
    chtReview->setVisible(visible);
    lblNoPreview->setVisible(!visible);
    // Sample values go in only when the series were rebuilt; with false the existing series keep
    // the values they have, so a mere restyle doesn't change the picture's data.
    if (visible && IsUpdateSeries)
        for (int i = 0; i < chart.SeriesCount(); ++i)
            chart.Series(i)->FillSampleValues(BindBaseP::PreviewSampleCount);
    chtReview->ChartChanged();
}

// Relies on the preview holding its series in the shape's order, so the index found in the shape
// is used for both. The upper bound covers a preview with fewer series than the shape. Only the
// default colour is passed on, not the ranges.
void TfrmGridChartBindBasePage::UpdatePreviewSeriesColor(const TGxCustomValueSeries &ASeries)
{
    const int index = Shape() ? Shape()->IndexOf(&ASeries) : -1;
    if (index < 0 || index >= chtReview->Chart().SeriesCount())
        return;
    chtReview->Chart().Series(index)->SeriesColor = ASeries.Color().DefColor;
    chtReview->ChartChanged();
}

bool TfrmGridChartBindBasePage::IsAdvancedMode() const
{
    return pnlConfig1->property(BindBaseP::ModeProperty).toInt() == 1;
}

void TfrmGridChartBindBasePage::SetAdvancedMode(bool AValue)
{
    pnlConfig1->setProperty(BindBaseP::ModeProperty, AValue ? 1 : 0);
    // The properties page is built on the first call and then kept, so later switches just change
    // which children are visible.
    if (!FChartConfigView) {
        FChartConfigView = new TfrmGridChartPropertiesPage(pnlConfig1);
        EmbedEditorPage(*pnlConfig1, *FChartConfigView);
        FChartConfigView->SetShape(Shape());
        FChartConfigView->SetDataSrcTemplate(FDataSrcTemplate);
        FChartConfigView->OnUpdateChartView = [this](bool IsUpdateSeries) { RefreshPreview(IsUpdateSeries); };
    }
    // Direct children only: a recursive search would also show or hide the inner widgets of the
    // grid and of the properties page, overriding their own visibility.
    for (QWidget *child : pnlConfig1->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        child->setVisible(child == FChartConfigView ? AValue : !AValue);
    // False, because switching the mode doesn't change the series.
    RefreshPreview(false);
}

std::vector<std::pair<QRect, plat::TColor>> TfrmGridChartBindBasePage::ValueColorStrip(const QRect &ACellRect,
                                                                                       TOrviValueColor &AValueColor)
{
    std::vector<std::pair<QRect, plat::TColor>> segments;
    if (!AValueColor.HasRangeColor())
        return segments;
    const TRangeColorList &ranges = AValueColor.RangeColorList();
    // Integer division: a cell 119 wide with 3 ranges gives (119 - 17) / 4 = 25, so the segments
    // start at offsets 0, 25, 50 and 75, and the 2 pixels left over stay uncovered beside the
    // button's room.
    const int width = (ACellRect.width() - BindBaseP::ColorCellButtonWidth) / (ranges.Count() + 1);
    QRect segment(ACellRect.left(), ACellRect.top(), width, ACellRect.height());
    segments.emplace_back(segment, AValueColor.DefColor);
    for (const TOrviValueColorItem *range : ranges) {
        segment.translate(width, 0);
        segments.emplace_back(segment, range->Color);
    }
    return segments;
}

void TfrmGridChartBindBasePage::DrawValueColorStrip(TGxCanvas &ACanvas, const QRect &ACellRect,
                                                    TOrviValueColor &AValueColor)
{
    QPainter &painter = ACanvas.Painter();
    for (const auto &[rect, color] : ValueColorStrip(ACellRect, AValueColor))
        painter.fillRect(rect, plat::ToQColor(color));
}

void TfrmGridChartBindBasePage::DrawColorCell(TGxCanvas &ACanvas, const QRect &ARect, const QPoint &ACoord,
                                              int AColorCol)
{
    // ACoord holds the column in x and the row in y; row 0 is the header. The grid may paint
    // before InitBindGrid has run, hence the test of FRowAdjust.
    if (ACoord.x() != AColorCol || ACoord.y() < 1 || !FRowAdjust)
        return;
    if (TGxCustomValueSeries *series = FRowAdjust->FindBindData(ACoord.y()))
        DrawValueColorStrip(ACanvas, ARect, series->Color());
}

// Keeps exceptions derived from std::exception from escaping into the grid or Qt code that called
// the handler; other types still pass through.
void TfrmGridChartBindBasePage::Guarded(const std::function<void()> &AHandler)
{
    try {
        AHandler();
    } catch (const std::exception &E) {
        ShowException(E);
    }
}
