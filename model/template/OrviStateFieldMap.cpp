/*
 * Saves, reads and copies a state field together with the trigger that sets its state. The field
 * holds a trigger type and a trigger object; a factory makes the object from the type, either when
 * the type is set or when a save with server configuration first needs it. The field writes its
 * own captions and then hands the same JSON object to the trigger, which adds its type word and,
 * for a workflow task, a nested object. Words are looked up in the enumeration tables: an unknown
 * word reads as a default, while a value without a word raises.
 */
#include "OrviStateFieldMap.h"

#include "Exception.h"
#include "OrviException.h"
#include "OrviModelJson_p.h"

namespace OrviStateFieldMapP {

std::unique_ptr<TOrviStateTrigger> NewTrigger(TOrviTriggerType AType)
{
    switch (AType) {
    case lttManual:
        return std::make_unique<TOrviManualStateTrigger>();
    case lttByWorkflowTask:
        return std::make_unique<TOrviWorkFlowTaskTrigger>();
    }
    // The switch has no default case, so a value cast from outside the enumeration ends up here.
    // Callers therefore never get a null trigger back.
    throw EOrviNotHandleEnumException(QStringLiteral("设置TriggerType"), AType, OrviTriggerTypeWords);
}

} // namespace OrviStateFieldMapP

void TOrviStateTrigger::Assign(const TOrviStateTrigger &) {}

TOrviTriggerType TOrviStateTrigger::GetTriggerType(const QString &ATriggerTypeStr, TOrviTriggerType ADef)
{
    return NameToEnumDef(OrviTriggerTypeWords, ATriggerTypeStr, ADef);
}

QString TOrviStateTrigger::GetTriggerTypeStr(TOrviTriggerType ATriggerType)
{
    const QString word = EnumToName(OrviTriggerTypeWords, ATriggerType);
    // An empty word means the table has no entry for the value. Raising here keeps an empty
    // trigger type out of the saved document.
    if (word.isEmpty())
        throw EOrviNotHandleEnumException(QStringLiteral("转换为文本"), ATriggerType, OrviTriggerTypeWords);
    return word;
}

const QString &TOrviStateTrigger::TriggerTypeKey()
{
    // Saving and reading both take the key from here, because a key spelt without the trailing
    // space would miss the stored member.
    static const QString key = QStringLiteral("triggerType ");
    return key;
}

void TOrviManualStateTrigger::SaveToJson(const plat::JsonPtr &AStateJson) const
{
    AStateJson->SetString(TriggerTypeKey(), GetTriggerTypeStr(lttManual));
}

TOrviWorkFlowTaskTrigger::TOrviWorkFlowTaskTrigger() : FApproval(QStringLiteral("value"))
{
    // Gives every new trigger one approval item. ReadFromJson leaves the list alone, so a trigger
    // read from a document still has this item and saves it again.
    FApproval.AddItem(QStringLiteral("常量.是"), QStringLiteral("常量.是"));
}

void TOrviWorkFlowTaskTrigger::Assign(const TOrviStateTrigger &ASrc)
{
    const auto *source = dynamic_cast<const TOrviWorkFlowTaskTrigger *>(&ASrc);
    if (!source)
        return;
    ExecutionPoint = source->ExecutionPoint;
    // The actor is copied through its JSON form, so exactly what SaveTaskActorJson writes is
    // carried over. When the source is at process start, the actor this trigger already had stays
    // in place.
    if (ExecutionPoint != tepAtProcessStart)
        ReadTaskActorJson(source->SaveTaskActorJson());
}

void TOrviWorkFlowTaskTrigger::SaveToJson(const plat::JsonPtr &AStateJson) const
{
    AStateJson->SetString(TriggerTypeKey(), GetTriggerTypeStr(lttByWorkflowTask));
    plat::JsonPtr task = plat::TJsonNode::Object();
    plat::JsonPtr undo = plat::TJsonNode::Object();
    undo->SetString(QStringLiteral("value"), QStringLiteral("常量.否"));
    task->Set(QStringLiteral("undo"), undo);
    task->Set(QStringLiteral("approval"), FApproval.SaveToJson());
    task->SetString(QStringLiteral("executionPoint"), TOrviTiggerExecutionPointHelper::GetExecutionPointStr(ExecutionPoint));
    // ReadFromJson makes the same test before it looks for "taskActor", so the two conditions must
    // change together.
    if (ExecutionPoint != tepAtProcessStart)
        task->Set(QStringLiteral("taskActor"), SaveTaskActorJson());
    AStateJson->Set(QStringLiteral("byWorkflowTask"), task);
}

void TOrviWorkFlowTaskTrigger::ReadFromJson(const plat::JsonPtr &AStateJson)
{
    const plat::JsonPtr task = OrviMember(AStateJson, QStringLiteral("byWorkflowTask"));
    if (!task)
        return;
    // The execution point is read first because it decides whether the actor is read. A missing or
    // unknown word counts as process finish, so the actor is then read too.
    ExecutionPoint = TOrviTiggerExecutionPointHelper::GetExecutionPoint(
        task->GetString(QStringLiteral("executionPoint")), tepAtProcessFinish);
    if (ExecutionPoint != tepAtProcessStart)
        ReadTaskActorJson(OrviMember(task, QStringLiteral("taskActor")));
}

plat::JsonPtr TOrviWorkFlowTaskTrigger::SaveTaskActorJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->Set(QStringLiteral("byRole"), FTaskActor.ByRole().SaveToJson());
    result->Set(QStringLiteral("byField"), FTaskActor.ByField().SaveToJson());
    result->Set(QStringLiteral("byAccount"), FTaskActor.ByAccount().SaveToJson());
    return result;
}

void TOrviWorkFlowTaskTrigger::ReadTaskActorJson(const plat::JsonPtr &ATaskActorJo)
{
    FTaskActor.ByRole().ReadFromJson(OrviMember(ATaskActorJo, QStringLiteral("byRole")));
    FTaskActor.ByField().ReadFromJson(OrviMember(ATaskActorJo, QStringLiteral("byField")));
    FTaskActor.ByAccount().ReadFromJson(OrviMember(ATaskActorJo, QStringLiteral("byAccount")));
}

TOrviTriggerExecutionPoint TOrviTiggerExecutionPointHelper::GetExecutionPoint(const QString &AExecutionPointStr,
                                                                              TOrviTriggerExecutionPoint ADef)
{
    return NameToEnumDef(OrviTriggerExecutionPointWords, AExecutionPointStr, ADef);
}

QString TOrviTiggerExecutionPointHelper::GetExecutionPointStr(TOrviTriggerExecutionPoint AExecutionPoint)
{
    const QString word = EnumToName(OrviTriggerExecutionPointWords, AExecutionPoint);
    if (word.isEmpty())
        throw EOrviNotHandleEnumException(QStringLiteral("保存执行时机"), AExecutionPoint,
                                          OrviTriggerExecutionPointWords);
    return word;
}

TOrviStateFieldMap::TOrviStateFieldMap() = default;

TOrviStateFieldMap::~TOrviStateFieldMap() = default;

void TOrviStateFieldMap::SetTriggerType(TOrviTriggerType AValue)
{
    // An equal type is not enough to stop here: after a read without control configuration the
    // field can have a type but no trigger object, and the object must still be made.
    if (AValue == FTriggerType && FTrigger)
        return;
    // The new trigger is made before either member changes. If the factory raises, the field keeps
    // its old type and its old trigger.
    std::unique_ptr<TOrviStateTrigger> trigger = OrviStateFieldMapP::NewTrigger(AValue);
    FTriggerType = AValue;
    FTrigger = std::move(trigger);
}

void TOrviStateFieldMap::EnsureTrigger() const
{
    // FTrigger is mutable so that a const save can fill it in. A newly made field, for example,
    // has the type lttManual and no object; its first save with server configuration creates the
    // manual trigger here.
    if (!FTrigger)
        FTrigger = OrviStateFieldMapP::NewTrigger(FTriggerType);
}

plat::JsonPtr TOrviStateFieldMap::SaveToJson(bool IsIncludeInnerID, bool IsIncludeControlConfig,
                                             bool IsIncludeServerConfig) const
{
    plat::JsonPtr result = TOrviFieldMap::SaveToJson(IsIncludeInnerID, IsIncludeControlConfig, IsIncludeServerConfig);
    // A state field the designer placed on a cell keeps that cell: the form
    // binds it to the grid it names. Unplaced, it has no cell.
    if (GridName().isEmpty()) {
        // Written after the base class has saved, so that -1 replaces any position it put into the
        // document.
        result->SetInteger(QStringLiteral("col"), -1);
        result->SetInteger(QStringLiteral("row"), -1);
    }
    result->SetString(QStringLiteral("doCaption"), DoCaption);
    result->SetString(QStringLiteral("cancelCaption"), CancelCaption);
    // With server configuration the trigger object writes the type word itself. Without it the
    // word comes straight from FTriggerType, and no trigger is created.
    if (IsIncludeServerConfig)
        SaveTriggerJson(result);
    else
        result->SetString(TOrviStateTrigger::TriggerTypeKey(), TOrviStateTrigger::GetTriggerTypeStr(FTriggerType));
    return result;
}

void TOrviStateFieldMap::ReadFromJson(const plat::JsonPtr &AJson, bool IsIncludeControlConfig,
                                      bool IsIncludeServerConfig)
{
    // The reset must come before the base read; afterwards it would wipe out the position just
    // read. A cell from an earlier read does not survive unless the base sets one again.
    Col = -1;
    Row = -1;
    TOrviFieldMap::ReadFromJson(AJson, IsIncludeControlConfig, IsIncludeServerConfig);
    if (!AJson || !AJson->IsKind(plat::TJsonKind::Object))
        return;
    AJson->ReadString(QStringLiteral("doCaption"), DoCaption);
    AJson->ReadString(QStringLiteral("cancelCaption"), CancelCaption);
    if (IsIncludeControlConfig)
        ReadTriggerJson(AJson);
    else
        FTriggerType = TOrviStateTrigger::GetTriggerType(AJson->GetString(TOrviStateTrigger::TriggerTypeKey()), lttManual);
}

void TOrviStateFieldMap::ReadTriggerJson(const plat::JsonPtr &AFieldJo)
{
    if (!AFieldJo)
        return;
    // After this call FTrigger is never null, which the next line relies on. An existing trigger
    // of the same type is kept and read into; a missing or unknown word gives a manual trigger.
    SetTriggerType(TOrviStateTrigger::GetTriggerType(AFieldJo->GetString(TOrviStateTrigger::TriggerTypeKey()), lttManual));
    FTrigger->ReadFromJson(AFieldJo);
}

void TOrviStateFieldMap::SaveTriggerJson(const plat::JsonPtr &AFieldJo) const
{
    AFieldJo->SetString(QStringLiteral("name"), Name());
    EnsureTrigger();
    FTrigger->SaveToJson(AFieldJo);
}

void TOrviStateFieldMap::SimpleAssign(const TOrviFieldMap &ASrc)
{
    // The type is checked before the base copy, so a refused source leaves this field unchanged.
    const auto *source = dynamic_cast<const TOrviStateFieldMap *>(&ASrc);
    if (!source)
        throw EPlainError(QStringLiteral("复制字段类型非%1,请检查!").arg(QStringLiteral("State FieldMap")));
    TOrviFieldMap::SimpleAssign(ASrc);
    DoCaption = source->DoCaption;
    CancelCaption = source->CancelCaption;
    if (source->FTrigger) {
        // Setting the type first makes an object for Assign to copy into. Each field keeps its own
        // trigger, so later edits to one do not reach the other.
        SetTriggerType(source->FTriggerType);
        FTrigger->Assign(*source->FTrigger);
    } else {
        FTriggerType = source->FTriggerType;
    }
}

void TOrviStateFieldMap::AssignRunTimeStateProp(const TOrviStateFieldMap &ASrc)
{
    DoCaption = ASrc.DoCaption;
    CancelCaption = ASrc.CancelCaption;
    FTriggerType = ASrc.FTriggerType;
}
