/*
 * Turns rows of class name, 3-D view and styling function into theme objects. Theme wraps each row
 * in a factory that builds a TKindTheme, which supplies the virtual steps: making a series,
 * setting it up and setting the view. The base class combines these steps to make a new series for
 * a shape, to restyle the series a shape already has, or to draw a sample picture.
 * FindStyleThemeClass leads from a stored class name back to its factory.
 */
#include "OrviSeriesStyleTheme.h"

#include "Chart.h"
#include "ChartRenderer.h"
#include "ChartSeriesKinds.h"
#include "GxGridChartShape.h"
#include "GxValueAreaSeries.h"
#include "GxValueBarSeries.h"
#include "GxValueLineSeries.h"
#include "GxValuePieSeries.h"
#include "OrviChartLegend.h"

namespace OrviStyleThemes {

enum class TView3D { Flat, Solid, SolidPie };

// All four settings are written for every view, so nothing of the previous theme's view remains in
// them. SolidPie, for example, gives Enabled true and Orthogonal false, while the angle and
// percent are the same for all three views.
void ApplyView(TView3D AView, TOrviChartView3D &AView3D)
{
    AView3D.Enabled = AView != TView3D::Flat;
    AView3D.Orthogonal = AView == TView3D::Solid;
    AView3D.OrthoAngle = 45;
    AView3D.Percent = 30;
}

// A theme of one series class: it makes series of that class and styles
// only them.
template <class TSeries>
class TKindTheme : public TOrviSeriesStyleTheme
{
public:
    using TApply = void (*)(TSeries &);

    TKindTheme(TOrviSeriesStyleCategory *AParentStyle, int AStyleImgResIndex, QString AClassName, TView3D AView,
               TApply AApply)
        : TOrviSeriesStyleTheme(AParentStyle, AStyleImgResIndex), FClassName(std::move(AClassName)), FView(AView), FApply(AApply)
    {
    }

    QString ClassName() const override { return FClassName; }
    std::unique_ptr<TGxCustomValueSeries> NewSeries(const TGxChartShapeStyleRef &AStyle) const override
    {
        return std::make_unique<TSeries>(AStyle);
    }
    void ApplySeriesStyle(TGxCustomValueSeries &ASeries) const override
    {
        // The cast gives null for a series of another class, which then keeps its settings.
        // ApplyStyle depends on this, as it offers every series of a shape to the theme without
        // looking at its kind.
        if (auto *series = dynamic_cast<TSeries *>(&ASeries))
            FApply(*series);
    }
    void ApplyView3D(TOrviChartView3D &AView3D) const override { ApplyView(FView, AView3D); }

private:
    QString FClassName;
    TView3D FView;
    // A plain function pointer, so the flat and the solid class of a style can share one function
    // and differ only in FView.
    TApply FApply;
};

// Pairs the class name with a factory for it. The factory captures the name by value, since it is
// kept in the table and called long after this function has returned.
template <class TSeries>
TOrviSeriesStyleThemeClass Theme(const char *AClassName, TView3D AView, void (*AApply)(TSeries &))
{
    const QString name = QString::fromLatin1(AClassName);
    return {name, [name, AView, AApply](TOrviSeriesStyleCategory *AParentStyle, int AStyleImgResIndex) {
                std::unique_ptr<TOrviSeriesStyleTheme> theme =
                    std::make_unique<TKindTheme<TSeries>>(AParentStyle, AStyleImgResIndex, name, AView, AApply);
                // The picture is drawn here and not in the base constructor, because drawing calls
                // NewSeries, ApplySeriesStyle and ApplyView3D, which are pure virtual there and
                // can be reached only once the whole TKindTheme exists.
                if (AStyleImgResIndex != -1)
                    theme->MakeStyleImage();
                return theme;
            }};
}

// The styling functions write only the settings named in them and leave the rest as the series had
// them. A side bar restyled by StackedBar, for instance, still has its border hidden.
void SideBar(TGxValueBarSeries &ASeries)
{
    ASeries.MultiBar = zbSide;
    ASeries.Border().Visible = false;
}

void StackedBar(TGxValueBarSeries &ASeries) { ASeries.MultiBar = zbStacked; }
void Stacked100Bar(TGxValueBarSeries &ASeries) { ASeries.MultiBar = zbStacked100; }
void BehindBar(TGxValueBarSeries &ASeries) { ASeries.MultiBar = zbNone; }

void Line3D(TGxValueLineSeries &ASeries)
{
    ASeries.ColorEachLine = false;
    ASeries.ColorEachPoint = false;
    ASeries.Pointer().Visible = false;
    // The sizes are set although the pointers are hidden, so that LinePoint only has to switch
    // them on to show them at size 4.
    ASeries.Pointer().HorizSize = 4;
    ASeries.Pointer().VertSize = 4;
}

void Line(TGxValueLineSeries &ASeries)
{
    // Line3D runs first as the common base: Line adds the border width to it, and LinePoint in
    // turn builds on Line.
    Line3D(ASeries);
    ASeries.Border().Width = 3;
}

void LinePoint(TGxValueLineSeries &ASeries)
{
    Line(ASeries);
    ASeries.Pointer().Visible = true;
}

// Holds what flat and solid pies share; the callers differ in border width and depth, which are 2
// and 0 for the flat pie and 1 and 40 for the solid one.
void PieCommon(TGxValuePieSeries &ASeries, int ABorderWidth, int ADepth)
{
    ASeries.ColorEachPoint = true;
    ASeries.CircleBackColor = 0xFFFFFF;
    ASeries.ExplodeBiggest = 0;
    ASeries.Border().Width = ABorderWidth;
    ASeries.Border().Color = 0xFFFFFF;
    ASeries.Depth = ADepth;
}

void Pie2D(TGxValuePieSeries &ASeries)
{
    PieCommon(ASeries, 2, 0);
    // Only the flat pie sets this. Pie3D does not write Circled, so a pie restyled from flat to
    // solid keeps the value.
    ASeries.Circled = true;
}

void Pie3D(TGxValuePieSeries &ASeries) { PieCommon(ASeries, 1, 40); }

// Both stair settings are switched off each time, so an area series that had stairs loses them
// under any area theme.
void AreaBase(TGxValueAreaSeries &ASeries, TGxMultiArea AMultiArea)
{
    ASeries.ColorEachPoint = false;
    ASeries.Stairs = false;
    ASeries.InvertedStairs = false;
    ASeries.MultiArea = AMultiArea;
}

void Area2D(TGxValueAreaSeries &ASeries) { AreaBase(ASeries, zmaNone); }
void Area3D(TGxValueAreaSeries &ASeries) { AreaBase(ASeries, zmaStacked); }
void Stacked2DArea(TGxValueAreaSeries &ASeries) { AreaBase(ASeries, zmaStacked); }
void Stacked100Area(TGxValueAreaSeries &ASeries) { AreaBase(ASeries, zmaStacked100); }
// Has the same settings as Area2D; the two themes look different through their 3-D view alone.
void Side3DArea(TGxValueAreaSeries &ASeries) { AreaBase(ASeries, zmaNone); }

void HorizBar2D(TGxValueHorizBarSeries &ASeries) { ASeries.MultiBar = zbNone; }

void HorizBar3D(TGxValueHorizBarSeries &ASeries)
{
    ASeries.MultiBar = zbNone;
    ASeries.BarStyle = zbsRectangle;
    ASeries.Border().Visible = false;
}

template <void (*ABase)(TGxValueHorizBarSeries &), TGxMultiBar AMultiBar>
void HorizBar(TGxValueHorizBarSeries &ASeries)
{
    // The base must run first, because it sets MultiBar to zbNone itself. HorizBar<HorizBar3D,
    // zbStacked> thus ends with rectangular bars, no border and zbStacked; in the other order the
    // stacking would be lost.
    ABase(ASeries);
    ASeries.MultiBar = AMultiBar;
}

// Sample values of the pictures, one row per series.
constexpr double SampleValues[2][4] = {{3, 5, 2, 4}, {2, 3, 4, 3}};

} // namespace OrviStyleThemes

using namespace OrviStyleThemes;

const std::vector<TOrviSeriesStyleThemeClass> &OrviSeriesStyleThemeClasses()
{
    // Built on the first call and constant afterwards, so the pointers FindStyleThemeClass hands
    // out stay valid until the process ends. Some rows differ in name only, such as
    // TSeries2DAreaStyleTheme and TSeries2DSideAreaStyleTheme, which are both flat and styled by
    // Area2D; the name still matters, because series record it.
    static const std::vector<TOrviSeriesStyleThemeClass> classes = {
        Theme("TSeries2DSideBarStyleTheme", TView3D::Flat, SideBar),
        Theme("TSeries3DSideBarStyleTheme", TView3D::Solid, SideBar),
        Theme("TSeries2DStackedBarStyleTheme", TView3D::Flat, StackedBar),
        Theme("TSeries3DStackedBarStyleTheme", TView3D::Solid, StackedBar),
        Theme("TSeries2DStacked100BarStyleTheme", TView3D::Flat, Stacked100Bar),
        Theme("TSeries3DStacked100BarStyleTheme", TView3D::Solid, Stacked100Bar),
        Theme("TSeries3DBehindBarStyleTheme", TView3D::Solid, BehindBar),
        Theme("TSeriesLineStyleTheme", TView3D::Flat, Line),
        Theme("TSeriesLinePointStyleTheme", TView3D::Flat, LinePoint),
        Theme("TSeries3DLineStyleTheme", TView3D::Solid, Line3D),
        Theme("TSeries2DPieStyleTheme", TView3D::Flat, Pie2D),
        Theme("TSeries3DPieStyleTheme", TView3D::SolidPie, Pie3D),
        Theme("TSeries2DAreaStyleTheme", TView3D::Flat, Area2D),
        Theme("TSeries3DAreaStyleTheme", TView3D::Solid, Area3D),
        Theme("TSeries2DSideAreaStyleTheme", TView3D::Flat, Area2D),
        Theme("TSeries2DStackedAreaStyleTheme", TView3D::Flat, Stacked2DArea),
        Theme("TSeries2DStacked100AreaStyleTheme", TView3D::Flat, Stacked100Area),
        Theme("TSeries3DSideAreaStyleTheme", TView3D::Solid, Side3DArea),
        Theme("TSeries3DStackedAreaStyleTheme", TView3D::Solid, Area3D),
        Theme("TSeries2DHorizBarStyleTheme", TView3D::Flat, HorizBar2D),
        Theme("TSeries3DHorizBarStyleTheme", TView3D::Solid, HorizBar3D),
        Theme("TSeries2DSideHorizBarStyleTheme", TView3D::Flat, HorizBar<HorizBar2D, zbSide>),
        Theme("TSeries2DStackedHorizBarStyleTheme", TView3D::Flat, HorizBar<HorizBar2D, zbStacked>),
        Theme("TSeries2DStacked100HorizBarStyleTheme", TView3D::Flat, HorizBar<HorizBar2D, zbStacked100>),
        Theme("TSeries3DSideHorizBarStyleTheme", TView3D::Solid, HorizBar<HorizBar3D, zbSide>),
        Theme("TSeries3DStackedHorizBarStyleTheme", TView3D::Solid, HorizBar<HorizBar3D, zbStacked>),
        Theme("TSeries3DStacked100HorizBarStyleTheme", TView3D::Solid, HorizBar<HorizBar3D, zbStacked100>),
    };
    return classes;
}

const TOrviSeriesStyleThemeClass *FindStyleThemeClass(const QString &AClassName)
{
    // The comparison is exact, including case, unlike the lookup of series kinds by type name.
    for (const TOrviSeriesStyleThemeClass &themeClass : OrviSeriesStyleThemeClasses())
        if (themeClass.ClassName == AClassName)
            return &themeClass;
    return nullptr;
}

TOrviSeriesStyleTheme::TOrviSeriesStyleTheme(TOrviSeriesStyleCategory *AParentStyle, int AStyleImgResIndex)
    : FParentStyle(AParentStyle), FStyleImgResIndex(AStyleImgResIndex)
{
}

TOrviSeriesStyleTheme::~TOrviSeriesStyleTheme() = default;

std::unique_ptr<TGxCustomValueSeries> TOrviSeriesStyleTheme::CreateSeries(GxShapeBases::TGxGridChartShape &AShape) const
{
    return NewSeries(AShape.Style());
}

void TOrviSeriesStyleTheme::ApplyShapeStyle(GxShapeBases::TGxGridChartShape &AShape) const
{
    // Works on the shape's own view object, so the change reaches all series of the shape and not
    // just the one being added.
    ApplyView3D(AShape.View3D());
}

std::unique_ptr<TGxCustomValueSeries> TOrviSeriesStyleTheme::CreateValueSeries(
    GxShapeBases::TGxGridChartShape &AShape) const
{
    std::unique_ptr<TGxCustomValueSeries> series = CreateSeries(AShape);
    ApplyShapeStyle(AShape);
    // The new series is not yet in the shape, so a pass over the shape's series would miss it and
    // it has to be styled on its own.
    ApplySeriesStyle(*series);
    series->StyleTheme = ClassName();
    return series;
}

// Restyles what is there without making series. StyleTheme of each series is left as it was; only
// CreateValueSeries records the class name.
void TOrviSeriesStyleTheme::ApplyStyle(GxShapeBases::TGxGridChartShape &AShape) const
{
    ApplyShapeStyle(AShape);
    for (int i = 0; i < AShape.SeriesCount(); ++i)
        ApplySeriesStyle(AShape.GetSeries(i));
}

// Two series of the theme (one pie) over four sample values, without
// legend or axis labels.
void TOrviSeriesStyleTheme::MakeStyleImage()
{
    const TGxChartShapeStyleRef style = spNew<TGxChartShapeStyle>();
    // A view and a style made just for the picture stand in for those of a shape, so a theme can
    // be drawn before any chart exists.
    TOrviChartView3D view3D;
    ApplyView3D(view3D);
    plat::Chart chart;
    ApplyChartDefaultLook(chart);
    BuildChartView3D(view3D, chart);
    // These switches follow the default look, so that they have the last word on legend and
    // labels.
    chart.Legend.Visible = false;
    chart.LeftAxis.Labels = false;
    chart.BottomAxis.Labels = false;
    std::vector<std::unique_ptr<TGxCustomValueSeries>> samples;
    for (const auto &values : SampleValues) {
        samples.push_back(NewSeries(style));
        // The sample is styled before the chart series is built from it, since nothing carries
        // settings over later.
        ApplySeriesStyle(*samples.back());
        plat::ChartSeries *view = samples.back()->CreateChartSeries(chart);
        samples.back()->BuildSeries(*view);
        for (const double value : values)
            view->Add(value);
        // A pie stops after the first row, 3, 5, 2, 4. The other kinds go round again and add 2,
        // 3, 4, 3 as a second series, which lets side-by-side and stacked themes show their
        // difference.
        if (dynamic_cast<plat::PieSeries *>(view))
            break;
    }
    FStyleImage = plat::ChartRenderer().DrawImage(chart, QSize(48, 48));
}
