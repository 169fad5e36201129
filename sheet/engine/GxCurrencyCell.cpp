/*
 * Paints a number as ledger columns with one character in each. Divide turns a width into column
 * positions, GxLedgerText turns the value into a fitted string plus the number of columns left
 * free before it, and the two draw functions place lines and characters from these results.
 * PaintLedger runs the steps in that order for a cell, background first and text last. The
 * currency editor calls the same helpers, so a change to the column arithmetic here moves its
 * digits too.
 */
#include "GxCurrencyCell.h"

#include "Exception.h"
#include "FormatSettings.h"
#include "GxCanvas.h"
#include "GxCurrencyEdit.h"
#include "GxCurrencyLedger_p.h"
#include "GxCustomGrid.h"
#include "GxGridStyle.h"
#include "Screen.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>

#include <algorithm>

namespace {

const TGxCellClassOf<TGxCurrencyCell> GxCurrencyCellClass(QStringLiteral("TGxCurrencyCell"));

constexpr int GxThreeDecimalsFormat = 1002;
// Beyond the digits an extended float carries, the rest read as zeros.
constexpr int GxLedgerSignificantDigits = 18;

// The character at 1-based APosition of AText, as the ledger reads it.
QString GxCharAt(const QString &AText, int APosition)
{
    // A position outside the text gives an empty string, which draws nothing.
    return APosition >= 1 && APosition <= AText.size() ? QString(AText.at(APosition - 1)) : QString();
}

// Centred in a column AWidth wide as a text AAdvance wide would be.
void GxDrawCentred(QPainter &APainter, int ALeft, int AWidth, int AAdvance, int ATop, const QString &AText)
{
    APainter.drawText(ALeft + (AWidth - AAdvance) / 2, ATop + QFontMetrics(APainter.font()).ascent(), AText);
}

} // namespace

TGxCurrencyCellStyle &TGxCurrencyCellStyle::StyleForFormat(int AFormatIndex)
{
    // Callers get a mutable reference to a shared object, so changing a field affects whatever
    // uses that format afterwards.
    static TGxCurrencyCellStyle defaultStyle;
    static TGxCurrencyCellStyle threeDecimals = [] {
        TGxCurrencyCellStyle style;
        style.DecimalNumber = 3;
        return style;
    }();
    return AFormatIndex == GxThreeDecimalsFormat ? threeDecimals : defaultStyle;
}

TGxLedgerColumns TGxLedgerColumns::Divide(int ALeft, int AWidth, const TGxCurrencyCellStyle &AStyle,
                                          TRemainder ARemainder)
{
    TGxLedgerColumns columns;
    columns.Count = AStyle.DigitalNumber;
    columns.LineWidth = AStyle.LineWidth;
    const int lines = (columns.Count - 1) * columns.LineWidth;
    // Columns are whole pixels, and the remainder goes to the left end. A width of 121 with 10
    // columns and 1-pixel lines has 9 pixels of lines, columns of (121 - 9) / 10 = 11 and an Extra
    // of 2. A count of 0 would otherwise divide by zero.
    columns.Width = columns.Count > 0 ? (AWidth - lines) / columns.Count : 0;
    columns.Extra = AWidth - lines - columns.Count * columns.Width;
    columns.Origin = ALeft + columns.Extra;
    // Either the first column starts at the left edge and absorbs the remainder, or the remainder
    // stays an empty margin.
    columns.FirstLeft = ARemainder == FirstColumnWider ? ALeft : columns.Origin;
    return columns;
}

int TGxLedgerColumns::ColumnAt(int AX) const
{
    // The pitch is kept at 1 or more to avoid a division by zero in very narrow widths. With
    // 11-pixel columns and 1-pixel lines it is 12, so offset 30 from Origin is column 2; positions
    // outside the ledger clamp to the nearest end column.
    const int pitch = std::max(Width + LineWidth, 1);
    return std::clamp((AX - Origin) / pitch, 0, std::max(Count - 1, 0));
}

QString GxLedgerDigits(long double AValue, int ADecimals)
{
    const plat::TFixedDigits digits = plat::FixedDigits(AValue, ADecimals, GxLedgerSignificantDigits);
    QString text = QString::fromLatin1(digits.Integer.empty() ? std::string("0") : digits.Integer);
    if (ADecimals > 0)
        text += u'.' + QString::fromLatin1(digits.Fraction);
    // The sign is decided on the finished digits, so -0.001 with two decimals reads "0.00" and not
    // "-0.00".
    const bool zero = std::all_of(text.begin(), text.end(), [](QChar AChar) { return AChar == u'0' || AChar == u'.'; });
    return digits.Negative && !zero ? u'-' + text : text;
}

TGxLedgerText GxLedgerText(long double AValue, const TGxCurrencyCellStyle &AStyle)
{
    // The point is in the text but takes no column, hence the extra dot in each length comparison.
    // A minus sign does take one.
    const int n = AStyle.DigitalNumber, d = AStyle.DecimalNumber, dot = d > 0 ? 1 : 0;
    TGxLedgerText result;
    result.Text = GxLedgerDigits(AValue >= 0 || AStyle.ShowNegativeSign ? AValue : -AValue, d);
    const auto stars = [&](int AIntegers) {
        result.Text = QString(std::max(AIntegers, 0), u'*') + (dot ? QStringLiteral(".") : QString()) +
                      QString(std::max(d, 0), u'*');
    };
    const bool symbol = !AStyle.CurrencySymbol.isEmpty();
    // A symbol needs one free column. With 10 columns and 2 decimals, 1234567.00 has 10 characters
    // and leaves 10 + 1 - 10 = 1, which fits; one more integer digit leaves 0 and gives seven
    // asterisks, the point and two more.
    if (symbol && n + dot - int(result.Text.size()) < 1)
        stars(n - d - 1);
    else if (!symbol && n + dot - int(result.Text.size()) < 0)
        stars(n - d);
    result.Free = n + dot - int(result.Text.size());
    return result;
}

long double GxCurrencyValue(const TGxCell &ACell)
{
    try {
        return ACell.GetAsFloat();
    } catch (const Exception &) {
        // Under HideZero such a cell shows only its empty columns.
        return 0;
    }
}

void GxDrawLedgerLines(QPainter &APainter, const TGxLedgerColumns &AColumns, int ATop, int ABottom,
                       const TGxCurrencyCellStyle &AStyle)
{
    const int decimals = AColumns.Count - AStyle.DecimalNumber;
    for (int i = 1; i < AColumns.Count; ++i) {
        const TColor color = i == decimals              ? AStyle.DecimalSeparatorColor
                             : (decimals - i) % 3 != 0 ? AStyle.LineColor
                                                        : AStyle.KilobitSeparatorColor;
        APainter.fillRect(AColumns.LineX(i), ATop, AColumns.LineWidth, ABottom - ATop, plat::ToQColor(color));
    }
}

// Columns left free need no fill of their own: the brush that would fill
// them filled the whole ledger before, if it filled anything.
void GxDrawLedgerText(QPainter &APainter, const TGxLedgerColumns &AColumns, int ATop, const TGxLedgerText &AText,
                      const TGxCurrencyCellStyle &AStyle)
{
    const int n = AColumns.Count, d = AStyle.DecimalNumber, dot = d > 0 ? 1 : 0, length = int(AText.Text.size());
    const int w = AColumns.Width;
    const QFontMetrics metrics(APainter.font());
    if (const QString &symbol = AStyle.CurrencySymbol; !symbol.isEmpty()) {
        const int advance = metrics.horizontalAdvance(symbol);
        // In the first column it centres as if that column were no wider.
        const int first = AColumns.Origin - AColumns.Extra + AColumns.Extra / 2;
        // The symbol stands directly before the text: with Free 4 it goes into column 3 and the
        // first character into column 4.
        if (AStyle.CurrencySymbolAligned || AText.Free == 1)
            GxDrawCentred(APainter, first, w, advance, ATop, symbol);
        else
            GxDrawCentred(APainter, AColumns.Left(AText.Free - 1), w, advance, ATop, symbol);
    }
    // Every character is centred by the width of "0", so minus signs and asterisks start at the
    // same offset as digits.
    const int zero = metrics.horizontalAdvance(u'0');
    // Integer and decimal parts are placed separately to skip the point. For "1234.50" in 10
    // columns Free is 4: characters 1 to 4 go to columns 4 to 7, characters 6 and 7 to columns 8
    // and 9.
    for (int k = 1; k <= length - d - dot; ++k)
        GxDrawCentred(APainter, AColumns.Left(AText.Free + k - 1), w, zero, ATop, GxCharAt(AText.Text, k));
    for (int j = 1; j <= d; ++j)
        GxDrawCentred(APainter, AColumns.Left(n - d + j - 1), w, zero, ATop, GxCharAt(AText.Text, length - d + j));
}

void PaintLedger(TGxCanvas &ACanvas, const QRect &ARect, const TGxCurrencyCellStyle &AStyle,
                 TGxGridVertAlign AVertAlign, long double AValue)
{
    if (AStyle.DigitalNumber < 1)
        return;
    QPainter &painter = ACanvas.Painter();
    painter.save();
    const bool negative = AValue < 0;
    if (negative && AStyle.ShowNegativeColor)
        painter.fillRect(ARect, plat::ToQColor(AStyle.NegativeColor));
    const auto columns =
        TGxLedgerColumns::Divide(ARect.left(), ARect.width(), AStyle, TGxLedgerColumns::FirstColumnWider);
    // The bottom is exclusive; QRect::bottom() would leave the lines one pixel short.
    GxDrawLedgerLines(painter, columns, ARect.top(), ARect.top() + ARect.height(), AStyle);
    // Tests the exact value, so 0.001 is still drawn, as 0.00 with two decimals.
    if (!(AStyle.HideZero && AValue == 0)) {
        // The font must be set before the text height is measured, since a negative value may use
        // a font of another size.
        painter.setFont(negative && AStyle.ShowNegativeFont
                            ? TGxCanvas::ScaledFont(AStyle.NegativeFont, ACanvas.FontPixelsPerInch)
                            : ACanvas.PixelFont());
        painter.setPen(plat::ToQColor(ACanvas.FontColor));
        const int height = ARect.height(), textHeight = QFontMetrics(painter.font()).height();
        const int top = AVertAlign == vaTop      ? ARect.top()
                        : AVertAlign == vaBottom ? ARect.top() + height - textHeight
                                                 : ARect.top() + (height - textHeight) / 2 + 1;
        GxDrawLedgerText(painter, columns, top, GxLedgerText(AValue, AStyle), AStyle);
    }
    painter.restore();
}

const TGxCellClass &TGxCurrencyCell::Class()
{
    return GxCurrencyCellClass;
}

void TGxCurrencyCell::DrawContent(TGxCanvas &ACanvas, const QRect &ARect, const QPoint &)
{
    PaintLedger(ACanvas, ARect, TGxCurrencyCellStyle::StyleForFormat(GetRealStyle(uaFormat).FormatIndex()),
                GetRealStyle(uaAlignment).VertAlign(), GxCurrencyValue(*this));
}

QWidget *TGxCurrencyCell::GetEditorControl()
{
    return Grid().GetCellEditorOfClass(TGxCurrencyEdit::Class());
}
