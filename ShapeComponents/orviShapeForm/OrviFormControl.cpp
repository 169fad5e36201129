/*
 * Keeps a control registered with one record for its deletion and with that record's cell for
 * value changes. Binding takes back the old pair, registers the new one and ends in a refresh, and
 * later cell changes come in through that same refresh.
 */
#include "OrviFormControl.h"

#include "OrviBizField.h"
#include "OrviFieldControlConfig.h"

#include <QtCore/QScopeGuard>

// A null field, or one without a field map, falls back to cmdDef.
TOrviBizCtrl::TOrviBizCtrl(IOrviBizView *AFormClient, TOrviBizField *ABizField)
    : FFormClient(AFormClient), FBizField(ABizField),
      FNextByReturn(ABizField && ABizField->FieldMap() ? ABizField->NextByReturn() : cmdDef)
{
}

TOrviBizCtrl::~TOrviBizCtrl()
{
    Unbind();
}

TOrviBizCell *TOrviBizCtrl::BizCell() const
{
    return FBizObject ? FBizObject->GetCellByField(FBizField) : nullptr;
}

void TOrviBizCtrl::Unbind()
{
    if (!FBizObject)
        return;
    // The cell is looked up through FBizObject, so this must come before the pointer is cleared.
    if (TOrviBizCell *cell = BizCell())
        cell->FreeRegiesterDataObserver(this);
    FBizObject->FreeRegiesterDeleteObserver(this);
    FBizObject = nullptr;
}

void TOrviBizCtrl::UpdateValue(TOrviBizObject *ABizObject)
{
    Unbind();
    FBizObject = ABizObject;
    if (FBizObject) {
        FBizObject->RegiesterDeleteObserver(this);
        if (TOrviBizCell *cell = BizCell())
            cell->RegiesterDataObserver(this);
    }
    // Runs for a null record too, so UpdateCtrl must cope with a null BizCell.
    UpdateValue();
}

void TOrviBizCtrl::UpdateValue()
{
    // A cell change caused by UpdateCtrl itself ends here instead of recursing.
    if (IsUpdating())
        return;
    BeginUpdate();
    const auto end = qScopeGuard([this] { EndUpdate(); });
    UpdateCtrl();
}

void TOrviBizCtrl::BizObjectDeleting(TOrviBizObject *ABizObject)
{
    if (ABizObject == FBizObject)
        Unbind();
}

TOrviBizCtrl *TOrviBizCtrlList::Add(std::unique_ptr<TOrviBizCtrl> ACtrl)
{
    FItems.push_back(std::move(ACtrl));
    return FItems.back().get();
}

TOrviBizCtrl *TOrviBizCtrlList::FindCtrl(const TOrviBizField *ABizField) const
{
    for (const auto &ctrl : FItems)
        if (ctrl->BizField() == ABizField)
            return ctrl.get();
    return nullptr;
}

void TOrviBizCtrlList::RefreshCtrl(const TOrviBizField *ABizField) const
{
    if (TOrviBizCtrl *ctrl = FindCtrl(ABizField))
        ctrl->UpdateValue();
}

void TOrviBizCtrlList::UpdateValue(TOrviBizObject *ABizObject) const
{
    for (const auto &ctrl : FItems)
        ctrl->UpdateValue(ABizObject);
}
