#include "OrviTaskBizDefine.h"

#include "OrviBizFormula.h"
#include "OrviConditionExpression.h"
#include "OrviException.h"
#include "OrviRole.h"

#include <cmath>

namespace OrviTaskBizDefineP {

template <class E, std::size_t N>
E ExactWordToEnum(const TOrviEnumName<E> (&ATable)[N], const QString &AWord)
{
    for (const TOrviEnumName<E> &entry : ATable)
        if (AWord == QStringView(entry.Name.data(), qsizetype(entry.Name.size())))
            return entry.Value;
    return ATable[0].Value;
}

template <class E, std::size_t N>
QString WordOrRaise(const TOrviEnumName<E> (&ATable)[N], E AValue, const QString &AAction)
{
    const QString word = EnumToName(ATable, AValue);
    if (word.isEmpty())
        throw EOrviNotHandleEnumException<E>(AAction, AValue, ATable);
    return word;
}

bool IsObject(const plat::JsonPtr &AValue)
{
    return AValue && AValue->IsKind(plat::TJsonKind::Object);
}

} // namespace OrviTaskBizDefineP

TOrviActivityType TOrviActivityTypeConverter::ToEnum(const QString &AWord)
{
    return OrviTaskBizDefineP::ExactWordToEnum(OrviActivityTypeWords, AWord);
}

TOrviHandleOnAssigneeNotFound TOrviHandleOnAssigneeNotFoundConverter::ToEnum(const QString &AWord)
{
    return OrviTaskBizDefineP::ExactWordToEnum(OrviHandleOnAssigneeNotFoundWords, AWord);
}

TOrviHandleOnAssigneeSameToLast TOrviHandleOnAssigneeSameToLastConverter::ToEnum(const QString &AWord)
{
    return OrviTaskBizDefineP::ExactWordToEnum(OrviHandleOnAssigneeSameToLastWords, AWord);
}

QString TOrviTaskExecuteTypeConverter::ToStr(TOrviTaskExecuteType AValue)
{
    return OrviTaskBizDefineP::WordOrRaise(OrviTaskExecuteTypeWords, AValue, QStringLiteral("保存任务执行方式"));
}

TOrviTaskExecuteType TOrviTaskExecuteTypeConverter::ToEnum(const QString &AWord)
{
    // "candidate" is the older word for a preemptive task, and the fallback anyway.
    return OrviTaskBizDefineP::ExactWordToEnum(OrviTaskExecuteTypeWords, AWord);
}

QString TOrviJointlyEndConditionConverter::ToStr(TOrviJointlyEndCondition AValue)
{
    return OrviTaskBizDefineP::WordOrRaise(OrviJointlyEndConditionWords, AValue, QStringLiteral("保存会签通过条件"));
}

TOrviJointlyEndCondition TOrviJointlyEndConditionConverter::ToEnum(const QString &AWord)
{
    return NameToEnumDef(OrviJointlyEndConditionWords, AWord, lecBallot);
}

QString TOrviApprovaRejectReturnTypeConverter::ToStr(TOrviApprovaRejectReturnType AValue)
{
    return OrviTaskBizDefineP::WordOrRaise(OrviApprovaRejectReturnTypeWords, AValue, QStringLiteral("保存回退节点方式"));
}

TOrviApprovaRejectReturnType TOrviApprovaRejectReturnTypeConverter::ToEnum(const QString &AWord)
{
    if (AWord.isEmpty())
        return arPreviousNode;
    if (const auto value = NameToEnum(OrviApprovaRejectReturnTypeWords, AWord))
        return *value;
    RaiseOrviErrorFmt(QStringLiteral("加载回退节点方式出错：有未知节点方式[%1]"), AWord);
}

TOrviFieldExpressList::TOrviFieldExpressList()
{
    SetSavePropName(QStringLiteral("field"), QStringLiteral("value"));
}

TOrviTaskFormConfig::TOrviTaskFormConfig() : FNewActionForm(std::make_unique<OrviTaskBizDefine::TOrviActionForm>()) {}

TOrviTaskFormConfig::~TOrviTaskFormConfig() = default;

void TOrviTaskFormConfig::ReadFromJson(const plat::JsonPtr &AFormConfigJo)
{
    if (!OrviTaskBizDefineP::IsObject(AFormConfigJo))
        return;
    IsUseStartEventForm = AFormConfigJo->GetBoolean(QStringLiteral("isUseStartEventForm"));
    if (IsUseStartEventForm)
        return;
    FNewActionForm->FormTemplateName = AFormConfigJo->GetString(QStringLiteral("formTemplateName"));
    const bool isNew = AFormConfigJo->GetString(QStringLiteral("actionType")) == QLatin1String("new");
    FNewActionForm->ActionType = isNew ? tatNew : tatEdit;
    FNewActionForm->FieldParamList().ReadFromJson(
        AFormConfigJo->Get(isNew ? QStringLiteral("initValueList") : QStringLiteral("matchList")));
}

plat::JsonPtr TOrviTaskFormConfig::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->SetBoolean(QStringLiteral("isUseStartEventForm"), IsUseStartEventForm);
    if (IsUseStartEventForm)
        return result;
    const bool isNew = FNewActionForm->ActionType == tatNew;
    result->SetString(QStringLiteral("formTemplateName"), FNewActionForm->FormTemplateName);
    result->SetString(QStringLiteral("actionType"), isNew ? QStringLiteral("new") : QStringLiteral("edit"));
    result->Set(isNew ? QStringLiteral("initValueList") : QStringLiteral("matchList"),
                FNewActionForm->FieldParamList().SaveToJson());
    return result;
}

std::unique_ptr<TOrviTaskExecute> TOrviTaskExecute::Build(const plat::JsonPtr &AParentJo)
{
    if (!OrviTaskBizDefineP::IsObject(AParentJo))
        return std::make_unique<TOrviTaskPreemptiveExecute>();
    const QString word = AParentJo->GetString(QStringLiteral("executeType"));
    std::unique_ptr<TOrviTaskExecute> result;
    if (word.compare(QLatin1String("jointly"), Qt::CaseInsensitive) == 0)
        result = std::make_unique<TOrviTaskJointlyExecute>();
    else if (word.isEmpty() || word.compare(QLatin1String("preemptive"), Qt::CaseInsensitive) == 0 ||
             word.compare(QLatin1String("candidate"), Qt::CaseInsensitive) == 0)
        result = std::make_unique<TOrviTaskPreemptiveExecute>();
    else
        RaiseOrviErrorFmt(QStringLiteral("有未能识别的执行类型[%1],请联系开发人员检查!"), word);
    result->ReadFromJson(AParentJo);
    return result;
}

void TOrviTaskJointlyExecute::SetReturnTo(TOrviTaskBizDefine *ATask)
{
    FReturnTo = ATask;
    ReturnToTaskID = ATask ? ATask->LinkItemId : QString();
}

void TOrviTaskJointlyExecute::ReadFromJson(const plat::JsonPtr &AParentJo)
{
    const plat::JsonPtr requirement = AParentJo->Get(QStringLiteral("jointlyRequirement"));
    if (!OrviTaskBizDefineP::IsObject(requirement))
        return;
    EndCondition = TOrviJointlyEndConditionConverter::ToEnum(requirement->GetString(QStringLiteral("condition")));
    const QString quantityKey = QStringLiteral("quantity");
    Quantity = EndCondition == percentage ? requirement->GetDouble(quantityKey) * 100
                                          : double(requirement->GetInteger(quantityKey));
    FReturnTo = nullptr;
    ReturnToTaskID = requirement->GetString(QStringLiteral("returnTo"));
}

void TOrviTaskJointlyExecute::SaveToJson(const plat::JsonPtr &AParentJo) const
{
    plat::JsonPtr requirement = plat::TJsonNode::Object();
    if (EndCondition == percentage)
        requirement->SetDouble(QStringLiteral("quantity"), Quantity / 100);
    else
        requirement->SetInteger(QStringLiteral("quantity"), std::int64_t(std::trunc(Quantity)));
    requirement->SetString(QStringLiteral("returnTo"), ReturnToTaskID);
    requirement->SetString(QStringLiteral("condition"), TOrviJointlyEndConditionConverter::ToStr(EndCondition));
    AParentJo->Set(QStringLiteral("jointlyRequirement"), requirement);
}

void TOrviApprovalRequirement::SetAssignmentTask(TOrviTaskBizDefine *ATask)
{
    FAssignmentTask = ATask;
    AssignmentTaskID = ATask ? ATask->LinkItemId : QString();
}

namespace OrviTaskBizDefineP {

// A text, or the first element of an array; anything else is empty.
QString AssignmentNodeID(const plat::JsonPtr &ANode)
{
    if (!ANode)
        return {};
    if (ANode->IsKind(plat::TJsonKind::String))
        return ANode->AsString();
    if (ANode->IsKind(plat::TJsonKind::Array) && ANode->Count() > 0 &&
        ANode->At(0)->IsKind(plat::TJsonKind::String))
        return ANode->At(0)->AsString();
    return {};
}

} // namespace OrviTaskBizDefineP

void TOrviApprovalRequirement::ReadFromJson(const plat::JsonPtr &AApprovalRequirementJo)
{
    const plat::JsonPtr path =
        OrviTaskBizDefineP::IsObject(AApprovalRequirementJo) ? AApprovalRequirementJo->Get(QStringLiteral("approvalRejectPath")) : nullptr;
    if (!OrviTaskBizDefineP::IsObject(path)) {
        RejectReturnType = arPreviousNode;
        return;
    }
    RejectReturnType = TOrviApprovaRejectReturnTypeConverter::ToEnum(path->GetString(QStringLiteral("identity")));
    if (RejectReturnType != arAssignmentNode)
        return;
    FAssignmentTask = nullptr;
    AssignmentTaskID = OrviTaskBizDefineP::AssignmentNodeID(path->Get(QStringLiteral("assignmentNode")));
}

plat::JsonPtr TOrviApprovalRequirement::SaveToJson() const
{
    plat::JsonPtr path = plat::TJsonNode::Object();
    path->SetString(QStringLiteral("identity"), TOrviApprovaRejectReturnTypeConverter::ToStr(RejectReturnType));
    if (RejectReturnType == arAssignmentNode && !AssignmentTaskID.isEmpty()) {
        plat::JsonPtr ids = plat::TJsonNode::Array();
        ids->Append(plat::TJsonNode::String(AssignmentTaskID));
        path->Set(QStringLiteral("assignmentNode"), ids);
    }
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->Set(QStringLiteral("approvalRejectPath"), path);
    return result;
}

TOrviAssigneeConfig::TOrviAssigneeConfig()
    : FExecute(std::make_unique<TOrviTaskPreemptiveExecute>()),
      FApprovalRequirement(std::make_unique<TOrviApprovalRequirement>())
{
}

TOrviAssigneeConfig::~TOrviAssigneeConfig() = default;

void TOrviAssigneeConfig::SetExecute(std::unique_ptr<TOrviTaskExecute> AValue)
{
    if (!AValue)
        RaiseOrviError(QStringLiteral("不允许置空执行方式"));
    FExecute = std::move(AValue);
}

plat::JsonPtr TOrviAssigneeConfig::SaveToJson() const
{
    plat::JsonPtr result = TOrviProcessExecutorConfig::SaveToJson();
    SaveTaskKeys(result);
    return result;
}

void TOrviAssigneeConfig::SaveTaskKeys(const plat::JsonPtr &AJson) const
{
    AJson->SetString(QStringLiteral("executeType"), TOrviTaskExecuteTypeConverter::ToStr(ExecuteType()));
    FExecute->SaveToJson(AJson);
    AJson->SetString(QStringLiteral("activityType"), TOrviActivityTypeConverter::ToStr(ActivityType));
    if (ActivityType == atApproval)
        AJson->Set(QStringLiteral("approvalRequirement"), FApprovalRequirement->SaveToJson());
    AJson->SetString(QStringLiteral("assigneeNotFound"),
                     TOrviHandleOnAssigneeNotFoundConverter::ToStr(HandleOnAssigneeNotFound));
    AJson->SetString(QStringLiteral("assigneeSameToLast"),
                     TOrviHandleOnAssigneeSameToLastConverter::ToStr(HandleOnAssigneeSameToLast));
    AJson->SetBoolean(QStringLiteral("isIntersectionCondition"), IsIntersectionCondition);
    AJson->SetBoolean(QStringLiteral("isAllowHandover"), IsAllowHandover);
    AJson->SetBoolean(QStringLiteral("isAllowEndProcess"), IsAllowEndProcess);
}

void TOrviAssigneeConfig::ReadFromJson(const plat::JsonPtr &AAssigneeConfigJo)
{
    if (!OrviTaskBizDefineP::IsObject(AAssigneeConfigJo)) {
        IsAllowEndProcess = false;
        IsAllowHandover = false;
        IsIntersectionCondition = false;
        ActivityType = atNormal;
        return;
    }
    ReadTaskKeys(AAssigneeConfigJo);
    TOrviProcessExecutorConfig::ReadFromJson(AAssigneeConfigJo);
}

void TOrviAssigneeConfig::ReadTaskKeys(const plat::JsonPtr &AJson)
{
    SetExecute(TOrviTaskExecute::Build(AJson));
    ActivityType = TOrviActivityTypeConverter::ToEnum(AJson->GetString(QStringLiteral("activityType")));
    if (ActivityType == atApproval)
        FApprovalRequirement->ReadFromJson(AJson->Get(QStringLiteral("approvalRequirement")));
    HandleOnAssigneeNotFound =
        TOrviHandleOnAssigneeNotFoundConverter::ToEnum(AJson->GetString(QStringLiteral("assigneeNotFound")));
    HandleOnAssigneeSameToLast =
        TOrviHandleOnAssigneeSameToLastConverter::ToEnum(AJson->GetString(QStringLiteral("assigneeSameToLast")));
    IsIntersectionCondition = AJson->GetBoolean(QStringLiteral("isIntersectionCondition"));
    IsAllowHandover = AJson->GetBoolean(QStringLiteral("isAllowHandover"));
    IsAllowEndProcess = AJson->GetBoolean(QStringLiteral("isAllowEndProcess"));
}

TOrviFormDataConfigItem::TOrviFormDataConfigItem() = default;

TOrviFormDataConfigItem::~TOrviFormDataConfigItem() = default;

void TOrviFormDataConfigItem::SetRole(std::unique_ptr<TOrviRole> ARole)
{
    FRole = std::move(ARole);
}

QString TOrviFormDataConfigItem::RoleName() const
{
    return FRole ? FRole->Name : QString();
}

TOrviFieldConfigItem *TOrviFormDataConfigItem::FindFieldConfigItem(const QString &AField) const
{
    for (const auto &item : FItems)
        if (item->Field.compare(AField, Qt::CaseInsensitive) == 0)
            return item.get();
    return nullptr;
}

TOrviFieldConfigItem &TOrviFormDataConfigItem::AddItem(const QString &AField)
{
    FItems.push_back(std::make_unique<TOrviFieldConfigItem>());
    FItems.back()->Field = AField;
    return *FItems.back();
}

void TOrviFormDataConfig::RemoveItemsIf(const std::function<bool(const TOrviFormDataConfigItem &)> &APredicate)
{
    std::erase_if(FItems, [&APredicate](const std::unique_ptr<TOrviFormDataConfigItem> &AItem) { return APredicate(*AItem); });
}

void TOrviFormDataConfigItem::RemoveItemsIf(const std::function<bool(const TOrviFieldConfigItem &)> &APredicate)
{
    std::erase_if(FItems, [&APredicate](const std::unique_ptr<TOrviFieldConfigItem> &AItem) { return APredicate(*AItem); });
}

namespace OrviTaskBizDefineP {

std::unique_ptr<TOrviRole> ReadAreaRole(const plat::JsonPtr &ARoleJo)
{
    if (!IsObject(ARoleJo))
        return nullptr;
    auto role = std::make_unique<TOrviRole>();
    try {
        role->ReadFromJson(ARoleJo);
    } catch (const std::exception &) {
        return nullptr; // an unreadable role leaves the area open to every role
    }
    return role->Name.isEmpty() ? nullptr : std::move(role);
}

} // namespace OrviTaskBizDefineP

void TOrviFormDataConfigItem::ReadFromJson(const plat::JsonPtr &AItemJo)
{
    FItems.clear();
    FRole = OrviTaskBizDefineP::ReadAreaRole(AItemJo->Get(QStringLiteral("role")));
    const plat::JsonPtr fields = AItemJo->Get(QStringLiteral("filedEditConfig"));
    if (!fields || !fields->IsKind(plat::TJsonKind::Array))
        return;
    for (const plat::JsonPtr &element : fields->Elements()) {
        if (!OrviTaskBizDefineP::IsObject(element) || element->GetString(QStringLiteral("field")).isEmpty())
            continue;
        TOrviFieldConfigItem &item = AddItem(element->GetString(QStringLiteral("field")));
        item.Editable = element->GetBoolean(QStringLiteral("editable"));
        item.Hidden = element->GetBoolean(QStringLiteral("hidden"));
        item.MustFill = element->GetBoolean(QStringLiteral("mustFill"));
        item.IsClearWhenUndo = element->GetBoolean(QStringLiteral("isClearWhenUndo"));
    }
}

plat::JsonPtr TOrviFormDataConfigItem::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    if (FRole)
        result->Set(QStringLiteral("role"), FRole->SaveToJson());
    plat::JsonPtr fields = plat::TJsonNode::Array();
    for (const auto &item : FItems) {
        plat::JsonPtr field = plat::TJsonNode::Object();
        field->SetString(QStringLiteral("field"), item->Field);
        field->SetBoolean(QStringLiteral("editable"), item->Editable);
        field->SetBoolean(QStringLiteral("hidden"), item->Hidden);
        field->SetBoolean(QStringLiteral("mustFill"), item->MustFill);
        field->SetBoolean(QStringLiteral("isClearWhenUndo"), item->IsClearWhenUndo);
        fields->Append(field);
    }
    result->Set(QStringLiteral("filedEditConfig"), fields);
    return result;
}

TOrviFormDataConfigItem &TOrviFormDataConfig::AddItem()
{
    FItems.push_back(std::make_unique<TOrviFormDataConfigItem>());
    return *FItems.back();
}

void TOrviFormDataConfig::ReadFromJson(const plat::JsonPtr &ADataConfigJa)
{
    Clear();
    if (!ADataConfigJa || !ADataConfigJa->IsKind(plat::TJsonKind::Array))
        return;
    for (const plat::JsonPtr &element : ADataConfigJa->Elements())
        if (OrviTaskBizDefineP::IsObject(element))
            AddItem().ReadFromJson(element);
}

plat::JsonPtr TOrviFormDataConfig::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Array();
    for (const auto &item : FItems)
        result->Append(item->SaveToJson());
    return result;
}

TOrviTaskBizDefine::TOrviTaskBizDefine()
    : FSummaryExpression(std::make_unique<TOrviConditionExpressionList>(QStringLiteral("expression"))),
      FFormConfig(std::make_unique<TOrviTaskFormConfig>()),
      FVariableManager(std::make_unique<TOrviNameValueItemManager>()),
      FDataConfig(std::make_unique<TOrviFormDataConfig>()), FAssignee(std::make_unique<TOrviAssigneeConfig>()),
      FBizFormula(std::make_unique<TOrviProcessTaskBizFormula>())
{
    FAssignee->IsAllowPartTimePost = true;
}

TOrviTaskBizDefine::~TOrviTaskBizDefine() = default;

void TOrviTaskBizDefine::ReadFromJson(const plat::JsonPtr &ATaskJo)
{
    if (!OrviTaskBizDefineP::IsObject(ATaskJo))
        return;
    LinkItemId = ATaskJo->GetString(QStringLiteral("id"));
    Caption = ATaskJo->GetString(QStringLiteral("name"));
    FSummaryExpression->ReadFromJson(ATaskJo->Get(QStringLiteral("summaryExpression")));
    FFormConfig->ReadFromJson(ATaskJo->Get(QStringLiteral("formConfig")));
    FVariableManager->ReadFromJson(ATaskJo->Get(QStringLiteral("variableConfig")));
    FDataConfig->ReadFromJson(ATaskJo->Get(QStringLiteral("dataConfig")));
    FAssignee->ReadFromJson(ATaskJo->Get(QStringLiteral("assigneeConfig")));
    FBizFormula->ReadFromJson(ATaskJo->Get(QStringLiteral("bizFormula")));
    const plat::JsonPtr clientFormula = ATaskJo->Get(QStringLiteral("clientFormula"));
    FClientFormula = OrviTaskBizDefineP::IsObject(clientFormula) ? clientFormula : nullptr;
}

plat::JsonPtr TOrviTaskBizDefine::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->SetString(QStringLiteral("id"), LinkItemId);
    result->SetString(QStringLiteral("name"), Caption);
    if (FSummaryExpression->Count() > 0)
        result->Set(QStringLiteral("summaryExpression"), FSummaryExpression->SaveToJson());
    result->Set(QStringLiteral("formConfig"), FFormConfig->SaveToJson());
    result->Set(QStringLiteral("variableConfig"), FVariableManager->SaveToJson());
    result->Set(QStringLiteral("dataConfig"), FDataConfig->SaveToJson());
    result->Set(QStringLiteral("assigneeConfig"), FAssignee->SaveToJson());
    result->Set(QStringLiteral("bizFormula"), FBizFormula->SaveToJson());
    if (FClientFormula)
        result->Set(QStringLiteral("clientFormula"), FClientFormula);
    return result;
}

std::unique_ptr<TOrviTaskBizDefine> TOrviTaskBizDefine::Clone() const
{
    auto result = std::make_unique<TOrviTaskBizDefine>();
    result->ReadFromJson(SaveToJson());
    return result;
}

void TOrviTaskBizDefine::AssignNoFormConfig(const TOrviTaskBizDefine &ASrc)
{
    Caption = ASrc.Caption;
    FVariableManager->ReadFromJson(ASrc.FVariableManager->SaveToJson());
    FDataConfig->ReadFromJson(ASrc.FDataConfig->SaveToJson());
    FAssignee->ReadFromJson(ASrc.FAssignee->SaveToJson());
    FBizFormula->ReadFromJson(ASrc.FBizFormula->SaveToJson());
    FClientFormula = ASrc.FClientFormula ? ASrc.FClientFormula->Clone() : nullptr;
}

void TOrviTaskBizDefine::ClearLinksTo(const TOrviTaskBizDefine *ATask)
{
    if (auto *jointly = dynamic_cast<TOrviTaskJointlyExecute *>(&FAssignee->Execute());
        jointly && jointly->ReturnTo() == ATask)
        jointly->SetReturnTo(nullptr);
    if (FAssignee->ApprovalRequirement().AssignmentTask() == ATask)
        FAssignee->ApprovalRequirement().SetAssignmentTask(nullptr);
}

TOrviTaskBizDefineManager::~TOrviTaskBizDefineManager() = default;

TOrviTaskBizDefine *TOrviTaskBizDefineManager::GetByID(const QString &AID)
{
    if (TOrviTaskBizDefine *task = FindByID(AID))
        return task;
    return &AddTask(AID);
}

TOrviTaskBizDefine &TOrviTaskBizDefineManager::AddTask(const QString &AID)
{
    return Append(AID);
}

void TOrviTaskBizDefineManager::DelByID(const QString &AID)
{
    const std::unique_ptr<TOrviTaskBizDefine> removed = TakeLast(AID);
    if (!removed)
        return;
    for (const auto &task : FItems)
        task->ClearLinksTo(removed.get());
}

void TOrviTaskBizDefineManager::ReadFromJson(const plat::JsonPtr &ATaskListJa)
{
    ReadItems(ATaskListJa);
    ResolveTaskLinks();
}

void TOrviTaskBizDefineManager::ResolveTaskLinks()
{
    for (const auto &task : FItems) {
        TOrviAssigneeConfig &assignee = task->Assignee();
        TOrviApprovalRequirement &approval = assignee.ApprovalRequirement();
        if (assignee.ActivityType == atApproval && !approval.AssignmentTaskID.isEmpty())
            approval.SetAssignmentTask(FindByID(approval.AssignmentTaskID));
        if (auto *jointly = dynamic_cast<TOrviTaskJointlyExecute *>(&assignee.Execute());
            jointly && !jointly->ReturnToTaskID.isEmpty())
            jointly->SetReturnTo(FindByID(jointly->ReturnToTaskID));
    }
}
