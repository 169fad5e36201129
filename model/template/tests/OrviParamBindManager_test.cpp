/*
 * Checks parameter bindings in their text and JSON forms, and parameter values as a query string.
 * Bindings are an ordered list that may hold a name twice; the text form merges such entries,
 * while JSON writes them one by one. Parameter values are set by name, and setting one also
 * reports through a flag whether the value was unchanged.
 */
#include "OrviParamBindManager.h"

#include "../../bizdata/tests/OrviModelTest.h"
#include "OrviParamValueList.h"
#include "QuillTest.h"

#include <gtest/gtest.h>

using modeltest::Json;
using modeltest::MessageOf;

TEST(TOrviParamBindManager, text_form_keeps_the_first_position_and_the_last_value)
{
    TOrviParamBindManager binds;
    // Names merge without regard to case when the text is built: A overwrites the value of a but
    // keeps its place and spelling, which gives a=3. B has an empty value and leaves no line.
    binds.AddParamBind(QStringLiteral("a"), QStringLiteral("1"), false);
    binds.AddParamBind(QStringLiteral("B"), QString(), false);
    binds.AddParamBind(QStringLiteral("A"), QStringLiteral("3"), true);

    EXPECT_EQ(binds.ToExpression(), QStringLiteral("a=3\r\n"));

    // A line is split at its first equals sign, so x receives 1=2. Reading replaces the earlier
    // bindings and keeps y with an empty value, and FindParam does respect case.
    binds.ReadExpression(QStringLiteral("x=1=2\r\ny=\r\n"));
    ASSERT_EQ(binds.Count(), 2);
    EXPECT_EQ(binds.First()->Param, QStringLiteral("x"));
    EXPECT_EQ(binds.First()->Value, QStringLiteral("1=2"));
    EXPECT_EQ(binds.FindParam(QStringLiteral("y"))->Value, QString());
    EXPECT_EQ(binds.FindParam(QStringLiteral("Y")), nullptr);
}

TEST(TOrviParamBindManager, older_keys_are_read_and_the_current_ones_written)
{
    TOrviParamBindManager binds;

    // The older paramName and defValue are accepted, and the number 5 becomes text. An entry with
    // no known key stays as an empty binding, so positions do not shift.
    binds.ReadFromJson(Json(R"([{"paramName":"p","defValue":5},{"param":"q"},{"x":1},)"
                            R"({"param":"r","value":"明细.a","mustFill":true}])"));
    binds.ReplaceObjName(QStringLiteral("明细"), QStringLiteral("明细表"));

    EXPECT_EQ(binds.SaveToJson()->AsJson(),
              QStringLiteral(R"([{"param":"p","value":"5","mustFill":false},{"param":"q","value":"","mustFill":false},)"
                             R"({"param":"","value":"","mustFill":false},{"param":"r","value":"明细表.a","mustFill":true}])"));
    TOrviParamBindManager copy;
    copy.Assign(binds);
    EXPECT_EQ(copy.SaveToJson()->AsJson(), binds.SaveToJson()->AsJson());
}

TEST(TOrviParamValueList, query_strings_encode_names_and_values)
{
    TOrviParamValueList values;
    bool same = false;
    values.SetValue(QStringLiteral("p1"), NumberValue(fvNumber, 1), same);
    values.SetValue(QStringLiteral("p2"), TGxFormulaValue(), same);
    values.SetValue(QStringLiteral("p3"), TextValue(QStringLiteral("a b")), same);

    // A null value still sends its name with nothing after the equals sign, and a space becomes a
    // plus.
    EXPECT_EQ(values.GetParamUrl(), QStringLiteral("?p1=1&p2=&p3=a+b"));

    values.SetValue(QStringLiteral("a&b"), TextValue(QStringLiteral("x&y=1#z")), same);
    // Names are encoded like values; a bare & or = in either would split the pair in the wrong
    // place.
    EXPECT_EQ(values.GetParamUrl(), QStringLiteral("?p1=1&p2=&p3=a+b&a%26b=x%26y%3D1%23z"));
    EXPECT_EQ(TOrviParamValueList().GetParamUrl(), QString());
}

TEST(TOrviParamValueList, a_null_value_keeps_the_parameter)
{
    TOrviParamValueList values;
    bool same = false;
    values.SetValue(QStringLiteral("p"), TextValue(QStringLiteral("x")), same);

    // Going from x to null is a change, so the flag is false; null over null is none, so it turns
    // true.
    values.SetValue(QStringLiteral("p"), TGxFormulaValue(), same);
    EXPECT_FALSE(same);
    values.SetValue(QStringLiteral("p"), TGxFormulaValue(), same);
    EXPECT_TRUE(same);

    EXPECT_EQ(values.GetCount(), 1);
    EXPECT_EQ(values.SaveToJson()->AsJson(), QStringLiteral(R"([{"param":"p","value":null}])"));
    // Asking for the type of an unknown name adds it to the list, so the count rises from 1 to 2.
    EXPECT_EQ(values.GetParamValueType(QStringLiteral("q")), plat::TJsonKind::Null);
    EXPECT_EQ(values.GetCount(), 2);
    EXPECT_EQ(MessageOf([&] { values.ReadFromJson(Json("[]")); }),
              QStringLiteral("ParamValueList.ReadFromJson not implement"));
}
