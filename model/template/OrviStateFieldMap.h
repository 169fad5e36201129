#pragma once
// A state field: a field whose value records a state of the record (for
// example that it was approved), set by an action and undone by a cancel
// action. Its trigger says how the state is set: by hand, or by a workflow
// task at a point of the process. The trigger is server configuration: a
// field document carries it whole only when server configuration is saved,
// otherwise only its type word. A state field is never placed on the sheet.
//
// The trigger key is "triggerType " with one trailing space, as stored
// templates spell it.

#include "OrviConditionExpression.h"
#include "OrviEnumNames.h"
#include "OrviFieldMap.h"
#include "OrviProcessExecutorConfig.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>

enum TOrviTriggerType : std::uint8_t { lttManual, lttByWorkflowTask };
inline constexpr TOrviEnumName<TOrviTriggerType> OrviTriggerTypeWords[] = {{lttManual, u"byManual"},
                                                                           {lttByWorkflowTask, u"byWorkflowTask"}};

enum TOrviTriggerExecutionPoint : std::uint8_t { tepAtProcessStart, tepAtProcessing, tepAtProcessFinish };
inline constexpr TOrviEnumName<TOrviTriggerExecutionPoint> OrviTriggerExecutionPointWords[] = {
    {tepAtProcessStart, u"atProcessStart"}, {tepAtProcessing, u"atProcessing"}, {tepAtProcessFinish, u"atProcessFinish"}};

class TOrviStateTrigger
{
public:
    virtual ~TOrviStateTrigger() = default;

    // Nothing in the base.
    virtual void Assign(const TOrviStateTrigger &ASrc);
    virtual TOrviTriggerType TriggerType() const = 0;
    // Writes into, and reads from, the field's own document.
    virtual void SaveToJson(const plat::JsonPtr &AStateJson) const = 0;
    virtual void ReadFromJson(const plat::JsonPtr &AStateJson) = 0;

    // The word ignoring case, else ADef.
    static TOrviTriggerType GetTriggerType(const QString &ATriggerTypeStr, TOrviTriggerType ADef);
    // Raises EOrviNotHandleEnumException ("转换为文本") outside the enumeration.
    static QString GetTriggerTypeStr(TOrviTriggerType ATriggerType);
    static const QString &TriggerTypeKey();
};

class TOrviManualStateTrigger : public TOrviStateTrigger
{
public:
    TOrviTriggerType TriggerType() const override { return lttManual; }
    void SaveToJson(const plat::JsonPtr &AStateJson) const override;
    void ReadFromJson(const plat::JsonPtr &) override {}
};

// "byWorkflowTask": {"undo", "approval", "executionPoint", "taskActor"
// (not at process start)}. The undo rule is a constant and is not read
// back, nor is the approval rule.
class TOrviWorkFlowTaskTrigger : public TOrviStateTrigger
{
public:
    TOrviWorkFlowTaskTrigger();

    TOrviProcessExecutorConfig &TaskActor() { return FTaskActor; }
    const TOrviProcessExecutorConfig &TaskActor() const { return FTaskActor; }
    TOrviConditionExpressionList &Approval() { return FApproval; }
    const TOrviConditionExpressionList &Approval() const { return FApproval; }
    TOrviTriggerExecutionPoint ExecutionPoint = tepAtProcessFinish;

    // From another workflow-task trigger only: the execution point and,
    // unless it is the process start, the task actor's three stored rule
    // families. The approval rule stays.
    void Assign(const TOrviStateTrigger &ASrc) override;
    TOrviTriggerType TriggerType() const override { return lttByWorkflowTask; }
    void SaveToJson(const plat::JsonPtr &AStateJson) const override;
    void ReadFromJson(const plat::JsonPtr &AStateJson) override;
    // {"byRole", "byField", "byAccount"} of the task actor.
    virtual plat::JsonPtr SaveTaskActorJson() const;
    virtual void ReadTaskActorJson(const plat::JsonPtr &ATaskActorJo);

private:
    TOrviProcessExecutorConfig FTaskActor;
    TOrviConditionExpressionList FApproval;
};

class TOrviTiggerExecutionPointHelper
{
public:
    TOrviTiggerExecutionPointHelper() = delete;
    // The word ignoring case, else ADef.
    static TOrviTriggerExecutionPoint GetExecutionPoint(const QString &AExecutionPointStr,
                                                        TOrviTriggerExecutionPoint ADef);
    // Raises EOrviNotHandleEnumException ("保存执行时机") outside the enumeration.
    static QString GetExecutionPointStr(TOrviTriggerExecutionPoint AExecutionPoint);
};

class TOrviStateFieldMap : public TOrviFieldMap
{
public:
    TOrviStateFieldMap();
    ~TOrviStateFieldMap() override;

    TOrviFieldKind GetFieldKind() const override { return lfkState; }

    QString DoCaption;
    QString CancelCaption;
    TOrviTriggerType TriggerType() const { return FTriggerType; }
    // The same type keeps an existing trigger; any other change replaces
    // the trigger with a new one of the type's class. A value outside the
    // enumeration raises EOrviNotHandleEnumException ("设置TriggerType").
    void SetTriggerType(TOrviTriggerType AValue);
    // Absent until the trigger type is set through SetTriggerType (saving
    // with server configuration sets it).
    TOrviStateTrigger *Trigger() const { return FTrigger.get(); }

    // The document has "col" and "row" -1 whatever the field's position.
    plat::JsonPtr SaveToJson(bool IsIncludeInnerID, bool IsIncludeControlConfig,
                             bool IsIncludeServerConfig) const override;
    // The trigger is read only with control configuration; otherwise only
    // its type is taken, and no trigger is made.
    void ReadFromJson(const plat::JsonPtr &AJson, bool IsIncludeControlConfig, bool IsIncludeServerConfig) override;
    using TOrviFieldMap::ReadFromJson;
    using TOrviFieldMap::SaveToJson;
    void ReadTriggerJson(const plat::JsonPtr &AFieldJo);
    void SaveTriggerJson(const plat::JsonPtr &AFieldJo) const;

    // Only from another state field: raises "复制字段类型非State FieldMap,请检查!".
    void SimpleAssign(const TOrviFieldMap &ASrc) override;
    // The captions and the trigger type, not the trigger.
    void AssignRunTimeStateProp(const TOrviStateFieldMap &ASrc);

protected:
    std::unique_ptr<TOrviFieldMap> NewInstance() const override { return std::make_unique<TOrviStateFieldMap>(); }

private:
    // Saving makes the trigger when it is still absent.
    void EnsureTrigger() const;

    TOrviTriggerType FTriggerType = lttManual;
    mutable std::unique_ptr<TOrviStateTrigger> FTrigger;
};
