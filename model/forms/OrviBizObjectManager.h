#pragma once
// The records of a detail table in grid order, owned, with the object ids
// of the saved records removed since the last save. Records are kept in the
// order of their bands (SrcPos ascending), so a band start is found by a
// binary search. Each record caches its list index (FObjectIndex); every
// change renumbers from the first index it touched, once per update
// bracket when inside one. Main thread only.

#include <QtCore/QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class QRect;
class TGxDataGridColumn;
class TGxGridRow;
class TOrviBizObject;
class TOrviDetailBizObject;
class TOrviMultiBizObjectSet;

// Whether a clear puts the object ids of the records it frees on the
// removed list: a load only replaces what is shown.
enum TOrviRemovedIdRecording : std::uint8_t { rirRecord, rirForget };

class TOrviBizObjectManager
{
public:
    explicit TOrviBizObjectManager(TOrviMultiBizObjectSet &AOwner);
    ~TOrviBizObjectManager();
    TOrviBizObjectManager(const TOrviBizObjectManager &) = delete;
    TOrviBizObjectManager &operator=(const TOrviBizObjectManager &) = delete;

    TOrviMultiBizObjectSet &Owner() const { return FOwner; }
    int Count() const { return int(FItems.size()); }
    TOrviDetailBizObject *Items(int AIndex) const { return FItems[std::size_t(AIndex)].get(); }
    TOrviDetailBizObject *Last() const { return FItems.empty() ? nullptr : FItems.back().get(); }
    // -1 when absent.
    int IndexOf(const TOrviBizObject *ABizObject) const;

    // Appends; outside the bracket the record takes its index.
    int Add(std::unique_ptr<TOrviDetailBizObject> ABizObject);
    // At AIndex when that is inside the list, else appended.
    void Insert(int AIndex, std::unique_ptr<TOrviDetailBizObject> ABizObject);
    // Takes the record out and hands it back, so that it outlives the
    // removal notices; its object id goes to the removed list unless
    // ARecording forgets it. AFormerIndex is where it was.
    std::unique_ptr<TOrviDetailBizObject> Extract(TOrviDetailBizObject *ABizObject, int &AFormerIndex,
                                                  TOrviRemovedIdRecording ARecording = rirRecord);
    void Clear(TOrviRemovedIdRecording ARecording);
    // Moves the record at AFrom to ATo, renumbering from the smaller.
    void Move(int AFrom, int ATo);
    // An empty id is not recorded.
    void AddRemoveBizObjectID(const QString &AObjectID);
    const QStringList &RemovedIds() const { return FRemoveBizObjectIDList; }
    void ClearRemovedIds() { FRemoveBizObjectIDList.clear(); }

    void BeginUpdate() { ++FUpdateCount; }
    // Renumbers from AStartSortObjIndex when the outermost bracket closes.
    void EndUpdate(int AStartSortObjIndex);
    bool IsUpdating() const { return FUpdateCount > 0; }
    // By SrcPos ascending, then renumbered.
    void Sort();
    // In the order of AOrder (element k: the index of the record that goes
    // to k), then renumbered; nothing with the owner's automatic indexes,
    // as Sort.
    void Arrange(const std::vector<int> &AOrder);
    void Renumber(int AFromIndex);

    // The first record whose band starts at the line; null when none.
    TOrviDetailBizObject *FindBizObjectAtSrcPos(std::int32_t ASrcGridPos) const;
    bool FindBizObjectIndexAtSrcPos(std::int32_t ASrcGridPos, int &AObjectIndex) const;
    bool IsSrcPosAtBizObject(std::int32_t ASrcGridPos) const { return FindBizObjectAtSrcPos(ASrcGridPos); }
    bool FindVisibledBizObjectIndexAtSrcPos(std::int32_t ASrcGridPos, int &AObjectIndex) const;
    // The neighbours of an end record: both null for fewer than two.
    void GetSlibingAt(int AObjectIndex, TOrviBizObject *&ALeft, TOrviBizObject *&ARight) const;

    // The records of the bands in the range, replacing the present ones
    // without recording their ids.
    void InitObjects(const QRect &ALoadGridRange);
    // The row (column) just in front of the band; null when none.
    TGxGridRow *PreSrcRow() const { return FPreSrcRow; }
    TGxDataGridColumn *PreSrcCol() const { return FPreSrcCol; }
    void UpdatePreSrcRow(TGxGridRow *AGridRow) { FPreSrcRow = AGridRow; }
    void UpdatePreSrcCol(TGxDataGridColumn *AGridCol) { FPreSrcCol = AGridCol; }

private:
    void AfterChange(int AFromIndex);
    // The first list index whose band starts at or after the line.
    int LowerBound(std::int32_t ASrcGridPos) const;

    TOrviMultiBizObjectSet &FOwner;
    std::vector<std::unique_ptr<TOrviDetailBizObject>> FItems;
    QStringList FRemoveBizObjectIDList;
    int FUpdateCount = 0;
    TGxGridRow *FPreSrcRow = nullptr;
    TGxDataGridColumn *FPreSrcCol = nullptr;
};
