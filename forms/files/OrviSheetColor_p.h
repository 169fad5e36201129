#pragma once
// Colour texts of sheet information ("#RRGGBB", system colours resolved),
// as the shapes library reads and writes them. Kept apart because the shapes
// library's font style names clash with the sheet engine's, which the grid
// side of the sheet information includes.

#include "Screen.h"

#include <QtCore/QString>

QString SheetColorToText(plat::TColor AColor);
plat::TColor SheetTextToColor(const QString &AText, plat::TColor ADefault);
