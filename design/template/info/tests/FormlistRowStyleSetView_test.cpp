/*
 * Exercises a grid editor for conditional row styles, from loading through to what a save leaves
 * in the style manager. The fixture hands the view an expression dialog and a manager, then the
 * tests drive it through cells, button handlers and scripted dialog answers. Row 0 of the grid is
 * the header, so style 0 sits in row 1, and an empty row for the next entry follows the styles.
 * Styles and the self template have to be in place before Open, and dialog answers have to be
 * queued before the click that uses them.
 */
#include "FormlistRowStyleSetView.h"

#include "ExpressView.h"
#include "GxCell.h"
#include "GxCheckBoxCell.h"
#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"
#include "GxGridStyle.h"
#include "OrviConditionRowStyle.h"
#include "OrviSystemTemplate.h"
#include "TemplateInfoTestKit.h"
#include "../../../../model/services/tests/TemplateFixture.h"

#include <CommonDialogs.h>

#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace {

class RowStyleSetViewTest : public ::testing::Test
{
protected:
    void Open() { View.InitView(&Express, &Styles); }
    // The manager takes ownership and the returned reference points at its item, so a test can set
    // further fields before Open. After a Save the tests fetch the item from the manager again
    // instead of relying on this reference.
    TOrviConditionRowStyleItem &AddStyle(const QString &AFormula, const QString &AExpression)
    {
        auto item = std::make_unique<TOrviConditionRowStyleItem>();
        item->RowFormula = AFormula;
        item->Expression = AExpression;
        return *Styles.Add(std::move(item));
    }
    TVornDataGrid &Grid() const { return *View.gridFormListColor; }
    int Col(const char *AName) const { return Grid().ColumnByName(QString::fromLatin1(AName)).ColIndex(); }
    TGxCell &Cell(const char *AColumn, int ARow) const { return Grid().GetCells(Col(AColumn), ARow); }
    bool Applied(int ARow) const { return Grid().GetCheckBoxCells(Col("applyRowColor"), ARow).Checked(); }
    // The expression editor answers OK with AText.
    void AnswerExpression(const QString &AText)
    {
        // AText is captured by value because the handler runs after this helper has returned. The
        // text goes straight into the memo of the shared Express object, and the returned 1
        // becomes the dialog's result.
        Driver.OnDialog = [this, AText](QDialog &) {
            Express.mmoExpression->setPlainText(AText);
            return 1;
        };
    }

    templateinfotest::TModalDriver Driver;
    TExpressView Express;
    TOrviConditionRowStyleManager Styles;
    // Declared after Express and Styles, so it is destroyed before the two objects whose addresses
    // InitView received.
    TFormlistRowStyleSetView View;
    int Changes = 0;
};

} // namespace

TEST_F(RowStyleSetViewTest, an_empty_list_shows_one_row_with_the_row_colour_applied_in_expression_mode)
{
    Open();

    // Two rows are the header plus one blank row for typing.
    EXPECT_EQ(Grid().RowCount(), 2);
    EXPECT_TRUE(Applied(1));
    EXPECT_EQ(Grid().Columns(Col("express")).Title(), QStringLiteral("条件表达式"));
    EXPECT_TRUE(View.btnConvert->isHidden());
    EXPECT_FALSE(Grid().GetColVisible(Col("applyFontColor")));
}

TEST_F(RowStyleSetViewTest, converting_formulas_prefixes_each_field_caption_once_and_saves_expressions_only)
{
    auto templ = servicestest::SalesOrderTemplate();
    // The caption 金额 is also the beginning of 金额合计, which makes the formula a test of
    // whole-caption matching. Replacing 金额 on its own inside the longer caption would put a second
    // prefix into the first condition.
    TOrviSystemTemplate::AddDataTextField(templ->GetMasterTableMap(), QStringLiteral("f9"), QStringLiteral("金额"));
    Express.SetSelfTemplate(templ.get());
    AddStyle(QStringLiteral(" 金额合计>100 and 客户='A' and 金额<5 "), QString());
    Open();
    ASSERT_FALSE(View.btnConvert->isHidden());
    EXPECT_EQ(Grid().Columns(Col("express")).Title(), QStringLiteral("公式"));
    Driver.Answers = {mrYes};

    View.btnConvert->click();
    // The conversion works on the grid; Save carries it to the manager, trimming the outer blanks
    // and leaving RowFormula empty.
    View.Save();

    EXPECT_EQ(Driver.Messages, QStringList{QStringLiteral("询问|正准备转换为表单表达式,转化完成后请注意检查!")});
    EXPECT_TRUE(View.btnConvert->isHidden());
    EXPECT_EQ(Grid().Columns(Col("express")).Title(), QStringLiteral("条件表达式"));
    ASSERT_EQ(Styles.Count(), 1);
    EXPECT_EQ(Styles.Items(0)->Expression, QStringLiteral("本表单.金额合计>100 and 本表单.客户='A' and 本表单.金额<5"));
    EXPECT_TRUE(Styles.Items(0)->RowFormula.isEmpty());
}

TEST_F(RowStyleSetViewTest, converting_needs_a_self_template_and_the_designers_yes)
{
    AddStyle(QStringLiteral("金额合计>1"), QString());
    Open();

    // No self template was set, so the click ends before the question is asked: the message list
    // stays empty and the formula is untouched.
    View.btnConvert->click();

    EXPECT_TRUE(Driver.Messages.isEmpty());
    EXPECT_TRUE(View.IsFormulaMode());
}

TEST_F(RowStyleSetViewTest, saving_drops_empty_conditions_and_keeps_an_unapplied_background)
{
    TOrviConditionRowStyleItem &kept = AddStyle(QString(), QStringLiteral("本表单.金额合计>1"));
    // The background is switched off but still has a colour. Saving must keep both facts, so that
    // ticking the box later brings the old colour back.
    kept.IsApplyBgColor = false;
    kept.BgColor = 0x00FF00;
    kept.FontColor = 0x0000FF;
    AddStyle(QString(), QStringLiteral("x"));
    Open();
    // Row 2 holds the second style. Blanks count as an empty condition, so Save writes one style
    // where two were loaded.
    Cell("express", 2).SetText(QStringLiteral("  "));

    View.Save();

    ASSERT_EQ(Styles.Count(), 1);
    const TOrviConditionRowStyleItem &saved = *Styles.Items(0);
    EXPECT_EQ(saved.Expression, QStringLiteral("本表单.金额合计>1"));
    EXPECT_FALSE(saved.IsApplyBgColor);
    EXPECT_EQ(saved.BgColor, 0x00FF00u);
    EXPECT_EQ(saved.FontColor, 0x0000FFu);
}

TEST_F(RowStyleSetViewTest, a_chosen_colour_reads_as_rgb_ticks_its_box_and_colours_the_preview)
{
    Open();
    View.FOnChanged = [this] { ++Changes; };
    plat::TDialogScript dialogs;
    dialogs.AnswerColor(QColor(255, 0, 0));

    // The grid's handler is called directly with column and row, which opens the colour dialog
    // scripted above.
    Grid().OnCellButtonClick(&Grid(), Col("rowColor"), 1);

    EXPECT_EQ(Cell("rowColor", 1).GetText(), QStringLiteral("(255,0,0)"));
    // Colour numbers keep red in the low byte: QColor(255,0,0) is shown as "(255,0,0)" but stored
    // as 0x0000FF.
    EXPECT_EQ(Cell("rowColor", 1).GetStyle().FontColor(), 0x0000FFu);
    EXPECT_TRUE(Applied(1));
    EXPECT_EQ(Cell("express", 1).GetStyle().BgColor(), 0x0000FFu);
    EXPECT_GE(Changes, 1);
}

TEST_F(RowStyleSetViewTest, an_expression_fills_empty_colours_and_typing_in_the_last_row_adds_a_row)
{
    Open();
    AnswerExpression(QStringLiteral("本表单.客户='A'"));

    Grid().OnCellButtonClick(&Grid(), Col("express"), 1);

    EXPECT_EQ(Cell("express", 1).GetText(), QStringLiteral("本表单.客户='A'"));
    // Colours not chosen yet are filled with white for the row and black for the font.
    EXPECT_EQ(Cell("rowColor", 1).GetText(), QStringLiteral("(255,255,255)"));
    EXPECT_EQ(Cell("fontColor", 1).GetText(), QStringLiteral("(0,0,0)"));
    // Row 1 was the last row, so filling it appends another: header, filled row and new blank row
    // make three, and the new row starts with its colour applied.
    EXPECT_EQ(Grid().RowCount(), 3);
    EXPECT_TRUE(Applied(2));
    EXPECT_EQ(Express.ExpressionType(), etClientValue);
}

TEST_F(RowStyleSetViewTest, rows_move_and_delete_but_the_empty_last_row_stays)
{
    AddStyle(QString(), QStringLiteral("a"));
    AddStyle(QString(), QStringLiteral("b"));
    Open();
    Grid().ChangeCurrent(QPoint(Col("express"), 1), false, true);

    View.findChild<QPushButton *>(QStringLiteral("btnMoveDown"))->click();
    EXPECT_EQ(Cell("express", 1).GetText(), QStringLiteral("b"));
    EXPECT_EQ(Cell("express", 2).GetText(), QStringLiteral("a"));
    // The selection followed "a" to row 2. It is now the last filled row, so a second move down
    // changes nothing.
    View.findChild<QPushButton *>(QStringLiteral("btnMoveDown"))->click();
    EXPECT_EQ(Cell("express", 2).GetText(), QStringLiteral("a"));

    Driver.Answers = {mrYes};
    View.findChild<QPushButton *>(QStringLiteral("btnDeleteRow"))->click();
    View.Save();

    EXPECT_EQ(Driver.Messages, QStringList{QStringLiteral("询问|是否删除选中行")});
    ASSERT_EQ(Styles.Count(), 1);
    EXPECT_EQ(Styles.Items(0)->Expression, QStringLiteral("b"));
    // Header, "b" and the empty last row remain. The empty row is shown in the grid but was not
    // saved as a style.
    EXPECT_EQ(Grid().RowCount(), 3);
    EXPECT_TRUE(Cell("express", 2).GetText().isEmpty());
}
