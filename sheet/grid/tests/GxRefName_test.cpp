/*
 * Checks the conversions between column and row numbers and reference names such as B3 or A1:C10,
 * in both directions.
 */
#include "GxRefName.h"

#include <gtest/gtest.h>

TEST(TGxAreaRefName, writes_and_reads_reference_names)
{
    // Letters count in base 26 without a zero digit: AAA is 676 + 26 + 1 = 703, and numbers below
    // 1 give an empty name.
    const std::pair<std::int32_t, const char *> columns[] = {
        {0, ""}, {-3, ""}, {1, "A"}, {26, "Z"}, {27, "AA"}, {52, "AZ"}, {53, "BA"}, {702, "ZZ"}, {703, "AAA"},
    };
    for (const auto &[number, name] : columns)
        EXPECT_EQ(ColNumberToName(number), QString::fromLatin1(name)) << number;
    EXPECT_EQ(ColRowToRefName(2, 3), QStringLiteral("B3"));
    EXPECT_EQ(RangeRefName(1, 1, 3, 10), QStringLiteral("A1:C10"));
}

TEST(TGxAreaRefName, parses_reference_names)
{
    struct TCase
    {
        const char *Name;
        bool Ok;
        std::int32_t Col, Row;
    };
    const TCase cases[] = {
        {"b12", true, 2, 12}, {"AA1", true, 27, 1}, {"ZZZ7", true, 18278, 7}, {"AAAA1", false, 0, 0},
        {"A", false, 0, 0},   {"12", false, 0, 0},  {"A1x", false, 0, 0},     {"", false, 0, 0},
        {"é1", false, 0, 0},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        // Starting at 0 matches the 0, 0 expected from a refused name.
        std::int32_t col = 0;
        std::int32_t row = 0;

        const bool ok = RefNameToColRow(QString::fromUtf8(c.Name), col, row);

        EXPECT_EQ(ok, c.Ok);
        EXPECT_EQ(col, c.Col);
        EXPECT_EQ(row, c.Row);
    }
}
