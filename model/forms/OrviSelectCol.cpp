/*
 * Serves a column of check cells beside the records of a set, which stays the owner of the
 * records. The check state lives in the grid cells and is read from them on each query, so no
 * second copy has to be kept in step.
 */
#include "OrviSelectCol.h"

#include "GxCell.h"
#include "GxCustomGrid.h"
#include "OrviMultiBizObjectSet.h"

TOrviSelectCol::TOrviSelectCol(TOrviMultiBizObjectSet &AOwner) : FOwner(AOwner)
{
    if (TOrviFormGridEvents *events = AOwner.GridEventManager())
        InitGridEventManager(*events);
}

TOrviSelectCol::~TOrviSelectCol() = default;

TOrviBizObject *TOrviSelectCol::GetBizObject(int AIndex) const
{
    return FOwner.GetBizObject(AIndex);
}

int TOrviSelectCol::GetObjectCount() const
{
    return FOwner.GetObjectCount();
}

bool TOrviSelectCol::GetObjectCheck(const TOrviBizObject *ABizObject) const
{
    // A record without a check cell counts as unchecked.
    TGxCell *cell = GetCheckCell(ABizObject);
    return cell && cell->GetAsBoolean();
}

void TOrviSelectCol::GetSelects(TOrviGridBizObjectList *ASelects) const
{
    if (!ASelects)
        return;
    // Appends in index order without emptying the list first, so a reused list keeps its earlier
    // entries.
    for (int i = 0; i < GetObjectCount(); ++i)
        if (GetObjectCheck(GetBizObject(i)))
            ASelects->push_back(static_cast<TOrviGridBizObject *>(GetBizObject(i)));
}

void TOrviSelectCol::DoCellValueChanged(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow)
{
    TOrviGridBizObject *record = GetObjectAt(ACol, ARow);
    // The new state is read back from the cell; lines that belong to no record raise no event.
    if (record && OnCheckChanged)
        OnCheckChanged(this, record, GetObjectCheck(record));
    (void)AGrid;
}

void TOrviSelectCol::DoCellCanSelect(TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow, bool &AAllow)
{
    AAllow = GetObjectAt(ACol, ARow) != nullptr;
}

void TOrviSelectCol::DoCellCanEdit(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow, bool &AAllow)
{
    AAllow = IsInMapGrid(AGrid, ACol, ARow);
}

void TOrviSelectCol::DoMouseUp(TGxCustomGrid *AGrid, Qt::MouseButton AButton, plat::TShiftState, int X, int Y)
{
    if (AButton == Qt::RightButton && OnMenuPopup) {
        // The menu must exist before the handler receives it, and is shown last so that the
        // handler's changes appear. Without a handler no menu opens.
        InitPopupMenu();
        OnMenuPopup(this, AGrid->objectName(), PopupMenu());
        ShowPopupMenu(*AGrid, X, Y);
    }
}
