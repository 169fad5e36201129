/*
 * Checks that each GB2312 Chinese character becomes the first letter of its reading, in the
 * requested case, while other characters pass through unchanged.
 */
#include "OrviPinyinInitials.h"

#include <gtest/gtest.h>

TEST(GetPinyinInitials, level_one_characters_follow_the_reading_order_in_either_case)
{
    EXPECT_EQ(GetPinyinInitials(QStringLiteral("销售订单"), pcLower), QStringLiteral("xsdd"));
    EXPECT_EQ(GetPinyinInitials(QStringLiteral("销售订单"), pcUpper), QStringLiteral("XSDD"));
    // 啊 (0xB0A1) and 座 (0xD7F9) are the first and last level-one characters of GB2312, so both
    // ends of the sorted range are covered.
    EXPECT_EQ(GetPinyinInitials(QStringLiteral("啊"), pcUpper), QStringLiteral("A"));
    EXPECT_EQ(GetPinyinInitials(QStringLiteral("座"), pcUpper), QStringLiteral("Z"));
}

TEST(GetPinyinInitials, other_characters_stay_between_the_letters)
{
    EXPECT_EQ(GetPinyinInitials(QStringLiteral("A销1"), pcLower), QStringLiteral("Ax1"));
    EXPECT_EQ(GetPinyinInitials(QStringLiteral("a-b 订，"), pcUpper), QStringLiteral("a-b D，"));
}

TEST(GetPinyinInitials, can_is_read_as_shen)
{
    // 参 stands between 餐 and 蚕 in the reading order, so its position alone would give C. Its S is
    // an exception, and its neighbour 蚕 shows that the exception does not spread.
    EXPECT_EQ(GetPinyinInitials(QStringLiteral("参"), pcUpper), QStringLiteral("S"));
    EXPECT_EQ(GetPinyinInitials(QStringLiteral("蚕"), pcUpper), QStringLiteral("C"));
}

TEST(GetPinyinInitials, level_two_characters_come_from_the_table)
{
    // The first ten characters of lead byte 0xD8.
    EXPECT_EQ(GetPinyinInitials(QStringLiteral("亍丌兀丐廿卅丕亘丞鬲"), pcUpper),
              QStringLiteral("CJWGNSPGCG"));
    // The last character of GB2312, 0xF7FE.
    EXPECT_EQ(GetPinyinInitials(QStringLiteral("齄"), pcLower), QStringLiteral("z"));
}

TEST(GetPinyinInitials, characters_outside_gb2312_stay_as_they_are)
{
    // GBK only (0x8140), traditional (GBK 0xE846, a trail byte below 0xA1), and beyond the range.
    EXPECT_EQ(GetPinyinInitials(QStringLiteral("丂"), pcUpper), QStringLiteral("丂"));
    EXPECT_EQ(GetPinyinInitials(QStringLiteral("鐵"), pcUpper), QStringLiteral("鐵"));
    // 𠀀 takes two UTF-16 units in a QString, and both must come through.
    EXPECT_EQ(GetPinyinInitials(QStringLiteral("龦〇𠀀"), pcUpper), QStringLiteral("龦〇𠀀"));
}
