#include "OrviKeyValueManager.h"

#include "OrviModelTest.h"
#include "QuillTest.h"

#include <gtest/gtest.h>

using modeltest::MessageOf;

TEST(TOrviKeyValueManager, formula_values_are_stored_by_kind)
{
    TOrviKeyValueManager params;
    bool same = true;

    params.SetValue(QStringLiteral("n"), NumberValue(fvNumber, 1.5), same);
    params.SetValue(QStringLiteral("d"), NumberValue(fvDate, 45413.75), same);
    params.SetValue(QStringLiteral("t"), NumberValue(fvDateTime, 45413 + 1.0 / 3), same);
    params.SetValue(QStringLiteral("s"), TextValue(QStringLiteral("x")), same);
    params.SetValue(QStringLiteral("b"), BooleanValue(true), same);
    params.SetValue(QStringLiteral("id"), NumberValue(fvNumber, 9007199254740993.0L), same);

    EXPECT_EQ(params.SaveToJsonStr(),
              QStringLiteral(R"([1.5,"2024-05-01","2024-05-01 08:00:00","x",true,9007199254740993])"));
    EXPECT_EQ(params.GetName(5), QStringLiteral("id"));
    EXPECT_FALSE(same);
}

TEST(TOrviKeyValueManager, null_removes_the_name_and_unchanged_values_are_kept)
{
    TOrviKeyValueManager params;
    params.SetValue(QStringLiteral("p"), 2.0);
    params.SetValue(QStringLiteral("q"), QStringLiteral("a"));
    const plat::JsonPtr stored = params.GetValueJo(0);
    bool same = false;

    params.SetValue(QStringLiteral("P"), NumberValue(fvNumber, 2), same);
    EXPECT_TRUE(same);
    EXPECT_EQ(params.GetValueJo(0), stored);

    params.SetValue(QStringLiteral("p"), NumberValue(fvNumber, 3), same);
    EXPECT_FALSE(same);
    EXPECT_EQ(params.GetFloatValue(QStringLiteral("p")), 3);

    params.SetValue(QStringLiteral("p"), TGxFormulaValue(), same);
    EXPECT_EQ(params.GetCount(), 1);
    EXPECT_EQ(params.GetName(0), QStringLiteral("q"));
    EXPECT_EQ(params.SaveToJsonStr(), QStringLiteral(R"(["a"])"));
}

TEST(TOrviKeyValueManager, kinds_other_than_plain_values_raise)
{
    TOrviKeyValueManager params;
    TGxFormulaValue object;
    object.ValueType = fvObject;
    bool same = false;

    EXPECT_EQ(MessageOf([&] { params.SetValue(QStringLiteral("p"), object, same); }),
              QStringLiteral("设置[p]值时类型出错: 现在只支持数字、文本、是否、日期、日期时间类型, 请联系设计人员检查！"));
    EXPECT_EQ(MessageOf([&] { params.GetName(0); }), QStringLiteral("KeyList is Null"));
    EXPECT_EQ(MessageOf([&] { params.GetIntValue(QStringLiteral("x"), TOrviRaise::Yes); }),
              QStringLiteral("参数[x]不存在!"));
    EXPECT_EQ(params.GetIntValue(QStringLiteral("x")), 0);
    EXPECT_EQ(params.GetCount(), 0);
}

TEST(TOrviKeyValueManager, getters_and_copies)
{
    TOrviKeyValueManager params;
    params.SetValue(QStringLiteral("a"), QStringLiteral("是"));
    params.SetValue(QStringLiteral("b"), true);
    params.SetValue(QStringLiteral("c"), 12);
    params.GetNameIndex(QStringLiteral("d"));
    params.SetValue(QStringLiteral("e"), std::int64_t(1) << 40);
    TOrviKeyValueManager copy;

    copy.Assign(params);
    params.Clear();

    EXPECT_EQ(params.GetCount(), 0);
    EXPECT_EQ(copy.GetCount(), 5);
    EXPECT_EQ(copy.GetStrValue(QStringLiteral("A")), QStringLiteral("是"));
    EXPECT_TRUE(copy.GetBoolValue(QStringLiteral("b")));
    EXPECT_EQ(copy.GetIntValue(QStringLiteral("c")), 12);
    EXPECT_EQ(copy.GetIntValue(QStringLiteral("e")), std::int64_t(1) << 40);
    EXPECT_TRUE(copy.IsEmpty(QStringLiteral("d")));
    EXPECT_EQ(copy.GetStrValue(QStringLiteral("d")), QString());
    copy.DeleteValue(QStringLiteral("b"));
    EXPECT_EQ(copy.SaveToJsonStr(), QStringLiteral(R"(["是",12,null,1099511627776])"));
}
