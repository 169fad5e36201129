/*
 * Checks the conversions between the controls' values and their stored forms: enum words, sets,
 * size and distance texts, paper settings, and loosely typed property values. Most of the cases
 * pin down what malformed input turns into, since each function has its own answer: the caller's
 * default, 0, a saturated number or no value at all. The round trips show that what is written can
 * be read again.
 */
#include "OrviControlTypes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// The words are stored text and can differ from the C++ names, as srsHidden is "ssHidden" and ecH
// is "ecHigh", so renaming an enumerator must not change its word. Case counts, and empty text
// gives the default.
TEST(OrviControlTypes, words_convert_exactly_and_unknown_words_give_the_default)
{
    EXPECT_EQ(OrviWordToEnum(QStringLiteral("ssHidden"), srsAuto), srsHidden);
    EXPECT_EQ(OrviEnumToWord(srsHidden), QStringLiteral("ssHidden"));
    EXPECT_EQ(OrviWordToEnum(QStringLiteral("sshidden"), srsVisible), srsVisible);
    EXPECT_EQ(OrviWordToEnum(QString(), alsLeft), alsLeft);
    EXPECT_EQ(OrviEnumToWord(alsBottom), QStringLiteral("alsBottom"));
    EXPECT_EQ(OrviEnumToWord(ecH), QStringLiteral("ecHigh"));
    EXPECT_EQ(OrviWordToEnum(QStringLiteral("ovDashDashDotDot"), ovDashSolid), ovDashDashDotDot);
}

TEST(OrviControlTypes, sets_are_arrays_of_words_in_member_order)
{
    // The set is a bit mask and forgets the order it was built in, so the left side is written
    // first here. On reading, unknown words and items that are not text are skipped.
    const TOrviAnchors set = OrviAnchor(aaBottom) | OrviAnchor(aaLeft);

    const plat::JsonPtr json = OrviSetToJson<TOrviAlignAnchor>(set);

    EXPECT_EQ(json->AsJson(), QStringLiteral(R"(["aaLeft","aaBottom"])"));
    EXPECT_EQ(OrviJsonToSet<TOrviAlignAnchor>(json, 0), set);
    EXPECT_EQ(OrviJsonToSet<TOrviAlignAnchor>(plat::TJsonNode::Parse(R"(["aaTop","x",3])"), 0), OrviAnchor(aaTop));
    // No JSON at all gives the default, but an empty array is a real, empty set.
    EXPECT_EQ(OrviJsonToSet<TOrviAlignAnchor>({}, OrviDefaultAnchors), OrviDefaultAnchors);
    EXPECT_EQ(OrviJsonToSet<TOrviAlignAnchor>(plat::TJsonNode::Parse("[]"), OrviDefaultAnchors), 0u);
}

TEST(OrviControlTypes, size_texts)
{
    struct TCase
    {
        const char *Text;
        bool Auto;
        float Size;
        float Fraction;
    };
    // Size and Fraction exclude each other. A percentage above 100 is kept, a negative one becomes
    // 0, and "nan" must not get through, as it would spoil each later calculation.
    const TCase cases[] = {
        {"", true, 0, 0},        {"auto", true, 0, 0},     {"120", false, 120, 0}, {"12.5", false, 12.5f, 0},
        {"50%", false, 0, 0.5f}, {"150%", false, 0, 1.5f}, {"-5%", false, 0, 0},   {"x%", false, 0, 0},
        {"abc", false, 0, 0},    {"nan", false, 0, 0},     {"nan%", false, 0, 0},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Text);
        const TOrviSizeText size = OrviTextToSize(QString::fromLatin1(c.Text));
        EXPECT_EQ(size.Auto, c.Auto);
        EXPECT_EQ(size.Size, c.Size);
        EXPECT_EQ(size.Fraction, c.Fraction);
    }
    EXPECT_EQ(OrviSizeToText(120, 0), QStringLiteral("120"));
    EXPECT_EQ(OrviSizeToText(12.5f, 0), QStringLiteral("12.5"));
    // A fraction other than 0 takes precedence over the size in pixels.
    EXPECT_EQ(OrviSizeToText(200, 0.5f), QStringLiteral("50%"));
    EXPECT_EQ(OrviSizeToText(0, 0.3f), QStringLiteral("30%"));
}

TEST(OrviControlTypes, distance_texts)
{
    struct TCase
    {
        const char *Text;
        float Distance;
        float Fraction;
        bool Percent;
    };
    // Unlike a size, a distance may not exceed 100%: "120%" falls to 0 but still counts as a
    // percentage. Unreadable text is a distance of 0, whereas empty text and "auto" below mean no
    // distance.
    const TCase cases[] = {
        {"10", 10, 0, false}, {"abc", 0, 0, false}, {"30%", 0, 0.3f, true},
        {"100%", 0, 1, true}, {"120%", 0, 0, true}, {"x%", 0, 0, true},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Text);
        const std::optional<TOrviDistanceText> d = OrviTextToDistance(QString::fromLatin1(c.Text));
        ASSERT_TRUE(d);
        EXPECT_EQ(d->Distance, c.Distance);
        EXPECT_EQ(d->Fraction, c.Fraction);
        EXPECT_EQ(d->Percent, c.Percent);
    }
    EXPECT_FALSE(OrviTextToDistance(QString()));
    EXPECT_FALSE(OrviTextToDistance(QStringLiteral("auto")));
}

// Positions round halves to the even neighbour, sizes round 2.5 up to 3. Converting a double
// outside int's range is undefined in C++, so the limits and NaN need handling before the cast.
TEST(OrviControlTypes, rounding_saturates_and_gives_0_for_nan)
{
    constexpr double inf = std::numeric_limits<double>::infinity();

    EXPECT_EQ(OrviRoundPos(2.5), 2);
    EXPECT_EQ(OrviRoundPos(3.5), 4);
    EXPECT_EQ(OrviRoundPos(-2.5), -2);
    EXPECT_EQ(OrviRoundSize(2.5), 3);
    EXPECT_EQ(OrviRoundSize(2.4), 2);
    for (const double value : {1e40, inf})
        EXPECT_EQ(OrviRoundSize(value), std::numeric_limits<int>::max());
    EXPECT_EQ(OrviRoundPos(-1e40), std::numeric_limits<int>::min());
    EXPECT_EQ(OrviRoundPos(std::nan("")), 0);
    EXPECT_EQ(OrviRoundSize(std::nan("")), 0);
}

// Each absent key keeps its own default, so a page size given without margins still gets 250 on
// each side. Oversized numbers saturate.
TEST(OrviControlTypes, paper_json_defaults)
{
    const TGxPrintPaper none = OrviJsonToPaper({});
    EXPECT_EQ(none.MarginLeft, 250);
    EXPECT_EQ(none.MarginBottom, 250);
    EXPECT_EQ(none.PageWidth, 2100);
    EXPECT_EQ(none.PageHeight, 2970);
    EXPECT_FALSE(none.Landscape);

    const TGxPrintPaper noMargin = OrviJsonToPaper(plat::TJsonNode::Parse(R"({"w":1000,"h":500,"landscape":true})"));
    EXPECT_EQ(noMargin.PageWidth, 1000);
    EXPECT_EQ(noMargin.PageHeight, 500);
    EXPECT_TRUE(noMargin.Landscape);
    EXPECT_EQ(noMargin.MarginTop, 250);
    EXPECT_EQ(noMargin.MarginRight, 250);

    TGxPrintPaper paper;
    paper.MarginLeft = 100;
    paper.PageHeight = 1485;
    const TGxPrintPaper again = OrviJsonToPaper(OrviPaperToJson(paper));
    EXPECT_EQ(again.MarginLeft, 100);
    EXPECT_EQ(again.PageHeight, 1485);
    EXPECT_EQ(OrviJsonToPaper(plat::TJsonNode::Parse(R"({"w":1e12})")).PageWidth, std::numeric_limits<int>::max());
}

// Text that is not a number or a truth word gives the default, as a null value does, and any
// number other than 0 is true. 1e300 also gives the default here instead of saturating. For an
// enum the second argument bounds the range: 9 and -1 fall outside it, 5 inside.
TEST(OrviControlTypes, named_property_values_fall_back_to_the_default)
{
    EXPECT_TRUE(OrviVarToBool(QStringLiteral("TRUE"), false));
    EXPECT_FALSE(OrviVarToBool(QStringLiteral("false"), true));
    EXPECT_TRUE(OrviVarToBool(QStringLiteral("2"), false));
    EXPECT_FALSE(OrviVarToBool(QStringLiteral("0"), true));
    EXPECT_TRUE(OrviVarToBool(QStringLiteral("abc"), true));
    EXPECT_FALSE(OrviVarToBool(QStringLiteral("abc"), false));
    EXPECT_TRUE(OrviVarToBool(TOrviVariant(), true));
    EXPECT_TRUE(OrviVarToBool(1.5, false));

    EXPECT_EQ(OrviVarToInt(QStringLiteral("12"), 0), 12);
    EXPECT_EQ(OrviVarToInt(QStringLiteral("x"), 7), 7);
    EXPECT_EQ(OrviVarToInt(1e300, 7), 7);
    EXPECT_EQ(OrviVarToEnum(9, 7, 3), 3);
    EXPECT_EQ(OrviVarToEnum(-1, 7, 3), 3);
    EXPECT_EQ(OrviVarToEnum(5, 7, 3), 5);
    EXPECT_EQ(OrviVarToFloat(TOrviVariant(), 1.5), 1.5);
    EXPECT_EQ(OrviVarToStr(TOrviVariant(), QStringLiteral("d")), QStringLiteral("d"));
}
