/*
 * Drives the list-select designer through its expression dialog. A test opens a designer on a JSON
 * spec, stores a callback in FOnExpressView and then calls AddField, EditFieldExpression or
 * EditFilter. The callback receives the dialog's view and types and clicks there, so it has to be
 * set before the call that opens the dialog. Checks on the columns, the grid and the filter follow
 * once that call has returned. Two tests near the end use a bare subclass of the base view
 * instead, with no designer around it.
 */
#include "ListSelectDataSpecDesignKit.h"

#include "ExpressView.h"
#include "GxCustomDataGrid.h"
#include "JoinOnDataSrcDefineView.h"
#include "JoinOnFixture.h"
#include "OrviFieldMap.h"
#include "OrviJoinOnDataSrcDefine.h"
#include "OrviTableMap.h"

#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTreeWidget>

namespace listselectexpressiontest {

using TView = TListSelectDataSpecDesignView;
using TExpressionView = TOrviListSelectDataSrcExpressionView;

class TListSelectExpressionViewTest : public listselectdesigntest::TListSelectDesignKit
{
protected:
    // AFields is raw JSON for the column list. By default the designer starts without columns, so
    // a column that a test adds is Items(0).
    std::unique_ptr<TView> OpenCustomers(const QString &AFields = QString())
    {
        return OpenSpec(CustomerList(AFields, QStringLiteral(R"(,"filter":"1=1")")));
    }
    // Types AExpression and presses the button ABtn of the view.
    static void Enter(TExpressionView &AView, const QString &AExpression, QPushButton *TExpressionView::*ABtn)
    {
        // ABtn is a pointer to member, so the button is taken from the view that the callback
        // received.
        AView.ExpressView()->SetExpressStr(AExpression);
        (AView.*ABtn)->click();
    }
    // Returns null when the tree has no top-level item at AIndex, so tests that depend on the node
    // assert it before use.
    static QTreeWidgetItem *TopNode(TExpressionView &AView, int AIndex = 0)
    {
        return AView.ExpressView()->tvTableList->topLevelItem(AIndex);
    }
    static QStringList Captions(TView &AView)
    {
        QStringList captions;
        for (const TOrviListField *field : AView.DataSpecDefine().FieldList())
            captions << field->Caption();
        return captions;
    }
};

TEST_F(TListSelectExpressionViewTest, a_new_column_is_captioned_after_the_last_part_of_its_expression)
{
    // The caption is what follows the last dot: T1.Amount gives Amount, abc has no dot and gives
    // an empty caption, and the part 1c comes out as s_1c.
    const struct
    {
        const char *Expression;
        const char *Caption;
    } cases[] = {{"T1.Amount", "Amount"}, {"abc", ""}, {"a.b.1c", "s_1c"}};
    for (const auto &item : cases) {
        SCOPED_TRACE(item.Expression);
        const std::unique_ptr<TView> view = OpenCustomers();
        FOnExpressView = [&](TExpressionView &AView) {
            Enter(AView, QString::fromUtf8(item.Expression), &TExpressionView::btnAdd);
        };

        view->AddField();

        ASSERT_EQ(view->DataSpecDefine().FieldList().Count(), 1);
        const TOrviListField &field = *view->DataSpecDefine().FieldList().Items(0);
        EXPECT_EQ(field.Caption(), QString::fromUtf8(item.Caption));
        EXPECT_EQ(field.Expression, QString::fromUtf8(item.Expression));
        EXPECT_EQ(field.FieldType(), lftString);
        // The header counts as a row, so one added column makes two rows.
        EXPECT_EQ(view->gridField->RowCount(), 2) << "the observer appended its row";
    }
}

TEST_F(TListSelectExpressionViewTest, a_found_field_gives_its_type_and_at_least_width_50)
{
    TOrviFieldMap *amount = FOwner->GetMasterTableMap()->FindFieldMapByCaption(QStringLiteral("金额合计"));
    ASSERT_TRUE(amount);
    // 30 lies below the minimum, so the new column has to come out 50 wide instead of taking the
    // width of the field.
    amount->Width = 30;
    const std::unique_ptr<TView> view = OpenSpec(QStringLiteral(R"({"type":3,"name":"","caption":"c"})"), true);
    FOnExpressView = [](TExpressionView &AView) {
        // 本模板 stands for the template in FOwner, so this expression finds the field map whose
        // width was changed above.
        Enter(AView, QStringLiteral("本模板.金额合计"), &TExpressionView::btnAdd);
    };

    view->AddField();

    ASSERT_EQ(view->DataSpecDefine().FieldList().Count(), 1);
    const TOrviListField &field = *view->DataSpecDefine().FieldList().Items(0);
    EXPECT_EQ(field.Width, 50);
    EXPECT_EQ(field.FieldType(), amount->FieldType());
    EXPECT_EQ(field.Caption(), QStringLiteral("金额合计"));
}

TEST_F(TListSelectExpressionViewTest, ok_with_an_empty_expression_closes_without_a_column)
{
    const std::unique_ptr<TView> view = OpenCustomers();
    // Starts at a value other than mrOk, so the check below also fails when the callback never
    // runs.
    int result = -1;
    FOnExpressView = [&](TExpressionView &AView) {
        Enter(AView, QString(), &TExpressionView::btnAdd);
        result = AView.GetModalResult();
    };

    view->AddField();

    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(view->DataSpecDefine().FieldList().Count(), 0);
}

TEST_F(TListSelectExpressionViewTest, going_on_while_editing_a_column_updates_it_and_then_adds_new_ones)
{
    const std::unique_ptr<TView> view = OpenCustomers(QStringLiteral(R"({"caption":"a","exprCaption":"客户档案.客户编号"})"));
    bool addsAfterwards = false;
    FOnExpressView = [&](TExpressionView &AView) {
        // isVisibleTo tells whether the button would show if the view did, so the answer does not
        // depend on the dialog being on screen.
        EXPECT_FALSE(AView.btnAddTableAll->isVisibleTo(&AView)) << "not while a column is edited";
        Enter(AView, QStringLiteral("客户档案.客户名称"), &TExpressionView::btnGoOnAdd);
        // Going on lets go of the edited column: CurField is null, the editor is empty and the
        // button for whole tables is back. The next click on btnAdd therefore appends a column and
        // does not change the first one again.
        addsAfterwards = !AView.CurField() && AView.ExpressView()->ExpressStr().isEmpty() &&
                         AView.btnAddTableAll->isVisibleTo(&AView);
        Enter(AView, QStringLiteral("客户档案.客户编号"), &TExpressionView::btnAdd);
    };

    // Grid rows count from 1 below the header while FieldList counts from 0, so row 1 is Items(0).
    view->EditFieldExpression(1);

    EXPECT_TRUE(addsAfterwards);
    ASSERT_EQ(view->DataSpecDefine().FieldList().Count(), 2);
    EXPECT_EQ(view->DataSpecDefine().FieldList().Items(0)->Expression, QStringLiteral("客户档案.客户名称"));
    EXPECT_EQ(view->gridField->GetCells(TView::ExpressionCol, 1).GetAsString(), QStringLiteral("客户档案.客户名称"));
    // The edited column keeps its caption a although its expression is now 客户档案.客户名称. The added
    // column alone is captioned after its expression.
    EXPECT_EQ(Captions(*view), (QStringList{QStringLiteral("a"), QStringLiteral("客户编号")}));
}

TEST_F(TListSelectExpressionViewTest, the_filter_mode_hides_the_adding_buttons_and_a_table_inserts_its_expression)
{
    const std::unique_ptr<TView> view = OpenCustomers();
    QString caption;
    FOnExpressView = [&](TExpressionView &AView) {
        caption = AView.windowTitle();
        EXPECT_FALSE(AView.btnGoOnAdd->isVisibleTo(&AView));
        EXPECT_FALSE(AView.btnAddTableAll->isVisibleTo(&AView));
        // The spec opens with the filter 1=1. It is cleared first so that the filter ends up as
        // nothing but the inserted table caption.
        AView.ExpressView()->SetExpressStr(QString());
        ASSERT_TRUE(TopNode(AView));
        // The signal is emitted directly, which runs the connected handler without a real mouse
        // event on the tree.
        Q_EMIT AView.ExpressView()->tvTableList->itemDoubleClicked(TopNode(AView), 0);
        AView.btnAdd->click();
    };

    view->EditFilter();

    EXPECT_EQ(caption, QStringLiteral("过滤设置"));
    EXPECT_EQ(view->DataSpecDefine().Filter, QStringLiteral("客户档案"));
    EXPECT_EQ(view->mmoFilter->toPlainText(), QStringLiteral("客户档案"));
    EXPECT_TRUE(FShown.isEmpty()) << "no question in filter mode";
}

TEST_F(TListSelectExpressionViewTest, the_filter_offers_the_parameters_and_a_column_none)
{
    const std::unique_ptr<TView> view = OpenSpec(CustomerList(
        QStringLiteral(R"({"caption":"a","exprCaption":"客户档案.客户编号"})"),
        QStringLiteral(R"(,"paramList":[{"name":"p","caption":"p"}])")));
    // One callback serves both dialogs and appends one entry for each, so the entries stand in the
    // order of the two calls below: the filter first, then the column.
    QStringList offered;
    FOnExpressView = [&](TExpressionView &AView) {
        QTreeWidget &params = *AView.ExpressView()->tvCustomParam;
        // A hidden tree and a visible but empty one both count as offering nothing.
        offered << (params.isVisibleTo(&AView) && params.topLevelItemCount() ? params.topLevelItem(0)->text(0)
                                                                              : QStringLiteral("(none)"));
    };

    view->EditFilter();
    view->EditFieldExpression(1);

    EXPECT_EQ(offered, (QStringList{QStringLiteral("p"), QStringLiteral("(none)")}));
}

TEST_F(TListSelectExpressionViewTest, adding_the_current_table_adds_each_of_its_fields_then_asks_to_close)
{
    const std::unique_ptr<TView> view = OpenCustomers();
    // The answer to the closing question is queued before the dialog opens. With mrYes the view
    // closes with mrOk.
    FAnswers.push_back(mrYes);
    int result = -1;
    FOnExpressView = [&](TExpressionView &AView) {
        ASSERT_TRUE(TopNode(AView) && TopNode(AView)->childCount() > 0);
        // The current item is a field below the table node, not the node itself. Its whole table
        // is added all the same, so both fields become columns.
        AView.ExpressView()->tvTableList->setCurrentItem(TopNode(AView)->child(1));
        AView.btnAddTableAll->click();
        result = AView.GetModalResult();
    };

    view->AddField();

    EXPECT_EQ(Captions(*view), (QStringList{QStringLiteral("客户编号"), QStringLiteral("客户名称")}));
    EXPECT_EQ(view->DataSpecDefine().FieldList().Items(1)->Expression, QStringLiteral("客户档案.客户名称"));
    EXPECT_EQ(FShown, QStringList{QStringLiteral("询问|添加完毕!是否退出?")});
    EXPECT_EQ(result, mrOk);
}

TEST_F(TListSelectExpressionViewTest, the_caption_follows_the_page)
{
    const std::unique_ptr<TView> view = OpenCustomers();
    QStringList captions;
    FOnExpressView = [&](TExpressionView &AView) {
        captions << AView.windowTitle();
        AView.ShowDataSrcPage();
        captions << AView.windowTitle();
        // This switch goes through the tab widget and not through a method of the view, so the
        // title has to follow the page change itself.
        AView.pgcFieldSet->setCurrentWidget(AView.tsExpression);
        captions << AView.windowTitle();
    };

    view->AddField();

    EXPECT_EQ(captions, (QStringList{QStringLiteral("数据项设置"), QStringLiteral("选择数据来源"),
                                     QStringLiteral("数据项设置")}));
}

TEST_F(TListSelectExpressionViewTest, a_table_added_on_the_source_page_shows_and_unchanged_switches_keep_the_tree)
{
    const std::unique_ptr<TView> view = OpenCustomers();
    QStringList templates;
    bool keptTree = false;
    FOnExpressView = [&](TExpressionView &AView) {
        // The address of the first node serves as a mark for the tree: rebuilding would replace
        // the items, so the same address after a round trip shows that the tree was kept.
        QTreeWidgetItem *before = TopNode(AView);
        AView.ShowDataSrcPage();
        AView.ShowExpressionPage();
        keptTree = TopNode(AView) == before && !AView.DataSrcHasChanged();
        AView.ShowDataSrcPage();
        // Has to be armed before AddDataSrc, which brings up the table picker that this call
        // answers.
        joinontest::PickTableWhenShown(QStringLiteral("销售订单"));
        AView.DataSrcView()->AddDataSrc();
        AView.pgcFieldSet->setCurrentWidget(AView.tsExpression);
        for (int i = 0; i < AView.ExpressView()->tvTableList->topLevelItemCount(); ++i)
            templates << TopNode(AView, i)->text(0);
    };

    view->AddField();

    EXPECT_TRUE(keptTree);
    EXPECT_EQ(templates, (QStringList{QStringLiteral("客户档案"), QStringLiteral("销售订单")}));
    // No column was added here, so the new data source alone marks the designer as changed.
    EXPECT_TRUE(view->GetIsChanged());
}

// A host that keeps its designer on the data source page.
class TRefusingExpressionView : public TDataSrcExpressionBaseView
{
public:
    using TDataSrcExpressionBaseView::TDataSrcExpressionBaseView;
    using TDataSrcExpressionBaseView::GetTemplateAlias;

protected:
    // The base view asks this before it gives up the source page; false vetoes the switch.
    bool CanLeaveDataSrcPage() override { return false; }
};

TEST_F(TListSelectExpressionViewTest, a_host_refusing_to_leave_the_source_page_keeps_it)
{
    TRefusingExpressionView view;
    view.InitView();

    // Goes straight to the tab widget, past ShowExpressionPage, and the veto has to hold on this
    // way too.
    view.pgcFieldSet->setCurrentWidget(view.tsExpression);

    EXPECT_EQ(view.pgcFieldSet->currentWidget(), view.tsDataSrc);
}

TEST_F(TListSelectExpressionViewTest, only_the_own_template_answers_with_its_alias)
{
    TRefusingExpressionView view;
    QString alias;
    // Until InitLocalTemplate has run there is no own template, so even FOwner gets no alias.
    EXPECT_FALSE(view.GetTemplateAlias(*FOwner, alias));

    view.InitLocalTemplate(FOwner.get(), QStringLiteral("本模板"));

    EXPECT_TRUE(view.GetTemplateAlias(*FOwner, alias));
    EXPECT_EQ(alias, QStringLiteral("本模板"));
    const std::unique_ptr<TOrviUserTemplate> other = servicestest::SalesOrderTemplate();
    // Registering one template does not open the alias to others: a different template is still
    // refused.
    EXPECT_FALSE(view.GetTemplateAlias(*other, alias));
}

} // namespace listselectexpressiontest
