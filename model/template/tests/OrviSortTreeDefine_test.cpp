#include "OrviSortTreeDefine.h"

#include "../../bizdata/tests/OrviModelTest.h"
#include "OrviQueryFuncDataSrc.h"
#include "TestFieldFinder.h"

#include <gtest/gtest.h>

using modeltest::Json;
using modeltest::MessageOf;
using modeltest::TTestFieldFinder;

namespace {

class TOrviSortTreeDefineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FDefine.DefWidth = 210;
        FField1 = FFields.AddField(QStringLiteral("f1"), QStringLiteral("类别"));
        FFields.AddField(QStringLiteral("f2"), QStringLiteral("区域"));
    }
    void Read(const char *AText) { FDefine.ReadFromJson(Json(AText), &FFields); }

    TTestFieldFinder FFields;
    TOrviField *FField1 = nullptr;
    TOrviSortTreeDefine FDefine;
};

} // namespace

TEST_F(TOrviSortTreeDefineTest, a_versioned_definition_without_items_has_no_groups)
{
    FDefine.Width = 5;

    Read(R"({"version":1,"width":300})");

    EXPECT_EQ(FDefine.Count(), 0);
    EXPECT_EQ(FDefine.Width, 210);
}

TEST_F(TOrviSortTreeDefineTest, an_older_single_tree_needs_a_data_source)
{
    Read(R"({"caption":"分类","treeDataSpecId":"t1","filterDefineList":[{"filterField":"f1"}]})");

    ASSERT_EQ(FDefine.Count(), 1);
    EXPECT_EQ(FDefine.Width, 210);
    TOrviSortTreeGroupDefine *group = FDefine.First();
    EXPECT_EQ(group->Caption, "分类");
    ASSERT_NE(group->DataSrc(), nullptr);
    EXPECT_EQ(group->DataSrc()->GetDataSpecType(), lrtTreeSelect);
    EXPECT_EQ(group->DataSrc()->DataSpecName, "t1");
    EXPECT_EQ(group->Count(), 1);

    Read(R"({"caption":"分类","srcObject":{"type":"selfForm"},"filterDefineList":[{"filterField":"f1"}]})");
    EXPECT_EQ(FDefine.Count(), 0);
}

TEST_F(TOrviSortTreeDefineTest, group_values_read_with_their_defaults)
{
    Read(R"({"version":1,"itemList":[{"size":{"value":40}},{"size":{"value":2,"unit":"scale"},)"
         R"("explandLevel":2,"isCascadeQuery":false,"hideRootAllNode":true},{}]})");

    ASSERT_EQ(FDefine.Count(), 3);
    EXPECT_EQ(FDefine.Items(0)->Height, 40);
    EXPECT_EQ(FDefine.Items(0)->HeightUnit, lsuPixel);
    EXPECT_EQ(FDefine.Items(0)->ExplandLevel, -1);
    EXPECT_TRUE(FDefine.Items(0)->IsCascadeQuery);
    EXPECT_EQ(FDefine.Items(1)->Height, 2);
    EXPECT_EQ(FDefine.Items(1)->HeightUnit, lsuScale);
    EXPECT_EQ(FDefine.Items(1)->ExplandLevel, 2);
    EXPECT_FALSE(FDefine.Items(1)->IsCascadeQuery);
    EXPECT_TRUE(FDefine.Items(1)->IsHideRootAllNode);
    EXPECT_EQ(FDefine.Items(2)->Height, 1);
    EXPECT_EQ(FDefine.Items(2)->HeightUnit, lsuScale);
    EXPECT_FALSE(FDefine.HasDataSrc());
}

TEST_F(TOrviSortTreeDefineTest, filter_items_name_fields_by_either_key_and_are_written_with_filter_field)
{
    Read(R"({"version":1,"itemList":[{"filterDefineList":[)"
         R"({"fieldName":"f2","sourceExpression":"Value","sourceTreeLevel":1},)"
         R"({"filterField":"f1","sourceExpression":"value"},{"filterField":"none"},{"sourceTreeLevel":3}]}]})");

    EXPECT_EQ(FDefine.First()->SaveToJson()->Get(QStringLiteral("filterDefineList"))->AsJson(),
              R"([{"sourceTreeLevel":1,"sourceExpression":"key","filterField":"f2"},)"
              R"({"sourceTreeLevel":0,"sourceExpression":"value","filterField":"f1"}])");
}

TEST_F(TOrviSortTreeDefineTest, a_freed_field_takes_every_item_that_uses_it)
{
    Read(R"({"version":1,"itemList":[{"filterDefineList":[{"filterField":"f1"},{"filterField":"f2"},)"
         R"({"filterField":"f1","sourceTreeLevel":1}]}]})");
    const std::unique_ptr<TOrviSortTreeGroupDefine> copy = FDefine.First()->Clone();

    FFields.FreeField(FField1);

    ASSERT_EQ(FDefine.First()->Count(), 1);
    EXPECT_EQ(FDefine.First()->First()->Field()->Name(), "f2");
    EXPECT_EQ(copy->Count(), 1);
}

TEST_F(TOrviSortTreeDefineTest, a_written_definition_reads_back_equal)
{
    Read(R"({"version":1,"width":260,"itemList":[{"caption":"A","isMultiSelect":true,"srcObject":)"
         R"({"type":"templateFunction","functionType":4,"functionName":"t","functionCaption":"树"},)"
         R"("filterDefineList":[{"filterField":"f1"}]}]})");
    const QString written = FDefine.SaveToJson()->AsJson();
    TOrviSortTreeDefine read;

    read.ReadFromJson(plat::TJsonNode::Parse(written), &FFields);

    EXPECT_EQ(read.SaveToJson()->AsJson(), written);
    EXPECT_TRUE(read.HasDataSrc());
    EXPECT_EQ(MessageOf([&] { read.SaveToJsonWithFieldCaption(); }),
              "SortTreeDefine的方法SaveToJsonWithFieldCaption未实现，请联系开发人员检查!");
}

TEST_F(TOrviSortTreeDefineTest, a_source_of_an_unknown_kind_loads_without_it_and_is_written_back_as_read)
{
    const std::string source = R"({"type":"templateFunction","functionType":9,"functionName":"新","extra":[1,{"a":2}]})";
    Read((R"({"version":1,"itemList":[{"caption":"A","srcObject":)" + source
          + R"(,"filterDefineList":[{"filterField":"f1"}]}]})").c_str());

    ASSERT_EQ(FDefine.Count(), 1);
    EXPECT_FALSE(FDefine.First()->HasDataSrc());
    EXPECT_EQ(FDefine.First()->Count(), 1);
    const plat::JsonPtr written = FDefine.SaveToJson();
    EXPECT_EQ(written->Get("itemList")->Elements()[0]->Get("srcObject")->AsJson(), plat::TJsonNode::Parse(QString::fromStdString(source))->AsJson());
    EXPECT_EQ(FDefine.First()->Clone()->SaveToJson()->AsJson(), written->Get("itemList")->Elements()[0]->AsJson());
}
