#pragma once
// Day serials as the client's date functions read them: whole days counted
// from 1899-12-30 (toward zero), the time of day as the fraction (of the
// absolute value before that day), to the millisecond.

#include <QtCore/QDate>

#include <cstdint>

namespace OrviDateSerial {

constexpr std::int32_t MSecsPerDay = 86400000;
// 23:59:59.999 as a fraction of a day.
constexpr double EndOfDayTime = (MSecsPerDay - 1) / double(MSecsPerDay);

// An invalid date for serials beyond the years 1 to 9999.
QDate DateOf(double ASerial);
// DateOf, raising EConvertError where there is no date.
QDate DecodeDate(double ASerial);
double SerialOf(const QDate &ADate);
// The milliseconds since midnight, 0 to 86399999.
std::int32_t MilliSecondOfTheDay(double ASerial);
// Monday 1 to Sunday 7.
int DayOfTheWeek(double ASerial);

// Raise EConvertError for a date or time that does not exist.
double EncodeDate(int AYear, int AMonth, int ADay);
double EncodeTime(int AHour, int AMinute, int ASecond, int AMilliSecond);
double EncodeDateTime(int AYear, int AMonth, int ADay, int AHour, int AMinute, int ASecond, int AMilliSecond);
// Day ADayOfWeek (Monday 1) of the ISO week AWeek of AYear.
double EncodeDateWeek(int AYear, int AWeek, int ADayOfWeek);
// Day ADayOfYear (1 January is 1) of AYear.
double EncodeDateDay(int AYear, int ADayOfYear);

// The serial moved by AMonths, the day held within the target month.
double IncMonth(double ASerial, int AMonths);

} // namespace OrviDateSerial
