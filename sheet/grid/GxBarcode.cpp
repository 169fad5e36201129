/*
 * Turns a text into a grid of dark and light modules with libzint and paints it with an optional
 * caption. All encoding happens in the constructor, which copies the modules out of the libzint
 * symbol, so drawing needs no library call and can be repeated. Size and position are plain fields
 * that the caller sets between construction and DrawBarcode. Linear codes are kept as a single row
 * stretched to Height, while a matrix keeps its rows.
 */
#include "GxBarcode_p.h"

#include "Exception.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>

#include <zint.h>

#include <algorithm>
#include <iterator>
#include <memory>

namespace {

struct TGxSymbology
{
    TBarcodeType Type;
    int Zint;
    const char16_t *Name;
};

// Each TBarcodeType needs an entry here, because GxSymbologyOf dereferences the search result
// without comparing it with the end of the table.
constexpr TGxSymbology GxSymbologies[] = {
    {bcCode39, BARCODE_CODE39, u"Code 39"},       {bcCode128A, BARCODE_CODE128, u"Code 128A"},
    {bcCode128B, BARCODE_CODE128B, u"Code 128B"}, {bcCode128C, BARCODE_CODE128, u"Code 128C"},
    {bcCodeCodabar, BARCODE_CODABAR, u"Codabar"}, {bcDataMatrix, BARCODE_DATAMATRIX, u"Data Matrix"},
};

const TGxSymbology &GxSymbologyOf(TBarcodeType AType)
{
    return *std::find_if(std::begin(GxSymbologies), std::end(GxSymbologies),
                         [AType](const TGxSymbology &AEntry) { return AEntry.Type == AType; });
}

// The subsets libzint does not enforce: A carries character codes 0 to 95,
// C pairs of digits.
void GxCheckCode128Subset(TBarcodeType AType, const QString &AText)
{
    const auto inSubsetA = [](QChar AChar) { return AChar.unicode() <= 95; };
    const auto digit = [](QChar AChar) { return AChar >= u'0' && AChar <= u'9'; };
    // An empty text passes both subset tests, as all_of is true for an empty range and 0 is even;
    // the refusal comes from the encoding.
    if (AType == bcCode128A && !std::all_of(AText.begin(), AText.end(), inSubsetA))
        throw Exception(QStringLiteral("Invalid character in data (Code 128A takes character codes 0 to 95 only)"));
    if (AType == bcCode128C && (AText.size() % 2 != 0 || !std::all_of(AText.begin(), AText.end(), digit)))
        throw Exception(QStringLiteral("Invalid characters in data (Code 128C takes pairs of digits only)"));
}

using TGxZintSymbol = std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)>;

} // namespace

TGxBarcode::TGxBarcode(TBarcodeType ATyp, const QString &AText) : FTyp(ATyp), FText(AText)
{
    GxCheckCode128Subset(ATyp, AText);
    // The smart pointer frees the symbol on the exception paths too.
    const TGxZintSymbol symbol(ZBarcode_Create(), ZBarcode_Delete);
    if (!symbol)
        throw EOutOfMemory();
    symbol->symbology = GxSymbologyOf(ATyp).Zint;
    // This mode makes libzint read the input as UTF-8, which is what toUtf8 supplies below.
    symbol->input_mode = UNICODE_MODE;
    if (ATyp == bcDataMatrix)
        symbol->option_3 = DM_SQUARE;
    const QByteArray data = AText.toUtf8();
    // libzint's warnings have codes below ZINT_ERROR, so a symbol made with a warning is still
    // accepted. The error text is copied into a QString before the symbol that holds it is freed.
    if (ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char *>(data.constData()), int(data.size())) >=
        ZINT_ERROR)
        throw Exception(QString::fromUtf8(symbol->errtxt));
    FMatrix = ATyp == bcDataMatrix;
    FRows = FMatrix ? symbol->rows : 1;
    FColumns = symbol->width;
    // One byte is kept for each module, row after row, the layout Dark indexes. Column 10 of a row
    // is read from bit 2 of its byte 1.
    FModules.resize(std::size_t(FRows * FColumns));
    // libzint keeps each row's modules as bits, the first in the lowest bit.
    for (int row = 0; row < FRows; ++row)
        for (int column = 0; column < FColumns; ++column)
            FModules[std::size_t(row * FColumns + column)] =
                (symbol->encoded_data[row][column >> 3] >> (column & 7)) & 1;
}

QString TGxBarcode::TypeName(TBarcodeType ATyp)
{
    return QString::fromUtf16(GxSymbologyOf(ATyp).Name);
}

QString TGxBarcode::Caption() const
{
    switch (ShowText) {
    case bcoCode:
        return FText;
    case bcoTyp:
        return TypeName(FTyp);
    case bcoBoth:
        return TypeName(FTyp) + u' ' + FText;
    default:
        return {};
    }
}

void TGxBarcode::DrawBars(QPainter &APainter) const
{
    // Matrix modules are square, so their height is Modul. A linear code given no positive Height
    // draws no bars, though DrawBarcode still draws its caption.
    const int height = FMatrix ? Modul : Height;
    if (height <= 0)
        return;
    for (int row = 0; row < FRows; ++row)
        for (int column = 0; column < FColumns;) {
            if (!Dark(row, column)) {
                ++column;
                continue;
            }
            // Neighbouring dark modules are filled as one rectangle, which leaves no seams inside
            // a bar. Modules 1 1 0 1 at Modul 3 give a bar 6 wide at offset 0 and one 3 wide at 9.
            const int start = column;
            while (column < FColumns && Dark(row, column))
                ++column;
            APainter.fillRect(Left + start * Modul, Top + row * height, (column - start) * Modul, height, Qt::black);
        }
}

void TGxBarcode::DrawBarcode(QPainter &APainter) const
{
    DrawBars(APainter);
    const QString caption = Caption();
    if (caption.isEmpty())
        return;
    APainter.setFont(Font);
    APainter.setPen(TextColor);
    const QFontMetrics metrics(Font);
    // A caption wider than the symbol sticks out equally on both sides: 100 against 60 pixels
    // starts 20 to the left of the symbol.
    const int left = Left + (Width() - metrics.horizontalAdvance(caption)) / 2;
    // drawText places the baseline, so the ascent is added to put the top of the text at the
    // margin.
    APainter.drawText(left, Top + SymbolHeight() + ShowTextMargin + metrics.ascent(), caption);
}
