#pragma once
// How the grid's QR-code cells get their picture: the program installs a
// painter at start (the control kit's, beside its QR encoder), since the
// grid library has no encoder of its own. Until one is installed QR-code
// cells paint nothing. Main thread.

#include "QRErrorLevel.h"

#include <functional>

class QPainter;
class QRect;
class QString;

// Fills ARect with the symbol of AText drawn at AModuleSize pixels per
// module and stretched over it, or with white for an empty text. The
// encoding is the encoder's (0: chosen from the text); the model version
// is the template's, the quiet zone counts modules.
using TGxQRCodePainter =
    std::function<void(QPainter &ACanvas, const QRect &ARect, const QString &AText, int AModuleSize, int AEncoding,
                       TQRErrorLevel AErrorLevel, int AModelVersion, int AQuietZone)>;

void SetGxQRCodePainter(TGxQRCodePainter APainter);
const TGxQRCodePainter &GxQRCodePainter();
