#pragma once
// The QR painter of the grid's QR-code cells: the symbol of a text drawn
// with TQRCodeEncoder into a white image at a given size a module and
// stretched over a rectangle. The program installs it into the grid library
// at start (InstallQRCodePainter).

#include "QRCodeEncoder.h"

class QPainter;
class QRect;
class QString;

// An empty text fills ARect white. The encoder gets AModelVersion - 2
// (its own rule for 0 and negative versions then applies); AQuietZone
// counts modules of light border.
void PaintQRCode(QPainter &ACanvas, const QRect &ARect, const QString &AText, int AModuleSize,
                 TQRCodeEncoding AEncoding, TQRErrorLevel AErrorLevel, int AModelVersion, int AQuietZone);

// Makes PaintQRCode the grid's QR painter.
void InstallQRCodePainter();
