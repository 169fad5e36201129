#include "OrviGridBizObjectSet.h"

#include "GxCell.h"
#include "GxComboBoxCell.h"
#include "GxComboItems.h"
#include "GxCustomGrid.h"
#include "OrviBizField.h"
#include "OrviControlUtils.h"
#include "OrviException.h"
#include "OrviGridCell.h"

#include <QtWidgets/QMenu>

#include <algorithm>

TOrviGridBizObjectSet::TOrviGridBizObjectSet() = default;

TOrviGridBizObjectSet::~TOrviGridBizObjectSet()
{
    if (FGridEventManager)
        FGridEventManager->UnRegist(this);
}

void TOrviGridBizObjectSet::InitPopupMenu()
{
    Q_ASSERT(IsMainThread());
    if (!FPopupMenu)
        FPopupMenu = std::make_unique<QMenu>();
    FPopupMenu->clear();
}

bool TOrviGridBizObjectSet::ShowPopupMenu(TGxCustomGrid &AGrid, int X, int Y) const
{
    if (!FPopupMenu || FPopupMenu->actions().isEmpty())
        return false;
    FPopupMenu->popup(AGrid.mapToGlobal(QPoint(X, Y)));
    return true;
}

void TOrviGridBizObjectSet::InitGridEventManager(TOrviFormGridEvents &AEventManager)
{
    Q_ASSERT(IsMainThread());
    FGridEventManager = &AEventManager;
    AEventManager.Regeist(this);
}

bool TOrviGridBizObjectSet::IsInMapGrid(TGxCustomGrid *, std::int32_t, std::int32_t)
{
    return false;
}

bool TOrviGridBizObjectSet::IsInGrid(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow)
{
    return IsInMapGrid(AGrid, ACol, ARow);
}

void TOrviGridBizObjectSet::DoGridEnter(TGxCustomGrid *, bool &AStop)
{
    AStop = true;
}

void TOrviGridBizObjectSet::DoCellTextChanging(TGxCustomGrid *, std::int32_t, std::int32_t, QString &, bool &AAccept)
{
    AAccept = true;
}

void TOrviGridBizObjectSet::DoMouseLeave(TGxCustomGrid *, bool &AStop)
{
    AStop = false;
}

void TOrviGridBizObjectSet::DoBeforePaste(TGxCustomGrid *, const QRect &, bool &AAllow)
{
    AAllow = AllowEdit();
}

void TOrviGridBizObjectSet::DoBeforeFillPasteInGrid(TGxCustomGrid *, const QRect &, bool &AAllow)
{
    AAllow = true;
}

void TOrviGridBizObjectSet::DoClipboardBitmapPaste(TGxCustomGrid *, const QRect &, const TOrviClipboardBitmapGettor &,
                                                   bool &AHandled)
{
    AHandled = false;
}

void TOrviGridBizObjectSet::SetFieldVisible(const QString &, bool) {}

void TOrviGridBizObjectSet::Merge(TOrviBizField *, int, int) {}

void TOrviGridBizObjectSet::Preview(IOrviBizObjectExceuteContext *, const QString &, QObject *)
{
    RaiseNoImp(u"Preview");
}

void TOrviGridBizObjectSet::Print(IOrviBizObjectExceuteContext *, const QString &, QObject *, IOrviPrintParams *)
{
    RaiseNoImp(u"Print");
}

bool TOrviGridBizObjectSet::DelSelectRow()
{
    RaiseNoImp(u"DelSelectRow");
}

bool TOrviGridBizObjectSet::DelSelectCol()
{
    RaiseNoImp(u"DelSelectCol");
}

TOrviGridBizObject *TOrviGridBizObjectSet::GetSelect()
{
    RaiseNoImp(u"GetSelect");
}

void TOrviGridBizObjectSet::GetSelects(TOrviGridBizObjectList &)
{
    RaiseNoImp(u"GetSelects");
}

TOrviBizField *TOrviGridBizObjectSet::GetSelectField()
{
    RaiseNoImp(u"GetSelectField");
}

void TOrviGridBizObjectSet::Resize()
{
    for (int i = 0; i < GetObjectCount(); ++i)
        if (auto *record = dynamic_cast<TOrviGridBizObject *>(GetBizObject(i)))
            record->Resize();
}

void TOrviGridBizObjectSet::RaiseNoImp(const char16_t *AMethodName)
{
    throw EOrviDevMethodNoImpException(QStringLiteral("GridBizObjectSet"), QString::fromUtf16(AMethodName));
}

void TOrviGridBizObject::ForAllCtrlCell(const TOrviGridBizCellProc &ACellProc)
{
    if (!ACellProc)
        return;
    for (int i = 0; i < FieldList().Count(); ++i)
        if (FieldList().Items(i)->IsCtrlField())
            if (auto *cell = dynamic_cast<TOrviGridCell *>(GetCell(i)))
                ACellProc(cell);
}

void TOrviGridBizObject::ApplyStyle(const TOrviCellStyleDefine *AStyle)
{
    ForAllCtrlCell([AStyle](TOrviGridCell *ACell) { ACell->ApplyStyle(AStyle); });
}

void TOrviGridBizObject::Resize()
{
    ForAllCtrlCell([](TOrviGridCell *ACell) { ACell->Resize(); });
}

TOrviCellComboItems::TOrviCellComboItems(TGxComboBoxCell *AGridComboBoxCell, TGxComboItems &AItems)
    : FItems(AItems), FGridComboBoxCell(AGridComboBoxCell)
{
}

int TOrviCellComboItems::Add(const QString &AItem)
{
    return FItems.Add(AItem);
}

void TOrviCellComboItems::Add(const QString &AItem, const QString &AData)
{
    FItems.AddKey(AItem, AData);
}

void TOrviCellComboItems::Clear()
{
    FItems.Clear();
}

void TOrviCellComboItems::SetDropItemCount(int AValue)
{
    if (FGridComboBoxCell)
        FGridComboBoxCell->SetDropItemCount(AValue);
}

int TOrviCellComboItems::DropItemCount() const
{
    return FGridComboBoxCell ? FGridComboBoxCell->DropItemCount() : 0;
}

void TOrviGridBizObjectSet::LocateBizField(TOrviBizObjectSet *ABizObjectSet, TOrviBizObject *ABizObject,
                                           bool IsSetFocus, std::optional<int> ATopRowOffset, TOrviBizField *AField)
{
    auto *cell = ABizObject ? dynamic_cast<TOrviGridCell *>(ABizObject->GetCellByField(AField)) : nullptr;
    TGxCell *gridCell = nullptr;
    if (cell && cell->TryGetCell(gridCell) && gridCell) {
        TGxCustomGrid &grid = gridCell->Grid();
        if (ATopRowOffset)
            grid.SetTopRow(std::max(grid.FixedRowCount(), gridCell->GetRow() - *ATopRowOffset));
        grid.SelectRange(QRect(gridCell->Coord(), gridCell->Coord()));
    }
    if (IsSetFocus)
        if (auto *set = dynamic_cast<TOrviGridBizObjectSet *>(ABizObjectSet))
            set->SetFocus(AField);
}
