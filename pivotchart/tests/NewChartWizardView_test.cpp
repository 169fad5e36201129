/*
 * Drives the new chart wizard through its two steps, style and then field binding, and checks the
 * buttons, the series made from checked fields and the question asked on closing. The wizard works
 * directly on the chart shape handed to InitView, so most tests read the outcome from that shape.
 * The last two tests enter through the manager's NewChart instead, where a form watch operates the
 * wizard that this call opens.
 */
#include "Chart.h"
#include "ChartEditorRegistration.h"
#include "ChartEditorTestKit.h"
#include "ChartSeries.h"
#include "GxCustomDataGrid.h"
#include "GxGridChartShape.h"
#include "OrviChartAxis.h"
#include "OrviChartDataBind.h"
#include "OrviChartEditors.h"
#include "OrviChartManager.h"
#include "OrviShapeSeriesStyleCenter.h"
#include "OrviValueColor.h"
#include "NewChartWizardView.h"
#include "frmGridChartBindPage.h"
#include "frmGridChartStylePage.h"

#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

using charteditortest::Rgb;
using charteditortest::TMessageAnswers;

namespace {

class TNewChartWizardViewTest : public charteditortest::TChartEditorTest
{
protected:
    void SetUp() override
    {
        // Must come first: the grid, the template and the table definitions used below belong to
        // the base fixture.
        TChartEditorTest::SetUp();
        Shape = std::make_shared<GxShapeBases::TGxGridChartShape>(Grid);
        Wizard = std::make_unique<TNewChartWizardView>();
        Wizard->InitView(Template.get(), TableDefine("tableDefine1"), *Shape, true);
    }
    void TearDown() override
    {
        // Two tests install the chart editors globally, so they are cleared here or they would
        // still be in place for the next test.
        SetOrviChartEditors({});
        TChartEditorTest::TearDown();
    }
    TfrmGridChartStylePage &StylePage() const { return Wizard->FirstStep()->Page(); }
    TfrmGridChartBindPage &BindPage() const { return Wizard->FirstStep()->NextStep()->Page(); }
    // Asks each style category instead of fixing an index, so the order of the categories may
    // change. Gives -1 when none is horizontal.
    static int HorizontalCategory()
    {
        const TOrviShapeSeriesStyleCenter &center = TOrviShapeSeriesStyleCenter::Instance();
        for (int i = 0; i < center.Count(); ++i)
            if (center.GetStyleCategory(i).IsHorzShape())
                return i;
        return -1;
    }

    // Declared before the wizard, which was given a reference to it: members are destroyed in
    // reverse order, so the wizard goes first.
    std::shared_ptr<GxShapeBases::TGxGridChartShape> Shape;
    std::unique_ptr<TNewChartWizardView> Wizard;
};

} // namespace

TEST_F(TNewChartWizardViewTest, the_buttons_follow_the_step)
{
    EXPECT_EQ(Wizard->btnGoToNextPage->text(), QStringLiteral("下一步(&N)"));
    EXPECT_FALSE(Wizard->btnGoToPrevPage->isEnabled());
    EXPECT_EQ(Wizard->CurPage(), Wizard->FirstStep());

    Wizard->btnGoToNextPage->click();

    EXPECT_EQ(Wizard->btnGoToNextPage->text(), QStringLiteral("完成(&F)"));
    EXPECT_TRUE(Wizard->btnGoToPrevPage->isEnabled());
    // Tests isHidden because the wizard is never shown here: isVisible would be false for both
    // pages whatever the step.
    EXPECT_TRUE(StylePage().isHidden());
    EXPECT_FALSE(BindPage().isHidden());
    EXPECT_EQ(BindPage().DefDataSrcDefine(), TableDefine("tableDefine1"));

    Wizard->btnGoToPrevPage->click();

    EXPECT_EQ(Wizard->btnGoToNextPage->text(), QStringLiteral("下一步(&N)"));
    EXPECT_FALSE(Wizard->btnGoToPrevPage->isEnabled());
    EXPECT_FALSE(StylePage().isHidden());
    EXPECT_TRUE(BindPage().isHidden());
}

TEST_F(TNewChartWizardViewTest, finishing_without_a_field_is_refused_and_the_wizard_stays)
{
    // Shown so that isVisible below can tell a refused finish from an accepted one.
    Wizard->show();
    Wizard->btnGoToNextPage->click();
    TMessageAnswers answers;

    Wizard->btnGoToNextPage->click();

    EXPECT_EQ(answers.Texts(), QStringList{QStringLiteral("您必须至少绑定一个字段！")});
    EXPECT_TRUE(Wizard->isVisible());

    // One checked row is enough for the same button to finish now: the wizard closes with mrOk and
    // the shape has one series.
    BindPage().SetRowChecked(1, true);
    Wizard->btnGoToNextPage->click();

    EXPECT_FALSE(Wizard->isVisible());
    EXPECT_EQ(Wizard->result(), mrOk);
    EXPECT_EQ(Shape->SeriesCount(), 1);
}

TEST_F(TNewChartWizardViewTest, back_and_a_horizontal_style_rebuild_the_checked_series_as_horizontal_bars)
{
    Wizard->btnGoToNextPage->click();
    BindPage().SetRowChecked(1, true);
    BindPage().SetRowChecked(3, true);
    // Added by hand to the second series only, to see whether the rebuild carries its ranges over.
    Shape->GetSeries(1).Color().RangeColorList().Add(std::make_unique<TOrviValueColorItem>())->Color = Rgb(0x00FF00);
    ASSERT_FALSE(Shape->GetSeries(0).IsHorz());

    Wizard->btnGoToPrevPage->click();
    StylePage().SelectCategory(HorizontalCategory());
    Wizard->btnGoToNextPage->click();

    // Still two series, so the rebuild replaces the old ones instead of adding to them. Field
    // bindings, in row order, and the added range must survive the change of kind.
    ASSERT_EQ(Shape->SeriesCount(), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Shape->GetSeries(i).IsHorz());
    }
    EXPECT_EQ(Shape->GetSeries(0).Bind().Series(), Field("tableDefine1", "数量"));
    EXPECT_EQ(Shape->GetSeries(1).Bind().Series(), Field("tableDefine1", "金额"));
    EXPECT_EQ(Shape->GetSeries(0).Color().DefColor, Rgb(0x5B9BD5));
    EXPECT_EQ(Shape->GetSeries(1).Color().DefColor, Rgb(0xA5A5A5));
    ASSERT_TRUE(Shape->GetSeries(1).Color().HasRangeColor());
    EXPECT_EQ(Shape->GetSeries(1).Color().RangeColorList().Items(0)->Color, Rgb(0x00FF00));
    // With horizontal bars the offset of 25 is expected on the bottom axis, and the left one has
    // none.
    EXPECT_EQ(Shape->Axis().Bottom().MaximumOffset, 25);
    EXPECT_EQ(Shape->Axis().Left().MaximumOffset, 0);
}

TEST_F(TNewChartWizardViewTest, closing_asks_first_and_no_keeps_the_wizard_open)
{
    Wizard->show();
    {
        // Lives in its own block so that the "No" answer is gone before the "Yes" answer is set up
        // for the second attempt.
        TMessageAnswers answers({"No"});

        Wizard->reject();

        EXPECT_EQ(answers.Texts(), QStringList{QStringLiteral("关闭窗口将放弃您所做的修改！是否要放弃？")});
        EXPECT_EQ(answers.Captions(), QStringList{QStringLiteral("询问")});
        EXPECT_TRUE(Wizard->isVisible());
    }
    TMessageAnswers answers({"Yes"});

    Wizard->reject();

    EXPECT_FALSE(Wizard->isVisible());
}

TEST_F(TNewChartWizardViewTest, the_designer_puts_the_new_chart_on_the_grid_with_sample_values)
{
    RegisterChartEditors();
    TOrviChartShapeDefineManager manager(Template.get());
    // Set up before NewChart, because that call returns only once the wizard is finished. The row
    // is checked after the first click, when the binding step is current.
    designtest::TFormWatch<TNewChartWizardView> watch([this](TNewChartWizardView &AWizard) {
        AWizard.btnGoToNextPage->click();
        AWizard.FirstStep()->NextStep()->Page().SetRowChecked(2, true);
        AWizard.btnGoToNextPage->click();
    });

    ASSERT_TRUE(manager.NewChart(Grid, TableDefine("tableDefine1")));

    ASSERT_EQ(manager.Count(), 1);
    auto &chart = dynamic_cast<GxShapeBases::TGxGridChartShape &>(manager.GetShape(0));
    EXPECT_EQ(QRect(chart.GetLeft(), chart.GetTop(), chart.GetWidth(), chart.GetHeight()), QRect(50, 50, 300, 300));
    ASSERT_EQ(chart.SeriesCount(), 1);
    EXPECT_EQ(chart.GetSeries(0).Bind().Series(), Field("tableDefine1", "单价"));
    ASSERT_NE(chart.DrawChart(), nullptr);
    // The five points are sample values, since the test supplies no data of its own.
    EXPECT_EQ(chart.DrawChart()->Series(0)->Count(), 5);
}

TEST_F(TNewChartWizardViewTest, giving_up_hands_out_no_chart)
{
    RegisterChartEditors();
    TOrviChartShapeDefineManager manager(Template.get());
    // Answers the question that reject raises; without a "Yes" the wizard would stay open.
    TMessageAnswers answers({"Yes"});
    designtest::TFormWatch<TNewChartWizardView> watch([](TNewChartWizardView &AWizard) { AWizard.reject(); });

    EXPECT_FALSE(manager.NewChart(Grid, TableDefine("tableDefine1")));

    EXPECT_EQ(manager.Count(), 0);
}
