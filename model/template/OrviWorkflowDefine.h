#pragma once
// A template's workflow definition (stored under "workflowDefine") and the
// run state of one form's workflow (sent with the form data under
// "workflow"). The definition base keeps what every kind shares:
// {"enable", "summaryExpress", "version", "type": "simple"}; the run state
// lists the steps taken, in the order the server sent them:
//
//     {"stateList": [{"operatorAccount", "creatorAccount", "operatorName",
//       "creatorName", "comment", "opreateDateTime", "createDateTime",
//       "step", "actionType", "id", "status"}],
//      "creator", "stateId", "currentStep", "actionList": [action names]}
//
// ("opreateDateTime" is spelt as the server sends it.) Reading never fails:
// absent keys give empty texts, zero and false.

#include "JsonNode.h"
#include "OrviEnumNames.h"
#include "OrviList.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <functional>
#include <memory>

enum TOrviWorkflowType : std::uint8_t { wftSimgple };
inline constexpr TOrviEnumName<TOrviWorkflowType> OrviWorkflowTypeWords[] = {{wftSimgple, u"simple"}};

class TOrviWorkflow;

class TOrviWorkflowDefine
{
public:
    TOrviWorkflowDefine() = default;
    virtual ~TOrviWorkflowDefine() = default;
    TOrviWorkflowDefine(const TOrviWorkflowDefine &) = delete;
    TOrviWorkflowDefine &operator=(const TOrviWorkflowDefine &) = delete;

    TOrviWorkflowType WorkflowType = wftSimgple;
    QString SummaryExpress;
    bool Enable = false;

    // Disabled, no summary, simple.
    void Clear();
    // Clears and reads the shared keys; "version" only when present. The
    // type is not read: the template chose the class by it.
    virtual void ReadFromJson(const plat::JsonPtr &AWorkflowDefineJo);
    virtual plat::JsonPtr SaveToJson() const;
    virtual std::unique_ptr<TOrviWorkflow> CreateWorkflow() const = 0;
    virtual std::unique_ptr<TOrviWorkflowDefine> Clone() const = 0;
    // The caption of the task at AIndex (from 0); false and empty when the
    // definition has no such task.
    virtual bool GetTaskCaption(int AIndex, QString &ATaskCaption) const;

protected:
    std::int32_t Version = 0;
};

// One step of a form's workflow as the server recorded it.
class TOrvipSimpleWorkflowState
{
public:
    QString Creator;
    QString OperatorMan;
    QString CreatorName;
    QString OperatorName;
    QString Status;
    // 0 is the start of the flow.
    std::int32_t Step = 0;
    QString Comment;
    QString CreateDateTime;
    QString OperateDateTime;
    // "review", "counterSign", "notify", "carbonCopy" and others.
    QString ActionType;
    std::int32_t Id = 0;
    // Filled from the definition.
    QString TaskCaption;
};

// Gives the caption of the task that a step stands for.
using TOrviFindTaskCaption = std::function<void(int AStep, QString &ATaskCaption)>;

class TOrviWorkflow
{
public:
    // Replaces the whole state; without a value nothing is left. A caption
    // method, when given, fills each state's task caption from its step.
    void ReadFromJson(const plat::JsonPtr &AWorkflowJo, const TOrviFindTaskCaption &AGetTaskProc = {});

    int Count() const { return FStatList.Count(); }
    const TOrviList<TOrvipSimpleWorkflowState> &StatList() const { return FStatList; }
    // The first state of the current step, or null.
    TOrvipSimpleWorkflowState *CurState() const { return FCurState; }
    int MaxStep() const { return FMaxStep; }
    const QString &Creator() const { return FCreator; }
    // The actions offered to the user, in order.
    const QStringList &ActionList() const { return FActionList; }
    std::int32_t CurCCStateId() const { return FCurCCStateId; }

    // Some state was a review or a countersign (exact words).
    bool HasReviewedOrCountSigned() const;
    // The current state is at the last step.
    bool IsEndSetp() const;
    // Some state of the last step is a review (ignoring case).
    bool IsEndStepReview() const;
    // Some state of the last step is a countersign (ignoring case).
    bool IsEndStepCountSign() const;
    // What a state shows: "流程开始", "同意", "拒绝", "已读", "已回复" or the status.
    static QString GetStateStr(const TOrvipSimpleWorkflowState &AWorkflowState);

private:
    void ReadStateList(const plat::JsonPtr &AStateListJo, const TOrviFindTaskCaption &AGetTaskProc);
    bool IsEndStepOf(const QString &AActionType) const;

    QString FCreator;
    QStringList FActionList;
    TOrviList<TOrvipSimpleWorkflowState> FStatList;
    TOrvipSimpleWorkflowState *FCurState = nullptr;
    int FMaxStep = 0;
    std::int32_t FCurCCStateId = 0;
};
