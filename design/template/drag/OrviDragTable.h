#pragma once
// A sheet range seen as a drag table: column bands and row bands, each the
// smallest run of grid columns (rows) that no merged cell of the range cuts,
// and the merged regions that span several bands, counted in bands. Two
// ranges of the same band structure map onto each other band by band,
// which is how the designer carries cells, merges and field positions from
// a source range to a target range.
//
// Bands are values in grid order, so a position is found by binary search;
// regions are few and searched in order. A table describes the grid as it
// was at Init and is not kept in step with later changes. Main thread only.

#include "Rect.h"

#include <QtCore/QRect>

#include <cstdint>
#include <vector>

class TGxCell;
class TGxCustomDataGrid;
class TGxCustomGrid;

class TOrviDragTableColRow
{
public:
    TOrviDragTableColRow(int AGridPos, int ASpan) : GridPosition(AGridPos), GridSpan(ASpan) {}

    // The band's last grid column or row.
    int GetSpanPosition() const { return GridPosition + GridSpan - 1; }
    bool IsIn(int AGridPos) const { return AGridPos >= GridPosition && AGridPos <= GetSpanPosition(); }

    int GridPosition;
    int GridSpan;
};

class TOrviDragTableColRowList
{
public:
    void AddItem(int AGridPos, int ASpan) { FItems.emplace_back(AGridPos, ASpan); }
    // Raises "grid pos%d不在列表中，不应该存存这种情况" when no band holds the position.
    int GetIndexByGridPos(int AGridPos) const;
    // AList becomes a copy of this list.
    void CreateClone(TOrviDragTableColRowList &AList) const { AList.FItems = FItems; }
    void Clear() { FItems.clear(); }

    int Count() const { return int(FItems.size()); }
    bool IsEmpty() const { return FItems.empty(); }
    const TOrviDragTableColRow &operator[](int AIndex) const { return FItems.at(std::size_t(AIndex)); }
    const TOrviDragTableColRow &Last() const { return FItems.back(); }

private:
    std::vector<TOrviDragTableColRow> FItems;
};

// A merged region in bands: its first column band and row band and how many
// of each it spans.
class TOrviTableMergeCell
{
public:
    void Init(int ACol, int AColSpan, int ARow, int ARowSpan);
    bool IsSame(const TOrviTableMergeCell &ACell) const;
    bool IsIn(int ACol, int ARow) const;
    // Inside the region but not its first band cell.
    bool IsInSpan(int ACol, int ARow) const;

    int Col = 0;
    int Row = 0;
    int ColSpan = 1;
    int RowSpan = 1;
};

class TOrviTableMergeCellList
{
public:
    void Add(const TOrviTableMergeCell &ACell) { FItems.push_back(ACell); }
    // Some region answers true.
    bool IsIn(int ACol, int ARow) const;
    bool IsInSpan(int ACol, int ARow) const;
    void CreateClone(TOrviTableMergeCellList &AList) const { AList.FItems = FItems; }
    void Clear() { FItems.clear(); }

    int Count() const { return int(FItems.size()); }
    auto begin() const { return FItems.begin(); }
    auto end() const { return FItems.end(); }

private:
    std::vector<TOrviTableMergeCell> FItems;
};

class TOrviDragTable
{
public:
    // The grid is borrowed.
    explicit TOrviDragTable(TGxCustomDataGrid *AGrid) : FGrid(AGrid) {}
    virtual ~TOrviDragTable() = default;
    TOrviDragTable(const TOrviDragTable &) = delete;
    TOrviDragTable &operator=(const TOrviDragTable &) = delete;

    // Measures the bands and the regions of the area. A band no cell
    // measures is reported ("Row error" or "Col error", caption "提示") and
    // measuring goes on.
    virtual void Init(const plat::TRect &AArea);

    TGxCustomDataGrid *Grid() const { return FGrid; }
    int GetColCount() const { return FColList.Count(); }
    int RowCount() const { return FRowList.Count(); }
    const TOrviDragTableColRowList &ColList() const { return FColList; }
    const TOrviDragTableColRowList &RowList() const { return FRowList; }
    const TOrviTableMergeCellList &MegerCellList() const { return FMegerCellList; }
    // The grid cell at band cell (ACol, ARow), made when absent.
    TGxCell &GetGridCell(int ACol, int ARow) const;
    // From the first bands' positions to the last bands' ends.
    plat::TRect GetGridArea() const;
    plat::TRect GetMergeGridRange(const TOrviTableMergeCell &AMerge) const;
    // ATable's bands and regions become copies of this table's.
    void CreateClone(TOrviDragTable &ATable) const;
    // Bands of ASpans' spans in their order from (ALeft, ATop), no regions.
    void LayOut(const TOrviDragTable &ASpans, int ALeft, int ATop);

    // Gives the area exactly the band structure (each band cell one merged
    // cell), every cell emptied.
    void FixedGrid();
    // Splits every merged region inside the area.
    void SplitGrid();
    // Check boxes and later kinds become text boxes, then contents and styles
    // (borders with them) are cleared, without a grid command.
    void ClearGridStyleAndValue();

protected:
    void SetGrid(TGxCustomDataGrid *AGrid) { FGrid = AGrid; }
    TOrviDragTableColRowList &EditColList() { return FColList; }
    TOrviDragTableColRowList &EditRowList() { return FRowList; }
    TOrviTableMergeCellList &EditMegerCellList() { return FMegerCellList; }
    plat::TRect BandCellGridRange(int ACol, int ARow) const;

private:
    void InitMergeCells();

    TGxCustomDataGrid *FGrid;
    TOrviDragTableColRowList FColList;
    TOrviDragTableColRowList FRowList;
    TOrviTableMergeCellList FMegerCellList;
};

// The drag table a drag area keeps for its source range and for the target
// range it last looked at.
class TOrviDragAreaTableFrame : public TOrviDragTable
{
public:
    TOrviDragAreaTableFrame(TGxCustomDataGrid *AGrid, const plat::TRect &AArea);
    void UpdateFrame(const plat::TRect &AArea) { Init(AArea); }
};

enum TOrviRectSide : std::uint8_t { rsTop, rsRight, rsBottom, rsLeft };

// Ranges widened over merged cells.
class TOrviGridRectRange
{
public:
    TOrviGridRectRange() = delete;

    // Until the range holds every merged region it touches.
    static void Fixed(const TGxCustomGrid &AGrid, plat::TRect &ARect);
    // Over the regions that cross that side, then Fixed when it changed.
    static void Fixed(const TGxCustomGrid &AGrid, TOrviRectSide ASide, plat::TRect &ARect);
};
