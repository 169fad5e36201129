/*
 * Shows a cell's text as a barcode and sets such cells up from form field settings. The setters
 * only store a value and invalidate the cell; the symbol is encoded afresh at each paint, so text
 * and settings need no cached symbol kept in step. DrawContent measures the caption, sizes and
 * places the symbol in what is left, and shows the reason in the cell when encoding fails.
 */
#include "GxBarcodeCell.h"

#include "Exception.h"
#include "GxBarcode_p.h"
#include "GxCanvas.h"
#include "GxCustomGrid.h"
#include "GxGridStyle.h"
#include "Screen.h"

#include <QtGui/QPainter>

#include <cmath>

namespace {

const TGxCellClassOf<TGxBarcodeCell> GxBarcodeCellClass(QStringLiteral("TGxBarcodeCell"));

struct TGxBarcodeTypeName
{
    const char16_t *Name;
    TBarcodeType Type;
};

// Exact names, matched in this order.
constexpr TGxBarcodeTypeName GxBarcodeTypeNames[] = {
    {u"CODE39", bcCode39},     {u"CODE128", bcCode128B},      {u"CODE128B", bcCode128B},     {u"CODE128A", bcCode128A},
    {u"CODE128C", bcCode128C}, {u"CODABAR", bcCodeCodabar}, {u"DATAMATRIX", bcDataMatrix},
};

} // namespace

const TGxCellClass &TGxBarcodeCell::Class()
{
    return GxBarcodeCellClass;
}

void TGxBarcodeCell::InitCell()
{
    TGxBaseEditCell::InitCell();
    // An inch has 25.4 mm, so at 96 pixels per inch this is about 0.265 mm.
    FModulMM = 25.4F / float(plat::PixelsPerInch());
}

void TGxBarcodeCell::SetModulMM(float AValue)
{
    if (AValue == FModulMM)
        return;
    FModulMM = AValue;
    Invalidate();
}

void TGxBarcodeCell::SetBarcodeType(TBarcodeType AValue)
{
    if (AValue == FBarcodeType)
        return;
    FBarcodeType = AValue;
    Invalidate();
}

void TGxBarcodeCell::SetShowText(TBarcodeOption AValue)
{
    if (AValue == FShowTextOption)
        return;
    FShowTextOption = AValue;
    Invalidate();
}

// The symbol stays inside the cell; a margin of 2 screen pixels (at the
// canvas's resolution) keeps it off the edges and the text off the bars.
void TGxBarcodeCell::DrawContent(TGxCanvas &ACanvas, const QRect &ARect, const QPoint &)
{
    const QString text = GetText();
    if (text.isEmpty())
        return;
    const int screen = plat::PixelsPerInch();
    // The margin grows with the canvas resolution: 2 pixels at 96 per inch become 4 at 192.
    const int margin = ACanvas.FontPixelsPerInch == screen ? 2 : GxMulDiv(2, ACanvas.FontPixelsPerInch, screen);
    const QRect area = ARect.adjusted(margin, margin, -margin, -margin);
    QPainter &painter = ACanvas.Painter();
    try {
        // A text that cannot be encoded raises here, before painter.save, so the handler draws its
        // message with the painter's state still balanced.
        TGxBarcode barcode(FBarcodeType, text);
        const int textHeight =
            FShowTextOption == bcoNone ? 0 : GxCellPixels(*this, Grid().CalcCellTextHeight(*this, text, area, false));
        // Millimetres are rounded to whole screen pixels before GxCellPixels is applied: 0.5 mm at
        // 96 per inch is 1.89, so 2.
        barcode.Modul = GxCellPixels(*this, int(std::lround(screen * FModulMM / 25.4F)));
        barcode.ShowText = FShowTextOption;
        barcode.ShowTextMargin = margin;
        // The bars get what the caption and the gap above it leave: an area 60 high with a text of
        // 14 and a margin of 2 gives 44. A Data Matrix takes its height from its rows and Modul
        // instead.
        barcode.Height = area.height() - textHeight - margin;
        // Width depends on Modul, which must therefore be set before this line. With the area at
        // 10, 100 wide, and a symbol of 60, Left is 30.
        barcode.Left = (area.left() + area.left() + area.width() - barcode.Width()) / 2;
        barcode.Top = area.top();
        const TGxGridStyle &font = GetRealStyle(uaFont);
        barcode.Font = TGxCanvas::ScaledFont(font.VclFont(), ACanvas.FontPixelsPerInch);
        barcode.TextColor = plat::ToQColor(font.FontColor());
        painter.save();
        // A symbol too large for the cell is cut at the cell's edge; intersecting keeps any clip
        // already set on the painter in force.
        painter.setClipRect(ARect, Qt::IntersectClip);
        barcode.DrawBarcode(painter);
        painter.restore();
    } catch (const Exception &AError) {
        DrawCellText(ACanvas, ARect, QStringLiteral("出错了:") + AError.Message(), haLeft, vaCenter, true);
    }
}

TGxBarcodeCell &TOrviBarcodeCellHelper::InitCell(TGxCustomGrid &AGrid, std::int32_t ACol, std::int32_t ARow,
                                                 const TOrviBarcodeCellParams &AField)
{
    TGxBarcodeCell &cell = ReplaceCell(AGrid, ACol, ARow);
    cell.SetModulMM(AField.ModualWidth);
    cell.SetShowText(AField.ShowText);
    // Plain CODE128 selects subset B, the same as CODE128B. A match returns at once, so the
    // exception below is reached only by names not in the table.
    for (const TGxBarcodeTypeName &entry : GxBarcodeTypeNames) {
        if (AField.BarcodeType == QStringView(entry.Name)) {
            cell.SetBarcodeType(entry.Type);
            return cell;
        }
    }
    throw EPlainError(QStringLiteral("目标数据项[%1], 不支持扩展类型[%2], 请联系设计人员检查!")
                          .arg(AField.Caption, AField.BarcodeType));
}
