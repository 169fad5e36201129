#pragma once
// The ledger layout that the currency cell and its editor share: how the
// columns divide a width, which text fills them, and the drawing of lines
// and characters. A ledger of N columns of width W with lines LineWidth
// wide between them leaves a remainder E of the width: the cell gives it to
// its first column, the editor leaves it as a blank margin at the left.

#include <QtCore/QString>

class QPainter;
class TGxCell;
class TGxCurrencyCellStyle;

struct TGxLedgerColumns
{
    enum TRemainder { FirstColumnWider, LeftMargin };

    // N columns over AWidth pixels from ALeft.
    static TGxLedgerColumns Divide(int ALeft, int AWidth, const TGxCurrencyCellStyle &AStyle, TRemainder ARemainder);

    int Left(int AColumn) const { return AColumn == 0 ? FirstLeft : Origin + AColumn * (Width + LineWidth); }
    // The line left of column AIndex (1 to N - 1).
    int LineX(int AIndex) const { return Left(AIndex) - LineWidth; }
    // The column under AX, within 0 to Count - 1.
    int ColumnAt(int AX) const;

    int Count = 0;   // N
    int Width = 0;   // W
    int Extra = 0;   // E
    int LineWidth = 1;
    int Origin = 0;  // where column 0 would start were it no wider than the others
    int FirstLeft = 0;
};

// The characters of a ledger: the number formatted with its decimals, or
// asterisks with the point kept when it has more digits than the columns,
// and how many columns stay free left of it.
struct TGxLedgerText
{
    QString Text;
    int Free = 0;
};

// The value's digits with D decimals and "." between, a "-" for negatives
// that do not round to 0.
QString GxLedgerDigits(long double AValue, int ADecimals);
TGxLedgerText GxLedgerText(long double AValue, const TGxCurrencyCellStyle &AStyle);
// A cell's float value; 0 when it does not read as a number.
long double GxCurrencyValue(const TGxCell &ACell);
// The column lines from ATop to ABottom (end-exclusive).
void GxDrawLedgerLines(QPainter &APainter, const TGxLedgerColumns &AColumns, int ATop, int ABottom,
                       const TGxCurrencyCellStyle &AStyle);
// The symbol and the characters, their tops at ATop.
void GxDrawLedgerText(QPainter &APainter, const TGxLedgerColumns &AColumns, int ATop, const TGxLedgerText &AText,
                      const TGxCurrencyCellStyle &AStyle);
