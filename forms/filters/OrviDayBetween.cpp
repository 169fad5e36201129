/*
 * Builds each quick range from a start day taken off the clock plus a length, so To is the day
 * after the last one in the range. Day and week ranges add days; months, quarters and years add
 * months to a start that is already the first of a month. Nothing is cached: every call reads the
 * clock again, so a range asked for after midnight can differ from one asked for before it.
 */
#include "OrviDayBetween.h"

#include "GxFormulaEnvironment.h"

#include <cmath>

namespace OrviDayBetweenP {

TOrviDateRange Days(const QDate &AFrom, int ALength)
{
    return {AFrom, AFrom.addDays(ALength)};
}

TOrviDateRange Months(const QDate &AFrom, int ALength)
{
    return {AFrom, AFrom.addMonths(ALength)};
}

QDate FirstOfMonth(int AMonthsFromThis)
{
    const QDate today = TOrviDayBetween::Today();
    // Moving to day 1 before the shift keeps addMonths from clamping a late day to a shorter
    // month. In January, -1 gives 1 December of the year before.
    return QDate(today.year(), today.month(), 1).addMonths(AMonthsFromThis);
}

QDate FirstOfQuarter(int AQuartersFromThis)
{
    const QDate today = TOrviDayBetween::Today();
    // Integer division drops the month to the start of its quarter: August gives 7 / 3 * 3 + 1 =
    // 7, December 11 / 3 * 3 + 1 = 10.
    const int firstMonth = (today.month() - 1) / 3 * 3 + 1;
    return QDate(today.year(), firstMonth, 1).addMonths(3 * AQuartersFromThis);
}

QDate FirstOfYear(int AYearsFromThis)
{
    return QDate(TOrviDayBetween::Today().year() + AYearsFromThis, 1, 1);
}

QDate Monday(int AWeeksFromThis)
{
    const QDate today = TOrviDayBetween::Today();
    // Qt numbers Monday 1 and Sunday 7, so a Sunday goes back six days. On a Wednesday, next week
    // is 1 - 3 + 7 = 5 days ahead.
    return today.addDays(1 - today.dayOfWeek() + 7 * AWeeksFromThis);
}

} // namespace OrviDayBetweenP

QDate TOrviDayBetween::Today()
{
    const double now = TGxFormulaEnvironment::Current().Now();
    // Now() counts days from 30 December 1899 with the time of day as the fraction: 45000.75 gives
    // 15 March 2023. Floor also takes a negative value down to its day, where the cast alone would
    // round towards zero.
    return QDate(1899, 12, 30).addDays(static_cast<qint64>(std::floor(now)));
}

TOrviDateRange TOrviDayBetween::GetToday()
{
    return OrviDayBetweenP::Days(Today(), 1);
}

TOrviDateRange TOrviDayBetween::GetYesterday()
{
    return OrviDayBetweenP::Days(Today().addDays(-1), 1);
}

TOrviDateRange TOrviDayBetween::GetTomorrow()
{
    return OrviDayBetweenP::Days(Today().addDays(1), 1);
}

TOrviDateRange TOrviDayBetween::GetThisWeek()
{
    return OrviDayBetweenP::Days(OrviDayBetweenP::Monday(0), 7);
}

TOrviDateRange TOrviDayBetween::GetLastWeek()
{
    return OrviDayBetweenP::Days(OrviDayBetweenP::Monday(-1), 7);
}

TOrviDateRange TOrviDayBetween::GetNextWeek()
{
    return OrviDayBetweenP::Days(OrviDayBetweenP::Monday(1), 7);
}

TOrviDateRange TOrviDayBetween::GetThisMonth()
{
    return OrviDayBetweenP::Months(OrviDayBetweenP::FirstOfMonth(0), 1);
}

TOrviDateRange TOrviDayBetween::GetLastMonth()
{
    return OrviDayBetweenP::Months(OrviDayBetweenP::FirstOfMonth(-1), 1);
}

TOrviDateRange TOrviDayBetween::GetNextMonth()
{
    return OrviDayBetweenP::Months(OrviDayBetweenP::FirstOfMonth(1), 1);
}

TOrviDateRange TOrviDayBetween::GetThisPrada()
{
    return OrviDayBetweenP::Months(OrviDayBetweenP::FirstOfQuarter(0), 3);
}

TOrviDateRange TOrviDayBetween::GetLastPrada()
{
    return OrviDayBetweenP::Months(OrviDayBetweenP::FirstOfQuarter(-1), 3);
}

TOrviDateRange TOrviDayBetween::GetNextPrada()
{
    return OrviDayBetweenP::Months(OrviDayBetweenP::FirstOfQuarter(1), 3);
}

TOrviDateRange TOrviDayBetween::GetThisYear()
{
    return OrviDayBetweenP::Months(OrviDayBetweenP::FirstOfYear(0), 12);
}

TOrviDateRange TOrviDayBetween::GetLastYear()
{
    return OrviDayBetweenP::Months(OrviDayBetweenP::FirstOfYear(-1), 12);
}

TOrviDateRange TOrviDayBetween::GetNextYear()
{
    return OrviDayBetweenP::Months(OrviDayBetweenP::FirstOfYear(1), 12);
}
