#include "OrviSetFuncs.h"

#include "ScriptEval.h"

#include <gtest/gtest.h>

using scripttest::Eval;
using scripttest::ExpectEvals;
using TOrviSet = TOrviSetFuncs::TOrviSet;

TEST(TOrviSetFuncs, sets_keep_one_of_equal_elements_in_order)
{
    ExpectEvals({
        {"集合转文本(集合(1,1.0000000001,1),\";\")", "1"},
        {R"(集合转文本(集合("a"," a","b"),";"))", "a;b"},
        {"集合()", R"({"type":"set","elements":[]})"},
        {R"(集合(1,"x",TRUE,常量.空,日期(2024,5,6)))",
         R"({"type":"set","elements":[1,"x",true,null,{"type":0,"value":45418}]})"},
        {"集合转文本(集合(1,2,3),\";\")", "1;2;3"},
        {R"(集合转文本(集合(日期(2024,5,6),当前时间,常量.空,"z"),","))", "2024-05-06,2024-05-06 13:14:15,,z"},
    });
}

TEST(TOrviSetFuncs, inclusion_membership_and_equality)
{
    ExpectEvals({
        {"包含(集合(1,2),集合())", "TRUE"},
        {"包含(集合(1,2),集合(2))", "TRUE"},
        {"包含(集合(1),集合(1,2))", "FALSE"},
        {"属于(当前日期,集合(日期(2024,5,6)))", "TRUE"},
        {"属于(当前时间,集合(日期(2024,5,6)))", "FALSE"},
        {"属于(2.0000000001,集合(1,2))", "TRUE"},
        {R"(属于(" a",集合("a")))", "FALSE"},
        {"属于(常量.空,集合(常量.空))", "TRUE"},
        {"集合相同(集合(1,2),集合(2,1))", "TRUE"},
        {"集合相同(集合(1,2),集合(1,2,3))", "FALSE"},
        {"集合相同(集合(1,\"1\"),集合(1,1))", "FALSE"},
    });
}

TEST(TOrviSetFuncs, intersection_and_union_keep_the_order_of_their_sources)
{
    ExpectEvals({
        {"集合转文本(交集(集合(3,1,2),集合(2,3)),\",\")", "3,2"},
        {"交集(集合(1,2),常量.空)", R"({"type":"set","elements":[]})"},
        {"交集(集合(1,2),集合())", R"({"type":"set","elements":[]})"},
        {"集合转文本(并集(集合(1,2),集合(3,2,4)),\",\")", "1,2,3,4"},
        {"集合转文本(并集(集合(1),常量.空),\",\")", "1"},
        {R"(并集("abc",集合()))", "!解析赋值表达式[并集(\"abc\",集合())]时出错, |并集的参数集合1必须是集合格式"},
        {R"(交集(集合(1),"abc"))", "!解析赋值表达式[交集(集合(1),\"abc\")]时出错, |交集的参数集合1必须是集合格式"},
        {R"(包含(集合(1),"{}"))", "!解析赋值表达式[包含(集合(1),\"{}\")]时出错, |包含的参数集合2必须是集合格式"},
        {R"(集合转文本("[1]",","))", "!解析赋值表达式[集合转文本(\"[1]\",\",\")]时出错, |集合转文本的参数集合必须是集合格式"},
    });
}

TEST(TOrviSetFuncs, texts_split_into_sets)
{
    ExpectEvals({
        {R"(集合转文本(文本转集合("a,,b",","),"|"))", "a|,b"},
        {R"(集合转文本(文本转集合("a, b ,a",","),"|"))", "a|b"},
        {R"(集合转文本(文本转集合("a,b",""),"|"))", "a,b"},
        {R"(集合转文本(文本转集合(",a",","),"|"))", ",a"},
        {R"(文本转集合("a,,,b",","))", R"({"type":"set","elements":["a",",,b"]})"},
        {R"(文本转集合("a, ,b, ",","))", R"({"type":"set","elements":["a",null,"b"]})"},
    });
}

TEST(TOrviSetFuncs, set_texts_are_read_in_either_key_order)
{
    TOrviSet set(QStringLiteral(R"({"elements":[1,"a"],"type":"SET"})"));
    TOrviSet notSet(QStringLiteral(R"({"type":"list","elements":[]})"));
    TOrviSet broken(QStringLiteral("not json"));

    EXPECT_TRUE(set.IsSet());
    EXPECT_EQ(set.Count(), 2);
    EXPECT_EQ(set.AddNumber(1), -1);
    EXPECT_EQ(set.AddText(QStringLiteral(" b ")), 2);
    EXPECT_FALSE(notSet.IsSet());
    EXPECT_FALSE(broken.IsSet());
    EXPECT_EQ(broken.AddNumber(1), -1);
    EXPECT_TRUE(broken.IsNull());
}
