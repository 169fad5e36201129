/*
 * Keeps a grid's rows and a list's items in step by storing the item's pointer in the row's Data,
 * where null marks an empty row. The base controller holds the grid and moves rows, at once or
 * through posted messages; the item controller adds the list and changes both sides together.
 * UpdateGrid rebuilds the rows from the list, while SortGridByObjIndex only reorders them. Because
 * empty rows may lie between bound ones, list positions are looked up by pointer and not computed
 * from row numbers. InitGrid has to come before the operations that use the grid.
 */
#include "OrviGridController.h"

#include "GxCustomGrid.h"
#include "GxGridRowColumn.h"
#include "GxGridStyle.h"
#include "GxTreeGrid.h"
#include "GxTreeNode.h"
#include "OrviGridHelper.h"
#include "OrviGridUpdateBracket.h"
#include "OrviMessageLayer.h"
#include "OrviMsgReceiver.h"

namespace OrviGridController {

constexpr TColor BindRowColor = 16772846;

TGxTreeNode *TreeNodeOf(TGxCustomGrid &AGrid, int ARow)
{
    auto *tree = dynamic_cast<TGxCustomTreeGrid *>(&AGrid);
    return tree ? tree->GetRowNode(ARow) : nullptr;
}

bool IsTreeGrid(TGxCustomGrid &AGrid) { return dynamic_cast<TGxCustomTreeGrid *>(&AGrid) != nullptr; }

} // namespace OrviGridController

// Runs the posted row moves on its controller. It refers back to the controller that owns it, so
// it must not outlive it.
class TOrviGridBaseController::TOrviMsgProcessor : public TOrviMsgReceiver
{
public:
    explicit TOrviMsgProcessor(TOrviGridBaseController &AOwner)
        : TOrviMsgReceiver(TOrviMsgDelivery::ASync), FOwner(AOwner)
    {
    }

protected:
    void Dispatch(plat::TMessage &AMessage) override
    {
        // Takes the target row that AdjustDataRow reports; nobody is waiting for it once the
        // message is delivered.
        int adjusted = -1;
        switch (AMessage.Msg) {
        case WM_ADJUST_ADD_ROW: FOwner.AdjustDataRow(int(AMessage.WParam), adjusted); return;
        case WM_ADJUST_ROW_AFTER_DEL: FOwner.AdjustEmptyRowDown(); return;
        default: TOrviMsgReceiver::Dispatch(AMessage); return;
        }
    }

private:
    TOrviGridBaseController &FOwner;
};

// Constructor and destructor are defined here because the unique_ptr member needs
// TOrviMsgProcessor as a complete type, which the header only declares.
TOrviGridBaseController::TOrviGridBaseController() = default;

TOrviGridBaseController::~TOrviGridBaseController() = default;

void *TOrviGridBaseController::RowItem(int ARow) const
{
    if (!FGrid || ARow <= 0 || ARow > LastRow())
        return nullptr;
    return FGrid->GetRowObject(ARow).Data;
}

// Unlike RowItem this checks neither grid nor range, so the caller must pass an existing row.
void TOrviGridBaseController::SetRowItem(int ARow, void *AItem)
{
    FGrid->GetRowObject(ARow).Data = AItem;
}

int TOrviGridBaseController::LastRow() const
{
    // Without a grid this is -1, so loops from row 1 to LastRow do not run.
    return FGrid ? FGrid->RowCount() - 1 : -1;
}

bool TOrviGridBaseController::AdjustDataRow(int ARow, int &aAdjustedRow)
{
    // The value counts only when the method answers true; on false it may still name an empty row
    // found below ARow.
    aAdjustedRow = -1;
    if (IsBound(ARow)) {
        if (ARow == 1)
            return false;
        // Looks for the topmost empty row. With rows 1 and 4 bound and 2 and 3 empty, row 4 moves
        // to 2; if the first empty row lies below ARow, nothing has to move.
        for (int row = 1; row <= LastRow() && aAdjustedRow < 0; ++row)
            if (!IsBound(row))
                aAdjustedRow = row;
        if (aAdjustedRow < 0 || aAdjustedRow >= ARow)
            return false;
    } else {
        if (ARow <= 0 || ARow >= LastRow() || !IsBound(ARow + 1))
            return false;
        aAdjustedRow = LastRow();
    }
    FGrid->MoveRow(ARow, aAdjustedRow);
    return true;
}

void TOrviGridBaseController::AdjustEmptyRowDown()
{
    bool seenBound = false;
    // Going upwards keeps the loop valid, since moving a row to the bottom shifts only rows
    // already visited. With A, empty, B, empty in rows 1 to 4, row 4 stays because no bound row
    // lies below it, and row 2 moves to 4, giving A, B, empty, empty.
    for (int row = LastRow(); row >= 1; --row) {
        if (IsBound(row))
            seenBound = true;
        else if (seenBound)
            FGrid->MoveRow(row, LastRow());
    }
}

std::uint64_t TOrviGridBaseController::MsgWindow()
{
    if (!FMsgProcessor)
        FMsgProcessor = TOrviProxy::Create<TOrviMsgProcessor>(*this);
    return FMsgProcessor->Handle();
}

void TOrviGridBaseController::AdjustAddRowByMsg(int ARow)
{
    // Only the row number travels with the message, so it applies to whatever row has that number
    // on delivery.
    plat::PostMessage(MsgWindow(), WM_ADJUST_ADD_ROW, plat::WPARAM(ARow));
}

void TOrviGridBaseController::AdjustRowAfterDelByMsg()
{
    plat::PostMessage(MsgWindow(), WM_ADJUST_ROW_AFTER_DEL);
}

void TOrviGridItemController::Changed()
{
    if (OnChanged)
        OnChanged();
}

void TOrviGridItemController::UpdateGrid()
{
    TGxCustomGrid &grid = *Grid();
    const TOrviGridUpdateBracket bracket(grid);
    if (!FItems) {
        grid.SetRowCount(grid.FixedRowCount());
        return;
    }
    // The one extra row is the header: three items make four rows, or five with the row added for
    // auto-extension.
    grid.SetRowCount(FItems->Count() + 1);
    for (int i = 0; i < FItems->Count(); ++i)
        UpdateItemRow(i + 1, FItems->Item(i));
    if (FIsAutoExtendARow)
        grid.SetRowCount(grid.RowCount() + 1);
    grid.SetCurRow(1);
}

void TOrviGridItemController::UpdateItemRow(int ARow, void *AItem)
{
    // The cells are filled before the row is bound, so an update handler must use the item it is
    // given; looking the row up would still find the previous one.
    DoUpdateRowData(ARow, AItem);
    SetRowItem(ARow, AItem);
}

int TOrviGridItemController::RowOfItem(const void *AItem) const
{
    for (int row = 1; row <= LastRow(); ++row)
        if (RowItem(row) == AItem)
            return row;
    return -1;
}

void TOrviGridItemController::LocateItemRow(const void *AItem)
{
    // Null is ruled out first because RowOfItem(nullptr) would match the first empty row.
    const int row = AItem ? RowOfItem(AItem) : -1;
    if (row > 0)
        Grid()->SetCurRow(row);
}

void TOrviGridItemController::SortGridByObjIndex()
{
    if (!FItems)
        return;
    const TOrviGridUpdateBracket bracket(*Grid());
    // Rows above i + 1 are already settled, so later moves do not disturb them. For the list A, B,
    // C and rows C, A, B, moving A from 2 to 1 gives A, C, B, and moving B from 3 to 2 gives A, B,
    // C. Items without a row are skipped.
    for (int i = 0; i < FItems->Count(); ++i) {
        const int row = RowOfItem(FItems->Item(i));
        if (row > 0 && row != i + 1)
            Grid()->MoveRow(row, i + 1);
    }
}

bool TOrviGridItemController::HasSelectBindData()
{
    bool found = false;
    TGridBaseImp::DoSthInGridRow(
        *Grid(),
        [&](TGxCustomGrid &, std::int32_t ARow) {
            // Each visit overwrites found, so the walk has to end at the first bound row;
            // returning false asks for that.
            found = IsBound(ARow);
            return !found;
        },
        true);
    return found;
}

// The question comes only when a selected row is bound.
bool TOrviGridItemController::ConfirmSelectedRemoval()
{
    return HasSelectBindData() && QueryYesNoMsg(QStringLiteral("是否要删除选中项?"), QStringLiteral("询问"));
}

void TOrviGridItemController::RemoveItemOf(int ARow)
{
    if (FItems) {
        // The item has to be found before the row is unbound, as the row is what leads to it. An
        // item that is not in the list, such as one from AppendRow, is just unbound.
        const int index = FItems->IndexOf(RowItem(ARow));
        if (index >= 0)
            FItems->Delete(index);
    }
    SetRowItem(ARow, nullptr);
}

void TOrviGridItemController::RemoveRowData(int ARow)
{
    if (!IsBound(ARow))
        return;
    RemoveItemOf(ARow);
    Grid()->InvalidateRow(ARow, 1);
    // The handler gets the grid row, and by now that row is empty and its item is out of the list.
    if (OnRemoveRowData)
        OnRemoveRowData(ARow);
    Changed();
}

void TOrviGridItemController::RemoveSelectedItems(TOrviRemoveOrder AOrder, bool IsAdjustEmptyRowDown)
{
    if (Grid()->RowCount() < 2)
        return;
    if (ConfirmSelectedRemoval())
        TGridBaseImp::DoSthInGridRow(
            *Grid(),
            [this](TGxCustomGrid &, std::int32_t ARow) {
                // This empties rows without deleting them, so row numbers hold during the walk and
                // either order reaches the same rows.
                RemoveRowData(ARow);
                return true;
            },
            AOrder == TOrviRemoveOrder::Ascending);
    // Also runs when nothing was removed or the user said No, since it moves rows without touching
    // the list.
    if (IsAdjustEmptyRowDown)
        AdjustEmptyRowDown();
}

void TOrviGridItemController::DelSelectRow()
{
    TGxCustomGrid &grid = *Grid();
    if (grid.RowCount() < 2 || !ConfirmSelectedRemoval())
        return;
    const int current = grid.CurRow();
    // Walks from the bottom up because DeleteRow shifts the rows below it: with 2 and 4 selected,
    // deleting 4 first leaves 2 where it was. Selected empty rows stay.
    TGridBaseImp::DoSthInGridRow(
        grid,
        [this](TGxCustomGrid &AGrid, std::int32_t ARow) {
            if (void *item = RowItem(ARow)) {
                // Called while the item is still in the list and bound to its row, so the handler
                // can use both.
                DoDeletingRowData(ARow, item);
                RemoveItemOf(ARow);
                AGrid.DeleteRow(ARow, 1);
                Changed();
            }
            return true;
        },
        false);
    // With six rows and row 5 current, deleting two rows leaves a count of 4, so row 3 becomes
    // current.
    grid.SetCurRow(current < grid.RowCount() ? current : grid.RowCount() - 1);
}

// Null for a bound row means removal; null for an empty row does nothing. Otherwise the new item
// takes the old one's list position, or is inserted where the empty row stands among the bound
// ones.
void TOrviGridItemController::ReplaceItemRow(int ARow, void *AReplaceData, bool IsNeedUpdateRow)
{
    void *old = RowItem(ARow);
    if (old && !AReplaceData) {
        RemoveRowData(ARow);
        return;
    }
    if (!AReplaceData || !FItems)
        return;
    if (old) {
        const int index = FItems->IndexOf(old);
        FItems->Delete(index);
        FItems->Insert(index, AReplaceData);
    } else {
        // The next bound row below gives the list position. With A in row 1, B in row 4 and ARow
        // 2, the search stops at 4, and inserting at B's index 1 gives A, new, B. With none below,
        // the item goes to the end.
        int below = ARow + 1;
        while (below <= LastRow() && !IsBound(below))
            ++below;
        if (below <= LastRow())
            FItems->Insert(FItems->IndexOf(RowItem(below)), AReplaceData);
        else
            FItems->Add(AReplaceData);
    }
    SetRowItem(ARow, AReplaceData);
    // The row is already bound when OnChanged runs, but its cells are refreshed afterwards.
    Changed();
    if (IsNeedUpdateRow)
        DoUpdateRowData(ARow, AReplaceData);
}

int TOrviGridItemController::GetInsertIndex(int AWillBindRow) const
{
    // The nearest bound row above decides: the new item goes right after that row's item, or to
    // index 0 when there is none.
    for (int row = AWillBindRow - 1; row >= 1; --row)
        if (void *item = RowItem(row))
            return FItems ? FItems->IndexOf(item) + 1 : 0;
    return 0;
}

bool TOrviGridItemController::Find1stBindRow(int &ARow) const
{
    for (int row = Grid()->FixedRowCount(); row <= LastRow(); ++row)
        if (IsBound(row)) {
            ARow = row;
            return true;
        }
    // ARow is left untouched when no row is bound.
    return false;
}

void TOrviGridItemController::InsertRow(bool IsUp)
{
    TGxCustomGrid &grid = *Grid();
    const int current = grid.CurRow();
    grid.InsertRow(current, 1, !IsUp);
    if (!IsUp)
        grid.SetCurRow(current + 1);
}

void TOrviGridItemController::AppendEmptyRow()
{
    TGxCustomGrid &grid = *Grid();
    grid.SetRowCount(grid.RowCount() + 1);
    grid.SetCurRow(LastRow());
}

void TOrviGridItemController::AppendItemRow(void *AItem)
{
    TGxCustomGrid &grid = *Grid();
    const TOrviGridUpdateBracket bracket(grid);
    grid.SetRowCount(grid.RowCount() + 1);
    grid.SetCurRow(LastRow());
    // The item is bound but not added to the list. A null item still reaches DoUpdateRowData and
    // leaves the new row empty.
    UpdateItemRow(LastRow(), AItem);
}

void TOrviGridItemController::AutoExtendEmptyRow(int ACurRow)
{
    // Adds a row only once the last one is bound, so a spare empty row is not followed by another.
    if (FIsAutoExtendARow && ACurRow == LastRow() && IsBound(ACurRow))
        Grid()->SetRowCount(Grid()->RowCount() + 1);
}

void TOrviGridItemController::AutoGridGetColorWithBind(bool IsAuto)
{
    if (!IsAuto) {
        Grid()->OnCellGetColor = nullptr;
        return;
    }
    // The grid keeps this handler with a pointer to the controller, so it must be turned off with
    // false before the controller goes away while the grid stays.
    Grid()->OnCellGetColor = [this](TGxCustomGrid *AGrid, const QPoint &ACoord, TColor &AColor) {
        if (ACoord.x() < AGrid->FixedColCount() || !IsBound(ACoord.y()))
            return;
        TGxGridColumn *column = ACoord.x() == 1 ? AGrid->ColumnIfAny(1) : nullptr;
        if (column && column->Style().Locked())
            return;
        AColor = OrviGridController::BindRowColor;
    };
}

void TOrviGridItemController::MoveItem(void *AItem, int AOffset)
{
    if (!FItems)
        return;
    const int index = FItems->IndexOf(AItem);
    const int target = index + AOffset;
    // The index needs its own test: for an item not in the list it is -1, and an offset of 1 would
    // give the valid-looking target 0.
    if (index < 0 || target < 0 || target >= FItems->Count())
        return;
    FItems->Move(index, target);
    Changed();
}

void TOrviGridItemController::MoveUpItemRow()
{
    TGxCustomGrid &grid = *Grid();
    const int row = grid.CurRow();
    if (OrviGridController::IsTreeGrid(grid)) {
        TGxTreeNode *node = IsBound(row) ? OrviGridController::TreeNodeOf(grid, row) : nullptr;
        if (!node || !node->PrevSibling())
            return;
        // The list moves first because the item is looked up by row number, which would name
        // another node after UpMove.
        MoveItem(RowItem(row), -1);
        node->UpMove();
        return;
    }
    if (grid.RowCount() < 3 || row < 2)
        return;
    // Passing an empty row does not change the order of the items, so the list moves only when two
    // bound rows swap places.
    if (IsBound(row) && IsBound(row - 1))
        MoveItem(RowItem(row), -1);
    grid.MoveRow(row, row - 1);
    grid.SetCurRow(row - 1);
}

void TOrviGridItemController::MoveDownItemRow()
{
    TGxCustomGrid &grid = *Grid();
    const int row = grid.CurRow();
    if (grid.RowCount() < 3 || row <= 0 || row > LastRow())
        return;
    if (OrviGridController::IsTreeGrid(grid)) {
        TGxTreeNode *node = OrviGridController::TreeNodeOf(grid, row);
        if (!node || !node->NextSibling())
            return;
        if (IsBound(row))
            MoveItem(RowItem(row), 1);
        node->DownMove();
        return;
    }
    if (row + 1 > LastRow())
        return;
    if (IsBound(row) && IsBound(row + 1))
        MoveItem(RowItem(row), 1);
    grid.MoveRow(row, row + 1);
    grid.SetCurRow(row + 1);
}

void TOrviGridItemController::MoveUpBoundRow()
{
    TGxCustomGrid &grid = *Grid();
    const int row = grid.CurRow();
    void *item = RowItem(row);
    if (!item)
        return;
    if (OrviGridController::IsTreeGrid(grid)) {
        TGxTreeNode *node = OrviGridController::TreeNodeOf(grid, row);
        // The list position is checked before the node moves, so tree and list change together or
        // not at all.
        if (!node || !node->PrevSibling() || !FItems || FItems->IndexOf(item) <= 0)
            return;
        FItems->Move(FItems->IndexOf(item), FItems->IndexOf(item) - 1);
        node->UpMove();
        Changed();
        return;
    }
    if (grid.RowCount() < 3 || row < 2)
        return;
    if (IsBound(row - 1))
        MoveItem(item, -1);
    grid.MoveRow(row, row - 1);
    grid.SetCurRow(row - 1);
}

void TOrviGridItemController::MoveDownBoundRow()
{
    TGxCustomGrid &grid = *Grid();
    const int row = grid.CurRow();
    void *item = RowItem(row);
    if (grid.RowCount() == 2 || row < 1 || row >= LastRow() || !item)
        return;
    if (OrviGridController::IsTreeGrid(grid)) {
        TGxTreeNode *node = OrviGridController::TreeNodeOf(grid, row);
        if (!node || !node->NextSibling())
            return;
        MoveItem(item, 1);
        node->DownMove();
        return;
    }
    // The last grid row is never swapped: with LastRow 5, row 4 stays and row 3 can still move to
    // 4. Tree grids have already returned above.
    if (row + 1 == LastRow())
        return;
    if (IsBound(row + 1))
        MoveItem(item, 1);
    grid.MoveRow(row, row + 1);
    grid.SetCurRow(row + 1);
}
