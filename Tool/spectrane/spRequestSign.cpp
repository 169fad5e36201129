#include "spRequestSign.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDateTime>

#include <cmath>

namespace {

constexpr double kUnixEpochDay = 25569.0; // 1970-01-01 as a day serial
constexpr double kMsPerDay = 86400000.0;
constexpr double kSignZoneHours = 8.0;

} // namespace

std::int32_t GetTimeZoneBias()
{
    // The offset in force now already includes daylight time when it applies.
    return -QDateTime::currentDateTime().offsetFromUtc() / 60;
}

double GetSignTime()
{
    const QDateTime now = QDateTime::currentDateTime();
    const double local = kUnixEpochDay + (now.toMSecsSinceEpoch() + now.offsetFromUtc() * 1000LL) / kMsPerDay;
    return local + GetTimeZoneBias() / 1440.0 + kSignZoneHours / 24.0;
}

std::int64_t DateTimeToEpochMs(double ADateTime)
{
    return std::llround((ADateTime - kUnixEpochDay) * kMsPerDay);
}

QString EpochMsText(double ADateTime)
{
    return QString::number(DateTimeToEpochMs(ADateTime));
}

QString MD5HexUTF8(const QString &AText)
{
    return QString::fromLatin1(QCryptographicHash::hash(AText.toUtf8(), QCryptographicHash::Md5).toHex().toUpper());
}

QString SignWithKey(const QString &AAppKey, const QString &ATimeStamp)
{
    return MD5HexUTF8(ATimeStamp + AAppKey);
}

QString BuildRequestSign(const QString &AAppKey)
{
    const QString stamp = EpochMsText(GetSignTime());
    return SignWithKey(AAppKey, stamp) + u',' + stamp;
}
