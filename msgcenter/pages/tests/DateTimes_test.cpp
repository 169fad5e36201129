/*
 * Pins the display of times against a fixed clock, the reading of stored time texts and the
 * cutting of long counts and texts. Tests that depend on the current time hand a lambda to
 * TDateTimes::SetNow and then compare what Display returns; At turns the short literals into
 * QDateTime values.
 */
#include "DateTimes.h"

#include <QuillTest.h>

#include <gtest/gtest.h>

namespace {

QDateTime At(const char *AText)
{
    return QDateTime::fromString(QString::fromLatin1(AText), QStringLiteral("yyyy-MM-dd HH:mm"));
}

// Hands back an empty function, so a clock fixed by one test does not reach the next.
const quilltest::TRestoreBeforeEachTest restoreNow([] { TDateTimes::SetNow({}); });

} // namespace

TEST(TDateTimes, times_show_relative_to_now)
{
    // 05-14 is four days before 05-18 in the same Monday-to-Sunday week and shows its weekday;
    // 05-10 is five days before 05-15, in the week before, and shows month and day.
    const struct
    {
        const char *Now;
        const char *Time;
        QString Shown;
    } cases[] = {
        {"2024-05-15 10:00", "2024-05-15 08:30", "08:30"},
        {"2024-05-15 10:00", "2024-05-15 05:00", "05:00"},
        {"2024-05-15 10:00", "2024-05-14 23:00", QStringLiteral("昨天")},
        {"2024-05-15 10:00", "2024-05-13 10:00", QStringLiteral("前天")},
        {"2024-05-15 10:00", "2024-05-10 10:00", QStringLiteral("05月10日")},
        {"2024-05-15 10:00", "2024-05-01 10:00", QStringLiteral("05月01日")},
        {"2024-05-15 10:00", "2023-12-01 10:00", QStringLiteral("2023年")},
        {"2024-05-18 10:00", "2024-05-14 10:00", QStringLiteral("星期二")},
        {"2024-05-15 10:00", "2024-05-15 11:30", "11:30"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.Now) + " / " + c.Time);
        const QDateTime now = At(c.Now);
        // Captured by value: the clock function stays set after this iteration's now is gone.
        TDateTimes::SetNow([now] { return now; });

        EXPECT_EQ(TDateTimes::Display(At(c.Time)), c.Shown);
    }
}

TEST(TDateTimes, stored_time_texts_are_displayed_and_others_are_empty)
{
    const QDateTime now = At("2024-05-15 10:00");
    TDateTimes::SetNow([now] { return now; });

    EXPECT_EQ(TDateTimes::Display(QStringLiteral("2024-05-15 08:30:12.345")), "08:30");
    EXPECT_EQ(TDateTimes::Display(QStringLiteral("not a time")), "");
}

TEST(TStringUtils, counts_and_texts_are_cut_at_their_maximum)
{
    EXPECT_EQ(TStringUtils::IntDisplay(99), "99");
    EXPECT_EQ(TStringUtils::IntDisplay(100), "99+");
    EXPECT_EQ(TStringUtils::IntDisplay(5, 3), "3+");
    EXPECT_EQ(TStringUtils::IntDisplay(3, 3), "3");
    EXPECT_EQ(TStringUtils::StrDisplay("abcdef", 3), "abc...");
    EXPECT_EQ(TStringUtils::StrDisplay("abc", 3), "abc");
}
