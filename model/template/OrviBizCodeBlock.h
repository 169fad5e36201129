#pragma once
// A business code block: what the server does for a trigger event. The
// block's object process names a destination object and a source object
// and holds, for each record action ("onCreate", "onUpdate", "onDelete"),
// an ordered list of cases; sub-processes nest below it. A case has an
// execution condition (checked before its sources are taken), a condition,
// its sources, one code function and a break flag.
//
//     {"codeTemplateType": "dataEdit" | "dataCheck", "caption", "disable",
//      "objectProcess": {"destObject", "srcObject",
//        "actionList": [{"actionType", "caseList": [{"caption", "condition",
//          "preCondition", "break", "srcObjectList", "executeList"}]}],
//        "subObjectProcessList": [...]}}
//
// Missing lists read as empty; a process always ends up with its three
// actions. Words are compared exactly.

#include "JsonNode.h"
#include "OrviCodeBlock.h"
#include "OrviList.h"

#include <QtCore/QString>

#include <memory>

class TOrviCodeFuncManager;
class TOrviCodeFunction;
class TOrviDataSrcManager;

// "新建", "更新", "删除" for the three action words; others unchanged.
QString GetCodeActionTypeCaption(const QString &AActionType);

class TOrviCodeCase
{
public:
    TOrviCodeCase();
    ~TOrviCodeCase();
    TOrviCodeCase(const TOrviCodeCase &) = delete;
    TOrviCodeCase &operator=(const TOrviCodeCase &) = delete;

    QString Condtion;
    QString Caption;
    bool IsBreak = false;
    // The execution condition.
    QString PreCondtion;
    TOrviDataSrcManager &DataSrcManager() { return *FDataSrcManager; }
    const TOrviDataSrcManager &DataSrcManager() const { return *FDataSrcManager; }
    // The first function, or null.
    TOrviCodeFunction *ExecuteFunc() const;
    // Replaces the functions by AValue (none for null).
    void SetExecuteFunc(std::unique_ptr<TOrviCodeFunction> AValue);

    // Sources through their JSON; a function only when the source has one.
    void Assign(const TOrviCodeCase &ASrc);
    // "preCondition" only when present.
    void ReadFromJson(const plat::JsonPtr &ACaseJo);
    void ReadFromJsonStr(const QString &ACaseJoStr);
    plat::JsonPtr SaveToJson() const;
    // In the condition, the function and the sources; the execution
    // condition and the caption stay.
    void ReplaceObjName(const QString &AOldObjName, const QString &ANewObjName);

private:
    std::unique_ptr<TOrviDataSrcManager> FDataSrcManager;
    std::unique_ptr<TOrviCodeFuncManager> FExecuteList;
};

class TOrviCodeAction : public TOrviList<TOrviCodeCase>
{
public:
    explicit TOrviCodeAction(const QString &AActionType = QString()) : FActionType(AActionType) {}

    const QString &ActionType() const { return FActionType; }
    TOrviCodeCase *AddCase();
    // The type (from a source) and the cases.
    void Assign(const TOrviCodeAction *ASrc);
    // Copies of the source's cases in place of these.
    void AssignData(const TOrviCodeAction *ASrc);
    void ReadFromJson(const plat::JsonPtr &AActionJo);
    void ReadFromJsonStr(const QString &AActionJoStr);
    plat::JsonPtr SaveToJson() const;
    void ReplaceObjName(const QString &AOldObjName, const QString &ANewObjName);

private:
    QString FActionType;
};

// The items are the sub-processes.
class TOrviObjectProcess : public TOrviList<TOrviObjectProcess>
{
public:
    // With the three actions.
    TOrviObjectProcess();

    QString DestObject;
    QString SrcObject;
    TOrviList<TOrviCodeAction> &ActionList() { return FActionList; }
    const TOrviList<TOrviCodeAction> &ActionList() const { return FActionList; }
    TOrviCodeAction *CodeActionCreate() const { return GetAction(QStringLiteral("onCreate")); }
    TOrviCodeAction *CodeActionUpdate() const { return GetAction(QStringLiteral("onUpdate")); }
    TOrviCodeAction *CodeActionDele() const { return GetAction(QStringLiteral("onDelete")); }
    TOrviObjectProcess *FisrtSubObjProcess() const { return Count() > 0 ? First() : nullptr; }

    // Appends "onCreate", "onUpdate" and "onDelete".
    void InitAction();
    // Empties both objects and removes every action and sub-process.
    void ClearData();
    // The first action of exactly that type, or null.
    TOrviCodeAction *GetAction(const QString &AActionType) const;
    TOrviObjectProcess *AddSuObjProcess(bool IsInitAction);
    void Assign(const TOrviObjectProcess &ASrc, bool IsAssignChild = true);
    void ReadFromJson(const plat::JsonPtr &AObjProcessJO);
    plat::JsonPtr SaveToJson() const;
    // The first path segment equal to the old name, ignoring case, in both
    // objects; then every action and sub-process.
    void ReplaceObjName(const QString &AOldObjName, const QString &ANewObjName);

private:
    void AddMissingActions();

    TOrviList<TOrviCodeAction> FActionList;
};

class TOrviBizCodeBlock : public TOrviCodeBlock
{
public:
    TOrviObjectProcess &ObjectProcess() { return FObjectProcess; }
    const TOrviObjectProcess &ObjectProcess() const { return FObjectProcess; }
    // The trigger event of the handler that holds the block; not stored.
    QString EventName;

    // Caption, event name, enabled and the whole process; not the name.
    virtual void Assign(const TOrviBizCodeBlock &ASrc);
    virtual std::unique_ptr<TOrviBizCodeBlock> Clone() const = 0;
    // No caption, and a process with only its three empty actions.
    void Clear();
    // Removes the direct sub-processes that lack a source or destination object.
    void ClearEmptyProcess();

    plat::JsonPtr SaveToJson() const override;
    void ReadFromJson(const plat::JsonPtr &ACodeBlockJo) override;

private:
    TOrviObjectProcess FObjectProcess;
};

class TOrviBizEditCodeBlock : public TOrviBizCodeBlock
{
public:
    static QString TemplateType() { return QStringLiteral("dataEdit"); }
    QString GetCodeTemplateType() const override { return TemplateType(); }
    std::unique_ptr<TOrviBizCodeBlock> Clone() const override;
};

class TOrviBizCheckCodeBlock : public TOrviBizCodeBlock
{
public:
    static QString TemplateType() { return QStringLiteral("dataCheck"); }
    QString GetCodeTemplateType() const override { return TemplateType(); }
    std::unique_ptr<TOrviBizCodeBlock> Clone() const override;
};
