#pragma once
// Number and point texts of the canvas layer (path data, points). Numbers
// always use "." as the decimal separator, whatever the locale or the
// process-wide format settings say.

#include "OrviGeom.h"

#include <QtCore/QString>

// A whole value as its integer text, anything else with three decimals:
// 2 -> "2", 2.25 -> "2.250".
QString OrviFloatToText(float AValue);
// Raises EConvertError for a malformed text.
float OrviTextToFloat(const QString &AText);
// "(" X "," Y ")".
QString OrviPointToText(TOrviPoint APoint);
// "(1.5,-2)" -> (1.5, -2); (0, 0) for anything malformed. Never raises.
TOrviPoint OrviTextToPoint(const QString &AText);
// Takes characters from the front of ASource: a character of AStops ends the
// token and stays; any other is removed and either ends the token (one of
// ADelimiters) or joins it. Token and rest are then trimmed of blanks.
void OrviNextToken(QString &ASource, const QString &ADelimiters, const QString &AStops, QString &AToken);
