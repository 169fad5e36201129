#pragma once
// The client side of a form's simple workflow. From the template's
// definition and the form's run state it decides which workflow commands
// the form offers, which actions a chosen command sends (mostly after the
// approval dialog asked for the details) and which text the form's task
// state field takes when the command is posted. The server applies the
// actions; nothing here changes the workflow.
//
// A task workflow lists its tasks; a state at step s means s-1 tasks are
// done and the form waits at task s-1 (before the start, s = 0, the next
// task is the first). A free workflow has no tasks: each next signer is
// picked by hand. Main thread only.

#include "OrviResourceRule.h"
#include "OrviUserFormController.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

class TOrviActionList;
class TOrviBizObjectSet;
class TOrviRunSpecManager;
class TOrviSimpleWorkflowDefine;
class TOrviWorkflow;
class TOrviWorkflowTask;
struct TOrviWorkflowActionParam;
enum TOrviSimpleWorkActionViewStyle : std::uint8_t;

class TOrviSimpleWorkflowProcess : public TOrviBizPageServiceWrapper, public IOrviSimpleWorkflowProcess
{
public:
    // A definition of another kind than the simple workflow leaves the
    // process without tasks and signers.
    void Init(TOrviBizObjectSet *AMainTableSet, TOrviRunSpecManager *ARunSpecManager,
              TOrviWorkflowDefine &AWorkflowDefine, TOrviWorkflow *AWorkflow) override;
    // name=caption entries (see the .cpp).
    void GetWorkflowActionNameList(const TOrviFormPermissions &AFormPermissions, QStringList &ANames) override;
    // The commit's "actionList" of the chosen command; false when the user
    // cancelled or answered No, or for an unknown command.
    bool Execute(const QString &AActionName, plat::JsonPtr &AActionList) override;
    // The same as a list of actions, which the caller owns.
    bool Execute(const QString &AActionName, std::unique_ptr<TOrviActionList> &AActionList);
    bool IsTaskAction(const QString &AActionName) const override;
    bool IsUnDo(const QString &AActionName) const override { return AActionName == QLatin1String("undo"); }
    // The state field's name; empty without tasks or field.
    QString TaskStateField() const override;
    QString GetCurTaskStateValue() const override;
    QString GetPreTaskStateValue() const override;

    bool IsTask() const;
    bool IsInTask() const { return !FIsEndTask; }
    TOrviWorkflowTask *NextTask() const { return FNextTask; }
    TOrviWorkflowTask *CurTask() const { return FCurTask; }
    const QStringList &DefTaskSingerList() const { return FDefTaskSingerList; }

private:
    void LocateTasks();
    int TaskCount() const;
    int CurStep() const;
    QString TaskCaption(int AIndex) const;
    bool IsNotifyState() const;
    QString GetStartCaption() const;
    QString GetSignActionCaption() const;
    QString GetSignCaption() const;
    void PrepareDefaultSigners();
    std::unique_ptr<TOrviActionList> ShowActionView(TOrviSimpleWorkActionViewStyle AStyle, const QString &ACaption);
    std::unique_ptr<TOrviActionList> AskedUndo(bool IsDeleteSigner) const;
    void TakeSignResult(const TOrviActionList &AActionList);

    TOrviBizObjectSet *FMainTableSet = nullptr;
    TOrviRunSpecManager *FRunSpecManager = nullptr;
    TOrviSimpleWorkflowDefine *FWorkflowDefine = nullptr;
    TOrviWorkflow *FWorkflow = nullptr;
    TOrviWorkflowTask *FNextTask = nullptr;
    TOrviWorkflowTask *FCurTask = nullptr;
    QStringList FDefTaskSingerList;
    bool FIsEndTask = false;
    // The last list that held a sign refused; kept across Init.
    bool FSignResult = false;
};
