/*
 * Holds the program's one painter and has the cell's drawing forward its text and settings to it.
 * InitCell puts a QR-code cell in place and copies the field's settings over the cell's own
 * defaults, so a field left at its defaults gives error level Q where a bare cell has M.
 */
#include "GxQRCodeCell.h"

#include "GxCanvas.h"
#include "GxQRCodePainter.h"

namespace {

const TGxCellClassOf<TGxQRCodeCell> GxQRCodeCellClass(QStringLiteral("TGxQRCodeCell"));

TGxQRCodePainter &GxPainterSlot()
{
    static TGxQRCodePainter painter;
    return painter;
}

} // namespace

void SetGxQRCodePainter(TGxQRCodePainter APainter)
{
    GxPainterSlot() = std::move(APainter);
}

const TGxQRCodePainter &GxQRCodePainter()
{
    return GxPainterSlot();
}

const TGxCellClass &TGxQRCodeCell::Class()
{
    return GxQRCodeCellClass;
}

void TGxQRCodeCell::DrawContent(TGxCanvas &ACanvas, const QRect &ARect, const QPoint &)
{
    // An empty function tests false, which guards the call while no painter is set.
    if (const TGxQRCodePainter &painter = GxQRCodePainter())
        painter(ACanvas.Painter(), ARect, GetText(), ModuleSize, 0, FErrorLevel, FModelVersion, FQuietZone);
}

TGxQRCodeCell &TOrviQRCodeCellHelper::InitCell(TGxCustomGrid &AGrid, std::int32_t ACol, std::int32_t ARow,
                                               const TOrviQRCodeCellParams &AField)
{
    TGxQRCodeCell &cell = ReplaceCell(AGrid, ACol, ARow);
    cell.SetQuietZone(AField.QuietZone);
    cell.SetModelVersion(AField.ModelVersion);
    cell.SetErrorLevel(AField.ErrorLevel);
    return cell;
}
