#pragma once
// Holders: snapshots of sheet ranges that the drag commands write back, in
// place on undo or band by band onto another range on execute. A holder is
// a drag table with a snapshot of every band cell that is not covered by a
// recorded region; a field holder also keeps the positions of a template
// table's fields in band indexes, so that writing it onto another drag
// table moves the fields (and a table holder the table's range) with the
// cells. Fields are found again by caption, grids by component name.

#include "OrviDragTable.h"

#include <QtCore/QString>

#include <memory>
#include <vector>

class TGxCell;
class TOrviAreaTableInfoItem;
class TOrviCellStyleHolder;
class TOrviFieldMap;
class TOrviSheetInfoList;
class TOrviTableMap;

// One band cell's snapshot. Copies share the snapshot under their own indexes.
class TOrviTableCellHolder
{
public:
    TOrviTableCellHolder(int ACol, int ARow, TGxCell &AGridCell);
    TOrviTableCellHolder(int ACol, int ARow, const TOrviTableCellHolder &ACellHolder);
    ~TOrviTableCellHolder();
    TOrviTableCellHolder(const TOrviTableCellHolder &);
    TOrviTableCellHolder &operator=(const TOrviTableCellHolder &);

    void UpdateToCell(TGxCustomDataGrid &AGrid, TGxCell *&ACell) const;

    int Col;
    int Row;

private:
    std::shared_ptr<const TOrviCellStyleHolder> FCellStyleHolder;
};

// A field found again by caption at band indexes; -1 for an axis not kept.
struct TOrviFiledPosition
{
    QString FieldCaption;
    int TableCol = -1;
    int TableRow = -1;

    int GetGridCol(const TOrviDragTable &ATable) const { return ATable.ColList()[TableCol].GridPosition; }
    int GetGridRow(const TOrviDragTable &ATable) const { return ATable.RowList()[TableRow].GridPosition; }
};

class TOrviFieldPostionHolderList
{
public:
    void AddPosition(const TOrviFieldMap &AField, int ATableCol, int ATableRow);
    void AddPosition(const QString &AFieldCaption, int ATableCol, int ATableRow);
    // The first position of that column index, or none.
    const TOrviFiledPosition *FindItemByCol(int ATableCol) const;

    auto begin() const { return FItems.begin(); }
    auto end() const { return FItems.end(); }

private:
    std::vector<TOrviFiledPosition> FItems;
};

class TOrviTableHolder : public TOrviDragTable
{
public:
    // The grid is borrowed and known by its component name from now on.
    explicit TOrviTableHolder(TGxCustomDataGrid *AGrid);

    // The bands of the area, then the snapshot.
    void Init(const plat::TRect &AArea) override;
    // The bands and regions of ASrcTable, then the snapshot.
    void InitTable(const TOrviDragTable &ASrcTable);
    // The range as it was: band structure, cells and merges.
    virtual void UpdateToHolder();

    void BeginUpdate() const;
    void EndUpdate() const;
    // Finds the grid again by name among the sheets; false when it is gone.
    bool UpdateGrid(const TOrviSheetInfoList *ASheetInfoList);

    const QString &GridName() const { return FGridName; }
    const std::vector<TOrviTableCellHolder> &CellList() const { return FCellList; }

protected:
    void AddCell(const TOrviTableCellHolder &ACell) { FCellList.push_back(ACell); }
    // Regions, then cells, written onto the bands of ATable.
    void WriteCellsTo(const TOrviDragTable &ATable) const;

private:
    void TakeSnapshot();

    QString FGridName;
    std::vector<TOrviTableCellHolder> FCellList;
};

// A range without fields, as a frame measured it.
class TOrviNotFieldTableHolder : public TOrviTableHolder
{
public:
    explicit TOrviNotFieldTableHolder(const TOrviDragTable &ASrcTable);
};

class TOrviTableFieldBaseHolder : public TOrviTableHolder
{
public:
    // The table is the template's, borrowed.
    TOrviTableFieldBaseHolder(TGxCustomDataGrid *AGrid, TOrviTableMap *ATableMap);

    // Regions, cells, then field positions written onto ATable's bands.
    void FixedGridToDest(const TOrviDragTable &ATable);
    // The same onto the range of the same size at ADestRect, laid out with
    // this holder's band spans; another size raises
    // "拖动区域到目标区域，区域大小不相同！".
    void FixedGridToGridRange(const plat::TRect &ADestRect);

    TOrviTableMap *TableMap() const { return FTableMap; }
    const TOrviFieldPostionHolderList &FieldPostionList() const { return FFieldPostionList; }

protected:
    // The table's own range follows ATable; only a whole table's holder moves it.
    virtual void UpdateTableRange(const TOrviDragTable &) {}
    void WriteFieldPositions(const TOrviDragTable &ATable);
    TOrviFieldPostionHolderList &FieldPostions() { return FFieldPostionList; }

private:
    void WriteFieldPosition(const TOrviFiledPosition &APosition, const TOrviDragTable &ATable);

    TOrviTableMap *FTableMap;
    TOrviFieldPostionHolderList FFieldPostionList;
};

class TOrviTableFieldHolder : public TOrviTableFieldBaseHolder
{
public:
    // The frame's bands and cells with the positions of the item's fields
    // (all the table's for a whole table). A field outside the frame's bands
    // raises "grid pos%d不在列表中，不应该存存这种情况"; a cross table's value
    // field raises "交叉表的数值区域还不能移动", before anything changed.
    TOrviTableFieldHolder(const TOrviDragTable &ASrcTable, const TOrviAreaTableInfoItem &AItem);

    // The range, then the fields, as they were.
    void UpdateToHolder() override;

protected:
    TOrviTableFieldHolder(TGxCustomDataGrid *AGrid, TOrviTableMap *ATableMap);

private:
    void InitFieldPosition(const TOrviAreaTableInfoItem &AItem);
    void AddFieldPosition(const TOrviFieldMap &AField);
};

// A whole table: its range moves with the cells.
class TOrviTableMapHolder : public TOrviTableFieldHolder
{
public:
    TOrviTableMapHolder(const TOrviDragTable &ASrcTable, const TOrviAreaTableInfoItem &AItem);

protected:
    void UpdateTableRange(const TOrviDragTable &ATable) override;

private:
    int FTableMapTableLeft = -1;
    int FTableMapTableRight = -1;
    int FTableMapTableTop = -1;
    int FTableMapTableBottom = -1;
};

class TOrviVertFieldEffectRangeHolder;

// Some column bands of an effect range holder, renumbered from 0, over all
// of its row bands: with their cells, regions and field positions (a
// moving part), or bare (where a part moves to).
class TOrviVertFieldHolderWapper : public TOrviTableFieldBaseHolder
{
public:
    TOrviVertFieldHolderWapper(const TOrviVertFieldEffectRangeHolder &ASource);

    void TakeBandWithContents(int ABand);
    void TakeBand(int ABand);

private:
    const TOrviVertFieldEffectRangeHolder &FSource;
};

// Every column between a vertical table's dragged columns and their
// target, with the positions of the table's fields in those columns.
class TOrviVertFieldEffectRangeHolder : public TOrviTableFieldHolder
{
public:
    TOrviVertFieldEffectRangeHolder(TGxCustomDataGrid *AGrid, const plat::TRect &AEffectRect,
                                    TOrviTableMap *ATableMap);

    // AK dragged columns at the left (LToR) or the right (RToL) of the range
    // swap sides with the rest.
    void Build_LToR_SrcMoveTableWrapper(int AK, TOrviVertFieldHolderWapper &ASelect,
                                        TOrviVertFieldHolderWapper &ASelectMoveTo, TOrviVertFieldHolderWapper &AOther,
                                        TOrviVertFieldHolderWapper &AOtherMoveTo) const;
    void Build_RToL_SrcMoveTableWrapper(int AK, TOrviVertFieldHolderWapper &ASelect,
                                        TOrviVertFieldHolderWapper &ASelectMoveTo, TOrviVertFieldHolderWapper &AOther,
                                        TOrviVertFieldHolderWapper &AOtherMoveTo) const;
};
