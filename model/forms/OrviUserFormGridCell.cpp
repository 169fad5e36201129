#include "OrviUserFormGridCell.h"

#include "GxButtonCell.h"
#include "GxCell.h"
#include "GxCustomGrid.h"
#include "OrviBizField.h"
#include "OrviUserFormBizObject.h"
#include "OrviUserFormBizObjectSet.h"

TOrviUserFormGridCell::TOrviUserFormGridCell(TOrviBizField *AField, TOrviUserFormBizObject *ABizObject)
    : TOrviGridCell(AField), FUserBizObject(ABizObject)
{
}

TOrviBizField *TOrviUserFormGridCell::BizField() const
{
    return static_cast<TOrviBizField *>(Field());
}

bool TOrviUserFormGridCell::GetIsAllowEdit() const
{
    return FUserBizObject->GetOwnerSet()->AllowEdit() && Field()->CanEdit();
}

bool TOrviUserFormGridCell::IsLoading() const
{
    return FUserBizObject->GetOwnerSet()->IsLoading() || TOrviGridCell::IsLoading();
}

bool TOrviUserFormGridCell::TryGetCell(TGxCell *&ACell) const
{
    return FUserBizObject->SeekGridSrcCell(BizField(), ACell);
}

TGxCell &TOrviUserFormGridCell::GetCell() const
{
    return FUserBizObject->GetGridSrcCell(BizField());
}

bool TOrviUserFormGridCell::CheckFill(QString &AMsg)
{
    if (!GetIsAllowEdit() || Field()->IsStateField() ||
        FUserBizObject->GetOwnerSet()->IsAutoCodeAndCreateOnSaveField(BizField()))
        return true;
    return TOrviGridCell::CheckFill(AMsg);
}

bool TOrviUserFormGridCell::IsButton() const
{
    TGxCell *cell = nullptr;
    return TryGetCell(cell) && cell && dynamic_cast<TGxButtonCell *>(cell) != nullptr;
}

int TOrviUserFormGridCell::MergedCount() const
{
    return FUserBizObject->GetMergedCount(BizField());
}

bool TOrviUserFormGridCell::Select()
{
    TGxCell *cell = nullptr;
    if (!TryGetCell(cell) || !cell || !cell->CanSelect())
        return false;
    cell->Grid().SelectRange(QRect(cell->Coord(), cell->Coord()));
    return true;
}

void TOrviUserFormGridCell::NotifyValueChanged()
{
    FUserBizObject->NotifyValueChanged(BizField());
}
