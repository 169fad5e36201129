/*
 * Checks the folder page's history as a list of captions and addresses with a current position.
 * AddItem appends after that position and drops what followed it, LocateTo moves the position and
 * hands out the address, and GetHistory lists the captions on one side of it.
 */
#include "OrviFolderHistory.h"

#include <gtest/gtest.h>

namespace OrviFolderHistory_test {

QStringList HistoryOf(const TOrviFolderHistory &AHistory, bool IsForward)
{
    QStringList history;
    AHistory.GetHistory(IsForward, history);
    return history;
}

} // namespace OrviFolderHistory_test

using OrviFolderHistory_test::HistoryOf;

TEST(TOrviFolderHistory, starts_without_entries_or_moves)
{
    const TOrviFolderHistory history;

    EXPECT_EQ(history.CurIndex(), -1);
    EXPECT_FALSE(history.CanBack());
    EXPECT_FALSE(history.CanForward());
    EXPECT_TRUE(HistoryOf(history, false).isEmpty());
    EXPECT_TRUE(HistoryOf(history, true).isEmpty());
}

TEST(TOrviFolderHistory, going_back_keeps_the_later_entries_until_another_folder_opens)
{
    TOrviFolderHistory history;
    for (const char *folder : {"A", "B", "C"})
        history.AddItem(QString::fromLatin1(folder), QStringLiteral("/f#") + QString::fromLatin1(folder));
    QString href;

    // From C at index 2 this moves to B at index 1, and C stays reachable forward.
    ASSERT_TRUE(history.LocateTo(history.CurIndex() - 1, href));

    EXPECT_EQ(href, "/f#B");
    EXPECT_TRUE(history.CanBack());
    EXPECT_TRUE(history.CanForward());
    EXPECT_EQ(HistoryOf(history, true), QStringList{"C"});
    EXPECT_EQ(HistoryOf(history, false), QStringList{"A"});
    history.AddItem("D", "/f#D");
    // D replaces C, so the list is A, B, D. The way back is listed nearest first.
    EXPECT_EQ(history.Count(), 3);
    EXPECT_EQ(HistoryOf(history, false), (QStringList{"B", "A"}));
    EXPECT_FALSE(history.CanForward());
}

TEST(TOrviFolderHistory, locating_outside_the_list_answers_false_and_stays)
{
    TOrviFolderHistory history;
    history.AddItem("A", "/f#A");
    QString href = "kept";

    // With one entry at index 0, these are the nearest indexes outside the list on either side. A
    // failed move empties the address but keeps the position.
    for (const int index : {-1, 1}) {
        SCOPED_TRACE(index);

        EXPECT_FALSE(history.LocateTo(index, href));

        EXPECT_TRUE(href.isEmpty());
        EXPECT_EQ(history.CurIndex(), 0);
    }
}
