/*
 * Exercises the page that binds a chart's series to the numeric fields of one table. Checking a
 * grid row asks the OnQueryCreateNewSeries hook for a series, the page binds it to that row's
 * field, and the tests then compare the grid, the page and the chart. Field rows count from 1
 * while the chart's series count from 0, so row and series numbers differ even when every row is
 * checked. The fixture opens a page before each test, and the hook has to be in place before a row
 * is checked.
 */
#include "ChartEditorTestKit.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxGridChartShape.h"
#include "GxGridStyle.h"
#include "OrviChartDataBind.h"
#include "OrviShapeSeriesStyleCenter.h"
#include "OrviValueColor.h"
#include "ChartWidget.h"
#include "frmGridChartBindPage.h"
#include "frmGridChartPropertiesPage.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

using charteditortest::Rgb;
using charteditortest::TMessageAnswers;

namespace {

class TfrmGridChartBindPageTest : public charteditortest::TChartEditorTest
{
protected:
    void SetUp() override
    {
        TChartEditorTest::SetUp();
        Open(*Template);
    }
    void Open(TOrviUserTemplate &ATemplate)
    {
        // A test may call Open again: the assignment destroys the page made by SetUp, while Chart
        // stays the same object. The new page must therefore get its shape, template and hook
        // afresh.
        Page = std::make_unique<TfrmGridChartBindPage>();
        Page->SetShape(Chart.get());
        Page->SetDataSrcTemplate(&ATemplate);
        // The template must hold a class named tableDefine1, as the search result is dereferenced
        // at once. This choice also decides which item of the table list is current at the start.
        Page->InitDefDataSrcClass(
            ATemplate.FindBizClassByName(QStringLiteral("tableDefine1"))->GetBizClassPropDefine());
        // Whichever row is checked, the series comes from the first style of the first category,
        // so differences between series in these tests come from the page and not from the style.
        Page->OnQueryCreateNewSeries = [](TfrmGridChartBindBasePage &, GxShapeBases::TGxGridChartShape &AShape,
                                          std::unique_ptr<TGxCustomValueSeries> &ANewSeries) {
            ANewSeries =
                TOrviShapeSeriesStyleCenter::Instance().GetStyleCategory(0).GetStyle(0).CreateValueSeries(AShape);
        };
    }
    // The value fields of the chart's series in order.
    QStringList SeriesFields() const
    {
        // Series must be bound to a field already, since Series() is dereferenced for its caption.
        QStringList captions;
        for (int i = 0; i < Chart->SeriesCount(); ++i)
            captions << Chart->GetSeries(i).Bind().Series()->Caption();
        return captions;
    }
    TVornDataGrid &Grid() const { return *Page->gridTableMapList; }

    // As a member of the derived fixture, the page is destroyed before the members of the base
    // fixture.
    std::unique_ptr<TfrmGridChartBindPage> Page;
};

} // namespace

TEST_F(TfrmGridChartBindPageTest, the_table_list_holds_the_form_then_its_detail_tables)
{
    QComboBox &tables = *Page->cbbTable;

    ASSERT_EQ(tables.count(), 3);
    const QStringList captions{QStringLiteral("本表单"), QStringLiteral("订单明细"), QStringLiteral("收款计划")};
    // The form at item 0 has image 0 and indent 0; the detail tables at 1 and 2 have 1 for both.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(tables.itemText(i), captions[i]);
        EXPECT_EQ(tables.itemData(i, TfrmGridChartBindPage::ImageRole).toInt(), i == 0 ? 0 : 1);
        EXPECT_EQ(tables.itemData(i, TfrmGridChartBindPage::IndentRole).toInt(), i == 0 ? 0 : 1);
    }
    // Item 1 is tableDefine1, the class Open handed to InitDefDataSrcClass, so the page does not
    // simply start on the form.
    EXPECT_EQ(tables.currentIndex(), 1);
    EXPECT_FALSE(Page->pnlTable->isHidden());
}

TEST_F(TfrmGridChartBindPageTest, the_numeric_fields_of_the_table_are_listed_in_palette_colours)
{
    // Three numeric fields and row 0, which holds no field, make four rows.
    ASSERT_EQ(Grid().RowCount(), 4);
    const std::pair<const char *, plat::TColor> rows[] = {
        {"数量", Rgb(0x5B9BD5)}, {"单价", Rgb(0xED7D31)}, {"金额", Rgb(0xA5A5A5)}};
    for (int row = 1; row <= 3; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(Grid().GetCells(2, row).GetAsString(), QString::fromUtf8(rows[row - 1].first));
        EXPECT_EQ(Page->RowColor(row), rows[row - 1].second);
        EXPECT_EQ(Page->RowField(row), Field("tableDefine1", rows[row - 1].first));
        EXPECT_FALSE(Page->IsRowChecked(row));
    }
    // The title list starts with an empty item that stands for no label field; the fields follow,
    // here with 商品, which the grid of numeric fields does not list.
    EXPECT_EQ(Page->cbbSeriesTitle->itemText(0), QString());
    EXPECT_EQ(Page->cbbSeriesTitle->itemText(1), QStringLiteral("商品"));
}

TEST_F(TfrmGridChartBindPageTest, series_follow_the_row_order_whatever_the_order_of_checking)
{
    // Row 3 comes first and gets series 0; row 1 must then go in front of it and row 2 between
    // them. Appending in order of checking would give 金额, 数量, 单价.
    for (int row : {3, 1, 2})
        Page->SetRowChecked(row, true);

    EXPECT_EQ(SeriesFields(), (QStringList{QStringLiteral("数量"), QStringLiteral("单价"), QStringLiteral("金额")}));
    EXPECT_EQ(Chart->GetSeries(1).Color().DefColor, Rgb(0xED7D31));
    EXPECT_EQ(Chart->GetSeries(1).Bind().DataSource(), TableDefine("tableDefine1"));
    EXPECT_FALSE(Page->chtReview->isHidden());

    Page->SetRowChecked(2, false);

    EXPECT_EQ(SeriesFields(), (QStringList{QStringLiteral("数量"), QStringLiteral("金额")}));

    // Checking the row again must put its series back at index 1, between its neighbours, and the
    // row must be tied to that new series.
    Page->SetRowChecked(2, true);

    EXPECT_EQ(SeriesFields(), (QStringList{QStringLiteral("数量"), QStringLiteral("单价"), QStringLiteral("金额")}));
    EXPECT_EQ(Page->RowAdjust().FindBindData(2), &Chart->GetSeries(1));
}

TEST_F(TfrmGridChartBindPageTest, a_row_for_which_no_series_comes_stays_unchecked)
{
    // With no hook no series can be made, so the mark has to fall back: a checked row always
    // stands for a series here.
    Page->OnQueryCreateNewSeries = nullptr;

    Page->SetRowChecked(1, true);

    EXPECT_FALSE(Page->IsRowChecked(1));
    EXPECT_EQ(Chart->SeriesCount(), 0);
    EXPECT_EQ(Page->RowAdjust().FindBindData(1), nullptr);
}

TEST_F(TfrmGridChartBindPageTest, the_palette_repeats_after_thirteen_fields)
{
    // The callback edits the document the template is made from. Its table at index 1 gets eleven
    // more fields of type 1, which the grid lists with the three numeric ones: 14 fields and row 0
    // give the 15 rows expected below.
    const auto wide = charttest::SalesOrder([](const plat::JsonPtr &ADocument) {
        const plat::JsonPtr fields =
            ADocument->Get(QStringLiteral("tableMapList"))->At(1)->Get(QStringLiteral("fieldMapList"));
        for (int i = 0; i < 11; ++i) {
            const plat::JsonPtr field = plat::TJsonNode::Object();
            field->SetString(QStringLiteral("caption"), QStringLiteral("数%1").arg(i));
            field->SetString(QStringLiteral("name"), QStringLiteral("n%1").arg(i));
            field->SetInteger(QStringLiteral("type"), 1);
            fields->Append(field);
        }
    });
    Open(*wide);

    ASSERT_EQ(Grid().RowCount(), 15);
    // Row r takes palette entry (r - 1) modulo 13: row 13 gets entry 12, and row 14 gets entry 0
    // again, the colour of row 1.
    EXPECT_EQ(Page->RowColor(13), ChartSeriesPalette()[12]);
    EXPECT_EQ(Page->RowColor(14), Rgb(0x5B9BD5));
}

TEST_F(TfrmGridChartBindPageTest, another_table_removes_every_series)
{
    Page->SetRowChecked(1, true);
    Page->SetRowChecked(2, true);

    // Series bound to fields of the old table cannot stay when the grid lists another table's
    // fields. With the last series gone the preview is hidden too.
    Page->ChooseTable(2);

    EXPECT_EQ(Chart->SeriesCount(), 0);
    EXPECT_EQ(Page->DefDataSrcDefine(), TableDefine("tableDefine2"));
    ASSERT_EQ(Grid().RowCount(), 3);
    EXPECT_EQ(Grid().GetCells(2, 1).GetAsString(), QStringLiteral("期数"));
    EXPECT_FALSE(Page->IsRowChecked(1));
    EXPECT_TRUE(Page->chtReview->isHidden());
}

TEST_F(TfrmGridChartBindPageTest, moving_down_is_refused_on_the_last_two_rows)
{
    for (int row : {1, 2, 3})
        Page->SetRowChecked(row, true);
    // With four grid rows only row 1 can move down. Row 2 is refused although row 3 stands below
    // it, so both clicks must leave the captions where they were.
    for (int row : {3, 2}) {
        SCOPED_TRACE(row);
        Grid().SetCurRow(row);

        Page->btnMoveDown->click();

        EXPECT_EQ(Grid().GetCells(2, row).GetAsString(), row == 3 ? QStringLiteral("金额") : QStringLiteral("单价"));
    }
    Grid().SetCurRow(1);

    // The move swaps rows 1 and 2, and series 0 and 1 must swap with them to keep the chart in row
    // order.
    Page->btnMoveDown->click();

    EXPECT_EQ(Grid().GetCells(2, 2).GetAsString(), QStringLiteral("数量"));
    EXPECT_EQ(SeriesFields(), (QStringList{QStringLiteral("单价"), QStringLiteral("数量"), QStringLiteral("金额")}));
}

TEST_F(TfrmGridChartBindPageTest, saving_needs_a_checked_field)
{
    TMessageAnswers answers;

    EXPECT_FALSE(Page->Save());

    EXPECT_EQ(answers.Texts(), QStringList{QStringLiteral("您必须至少绑定一个字段！")});
    EXPECT_EQ(answers.Captions(), QStringList{QStringLiteral("提示")});
}

TEST_F(TfrmGridChartBindPageTest, saving_with_the_empty_title_item_leaves_every_series_without_a_label_field)
{
    Page->SetRowChecked(1, true);
    Page->SetRowChecked(2, true);
    // Both series get a title first, so that the null titles after Save show that the empty item
    // cleared them.
    Chart->SetAllSeriesTitle(Field("tableDefine1", "商品"));
    Page->cbbSeriesTitle->setCurrentIndex(0);

    EXPECT_TRUE(Page->Save());

    EXPECT_EQ(Chart->GetSeries(0).Bind().Title(), nullptr);
    EXPECT_EQ(Chart->GetSeries(1).Bind().Title(), nullptr);

    Page->cbbSeriesTitle->setCurrentIndex(1);

    EXPECT_TRUE(Page->Save());
    EXPECT_EQ(Chart->GetFirstSeriesTitle(), Field("tableDefine1", "商品"));
}

TEST_F(TfrmGridChartBindPageTest, a_colour_cell_shows_the_default_colour_then_one_segment_per_range)
{
    TOrviValueColor color;
    color.DefColor = Rgb(0x5B9BD5);
    for (plat::TColor rangeColor : {Rgb(0xFF0000), Rgb(0x00FF00)})
        color.RangeColorList().Add(std::make_unique<TOrviValueColorItem>())->Color = rangeColor;

    // The three segments join without gaps at x = 10, 30 and 50, each 20 wide, and end 17 pixels
    // short of the 77 wide cell.
    const auto strip = TfrmGridChartBindBasePage::ValueColorStrip(QRect(10, 4, 77, 18), color);

    ASSERT_EQ(strip.size(), 3u);
    EXPECT_EQ(strip[0], std::make_pair(QRect(10, 4, 20, 18), Rgb(0x5B9BD5)));
    EXPECT_EQ(strip[1], std::make_pair(QRect(30, 4, 20, 18), Rgb(0xFF0000)));
    EXPECT_EQ(strip[2], std::make_pair(QRect(50, 4, 20, 18), Rgb(0x00FF00)));
    color.Clear();
    EXPECT_TRUE(TfrmGridChartBindBasePage::ValueColorStrip(QRect(10, 4, 77, 18), color).empty());
}

TEST_F(TfrmGridChartBindPageTest, a_row_without_a_series_takes_the_chosen_colour_for_its_series_to_come)
{
    // The answer must be set before the click, which asks for the colour.
    Dialogs.AnswerColor(QColor(0x11, 0x22, 0x33));

    // No series exists yet to hold the colour, so the page has to keep it for row 1 and use it
    // instead of the palette's 0x5B9BD5 once the row is checked.
    Page->ColorButtonClick(1);
    Page->SetRowChecked(1, true);

    EXPECT_EQ(Chart->GetSeries(0).Color().DefColor, Rgb(0x112233));
}

TEST_F(TfrmGridChartBindPageTest, back_and_next_make_the_checked_series_again_with_their_value_ranges)
{
    Page->SetRowChecked(2, true);
    Page->SetRowChecked(3, true);
    // Series 0 belongs to row 2 here, because row 1 is unchecked. Only this series gets a range,
    // so a range on the other one afterwards would show a mix-up.
    auto *range = Chart->GetSeries(0).Color().RangeColorList().Add(std::make_unique<TOrviValueColorItem>());
    range->LeftValue().SetAsFloat(8);
    const TGxCustomValueSeries *before = &Chart->GetSeries(0);

    Page->ClearCheckedMarksInGrid();

    EXPECT_EQ(Chart->SeriesCount(), 0);
    EXPECT_FALSE(Page->IsRowChecked(2));

    // The series were removed, so this makes new ones for rows 2 and 3 from what the page
    // remembered, including the range starting at 8.
    Page->ResetCheckedMarksInGrid();

    ASSERT_EQ(SeriesFields(), (QStringList{QStringLiteral("单价"), QStringLiteral("金额")}));
    EXPECT_NE(&Chart->GetSeries(0), before);
    ASSERT_TRUE(Chart->GetSeries(0).Color().HasRangeColor());
    EXPECT_EQ(Chart->GetSeries(0).Color().RangeColorList().Items(0)->LeftValue().AsFloat(), 8);
    EXPECT_FALSE(Chart->GetSeries(1).Color().HasRangeColor());
}

TEST_F(TfrmGridChartBindPageTest, the_advanced_mode_shows_the_properties_page_in_place_of_the_grid)
{
    Page->btnChangeConfigType->click();

    ASSERT_NE(Page->ChartConfigView(), nullptr);
    EXPECT_FALSE(Page->ChartConfigView()->isHidden());
    EXPECT_TRUE(Page->gridTableMapList->isHidden());
    EXPECT_EQ(Page->btnChangeConfigType->text(), QStringLiteral("返回"));
    EXPECT_FALSE(Page->btnDel->isEnabled());

    // The second click goes back by hiding the properties page; it is not destroyed, and
    // ChartConfigView still returns it.
    Page->btnChangeConfigType->click();

    EXPECT_TRUE(Page->ChartConfigView()->isHidden());
    EXPECT_FALSE(Page->gridTableMapList->isHidden());
    EXPECT_EQ(Page->btnChangeConfigType->text(), QStringLiteral("高级设置"));
}
