#pragma once
// Message times shown relative to now, and counts and texts cut to a
// maximum, as the conversation list, the time separators and the popup show
// them.

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <functional>

class TDateTimes
{
public:
    TDateTimes() = delete;

    // "hh:mm" within two hours or later on the same day, "昨天", "前天", the
    // weekday within the week, "MM月DD日" within the year, else "YYYY年".
    static QString Display(const QDateTime &ATime);
    // A stored time text "YYYY-MM-DD hh:nn:ss.zzz" as displayed; empty when it is no time.
    static QString Display(const QString &ATime);

    // The current local time; replaceable for tests (an empty function restores the clock).
    using TNowFunc = std::function<QDateTime()>;
    static void SetNow(TNowFunc ANow);
    static QDateTime Now();
};

class TStringUtils
{
public:
    TStringUtils() = delete;

    // The count below 100, else "99+".
    static QString IntDisplay(qint64 ACount);
    // AMax followed by "+" when the count exceeds it, else the count.
    static QString IntDisplay(qint64 ACount, qint64 AMax);
    // The first AMax characters followed by "..." when the text is longer.
    static QString StrDisplay(const QString &AText, int AMax);
};
