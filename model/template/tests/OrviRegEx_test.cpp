#include "OrviRegEx.h"

#include <gtest/gtest.h>

namespace {

TEST(TOrviRegEx, matches_anywhere_in_utf8_and_counts_empty_matches_only_when_asked)
{
    struct TCase
    {
        QString Pattern;
        QString Subject;
        bool Counted;
        bool Ignored;
    };
    const TCase cases[] = {
        {QStringLiteral("^订单"), QStringLiteral("订单-1"), true, true},
        {QStringLiteral("^订单"), QStringLiteral("客户订单"), false, false},
        {QStringLiteral("单.1$"), QStringLiteral("订单-1"), true, true},
        {QStringLiteral("x*"), QStringLiteral("订单"), true, false},
        {QString(), QStringLiteral("订单"), true, false},
    };
    for (const TCase &item : cases) {
        SCOPED_TRACE(item.Pattern.toStdString() + " / " + item.Subject.toStdString());
        TOrviRegEx regex;

        ASSERT_TRUE(regex.Compile(item.Pattern));

        EXPECT_EQ(regex.IsMatch(item.Subject, TOrviRegEx::TEmptyMatch::Counts), item.Counted);
        EXPECT_EQ(regex.IsMatch(item.Subject, TOrviRegEx::TEmptyMatch::Ignored), item.Ignored);
    }
}

TEST(TOrviRegEx, a_pattern_that_does_not_compile_or_none_at_all_matches_nothing)
{
    TOrviRegEx none;
    TOrviRegEx broken;

    EXPECT_FALSE(broken.Compile(QStringLiteral("(")));

    EXPECT_FALSE(broken.IsCompiled());
    EXPECT_EQ(broken.CompileError(), QStringLiteral("missing closing parenthesis"));
    EXPECT_EQ(broken.Match(QStringLiteral("("), TOrviRegEx::TEmptyMatch::Counts), TOrviRegEx::NoMatch);
    EXPECT_EQ(none.Match(QString(), TOrviRegEx::TEmptyMatch::Counts), TOrviRegEx::NoMatch);
}

TEST(TOrviRegEx, a_backtracking_pattern_stops_at_the_match_limit)
{
    TOrviRegEx regex;
    ASSERT_TRUE(regex.Compile(QStringLiteral("(a+)+$")));

    const int result = regex.Match(QString(40, u'a') + u'b', TOrviRegEx::TEmptyMatch::Counts);

    EXPECT_LT(result, 0);
    EXPECT_NE(result, TOrviRegEx::NoMatch);
    EXPECT_EQ(TOrviRegEx::ErrorText(result), QStringLiteral("match limit exceeded"));
}

} // namespace
