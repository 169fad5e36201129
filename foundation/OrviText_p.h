#pragma once
// Text primitives the foundation's helpers share, with the platform's rules
// rather than Qt's: trimming removes every character up to the blank (not
// Unicode spaces), and numbers are plain decimal texts.

#include <QtCore/QString>

#include <optional>

// AText without leading and trailing characters at or below U+0020.
QString TrimBlanks(const QString &AText);

// A decimal number with an optional sign, fraction and exponent, blanks
// around it allowed; "." is the decimal separator. Nothing otherwise.
std::optional<double> TryTextToFloat(const QString &AText);
