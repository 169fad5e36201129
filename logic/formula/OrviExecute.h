#pragma once
// Execute items: the steps of a code block, each an optional condition and
// one procedure (the item owns it; it may have none). Graph blocks link
// items by name.
//
//     {"condition", "name", "procedure": <procedure JSON>}
//
// "procedure" is written only with a procedure. Older formulas stored a
// bare procedure object as the step; an element without "condition" is read
// so. A procedure is created through the register by its "name"; an
// unregistered kind leaves the step without one.

#include "OrviBizFormProcedureExecutor.h"

#include "JsonNode.h"
#include "OrviList.h"

#include <QtCore/QString>

#include <memory>

class IOrviBizTemplate;
class IOrviCodeBlockContext;
class TOrviClientProcedure;
class TOrviProcedureHandler;

class TOrviExecute
{
public:
    TOrviExecute();
    virtual ~TOrviExecute();
    TOrviExecute(const TOrviExecute &) = delete;
    TOrviExecute &operator=(const TOrviExecute &) = delete;

    QString Name;
    // A Boolean expression; empty: always.
    QString Condition;

    TOrviClientProcedure *ExecuteProcedure() const { return FProcedure; }
    // Frees the previous procedure and gives the new one the template.
    void SetExcuteProcedure(std::unique_ptr<TOrviClientProcedure> AProcedure);
    // The procedure's kind id; "" without one.
    QString GetExcuteProcedureName() const;
    IOrviBizTemplate *BizTemplate() const { return FBizTemplate; }
    void InitBizTemplate(IOrviBizTemplate *ABizTemplate);

    // Without a procedure: the continuation's answer, true without one.
    // A false condition skips the step (true) before any performer runs, so
    // a condition's error reaches the caller as the engine raised it.
    // Otherwise the procedure handler's answer.
    bool Execute(TOrviProcedureHandler &AProcedureHandler, IOrviCodeBlockContext &AContext,
                 const TOrviNextExecuteEvent &ANextExecuteProc);

    plat::JsonPtr SaveToJson() const;
    void ReadFromJson(const plat::JsonPtr &AExecuteJson);
    // The step of an older formula: the object is the procedure itself.
    void ReadAsProcedure(const plat::JsonPtr &AProcedureJson);

protected:
    // A step running a procedure that someone else owns.
    TOrviExecute(IOrviBizTemplate *ABizTemplate, TOrviClientProcedure &AProcedure);

private:
    std::unique_ptr<TOrviClientProcedure> FOwnedProcedure;
    TOrviClientProcedure *FProcedure = nullptr;
    IOrviBizTemplate *FBizTemplate = nullptr;
};

// The unconditional step through which a single-procedure block runs its
// procedure; the block keeps owning the procedure.
class TOrviExecuteWraper : public TOrviExecute
{
public:
    TOrviExecuteWraper(IOrviBizTemplate *ATemplate, TOrviClientProcedure &AProcedure)
        : TOrviExecute(ATemplate, AProcedure)
    {
    }
};

// The steps of a block, in order; their JSON is an array of steps.
class TOrviExecuteManager : public TOrviList<TOrviExecute>
{
public:
    IOrviBizTemplate *BizTemplate() const { return FBizTemplate; }
    // Gives the template to every step.
    void InitBizTemplate(IOrviBizTemplate *ABizTemplate);

    // Appends the step and gives it the template.
    TOrviExecute *Add(std::unique_ptr<TOrviExecute> AValue);
    TOrviExecute *AddByProcedure(std::unique_ptr<TOrviClientProcedure> AProcedure);
    TOrviExecute *AddByProcedure(const QString &ACondition, std::unique_ptr<TOrviClientProcedure> AProcedure);
    TOrviExecute *CreateAndAdd();
    // The first step of exactly that name; none for "".
    TOrviExecute *Find(const QString &AExecuteName) const;

    plat::JsonPtr SaveToJson() const;
    // Replaces the steps; nothing but an array gives none.
    void ReadFromJson(const plat::JsonPtr &AExecutListJson);

private:
    using TOrviList<TOrviExecute>::Add;

    IOrviBizTemplate *FBizTemplate = nullptr;
};
