#pragma once
// The standard paper sizes by their DMPAPER code: names for the codes 1 to
// 68, and the size in whole millimetres of the codes 1 to 118 but 38, 48
// and 49. Code 256 is a custom size given in millimetres.

#include <QtCore/QString>

constexpr int GxCustomPaperSize = 256;

// The code of a name (case ignored); 256 for a name not in the list.
int IdentToPaperSize(const QString &AIdent);
// The name of a code; empty for any other code.
QString PaperSizeToIdent(int ACode);
// False, outputs unchanged, for a code outside the table.
bool PaperSizeToMM(int APaperSize, int &AWidthMM, int &AHeightMM);
