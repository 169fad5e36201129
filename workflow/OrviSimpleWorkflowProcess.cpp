/*
 * Drives a step-by-step approval workflow from the user's side. Init stores the borrowed objects
 * and finds the current and next task from the workflow's step. GetWorkflowActionNameList then
 * offers the possible actions, and Execute turns a chosen one into an action list, through a
 * dialog, a question or directly. The answer given in a signing action is remembered in
 * FSignResult, from which the state text is built, so GetCurTaskStateValue reflects a decision
 * once Execute has returned.
 */
#include "OrviSimpleWorkflowProcess.h"

#include "OrviBizField.h"
#include "OrviBizObject.h"
#include "OrviBizObjectSet.h"
#include "OrviFieldMap.h"
#include "OrviFormPermission.h"
#include "OrviMessageLayer.h"
#include "OrviSimpleWorkflowDefine.h"
#include "OrviWorkflowAction.h"
#include "WorkflowActionView.h"

void TOrviSimpleWorkflowProcess::Init(TOrviBizObjectSet *AMainTableSet, TOrviRunSpecManager *ARunSpecManager,
                                      TOrviWorkflowDefine &AWorkflowDefine, TOrviWorkflow *AWorkflow)
{
    // Must be reset before LocateTasks, which sets this flag but never clears it.
    FIsEndTask = false;
    FNextTask = nullptr;
    FDefTaskSingerList.clear();
    FMainTableSet = AMainTableSet;
    FRunSpecManager = ARunSpecManager;
    // Null for any other kind of definition. TaskCount() is then 0 and the process runs without
    // tasks, using the default captions.
    FWorkflowDefine = dynamic_cast<TOrviSimpleWorkflowDefine *>(&AWorkflowDefine);
    FWorkflow = AWorkflow;
    LocateTasks();
}

int TOrviSimpleWorkflowProcess::TaskCount() const
{
    return FWorkflowDefine ? FWorkflowDefine->TaskManager().Count() : 0;
}

int TOrviSimpleWorkflowProcess::CurStep() const
{
    // Steps count from 1; 0 stands for no workflow or no current state.
    return FWorkflow && FWorkflow->CurState() ? FWorkflow->CurState()->Step : 0;
}

QString TOrviSimpleWorkflowProcess::TaskCaption(int AIndex) const
{
    // AIndex counts from 0, and FWorkflowDefine must be set.
    return FWorkflowDefine->TaskManager().Items(AIndex)->Caption;
}

bool TOrviSimpleWorkflowProcess::IsNotifyState() const
{
    return FWorkflow && FWorkflow->CurState() &&
           FWorkflow->CurState()->ActionType.compare(QLatin1String("notify"), Qt::CaseInsensitive) == 0;
}

void TOrviSimpleWorkflowProcess::LocateTasks()
{
    FCurTask = nullptr;
    FNextTask = nullptr;
    const int count = TaskCount();
    if (count == 0)
        return;
    const TOrviWorkflowTaskManager &tasks = FWorkflowDefine->TaskManager();
    const int step = CurStep();
    // True once MaxStep reaches the number of tasks. With three tasks, a MaxStep of 3 gives 3 < 4:
    // the last task is current and there is no next one. With a MaxStep of 2 the lines below
    // decide instead.
    if (count < (FWorkflow ? FWorkflow->MaxStep() : 0) + 1) {
        FIsEndTask = true;
        FCurTask = tasks.Items(count - 1);
        return;
    }
    // Step n has task n - 1 as current and task n as next, counting tasks from 0. At step 0
    // nothing is current and the first task is next; at step 1 of three tasks, task 0 is current
    // and task 1 next.
    FNextTask = step < count ? tasks.Items(step) : nullptr;
    FCurTask = step > 0 ? tasks.Items(step - 1) : nullptr;
}

bool TOrviSimpleWorkflowProcess::IsTask() const
{
    return TaskCount() > 0;
}

QString TOrviSimpleWorkflowProcess::TaskStateField() const
{
    // IsTask() being true implies that FWorkflowDefine is set, so it guards the dereference as
    // well.
    const TOrviFieldMap *field = IsTask() ? FWorkflowDefine->TaskManager().StateField() : nullptr;
    return field ? field->Name() : QString();
}

bool TOrviSimpleWorkflowProcess::IsTaskAction(const QString &AActionName) const
{
    // These are the actions for which Execute prepares default signers. The comparison is
    // case-sensitive, as it is in Execute.
    return AActionName == QStringLiteral("发送给") || AActionName == QLatin1String("simpleSign") ||
           AActionName == QLatin1String("addNextSigner");
}

QString TOrviSimpleWorkflowProcess::GetCurTaskStateValue() const
{
    if (!FCurTask)
        return QStringLiteral("流程开始");
    // FSignResult true means refused. For a task captioned "X" the text is "拒绝X" after a refusal
    // and "同意X" otherwise.
    return (FSignResult ? QStringLiteral("拒绝") : QStringLiteral("同意")) + FCurTask->Caption;
}

QString TOrviSimpleWorkflowProcess::GetPreTaskStateValue() const
{
    const int step = CurStep();
    if (step <= 1)
        return {};
    if (step == 2)
        return QStringLiteral("流程开始");
    const int count = TaskCount();
    return QStringLiteral("同意") + TaskCaption(step > count ? count - 1 : step - 3);
}

void TOrviSimpleWorkflowProcess::GetWorkflowActionNameList(const TOrviFormPermissions &AFormPermissions,
                                                           QStringList &ANames)
{
    ANames.clear();
    // A workflow that has not started offers an editor the start action alone; the workflow's own
    // action list is not consulted.
    if (AFormPermissions.CanEdit() && (!FWorkflow || FWorkflow->Count() == 0)) {
        ANames << QStringLiteral("发送给=") + GetStartCaption();
        return;
    }
    // This table fixes the order of the menu, whatever the order in ActionList().
    const std::pair<const char16_t *, QString> entries[] = {
        {u"simpleSign", GetSignActionCaption()},       {u"addNextSigner", QStringLiteral("添加审批人")},
        {u"undo", QStringLiteral("撤销")},             {u"deleteSigner", QStringLiteral("删除审批人")},
        {u"addCarbonCopy", QStringLiteral("抄送")},    {u"signCarbonCopy", QStringLiteral("读抄送")}};
    const QStringList allowed = FWorkflow ? FWorkflow->ActionList() : QStringList();
    for (const auto &[word, caption] : entries) {
        const QString name = QString::fromUtf16(word);
        // Entries have the form "name=caption". The name comes from the table, not from the
        // workflow's list, so despite the case-insensitive match it has the exact spelling Execute
        // compares with.
        if (allowed.contains(name, Qt::CaseInsensitive))
            ANames << name + QLatin1Char('=') + caption;
    }
}

QString TOrviSimpleWorkflowProcess::GetStartCaption() const
{
    const QString caption = FWorkflowDefine ? FWorkflowDefine->StartBtnCaption.trimmed() : QString();
    return caption.isEmpty() ? QStringLiteral("发送给") : caption;
}

QString TOrviSimpleWorkflowProcess::GetSignActionCaption() const
{
    // The most specific caption wins: the task's button caption, the task's caption, the
    // definition's button caption, then a fixed word that depends on whether this is a
    // notification.
    QString caption = FCurTask ? FCurTask->CompleteBtnCaption.trimmed() : QString();
    if (caption.isEmpty() && FCurTask)
        caption = FCurTask->Caption.trimmed();
    if (caption.isEmpty() && FWorkflowDefine)
        caption = FWorkflowDefine->CompleteBtnCaption;
    if (caption.isEmpty())
        caption = IsNotifyState() ? QStringLiteral("读通知") : QStringLiteral("审批");
    return caption;
}

QString TOrviSimpleWorkflowProcess::GetSignCaption() const
{
    // Titles the signing dialog, so it starts from the task's caption and passes over the task's
    // button caption that GetSignActionCaption prefers.
    QString caption = FCurTask ? FCurTask->Caption : QString();
    if (caption.isEmpty() && FWorkflowDefine)
        caption = FWorkflowDefine->CompleteBtnCaption;
    return caption.isEmpty() ? QStringLiteral("审批") : caption;
}

void TOrviSimpleWorkflowProcess::PrepareDefaultSigners()
{
    // Without a next task there is nobody to suggest, and the list stays as it was; Init emptied
    // it.
    if (!FNextTask)
        return;
    FDefTaskSingerList.clear();
    // Accounts fixed on the task take precedence over those named in a field of the form.
    if (!FNextTask->UserAccount.isEmpty()) {
        FDefTaskSingerList = OrviSplitSignerNames(FNextTask->UserAccount);
        return;
    }
    TOrviFieldMap *field = FNextTask->UserField();
    if (!field || !FMainTableSet || FMainTableSet->ObjectCount() == 0)
        return;
    // Only the first record of the main table is looked at. The field is matched by caption, and a
    // missing field or cell leaves the list empty.
    TOrviBizObject *record = FMainTableSet->GetBizObject(0);
    TOrviBizField *bizField = record->FindFieldByCaption(field->Caption());
    if (TOrviBizCell *cell = bizField ? record->GetCellByField(bizField) : nullptr)
        FDefTaskSingerList = OrviSplitSignerNames(cell->AsString());
}

std::unique_ptr<TOrviActionList> TOrviSimpleWorkflowProcess::ShowActionView(TOrviSimpleWorkActionViewStyle AStyle,
                                                                           const QString &ACaption)
{
    TOrviWorkflowActionParam param;
    param.RunSpecManager = FRunSpecManager;
    param.WorkflowDefine = FWorkflowDefine;
    param.Workflow = FWorkflow;
    param.WorkActionViewStyle = AStyle;
    param.NextTask = FNextTask;
    // Passes the address of the member, not a copy, so PrepareDefaultSigners has to run before the
    // view opens.
    param.DefTaskSingerList = &FDefTaskSingerList;
    param.IsEndTask = FIsEndTask;
    param.IsTaskWorkFlow = IsTask();
    param.Caption = ACaption;
    std::unique_ptr<TOrviActionList> result;
    // If the view leaves result null, Execute reports that nothing was done.
    TWorkflowActionView::Execute(FBizPageService, param, result);
    return result;
}

std::unique_ptr<TOrviActionList> TOrviSimpleWorkflowProcess::AskedUndo(bool IsDeleteSigner) const
{
    // Both actions ask the same question; declining returns null, which Execute treats as a
    // cancelled action.
    if (!QueryYesNoMsg(QStringLiteral("是否要撤销工作流程步骤"), OrviDlgTypeTitle(mtConfirmation)))
        return {};
    auto result = std::make_unique<TOrviActionList>();
    if (IsDeleteSigner)
        result->Add(std::make_unique<TOrviDeleteSigner>());
    else
        result->Add(std::make_unique<TOrviWorkflowUndo>());
    return result;
}

bool TOrviSimpleWorkflowProcess::Execute(const QString &AActionName, std::unique_ptr<TOrviActionList> &AActionList)
{
    // Ensures that an unknown action name or a cancelled dialog ends with null and false instead
    // of a list from an earlier call.
    AActionList.reset();
    if (AActionName == QStringLiteral("发送给")) {
        PrepareDefaultSigners();
        QString caption = GetStartCaption();
        // The names follow the caption one per line: signers A and B give "发送给 A", a line break,
        // "B" and a final line break.
        if (!FDefTaskSingerList.isEmpty())
            caption += QLatin1Char(' ') + FDefTaskSingerList.join(QLatin1Char('\n')) + QLatin1Char('\n');
        AActionList = ShowActionView(svsAddSigner, caption);
    } else if (AActionName == QLatin1String("simpleSign")) {
        PrepareDefaultSigners();
        AActionList = ShowActionView(svsDoSign, GetSignCaption());
    } else if (AActionName == QLatin1String("addNextSigner")) {
        PrepareDefaultSigners();
        AActionList = ShowActionView(svsAddSigner, QStringLiteral("添加审批人"));
    } else if (AActionName == QLatin1String("deleteSigner") || AActionName == QLatin1String("undo")) {
        AActionList = AskedUndo(AActionName == QLatin1String("deleteSigner"));
    } else if (AActionName == QLatin1String("addCarbonCopy")) {
        AActionList = ShowActionView(svsAddCC, QStringLiteral("添加抄送"));
    } else if (AActionName == QLatin1String("signCarbonCopy")) {
        // Marking a copy as read needs no dialog, so this action always succeeds; without a
        // workflow the state id is 0.
        AActionList = std::make_unique<TOrviActionList>();
        AActionList->Add(std::make_unique<TOrviReadCarbonCopy>(FWorkflow ? FWorkflow->CurCCStateId() : 0));
    }
    // Done for every action, since the view decides which actions the list contains.
    if (AActionList)
        TakeSignResult(*AActionList);
    return AActionList != nullptr;
}

bool TOrviSimpleWorkflowProcess::Execute(const QString &AActionName, plat::JsonPtr &AActionList)
{
    std::unique_ptr<TOrviActionList> actions;
    // On failure the caller's JSON pointer is left untouched, unlike in the other overload, which
    // resets its argument first.
    if (!Execute(AActionName, actions))
        return false;
    AActionList = actions->SaveToJson();
    return true;
}

void TOrviSimpleWorkflowProcess::TakeSignResult(const TOrviActionList &AActionList)
{
    for (int i = 0; i < AActionList.Count(); ++i) {
        // The first signing action decides. A list without one leaves FSignResult at its previous
        // value.
        if (const auto *sign = dynamic_cast<const TOrviSimpleSign *>(&AActionList.Items(i))) {
            FSignResult = sign->OperateResult == wfrNo;
            return;
        }
    }
}
