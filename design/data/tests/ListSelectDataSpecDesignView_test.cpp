/*
 * Drives the list select designer through its own widgets against the local platform server, and
 * checks what it shows, refuses and posts. Open fetches the page as the server gives it, while
 * OpenSpec feeds in a JSON definition under the same address, so a save from either is read back
 * from func_list1. Messages gather in FShown as "title|text" and sent definitions are counted by
 * Posts, so both are emptied where earlier entries would blur a check. The last fixture adds an
 * installed formula editor, without which the formula page stays hidden.
 */
#include "ListSelectDataSpecDesignKit.h"

#include "ExpressView.h"
#include "FieldParamView.h"
#include "GxCheckBoxCell.h"
#include "GxCustomDataGrid.h"
#include "JoinOnDataSrcDefineView.h"
#include "OrviFieldMap.h"
#include "OrviJoinOnDataSrcDefine.h"
#include "OrviTableMap.h"
#include "SortTreeDefineView.h"
#include "FormulaEditorInstalled.h"
#include "GxTree.h"
#include "OrviVornGridNaviTreeView.h"

#include <QtWidgets/QTabBar>

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTreeWidget>

namespace listselectdesigntest {

using TView = TListSelectDataSpecDesignView;

class TListSelectDataSpecDesignViewTest : public TListSelectDesignKit
{
protected:
    // The texts go into the JSON unescaped, so they must not contain quotes or backslashes.
    // Several columns are joined by the caller with commas.
    static QString Column(const QString &ACaption, const QString &AExpression = QStringLiteral("客户档案.客户编号"))
    {
        return QStringLiteral(R"({"caption":"%1","exprCaption":"%2"})").arg(ACaption, AExpression);
    }
    // Row 0 is the header, so grid row n shows field n - 1 of the definition.
    static QString Cell(TView &AView, int ACol, int ARow)
    {
        return AView.gridField->GetCells(ACol, ARow).GetAsString();
    }
    static bool Checked(TView &AView, int ACol, int ARow)
    {
        return AView.gridField->GetCheckBoxCells(ACol, ARow).Checked();
    }
    // Asks the server on each call, so it gives what was last posted and not what the view holds
    // at the moment.
    plat::JsonPtr Saved() const { return FServer.Get(QStringLiteral("/app/dataspec/func_list1")); }
    // The posted definition's column list.
    std::vector<plat::JsonPtr> SavedFields() const { return Saved()->Get(QStringLiteral("fieldList"))->Elements(); }
};

TEST_F(TListSelectDataSpecDesignViewTest, the_global_list_select_opens_in_its_designer_from_its_page)
{
    const std::unique_ptr<TView> view = Open<TView>(QStringLiteral("/app/dataspec/func_list1"));

    ASSERT_TRUE(view);
    EXPECT_EQ(OpenErrorText(), "(opened)");
    EXPECT_EQ(view->windowTitle(), QStringLiteral("设计数据接口-列表选择"));
    EXPECT_EQ(view->edtCaption->text(), QStringLiteral("商品列表"));
    EXPECT_EQ(view->TemplateName(), QStringLiteral("t/0/列表选择"));
    // The header counts as a row, so 3 means two columns.
    EXPECT_EQ(view->gridField->RowCount(), 3);
    EXPECT_EQ(Cell(*view, TView::CaptionCol, 2), QStringLiteral("名称"));
    EXPECT_EQ(view->pgcContent->currentWidget(), view->tsField);
    EXPECT_FALSE(view->GetIsChanged());
    // isVisibleTo tells whether the button would show if the view did, so the answer does not
    // depend on the view being on screen.
    EXPECT_TRUE(view->btnTest->isVisibleTo(view.get()));
    // No formula editor is installed in this fixture. The fixture at the end installs one and
    // expects the same tab to be visible.
    EXPECT_FALSE(view->pgcMain->isTabVisible(view->pgcMain->indexOf(view->tsFormula)));
}

TEST_F(TListSelectDataSpecDesignViewTest, ok_on_the_page_posts_the_definition_once_and_the_server_keeps_it)
{
    const std::unique_ptr<TView> view = Open<TView>(QStringLiteral("/app/dataspec/func_list1"));
    ASSERT_TRUE(view);
    // Clears the requests made while opening, so that Posts counts only what the click sends.
    FServer.Reset();
    view->edtCaption->setText(QStringLiteral(" 商品 列表2 "));

    view->btnOK->click();

    EXPECT_EQ(Posts().size(), 1) << FShown.join(u';').toStdString();
    // Spaces are removed inside the caption as well as at its ends: " 商品 列表2 " is saved as
    // "商品列表2".
    EXPECT_EQ(Saved()->GetString(QStringLiteral("caption")), QStringLiteral("商品列表2"));
    EXPECT_EQ(Saved()->Get(QStringLiteral("srcTableList"))->AsJson(),
              QStringLiteral(R"({"version":3,"tableList":[{"table":"销售订单.订单明细"}]})"));
}

TEST_F(TListSelectDataSpecDesignViewTest, the_limit_box_takes_minus_one_and_up)
{
    const struct
    {
        const char *Text;
        // Null means that the text passes and no message may appear. An empty box passes too; a
        // number below -1 and a text that is no number have separate messages.
        const char *Hint;
    } cases[] = {{"", nullptr},
                 {"-1", nullptr},
                 {"0", nullptr},
                 {"20", nullptr},
                 {"-2", "请输入大于0的查询限制条数!"},
                 {"abc", "请输入正确的查询限制条数!"}};
    for (const auto &item : cases) {
        SCOPED_TRACE(item.Text);
        const std::unique_ptr<TView> view = OpenSpec(CustomerList(Column("a")));
        view->edtLimit->setText(QString::fromUtf8(item.Text));
        // Drops whatever opening the view may have shown, so the list holds only the messages of
        // CheckForm.
        FShown.clear();

        const bool passed = view->CheckForm();

        EXPECT_EQ(passed, !item.Hint);
        EXPECT_EQ(FShown, item.Hint ? QStringList{QStringLiteral("提示|") + QString::fromUtf8(item.Hint)} : QStringList{});
    }
}

TEST_F(TListSelectDataSpecDesignViewTest, the_column_checks_stop_at_the_first_fault_and_show_its_row)
{
    const struct
    {
        QString Fields;
        QString Hint;
        // The grid row the check must leave current, or -1 where there is no column to point at.
        // The row in the message counts the header as the first line, so 第3行 goes with grid row 2.
        int CurRow;
    } cases[] = {
        {QString(), QStringLiteral("提示|未有数据列项,请添加数据列项"), -1},
        {Column("a") + u',' + Column(""), QStringLiteral("提示|第3行,请输入列名!"), 2},
        {Column("") + u',' + Column("b"), QStringLiteral("提示|第2行,请输入列名!"), 1},
        {Column("a") + u',' + Column("b") + u',' + Column("A"), QStringLiteral("提示|存在相同的字段名[A],请检查!"), 3},
    };
    for (const auto &item : cases) {
        SCOPED_TRACE(item.Hint.toStdString());
        const std::unique_ptr<TView> view = OpenSpec(CustomerList(item.Fields));
        FShown.clear();

        EXPECT_FALSE(view->CheckForm());

        // Comparing the whole list also proves that no second message follows the first.
        EXPECT_EQ(FShown, QStringList{item.Hint});
        EXPECT_EQ(view->pgcContent->currentWidget(), view->tsField);
        if (item.CurRow > 0) {
            EXPECT_EQ(view->gridField->CurRow(), item.CurRow);
        }
    }
}

TEST_F(TListSelectDataSpecDesignViewTest, two_return_columns_are_refused)
{
    const std::unique_ptr<TView> view = OpenSpec(CustomerList(Column("a") + u',' + Column("b")));
    view->gridField->GetCheckBoxCells(TView::ReturnValueCol, 1).SetChecked(true);
    {
        // Checked in code, as a grid may: the other row keeps its box.
        const QSignalBlocker quiet(view->gridField);
        // With the handler gone and signals blocked, checking row 2 does not clear row 1. That is
        // the only way here to get two checked boxes, as the normal path clears the other one.
        view->gridField->OnCellValueChanged2 = {};
        view->gridField->GetCheckBoxCells(TView::ReturnValueCol, 2).SetChecked(true);
    }

    EXPECT_FALSE(view->CheckForm());

    // value(0) gives an empty string when nothing was shown, so the test then fails cleanly
    // instead of reading past the end.
    EXPECT_EQ(FShown.value(0), QStringLiteral("提示|只能有一个默认返回值!"));
}

TEST_F(TListSelectDataSpecDesignViewTest, a_data_source_without_tables_is_refused_and_adding_a_column_asks_for_one)
{
    const std::unique_ptr<TView> view = OpenSpec(QStringLiteral(R"({"type":3,"name":"n","caption":"c"})"));

    EXPECT_FALSE(view->CheckForm());

    // A single CheckForm brings both messages and ends on the data source page. The expression
    // view stays closed, since there is no table it could offer.
    EXPECT_EQ(FShown, (QStringList{QStringLiteral("提示|未添加数据源，请先添加"), QStringLiteral("提示|请选添加数据源!")}));
    EXPECT_EQ(FExpressViews, 0);
    EXPECT_EQ(view->pgcContent->currentWidget(), view->tsDataSrc);
}

TEST_F(TListSelectDataSpecDesignViewTest, the_window_size_is_raised_to_its_least_when_a_box_is_left_and_when_saved)
{
    const std::unique_ptr<TView> view = OpenSpec(CustomerList(Column("a")));
    view->edtWidth->setText(QStringLiteral("400"));
    view->edtHeight->setText(QStringLiteral("150"));

    // Setting the text in code does not emit editingFinished, so leaving the box is imitated here.
    // It raises the width from 400 to 590.
    Q_EMIT view->edtWidth->editingFinished();
    // The height is set again in case leaving the width box has corrected it too. It is then still
    // 150 when DoSave runs, and the 200 in the posted size comes from the save.
    view->edtHeight->setText(QStringLiteral("150"));
    ASSERT_TRUE(view->DoSave(false));

    EXPECT_EQ(view->edtWidth->text(), QStringLiteral("590"));
    EXPECT_EQ(Saved()->Get(QStringLiteral("viewSize"))->AsJson(), QStringLiteral(R"({"width":590,"height":200})"));
}

TEST_F(TListSelectDataSpecDesignViewTest, checking_one_return_column_clears_the_other)
{
    const std::unique_ptr<TView> view = OpenSpec(CustomerList(Column("a") + u',' + Column("b")));
    view->gridField->GetCheckBoxCells(TView::ReturnValueCol, 1).SetChecked(true);

    view->gridField->GetCheckBoxCells(TView::ReturnValueCol, 2).SetChecked(true);

    // The grid and the definition are checked separately, because the box in row 1 and
    // IsReturnValue of field 0 both have to be cleared.
    EXPECT_FALSE(Checked(*view, TView::ReturnValueCol, 1));
    EXPECT_FALSE(view->DataSpecDefine().FieldList().Items(0)->IsReturnValue);
    EXPECT_TRUE(view->DataSpecDefine().FieldList().Items(1)->IsReturnValue);
    EXPECT_TRUE(view->GetIsChanged());
}

TEST_F(TListSelectDataSpecDesignViewTest, without_a_return_column_the_first_column_is_saved_as_one)
{
    const std::unique_ptr<TView> view = OpenSpec(CustomerList(Column("a") + u',' + Column("b")));

    ASSERT_TRUE(view->DoSave(false));

    const std::vector<plat::JsonPtr> fields = SavedFields();
    ASSERT_EQ(fields.size(), 2);
    // Saving picks the first column itself when none is checked. The choice has to reach the
    // posted definition and also the grid, so that the view agrees with what was saved.
    EXPECT_TRUE(fields[0]->GetBoolean(QStringLiteral("isReturnValue")));
    EXPECT_FALSE(fields[1]->GetBoolean(QStringLiteral("isReturnValue")));
    EXPECT_TRUE(Checked(*view, TView::ReturnValueCol, 1));
    EXPECT_EQ(Saved()->Get(QStringLiteral("srcTableList"))->GetInteger(QStringLiteral("version")), 3);
}

TEST_F(TListSelectDataSpecDesignViewTest, the_app_view_counts_show_and_save_only_for_content)
{
    const std::unique_ptr<TView> view = OpenSpec(CustomerList(Column("a")));
    EXPECT_FALSE(view->edtRowCount->isVisibleTo(view.get()));
    EXPECT_TRUE(view->chkAppViewAutoGroupBy->isVisibleTo(view.get()));
    view->edtRowCount->setText(QStringLiteral("5"));
    ASSERT_TRUE(view->DoSave(false));
    // The 5 typed into the hidden box must not reach the server.
    EXPECT_FALSE(Saved()->Contains(QStringLiteral("appViewItemRowCount")));

    // Index 1 is the content style, the one for which the two counts show and are saved.
    view->cbbAppViewStyle->setCurrentIndex(1);
    view->edtRowCount->setText(QString());
    view->edtColCount->setText(QStringLiteral("4"));
    ASSERT_TRUE(view->DoSave(false));

    EXPECT_TRUE(view->edtRowCount->isVisibleTo(view.get()));
    // The row count was left empty and is saved as 3, while the column count keeps the 4 that was
    // typed.
    EXPECT_EQ(Saved()->GetInteger(QStringLiteral("appViewItemRowCount")), 3);
    EXPECT_EQ(Saved()->GetInteger(QStringLiteral("appViewItemColCount")), 4);
}

TEST_F(TListSelectDataSpecDesignViewTest, renaming_a_parameter_renames_it_in_the_filter)
{
    // One parameter name is the beginning of the other, so a plain text replacement of p by q
    // would also turn px into qx. The rename has to match whole names.
    const std::unique_ptr<TView> view = OpenSpec(CustomerList(
        Column("a"), QStringLiteral(R"(,"filter":"客户档案.客户编号 = 自定义参数.p and 自定义参数.px = 1",)"
                                    R"("paramList":[{"name":"p","caption":"p"},{"name":"px","caption":"px"}])")));
    // The parameter view is expected once the filter page has been visited, so the page is
    // switched before it is used.
    view->pgcContent->setCurrentWidget(view->tsFilter);
    ASSERT_TRUE(view->ParamView());

    view->ParamView()->gridParam->GetCells(1, 1).SetAsString(QStringLiteral("q"));

    EXPECT_EQ(view->DataSpecDefine().Filter, QStringLiteral("客户档案.客户编号 = 自定义参数.q and 自定义参数.px = 1"));
    EXPECT_EQ(view->mmoFilter->toPlainText(), view->DataSpecDefine().Filter);
}

TEST_F(TListSelectDataSpecDesignViewTest, an_owned_spec_without_data_source_gets_its_template_on_the_first_new_column)
{
    const std::unique_ptr<TView> view = OpenSpec(QStringLiteral(R"({"type":3,"name":"","caption":"c"})"), true);
    QStringList tables;
    // The handler runs inside AddField, while the expression view is open. It holds a reference to
    // the local list, so it must not run after this test ends.
    FOnExpressView = [&](TOrviListSelectDataSrcExpressionView &AView) {
        for (int i = 0; i < AView.ExpressView()->tvTableList->topLevelItemCount(); ++i)
            tables << AView.ExpressView()->tvTableList->topLevelItem(i)->text(0);
    };

    view->AddField();

    ASSERT_EQ(view->DataSpecDefine().DataSrcConfigEx().Count(), 1);
    EXPECT_EQ(view->DataSpecDefine().DataSrcConfigEx().Items(0)->TablePath, QStringLiteral("本模板"));
    // The handler already sees the template in the table list, so it was added to the data source
    // before the expression view opened.
    EXPECT_EQ(tables, QStringList{QStringLiteral("本模板")});
    EXPECT_TRUE(view->GetIsChanged());
    EXPECT_FALSE(view->btnTest->isVisibleTo(view.get())) << "an owned spec is never test-run";
}

TEST_F(TListSelectDataSpecDesignViewTest, moving_the_grid_selection_marks_the_dialog_changed)
{
    const std::unique_ptr<TView> view = OpenSpec(CustomerList(Column("a") + u',' + Column("b")));
    view->show();
    // Makes sure that opening and showing have not set the flag, so that only the move below can
    // do so. No cell value is edited.
    ASSERT_FALSE(view->GetIsChanged());

    view->gridField->ChangeCurrent(QPoint(1, 2), true, true);

    EXPECT_TRUE(view->GetIsChanged());
}

TEST_F(TListSelectDataSpecDesignViewTest, an_old_data_source_converts_when_shown_and_the_designer_opens_changed)
{
    const std::unique_ptr<TView> view = OpenSpec(QStringLiteral(
        R"({"type":3,"name":"n","caption":"c","srcTableList":{"version":2,"tableList":["客户档案"],"joinOnList":[]},)"
        R"("fieldList":[{"name":"f1","caption":"a","exprCaption":"客户档案.客户编号"}]})"));

    // Switching to the page brings the conversion. The old definition has no pairs, so there is
    // nothing in it that could be refused.
    view->pgcContent->setCurrentWidget(view->tsDataSrc);

    ASSERT_TRUE(view->DataSrcDefineView());
    EXPECT_EQ(view->DataSpecDefine().DataSrcConfigEx().Version(), 3);
    EXPECT_TRUE(view->GetIsChanged());
}

TEST_F(TListSelectDataSpecDesignViewTest, a_cancelled_conversion_of_an_old_data_source_warns_and_closes)
{
    // The second pair joins 客户档案 with itself, which the conversion refuses. No page is switched
    // here: opening alone already leads to the messages below.
    const std::unique_ptr<TView> view = OpenSpec(QStringLiteral(
        R"({"type":3,"name":"n","caption":"c","srcTableList":{"version":2,"tableList":["销售订单","客户档案"],)"
        R"("joinOnList":[{"table1":"销售订单","field1":"f2","table2":"客户档案","field2":"f2"},)"
        R"({"table1":"客户档案","field1":"f1","table2":"客户档案","field2":"f2"}]}})"));

    ASSERT_EQ(FShown.size(), 2) << FShown.join(u';').toStdString();
    EXPECT_EQ(FShown.last(), QStringLiteral("警告|加载数据源出错, 请尝试重新打开本视图!"));
    // After the failure no data source view is left, so code that uses it has to expect null.
    EXPECT_FALSE(view->DataSrcDefineView());
}

TEST_F(TListSelectDataSpecDesignViewTest, the_category_tree_page_makes_its_editor_once_over_the_columns)
{
    const std::unique_ptr<TView> view = OpenSpec(CustomerList(Column("a") + u',' + Column("b")));

    // The page is visited twice with another in between; a count of 1 below means that the second
    // visit reuses the editor of the first.
    view->pgcContent->setCurrentWidget(view->tsSortTree);
    view->pgcContent->setCurrentWidget(view->tsField);
    view->pgcContent->setCurrentWidget(view->tsSortTree);

    EXPECT_EQ(view->tsSortTree->findChildren<TSortTreeDefineView *>().size(), 1);
    EXPECT_TRUE(view->CheckForm()) << FShown.join(u';').toStdString();
}

} // namespace listselectdesigntest

namespace listselectdesigntest {

// Deriving takes over only the setup and the helpers; the tests of the base fixture do not run
// again here. As a member, the installed editor is made before SetUp, and so before any designer
// opens.
class TListSelectFormulaPageTest : public TListSelectDataSpecDesignViewTest
{
protected:
    TFormulaEditorInstalled FEditor;
};

TEST_F(TListSelectFormulaPageTest, the_formula_page_embeds_the_editor_on_its_first_visit_and_saves_through_it)
{
    const std::unique_ptr<TView> view = Open<TView>(QStringLiteral("/app/dataspec/func_list1"));
    ASSERT_TRUE(view);
    ASSERT_TRUE(view->pgcMain->isTabVisible(view->pgcMain->indexOf(view->tsFormula)));
    // Showing the tab must not create the editor yet; that is left to the first visit.
    EXPECT_FALSE(view->tsFormula->findChild<TClientFormulaManageView *>());

    view->pgcMain->setCurrentWidget(view->tsFormula);

    auto *editor = view->tsFormula->findChild<TClientFormulaManageView *>();
    ASSERT_TRUE(editor);
    // Inside the designer the editor shows neither its own tab bar nor its pnlDlg panel, and it
    // stands on its second page.
    EXPECT_FALSE(editor->PageControl().tabBar()->isVisibleTo(editor));
    EXPECT_FALSE(editor->findChild<QWidget *>(QStringLiteral("pnlDlg"))->isVisibleTo(editor));
    EXPECT_EQ(editor->PageControl().currentIndex(), 1);
    EXPECT_EQ(editor->FormListEventTree().Tree().RootItemCount(), 3);
    // Embedding the editor must not count as an edit.
    EXPECT_FALSE(view->GetIsChanged());

    view->pgcMain->setCurrentWidget(view->tsBase);
    view->pgcMain->setCurrentWidget(view->tsFormula);
    EXPECT_EQ(view->tsFormula->findChildren<TClientFormulaManageView *>().size(), 1);

    FServer.Reset();
    view->edtCaption->setText(QStringLiteral("商品列表2"));
    view->btnOK->click();
    ASSERT_EQ(Posts().size(), 1) << FShown.join(u';').toStdString();
    // The formula part is posted with its version although no formula was entered, in the same
    // single post as the caption.
    EXPECT_EQ(Saved()->Get(QStringLiteral("clientFormula"))->Get(QStringLiteral("version"))->AsInteger(), 1);
}

} // namespace listselectdesigntest
