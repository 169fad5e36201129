/*
 * Runs the actions that work on the whole open form and keeps their settings as JSON. A procedure
 * holds the stored settings; its CreateExecuter makes the executor whose DoExecute acts on the
 * current view, FBizForm, and whose answer tells the code block whether to go on. The executor of
 * extra data reads its procedure by reference while it runs, whereas the one that moves between
 * forms gets a copied flag. The state field and the lock option exclude each other, and their
 * setters keep it so.
 */
#include "OrviFormStateProcedures.h"

#include "GxFormulaValue.h"
#include "OrviBizViewIntf.h"
#include "OrviCodeBlockContext.h"
#include "OrviException.h"
#include "OrviBizClass.h"
#include "OrviFormExtraDataManager.h"
#include "OrviModelExceptions.h"
#include "OrviPropDefine.h"
#include "OrviPropValueConvert.h"

namespace formstateprocs {

class TOrviSetFormOptionExecutor : public TOrviBizProcessBaseExecutor
{
protected:
    bool DoExecute(TOrviParamValueList *) override
    {
        RaiseOrviError(QStringLiteral("OrviSetFormOptionExecutor的方法Execute未实现，请联系开发人员检查!"));
    }
};

class TOrviCheckFormExecutor : public TOrviBizProcessBaseExecutor
{
protected:
    bool DoExecute(TOrviParamValueList *) override
    {
        // A failed check leaves by exception, so the block's later steps are not reached; the true
        // below stands for a passed check alone.
        if (!FBizForm->CheckForm())
            RaiseIgnore();
        return true;
    }
};

class TOrviLockFormExecutor : public TOrviBizProcessBaseExecutor
{
protected:
    bool DoExecute(TOrviParamValueList *) override
    {
        const QString name = QStringLiteral("sysLocked");
        TGxFormulaValue locked;
        // A datum the view does not have counts as unlocked, so the first run writes true, the
        // next finds true and writes false.
        const bool isLocked = FBizForm->FindData(name, locked) && TOrviPropValueConvert::ToBoolean(locked);
        TGxFormulaValue value;
        SetFormulaBoolean(value, !isLocked);
        return FBizForm->SetData(name, value);
    }
};

class TOrviRefreshFormExecutor : public TOrviBizProcessBaseExecutor
{
protected:
    bool DoExecute(TOrviParamValueList *) override
    {
        // Refresh gives no result to pass on, so the block goes on unless it raises.
        FBizForm->Refresh();
        return true;
    }
};

class TOrviNextFormExecutor : public TOrviBizProcessBaseExecutor
{
public:
    // To be called before the executor runs; without it the move goes to the next form.
    void SetDirection(bool AIsPreForm) { FIsPreForm = AIsPreForm; }

protected:
    bool DoExecute(TOrviParamValueList *) override
    {
        FBizForm->FinishEdit();
        return FIsPreForm ? FBizForm->PreForm() : FBizForm->NextForm();
    }

private:
    bool FIsPreForm = false;
};

class TOrviAddExtraDataExecutor : public TOrviBizProcessBaseExecutor
{
public:
    // Keeps a reference, not a copy: the procedure must outlive the executor.
    explicit TOrviAddExtraDataExecutor(TOrviAddExtraDataProcedure &AProcedure) : FProcedure(AProcedure) {}

protected:
    bool DoExecute(TOrviParamValueList *) override
    {
        const TOrviNameValueItemManager &fields = FProcedure.FieldList;
        // With no list name or no items the step counts as done: no list is asked for and no
        // record is made.
        if (FProcedure.DestListName.isEmpty() || fields.Count() == 0)
            return true;
        TOrviNameValueItemManager &record = *FBizForm->GetExtraObjectList(FProcedure.DestListName).AddObject();
        for (int i = 0; i < fields.Count(); ++i) {
            const TOrviNameValueItem &item = fields.Items(i);
            // An item without a name is skipped and its expression is not evaluated. Two items
            // that both lack a name still leave one new, empty record, since the test above counts
            // items, not names.
            if (!item.Name.isEmpty())
                record.SetItem(item.Name, CalcStrExpression(item.Value));
        }
        return true;
    }

private:
    TOrviAddExtraDataProcedure &FProcedure;
};

} // namespace formstateprocs

TspRef<IOrviProcedureExecutor> TOrviSaveFormProcedure::CreateExecuter()
{
    return spNew<TOrviSaveFormExecutor>();
}

bool TOrviSaveFormExecutor::DoExecute(TOrviParamValueList *)
{
    // Editing ends before the save; in the other order the view would be saved with a cell editor
    // still open.
    FBizForm->FinishEdit();
    return FBizForm->Save();
}

TspRef<IOrviProcedureExecutor> TOrviCheckFormProcedure::CreateExecuter()
{
    return spNew<formstateprocs::TOrviCheckFormExecutor>();
}

TspRef<IOrviProcedureExecutor> TOrviLockFormProcedure::CreateExecuter()
{
    return spNew<formstateprocs::TOrviLockFormExecutor>();
}

TspRef<IOrviProcedureExecutor> TOrviRefreshProcedure::CreateExecuter()
{
    return spNew<formstateprocs::TOrviRefreshFormExecutor>();
}

plat::JsonPtr TOrviNextFormProcedure::SaveToJson() const
{
    plat::JsonPtr result = TOrviNoParamProcedure::SaveToJson();
    result->SetBoolean(QStringLiteral("isPreForm"), IsPreForm);
    return result;
}

void TOrviNextFormProcedure::ReadFromJson(const plat::JsonPtr &AProcedureJson)
{
    TOrviNoParamProcedure::ReadFromJson(AProcedureJson);
    // Assigned on every read, so a missing document or key resets an earlier true to false.
    IsPreForm = AProcedureJson && AProcedureJson->GetBoolean(QStringLiteral("isPreForm"));
}

TspRef<IOrviProcedureExecutor> TOrviNextFormProcedure::CreateExecuter()
{
    // The direction is copied here; changing IsPreForm afterwards does not reach an executor
    // already made.
    const auto executor = spNew<formstateprocs::TOrviNextFormExecutor>();
    executor->SetDirection(IsPreForm);
    return executor;
}

plat::JsonPtr TOrviAddExtraDataProcedure::SaveToJson() const
{
    plat::JsonPtr result = TOrviClientProcedure::SaveToJson();
    result->SetString(QStringLiteral("destList"), DestListName);
    result->Set(QStringLiteral("fieldList"), FieldList.SaveToJson());
    return result;
}

void TOrviAddExtraDataProcedure::ReadFromJson(const plat::JsonPtr &AProcedureJson)
{
    TOrviClientProcedure::ReadFromJson(AProcedureJson);
    DestListName = AProcedureJson ? AProcedureJson->GetString(QStringLiteral("destList")) : QString();
    FieldList.ReadFromJson(AProcedureJson ? AProcedureJson->Get(QStringLiteral("fieldList")) : plat::JsonPtr());
}

TspRef<IOrviProcedureExecutor> TOrviAddExtraDataProcedure::CreateExecuter()
{
    return spNew<formstateprocs::TOrviAddExtraDataExecutor>(*this);
}

// Constructor and destructor are defined here because the header only forward-declares the
// observer type, which unique_ptr must know in full to delete it.
TOrviSetFormOptionProcedure::TOrviSetFormOptionProcedure() = default;

TOrviSetFormOptionProcedure::~TOrviSetFormOptionProcedure() = default;

void TOrviSetFormOptionProcedure::SetStateField(TOrviField *AValue)
{
    FStateField = AValue;
    // Replacing the observer destroys the one for the previous field. The callback clears the
    // pointer alone, so a field freed elsewhere leaves no dangling reference.
    FStateFieldObserver = AValue ? TOrviComponentDeleteObserver::BuildObserver(
                                       AValue, [this](TOrviComponent *) { FStateField = nullptr; })
                                 : nullptr;
    // Clearing the field leaves the lock option as it is; SetIsLockOption relies on this when it
    // sets the lock first and then calls here with null.
    if (AValue)
        FIsLockOption = false;
}

void TOrviSetFormOptionProcedure::SetIsLockOption(bool AValue)
{
    FIsLockOption = AValue;
    if (AValue)
        SetStateField(nullptr);
}

plat::JsonPtr TOrviSetFormOptionProcedure::SaveToJson() const
{
    plat::JsonPtr result = TOrviClientProcedure::SaveToJson();
    // With neither option set no key is written, which reads back as neither.
    if (FStateField) {
        result->SetString(QStringLiteral("stateField"), FStateField->Caption());
        result->SetBoolean(QStringLiteral("isLockField"), false);
    } else if (FIsLockOption)
        result->SetBoolean(QStringLiteral("isLockField"), true);
    return result;
}

void TOrviSetFormOptionProcedure::ReadFromJson(const plat::JsonPtr &AProcedureJson)
{
    TOrviClientProcedure::ReadFromJson(AProcedureJson);
    SetStateField(nullptr);
    FIsLockOption = false;
    if (!AProcedureJson)
        return;
    const QString caption = AProcedureJson->GetString(QStringLiteral("stateField"));
    if (!caption.isEmpty() && BizTemplate())
        SetStateField(BizTemplate()->FindBasePropDefineByCaption(caption));
    // The field wins: a document with a known "stateField" and "isLockField" true yields the field
    // and no lock. The lock is read when the caption is empty, unknown or there is no template to
    // search.
    if (!FStateField)
        FIsLockOption = AProcedureJson->GetBoolean(QStringLiteral("isLockField"));
}

TspRef<IOrviProcedureExecutor> TOrviSetFormOptionProcedure::CreateExecuter()
{
    return spNew<formstateprocs::TOrviSetFormOptionExecutor>();
}
