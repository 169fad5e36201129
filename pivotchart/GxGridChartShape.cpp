/*
 * Holds a chart's settings and series and shows them through a plat::Chart made on demand.
 * CheckDrawChart creates that chart and has BuildChart give the series their views while its Built
 * flag is false; Assign and ReadFromJson just drop the flag, so the rebuild waits for the next
 * CheckDrawChart. Render fills the views from data tables. Draw, Print and ChartImage build
 * nothing: they show what the chart holds, or nothing before it exists. The series point to views
 * that the chart owns, so those pointers must be unset before the chart is cleared or destroyed.
 */
#include "GxGridChartShape.h"

#include "Chart.h"
#include "ChartRenderer.h"
#include "ChartSeriesKinds.h"
#include "GxGridChartJitTool.h"
#include "GxShapeClassNames.h"
#include "GxShapePrintMapping.h"
#include "GxValueSeriesList.h"
#include "OrviChartAxis.h"
#include "OrviChartDataBind.h"
#include "OrviChartEditors.h"
#include "OrviChartLegend.h"
#include "OrviDataRow.h"
#include "OrviDataTable.h"
#include "OrviException.h"
#include "OrviPropDefine.h"
#include "OrviScriptEngine.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <algorithm>

namespace GxGridChartShapeLook {

// 0xRRGGBB as the window system's colour.
constexpr plat::TColor FromRgb(std::uint32_t ARgb)
{
    // Swaps the red and blue bytes and keeps green: 0x5B9BD5 becomes 0xD59B5B.
    return ((ARgb & 0xFF) << 16) | (ARgb & 0xFF00) | ((ARgb >> 16) & 0xFF);
}

// Indexed with the Alignment of TOrviChartLegend, so the entries must stay in the order of its
// values.
constexpr plat::TLegendAlignment LegendAlignments[] = {plat::TLegendAlignment::Left, plat::TLegendAlignment::Right,
                                                       plat::TLegendAlignment::Top, plat::TLegendAlignment::Bottom};

// By TOrviLegendTitleStyle.
constexpr plat::TLegendTextStyle LegendTextStyles[] = {
    plat::TLegendTextStyle::Plain,       plat::TLegendTextStyle::LeftValue,    plat::TLegendTextStyle::RightValue,
    plat::TLegendTextStyle::LeftPercent, plat::TLegendTextStyle::RightPercent, plat::TLegendTextStyle::Value,
    plat::TLegendTextStyle::Percent};

void BuildLegend(const TOrviChartLegend &ALegend, plat::ChartLegend &AView)
{
    AView.Visible = ALegend.Visible;
    AView.Title = ALegend.Title;
    AView.Alignment = LegendAlignments[ALegend.Alignment];
    AView.TitleAlignment = ALegend.TitleAlignment;
    AView.TextStyle = LegendTextStyles[ALegend.TitleStyle];
    AView.SymbolShadow = false;
    AView.Transparent = true;
}

// One character a line.
QString Vertical(const QString &ALabel)
{
    // A label of three characters becomes three lines with two breaks between them; an empty label
    // stays empty.
    QStringList characters;
    for (const QChar character : ALabel)
        characters << QString(character);
    return characters.join(QStringLiteral("\r\n"));
}

} // namespace GxGridChartShapeLook

using namespace GxGridChartShapeLook;
using namespace OrviChartJson;

const std::vector<plat::TColor> &ChartSeriesPalette()
{
    // Built at the first call and shared by reference. It is both the chart's own palette and the
    // pool from which the chart editing dialog picks a colour for a new series.
    static const std::vector<plat::TColor> palette = {
        FromRgb(0x5B9BD5), FromRgb(0xED7D31), FromRgb(0xA5A5A5), FromRgb(0xFFC000), FromRgb(0x4472C4),
        FromRgb(0x70AD47), FromRgb(0x255E91), FromRgb(0x9E480E), FromRgb(0x636363), FromRgb(0x997300),
        FromRgb(0x264478), FromRgb(0x43682B), FromRgb(0x7CAFDD)};
    return palette;
}

void ApplyChartDefaultLook(plat::Chart &AChart)
{
    AChart.BevelOuter = plat::TBevelCut::None;
    AChart.BevelInner = plat::TBevelCut::None;
    AChart.Palette = ChartSeriesPalette();
    AChart.Color = plat::SystemColor(plat::COLOR_WINDOW);
    // The background and the left wall copy Color, so Color has to be set before them.
    AChart.BackColor = AChart.Color;
    AChart.LeftWallColor = AChart.Color;
}

void BuildChartView3D(const TOrviChartView3D &AView3D, plat::Chart &AChart)
{
    AChart.View3D = AView3D.Enabled;
    if (AView3D.Enabled) {
        // The percentage is at least 1: 40 stays 40, while 0 or a negative value becomes 1. With
        // 3D off, the chart keeps its former percentage and angles.
        AChart.Chart3DPercent = AView3D.Percent > 0 ? AView3D.Percent : 1;
        AChart.Orthogonal = AView3D.Orthogonal;
        AChart.OrthoAngle = AView3D.OrthoAngle;
    }
    AChart.View3DWalls = AView3D.View3DWalls;
}

namespace GxShapeBases {

// The series list is constructed from FStyle, so FStyle must be declared before FValueSeriesList:
// members are initialised in the order of their declaration, not of this list.
TGxGridChartShape::TGxGridChartShape(TGxCustomGrid &AGrid)
    : TGxBaseUIShape(AGrid),
      FTitle(std::make_unique<TOrviChartTitle>()),
      FAxis(std::make_unique<TOrviChartAxis>()),
      FLegend(std::make_unique<TOrviChartLegend>()),
      FView3D(std::make_unique<TOrviChartView3D>()),
      FStyle(spNew<TGxChartShapeStyle>()),
      FValueSeriesList(std::make_unique<TGxValueSeriesList>(FStyle))
{
}

TGxGridChartShape::~TGxGridChartShape() = default;

// ---------------------------------------------------------------- series list

int TGxGridChartShape::AddSeries(std::unique_ptr<TGxCustomValueSeries> ASeries)
{
    return FValueSeriesList->Add(std::move(ASeries));
}

void TGxGridChartShape::DeleteSeries(int AIndex)
{
    FValueSeriesList->Delete(AIndex);
}

void TGxGridChartShape::DeleteSeries(const TGxCustomValueSeries *ASeries)
{
    // A series that is not in the list is ignored here, whereas ReplaceSeries raises an error for
    // it.
    const int index = IndexOf(ASeries);
    if (index >= 0)
        DeleteSeries(index);
}

std::unique_ptr<TGxCustomValueSeries> TGxGridChartShape::ReplaceSeries(const TGxCustomValueSeries *ASeries,
                                                                       std::unique_ptr<TGxCustomValueSeries> ANewSeries,
                                                                       bool AutoFreeOldSeries)
{
    const int index = IndexOf(ASeries);
    if (index < 0)
        RaiseOrviError(QStringLiteral("系列不在列表里."));
    // The new series takes over the index of the old one, so the order of the series does not
    // change.
    std::unique_ptr<TGxCustomValueSeries> old = FValueSeriesList->Replace(index, std::move(ANewSeries));
    // The caller gets null in this case and must not use ASeries any more; otherwise the returned
    // pointer owns the old series.
    if (AutoFreeOldSeries)
        old.reset();
    return old;
}

int TGxGridChartShape::IndexOf(const TGxCustomValueSeries *ASeries) const
{
    return FValueSeriesList->IndexOf(ASeries);
}

void TGxGridChartShape::ExchangeSeries(int Index1, int Index2)
{
    if (Index1 != Index2)
        FValueSeriesList->Exchange(Index1, Index2);
}

int TGxGridChartShape::SeriesCount() const
{
    return FValueSeriesList->Count();
}

TGxCustomValueSeries &TGxGridChartShape::GetSeries(int AIndex) const
{
    return FValueSeriesList->Items(AIndex);
}

void TGxGridChartShape::Clear()
{
    FValueSeriesList->Clear();
}

TOrviField *TGxGridChartShape::GetFirstSeriesTitle() const
{
    // Every series binds by column; the first one answers.
    return SeriesCount() > 0 ? GetSeries(0).Bind().Title() : nullptr;
}

void TGxGridChartShape::SetAllSeriesTitle(TOrviField *AField)
{
    // Gives all series the same title field, which is what lets GetFirstSeriesTitle answer from
    // series 0 alone. Null removes the title.
    for (const auto &series : *FValueSeriesList)
        series->Bind().SetTitle(AField);
}

// ---------------------------------------------------------------- copy and JSON

void TGxGridChartShape::Assign(const TGxGridChartShape &ASource)
{
    FIsDesignTime = ASource.FIsDesignTime;
    FTitle->Assign(*ASource.FTitle);
    FAxis->Assign(*ASource.FAxis);
    FLegend->Assign(*ASource.FLegend);
    Marks().Assign(ASource.Marks());
    FView3D->Assign(*ASource.FView3D);
    // The platform chart object is kept and just marked stale; CheckDrawChart fills it again with
    // views for the new series.
    if (FDrawChart)
        FDrawChart->Built = false;
    // ASource must be another shape, because clearing comes first and would empty the source as
    // well. The clones are made on this shape's FStyle, not on that of the source.
    FValueSeriesList->Clear();
    for (const auto &series : *ASource.FValueSeriesList)
        AddSeries(series->Clone(FStyle));
}

std::shared_ptr<TGxGridChartShape> TGxGridChartShape::Clone() const
{
    // The copy lies on the same grid and has what Assign carries over; the shape's place and size
    // and the platform chart are not part of that. It is made as a shared object because
    // GetJitTool calls shared_from_this.
    auto copy = std::make_shared<TGxGridChartShape>(Grid());
    copy->Assign(*this);
    return copy;
}

plat::JsonPtr TGxGridChartShape::WriteJson(const plat::JsonPtr &AObject) const
{
    FTitle->WriteSaveToJson(AddObject(AObject, QStringLiteral("title")));
    FAxis->WriteSaveToJson(AddObject(AObject, QStringLiteral("axis")));
    FLegend->WriteSaveToJson(AddObject(AObject, QStringLiteral("legend")));
    Marks().WriteSaveToJson(AddObject(AObject, QStringLiteral("marks")));
    FView3D->WriteSaveToJson(AddObject(AObject, QStringLiteral("view3d")));
    // The series go into an array, the settings into one object each. ReadFromJson looks for the
    // same six keys, so both methods must change together.
    const plat::JsonPtr series = plat::TJsonNode::Array();
    FValueSeriesList->WriteJson(series);
    AObject->Set(QStringLiteral("series"), series);
    return AObject;
}

// A chart built before the read would show the old settings and series:
// it is built again.
plat::JsonPtr TGxGridChartShape::ReadFromJson(const plat::JsonPtr &AObject)
{
    const std::pair<const char16_t *, TOrviCustomSetting *> settings[] = {
        {u"title", FTitle.get()}, {u"axis", FAxis.get()},       {u"legend", FLegend.get()},
        {u"marks", &Marks()},     {u"view3d", FView3D.get()}};
    // A key that is absent leaves its setting as it is, and without "series" the present series
    // stay. Reading therefore does not reset the shape to defaults.
    for (const auto &[key, setting] : settings)
        if (const plat::JsonPtr value = Member(AObject, QString::fromUtf16(key)))
            setting->ReadFromJson(value);
    if (const plat::JsonPtr series = Member(AObject, QStringLiteral("series")))
        FValueSeriesList->ReadFromJson(series);
    if (FDrawChart)
        FDrawChart->Built = false;
    return AObject;
}

QString TGxGridChartShape::GetShapeData() const
{
    return WriteJson(plat::TJsonNode::Object())->AsJson(plat::TJsonForm::Escaped);
}

void TGxGridChartShape::SetShapeData(const QString &AValue)
{
    ReadFromJson(plat::TJsonNode::Parse(AValue));
}

QString TGxGridChartShape::GetShapeClassName() const
{
    return TGxGridChartShapeFactory::ShapeClassName();
}

// ---------------------------------------------------------------- binding

bool TGxGridChartShape::HasBind(const QString &ADataSrcName) const
{
    return std::any_of(FValueSeriesList->begin(), FValueSeriesList->end(),
                       [&](const auto &ASeries) { return ASeries->HasBind(ADataSrcName); });
}

bool TGxGridChartShape::HasBind(const TOrviObjectField *ADataSrcClass) const
{
    return std::any_of(FValueSeriesList->begin(), FValueSeriesList->end(),
                       [&](const auto &ASeries) { return ASeries->HasBind(ADataSrcClass); });
}

bool TGxGridChartShape::HasBind(const TOrviObjectField *ADataSrcClass, const TOrviField *AField) const
{
    return std::any_of(FValueSeriesList->begin(), FValueSeriesList->end(),
                       [&](const auto &ASeries) { return ASeries->HasBind(ADataSrcClass, AField); });
}

void TGxGridChartShape::Fixup(const IOrviBizTemplate *ATemplate, TOrviFixedResult &AFixedResult)
{
    AFixedResult = frOK;
    // Runs from the end because DeleteSeries shifts the later indexes. If series 2 of 4 goes,
    // series 3 moves to index 2, but it has been checked already.
    for (int i = SeriesCount() - 1; i >= 0; --i) {
        TGxCustomValueSeries &series = GetSeries(i);
        if (series.Fixup(ATemplate))
            continue;
        // The view has to leave the chart first: once the series is deleted, nothing here leads to
        // its view any more.
        if (FDrawChart && series.View())
            FDrawChart->RemoveSeries(series.View());
        DeleteSeries(i);
        // One lost series is enough for this result; frOK means that every series could be fixed
        // up.
        AFixedResult = frLostData;
    }
}

void TGxGridChartShape::Fixup(const IOrviBizTemplate *ATemplate)
{
    TOrviFixedResult ignored;
    Fixup(ATemplate, ignored);
}

void TGxGridChartShape::UpdateToFixup()
{
    for (const auto &series : *FValueSeriesList)
        series->UpdateToFixup();
}

bool TGxGridChartShape::Design(const IOrviBizTemplate *ATemplate)
{
    const TOrviChartEditors &editors = OrviChartEditors();
    // False when no editor has been installed as well as when the editor was not confirmed.
    return editors.DefineChart && editors.DefineChart(*this, ATemplate);
}

void TGxGridChartShape::InitObserver(IGxChartShapeObserver *AObserver)
{
    // Replaces the whole list, so an observer set earlier is no longer in it.
    FObserverList = {AObserver};
}

// ---------------------------------------------------------------- platform chart

void TGxGridChartShape::BuildChart(plat::Chart &AChart, bool IsChangeSeries) const
{
    if (IsChangeSeries) {
        // Clear removes the chart series that these pointers refer to, so they are unset first. A
        // series remembers one view, and after the build that is the one in AChart.
        for (const auto &series : *FValueSeriesList)
            series->SetView(nullptr);
        AChart.Clear();
        // Clear is followed by the default look, then by one view per series in list order.
        ApplyChartDefaultLook(AChart);
        for (const auto &series : *FValueSeriesList) {
            plat::ChartSeries *view = series->CreateChartSeries(AChart);
            series->BuildSeries(*view);
            series->SetView(view);
        }
    } else {
        // Without a change of series the views and their points stay and just the masks are
        // renewed; a series that has no view yet is passed over.
        for (const auto &series : *FValueSeriesList)
            if (series->View())
                series->UpdateSeriesMask(series->View());
    }
    // This is the stored text, uncalculated. In Render, EvaluateTitle runs after the build and
    // puts the calculated caption over it.
    AChart.Title.Caption = FTitle->Text;
    AChart.Title.FontColor = 0x000000;
    AChart.Title.FontSize = 14;
    BuildLegend(*FLegend, AChart.Legend);
    BuildChartView3D(*FView3D, AChart);
    AChart.AxesVisible = true;
    FAxis->Left().Build(AChart.LeftAxis);
    FAxis->Bottom().Build(AChart.BottomAxis);
}

plat::Chart &TGxGridChartShape::CheckDrawChart()
{
    if (!FDrawChart) {
        FDrawChart = std::make_unique<plat::Chart>();
        ApplyChartDefaultLook(*FDrawChart);
    }
    if (!FDrawChart->Built) {
        BuildChart(*FDrawChart, true);
        // Set after BuildChart has returned, so a build that raises is tried again at the next
        // call.
        FDrawChart->Built = true;
    }
    return *FDrawChart;
}

void TGxGridChartShape::ClearDrawChart()
{
    // The views die with the chart, so the series must forget them before the reset.
    for (const auto &series : *FValueSeriesList)
        series->SetView(nullptr);
    FDrawChart.reset();
}

void TGxGridChartShape::FillSampleValues(int AValueCount)
{
    plat::Chart &chart = CheckDrawChart();
    for (int i = 0; i < chart.SeriesCount(); ++i)
        chart.Series(i)->FillSampleValues(AValueCount);
}

QImage TGxGridChartShape::ChartImage(const QSize &ASize)
{
    // The chart is not built for the picture; without one the result is a null image, which
    // SaveChartPicture answers with false.
    if (!FDrawChart)
        return {};
    return plat::ChartRenderer().DrawImage(*FDrawChart, ASize);
}

// ---------------------------------------------------------------- rendering

void TGxGridChartShape::Render(const TOrviDataTableList &ADataTableList, const QString &ATemplateCaption,
                               bool IsClearValue)
{
    // Has to come first: the title and the series are written into the chart and views that this
    // call provides.
    CheckDrawChart();
    if (const TOrviDataTable *formTable = ADataTableList.Find(ATemplateCaption))
        EvaluateTitle(*formTable);
    std::vector<plat::ChartSeries *> rendered;
    for (const auto &series : *FValueSeriesList) {
        const TOrviObjectField *table = series->Bind().DataSource();
        if (!table)
            continue;
        const TOrviDataTable *data = ADataTableList.Find(table->Caption());
        // A bound series whose table is missing keeps its points unless IsClearValue is set; then
        // it is rendered with a null table.
        if (!data && !IsClearValue)
            continue;
        series->Render(data);
        // Collects the views written in this pass, which SetVerticalLabels needs to tell fresh
        // labels from those it has already split.
        rendered.push_back(series->View());
    }
    SetVerticalLabels(rendered);
    Invalidate();
}

// A form without a row has nothing to show in the title: it keeps the text
// as stored.
void TGxGridChartShape::EvaluateTitle(const TOrviDataTable &AFormTable)
{
    if (!FDrawChart || AFormTable.GetDataRowCount() == 0)
        return;
    // Made at the first title that needs it and kept for later calls.
    if (!FScriptEngine)
        FScriptEngine = std::make_unique<TOrviScriptEngine>(TOrviBufferExpression::Yes);
    const QString formName = QStringLiteral("本表单");
    // Puts the first row of the form table under the name by which the title's expression can
    // refer to it.
    FScriptEngine->AddObject(formName, AFormTable.DataRows(0));
    // The row belongs to its table, which may go before the engine.
    struct TUnbind
    {
        TOrviScriptEngine &Engine;
        const QString &Name;
        // Done in a destructor so that the row is also removed when CalcString raises. The name is
        // held by reference and is declared before this object, so it is still there.
        ~TUnbind() { Engine.RemoveObject(Name); }
    } unbind{*FScriptEngine, formName};
    // FTitle keeps the expression and the result goes to the chart's caption alone, so the next
    // Render can calculate it afresh.
    const QString caption = FScriptEngine->CalcString(FTitle->Text);
    if (caption != FDrawChart->Title.Caption)
        FDrawChart->Title.Caption = caption;
}

void TGxGridChartShape::SetVerticalLabels(const std::vector<plat::ChartSeries *> &ARendered)
{
    plat::Chart &chart = *FDrawChart;
    if (ARendered.empty() || chart.SeriesCount() == 0 || !FAxis->Bottom().MultiLine || !chart.BottomAxis.Visible)
        return;
    // Pies are passed over, and the first other series stands for the labels of the bottom axis.
    plat::ChartSeries *first = nullptr;
    for (int i = 0; i < chart.SeriesCount() && !first; ++i)
        if (!dynamic_cast<plat::PieSeries *>(chart.Series(i)))
            first = chart.Series(i);
    // If that series was not rendered in this pass, its labels may be vertical already, and
    // splitting them again would put breaks between the breaks.
    if (!first || std::find(ARendered.begin(), ARendered.end(), first) == ARendered.end())
        return;
    const bool alone = chart.SeriesCount() == 1;
    int lines = 1;
    for (int i = 0; i < first->Count(); ++i) {
        const QString label = first->Points()[std::size_t(i)].Label;
        // A label of one character or none has nothing to split and does not add to the line
        // count.
        if (label.size() <= 1)
            continue;
        lines = std::max(lines, int(label.size()));
        // The legend lists the points of a lone series by their labels.
        const QString legend = alone ? plat::ChartLegendString(*first, i, chart.Legend.TextStyle) : QString();
        // The legend text above is taken before this call, while the label is still in one piece,
        // and is then fixed with SetLegendText. Taken afterwards it would contain the line breaks.
        first->SetLabel(i, Vertical(label));
        if (alone)
            first->SetLegendText(i, legend);
    }
    chart.BottomAxis.LabelsAlign = plat::TAxisLabelAlign::Opposite;
    // The longest label sets the size: with 4 characters it is 13 * 4 = 52. If no label was split,
    // lines is still 1 and the size is 0.
    chart.BottomAxis.LabelsSize = lines > 1 ? 13 * lines : 0;
}

// ---------------------------------------------------------------- painting

void TGxGridChartShape::PaintBackground(QPainter &ACanvas)
{
    ACanvas.setPen(QPen(plat::ToQColor(0xCEB69E), 1));
    ACanvas.setBrush(Qt::NoBrush);
    // A pen of width 1 draws the right and bottom edges one pixel beyond the rectangle's size. For
    // a shape of 100 by 50 the rectangle is 99 by 49, and the frame stays inside the shape.
    if (FWidth > 0 && FHeight > 0)
        ACanvas.drawRect(QRect(0, 0, FWidth - 1, FHeight - 1));
}

void TGxGridChartShape::Draw(QPainter &ACanvas, const QRect &)
{
    // One pixel is left free on each side for the frame that PaintBackground draws.
    if (FDrawChart)
        plat::ChartRenderer().Draw(*FDrawChart, ACanvas, QRectF(GetClientRect().adjusted(1, 1, -1, -1)));
}

TJitToolRef TGxGridChartShape::GetJitTool(std::int32_t X, std::int32_t Y)
{
    if (!GetClientRect().contains(X, Y))
        return nullptr;
    // The tool gets shared ownership of the shape, which requires that a shared pointer already
    // owns it, as with Clone and CreateShape.
    return std::make_shared<TGxGridChartJitTool>(std::static_pointer_cast<TGxGridChartShape>(shared_from_this()));
}

// The chart is laid out at the shape's size and drawn over the shape's
// whole place on the page, clipped to the part inside the printed cells: no
// picture of the whole shape is ever made.
void TGxGridChartShape::Print(QPainter &ACanvas, const QRect &AGridClipRect, const QRect &APrintClipRect)
{
    const TGxEdges grid = GxEdgesOf(AGridClipRect);
    // The sums are made in 64 bits, so a shape far to the right or bottom cannot overflow an int.
    const TGxEdges shape{FLeft, FTop, std::int64_t(FLeft) + FWidth, std::int64_t(FTop) + FHeight};
    const TGxEdges visible = GxIntersection(shape, grid);
    if (!FDrawChart || visible.IsEmpty())
        return;
    const TGxPrintMapping mapping(grid, GxEdgesOf(APrintClipRect));
    // Both go through the same mapping, so the visible part keeps its place within the whole. If
    // 100 of 200 units are visible and the mapping doubles sizes, the chart is drawn 400 wide and
    // clipped to 200.
    const TGxEdges device = mapping.Map(visible), whole = mapping.Map(shape);
    if (device.IsEmpty())
        return;
    ACanvas.save();
    // Intersecting keeps a clip that the painter already has; save and restore confine the change
    // to this shape.
    ACanvas.setClipRect(QRect(int(device.Left), int(device.Top), int(device.Width()), int(device.Height())),
                        Qt::IntersectClip);
    plat::ChartRenderer().Draw(*FDrawChart, ACanvas,
                               QRectF(double(whole.Left), double(whole.Top), double(whole.Width()), double(whole.Height())),
                               QSizeF(FWidth, FHeight));
    ACanvas.restore();
}

// ---------------------------------------------------------------- factory

QString TGxGridChartShapeFactory::ShapeClassName()
{
    // GetShapeClassName of the shape returns this same name, so a shape reports the name under
    // which its factory is registered.
    return GxChartShapeClassName;
}

std::shared_ptr<IGxGridShape> TGxGridChartShapeFactory::CreateShape(TGxCustomGrid &AGrid)
{
    return std::make_shared<TGxGridChartShape>(AGrid);
}

} // namespace GxShapeBases

void RegisterGridChartShapeFactory()
{
    TGxShapeFactoryRegistry::Register(GxShapeBases::TGxGridChartShapeFactory::ShapeClassName(),
                                      std::make_unique<GxShapeBases::TGxGridChartShapeFactory>());
}
