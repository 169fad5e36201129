/*
 * Tests the managers that gather the charts of all grid sheets and keep them bound to a template.
 * Init walks the sheets, collects the chart shapes and resolves their series; the designer's
 * manager also switches them to design mode and fills each series with five sample points.
 * Questions about bindings are answered from that collection, so a chart placed on a grid by hand
 * counts once Init or Update has run again. Editing and creating charts go through callbacks set
 * with SetOrviChartEditors, which the fixture clears after each test.
 */
#include "ChartShapeTestKit.h"
#include "Chart.h"
#include "ChartSeries.h"
#include "GxCustomDataGrid.h"
#include "GxImageShape.h"
#include "OrviBizClass.h"
#include "OrviChartDataBind.h"
#include "OrviChartEditors.h"
#include "OrviChartManager.h"
#include "OrviPropDefine.h"
#include "OrviSheetInfo.h"

#include "QuillTest.h"

#include <gtest/gtest.h>

using charttest::OrderBar;
using GxShapeBases::TGxGridChartShape;

namespace {

// Two grid sheets, each a data grid of its own.
class TOrviChartManagerTest : public charttest::TChartShapeTest
{
protected:
    void SetUp() override
    {
        TChartShapeTest::SetUp();
        // The sheet kinds are registered before the first sheet is added by its type. The cast
        // below relies on that type yielding a TOrviGridExInfo.
        RegisterSheetInfoKinds();
        for (TVornDataGrid *grid : {&First, &Second}) {
            Shape(*grid);
            static_cast<TOrviGridExInfo *>(Sheets.AddSheetExInfo(TOrviDataGridSheetInfo::GetSheetType()))->SetGrid(grid);
        }
    }
    void TearDown() override
    {
        // The callbacks set by tests capture local variables by reference, so they must not stay
        // installed once the test body has returned.
        SetOrviChartEditors({});
        TChartShapeTest::TearDown();
    }

    // A chart on AGrid with bar series of 订单明细 for the value fields.
    std::shared_ptr<TGxGridChartShape> OrderChart(TGxCustomGrid &AGrid, std::initializer_list<const char *> AValueFields)
    {
        auto shape = AddChart(AGrid);
        // The text from OrderBar is a temporary that lives to the end of the AddSeries statement,
        // long enough for constData.
        for (const char *field : AValueFields)
            shape->AddSeries(Series(*shape, OrderBar(field).constData()));
        return shape;
    }
    std::shared_ptr<GxShapeBases::TGxImageShape> AddPicture(TGxCustomGrid &AGrid)
    {
        auto picture = std::make_shared<GxShapeBases::TGxImageShape>(AGrid);
        AGrid.AddShape(picture);
        picture->SetBounds(5, 5, 20, 20);
        return picture;
    }
    // Class names are plain ASCII, but captions are Chinese and need decoding as UTF-8. The table
    // must exist, as the lookup result is used without a check.
    TOrviField *Field(const char *ATable, const char *ACaption) const
    {
        return Template->FindBizClassByName(QString::fromLatin1(ATable))
            ->FindBasePropDefineByCaption(QString::fromUtf8(ACaption));
    }
    // Returns -1 when the shape has no chart to draw, which keeps that case apart from a series
    // with 0 points.
    static int Points(const TGxGridChartShape &AShape, int ASeries = 0)
    {
        return AShape.DrawChart() ? AShape.DrawChart()->Series(ASeries)->Count() : -1;
    }

    // The sheets hold pointers to these grids. Being declared first, the grids are destroyed after
    // the sheet list.
    TVornDataGrid First;
    TVornDataGrid Second;
    TOrviSheetInfoList Sheets;
    const std::unique_ptr<TOrviUserTemplate> Template = charttest::SalesOrder();
};

} // namespace

TEST_F(TOrviChartManagerTest, init_collects_the_charts_of_every_grid_in_grid_order_and_fixes_them_up)
{
    AddPicture(First);
    // The second grid gets its chart first, so the order found below must come from the sheets and
    // not from creation. The picture on the first grid is not counted.
    const auto second = OrderChart(Second, {"数量"});
    const auto first = OrderChart(First, {"重量", "单价"});
    TOrviChartManager manager(Template.get());

    manager.Init(&Sheets);

    ASSERT_EQ(manager.Count(), 2);
    EXPECT_EQ(&manager.GetShape(0), first.get());
    EXPECT_EQ(&manager.GetShape(1), second.get());
    // The template has no field 重量, so that series is dropped during Init and the one for 单价
    // remains.
    EXPECT_EQ(first->SeriesCount(), 1);
    EXPECT_FALSE(first->GetIsDesignTime());
    EXPECT_EQ(first->DrawChart(), nullptr);
    EXPECT_TRUE(manager.HasChart());
}

TEST_F(TOrviChartManagerTest, the_designers_manager_shows_its_charts_in_design_mode_with_sample_values)
{
    const auto first = OrderChart(First, {"数量"});
    const auto second = OrderChart(Second, {"单价", "金额"});
    TOrviChartShapeDefineManager manager(Template.get());

    manager.Init(&Sheets);

    EXPECT_EQ(manager.Count(), 2);
    // The plain manager above leaves DrawChart null, whereas here each series already has sample
    // points without any table being supplied.
    for (const auto &chart : {first, second}) {
        EXPECT_TRUE(chart->GetIsDesignTime());
        EXPECT_EQ(Points(*chart), 5);
    }
    EXPECT_EQ(Points(*second, 1), 5);
}

TEST_F(TOrviChartManagerTest, a_master_field_counts_as_bound_once_a_chart_exists_a_detail_field_only_when_bound)
{
    TOrviChartManager manager(Template.get());
    manager.Init(&Sheets);
    TOrviObjectField *table = nullptr;

    // With no chart collected, even a master field is unbound.
    EXPECT_FALSE(manager.HasBindData(Field("tableDefine0", "客户"), table));

    OrderChart(Second, {"数量"});
    // The chart was added after the first Init, so the collection has to be built again.
    manager.Init(&Sheets);
    const IOrviBizClass *lines = Template->FindBizClassByName(QStringLiteral("tableDefine1"));

    // No series uses 客户. A field of the master table counts as soon as there is any chart, and the
    // table handed back is the master's.
    EXPECT_TRUE(manager.HasBindData(Field("tableDefine0", "客户"), table));
    EXPECT_EQ(table, Template->GetMasterBizClass()->GetBizClassPropDefine());
    // Reset so that the next call is seen to set it itself.
    table = nullptr;
    EXPECT_TRUE(manager.HasBindData(Field("tableDefine1", "数量"), table));
    EXPECT_EQ(table, lines->GetBizClassPropDefine());
    EXPECT_TRUE(manager.HasBindData(Field("tableDefine1", "商品")));
    // Same table as the bound series, but no series uses this field as value or title.
    EXPECT_FALSE(manager.HasBindData(Field("tableDefine1", "单价")));
    EXPECT_FALSE(manager.HasBindData(Field("tableDefine2", "期数")));
    EXPECT_TRUE(manager.HasBindData(lines->GetBizClassPropDefine()));
    // The cast picks the overload for tables; a bare nullptr would not say which pointer type is
    // meant.
    EXPECT_FALSE(manager.HasBindData(static_cast<const TOrviObjectField *>(nullptr)));
    EXPECT_TRUE(manager.HasBindData(QStringLiteral("tableDefine1")));
    EXPECT_FALSE(manager.HasBindData(QStringLiteral("tableDefine2")));
    EXPECT_FALSE(manager.HasBindData(QString()));
}

TEST_F(TOrviChartManagerTest, a_chart_that_lost_its_only_value_field_keeps_no_series_and_all_show_samples_again)
{
    const auto lost = OrderChart(First, {"数量"});
    const auto kept = OrderChart(Second, {"单价"});
    TOrviChartShapeDefineManager manager(Template.get());
    manager.Init(&Sheets);
    // Stores the current names and captions, from which the series are found again in another
    // template.
    manager.SaveToFixup();
    // Removing field 1 of tableDefine1 takes away 数量, the value field of the first chart.
    const std::unique_ptr<TOrviUserTemplate> without = charttest::SalesOrder([](const plat::JsonPtr &ADocument) {
        ADocument->Get("tableMapList")->At(1)->Get("fieldMapList")->RemoveAt(1);
    });
    const std::unique_ptr<TOrviUserTemplate> same = charttest::SalesOrder();
    // The emptied series is a marker: 0 points later means the samples were left alone, 5 means
    // they were filled again. The first update loses no series and leaves 0; the second does and
    // refills the chart that lost nothing.
    kept->DrawChart()->Series(0)->Clear();

    manager.UpdateTemplate(same.get());

    EXPECT_EQ(Points(*kept), 0);

    manager.UpdateTemplate(without.get());

    EXPECT_EQ(lost->SeriesCount(), 0);
    EXPECT_EQ(lost->DrawChart()->SeriesCount(), 0);
    EXPECT_EQ(Points(*kept), 5);
    // The series must point at the field object of the new template, not at the one with the same
    // caption in the old template.
    EXPECT_EQ(kept->GetSeries(0).Bind().Series(),
              without->FindBizClassByName(QStringLiteral("tableDefine1"))->FindBasePropDefineByCaption(QStringLiteral("单价")));
}

TEST_F(TOrviChartManagerTest, deleting_the_selected_chart_passes_over_a_selected_picture)
{
    const auto picture = AddPicture(First);
    const auto chart = OrderChart(First, {"数量"});
    TOrviChartShapeDefineManager manager(Template.get());
    manager.Init(&Sheets);

    EXPECT_FALSE(manager.DelSelectChart(First));

    // Both shapes are selected and the picture was added first, so the search must go on past a
    // selected shape that is no chart.
    picture->SetSelected(true);
    chart->SetSelected(true);

    EXPECT_TRUE(manager.DelSelectChart(First));

    EXPECT_EQ(manager.Count(), 0);
    ASSERT_EQ(First.ShapeCount(), 1);
    EXPECT_EQ(First.GetShapes(0), picture);
    // The picture is still selected, but no selected chart remains.
    EXPECT_FALSE(manager.DelSelectChart(First));
}

TEST_F(TOrviChartManagerTest, without_the_chart_editors_nothing_opens_and_nothing_changes)
{
    const auto chart = OrderChart(First, {"数量"});
    chart->SetSelected(true);
    TOrviChartShapeDefineManager manager(Template.get());
    manager.Init(&Sheets);

    // No callbacks are installed here, so each request reports false instead of failing, and the
    // grid and the collection keep their one chart.
    EXPECT_FALSE(manager.EditSelectChart(First));
    EXPECT_FALSE(manager.NewChart(First, nullptr));
    EXPECT_FALSE(chart->Design(Template.get()));

    EXPECT_EQ(First.ShapeCount(), 1);
    EXPECT_EQ(manager.Count(), 1);
}

TEST_F(TOrviChartManagerTest, editing_the_selected_chart_opens_its_definition_and_refreshes_its_samples)
{
    const auto picture = AddPicture(First);
    const auto chart = OrderChart(First, {"数量"});
    TOrviChartShapeDefineManager manager(Template.get());
    manager.Init(&Sheets);
    picture->SetSelected(true);
    chart->SetSelected(true);
    std::vector<std::pair<IGxGridChartShape *, const IOrviBizTemplate *>> opened;
    bool confirm = false;
    // The first callback edits a definition; the second, for new charts, stays empty. As confirm
    // is captured by reference, changing it later changes the editor's answer.
    SetOrviChartEditors({[&](IGxGridChartShape &AShape, const IOrviBizTemplate *ATemplate) {
                             opened.emplace_back(&AShape, ATemplate);
                             return confirm;
                         },
                         {}});
    // Emptied to show when samples are refilled: a cancelled edit leaves 0 points, a confirmed one
    // gives 5.
    chart->DrawChart()->Series(0)->Clear();

    EXPECT_FALSE(manager.EditSelectChart(First));
    EXPECT_EQ(Points(*chart), 0);

    confirm = true;

    EXPECT_TRUE(manager.EditSelectChart(First));
    EXPECT_EQ(Points(*chart), 5);
    manager.ChartViewDbClick(*chart);
    // Two calls came from EditSelectChart and the third from the double-click, which takes the
    // same route to the editor.
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[2].first, chart.get());
    EXPECT_EQ(opened[2].second, Template.get());
}

TEST_F(TOrviChartManagerTest, a_new_chart_from_the_wizard_goes_on_the_grid_in_design_mode)
{
    TOrviChartShapeDefineManager manager(Template.get());
    manager.Init(&Sheets);
    TOrviObjectField *lines = Template->FindBizClassByName(QStringLiteral("tableDefine1"))->GetBizClassPropDefine();
    TOrviObjectField *offered = nullptr;
    // The callback builds the chart but neither adds it to the grid nor sets bounds or design
    // mode. Placing and preparing it is left to NewChart, as the checks below show.
    SetOrviChartEditors({{}, [&](const IOrviBizTemplate *, TGxCustomGrid &AGrid, TOrviObjectField *ADataSrcClass) {
                             offered = ADataSrcClass;
                             auto chart = std::make_shared<TGxGridChartShape>(AGrid);
                             chart->AddSeries(Series(*chart, OrderBar("数量").constData()));
                             return std::static_pointer_cast<IGxGridChartShape>(chart);
                         }});

    ASSERT_TRUE(manager.NewChart(Second, lines));

    EXPECT_EQ(offered, lines);
    ASSERT_EQ(Second.ShapeCount(), 1);
    const auto chart = std::dynamic_pointer_cast<TGxGridChartShape>(Second.GetShapes(0));
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(&manager.GetShape(0), chart.get());
    EXPECT_TRUE(chart->GetIsDesignTime());
    EXPECT_EQ(chart->GetShapeRect(), QRect(50, 50, 300, 300));
    EXPECT_EQ(Points(*chart), 5);
}

TEST_F(TOrviChartManagerTest, update_collects_the_charts_of_the_same_sheets_again)
{
    TOrviChartShapeDefineManager manager(Template.get());
    manager.Init(&Sheets);
    const auto chart = OrderChart(First, {"数量"});

    // Empties the collection but leaves the shapes on their grids and keeps the link to the
    // sheets. That is why Update can find the chart again from a template alone.
    manager.Clear();

    EXPECT_EQ(manager.Count(), 0);

    manager.Update(Template.get());

    ASSERT_EQ(manager.Count(), 1);
    EXPECT_EQ(Points(*chart), 5);
    EXPECT_TRUE(chart->HasBind(QStringLiteral("tableDefine1")));
}
