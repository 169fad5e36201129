/*
 * Exercises the page that edits a chart's title, axes, legend and marks. SetShape takes a JSON
 * snapshot of the chart and fills the controls; later edits go straight into the chart and are
 * reported through OnUpdateChartView, while GetIsChanged tells whether the chart still matches the
 * snapshot. Save refuses visible parts that lack a colour. Filling the controls must not count as
 * editing, so several tests check that the chart and the update count stay as they were.
 */
#include "ChartEditorTestKit.h"
#include "ExpressView.h"
#include "GxGridChartShape.h"
#include "OrviChartAxis.h"
#include "OrviChartColorEdit.h"
#include "OrviChartLegend.h"
#include "OrviChartMarks.h"
#include "OrviChartPen.h"
#include "frmGridChartPropertiesPage.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

using charteditortest::TMessageAnswers;

namespace {

// Counts the shape-set hook.
class TCountingPage : public TfrmGridChartEditorPage
{
public:
    using TfrmGridChartEditorPage::TfrmGridChartEditorPage;
    int Hooked = 0;

protected:
    void ShapeChanged(GxShapeBases::TGxGridChartShape *) override { ++Hooked; }
};

class TfrmGridChartPropertiesPageTest : public charteditortest::TChartEditorTest
{
protected:
    void SetUp() override
    {
        TChartEditorTest::SetUp();
        Page = std::make_unique<TfrmGridChartPropertiesPage>();
        // Set before any chart is loaded, so an update fired while the controls are being filled
        // would be counted too. Edits on this page leave the series alone, hence the flag is
        // expected to be false.
        Page->OnUpdateChartView = [this](bool IsUpdateSeries) {
            ++Updates;
            EXPECT_FALSE(IsUpdateSeries);
        };
    }
    // Kept apart from SetUp because SetShape takes the snapshot: a test first puts the chart into
    // the state it needs, then loads it.
    void Load()
    {
        Page->SetShape(Chart.get());
        Page->SetDataSrcTemplate(Template.get());
    }

    std::unique_ptr<TfrmGridChartPropertiesPage> Page;
    int Updates = 0;
};

} // namespace

TEST_F(TfrmGridChartPropertiesPageTest, loading_a_chart_leaves_it_as_the_snapshot_took_it)
{
    Chart->Title().Text = QStringLiteral("\"月度销售\"");
    // Multi-line labels together with an angle of 90 are a telling pair: a user ticking the box
    // sets the angle to 0, so if loading ran that same handler the 90 would be lost.
    Chart->Axis().Bottom().MultiLine = true;
    Chart->Axis().Bottom().Labels().Angle = 90;
    Chart->Axis().Left().Grid().Border().Visible = true;
    Chart->Marks().Visible = true;
    const QString before = ChartJson();

    Load();

    EXPECT_EQ(Page->ShapeJsonSnapshoot(), before);
    EXPECT_EQ(ChartJson(), before);
    EXPECT_FALSE(Page->GetIsChanged());
    EXPECT_EQ(Updates, 0);
    EXPECT_EQ(Page->mmoChartTitle->toPlainText(), QStringLiteral("\"月度销售\""));
    // Loaded check boxes must also enable the controls that depend on them, although no one
    // clicked.
    EXPECT_TRUE(Page->Lines[0].Color->isEnabled());
    EXPECT_TRUE(Page->edtMarks_BackColor->isEnabled());
}

TEST_F(TfrmGridChartPropertiesPageTest, the_same_chart_again_changes_nothing_and_none_empties_the_snapshot)
{
    TCountingPage page;
    page.SetShape(Chart.get());
    const QString snapshot = page.ShapeJsonSnapshoot();
    // Changes the chart after the snapshot. If setting the same chart again took a new snapshot,
    // this change would vanish from GetIsChanged.
    Chart->Legend().Visible = !Chart->Legend().Visible;

    page.SetShape(Chart.get());

    EXPECT_EQ(page.Hooked, 1);
    EXPECT_EQ(page.ShapeJsonSnapshoot(), snapshot);
    EXPECT_TRUE(page.GetIsChanged());

    // Null is a change of shape like any other and reaches the hook, but without a chart there is
    // no snapshot and nothing that could have changed.
    page.SetShape(nullptr);

    EXPECT_EQ(page.Hooked, 2);
    EXPECT_TRUE(page.ShapeJsonSnapshoot().isEmpty());
    EXPECT_FALSE(page.GetIsChanged());
}

TEST_F(TfrmGridChartPropertiesPageTest, typing_the_old_minimum_again_makes_the_minimum_fixed)
{
    Chart->Axis().Left().AutomaticMinimum = true;
    Chart->Axis().Left().Minimum = 0;
    Load();

    Page->edtLabel_Min->setText(QStringLiteral("0"));
    // Qt emits textEdited only for typing and not for setText, so the test emits it itself. The
    // number stays 0; what has to change is the automatic flag, so a handler that compared only
    // the values would miss this edit.
    Page->edtLabel_Min->textEdited(QStringLiteral("0"));

    EXPECT_FALSE(Chart->Axis().Left().AutomaticMinimum);
    EXPECT_FALSE(Page->chkLabel_AutoMin->isChecked());
    EXPECT_EQ(Chart->Axis().Left().Minimum, 0);
    EXPECT_GT(Updates, 0);
    EXPECT_TRUE(Page->GetIsChanged());
}

TEST_F(TfrmGridChartPropertiesPageTest, multi_line_labels_of_the_bottom_axis_lie_flat)
{
    Chart->Axis().Bottom().Labels().Angle = 90;
    Load();
    // Tab 0 is the left axis and tab 1 the bottom one; the multi-line box is offered for the
    // bottom axis.
    Page->tabCtrlAxis->setCurrentIndex(1);
    ASSERT_EQ(Page->ActiveAxisItem(), &Chart->Axis().Bottom());
    ASSERT_FALSE(Page->cbxMultiLine->isHidden());

    // Ticking the box drops the angle from 90 to 0 and locks its field.
    Page->cbxMultiLine->setChecked(true);

    EXPECT_TRUE(Chart->Axis().Bottom().MultiLine);
    EXPECT_EQ(Chart->Axis().Bottom().Labels().Angle, 0);
    EXPECT_FALSE(Page->edtLabel_Angle->isEnabled());

    // Unticking frees the angle field again but does not bring back the 90.
    Page->cbxMultiLine->setChecked(false);

    EXPECT_FALSE(Chart->Axis().Bottom().MultiLine);
    EXPECT_TRUE(Page->edtLabel_Angle->isEnabled());
    EXPECT_EQ(Chart->Axis().Bottom().Labels().Angle, 0);
}

TEST_F(TfrmGridChartPropertiesPageTest, the_left_axis_hides_the_multi_line_box_and_leaves_the_bottom_axis_alone)
{
    Chart->Axis().Bottom().MultiLine = true;
    Load();
    Page->tabCtrlAxis->setCurrentIndex(1);
    ASSERT_TRUE(Page->cbxMultiLine->isChecked());

    // The box is cleared here only because the left axis is on show. Were this handled as a click,
    // it would write false into the bottom axis's MultiLine and raise Updates.
    Page->tabCtrlAxis->setCurrentIndex(0);

    EXPECT_EQ(Page->ActiveAxisItem(), &Chart->Axis().Left());
    EXPECT_TRUE(Page->cbxMultiLine->isHidden());
    EXPECT_FALSE(Page->cbxMultiLine->isChecked());
    EXPECT_TRUE(Chart->Axis().Bottom().MultiLine);
    EXPECT_EQ(Updates, 0);
}

TEST_F(TfrmGridChartPropertiesPageTest, line_controls_follow_their_line_box_and_the_axis_box)
{
    Chart->Axis().Left().Visible = true;
    Chart->Axis().Left().Ticks().Visible = false;
    Load();
    const auto &ticks = Page->Lines[2];
    ASSERT_FALSE(ticks.Length->isEnabled());

    // The box has two effects: it enables the controls of its own line and writes the visibility
    // into the chart.
    ticks.Visible->setChecked(true);

    EXPECT_TRUE(ticks.Length->isEnabled());
    EXPECT_TRUE(Chart->Axis().Left().Ticks().Visible);

    // Disabling a panel in Qt disables the controls inside it as well, whatever the box of their
    // own line says.
    Page->chkAxisVisible->setChecked(false);

    EXPECT_FALSE(Page->pnlTick->isEnabled());
    EXPECT_FALSE(Chart->Axis().Left().Visible);
}

TEST_F(TfrmGridChartPropertiesPageTest, a_panel_holds_one_editor_page_only)
{
    QWidget panel;
    // The first page stays in the panel, so the second call finds it and must fail with the
    // message below.
    CreateEditorPageInPanel<TfrmGridChartPropertiesPage>(panel);

    EXPECT_EQ(charttest::MessageOf([&] { CreateEditorPageInPanel<TfrmGridChartPropertiesPage>(panel); }),
              QStringLiteral("窗体中已经有一个Editor Page，不能重复创建。"));
}

TEST_F(TfrmGridChartPropertiesPageTest, grid_lines_without_a_colour_are_refused_on_the_axis_tab)
{
    Chart->Axis().Left().Visible = true;
    Chart->Axis().Left().Grid().Border().Visible = true;
    // A visible line with no colour is the state Save refuses; a hidden line would pass.
    Chart->Axis().Left().Grid().Border().Color = plat::clNone;
    Load();
    TMessageAnswers answers;

    EXPECT_FALSE(Page->Save());

    EXPECT_EQ(answers.Texts(), QStringList{QStringLiteral("请选择横向网格线颜色！")});
    EXPECT_EQ(answers.Captions(), QStringList{QStringLiteral("提示")});
    // The refusal must leave the tab with the missing colour on show.
    EXPECT_EQ(Page->pgcChartSettings->tabText(Page->pgcChartSettings->currentIndex()), QStringLiteral("坐标轴"));
}

TEST_F(TfrmGridChartPropertiesPageTest, hidden_marks_need_no_colours)
{
    // Hides the grid line so that its colour cannot be the reason for a refusal and only the marks
    // are in question.
    Chart->Axis().Left().Grid().Border().Visible = false;
    Chart->Marks().Visible = false;
    Chart->Marks().BackColor = plat::clNone;
    Chart->Marks().ArrowColor = plat::clNone;
    Load();
    TMessageAnswers answers;

    EXPECT_TRUE(Page->Save());

    EXPECT_TRUE(answers.Texts().isEmpty());

    // Now both mark colours are required and both are missing, yet one message is expected: Save
    // stops at the first failure, the back colour.
    Page->cbxMarks_Visible->setChecked(true);

    EXPECT_FALSE(Page->Save());
    EXPECT_EQ(answers.Texts(), QStringList{QStringLiteral("请选择数据标志背景色！")});
}

TEST_F(TfrmGridChartPropertiesPageTest, a_failing_expression_editor_is_shown_and_leaves_the_title)
{
    Chart->Title().Text = QStringLiteral("\"A\"");
    // Sets the shape without the template that Load would add, which the expression editor needs;
    // the failure must reach the user as a message and not leave the click as an exception.
    Page->SetShape(Chart.get());
    TMessageAnswers answers;

    Page->btnEditTitle->click();

    ASSERT_EQ(answers.Texts().size(), 1);
    EXPECT_TRUE(answers.Texts().front().startsWith(QStringLiteral("创建表达式视图出错!")));
    EXPECT_EQ(Chart->Title().Text, QStringLiteral("\"A\""));
}

TEST_F(TfrmGridChartPropertiesPageTest, clearing_the_title_asks_first)
{
    Chart->Title().Text = QStringLiteral("\"A\"");
    Load();
    {
        // The inner scope ends this set of answers before the next one, with Yes, is made.
        TMessageAnswers answers({"No"});
        Page->btnClear->click();
        EXPECT_EQ(answers.Texts(), QStringList{QStringLiteral("是否清空标题")});
        EXPECT_EQ(answers.Captions(), QStringList{QStringLiteral("询问")});
    }
    EXPECT_EQ(Chart->Title().Text, QStringLiteral("\"A\""));

    TMessageAnswers answers({"Yes"});
    Page->btnClear->click();

    EXPECT_TRUE(Chart->Title().Text.isEmpty());
    EXPECT_TRUE(Page->mmoChartTitle->toPlainText().isEmpty());
}

TEST_F(TfrmGridChartPropertiesPageTest, the_title_takes_the_expression_the_editor_confirmed)
{
    Load();
    // Must exist before EditTitle, which returns only after the editor is closed: the watch fills
    // in the expression and presses OK while that call is still running.
    designtest::TFormWatch<TExpressView> editor([](TExpressView &AView) {
        AView.SetExpressStr(QStringLiteral("\"本月\" + 1"));
        AView.btnOK->click();
    });

    Page->EditTitle();

    EXPECT_EQ(editor.Seen(), 1);
    EXPECT_EQ(Chart->Title().Text, QStringLiteral("\"本月\" + 1"));
    EXPECT_EQ(Page->mmoChartTitle->toPlainText(), QStringLiteral("\"本月\" + 1"));
    EXPECT_GT(Updates, 0);
}
