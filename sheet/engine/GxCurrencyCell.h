#pragma once
// The currency cell draws its number as an accounting ledger does: the cell
// is cut into DigitalNumber equal columns with thin lines between them, one
// digit a column, the decimal point implied by a red line and every third
// integer column marked by a blue thousands line; the currency symbol takes
// the column before the first digit (or the first column). A number too
// long for the columns shows as asterisks, the point kept. It edits with
// the grid's one TGxCurrencyEdit. The layout comes from one of two shared
// styles chosen by the cell's number format index.

#include "GxStdCells.h"

#include <QtGui/QFont>

class TGxCurrencyCellStyle
{
public:
    // Copied to the editor; the layout always divides the width instead.
    int ColumnWidth = -1;
    // Drawn before the first digit; empty for none.
    QString CurrencySymbol = QStringLiteral("￥");
    // The symbol always in the first column.
    bool CurrencySymbolAligned = false;
    int DecimalNumber = 2;
    TColor DecimalSeparatorColor = 255;
    int DigitalNumber = 10;
    TColor LineColor = 12632256;
    int LineWidth = 1;
    // The lines left of every third integer column.
    TColor KilobitSeparatorColor = 16711680;
    TColor NegativeColor = 255;
    QFont NegativeFont;
    bool ShowNegativeColor = false;
    bool ShowNegativeFont = false;
    // The minus sign in a column of its own.
    bool ShowNegativeSign = true;
    // Nothing but the empty columns for 0.
    bool HideZero = true;

    // Format index 1002 picks the style with three decimals, any other the
    // default style; each is made on its first request and shared after.
    static TGxCurrencyCellStyle &StyleForFormat(int AFormatIndex);
};

// Draws AValue as a ledger into ARect (end-exclusive pixels) in the
// canvas's font and font colour, the text placed by AVertAlign.
void PaintLedger(TGxCanvas &ACanvas, const QRect &ARect, const TGxCurrencyCellStyle &AStyle,
                 TGxGridVertAlign AVertAlign, long double AValue);

class TGxCurrencyCell : public TGxBaseEditCell
{
public:
    static const TGxCellClass &Class();

    std::int32_t GetCellType() const override { return 10; }
    // The ledger of the float value (0 for a value that reads as no number)
    // in the style of the real format index; no text, no image.
    void DrawContent(TGxCanvas &ACanvas, const QRect &ARect, const QPoint &ACoord) override;
    // The grid's currency editor.
    QWidget *GetEditorControl() override;
};
