/*
 * Keeps the process-wide clock and random source as one pair of replaceable function objects, made
 * from the system pair on first use and swapped together by Set.
 */
#include "GxFormulaEnvironment.h"

#include <QtCore/QDateTime>

#include <random>

namespace {

TGxFormulaEnvironment &Instance()
{
    static TGxFormulaEnvironment environment = TGxFormulaEnvironment::System();
    return environment;
}

double LocalNow()
{
    const QDateTime now = QDateTime::currentDateTime();
    constexpr double MillisecondsPerDay = 86400000.0;
    // Whole days since 1899-12-30 plus the elapsed fraction of today: 1900-01-01 at noon gives
    // 2.5. Both parts come from one clock reading, so midnight cannot fall between them.
    return double(QDate(1899, 12, 30).daysTo(now.date())) + now.time().msecsSinceStartOfDay() / MillisecondsPerDay;
}

long double RandomUnit()
{
    static std::mt19937_64 generator{std::random_device{}()};
    std::uniform_real_distribution<long double> distribution(0, 1);
    long double value = 0;
    do // rounding can reach the excluded bound
        value = distribution(generator);
    while (value >= 1);
    return value;
}

} // namespace

TGxFormulaEnvironment TGxFormulaEnvironment::System()
{
    return {LocalNow, RandomUnit};
}

const TGxFormulaEnvironment &TGxFormulaEnvironment::Current()
{
    return Instance();
}

void TGxFormulaEnvironment::Set(TGxFormulaEnvironment AEnvironment)
{
    Instance() = std::move(AEnvironment);
}
