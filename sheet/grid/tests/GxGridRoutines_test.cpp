/*
 * Checks free helper functions one by one: a least-squares fit, clamping, taking quoted or
 * separated text apart, comparing text without case, and raising errors. The extractors share a
 * calling pattern, in which the caller passes a position by reference and the helper moves it past
 * what it read, so calls can be chained over one string. No state is carried from one test to the
 * next.
 */
#include "GxGridRoutines.h"

#include "Exception.h"

#include <gtest/gtest.h>

#include <vector>

TEST(GxGridRoutines, linear_trend_fits_a_least_squares_line)
{
    long double step = 0, start = 0;

    // The points sit at x = 0, 1, 2, so the slope is 1.5 and start is 7/3 - 1.5 = 0.8333, the
    // line's value at the first point.
    const std::vector<long double> three{1, 2, 4};
    LinearTrend(three, step, start);
    EXPECT_DOUBLE_EQ(double(step), 1.5);
    EXPECT_NEAR(double(start), 0.8333333333333333, 1e-12);

    // A single value fixes no slope, so the step falls back to 1 and the value itself becomes the
    // start.
    const std::vector<long double> one{5};
    LinearTrend(one, step, start);
    EXPECT_EQ(step, 1);
    EXPECT_EQ(start, 5);
}

TEST(GxGridRoutines, clamping_tests_the_lower_bound_first)
{
    // With crossed bounds the lower one wins: 5 is below 10, so 10 is returned before 3 is looked
    // at.
    EXPECT_EQ(ClampInt(5, 10, 3), 10);
    EXPECT_EQ(ClampInt(5, 1, 3), 3);
    EXPECT_EQ(ClampInt(2, 1, 3), 2);
}

TEST(GxGridRoutines, quoted_text_is_unquoted_unless_nothing_is_quoted)
{
    struct TCase
    {
        QString Text, Result;
        qsizetype End;
    };
    // A doubled quote yields one quote, and End is the index just past the closing quote, or the
    // text's length if it is never closed. Text that does not start with a quote comes back whole
    // with the position unmoved.
    const TCase cases[] = {
        {QStringLiteral("\"a\"\"b\"c"), QStringLiteral("a\"b"), 6},
        {QStringLiteral("\"\""), QStringLiteral("\"\""), 2},
        {QStringLiteral("\""), QStringLiteral("\""), 1},
        {QStringLiteral("\"open"), QStringLiteral("open"), 5},
        {QStringLiteral("plain\""), QStringLiteral("plain\""), 0},
        {QString(), QString(), 0},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        qsizetype at = 0;

        const QString result = ExtractQuotedText(c.Text, at, u'"');

        EXPECT_EQ(result, c.Result);
        EXPECT_EQ(at, c.End);
    }
}

TEST(GxGridRoutines, same_text_ignores_only_the_case_of_a_to_z)
{
    EXPECT_TRUE(IsSameText(QStringLiteral("ABC"), QStringLiteral("abc")));
    EXPECT_TRUE(IsSameText(QStringLiteral("Ä"), QStringLiteral("Ä")));
    EXPECT_FALSE(IsSameText(QStringLiteral("Ä"), QStringLiteral("ä")));
    EXPECT_FALSE(IsSameText(QStringLiteral("AB"), QStringLiteral("ABC")));
}

TEST(GxGridRoutines, texts_are_cut_at_separators)
{
    QString text = QStringLiteral("key=value=more");
    EXPECT_EQ(CutTextBefore(text, QStringLiteral("="), TGxCutMode::Keep), QStringLiteral("key"));
    EXPECT_EQ(text, QStringLiteral("key=value=more"));
    EXPECT_EQ(CutTextBefore(text, QStringLiteral("="), TGxCutMode::Remove), QStringLiteral("key"));
    EXPECT_EQ(text, QStringLiteral("value=more"));
    // With the separator absent, the whole text is returned and Remove leaves nothing behind.
    EXPECT_EQ(CutTextBefore(text, QStringLiteral(";"), TGxCutMode::Remove), QStringLiteral("value=more"));
    EXPECT_EQ(text, QString());

    qsizetype at = 2;
    EXPECT_EQ(ExtractUntilChar(QStringLiteral("a,bc,d"), at, u','), QStringLiteral("bc"));
    EXPECT_EQ(at, 5);
    EXPECT_EQ(ExtractUntilChar(QStringLiteral("a,bc,d"), at, u','), QStringLiteral("d"));
    // The text has 6 characters. The last piece has no comma after it, yet the position still
    // steps one beyond, to 7.
    EXPECT_EQ(at, 7);
}

TEST(GxGridRoutines, misuse_raises_plain_errors)
{
    try {
        RaiseUnImplement();
    } catch (const EPlainError &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("UnImplement"));
    }
    EXPECT_THROW(RaiseGridError(QStringLiteral("x")), EPlainError);
    EXPECT_EQ(BoolToText(true), QStringLiteral("True"));
    EXPECT_EQ(MakeBoundsRect(2, 3, 10, 5).right() + 1, 12);
}
