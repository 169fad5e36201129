/*
 * Keeps a list that ties a record and field to the control standing in that grid cell, and passes
 * layout, edit-state and focus questions on to those cells. Add appends to FItemList, Find and Get
 * search it, and RemoveBy takes out a record's entries. Bulk calls such as Resize go through
 * CellOf, which looks the cell up afresh from record and field, so an entry needs its record and
 * field alive as long as it is listed.
 */
#include "OrviExTypeCellCtrlManager.h"

#include "OrviBizField.h"
#include "OrviException.h"
#include "OrviGridCell.h"
#include "OrviUserFormBizObject.h"

#include <algorithm>

void TOrviExTypeCellCtrlManager::Add(TOrviUserFormBizObject *ABizObject, TOrviBizField *AField, QWidget *AControl)
{
    // No check for duplicates: if a pair is added twice, Find returns the earlier entry, while the
    // bulk calls reach the cell twice.
    FItemList.push_back({ABizObject, AField, AControl});
}

QWidget *TOrviExTypeCellCtrlManager::Find(const TOrviUserFormBizObject *ABizObject, const TOrviBizField *AField) const
{
    for (const TOrviExTypeCellCtrlItem &item : FItemList)
        if (item.BizObject == ABizObject && item.Field == AField)
            return item.Control;
    return nullptr;
}

QWidget &TOrviExTypeCellCtrlManager::Get(TOrviUserFormBizObject *ABizObject, TOrviBizField *AField) const
{
    QWidget *control = Find(ABizObject, AField);
    // Control is a QPointer, so a control destroyed since Add reads as null and raises just like a
    // pair that was never added.
    if (!control)
        throw EOrviException(
            QStringLiteral("无法找到[%1]绑定的控件，请联系开发人员检查！").arg(ABizObject->PosRefName(AField)));
    return *control;
}

bool TOrviExTypeCellCtrlManager::ContainsObj(const TOrviUserFormBizObject *ABizObject) const
{
    return std::ranges::any_of(FItemList, [ABizObject](const auto &AItem) { return AItem.BizObject == ABizObject; });
}

bool TOrviExTypeCellCtrlManager::ContainsField(const TOrviBizField *AField) const
{
    return std::ranges::any_of(FItemList, [AField](const auto &AItem) { return AItem.Field == AField; });
}

void TOrviExTypeCellCtrlManager::RemoveBy(const TOrviUserFormBizObject *ABizObject)
{
    // Drops the entries without deleting the controls. Call it before the record is freed, since
    // CellOf dereferences BizObject.
    std::erase_if(FItemList, [ABizObject](const auto &AItem) { return AItem.BizObject == ABizObject; });
}

void TOrviExTypeCellCtrlManager::InitBizObject(TOrviUserFormBizObject *ABizObject) const
{
    ABizObject->ForAll(false, [](TOrviBizCell *ACell) { ACell->Init(); });
}

TOrviGridCell *TOrviExTypeCellCtrlManager::CellOf(const TOrviExTypeCellCtrlItem &AItem)
{
    // The cast gives null when the cell is of another class, which is why the callers test the
    // result and skip such entries.
    return dynamic_cast<TOrviGridCell *>(AItem.BizObject->GetCellByField(AItem.Field));
}

void TOrviExTypeCellCtrlManager::Resize() const
{
    for (auto item = FItemList.rbegin(); item != FItemList.rend(); ++item)
        if (TOrviGridCell *cell = CellOf(*item))
            cell->Resize();
}

void TOrviExTypeCellCtrlManager::UpdateAllowEdit(bool IsAllowEdit) const
{
    for (const TOrviExTypeCellCtrlItem &item : FItemList)
        if (TOrviGridCell *cell = CellOf(item))
            cell->SetIsAllowEdit(IsAllowEdit);
}

void TOrviExTypeCellCtrlManager::FinishEdit() const
{
    for (const TOrviExTypeCellCtrlItem &item : FItemList)
        if (TOrviGridCell *cell = CellOf(item))
            cell->FinishEdit();
}

const TOrviExTypeCellCtrlItem *TOrviExTypeCellCtrlManager::FocusedItem() const
{
    // The null test comes first because a destroyed control leaves its entry in the list.
    for (const TOrviExTypeCellCtrlItem &item : FItemList)
        if (item.Control && item.Control->hasFocus())
            return &item;
    return nullptr;
}

bool TOrviExTypeCellCtrlManager::IsEditing() const
{
    return FocusedItem() != nullptr;
}

bool TOrviExTypeCellCtrlManager::GetEditingCell(TOrviUserFormBizObject *&ABizObject, TOrviBizField *&AField) const
{
    const TOrviExTypeCellCtrlItem *item = FocusedItem();
    // Without a focused control both output arguments keep the values the caller gave them.
    if (!item)
        return false;
    ABizObject = item->BizObject;
    AField = item->Field;
    return true;
}
