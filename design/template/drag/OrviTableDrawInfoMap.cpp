/*
 * Remembers, per table, the rectangle whose corners were last marked, and repaints the column or
 * row an edge leaves. The four edge setters go through UpdateEdge, which saves the rectangle
 * before changing it so that UpdateToLast can restore it. GetDrawInfoItem finds or makes the item
 * they work on.
 */
#include "OrviTableDrawInfoMap.h"

#include "GxCustomGrid.h"

#include <QtCore/QRect>

namespace {

// This and RepaintRow share one signature, so UpdateEdge can take either as a plain function
// pointer.
void RepaintCol(TGxCustomGrid &AGrid, int ACol)
{
    AGrid.InvalidateCol(ACol, 1);
}

void RepaintRow(TGxCustomGrid &AGrid, int ARow)
{
    AGrid.InvalidateRow(ARow, 1);
}

} // namespace

void TOrviDrawInfoItem::UpdateEdge(int &AEdge, int ANew, bool AKeepOld, void (*ARepaint)(TGxCustomGrid &, int),
                                   TGxCustomGrid &AGrid)
{
    // An edge of -1 has no old column or row to repaint.
    if (AEdge != -1 && AEdge != ANew && !AKeepOld)
        ARepaint(AGrid, AEdge);
    // AEdge refers into FCurrRect, so the copy has to come before the assignment. Each call takes
    // it: from columns 2..5, setting Left to 3 and then Right to 6 leaves 3..5 as the last
    // rectangle.
    FLastRect = FCurrRect;
    AEdge = ANew;
}

void TOrviDrawInfoItem::UpdateRectLeft(TGxCustomGrid &AGrid, int ANewCol)
{
    UpdateEdge(FCurrRect.Left, ANewCol, false, RepaintCol, AGrid);
}

// A right edge moving onto the left one leaves a column that still carries
// the left handles.
void TOrviDrawInfoItem::UpdateRectRight(TGxCustomGrid &AGrid, int ANewCol)
{
    UpdateEdge(FCurrRect.Right, ANewCol, ANewCol == FCurrRect.Left, RepaintCol, AGrid);
}

void TOrviDrawInfoItem::UpdateRectTop(TGxCustomGrid &AGrid, int ANewRow)
{
    UpdateEdge(FCurrRect.Top, ANewRow, false, RepaintRow, AGrid);
}

void TOrviDrawInfoItem::UpdateRectBottom(TGxCustomGrid &AGrid, int ANewRow)
{
    UpdateEdge(FCurrRect.Bottom, ANewRow, ANewRow == FCurrRect.Top, RepaintRow, AGrid);
}

bool TOrviDrawInfoItem::InRect(int ACol, int ARow) const
{
    // For columns 2..5 and rows 1..9, cell (5, 1) is a corner and (3, 1) is not.
    return (ACol == FCurrRect.Left || ACol == FCurrRect.Right) && (ARow == FCurrRect.Top || ARow == FCurrRect.Bottom);
}

void TOrviDrawInfoItem::UpdateToLast(TGxCustomGrid &AGrid)
{
    FCurrRect = FLastRect;
    AGrid.InvalidateRange(QRect(QPoint(FLastRect.Left, FLastRect.Top), QPoint(FLastRect.Right, FLastRect.Bottom)));
}

TOrviDrawInfoItem &TOrviTableDrawInfoMapItem::Add(int AIndex, const plat::TRect &ADefRect)
{
    // Items live behind pointers, so references handed out earlier stay valid when the vector
    // grows. An index already present is not looked for.
    return *FDrawInfoList.emplace_back(std::make_unique<TOrviDrawInfoItem>(AIndex, ADefRect));
}

TOrviDrawInfoItem *TOrviTableDrawInfoMapItem::Find(int AIndex) const
{
    for (const auto &item : FDrawInfoList)
        if (item->Index() == AIndex)
            return item.get();
    return nullptr;
}

TOrviDrawInfoItem &TOrviTableDrawInfoMap::GetDrawInfoItem(const TOrviTableMap *ATableMap, const plat::TRect &ADefRect)
{
    TOrviTableDrawInfoMapItem *found = nullptr;
    // Tables are told apart by address alone; the pointer is not followed here.
    for (const auto &item : FList)
        if (item->TableMap() == ATableMap) {
            found = item.get();
            break;
        }
    if (!found)
        found = FList.emplace_back(std::make_unique<TOrviTableDrawInfoMapItem>(ATableMap)).get();
    TOrviDrawInfoItem *info = found->Find(0);
    // ADefRect counts only when the item is made; later calls return the remembered rectangle
    // unchanged.
    return info ? *info : found->Add(0, ADefRect);
}
