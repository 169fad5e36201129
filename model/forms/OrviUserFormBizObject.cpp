/*
 * Ties a sheet-form record to its owner set, which a derived class supplies through GetOwnerSet().
 * A change in a key cell goes to the record's NotifyValueChanged, which filters it and passes it
 * on to the owner. The object id and record order are looked up through the owner's fields on each
 * access, so the record keeps no copy of them.
 */
#include "OrviUserFormBizObject.h"

#include "GxCell.h"
#include "OrviBizField.h"
#include "OrviControlUtils.h"
#include "OrviCustomTemplateStruct.h"
#include "OrviDataSpecType.h"
#include "OrviUserFormBizObjectSet.h"

// The field list comes from the argument because GetOwnerSet() is still pure virtual while this
// constructor runs and must not be called here.
TOrviUserFormBizObject::TOrviUserFormBizObject(TOrviUserFormBizObjectSet &AOwnerSet)
    : TOrviGridBizObject(&AOwnerSet.FieldList())
{
}

TOrviBizObjectSet *TOrviUserFormBizObject::OwnerSet() const
{
    return GetOwnerSet();
}

QString TOrviUserFormBizObject::GetPath() const
{
    return GetOwnerSet()->GetPath();
}

void TOrviUserFormBizObject::InitDataSpecValue()
{
    TOrviUserFormBizObjectSet &owner = *GetOwnerSet();
    TOrviFormCustomTemplateStruct *templ = owner.TemplateStruct();
    if (!templ)
        return;
    for (int i = 0; i < FieldList().Count(); ++i) {
        TOrviBizField *field = FieldList().Items(i);
        TOrviQueryFuncDataSrc *source = field->CanDataSpec() ? field->GetDataSpecDataSrc() : nullptr;
        if (!source)
            continue;
        QString value;
        const TOrviDataSpecType kind = templ->GetDataSrcFuncType(source);
        // Other kinds of source, and an auto code that is created on save, end in the continue and
        // leave the cell as it was.
        if (kind == lrtSystemVariant)
            templ->GetSysVarSpecResult(*source, value);
        else if (kind == lrtAutoCode && !owner.IsAutoCodeAndCreateOnSaveField(field))
            templ->GetAutoCodeSpecResult(*source, QString(), value);
        else
            continue;
        // The index i serves fields and cells alike, so the record's cells must stand in the order
        // of the field list.
        GetCell(i)->SetAsString(value);
    }
}

int TOrviUserFormBizObject::GetMergedCount(TOrviBizField *) const
{
    return 0;
}

bool TOrviUserFormBizObject::SeekGridSrcCell(TOrviBizField *AField, TGxCell *&ACell) const
{
    ACell = &GetGridSrcCell(AField);
    return ACell != nullptr;
}

void TOrviUserFormBizObject::NotifyValueChanged(TOrviBizField *ABizField)
{
    Q_ASSERT(IsMainThread());
    TOrviUserFormBizObjectSet &owner = *GetOwnerSet();
    // Values that arrive with a load are no edits, so they must neither mark the record changed
    // nor reach the owner.
    if (owner.State() == bssLoading || ABizField->IsSysKeyField())
        return;
    // The owner handles the new key before it hears of the value change below, so keep this order.
    if (ABizField->IsPrimaryKey())
        owner.DoPrimaryKeyChanged(ABizField, this);
    DoChange();
    owner.DoObjectValueChanged(this, ABizField);
}

void TOrviUserFormBizObject::DoSrcCellChanged(TOrviBizField *, TGxCell *, TGxCell *) {}

void TOrviUserFormBizObject::InitCtrl(bool, bool)
{
    FHasInitedCtrl = true;
}

QString TOrviUserFormBizObject::GetObjectID() const
{
    TOrviBizField *field = GetOwnerSet()->GetObjectIDField();
    // The cast is needed only because GetCellByField is not const; the cell is just read.
    return field ? const_cast<TOrviUserFormBizObject *>(this)->GetCellByField(field)->AsString() : QString();
}

void TOrviUserFormBizObject::SetObjectID(const QString &AValue)
{
    // Without an object-id field the value is dropped silently.
    if (TOrviBizField *field = GetOwnerSet()->GetObjectIDField())
        GetCellByField(field)->SetAsString(AValue);
}

double TOrviUserFormBizObject::GetRecOrder() const
{
    TOrviBizField *field = GetOwnerSet()->GetRecOrderField();
    // 0 is also what a record with a stored order of 0 gives.
    return field ? const_cast<TOrviUserFormBizObject *>(this)->GetCellByField(field)->AsFloat() : 0;
}

void TOrviUserFormBizObject::SetRecOrder(double AValue)
{
    if (TOrviBizField *field = GetOwnerSet()->GetRecOrderField())
        GetCellByField(field)->SetAsFloat(AValue);
}

bool TOrviUserFormBizObject::IsNew() const
{
    // Without an id field there is nothing to tell a stored record by, so the base class is not
    // even asked.
    return !GetOwnerSet()->GetObjectIDField() || TOrviGridBizObject::IsNew();
}

std::unique_ptr<TOrviBizCell> TOrviUserFormBizObject::CreateBizKeyCell(TOrviBizField *AField)
{
    // The cell keeps a pointer to this record; InitBizObject has to move it if the cell changes
    // records.
    return std::make_unique<TOrviUserFormBizKeyCell>(AField, this);
}

TOrviUserFormBizKeyCell::TOrviUserFormBizKeyCell(TOrviBizField *AField, TOrviUserFormBizObject *ABizObject)
    : TOrviBizKeyCell(AField, ABizObject), FUserBizObject(ABizObject)
{
}

void TOrviUserFormBizKeyCell::InitBizObject(TOrviBizObject *ABizObject)
{
    TOrviBizKeyCell::InitBizObject(ABizObject);
    // Must follow the base class's record. For a record of another type the cast gives null, and
    // the cell then refuses edits and sends no notices.
    FUserBizObject = dynamic_cast<TOrviUserFormBizObject *>(ABizObject);
}

bool TOrviUserFormBizKeyCell::GetIsAllowEdit() const
{
    return FUserBizObject && FUserBizObject->GetOwnerSet()->AllowEdit() && Field()->CanEdit();
}

void TOrviUserFormBizKeyCell::NotifyValueChanged()
{
    if (FUserBizObject && !IsLoading())
        FUserBizObject->NotifyValueChanged(static_cast<TOrviBizField *>(Field()));
}
