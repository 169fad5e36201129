#pragma once
// How the series kinds store their own flags and colours.

#include "JsonNode.h"
#include "Screen.h"

#include <QtCore/QString>

namespace GxValueSeriesJson {

// "-1" or "0".
void WriteFlag(const plat::JsonPtr &AObject, const QString &AKey, bool AValue);
// Through the string-to-boolean conversion: a number text is true unless it
// is 0, "true" and "false" count in any case; any other text, the empty
// text of a missing key too, raises EConvertError.
bool ReadStrictFlag(const plat::JsonPtr &AObject, const QString &AKey);
// A JSON boolean as it is, a "-1"/"0" text by its number; missing is false.
bool ReadFlag(const plat::JsonPtr &AObject, const QString &AKey);
// "0x%0.8x".
void WriteColor(const plat::JsonPtr &AObject, const QString &AKey, plat::TColor AValue);
// A text beginning with "0x" in hexadecimal; empty or missing is clNone.
plat::TColor ReadColor(const plat::JsonPtr &AObject, const QString &AKey);

} // namespace GxValueSeriesJson
