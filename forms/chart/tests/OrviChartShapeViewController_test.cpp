/*
 * Runs a chart controller over a sheet with two bound charts and checks when it renders and with
 * which tables. The fixture shapes the sheet, lists it as a data grid and adds the charts, which
 * must be done before MakeController builds a controller on them. Class changes and full renders
 * wait on the controller's timer, so the tests spin the event loop until the inner controller has
 * noted a render in Renders. Sheets and Template are lent as raw pointers and have to outlive the
 * controller.
 */
#include "OrviChartShapeViewController.h"

#include "../../../pivotchart/tests/ChartShapeTestKit.h"
#include "Chart.h"
#include "ChartSeries.h"
#include "GxCustomDataGrid.h"
#include "OrviDataTable.h"
#include "OrviSheetInfo.h"
#include "OrviUserTemplate.h"
#include "QuillTest.h"

#include <QtCore/QTimer>

#include <gtest/gtest.h>

// Named after the file: its helpers must not meet those of other tests in one unity source.
namespace OrviChartShapeViewController_test {

using GxShapeBases::TGxGridChartShape;

// One render as the tables' captions and the clear flag.
struct TRender
{
    QStringList Tables;
    bool IsClearValue;
};

// Overrides Render to note the call and does not pass it on, so no chart is drawn and a test can
// compare the captions in their order. The vector is held by reference and must outlive the
// recorder.
class TRecordingInner : public TOrviInnerChartShapeViewController
{
public:
    TRecordingInner(const IOrviBizTemplate *ATemplate, std::vector<TRender> &ARenders)
        : TOrviInnerChartShapeViewController(ATemplate), FRenders(ARenders)
    {
    }
    void Render(const TOrviDataTableList &ADataTableList, bool IsClearValue) override
    {
        TRender render{{}, IsClearValue};
        for (int i = 0; i < ADataTableList.Count(); ++i)
            render.Tables << ADataTableList.GetItem(i)->GetTableCaption();
        FRenders.push_back(render);
    }

private:
    std::vector<TRender> &FRenders;
};

// Returns a bare new table; whoever takes the pointer has to own it.
TOrviDataTable *TableOf(const QString &ACaption)
{
    auto *table = new TOrviDataTable;
    table->SetTableCaption(ACaption);
    return table;
}

// The source name tableDefine2 is the class name the tests later pass to RenderByBizTable; it ties
// a change of that class to this chart.
constexpr char PlanBar[] =
    R"({"seriesType":"bar","bind":{"dataSource":{"name":"tableDefine2","path":"收款计划"},"series":"收款金额","title":"期数"}})";

// The sales order's sheet with one chart of 订单明细 and one of 收款计划.
class TChartControllerTest : public charttest::TChartShapeTest
{
protected:
    void SetUp() override
    {
        TChartShapeTest::SetUp();
        RegisterSheetInfoKinds();
        Shape(Sheet);
        // The controller is given the sheet list and not the grid, so the grid has to be entered
        // there. The static_cast relies on the data grid type creating a TOrviGridExInfo.
        static_cast<TOrviGridExInfo *>(Sheets.AddSheetExInfo(TOrviDataGridSheetInfo::GetSheetType()))->SetGrid(&Sheet);
        OrderChart = AddChart(Sheet);
        OrderChart->AddSeries(Series(*OrderChart, charttest::OrderBar("数量").constData()));
        auto plan = AddChart(Sheet, {60, 260, 200, 150});
        plan->AddSeries(Series(*plan, PlanBar));
    }

    // The first callback makes the table of one class, the second fills in the full list. The
    // second puts 销售订单 first while the burst test expects it last, so the order of the captions
    // tells which way a render went.
    std::unique_ptr<TOrviChartShapeViewController> MakeController(bool IsRecording = true)
    {
        std::unique_ptr<TOrviInnerChartShapeViewController> inner;
        if (IsRecording)
            inner = std::make_unique<TRecordingInner>(Template.get(), Renders);
        else
            inner = std::make_unique<TOrviInnerChartShapeViewController>(Template.get());
        return std::make_unique<TOrviChartShapeViewController>(
            std::move(inner), Template.get(), &Sheets,
            [this](const QString &AClass) { return TableOf(Template->FindBizClassByName(AClass)->GetCaption()); },
            [](TOrviDataTableList &AList) {
                for (const char *caption : {"销售订单", "订单明细", "收款计划"})
                    AList.Add(TableOf(QString::fromUtf8(caption)));
            });
    }

    TVornDataGrid Sheet;
    TOrviSheetInfoList Sheets;
    const std::unique_ptr<TOrviUserTemplate> Template = charttest::SalesOrder();
    std::shared_ptr<TGxGridChartShape> OrderChart;
    std::vector<TRender> Renders;
};

TEST_F(TChartControllerTest, changes_of_two_classes_in_a_burst_render_once_with_the_master_table)
{
    const auto controller = MakeController();
    ASSERT_TRUE(controller->HasChart());

    controller->RenderByBizTable(QStringLiteral("tableDefine1"));
    QTimer *timer = controller->RenderTimer();
    ASSERT_TRUE(timer);
    EXPECT_TRUE(timer->isSingleShot());
    EXPECT_EQ(timer->interval(), 400);
    // Lets about 100 of the 400 ms pass, so that a restarted timer can be told from one that just
    // kept running: after the next two changes more than 300 ms must be left again.
    quilltest::WaitFor([&] { return timer->remainingTime() <= 300; });
    controller->RenderByBizTable(QStringLiteral("tableDefine2"));
    controller->RenderByBizTable(QStringLiteral("tableDefine1"));
    EXPECT_GT(timer->remainingTime(), 300);
    EXPECT_TRUE(Renders.empty());

    quilltest::WaitFor([&] { return !Renders.empty(); });

    ASSERT_EQ(Renders.size(), 1u);
    // tableDefine1 was reported twice but its table comes once, and the master table comes along
    // although no change named it.
    EXPECT_EQ(Renders[0].Tables, (QStringList{"订单明细", "收款计划", "销售订单"}));
    EXPECT_FALSE(Renders[0].IsClearValue);
    EXPECT_FALSE(timer->isActive());
    EXPECT_TRUE(controller->WaitingClasses().isEmpty());
}

TEST_F(TChartControllerTest, a_class_no_chart_uses_starts_no_timer)
{
    const auto controller = MakeController();

    controller->RenderByBizTable(QStringLiteral("tableDefine9"));

    // The timer is still null after construction and an unused class, so users of RenderTimer must
    // allow for null.
    EXPECT_FALSE(controller->RenderTimer());
    EXPECT_TRUE(controller->WaitingClasses().isEmpty());
}

TEST_F(TChartControllerTest, a_full_render_while_classes_wait_renders_everything_once_and_forgets_them)
{
    const auto controller = MakeController();
    controller->RenderByBizTable(QStringLiteral("tableDefine1"));

    controller->RenderAll();
    // A class change that arrives after RenderAll must not narrow the waiting full render: three
    // tables and the clear flag are still expected.
    controller->RenderByBizTable(QStringLiteral("tableDefine2"));
    quilltest::WaitFor([&] { return !Renders.empty(); });

    ASSERT_EQ(Renders.size(), 1u);
    EXPECT_EQ(Renders[0].Tables, (QStringList{"销售订单", "订单明细", "收款计划"}));
    EXPECT_TRUE(Renders[0].IsClearValue);
    EXPECT_TRUE(controller->WaitingClasses().isEmpty());
    EXPECT_FALSE(controller->RenderTimer()->isActive());
}

TEST_F(TChartControllerTest, a_forced_render_draws_the_bound_chart_from_the_tables)
{
    // Needs the real inner controller, since the recording one draws nothing.
    const auto controller = MakeController(false);
    // The list owns its tables, which is why release hands the pointer over below.
    TOrviDataTableList tables(TOrviDataTableList::TOwnership::Own);
    tables.Add(charttest::OrderLines({{"甲", 2, 1.5}, {"乙", 3, 2}}).release());

    controller->ForceRender(tables, true);

    ASSERT_TRUE(OrderChart->DrawChart());
    EXPECT_EQ(OrderChart->DrawChart()->Series(0)->Count(), 2);
}

TEST_F(TChartControllerTest, clear_drops_the_charts_and_update_template_collects_them_again)
{
    const auto controller = MakeController();

    controller->Clear();
    EXPECT_FALSE(controller->HasChart());
    // The charts are still on the sheet, so handing over the same template is enough to find them
    // again.
    controller->UpdateTemplate(Template.get());

    EXPECT_TRUE(controller->HasChart());
}

} // namespace OrviChartShapeViewController_test
