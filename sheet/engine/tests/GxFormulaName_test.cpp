#include "GxFormulaName.h"

#include <gtest/gtest.h>

TEST(TGxFormulaName, deleting_keeps_the_others_found_at_their_positions)
{
    TGxFormulaNameList names;
    names.Add(QStringLiteral("one"), 1, true);
    TGxFormulaName *two = &names.Add(QStringLiteral("two"), 2, true);
    names.Add(QStringLiteral("three"), 3, true);

    names.Delete(0);
    const std::int32_t afterDelete[] = {names.IndexOf(QStringLiteral("ONE")), names.IndexOf(QStringLiteral("two")),
                                        names.IndexOf(QStringLiteral("Three"))};
    names.Remove(two);

    EXPECT_EQ(afterDelete[0], -1);
    EXPECT_EQ(afterDelete[1], 0);
    EXPECT_EQ(afterDelete[2], 1);
    EXPECT_EQ(names.IndexOf(QStringLiteral("THREE")), 0);
    EXPECT_EQ(names.GetItem(0)->ID(), 3);
    EXPECT_EQ(names.Count(), 1);
}

TEST(TGxFormulaName, adding_an_existing_name_keeps_its_value)
{
    TGxFormulaNameList names;
    names.SetNumberValue(QStringLiteral("rate"), 0.5L);

    TGxFormulaName &again = names.Add(QStringLiteral("RATE"), 9, false);

    EXPECT_EQ(names.Count(), 1);
    EXPECT_EQ(again.Name(), QStringLiteral("RATE"));
    EXPECT_EQ(again.Value().ValueType, fvNumber);
    EXPECT_EQ(again.Value().VNumber, 0.5L);
    EXPECT_EQ(again.ID(), 9);
    EXPECT_FALSE(again.IsConst());
}

TEST(TGxFormulaName, an_empty_text_value_is_null)
{
    TGxFormulaNameList names;

    names.SetStringValue(QStringLiteral("a"), QStringLiteral("x"));
    names.SetStringValue(QStringLiteral("b"), QString());

    EXPECT_EQ(names.GetItem(0)->Value().ValueType, fvString);
    EXPECT_EQ(names.GetItem(1)->Value().ValueType, fvNull);
    EXPECT_EQ(names.GetItem(1)->ID(), -1);
}
