#pragma once
// The eyedropper's magnifier: a small area of the screen around the pointer
// stretched over a picture, with a cross-hair through its centre. Pure
// functions on images, so that the screen is read only where the platform
// allows it.

#include <cstdint>

class QImage;
class QPoint;
class QRect;
class QSize;

// The area shown for a picture of ATarget: 20 % of its width and height,
// rounded, centred on APointer (left = x - width div 2, top likewise).
QRect MagnifierSourceRect(const QSize &ATarget, const QPoint &APointer);
// Clears ATarget, stretches the source area of AScreen (the screen, its
// origin at 0, 0; outside it black) over the whole of ATarget, takes the
// colour of ATarget's centre pixel (width div 2, height div 2) and then
// draws the cross-hair. Answers that colour as 0x00BBGGRR.
std::uint32_t DrawMagnifier(const QImage &AScreen, const QPoint &APointer, QImage &ATarget);
