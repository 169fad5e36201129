#pragma once
// The definition of one user task of a process rule: the form the assignee
// works on, the per-role field settings, who executes the task and how, the
// process variables it assigns, its summary and its formulas. Written as
//
//     {"id", "name", ["summaryExpression"], "formConfig", "variableConfig",
//      "dataConfig", "assigneeConfig", "bizFormula", ["clientFormula"]}
//
// Links to other tasks (the countersign's return task, the approval's
// assignment task) are plain pointers while the rule is open and ids in
// JSON; the task manager binds them after reading and clears them, with
// their ids, when it frees the linked task.

#include "OrviEnumNames.h"
#include "OrviNameValueItem.h"
#include "OrviProcessBizDefineItem.h"
#include "OrviProcessExecutorConfig.h"

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TOrviConditionExpressionList;
class TOrviProcessTaskBizFormula;
class TOrviRole;
class TOrviTaskBizDefine;

enum TOrviTaskActionType : std::uint8_t { tatNew, tatEdit };
enum TOrviActivityType : std::uint8_t { atNormal, atApproval };
enum TOrviHandleOnAssigneeNotFound : std::uint8_t { hofNormal, hofSkipExecute, hofAutoExecute };
enum TOrviHandleOnAssigneeSameToLast : std::uint8_t { hotNormal, hotSkipExecute, hotAutoExecute };
enum TOrviTaskExecuteType : std::uint8_t { tetPreemptive, tetJointly };
enum TOrviJointlyEndCondition : std::uint8_t { lecBallot, percentage };
enum TOrviApprovaRejectReturnType : std::uint8_t { arPreviousNode, arAllPassedNodes, arAssignmentNode };

inline constexpr TOrviEnumName<TOrviActivityType> OrviActivityTypeWords[] = {{atNormal, u"normal"},
                                                                             {atApproval, u"approval"}};
inline constexpr TOrviEnumName<TOrviHandleOnAssigneeNotFound> OrviHandleOnAssigneeNotFoundWords[] = {
    {hofNormal, u"normal"}, {hofSkipExecute, u"skipExecute"}, {hofAutoExecute, u"autoExecute"}};
inline constexpr TOrviEnumName<TOrviHandleOnAssigneeSameToLast> OrviHandleOnAssigneeSameToLastWords[] = {
    {hotNormal, u"normal"}, {hotSkipExecute, u"skipExecute"}, {hotAutoExecute, u"autoExecute"}};
inline constexpr TOrviEnumName<TOrviTaskExecuteType> OrviTaskExecuteTypeWords[] = {{tetPreemptive, u"preemptive"},
                                                                                   {tetJointly, u"jointly"}};
inline constexpr TOrviEnumName<TOrviJointlyEndCondition> OrviJointlyEndConditionWords[] = {
    {lecBallot, u"ballot"}, {percentage, u"percentage"}};
inline constexpr TOrviEnumName<TOrviApprovaRejectReturnType> OrviApprovaRejectReturnTypeWords[] = {
    {arPreviousNode, u"previousNode"}, {arAllPassedNodes, u"allPassedNodes"}, {arAssignmentNode, u"assignmentNode"}};

// Exact words; anything else reads as the first value.
class TOrviActivityTypeConverter
{
public:
    static QString ToStr(TOrviActivityType AValue) { return EnumToName(OrviActivityTypeWords, AValue); }
    static TOrviActivityType ToEnum(const QString &AWord);
};

class TOrviHandleOnAssigneeNotFoundConverter
{
public:
    static QString ToStr(TOrviHandleOnAssigneeNotFound AValue)
    {
        return EnumToName(OrviHandleOnAssigneeNotFoundWords, AValue);
    }
    static TOrviHandleOnAssigneeNotFound ToEnum(const QString &AWord);
};

class TOrviHandleOnAssigneeSameToLastConverter
{
public:
    static QString ToStr(TOrviHandleOnAssigneeSameToLast AValue)
    {
        return EnumToName(OrviHandleOnAssigneeSameToLastWords, AValue);
    }
    static TOrviHandleOnAssigneeSameToLast ToEnum(const QString &AWord);
};

// Exact words, "candidate" reading as preemptive; anything else reads as
// preemptive. Writing a value outside the table raises
// EOrviNotHandleEnumException.
class TOrviTaskExecuteTypeConverter
{
public:
    static QString ToStr(TOrviTaskExecuteType AValue);
    static TOrviTaskExecuteType ToEnum(const QString &AWord);
};

// Ignoring case; anything else reads as ballot.
class TOrviJointlyEndConditionConverter
{
public:
    static QString ToStr(TOrviJointlyEndCondition AValue);
    static TOrviJointlyEndCondition ToEnum(const QString &AWord);
};

// Ignoring case; empty reads as the previous node, any other word raises
// "加载回退节点方式出错：有未知节点方式[<word>]".
class TOrviApprovaRejectReturnTypeConverter
{
public:
    static QString ToStr(TOrviApprovaRejectReturnType AValue);
    static TOrviApprovaRejectReturnType ToEnum(const QString &AWord);
};

// Field captions and expressions: [{"field", "value"}].
class TOrviFieldExpressList : public TOrviNameValueItemManager
{
public:
    TOrviFieldExpressList();
};

namespace OrviTaskBizDefine {

// The other form a task works on: opened new with initial values, or an
// existing one found by match conditions; one list serves both.
class TOrviActionForm
{
public:
    QString FormTemplateName;
    TOrviTaskActionType ActionType = tatNew;
    TOrviFieldExpressList &InitValueList() { return FFieldExpressList; }
    TOrviFieldExpressList &MatchList() { return FFieldExpressList; }
    TOrviFieldExpressList &FieldParamList() { return FFieldExpressList; }
    const TOrviFieldExpressList &FieldParamList() const { return FFieldExpressList; }

private:
    TOrviFieldExpressList FFieldExpressList;
};

} // namespace OrviTaskBizDefine

// {"isUseStartEventForm"} and, only when that is false, the other form's
// "formTemplateName", "actionType" ("new" or "edit") and "initValueList"
// or "matchList".
class TOrviTaskFormConfig
{
public:
    TOrviTaskFormConfig();
    ~TOrviTaskFormConfig();

    bool IsUseStartEventForm = true;
    OrviTaskBizDefine::TOrviActionForm &NewActionForm() { return *FNewActionForm; }

    void ReadFromJson(const plat::JsonPtr &AFormConfigJo);
    plat::JsonPtr SaveToJson() const;

private:
    std::unique_ptr<OrviTaskBizDefine::TOrviActionForm> FNewActionForm;
};

// How several assignees execute a task; written into and read from the
// assignee configuration object itself.
class TOrviTaskExecute
{
public:
    virtual ~TOrviTaskExecute() = default;
    virtual TOrviTaskExecuteType ExecuteType() const = 0;
    virtual void ReadFromJson(const plat::JsonPtr &AParentJo) = 0;
    virtual void SaveToJson(const plat::JsonPtr &AParentJo) const = 0;
    // A preemptive execute without an object; otherwise by "executeType"
    // (ignoring case; "preemptive", "candidate" and empty are preemptive),
    // read from the object. Another word raises
    // "有未能识别的执行类型[<word>],请联系开发人员检查!".
    static std::unique_ptr<TOrviTaskExecute> Build(const plat::JsonPtr &AParentJo);
};

class TOrviTaskPreemptiveExecute : public TOrviTaskExecute
{
public:
    TOrviTaskExecuteType ExecuteType() const override { return tetPreemptive; }
    void ReadFromJson(const plat::JsonPtr &) override {}
    void SaveToJson(const plat::JsonPtr &) const override {}
};

// A countersign: "jointlyRequirement": {"quantity", "returnTo", "condition"};
// the quantity is a vote count (an integer) or a percentage, stored as a
// fraction of one.
class TOrviTaskJointlyExecute : public TOrviTaskExecute
{
public:
    TOrviJointlyEndCondition EndCondition = lecBallot;
    double Quantity = 0;
    TOrviTaskBizDefine *ReturnTo() const { return FReturnTo; }
    // Also takes the task's id; none clears the id.
    void SetReturnTo(TOrviTaskBizDefine *ATask);
    QString ReturnToTaskID;

    TOrviTaskExecuteType ExecuteType() const override { return tetJointly; }
    void ReadFromJson(const plat::JsonPtr &AParentJo) override;
    void SaveToJson(const plat::JsonPtr &AParentJo) const override;

private:
    TOrviTaskBizDefine *FReturnTo = nullptr;
};

// "approvalRequirement": {"approvalRejectPath": {"identity", ["assignmentNode": [id]]}}.
class TOrviApprovalRequirement
{
public:
    TOrviApprovaRejectReturnType RejectReturnType = arPreviousNode;
    QString AssignmentTaskID;
    TOrviTaskBizDefine *AssignmentTask() const { return FAssignmentTask; }
    // Also takes the task's id; none clears the id.
    void SetAssignmentTask(TOrviTaskBizDefine *ATask);

    void ReadFromJson(const plat::JsonPtr &AApprovalRequirementJo);
    plat::JsonPtr SaveToJson() const;

private:
    TOrviTaskBizDefine *FAssignmentTask = nullptr;
};

// The executor configuration with the execution mode, the approval
// behaviour and the special cases of a task.
class TOrviAssigneeConfig : public TOrviProcessExecutorConfig
{
public:
    TOrviAssigneeConfig();
    ~TOrviAssigneeConfig() override;

    TOrviActivityType ActivityType = atNormal;
    TOrviHandleOnAssigneeSameToLast HandleOnAssigneeSameToLast = hotNormal;
    TOrviHandleOnAssigneeNotFound HandleOnAssigneeNotFound = hofNormal;
    bool IsIntersectionCondition = false;
    bool IsAllowHandover = false;
    bool IsAllowEndProcess = false;

    TOrviTaskExecute &Execute() const { return *FExecute; }
    // Frees the previous execute; none raises "不允许置空执行方式".
    void SetExecute(std::unique_ptr<TOrviTaskExecute> AValue);
    TOrviTaskExecuteType ExecuteType() const { return FExecute->ExecuteType(); }
    TOrviApprovalRequirement &ApprovalRequirement() const { return *FApprovalRequirement; }

    plat::JsonPtr SaveToJson() const override;
    // Without an object: the end-process, handover and all-conditions flags
    // false and a normal activity, nothing else changed.
    void ReadFromJson(const plat::JsonPtr &AAssigneeConfigJo) override;

private:
    void SaveTaskKeys(const plat::JsonPtr &AJson) const;
    void ReadTaskKeys(const plat::JsonPtr &AJson);

    std::unique_ptr<TOrviTaskExecute> FExecute;
    std::unique_ptr<TOrviApprovalRequirement> FApprovalRequirement;
};

class TOrviFieldConfigItem
{
public:
    QString Field;
    bool Editable = false;
    bool Hidden = false;
    bool MustFill = false;
    bool IsClearWhenUndo = false;
};

// One fill-in area: {["role"], "filedEditConfig": [{"field", "editable",
// "hidden", "mustFill", "isClearWhenUndo"}]}.
class TOrviFormDataConfigItem
{
public:
    TOrviFormDataConfigItem();
    ~TOrviFormDataConfigItem();

    TOrviRole *Role() const { return FRole.get(); }
    void SetRole(std::unique_ptr<TOrviRole> ARole);
    QString RoleName() const;
    int Count() const { return int(FItems.size()); }
    TOrviFieldConfigItem &Items(int AIndex) const { return *FItems.at(AIndex); }
    // Ignoring case.
    TOrviFieldConfigItem *FindFieldConfigItem(const QString &AField) const;
    TOrviFieldConfigItem &AddItem(const QString &AField);
    void RemoveItemsIf(const std::function<bool(const TOrviFieldConfigItem &)> &APredicate);

    // A role that fails to read or has no name leaves the area without
    // role; entries without a field are skipped.
    void ReadFromJson(const plat::JsonPtr &AItemJo);
    plat::JsonPtr SaveToJson() const;

private:
    std::unique_ptr<TOrviRole> FRole;
    std::vector<std::unique_ptr<TOrviFieldConfigItem>> FItems;
};

class TOrviFormDataConfig
{
public:
    int Count() const { return int(FItems.size()); }
    TOrviFormDataConfigItem &Items(int AIndex) const { return *FItems.at(AIndex); }
    TOrviFormDataConfigItem &AddItem();
    void RemoveItemsIf(const std::function<bool(const TOrviFormDataConfigItem &)> &APredicate);
    void Clear() { FItems.clear(); }

    void ReadFromJson(const plat::JsonPtr &ADataConfigJa);
    plat::JsonPtr SaveToJson() const;

private:
    std::vector<std::unique_ptr<TOrviFormDataConfigItem>> FItems;
};

class TOrviTaskBizDefine : public TOrviProcessBizDefineItem
{
public:
    TOrviTaskBizDefine();
    ~TOrviTaskBizDefine() override;

    TOrviConditionExpressionList &SummaryExpression() const { return *FSummaryExpression; }
    TOrviTaskFormConfig &FormConfig() const { return *FFormConfig; }
    TOrviNameValueItemManager &VariableManager() const { return *FVariableManager; }
    TOrviFormDataConfig &DataConfig() const { return *FDataConfig; }
    TOrviAssigneeConfig &Assignee() const { return *FAssignee; }
    TOrviProcessTaskBizFormula &BizFormula() const { return *FBizFormula; }
    const plat::JsonPtr &ClientFormula() const { return FClientFormula; }
    void SetClientFormula(const plat::JsonPtr &AValue) { FClientFormula = AValue; }

    // Links to other tasks are left for the manager to bind.
    void ReadFromJson(const plat::JsonPtr &ATaskJo);
    plat::JsonPtr SaveToJson() const;
    // Written and read back; links travel as ids only.
    std::unique_ptr<TOrviTaskBizDefine> Clone() const;
    // Everything but the id, the summary and the form settings, each
    // through its JSON.
    void AssignNoFormConfig(const TOrviTaskBizDefine &ASrc);

    // Drops every link to ATask, clearing its id too.
    void ClearLinksTo(const TOrviTaskBizDefine *ATask);

private:
    std::unique_ptr<TOrviConditionExpressionList> FSummaryExpression;
    std::unique_ptr<TOrviTaskFormConfig> FFormConfig;
    std::unique_ptr<TOrviNameValueItemManager> FVariableManager;
    std::unique_ptr<TOrviFormDataConfig> FDataConfig;
    std::unique_ptr<TOrviAssigneeConfig> FAssignee;
    std::unique_ptr<TOrviProcessTaskBizFormula> FBizFormula;
    plat::JsonPtr FClientFormula;
};

// The tasks of a rule, looked up from the last one backwards.
class TOrviTaskBizDefineManager : public TOrviProcessBizDefineList<TOrviTaskBizDefine>
{
public:
    ~TOrviTaskBizDefineManager();

    TOrviTaskBizDefine *FindByID(const QString &AID) const { return FindLast(AID); }
    TOrviTaskBizDefine *GetByID(const QString &AID);
    TOrviTaskBizDefine &AddTask(const QString &AID);
    // The last task of that id; its links in the other tasks are cleared.
    void DelByID(const QString &AID);

    // Reads every task, then binds their links.
    void ReadFromJson(const plat::JsonPtr &ATaskListJa);

private:
    void ResolveTaskLinks();
};
