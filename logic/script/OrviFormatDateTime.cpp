/*
 * Turns texts into day serials, and builds, splits and compares such serials. The text parsers
 * here all rest on Parse: the Try functions report its failure, the Def functions replace it with
 * the caller's default, and the plain StrTo functions take that default from the clock. Parsing,
 * encoding and splitting place a time of day on the same 1 January, so their results can be
 * compared with each other. The text comparisons parse both sides and leave the verdict to the
 * numeric SameDateValue, SameTimeValue and SameDateTimeValue.
 */
#include "OrviFormatDateTime.h"

#include "GxFormulaEnvironment.h"
#include "OrviDateTimeText.h"

#include <QtCore/QDate>

#include <cmath>
#include <optional>

namespace OrviFdt {

// A day is 1.0 and has 86,400,000 milliseconds, so this is about 1.16e-8.
constexpr double OneMillisecond = 1.0 / 86400000.0;

double Today()
{
    // Dropping the fraction leaves the day at 00:00:00.
    return std::floor(TGxFormulaEnvironment::Current().Now());
}

// 1 January of the year of the clock.
double FirstDayOfYear()
{
    return TOrviDateTimeText::EncodeDate(TOrviDateTimeText::YearOf(Today()), 1, 1);
}

// Empty when the text is neither a time nor a date-time. The time parser goes first, and what it
// rejects goes to the date-time parser under the same settings.
std::optional<double> Parse(const QString &AText)
{
    const plat::FormatSettings fs = TOrviFormatDateTime::GetFormat(AText);
    // A time alone is placed on 1 January, not on the epoch's day.
    if (const auto time = plat::TryStrToTime(AText, fs))
        return FirstDayOfYear() + *time;
    return plat::TryStrToDateTime(AText, fs);
}

// Each text is parsed with settings of its own, so "2024-05-06" and "2024/05/06" can match
// although they are written differently.
template <typename TSame>
bool SameTexts(const QString &AText1, const QString &AText2, TSame ASame)
{
    // This also makes two equal texts the same when neither can be parsed, two empty ones
    // included.
    if (AText1 == AText2)
        return true;
    const auto value1 = Parse(AText1);
    const auto value2 = Parse(AText2);
    return value1 && value2 && ASame(*value1, *value2);
}

} // namespace OrviFdt

double TOrviFormatDateTime::GetDefaultDateTime()
{
    return OrviFdt::Today();
}

double TOrviFormatDateTime::GetDefaultDate()
{
    return OrviFdt::Today();
}

// Midnight in the form that Parse gives to times, so a failed StrToTime yields 00:00:00.
double TOrviFormatDateTime::GetDefaultTime()
{
    return OrviFdt::FirstDayOfYear();
}

double TOrviFormatDateTime::GetNowTime()
{
    return OrviFdt::FirstDayOfYear() + TOrviDateTimeText::TimeOfDay(TGxFormulaEnvironment::Current().Now());
}

double TOrviFormatDateTime::GetTheDate(int AYear, int AMonth, int ADay)
{
    return TOrviDateTimeText::EncodeDate(AYear, AMonth, ADay);
}

double TOrviFormatDateTime::GetTheTime(int AHour, int AMinute, int ASecond)
{
    return OrviFdt::FirstDayOfYear() + TOrviDateTimeText::EncodeTime(AHour, AMinute, ASecond);
}

double TOrviFormatDateTime::GetTheDateTime(int AYear, int AMonth, int ADay, int AHour, int AMinute, int ASecond)
{
    return TOrviDateTimeText::EncodeDate(AYear, AMonth, ADay) + TOrviDateTimeText::EncodeTime(AHour, AMinute, ASecond);
}

double TOrviFormatDateTime::AssembleDateTime(double ATime, double ADate)
{
    return std::trunc(ADate) + TOrviDateTimeText::TimeOfDay(ATime);
}

// 45000.75 splits into 45000 and 18:00 on 1 January. Passing both parts to AssembleDateTime
// restores the moment, as that ignores the day within ATime.
void TOrviFormatDateTime::SplitDateTime(double AValue, double &ADate, double &ATime)
{
    ADate = std::trunc(AValue);
    ATime = OrviFdt::FirstDayOfYear() + TOrviDateTimeText::TimeOfDay(AValue);
}

plat::FormatSettings TOrviFormatDateTime::GetFormat(const QString &AText)
{
    return TOrviDateTimeText::FormatFor(AText);
}

// AValue keeps its former content when the text does not parse.
bool TOrviFormatDateTime::TryStrToDateTime(const QString &AText, double &AValue)
{
    const auto value = OrviFdt::Parse(AText);
    if (value)
        AValue = *value;
    return value.has_value();
}

// The parsed value comes back whole, so a time that follows the date stays in the fraction.
bool TOrviFormatDateTime::TryStrToDate(const QString &AText, double &AValue)
{
    return TryStrToDateTime(AText, AValue);
}

bool TOrviFormatDateTime::TryStrToTime(const QString &AText, double &AValue)
{
    return TryStrToDateTime(AText, AValue);
}

bool TOrviFormatDateTime::TryStrToDateTime(const QString &AText)
{
    return OrviFdt::Parse(AText).has_value();
}

bool TOrviFormatDateTime::TryStrToDate(const QString &AText)
{
    return OrviFdt::Parse(AText).has_value();
}

bool TOrviFormatDateTime::TryStrToTime(const QString &AText)
{
    return OrviFdt::Parse(AText).has_value();
}

double TOrviFormatDateTime::StrToDateTimeDef(const QString &AText, double ADefault)
{
    return OrviFdt::Parse(AText).value_or(ADefault);
}

double TOrviFormatDateTime::StrToDateDef(const QString &AText, double ADefault)
{
    return OrviFdt::Parse(AText).value_or(ADefault);
}

double TOrviFormatDateTime::StrToTimeDef(const QString &AText, double ADefault)
{
    return OrviFdt::Parse(AText).value_or(ADefault);
}

double TOrviFormatDateTime::StrToDateTime(const QString &AText)
{
    return StrToDateTimeDef(AText, GetDefaultDateTime());
}

double TOrviFormatDateTime::StrToDate(const QString &AText)
{
    return StrToDateDef(AText, GetDefaultDate());
}

double TOrviFormatDateTime::StrToTime(const QString &AText)
{
    return StrToTimeDef(AText, GetDefaultTime());
}

// ATime receives the whole moment, not just a fraction, and ADate is cut from it; the default is
// therefore split in the same way as a parsed value.
void TOrviFormatDateTime::StrToDateTimeDef(const QString &AText, double &ADate, double ADefault, double &ATime)
{
    ATime = StrToDateTimeDef(AText, ADefault);
    ADate = std::trunc(ATime);
}

void TOrviFormatDateTime::StrToDateTime(const QString &AText, double &ADate, double &ATime)
{
    StrToDateTimeDef(AText, ADate, GetDefaultDateTime(), ATime);
}


// The inner call has one argument and reaches the overload that the class brings in from its base
// with a using declaration; otherwise this overload would hide it.
QString TOrviFormatDateTime::DateTimeToStr(double ATime, double ADate)
{
    return DateTimeToStr(AssembleDateTime(ATime, ADate));
}

// Two times without a date both lie on 1 January, so "08:00:00" and "09:30:00" have the same date.
bool TOrviFormatDateTime::IsSameDate(const QString &AText1, const QString &AText2)
{
    return OrviFdt::SameTexts(AText1, AText2, SameDateValue);
}

bool TOrviFormatDateTime::IsSameTime(const QString &AText1, const QString &AText2)
{
    return OrviFdt::SameTexts(AText1, AText2, SameTimeValue);
}

bool TOrviFormatDateTime::IsSameDateTime(const QString &AText1, const QString &AText2)
{
    return OrviFdt::SameTexts(AText1, AText2, SameDateTimeValue);
}

bool TOrviFormatDateTime::SameDateValue(double A, double B)
{
    return std::trunc(A) == std::trunc(B);
}

// The fractions of serials with different whole parts round differently, so an exact comparison
// could tell equal times apart.
bool TOrviFormatDateTime::SameTimeValue(double A, double B)
{
    return std::fabs((A - std::trunc(A)) - (B - std::trunc(B))) < OrviFdt::OneMillisecond;
}

bool TOrviFormatDateTime::SameDateTimeValue(double A, double B)
{
    return std::fabs(A - B) < OrviFdt::OneMillisecond;
}
