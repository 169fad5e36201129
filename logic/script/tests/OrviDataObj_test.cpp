#include "OrviDataObj.h"

#include "ScriptEval.h"

#include <gtest/gtest.h>

using scripttest::RaisedText;

TEST(TOrviDataObj, dotted_names_build_the_tree_through_existing_items)
{
    TOrviDataObj root;

    TOrviDataObj &x = root.AddItem(QStringLiteral("a.x"), NumberValue(fvNumber, 1));
    TOrviDataObj &y = root.AddItem(QStringLiteral("a.y"), TextValue(QStringLiteral("ab")));

    EXPECT_EQ(root.GetCount(), 1);
    EXPECT_EQ(&root.Items(0).Items(0), &x);
    EXPECT_EQ(&root.AddItem(QStringLiteral("a.y")), &y);
    EXPECT_EQ(root.Items(0).VarDefine(QStringLiteral("a")), QStringLiteral("a.x=1,a.y=ab"));
    EXPECT_EQ(root.VarDefine({}), QStringLiteral("a.x=1,a.y=ab"));
}

TEST(TOrviDataObj, a_missing_item_names_its_full_path)
{
    TOrviDataObj root;
    TOrviDataObj &b = root.AddItem(QStringLiteral("a.b"));
    b.AddItem(QStringLiteral("d"));
    TGxFormulaValue value;

    EXPECT_EQ(RaisedText([&] { b.GetPropValue(QStringLiteral("c"), value); }), QStringLiteral("变量 a.b.c 未定义！"));
    EXPECT_EQ(RaisedText([&] { root.GetPropValue(QStringLiteral("x"), value); }), QStringLiteral("变量 x 未定义！"));
}

TEST(TOrviDataObj, items_read_as_objects_leaves_as_values)
{
    TOrviDataObj root;
    TOrviDataObj &a = root.AddItem(QStringLiteral("a"));
    a.SetValue(QStringLiteral("own"));
    TGxFormulaValue value;

    a.GetDefaultPropValue(value);
    EXPECT_EQ(value.VString, QStringLiteral("own"));
    a.AddItem(QStringLiteral("Child"), BooleanValue(true));
    root.GetPropValue(QStringLiteral("A"), value);
    EXPECT_EQ(value.ValueType, fvObject);
    EXPECT_EQ(value.VObject, &a);
    a.GetPropValue(QStringLiteral("child"), value);
    EXPECT_TRUE(value.VBoolean);
    a.Invoke(QStringLiteral("f"), TGxFormulaValue(), value);
    EXPECT_EQ(value.ValueType, fvError);
}

TEST(TOrviDataObj, values_render_as_text_by_kind)
{
    plat::FormatSettings::Set(plat::FormatSettings::ChineseChina());
    TOrviDataObj item;
    const std::pair<TGxFormulaValue, const char *> cases[] = {
        {TGxFormulaValue(), "Null"},          {NumberValue(fvNumber, 0.5), "0.5"},
        {BooleanValue(false), "False"},       {ErrorValue(2), "Error(2)"},
        {NumberValue(fvDate, 45413), "2024/5/1"}, {TextValue(QStringLiteral("t")), "t"},
    };
    for (const auto &[value, text] : cases) {
        SCOPED_TRACE(text);
        item.SetValue(value);
        EXPECT_EQ(item.AsString(), QString::fromUtf8(text));
    }
}
