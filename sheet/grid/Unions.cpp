/*
 * Merges rectangles of grid cells into regions and keeps those regions in step with the grid's
 * rows and columns. SetUnionRange on a cell leads to AddUnion or SetBounds, which absorbs the
 * regions it meets and passes on to Apply and ApplyBorders for value, style and frame. Membership
 * is held twice, as bounds in the owner's list and as links in the cells, so a region is unlinked
 * through LinkCells before it leaves the list. Inserted or deleted lines go through Adjust, which
 * reshapes bounds and looks up the main cell again; a row move shifts bounds only.
 */
#include "Unions.h"

#include "GxCell.h"
#include "GxCustomGrid.h"
#include "GxGridStyle.h"

#include <algorithm>

// The smallest rectangle around both, so it can take in cells that belong to neither. Default
// bounds are not neutral here: their zeros pull the result to the grid's origin.
TGxBounds TGxBounds::United(const TGxBounds &AOther) const
{
    return {std::min(Left, AOther.Left), std::min(Top, AOther.Top), std::max(Right, AOther.Right),
            std::max(Bottom, AOther.Bottom)};
}

TGxBounds TGxBounds::OfRange(const QRect &ARange)
{
    // QRect's right() and bottom() name the last column and row, hence the plus one. A range at
    // column 1, row 2, two wide and three high, has right 2 and bottom 4 and becomes {1, 2, 3, 5}.
    return {ARange.left(), ARange.top(), ARange.right() + 1, ARange.bottom() + 1};
}

// Only records the bounds and main cell; the cells are not linked until SetBounds runs, as
// AddUnion does straight after construction.
TUnion::TUnion(TUnions &AOwner, const TGxBounds &ABounds, TGxCell &ACell)
    : FOwner(AOwner), FCell(&ACell), FBounds(ABounds)
{
}

TGxCustomGrid &TUnion::Grid() const
{
    return FOwner.Grid();
}

bool TUnion::IsIncludeBy(const QRect &ARange, bool AFullInclude) const
{
    return AFullInclude ? ARange.contains(RangeRect()) : ARange.intersects(RangeRect());
}

// Walks the current FBounds, so bounds must cover the cells meant at the time of the call. Linking
// goes through GetCells for each position, while unlinking uses SeekCell and skips positions where
// it finds no cell.
void TUnion::LinkCells(TUnion *ALink)
{
    TGxCustomGrid &grid = Grid();
    for (std::int32_t row = FBounds.Top; row < FBounds.Bottom; ++row)
        for (std::int32_t col = FBounds.Left; col < FBounds.Right; ++col) {
            TGxCell *cell = nullptr;
            if (ALink)
                grid.GetCells(col, row).SetUnion(ALink);
            else if (grid.SeekCell(col, row, cell))
                cell->SetUnion(nullptr);
        }
}

// Depends on final bounds, which is why Adjust calls it last.
void TUnion::RetakeMainCell()
{
    FCell = &Grid().GetCells(FBounds.Left, FBounds.Top);
}

void TUnion::SetBounds(const TGxBounds &ABounds)
{
    TGxBounds result = ABounds;
    TGxCustomGrid &grid = Grid();
    for (std::int32_t row = ABounds.Top; row < ABounds.Bottom; ++row)
        for (std::int32_t col = ABounds.Left; col < ABounds.Right; ++col) {
            // The link is read afresh for each position. Once a region has been absorbed its cells
            // answer null, so it is neither absorbed twice nor reached after its destruction.
            TUnion *other = grid.GetCells(col, row).Union();
            if (!other || other == this)
                continue;
            // The order matters: Remove destroys the other region, so its bounds are read and its
            // cells unlinked first. With ABounds {0, 0, 2, 2}, meeting a region {1, 1, 4, 3}
            // widens the result to {0, 0, 4, 3}.
            result = result.United(other->FBounds);
            other->LinkCells(nullptr);
            FOwner.Remove(other);
        }
    // Stored before Apply, because Apply and GetBoundBorder take the rectangle from FBounds.
    FBounds = result;
    Apply();
}

namespace {

// One outer side of a region: the side of its own cells, the opposite side
// of the neighbouring cells and how to walk along it.
struct TUnionSide
{
    TGxGridBorderSide Own, Neighbour;
    bool AlongRows; // the side runs down the rows (left and right sides)
};

// Pairs a side with the one that touches it from outside: the left line of column 3 is also the
// right line of column 2.
TUnionSide UnionSideOf(TGxGridBorderSide ASide)
{
    switch (ASide) {
    case gbLeft: return {gbLeft, gbRight, true};
    case gbRight: return {gbRight, gbLeft, true};
    case gbTop: return {gbTop, gbBottom, false};
    default: return {gbBottom, gbTop, false};
    }
}

} // namespace

// The neighbour outside the region is asked only where the side has no line
// of its own: below or right when a row (column) exists there, above or left
// when the region does not start at the first header or client line.
void TUnion::GetBoundBorder(TGxGridBorderSide ASide, TGxGridBorderStyle &AStyle, TColor &AColor, std::int32_t AIgnore,
                            std::int32_t AIgnoreCount) const
{
    TGxCustomGrid &grid = Grid();
    const TUnionSide side = UnionSideOf(ASide);
    const std::int32_t from = side.AlongRows ? FBounds.Top : FBounds.Left;
    const std::int32_t to = side.AlongRows ? FBounds.Bottom : FBounds.Right;
    // line is the row or column of the region's own cells along this side, outside the one next to
    // it beyond the region.
    std::int32_t line = 0, outside = 0;
    bool hasNeighbour = false;
    switch (ASide) {
    case gbLeft: line = FBounds.Left, outside = line - 1;
        // With two fixed columns, a region starting at column 0 or 2 asks no neighbour, while one
        // starting at 1 asks column 0 and one starting at 3 asks column 2.
        hasNeighbour = line > grid.FixedColCount() || (line < grid.FixedColCount() && line > 0); break;
    case gbTop: line = FBounds.Top, outside = line - 1;
        hasNeighbour = line > grid.FixedRowCount() || (line < grid.FixedRowCount() && line > 0); break;
    case gbRight: line = FBounds.Right - 1, outside = FBounds.Right, hasNeighbour = outside < grid.ColCount(); break;
    default: line = FBounds.Bottom - 1, outside = FBounds.Bottom, hasNeighbour = outside < grid.RowCount(); break;
    }
    // These values stand if the ignored stretch covers the whole side.
    AStyle = gbsNone;
    AColor = clNone;
    bool first = true;
    for (std::int32_t i = from; i < to; ++i) {
        // The defaults, 0 and 0, make an empty interval, so nothing is skipped.
        if (i >= AIgnore && i < AIgnore + AIgnoreCount)
            continue;
        // Turns a position along the side and one across it into column and row, so one loop
        // serves vertical and horizontal sides.
        const auto at = [&](std::int32_t AAcross) -> TGxCell & {
            return side.AlongRows ? grid.GetCells(AAcross, i) : grid.GetCells(i, AAcross);
        };
        const TGxGridStyle *style = &at(line).GetRealStyle(uaBorder);
        TGxGridBorderSide border = side.Own;
        if (style->GetBorderStyle(border) == gbsNone && hasNeighbour) {
            style = &at(outside).GetRealStyle(uaBorder);
            border = side.Neighbour;
        }
        const TGxGridBorderStyle lineStyle = style->GetBorderStyle(border);
        const TColor color = style->GetBorderColor(border);
        if (first) {
            // The first cell looked at sets the candidate, even when it is gbsNone; a later cell
            // differing in style or colour makes the whole side gbsNone.
            AStyle = lineStyle, AColor = color, first = false;
        } else if (lineStyle != AStyle || color != AColor) {
            AStyle = gbsNone, AColor = clNone;
            return;
        }
    }
}

// The first cell holding a value gives it to the main cell; every cell is
// linked, emptied and styled like the main cell; the edges take the common
// outer border.
void TUnion::Apply()
{
    TGxCustomGrid &grid = Grid();
    const TGxBounds bounds = FBounds;
    TGxCell *found = nullptr;
    for (std::int32_t row = bounds.Top; row < bounds.Bottom; ++row)
        for (std::int32_t col = bounds.Left; col < bounds.Right; ++col) {
            TGxCell &cell = grid.GetCells(col, row);
            // Row by row from the top-left, so of several values the topmost wins, and the
            // leftmost within that row. The main cell can be the one found, and then nothing is
            // moved.
            if (!found && !cell.IsEmpty())
                found = &cell;
        }
    if (found && found != FCell) {
        // Value and style are taken over before the source is cleared. Other values in the region
        // are not kept, since ApplyBorders clears the covered cells.
        FCell->CopyValue(*found);
        FCell->GetStyle().Assign(found->GetStyle());
        found->Clear(false, false);
    }
    ApplyBorders(bounds);
}

void TUnion::ApplyBorders(const TGxBounds &ABounds)
{
    TGxCustomGrid &grid = Grid();
    TGxGridBorderStyle styles[4];
    TColor colors[4];
    // The four sides are measured before the loop below, because giving the cells the main cell's
    // style would replace the borders being compared.
    for (int side = gbLeft; side <= gbBottom; ++side)
        GetBoundBorder(TGxGridBorderSide(side), styles[side], colors[side]);
    // When the main cell and a covered cell both have the default style, that covered cell is not
    // given a style.
    const bool mainStyled = !FCell->IsDefaultStyle();
    for (std::int32_t row = ABounds.Top; row < ABounds.Bottom; ++row)
        for (std::int32_t col = ABounds.Left; col < ABounds.Right; ++col) {
            TGxCell &cell = grid.GetCells(col, row);
            cell.SetUnion(this);
            if (&cell != FCell) {
                cell.Clear(false, false);
                if (mainStyled || !cell.IsDefaultStyle())
                    cell.SetStyle(FCell->GetStyle());
            }
            // Indexed by side like styles and colors, so the order left, top, right, bottom must
            // match the values of TGxGridBorderSide. A corner cell matches two sides, and in a
            // region one column wide a cell is both left and right edge.
            const bool edges[4] = {col == ABounds.Left, row == ABounds.Top, col == ABounds.Right - 1,
                                   row == ABounds.Bottom - 1};
            for (int side = gbLeft; side <= gbBottom; ++side) {
                if (!edges[side])
                    continue;
                if (styles[side] != gbsNone)
                    cell.GetStyle().SetBorder(TGxGridBorderSide(side), styles[side], colors[side]);
                else if (!cell.IsDefaultStyle())
                    cell.GetStyle().SetBorder(TGxGridBorderSide(side), gbsNone, clNone);
            }
        }
}

void TUnion::FixSideBorders(bool AColumns, std::int32_t AFrom, std::int32_t ACount)
{
    TGxCustomGrid &grid = Grid();
    const TGxGridBorderSide sides[2] = {AColumns ? gbTop : gbLeft, AColumns ? gbBottom : gbRight};
    for (TGxGridBorderSide side : sides) {
        TGxGridBorderStyle style;
        TColor color;
        // The inserted cells are left out of the vote, as they would otherwise disagree with the
        // old ones. If two columns are inserted at 3 into a region of columns 2 to 4, it now ends
        // at column 6, and columns 2, 5 and 6 decide.
        GetBoundBorder(side, style, color, AFrom, ACount);
        if (style == gbsNone)
            continue;
        // The region's own outermost line on that side; the ends are exclusive, so bottom and
        // right step back by one.
        const std::int32_t across = side == gbTop ? FBounds.Top
                                    : side == gbBottom ? FBounds.Bottom - 1
                                    : side == gbLeft ? FBounds.Left
                                                     : FBounds.Right - 1;
        for (std::int32_t i = AFrom; i < AFrom + ACount; ++i)
            (AColumns ? grid.GetCells(i, across) : grid.GetCells(across, i)).GetStyle().SetBorder(side, style, color);
    }
}

TUnions::TUnions(TGxCustomGrid &AGrid) : FGrid(AGrid)
{
}

// The cells go with the grid: nothing is unlinked here.
TUnions::~TUnions() = default;

TUnion &TUnions::AddUnion(const TGxBounds &ABounds, TGxCell *ACell)
{
    TGxCell &cell = ACell ? *ACell : FGrid.GetCells(ABounds.Left, ABounds.Top);
    FList.push_back(std::make_unique<TUnion>(*this, ABounds, cell));
    // The region is in the list before SetBounds runs, which may erase others from that list. The
    // reference survives because the list holds pointers and the object itself does not move.
    TUnion &added = *FList.back();
    added.SetBounds(ABounds);
    return added;
}

// Destroys the region without touching its cells, so the caller unlinks them first. A region that
// is not in the list is ignored.
void TUnions::Remove(TUnion *AUnion)
{
    const auto found = std::find_if(FList.begin(), FList.end(), [AUnion](const auto &AItem) { return AItem.get() == AUnion; });
    if (found != FList.end())
        FList.erase(found);
}

void TUnions::RemoveUnionsIn(const TGxBounds &ABounds)
{
    // Going backwards, an erase shifts only entries already visited.
    for (std::size_t i = FList.size(); i-- > 0;)
        if (FList[i]->FBounds.Intersects(ABounds)) {
            FList[i]->LinkCells(nullptr);
            FList.erase(FList.begin() + std::ptrdiff_t(i));
        }
}

void TUnions::Clear()
{
    // Links are cut while the regions still exist; afterwards the cells would point at destroyed
    // objects.
    for (const auto &item : FList)
        item->LinkCells(nullptr);
    FList.clear();
}

// ANew must already carry the region's link. AOld serves only as an address to compare, and
// replacing a covered cell changes nothing.
void TUnions::CellReplaced(const TGxCell &AOld, TGxCell &ANew)
{
    if (ANew.Union() && ANew.Union()->FCell == &AOld)
        ANew.Union()->FCell = &ANew;
}

TUnion *TUnions::FindUnionOfMainCell(const TGxCell &ACell) const
{
    for (const auto &item : FList)
        if (item->FCell == &ACell)
            return item.get();
    return nullptr;
}

TUnion *TUnions::FindUnionByBounds(const TGxBounds &ABounds) const
{
    for (const auto &item : FList)
        if (item->FBounds == ABounds)
            return item.get();
    return nullptr;
}

bool TUnions::HasUnion(const QRect &ARange) const
{
    const TGxBounds bounds = TGxBounds::OfRange(ARange);
    return std::any_of(FList.begin(), FList.end(), [&](const auto &AItem) { return AItem->FBounds.Intersects(bounds); });
}

bool TUnions::HasRowSpanUnion(const QRect &ARange) const
{
    const TGxBounds bounds = TGxBounds::OfRange(ARange);
    return std::any_of(FList.begin(), FList.end(), [&](const auto &AItem) {
        // A merge within one row, such as {0, 0, 3, 1}, has height 1 and does not count.
        return AItem->FBounds.Height() > 1 && AItem->FBounds.Intersects(bounds);
    });
}

std::vector<QRect> TUnions::GetRangeList(const QRect &ARange, bool AFullInclude) const
{
    std::vector<QRect> ranges;
    for (const auto &item : FList)
        if (item->IsIncludeBy(ARange, AFullInclude))
            ranges.push_back(item->RangeRect());
    return ranges;
}

TUnion *TUnions::UnionAt(std::int32_t ACol, std::int32_t ARow) const
{
    TGxCell *cell = nullptr;
    return FGrid.SeekCell(ACol, ARow, cell) ? cell->Union() : nullptr;
}

// False covers two cases: no region at the position, or a position already at the top-left. With a
// region {2, 1, 4, 3}, (3, 2) becomes (2, 1) and the answer is true.
bool TUnions::ReCalcCoord(QPoint &ACoord) const
{
    const TUnion *found = UnionAt(ACoord.x(), ACoord.y());
    if (!found || QPoint(found->FBounds.Left, found->FBounds.Top) == ACoord)
        return false;
    ACoord = QPoint(found->FBounds.Left, found->FBounds.Top);
    return true;
}

// Widened from the region list, so no cell is made: absorbing one region
// can touch another, hence the repeat.
void TUnions::ExpandRangeToUnions(TGxBounds &ABounds) const
{
    bool changed = true;
    while (changed) {
        changed = false;
        // Take {0, 0, 2, 1} and a list of {0, 2, 1, 4} then {1, 0, 2, 3}. The first pass misses
        // the former and grows to {0, 0, 2, 3}, the second reaches it and grows to {0, 0, 2, 4},
        // the third changes nothing. It ends because a repeat needs real growth and the list is
        // finite.
        for (const auto &item : FList)
            if (item->FBounds.Intersects(ABounds) && ABounds.United(item->FBounds) != ABounds) {
                ABounds = ABounds.United(item->FBounds);
                changed = true;
            }
    }
}

void TUnions::ReCalcRange(QRect &ARange) const
{
    TGxBounds bounds = TGxBounds::OfRange(ARange);
    ExpandRangeToUnions(bounds);
    ARange = bounds.RangeRect();
}

void TUnions::AdjustForCols(std::int32_t ACol, std::int32_t ACount)
{
    Adjust(true, ACol, ACount);
}

void TUnions::AdjustForRows(std::int32_t ARow, std::int32_t ACount)
{
    Adjust(false, ARow, ACount);
}

// Regions are visited from the last; one that keeps fewer than two cells
// goes.
void TUnions::Adjust(bool AColumns, std::int32_t AIndex, std::int32_t ACount)
{
    for (std::size_t i = FList.size(); i-- > 0;) {
        TUnion &item = *FList[i];
        // References into FBounds, so one body serves both directions and the changes take effect
        // at once.
        std::int32_t &first = AColumns ? item.FBounds.Left : item.FBounds.Top;
        std::int32_t &end = AColumns ? item.FBounds.Right : item.FBounds.Bottom;
        if (ACount > 0) {
            // For a region of columns 2 to 4, inserting two at 3 widens it to 2 to 6, inserting at
            // 2 moves it to 4 to 6, and inserting at 5 leaves it alone. The new cells are linked
            // before their borders are set.
            if (first < AIndex && AIndex < end) {
                end += ACount;
                item.LinkCells(&item);
                item.FixSideBorders(AColumns, AIndex, ACount);
            } else if (first >= AIndex) {
                first += ACount;
                end += ACount;
            } else {
                continue;
            }
        } else {
            const std::int32_t n = -ACount;
            if (end <= AIndex)
                continue;
            if (first > AIndex + n) {
                first -= n;
                end -= n;
            } else {
                // What remains closes up at AIndex. Deleting columns 4 to 6 turns columns 5 to 8
                // into 4 to 5, and 2 to 8 into 2 to 5; columns 5 to 5 become empty at 4 and the
                // region is dropped below.
                end = end >= AIndex + n ? end - n : AIndex;
                first = std::min(first, AIndex);
            }
        }
        if (item.FBounds.Width() * item.FBounds.Height() < 2) {
            // A single remaining cell is still linked here, so it is released before the region is
            // destroyed; item must not be used after the erase.
            item.LinkCells(nullptr);
            FList.erase(FList.begin() + std::ptrdiff_t(i));
            continue;
        }
        // A deletion may have taken the old top-left cell, so the pointer is fetched again.
        item.RetakeMainCell();
    }
}

void TUnions::AdjustForRowMove(std::int32_t ARow, std::int32_t &ANewIndex)
{
    if (ANewIndex == ARow)
        return;
    const bool up = ANewIndex < ARow;
    for (const auto &item : FList)
        if (item->FBounds.Top <= ANewIndex && ANewIndex < item->FBounds.Bottom)
            ANewIndex = up ? item->FBounds.Top : item->FBounds.Bottom - 1;
    // Changes bounds only; links and main cell pointers stay as they are.
    const auto moveBy = [](TUnion &AItem, std::int32_t ADelta) {
        AItem.FBounds.Top += ADelta;
        AItem.FBounds.Bottom += ADelta;
    };
    if (ANewIndex < ARow) {
        for (std::size_t i = FList.size(); i-- > 0;) {
            TUnion &item = *FList[i];
            // Regions between target and source make room by one row; one that starts at the moved
            // row travels the whole distance with it.
            if (item.FBounds.Top >= ANewIndex && item.FBounds.Bottom <= ARow)
                moveBy(item, 1);
            else if (item.FBounds.Top == ARow)
                moveBy(item, ANewIndex - ARow);
        }
    } else if (ANewIndex > ARow) {
        for (const auto &item : FList)
            if (item->FBounds.Top >= ARow + 1 && item->FBounds.Bottom - 1 <= ANewIndex)
                moveBy(*item, -1);
            else if (item->FBounds.Top == ARow)
                moveBy(*item, ANewIndex - ARow);
    }
}

// The cell asks to become the main cell of a region of ARange's size.
void TGxCell::SetUnionRange(const QRect &ARange)
{
    // A covered cell may not reshape the region it lies in; the request is dropped without a
    // repaint.
    TUnion *own = Union();
    if (own && &own->MainCell() != this)
        return;
    TGxCustomGrid &grid = Grid();
    // Only ARange's size counts, its position is replaced by this cell's. The result is clipped to
    // the grid: size 3 by 3 asked at (4, 4) in a grid of 6 by 6 leaves 2 by 2.
    const QRect range = QRect(Coord(), ARange.size()) & QRect(0, 0, grid.ColCount(), grid.RowCount());
    if (range.width() * range.height() >= 2) {
        if (own)
            own->SetBounds(TGxBounds::OfRange(range));
        else
            grid.Unions().AddUnion(TGxBounds::OfRange(range), this);
    } else if (own) {
        // A request for fewer than two cells is how a merge is undone.
        grid.Unions().RemoveUnionsIn(own->BoundsRect());
    }
    Invalidate();
}
