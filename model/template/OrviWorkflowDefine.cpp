/*
 * Turns the shared part of a workflow definition into JSON and back, and rebuilds one form's run
 * state from the JSON sent with it. A run-state read fills the state list first, which also
 * settles the highest step, and only then looks up the current state in that list. The current
 * state is a plain pointer to an entry of the list, so the two must be reset together. The step
 * queries and the display text work from what was read and change nothing.
 */
#include "OrviWorkflowDefine.h"

#include "OrviModelJson_p.h"

#include <algorithm>

// Leaves Version alone, so a definition that is cleared and then saved still writes the version it
// had.
void TOrviWorkflowDefine::Clear()
{
    Enable = false;
    SummaryExpress.clear();
    WorkflowType = wftSimgple;
}

void TOrviWorkflowDefine::ReadFromJson(const plat::JsonPtr &AWorkflowDefineJo)
{
    Clear();
    Version = 0;
    if (!AWorkflowDefineJo || !AWorkflowDefineJo->IsKind(plat::TJsonKind::Object))
        return;
    const plat::TJsonNode &json = *AWorkflowDefineJo;
    // Writes Version only when the key is there, so the 0 set above is what remains for a document
    // without "version".
    json.ReadInteger(QStringLiteral("version"), Version);
    SummaryExpress = json.GetString(QStringLiteral("summaryExpress"));
    Enable = json.GetBoolean(QStringLiteral("enable"));
}

plat::JsonPtr TOrviWorkflowDefine::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->SetBoolean(QStringLiteral("enable"), Enable);
    result->SetString(QStringLiteral("summaryExpress"), SummaryExpress);
    result->SetInteger(QStringLiteral("version"), Version);
    result->SetString(QStringLiteral("type"), EnumToName(OrviWorkflowTypeWords, WorkflowType));
    return result;
}

bool TOrviWorkflowDefine::GetTaskCaption(int, QString &ATaskCaption) const
{
    ATaskCaption.clear();
    return false;
}

void TOrviWorkflow::ReadFromJson(const plat::JsonPtr &AWorkflowJo, const TOrviFindTaskCaption &AGetTaskProc)
{
    FStatList.Clear();
    FMaxStep = 0;
    // Points into the list just emptied, so it has to be null before the early return below.
    FCurState = nullptr;
    FActionList.clear();
    if (!AWorkflowJo || !AWorkflowJo->IsKind(plat::TJsonKind::Object))
        return;
    const plat::TJsonNode &json = *AWorkflowJo;
    ReadStateList(OrviMember(AWorkflowJo, QStringLiteral("stateList")), AGetTaskProc);
    FCreator = json.GetString(QStringLiteral("creator"));
    FCurCCStateId = std::int32_t(json.GetInteger(QStringLiteral("stateId")));
    const std::int64_t currentStep = json.GetInteger(QStringLiteral("currentStep"));
    // Several states may share a step, and the first in list order wins: with steps 0, 1, 1 and
    // currentStep 1 the second entry is chosen, with currentStep 4 none is. An absent currentStep
    // reads as 0 and so picks the first state at step 0, if there is one.
    const auto current = std::find_if(FStatList.begin(), FStatList.end(),
                                      [&](const TOrvipSimpleWorkflowState *AState) { return AState->Step == currentStep; });
    FCurState = current == FStatList.end() ? nullptr : *current;
    const plat::JsonPtr actions = OrviMember(AWorkflowJo, QStringLiteral("actionList"));
    if (OrviIsArray(actions))
        for (const plat::JsonPtr &action : actions->Elements())
            FActionList.append(action->AsString());
}

void TOrviWorkflow::ReadStateList(const plat::JsonPtr &AStateListJo, const TOrviFindTaskCaption &AGetTaskProc)
{
    if (!OrviIsArray(AStateListJo))
        return;
    for (const plat::JsonPtr &element : AStateListJo->Elements()) {
        TOrvipSimpleWorkflowState *state = FStatList.Add(std::make_unique<TOrvipSimpleWorkflowState>());
        state->OperatorMan = element->GetString(QStringLiteral("operatorAccount"));
        state->Creator = element->GetString(QStringLiteral("creatorAccount"));
        state->OperatorName = element->GetString(QStringLiteral("operatorName"));
        state->CreatorName = element->GetString(QStringLiteral("creatorName"));
        state->Comment = element->GetString(QStringLiteral("comment"));
        state->OperateDateTime = element->GetString(QStringLiteral("opreateDateTime"));
        state->CreateDateTime = element->GetString(QStringLiteral("createDateTime"));
        state->Step = std::int32_t(element->GetInteger(QStringLiteral("step")));
        state->ActionType = element->GetString(QStringLiteral("actionType"));
        state->Id = std::int32_t(element->GetInteger(QStringLiteral("id")));
        state->Status = element->GetString(QStringLiteral("status"));
        if (AGetTaskProc) {
            state->TaskCaption.clear();
            AGetTaskProc(state->Step, state->TaskCaption);
        }
        // Steps 0, 2, 1 give 2 whatever their order, and an empty list leaves 0.
        FMaxStep = std::max(FMaxStep, int(state->Step));
    }
}

bool TOrviWorkflow::HasReviewedOrCountSigned() const
{
    return std::any_of(FStatList.begin(), FStatList.end(), [](const TOrvipSimpleWorkflowState *AState) {
        return AState->ActionType == u"review" || AState->ActionType == u"counterSign";
    });
}

bool TOrviWorkflow::IsEndSetp() const
{
    return FCurState && FCurState->Step == FMaxStep;
}

// Looks at every state of the highest step, not just the current one: with a review and a
// counterSign both at step 3, both end-step queries are true.
bool TOrviWorkflow::IsEndStepOf(const QString &AActionType) const
{
    return std::any_of(FStatList.begin(), FStatList.end(), [&](const TOrvipSimpleWorkflowState *AState) {
        return AState->Step == FMaxStep && AState->ActionType.compare(AActionType, Qt::CaseInsensitive) == 0;
    });
}

bool TOrviWorkflow::IsEndStepReview() const
{
    return IsEndStepOf(QStringLiteral("review"));
}

bool TOrviWorkflow::IsEndStepCountSign() const
{
    return IsEndStepOf(QStringLiteral("counterSign"));
}

QString TOrviWorkflow::GetStateStr(const TOrvipSimpleWorkflowState &AWorkflowState)
{
    const QString &type = AWorkflowState.ActionType;
    const QString &status = AWorkflowState.Status;
    if (type == u"carbonCopy")
        return status.isEmpty() ? QString() : QStringLiteral("已读");
    // Leaves only review and counterSign for the checks below, so a notify at step 0 shows its
    // status and not the start text.
    if (type != u"review" && type != u"counterSign") {
        if (type == u"notify")
            return status;
        return status.isEmpty() ? QString() : QStringLiteral("已回复");
    }
    // Tested before the status, so a review at step 0 with status "yes" still shows the start of
    // the flow.
    if (AWorkflowState.Step == 0)
        return QStringLiteral("流程开始");
    if (status == u"yes")
        return QStringLiteral("同意");
    return status == u"no" ? QStringLiteral("拒绝") : status;
}
