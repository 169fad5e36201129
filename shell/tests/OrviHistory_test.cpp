#include "OrviHistory.h"

#include "QuillTest.h"

#include <gtest/gtest.h>

TEST(TOrviHistory, keeps_the_last_hundred_addresses_and_a_revisit_moves_to_the_top)
{
    TOrviHistory history;
    for (int n = 1; n <= 101; ++n)
        history.SetCurrentUrl(QString("http://h/%1").arg(n));

    ASSERT_EQ(history.Urls().size(), 100);
    EXPECT_EQ(history.Urls().back(), "http://h/2");
    history.SetCurrentUrl("HTTP://H/50");
    history.SetCurrentUrl("");

    EXPECT_EQ(history.Urls().size(), 100);
    EXPECT_EQ(history.GetCurrentUrl(), "HTTP://H/50");
    EXPECT_FALSE(history.Urls().contains("http://h/50"));
}

TEST(TOrviHistory, searches_case_sensitively_in_history_order_and_round_trips_through_a_file)
{
    TOrviHistory history;
    for (const char *url : {"http://a/x", "http://b/X", "http://c/x"})
        history.SetCurrentUrl(url);
    const QString file = quilltest::MakeTempDir("history") + "history.txt";

    QStringList found;
    history.SearchUrls("/x", found);
    history.SaveToFile(file);
    TOrviHistory loaded;
    loaded.LoadFromFile(file);

    EXPECT_EQ(found, QStringList({"http://c/x", "http://a/x"}));
    EXPECT_EQ(loaded.Urls(), history.Urls());
}
