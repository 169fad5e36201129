#include "OrviResourceRule.h"

#include "JsonNode.h"
#include "OrviException.h"

#include <gtest/gtest.h>

namespace {

TOrviResourceRule RulesOf(const char *AJson)
{
    TOrviResourceRule rules;
    rules.ReadFromJson(plat::TJsonNode::Parse(QString::fromUtf8(AJson)));
    return rules;
}

QString ErrorOf(const std::function<void()> &AAction)
{
    try {
        AAction();
    } catch (const EOrviException &E) {
        return E.Message();
    }
    return QString();
}

} // namespace

TEST(OrviResourceRule, an_empty_array_gives_the_file_list_default_and_no_other_rule)
{
    const TOrviResourceRule rules = RulesOf("[]");

    EXPECT_TRUE(rules.Items().empty());
    EXPECT_EQ(rules.GetRuleUrl("fileList"), "{templateName}/file");
    EXPECT_EQ(ErrorOf([&] { rules.GetRuleUrl("form"); }), "ResourceRule[form]未能找到，请联系开发人员检查!");
}

TEST(OrviResourceRule, lookups_are_exact_and_the_first_rule_of_a_name_counts)
{
    const TOrviResourceRule rules = RulesOf(R"([{"name":"form","url":"/f/{templateName}","caption":"表单"},
        {"name":"form","url":"/second"},{"name":"fileList","url":"/files"}])");
    QString caption = "x", url = "y";

    EXPECT_TRUE(rules.FindResInfo("form", caption, url));
    EXPECT_EQ(url, "/f/{templateName}");
    EXPECT_EQ(caption, "表单");
    EXPECT_FALSE(rules.FindResInfo("Form", caption, url));
    EXPECT_TRUE(url.isEmpty());
    EXPECT_TRUE(caption.isEmpty());
    EXPECT_EQ(rules.GetRuleUrl("fileList"), "/files");
    EXPECT_EQ(ErrorOf([&] { rules.GetRuleUrl("Form"); }), "ResourceRule[Form]未能找到，请联系开发人员检查!");
}

TEST(OrviResourceRule, an_element_without_name_fails_the_reading_and_no_value_empties_the_list)
{
    TOrviResourceRule rules = RulesOf(R"([{"name":"query","url":"/q"}])");

    EXPECT_EQ(ErrorOf([&] { rules.ReadFromJson(plat::TJsonNode::Parse(R"([{"name":"a"},{"url":"/x"}])")); }),
              "Resource Rule值有问题，请联系开发人员检查!");
    EXPECT_TRUE(rules.Items().empty());
    rules.ReadFromJson(plat::JsonPtr());
    EXPECT_TRUE(rules.Items().empty());
}

TEST(OrviResourceRule, assign_copies_the_items)
{
    TOrviResourceRule source = RulesOf(R"([{"name":"file","url":"/f"}])");
    TOrviResourceRule copy;

    copy.Assign(source);
    source.ReadFromJson(plat::TJsonNode::Parse("[]"));

    EXPECT_EQ(copy.GetRuleUrl("file"), "/f");
}
