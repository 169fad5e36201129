/*
 * Tests the binding that ties a chart series to a table, a value field and a title field.
 * ReadFromJson stores names and captions, Fixup resolves them against a template into pointers,
 * and UpdateToFixup stores the names of what is bound at that moment. Render then turns each table
 * row into a point, so it needs a value field bound beforehand. The last test runs the same path
 * through a whole series, where a colour binding is resolved beside the data binding.
 */
#include "Chart.h"
#include "ChartSeriesKinds.h"
#include "ChartTestSupport.h"
#include "GxValueBarSeries.h"
#include "OrviChartDataBind.h"
#include "OrviPropDefine.h"
#include "OrviValueColor.h"

#include "QuillTest.h"

#include <gtest/gtest.h>

using charttest::Json;

namespace {

// Writes into a fresh object, so the text holds just the keys the binding wrote. Comparisons are
// on the whole string, which makes key order part of what is checked.
plat::JsonPtr Written(const TOrviChartDataBind &ABind)
{
    const plat::JsonPtr object = plat::TJsonNode::Object();
    ABind.WriteJson(object);
    return object;
}

// Binds 订单明细 by name: 数量 for values, 商品 for labels.
void ReadOrderLines(TOrviColSeriesDataBind &ABind)
{
    ABind.ReadFromJson(Json(R"({"dataSource":{"name":"tableDefine1","path":"订单明细"},"series":"数量","title":"商品"})"));
}

} // namespace

TEST(TOrviColSeriesDataBind, a_binding_without_a_table_writes_back_what_it_read_and_so_does_its_copy)
{
    const char *stored = R"({"dataSource":{"name":"tableDefine1","path":"订单明细"},"series":"数量"})";
    TOrviColSeriesDataBind bind;
    bind.ReadFromJson(Json(stored));
    TOrviColSeriesDataBind copy;

    // Nothing is resolved yet, so Assign has to carry the stored names as well as the pointers;
    // otherwise the copy would write an empty object and its Fixup below would fail.
    copy.Assign(bind);

    EXPECT_EQ(Written(bind)->AsJson(), stored);
    EXPECT_EQ(Written(copy)->AsJson(), stored);
    const std::unique_ptr<TOrviUserTemplate> templ = charttest::SalesOrder();
    ASSERT_TRUE(copy.Fixup(templ.get()));
    EXPECT_EQ(copy.Series()->Caption(), "数量");
}

TEST(TOrviColSeriesDataBind, reading_an_empty_binding_clears_what_it_stored)
{
    TOrviColSeriesDataBind bind;
    ReadOrderLines(bind);

    // An empty object counts as a binding to nothing: absent keys erase the earlier names instead
    // of leaving them in place.
    bind.ReadFromJson(plat::TJsonNode::Object());

    EXPECT_EQ(Written(bind)->AsJson(), "{}");
    EXPECT_EQ(bind.DataSourceName(), QString());
    EXPECT_EQ(bind.DataSourceCaption(), QString());
    EXPECT_EQ(bind.FixSeriesCaption(), QString());
    EXPECT_EQ(bind.FixTitleCaption(), QString());
}

TEST(TOrviColSeriesDataBind, fixup_binds_the_table_and_fields_and_the_binding_writes_them)
{
    const std::unique_ptr<TOrviUserTemplate> templ = charttest::SalesOrder();
    TOrviColSeriesDataBind bind;
    ReadOrderLines(bind);

    ASSERT_TRUE(bind.Fixup(templ.get()));

    const IOrviBizClass *lines = templ->FindBizClassByName(QStringLiteral("tableDefine1"));
    EXPECT_EQ(bind.DataSource(), lines->GetBizClassPropDefine());
    EXPECT_EQ(bind.Series()->Caption(), "数量");
    EXPECT_EQ(bind.Title()->Caption(), "商品");
    EXPECT_EQ(Written(bind)->AsJson(),
              R"({"dataSource":{"name":"tableDefine1","path":"订单明细"},"series":"数量","title":"商品"})");
    EXPECT_TRUE(bind.HasBind(QStringLiteral("tableDefine1")));
    // Table names are matched with regard to case, unlike field captions.
    EXPECT_FALSE(bind.HasBind(QStringLiteral("TableDefine1")));
    EXPECT_TRUE(bind.HasBind(lines->GetBizClassPropDefine()));
    EXPECT_TRUE(bind.HasBind(lines->GetBizClassPropDefine(), bind.Title()));
    // 单价 belongs to the bound table but is neither value nor title, so sharing the table is not
    // enough. A null field does not match either.
    EXPECT_FALSE(bind.HasBind(lines->GetBizClassPropDefine(), lines->FindBasePropDefineByCaption(QStringLiteral("单价"))));
    EXPECT_FALSE(bind.HasBind(lines->GetBizClassPropDefine(), nullptr));
}

TEST(TOrviColSeriesDataBind, fixup_fails_without_the_table_or_the_value_field)
{
    const std::unique_ptr<TOrviUserTemplate> templ = charttest::SalesOrder();
    TOrviColSeriesDataBind goneField;
    goneField.ReadFromJson(Json(R"({"dataSource":{"name":"tableDefine1"},"series":"重量","title":"商品"})"));
    TOrviColSeriesDataBind goneTable;
    goneTable.ReadFromJson(Json(R"({"dataSource":{"name":"tableDefine9"},"series":"数量"})"));
    TOrviColSeriesDataBind noName;
    noName.ReadFromJson(Json(R"({"series":"数量"})"));
    TOrviColSeriesDataBind noTemplate;
    ReadOrderLines(noTemplate);

    EXPECT_FALSE(goneField.Fixup(templ.get()));
    EXPECT_FALSE(goneTable.Fixup(templ.get()));
    EXPECT_FALSE(noName.Fixup(templ.get()));
    EXPECT_FALSE(noTemplate.Fixup(nullptr));

    // A value field that cannot be found makes Fixup return false, but does not undo the rest: the
    // table and the title stay bound.
    EXPECT_NE(goneField.DataSource(), nullptr);
    EXPECT_EQ(goneField.Title()->Caption(), "商品");
}

TEST(TOrviColSeriesDataBind, captions_match_ignoring_case)
{
    // The callback edits the template's JSON before the template is built from it. Entry 1 of the
    // table list is tableDefine1, and its field 1 gets the caption Qty.
    const std::unique_ptr<TOrviUserTemplate> templ = charttest::SalesOrder([](const plat::JsonPtr &ADocument) {
        const plat::JsonPtr fields = ADocument->Get("tableMapList")->At(1)->Get("fieldMapList");
        fields->At(1)->SetString(QStringLiteral("caption"), QStringLiteral("Qty"));
    });
    TOrviColSeriesDataBind bind;
    bind.ReadFromJson(Json(R"({"dataSource":{"name":"tableDefine1"},"series":"QTY"})"));

    ASSERT_TRUE(bind.Fixup(templ.get()));

    EXPECT_EQ(bind.Series()->Caption(), "Qty");
    // The stored caption now has the template's spelling, Qty, in place of the QTY that was read.
    EXPECT_EQ(bind.FixSeriesCaption(), "Qty");
    EXPECT_EQ(bind.Title(), nullptr);
}

TEST(TOrviColSeriesDataBind, update_to_fixup_stores_what_is_bound)
{
    TOrviObjectField table;
    table.SetObjClassName(QStringLiteral("tableDefine2"));
    table.BareSetCaption(QStringLiteral("收款计划"));
    TOrviField amount;
    amount.SetCaption(QStringLiteral("收款金额"));
    TOrviColSeriesDataBind bind;
    ReadOrderLines(bind);
    // The binding still holds names from the JSON, so the checks below tell old from new:
    // tableDefine1 must give way to tableDefine2, and 商品 to an empty title, since no title gets
    // bound.
    bind.BindDataSource(&table);
    bind.SetSeries(&amount);

    bind.UpdateToFixup();

    EXPECT_EQ(bind.DataSourceName(), "tableDefine2");
    EXPECT_EQ(bind.DataSourceCaption(), "收款计划");
    EXPECT_EQ(bind.FixSeriesCaption(), "收款金额");
    EXPECT_EQ(bind.FixTitleCaption(), QString());
    EXPECT_EQ(bind.GetSeriesTitle(), "收款金额");
    bind.BindDataSource(nullptr);
    bind.UpdateToFixup();
    EXPECT_EQ(bind.DataSourceName(), QString());
}

TEST(TOrviColSeriesDataBind, freed_tables_and_fields_are_forgotten)
{
    TOrviColSeriesDataBind bind;
    TOrviColSeriesDataBind copy;
    {
        // The table and the field live just to the end of this block, while both bindings outlive
        // them. The pointers must turn null by themselves when their targets are destroyed.
        TOrviObjectField table;
        TOrviField value;
        value.SetCaption(QStringLiteral("数量"));
        bind.BindDataSource(&table);
        bind.SetSeries(&value);
        bind.SetTitle(&value);
        copy.Assign(bind);
        EXPECT_EQ(copy.Series(), &value);
        EXPECT_EQ(copy.DataSource(), &table);
    }

    EXPECT_EQ(bind.DataSource(), nullptr);
    EXPECT_EQ(bind.Series(), nullptr);
    EXPECT_EQ(bind.Title(), nullptr);
    // The value caption outlives its field, yet it is not written on its own: the object below
    // comes out empty.
    EXPECT_EQ(bind.FixSeriesCaption(), "数量");
    EXPECT_EQ(copy.Series(), nullptr);
    EXPECT_EQ(copy.DataSource(), nullptr);
    EXPECT_EQ(Written(bind)->AsJson(), "{}");
}

class TRenderFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ReadOrderLines(Bind);
        // A failed ASSERT in SetUp keeps the test body from running, so the render tests can rely
        // on a resolved binding.
        ASSERT_TRUE(Bind.Fixup(Template.get()));
    }

    // Declared before Bind and therefore destroyed after it, as Bind points at fields that this
    // template owns.
    std::unique_ptr<TOrviUserTemplate> Template = charttest::SalesOrder();
    TOrviColSeriesDataBind Bind;
    TOrviValueColor Color;
    plat::BarSeries View;
};

TEST_F(TRenderFixture, each_row_is_a_point_with_its_label_and_the_default_colour)
{
    // A leftover point. Render has to clear the view first, or the count would be 4 instead of 3.
    View.Add(99);
    const auto table = charttest::OrderLines({{"苹果", 3, 1.5}, {"梨", 5, 2}, {"桃", 0, 9}});

    Bind.Render(&View, table.get(), Color);

    ASSERT_EQ(View.Count(), 3);
    // These are the second entries of the rows. The third ones belong to a column that is not
    // bound and play no part.
    const double values[] = {3, 5, 0};
    const char *labels[] = {"苹果", "梨", "桃"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(View.Points()[std::size_t(i)].Value, values[i]);
        EXPECT_EQ(View.Points()[std::size_t(i)].Label, QString::fromUtf8(labels[i]));
        EXPECT_EQ(View.Points()[std::size_t(i)].Color, plat::clDefault);
    }
}

TEST_F(TRenderFixture, ranges_colour_the_points_by_the_value_column)
{
    auto item = std::make_unique<TOrviValueColorItem>();
    item->ValueOperator = vroGreaterEqual;
    // The bound is inclusive: 5 meets the range and gets 0x0000FF, while 3 meets no range and
    // falls back to DefColor.
    item->LeftValue().SetAsFloat(5);
    item->Color = 0x0000FF;
    // The list takes ownership and leaves item null, so it must be filled in before this call.
    Color.RangeColorList().Add(std::move(item));
    Color.DefColor = 0x00FF00;
    const auto table = charttest::OrderLines({{"苹果", 3, 1.5}, {"梨", 5, 2}});

    Bind.Render(&View, table.get(), Color);

    ASSERT_EQ(View.Count(), 2);
    EXPECT_EQ(View.Points()[0].Color, 0x00FF00u);
    EXPECT_EQ(View.Points()[1].Color, 0x0000FFu);
}

TEST_F(TRenderFixture, a_column_the_table_lacks_reads_as_zero_and_empty_text)
{
    // Two ways to have no value: this table has neither bound column, while the second one has
    // both but leaves the cells of its row unset. Each row must still give a point, with 0 and an
    // empty label.
    TOrviDataTable table;
    table.AddColumn(QStringLiteral("f4"), QStringLiteral("金额"), lftFloat);
    table.AddDataRow()->SetAsFloat(0, 12);
    TOrviDataTable nulls;
    nulls.AddColumn(QStringLiteral("f2"), QStringLiteral("数量"), lftInteger);
    nulls.AddColumn(QStringLiteral("f1"), QStringLiteral("商品"), lftString);
    nulls.AddDataRow();

    Bind.Render(&View, &table, Color);
    // Taken as a copy, because the next Render refills the view.
    const plat::ChartPoint missing = View.Points().at(0);
    Bind.Render(&View, &nulls, Color);

    EXPECT_EQ(missing.Value, 0);
    EXPECT_EQ(missing.Label, QString());
    ASSERT_EQ(View.Count(), 1);
    EXPECT_EQ(View.Points()[0].Value, 0);
    EXPECT_EQ(View.Points()[0].Label, QString());
}

TEST_F(TRenderFixture, no_table_or_no_value_field_leaves_the_view_empty)
{
    View.Add(1);
    TOrviColSeriesDataBind unbound;
    const auto table = charttest::OrderLines({{"苹果", 3, 1.5}});

    Bind.Render(&View, nullptr, Color);
    const int withoutTable = View.Count();
    // Puts a point back so that the second clearing can be seen. A binding without a value field
    // must empty the view even though it is given a table.
    View.Add(1);
    unbound.Render(&View, table.get(), Color);
    // A null view has to be tolerated: there is nothing to clear or fill.
    Bind.Render(nullptr, table.get(), Color);

    EXPECT_EQ(withoutTable, 0);
    EXPECT_EQ(View.Count(), 0);
}

TEST(TGxCustomValueSeries, a_series_renders_through_its_binding_and_fixes_up_both_parts)
{
    const std::unique_ptr<TOrviUserTemplate> templ = charttest::SalesOrder();
    TGxValueBarSeries series(spNew<TGxChartShapeStyle>());
    series.ReadFromJson(Json(R"({"seriesType":"bar","multiBar":"side",)"
                             R"("color":{"def":"0x000000ff","dataSource":{"name":"tableDefine1"},"field":"单价"},)"
                             R"("bind":{"dataSource":{"name":"tableDefine1"},"series":"数量","title":"商品"}})"));
    plat::Chart chart;
    // Render draws into this view, so it is attached first. The chart is declared after the
    // series, yet both last until the end of the test.
    series.SetView(series.CreateChartSeries(chart));
    const auto table = charttest::OrderLines({{"苹果", 3, 1.5}, {"梨", 5, 2}});

    // One call resolves both the data binding and the colour binding, each of which names its own
    // table.
    ASSERT_TRUE(series.Fixup(templ.get()));
    series.UpdateToFixup();
    series.Render(table.get());

    EXPECT_EQ(series.View()->Count(), 2);
    EXPECT_EQ(series.View()->Points()[1].Label, "梨");
    EXPECT_EQ(series.Color().Field()->Caption(), "单价");
    // The JSON gave the table by name without a path, so this caption can come just from the
    // template.
    EXPECT_EQ(series.Bind().DataSourceCaption(), "订单明细");
    EXPECT_EQ(series.Color().DataSourceCaption(), "订单明细");
    EXPECT_TRUE(series.HasBind(QStringLiteral("tableDefine1")));
    EXPECT_TRUE(series.HasBind(series.Bind().DataSource(), series.Bind().Series()));
}
