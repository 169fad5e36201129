/*
 * Checks the text helpers on small inputs: splitting with and without quotes, comparing endings,
 * hashing, and string positions and lengths.
 */
#include "OrviTextHelpers.h"

#include "QuillTest.h"

#include <gtest/gtest.h>

TEST(OrviTextHelpers, split_quoted_keeps_delimiters_inside_quotes)
{
    // A quote closes an item only before a delimiter or the end, so "a"b" gives a"b. An unclosed
    // quote keeps the rest as one item, quote included. "a;" ends in an empty item, but empty text
    // gives none.
    const struct
    {
        QString Text;
        QStringList Items;
    } cases[] = {
        {R"(a;"b;c";d)", {"a", "b;c", "d"}},
        {"a;", {"a", ""}},
        {R"("a"b";c)", {R"(a"b)", "c"}},
        {R"(x;"open;y)", {"x", R"("open;y)"}},
        {" a ; b ", {"a", "b"}},
        {";", {"", ""}},
        {"", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        // The earlier entry shows whether the list is really cleared.
        QStringList items{"kept"};

        SplitQuoted(c.Text, u';', &items, TSplitTrim::Yes, u'"', TSplitClear::Yes);

        EXPECT_EQ(items, c.Items);
    }
    // A null list has to be accepted.
    SplitQuoted("a", u';', nullptr, TSplitTrim::No, u'"', TSplitClear::Yes);
}

TEST(OrviTextHelpers, split_without_clear_appends_and_without_quote_splits_everywhere)
{
    QStringList items{"kept"};

    // A null quote character turns quoting off, so the delimiter between the quotes splits too.
    SplitQuoted(R"("a;b")", u';', &items, TSplitTrim::No, QChar(), TSplitClear::No);

    EXPECT_EQ(items, QStringList({"kept", "\"a", "b\""}));
}

TEST(OrviTextHelpers, ends_with_text_ignores_case_and_md5_is_upper_hex_of_utf8)
{
    EXPECT_TRUE(EndsWithText("file.JSON", ".json"));
    EXPECT_TRUE(EndsWithText("x", ""));
    EXPECT_FALSE(EndsWithText("json", ".json"));
    EXPECT_EQ(MD5Hex(""), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(MD5Hex("中"), "AED1DFBC31703955E64806B799B67645");
}

TEST(OrviTextHelpers, strings_index_from_one_and_count_utf16_units)
{
    const QString text = u"中a😀"_qs;

    EXPECT_EQ(StringLow(text), 1);
    // The emoji takes two UTF-16 units, so 1 + 1 + 2 gives 4.
    EXPECT_EQ(StringLength(text), 4);
    EXPECT_EQ(StringLength(""), 0);
}
