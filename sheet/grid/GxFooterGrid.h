#pragma once
// The footer: a data grid of summary rows at the bottom of its owner's
// viewport, scrolling sideways with it. It shares the owner's column
// handles, formulas, number formatting and automatic calculation, so its
// formulas name the owner's cells. Its header rows have no height; empty
// header cells read "合计".

#include "GxCustomDataGrid.h"

class TGxFooterGrid : public TGxCustomDataGrid
{
public:
    explicit TGxFooterGrid(TGxCustomDataGrid &AOwnerGrid);
    ~TGxFooterGrid() override;

    TGxCustomDataGrid &OwnerGrid() const { return FOwnerGrid; }

    TGxGridColumn &GetColumns(std::int32_t ACol) override;
    TGxGridColumn *ColumnIfAny(std::int32_t ACol) const override;
    bool CanAutoCalculate() const override;
    bool DoFormatNumber(const TGxCell &ACell, QString &AText) const override;
    const TGxCellClass &GetDefaultFixedCellClass() const override;

protected:
    // A line in the grid line colour along the top edge.
    void Paint(QPainter &APainter) override;
    void resizeEvent(QResizeEvent *AEvent) override;

private:
    TGxCustomDataGrid &FOwnerGrid;
};

class TFooterGridFixedCell : public TGxCell
{
public:
    static const TGxCellClass &Class();

    bool CanSelect() const override { return false; }
    void DrawContent(TGxCanvas &ACanvas, const QRect &ARect, const QPoint &ACoord) override;
};
