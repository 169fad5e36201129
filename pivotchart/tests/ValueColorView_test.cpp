/*
 * Exercises the value colour editor: its range grid, the compare field, the checks on saving and
 * the modal Execute call. Tests write grid cells the way a user types, then read the result from
 * OperateValueColor or, after Execute, from the caller's object. Grid row 0 is the header, so
 * range i of a freshly loaded list stands in row i + 1. A TMessageAnswers has to be created before
 * the call that asks, because it records the messages and supplies the replies.
 */
#include "ChartEditorTestKit.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxGridChartShape.h"
#include "GxGridStyle.h"
#include "OrviChartColorEdit.h"
#include "OrviException.h"
#include "ValueColorView.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

using charteditortest::TMessageAnswers;

namespace {

class TValueColorViewTest : public charteditortest::TChartEditorTest
{
protected:
    // ACount ranges "= i" in the palette's colours after the default one.
    static std::unique_ptr<TOrviValueColor> Ranges(int ACount)
    {
        auto color = std::make_unique<TOrviValueColor>();
        // Palette entry 0 is taken by the default colour, so the ranges begin at entry 1: range 0
        // gets entry 1, range 1 gets entry 2. The modulo wraps to entry 0 at i = 12.
        color->DefColor = ChartSeriesPalette()[0];
        for (int i = 0; i < ACount; ++i) {
            auto *range = color->RangeColorList().Add(std::make_unique<TOrviValueColorItem>());
            // Only the value is set. The operator keeps its initial state, which the grid shows as
            // "=".
            range->LeftValue().SetAsFloat(i);
            range->Color = ChartSeriesPalette()[std::size_t(i + 1) % 13];
        }
        return color;
    }
    void Init(const TOrviValueColor &AColor, const char *ATable = "tableDefine1")
    {
        // Passing null for ATable hands InitView a null business class, which the developer error
        // test needs.
        View.InitView(AColor, ATable ? Table(ATable) : nullptr);
    }
    TGxCell &Cell(int ACol, int ARow) { return View.gridRangeColor->GetCells(ACol, ARow); }
    void Type(int ACol, int ARow, const QString &AText) { Cell(ACol, ARow).SetAsString(AText); }
    void ChooseField(const char *ACaption)
    {
        // Goes from caption to list index, the argument ChooseBindField takes. A caption not in
        // the list would become -1.
        View.ChooseBindField(View.cbbBindField->findText(QString::fromUtf8(ACaption)));
    }
    QStringList Operators(int ARow)
    {
        QStringList items;
        // Calls the grid's event directly, so the offered operators can be read without opening a
        // combo box. The list depends on the field currently bound.
        View.gridRangeColor->OnCellGetComboItems(View.gridRangeColor, TValueColorView::FColOpertor, ARow, items);
        return items;
    }
    // Expects the save to fail and returns the messages it showed.
    QStringList SaveHints()
    {
        TMessageAnswers answers;
        EXPECT_FALSE(View.Save());
        return answers.Texts();
    }

    TValueColorView View;
};

} // namespace

TEST_F(TValueColorViewTest, the_grid_shows_every_range_and_at_least_ten_data_rows)
{
    // The row count includes the header: 3 ranges are padded to ten data rows, giving 11, and 12
    // ranges need 12 data rows, giving 13.
    for (const auto &[ranges, rows] : {std::pair{3, 11}, std::pair{12, 13}}) {
        SCOPED_TRACE(ranges);
        TValueColorView view;

        view.InitView(*Ranges(ranges), Table("tableDefine1"));

        EXPECT_EQ(view.gridRangeColor->RowCount(), rows);
        EXPECT_EQ(view.gridRangeColor->GetCells(TValueColorView::FColOpertor, 1).GetAsString(), QStringLiteral("="));
        // Row 2 shows range 1, whose left value is 1.
        EXPECT_EQ(view.gridRangeColor->GetCells(TValueColorView::FColLeftValue, 2).GetAsString(), QStringLiteral("1"));
        EXPECT_EQ(view.gridRangeColor->GetCells(TValueColorView::FColColor, 1).GetStyle().BgColor(),
                  ChartSeriesPalette()[1]);
    }
}

TEST_F(TValueColorViewTest, typing_into_the_last_row_adds_a_range_in_an_unused_palette_colour_and_a_row)
{
    Init(*Ranges(2));
    // Two ranges give 11 rows, so last is 10. Rows 3 to 9 are still empty when the value is typed.
    const int last = View.gridRangeColor->RowCount() - 1;

    Type(TValueColorView::FColLeftValue, last, QStringLiteral("7"));

    // The view returns a const object; the cast is there to reach RangeColorList, and the test
    // only reads from it.
    const TRangeColorList &ranges = const_cast<TOrviValueColor &>(View.OperateValueColor()).RangeColorList();
    ASSERT_EQ(ranges.Count(), 3);
    // The new range is appended as the third in the list, although it was typed into row 10.
    EXPECT_EQ(ranges.Items(2)->LeftValue().AsFloat(), 7);
    // Entry 0 is the default colour and entries 1 and 2 belong to the existing ranges, so entry 3
    // is the first unused one.
    EXPECT_EQ(ranges.Items(2)->Color, ChartSeriesPalette()[3]);
    EXPECT_EQ(Cell(TValueColorView::FColOpertor, last).GetAsString(), QStringLiteral("="));
    EXPECT_EQ(Cell(TValueColorView::FColColor, last).GetStyle().BgColor(), ChartSeriesPalette()[3]);
    // The grid grew by one row, from last + 1 to last + 2, so there is again an empty row to type
    // into.
    EXPECT_EQ(View.gridRangeColor->RowCount(), last + 2);
    EXPECT_TRUE(View.GetIsChanged());
}

TEST_F(TValueColorViewTest, without_a_compare_field_nine_operators_are_offered)
{
    Init(*Ranges(1));

    const QStringList operators = Operators(1);

    // These texts are compared exactly, double spaces included, and other tests type the same
    // spelling into the operator cell.
    EXPECT_EQ(operators, (QStringList{"=", ">", ">=", "<", "<=", QStringLiteral("值1 < X < 值2"),
                                      QStringLiteral("值1 <=  X < 值2"), QStringLiteral("值1 < X <=  值2"),
                                      QStringLiteral("值1 <=  X <=  值2")}));
    // Entry 0 stands for the current series, that is, no compare field.
    EXPECT_EQ(View.cbbBindField->itemText(0), QStringLiteral("当前系列"));
    EXPECT_EQ(View.cbbBindField->currentIndex(), 0);
}

TEST_F(TValueColorViewTest, a_text_field_quotes_the_values_and_refuses_ordering_operators)
{
    Init(*Ranges(0), "tableDefine0");
    // The operator and value are entered before the field is chosen, while ">" is still allowed.
    Type(TValueColorView::FColOpertor, 1, QStringLiteral(">"));
    Type(TValueColorView::FColLeftValue, 1, QStringLiteral("5"));

    ChooseField("客户");

    // Binding a text field rewrites the existing value 5 as "5" in quotes.
    EXPECT_EQ(Cell(TValueColorView::FColLeftValue, 1).GetAsString(), QStringLiteral("\"5\""));
    EXPECT_EQ(Operators(1), (QStringList{"=", "<>"}));
    EXPECT_EQ(View.OperateValueColor().Field(), Field("tableDefine0", "客户"));
    // The old ">" stays in the cell although it is no longer offered, so it is the save that
    // refuses it.
    EXPECT_EQ(SaveHints(), QStringList{QStringLiteral("第1行的操作符和绑定字段数据类型不匹配!")});
    // The grid cursor is moved to the cell at fault, the operator of row 1.
    EXPECT_EQ(View.gridRangeColor->CurColRow(), QPoint(TValueColorView::FColOpertor, 1));
}

TEST_F(TValueColorViewTest, each_invalid_range_is_refused_with_its_row_and_value)
{
    // One bad input for row 1 and the hint it must produce. A null Field keeps the current series,
    // so the values are then checked as numbers.
    struct TCase
    {
        const char *Table;
        const char *Field;
        const char *Operator;
        const char *Value1;
        const char *Value2;
        const char *Hint;
    };
    // For numbers, text such as abc or x counts as empty and gives the same hint as a blank cell.
    // For a text field two quotes are an empty string, which has a hint of its own, and a date
    // field names the invalid date.
    const TCase cases[] = {
        {"tableDefine1", nullptr, "=", "abc", "", "第1行的值1不能为空!"},
        {"tableDefine1", nullptr, "值1 < X < 值2", "1", "", "第1行的值2不能为空!"},
        {"tableDefine1", nullptr, "值1 < X < 值2", "1", "x", "第1行的值2不能为空!"},
        {"tableDefine0", "客户", "=", "\"\"", "", "第1行的值1不能为空字符串!"},
        {"tableDefine0", "下单日期", "值1 < X < 值2", "2023-01-01", "abc", "第1行的值2不是有效的日期!"},
        {"tableDefine0", "下单日期", "=", "abc", "", "第1行的值1不是有效的日期!"},
    };
    for (const TCase &test : cases) {
        SCOPED_TRACE(test.Hint);
        // A new view for every case keeps the entries of one from affecting the next.
        TValueColorView view;
        view.InitView(*Ranges(0), Table(test.Table));
        // The field is chosen before the cells are filled, so the values are entered under the
        // type they will be checked against.
        if (test.Field)
            view.ChooseBindField(view.cbbBindField->findText(QString::fromUtf8(test.Field)));
        TVornDataGrid &grid = *view.gridRangeColor;
        grid.GetCells(TValueColorView::FColOpertor, 1).SetAsString(QString::fromUtf8(test.Operator));
        grid.GetCells(TValueColorView::FColLeftValue, 1).SetAsString(QString::fromUtf8(test.Value1));
        grid.GetCells(TValueColorView::FColRightValue, 1).SetAsString(QString::fromUtf8(test.Value2));
        TMessageAnswers answers;

        EXPECT_FALSE(view.Save());

        EXPECT_EQ(answers.Texts(), QStringList{QString::fromUtf8(test.Hint)});
        EXPECT_EQ(answers.Captions(), QStringList{QStringLiteral("提示")});
    }
}

TEST_F(TValueColorViewTest, a_valid_range_saves_with_the_default_colour)
{
    Init(*Ranges(0), "tableDefine0");
    ChooseField("下单日期");
    Type(TValueColorView::FColOpertor, 1, QStringLiteral("值1 <=  X <=  值2"));
    Type(TValueColorView::FColLeftValue, 1, QStringLiteral("2023-01-01"));
    Type(TValueColorView::FColRightValue, 1, QStringLiteral("2023-12-31"));
    View.edtDefColor->SetColor(0x0000FF);
    // No reply is prepared because a valid save must not ask anything.
    TMessageAnswers answers;

    EXPECT_TRUE(View.Save());

    EXPECT_TRUE(answers.Texts().isEmpty());
    // Save also takes over the colour from the edit box, and it clears the changed flag checked
    // below.
    EXPECT_EQ(View.OperateValueColor().DefColor, plat::TColor(0x0000FF));
    EXPECT_FALSE(View.GetIsChanged());
}

TEST_F(TValueColorViewTest, the_colour_button_colours_the_range_of_its_row)
{
    Init(*Ranges(1));
    // The reply of the colour dialog has to be in place before the click that opens it.
    Dialogs.AnswerColor(QColor(0x12, 0x34, 0x56));

    // The argument is a grid row, so 1 means range 0.
    View.ColorButtonClick(1);

    const TRangeColorList &ranges = const_cast<TOrviValueColor &>(View.OperateValueColor()).RangeColorList();
    EXPECT_EQ(ranges.Items(0)->Color, charteditortest::Rgb(0x123456));
    EXPECT_EQ(Cell(TValueColorView::FColColor, 1).GetStyle().BgColor(), charteditortest::Rgb(0x123456));
    EXPECT_TRUE(View.GetIsChanged());
}

TEST_F(TValueColorViewTest, deleting_selected_ranges_asks_and_empties_their_rows)
{
    Init(*Ranges(3));
    // The selection covers row 1 only, so just range 0 with the value 0 is to be deleted.
    View.gridRangeColor->SelectRange(1, 1, 4, 1);
    TMessageAnswers answers({"Yes"});

    View.DeleteSelectedRanges();

    EXPECT_EQ(answers.Texts(), QStringList{QStringLiteral("是否要删除选中项?")});
    const TRangeColorList &ranges = const_cast<TOrviValueColor &>(View.OperateValueColor()).RangeColorList();
    ASSERT_EQ(ranges.Count(), 2);
    // The remaining ranges move up: values 1 and 2 now stand in rows 1 and 2, and row 3 is
    // emptied.
    EXPECT_EQ(ranges.Items(0)->LeftValue().AsFloat(), 1);
    EXPECT_EQ(Cell(TValueColorView::FColLeftValue, 1).GetAsString(), QStringLiteral("1"));
    EXPECT_TRUE(Cell(TValueColorView::FColLeftValue, 3).GetAsString().isEmpty());
}

TEST_F(TValueColorViewTest, cancelling_after_an_edit_asks_and_no_keeps_the_callers_value_colour)
{
    const std::unique_ptr<TOrviValueColor> color = Ranges(1);
    // Comparing the whole JSON text catches a change to any saved property, not just to the edited
    // value.
    const QString before = color->SaveToJsonStr();
    // Execute does not return until the form closes, so the edit and the click are registered
    // beforehand and run when the view opens.
    designtest::TFormWatch<TValueColorView> watch([](TValueColorView &AView) {
        AView.gridRangeColor->GetCells(TValueColorView::FColLeftValue, 1).SetAsString(QStringLiteral("9"));
        AView.btnCancel->click();
    });
    // No discards the edit: Execute returns false and the caller's object stays as it was.
    TMessageAnswers answers({"No"});

    EXPECT_FALSE(TValueColorView::Execute(*color, Table("tableDefine1")));

    EXPECT_EQ(answers.Texts(), QStringList{QStringLiteral("已做了修改，退出前是否先进行保存?")});
    EXPECT_EQ(color->SaveToJsonStr(), before);
}

TEST_F(TValueColorViewTest, cancelling_after_an_edit_and_saving_hands_the_edits_back)
{
    const std::unique_ptr<TOrviValueColor> color = Ranges(1);
    designtest::TFormWatch<TValueColorView> watch([](TValueColorView &AView) {
        AView.gridRangeColor->GetCells(TValueColorView::FColLeftValue, 1).SetAsString(QStringLiteral("9"));
        AView.btnCancel->click();
    });
    TMessageAnswers answers({"Yes"});

    // Yes turns the cancel into a save, so Execute returns true even though the cancel button was
    // clicked.
    EXPECT_TRUE(TValueColorView::Execute(*color, Table("tableDefine1")));

    EXPECT_EQ(color->RangeColorList().Items(0)->LeftValue().AsFloat(), 9);
}

TEST_F(TValueColorViewTest, a_failing_check_while_closing_keeps_the_dialog_open)
{
    const std::unique_ptr<TOrviValueColor> color = Ranges(1);
    designtest::TFormWatch<TValueColorView> watch([](TValueColorView &AView) {
        TVornDataGrid &grid = *AView.gridRangeColor;
        grid.GetCells(TValueColorView::FColLeftValue, 1).SetAsString(QStringLiteral("abc"));
        AView.btnOk->click();
        // The first OK fails its check and must leave the form visible, so the value can be
        // corrected and confirmed in the same session.
        EXPECT_TRUE(AView.isVisible());
        grid.GetCells(TValueColorView::FColLeftValue, 1).SetAsString(QStringLiteral("4"));
        AView.btnOk->click();
    });
    TMessageAnswers answers;

    EXPECT_TRUE(TValueColorView::Execute(*color, Table("tableDefine1")));

    // Exactly one message: the second OK passed without a question.
    EXPECT_EQ(answers.Texts(), QStringList{QStringLiteral("第1行的值1不能为空!")});
    EXPECT_EQ(color->RangeColorList().Items(0)->LeftValue().AsFloat(), 4);
}

TEST_F(TValueColorViewTest, a_missing_business_class_is_a_developer_error)
{
    EXPECT_EQ(quilltest::RaisedMessage<EOrviException>([this] { Init(*Ranges(0), nullptr); }),
              QStringLiteral("TValueColorView中方法InitView的参数ASrcBizClass不能为空, 联系开发人员检查!"));
}

TEST_F(TValueColorViewTest, a_compare_field_of_another_table_shows_the_first_field_and_stays_bound)
{
    const std::unique_ptr<TOrviValueColor> color = Ranges(0);
    // The value colour is bound to a field of tableDefine2, but the view below is opened on
    // tableDefine1, whose list cannot contain that field.
    color->BindField(TableDefine("tableDefine2"), Field("tableDefine2", "收款金额"));

    Init(*color);

    EXPECT_EQ(View.cbbBindField->currentIndex(), 1);
    EXPECT_EQ(View.cbbBindField->currentText(), QStringLiteral("商品"));
    // The combo box shows 商品, the first entry after the current series, yet the binding is
    // untouched until the user picks something.
    EXPECT_EQ(View.OperateValueColor().Field(), Field("tableDefine2", "收款金额"));

    ChooseField("数量");

    // An explicit choice replaces both the field and its data source, so the two keep belonging to
    // the same table.
    EXPECT_EQ(View.OperateValueColor().Field(), Field("tableDefine1", "数量"));
    EXPECT_EQ(View.OperateValueColor().DataSource(), TableDefine("tableDefine1"));
}
