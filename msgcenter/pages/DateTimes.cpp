#include "DateTimes.h"

#include <QtCore/QStringList>

#include <cstdlib>

namespace {

TDateTimes::TNowFunc &NowFunc()
{
    static TDateTimes::TNowFunc now;
    return now;
}

QString WeekdayName(int ADay)
{
    static const QStringList names{QStringLiteral("星期一"), QStringLiteral("星期二"), QStringLiteral("星期三"),
                                   QStringLiteral("星期四"), QStringLiteral("星期五"), QStringLiteral("星期六"),
                                   QStringLiteral("星期日")};
    return names.value(ADay - 1);
}

QString MonthDay(const QDateTime &ATime)
{
    return ATime.toString(QStringLiteral("MM月dd日"));
}

// Three days back or more, whole days apart.
QString DaysDisplay(const QDateTime &ATime, const QDateTime &ANow, qint64 ADays)
{
    if (ADays == 1)
        return QStringLiteral("昨天");
    if (ADays == 2)
        return QStringLiteral("前天");
    if (ADays <= 6)
        return ATime.date().dayOfWeek() > ANow.date().dayOfWeek() ? MonthDay(ATime)
                                                                  : WeekdayName(ATime.date().dayOfWeek());
    if (ATime.date().year() == ANow.date().year())
        return MonthDay(ATime);
    return QString::number(ATime.date().year()) + QStringLiteral("年");
}

} // namespace

QString TDateTimes::Display(const QDateTime &ATime)
{
    const QDateTime now = Now();
    const qint64 hours = std::llabs(now.msecsTo(ATime)) / 3600000;
    const QString clock = ATime.toString(QStringLiteral("HH:mm"));
    if (hours < 2)
        return clock;
    if (hours < 24)
        return ATime.date().day() == now.date().day() ? clock : QStringLiteral("昨天");
    return DaysDisplay(ATime, now, std::llabs(ATime.date().daysTo(now.date())));
}

QString TDateTimes::Display(const QString &ATime)
{
    const QDateTime time = QDateTime::fromString(ATime.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return time.isValid() ? Display(time) : QString();
}

void TDateTimes::SetNow(TNowFunc ANow)
{
    NowFunc() = std::move(ANow);
}

QDateTime TDateTimes::Now()
{
    return NowFunc() ? NowFunc()() : QDateTime::currentDateTime();
}

QString TStringUtils::IntDisplay(qint64 ACount)
{
    return IntDisplay(ACount, 99);
}

QString TStringUtils::IntDisplay(qint64 ACount, qint64 AMax)
{
    return ACount > AMax ? QString::number(AMax) + QLatin1Char('+') : QString::number(ACount);
}

QString TStringUtils::StrDisplay(const QString &AText, int AMax)
{
    return AText.size() > AMax ? AText.left(AMax) + QStringLiteral("...") : AText;
}
