// Mappings of form-file members on the sales-order template: their two JSON
// forms, how they follow the template's definitions, and the conversion of
// a form object through them.

#include "OrviImportMapConfig.h"

#include "OrviFieldMap.h"
#include "OrviFormFileValueConvert.h"
#include "OrviPropDefine.h"
#include "OrviTableMap.h"
#include "OrviUserTemplate.h"
#include "QuillTest.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

namespace OrviImportMapConfigTest {

plat::JsonPtr Json(const char *AText)
{
    return plat::TJsonNode::ParseUtf8(AText);
}

class TImportMapConfigTest : public ::testing::Test
{
protected:
    TImportMapConfigTest()
    {
        Template.ReadFromJson(plat::TJsonNode::ParseUtf8(quilltest::ReadFileBytes(
            quilltest::SourceDir() + QStringLiteral("/testing/fixtures/templates/sales_order.template.json"))));
        Root.SetClassDefine(Template.GetBizClassPropDefine());
    }

    TOrviTableMap &Details() const { return *Template.TableMaps().Items(1); }
    QString Converted(const char *AForm, bool IsSave) const
    {
        return TOrviFormFileValueConvert::Convert(Json(AForm), Root, IsSave)->AsJson();
    }

    TOrviUserTemplate Template;
    TOrviImportMapConfigItem Root;
};

} // namespace OrviImportMapConfigTest

using namespace OrviImportMapConfigTest;

TEST_F(TImportMapConfigTest, each_form_reads_back_as_it_was_written)
{
    struct TCase
    {
        const char *Name;
        const char *Json;
        bool IsSaveForm;
    };
    const std::vector<TCase> cases = {
        {"save", R"({"className":"SO","客户":"customer","订单明细":{"className":"lines","数量":"qty"}})", true},
        {"load", R"({"className":"销售订单","customer":"客户","lines":{"className":"订单明细","qty":"数量"}})", false},
    };
    for (const TCase &item : cases) {
        SCOPED_TRACE(item.Name);
        const auto read = item.IsSaveForm ? &TOrviImportMapJson::ReadSaveForm : &TOrviImportMapJson::ReadLoadForm;
        const auto save = item.IsSaveForm ? &TOrviImportMapJson::SaveSaveForm : &TOrviImportMapJson::SaveLoadForm;

        read(Root, Template, Json(item.Json));

        EXPECT_EQ(save(Root)->AsJson(), Json(item.Json)->AsJson());
        ASSERT_EQ(Root.PropMapList().Count(), 1);
        EXPECT_EQ(Root.PropMapList().At(0).MapedSrc()->Caption(), "客户");
        ASSERT_EQ(Root.SubMapConfigList().Count(), 1);
        const TOrviImportMapConfigItem &sub = Root.SubMapConfigList().At(0);
        EXPECT_EQ(sub.ClassDefine(), Details().GetBizClassPropDefine());
        EXPECT_EQ(sub.ParentMapConfigItem(), &Root);
        EXPECT_EQ(sub.ClassMap().DestProp, "lines");
        EXPECT_EQ(Root.FindMapConfigItem(Details().GetBizClassPropDefine()), &sub);
        EXPECT_EQ(Root.FindMapConfigItem(Template.GetBizClassPropDefine()), &Root);
    }
}

TEST_F(TImportMapConfigTest, names_the_template_does_not_know_are_left_out_and_reading_starts_afresh)
{
    TOrviImportMapJson::ReadSaveForm(Root, Template, Json(R"({"客户":"c","订单明细":{"数量":"q"}})"));

    TOrviImportMapJson::ReadSaveForm(Root, Template, Json(R"({"无此项":"x","无此表":{"数量":"q"},"联系人":"p"})"));

    ASSERT_EQ(Root.PropMapList().Count(), 1);
    EXPECT_EQ(Root.PropMapList().At(0).MapedSrc()->Caption(), "联系人");
    EXPECT_EQ(Root.SubMapConfigList().Count(), 0);
    TOrviImportMapJson::ReadLoadForm(Root, Template, Json(R"({"c":"无此项","t":{"className":"无此表"},"n":5})"));
    EXPECT_EQ(Root.PropMapList().Count(), 0);
    EXPECT_EQ(Root.SubMapConfigList().Count(), 0);
    TOrviImportMapJson::ReadLoadForm(Root, Template, Json("[]"));
    EXPECT_EQ(TOrviImportMapJson::SaveLoadForm(Root)->AsJson(), R"({"className":"销售订单"})");
}

TEST_F(TImportMapConfigTest, a_mapping_goes_with_the_definition_it_maps)
{
    TOrviImportMapJson::ReadSaveForm(
        Root, Template, Json(R"({"客户":"c","联系人":"p","订单明细":{"数量":"q","单价":"u"},"收款计划":{"期数":"n"}})"));

    Details().Remove(Details().FindFieldMapByCaption(QStringLiteral("数量")));
    Template.TableMaps().Remove(Template.TableMaps().Items(2));
    Template.GetMasterTableMap()->Remove(Template.GetMasterTableMap()->FindFieldMapByCaption(QStringLiteral("客户")));

    EXPECT_EQ(TOrviImportMapJson::SaveSaveForm(Root)->AsJson(),
              R"({"className":"","联系人":"p","订单明细":{"className":"","单价":"u"}})");
}

TEST_F(TImportMapConfigTest, a_converted_object_is_new_renamed_exactly_and_without_nulls)
{
    TOrviImportMapJson::ReadSaveForm(Root, Template, Json(R"({"客户":"customer","联系人":"","订单明细":{"数量":"qty"}})"));
    const plat::JsonPtr form =
        Json(R"({"客户":"甲","联系人":"乙","金额合计":null,"className":"销售订单","订单明细":[{"数量":2,"单价":null}]})");

    const plat::JsonPtr saved = TOrviFormFileValueConvert::Convert(form, Root, true);

    EXPECT_EQ(saved->AsJson(), R"({"customer":"甲","联系人":"乙","className":"销售订单","订单明细":[{"qty":2}]})");
    EXPECT_EQ(form->Get("客户")->AsString(), "甲");
    EXPECT_EQ(TOrviFormFileValueConvert::Convert({}, Root, true), nullptr);
}

TEST_F(TImportMapConfigTest, loading_gives_the_captions_back_for_the_names_as_written)
{
    TOrviImportMapJson::ReadLoadForm(Root, Template,
                                     Json(R"({"customer":"客户","lines":{"className":"订单明细","qty":"数量"}})"));
    // A second mapping of the same name: the first one wins.
    Root.PropMapList().AddPropMapItem(Template.GetMasterTableMap()->FindFieldMapByCaption(QStringLiteral("联系人")),
                                      QStringLiteral("customer"));

    EXPECT_EQ(Converted(R"({"className":"SO","customer":"甲","CUSTOMER":"丙","lines":[{"qty":2},3]})", false),
              R"({"className":"销售订单","客户":"甲","CUSTOMER":"丙","订单明细":[{"数量":2},3]})");
}
