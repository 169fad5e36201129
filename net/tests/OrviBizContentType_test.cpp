#include "OrviBizContentType.h"

#include "OrviBean.h"
#include "OrviExtendLinkManager.h"
#include "QuillTest.h"

#include <gtest/gtest.h>

TEST(TOrviBizContentTypeHelper, a_charset_parameter_matches_the_type_but_not_the_same_type)
{
    const QString withCharset = "application/x-orvi-form+json; charset=UTF-8";
    const QString form = "application/x-orvi-form+json";

    EXPECT_TRUE(TOrviBizContentTypeHelper::IsContentType(withCharset, form));
    EXPECT_FALSE(TOrviBizContentTypeHelper::IsSameContentType(withCharset, form));
    EXPECT_TRUE(TOrviBizContentTypeHelper::IsSameContentType("Application/X-Orvi-Form+JSON", form));
    EXPECT_FALSE(TOrviBizContentTypeHelper::IsContentType("APPLICATION/X-ORVI-FORM+JSON", form));
    EXPECT_TRUE(TOrviBizContentTypeHelper::IsErrorType("Application/X-Orvi-Error+Json"));
    EXPECT_FALSE(TOrviBizContentTypeHelper::IsErrorType("application/x-orvi-error+json; charset=UTF-8"));
    EXPECT_TRUE(TOrviBizContentTypeHelper::IsOrviContentType(withCharset));
    EXPECT_FALSE(TOrviBizContentTypeHelper::IsOrviContentType("Application/X-Orvi-Form+JSON"));
}

TEST(TOrviExtendLinkManager, links_load_from_an_array_only)
{
    TOrviExtendLinkManager links;
    links.LoadJson(plat::TJsonNode::Parse(R"([{"caption":"帮助","href":"http://h/","zone":"top"},{"href":"x"}])"));
    ASSERT_EQ(links.Count(), 2);
    EXPECT_EQ(links.Items(0).Name, "帮助");
    EXPECT_EQ(links.Items(0).Value, "http://h/");
    EXPECT_EQ(links.Items(0).Zone, "top");
    EXPECT_EQ(links.Items(1).Name, "");

    links.LoadJson(plat::TJsonNode::Parse(R"({"caption":"a"})"));

    EXPECT_EQ(links.Count(), 0);
}

TEST(TOrviItemBean, the_base_bean_reads_nothing_and_writes_an_empty_object)
{
    TOrviItemBean bean;
    bean.ReadFromJsonStr("not json");

    EXPECT_EQ(bean.SaveToJsonStr(), "{}");
}
