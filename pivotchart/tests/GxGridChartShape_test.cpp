/*
 * Drives a chart shape on an offscreen grid from its stored JSON to platform chart, paper, menu
 * and picture file. Series are read from JSON by kind, put on the shape and tied to the sales
 * order's fields by Fixup; building or sample values then create the platform chart, which Render
 * fills from data tables. Painting, printing and saving work from that platform chart, so those
 * tests fill sample values first. The fixture's helpers reduce a shape to its value field captions
 * and its settings JSON, so that two shapes can be compared without comparing pointers.
 */
#include "Chart.h"
#include "ChartRenderer.h"
#include "ChartSeriesKinds.h"
#include "ChartShapeTestKit.h"
#include "GxBaseUIShape.h"
#include "GxGridChartJitTool.h"
#include "GxGridShapeManager.h"
#include "GxShapeControl.h"
#include "GxValueBarSeries.h"
#include "GxValuePieSeries.h"
#include "OrviChartAxis.h"
#include "OrviChartDataBind.h"
#include "OrviChartLegend.h"
#include "OrviChoiceDialogs.h"
#include "OrviDataRow.h"
#include "OrviDataTable.h"
#include "OrviException.h"
#include "OrviModalForm.h"
#include "TestFiles.h"

#include "QuillTest.h"

#include <QtCore/QScopeGuard>
#include <QtGui/QImage>
#include <QtWidgets/QDialog>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>

#include <gtest/gtest.h>

using charttest::Json;
using charttest::OrderBar;
using GxShapeBases::TGxGridChartShape;

namespace {

class TGxGridChartShapeTest : public charttest::TChartShapeTest
{
protected:
    // The series' value fields in list order.
    static QStringList ValueFields(const TGxGridChartShape &AShape)
    {
        // Captions are collected instead of field pointers, so a cloned or reloaded shape can be
        // compared with the one it came from.
        QStringList fields;
        for (int i = 0; i < AShape.SeriesCount(); ++i)
            fields << AShape.GetSeries(i).Bind().FixSeriesCaption();
        return fields;
    }

    // A chart with bar series of 订单明细 for the value fields, fixed up
    // against the sales order.
    std::shared_ptr<TGxGridChartShape> OrderChart(std::initializer_list<const char *> AValueFields)
    {
        // The shape lands on the fixture's own Grid at the default bounds, 300 by 200, which the
        // picture test later expects as image size.
        auto shape = AddChart();
        for (const char *field : AValueFields)
            shape->AddSeries(Series(*shape, OrderBar(field).constData()));
        // Fixup drops a series whose field the template doesn't have, so a misspelt caption yields
        // a chart with fewer series than asked for, not an error.
        shape->Fixup(Template.get());
        return shape;
    }

    // The chart JSON without its series.
    static QString Settings(const TGxGridChartShape &AShape)
    {
        // The shape's data is parsed into a fresh document, so removing the series here doesn't
        // touch the shape itself.
        const plat::JsonPtr json = plat::TJsonNode::Parse(AShape.GetShapeData());
        json->Remove(QStringLiteral("series"));
        return json->AsJson();
    }

    // Initialised with the fixture object, so it is ready before SetUp runs. GoogleTest makes a
    // new fixture for each test, so bindings made against it don't carry over to the next one.
    const std::unique_ptr<TOrviUserTemplate> Template = charttest::SalesOrder();
};

// 销售订单 with the column 客户 and one row per customer.
std::unique_ptr<TOrviDataTable> OrderHeads(const QStringList &ACustomers)
{
    // The column's name is f2 but its index is 0, which is what SetAsString takes. An empty
    // customer list still gives a table with its column, as the test of a form without rows needs.
    auto table = std::make_unique<TOrviDataTable>();
    table->SetTableCaption(QStringLiteral("销售订单"));
    table->AddColumn(QStringLiteral("f2"), QStringLiteral("客户"), lftString);
    for (const QString &customer : ACustomers)
        table->AddDataRow()->SetAsString(0, customer);
    return table;
}

// The list only borrows the tables: the caller keeps them alive until Render returns. Passing the
// list as a temporary is fine, since it lives to the end of the full expression.
std::unique_ptr<TOrviDataTableList> Tables(std::initializer_list<TOrviDataTable *> ATables)
{
    auto list = std::make_unique<TOrviDataTableList>(TOrviDataTableList::TOwnership::Borrow);
    for (TOrviDataTable *table : ATables)
        list->Add(table);
    return list;
}

// Taking the common base lets one helper write all four settings types. The result is compared
// with the escaped form of the shape's JSON.
QString Written(const TOrviCustomSetting &ASetting)
{
    return ASetting.AsJson();
}

} // namespace

// ---------------------------------------------------------------- chart JSON

TEST_F(TGxGridChartShapeTest, a_new_shape_writes_every_setting_with_its_defaults_and_no_series)
{
    const auto shape = AddChart();

    const plat::JsonPtr json = plat::TJsonNode::Parse(shape->GetShapeData());

    // Joining the keys pins their order in the stored text as well as their presence.
    QStringList keys;
    for (const plat::TJsonMember &member : json->Members())
        keys << member.Key;
    EXPECT_EQ(keys.join(u','), "title,axis,legend,marks,view3d,series");
    EXPECT_EQ(json->Get("title")->AsJson(), R"({"text":""})");
    // The expected values come from freshly constructed settings, not literals, so the check is
    // that a new shape adds no deviations of its own and it follows a changed default by itself.
    EXPECT_EQ(json->Get("axis")->AsJson(plat::TJsonForm::Escaped), Written(TOrviChartAxis()));
    EXPECT_EQ(json->Get("legend")->AsJson(plat::TJsonForm::Escaped), Written(TOrviChartLegend()));
    EXPECT_EQ(json->Get("marks")->AsJson(plat::TJsonForm::Escaped), Written(TOrviChartMarks()));
    EXPECT_EQ(json->Get("view3d")->AsJson(plat::TJsonForm::Escaped), Written(TOrviChartView3D()));
    EXPECT_EQ(json->Get("series")->AsJson(), "[]");
    EXPECT_FALSE(shape->GetIsDesignTime());
    EXPECT_EQ(shape->GetShapeClassName(), "orvi.gridshape.chart");
    EXPECT_EQ(shape->GetShapeType(), GxShapeBases::shapeChart);
}

// A missing "series" key and an empty array mean different things: the first leaves the list
// alone, the second empties it. Likewise the title survives the second read, which doesn't mention
// it.
TEST_F(TGxGridChartShapeTest, json_without_series_keeps_them_and_an_empty_array_leaves_none)
{
    const auto shape = OrderChart({"数量", "单价"});

    shape->ReadFromJson(Json(R"({"title":{"text":"\"订单\""},"legend":{"visible":false}})"));

    EXPECT_EQ(ValueFields(*shape), QStringList({"数量", "单价"}));
    // The inner quotes belong to the stored text, because a title is an expression: "订单" in quotes
    // is a literal, while 本表单.客户 names a field.
    EXPECT_EQ(shape->Title().Text, "\"订单\"");
    EXPECT_FALSE(shape->Legend().Visible);

    shape->ReadFromJson(Json(R"({"series":[]})"));

    EXPECT_EQ(shape->SeriesCount(), 0);
    EXPECT_EQ(shape->Title().Text, "\"订单\"");
}

TEST_F(TGxGridChartShapeTest, series_of_unregistered_kinds_and_other_elements_are_skipped)
{
    const auto shape = AddChart();

    // Of the five elements two survive: "gantt" is no registered kind, the bare string "line"
    // isn't an object even though it looks like a kind, and 7 is a number. The order of the
    // survivors is kept.
    shape->SetShapeData(QStringLiteral(R"({"series":[{"seriesType":"bar","title":"一"},)"
                                       R"({"seriesType":"gantt","title":"二"},"line",7,)"
                                       R"({"seriesType":"horizBar","title":"三"}]})"));

    ASSERT_EQ(shape->SeriesCount(), 2);
    EXPECT_EQ(shape->GetSeries(0).SeriesType(), "bar");
    EXPECT_EQ(shape->GetSeries(0).Title, "一");
    EXPECT_EQ(shape->GetSeries(1).SeriesType(), "horizBar");
    // Pointer equality matters: a loaded series must share the shape's style object, or later
    // changes to the shape's marks would not reach it.
    EXPECT_EQ(shape->GetSeries(0).ShapeStyle().get(), shape->Style().get());
}

TEST_F(TGxGridChartShapeTest, damaged_shape_data_leaves_the_shape_as_it_was)
{
    const auto shape = OrderChart({"数量"});

    // The text breaks off inside the first series. It has to be parsed before the old list is
    // cleared, and the failure must not raise, or the existing series would be lost.
    shape->SetShapeData(QStringLiteral("{\"series\":[{\"seriesType\""));

    EXPECT_EQ(ValueFields(*shape), QStringList({"数量"}));
}

TEST_F(TGxGridChartShapeTest, a_chart_survives_the_workbook_file)
{
    const auto shape = OrderChart({"数量", "单价"});
    shape->Title().Text = QStringLiteral("\"月度\"");
    shape->Marks().Visible = true;
    const QByteArray saved = SavedGrid(Grid);
    gridshapestest::TTestGrid loaded;

    LoadGrid(loaded, saved);

    ASSERT_EQ(loaded.ShapeCount(), 1);
    // The cast succeeds only if loading found the registered chart factory and created the real
    // class, which is why the fixture registers it in SetUp.
    const auto copy = std::dynamic_pointer_cast<TGxGridChartShape>(loaded.GetShapes(0));
    ASSERT_NE(copy, nullptr);
    // The source was fixed up against this template when it was made, so the copy is brought to
    // the same state before the two are compared.
    copy->Fixup(Template.get());
    EXPECT_EQ(copy->GetShapeData(), shape->GetShapeData());
    EXPECT_EQ(ValueFields(*copy), QStringList({"数量", "单价"}));
}

TEST_F(TGxGridChartShapeTest, assign_copies_the_settings_and_clones_the_series_with_its_own_style)
{
    const auto source = OrderChart({"数量", "单价"});
    source->SetIsDesignTime(true);
    source->Title().Text = QStringLiteral("\"甲\"");
    source->Axis().Left().Visible = false;
    source->Legend().Alignment = zaTop;
    source->Marks().Visible = true;
    source->View3D().Enabled = true;
    const auto target = AddChart();
    // The target starts with a pie and an already built platform chart, so anything Assign fails
    // to replace shows up below.
    target->AddSeries(std::make_unique<TGxValuePieSeries>(target->Style()));
    target->FillSampleValues(3);

    target->Assign(*source);

    EXPECT_TRUE(target->GetIsDesignTime());
    EXPECT_EQ(Settings(*target), Settings(*source));
    EXPECT_EQ(ValueFields(*target), QStringList({"数量", "单价"}));
    EXPECT_NE(&target->GetSeries(0), &source->GetSeries(0));
    // The clones must hang on the target's style. If they kept the source's, the two charts would
    // change each other's marks.
    EXPECT_EQ(target->GetSeries(0).ShapeStyle().get(), target->Style().get());
    EXPECT_TRUE(target->GetSeries(1).ShapeStyle()->GetMarks().Visible);
    // The platform chart object still exists after Assign but counts as not built, so the next
    // fill rebuilds it from the new series: two bars, with the pie gone.
    EXPECT_FALSE(target->DrawChart()->Built);

    target->FillSampleValues(3);

    ASSERT_EQ(target->DrawChart()->SeriesCount(), 2);
    EXPECT_EQ(target->DrawChart()->Series(0)->Kind(), plat::TChartSeriesKind::Bar);
}

TEST_F(TGxGridChartShapeTest, clone_is_a_new_shape_on_the_same_grid)
{
    const auto source = OrderChart({"数量"});

    // No Fixup is run on the clone, so the field caption checked below has to come over with the
    // copy.
    const auto copy = source->Clone();

    EXPECT_EQ(&copy->Grid(), &Grid);
    EXPECT_EQ(Settings(*copy), Settings(*source));
    EXPECT_EQ(ValueFields(*copy), QStringList({"数量"}));
}

// ---------------------------------------------------------------- series list

TEST_F(TGxGridChartShapeTest, the_series_list_replaces_exchanges_and_deletes)
{
    const auto shape = OrderChart({"数量", "单价", "金额"});
    auto stranger = Series(*shape, OrderBar("数量").constData());
    TGxCustomValueSeries *first = &shape->GetSeries(0);

    // A series outside the list is refused with a message before anything changes; the null
    // replacement is never put in.
    EXPECT_EQ(quilltest::RaisedMessage<Exception>([&] { shape->ReplaceSeries(stranger.get(), nullptr, true); }),
              "系列不在列表里.");
    // Exchanging an index with itself must leave the order alone.
    shape->ExchangeSeries(1, 1);
    EXPECT_EQ(ValueFields(*shape), QStringList({"数量", "单价", "金额"}));

    // The raw pointer is taken before the move, since stranger is null afterwards.
    TGxCustomValueSeries *newcomer = stranger.get();
    // With false as last argument the replaced series is handed back to the caller. Holding it in
    // old keeps its address valid for the lookups that follow.
    const std::unique_ptr<TGxCustomValueSeries> old = shape->ReplaceSeries(first, std::move(stranger), false);

    EXPECT_EQ(old.get(), first);
    EXPECT_EQ(shape->IndexOf(newcomer), 0);
    EXPECT_EQ(shape->IndexOf(first), -1);

    // The list goes from newcomer, 单价, 金额 to 金额, 单价, newcomer. Deleting the series that already
    // left the list does nothing, and deleting index 1 removes 单价, so newcomer ends at index 1.
    shape->ExchangeSeries(0, 2);
    shape->DeleteSeries(old.get());
    shape->DeleteSeries(1);

    EXPECT_EQ(shape->SeriesCount(), 2);
    EXPECT_EQ(shape->IndexOf(newcomer), 1);
    EXPECT_EQ(ValueFields(*shape), QStringList({"金额", "数量"}));
}

TEST_F(TGxGridChartShapeTest, the_first_series_title_is_the_label_field_of_the_first_series)
{
    const auto shape = OrderChart({"数量", "单价"});
    const auto empty = AddChart();
    // This is the value field of the second series. Using it as the label for both shows that
    // SetAllSeriesTitle changes the label binding of each series, whatever label it had before.
    TOrviField *price = shape->GetSeries(1).Bind().Series();

    EXPECT_EQ(shape->GetFirstSeriesTitle()->Caption(), "商品");
    EXPECT_EQ(empty->GetFirstSeriesTitle(), nullptr);

    shape->SetAllSeriesTitle(price);

    EXPECT_EQ(shape->GetSeries(0).Bind().Title(), price);
    EXPECT_EQ(shape->GetSeries(1).Bind().Title(), price);
    EXPECT_EQ(shape->GetSeries(1).Bind().FixTitleCaption(), "单价");
}

// ---------------------------------------------------------------- fixup and binding

TEST_F(TGxGridChartShapeTest, fixup_drops_the_series_that_lost_their_binding_and_says_so)
{
    const auto shape = AddChart();
    // 订单明细 has no field 重量, so the middle series is the one that loses its binding.
    for (const char *field : {"数量", "重量", "单价"})
        shape->AddSeries(Series(*shape, OrderBar(field).constData()));
    // The platform chart is filled with all three series before Fixup, so the later count of two
    // proves that a dropped series leaves the platform chart too, not just the shape's list.
    shape->FillSampleValues(4);
    TOrviFixedResult result = frOK;

    shape->Fixup(Template.get(), result);

    EXPECT_EQ(result, frLostData);
    EXPECT_EQ(ValueFields(*shape), QStringList({"数量", "单价"}));
    EXPECT_EQ(shape->DrawChart()->SeriesCount(), 2);

    // The variable still holds frLostData here. The second run has nothing to drop and must set it
    // back to frOK, so Fixup overwrites the result and doesn't add to it.
    shape->Fixup(Template.get(), result);

    EXPECT_EQ(result, frOK);
    EXPECT_EQ(shape->SeriesCount(), 2);
}

TEST_F(TGxGridChartShapeTest, has_bind_asks_every_series)
{
    const auto shape = OrderChart({"数量"});
    const IOrviBizClass *lines = Template->FindBizClassByName(QStringLiteral("tableDefine1"));
    TOrviObjectField *table = lines->GetBizClassPropDefine();

    // The chart uses 数量 as value and 商品 as label, both of tableDefine1. A label counts as a
    // binding, while 单价 belongs to the same table but is not used and gives false.
    EXPECT_TRUE(shape->HasBind(QStringLiteral("tableDefine1")));
    EXPECT_FALSE(shape->HasBind(QStringLiteral("tableDefine2")));
    EXPECT_TRUE(shape->HasBind(table));
    EXPECT_TRUE(shape->HasBind(table, lines->FindBasePropDefineByCaption(QStringLiteral("商品"))));
    EXPECT_FALSE(shape->HasBind(table, lines->FindBasePropDefineByCaption(QStringLiteral("单价"))));
}

// ---------------------------------------------------------------- platform chart

TEST_F(TGxGridChartShapeTest, building_gives_the_platform_chart_the_default_look_and_the_settings)
{
    const auto shape = OrderChart({"数量"});
    shape->Title().Text = QStringLiteral("本表单.客户");
    shape->View3D().Enabled = true;
    // A depth of 0 percent is raised to 1 when the platform chart is built, as the check on
    // Chart3DPercent shows.
    shape->View3D().Percent = 0;
    shape->View3D().Orthogonal = true;
    shape->View3D().OrthoAngle = 30;
    shape->Legend().Alignment = zaBottom;
    shape->Legend().TitleStyle = ltsPlainPercent;

    const plat::Chart &chart = shape->CheckDrawChart();

    EXPECT_TRUE(chart.Built);
    EXPECT_EQ(chart.Palette, ChartSeriesPalette());
    ASSERT_EQ(chart.Palette.size(), 13u);
    EXPECT_EQ(chart.Palette.front(), 0xD59B5Bu);
    EXPECT_EQ(chart.Palette.back(), 0xDDAF7Cu);
    EXPECT_EQ(chart.Color, plat::SystemColor(plat::COLOR_WINDOW));
    EXPECT_EQ(chart.BackColor, 0xFF000005u);
    EXPECT_EQ(chart.LeftWallColor, 0xFF000005u);
    EXPECT_EQ(chart.BevelOuter, plat::TBevelCut::None);
    EXPECT_TRUE(chart.View3D);
    EXPECT_EQ(chart.Chart3DPercent, 1);
    EXPECT_TRUE(chart.Orthogonal);
    EXPECT_EQ(chart.OrthoAngle, 30);
    // Building has no data rows to evaluate on, so the caption is the stored expression itself.
    // Only Render puts a value there.
    EXPECT_EQ(chart.Title.Caption, "本表单.客户");
    EXPECT_EQ(chart.Title.FontSize, 14);
    EXPECT_EQ(chart.Legend.Alignment, plat::TLegendAlignment::Bottom);
    EXPECT_EQ(chart.Legend.TextStyle, plat::TLegendTextStyle::RightPercent);
    EXPECT_FALSE(chart.Legend.SymbolShadow);
    EXPECT_TRUE(chart.Legend.Transparent);
    ASSERT_EQ(chart.SeriesCount(), 1);
    EXPECT_EQ(shape->GetSeries(0).View(), chart.Series(0));
    // The series JSON gives no title of its own, so the platform series is named after its value
    // field.
    EXPECT_EQ(chart.Series(0)->Title, "数量");
}

TEST_F(TGxGridChartShapeTest, building_without_changing_series_refreshes_only_their_marks)
{
    const auto shape = OrderChart({"数量"});
    plat::Chart &chart = shape->CheckDrawChart();
    plat::ChartSeries *view = chart.Series(0);
    shape->Marks().Visible = true;

    // With false the platform series are kept and only restyled. The unchanged pointer shows that
    // they weren't recreated, which would have discarded their points.
    shape->BuildChart(chart, false);

    EXPECT_EQ(chart.Series(0), view);
    EXPECT_TRUE(view->Marks.Visible);
}

TEST_F(TGxGridChartShapeTest, sample_values_fill_every_platform_series_and_clearing_forgets_them)
{
    const auto shape = OrderChart({"数量", "单价"});

    shape->FillSampleValues(5);

    EXPECT_EQ(shape->DrawChart()->Series(0)->Count(), 5);
    EXPECT_EQ(shape->DrawChart()->Series(1)->Count(), 5);

    // Clearing must also reset the link each series holds to its platform series, or View would
    // point at a destroyed object.
    shape->ClearDrawChart();

    EXPECT_EQ(shape->DrawChart(), nullptr);
    EXPECT_EQ(shape->GetSeries(0).View(), nullptr);
}

// ---------------------------------------------------------------- rendering

TEST_F(TGxGridChartShapeTest, a_series_without_its_table_keeps_its_points_unless_told_to_clear)
{
    const auto shape = OrderChart({"数量"});
    shape->FillSampleValues(5);
    const auto none = Tables({});

    // The list has no 订单明细, so the series finds no data. The last argument decides what happens
    // then: false keeps the five sample points, true empties the series.
    shape->Render(*none, QStringLiteral("销售订单"), false);

    EXPECT_EQ(shape->DrawChart()->Series(0)->Count(), 5);

    shape->Render(*none, QStringLiteral("销售订单"), true);

    EXPECT_EQ(shape->DrawChart()->Series(0)->Count(), 0);
}

TEST_F(TGxGridChartShapeTest, rendering_fills_the_series_and_evaluates_the_title_on_the_first_row)
{
    const auto shape = OrderChart({"数量"});
    shape->Title().Text = QStringLiteral("本表单.客户");
    const auto heads = OrderHeads({"张三", "李四"});
    const auto lines = charttest::OrderLines({{"笔", 3, 2}, {"纸", 5, 1}});

    // 销售订单 names the table whose rows the title is evaluated on. 本表单.客户 takes the first row, so
    // the caption is 张三 although 李四 follows.
    shape->Render(*Tables({heads.get(), lines.get()}), QStringLiteral("销售订单"), false);

    const plat::Chart &chart = *shape->DrawChart();
    EXPECT_EQ(chart.Title.Caption, "张三");
    ASSERT_EQ(chart.Series(0)->Count(), 2);
    EXPECT_EQ(chart.Series(0)->Points()[1].Value, 5);
    EXPECT_EQ(chart.Series(0)->Points()[1].Label, "纸");
}

// With no row to evaluate on, the title falls back to its expression text. The missing head row
// must not stop the order lines from being drawn.
TEST_F(TGxGridChartShapeTest, a_form_without_rows_keeps_the_stored_title_and_still_renders)
{
    const auto shape = OrderChart({"数量"});
    shape->Title().Text = QStringLiteral("本表单.客户");
    const auto heads = OrderHeads({});
    const auto lines = charttest::OrderLines({{"笔", 3, 2}});

    shape->Render(*Tables({heads.get(), lines.get()}), QStringLiteral("销售订单"), false);

    EXPECT_EQ(shape->DrawChart()->Title.Caption, "本表单.客户");
    EXPECT_EQ(shape->DrawChart()->Series(0)->Count(), 1);
}

TEST_F(TGxGridChartShapeTest, bottom_labels_of_a_lone_series_are_written_one_character_a_line)
{
    const auto shape = OrderChart({"数量"});
    shape->Axis().Bottom().MultiLine = true;
    const auto lines = charttest::OrderLines({{"北京", 3, 2}, {"A", 5, 1}});

    shape->Render(*Tables({lines.get()}), QStringLiteral("销售订单"), false);

    const plat::Chart &chart = *shape->DrawChart();
    const std::vector<plat::ChartPoint> &points = chart.Series(0)->Points();
    // 北京 is split by a line break between its characters, and the legend text keeps the unbroken
    // label. A has one character, so nothing is split and no legend text is set.
    EXPECT_EQ(points[0].Label, "北\r\n京");
    EXPECT_EQ(points[0].LegendText, "北京");
    EXPECT_EQ(points[1].Label, "A");
    EXPECT_EQ(points[1].LegendText, "");
    // The axis reserves 13 for each character line: 2 x 13 = 26 for 北京, unaffected by the shorter
    // A.
    EXPECT_EQ(chart.BottomAxis.LabelsSize, 26);
    EXPECT_EQ(chart.BottomAxis.LabelsAlign, plat::TAxisLabelAlign::Opposite);
}

TEST_F(TGxGridChartShapeTest, bottom_labels_stay_without_multi_line_or_with_a_pie_alone)
{
    const struct
    {
        // The second case leaves multi-line on, so it is the pie alone that prevents the split and
        // not the setting.
        const char *Case;
        bool MultiLine;
        bool Pie;
    } cases[] = {{"multi-line off", false, false}, {"only a pie", true, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Case);
        const auto shape = AddChart();
        std::unique_ptr<TGxCustomValueSeries> series = Series(*shape, OrderBar("数量").constData());
        if (c.Pie) {
            series = std::make_unique<TGxValuePieSeries>(shape->Style());
            // The pie is made directly instead of from series JSON, so its binding is read
            // separately. Fixup below still needs it to resolve the fields.
            series->Bind().ReadFromJson(Json(R"({"dataSource":{"name":"tableDefine1"},"series":"数量","title":"商品"})"));
        }
        shape->AddSeries(std::move(series));
        shape->Fixup(Template.get());
        shape->Axis().Bottom().MultiLine = c.MultiLine;
        const auto lines = charttest::OrderLines({{"北京", 3, 2}});

        shape->Render(*Tables({lines.get()}), QStringLiteral("销售订单"), false);

        // These two assertions stop the case before the point is indexed; without them an empty
        // chart would be read out of range.
        ASSERT_EQ(shape->DrawChart()->SeriesCount(), 1);
        ASSERT_EQ(shape->DrawChart()->Series(0)->Count(), 1);
        EXPECT_EQ(shape->DrawChart()->Series(0)->Points()[0].Label, "北京");
        EXPECT_EQ(shape->DrawChart()->BottomAxis.LabelsSize, 0);
    }
}

TEST_F(TGxGridChartShapeTest, with_several_series_only_the_labels_of_the_first_change)
{
    // Both series have the same label, so changing the second one as well would be noticed. Only
    // the first is split, the legend text stays empty unlike with a lone series, and three
    // characters reserve 3 x 13 = 39.
    const auto shape = OrderChart({"数量", "单价"});
    shape->Axis().Bottom().MultiLine = true;
    const auto lines = charttest::OrderLines({{"上海市", 3, 2}});

    shape->Render(*Tables({lines.get()}), QStringLiteral("销售订单"), false);

    const plat::Chart &chart = *shape->DrawChart();
    EXPECT_EQ(chart.Series(0)->Points()[0].Label, "上\r\n海\r\n市");
    EXPECT_EQ(chart.Series(0)->Points()[0].LegendText, "");
    EXPECT_EQ(chart.Series(1)->Points()[0].Label, "上海市");
    EXPECT_EQ(chart.BottomAxis.LabelsSize, 39);
}

// ---------------------------------------------------------------- painting and printing

TEST_F(TGxGridChartShapeTest, a_chart_half_outside_the_printed_cells_prints_its_visible_half_scaled)
{
    const auto shape = OrderChart({"数量"});
    // On the grid the shape spans x from 103 to 303, but the printed cells end near 200, so about
    // half its width falls outside.
    shape->SetBounds(103, 23, 200, 60);
    shape->FillSampleValues(3);
    QImage page(400, 200, QImage::Format_RGB32);
    // Magenta marks untouched paper. The scan below treats any other colour as printed and grows a
    // rectangle around it.
    const QRgb blank = qRgb(255, 0, 255);
    page.fill(blank);

    {
        // The painter lives in its own block so that painting is finished before the pixels are
        // read.
        QPainter painter(&page);
        shape->Print(painter, QRect(QPoint(0, 0), QPoint(200, 100)), QRect(QPoint(0, 0), QPoint(300, 150)));
    }

    // Scale 1.5; 103 x 1.5 = 154.5 and 23 x 1.5 = 34.5 round to even.
    QRect printed;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (page.pixel(x, y) != blank)
                printed |= QRect(x, y, 1, 1);
    // The lower edge is 83 x 1.5 = 124.5, rounded to 124, so row 123 is the last one printed. On
    // the right the page area ends the print at column 299.
    EXPECT_EQ(printed, QRect(QPoint(154, 34), QPoint(299, 123)));
}

TEST_F(TGxGridChartShapeTest, nothing_prints_without_a_chart_or_outside_the_printed_cells)
{
    // This shape lies within the printed cells but has no platform chart. The other has a chart
    // but starts at x = 300, beyond the 100 printed, so each covers one reason to print nothing.
    const auto unbuilt = AddChart({10, 10, 50, 50});
    const auto outside = AddChart({300, 10, 50, 50});
    outside->FillSampleValues(2);
    QImage page(100, 100, QImage::Format_RGB32);
    page.fill(Qt::black);
    const QImage before = page;

    {
        QPainter painter(&page);
        unbuilt->Print(painter, QRect(0, 0, 100, 100), QRect(0, 0, 100, 100));
        outside->Print(painter, QRect(0, 0, 100, 100), QRect(0, 0, 100, 100));
    }

    EXPECT_EQ(page, before);
}

TEST_F(TGxGridChartShapeTest, the_frame_is_drawn_and_the_chart_inside_it)
{
    const auto shape = OrderChart({"数量"});
    shape->SetBounds(0, 0, 120, 80);
    shape->FillSampleValues(3);
    QImage image(120, 80, QImage::Format_RGB32);
    image.fill(Qt::black);

    {
        QPainter painter(&image);
        shape->Paint(painter, shape->GetClientRect());
    }

    // The two opposite corners, (0, 0) and (119, 79), are the first and last pixels of the 120 by
    // 80 shape and carry the frame colour. The pixel at (1, 1) is already chart background, so the
    // frame is one pixel wide there.
    EXPECT_EQ(image.pixel(0, 0), qRgb(158, 182, 206));
    EXPECT_EQ(image.pixel(119, 79), qRgb(158, 182, 206));
    EXPECT_EQ(image.pixel(1, 1), plat::SysColor(plat::COLOR_WINDOW).rgb());
}

// ---------------------------------------------------------------- the tool and its menu

TEST_F(TGxGridChartShapeTest, the_menu_offers_saving_as_a_picture_outside_design_mode_only)
{
    const auto shape = AddChart({40, 30, 100, 80});
    QMenu menu;

    // The point is relative to the shape, not the grid: the shape starts at (40, 30), yet (10, 10)
    // hits it. With a width of 100 the last column is 99, so x = 100 gives no tool.
    const GxShapeBases::TJitToolRef tool = shape->GetJitTool(10, 10);
    ASSERT_NE(std::dynamic_pointer_cast<GxShapeBases::TGxGridChartJitTool>(tool), nullptr);
    EXPECT_EQ(shape->GetJitTool(100, 10), nullptr);
    tool->FillContextMenu(menu);

    ASSERT_EQ(menu.actions().size(), 1);
    EXPECT_EQ(menu.actions()[0]->text(), "保存为图片");
    EXPECT_TRUE(menu.actions()[0]->isEnabled());

    menu.clear();
    shape->SetIsDesignTime(true);
    // The same tool is asked again after the switch, so design mode has to be looked up when the
    // menu is filled, not when the tool is made.
    tool->FillContextMenu(menu);

    EXPECT_TRUE(menu.actions().isEmpty());
}

TEST_F(TGxGridChartShapeTest, a_right_click_pops_up_the_menu_except_in_design_mode)
{
    const auto shape = AddChart({100, 60, 80, 60});
    GxShapeBases::TShapeControl control(Grid, dynamic_cast<GxShapeBases::TShapeManager &>(*Grid.ShapeManager()));
    for (const bool design : {false, true}) {
        SCOPED_TRACE(design ? "design mode" : "run time");
        shape->SetIsDesignTime(design);

        // Unlike the tool, the control takes grid coordinates; (120, 80) is inside the shape at
        // (100, 60). The click counts as handled in both modes, only the menu differs.
        EXPECT_TRUE(control.MouseDown(Qt::RightButton, plat::ssRight, 120, 80));
        EXPECT_TRUE(control.MouseUp(Qt::RightButton, {}, 120, 80));

        EXPECT_EQ(control.PopMenu().isVisible(), !design);
        EXPECT_EQ(control.PopMenu().actions().size(), design ? 0 : 1);
        // The control is reused for the design mode round, so a menu left open would make that
        // round's visibility check fail.
        control.PopMenu().hide();
    }
}

TEST_F(TGxGridChartShapeTest, saving_as_a_picture_writes_the_format_the_extension_names)
{
    const auto shape = OrderChart({"数量"});
    shape->FillSampleValues(3);
    const QString dir = quilltest::MakeTempDir(QStringLiteral("chart-pictures"));
    const struct
    {
        const char *Name;
        // The leading bytes show which format was really written, whatever the file is called. The
        // extension is matched without regard to case, and an unknown one such as xyz falls back
        // to a bitmap.
        QByteArray Magic;
    } cases[] = {{"c.png", "\x89PNG"}, {"c.jpg", "\xFF\xD8\xFF"}, {"c.JPEG", "\xFF\xD8\xFF"}, {"c.bmp", "BM"},
                 {"c.xyz", "BM"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);

        ASSERT_TRUE(GxShapeBases::SaveChartPicture(*shape, dir + c.Name));

        const QByteArray bytes = quilltest::ReadFileBytes(dir + c.Name);
        EXPECT_TRUE(bytes.startsWith(c.Magic));
        EXPECT_EQ(QImage::fromData(bytes).size(), QSize(300, 200));
    }
}

TEST_F(TGxGridChartShapeTest, the_menu_entry_asks_for_a_file_and_saves_the_chart_there)
{
    const auto shape = OrderChart({"数量"});
    const QString file = quilltest::MakeTempDir(QStringLiteral("chart-menu")) + QStringLiteral("c.png");
    QFile::remove(file); // an earlier round in this process may have left it
    QString offeredExt;
    int asked = 0;
    TOrviChoiceDialogs answers;
    answers.ChooseSaveFile = [&](TOrviFileChoice &AChoice) {
        ++asked;
        offeredExt = AChoice.DefaultExt;
        AChoice.FileName = file;
        return true;
    };
    const TOrviChoiceDialogsScope dialogs(answers);
    QMenu menu;
    shape->GetJitTool(5, 5)->FillContextMenu(menu);

    // No platform chart exists yet, so the entry does nothing and doesn't even ask for a file. The
    // same action works after the fill below, so the check is made when it is triggered, not when
    // the menu is filled.
    menu.actions()[0]->trigger();

    EXPECT_EQ(asked, 0);
    EXPECT_FALSE(QFile::exists(file));

    shape->FillSampleValues(3);
    menu.actions()[0]->trigger();

    EXPECT_EQ(asked, 1);
    // The dialog is offered bmp as default, but the chosen name ends in png and that decides the
    // format written.
    EXPECT_EQ(offeredExt, "bmp");
    EXPECT_TRUE(quilltest::ReadFileBytes(file).startsWith("\x89PNG"));
}

TEST_F(TGxGridChartShapeTest, a_picture_file_that_cannot_be_written_is_reported)
{
    const auto shape = OrderChart({"数量"});
    shape->FillSampleValues(3);
    // The folder "missing" is never created, so opening the file for writing fails.
    const QString file = quilltest::MakeTempDir(QStringLiteral("chart-menu")) + QStringLiteral("missing/c.png");
    TOrviChoiceDialogs answers;
    answers.ChooseSaveFile = [&](TOrviFileChoice &AChoice) {
        AChoice.FileName = file;
        return true;
    };
    const TOrviChoiceDialogsScope dialogs(answers);
    QStringList shown;
    // Answers the modal form in place of a user, so the test doesn't block, and keeps the text of
    // its hint box.
    SetShowModalForm([&](QDialog &AForm) {
        if (const auto *hint = AForm.findChild<QPlainTextEdit *>(QStringLiteral("mmoHint")))
            shown << hint->toPlainText();
        return 1;
    });
    // The hook is global and holds a reference to shown. The guard is declared after shown and so
    // runs before it is destroyed, also when an assertion leaves the test early.
    const auto restore = qScopeGuard([] { SetShowModalForm({}); });
    QMenu menu;
    shape->GetJitTool(5, 5)->FillContextMenu(menu);

    menu.actions()[0]->trigger();

    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("无法写入文件 ") + file)) << shown[0].toStdString();
    EXPECT_FALSE(QFile::exists(file));
}

// ---------------------------------------------------------------- factory

TEST_F(TGxGridChartShapeTest, the_factory_is_registered_under_the_stored_identifier)
{
    const std::shared_ptr<IGxGridShape> shape =
        TGxShapeFactoryRegistry::GetFactory(QStringLiteral("Orvi.GridShape.Chart")).CreateShape(Grid);

    ASSERT_NE(std::dynamic_pointer_cast<TGxGridChartShape>(shape), nullptr);
    // The factory only creates the shape for the grid; putting it on the grid is left to the
    // caller, as AddChart does with AddShape.
    EXPECT_EQ(Grid.ShapeCount(), 0);
}
