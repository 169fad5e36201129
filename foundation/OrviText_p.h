#pragma once
// Text primitives the foundation's helpers share, with the platform's rules
// rather than Qt's: trimming removes every character up to the blank (not
// Unicode spaces), and numbers are plain decimal texts.

#include "OrviTextUtils.h"

#include <QtCore/QString>

#include <optional>

// A decimal number with an optional sign, fraction and exponent, blanks
// around it allowed; "." is the decimal separator. Nothing otherwise.
std::optional<double> TryTextToFloat(const QString &AText);
