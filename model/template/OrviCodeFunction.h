#pragma once
// The operation a case of a business code block ends in, performed by the
// platform on the case's destination object: insert, update (optionally
// inserting when nothing matches), delete, report a message, start a
// dynamic workflow, start, end or delete a process, delete a process with
// its forms. The client builds, copies, renames and stores them; their
// expressions are texts evaluated by the server.
//
//     {"functionName": kind word, "functionParam": {kind's keys}}
//
// Value-writing kinds carry property expressions ("setValue"): for each
// destination property an ordered list of condition/expression pairs,
// {"destProp", "onlyExecuteWhenInsert", "expressionList"}; documents before
// version 2 held a single "expression" instead. The kinds that write a
// version always write 2.

#include "JsonNode.h"
#include "OrviConditionExpression.h"
#include "OrviList.h"

#include <QtCore/QString>

#include <functional>
#include <memory>

class TOrviPropExpression : public TOrviConditionExpressionList
{
public:
    // A field caption or name of the destination object.
    QString DestProp;
    // Set only when a record is inserted (for an update: when nothing matched).
    bool OnlyExecuteWhenInsert = false;

    virtual void Assign(const TOrviPropExpression &ASrc);
    virtual plat::JsonPtr SaveToJson() const;
    // A missing "onlyExecuteWhenInsert" reads as true. Version 2 replaces
    // the pairs by "expressionList"; any other version appends a pair
    // ("true", "expression") when that key is present.
    virtual void ReadFromJson(const plat::JsonPtr &APropExpressionJo, int AVersion);
    void ReplaceObjName(const QString &AOldObjName, const QString &ANewObjName);
};

class TOrviObjExpressionManager : public TOrviList<TOrviPropExpression>
{
public:
    // Clears, then one expression per element.
    virtual void ReadFromJson(const plat::JsonPtr &AObjExpressionJo, int AVersion);
    virtual void Assign(const TOrviObjExpressionManager &ASrc);
    plat::JsonPtr SaveToJson() const;
    TOrviPropExpression *AddExpress();
    // Exact match, or null.
    TOrviPropExpression *FindByDestProp(const QString &ADestProp) const;
    void ReplaceObjName(const QString &AOldObjName, const QString &ANewObjName);
};

// The three expressions of a started workflow, always present in this
// order: how it signs ("执行方式", stored "actionType"), who executes
// ("执行人", "operator") and who gets copies ("抄送", "carbonCopy"). They
// are refilled, never added or removed. Pairs are stored untrimmed and
// without "onlyExecuteWhenInsert"; the sign word is shown in Chinese and
// stored as a string literal of the expression language.
class TOrviWorkflowPropManager : public TOrviObjExpressionManager
{
public:
    class TOrviWorkflowPropExpression : public TOrviPropExpression
    {
    public:
        TOrviWorkflowPropExpression(const QString &ADestProp, const QString &APropWord);
        const QString &PropWord() const { return FPropWord; }
        plat::JsonPtr SaveToJson() const override;
        // Appends one pair per element of "expressionList".
        void ReadFromJson(const plat::JsonPtr &APropExpressionJo, int AVersion) override;

    protected:
        // How an expression is stored, and how a stored one is shown.
        virtual QString StoredExpression(const QString &AShown) const { return AShown; }
        virtual QString ShownExpression(const QString &AStored) const { return AStored; }

    private:
        QString FPropWord;
    };

    class TOrviActionTypePropExpression : public TOrviWorkflowPropExpression
    {
    public:
        TOrviActionTypePropExpression();
        // Empties the pairs first.
        void ReadFromJson(const plat::JsonPtr &APropExpressionJo, int AVersion) override;
        // The pair ("true", "审批").
        void AddDefActionType();

    protected:
        QString StoredExpression(const QString &AShown) const override;
        QString ShownExpression(const QString &AStored) const override;
    };

    TOrviWorkflowPropManager();

    TOrviActionTypePropExpression &ActionType() const { return *FActionType; }
    TOrviWorkflowPropExpression &OpearteMan() const { return *FOpearteMan; }
    TOrviWorkflowPropExpression &CarbonCopy() const { return *FCarbonCopy; }

    // Empties the three (without the default sign pair), then each element
    // goes to the expression its "destProp" names; others are ignored.
    void ReadFromJson(const plat::JsonPtr &AObjExpressionJo, int AVersion) override;
    // Only from another workflow manager.
    void Assign(const TOrviObjExpressionManager &ASrc) override;
    // Empties the three and puts the default sign pair back.
    void Reset();

private:
    TOrviActionTypePropExpression *FActionType;
    TOrviWorkflowPropExpression *FOpearteMan;
    TOrviWorkflowPropExpression *FCarbonCopy;
};

class TOrviCodeFunction
{
public:
    virtual ~TOrviCodeFunction() = default;
    TOrviCodeFunction(const TOrviCodeFunction &) = delete;
    TOrviCodeFunction &operator=(const TOrviCodeFunction &) = delete;

    // The kind word.
    virtual QString GetName() const = 0;
    plat::JsonPtr SaveToJson() const;
    // No value clears; a missing "functionParam" changes nothing.
    void ReadFromJson(const plat::JsonPtr &AFuncJO);
    // Copies only from a function of the same kind.
    void Assign(const TOrviCodeFunction &ASrc);
    virtual std::unique_ptr<TOrviCodeFunction> Clone() const = 0;
    virtual void Clear() = 0;
    virtual void ReplaceObjName(const QString &AOldObjName, const QString &ANewObjName);

protected:
    TOrviCodeFunction() = default;
    virtual void SaveFuncParamData(const plat::JsonPtr &AFuncParamJO) const;
    virtual void LoadFuncParamData(const plat::TJsonNode &AFuncParamJO);
    // ASrc is of this function's own class.
    virtual void AssignSame(const TOrviCodeFunction &ASrc) = 0;
};

// The kind word and copying for a kind TSelf with a static FuncName().
template <class TSelf, class TBase>
class TOrviCodeFunctionKind : public TBase
{
public:
    QString GetName() const override { return TSelf::FuncName(); }
    std::unique_ptr<TOrviCodeFunction> Clone() const override
    {
        auto result = std::make_unique<TSelf>();
        result->Assign(*this);
        return result;
    }
};

// Functions acting on the destination records that match a condition.
class TOrviDestMatchFunc : public TOrviCodeFunction
{
public:
    QString DestMatch;
    void Clear() override { DestMatch.clear(); }
    void ReplaceObjName(const QString &AOldObjName, const QString &ANewObjName) override;

protected:
    void SaveFuncParamData(const plat::JsonPtr &AFuncParamJO) const override;
    void LoadFuncParamData(const plat::TJsonNode &AFuncParamJO) override;
    void AssignSame(const TOrviCodeFunction &ASrc) override;
};

// "doInsert": its match condition is read but always written empty, and
// not copied.
class TOrviInsertObjFunc : public TOrviCodeFunctionKind<TOrviInsertObjFunc, TOrviDestMatchFunc>
{
public:
    static QString FuncName() { return QStringLiteral("doInsert"); }
    TOrviObjExpressionManager &CreatePropManager() { return FCreatePropManager; }
    void Clear() override { FCreatePropManager.Clear(); }
    void ReplaceObjName(const QString &AOldObjName, const QString &ANewObjName) override;

protected:
    void SaveFuncParamData(const plat::JsonPtr &AFuncParamJO) const override;
    void LoadFuncParamData(const plat::TJsonNode &AFuncParamJO) override;
    void AssignSame(const TOrviCodeFunction &ASrc) override;

private:
    TOrviObjExpressionManager FCreatePropManager;
};

class TOrviModifyObjFunc : public TOrviCodeFunctionKind<TOrviModifyObjFunc, TOrviDestMatchFunc>
{
public:
    static QString FuncName() { return QStringLiteral("doUpdate"); }
    TOrviObjExpressionManager &ModifyPropManager() { return FModifyPropManager; }
    bool IsInsertWhenNotExist = false;
    void Clear() override;
    void ReplaceObjName(const QString &AOldObjName, const QString &ANewObjName) override;

protected:
    void SaveFuncParamData(const plat::JsonPtr &AFuncParamJO) const override;
    void LoadFuncParamData(const plat::TJsonNode &AFuncParamJO) override;
    void AssignSame(const TOrviCodeFunction &ASrc) override;

private:
    TOrviObjExpressionManager FModifyPropManager;
};

class TOrviDeleObjFunc : public TOrviCodeFunctionKind<TOrviDeleObjFunc, TOrviDestMatchFunc>
{
public:
    static QString FuncName() { return QStringLiteral("doDelete"); }
};

class TOrviPromptFunc : public TOrviCodeFunctionKind<TOrviPromptFunc, TOrviCodeFunction>
{
public:
    static QString FuncName() { return QStringLiteral("doPrompt"); }
    // The message expression.
    QString Msg;
    void Clear() override { Msg.clear(); }
    void ReplaceObjName(const QString &AOldObjName, const QString &ANewObjName) override;

protected:
    void SaveFuncParamData(const plat::JsonPtr &AFuncParamJO) const override;
    void LoadFuncParamData(const plat::TJsonNode &AFuncParamJO) override;
    void AssignSame(const TOrviCodeFunction &ASrc) override;
};

class TOrviStartWorkflowFunc : public TOrviCodeFunctionKind<TOrviStartWorkflowFunc, TOrviDestMatchFunc>
{
public:
    static QString FuncName() { return QStringLiteral("doStartWorkflow"); }
    TOrviWorkflowPropManager &WorkflowPropManager() { return FWorkflowPropManager; }
    void Clear() override;
    void ReplaceObjName(const QString &AOldObjName, const QString &ANewObjName) override;

protected:
    void SaveFuncParamData(const plat::JsonPtr &AFuncParamJO) const override;
    void LoadFuncParamData(const plat::TJsonNode &AFuncParamJO) override;
    void AssignSame(const TOrviCodeFunction &ASrc) override;

private:
    TOrviWorkflowPropManager FWorkflowPropManager;
};

// "doStartProcess": its expressions always hold the process template name
// ("流程模板名称", stored as "processTemplateName").
class TOrviStartProcessFunc : public TOrviCodeFunctionKind<TOrviStartProcessFunc, TOrviDestMatchFunc>
{
public:
    static QString FuncName() { return QStringLiteral("doStartProcess"); }
    TOrviStartProcessFunc();
    TOrviObjExpressionManager &PropExpressionManager() { return FPropExpressionManager; }
    void Clear() override;
    void ReplaceObjName(const QString &AOldObjName, const QString &ANewObjName) override;

protected:
    void SaveFuncParamData(const plat::JsonPtr &AFuncParamJO) const override;
    void LoadFuncParamData(const plat::TJsonNode &AFuncParamJO) override;
    void AssignSame(const TOrviCodeFunction &ASrc) override;

private:
    void ResetExpressions();

    TOrviObjExpressionManager FPropExpressionManager;
};

class TOrviEndProcessFunc : public TOrviCodeFunctionKind<TOrviEndProcessFunc, TOrviDestMatchFunc>
{
public:
    static QString FuncName() { return QStringLiteral("doEndProcess"); }
};

class TOrviDeleteProcessFunc : public TOrviCodeFunctionKind<TOrviDeleteProcessFunc, TOrviDestMatchFunc>
{
public:
    static QString FuncName() { return QStringLiteral("doDeleteProcess"); }
};

class TOrviDeepDeleteFormFunc : public TOrviCodeFunctionKind<TOrviDeepDeleteFormFunc, TOrviDestMatchFunc>
{
public:
    static QString FuncName() { return QStringLiteral("doDeepDelete"); }
};

// A case's functions, and the process-wide register of function kinds in
// registration order.
class TOrviCodeFuncManager : public TOrviList<TOrviCodeFunction>
{
public:
    using TFactory = std::function<std::unique_ptr<TOrviCodeFunction>()>;
    template <class TFunc>
    static void RegisterClass()
    {
        RegisterClass(TFunc::FuncName(), [] { return std::make_unique<TFunc>(); });
    }
    static void RegisterClass(const QString &AFuncName, TFactory AFactory);
    // A new function of the first kind registered under exactly that word;
    // null for an unknown word.
    static std::unique_ptr<TOrviCodeFunction> CreateFunc(const QString &AFuncName);

    // Clears, then the functions of the known kinds in order.
    void ReadFromJson(const plat::JsonPtr &AFuncManagerJO);
    plat::JsonPtr SaveToJson() const;
    void ReplaceObjName(const QString &AOldObjName, const QString &ANewObjName);
};
