#pragma once
// The merged regions of a grid. A region joins a rectangle of cells into one
// visual cell: its top-left (main) cell holds the value and the style, the
// covered cells stay empty and carry the main cell's style. Every cell inside
// a region links to it (TGxCell::Union), cells outside link to none, a
// region spans at least two cells and never overlaps another. The list is
// searched front to back only by rectangle or main cell; a cell reaches its
// region through its link.
//
// Bounds are end-exclusive rectangles of cell indexes (a QRect's right()
// and bottom() are the last column and row plus one); every operation that
// the grid offers takes inclusive ranges.

#include "GxStyleRecord.h"

#include <QtCore/QRect>

#include <cstdint>
#include <memory>
#include <vector>

class TGxCell;
class TGxCustomGrid;
class TUnions;

// An end-exclusive rectangle: left, top, one past the right, one past the bottom.
struct TGxBounds
{
    std::int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
    std::int32_t Width() const { return Right - Left; }
    std::int32_t Height() const { return Bottom - Top; }
    bool Intersects(const TGxBounds &AOther) const
    {
        return Left < AOther.Right && AOther.Left < Right && Top < AOther.Bottom && AOther.Top < Bottom;
    }
    bool Contains(std::int32_t ACol, std::int32_t ARow) const
    {
        return ACol >= Left && ACol < Right && ARow >= Top && ARow < Bottom;
    }
    TGxBounds United(const TGxBounds &AOther) const;
    QRect RangeRect() const { return QRect(QPoint(Left, Top), QPoint(Right - 1, Bottom - 1)); }
    static TGxBounds OfRange(const QRect &ARange);
    friend bool operator==(const TGxBounds &, const TGxBounds &) = default;
};

class TUnion
{
public:
    TUnion(TUnions &AOwner, const TGxBounds &ABounds, TGxCell &ACell);

    const TGxBounds &BoundsRect() const { return FBounds; }
    QRect RangeRect() const { return FBounds.RangeRect(); }
    TGxCell &MainCell() const { return *FCell; }
    // The inclusive range lies wholly inside ARange, or (without
    // AFullInclude) meets it.
    bool IsIncludeBy(const QRect &ARange, bool AFullInclude) const;
    // Merges: absorbs every region a cell of ABounds belongs to, then makes
    // the cells agree (value to the main cell, its style everywhere, a
    // uniform outer frame).
    void SetBounds(const TGxBounds &ABounds);
    // The border one outer side has in common, gbsNone when the cells
    // disagree; the columns (rows) from AIgnore on, AIgnoreCount of them,
    // are left out.
    void GetBoundBorder(TGxGridBorderSide ASide, TGxGridBorderStyle &AStyle, TColor &AColor, std::int32_t AIgnore = 0,
                        std::int32_t AIgnoreCount = 0) const;

private:
    friend class TUnions;

    void Apply();
    void ApplyBorders(const TGxBounds &ABounds);
    void LinkCells(TUnion *ALink);
    void RetakeMainCell();
    // New columns (rows) of the top and bottom rows (left and right
    // columns) take the region's outer border.
    void FixSideBorders(bool AColumns, std::int32_t AFrom, std::int32_t ACount);
    TGxCustomGrid &Grid() const;

    TUnions &FOwner;
    TGxCell *FCell;
    TGxBounds FBounds;
};

class TUnions
{
public:
    explicit TUnions(TGxCustomGrid &AGrid);
    ~TUnions();

    TGxCustomGrid &Grid() const { return FGrid; }
    std::int32_t Count() const { return std::int32_t(FList.size()); }
    TUnion &Items(std::int32_t AIndex) const { return *FList[std::size_t(AIndex)]; }
    // A region with main cell ACell (null: the cell at the top-left).
    TUnion &AddUnion(const TGxBounds &ABounds, TGxCell *ACell);
    // Removes every region meeting ABounds; cells keep value and style.
    void RemoveUnionsIn(const TGxBounds &ABounds);
    TUnion *FindUnionOfMainCell(const TGxCell &ACell) const;
    TUnion *FindUnionByBounds(const TGxBounds &ABounds) const;
    bool HasUnion(const QRect &ARange) const;
    bool HasRowSpanUnion(const QRect &ARange) const;
    // The inclusive ranges of the regions inside (or meeting) ARange, in list order.
    std::vector<QRect> GetRangeList(const QRect &ARange, bool AFullInclude) const;
    // A covered position moves to its region's top-left; answers whether it moved.
    bool ReCalcCoord(QPoint &ACoord) const;
    // Widens the inclusive range until it holds every region it touches.
    void ReCalcRange(QRect &ARange) const;
    void ExpandRangeToUnions(TGxBounds &ABounds) const;
    // After columns (rows) were inserted (ACount > 0) or deleted (ACount < 0).
    void AdjustForCols(std::int32_t ACol, std::int32_t ACount);
    void AdjustForRows(std::int32_t ARow, std::int32_t ACount);
    // Before row ARow moves to ANewIndex: pushes the target out of regions
    // and moves the regions the row passes.
    void AdjustForRowMove(std::int32_t ARow, std::int32_t &ANewIndex);
    void Clear();
    // A cell of another kind took AOld's place.
    void CellReplaced(const TGxCell &AOld, TGxCell &ANew);

private:
    friend class TUnion;

    void Remove(TUnion *AUnion);
    void Adjust(bool AColumns, std::int32_t AIndex, std::int32_t ACount);
    TUnion *UnionAt(std::int32_t ACol, std::int32_t ARow) const;

    TGxCustomGrid &FGrid;
    std::vector<std::unique_ptr<TUnion>> FList;
};
