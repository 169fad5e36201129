#pragma once
// Selection handles and corner marks of designer grids, drawn on a painter
// whose pen width is left as it was, and the tests of whether a column or
// row is the first shown one from a side.

#include "GxStyleRecord.h"

#include <QtCore/QMargins>
#include <QtCore/QRect>

#include <cstdint>

class QPainter;
class TGxCustomGrid;

enum TOrviCellAngelPosition : std::uint8_t { capLeftTop, capLeftBottom, capBottomRight, capTopRight };

class TOrviGridDrawHelper
{
public:
    TOrviGridDrawHelper() = delete;

    // An L of 5 pixels at the corner, inset by the margins of its two sides.
    static void DrawCellAngelHandle(QPainter &ACanvas, const QRect &ARect, const QMargins &AMargin,
                                    TOrviCellAngelPosition APosition, TColor AColor);
    static void DrawCellHandle(QPainter &ACanvas, const QRect &ARect, const QMargins &AMargin, TColor AColor);
    // The filled triangle (Left, Top), (Left + 4, Top), (Left, Top + 4).
    static void DrawCellLeftTopTriggle(QPainter &ACanvas, const QRect &ARect, TColor AColor);

    // The target is shown and no column between it and the start (left to
    // right) or the end (right to left) is.
    static bool CheckIsFirstValidateCol(TGxCustomGrid &AGrid, bool IsLeftToRight, std::int32_t ATargetCol,
                                        std::int32_t AStartCol, std::int32_t AEndCol);
    static bool CheckIsFirstValidateRow(TGxCustomGrid &AGrid, bool IsTopToBottom, std::int32_t ATargetRow,
                                        std::int32_t AStartRow, std::int32_t AEndRow);
};
