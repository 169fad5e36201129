/*
 * Walks a token queue once and moves its relative cell and area references by a fixed column and
 * row offset. The engine's callbacks turn the new coordinates into a cell or area object, which
 * then takes the old one's place in the token. When a callback gives no object, the token becomes
 * an error token of another size.
 */
#include "GxRefRewriter.h"

#include "GxArea.h"
#include "GxGridCalcExpress.h"
#include "GxTokenQueue.h"
#include "GxValue.h"

#include <utility>

namespace {

std::int32_t Shifted(std::int32_t AIndex, std::int32_t AOffset, bool AAbsolute)
{
    // With an offset of 2, index 3 becomes 5, or stays 3 when that part is absolute.
    return AAbsolute ? AIndex : AIndex + AOffset;
}

} // namespace

TGxRefRewriter::TGxRefRewriter(const TGxGridCalcExpress &AEngine, std::int32_t APlainSheet, TGxOwnSheet AOwnSheet,
                               std::int32_t AOffsetCol, std::int32_t AOffsetRow)
    : FEngine(AEngine), FPlainSheet(APlainSheet), FOwnSheet(AOwnSheet), FOffsetCol(AOffsetCol),
      FOffsetRow(AOffsetRow)
{
}

void TGxRefRewriter::Rewrite(TGxTokenQueue &ATokens) const
{
    ATokens.First();
    while (!ATokens.Eof()) {
        // True means the cursor already stands behind the new error token, where a further Next
        // would pass over a token unexamined.
        bool replaced = false;
        switch (ATokens.CurType()) {
        case ttRef:
        case tt3dRef:
            replaced = RewriteRef(ATokens);
            break;
        case ttArea:
        case tt3dArea:
            replaced = RewriteArea(ATokens);
            break;
        default:
            break;
        }
        if (!replaced)
            ATokens.Next();
    }
}

bool TGxRefRewriter::RewriteRef(TGxTokenQueue &ATokens) const
{
    TGxValue *cell = nullptr;
    TGxRefAbsFlags flags = 0;
    ATokens.PeekRef(cell, flags);
    // A reference compiled without a cell has no place to shift from.
    if (!cell || !FEngine.OnGetRefObject)
        return false;
    const std::int32_t sheet = SheetOf(ATokens.CurType() == ttRef, cell->GetSheetIndex(), cell->GetGlobalSheetIndex());
    TGxValue *moved = nullptr;
    FEngine.OnGetRefObject(sheet, Shifted(cell->GetClientCol(), FOffsetCol, flags & absCol),
                           Shifted(cell->GetClientRow(), FOffsetRow, flags & absRow), moved);
    if (!moved) {
        ReplaceByRefError(ATokens);
        return true;
    }
    // Only the object in the token changes, so the cursor is still on it and Rewrite has to
    // advance.
    ATokens.ReplaceRef(moved);
    return false;
}

bool TGxRefRewriter::RewriteArea(TGxTokenQueue &ATokens) const
{
    TGxArea *area = nullptr;
    TGxAreaRecord rect;
    ATokens.PeekArea(area, rect.AbsLeftTopFlags, rect.AbsRightBottomFlags);
    if (!area || !FEngine.OnGetAreaObject)
        return false;
    // Whole columns keep their rows and whole rows their columns.
    const std::int32_t offsetCol = area->IsFullRow() ? 0 : FOffsetCol;
    const std::int32_t offsetRow = area->IsFullCol() ? 0 : FOffsetRow;
    rect.Left = Shifted(area->GetClientLeft(), offsetCol, rect.AbsLeftTopFlags & absCol);
    rect.Right = Shifted(area->GetClientRight(), offsetCol, rect.AbsRightBottomFlags & absCol);
    rect.Top = Shifted(area->GetClientTop(), offsetRow, rect.AbsLeftTopFlags & absRow);
    rect.Bottom = Shifted(area->GetClientBottom(), offsetRow, rect.AbsRightBottomFlags & absRow);
    // Corners can cross when only one is absolute: Left 3 absolute and Right 4 relative, moved by
    // -2, give 3 and 2, which are swapped to 2 and 3.
    if (rect.Right < rect.Left)
        std::swap(rect.Left, rect.Right);
    if (rect.Bottom < rect.Top)
        std::swap(rect.Top, rect.Bottom);
    const std::int32_t sheet = SheetOf(ATokens.CurType() == ttArea, area->GetSheetIndex(), area->GetGlobalSheetIndex());
    TGxArea *moved = nullptr;
    FEngine.OnGetAreaObject(sheet, rect, moved);
    if (!moved) {
        ReplaceByRefError(ATokens);
        return true;
    }
    ATokens.ReplaceArea(moved);
    return false;
}

std::int32_t TGxRefRewriter::SheetOf(bool APlain, std::int32_t ASheetIndex, std::int32_t AGlobalSheetIndex) const
{
    // A token without a sheet takes the constructor's sheet, whatever sheet its old cell or area
    // reports.
    if (APlain)
        return FPlainSheet;
    return FOwnSheet == TGxOwnSheet::SheetIndex ? ASheetIndex : AGlobalSheetIndex;
}

// Leaves the cursor after the error token.
void TGxRefRewriter::ReplaceByRefError(TGxTokenQueue &ATokens) const
{
    // Must equal what AddError writes for an empty text, here 7 bytes, or the tokens behind would
    // no longer line up.
    constexpr qsizetype ErrorTokenSize = 1 + 2 + 4; // kind, code, empty text length
    // Makes the old token's room fit the error token before AddError fills it.
    ATokens.Move(ATokens.TokenSize(), ErrorTokenSize);
    ATokens.AddError(4, QString());
}
