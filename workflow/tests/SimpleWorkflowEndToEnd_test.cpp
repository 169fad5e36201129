// A form's workflow commands from the controller through the approval
// dialog to the local platform server and back: the start of a task
// workflow, and an action the server does not allow.

#include "../../model/forms/tests/UserFormControllerFixture.h"
#include "NetViewsModalSpy.h"
#include "OrviException.h"
#include "OrviFormPersister.h"
#include "OrviRangeForm.h"
#include "OrviSignerStrip.h"
#include "WorkflowActionView.h"
#include "WorkflowRegistration.h"

#include <gtest/gtest.h>

#include <QtWidgets/QPushButton>

namespace SimpleWorkflowEndToEnd_test {

// The sales order on the offscreen grid, its template's two tasks (部门审核
// by a1, 财务审核 by a2, the state in 状态), with the installed process.
class TSimpleWorkflowEndToEndTest : public modelformstest::TGridFormControllerFixture
{
protected:
    void SetUp() override
    {
        TGridFormControllerFixture::SetUp();
        FServer.Reset();
        InstallSimpleWorkflowProcess();
        FSpy = std::make_unique<netviewstest::TModalSpy>();
    }
    void TearDown() override
    {
        FSpy.reset();
        TGridFormControllerFixture::TearDown();
    }
    // A form not yet saved: no id, no workflow, no data; the task state
    // goes to 状态, a plain field on the sheet (a state field's value is the
    // server's and never sent).
    void MakeNew()
    {
        const plat::JsonPtr master = Template()->Get(QStringLiteral("tableMapList"))->Elements().front();
        const plat::JsonPtr state = master->Get(QStringLiteral("fieldMapList"))->Elements().back();
        state->SetInteger(QStringLiteral("col"), 4);
        state->SetInteger(QStringLiteral("row"), 3);
        state->SetString(QStringLiteral("gridName"), QStringLiteral("main"));
        state->SetString(QStringLiteral("fieldKind"), QStringLiteral("dataField"));
        FormJo->SetString(QStringLiteral("formId"), QStringLiteral("0"));
        FormJo->Remove(QStringLiteral("workflow"));
        FormJo->Set(QStringLiteral("dataTableList"), plat::TJsonNode::Array());
    }
    QStringList Commands()
    {
        QStringList names;
        Controller->GetSimpleWorkflowActions(names);
        return names;
    }
    // The commit posted to APath, the answer applied.
    void Post(const QString &APath, const QString &ACommit)
    {
        QString text = ACommit;
        QString contentType;
        TOrviFormSaver::SaveForm(*FView, FServer.Url(APath), text, contentType);
        bool permissionsChanged = false;
        Controller->UpdateOnSaved(text, contentType, permissionsChanged);
    }
    // The value of the master's column in the commit's first table.
    static QString MasterValue(const plat::JsonPtr &ACommit, const QString &AColumn)
    {
        const plat::JsonPtr master = ACommit->Get(QStringLiteral("dataTableList"))->Elements().front();
        const auto fields = master->Get(QStringLiteral("fieldList"))->Elements();
        const plat::JsonPtr rows = master->Get(QStringLiteral("insertRecList"))->Count() > 0
                                       ? master->Get(QStringLiteral("insertRecList"))
                                       : master->Get(QStringLiteral("updatedRecList"));
        for (size_t i = 0; i < fields.size(); ++i)
            if (fields[i]->AsString() == AColumn)
                return rows->Elements().front()->At(int(i))->AsString();
        return QStringLiteral("<none>");
    }

    std::unique_ptr<netviewstest::TModalSpy> FSpy;
};

} // namespace SimpleWorkflowEndToEnd_test

using namespace SimpleWorkflowEndToEnd_test;

TEST_F(TSimpleWorkflowEndToEndTest, starting_a_new_task_workflow_posts_the_start_and_the_first_signer)
{
    MakeNew();
    Open();
    ASSERT_EQ(Commands(), QStringList({"发送给=发送给"}));
    QStringList signers;
    FSpy->OnView = [&](TApiView &AView) {
        auto &view = dynamic_cast<TWorkflowActionView &>(AView);
        signers = view.gridReviewSigner->Names();
        view.btnOk->click();
    };

    const QString text = Controller->GetExecuteWorkflowJson(QStringLiteral("发送给"));

    ASSERT_FALSE(text.isEmpty());
    const plat::JsonPtr commit = plat::TJsonNode::Parse(text);
    EXPECT_EQ(signers, QStringList({"a1"})) << text.toStdString();
    EXPECT_EQ(MasterValue(commit, QStringLiteral("f6")), QStringLiteral("流程开始"));
    EXPECT_EQ(commit->Get(QStringLiteral("actionList"))->AsJson(),
              QStringLiteral(R"([{"name":"addNextSigner","signType":"review","isSendSMS":false,)"
                             R"("isSendEmail":false,"signer":["a1"]},null])"))
        << "the carbon copies' strip was shown and left empty";

    Post(QStringLiteral("/app/销售订单/0"), text);

    EXPECT_EQ(Commands(), QStringList({"simpleSign=部门审核", "undo=撤销", "addCarbonCopy=抄送"}));
}

// A task's approval signs it and names the next task's signer in one commit:
// the server takes both, the form then waits at the next task.
TEST_F(TSimpleWorkflowEndToEndTest, signing_a_task_hands_the_form_to_the_next_tasks_signer)
{
    MakeNew();
    Open();
    FSpy->OnView = [](TApiView &AView) { dynamic_cast<TWorkflowActionView &>(AView).btnOk->click(); };
    Post(QStringLiteral("/app/销售订单/0"), Controller->GetExecuteWorkflowJson(QStringLiteral("发送给")));
    const QString path = QStringLiteral("/app/销售订单/") + Controller->Form()->FormID();

    const QString sign = Controller->GetExecuteWorkflowJson(QStringLiteral("simpleSign"));
    Post(path, sign);

    EXPECT_TRUE(sign.contains(QStringLiteral(R"("name":"addNextSigner")"))) << sign.toStdString();
    const plat::JsonPtr states = FServer.Get(path)->Get(QStringLiteral("workflow"))->Get(QStringLiteral("stateList"));
    ASSERT_EQ(states->Count(), 3) << states->AsJson().toStdString();
    EXPECT_EQ(states->At(1)->GetString(QStringLiteral("status")), "yes");
    EXPECT_FALSE(states->At(1)->GetString(QStringLiteral("opreateDateTime")).isEmpty()) << "the sign has no time";
    EXPECT_EQ(states->At(2)->GetString(QStringLiteral("operatorAccount")), "a2");
    EXPECT_EQ(Commands(), QStringList({"simpleSign=财务审核", "undo=撤销", "addCarbonCopy=抄送"}));
}

TEST_F(TSimpleWorkflowEndToEndTest, an_action_outside_the_allowed_list_is_refused_and_the_form_kept)
{
    Open();
    const QString before = FServer.Get(QStringLiteral("/app/销售订单/5001"))->AsJson();
    const plat::JsonPtr forged = plat::TJsonNode::Parse(QStringLiteral(R"({"formId": "5001", "actionList": [{"name": "undo"}]})"));
    QString raised;

    try {
        Post(PagePath, forged->AsJson());
    } catch (const EOrviException &E) {
        QStringList lines;
        E.GetDetailMsg(lines, true);
        raised = lines.join(u'|');
    }

    EXPECT_TRUE(raised.contains(QStringLiteral("不允许的工作流操作[undo]"))) << raised.toStdString();
    EXPECT_EQ(FServer.Get(QStringLiteral("/app/销售订单/5001"))->AsJson(), before);
    EXPECT_EQ(Commands(), QStringList()) << "the form's workflow as it was: nothing of it allowed";
}

TEST_F(TSimpleWorkflowEndToEndTest, a_task_naming_a_user_field_takes_its_signers_from_the_master_record)
{
    const plat::JsonPtr first = Template()->Get(QStringLiteral("workflowDefine"))->Get(QStringLiteral("taskList"))
                                    ->Get(QStringLiteral("itemList"))->At(0);
    first->Remove(QStringLiteral("userAccount"));
    first->SetString(QStringLiteral("userField"), QStringLiteral("本表单.联系人"));
    // Saved (联系人 张三) but not yet sent.
    FormJo->Remove(QStringLiteral("workflow"));
    Open();
    ASSERT_EQ(Commands(), QStringList({"发送给=发送给"}));
    QString caption;
    QStringList signers;
    FSpy->OnView = [&](TApiView &AView) {
        auto &view = dynamic_cast<TWorkflowActionView &>(AView);
        caption = view.GetCaption();
        signers = view.gridReviewSigner->Names();
        view.CloseDlg(mrCancel);
    };

    EXPECT_TRUE(Controller->GetExecuteWorkflowJson(QStringLiteral("发送给")).isEmpty());

    EXPECT_EQ(caption, QStringLiteral("发送给 张三\n"));
    EXPECT_EQ(signers, QStringList({"张三"}));
}
