/*
 * Pins how chart series kinds are looked up by name, stored as JSON, cloned and pushed into
 * platform chart series. The fixture registers the kinds before each test and gives its series one
 * shared style object. Storage tests go through two helpers: one writes a series into a JSON
 * object, the other parses literal text into a fresh series. View tests first call
 * CreateChartSeries to get a platform series inside a chart, then BuildSeries or UpdateSeriesMask
 * to copy settings into it, and compare the fields of that view.
 */
#include "Chart.h"
#include "ChartSeriesKinds.h"
#include "ChartTestSupport.h"
#include "GxValueAreaSeries.h"
#include "GxValueBarSeries.h"
#include "GxValueCandleSeries.h"
#include "GxValueLineSeries.h"
#include "GxValuePieSeries.h"
#include "GxValuePointSeries.h"
#include "GxValueRadarSeries.h"
#include "GxValueTriSurfaceSeries.h"
#include "OrviChartDataBind.h"
#include "OrviFieldMap.h"
#include "OrviValueColor.h"

#include "QuillTest.h"

#include <gtest/gtest.h>

using charttest::MessageOf;

namespace {

class TGxValueSeriesTest : public ::testing::Test
{
protected:
    // Runs once per test, while the registry is reached through static calls and outlives the
    // fixture, so registering the same kinds again has to be harmless.
    void SetUp() override { charttest::RegisterKinds(); }

    // A series of the registered kind, with the test's chart style.
    std::unique_ptr<TGxCustomValueSeries> Make(const QString &AType) const
    {
        // The lookup returns null for an unknown name and its result is called at once, so AType
        // must name a registered kind.
        return TOrviSeriesRegiester::FindRegSeriesClass(AType)(Style);
    }
    // Bypasses the registry and constructs TSeries directly, so keys left out of AJson meet the
    // constructor's defaults. Whatever ReadFromJson raises passes through to the caller, which the
    // strict flag tests rely on.
    template <class TSeries>
    std::unique_ptr<TSeries> MakeRead(const char *AJson) const
    {
        auto series = std::make_unique<TSeries>(Style);
        series->ReadFromJson(plat::TJsonNode::Parse(QString::fromUtf8(AJson)));
        return series;
    }
    // WriteSaveToJson fills an object the caller supplies, so each call starts from an empty one
    // and the result holds this series alone.
    static plat::JsonPtr Written(const TGxCustomValueSeries &ASeries)
    {
        const plat::JsonPtr object = plat::TJsonNode::Object();
        ASeries.WriteSaveToJson(object);
        return object;
    }

    // Shared by the series of one test. GoogleTest constructs a new fixture for each test, so
    // marks changed here do not carry over to the next one.
    TGxChartShapeStyleRef Style = spNew<TGxChartShapeStyle>();
};

// A kind nobody registered.
class TUnregisteredSeries : public TGxValuePointSeries
{
public:
    using TGxValuePointSeries::TGxValuePointSeries;
    // Replaces only the type name, with one the registry does not hold, so that a lookup by this
    // name fails while the rest behaves as a point series.
    QString GetSeriesType() const override { return QStringLiteral("x"); }
};

} // namespace

TEST_F(TGxValueSeriesTest, every_kind_is_registered_and_makes_its_platform_series)
{
    // Display names are not unique: bar and horizBar share one, and so do point, line and
    // horizLine, so only Type identifies a kind. IsHorz is not simply read off the name either:
    // horizArea makes a HorizArea series but is expected to answer false.
    const struct
    {
        const char *Type;
        const char *DisplayName;
        plat::TChartSeriesKind Kind;
        bool IsHorz;
    } cases[] = {
        {"pie", "饼图", plat::TChartSeriesKind::Pie, false},
        {"point", "折线图", plat::TChartSeriesKind::Point, false},
        {"bar", "柱形图", plat::TChartSeriesKind::Bar, false},
        {"horizBar", "柱形图", plat::TChartSeriesKind::HorizBar, true},
        {"line", "折线图", plat::TChartSeriesKind::Line, false},
        {"horizLine", "折线图", plat::TChartSeriesKind::HorizLine, true},
        {"area", "面积图", plat::TChartSeriesKind::Area, false},
        {"horizArea", "面积图", plat::TChartSeriesKind::HorizArea, false},
        {"fastLine", "快线图", plat::TChartSeriesKind::FastLine, false},
        {"radar", "雷达图", plat::TChartSeriesKind::Radar, false},
        {"candle", "蜡烛图", plat::TChartSeriesKind::Candle, false},
        {"triSurface", "曲面图", plat::TChartSeriesKind::TriSurface, false},
        {"donut", "圆环图", plat::TChartSeriesKind::Donut, false},
        {"bubble", "气泡图", plat::TChartSeriesKind::Bubble, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Type);
        // Has to stop the test here on a missing kind, because Make would call the null result.
        ASSERT_NE(TOrviSeriesRegiester::FindRegSeriesClass(QString::fromUtf8(c.Type)), nullptr);
        const std::unique_ptr<TGxCustomValueSeries> series = Make(QString::fromUtf8(c.Type));
        // A fresh chart for each case, so that the count of 1 below proves that CreateChartSeries
        // itself added the series to the chart, and added it once.
        plat::Chart chart;

        plat::ChartSeries *view = series->CreateChartSeries(chart);

        EXPECT_EQ(series->SeriesType(), QString::fromUtf8(c.Type));
        EXPECT_EQ(series->SeriesTypeDisplayName(), QString::fromUtf8(c.DisplayName));
        EXPECT_EQ(series->IsHorz(), c.IsHorz);
        EXPECT_EQ(series->DepthPercent, 50);
        EXPECT_EQ(view->Kind(), c.Kind);
        EXPECT_EQ(view->ParentChart(), &chart);
        EXPECT_EQ(chart.SeriesCount(), 1);
    }
}

TEST_F(TGxValueSeriesTest, every_kind_reads_back_what_it_wrote)
{
    // Writes a series, reads the JSON into a second series of the same kind and writes that one
    // too. Both texts must agree, which covers the order of the keys as well as the values.
    for (const char *type : {"pie", "point", "bar", "horizBar", "line", "horizLine", "area", "horizArea", "fastLine",
                             "radar", "candle", "triSurface", "donut", "bubble"}) {
        SCOPED_TRACE(type);
        const std::unique_ptr<TGxCustomValueSeries> series = Make(QString::fromUtf8(type));
        series->Title = QStringLiteral("销量");
        series->StyleTheme = QStringLiteral("TSeries2DSideBarStyleTheme");
        series->Color().DefColor = 0x123456;
        // A line reads back 3 pixels wide whatever it stored.
        if (auto *line = dynamic_cast<TGxValueCustomLineSeries *>(series.get()))
            line->Border().Width = 3;
        const plat::JsonPtr written = Written(*series);
        const std::unique_ptr<TGxCustomValueSeries> read = Make(QString::fromUtf8(type));

        read->ReadFromJson(written);

        EXPECT_EQ(Written(*read)->AsJson(), written->AsJson());
        EXPECT_EQ(written->Get("seriesType")->AsString(), QString::fromUtf8(type));
    }
}

TEST_F(TGxValueSeriesTest, a_bar_keeps_its_words_and_depth_percent)
{
    TGxValueBarSeries bar(Style);

    const plat::JsonPtr written = Written(bar);

    // The full text fixes the key order and the form of each value: enumerations as words, the
    // colour as eight hexadecimal digits, the border as a nested object with real JSON booleans,
    // and an empty binding still written as {}.
    EXPECT_EQ(written->AsJson(),
              R"({"theme":"","seriesType":"bar","title":"","color":{"def":"0x00000000"},"bind":{},)"
              R"("multiBar":"side","barStyle":"rectangle","depthPercent":50,)"
              R"("border":{"visible":true,"color":"black","smallDots":false,"width":1,"length":1}})");
    // The word is stored in lower case, yet "Stacked" is understood, so words are matched without
    // regard to case.
    EXPECT_EQ(MakeRead<TGxValueBarSeries>(R"({"multiBar":"Stacked"})")->MultiBar, zbStacked);
    TGxValueBarSeries kept(Style);
    // Both values differ from the defaults, rectangle and side. Only so can the checks below tell
    // an unknown word that leaves the setting alone from one that resets it.
    kept.BarStyle = zbsCone;
    kept.MultiBar = zbSideAll;
    kept.ReadFromJson(plat::TJsonNode::Parse(QStringLiteral(R"({"multiBar":"x","barStyle":"x"})")));
    EXPECT_EQ(kept.BarStyle, zbsCone);
    EXPECT_EQ(kept.MultiBar, zbSideAll);
}

TEST_F(TGxValueSeriesTest, flags_are_texts_and_colours_hexadecimal)
{
    // Flags are written as the texts "-1" for true and "0" for false, not as JSON booleans.
    // Colours are padded to eight digits, so 0xFFFFFF becomes "0x00ffffff".
    TGxValuePieSeries pie(Style);
    pie.Circled = true;
    pie.CircleBackColor = 0xFFFFFF;

    const plat::JsonPtr written = Written(pie);

    EXPECT_EQ(written->Get("colorEachPoint")->AsJson(), R"("0")");
    EXPECT_EQ(written->Get("circled")->AsJson(), R"("-1")");
    EXPECT_EQ(written->Get("circleBackColor")->AsJson(), R"("0x00ffffff")");
    // Reading takes "true" as well as "-1", and an empty colour text gives clNone instead of
    // raising.
    const auto read = MakeRead<TGxValuePieSeries>(R"({"colorEachPoint":"true","circled":"-1","circleBackColor":""})");
    EXPECT_TRUE(read->ColorEachPoint);
    EXPECT_TRUE(read->Circled);
    EXPECT_EQ(read->CircleBackColor, plat::clNone);
}

TEST_F(TGxValueSeriesTest, strict_flags_refuse_what_is_no_boolean)
{
    // The JSON gives circled but leaves out colorEachPoint. The quoted '' in the message shows
    // that a missing strict flag is treated as empty text, which is no boolean.
    EXPECT_EQ(MessageOf([this] { MakeRead<TGxValuePieSeries>(R"({"circled":"0"})"); }),
              "'' is not a valid boolean value");
    EXPECT_EQ(MessageOf([this] { MakeRead<TGxValueLineSeries>(R"({"colorEachLine":"yes","colorEachPoint":"0"})"); }),
              "'yes' is not a valid boolean value");
    // An empty object is enough to raise for these three kinds, so JSON meant for them must carry
    // their flags even when they are false.
    EXPECT_TRUE(quilltest::Raised<EConvertError>([this] { MakeRead<TGxValueAreaSeries>("{}"); }));
    EXPECT_TRUE(quilltest::Raised<EConvertError>([this] { MakeRead<TGxValuePointSeries>("{}"); }));
    EXPECT_TRUE(quilltest::Raised<EConvertError>([this] { MakeRead<TGxValueFastLineSeries>("{}"); }));
    // With both stair flags present the fast line reads without raising, and "FALSE" in capitals
    // is accepted.
    EXPECT_FALSE(MakeRead<TGxValueFastLineSeries>(R"({"stairs":"FALSE","invertedStairs":"0"})")->Stairs);
}

TEST_F(TGxValueSeriesTest, lenient_flags_read_false_when_missing)
{
    // For these kinds a missing flag means false and raises nothing, in contrast to the strict
    // kinds above. A present flag may be a text such as "-1" or "0", or a real JSON boolean, as
    // closeCircle shows.
    EXPECT_FALSE(MakeRead<TGxValueRadarSeries>("{}")->Circled);
    EXPECT_TRUE(MakeRead<TGxValueRadarSeries>(R"({"circled":"-1"})")->Circled);
    EXPECT_FALSE(MakeRead<TGxValueRadarSeries>(R"({"circled":"0"})")->Circled);
    EXPECT_TRUE(MakeRead<TGxValueRadarSeries>(R"({"closeCircle":true})")->CloseCircle);
    EXPECT_FALSE(MakeRead<TGxValueTriSurfaceSeries>("{}")->HideTriangles);
    EXPECT_FALSE(MakeRead<TGxValueDonutSeries>("{}")->ColorEachPoint);
}

TEST_F(TGxValueSeriesTest, a_line_reads_back_three_pixels_wide)
{
    TGxValueLineSeries line(Style);
    // Written as 1 so that the 3 expected after reading cannot come from the stored value: the
    // reader sets the width itself.
    line.Border().Width = 1;

    // The pointer from constData belongs to a temporary byte array that lives until the end of
    // this full expression. MakeRead has parsed the text by then, so the pointer must not be kept
    // for later use.
    const auto read = MakeRead<TGxValueLineSeries>(Written(line)->AsJson().toUtf8().constData());

    EXPECT_EQ(read->Border().Width, 3);
}

TEST_F(TGxValueSeriesTest, a_missing_colour_only_clears_the_ranges_and_words_fall_back)
{
    // The colour, a range and a style other than the fallback are set first, so the read has
    // something to keep, clear or reset.
    TGxValueCandleSeries candle(Style);
    candle.Color().DefColor = 0x0000FF;
    candle.Color().RangeColorList().Add(std::make_unique<TOrviValueColorItem>());
    candle.CandleStyle = zcsLine;

    candle.ReadFromJson(plat::TJsonNode::Parse(QStringLiteral(R"({"candleStyle":"x","upCloseColor":"0x000000ff"})")));

    // The JSON has no color key: the default colour 0x0000FF stays, while the list of ranges is
    // emptied.
    EXPECT_EQ(candle.Color().DefColor, 0x0000FFu);
    EXPECT_FALSE(candle.Color().HasRangeColor());
    // An unknown word resets the candle style from zcsLine to zcsCandleStick. The bar does the
    // opposite and keeps its present value, so the two readers are not interchangeable.
    EXPECT_EQ(candle.CandleStyle, zcsCandleStick);
    EXPECT_EQ(candle.UpCloseColor, 0x0000FFu);
    // This key is missing from the JSON and reads as clNone, while upCloseColor above takes its
    // stored value.
    EXPECT_EQ(candle.DownCloseColor, plat::clNone);
    // The three flags are there only because an area raises without them. The word under test is
    // multiArea, again in capitals.
    EXPECT_EQ(MakeRead<TGxValueAreaSeries>(
                  R"({"colorEachPoint":"0","stairs":"0","invertedStairs":"0","multiArea":"STACKED100"})")
                  ->MultiArea,
              zmaStacked100);
}

TEST_F(TGxValueSeriesTest, the_registry_finds_kinds_ignoring_case_and_keeps_the_first)
{
    // Compares the registered class values themselves, so a match proves which kind was found
    // without constructing a series.
    EXPECT_EQ(TOrviSeriesRegiester::FindRegSeriesClass(QStringLiteral("PIE")), ValueSeriesClass<TGxValuePieSeries>());
    EXPECT_EQ(TOrviSeriesRegiester::FindRegSeriesClass(QStringLiteral("horizbar")),
              ValueSeriesClass<TGxValueHorizBarSeries>());
    EXPECT_EQ(TOrviSeriesRegiester::FindRegSeriesClass(QString()), nullptr);
    EXPECT_EQ(TOrviSeriesRegiester::FindRegSeriesClass(QStringLiteral("x")), nullptr);

    // A name already taken and an empty name are both refused with false. The lookup after them
    // shows that the refused bar did not replace the pie.
    EXPECT_FALSE(TOrviSeriesRegiester::RegisterSeriesClass(QStringLiteral("pie"), ValueSeriesClass<TGxValueBarSeries>()));
    EXPECT_FALSE(TOrviSeriesRegiester::RegisterSeriesClass(QString(), ValueSeriesClass<TGxValueBarSeries>()));
    EXPECT_EQ(TOrviSeriesRegiester::FindRegSeriesClass(QStringLiteral("pie")), ValueSeriesClass<TGxValuePieSeries>());
}

TEST_F(TGxValueSeriesTest, clones_keep_the_kind_settings_but_not_the_depth_percent)
{
    TGxValueDonutSeries donut(Style);
    donut.DonutPercent = 70;
    donut.AngleSize = 180;
    donut.Title = QStringLiteral("份额");
    TGxValueBarSeries bar(Style);
    // Differs from the default of 50, so the clone's 50 below shows that this setting is not
    // carried over, although MultiBar of the same bar is.
    bar.DepthPercent = 10;
    bar.MultiBar = zbStacked100;
    const TGxChartShapeStyleRef other = spNew<TGxChartShapeStyle>();

    // Without an argument the clone refers to the same style object as its source; with one it
    // takes the style passed in.
    const auto donutClone = donut.Clone();
    const auto barClone = bar.Clone(other);

    // The clone is handled through its base type, so the cast checks that the actual class was
    // kept before its own settings are read.
    const auto *clonedDonut = dynamic_cast<const TGxValueDonutSeries *>(donutClone.get());
    ASSERT_NE(clonedDonut, nullptr);
    EXPECT_EQ(clonedDonut->DonutPercent, 70);
    EXPECT_EQ(clonedDonut->AngleSize, 180);
    EXPECT_EQ(clonedDonut->Title, "份额");
    EXPECT_EQ(donutClone->ShapeStyle(), Style);
    const auto *clonedBar = dynamic_cast<const TGxValueBarSeries *>(barClone.get());
    ASSERT_NE(clonedBar, nullptr);
    EXPECT_EQ(clonedBar->DepthPercent, 50);
    EXPECT_EQ(clonedBar->MultiBar, zbStacked100);
    EXPECT_EQ(barClone->ShapeStyle(), other);
}

TEST_F(TGxValueSeriesTest, a_series_not_yet_fixed_up_keeps_its_binding_when_written_and_cloned)
{
    // The binding holds only the stored names here; no field object has been set. Writing must
    // give these names back from the series and from its clone, or saving before the fields are
    // resolved would lose the binding.
    const auto series = MakeRead<TGxValueBarSeries>(
        R"({"bind":{"dataSource":{"name":"tableDefine1","path":"订单明细"},"series":"数量","title":"商品"}})");

    const auto clone = series->Clone();

    const QString bind = QStringLiteral(
        R"({"dataSource":{"name":"tableDefine1","path":"订单明细"},"series":"数量","title":"商品"})");
    EXPECT_EQ(Written(*series)->Get("bind")->AsJson(), bind);
    EXPECT_EQ(Written(*clone)->Get("bind")->AsJson(), bind);
}

TEST_F(TGxValueSeriesTest, cloning_an_unregistered_kind_raises)
{
    const TUnregisteredSeries series(Style);

    // Clone finds the class to build through the registry by series type, so a subclass with an
    // unregistered type raises a message naming that type, here "x".
    EXPECT_EQ(MessageOf([&] { series.Clone(); }), "找不到 \"x\" 类型的图例类.");
}

TEST_F(TGxValueSeriesTest, a_bar_sets_its_outline_and_hides_the_series_outline)
{
    TGxValueBarSeries bar(Style);
    bar.MultiBar = zbSelfStack;
    bar.BarStyle = zbsCilinder;
    bar.Border().Color = 0x0000FF;
    bar.Border().Width = 3;
    bar.Title = QStringLiteral("数量");
    bar.Color().DefColor = 0x00FF00;
    TGxValueHorizBarSeries horizBar(Style);
    horizBar.Border().Color = 0x0000FF;
    plat::Chart chart;

    // The static casts depend on each kind making the matching platform class, which the
    // registration test checks through Kind().
    auto &view = static_cast<plat::BarSeries &>(*bar.CreateChartSeries(chart));
    auto &horizView = static_cast<plat::HorizBarSeries &>(*horizBar.CreateChartSeries(chart));
    bar.BuildSeries(view);
    horizBar.BuildSeries(horizView);

    EXPECT_EQ(view.MultiBar, plat::TMultiBar::SelfStack);
    EXPECT_EQ(view.BarStyle, plat::TBarStyle::Cilinder);
    // The border goes to BarPen, which draws the bars, while the general Pen of the series is
    // switched off.
    EXPECT_EQ(view.BarPen.Color, 0x0000FFu);
    EXPECT_EQ(view.BarPen.Width, 3);
    EXPECT_FALSE(view.Pen.Visible);
    EXPECT_EQ(view.Title, "数量");
    EXPECT_EQ(view.SeriesColor, 0x00FF00u);
    // The horizontal bar was given only a border colour, so its stacking stays at Side. Its BarPen
    // is expected to stay 0x000000 even though the border was set to 0x0000FF.
    EXPECT_EQ(horizView.MultiBar, plat::TMultiBar::Side);
    EXPECT_FALSE(horizView.Pen.Visible);
    EXPECT_EQ(horizView.BarPen.Color, 0x000000u);
}

TEST_F(TGxValueSeriesTest, a_pie_sets_no_title_and_no_series_colour)
{
    TGxValuePieSeries pie(Style);
    pie.Title = QStringLiteral("份额");
    pie.Color().DefColor = 0x00FF00;
    pie.ExplodeBiggest = 20;
    pie.Depth = 40;
    pie.Border().Color = 0xFFFFFF;
    Style->GetMarks().Visible = true;
    Style->GetMarks().IsShowInSeries = false;
    plat::Chart chart;
    auto &view = static_cast<plat::PieSeries &>(*pie.CreateChartSeries(chart));
    // These three are set to the opposite of what is expected below, so the checks prove that
    // BuildSeries writes them and does not just leave the defaults.
    view.EmbossVisible = true;
    view.AutoMarkPosition = false;
    view.MarksInsideSlice = true;

    pie.BuildSeries(view);

    // Title and colour were set on the pie but must not reach the view, which keeps an empty title
    // and clDefault.
    EXPECT_EQ(view.Title, QString());
    EXPECT_EQ(view.SeriesColor, plat::clDefault);
    EXPECT_FALSE(view.ColorEachPoint);
    EXPECT_EQ(view.ExplodeBiggest, 20);
    EXPECT_EQ(view.Depth, 40);
    EXPECT_EQ(view.PiePen.Color, 0xFFFFFFu);
    EXPECT_FALSE(view.EmbossVisible);
    EXPECT_FALSE(view.ShadowVisible);
    EXPECT_TRUE(view.Marks.Visible);
    EXPECT_TRUE(view.AutoMarkPosition);
    EXPECT_FALSE(view.MarksInsideSlice);
}

TEST_F(TGxValueSeriesTest, kinds_push_their_own_settings)
{
    TGxValueLineSeries line(Style);
    line.ColorEachLine = true;
    line.Pointer().Visible = true;
    line.Pointer().Style = gpsHexagon;
    line.Border().IsDash = true;
    // Bubble gets no settings at all, so what is checked on its view comes from the kind itself.
    TGxValueBubbleSeries bubble(Style);
    TGxValueCandleSeries candle(Style);
    candle.CandleWidth = 6;
    TGxValueAreaSeries area(Style);
    area.MultiArea = zmaStacked;
    TGxValueDonutSeries donut(Style);
    donut.DonutPercent = 35;
    plat::Chart chart;

    // The order of this list decides the index of each view in the chart. The casts below use the
    // indexes 0 to 4, so a kind added in the middle shifts the ones after it.
    for (TGxCustomValueSeries *series : std::initializer_list<TGxCustomValueSeries *>{&line, &bubble, &candle, &area, &donut})
        series->BuildSeries(*series->CreateChartSeries(chart));

    const auto &lineView = static_cast<const plat::LineSeries &>(*chart.Series(0));
    const auto &bubbleView = static_cast<const plat::BubbleSeries &>(*chart.Series(1));
    const auto &candleView = static_cast<const plat::CandleSeries &>(*chart.Series(2));
    const auto &areaView = static_cast<const plat::AreaSeries &>(*chart.Series(3));
    const auto &donutView = static_cast<const plat::DonutSeries &>(*chart.Series(4));
    EXPECT_TRUE(lineView.ColorEachLine);
    EXPECT_TRUE(lineView.Pointer.Visible);
    EXPECT_EQ(lineView.Pointer.Style, plat::TSeriesPointerStyle::Hexagon);
    EXPECT_EQ(lineView.LinePen.Style, plat::TChartPenStyle::Dash);
    EXPECT_TRUE(bubbleView.ColorEachPoint);
    EXPECT_EQ(bubbleView.Pointer.Style, plat::TSeriesPointerStyle::Circle);
    EXPECT_EQ(bubbleView.Pointer.HorizSize, 49);
    EXPECT_TRUE(bubbleView.Squared);
    EXPECT_FALSE(candleView.ShowInLegend);
    EXPECT_EQ(candleView.CandleWidth, 6);
    EXPECT_EQ(areaView.MultiArea, plat::TMultiArea::Stacked);
    EXPECT_FALSE(areaView.Pen.Visible);
    EXPECT_EQ(donutView.DonutPercent, 35);
    EXPECT_EQ(donutView.CircleBackColor, plat::clDefault);
}

TEST_F(TGxValueSeriesTest, without_a_title_the_platform_series_takes_the_value_field_caption)
{
    TGxValuePointSeries point(Style);
    // Stores only a field name, so the first build has no field object to ask for a caption and
    // falls back to that name.
    point.Bind().ReadFromJson(plat::TJsonNode::Parse(QStringLiteral(R"({"series":"单价"})")));
    TOrviField field;
    field.SetCaption(QStringLiteral("数量"));
    plat::Chart chart;
    plat::ChartSeries &view = *point.CreateChartSeries(chart);

    point.BuildSeries(view);
    // Copied because the second build overwrites the title of the same view, this time with the
    // caption of the field.
    const QString stored = view.Title;
    point.Bind().SetSeries(&field);
    point.BuildSeries(view);

    EXPECT_EQ(stored, "单价");
    EXPECT_EQ(view.Title, "数量");
}

TEST_F(TGxValueSeriesTest, visible_marks_carry_the_style_and_the_field_format)
{
    TOrviChartMarks &marks = Style->GetMarks();
    marks.Visible = true;
    marks.Transparent = true;
    marks.ShowArrow = false;
    marks.ArrowLength = 9;
    marks.Style = lmsLabelPercent;
    TOrviDataFieldMap field;
    // The underscore is dropped on the way to the view and the space after it stays: "#,##0.00_ "
    // becomes "#,##0.00 ".
    field.FormatStr = QStringLiteral("#,##0.00_ ");
    TGxValueBarSeries bar(Style);
    bar.Bind().SetSeries(&field);
    plat::Chart chart;
    plat::ChartSeries &view = *bar.CreateChartSeries(chart);

    bar.UpdateSeriesMask(&view);

    EXPECT_TRUE(view.Marks.Visible);
    EXPECT_TRUE(view.Marks.Transparent);
    // Transparency is not a setting of the test's marks; switching Transparent on gives 30.
    EXPECT_EQ(view.Marks.Transparency, 30);
    EXPECT_FALSE(view.Marks.ArrowVisible);
    EXPECT_EQ(view.Marks.ArrowLength, 9);
    EXPECT_EQ(view.Marks.BackColor, plat::SystemColor(plat::COLOR_INFOBK));
    EXPECT_EQ(view.Marks.Style, plat::TSeriesMarksStyle::LabelPercent);
    EXPECT_FALSE(view.Marks.ShadowVisible);
    EXPECT_EQ(view.ValueFormat, "#,##0.00 ");
    // The same view is updated again, so hiding the marks in the style must also switch off marks
    // that were already shown.
    marks.Visible = false;
    bar.UpdateSeriesMask(&view);
    EXPECT_FALSE(view.Marks.Visible);
    // A series with an empty style reference and a null view must both be accepted without a
    // crash, and the marks stay hidden.
    TGxValueBarSeries unstyled(TGxChartShapeStyleRef{});
    unstyled.UpdateSeriesMask(&view);
    unstyled.UpdateSeriesMask(nullptr);
    EXPECT_FALSE(view.Marks.Visible);
}

TEST_F(TGxValueSeriesTest, sample_values_fill_the_view_the_same_way_each_time)
{
    TGxValueBarSeries bar(Style);
    // No view is set yet, so this call has nothing to fill and must simply do no harm.
    bar.AddSampleValues(5);
    plat::Chart chart;
    bar.SetView(bar.CreateChartSeries(chart));

    bar.AddSampleValues(5);
    // The values are copied out because the next call fills the same points again.
    std::vector<double> first;
    for (const plat::ChartPoint &point : bar.View()->Points())
        first.push_back(point.Value);
    bar.AddSampleValues(5);

    // Five and not ten after two calls: sample values replace the earlier points. The assertion
    // also guards the indexing in the loop.
    ASSERT_EQ(bar.View()->Count(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(bar.View()->Points()[std::size_t(i)].Value, first[std::size_t(i)]);
}
