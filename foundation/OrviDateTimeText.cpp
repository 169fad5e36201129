#include "OrviDateTimeText.h"

#include <QtCore/QDate>

#include <algorithm>
#include <cmath>

namespace OrviDateTimeTextP {

constexpr double SecsPerDay = 86400.0;

QDate Epoch()
{
    return QDate(1899, 12, 30);
}

} // namespace OrviDateTimeTextP

double TOrviDateTimeText::EncodeDate(int AYear, int AMonth, int ADay)
{
    return double(OrviDateTimeTextP::Epoch().daysTo(QDate(AYear, AMonth, ADay)));
}

double TOrviDateTimeText::EncodeTime(int AHour, int AMinute, int ASecond)
{
    return (AHour * 3600 + AMinute * 60 + ASecond) / OrviDateTimeTextP::SecsPerDay;
}

int TOrviDateTimeText::YearOf(double AValue)
{
    return OrviDateTimeTextP::Epoch().addDays(qint64(std::floor(AValue))).year();
}

double TOrviDateTimeText::TimeOfDay(double AValue)
{
    const double fraction = std::fabs(AValue - std::trunc(AValue));
    const auto seconds = std::min<long long>(std::llround(fraction * OrviDateTimeTextP::SecsPerDay * 1000) / 1000, 86399);
    return double(seconds) / OrviDateTimeTextP::SecsPerDay;
}

plat::FormatSettings TOrviDateTimeText::FormatFor(const QString &AText)
{
    plat::FormatSettings fs = plat::FormatSettings::Current();
    if (AText.contains(u'-')) {
        fs.ShortDateFormat = QStringLiteral("yyyy-MM-dd");
        fs.DateSeparator = u'-';
    } else if (AText.contains(u'/')) {
        fs.ShortDateFormat = QStringLiteral("yyyy/MM/dd");
        fs.DateSeparator = u'/';
    }
    fs.ShortTimeFormat = QStringLiteral("HH:mm:ss");
    fs.TimeSeparator = u':';
    return fs;
}

QString TOrviDateTimeText::Format(const QString &AFormat, double AValue)
{
    return plat::FormatDateTime(AFormat, AValue, FormatFor(QStringLiteral("-")));
}
