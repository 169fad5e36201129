#pragma once
// Pristine copies of a form's grids, one per source grid, made on first
// request: the object sets restore the template's styles from them (when
// records are added, for example). A copy is a hidden data grid with the
// client formula functions, loaded from the source as it was then. Its
// window parent is the buffer's grid parent, else the source grid; when
// that parent frees it first, the buffer forgets it. Main thread only.

#include <QtCore/QPointer>

#include <unordered_map>

class QWidget;
class TGxCustomDataGrid;
class TOrviDataGrid;

class TOrviStyleGridBuffer
{
public:
    // The parent is borrowed; none parents each copy to its source.
    explicit TOrviStyleGridBuffer(QWidget *AGridParent = nullptr) : FGridParent(AGridParent) {}
    ~TOrviStyleGridBuffer();
    TOrviStyleGridBuffer(const TOrviStyleGridBuffer &) = delete;
    TOrviStyleGridBuffer &operator=(const TOrviStyleGridBuffer &) = delete;

    TGxCustomDataGrid &GetStyleGrid(TGxCustomDataGrid &AGrid);
    int Count() const { return int(FStyleGrids.size()); }
    // Frees every copy.
    void Clear();

private:
    QPointer<QWidget> FGridParent;
    std::unordered_map<const TGxCustomDataGrid *, QPointer<TOrviDataGrid>> FStyleGrids;
};
