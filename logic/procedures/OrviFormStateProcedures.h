#pragma once
// The kinds that act on the open form as a whole:
//
//   "saveForm"      ends the cell editing of the view, then saves it; the
//                   block goes on only when the view saved (a view with
//                   nothing to save answers true)
//   "checkForm"     the view's data check; a failing check ends the
//                   handling silently (EOrviIgnoreException)
//   "lockForm"      writes the view datum "sysLocked" negated; the block
//                   goes on when the view took it (only sheet forms do)
//   "refresh"       reloads the view
//   "nextForm"      {"isPreForm"}: ends the cell editing, then moves to the
//                   next (or previous) form of the managing list
//   "addExtraData"  {"destList", "fieldList": [{"name", "value"}]}: one new
//                   record of the view's extra list "destList", each named
//                   item the text of its expression
//   "setFormOption" {"stateField": a field's caption, "isLockField"}: a state
//                   field of the form or its lock, at most one of the two;
//                   the form's own state events make it (no stored kind
//                   names it), and running it raises that it is not built

#include "OrviBizFormProcedureExecutor.h"
#include "OrviClientProcedure.h"
#include "OrviNameValueItem.h"

#include <memory>

class TOrviComponentDeleteObserver;
class TOrviField;

class TOrviSaveFormProcedure : public TOrviProcedureKind<TOrviSaveFormProcedure, TOrviNoParamProcedure>
{
public:
    QString ClassName() const override { return QStringLiteral("TOrviSaveFormProcedure"); }
    QString GetName() const override { return QStringLiteral("saveForm"); }
    TOrviScopes Scopes() const override { return ScopesOf({lsForm}); }
    TspRef<IOrviProcedureExecutor> CreateExecuter() override;
};

class TOrviSaveFormExecutor : public TOrviBizProcessBaseExecutor
{
protected:
    bool DoExecute(TOrviParamValueList *AParamList) override;
};

class TOrviCheckFormProcedure : public TOrviProcedureKind<TOrviCheckFormProcedure, TOrviNoParamProcedure>
{
public:
    QString ClassName() const override { return QStringLiteral("TOrviCheckFormProcedure"); }
    QString GetName() const override { return QStringLiteral("checkForm"); }
    TOrviScopes Scopes() const override { return ScopesOf({lsForm}); }
    TspRef<IOrviProcedureExecutor> CreateExecuter() override;
};

class TOrviLockFormProcedure : public TOrviProcedureKind<TOrviLockFormProcedure, TOrviNoParamProcedure>
{
public:
    QString ClassName() const override { return QStringLiteral("TOrviLockFormProcedure"); }
    QString GetName() const override { return QStringLiteral("lockForm"); }
    TOrviScopes Scopes() const override { return ScopesOf({lsForm}); }
    TspRef<IOrviProcedureExecutor> CreateExecuter() override;
};

class TOrviRefreshProcedure : public TOrviProcedureKind<TOrviRefreshProcedure, TOrviNoParamProcedure>
{
public:
    QString ClassName() const override { return QStringLiteral("TOrviRefreshProcedure"); }
    QString GetName() const override { return QStringLiteral("refresh"); }
    TspRef<IOrviProcedureExecutor> CreateExecuter() override;
};

class TOrviNextFormProcedure : public TOrviProcedureKind<TOrviNextFormProcedure, TOrviNoParamProcedure>
{
public:
    bool IsPreForm = false;

    QString ClassName() const override { return QStringLiteral("TOrviNextFormProcedure"); }
    QString GetName() const override { return QStringLiteral("nextForm"); }
    TOrviScopes Scopes() const override { return ScopesOf({lsForm}); }
    plat::JsonPtr SaveToJson() const override;
    void ReadFromJson(const plat::JsonPtr &AProcedureJson) override;
    TspRef<IOrviProcedureExecutor> CreateExecuter() override;
};

class TOrviAddExtraDataProcedure : public TOrviProcedureKind<TOrviAddExtraDataProcedure, TOrviClientProcedure>
{
public:
    QString DestListName;
    // Item names and their text expressions.
    TOrviNameValueItemManager FieldList;

    QString ClassName() const override { return QStringLiteral("TOrviAddExtraDataProcedure"); }
    QString GetName() const override { return QStringLiteral("addExtraData"); }
    TOrviScopes Scopes() const override { return ScopesOf({lsForm}); }
    plat::JsonPtr SaveToJson() const override;
    void ReadFromJson(const plat::JsonPtr &AProcedureJson) override;
    TspRef<IOrviProcedureExecutor> CreateExecuter() override;
};

class TOrviSetFormOptionProcedure
    : public TOrviProcedureKind<TOrviSetFormOptionProcedure, TOrviClientProcedure>
{
public:
    TOrviSetFormOptionProcedure();
    ~TOrviSetFormOptionProcedure() override;

    QString ClassName() const override { return QStringLiteral("TOrviSetFormOptionProcedure"); }
    QString GetName() const override { return QStringLiteral("setFormOption"); }
    TOrviScopes Scopes() const override { return ScopesOf({lsForm, lsFormList}); }
    plat::JsonPtr SaveToJson() const override;
    // "stateField" is looked up among the template's fields by caption.
    void ReadFromJson(const plat::JsonPtr &AProcedureJson) override;
    TspRef<IOrviProcedureExecutor> CreateExecuter() override;

    TOrviField *StateField() const { return FStateField; }
    bool IsLockOption() const { return FIsLockOption; }
    // Watched: a freed field clears it. Clears the lock option.
    void SetStateField(TOrviField *AValue);
    // Clears the state field.
    void SetIsLockOption(bool AValue);

private:
    TOrviField *FStateField = nullptr;
    bool FIsLockOption = false;
    std::unique_ptr<TOrviComponentDeleteObserver> FStateFieldObserver;
};
