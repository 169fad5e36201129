/*
 * Tests the list of data-interface definitions held for a template: naming on Add, lookup, caption
 * checks, JSON and cloning. Generated names join a prefix for the kind with a running seed that is
 * itself stored, so what Add produces depends on what was read before.
 */
#include "OrviTemplateFunctions.h"

#include "../../bizdata/tests/OrviModelTest.h"
#include "OrviAutoCodeDefine.h"
#include "OrviDropListDataSpecDefine.h"

#include <gtest/gtest.h>

using modeltest::Json;
using modeltest::MessageOf;

namespace {

std::unique_ptr<TOrviDataSpecDefine> DropList(const char *AName = "", const char *ACaption = "")
{
    auto define = std::make_unique<TOrviDropListDataSpecDefine>();
    define->SetName(QString::fromUtf8(AName));
    define->Caption = QString::fromUtf8(ACaption);
    return define;
}

} // namespace

TEST(TOrviTemplateFunctions, new_specs_are_named_by_kind_above_every_taken_name)
{
    TOrviTemplateFunctions empty(nullptr);
    TOrviTemplateFunctions taken(nullptr);
    // Seed 1 is already taken, and FUNC_SINGLELIST2 blocks 2 in another case. Add must go on to 3
    // and leave the seed at 4, one past the number used.
    taken.ReadFromJson(Json(R"({"nameSeed":1,"itemList":[{"type":2,"name":"func_singlelist1"},)"
                            R"({"type":2,"name":"FUNC_SINGLELIST2"}]})"));

    const int first = empty.Add(DropList("mine"));
    taken.Add(DropList());

    EXPECT_EQ(first, 0);
    // The name mine set by the caller is replaced by a generated one.
    EXPECT_EQ(empty.Items(0)->GetName(), "func_singlelist1");
    EXPECT_EQ(empty.NameSeed(), 2);
    EXPECT_EQ(empty.Items(0)->Owner, &empty);
    EXPECT_EQ(taken.Items(2)->GetName(), "func_singlelist3");
    EXPECT_EQ(taken.NameSeed(), 4);
    EXPECT_EQ(TOrviTemplateFunctions::NamePrefix(TOrviDataSpecType(9)), "func_");
}

TEST(TOrviTemplateFunctions, a_list_without_seed_tries_zero_first)
{
    TOrviTemplateFunctions functions(nullptr);
    // Without nameSeed the count starts at 0. The entry with no type is skipped, so the added
    // definition becomes item 1.
    functions.ReadFromJson(Json(R"({"itemList":[{"type":1,"name":"n"},{"name":"no type"}]})"));

    functions.Add(std::make_unique<TOrviAutoCodeDefine>());

    EXPECT_EQ(functions.Count(), 2);
    EXPECT_EQ(functions.Items(1)->GetName(), "func_code0");
    EXPECT_EQ(functions.Items(0)->Owner, &functions);
}

TEST(TOrviTemplateFunctions, look_ups_and_caption_checks)
{
    TOrviTemplateFunctions functions(nullptr);
    functions.Add(DropList("", "城市"));
    functions.Add(DropList("", "省份"));

    EXPECT_EQ(functions.Find(QStringLiteral("FUNC_SINGLELIST2")), functions.Items(1));
    EXPECT_EQ(MessageOf([&] { functions.Get(QStringLiteral("x")); }), "模板中定义的数据接口未能找到, 内部标识x");
    // The definition named first is left out of the search and may keep its own caption; 省份
    // belongs to the other one and clashes.
    EXPECT_FALSE(functions.IsCaptionExist(QStringLiteral("func_singlelist1"), QStringLiteral("城市")));
    EXPECT_TRUE(functions.IsCaptionExist(QStringLiteral("func_singlelist1"), QStringLiteral("省份")));
}

TEST(TOrviTemplateFunctions, a_clone_writes_what_the_original_writes)
{
    TOrviTemplateFunctions functions(nullptr);
    functions.ReadFromJson(Json(R"({"nameSeed":5,"itemList":[{"type":3,"name":"func_list2","caption":"客户"}]})"));

    const std::unique_ptr<TOrviTemplateFunctions> clone = functions.Clone();

    EXPECT_EQ(clone->SaveToJson()->AsJson(), functions.SaveToJson()->AsJson());
    EXPECT_EQ(clone->NameSeed(), 5);
    // Type 0 makes the whole read fail, whereas an entry without a type is merely skipped.
    EXPECT_EQ(MessageOf([&] { functions.ReadFromJson(Json(R"({"itemList":[{"type":0}]})")); }),
              "系统变量数据接口无法创建定义对象");
}
