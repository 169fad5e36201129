#pragma once
// The QR-code cell shows its text as a QR Code symbol filling the cell,
// drawn by the program's QR painter (GxQRCodePainter.h); its text is edited
// like a text cell's. TOrviQRCodeCellHelper makes a form field's cell one.

#include "GxStdCells.h"
#include "OrviCellHelper.h"
#include "QRErrorLevel.h"

class TGxQRCodeCell : public TGxBaseEditCell
{
public:
    static constexpr int ModuleSize = 7;

    static const TGxCellClass &Class();

    TQRErrorLevel ErrorLevel() const { return FErrorLevel; }
    void SetErrorLevel(TQRErrorLevel AValue) { FErrorLevel = AValue; }
    // Modules of light border round the symbol.
    int QuietZone() const { return FQuietZone; }
    void SetQuietZone(int AValue) { FQuietZone = AValue; }
    int ModelVersion() const { return FModelVersion; }
    void SetModelVersion(int AValue) { FModelVersion = AValue; }

    // The painter's picture of the text at 7 pixels a module, chosen
    // encoding, instead of the text.
    void DrawContent(TGxCanvas &ACanvas, const QRect &ARect, const QPoint &ACoord) override;

private:
    TQRErrorLevel FErrorLevel = ecM;
    int FQuietZone = 1;
    int FModelVersion = 5;
};

// What a form field's QR-code type gives its cell.
struct TOrviQRCodeCellParams
{
    QString Caption;
    int QuietZone = 1;
    int ModelVersion = 5;
    TQRErrorLevel ErrorLevel = ecQ;
};

class TOrviQRCodeCellHelper : public TOrviCellHelper<TOrviQRCodeCellHelper, TGxQRCodeCell, TOrviQRCodeCellParams>
{
public:
    using TOrviCellHelper::InitCell;
    // Makes the cell at (ACol, ARow) a QR-code cell with the field's settings.
    static TGxQRCodeCell &InitCell(TGxCustomGrid &AGrid, std::int32_t ACol, std::int32_t ARow,
                                   const TOrviQRCodeCellParams &AField);
};
