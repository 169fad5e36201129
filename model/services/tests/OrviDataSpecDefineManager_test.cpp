/*
 * Checks the cache of data spec definitions, which fetches a definition from the server on first
 * use and hands out the same object afterwards. Entries are told apart by template id and spec
 * name, and a typed getter exists for each kind tested here. The tests read the recorded request
 * paths to see whether an answer came from the cache or from the server.
 */
#include "OrviDataSpecDefineManager.h"

#include "OrviAutoCodeDefine.h"
#include "OrviDropListDataSpecDefine.h"
#include "OrviListDataSpecDefine.h"
#include "OrviTreeSelectDataSpecDefine.h"
#include "ServicesFixture.h"

using namespace servicestest;

namespace {

class TDataSpecDefineManagerTest : public TServicesFixture
{
protected:
    // The base SetUp comes first, because the cache is handed the fixture's page service.
    void SetUp() override
    {
        TServicesFixture::SetUp();
        FCache.InitBizPageService(FBizPageService);
    }

    TOrviDataSpecDefineManager FCache;
};

} // namespace

TEST_F(TDataSpecDefineManagerTest, the_pattern_is_the_template_rule_with_a_place_for_the_path)
{
    // The %s stands for the path of one spec: with t/0/func_code1 the address becomes
    // /app/t/0/func_code1/template.
    EXPECT_EQ(FCache.DataSpecDefineUrl(), "/app/%s/template");
}

TEST_F(TDataSpecDefineManagerTest, each_template_id_and_name_is_fetched_once)
{
    TOrviAutoCodeDefine *global = FCache.GetAutoCodeSpecDefine("0", "func_code1");
    TOrviAutoCodeDefine *again = FCache.GetAutoCodeSpecDefine("0", "func_code1");
    TOrviAutoCodeDefine *ofTemplate = FCache.GetAutoCodeSpecDefine("1001", "func_code1");

    ASSERT_NE(global, nullptr);
    ASSERT_NE(ofTemplate, nullptr);
    // The same pointer proves a cache hit, and the paths below confirm it: three calls led to two
    // requests.
    EXPECT_EQ(again, global);
    EXPECT_NE(ofTemplate, global);
    EXPECT_EQ(global->Caption, "合同编号");
    EXPECT_EQ(ofTemplate->Caption, "订单编号规则");
    EXPECT_EQ(ofTemplate->OwnerName, "销售订单");
    EXPECT_EQ(Paths(), (QStringList{"GET /app/t/0/func_code1/template", "GET /app/t/1001/func_code1/template"}));
}

TEST_F(TDataSpecDefineManagerTest, every_kind_reads_its_own_definition_class)
{
    const TOrviDropListDataSpecDefine *dropList = FCache.GetDropListSpecDefine("0", "func_singlelist1");
    const TOrviListSelectDefine *listSelect = FCache.GetListSelectSpecDefine("0", "func_list1");
    const TOrviTreeSelectDataSpecDefine *tree = FCache.GetTreeListSpecDefine("0", "func_tree1");

    ASSERT_NE(dropList, nullptr);
    ASSERT_NE(listSelect, nullptr);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(dropList->Caption, "付款方式");
    EXPECT_EQ(listSelect->Caption, "商品列表");
    EXPECT_EQ(tree->Caption, "地区");
    EXPECT_EQ(tree->OwnerId, "0");
}

TEST_F(TDataSpecDefineManagerTest, remove_buffer_drops_the_first_cached_of_either_template)
{
    FCache.GetAutoCodeSpecDefine("0", "func_code1");
    TOrviAutoCodeDefine *ofTemplate = FCache.GetAutoCodeSpecDefine("1001", "func_code1");
    // Clears the recorded requests of the two fetches above, so that the final check sees just
    // what happens after the removals.
    FServer.Reset();

    // The first two removals name kinds under which func_code1 is not cached, so they must leave
    // both auto number entries in place. The third drops a single entry, the one cached first,
    // which is that of template 0.
    FCache.RemoveBuffer("func_code1", lrtDropList);
    FCache.RemoveBuffer("func_code1", lrtSystemVariant);
    FCache.RemoveBuffer("func_code1", lrtAutoCode);

    // Asking for 1001 still gives the old object without a request, while template 0 has to be
    // fetched anew.
    EXPECT_EQ(FCache.GetAutoCodeSpecDefine("1001", "func_code1"), ofTemplate);
    EXPECT_NE(FCache.GetAutoCodeSpecDefine("0", "func_code1"), nullptr);
    EXPECT_EQ(Paths(), QStringList{"GET /app/t/0/func_code1/template"});
}

TEST_F(TDataSpecDefineManagerTest, an_empty_name_gives_nothing_without_a_request)
{
    EXPECT_EQ(FCache.GetAutoCodeSpecDefine("0", ""), nullptr);
    EXPECT_EQ(FCache.GetDropListSpecDefine("0", ""), nullptr);
    EXPECT_EQ(FCache.GetListSelectSpecDefine("0", ""), nullptr);
    EXPECT_EQ(FCache.GetTreeListSpecDefine("0", ""), nullptr);

    EXPECT_TRUE(Paths().isEmpty());
}

TEST_F(TDataSpecDefineManagerTest, a_failed_fetch_caches_nothing_and_names_stay_in_their_segments)
{
    EXPECT_THROW(FCache.GetDropListSpecDefine("0", "a/b"), std::exception);
    // The repeated call must reach the server again, which shows that a failure leaves no entry
    // behind.
    EXPECT_THROW(FCache.GetDropListSpecDefine("0", "a/b"), std::exception);

    // The slash in the name is sent as %2F, so a/b stays one path segment instead of becoming two.
    EXPECT_EQ(RawPaths(), (QStringList{"GET /app/t/0/a%2Fb/template", "GET /app/t/0/a%2Fb/template"}));
}
