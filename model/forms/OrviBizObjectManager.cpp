/*
 * Holds the record list and keeps the indexes cached in the records in step with it. Insert,
 * Extract and Move pass the first index they touched to AfterChange, which renumbers at once or
 * leaves that to EndUpdate. The look-ups by grid line share one binary search and are right only
 * while the list ascends by SrcPos; Add, Insert and Move take the caller's position without
 * checking that order. InitObjects refills the list by walking the grid from the first cell of the
 * range.
 */
#include "OrviBizObjectManager.h"

#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "OrviExTypeCellCtrlManager.h"
#include "OrviMultiBizObjectSet.h"

#include <QtCore/QRect>

#include <algorithm>

TOrviBizObjectManager::TOrviBizObjectManager(TOrviMultiBizObjectSet &AOwner) : FOwner(AOwner) {}

TOrviBizObjectManager::~TOrviBizObjectManager() = default;

int TOrviBizObjectManager::IndexOf(const TOrviBizObject *ABizObject) const
{
    // Searches by address, so the answer also holds inside an update bracket, where cached indexes
    // can be stale.
    const auto it = std::ranges::find_if(FItems, [ABizObject](const auto &AItem) { return AItem.get() == ABizObject; });
    return it == FItems.end() ? -1 : int(it - FItems.begin());
}

void TOrviBizObjectManager::AfterChange(int AFromIndex)
{
    if (!IsUpdating())
        Renumber(AFromIndex);
}

int TOrviBizObjectManager::Add(std::unique_ptr<TOrviDetailBizObject> ABizObject)
{
    FItems.push_back(std::move(ABizObject));
    const int index = Count() - 1;
    // Unlike Renumber, this does not ask for the owner's automatic indexes, so an appended record
    // gets its index under them too.
    if (!IsUpdating())
        FItems.back()->SetObjectIndex(index);
    return index;
}

void TOrviBizObjectManager::Insert(int AIndex, std::unique_ptr<TOrviDetailBizObject> ABizObject)
{
    // With three records, 0 to 2 insert, while -1 and 3 append. Appending shifts no other record,
    // so nothing needs renumbering.
    if (FItems.empty() || AIndex < 0 || AIndex > Count() - 1) {
        Add(std::move(ABizObject));
        return;
    }
    FItems.insert(FItems.begin() + AIndex, std::move(ABizObject));
    AfterChange(AIndex);
}

std::unique_ptr<TOrviDetailBizObject> TOrviBizObjectManager::Extract(TOrviDetailBizObject *ABizObject,
                                                                     int &AFormerIndex,
                                                                     TOrviRemovedIdRecording ARecording)
{
    AFormerIndex = IndexOf(ABizObject);
    if (AFormerIndex < 0)
        return nullptr;
    if (ARecording == rirRecord && FOwner.HasObjectIDField())
        AddRemoveBizObjectID(ABizObject->GetObjectID());
    // Moved out before the erase, which would otherwise destroy the record with its slot.
    std::unique_ptr<TOrviDetailBizObject> record = std::move(FItems[std::size_t(AFormerIndex)]);
    FItems.erase(FItems.begin() + AFormerIndex);
    // Of five records, extracting index 2 renumbers the former 3 and 4 to 2 and 3; the extracted
    // record keeps its old cached index.
    AfterChange(AFormerIndex);
    return record;
}

void TOrviBizObjectManager::Clear(TOrviRemovedIdRecording ARecording)
{
    // The ids are gathered in list order before the first record is freed.
    if (ARecording == rirRecord && FOwner.HasObjectIDField())
        for (const auto &item : FItems)
            AddRemoveBizObjectID(item->GetObjectID());
    // Freed from the last, so that each record still finds its neighbours.
    while (!FItems.empty())
        FItems.pop_back();
}

// ATo is the index the record has afterwards, not a gap in the old list: Move(0, 2) on A B C D
// gives B C A D. Both indexes must lie inside the list.
void TOrviBizObjectManager::Move(int AFrom, int ATo)
{
    if (AFrom == ATo)
        return;
    std::unique_ptr<TOrviDetailBizObject> record = std::move(FItems[std::size_t(AFrom)]);
    FItems.erase(FItems.begin() + AFrom);
    FItems.insert(FItems.begin() + ATo, std::move(record));
    AfterChange(std::min(AFrom, ATo));
}

void TOrviBizObjectManager::AddRemoveBizObjectID(const QString &AObjectID)
{
    if (!AObjectID.isEmpty())
        FRemoveBizObjectIDList.append(AObjectID);
}

void TOrviBizObjectManager::EndUpdate(int AStartSortObjIndex)
{
    if (FUpdateCount > 0)
        --FUpdateCount;
    // Start indexes passed by inner brackets are dropped, so the outermost call must pass the
    // smallest index touched by any of them.
    if (FUpdateCount == 0)
        Renumber(AStartSortObjIndex);
}

void TOrviBizObjectManager::Sort()
{
    if (FOwner.AutoObjectIndex())
        return;
    // Stable, so records with the same SrcPos keep their relative order, which decides the one a
    // look-up meets first.
    std::ranges::stable_sort(FItems, {}, [](const auto &AItem) { return AItem->SrcPos(); });
    Renumber(0);
}

void TOrviBizObjectManager::Arrange(const std::vector<int> &AOrder)
{
    if (FOwner.AutoObjectIndex())
        return;
    // AOrder must name every present index exactly once, since each record is moved out of its old
    // slot. On A B C, the order 2, 0, 1 gives C A B.
    std::vector<std::unique_ptr<TOrviDetailBizObject>> items(FItems.size());
    for (std::size_t k = 0; k < AOrder.size(); ++k)
        items[k] = std::move(FItems[std::size_t(AOrder[k])]);
    FItems = std::move(items);
    Renumber(0);
}

void TOrviBizObjectManager::Renumber(int AFromIndex)
{
    if (FOwner.AutoObjectIndex())
        return;
    for (int i = std::max(AFromIndex, 0); i < Count(); ++i)
        FItems[std::size_t(i)]->SetObjectIndex(i);
}

int TOrviBizObjectManager::LowerBound(std::int32_t ASrcGridPos) const
{
    const auto it = std::ranges::lower_bound(FItems, ASrcGridPos, {}, [](const auto &AItem) { return AItem->SrcPos(); });
    return int(it - FItems.begin());
}

TOrviDetailBizObject *TOrviBizObjectManager::FindBizObjectAtSrcPos(std::int32_t ASrcGridPos) const
{
    int index = -1;
    return FindBizObjectIndexAtSrcPos(ASrcGridPos, index) ? Items(index) : nullptr;
}

bool TOrviBizObjectManager::FindBizObjectIndexAtSrcPos(std::int32_t ASrcGridPos, int &AObjectIndex) const
{
    const int index = LowerBound(ASrcGridPos);
    // The bound may land on a later band, so the start must match exactly; a line in the middle of
    // a band is not found. AObjectIndex is left alone on failure.
    if (index >= Count() || Items(index)->SrcPos() != ASrcGridPos)
        return false;
    AObjectIndex = index;
    return true;
}

bool TOrviBizObjectManager::FindVisibledBizObjectIndexAtSrcPos(std::int32_t ASrcGridPos, int &AObjectIndex) const
{
    // Records with equal starts lie side by side, so the scan ends at the first different start.
    for (int i = LowerBound(ASrcGridPos); i < Count() && Items(i)->SrcPos() == ASrcGridPos; ++i)
        if (Items(i)->Visible()) {
            AObjectIndex = i;
            return true;
        }
    return false;
}

// With three records, index 0 gives null and record 1, and index 2 gives record 1 and null; index
// 1 writes neither output.
void TOrviBizObjectManager::GetSlibingAt(int AObjectIndex, TOrviBizObject *&ALeft, TOrviBizObject *&ARight) const
{
    if (Count() < 2) {
        ALeft = nullptr;
        ARight = nullptr;
    } else if (AObjectIndex == 0) {
        ALeft = nullptr;
        ARight = Items(1);
    } else if (AObjectIndex == Count() - 1) {
        ALeft = Items(AObjectIndex - 1);
        ARight = nullptr;
    }
}

void TOrviBizObjectManager::InitObjects(const QRect &ALoadGridRange)
{
    Clear(rirForget);
    TGxCustomDataGrid *grid = FOwner.FormDataGrid();
    // Set before the range is tested against the grid, so the line in front is known even when no
    // record gets loaded.
    FPreSrcRow = grid && ALoadGridRange.top() > 0 ? &grid->GetRowObject(ALoadGridRange.top() - 1) : nullptr;
    FPreSrcCol = grid && ALoadGridRange.left() > 0 ? &grid->Columns(ALoadGridRange.left() - 1) : nullptr;
    if (!grid || ALoadGridRange.top() >= grid->RowCount() || ALoadGridRange.left() >= grid->ColCount())
        return;
    TGxCell *cell = &grid->GetCells(ALoadGridRange.left(), ALoadGridRange.top());
    // InitStyleAtCell takes the cell by reference and moves the walk on; the loop runs until it
    // leaves the cell null.
    while (cell) {
        // Asked before Add, so Count() is the index the new record is about to take.
        const TOrviGridRowColBaseInfo *line = FOwner.GetInsertStyleInfo(Count(), false);
        TOrviDetailBizObject &record = *FItems[std::size_t(Add(FOwner.CreateDetailObject()))];
        record.InitStyleAtCell(cell, line, ALoadGridRange);
        FOwner.ExTypeCellCtrlManager().InitBizObject(&record);
        // Record orders count from 1: the record at index 0 gets 1.
        if (FOwner.HasRecOrderField())
            record.SetRecOrder(record.GetObjectIndex() + 1);
    }
}
