/*
 * Tests the dialog that edits a chart's series, along with its add and change-type dialogs. A test
 * puts bar series on the fixture's chart, opens the view on that chart or runs Execute, and then
 * checks the chart, the grid and the messages shown. Dialogs opened by a click run inside that
 * click, so a form watch with the steps to perform, and the answers for message boxes, must be in
 * place beforehand and stay alive until it returns. In the grid, row 0 is the heading and series i
 * stands in row i + 1.
 */
#include "ChartDefineConfigView.h"
#include "ChartEditorRegistration.h"
#include "ChartEditorTestKit.h"
#include "OrviChartEditors.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxGridChartShape.h"
#include "GxGridStyle.h"
#include "GxTree.h"
#include "GxTreeNode.h"
#include "OrviChartDataBind.h"
#include "OrviShapeSeriesStyleCenter.h"
#include "OrviValueColor.h"
#include "VornTreeView.h"
#include "frmGridChartAddNewBindForm.h"
#include "frmGridChartStylePage.h"

#include <QtGui/QAction>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

using charteditortest::Rgb;
using charteditortest::TMessageAnswers;

namespace {

// The first node with the caption wins. The result is null when none matches, and AddFields uses
// it unchecked, so the captions given there must exist in the tree.
TGxTreeNode *NodeByCaption(const TGxTree &ATree, const char *ACaption)
{
    for (int i = 0; i < ATree.Count(); ++i)
        if (ATree.Items(i)->Caption() == QString::fromUtf8(ACaption))
            return ATree.Items(i);
    return nullptr;
}

class TChartDefineConfigViewTest : public charteditortest::TChartEditorTest
{
protected:
    // Gives the first style of the first category of the type. A type that no category has falls
    // back to category 0, so a test with such a type would run on another style without failing
    // here.
    static const TOrviSeriesStyleTheme &Style(TOrviSeriesType AType)
    {
        const TOrviShapeSeriesStyleCenter &center = TOrviShapeSeriesStyleCenter::Instance();
        for (int i = 0; i < center.Count(); ++i)
            if (center.GetStyleCategory(i).StyleType() == AType)
                return center.GetStyleCategory(i).GetStyle(0);
        return center.GetStyleCategory(0).GetStyle(0);
    }
    // A bar series of 订单明细 on the chart.
    TGxCustomValueSeries &AddBar(const char *AField, plat::TColor AColor)
    {
        // AddSeries takes ownership and returns the index, through which the series is fetched
        // again to be bound and coloured.
        TGxCustomValueSeries &series = Chart->GetSeries(Chart->AddSeries(Style(lstBar).CreateValueSeries(*Chart)));
        series.Bind().BindDataSource(TableDefine("tableDefine1"));
        series.Bind().SetSeries(Field("tableDefine1", AField));
        series.Color().DefColor = AColor;
        return series;
    }
    void Open()
    {
        // The view works directly on the fixture's chart here, so tests can read changes from
        // Chart at once. Series and titles should be set up before this call, as the view loads
        // them from the chart.
        View = std::make_unique<TChartDefineConfigView>();
        View->SetDataSrcTemplate(Template.get());
        View->SetShape(Chart.get());
    }
    // The add dialog checks the fields and confirms.
    static std::unique_ptr<designtest::TFormWatch<TfrmGridChartAddNewBindForm>>
    AddFields(std::initializer_list<const char *> ACaptions)
    {
        // The array behind an initializer list is gone once the caller's statement ends, while the
        // watch runs its steps later, so the captions are copied and then captured by value.
        std::vector<const char *> captions(ACaptions);
        // Returned as a pointer so that the test decides how long the watch lives; it has to
        // outlast the click that opens the dialog.
        return std::make_unique<designtest::TFormWatch<TfrmGridChartAddNewBindForm>>(
            [captions](TfrmGridChartAddNewBindForm &AForm) {
                for (const char *caption : captions)
                    NodeByCaption(AForm.TableMap().Tree(), caption)->SetChecked(true);
                AForm.btnOk->click();
            });
    }

    std::unique_ptr<TChartDefineConfigView> View;
};

} // namespace

TEST_F(TChartDefineConfigViewTest, rows_show_each_series_type_field_path_and_colour)
{
    AddBar("数量", Rgb(0x5B9BD5));
    AddBar("单价", Rgb(0xED7D31));
    Chart->SetAllSeriesTitle(Field("tableDefine1", "商品"));

    Open();

    TVornDataGrid &grid = *View->gridSeries;
    // Two series plus the heading row.
    ASSERT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(grid.GetCells(1, 1).GetAsString(), Chart->GetSeries(0).SeriesTypeDisplayName());
    // GetCells takes the column first: column 1 holds the type, 2 the field path and 3 the colour,
    // so (2, 2) is the path of the second series.
    EXPECT_EQ(grid.GetCells(2, 2).GetAsString(), QStringLiteral("本表单.订单明细.单价"));
    EXPECT_EQ(grid.GetCells(3, 2).GetStyle().BgColor(), Rgb(0xED7D31));
    EXPECT_EQ(View->TitleField(), Field("tableDefine1", "商品"));
    EXPECT_EQ(View->edtBtnTitle->text(), QStringLiteral("本表单.订单明细.商品"));
}

TEST_F(TChartDefineConfigViewTest, an_added_series_takes_the_first_unused_palette_colour)
{
    // Uses up the palette except for one colour. This makes 12 bars, so the series added next has
    // index 12 and 0xED7D31 is the one colour left for it.
    for (plat::TColor color : ChartSeriesPalette())
        if (color != Rgb(0xED7D31))
            AddBar("数量", color);
    Open();
    auto watch = AddFields({"金额"});

    View->btnAdd->click();

    ASSERT_EQ(Chart->SeriesCount(), 13);
    EXPECT_EQ(Chart->GetSeries(12).Color().DefColor, Rgb(0xED7D31));

    // A new watch for the second dialog. With 0xED7D31 taken as well, no palette colour is unused,
    // and 0x5B9BD5 is the colour expected in that case.
    watch = AddFields({"单价"});
    View->btnAdd->click();

    ASSERT_EQ(Chart->SeriesCount(), 14);
    EXPECT_EQ(Chart->GetSeries(13).Color().DefColor, Rgb(0x5B9BD5));
    EXPECT_EQ(Chart->GetSeries(13).Bind().Series(), Field("tableDefine1", "单价"));
    EXPECT_EQ(Chart->GetSeries(13).Bind().DataSource(), TableDefine("tableDefine1"));
    // 14 series and the heading make 15 rows, and the added series, in the last row, becomes the
    // current one.
    EXPECT_EQ(View->gridSeries->RowCount(), 15);
    EXPECT_EQ(View->gridSeries->CurRow(), 14);
}

TEST_F(TChartDefineConfigViewTest, a_type_change_keeps_binding_and_value_colour_and_nothing_else)
{
    TGxCustomValueSeries &old = AddBar("数量", Rgb(0x123456));
    old.Title = QStringLiteral("旧标题");
    old.Color().RangeColorList().Add(std::make_unique<TOrviValueColorItem>())->Color = Rgb(0xFF0000);
    Open();
    designtest::TFormWatch<TfrmGridChartChangeSeriesTypeForm> watch([](TfrmGridChartChangeSeriesTypeForm &AForm) {
        const TOrviShapeSeriesStyleCenter &center = TOrviShapeSeriesStyleCenter::Instance();
        // Switching the category is enough, because the first style of each category is checked
        // from the start; OK therefore yields the same style as Style(lstLine).
        for (int i = 0; i < center.Count(); ++i)
            if (center.GetStyleCategory(i).StyleType() == lstLine)
                AForm.StylePage().SelectCategory(i);
        AForm.btnOk->click();
    });

    View->CellButtonClick(TChartDefineConfigView::FSeriesTypeCol, 1);

    ASSERT_EQ(Chart->SeriesCount(), 1);
    // The series is fetched anew, since the type change puts another object in the place of the
    // one old refers to.
    const TGxCustomValueSeries &replaced = Chart->GetSeries(0);
    EXPECT_EQ(replaced.SeriesType(), Style(lstLine).CreateSeries(*Chart)->SeriesType());
    EXPECT_EQ(replaced.Bind().Series(), Field("tableDefine1", "数量"));
    // The type dialog's Execute copies the binding alone, so the colour expectations cover what
    // happens after it returns.
    EXPECT_EQ(replaced.Color().DefColor, Rgb(0x123456));
    EXPECT_TRUE(replaced.Color().HasRangeColor());
    EXPECT_TRUE(replaced.Title.isEmpty());
    // The row must lead to the new series too, or later edits in the grid would reach the replaced
    // one.
    EXPECT_EQ(View->RowAdjust().FindBindData(1), &replaced);
    EXPECT_EQ(View->gridSeries->GetCells(1, 1).GetAsString(), replaced.SeriesTypeDisplayName());
}

TEST_F(TChartDefineConfigViewTest, clearing_the_series_title_asks_and_leaves_no_label_field)
{
    AddBar("数量", Rgb(0x5B9BD5));
    AddBar("单价", Rgb(0xED7D31));
    Chart->SetAllSeriesTitle(Field("tableDefine1", "商品"));
    Open();
    TMessageAnswers answers({"Yes"});

    View->btnClearTitle->click();

    EXPECT_EQ(answers.Texts(), QStringList{QStringLiteral("是否置空系列标题?")});
    EXPECT_EQ(answers.Captions(), QStringList{QStringLiteral("询问")});
    // The title here is the bound label field, which SetAllSeriesTitle had set on both series; it
    // is not the Title text of a series.
    EXPECT_EQ(Chart->GetSeries(0).Bind().Title(), nullptr);
    EXPECT_EQ(Chart->GetSeries(1).Bind().Title(), nullptr);
    EXPECT_TRUE(View->edtBtnTitle->text().isEmpty());
}

TEST_F(TChartDefineConfigViewTest, saving_without_series_is_refused)
{
    Open();
    TMessageAnswers answers;

    EXPECT_FALSE(View->Save());

    EXPECT_EQ(answers.Texts(), QStringList{QStringLiteral("没有任何关联数据！")});
}

TEST_F(TChartDefineConfigViewTest, ok_hands_the_edited_copy_back_and_cancel_drops_it)
{
    AddBar("数量", Rgb(0x5B9BD5));
    const QString before = ChartJson();
    // Row 1 is the first and only series. The deletion asks for confirmation, which is why both
    // runs below prepare one Yes.
    auto deleteFirst = [](TChartDefineConfigView &AView) {
        AView.gridSeries->SetCurRow(1);
        AView.btnDel->click();
    };
    {
        // The block ends the first watch and its answers before the second pair is set up, so the
        // texts checked at the end come from the OK run alone.
        TMessageAnswers answers({"Yes"});
        designtest::TFormWatch<TChartDefineConfigView> watch([&](TChartDefineConfigView &AView) {
            deleteFirst(AView);
            AView.btnCancel->click();
        });

        EXPECT_FALSE(TChartDefineConfigView::Execute(nullptr, Template.get(), *Chart));
        // The series was deleted in the dialog, yet the chart's JSON is unchanged, which shows
        // that Execute edits a copy.
        EXPECT_EQ(ChartJson(), before);
    }

    TMessageAnswers answers({"Yes"});
    designtest::TFormWatch<TChartDefineConfigView> watch([&](TChartDefineConfigView &AView) {
        deleteFirst(AView);
        AView.btnOK->click();
    });

    EXPECT_TRUE(TChartDefineConfigView::Execute(nullptr, Template.get(), *Chart));
    // OK is expected to succeed with no series left, and the delete question is the only message,
    // so the refusal that Save gives for an empty chart does not appear on this path.
    EXPECT_EQ(Chart->SeriesCount(), 0);
    EXPECT_EQ(answers.Texts(), QStringList{QStringLiteral("是否要删除选中项?")});
}

TEST_F(TChartDefineConfigViewTest, the_chart_shape_opens_the_dialog_through_the_installed_editors)
{
    RegisterChartEditors();
    AddBar("数量", Rgb(0x5B9BD5));
    designtest::TFormWatch<TChartDefineConfigView> watch([](TChartDefineConfigView &AView) { AView.btnOK->click(); });

    // EXPECT rather than ASSERT matters here: a failed ASSERT would leave the test before the
    // installed editors are reset below.
    EXPECT_TRUE(Chart->Design(Template.get()));

    EXPECT_EQ(watch.Seen(), 1);
    // The editors are installed globally, so they are cleared to keep them from reaching other
    // tests in the same process.
    SetOrviChartEditors({});
}

TEST_F(TChartDefineConfigViewTest, the_add_dialog_needs_a_checked_field_and_stays_open_without_one)
{
    TOrviDefineFieldArray fields;
    const TOrviSeriesStyleTheme *style = nullptr;
    TMessageAnswers answers;
    designtest::TFormWatch<TfrmGridChartAddNewBindForm> watch([](TfrmGridChartAddNewBindForm &AForm) {
        // Nothing is checked yet, so OK only brings up the message. The form must still be visible
        // afterwards, and Cancel is then needed to let Execute return.
        AForm.btnOk->click();
        EXPECT_TRUE(AForm.isVisible());
        AForm.btnCancel->click();
    });

    EXPECT_FALSE(TfrmGridChartAddNewBindForm::Execute(nullptr, Template.get(), *Chart, fields, style));

    EXPECT_EQ(answers.Texts(), QStringList{QStringLiteral("请选择至少一个数据项")});
    EXPECT_TRUE(fields.empty());
}

TEST_F(TChartDefineConfigViewTest, the_add_dialog_gives_the_checked_fields_in_tree_order_with_their_tables)
{
    TOrviDefineFieldArray fields;
    const TOrviSeriesStyleTheme *style = nullptr;
    // The captions are given against the tree order on purpose: 单价 of tableDefine1 must still come
    // out before 收款金额 of tableDefine2.
    const auto watch = AddFields({"收款金额", "单价"});

    ASSERT_TRUE(TfrmGridChartAddNewBindForm::Execute(nullptr, Template.get(), *Chart, fields, style));

    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[0].Field, Field("tableDefine1", "单价"));
    EXPECT_EQ(fields[0].TableDefine, TableDefine("tableDefine1"));
    EXPECT_EQ(fields[1].Field, Field("tableDefine2", "收款金额"));
    EXPECT_EQ(fields[1].TableDefine, TableDefine("tableDefine2"));
    // No style was picked in the dialog, so the result is the one checked at the start, the first
    // style of category 0. Comparing addresses shows that it is the style centre's own object.
    EXPECT_EQ(style, &TOrviShapeSeriesStyleCenter::Instance().GetStyleCategory(0).GetStyle(0));
}
