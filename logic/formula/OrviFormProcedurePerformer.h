#pragma once
// The performers of the procedures that open, create, commit or delete
// forms, run files, log in to an application or place a call: each builds
// its executor's parameter values in a way of its own. They read the
// settings of their kinds through the small interfaces below, which those
// kinds implement; a procedure lacking the one its performer needs raises
// EOrviDevIntfNoImpException. Main thread.

#include "OrviProcedurePerformer.h"

#include <QtCore/QString>

#include <functional>
#include <memory>

class TOrviParamBindManager;
class TOrviParamValueList;

// "本模板" and "本表单": the current form's own template.
bool OrviIsOwnTemplate(const QString &ATemplateName);

// The settings of the new-form and open-form-list kinds.
class IOrviNewFormSettings
{
public:
    virtual ~IOrviNewFormSettings() = default;
    // "本模板" and "本表单" name the current form's own template.
    virtual QString GetTemplateName() const = 0;
    // A system binding set ("siblingForm", "childForm") in place of the
    // procedure's own bindings; empty for none.
    virtual QString GetSysParamBindId() const = 0;
    virtual const TOrviParamBindManager &GetNewFormParamBindList() const = 0;
};

// The number expression of the make-call kind.
class IOrviCallNumberSetting
{
public:
    virtual ~IOrviCallNumberSetting() = default;
    virtual QString GetNumber() const = 0;
};

// The file-name expression of the file procedures.
class IOrviFileNameSetting
{
public:
    virtual ~IOrviFileNameSetting() = default;
    virtual QString GetFileName() const = 0;
};

// A new binding list of a system binding id, or none.
using TOrviGetSysParaBindList = std::function<std::unique_ptr<TOrviParamBindManager>(const QString &ASysParamId)>;

// Its executors may have bindings evaluated in the performer's context.
class TOrviFormProcedurePerformer : public TOrviProcedurePerformer, public IOrviParamValueInvoker
{
public:
    void InitSysParamProvier(TOrviGetSysParaBindList ASysParaBindListProc)
    {
        FSysParaBindListProc = std::move(ASysParaBindListProc);
    }
    bool BuildParamValueList(TOrviParamValueList &AParamValueList,
                             const TOrviParamBindManager &AParamBindList) override
    {
        return TOrviProcedurePerformer::BuildParamValueList(AParamValueList, AParamBindList);
    }

protected:
    // Evaluates the bindings into the list; nothing without bindings.
    void BuildParamValues(TOrviParamValueList &AParamValues, const TOrviParamBindManager *AParamBindList);
    // None without a provider.
    std::unique_ptr<TOrviParamBindManager> GetSysParaBindList(const QString &ASysParamId) const;

private:
    TOrviGetSysParaBindList FSysParaBindListProc;
};

// New form and open form list: the current view's parameters go along
// when the template is the form's own.
class TOrviNewFormPerformer : public TOrviFormProcedurePerformer
{
public:
    bool Execute(TOrviClientProcedure &AProcedure) override;
    // The values the procedure's executor gets; also for an executor run
    // without them.
    std::unique_ptr<TOrviParamValueList> BuildParamList(TOrviClientProcedure &AProcedure);

    TOrviClientProcedure *NewFormProcedure = nullptr;
};

// Runs its executor with the built bindings (none for no bindings) and
// itself as the parameter worker.
class TOrviParamFormPerformer : public TOrviFormProcedurePerformer
{
public:
    bool Execute(TOrviClientProcedure &AProcedure) override;

protected:
    std::unique_ptr<TOrviParamValueList> BuildParamList(const TOrviParamBindManager &AParamBindList);
};

class TOrviOpenFormPerformer : public TOrviParamFormPerformer
{
};

// The bindings are the kind's initial values.
class TOrviCommmitNewFormPerformer : public TOrviParamFormPerformer
{
};

// Without bindings nothing is deleted and the block goes on.
class TOrviDelFormPerformer : public TOrviFormProcedurePerformer
{
public:
    bool Execute(TOrviClientProcedure &AProcedure) override;
};

class TOrviOpenFormListFormPerformer : public TOrviFormProcedurePerformer
{
public:
    bool Execute(TOrviClientProcedure &AProcedure) override;
};

// One must-fill parameter "电话号码" from the number expression.
class TOrviMakeCallPerformer : public TOrviFormProcedurePerformer
{
public:
    bool Execute(TOrviClientProcedure &AProcedure) override;
};

// "fileName" from the file-name expression; no list without one.
class TOrviFilePerformer : public TOrviProcedurePerformer
{
public:
    bool Execute(TOrviClientProcedure &AProcedure) override;
};

class TOrviLoginFormPerformer : public TOrviProcedurePerformer
{
public:
    bool Execute(TOrviClientProcedure &AProcedure) override;
};

// Kinds without parameters; a kind without executor counts as done.
class TOrviNoParamPerformer : public TOrviProcedurePerformer
{
public:
    bool Execute(TOrviClientProcedure &AProcedure) override;
};
