// The simple workflow process: where a form stands in its tasks, which
// commands it offers and what the chosen command posts, with the dialog
// answered through the modal hook.

#include "OrviAction.h"
#include "OrviFormPermission.h"
#include "OrviSignerStrip.h"
#include "OrviSimpleWorkflowDefine.h"
#include "OrviSimpleWorkflowProcess.h"
#include "OrviWorkflowDefine.h"
#include "WorkflowActionView.h"

#include "NetViewsModalSpy.h"

#include <gtest/gtest.h>

#include <QtWidgets/QComboBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

namespace {

// The second task names its signers with stray blanks around the names, while the first and third
// name none. Tests on signers lean on that difference: moving on from task 1 meets preset signers,
// moving on from task 2 would not.
const char *const ThreeTasks = R"({"enable": true, "version": 2, "taskList": {"itemList": [
    {"caption": "部门经理审批", "actionType": "review"},
    {"caption": "财务审批", "actionType": "review", "userAccount": " 钱七 , 孙八"},
    {"caption": "总经理审批", "actionType": "counterSign"}]}})";

// A run state with one review state per step up to AHighest, current at ACurrent.
plat::JsonPtr States(int ACurrent, int AHighest, const QString &AActions = QString(),
                     const QString &AType = QStringLiteral("review"))
{
    // With AHighest at 0 the loop adds nothing and stateList stays empty, which is how the tests
    // describe a form that has not started. Each state uses its step number as its id too.
    plat::JsonPtr states = plat::TJsonNode::Array();
    for (int step = 1; step <= AHighest; ++step) {
        plat::JsonPtr state = plat::TJsonNode::Object();
        state->SetInteger(QStringLiteral("step"), step);
        state->SetInteger(QStringLiteral("id"), step);
        state->SetString(QStringLiteral("actionType"), AType);
        states->Append(state);
    }
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->Set(QStringLiteral("stateList"), states);
    result->SetInteger(QStringLiteral("currentStep"), ACurrent);
    // A fixed number that a test can recognise again: signCarbonCopy is expected to post it as its
    // stateId.
    result->SetInteger(QStringLiteral("stateId"), 77);
    // An omitted AActions turns into the text of an empty array, so the parser gets valid JSON and
    // the form allows no action.
    result->Set(QStringLiteral("actionList"), plat::TJsonNode::Parse(AActions.isEmpty() ? QStringLiteral("[]") : AActions));
    return result;
}

// Holds one process together with the definition and run state it works on. A test calls Define
// first, then At, because At hands the definition to Process.Init. Commands and Run then question
// the process, and the spy stands in for the user. Process is declared after Definition and
// Workflow, so it is destroyed before the objects it was given.
class TOrviSimpleWorkflowProcessTest : public testing::Test
{
protected:
    void Define(const char *ADefinition)
    {
        Definition.ReadFromJson(plat::TJsonNode::Parse(QString::fromUtf8(ADefinition)));
    }
    void At(int ACurrent, int AHighest, const QString &AActions = QString(),
            const QString &AType = QStringLiteral("review"))
    {
        // The same Workflow and Process are reused on a second call, so At moves the existing
        // process to another step instead of starting a fresh one. The refusal test depends on
        // this to see what survives Init.
        Workflow.ReadFromJson(States(ACurrent, AHighest, AActions, AType));
        Process.Init(nullptr, nullptr, Definition, &Workflow);
    }
    QStringList Commands(bool IsEditable)
    {
        // The "update" permission is the one difference between an editable form and another one
        // here; without it the permission set stays empty.
        TOrviFormPermissions permissions;
        if (IsEditable)
            permissions.Add(QStringLiteral("update"));
        QStringList names;
        Process.GetWorkflowActionNameList(permissions, names);
        return names;
    }
    // The posted list as text; "none" without one.
    QString Run(const QString &AName)
    {
        plat::JsonPtr list;
        // The list is read only when Execute reports success, so a cancelled dialog, a refused
        // question and an unknown command all come out as "none".
        return Process.Execute(AName, list) ? list->AsJson() : QStringLiteral("none");
    }

    TOrviSimpleWorkflowDefine Definition;
    TOrviWorkflow Workflow;
    TOrviSimpleWorkflowProcess Process;
    // Answers supplies the replies to message boxes, Shown collects what they displayed, and
    // OnView runs with the dialog while Execute is still waiting for it.
    netviewstest::TModalSpy Spy;
};

} // namespace

TEST_F(TOrviSimpleWorkflowProcessTest, three_tasks_place_the_form_by_its_steps)
{
    Define(ThreeTasks);

    // Steps count from 1, so step 2 is the second entry of taskList and the third is next. The
    // text of the previous state is still the start text here.
    At(2, 2);
    EXPECT_TRUE(Process.IsInTask());
    ASSERT_TRUE(Process.CurTask() && Process.NextTask());
    EXPECT_EQ(Process.CurTask()->Caption, QStringLiteral("财务审批"));
    EXPECT_EQ(Process.NextTask()->Caption, QStringLiteral("总经理审批"));
    EXPECT_EQ(Process.GetPreTaskStateValue(), QStringLiteral("流程开始"));
    EXPECT_EQ(Process.GetCurTaskStateValue(), QStringLiteral("同意财务审批"));

    // On the last of three tasks IsInTask turns false although CurTask still returns that task, so
    // the two must not be used interchangeably.
    At(3, 3);
    EXPECT_FALSE(Process.IsInTask());
    EXPECT_EQ(Process.NextTask(), nullptr);
    EXPECT_EQ(Process.CurTask()->Caption, QStringLiteral("总经理审批"));

    // Step 4 lies past the three tasks, and the previous state is then the agreement to the third
    // one.
    At(4, 4);
    EXPECT_EQ(Process.GetPreTaskStateValue(), QStringLiteral("同意总经理审批"));

    // Before the start there is no current task and the first entry is the next one. The start
    // text moves to the current state, which leaves the previous state empty.
    At(0, 0);
    EXPECT_EQ(Process.CurTask(), nullptr);
    EXPECT_EQ(Process.NextTask()->Caption, QStringLiteral("部门经理审批"));
    EXPECT_EQ(Process.GetCurTaskStateValue(), QStringLiteral("流程开始"));
    EXPECT_EQ(Process.GetPreTaskStateValue(), QString());
}

TEST_F(TOrviSimpleWorkflowProcessTest, an_editable_form_before_the_start_is_offered_only_the_start)
{
    Define(ThreeTasks);
    // The run state allows signing and undoing, yet neither is offered: before the start an
    // editable form gets the start command alone. Entries have the form name=caption, and without
    // a configured caption the name serves as both.
    At(0, 0, QStringLiteral(R"(["simpleSign", "undo"])"));
    EXPECT_EQ(Commands(true), QStringList({"发送给=发送给"}));

    // Only the caption part changes, and it loses its surrounding blanks. The command name in
    // front of the equals sign must stay the same, since Execute is called with it.
    Define(R"({"enable": true, "startButtonCaption": "  提交审批 "})");
    At(0, 0);
    EXPECT_EQ(Commands(true), QStringList({"发送给=提交审批"}));
}

TEST_F(TOrviSimpleWorkflowProcessTest, other_forms_get_the_allowed_words_in_the_fixed_order)
{
    Define(R"({"enable": true})");
    // The words are shuffled on purpose, one is in capitals and "other" is no known command. The
    // result must come in the fixed order, in the usual spelling and without the unknown word.
    At(0, 0, QStringLiteral(R"(["SIGNCARBONCOPY", "undo", "addCarbonCopy", "deleteSigner", "addNextSigner", "simpleSign", "other"])"));

    EXPECT_EQ(Commands(false), QStringList({"simpleSign=审批", "addNextSigner=添加审批人", "undo=撤销",
                                            "deleteSigner=删除审批人", "addCarbonCopy=抄送", "signCarbonCopy=读抄送"}));

    // Once a step exists, the editable form is no longer offered the start. A Notify step also
    // changes the caption of simpleSign from 审批 to 读通知, again regardless of the case of the type
    // word.
    At(1, 1, QStringLiteral(R"(["simpleSign"])"), QStringLiteral("Notify"));
    EXPECT_EQ(Commands(true), QStringList({"simpleSign=读通知"}));
}

TEST_F(TOrviSimpleWorkflowProcessTest, undo_and_delete_signer_ask_first)
{
    Define(ThreeTasks);
    At(2, 2);
    // Both commands ask the same question, so the table pairs each with a No and a Yes. No must
    // leave nothing to post; Yes posts a single action, which for deleteSigner carries an empty
    // signer array.
    const std::tuple<const char *, int, const char *> cases[] = {
        {"undo", mrNo, "none"},
        {"undo", mrYes, R"([{"name":"undo"}])"},
        {"deleteSigner", mrNo, "none"},
        {"deleteSigner", mrYes, R"([{"name":"deleteSigner","signer":[]}])"},
    };
    for (const auto &[name, answer, expected] : cases) {
        SCOPED_TRACE(name);
        Spy.Shown.clear();
        // Shown and Answers are set anew in each round, so neither a reply nor a text from one
        // case can leak into the next.
        Spy.Answers = {answer};
        Spy.WithDetails = true;

        EXPECT_EQ(Run(QString::fromLatin1(name)), QString::fromUtf8(expected));
        // The text recorded with details includes the default button. It has to be No, so that
        // confirming without reading does not undo a step.
        EXPECT_EQ(Spy.Shown, QStringList({"询问|是否要撤销工作流程步骤|default 否(&N)"}));
    }
    // The 77 comes from the run state built by States, not from the command.
    EXPECT_EQ(Run(QStringLiteral("signCarbonCopy")), QStringLiteral(R"([{"name":"signCarbonCopy","stateId":77}])"));
    EXPECT_EQ(Run(QStringLiteral("unknown")), QStringLiteral("none"));
}

TEST_F(TOrviSimpleWorkflowProcessTest, a_free_workflows_sign_dialog_shrinks_when_refusing_and_yields_the_sign_only)
{
    Define(R"({"enable": true})");
    At(1, 1, QStringLiteral(R"(["simpleSign"])"), QStringLiteral("counterSign"));
    std::vector<int> heights;
    // The callback runs inside Run, before the result is compared. The title bar is subtracted so
    // that the heights describe the content alone.
    Spy.OnView = [&](TApiView &AView) {
        auto &view = dynamic_cast<TWorkflowActionView &>(AView);
        heights.push_back(view.GetHeight() - view.GetTitleBarHeight());
        // Index 1 is the refusal, posted as result "no". Choosing it takes the content from 222
        // down to 188, and OK then accepts the dialog although neither an end nor a next signer
        // was chosen.
        view.cbbSignResult->setCurrentIndex(1);
        heights.push_back(view.GetHeight() - view.GetTitleBarHeight());
        view.mmoSignComment->setPlainText(QStringLiteral("数量不对"));
        view.btnOk->click();
    };

    EXPECT_EQ(Run(QStringLiteral("simpleSign")),
              QStringLiteral(R"([{"name":"simpleSign","type":"simpleSign","comment":"数量不对","result":"no"}])"));
    EXPECT_EQ(heights, std::vector<int>({222, 188}));
    // The definition has no tasks, so even after a refusal there is no task to name and the start
    // text remains.
    EXPECT_EQ(Process.GetCurTaskStateValue(), QStringLiteral("流程开始"));
}

TEST_F(TOrviSimpleWorkflowProcessTest, a_refusal_marks_the_state_text_until_the_next_sign_also_across_init)
{
    Define(ThreeTasks);
    At(1, 1);
    Spy.OnView = [](TApiView &AView) {
        auto &view = dynamic_cast<TWorkflowActionView &>(AView);
        view.cbbSignResult->setCurrentIndex(1);
        view.btnOk->click();
    };
    // The posted list does not matter here; the call is made for the mark that the refusal leaves
    // in the process.
    Run(QStringLiteral("simpleSign"));
    // Reads the state again and calls Init again. The text must still begin with 拒绝 instead of 同意,
    // so Init may not reset the mark.
    At(1, 1);

    EXPECT_EQ(Process.GetCurTaskStateValue(), QStringLiteral("拒绝部门经理审批"));
}

TEST_F(TOrviSimpleWorkflowProcessTest, a_next_task_naming_signers_fixes_and_hides_the_strip_and_sends_them)
{
    Define(ThreeTasks);
    At(1, 1);
    QStringList seen;
    Spy.OnView = [&](TApiView &AView) {
        auto &view = dynamic_cast<TWorkflowActionView &>(AView);
        // isHidden tells whether the panel itself was hidden, whereas isVisible would also be
        // false while a parent window is not shown.
        seen << view.GetCaption() << view.gridReviewSigner->Names().join(u'/')
             << QString::number(view.pnlAddSigner->isHidden()) << QString::number(view.btnAddReviewSigner->isEnabled());
        view.btnOk->click();
    };

    // Agreeing at task 1 posts two actions in this order: the sign, then the signers for task 2.
    // The names come from its userAccount " 钱七 , 孙八" with the blanks gone.
    EXPECT_EQ(Run(QStringLiteral("simpleSign")),
              QStringLiteral(R"([{"name":"simpleSign","type":"simpleSign","comment":"","result":"yes"},)"
                             R"({"name":"addNextSigner","signType":"review","isSendSMS":false,"isSendEmail":false,)"
                             R"("signer":["钱七","孙八"]}])"));
    // The "1" says the signer panel is hidden and the "0" that the add button is disabled, so the
    // user cannot change signers fixed by the definition.
    EXPECT_EQ(seen, QStringList({"部门经理审批", "钱七/孙八", "1", "0"}));
}

TEST_F(TOrviSimpleWorkflowProcessTest, at_the_last_task_no_signer_is_added)
{
    Define(ThreeTasks);
    At(3, 3);
    // No task follows step 3, so OK needs no further input.
    Spy.OnView = [](TApiView &AView) { dynamic_cast<TWorkflowActionView &>(AView).btnOk->click(); };

    EXPECT_EQ(Run(QStringLiteral("simpleSign")),
              QStringLiteral(R"([{"name":"simpleSign","type":"simpleSign","comment":"","result":"yes"}])"));

    // Even with default signers handed to the dialog.
    const QStringList signers{QStringLiteral("甲")};
    // Filled by hand to reach a combination that the process run above does not show: default
    // signers at the end task. The parameter holds plain pointers, so the definition, the run
    // state and the signer list must outlive the view's use of them.
    TOrviWorkflowActionParam param;
    param.WorkflowDefine = &Definition;
    param.Workflow = &Workflow;
    param.WorkActionViewStyle = svsDoSign;
    param.DefTaskSingerList = &signers;
    param.IsEndTask = true;
    param.IsTaskWorkFlow = true;
    TWorkflowActionView view;
    view.ApplyActionParam(param);
    // IsEndTask wins over the default signers: 甲 appears nowhere in the list.
    EXPECT_EQ(view.BuildActionList()->SaveToJson()->AsJson(),
              QStringLiteral(R"([{"name":"simpleSign","type":"simpleSign","comment":"","result":"yes"}])"));
}

TEST_F(TOrviSimpleWorkflowProcessTest, the_start_caption_lists_the_default_signers)
{
    Define(R"({"enable": true, "version": 2, "taskList": {"itemList": [{"caption": "复核", "userAccount": "甲,乙"}]}})");
    At(0, 0);
    QString caption;
    Spy.OnView = [&](TApiView &AView) {
        // The caption has to be taken before the dialog closes. Cancelling makes Execute fail,
        // hence "none" below.
        caption = AView.GetCaption();
        AView.CloseDlg(mrCancel);
    };

    EXPECT_EQ(Run(QStringLiteral("发送给")), QStringLiteral("none"));
    // A line break follows every name, the last one included, so 甲,乙 becomes two lines under the
    // command name.
    EXPECT_EQ(caption, QStringLiteral("发送给 甲\n乙\n"));
}

TEST_F(TOrviSimpleWorkflowProcessTest, ok_keeps_the_dialog_while_the_end_or_the_signers_are_missing)
{
    Define(R"({"enable": true})");
    // Each case lacks one thing: the first has neither the end nor the next signer chosen, the
    // second is asked for signers but has an empty strip.
    const std::tuple<const char *, const char *, const char *> cases[] = {
        {"simpleSign", "review", "提示|请选择是结束流程，还是添加下一步审批人!"},
        {"addNextSigner", "counterSign", "提示|审批的执行人为空，请检查!"},
    };
    for (const auto &[name, type, hint] : cases) {
        SCOPED_TRACE(name);
        At(1, 1, QStringLiteral(R"(["simpleSign", "addNextSigner"])"), QString::fromLatin1(type));
        Spy.Shown.clear();
        bool isStillOpen = false;
        Spy.OnView = [&](TApiView &AView) {
            auto &view = dynamic_cast<TWorkflowActionView &>(AView);
            view.btnOk->click();
            // Must be read before CloseDlg, which sets a result of its own. mrNone after the click
            // proves that OK did not close the dialog, and CloseDlg then lets Run return.
            isStillOpen = view.GetModalResult() == mrNone;
            view.CloseDlg(mrCancel);
        };

        EXPECT_EQ(Run(QString::fromLatin1(name)), QStringLiteral("none"));
        EXPECT_TRUE(isStillOpen);
        EXPECT_EQ(Spy.Shown, QStringList({QString::fromUtf8(hint)}));
    }
}

TEST_F(TOrviSimpleWorkflowProcessTest, ending_a_free_workflow_sends_the_sign_and_adding_sends_the_signers)
{
    // isSendEmail is set here only and is never touched in the dialog, so its true in the posted
    // action shows that the definition supplies the starting value.
    Define(R"({"enable": true, "actionType": "counterSign", "isSendEmail": true})");
    At(1, 1, QStringLiteral(R"(["simpleSign"])"));
    Spy.OnView = [](TApiView &AView) {
        auto &view = dynamic_cast<TWorkflowActionView &>(AView);
        // The choice of adding a signer makes OK produce the second action. Sign type index 1 is
        // posted as counterSign and end condition index 2 as percent, which brings the part number
        // 33.3 with it.
        view.rbAddNextSigner->click();
        view.gridReviewSigner->AddName(QStringLiteral("周九"));
        view.cbbSignType->setCurrentIndex(1);
        view.cbbEndCondition->setCurrentIndex(2);
        view.edtPartNumber->setValue(33.3);
        view.btnOk->click();
    };

    EXPECT_EQ(Run(QStringLiteral("simpleSign")),
              QStringLiteral(R"([{"name":"simpleSign","type":"simpleSign","comment":"","result":"yes"},)"
                             R"({"name":"addNextSigner","signType":"counterSign","endCondition":"percent",)"
                             R"("partNumber":33.3,"isSendSMS":false,"isSendEmail":true,"signer":["周九"]}])"));

    // The same process runs again at the same step. Only the sign is posted, so the signer 周九 from
    // the first dialog has not been carried over.
    Spy.OnView = [](TApiView &AView) {
        auto &view = dynamic_cast<TWorkflowActionView &>(AView);
        view.rbEndWorkflow->click();
        view.btnOk->click();
    };
    EXPECT_EQ(Run(QStringLiteral("simpleSign")),
              QStringLiteral(R"([{"name":"simpleSign","type":"simpleSign","comment":"","result":"yes"}])"));
}

TEST_F(TOrviSimpleWorkflowProcessTest, a_dragged_signer_moves_to_the_other_strip_once_and_swaps_within_one)
{
    // Used without parameters or a process, since dragging depends on the two strips alone.
    // DropSigner takes the source strip and column, then the target strip and column, with columns
    // counted from 1.
    TWorkflowActionView view;
    TOrviSignerStrip &review = *view.gridReviewSigner;
    TOrviSignerStrip &copies = *view.gridCCSigner;
    for (const char16_t *name : {u"甲", u"乙", u"丙"})
        review.AddName(QString::fromUtf16(name));
    copies.AddName(QStringLiteral("乙"));

    // Within one strip the two names change places: 甲乙丙 becomes 丙乙甲. The selection follows the
    // dragged name to column 3.
    view.DropSigner(review, 1, review, 3);
    EXPECT_EQ(review.Names(), QStringList({"丙", "乙", "甲"}));
    EXPECT_EQ(review.currentColumn(), 3);

    // 乙 is in both strips. It leaves the source, but the target does not gain a second one.
    view.DropSigner(review, 2, copies, 1);
    EXPECT_EQ(review.Names(), QStringList({"丙", "甲"}));
    EXPECT_EQ(copies.Names(), QStringList({"乙"})) << "already there: only selected";

    // Column 5 is far beyond the single name in the target, so 丙 is appended as column 2 and
    // selected there.
    view.DropSigner(review, 1, copies, 5);
    EXPECT_EQ(review.Names(), QStringList({"甲"}));
    EXPECT_EQ(copies.Names(), QStringList({"乙", "丙"}));
    EXPECT_EQ(copies.currentColumn(), 2);
}

TEST_F(TOrviSimpleWorkflowProcessTest, a_notify_step_records_a_comment_only)
{
    Define(R"({"enable": true})");
    At(1, 1, QStringLiteral(R"(["simpleSign"])"), QStringLiteral("Notify"));
    QStringList seen;
    Spy.OnView = [&](TApiView &AView) {
        auto &view = dynamic_cast<TWorkflowActionView &>(AView);
        // isVisible is true only once the window is shown, so without this line the "1" expected
        // for the comment field could not be reached.
        view.show();
        seen << QString::number(view.cbbSignResult->isVisible()) << QString::number(view.lblSignResult->isVisible())
             << QString::number(view.mmoSignComment->isVisible()) << view.cbbSignType->currentText()
             << QString::number(view.cbbSignType->isEnabled());
        view.mmoSignComment->setPlainText(QStringLiteral("已读"));
        view.btnOk->click();
    };

    // With the result box hidden nobody can choose an answer, and the action still says "yes".
    EXPECT_EQ(Run(QStringLiteral("simpleSign")),
              QStringLiteral(R"([{"name":"simpleSign","type":"simpleSign","comment":"已读","result":"yes"}])"));
    // In order: result box and label hidden, comment visible, sign type fixed to 通知 and disabled.
    EXPECT_EQ(seen, QStringList({"0", "0", "1", "通知", "0"}));
}
