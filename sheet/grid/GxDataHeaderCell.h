#pragma once
// The data grid's header cell: in the last header row of a client column,
// while the grid shows its header menu, a sort button in the right 15
// pixels shows the column's sort marker; a click on it sorts the rows by
// the column, ascending first, then alternating.

#include "GqCells.h"

class TGxDataHeaderCell2 : public TGqProFixedCell
{
public:
    static const TGxCellClass &Class();

    void DrawHeaderExtra(TGxCanvas &ACanvas, const QRect &ARect) override;
    // Over the button of a cell wide enough for its text and the button:
    // the default cursor.
    bool GetCursor(int X, int Y, TCursor &ACursor) const override;
    void MouseUp(Qt::MouseButton AButton, plat::TShiftState AShift, int X, int Y) override;

    bool HasSortButton() const;
    // The button inside the cell's view rectangle; empty when it would
    // start left of the cell.
    QRect ButtonRect(const QRect &ACellRect) const;
    // Whether the point hits a button that takes the mouse.
    bool PtInActiveButton(int X, int Y) const;

private:
    void DrawHotBackground(QPainter &APainter, const QRect &AButton) const;
};
