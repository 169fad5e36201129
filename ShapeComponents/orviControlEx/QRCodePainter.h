#pragma once
// The QR painters: the symbol of a text drawn with TQRCodeEncoder into a
// white bitmap at a given size a module, shown in an image control, or
// stretched over a rectangle (the grid's QR-code cells; the program installs
// it into the grid library at start, InstallQRCodePainter).
//
// The encoder gets AModelVersion - 2 (its own rule for 0 and negative
// versions then applies); AQuietZone counts modules of light border. A
// text is encoded once per set of settings: the module matrices of the
// texts painted last are kept (at most QRCodeMatrixLimit, the least recently
// painted go first), so repainting a sheet of codes encodes nothing. An
// empty text is never encoded. Any thread.

#include "QRCodeEncoder.h"

class QImage;
class QLabel;
class QPainter;
class QRect;
class QString;

// Draws the symbol into ABitmap, AModuleSize pixels a module, black on
// white; an empty text leaves ABitmap null.
void BuildQRCodeBitmap(QImage &ABitmap, const QString &AText, int AModuleSize, int AQuietZone, int AModelVersion,
                       TQRErrorLevel AErrorLevel, TQRCodeEncoding AEncoding);
// Shows the symbol as AImage's picture; an empty text leaves the picture
// white, at the control's size.
void DrawQRCodeImage(QLabel &AImage, const QString &AText, int AModuleSize, int AQuietZone, int AModelVersion,
                     TQRErrorLevel AErrorLevel, TQRCodeEncoding AEncoding);
// Stretches the symbol over ARect; an empty text fills ARect white.
void PaintQRCode(QPainter &ACanvas, const QRect &ARect, const QString &AText, int AModuleSize,
                 TQRCodeEncoding AEncoding, TQRErrorLevel AErrorLevel, int AModelVersion, int AQuietZone);

// The number of module matrices kept, and the most that are.
int QRCodeKeptMatrices();
inline constexpr int QRCodeMatrixLimit = 2048;

// Makes PaintQRCode the grid's QR painter.
void InstallQRCodePainter();
