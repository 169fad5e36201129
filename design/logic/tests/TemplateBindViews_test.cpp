/*
 * Drives two editors that tie a step to a form template, one deleting forms by condition and one
 * committing a new form, and checks their field grid, bindings and template name. Tests build the
 * JSON, set the picker's answer with Pick and the message box answers in Spy.Answers, then open
 * the view or click its button. Answers come first because an unknown template already asks while
 * the view opens. Notified, Picked and TemplateRequests show what the view did, and stopping
 * FServer leads to the load error.
 */
#include "CommitNewFormProcedureView.h"
#include "DelFormByCondView.h"

#include "FormViewsTestBed.h"
#include "OrviDelFormByConditionProcedure.h"
#include "OrviFormNavigateProcedures.h"
#include "OrviParamBindManager.h"

#include <Exception.h>

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>

namespace templatebindviewstest {

using namespace logicdesigntest;
using namespace formviewstest;

// ABindings goes in without quotes and must be a JSON array itself. Both texts are passed to one
// arg call, which replaces them in a single pass, so a "%2" inside the template name would not be
// filled in again.
QString DeleteJson(const QString &ATemplate, const QString &ABindings = QStringLiteral("[]"))
{
    return QStringLiteral(R"({"name":"deleteForm","caption":"删除","templateName":"%1","paramBindList":%2})")
        .arg(ATemplate, ABindings);
}

class TDelFormByCondViewTest : public TFormViewsFixture
{
protected:
    TOrviDelFormByConditionProcedure &Delete() const
    {
        return dynamic_cast<TOrviDelFormByConditionProcedure &>(*Procedure);
    }
    // One stored condition on f2, which the grid shows as 客户|=|'甲'.
    void OpenSalesOrderConditions()
    {
        Open(DeleteJson(QStringLiteral("销售订单"), QStringLiteral(R"([{"param":"f2","value":"'甲'"}])")));
    }
};

TEST_F(TDelFormByCondViewTest, without_a_template_the_hints_show_and_no_field_rows)
{
    Open(DeleteJson(QString()));

    EXPECT_TRUE(Shows("lblTempHint"));
    EXPECT_EQ(Control<QLabel>("lblTempHint").text(), QStringLiteral("请选择一个要删除的表单模板"));
    EXPECT_TRUE(Rows("gridParamBind").isEmpty());
    EXPECT_TRUE(Shows("lblNoCondition"));
    EXPECT_EQ(Shown().windowTitle(), QStringLiteral("删除表单"));
    // An empty template name must not lead to a request to the server.
    EXPECT_EQ(TemplateRequests(), 0);
}

TEST_F(TDelFormByCondViewTest, a_stored_template_lays_out_its_master_fields_with_the_conditions)
{
    OpenSalesOrderConditions();

    EXPECT_EQ(Control<QLineEdit>("edtBtnTemplate").text(), QStringLiteral("销售订单"));
    // Rows joins the cells of a row with "|" and counts from 0, so this is the second field.
    // value() gives an empty string for a missing row, so a short grid fails the check instead of
    // stopping the program.
    EXPECT_EQ(Rows("gridParamBind").value(1), QStringLiteral("客户|=|'甲'"));
    EXPECT_EQ(Rows("gridParamBind").size(), 6);
    EXPECT_FALSE(Shows("lblTempHint"));
    EXPECT_FALSE(Shows("lblNoCondition"));

    // This is the value cell of 客户. Emptying it removes the condition instead of keeping an empty
    // one: the count goes from 1 to 0 at once, before any save.
    TypeCell("gridParamBind", 3, 2, QString());

    EXPECT_EQ(Delete().GetParamBindList().Count(), 0);
    EXPECT_TRUE(Shows("lblNoCondition"));
}

TEST_F(TDelFormByCondViewTest, picking_another_template_lays_out_its_fields_and_drops_the_conditions)
{
    OpenSalesOrderConditions();
    Pick(QStringLiteral("客户档案"));

    Click("btnTemplate");

    // Both rows end in an empty value: nothing of the old condition on f2 is carried over to the
    // new template.
    EXPECT_EQ(Rows("gridParamBind"), (QStringList{"客户编号|=|", "客户名称|=|"}));
    EXPECT_EQ(Delete().TemplateName, QStringLiteral("客户档案"));
    EXPECT_EQ(Delete().GetParamBindList().Count(), 0);
    EXPECT_TRUE(Shows("lblNoCondition"));
    EXPECT_GT(Notified, 0);
}

TEST_F(TDelFormByCondViewTest, the_same_template_again_or_a_cancelled_picker_changes_nothing)
{
    OpenSalesOrderConditions();
    const QString stored = SavedJson();

    // The empty string stands for a picker closed without a choice. Picked is 2 at the end, which
    // proves that the picker did open both times and the view ignored its answer.
    for (const QString &answer : {QStringLiteral("销售订单"), QString()}) {
        SCOPED_TRACE(answer.toStdString());
        Pick(answer);

        Click("btnTemplate");

        EXPECT_EQ(SavedJson(), stored);
        EXPECT_EQ(Notified, 0);
    }
    EXPECT_EQ(Picked, 2);
}

TEST_F(TDelFormByCondViewTest, an_unknown_template_asks_and_a_no_drops_the_conditions)
{
    // Queued before Open, because the question comes while the view is being filled.
    Spy.Answers = {mrNo};

    Open(DeleteJson(QStringLiteral("不存在的模板"), QStringLiteral(R"([{"param":"f2","value":"'甲'"}])")));

    EXPECT_EQ(Spy.Shown,
              QStringList{"询问|表单模板[不存在的模板]无法找到,请指定一个新的模板，否则模板的过滤数据将丢失!"});
    EXPECT_EQ(Picked, 0);
    EXPECT_EQ(Control<QLineEdit>("edtBtnTemplate").text(), QString());
    EXPECT_TRUE(Shows("lblTempHint"));
    EXPECT_EQ(Delete().GetParamBindList().Count(), 0);
    // After a "no" the box is empty and the condition is gone, but the procedure keeps the unknown
    // name.
    EXPECT_EQ(Delete().TemplateName, QStringLiteral("不存在的模板"));
}

TEST_F(TDelFormByCondViewTest, a_yes_to_the_question_picks_a_new_template)
{
    Spy.Answers = {mrYes};
    Pick(QStringLiteral("客户档案"));

    Open(DeleteJson(QStringLiteral("不存在的模板")));

    EXPECT_EQ(Picked, 1);
    EXPECT_EQ(Delete().TemplateName, QStringLiteral("客户档案"));
    EXPECT_EQ(Rows("gridParamBind").size(), 2);
    EXPECT_FALSE(Shows("lblTempHint"));
}

TEST_F(TDelFormByCondViewTest, a_server_out_of_reach_ends_the_filling_with_one_error)
{
    const QString json = DeleteJson(QStringLiteral("客户档案"), QStringLiteral(R"([{"param":"f1","value":"'001'"}])"));
    FServer.Stop();
    int errors = 0;

    // Caught by hand instead of with EXPECT_THROW so that the message can be checked; the counter
    // then proves that Open did throw.
    try {
        Open(json);
    } catch (const Exception &E) {
        ++errors;
        EXPECT_TRUE(E.Message().contains(QStringLiteral("加载模板信息出错客户档案"))) << E.Message().toStdString();
    }

    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(Spy.Shown.isEmpty());
    // The exception leaves the filling halfway, and the update bracket must be closed on that path
    // too.
    EXPECT_FALSE(Shown().UpdateCtrl().IsUpdating());
    ASSERT_TRUE(SaveView());
    // Compared with the JSON after one read and write, not with the raw text, so formatting does
    // not matter. The condition on f1 must survive the failed load.
    EXPECT_EQ(SavedJson(), ReadProcedure(json)->SaveToJson()->AsJson());
}

QString CommitJson(const QString &ATemplate, const QString &AInitValues = QStringLiteral("[]"))
{
    return QStringLiteral(R"({"name":"commitNewForm","caption":"提交","templateName":"%1","isAsyncPost":false,)"
                          R"("initValueList":%2})")
        .arg(ATemplate, AInitValues);
}

class TCommitNewFormProcedureViewTest : public TFormViewsFixture
{
protected:
    TOrviCommitNewFormProcedure &Commit() const { return dynamic_cast<TOrviCommitNewFormProcedure &>(*Procedure); }
};

TEST_F(TCommitNewFormProcedureViewTest, the_own_template_offers_its_fields_without_a_request)
{
    Open(CommitJson(QStringLiteral("本模板"), QStringLiteral(R"([{"param":"f5","value":"100"}])")));

    EXPECT_EQ(Control<QLineEdit>("edtBtnTemplate").text(), QStringLiteral("本模板"));
    EXPECT_EQ(Rows("gridParamBind").size(), 6);
    // The stored value 100 of f5 appears beside its caption 金额合计, in the first row.
    EXPECT_EQ(Rows("gridParamBind").value(0), QStringLiteral("金额合计|=|100"));
    EXPECT_EQ(TemplateRequests(), 0);
}

TEST_F(TCommitNewFormProcedureViewTest, another_template_drops_the_initial_values_and_the_same_keeps_them)
{
    Open(CommitJson(QStringLiteral("客户档案"), QStringLiteral(R"([{"param":"f2","value":"'甲'"}])")));
    // First the stored template is picked again, which keeps the value and notifies nobody; then
    // another one, which takes the count from 1 to 0.
    Pick(QStringLiteral("客户档案"));

    Click("btnTemplate");

    EXPECT_EQ(Commit().GetParamBindList().Count(), 1);
    EXPECT_EQ(Notified, 0);
    Pick(QStringLiteral("销售订单"));
    Click("btnTemplate");
    EXPECT_EQ(Commit().GetParamBindList().Count(), 0);
    EXPECT_EQ(Commit().TemplateName, QStringLiteral("销售订单"));
    EXPECT_EQ(Rows("gridParamBind").size(), 6);
}

TEST_F(TCommitNewFormProcedureViewTest, posting_in_the_background_is_saved)
{
    Open(CommitJson(QStringLiteral("本表单")));

    Control<QCheckBox>("chkAsyncPost").setChecked(true);
    ASSERT_TRUE(SaveView());

    // The JSON was loaded with isAsyncPost false, so a true here can only come from the check box.
    EXPECT_TRUE(Procedure->SaveToJson()->GetBoolean(QStringLiteral("isAsyncPost")));
    EXPECT_EQ(Notified, 2);
}

TEST_F(TCommitNewFormProcedureViewTest, a_stored_template_that_cannot_load_ends_the_filling_with_its_error)
{
    // The template is requested while the view opens, so the server has to be stopped before Open.
    FServer.Stop();

    EXPECT_THROW(Open(CommitJson(QStringLiteral("客户档案"))), Exception);

    EXPECT_FALSE(Shown().UpdateCtrl().IsUpdating());
}

} // namespace templatebindviewstest
