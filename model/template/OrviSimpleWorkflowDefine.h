#pragma once
// The simple workflow of a form ("动态流程"): how it signs, reminders, the
// captions of its buttons, where participants come from and, for a fixed
// flow, the ordered tasks with each one's person. A definition without tasks
// is a free flow whose participants are picked at run time from the user
// data source. Written always as version 2, after the shared keys:
//
//     {"user": {"srcObject"}, "isSendEmail", "isSendSMS",
//      "isLockFormAfterFinish", "completeButtonCaption",
//      "startButtonCaption", "actionType", "taskList":
//      {"itemList": [{"caption", "actionType", "isSendEmail", "isSendSMS",
//        "completeButtonCaption", "userField" | "userAccount"}],
//       "stateField": caption}}
//
// Version 0 stored "taskList" as the bare item array and named the user
// data interface by "userDataSpecId"; both are read, neither is written. Fields
// are found and written as expressions through the template's look-up; the
// state field is written as its caption. Tasks and the state field follow
// the template's fields: a task whose field is freed goes, a freed state
// field is forgotten.

#include "OrviComponent.h"
#include "OrviEnumNames.h"
#include "OrviList.h"
#include "OrviWorkflowDefine.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>

class IOrviFieldMapExpression;
class TOrviFieldMap;
class TOrviQueryFuncDataSrc;
class TOrviWorkflowTaskManager;

enum TOrviSimpleSignerType : std::uint8_t { sstReview, sstCounterSign, sstNotify };
inline constexpr TOrviEnumName<TOrviSimpleSignerType> OrviSimpleSignerTypeWords[] = {
    {sstReview, u"review"}, {sstCounterSign, u"counterSign"}, {sstNotify, u"notify"}};

// How a countersign ends, with a part number (a fraction for percent, a
// count for votes). Not stored with the task.
enum TOrviEndCondition : std::uint8_t { lecAll, lecPreemption, lecPercent, lecVotes };
inline constexpr TOrviEnumName<TOrviEndCondition> OrviEndConditionWords[] = {
    {lecAll, u"all"}, {lecPreemption, u"preemption"}, {lecPercent, u"percent"}, {lecVotes, u"votes"}};

class TOrviEndConditionHelper
{
public:
    TOrviEndConditionHelper() = delete;
    // The word; a value outside the enumeration raises
    // EOrviNotHandleEnumException ("保存结束条件").
    static QString GetStr(TOrviEndCondition AEndCondition);
};

// Where participants are picked from: a list-select or tree-select data interface.
class TOrviWorkflowUser
{
public:
    TOrviWorkflowUser();
    ~TOrviWorkflowUser();

    TOrviQueryFuncDataSrc *DataSrc() const { return FDataSrc.get(); }
    void SetDataSrc(std::unique_ptr<TOrviQueryFuncDataSrc> AValue);
    // Set and not empty.
    bool HasDataSrc() const;

    // {"srcObject"}: anything but a data-interface source there leaves none.
    void ReadFromJson(const plat::JsonPtr &AUserJo);
    plat::JsonPtr SaveToJson() const;

private:
    std::unique_ptr<TOrviQueryFuncDataSrc> FDataSrc;
};

// One step of a fixed flow and its person: a field of the form, or else a
// fixed account. It watches its field; once owned, losing the field removes
// it from its manager.
class TOrviWorkflowTask : public TOrviComponent
{
public:
    TOrviWorkflowTaskManager *Owner() const { return FOwner; }
    TOrviFieldMap *UserField() const { return FUserField; }
    void SetUserField(TOrviFieldMap *AValue);
    QString UserAccount;
    QString Caption;
    TOrviSimpleSignerType SignType = sstReview;
    TOrviEndCondition EndCondition = lecAll;
    std::int32_t PartNumber = 0;
    bool IsSendEmail = false;
    bool IsSendSMS = false;
    bool IsLockFormWhenFinish = false;
    QString CompleteBtnCaption;

    // The user field's expression through the owner's look-up; empty without
    // field, owner or look-up.
    QString UserFieldExpress() const;

protected:
    void Notification(TOrviComponent *AComponent, TOperation AOperation) override;

private:
    friend class TOrviWorkflowTaskManager;
    TOrviWorkflowTaskManager *FOwner = nullptr;
    TOrviFieldMap *FUserField = nullptr;
};

// The tasks in order and the field bound to the task state ("绑定任务状态数据项").
class TOrviWorkflowTaskManager : public TOrviList<TOrviWorkflowTask>, public TOrviComponent
{
public:
    // Borrowed; null until the definition is bound to its template.
    const IOrviFieldMapExpression *FieldHelper = nullptr;

    TOrviFieldMap *StateField() const { return FStateField; }
    void SetStateField(TOrviFieldMap *AValue);

    // A new task appended. Every task added becomes owned by this manager.
    TOrviWorkflowTask *AddTask();
    // Removes the tasks and the state field.
    void Clear() override;
    // Swaps the two when both are listed.
    void ExchangeItem(const TOrviWorkflowTask *ATask1, const TOrviWorkflowTask *ATask2);

    // Clears, then one task per element of the array (none without one).
    void ReadFromJsonV0(const plat::JsonPtr &ATaskListJo);
    // {"itemList": version-0 array, "stateField"}: a present "stateField"
    // sets the state field, to none when the look-up finds nothing.
    void ReadFromJsonV2(const plat::JsonPtr &ATaskConfigJo);
    plat::JsonPtr SaveToJsonV0() const;
    plat::JsonPtr SaveToJsonV2() const;

protected:
    void Notify(TOrviWorkflowTask *ATask, TOrviListNotification AAction) override;
    void Notification(TOrviComponent *AComponent, TOperation AOperation) override;

private:
    TOrviFieldMap *FindField(const QString &AExpression) const;
    void ReadTask(TOrviWorkflowTask &ATask, const plat::TJsonNode &ATaskJo) const;
    static plat::JsonPtr SaveTask(const TOrviWorkflowTask &ATask);

    TOrviFieldMap *FStateField = nullptr;
};

class TOrviSimpleWorkflowDefine : public TOrviWorkflowDefine
{
public:
    TOrviSimpleWorkflowDefine();
    ~TOrviSimpleWorkflowDefine() override;

    TOrviWorkflowTaskManager &TaskManager() { return *FTaskManager; }
    const TOrviWorkflowTaskManager &TaskManager() const { return *FTaskManager; }
    TOrviWorkflowUser &User() { return FUser; }
    const TOrviWorkflowUser &User() const { return FUser; }
    TOrviSimpleSignerType SignType = sstReview;
    // No sign type is set; SignType then means nothing.
    bool NoSignType = false;
    // The older user data interface id as read; never written.
    QString UserDataSpecID;
    bool IsSendSMS = false;
    bool IsSendEmail = false;
    QString CompleteBtnCaption;
    QString StartBtnCaption;
    bool IsLockFormAfterFinish = false;

    // The template's look-up (borrowed) for the definition and its tasks;
    // fields are neither read nor written without it.
    void InitFieldHelper(const IOrviFieldMapExpression *AFieldHelper);
    const IOrviFieldMapExpression *FieldHelper() const { return FFieldHelper; }

    // Any failure raises EOrviLoadJsonErrorException "加载工作流数据出错，请联系开发人员检查!".
    void ReadFromJson(const plat::JsonPtr &AWorkflowDefineJo) override;
    plat::JsonPtr SaveToJson() const override;
    std::unique_ptr<TOrviWorkflow> CreateWorkflow() const override;
    // Through its JSON, with the same look-up.
    std::unique_ptr<TOrviWorkflowDefine> Clone() const override;
    bool GetTaskCaption(int AIndex, QString &ATaskCaption) const override;

private:
    void ReadDefine(const plat::JsonPtr &AWorkflowDefineJo);
    void ReadUser(const plat::TJsonNode &AJson);

    const IOrviFieldMapExpression *FFieldHelper = nullptr;
    std::unique_ptr<TOrviWorkflowTaskManager> FTaskManager;
    TOrviWorkflowUser FUser;
};
