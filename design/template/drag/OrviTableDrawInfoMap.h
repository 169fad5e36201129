#pragma once
// What the table marks last drew: per table the rectangle of columns and
// rows whose corners carry its handles, so that when the first or last
// visible column or row of an area changes the old edge is repainted. The
// design view keeps one map for its life; items are made once per table
// and never freed before the map, so painting allocates nothing after the
// first paint of a table.

#include "Rect.h"

#include <memory>
#include <vector>

class TGxCustomGrid;
class TOrviTableMap;

class TOrviDrawInfoItem
{
public:
    TOrviDrawInfoItem(int AIndex, const plat::TRect &ADefRect)
        : FIndex(AIndex), FCurrRect(ADefRect), FLastRect(ADefRect)
    {
    }

    int Index() const { return FIndex; }
    const plat::TRect &CurrRect() const { return FCurrRect; }
    const plat::TRect &LastRect() const { return FLastRect; }

    // An edge that moves repaints its old column or row; the rectangle
    // before the change becomes the last one.
    void UpdateRectLeft(TGxCustomGrid &AGrid, int ANewCol);
    void UpdateRectRight(TGxCustomGrid &AGrid, int ANewCol);
    void UpdateRectTop(TGxCustomGrid &AGrid, int ANewRow);
    void UpdateRectBottom(TGxCustomGrid &AGrid, int ANewRow);
    // The cell is a corner of the current rectangle.
    bool InRect(int ACol, int ARow) const;
    // Back to the last rectangle, repainted.
    void UpdateToLast(TGxCustomGrid &AGrid);

private:
    // The edge's value; the old one is repainted unless AKeepOld.
    void UpdateEdge(int &AEdge, int ANew, bool AKeepOld, void (*ARepaint)(TGxCustomGrid &, int),
                    TGxCustomGrid &AGrid);

    int FIndex;
    plat::TRect FCurrRect;
    plat::TRect FLastRect;
};

class TOrviTableDrawInfoMapItem
{
public:
    explicit TOrviTableDrawInfoMapItem(const TOrviTableMap *ATableMap) : FTableMap(ATableMap) {}

    const TOrviTableMap *TableMap() const { return FTableMap; }
    TOrviDrawInfoItem &Add(int AIndex, const plat::TRect &ADefRect);
    // None when absent.
    TOrviDrawInfoItem *Find(int AIndex) const;

private:
    const TOrviTableMap *FTableMap;
    std::vector<std::unique_ptr<TOrviDrawInfoItem>> FDrawInfoList;
};

class TOrviTableDrawInfoMap
{
public:
    // The table's item of index 0, made with ADefRect when absent.
    TOrviDrawInfoItem &GetDrawInfoItem(const TOrviTableMap *ATableMap, const plat::TRect &ADefRect);

private:
    std::vector<std::unique_ptr<TOrviTableDrawInfoMapItem>> FList;
};
