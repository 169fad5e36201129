#pragma once
// The barcode cells' drawing, on libzint: a symbology and a text become
// rows of dark and light modules, drawn at Modul pixels a module: one row
// of bars Height high, or square modules for the two-dimensional Data
// Matrix (always a square symbol). The text ShowText asks for is centred
// under the symbol, ShowTextMargin below it, in Font and TextColor.
// libzint cannot be told a Code 128 subset: A and C check their subset's
// characters first and then encode as Code 128.

#include "GxBarcodeCell.h"

#include <QtGui/QColor>
#include <QtGui/QFont>

#include <vector>

class QPainter;

class TGxBarcode
{
public:
    // Encodes at once; a text the symbology cannot carry (or an empty one)
    // raises Exception with the reason.
    TGxBarcode(TBarcodeType ATyp, const QString &AText);

    static QString TypeName(TBarcodeType ATyp);
    // In pixels.
    int Width() const { return FColumns * Modul; }
    int SymbolHeight() const { return FMatrix ? FRows * Modul : Height; }
    void DrawBarcode(QPainter &APainter) const;

    TBarcodeOption ShowText = bcoCode;
    int Modul = 1;
    int Height = 0;
    int Left = 0;
    int Top = 0;
    int ShowTextMargin = 0;
    QFont Font;
    QColor TextColor = Qt::black;

private:
    bool Dark(int ARow, int AColumn) const { return FModules[std::size_t(ARow * FColumns + AColumn)] != 0; }
    QString Caption() const;
    void DrawBars(QPainter &APainter) const;

    TBarcodeType FTyp;
    QString FText;
    bool FMatrix = false;
    int FRows = 0;
    int FColumns = 0;
    std::vector<std::uint8_t> FModules; // row by row
};
