/*
 * Drives the parameter grid the way a designer would, through cells, buttons and the cell button,
 * and checks that the parameter list, the grid rows and the reported events stay in step. A test
 * fills Params, hands it to the view with InitParamView, acts on the grid and then reads back
 * Params, the cells, Renames, Changes or the recorded dialogs. Grid row 0 is the heading, so the
 * parameter at index i sits in row i + 1. Columns 1 to 6 hold name, caption, field type,
 * must-fill, default value and data interface.
 */
#include "FieldParamView.h"

#include "GxCell.h"
#include "GxCheckBoxCell.h"
#include "GxCustomDataGrid.h"
#include "GxGridStyle.h"
#include "OrviDataSrcDefineCreator.h"
#include "OrviFieldParam.h"
#include "OrviMessageLayer.h"
#include "OrviQueryFuncDataSrc.h"
#include "TableMapFieldPagesKit.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>

namespace fieldparamviewtest {

// A parameter view over a list of the test's, embedded in a host widget,
// on a page of the local server whose catalogue captions the data
// interface column; questions are recorded and answered Yes.
class TFieldParamViewTest : public servicestest::TServicesFixture
{
protected:
    void SetUp() override
    {
        TServicesFixture::SetUp();
        // Each modal form is logged as "title|text" and answered without being displayed. A form
        // that is not a message form leaves the text after the bar empty.
        SetShowModalForm([this](QDialog &AForm) {
            const auto *message = dynamic_cast<TMessageForm *>(&AForm);
            FShown << AForm.windowTitle() + u'|' + (message ? message->Message()->text() : QString());
            return int(mrYes);
        });
        View = new TFieldParamView(&Host);
        View->OnParamNameChanged = [this](const QString &ANew, const QString &AOld) { Renames << ANew + u'|' + AOld; };
        View->OnChanged = [this] { ++Changes; };
    }
    void TearDown() override
    {
        // The maker is static and the picker test's maker captures that test's locals by
        // reference, so it is cleared before another test could call it.
        TOrviDataSpecHelper::SetSelectViewMaker({});
        TServicesFixture::TearDown();
    }

    // Only the list changes here; the grid shows the parameter after the next InitParamView. The
    // returned reference lets a test set further properties before that.
    TOrviFieldParam &AddParam(const QString &AName, const QString &ACaption = QString())
    {
        auto param = std::make_unique<TOrviFieldParam>();
        param->SetName(AName);
        param->SetCaption(ACaption);
        return *Params.Add(std::move(param));
    }
    // Appends to whatever Params already holds, then fills the grid. An empty list of names gives
    // a grid with no parameter rows.
    void Show(const QStringList &ANames)
    {
        for (const QString &name : ANames)
            AddParam(name);
        View->InitParamView(&Params);
    }
    TVornDataGrid &Grid() const { return *View->gridParam; }
    QString Cell(int ACol, int ARow) const { return Grid().GetCells(ACol, ARow).GetAsString(); }
    // What the designer types into a cell (the grid reports the new value).
    void Type(int ACol, int ARow, const QString &AText) const { Grid().GetCells(ACol, ARow).SetAsString(AText); }
    // The row is made current first because the buttons act on the current row and take no row of
    // their own.
    void ClickAt(QToolButton *AButton, int ARow) const
    {
        Grid().ChangeCurrent(QPoint(1, ARow), true, true);
        AButton->click();
    }
    QStringList Names() const
    {
        QStringList names;
        for (const TOrviFieldParam *param : Params)
            names << param->Name();
        return names;
    }
    QStringList RowNames() const
    {
        QStringList names;
        for (int row = 1; row < Grid().RowCount(); ++row)
            names << Cell(1, row);
        return names;
    }
    static std::unique_ptr<TOrviQueryFuncDataSrc> GlobalSpec(const QString &AName)
    {
        std::unique_ptr<TOrviQueryFuncDataSrc> source = TOrviDataSrcDefineCreator::CreateQueryFuncDataSrc(lrtDropList, true);
        source->SetTemplateID(QStringLiteral("0"));
        source->DataSpecName = AName;
        return source;
    }

    QWidget Host;
    TOrviFieldParamManager Params;
    TFieldParamView *View = nullptr;
    QStringList Renames;
    int Changes = 0;
};

TEST_F(TFieldParamViewTest, rows_show_the_parameters_with_the_picker_column_hidden)
{
    TOrviFieldParam &param = AddParam(QStringLiteral("amount"), QStringLiteral("金额"));
    param.SetFieldType(lftFloat);
    param.MustFill = true;
    param.DefValue = QStringLiteral(" 10");

    View->InitParamView(&Params);

    ASSERT_EQ(Grid().RowCount(), 2);
    EXPECT_EQ(Cell(1, 1), QStringLiteral("amount"));
    EXPECT_EQ(Cell(2, 1), QStringLiteral("金额"));
    EXPECT_EQ(Cell(3, 1), QStringLiteral("小数"));
    EXPECT_TRUE(Grid().GetCheckBoxCells(4, 1).Checked());
    // The leading blank must survive: a default value is shown as stored, not trimmed.
    EXPECT_EQ(Cell(5, 1), QStringLiteral(" 10"));
    EXPECT_FALSE(Grid().GetColVisible(6));
    EXPECT_EQ(Grid().Columns(3).ColName, QStringLiteral("fieldType"));
}

TEST_F(TFieldParamViewTest, edited_cells_go_into_the_parameter_and_each_edit_reports_a_change)
{
    Show({QStringLiteral("p")});

    // The caption is typed with blanks round it and stored as 客户, while the default value typed in
    // column 5 keeps its blanks. Four edits, one of them through the check box, give four change
    // reports.
    Type(2, 1, QStringLiteral(" 客户 "));
    Type(3, 1, QStringLiteral("日期"));
    Grid().GetCheckBoxCells(4, 1).SetChecked(true);
    Type(5, 1, QStringLiteral(" a "));

    const TOrviFieldParam &param = *Params.First();
    EXPECT_EQ(param.Caption(), QStringLiteral("客户"));
    EXPECT_EQ(param.FieldType(), lftDate);
    EXPECT_TRUE(param.MustFill);
    EXPECT_EQ(param.DefValue, QStringLiteral(" a "));
    EXPECT_EQ(Changes, 4);
}

TEST_F(TFieldParamViewTest, a_name_is_stored_cleaned_and_renaming_reports_new_and_old_names)
{
    Show({QStringLiteral("p")});

    // The outer blanks and the hyphen are dropped, so " q-1 " is stored as q1. The cell is
    // rewritten to match, and the rename report carries the cleaned name, not the typed text.
    Type(1, 1, QStringLiteral(" q-1 "));

    EXPECT_EQ(Params.First()->Name(), QStringLiteral("q1"));
    EXPECT_EQ(Cell(1, 1), QStringLiteral("q1"));
    EXPECT_EQ(Renames, QStringList{QStringLiteral("q1|p")});
}

TEST_F(TFieldParamViewTest, naming_a_new_parameter_reports_no_rename)
{
    Show({});
    View->btnAdd->click();
    EXPECT_EQ(Changes, 0) << "adding is no change of its own";

    // The added parameter has no earlier name that anything could refer to, so its first name
    // counts as a change but not as a rename.
    Type(1, 1, QStringLiteral("q"));

    EXPECT_EQ(Names(), QStringList{QStringLiteral("q")});
    EXPECT_TRUE(Renames.isEmpty());
    EXPECT_EQ(Changes, 1);
}

TEST_F(TFieldParamViewTest, the_check_refuses_names_and_shown_captions_with_the_earlier_row_first)
{
    struct TCase
    {
        QStringList Names;
        QStringList Captions;
        bool CaptionsShown;
        // An empty hint marks a case that must pass.
        QString Hint;
        // Column, then row, of the cell that must be current after a refusal.
        QPoint Cell;
    };
    // Names and captions are compared without regard to case: Amount clashes with amount, and x
    // with X. The hint names the earlier row first, but the current cell goes to the later one, so
    // x, y, X ends at column 2, row 3. The last case passes with blank captions because their
    // column is hidden.
    const TCase cases[] = {
        {{"Amount", "amount"}, {"a", "b"}, false, QStringLiteral("第1行与第2行, 参数名重复!"), {1, 2}},
        {{"a", ""}, {"a", "b"}, false, QStringLiteral("第2行, 参数名为空值!"), {1, 2}},
        {{"a", "b"}, {"", "x"}, true, QStringLiteral("第1行, 参数显示名为空值!"), {2, 1}},
        {{"a", "b", "c"}, {"x", "y", "X"}, true, QStringLiteral("第1行与第3行, 参数显示名重复!"), {2, 3}},
        {{"a", "b"}, {"", ""}, false, QString(), {}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Hint.toStdString());
        // All cases share one view, so the list and the recorded dialogs are emptied first, and
        // the view is initialised again to match the new list.
        Params.Clear();
        FShown.clear();
        for (int i = 0; i < c.Names.size(); ++i)
            AddParam(c.Names[i], c.Captions[i]);
        View->InitParamView(&Params);
        View->VisibleCaptionCol(c.CaptionsShown);
        int errors = 0;
        View->OnCheckParamError = [&errors] { ++errors; };

        const bool passed = View->CheckParamInfo();

        EXPECT_EQ(passed, c.Hint.isEmpty());
        if (passed) {
            EXPECT_TRUE(FShown.isEmpty());
            continue;
        }
        EXPECT_EQ(errors, 1);
        EXPECT_EQ(FShown, QStringList{QStringLiteral("提示|") + c.Hint});
        EXPECT_EQ(QPoint(Grid().CurCol(), Grid().CurRow()), c.Cell);
    }
}

TEST_F(TFieldParamViewTest, without_an_error_handler_the_check_fails_silently)
{
    // The same clash as the first case above, but with no OnCheckParamError set: the result is
    // still false, yet no message appears.
    Show({QStringLiteral("Amount"), QStringLiteral("amount")});

    EXPECT_FALSE(View->CheckParamInfo());

    EXPECT_TRUE(FShown.isEmpty());
}

TEST_F(TFieldParamViewTest, moves_stop_at_either_end_and_move_the_parameter_with_its_row)
{
    Show({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});

    ClickAt(View->btnParamUp, 1);
    ClickAt(View->btnParamDown, 3);
    EXPECT_EQ(Names(), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(Changes, 0);

    // Moving row 1 down turns a, b, c into b, a, c, and the current row follows the moved
    // parameter to row 2.
    ClickAt(View->btnParamDown, 1);

    EXPECT_EQ(Names(), (QStringList{"b", "a", "c"}));
    EXPECT_EQ(RowNames(), Names());
    EXPECT_EQ(Grid().CurRow(), 2);
    EXPECT_EQ(Changes, 1);
    // Had only the cell texts been swapped, this edit would rename b instead of a.
    Type(1, 2, QStringLiteral("z"));
    EXPECT_EQ(Names(), (QStringList{"b", "z", "c"})) << "the row's parameter moved with it";
}

TEST_F(TFieldParamViewTest, a_single_parameter_never_moves)
{
    // The only row is both first and last, so neither direction has anywhere to go.
    Show({QStringLiteral("a")});

    ClickAt(View->btnParamUp, 1);
    ClickAt(View->btnParamDown, 1);

    EXPECT_EQ(Changes, 0);
}

TEST_F(TFieldParamViewTest, deleting_asks_and_removes_the_selected_parameters_with_their_rows)
{
    Show({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});

    // Row 3 is the last one. Once it is gone the current row has to fall back to 2, the new last
    // row.
    ClickAt(View->btnDel, 3);

    EXPECT_EQ(FShown, QStringList{QStringLiteral("询问|是否删除参数")});
    EXPECT_EQ(Names(), (QStringList{"a", "b"}));
    EXPECT_EQ(RowNames(), Names());
    EXPECT_EQ(Grid().CurRow(), 2) << "the last row when the current one is gone";
    EXPECT_EQ(Changes, 1);
}

TEST_F(TFieldParamViewTest, the_catalogue_captions_the_data_interface_column_and_marks_one_it_lacks)
{
    AddParam(QStringLiteral("pay")).DataSpecMap().SetDataSrc(GlobalSpec(QStringLiteral("func_singlelist1")));
    AddParam(QStringLiteral("gone")).DataSpecMap().SetDataSrc(GlobalSpec(QStringLiteral("func_gone")));
    // The service is given before the rows are filled, so that the captions can be looked up while
    // filling.
    View->InitBizPageService(FBizPageService);

    View->InitParamView(&Params);

    EXPECT_EQ(Cell(6, 1), QStringLiteral("付款方式"));
    EXPECT_NE(Grid().GetRowObject(1).Style().BgColor(), 0x0000FFu);
    EXPECT_TRUE(Cell(6, 2).startsWith(QStringLiteral("[Error]"))) << Cell(6, 2).toStdString();
    EXPECT_TRUE(Cell(6, 2).contains(QStringLiteral("func_gone")));
    EXPECT_EQ(Grid().GetRowObject(2).Style().BgColor(), 0x0000FFu);
}

TEST_F(TFieldParamViewTest, the_picker_sets_or_clears_the_current_parameters_data_interface)
{
    QStringList log;
    tablemapfieldpagestest::TPickingSelectView *picker = nullptr;
    // The view takes ownership of what the maker returns; picker only observes it, so that the
    // test can set Pick later.
    TOrviDataSpecHelper::SetSelectViewMaker([&] {
        auto view = std::make_unique<tablemapfieldpagestest::TPickingSelectView>(log);
        picker = view.get();
        return view;
    });
    View->InitBizPageService(FBizPageService);
    View->VisibleDataSpecCol(true);
    Show({QStringLiteral("a"), QStringLiteral("b")});
    const auto chosen = spNew<TOrviTemplateFuncInfo>(QStringLiteral("0"), QString(), QStringLiteral("func_singlelist1"),
                                                     QString(), QStringLiteral("付款方式"), lrtDropList);
    const auto none = spNew<TOrviTemplateFuncInfo>(QString(), QString(), QString(), QString(), QString(), lrtDropList);
    // This first click has nothing to pick and serves to get the picker made. Later clicks reuse
    // the same instance, which is why setting Pick on it works.
    Grid().ChangeCurrent(QPoint(6, 2), true, true);
    Grid().OnCellButtonClick(&Grid(), 6, 2);
    ASSERT_TRUE(picker);

    picker->Pick = chosen.get();
    Grid().OnCellButtonClick(&Grid(), 6, 2);

    const TOrviQueryFuncDataSrc *source = Params.Items(1)->DataSpecMap().DataSrc();
    ASSERT_TRUE(source);
    EXPECT_EQ(source->DataSpecName, QStringLiteral("func_singlelist1"));
    EXPECT_EQ(Cell(6, 2), QStringLiteral("付款方式"));
    // The log shows what the picker was opened with: nothing on this click, and func_singlelist1
    // on the next, so the current choice is passed in each time.
    EXPECT_EQ(log.last(), QStringLiteral("execute:none"));

    picker->Pick = none.get();
    Grid().OnCellButtonClick(&Grid(), 6, 2);

    EXPECT_EQ(Params.Items(1)->DataSpecMap().DataSrc(), nullptr);
    EXPECT_EQ(Cell(6, 2), QString());
    EXPECT_EQ(log.last(), QStringLiteral("execute:func_singlelist1"));
    // The parameter in row 1 stays untouched, and choosing or clearing a data interface does not
    // raise OnChanged.
    EXPECT_EQ(Params.Items(0)->DataSpecMap().DataSrc(), nullptr);
    EXPECT_EQ(Changes, 0);
}

} // namespace fieldparamviewtest
