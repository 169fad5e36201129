#pragma once
// Pixel routines shared by the grid, its cells, its header cells and the
// grid printer: gradients, arrows, check boxes, the marching frame of a
// copied range and the grip of a resize handle. They keep no state.
//
// Rectangles are QRects of the pixels covered: a GDI rectangle's exclusive
// Right is right() + 1. Lines leave out their end pixel, as GDI's do.

#include "GxStyleRecord.h"
#include "GxTreeNode.h"

#include <QtCore/QRect>
#include <QtGui/QPainter>
#include <QtGui/QRegion>

#include <functional>

class TGxCanvasHelper
{
public:
    // A vertical gradient, AColorStart on the top row and AColorStop on the
    // bottom one; |width| × |height| pixels from the rectangle's top left.
    static void PaintGradient(QPainter &APainter, const QRect &ABounds, TColor AColorStart, TColor AColorStop,
                              QPainter::CompositionMode ARop = QPainter::CompositionMode_SourceOver);
    static void PaintGradient2(QPainter &APainter, const QRect &ARect, TColor AColor, int AGradientStart,
                               int AGradientStop,
                               QPainter::CompositionMode ARop = QPainter::CompositionMode_SourceOver);
    // Each channel moved towards 255 by APercent (at most 100); pure white
    // counts as black. Answers an RGB value.
    static TColor LightenColor(TColor AColor, int APercent);

    static void DrawDownArrow(QPainter &APainter, const QRect &ARect);
    static void DrawUpArrow(QPainter &APainter, const QRect &ARect);
    static void ForRect(int ACenterX, int ACenterY, int ASize, const std::function<void(const QRect &)> &AProc);
    // The two complementary dash regions of the frame round R (end-exclusive
    // pixel rectangle): inverting them in turn makes the frame march.
    static void CreateCopyFlashRgn(const QRect &R, QRegion &ARgn1, QRegion &ARgn2);
    // Themed when themes are on, else the classic box; AScreenToPaper turns
    // screen pixels into printer pixels when APrinting.
    static void DrawCheckBox(QPainter &APainter, const QRect &ARect, TGxTreeCheckState AState, bool APrinting,
                             const std::function<int(int)> &AScreenToPaper = {});
    static void DrawExtendHandle(QPainter &APainter, const QRect &ARect, bool AHorz);

    // The process-wide themes switch: on unless turned off (tests do).
    static bool ThemesEnabled();
    static void SetThemesEnabled(bool AValue);

    // GDI's lines: from (AX1, AY1) up to, not including, (AX2, AY2).
    static void DrawGdiLine(QPainter &APainter, int AX1, int AY1, int AX2, int AY2);
    static void FillRect(QPainter &APainter, const QRect &ARect, TColor AColor);
};

using CanvasHelper = TGxCanvasHelper;
