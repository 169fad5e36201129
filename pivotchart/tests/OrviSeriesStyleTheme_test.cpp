/*
 * Exercises the style themes of a chart: a theme found by class name can build a new series in its
 * own look, restyle a whole shape, or restyle one series. Series are compared through the JSON
 * they write, so one comparison covers everything a series saves. The later tests go through the
 * shared style centre, where a theme is addressed by category index and sub index, and through the
 * picture resource, which is addressed by series type and image index. Those tests depend on
 * registration order, so adding or moving a theme shifts the expected tables.
 */
#include "ChartShapeTestKit.h"
#include "GxGridChartShapeRes.h"
#include "GxValueAreaSeries.h"
#include "GxValueBarSeries.h"
#include "GxValueLineSeries.h"
#include "GxValuePieSeries.h"
#include "OrviChartLegend.h"
#include "OrviShapeSeriesStyleCenter.h"

#include "QuillTest.h"

#include <gtest/gtest.h>

using GxShapeBases::TGxGridChartShape;

namespace {

class TOrviSeriesStyleThemeTest : public charttest::TChartShapeTest
{
protected:
    // Makes a fresh theme through the class found by name instead of borrowing one held by a
    // centre category. The caller owns it, and the tests mostly use it as a temporary that dies at
    // the end of the statement, so a series or shape must not depend on the theme that styled it.
    static std::unique_ptr<TOrviSeriesStyleTheme> Theme(const char *AClassName)
    {
        const TOrviSeriesStyleThemeClass *themeClass = FindStyleThemeClass(QString::fromLatin1(AClassName));
        EXPECT_NE(themeClass, nullptr) << AClassName;
        return themeClass->Create(nullptr, -1);
    }
    // The JSON serves as a snapshot: equal text before and after a call means that no saved
    // setting changed. A property that is not written would not show up here.
    static QString Written(const TGxCustomValueSeries &ASeries)
    {
        const plat::JsonPtr object = plat::TJsonNode::Object();
        ASeries.WriteSaveToJson(object);
        return object->AsJson();
    }
    static QString View3D(const TGxGridChartShape &AShape) { return AShape.View3D().AsJson(); }
};

TOrviShapeSeriesStyleCenter &Center()
{
    return TOrviShapeSeriesStyleCenter::Instance();
}

} // namespace

TEST_F(TOrviSeriesStyleThemeTest, a_3d_stacked_bar_theme_makes_a_stacked_bar_and_turns_3d_on)
{
    const auto shape = AddChart();

    const std::unique_ptr<TGxCustomValueSeries> series =
        Theme("TSeries3DStackedBarStyleTheme")->CreateValueSeries(*shape);

    const auto *bar = dynamic_cast<TGxValueBarSeries *>(series.get());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->MultiBar, zbStacked);
    // Creating a series stamps it with the theme's class name, which is the key the centre later
    // uses to find the theme again.
    EXPECT_EQ(bar->StyleTheme, "TSeries3DStackedBarStyleTheme");
    // Compares raw pointers, so the series must share the shape's own style object; an equal copy
    // would fail.
    EXPECT_EQ(bar->ShapeStyle().get(), shape->Style().get());
    EXPECT_TRUE(Written(*bar).contains(R"("theme":"TSeries3DStackedBarStyleTheme")"));
    EXPECT_TRUE(shape->View3D().Enabled);
    EXPECT_TRUE(shape->View3D().Orthogonal);
    EXPECT_EQ(shape->View3D().OrthoAngle, 45);
    EXPECT_EQ(shape->View3D().Percent, 30);
    // The new series belongs to the caller. Creating it changes the shape's 3D view at once but
    // does not add the series to the shape.
    EXPECT_EQ(shape->SeriesCount(), 0);
}

TEST_F(TOrviSeriesStyleThemeTest, a_pie_theme_styles_the_pie_and_the_view_and_leaves_the_bar)
{
    const auto shape = AddChart();
    shape->AddSeries(std::make_unique<TGxValuePieSeries>(shape->Style()));
    shape->AddSeries(std::make_unique<TGxValueBarSeries>(shape->Style()));
    // Start from an enabled 3D view with walls, so that the flat theme has something to switch off
    // and the walls flag can show that the rest of the view is kept.
    shape->View3D().Enabled = true;
    shape->View3D().View3DWalls = true;
    const QString bar = Written(shape->GetSeries(1));

    Theme("TSeries2DPieStyleTheme")->ApplyStyle(*shape);

    // This reference is read again after the second theme, which works because a theme restyles
    // the series in place; replacing the series would leave it dangling.
    const auto &pie = dynamic_cast<TGxValuePieSeries &>(shape->GetSeries(0));
    EXPECT_TRUE(pie.ColorEachPoint);
    EXPECT_EQ(pie.CircleBackColor, 0xFFFFFFu);
    EXPECT_TRUE(pie.Circled);
    EXPECT_EQ(pie.Border().Width, 2);
    EXPECT_EQ(pie.Border().Color, 0xFFFFFFu);
    EXPECT_EQ(pie.Depth, 0);
    // Unlike creating a series, applying a style to a shape does not record the theme's name in
    // the series.
    EXPECT_EQ(pie.StyleTheme, "");
    EXPECT_EQ(Written(shape->GetSeries(1)), bar);
    EXPECT_FALSE(shape->View3D().Enabled);
    EXPECT_FALSE(shape->View3D().Orthogonal);
    EXPECT_TRUE(shape->View3D().View3DWalls);

    // Applied on top of the flat theme, so the differences are visible on one pie: the border goes
    // from 2 to 1 and the depth from 0 to 40, while Circled stays set.
    Theme("TSeries3DPieStyleTheme")->ApplyStyle(*shape);

    EXPECT_TRUE(shape->View3D().Enabled);
    // The 3D pie leaves the view non-orthogonal, whereas the 3D stacked bar theme turns Orthogonal
    // on.
    EXPECT_FALSE(shape->View3D().Orthogonal);
    EXPECT_TRUE(pie.Circled);
    EXPECT_EQ(pie.Border().Width, 1);
    EXPECT_EQ(pie.Depth, 40);
    EXPECT_EQ(Written(shape->GetSeries(1)), bar);
}

TEST_F(TOrviSeriesStyleThemeTest, each_theme_makes_its_kind_and_sets_its_settings)
{
    // Settings is a raw piece of the written JSON, so key order and spacing count. Pieces such as
    // "border":{"visible":false leave the brace open on purpose, which lets further keys follow
    // without failing the match.
    const struct
    {
        const char *Theme;
        const char *SeriesType;
        bool View3D;
        const char *Settings;
    } cases[] = {
        {"TSeries2DSideBarStyleTheme", "bar", false, R"("multiBar":"side")"},
        {"TSeries3DSideBarStyleTheme", "bar", true, R"("border":{"visible":false)"},
        {"TSeries2DStacked100BarStyleTheme", "bar", false, R"("multiBar":"stacked100")"},
        {"TSeries3DBehindBarStyleTheme", "bar", true, R"("multiBar":"none")"},
        {"TSeriesLineStyleTheme", "line", false, R"("pointer":{"visible":false,"horizSize":4,"vertSize":4)"},
        {"TSeriesLinePointStyleTheme", "line", false, R"("pointer":{"visible":true)"},
        {"TSeries3DLineStyleTheme", "line", true, R"("colorEachLine":"0")"},
        {"TSeries2DSideAreaStyleTheme", "area", false, R"("multiArea":"none")"},
        {"TSeries2DStackedAreaStyleTheme", "area", false, R"("multiArea":"stacked")"},
        {"TSeries3DSideAreaStyleTheme", "area", true, R"("multiArea":"none")"},
        {"TSeries3DStackedAreaStyleTheme", "area", true, R"("multiArea":"stacked")"},
        {"TSeries2DStackedHorizBarStyleTheme", "horizBar", false, R"("multiBar":"stacked")"},
        {"TSeries3DStacked100HorizBarStyleTheme", "horizBar", true, R"("multiBar":"stacked100","barStyle":"rectangle")"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Theme);
        // A new shape per row, because themes write to the shape's 3D view and a value left by the
        // previous row could hide a theme that sets nothing.
        const auto shape = AddChart();

        const std::unique_ptr<TGxCustomValueSeries> series = Theme(c.Theme)->CreateValueSeries(*shape);

        EXPECT_EQ(series->SeriesType(), c.SeriesType);
        EXPECT_EQ(shape->View3D().Enabled, c.View3D);
        EXPECT_TRUE(Written(*series).contains(QString::fromUtf8(c.Settings))) << Written(*series).toStdString();
    }
}

TEST_F(TOrviSeriesStyleThemeTest, the_line_theme_widens_the_line_and_the_3d_line_theme_does_not)
{
    const auto shape = AddChart();

    const auto line = Theme("TSeriesLineStyleTheme")->CreateValueSeries(*shape);
    const auto solid = Theme("TSeries3DLineStyleTheme")->CreateValueSeries(*shape);

    EXPECT_EQ(dynamic_cast<TGxValueLineSeries &>(*line).Border().Width, 3);
    // Compared with a default-constructed pen rather than a number, so the check follows the
    // default width if that changes.
    EXPECT_EQ(dynamic_cast<TGxValueLineSeries &>(*solid).Border().Width, TOrviChartPen().Width);
}

TEST_F(TOrviSeriesStyleThemeTest, themes_leave_the_horizontal_kinds_of_their_upright_kind_alone)
{
    // Pairs a theme with a series of the other orientation. The last row turns it round: a
    // horizontal bar theme must leave an upright bar alone.
    const struct
    {
        const char *Theme;
        const char *Series;
    } cases[] = {{"TSeries2DStackedBarStyleTheme", "horizBar"},
                 {"TSeriesLinePointStyleTheme", "horizLine"},
                 {"TSeries2DStacked100AreaStyleTheme", "horizArea"},
                 {"TSeries2DStackedHorizBarStyleTheme", "bar"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Theme);
        const auto shape = AddChart();
        // The registry returns a factory for the type word, which is called at once with the
        // shape's style.
        std::unique_ptr<TGxCustomValueSeries> series =
            TOrviSeriesRegiester::FindRegSeriesClass(QString::fromLatin1(c.Series))(shape->Style());
        const QString before = Written(*series);

        // The series is handed over directly, so the theme itself has to notice that the kind does
        // not fit and do nothing.
        Theme(c.Theme)->ApplySeriesStyle(*series);

        EXPECT_EQ(Written(*series), before);
    }
}

// ---------------------------------------------------------------- the centre

TEST_F(TOrviSeriesStyleThemeTest, the_centre_holds_five_categories_in_registration_order)
{
    // The row position is the category index that the centre's find methods return, for example 4
    // for lstHorizBar. The counts add up to 7 + 3 + 2 + 5 + 6 = 23, the total the picture test
    // expects.
    const struct
    {
        TOrviSeriesType Type;
        const char *Caption;
        int Count;
        bool IsHorzShape;
    } expected[] = {{lstBar, "柱形图", 7, false},
                    {lstLine, "折线图", 3, false},
                    {lstPie, "饼图", 2, false},
                    {lstArea, "面积图", 5, false},
                    {lstHorizBar, "条形图", 6, true}};

    ASSERT_EQ(Center().Count(), 5);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const TOrviSeriesStyleCategory &category = Center().GetStyleCategory(i);
        EXPECT_EQ(category.StyleType(), expected[i].Type);
        EXPECT_EQ(category.StyleTypeCaption(), expected[i].Caption);
        EXPECT_EQ(category.Count(), expected[i].Count);
        EXPECT_EQ(category.IsHorzShape(), expected[i].IsHorzShape);
        EXPECT_EQ(category.StyleImage().size(), QSize(20, 20));
        for (int j = 0; j < category.Count(); ++j) {
            EXPECT_EQ(category.Item(j).Name, "");
            // Compares addresses: a style points back to the very category that holds it.
            EXPECT_EQ(category.GetStyle(j).ParentStyle(), &category);
        }
    }
    EXPECT_EQ(Center().GetStyleCategory(1).GetStyle(1).ClassName(), "TSeriesLinePointStyleTheme");
    // Captions also exist for types that have no category in the centre.
    EXPECT_EQ(OrviSeriesTypeCaption(lstXYPoint), "X Y (散点图)");
    EXPECT_EQ(OrviSeriesTypeCaption(lstBubble), "气泡图");
}

TEST_F(TOrviSeriesStyleThemeTest, series_find_their_theme_by_its_exact_class_name)
{
    const auto shape = AddChart();
    // One area series serves for all rows, including the bar themes, because the lookup goes by
    // the StyleTheme text and not by the kind of series.
    TGxValueAreaSeries series(shape->Style());
    int subIndex = 7;
    // The first row is the third style of the fourth category, hence 3 and 2. Names are matched
    // with case, and an empty or unregistered name gives -1 for both indexes, overwriting whatever
    // subIndex held before.
    const struct
    {
        const char *Theme;
        int Index;
        int SubIndex;
    } cases[] = {{"TSeries2DStacked100AreaStyleTheme", 3, 2},
                 {"TSeries3DStacked100HorizBarStyleTheme", 4, 5},
                 {"TSeries2DSideBarStyleTheme", 0, 0},
                 {"tseries2dsidebarstyletheme", -1, -1},
                 {"TSeries2DAreaStyleTheme", -1, -1},
                 {"", -1, -1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Theme);
        series.StyleTheme = QString::fromLatin1(c.Theme);

        EXPECT_EQ(Center().FindStyleIndexBySeries(series, subIndex), c.Index);
        EXPECT_EQ(subIndex, c.SubIndex);
    }
}

TEST_F(TOrviSeriesStyleThemeTest, only_the_five_themed_types_have_a_category)
{
    int index = 9;

    EXPECT_EQ(Center().FindStyleType(lstStock, index), nullptr);
    // When no category is found the index argument keeps its old value, so callers must test the
    // returned pointer and not the index.
    EXPECT_EQ(index, 9);
    ASSERT_NE(Center().FindStyleType(lstHorizBar, index), nullptr);
    EXPECT_EQ(index, 4);
}

TEST_F(TOrviSeriesStyleThemeTest, the_centre_is_a_singleton_and_a_theme_class_registers_once_per_category)
{
    EXPECT_EQ(quilltest::RaisedMessage<Exception>([] { TOrviShapeSeriesStyleCenter center; }),
              "Singleton object cannot be created.");
    EXPECT_EQ(quilltest::RaisedMessage<Exception>([] {
                  Center().RegisterStyle(lstPie, *FindStyleThemeClass(QStringLiteral("TSeries2DPieStyleTheme")), -1,
                                         false);
              }),
              "Style class \"TSeries2DPieStyleTheme\" already exists.");
    // The refused registration left no second entry behind.
    EXPECT_EQ(Center().GetStyleCategory(2).Count(), 2);
    EXPECT_EQ(&TOrviShapeSeriesStyleCenter::Instance(), &Center());
}

// ---------------------------------------------------------------- pictures

TEST_F(TOrviSeriesStyleThemeTest, every_registered_theme_has_its_picture_in_its_types_list)
{
    // One flat list over the categories, in centre order; n is not reset between them. The bars
    // take 0 to 6, then the lines take 0, 3 and 6, so an image index is not the same as a theme's
    // position in its category.
    const int expectedIndexes[] = {0, 1, 2, 3, 4, 5, 6, 0, 3, 6, 0, 1, 0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 5};
    int n = 0;
    for (int i = 0; i < Center().Count(); ++i) {
        const TOrviSeriesStyleCategory &category = Center().GetStyleCategory(i);
        for (int j = 0; j < category.Count(); ++j, ++n) {
            SCOPED_TRACE(category.GetStyle(j).ClassName().toStdString());
            const TOrviSeriesStyleTheme &theme = category.GetStyle(j);
            QImage listed;

            ASSERT_TRUE(GridChartShapeRes().GetStyleImage(category.StyleType(), theme.StyleImageIndex(), listed));

            EXPECT_EQ(theme.StyleImageIndex(), expectedIndexes[n]);
            EXPECT_EQ(theme.StyleImage().size(), QSize(48, 48));
            EXPECT_EQ(listed, theme.StyleImage());
        }
    }
    EXPECT_EQ(n, 23);
}

TEST_F(TOrviSeriesStyleThemeTest, each_type_has_its_icon_and_its_count_of_style_pictures)
{
    // Indexed by the enum value. For a count of 7, index 6 is the last that yields a picture and
    // index 7 is refused with false.
    const int counts[OrviSeriesTypeCount] = {7, 7, 6, 15, 5, 5, 4, 4, 3, 2, 2};
    for (int type = 0; type < OrviSeriesTypeCount; ++type) {
        SCOPED_TRACE(type);
        QImage picture;

        ASSERT_TRUE(GridChartShapeRes().GetCategoryImage(TOrviSeriesType(type), picture));
        EXPECT_EQ(picture.size(), QSize(20, 20));
        EXPECT_TRUE(GridChartShapeRes().GetStyleImage(TOrviSeriesType(type), counts[type] - 1, picture));
        EXPECT_EQ(picture.size(), QSize(48, 48));
        EXPECT_FALSE(GridChartShapeRes().GetStyleImage(TOrviSeriesType(type), counts[type], picture));
    }
    QImage bubble;
    EXPECT_TRUE(GridChartShapeRes().GetStyleImage(lstBubble, 1, bubble));
    EXPECT_FALSE(bubble.isNull());
    // A type value past lstBubble is reported through the return value by both lookups, not by an
    // exception.
    EXPECT_FALSE(GridChartShapeRes().GetStyleImage(TOrviSeriesType(lstBubble + 1), 0, bubble));
    EXPECT_FALSE(GridChartShapeRes().GetCategoryImage(TOrviSeriesType(lstBubble + 1), bubble));
}

TEST_F(TOrviSeriesStyleThemeTest, theme_pictures_show_the_theme)
{
    const TOrviSeriesStyleTheme &flat = Center().GetStyleCategory(0).GetStyle(0);
    const TOrviSeriesStyleTheme &solid = Center().GetStyleCategory(0).GetStyle(3);
    QImage glyph;
    // Image 1 of the line type is used by none of the line themes, which take 0, 3 and 6, so it
    // must differ from the first theme's picture.
    GridChartShapeRes().GetStyleImage(lstLine, 1, glyph);

    EXPECT_NE(flat.StyleImage(), solid.StyleImage());
    EXPECT_NE(glyph, Center().GetStyleCategory(1).GetStyle(0).StyleImage());
}
