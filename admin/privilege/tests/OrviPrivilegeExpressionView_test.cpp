// The read-filter editor of the privilege editor, over the fixture 销售订单
// as the own template and the templates of the local platform server. The
// modal editor runs the test's action (FOnExpressView); other dialogs are
// recorded and answered from the test bed's queue.
#include "OrviPrivilegeExpressionView.h"

#include "../../role/tests/RolePickTestKit.h"
#include "../../../design/data/tests/JoinOnFixture.h"
#include "ExpressView.h"
#include "JoinOnDataSrcDefineView.h"
#include "OrviTemplateBuffer.h"
#include "OrviTemplatePrivilege.h"
#include "UserTemplatePrivilegeView.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>

namespace {

using TView = TOrviPrivilegeExpressionView;

// Stands in for the modal loop. Each run of the editor is noted in FShownViews and handed to
// FOnExpressView, which plays the user; the modal result its clicks leave behind is the answer.
// Every other dialog goes to Answer.
class TPrivilegeExpressionViewTest : public admintest::TRolePickTest
{
protected:
    void SetUp() override
    {
        // The base comes first, as the buffer below is handed FBizPageService, which this class
        // inherits.
        TRolePickTest::SetUp();
        FBuffer.InitBizPageService(FBizPageService);
        SetShowModalForm([this](QDialog &AForm) {
            auto *view = qobject_cast<TView *>(&AForm);
            if (!view)
                return Answer(AForm);
            FShownViews << view;
            if (FOnExpressView)
                FOnExpressView(*view);
            // No event loop waits here, so the action itself has to press a button: GetModalResult
            // is read as soon as it returns.
            return view->GetModalResult();
        });
    }
    // A view over the fixture (or no own template) made as its host makes it.
    std::unique_ptr<TView> MakeView(IOrviBizTemplate *ASelfTemplate)
    {
        // Same order as a host: page service, own template with buffer, then InitView. The data
        // source is bound afterwards, by BoundView or by the test, because some tests bind several
        // in turn.
        auto view = std::make_unique<TView>();
        view->InitBizPageService(FBizPageService);
        view->InitTemplateBuffer(ASelfTemplate, &FBuffer);
        view->InitView();
        return view;
    }
    // The same, bound to the (empty) source FDataSource.
    std::unique_ptr<TView> BoundView(IOrviBizTemplate *ASelfTemplate)
    {
        std::unique_ptr<TView> view = MakeView(ASelfTemplate);
        // The view keeps the address, not a copy, so what it does to the source shows in
        // FDataSource, which must outlive the view.
        view->InitDataSrc(&FDataSource);
        return view;
    }
    static void Press(TView &AView, const QString &AExpression, QPushButton *TView::*AButton)
    {
        // Replaces the whole text before the click. Passing the button as a member pointer lets
        // one helper play both OK (btnAdd) and cancel (btnClose).
        AView.ExpressView()->SetExpressStr(AExpression);
        (AView.*AButton)->click();
    }

    // Members are destroyed in reverse order, so the own template outlives the buffer and the
    // source declared after it.
    std::unique_ptr<TOrviUserTemplate> FOwner = servicestest::SalesOrderTemplate();
    TOrviUserTemplateBuffer FBuffer;
    TOrviJoinOnDataSrcDefine FDataSource;
    std::function<void(TView &)> FOnExpressView;
    // One entry per modal run, not per view: a view shown twice is listed twice. The pointers are
    // not owned.
    QList<TView *> FShownViews;
};

TEST_F(TPrivilegeExpressionViewTest, a_version_2_source_is_converted_before_binding_and_joins_only_as_intersection)
{
    const std::unique_ptr<TView> view = MakeView(FOwner.get());
    const auto first = joinontest::Fixture(QStringLiteral("v2"));
    const auto second = joinontest::Fixture(QStringLiteral("v2"));

    view->InitDataSrc(first.get());
    // Fetched between the two bindings. Fetched after the second, it could not show that
    // InitDataSrc reuses the editor instead of making another.
    TJoinOnDataSrcDefineView *editor = view->DataSrcView();
    view->InitDataSrc(second.get());

    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(view->DataSrcView(), editor) << "the editor is made once";
    // The conversion changes the caller's own object: both sources read version 3 after being
    // bound, including the one no longer in use.
    EXPECT_EQ(first->Version(), 3);
    EXPECT_EQ(second->Version(), 3);
    EXPECT_EQ(view->JoinOnDataSrcDefine(), second.get());
    // The restriction lists the join types that are barred, not those allowed. With left, right
    // and full in it, the intersection is what remains.
    EXPECT_EQ(editor->JoinTypeRestriction(), (TOrviJoinTypeSet{ljtLeft, ljtRight, ljtFull}));
    // The view is never shown here, so isVisible would be false for every button. isVisibleTo asks
    // whether the button would appear if the view did.
    EXPECT_FALSE(view->btnGoOnAdd->isVisibleTo(view.get()));
    EXPECT_FALSE(view->btnAddTableAll->isVisibleTo(view.get()));
}

TEST_F(TPrivilegeExpressionViewTest, the_own_templates_name_reads_as_this_template_even_after_cancel)
{
    const std::unique_ptr<TView> view = BoundView(FOwner.get());
    QStringList seen;
    FOnExpressView = [&](TView &AView) {
        seen << AView.pgcFieldSet->tabText(AView.pgcFieldSet->indexOf(AView.tsExpression))
             << AView.ExpressView()->ExpressStr();
        // FDataSource starts empty; the table comes from the own template. Compare the test that
        // passes nullptr, where the data source page opens instead.
        EXPECT_EQ(AView.pgcFieldSet->currentWidget(), AView.tsExpression) << "the source has a table";
        EXPECT_EQ(AView.ExpressView()->ExpressionType(), etServerWhere);
        AView.btnClose->click();
    };
    const QString name = FOwner->GetName();
    QString named = name + QStringLiteral(".客户 = 'a'");
    QString other = QStringLiteral("客户档案.客户编号 = 'a'");

    // Both runs end with btnClose, yet the first answers true. The template's name had already
    // been rewritten to 本模板 in the text, and that rewriting survives the cancel. The second text
    // does not name the own template, so it stays as it is and the answer is false.
    EXPECT_TRUE(view->EditExpression(QStringLiteral("过滤表达式"), named));
    EXPECT_FALSE(view->EditExpression(QStringLiteral("过滤表达式"), other));

    EXPECT_EQ(named, QStringLiteral("本模板.客户 = 'a'"));
    EXPECT_EQ(other, QStringLiteral("客户档案.客户编号 = 'a'"));
    // Two entries per run: the tab text, which is the caption passed to EditExpression, and the
    // expression the editor opened with. The first run thus shows 本模板 before anything was typed.
    EXPECT_EQ(seen, (QStringList{"过滤表达式", "本模板.客户 = 'a'", "过滤表达式", "客户档案.客户编号 = 'a'"}));
}

TEST_F(TPrivilegeExpressionViewTest, ok_answers_the_edited_text_and_double_clicks_insert_field_and_table_expressions)
{
    const std::unique_ptr<TView> view = BoundView(FOwner.get());
    QString fieldExpression;
    FOnExpressView = [&](TView &AView) {
        QTreeWidget &tree = *AView.ExpressView()->tvTableList;
        // A failing ASSERT leaves only this lambda, not the test body; btnAdd is then never
        // pressed.
        ASSERT_GT(tree.topLevelItemCount(), 0);
        QTreeWidgetItem *table = tree.topLevelItem(0);
        ASSERT_GT(table->childCount(), 0);
        // Emptied before each double click, so that the text afterwards is exactly what that one
        // click inserted and not a mix with the initial 1=1.
        AView.ExpressView()->SetExpressStr(QString());
        // Emitting the signal directly spares the test from showing the tree and working out a
        // mouse position.
        Q_EMIT tree.itemDoubleClicked(table->child(0), 0);
        // Must be read now, because the next lines overwrite it. The table's text is instead taken
        // from the caller's string after OK.
        fieldExpression = AView.ExpressView()->ExpressStr();
        AView.ExpressView()->SetExpressStr(QString());
        Q_EMIT tree.itemDoubleClicked(table, 0);
        AView.btnAdd->click();
    };
    QString expression = QStringLiteral("1=1");

    ASSERT_TRUE(view->EditExpression(QStringLiteral("过滤表达式"), expression));

    // A field is inserted with its table in front, as 本模板 plus a dot and the field; the table
    // alone gives the bare 本模板.
    EXPECT_TRUE(fieldExpression.startsWith(QStringLiteral("本模板."))) << fieldExpression.toStdString();
    EXPECT_EQ(expression, QStringLiteral("本模板"));
}

TEST_F(TPrivilegeExpressionViewTest, another_policys_source_shows_its_own_tables)
{
    const std::unique_ptr<TView> view = BoundView(FOwner.get());
    const auto joined = joinontest::Fixture(QStringLiteral("v2"));
    QList<int> tables;
    FOnExpressView = [&](TView &AView) {
        tables << AView.ExpressView()->tvTableList->topLevelItemCount();
        AView.btnClose->click();
    };
    QString expression;

    view->EditExpression(QStringLiteral("过滤表达式"), expression);
    view->InitDataSrc(joined.get());
    view->EditExpression(QStringLiteral("过滤表达式"), expression);
    // Going back to the first source must give 1 table again. A list that only grew with each
    // binding would show more than the 2 of the joined source.
    view->InitDataSrc(&FDataSource);
    view->EditExpression(QStringLiteral("过滤表达式"), expression);

    EXPECT_EQ(tables, (QList<int>{1, 2, 1}));
}

TEST_F(TPrivilegeExpressionViewTest, ok_keeps_the_dialog_while_the_data_source_fails_its_check)
{
    const std::unique_ptr<TView> view = MakeView(FOwner.get());
    const auto joined = joinontest::Fixture(QStringLiteral("v2"));
    view->InitDataSrc(joined.get());
    int afterOk = -1;
    FOnExpressView = [&](TView &AView) {
        TJoinOnDataSrcDefineView &editor = *AView.DataSrcView();
        // Makes the source incomplete on purpose: a join condition is added for the second table
        // and left unfilled, which the check on OK then reports.
        editor.SelectTableJoinCol(editor.GetTableJoinCol(joined->Items(1)));
        editor.AddOnList();
        AView.btnAdd->click();
        // Read between the two clicks, since btnClose sets a result of its own. mrNone means OK
        // left the dialog open.
        afterOk = AView.GetModalResult();
        AView.btnClose->click();
    };
    QString expression = QStringLiteral("1=1");

    EXPECT_FALSE(view->EditExpression(QStringLiteral("过滤表达式"), expression));

    EXPECT_EQ(afterOk, mrNone);
    EXPECT_TRUE(WasShown(QStringLiteral("右侧尚有表数据未完整关联"))) << FShown.join(u'\n').toStdString();
    // The refused OK must not have written to the caller's text either.
    EXPECT_EQ(expression, QStringLiteral("1=1"));
}

TEST_F(TPrivilegeExpressionViewTest, without_tables_the_editor_opens_on_the_data_source_page)
{
    // Neither an own template nor a table in the source, so there is nothing an expression could
    // refer to yet.
    const std::unique_ptr<TView> view = BoundView(nullptr);
    QWidget *page = nullptr;
    FOnExpressView = [&](TView &AView) {
        page = AView.pgcFieldSet->currentWidget();
        AView.btnClose->click();
    };
    QString expression;

    EXPECT_FALSE(view->EditExpression(QStringLiteral("过滤表达式"), expression));

    EXPECT_EQ(page, view->tsDataSrc);
}

// The filter of q1 is stored as plain text, not as an object with a source. The tests reach it by
// position, as policy 0 of privilege 0, so the order here matters.
constexpr char16_t QueryPolicies[] = uR"([
  {"orviId": "p1", "caption": "查询", "type": "query", "isSystem": true,
   "policyList": [{"orviId": "q1", "userCategory": {"orviId": "c1", "name": "销售员"}, "dataFilter": "本人填报的"}]},
  {"orviId": "p2", "caption": "编辑", "type": "edit", "isSystem": true}
])";

// "编辑" of the group "查询" in the privilege editor over the fixture.
class TPrivilegeQueryFilterTest : public TPrivilegeExpressionViewTest
{
protected:
    void SetUp() override
    {
        TPrivilegeExpressionViewTest::SetUp();
        // InitView clones the list, so it has to be filled before; a later change to FList would
        // not reach the editor. The flags 3 are pfRolePage | pfPolicyPage.
        FList.ReadFromJson(plat::TJsonNode::Parse(QString::fromUtf16(QueryPolicies)));
        FEditor = std::make_unique<TUserTemplatePrivilegeView>();
        FEditor->InitView(FBizPageService, FOwner.get(), 3, nullptr,
                          FSource.FindTableMapByName(QStringLiteral("privilegePolicy")), FRoleTable, FList);
    }
    void TearDown() override
    {
        // The editor holds pointers to the tables and services of the base, and members are
        // destroyed only after TearDown. Hence it is released by hand before the base cleans up.
        FEditor.reset();
        TPrivilegeExpressionViewTest::TearDown();
    }
    // The editor has no public member for this button, so it is found by object name. Group 查询 and
    // its first policy are current from the start, so the click edits q1.
    void EditFilter() { FEditor->findChild<QToolButton *>(QStringLiteral("btnEditFilter"))->click(); }
    // Refers to the editor's clone, so it shows changes before SavePrivilege and can be prepared
    // without touching FList.
    TOrviPrivilegePolicy &Policy() const
    {
        return *FEditor->OperatePrivilegeList().Items(0)->PolicyManager().Items(0);
    }

    TOrviTemplatePrivilegeList FList{nullptr};
    std::unique_ptr<TUserTemplatePrivilegeView> FEditor;
};

TEST_F(TPrivilegeQueryFilterTest, a_confirmed_read_filter_is_trimmed_into_the_policy_over_its_own_source)
{
    FOnExpressView = [](TView &AView) { Press(AView, QStringLiteral("  本模板.客户 = 'x'  "), &TView::btnAdd); };

    // The second run is there for the pointer comparison below: both must use the same editor.
    EditFilter();
    EditFilter();
    FEditor->SavePrivilege();

    ASSERT_EQ(FShownViews.size(), 2);
    EXPECT_EQ(FShownViews[0], FShownViews[1]) << "the editor is made once";
    EXPECT_EQ(FEditor->cbbDataFilter->currentText(), QStringLiteral("本模板.客户 = 'x'"));
    // After the save, dataFilter is an object with type, filter and source, where the input had a
    // plain string. The two blanks at each end are gone.
    const plat::JsonPtr filter = FList.SaveToJson()->At(0)->Get("policyList")->At(0)->Get("dataFilter");
    EXPECT_EQ(filter->GetString("type"), QStringLiteral("joinOnQuery"));
    EXPECT_EQ(filter->GetString("filter"), QStringLiteral("本模板.客户 = 'x'"));
    const plat::JsonPtr tables = filter->Get("srcTableList")->Get("tableList");
    ASSERT_EQ(tables->Count(), 1) << "the own template joined the policy's source";
    EXPECT_EQ(tables->At(0)->GetString("table"), QStringLiteral("本模板"));
    EXPECT_TRUE(FShown.isEmpty()) << FShown.join(u'\n').toStdString();
}

TEST_F(TPrivilegeQueryFilterTest, a_cancelled_read_filter_changes_nothing)
{
    // The typed 1=2 must be lost, and the changed flag must stay clear, or closing the editor
    // would ask about saving for nothing.
    FOnExpressView = [](TView &AView) { Press(AView, QStringLiteral("1=2"), &TView::btnClose); };

    EditFilter();

    EXPECT_EQ(Policy().DataFilter, QStringLiteral("本人填报的"));
    EXPECT_FALSE(FEditor->IsTemplateChanged());
}

TEST_F(TPrivilegeQueryFilterTest, a_source_that_cannot_be_loaded_is_reported_and_no_editor_opens)
{
    // Written into the clone after InitView, which is the list the edit button reads from.
    Policy().DataSrcConfig().ReadFromJson(joinontest::Fixture(QStringLiteral("missing_template"))->SaveToJson());

    EditFilter();

    // FShownViews counts runs of the filter editor only; the error message goes through Answer and
    // is looked up with WasShown.
    EXPECT_TRUE(FShownViews.isEmpty());
    EXPECT_TRUE(WasShown(QStringLiteral("提示|加载表达式视图出错, 原因:加载数据源对象时失败！")))
        << FShown.join(u'\n').toStdString();
    EXPECT_EQ(Policy().DataFilter, QStringLiteral("本人填报的"));
}

} // namespace
