#pragma once
// The border lines of one cell by its border style, on screen and in print.

#include "GxStyleRecord.h"

#include <QtCore/QRect>

class QPainter;
class TGxCell;
class TGxGridStyle;

// ALines holds the pixels of the cell's four grid lines (for a merged cell,
// its region's): left() and top() are its left and top lines, right() and
// bottom() its right and bottom ones. A merged cell draws only the sides it
// lies on. A side without a line style draws nothing; a side whose colour is
// no colour takes ADefaultColor. With ADiagonalsOnly only the diagonals.
void PaintCellBorders(QPainter &APainter, const TGxCell &ACell, const TGxGridStyle &AStyle, const QRect &ALines,
                      TColor ADefaultColor, int APixelsPerInch, bool ADiagonalsOnly = false);
