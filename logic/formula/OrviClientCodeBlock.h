#pragma once
// Client code blocks: named, reusable units of client behaviour that event
// handlers run. Running a block answers whether the event goes on.
//
//     {"codeTemplateType", "caption", "disable",
//      "scopeList": ["form", "formList", "tempateFunc", "statics"], ...}
//
// "scopeList" is written in that order for the members present; a block read
// without it is for forms only, and words other than those four are
// ignored. "disable" is kept, but running a client block does not consult
// it. Blocks are plain objects owned by the formula or by the built-in
// blocks; their template is borrowed.

#include "OrviClientProcedure.h"
#include "OrviCodeBlock.h"
#include "OrviExecute.h"

#include <memory>

class IOrviCodeBlockContext;
class TOrviProcedureHandler;

class TOrviClientCodeBlock : public TOrviCodeBlock
{
public:
    TOrviScopes Scopes = ScopesOf({lsForm});

    const QString &CodeName() const { return Name(); }
    void SetCodeName(const QString &AValue) { SetName(AValue); }
    IOrviBizTemplate *BizTemplate() const { return FBizTemplate; }
    // Subclasses pass the template on to what they hold.
    virtual void InitBizTemplate(IOrviBizTemplate *ABizTemplate) { FBizTemplate = ABizTemplate; }
    // Whether running the block may add attachments to the form.
    virtual bool HasAddAttachment() const { return false; }
    virtual std::unique_ptr<TOrviClientCodeBlock> Clone() const = 0;
    // Copies ASource through its JSON.
    virtual void Assign(const TOrviClientCodeBlock &ASource);
    // True: the event goes on with its next block.
    virtual bool Execute(TOrviProcedureHandler &AProcedureHandler, IOrviCodeBlockContext &AContext) = 0;

    plat::JsonPtr SaveToJson() const override;
    void ReadFromJson(const plat::JsonPtr &ACodeBlockJo) override;

protected:
    void WriteScopes(const plat::JsonPtr &AJson) const;
    void ReadScopes(const plat::JsonPtr &AJson);

private:
    IOrviBizTemplate *FBizTemplate = nullptr;
};

// A pre-condition and steps run in order.
//
//     {..., "preCondition", "executeList": [<step>...]}
class TOrviConditionCodeBlock : public TOrviClientCodeBlock
{
public:
    TOrviConditionCodeBlock();
    ~TOrviConditionCodeBlock() override;

    // A Boolean expression; empty: none.
    QString PreConidition;
    TOrviExecuteManager &ExecuteList() { return *FExecuteList; }
    const TOrviExecuteManager &ExecuteList() const { return *FExecuteList; }

    QString GetCodeTemplateType() const override { return QStringLiteral("conditionBlock"); }
    void InitBizTemplate(IOrviBizTemplate *ABizTemplate) override;
    // A step holding an "addFormAttachment" or "addAttachment" procedure.
    bool HasAddAttachment() const override;
    std::unique_ptr<TOrviClientCodeBlock> Clone() const override;
    // A false pre-condition skips the block (true). Then each step without
    // continuation; the first false step stops the block with false.
    bool Execute(TOrviProcedureHandler &AProcedureHandler, IOrviCodeBlockContext &AContext) override;
    // Appends an unconditional step holding the procedure.
    virtual TOrviExecute *AddProcedure(std::unique_ptr<TOrviClientProcedure> AProcedure);

    plat::JsonPtr SaveToJson() const override;
    void ReadFromJson(const plat::JsonPtr &ACodeBlockJo) override;

protected:
    // False when a pre-condition is set and evaluates false.
    bool PreConditionHolds(IOrviCodeBlockContext &AContext) const;

private:
    std::unique_ptr<TOrviExecuteManager> FExecuteList;
};

// A new block of class T that has ASource's template and, through Assign,
// its settings.
template <class T>
std::unique_ptr<TOrviClientCodeBlock> CloneCodeBlock(const T &ASource)
{
    auto result = std::make_unique<T>();
    result->InitBizTemplate(ASource.BizTemplate());
    result->Assign(ASource);
    return result;
}
