/*
 * Holds the definition of a simple workflow, with its user source, mail and SMS flags, button
 * captions and task list, and converts it to and from JSON. Reading accepts two layouts of the
 * task list, chosen by the version; saving writes the newer one. Tasks and the task manager point
 * to form fields they do not own and register for notice of their removal. Fields are found by
 * expression through the field helper, so InitFieldHelper() has to be called before ReadFromJson()
 * for field references to be resolved.
 */
#include "OrviSimpleWorkflowDefine.h"

#include "OrviBizClassLoader.h"
#include "OrviDataSrcDefineCreator.h"
#include "OrviException.h"
#include "OrviFieldMap.h"
#include "OrviModelJson_p.h"
#include "OrviQueryFuncDataSrc.h"

#include <algorithm>
#include <optional>

QString TOrviEndConditionHelper::GetStr(TOrviEndCondition AEndCondition)
{
    const QString word = EnumToName(OrviEndConditionWords, AEndCondition);
    if (word.isEmpty())
        throw EOrviNotHandleEnumException<TOrviEndCondition>(QStringLiteral("保存结束条件"), AEndCondition,
                                                             OrviEndConditionWords);
    return word;
}

TOrviWorkflowUser::TOrviWorkflowUser() = default;
TOrviWorkflowUser::~TOrviWorkflowUser() = default;

void TOrviWorkflowUser::SetDataSrc(std::unique_ptr<TOrviQueryFuncDataSrc> AValue)
{
    FDataSrc = std::move(AValue);
}

bool TOrviWorkflowUser::HasDataSrc() const
{
    // A data source that exists but is empty counts as none here, while SaveToJson() writes any
    // that exists.
    return FDataSrc && !FDataSrc->IsEmpty();
}

void TOrviWorkflowUser::ReadFromJson(const plat::JsonPtr &AUserJo)
{
    SetDataSrc(TOrviDataSrcDefineCreator::CreateQueryFuncDataSrc(OrviMember(AUserJo, QStringLiteral("srcObject")), true));
}

plat::JsonPtr TOrviWorkflowUser::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    if (FDataSrc)
        result->Set(QStringLiteral("srcObject"), FDataSrc->SaveToJson());
    return result;
}

void TOrviWorkflowTask::SetUserField(TOrviFieldMap *AValue)
{
    if (FUserField == AValue)
        return;
    // The registration moves with the pointer: the old field must no longer report to this task,
    // and the new one must, or FUserField would dangle once the field is gone.
    if (FUserField)
        RemoveFreeNotification(FUserField);
    FUserField = AValue;
    FreeNotification(FUserField);
}

QString TOrviWorkflowTask::UserFieldExpress() const
{
    // The helper is reached through the owning manager, so a task outside a list has no
    // expression.
    if (!FUserField || !FOwner || !FOwner->FieldHelper)
        return {};
    return FOwner->FieldHelper->GetFiledMapExpress(FUserField);
}

// A task that names its user by a field does not outlive that field: when the field is removed,
// the task leaves its list. Tasks that use an account instead are not affected.
void TOrviWorkflowTask::Notification(TOrviComponent *AComponent, TOperation AOperation)
{
    TOrviComponent::Notification(AComponent, AOperation);
    if (AOperation != TOperation::opRemove || AComponent != FUserField)
        return;
    FUserField = nullptr;
    // The manager frees this task: nothing of it may be touched afterwards.
    if (FOwner)
        FOwner->Remove(this);
}

void TOrviWorkflowTaskManager::SetStateField(TOrviFieldMap *AValue)
{
    if (FStateField == AValue)
        return;
    if (FStateField)
        RemoveFreeNotification(FStateField);
    FStateField = AValue;
    FreeNotification(FStateField);
}

TOrviWorkflowTask *TOrviWorkflowTaskManager::AddTask()
{
    return TOrviList::Add(std::make_unique<TOrviWorkflowTask>());
}

// Also forgets the state field, through the setter so that its registration is withdrawn. Code
// that refills the list has to set the state field afterwards.
void TOrviWorkflowTaskManager::Clear()
{
    TOrviList::Clear();
    SetStateField(nullptr);
}

void TOrviWorkflowTaskManager::ExchangeItem(const TOrviWorkflowTask *ATask1, const TOrviWorkflowTask *ATask2)
{
    const int first = IndexOf(ATask1);
    const int second = IndexOf(ATask2);
    if (first < 0 || second < 0 || first == second)
        return;
    // std::minmax returns references to its arguments, so the two indexes have to be named
    // variables; with temporaries low and high would dangle.
    const auto [low, high] = std::minmax(first, second);
    // Swaps by two moves. For A B C D with the positions 1 and 3, the first move gives A D B C; B
    // has slipped to low + 1 = 2, and moving it to 3 gives A D C B.
    Move(high, low);
    Move(low + 1, high);
}

void TOrviWorkflowTaskManager::Notify(TOrviWorkflowTask *ATask, TOrviListNotification AAction)
{
    // Keeps the back pointer in step with the list: set when a task is added, cleared on any other
    // action. UserFieldExpress() and the removal of a task depend on it.
    ATask->FOwner = AAction == TOrviListNotification::lnAdded ? this : nullptr;
}

void TOrviWorkflowTaskManager::Notification(TOrviComponent *AComponent, TOperation AOperation)
{
    TOrviComponent::Notification(AComponent, AOperation);
    // Losing the state field only clears the pointer; the tasks stay, unlike a task whose own user
    // field goes.
    if (AOperation == TOperation::opRemove && AComponent == FStateField)
        FStateField = nullptr;
}

TOrviFieldMap *TOrviWorkflowTaskManager::FindField(const QString &AExpression) const
{
    // Gives null without a helper, and also when the expression leads to something other than a
    // TOrviFieldMap.
    return FieldHelper ? dynamic_cast<TOrviFieldMap *>(FieldHelper->FindFieldByExpress(AExpression)) : nullptr;
}

// Reads the older layout, a bare array of tasks. The list is cleared first, so anything but an
// array leaves it empty.
void TOrviWorkflowTaskManager::ReadFromJsonV0(const plat::JsonPtr &ATaskListJo)
{
    Clear();
    if (!OrviIsArray(ATaskListJo))
        return;
    for (const plat::JsonPtr &element : ATaskListJo->Elements())
        ReadTask(*AddTask(), *element);
}

void TOrviWorkflowTaskManager::ReadTask(TOrviWorkflowTask &ATask, const plat::TJsonNode &ATaskJo) const
{
    // A field that cannot be found leaves the task in the list without a user field; the account
    // read next may still name the user.
    if (TOrviFieldMap *field = FindField(ATaskJo.GetString(QStringLiteral("userField"))))
        ATask.SetUserField(field);
    ATask.UserAccount = ATaskJo.GetString(QStringLiteral("userAccount"));
    ATask.Caption = ATaskJo.GetString(QStringLiteral("caption"));
    ATaskJo.ReadString(QStringLiteral("completeButtonCaption"), ATask.CompleteBtnCaption);
    ATask.IsSendEmail = ATaskJo.GetBoolean(QStringLiteral("isSendEmail"));
    ATask.IsSendSMS = ATaskJo.GetBoolean(QStringLiteral("isSendSMS"));
    // A task always has a sign type: an unknown word becomes sstReview, whereas the definition
    // itself records the lack in NoSignType.
    ATask.SignType =
        OrviWordToEnum(OrviSimpleSignerTypeWords, ATaskJo.GetString(QStringLiteral("actionType"))).value_or(sstReview);
}

void TOrviWorkflowTaskManager::ReadFromJsonV2(const plat::JsonPtr &ATaskConfigJo)
{
    // The items have to come first: reading them clears the manager, and with it a state field set
    // earlier.
    ReadFromJsonV0(OrviMember(ATaskConfigJo, QStringLiteral("itemList")));
    if (const plat::JsonPtr stateField = OrviMember(ATaskConfigJo, QStringLiteral("stateField")))
        SetStateField(FindField(stateField->AsString()));
}

plat::JsonPtr TOrviWorkflowTaskManager::SaveTask(const TOrviWorkflowTask &ATask)
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->SetString(QStringLiteral("caption"), ATask.Caption);
    result->SetString(QStringLiteral("actionType"), EnumToName(OrviSimpleSignerTypeWords, ATask.SignType));
    result->SetBoolean(QStringLiteral("isSendEmail"), ATask.IsSendEmail);
    result->SetBoolean(QStringLiteral("isSendSMS"), ATask.IsSendSMS);
    result->SetString(QStringLiteral("completeButtonCaption"), ATask.CompleteBtnCaption);
    // Field and account are alternatives in the document, and the field wins: a task holding both
    // is saved without its account.
    if (ATask.UserField())
        result->SetString(QStringLiteral("userField"), ATask.UserFieldExpress());
    else if (!ATask.UserAccount.isEmpty())
        result->SetString(QStringLiteral("userAccount"), ATask.UserAccount);
    return result;
}

plat::JsonPtr TOrviWorkflowTaskManager::SaveToJsonV0() const
{
    plat::JsonPtr result = plat::TJsonNode::Array();
    for (const TOrviWorkflowTask *task : *this)
        result->Append(SaveTask(*task));
    return result;
}

plat::JsonPtr TOrviWorkflowTaskManager::SaveToJsonV2() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    // The newer layout wraps the older array, unchanged, as "itemList" beside the state field.
    result->Set(QStringLiteral("itemList"), SaveToJsonV0());
    result->SetString(QStringLiteral("stateField"), FStateField ? FStateField->Caption() : QString());
    return result;
}

TOrviSimpleWorkflowDefine::TOrviSimpleWorkflowDefine() : FTaskManager(std::make_unique<TOrviWorkflowTaskManager>())
{
    Version = 2;
}

TOrviSimpleWorkflowDefine::~TOrviSimpleWorkflowDefine() = default;

void TOrviSimpleWorkflowDefine::InitFieldHelper(const IOrviFieldMapExpression *AFieldHelper)
{
    // Kept here as well as in the manager because Clone() passes it on to the copy.
    FFieldHelper = AFieldHelper;
    FTaskManager->FieldHelper = AFieldHelper;
}

void TOrviSimpleWorkflowDefine::ReadFromJson(const plat::JsonPtr &AWorkflowDefineJo)
{
    // Any standard exception is replaced by one that carries the document, so callers meet a
    // single error type. Nothing is rolled back: what was read before the failure stays.
    try {
        ReadDefine(AWorkflowDefineJo);
    } catch (const std::exception &) {
        throw EOrviLoadJsonErrorException::CreateAsJSON(QStringLiteral("加载工作流数据出错，请联系开发人员检查!"),
                                                        AWorkflowDefineJo);
    }
}

void TOrviSimpleWorkflowDefine::ReadDefine(const plat::JsonPtr &AWorkflowDefineJo)
{
    // The constructor sets 2 for new definitions. Starting from 0 here means that a document for
    // which the base class sets no version is read with the older task layout.
    Version = 0;
    TOrviWorkflowDefine::ReadFromJson(AWorkflowDefineJo);
    // An absent document is read like an empty object. This pointer also keeps the node alive as
    // long as the reference below is used.
    const plat::JsonPtr present = AWorkflowDefineJo ? AWorkflowDefineJo : plat::TJsonNode::Object();
    const plat::TJsonNode &json = *present;
    ReadUser(json);
    const std::optional<TOrviSimpleSignerType> signType =
        OrviWordToEnum(OrviSimpleSignerTypeWords, json.GetString(QStringLiteral("actionType")));
    // An unknown or missing word leaves SignType at its former value and is remembered here, so
    // that saving writes an empty word instead of that value.
    NoSignType = !signType;
    SignType = signType.value_or(SignType);
    json.ReadBoolean(QStringLiteral("isSendEmail"), IsSendEmail);
    json.ReadBoolean(QStringLiteral("isSendSMS"), IsSendSMS);
    IsLockFormAfterFinish = json.GetBoolean(QStringLiteral("isLockFormAfterFinish"));
    json.ReadString(QStringLiteral("startButtonCaption"), StartBtnCaption);
    json.ReadString(QStringLiteral("completeButtonCaption"), CompleteBtnCaption);
    const plat::JsonPtr taskList = OrviMember(AWorkflowDefineJo, QStringLiteral("taskList"));
    if (Version != 0)
        FTaskManager->ReadFromJsonV2(taskList);
    else
        FTaskManager->ReadFromJsonV0(taskList);
}

void TOrviSimpleWorkflowDefine::ReadUser(const plat::TJsonNode &AJson)
{
    UserDataSpecID = AJson.GetString(QStringLiteral("userDataSpecId"));
    // The presence of the key decides, not its value: an older document names its data source by
    // an id, which is turned into a data source object. Saving then writes that object under
    // "user".
    if (AJson.Contains(QStringLiteral("userDataSpecId")))
        FUser.SetDataSrc(TOrviDataSrcDefineCreator::CreateOldDataSrcDefine(UserDataSpecID));
    else
        FUser.ReadFromJson(AJson.Get(QStringLiteral("user")));
}

plat::JsonPtr TOrviSimpleWorkflowDefine::SaveToJson() const
{
    plat::JsonPtr result = TOrviWorkflowDefine::SaveToJson();
    // Fixed at 2, whatever was read, because the task list below is written in the newer layout. A
    // definition read from a bare task array is thus converted by saving.
    result->SetInteger(QStringLiteral("version"), 2);
    result->Set(QStringLiteral("user"), FUser.SaveToJson());
    result->SetBoolean(QStringLiteral("isSendEmail"), IsSendEmail);
    result->SetBoolean(QStringLiteral("isSendSMS"), IsSendSMS);
    result->SetBoolean(QStringLiteral("isLockFormAfterFinish"), IsLockFormAfterFinish);
    result->SetString(QStringLiteral("completeButtonCaption"), CompleteBtnCaption);
    result->SetString(QStringLiteral("startButtonCaption"), StartBtnCaption);
    result->SetString(QStringLiteral("actionType"),
                      NoSignType ? QString() : EnumToName(OrviSimpleSignerTypeWords, SignType));
    result->Set(QStringLiteral("taskList"), FTaskManager->SaveToJsonV2());
    return result;
}

std::unique_ptr<TOrviWorkflow> TOrviSimpleWorkflowDefine::CreateWorkflow() const
{
    return std::make_unique<TOrviWorkflow>();
}

// Copies by saving and reading back, so the clone has what the JSON keeps and nothing more.
std::unique_ptr<TOrviWorkflowDefine> TOrviSimpleWorkflowDefine::Clone() const
{
    auto result = std::make_unique<TOrviSimpleWorkflowDefine>();
    // Before reading, as otherwise the user fields and the state field of the copy would not be
    // found.
    result->InitFieldHelper(FFieldHelper);
    result->ReadFromJson(SaveToJson());
    return result;
}

bool TOrviSimpleWorkflowDefine::GetTaskCaption(int AIndex, QString &ATaskCaption) const
{
    // The caption is emptied first, so with an index out of range the caller gets false and no
    // leftover text.
    ATaskCaption.clear();
    if (AIndex < 0 || AIndex >= FTaskManager->Count())
        return false;
    ATaskCaption = FTaskManager->Items(AIndex)->Caption;
    return true;
}
