#include "OrviConditionExpression.h"

#include "../../bizdata/tests/OrviModelTest.h"
#include "QuillTest.h"

#include <gtest/gtest.h>

using modeltest::Json;

TEST(TOrviConditionExpressionList, setting_the_expression_of_an_empty_list_adds_a_true_pair)
{
    TOrviConditionExpressionList list;

    list.SetExpression(QStringLiteral("a+1"));

    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.First()->Condition, QStringLiteral("true"));
    EXPECT_EQ(list.Expression(), QStringLiteral("a+1"));
}

TEST(TOrviConditionExpressionList, the_node_name_keys_the_expression_and_texts_are_written_trimmed)
{
    TOrviConditionExpressionList list(QStringLiteral("value"));

    list.ReadFromJson(Json(R"([{"condition":" c ","value":" v "},{"condition":"d","expression":"e"}])"));

    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.First()->Condition, QStringLiteral(" c "));
    EXPECT_EQ(list.Last()->Expression, QString());
    EXPECT_EQ(list.SaveToJson()->AsJson(),
              QStringLiteral(R"([{"condition":"c","value":"v"},{"condition":"d","value":""}])"));
    TOrviConditionExpressionList copy;
    copy.Assign(list);
    EXPECT_EQ(copy.SaveToJson()->AsJson(),
              QStringLiteral(R"([{"condition":"c","expression":"v"},{"condition":"d","expression":""}])"));
    list.ReadFromJson(Json("{}"));
    EXPECT_EQ(list.Count(), 0);
}
