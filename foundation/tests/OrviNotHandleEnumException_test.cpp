#include "OrviException.h"

#include "QuillTest.h"

#include <gtest/gtest.h>

namespace {

enum TSampleKind { skFirst, skSecond, skUnnamed };
constexpr TOrviEnumName<TSampleKind> SampleKindNames[] = {{skFirst, u"skFirst"}, {skSecond, u"skSecond"}};

} // namespace

TEST(EOrviNotHandleEnumException, names_the_action_and_the_value)
{
    const EOrviNotHandleEnumException<TSampleKind> named(QStringLiteral("X"), skSecond, SampleKindNames);
    const EOrviNotHandleEnumException<TSampleKind> unnamed(QStringLiteral("保存"), skUnnamed, SampleKindNames);

    EXPECT_EQ(named.Message(), QStringLiteral("在X时未处理skSecond枚举变量，请联系开发人员检查"));
    EXPECT_EQ(unnamed.Message(), QStringLiteral("在保存时未处理2枚举变量，请联系开发人员检查"));
    EXPECT_THROW(named.Clone()->Raise(), EOrviNotHandleEnumException<TSampleKind>);
}
