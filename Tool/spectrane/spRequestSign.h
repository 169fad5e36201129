#pragma once
// The signature that open-API requests carry in their request-sign header:
// "<MD5 hex>,<time stamp>", the time stamp being the Unix time in
// milliseconds plus eight hours (the wall clock of UTC+8) and the digest
// taken over the time stamp followed by the application's key. Callers pass
// the key from their configuration; it is never stored or logged here.

#include <QtCore/QString>

#include <cstdint>

// Minutes to add to local time to reach UTC.
std::int32_t GetTimeZoneBias();
// Now, as the wall-clock time of the UTC+8 zone (a day serial).
double GetSignTime();
// Whole milliseconds since 1970-01-01, reading the date-time as UTC.
std::int64_t DateTimeToEpochMs(double ADateTime);
QString EpochMsText(double ADateTime);
QString SignWithKey(const QString &AAppKey, const QString &ATimeStamp);
// 32 upper-case hexadecimal digits of the MD5 of the text's UTF-8 bytes.
QString MD5HexUTF8(const QString &AText);
QString BuildRequestSign(const QString &AAppKey);
