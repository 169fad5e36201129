#include "OrviDelimitedText.h"

#include "QuillTest.h"

#include <gtest/gtest.h>

namespace {

QStringList Split(const QString &AText, TOrviTrim ATrim = TOrviTrim::Keep, QChar AQuote = u'"')
{
    QStringList items{"stale"};
    SplitDelimitedText(AText, u',', &items, ATrim, AQuote);
    return items;
}

} // namespace

TEST(OrviDelimitedText, split_honours_quotes_and_trailing_delimiters)
{
    const struct {
        QString Text;
        QStringList Expected;
    } cases[] = {
        {"a,b", {"a", "b"}},
        {R"("a,b",c)", {"a,b", "c"}},
        {R"("say ""hi""",x)", {R"(say "hi")", "x"}},
        {"a,", {"a", ""}},
        {R"("a",)", {"a", ""}},
        {",", {"", ""}},
        {R"(x,"open,rest)", {"x", R"("open,rest)"}},
        {R"("a"b",c)", {R"(a"b)", "c"}},
        {"", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        EXPECT_EQ(Split(c.Text), c.Expected);
    }
}

TEST(OrviDelimitedText, split_trims_blanks_and_can_append)
{
    QStringList items{"kept"};

    SplitDelimitedText(" a , b\t", u',', &items, TOrviTrim::Trim, QChar(), TOrviClear::Keep);

    EXPECT_EQ(items, QStringList({"kept", "a", "b"}));
    SplitDelimitedText("a,b", u',', nullptr);
}

TEST(OrviDelimitedText, join_quotes_only_items_holding_the_delimiter)
{
    EXPECT_EQ(JoinDelimitedText({"a", "b,c", R"(d")"}, u',', u'"'), R"(a,"b,c",d")");
    EXPECT_EQ(JoinDelimitedText({"a", "b,c"}, u','), "a,b,c");
    EXPECT_EQ(JoinDelimitedText({}, u','), QString());
    EXPECT_EQ(ReplaceDelimiter(R"( a ,"b;c", d)", u',', u';', u'"'), R"(a;"b;c";d)");
    EXPECT_EQ(ReplaceDelimiter(" a , b", u',', u','), " a , b");
}

TEST(OrviDelimitedText, delimited_value_is_found_by_name_in_any_case)
{
    const QString text = R"(Width=10; height= "2";name=x=y)";

    EXPECT_EQ(GetDelimitedValue(text, "WIDTH", u';'), "10");
    EXPECT_EQ(GetDelimitedValue(text, "Height", u';', TOrviTrim::Trim, u'"'), "2");
    EXPECT_EQ(GetDelimitedValue(text, "name", u';'), "x=y");
    EXPECT_EQ(GetDelimitedValue(text, "depth", u';'), QString());
    EXPECT_EQ(GetDelimitedValue(QString(), "a", u';'), QString());
}

TEST(OrviDelimitedText, fetch_token_takes_the_part_before_the_separator)
{
    const struct {
        QString Text;
        TOrviFetch Remove;
        QString Token, Rest;
    } cases[] = {
        {"a::b::c", TOrviFetch::Remove, "a", "b::c"},
        {"a::b", TOrviFetch::Keep, "a", "a::b"},
        {"plain", TOrviFetch::Remove, "plain", ""},
        {"plain", TOrviFetch::Keep, "plain", "plain"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        QString text = c.Text;
        EXPECT_EQ(FetchToken(text, "::", c.Remove), c.Token);
        EXPECT_EQ(text, c.Rest);
    }
}

TEST(OrviDelimitedText, names_split_at_the_first_dot)
{
    QString owner, member;

    SplitOwnerName("t.f.g", owner, member);
    EXPECT_EQ(owner, "t");
    EXPECT_EQ(member, "f.g");
    SplitOwnerName("t", owner, member);
    EXPECT_EQ(owner, "t");
    EXPECT_EQ(member, "");
    SplitMemberName("f", owner, member);
    EXPECT_EQ(owner, "");
    EXPECT_EQ(member, "f");
    EXPECT_EQ(JoinQualifiedName("t", "f"), "t.f");
    EXPECT_EQ(DoubleQuoted("x"), R"("x")");
    EXPECT_EQ(RemoveLineBreaks("a b\r\nc\n"), "a bc");
    EXPECT_EQ(RemoveLineBreaks("a b\r\nc\n", TOrviBlanks::Remove), "abc");
}
