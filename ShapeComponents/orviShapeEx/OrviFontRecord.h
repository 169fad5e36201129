#pragma once
// A platform font as the JSON helpers read and write it: character set,
// colour, name, orientation, pitch, height, pixels per inch and styles. The
// height is negative for the character height in pixels (the cell height
// when positive); the point size is derived from it and the pixels per inch.

#include "Screen.h"

#include <QtCore/QString>

class QFont;

enum class TOrviFontPitch { fpDefault, fpVariable, fpFixed };

enum TOrviFontStyleFlag : unsigned {
    ofsBold = 1,
    ofsItalic = 2,
    ofsUnderline = 4,
    ofsStrikeOut = 8,
};
using TOrviFontStyles = unsigned;

struct TOrviFontRecord
{
    int Charset = 1; // DEFAULT_CHARSET
    plat::TColor Color = 0;
    QString Name = QStringLiteral("Tahoma");
    int Orientation = 0;
    TOrviFontPitch Pitch = TOrviFontPitch::fpDefault;
    int Height = -11;
    int PixelsPerInch = 96;
    TOrviFontStyles Style = 0;

    // -Height × 72 / PixelsPerInch, rounded.
    int Size() const;
    // Height ← -(ASize × PixelsPerInch / 72), rounded.
    void SetSize(int ASize);

    QFont ToQFont() const;
    // Name, pixel height, pitch and styles of AFont; the rest stays.
    void Assign(const QFont &AFont);
};
