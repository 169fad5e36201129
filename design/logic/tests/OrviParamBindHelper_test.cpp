/*
 * Drives the helpers that keep a binding grid and a TOrviParamBindManager in step, by typing into
 * cells, ticking boxes and calling the grid's event handlers directly. The fixture's helper lays
 * out a row per parameter, and UpdateParamBindGrid then attaches saved bindings to those rows;
 * from there an edit in the expression column creates or removes a binding and raises OnChanged.
 * The plain helper, used at the end, takes its rows from the bindings themselves. In the fixture,
 * modal questions go to a hook that answers them, so no dialog waits for input.
 */
#include "OrviParamBindHelper.h"

#include "ExpressView.h"
#include "GxCell.h"
#include "GxCheckBoxCell.h"
#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"
#include "GxGridRowColumn.h"
#include "OrviFieldParam.h"
#include "OrviMessageLayer.h"
#include "OrviModalForm.h"
#include "OrviParamBindManager.h"

#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace paramhelpertest {

// A data interface with the parameters 客户 (caption 客户名称, must fill)
// and 日期, on a grid of the three binding columns.
class TOrviDataSpecParamBindHelperTest : public ::testing::Test
{
protected:
    // The order matters: Init looks the columns up by ColName and raises if one is missing, so
    // they are named first, and the parameters are added before InitParamBindGrid turns them into
    // rows.
    void SetUp() override
    {
        Grid.SetColCount(4);
        const std::pair<const char *, TGxCellType> columns[] = {
            {"name", cellDefault}, {"express", cellEllipsisBtn}, {"mustFill", cellCheckBox}};
        // Grid columns count from 1 here while the array counts from 0, so "name" at index 0
        // becomes column 1. Column 0 gets no name.
        for (int col = 1; col <= 3; ++col) {
            Grid.Columns(col).ColName = QString::fromLatin1(columns[col - 1].first);
            Grid.Columns(col).SetCellType(columns[col - 1].second);
        }
        AddParam(QStringLiteral("customer"), QStringLiteral("客户名称"), true);
        AddParam(QStringLiteral("day"), QStringLiteral("日期"), false);
        Helper.Init(Grid);
        Helper.InitParamBindGrid(&Params);
        Helper.OnChanged = [this](TOrviParamBindManager &) { ++Changes; };
        Helper.OnLoadParamBindError = [this](const TOrviParamBind &ABind) { Dropped << ABind.Param; };
        SetShowModalForm([this](QDialog &AForm) {
            Shown << AForm.windowTitle();
            return Answer;
        });
    }
    // The hook is installed through a free function and its lambda holds this fixture or locals of
    // a test, so it has to be emptied before they are used again by a later form.
    void TearDown() override { SetShowModalForm({}); }

    void AddParam(const QString &AName, const QString &ACaption, bool AMustFill)
    {
        // Params takes ownership; the raw pointer it returns is used only to fill the parameter
        // in.
        TOrviFieldParam *param = Params.Add(std::make_unique<TOrviFieldParam>());
        param->SetName(AName);
        param->SetCaption(ACaption);
        param->MustFill = AMustFill;
    }
    // What a designer types into a cell.
    void Type(int ARow, const QString &AText) { Grid.GetCells(2, ARow).SetText(AText); }
    // A row carries its binding in the Data of its row object; null means the row is unbound.
    TOrviParamBind *Bound(int ARow) { return static_cast<TOrviParamBind *>(Grid.GetRowObject(ARow).Data); }
    TColor ColorOf(int ARow)
    {
        // The handler receives the colour by reference. Starting from white makes an unbound row
        // recognisable, as 0xFFFFFF comes back for it.
        TColor color = 0xFFFFFF;
        Grid.OnCellGetColor(&Grid, QPoint(2, ARow), color);
        return color;
    }

    // Members are destroyed in reverse order, so Helper goes before the bindings, parameters and
    // grid it was given.
    TVornDataGrid Grid;
    TOrviFieldParamManager Params;
    TOrviParamBindManager Binds;
    TOrviDataSpecParamBindHelper Helper;
    QStringList Dropped;
    QStringList Shown;
    // What the hook returns for a modal form; a test sets mrNo to decline.
    int Answer = mrYes;
    int Changes = 0;
};

TEST_F(TOrviDataSpecParamBindHelperTest, a_row_per_parameter_with_its_name_and_must_fill_flag)
{
    // One header row plus two parameters makes 3, so parameter rows start at 1.
    ASSERT_EQ(Grid.RowCount(), 3);

    EXPECT_EQ(Grid.GetCells(1, 1).GetText(), QStringLiteral("customer"));
    EXPECT_TRUE(Grid.GetCheckBoxCells(3, 1).Checked());
    EXPECT_EQ(Grid.GetCells(1, 2).GetText(), QStringLiteral("day"));
    EXPECT_FALSE(Grid.GetCheckBoxCells(3, 2).Checked());
    EXPECT_EQ(Bound(1), nullptr);
}

TEST_F(TOrviDataSpecParamBindHelperTest, typing_an_expression_binds_the_row_and_clearing_it_unbinds)
{
    Helper.UpdateParamBindGrid(&Binds);

    Type(1, QStringLiteral("本表单.客户"));

    ASSERT_EQ(Binds.Count(), 1);
    EXPECT_EQ(Binds.Items(0)->Param, QStringLiteral("customer"));
    EXPECT_EQ(Binds.Items(0)->Value, QStringLiteral("本表单.客户"));
    // The flag was not typed: it comes from the check box, which the parameter's own MustFill had
    // ticked.
    EXPECT_TRUE(Binds.Items(0)->MustFill);
    EXPECT_EQ(Bound(1), Binds.Items(0));
    EXPECT_EQ(ColorOf(1), 16772846U);

    // Empty text is how a row is unbound: the binding leaves the manager and the row's Data
    // returns to null.
    Type(1, QString());

    EXPECT_EQ(Binds.Count(), 0);
    EXPECT_EQ(Bound(1), nullptr);
    EXPECT_EQ(ColorOf(1), 0xFFFFFFU);
    // One change for binding and one for unbinding.
    EXPECT_EQ(Changes, 2);
}

TEST_F(TOrviDataSpecParamBindHelperTest, must_fill_on_an_unbound_row_changes_nothing)
{
    Helper.UpdateParamBindGrid(&Binds);

    // The row has no binding yet, so the tick has nowhere to go but the cell.
    Grid.GetCheckBoxCells(3, 2).SetChecked(true);

    EXPECT_EQ(Binds.Count(), 0);
    EXPECT_EQ(Changes, 0);
    Type(2, QStringLiteral("today()"));
    // Now that row 2 is bound, the same box writes through to the binding.
    Grid.GetCheckBoxCells(3, 2).SetChecked(false);
    EXPECT_FALSE(Binds.Items(0)->MustFill);
}

TEST_F(TOrviDataSpecParamBindHelperTest, saved_bindings_find_rows_by_name_or_caption_and_the_earlier_wins)
{
    // This one names the parameter by caption and the next by name, so both resolve to row 1 and
    // compete for it.
    Binds.AddParamBind(QStringLiteral("客户名称"), QStringLiteral("first"), false);
    Binds.AddParamBind(QStringLiteral("customer"), QStringLiteral("second"), true);
    Binds.AddParamBind(QStringLiteral("gone"), QStringLiteral("x"), false);
    TOrviParamBind *first = Binds.Items(0);

    Helper.UpdateParamBindGrid(&Binds);

    EXPECT_EQ(Bound(1), first);
    EXPECT_EQ(Grid.GetCells(2, 1).GetText(), QStringLiteral("first"));
    // The saved binding decides the box: its false replaces the true that came from the parameter.
    EXPECT_FALSE(Grid.GetCheckBoxCells(3, 1).Checked());
    EXPECT_EQ(Bound(2), nullptr);
    EXPECT_EQ(Dropped, QStringList{QStringLiteral("gone")});
    // Three bindings went in and two remain. Just "gone" is reported as an error; "second" is
    // neither reported nor shown.
    EXPECT_EQ(Binds.Count(), 2);
    EXPECT_EQ(Changes, 1);
}

TEST_F(TOrviDataSpecParamBindHelperTest, deleting_asks_first_and_no_keeps_everything)
{
    Binds.AddParamBind(QStringLiteral("customer"), QStringLiteral("a"), false);
    Binds.AddParamBind(QStringLiteral("day"), QStringLiteral("b"), false);
    Helper.UpdateParamBindGrid(&Binds);
    // Left 2, top 1, width 1, height 2: the expression column of rows 1 and 2.
    Grid.SelectRange(QRect(2, 1, 1, 2));
    Answer = mrNo;

    Helper.DelSelectRow();
    EXPECT_EQ(Binds.Count(), 2);
    Answer = mrYes;
    Helper.DelSelectRow();

    // Two calls gave two questions, so both selected rows are covered by one question per call.
    EXPECT_EQ(Shown, QStringList(2, QStringLiteral("询问")));
    EXPECT_EQ(Binds.Count(), 0);
    EXPECT_EQ(Grid.GetCells(2, 1).GetText(), QString());
    // The rows belong to the parameters, so deleting removes the bindings and empties the cells
    // but keeps the rows.
    EXPECT_EQ(Grid.RowCount(), 3);
}

TEST_F(TOrviDataSpecParamBindHelperTest, the_expression_editor_walks_the_rows_and_binds_what_it_writes)
{
    Helper.UpdateParamBindGrid(&Binds);
    TExpressView view;
    // The helper asks for the editor through this callback; the view stays owned by the test.
    Helper.OnGetParamExpressionView = [&view] { return &view; };
    QString caption;
    // Takes the place of the fixture's hook and plays the user: it enters a text, presses OK and
    // hands back the result the view then holds, which is how the helper learns the edit was
    // accepted.
    SetShowModalForm([&](QDialog &AForm) {
        caption = AForm.windowTitle();
        view.mmoExpression->setPlainText(QStringLiteral("本表单.日期"));
        view.btnOK->click();
        return view.GetModalResult();
    });

    Grid.OnCellButtonClick(&Grid, 2, 2);

    // The title is built from the parameter's name, day, and not from its caption 日期.
    EXPECT_EQ(caption, QStringLiteral("[day]表达式"));
    ASSERT_EQ(Binds.Count(), 1);
    EXPECT_EQ(Binds.Items(0)->Param, QStringLiteral("day"));
    EXPECT_EQ(Bound(2), Binds.Items(0));
    EXPECT_EQ(Grid.CurRow(), 2);
}

TEST_F(TOrviDataSpecParamBindHelperTest, without_an_expression_editor_the_button_does_nothing)
{
    Helper.UpdateParamBindGrid(&Binds);

    // OnGetParamExpressionView was left unset, so the click finds no editor to open, and the hook
    // records no form.
    Grid.OnCellButtonClick(&Grid, 2, 1);

    EXPECT_EQ(Binds.Count(), 0);
    EXPECT_EQ(Shown, QStringList());
}

TEST(TOrviParamBindHelper, free_rows_show_the_bindings_and_a_new_row_gets_one)
{
    TVornDataGrid grid;
    grid.SetColCount(4);
    const char *names[] = {"name", "express", "mustFill"};
    for (int col = 1; col <= 3; ++col)
        grid.Columns(col).ColName = QString::fromLatin1(names[col - 1]);
    grid.Columns(3).SetCellType(cellCheckBox);
    TOrviParamBindManager binds;
    binds.AddParamBind(QStringLiteral("a"), QStringLiteral("1"), true);
    TOrviParamBindHelper helper;
    helper.Init(grid);
    int changes = 0;
    helper.OnChanged = [&changes](TOrviParamBindManager &) { ++changes; };

    // There is no parameter list here, so each row stands for a binding: header, saved "a" and the
    // appended row give the 3 rows counted below.
    helper.UpdateParamBindGrid(&binds);
    helper.AppendRow();
    grid.GetCells(1, 2).SetText(QStringLiteral("b"));

    ASSERT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(grid.GetCells(2, 1).GetText(), QStringLiteral("1"));
    EXPECT_TRUE(grid.GetCheckBoxCells(3, 1).Checked());
    ASSERT_EQ(binds.Count(), 2);
    EXPECT_EQ(binds.Items(1)->Param, QStringLiteral("b"));
    EXPECT_EQ(changes, 2);
    // Unlike rows laid out from parameters, these go together with their bindings, leaving just
    // the header.
    helper.DeleteAll();
    EXPECT_EQ(grid.RowCount(), 1);
    EXPECT_EQ(binds.Count(), 0);
}

TEST(TOrviParamBindHelper, a_grid_without_a_binding_column_is_refused)
{
    TVornDataGrid grid;
    grid.SetColCount(3);
    grid.Columns(1).ColName = QStringLiteral("name");
    grid.Columns(2).ColName = QStringLiteral("express");
    TOrviParamBindHelper helper;

    // The name and express columns are present; the absent mustFill alone makes Init raise.
    EXPECT_ANY_THROW(helper.Init(grid));
}

} // namespace paramhelpertest
