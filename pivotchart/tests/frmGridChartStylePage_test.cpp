/*
 * Exercises the page that offers the chart styles by category, and the dialog that uses it to
 * change the type of one series. Each category has its own tool bar with a checked style; Save
 * takes the one of the category on show, keeps it as SeriesStyle and applies its 3-D view to the
 * chart. The dialog hands a replacement series to the caller and does not put it into the chart
 * itself.
 */
#include "ChartEditorTestKit.h"
#include "GxGridChartShape.h"
#include "OrviChartDataBind.h"
#include "OrviChartLegend.h"
#include "OrviShapeSeriesStyleCenter.h"
#include "frmGridChartStylePage.h"

#include <QtGui/QAction>
#include <QtGui/QActionGroup>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolBar>

#include <gtest/gtest.h>

using charteditortest::TMessageAnswers;

namespace {

class TfrmGridChartStylePageTest : public charteditortest::TChartEditorTest
{
protected:
    static const TOrviShapeSeriesStyleCenter &Center() { return TOrviShapeSeriesStyleCenter::Instance(); }
    // Gives -1 if no category has the type, so callers must check before using it as an index.
    static int CategoryOf(TOrviSeriesType AType)
    {
        for (int i = 0; i < Center().Count(); ++i)
            if (Center().GetStyleCategory(i).StyleType() == AType)
                return i;
        return -1;
    }
    // The 3-D view a style gives a chart.
    static QString View3DOf(const TOrviSeriesStyleTheme &AStyle)
    {
        // Starts from a fresh view, so the result depends on the style alone and can be compared
        // with a chart's view as JSON.
        TOrviChartView3D view;
        AStyle.ApplyView3D(view);
        return view.AsJson();
    }
};

} // namespace

TEST_F(TfrmGridChartStylePageTest, a_new_page_saves_the_first_style_of_the_first_category)
{
    TfrmGridChartStylePage page;
    page.SetShape(Chart.get());
    // Changes the view before Save, which must end with exactly what the style gives and not what
    // the chart happened to have.
    Chart->View3D().Enabled = !Chart->View3D().Enabled;
    const TOrviSeriesStyleTheme &first = Center().GetStyleCategory(0).GetStyle(0);
    TMessageAnswers answers;

    EXPECT_TRUE(page.Save());

    EXPECT_EQ(page.SeriesStyle(), &first);
    EXPECT_EQ(Chart->View3D().AsJson(), View3DOf(first));
    EXPECT_EQ(page.lvTypeCategories->count(), Center().Count());
    EXPECT_EQ(page.lvTypeCategories->item(0)->text(), Center().GetStyleCategory(0).StyleTypeCaption());
    EXPECT_TRUE(answers.Texts().isEmpty());
}

TEST_F(TfrmGridChartStylePageTest, only_the_category_on_show_counts)
{
    TfrmGridChartStylePage page;
    page.SetShape(Chart.get());
    ASSERT_GE(Center().GetStyleCategory(0).Count(), 2);
    // Checks the second style of category 0, hence the assertion of at least two. Each tool bar
    // keeps its own choice: it must not count while category 1 is on show, and must count again on
    // return.
    page.CategoryToolBar(0).actions().at(1)->trigger();

    page.SelectCategory(1);

    EXPECT_TRUE(page.Save());
    EXPECT_EQ(page.SeriesStyle(), &Center().GetStyleCategory(1).GetStyle(0));
    EXPECT_EQ(page.ShownCategory(), 1);
    EXPECT_TRUE(page.CategoryToolBar(0).actions().at(1)->isChecked());

    page.SelectCategory(0);

    EXPECT_TRUE(page.Save());
    EXPECT_EQ(page.SeriesStyle(), &Center().GetStyleCategory(0).GetStyle(1));
}

TEST_F(TfrmGridChartStylePageTest, a_category_without_a_checked_style_is_refused)
{
    TfrmGridChartStylePage page;
    page.SetShape(Chart.get());
    QAction *first = page.CategoryToolBar(0).actions().at(0);
    // Under ExclusiveOptional the group may be left with no checked action, the state Save has to
    // refuse.
    first->actionGroup()->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    first->setChecked(false);
    TMessageAnswers answers;

    EXPECT_FALSE(page.Save());

    EXPECT_EQ(answers.Texts(), QStringList{QStringLiteral("请选择图例类型！")});
    EXPECT_EQ(answers.Captions(), QStringList{QStringLiteral("提示")});
    EXPECT_EQ(page.SeriesStyle(), nullptr);
}

TEST_F(TfrmGridChartStylePageTest, the_type_dialog_of_a_line_series_offers_the_line_category_and_styles_the_whole_chart)
{
    const int line = CategoryOf(lstLine);
    ASSERT_GE(line, 0);
    const TOrviSeriesStyleCategory &lines = Center().GetStyleCategory(line);
    // The series is made from style 1 while the dialog is expected to preselect style 0: it finds
    // the category by the series type and does not look for the exact style.
    ASSERT_GE(lines.Count(), 2);
    // Puts a series of the first category in front, so the dialog has to go by the series it is
    // given and not by the chart's first one.
    Chart->AddSeries(Center().GetStyleCategory(0).GetStyle(0).CreateValueSeries(*Chart));
    TGxCustomValueSeries &series = Chart->GetSeries(Chart->AddSeries(lines.GetStyle(1).CreateValueSeries(*Chart)));
    series.Bind().BindDataSource(TableDefine("tableDefine1"));
    series.Bind().SetSeries(Field("tableDefine1", "数量"));
    Chart->View3D().Enabled = !Chart->View3D().Enabled;
    int shown = -1;
    bool firstChecked = false;
    // Runs while Execute is still open, so the page's state is copied into locals here; the form
    // is not at hand afterwards.
    designtest::TFormWatch<TfrmGridChartChangeSeriesTypeForm> watch([&](TfrmGridChartChangeSeriesTypeForm &AForm) {
        shown = AForm.StylePage().ShownCategory();
        firstChecked = AForm.StylePage().CategoryToolBar(shown).actions().at(0)->isChecked();
        AForm.btnOk->click();
    });
    std::unique_ptr<TGxCustomValueSeries> replacement;

    ASSERT_TRUE(TfrmGridChartChangeSeriesTypeForm::Execute(nullptr, *Chart, series, replacement));

    EXPECT_EQ(shown, line);
    EXPECT_TRUE(firstChecked);
    ASSERT_TRUE(replacement);
    // Compares types with a throwaway series of style 0. The new series must also take over the
    // old one's table and field.
    EXPECT_EQ(replacement->SeriesType(), lines.GetStyle(0).CreateSeries(*Chart)->SeriesType());
    EXPECT_EQ(replacement->Bind().Series(), Field("tableDefine1", "数量"));
    EXPECT_EQ(replacement->Bind().DataSource(), TableDefine("tableDefine1"));
    EXPECT_EQ(Chart->View3D().AsJson(), View3DOf(lines.GetStyle(0)));
    // Still two: the caller owns the replacement and decides where it goes.
    EXPECT_EQ(Chart->SeriesCount(), 2);
}

TEST_F(TfrmGridChartStylePageTest, cancelling_the_type_dialog_makes_nothing)
{
    TGxCustomValueSeries &series =
        Chart->GetSeries(Chart->AddSeries(Center().GetStyleCategory(0).GetStyle(0).CreateValueSeries(*Chart)));
    // Taken after the series was added, so the comparison covers only what the dialog did.
    const QString before = ChartJson();
    designtest::TFormWatch<TfrmGridChartChangeSeriesTypeForm> watch(
        [](TfrmGridChartChangeSeriesTypeForm &AForm) { AForm.btnCancel->click(); });
    std::unique_ptr<TGxCustomValueSeries> replacement;

    EXPECT_FALSE(TfrmGridChartChangeSeriesTypeForm::Execute(nullptr, *Chart, series, replacement));

    EXPECT_FALSE(replacement);
    EXPECT_EQ(ChartJson(), before);
}
