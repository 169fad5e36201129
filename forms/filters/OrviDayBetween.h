#pragma once
// The quick date ranges of the filter menus and the custom filter dialog.
// Each range is half open: a value lies in it when From <= value < To.
// "Today" is the date of the formula environment's clock, so tests pin it.
// Weeks run Monday to Sunday: a Sunday lies in its own week.

#include <QtCore/QDate>

struct TOrviDateRange
{
    QDate From;
    QDate To;
    bool operator==(const TOrviDateRange &) const = default;
};

class TOrviDayBetween
{
public:
    static QDate Today();

    static TOrviDateRange GetToday();
    static TOrviDateRange GetYesterday();
    static TOrviDateRange GetTomorrow();
    static TOrviDateRange GetThisWeek();
    static TOrviDateRange GetLastWeek();
    static TOrviDateRange GetNextWeek();
    static TOrviDateRange GetThisMonth();
    static TOrviDateRange GetLastMonth();
    static TOrviDateRange GetNextMonth();
    // Quarters start in January, April, July and October.
    static TOrviDateRange GetThisPrada();
    static TOrviDateRange GetLastPrada();
    static TOrviDateRange GetNextPrada();
    static TOrviDateRange GetThisYear();
    static TOrviDateRange GetLastYear();
    static TOrviDateRange GetNextYear();
};
