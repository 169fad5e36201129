#pragma once
// The general float text of formulas and cell values: at most 15 significant
// digits, trailing zeros dropped, fixed notation from 0.00001 up to 15 integer
// digits and scientific notation ("1.5E20", "1E-7") outside; "." always
// separates the decimals so that a formula text reads back the same anywhere.

#include <QtCore/QString>

QString GxFloatToStr(long double AValue);

// The whole text as a number with "." as separator; false when it is none.
bool GxTextToFloat(const QString &AText, long double &AValue);
