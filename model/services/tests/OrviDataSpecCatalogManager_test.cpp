/*
 * Checks two things: how a catalogue manager sorts data spec items into catalogues and finds them
 * again, and how the form parameter builder turns JSON, query parameters or filters into a
 * name/value list. The helper functions flatten those objects into strings, so one comparison
 * covers count, order and content at once. Tests on the fixture class fill the catalogue from the
 * fixture's server and must call Load before they look anything up. The remaining tests build
 * their state by hand and need no server.
 */
#include "OrviDataSpecCatalogManager.h"

#include "OrviFilterItem.h"
#include "OrviFormParamValueBuilder.h"
#include "OrviModelExceptions.h"
#include "OrviParamValueList.h"
#include "OrviQueryFuncDataSrc.h"
#include "OrviQueryInfo.h"
#include "ServicesFixture.h"

using namespace servicestest;

namespace {

// A line joins the catalogue's caption and the number of its kind, so 自动编号 with kind 1 reads
// "自动编号:1". The order of the lines is the order of the catalogues.
QStringList CaptionsOf(const TOrviDataSpecCatalogManager &AManager)
{
    QStringList captions;
    for (int i = 0; i < AManager.Count(); ++i)
        captions << AManager.Items(i).Catalog() + u':' + QString::number(AManager.Items(i).DataSpecType());
    return captions;
}

QStringList ItemsOf(const TOrviDataSpecCatalog &ACatalog)
{
    QStringList items;
    for (int i = 0; i < ACatalog.Count(); ++i) {
        const TOrviDataSpecItem &item = ACatalog.Items(i);
        // The first arg call fills %1 to %4 in one go. The later calls each take the lowest marker
        // left, so their order has to match %5, %6 and %7. The two flags come out as 1 or 0.
        items << QStringLiteral("%1/%2/%3 %4 input:%5 save:%6 kind:%7")
                     .arg(item.OwnerId, item.OwnerName, item.DataSpecName, item.Caption)
                     .arg(item.IsAllowInput)
                     .arg(item.IsCreateOnSave)
                     .arg(item.DataSpecType);
    }
    return items;
}

// The value is fetched through its name rather than its index, so a line shows what a caller who
// looks up that name would get.
QStringList LinesOf(const TOrviParamValueList &AList)
{
    QStringList lines;
    for (int i = 0; i < AList.GetCount(); ++i)
        lines << AList.GetName(i) + u'=' + AList.GetStrValue(AList.GetName(i));
    return lines;
}

class TDataSpecCatalogTest : public TServicesFixture
{
protected:
    // Kept out of SetUp so that a test can first hook the server's answer and then catch what the
    // load raises. The list is requested inside this call.
    void Load() { FCatalog.InitPageService(FBizPageService); }

    TOrviDataSpecCatalogManager FCatalog;
};

// The selected tree node of a form list: its region.
class TTreeNodeStandIn : public IOrviSortTreeView
{
public:
    void InitMasterTable(TOrviTableMap *) override {}
    void InitSortFilterManager(TOrviFilterManager *) override {}
    void InitRunSpecManager(TOrviRunSpecManager *) override {}
    void SetNodeImageIndex(int) override {}
    bool InitSortTree(const plat::JsonPtr &, QWidget *, int) override { return false; }
    bool CanHideView() override { return true; }
    void Resize() override {}
    // Gives region a value other than the 华南 of the default filter, so the test's result tells
    // which of the two sources won.
    void GetNewFormParams(TOrviParamValueList &AParamList) override
    {
        AParamList.SetValue(QStringLiteral("region"), QStringLiteral("华东"));
    }
};

// Adds one equality expression per value. With an empty value list the item still gets its field
// but holds no expression, which is the case the "empty" filter below relies on. The manager takes
// over the item, and the returned pointer is used to fill it afterwards.
void AddFilter(TOrviFilterManager &AManager, const QString &AFieldName, const QStringList &AValues)
{
    TOrviFilterItem *item = AManager.Add(std::make_unique<TOrviFilterItem>());
    item->SetField(AFieldName);
    for (const QString &value : AValues)
        item->AddFilterExpression(lfoEqual, value, false);
}

} // namespace

TEST(TOrviDataSpecCatalogManager, a_new_manager_holds_the_five_kinds_in_order)
{
    TOrviDataSpecCatalogManager catalog;

    // Without any load the position of a catalogue equals its kind number, so the tree catalogue
    // of kind 4 sits at index 4.
    EXPECT_EQ(CaptionsOf(catalog), (QStringList{"系统变量:0", "自动编号:1", "下拉列表:2", "列表选择:3", "树型选择:4"}));
}

TEST_F(TDataSpecCatalogTest, loading_fills_the_catalogues_and_an_unknown_caption_makes_a_sixth)
{
    Load();

    // The added 其他 catalogue has kind 2, the same as 下拉列表. After a load a kind therefore no longer
    // identifies a single catalogue, and code that needs the right one has to search by item.
    EXPECT_EQ(CaptionsOf(FCatalog),
              (QStringList{"系统变量:0", "自动编号:1", "下拉列表:2", "列表选择:3", "树型选择:4", "其他:2"}));
    EXPECT_EQ(ItemsOf(FCatalog.Items(0)), (QStringList{"0//func_sysvar1 当前用户 input:1 save:0 kind:0",
                                                       "0//func_sysvar2 当前部门 input:1 save:0 kind:0"}));
    // The name func_code1 occurs twice, once for owner 0 and once for owner 1001. Owner and spec
    // name together make the key; the name alone is ambiguous.
    EXPECT_EQ(ItemsOf(FCatalog.Items(1)), (QStringList{"0//func_code1 合同编号 input:0 save:0 kind:1",
                                                       "1001/销售订单/func_code1 订单编号规则 input:0 save:1 kind:1"}));
    EXPECT_EQ(ItemsOf(FCatalog.Items(5)), (QStringList{"0//func_singlelist2 币种 input:0 save:0 kind:2",
                                                       "0//func_list2 员工列表 input:0 save:0 kind:2"}));
    // Reading the catalogues above added no request: one list call serves them.
    EXPECT_EQ(Paths(), QStringList{"GET /app/数据规范/list"});
}

TEST_F(TDataSpecCatalogTest, items_are_found_by_owner_id_or_owner_name_ignoring_case)
{
    Load();
    TOrviDataSpecItem *item = nullptr;
    TOrviDataSpecCatalog *catalog = nullptr;

    // The stored name is func_code1, so the upper-case spelling proves that case is ignored. This
    // overload also hands back the catalogue that holds the item.
    ASSERT_TRUE(FCatalog.FindCatalogItem("1001", "FUNC_CODE1", item, catalog));
    EXPECT_EQ(item->Caption, "订单编号规则");
    EXPECT_EQ(catalog->Catalog(), "自动编号");
    // Items of owner 0 carry an empty owner name, so an empty name selects the global spec and not
    // the first one of any owner.
    ASSERT_TRUE(FCatalog.FindCatalogItemByOwnerName("", "func_code1", item));
    EXPECT_EQ(item->Caption, "合同编号");
    ASSERT_TRUE(FCatalog.FindCatalogItemByOwnerName("销售订单", "func_code1", item));
    EXPECT_EQ(item->OwnerId, "1001");
    EXPECT_FALSE(FCatalog.FindCatalogItem("0", "", item));
    // The spec name exists for owners 0 and 1001, yet owner 2 finds nothing: there is no fallback
    // to the global item.
    EXPECT_FALSE(FCatalog.FindCatalogItem("2", "func_code1", item));
}

TEST_F(TDataSpecCatalogTest, captions_kinds_and_catalogues_of_specs)
{
    Load();
    TOrviTreeQueryDataSrc tree;
    tree.DataSpecName = QStringLiteral("func_tree1");
    QString caption = QStringLiteral("old");
    QString catalogCaption;

    FCatalog.GetDataSpecCaption(&tree, caption);
    EXPECT_EQ(caption, "地区");
    // The caption still holds 地区 from the call before, so the empty text shows that a null source
    // clears the output instead of leaving it alone.
    FCatalog.GetDataSpecCaption(nullptr, caption);
    EXPECT_EQ(caption, "");
    FCatalog.GetDataSpecCaption("0", "", caption);
    EXPECT_EQ(caption, "");
    FCatalog.GetDataSpecCatalog("0", "func_list2", catalogCaption);
    EXPECT_EQ(catalogCaption, "其他");
    // Unlike the caption lookup, the catalogue lookup does not raise for an unknown spec. It
    // clears the text left by the previous call.
    FCatalog.GetDataSpecCatalog("0", "x", catalogCaption);
    EXPECT_EQ(catalogCaption, "");
    EXPECT_EQ(FCatalog.GetDataSpecType("0", "func_list2"), lrtDropList);

    // An empty spec name gave an empty caption above, while a name that is given but unknown is an
    // error. Callers have to be ready for both outcomes.
    EXPECT_EQ(quilltest::RaisedMessage<Exception>([&] { FCatalog.GetDataSpecCaption("0", "x", caption); }), "数据接口(内部名称[x]), 没有找到!");
    EXPECT_THROW(FCatalog.GetDataSpecType("0", "x"), EOrviTemplateFuncNotFoundException);
}

TEST_F(TDataSpecCatalogTest, a_failed_load_raises_the_head_list_error_with_the_cause)
{
    // Two different failures are tried in turn, a server error and an answer that is plain text.
    // Both must end in the same head list message, with the server's own reason kept in the first
    // case.
    Hook("listAnswer=500");
    const QString serverError = quilltest::RaisedMessage<Exception>([&] { Load(); });
    Hook("listAnswer=text");
    const QString textError = quilltest::RaisedMessage<Exception>([&] { Load(); });

    EXPECT_TRUE(serverError.startsWith("加载数据接口头部信息出错，错误原因:")) << serverError.toStdString();
    EXPECT_TRUE(serverError.contains("数据规范加载失败")) << serverError.toStdString();
    EXPECT_TRUE(textError.startsWith("加载数据接口头部信息出错，错误原因:")) << textError.toStdString();
    // The text answer is still hooked here, so a third load fails again and its exact exception
    // type can be checked.
    EXPECT_THROW(Load(), EOrviDataSpecHeadListHttpException);
}

TEST(TOrviDataSpecCatalogManager, an_added_spec_goes_into_the_first_catalogue_of_its_kind)
{
    TOrviDataSpecCatalogManager catalog;
    TOrviDataSpecItem *item = nullptr;

    // Apart from the kind, the arguments are strings, so swapping two would still compile. 部门树 is
    // the caption, sys becomes DataSpecSysName and func_tree9 becomes DataSpecName.
    catalog.AddDataSpecItem("self", "销售订单", lrtTreeSelect, "部门树", "sys", "func_tree9");

    ASSERT_TRUE(catalog.FindCatalogItem("SELF", "func_tree9", item));
    // lrtTreeSelect is kind 4 and lands at index 4. Neither flag is passed in: a new item starts
    // with input off and creation on save on.
    EXPECT_EQ(ItemsOf(catalog.Items(4)), QStringList{"self/销售订单/func_tree9 部门树 input:0 save:1 kind:4"});
    EXPECT_EQ(item->DataSpecSysName, "sys");
}

TEST(TOrviFormParamValueBuilder, initial_values_of_a_json_object_and_of_query_parameters)
{
    TOrviQueryParamManager params;

    const auto fromEmptyObject = TOrviFormParamValueBuilder::Build(plat::TJsonNode::Object());
    const auto fromObject = TOrviFormParamValueBuilder::Build(plat::TJsonNode::Parse(R"({"b":"x","a":2,"c":true})"));
    // Built while params is still empty; the two items added next must not show up in this result.
    const auto fromNoParams = TOrviFormParamValueBuilder::Build(&params);
    params.AddItem("p", "1");
    params.AddItem("q", "two");
    const auto fromParams = TOrviFormParamValueBuilder::Build(&params);

    ASSERT_NE(fromEmptyObject, nullptr);
    EXPECT_EQ(fromEmptyObject->GetCount(), 0);
    ASSERT_NE(fromObject, nullptr);
    // Members keep the order of the JSON text, and the number and the boolean arrive as the
    // strings "2" and "true".
    EXPECT_EQ(LinesOf(*fromObject), (QStringList{"b=x", "a=2", "c=true"}));
    // Empty sources differ by type: an empty JSON object gives a list with no entries, but an
    // empty parameter manager gives a null pointer.
    EXPECT_EQ(fromNoParams, nullptr);
    // The cast picks the overload for query parameters, since a bare nullptr would not say which
    // one is meant.
    EXPECT_EQ(TOrviFormParamValueBuilder::Build(static_cast<const TOrviQueryParamManager *>(nullptr)), nullptr);
    EXPECT_EQ(TOrviFormParamValueBuilder::Build(plat::JsonPtr()), nullptr);
    ASSERT_NE(fromParams, nullptr);
    EXPECT_EQ(LinesOf(*fromParams), (QStringList{"p=1", "q=two"}));
}

TEST(TOrviFormParamValueBuilder, the_tree_node_wins_over_a_default_filter_of_the_same_field)
{
    TOrviFormListViewQueryInfo info;
    TTreeNodeStandIn tree;
    // A blank item is enough to make the sort filter list non-empty. Without it the tree would not
    // be asked for its values.
    info.SortFilterManager().Add(std::make_unique<TOrviFilterItem>());
    AddFilter(info.DefParamFilterManager(), "region", {"华南"});
    AddFilter(info.DefParamFilterManager(), "owner", {"张三", "李四"});
    AddFilter(info.DefParamFilterManager(), "empty", {});

    const auto values = TOrviFormParamValueBuilder::BuildNewFormParamList(&tree, info);
    const auto withoutTree = TOrviFormParamValueBuilder::BuildNewFormParamList(nullptr, info);

    ASSERT_NE(values, nullptr);
    // The tree's 华东 replaces the default 华南 for region. Of the two values for owner the first is
    // taken, and the filter without expressions gives no line.
    EXPECT_EQ(LinesOf(*values), (QStringList{"region=华东", "owner=张三"}));
    ASSERT_NE(withoutTree, nullptr);
    EXPECT_EQ(LinesOf(*withoutTree), (QStringList{"region=华南", "owner=张三"}));
}

// A default filter read from the query body's JSON has no field linked: its
// value goes under the name it was stored with.
TEST(TOrviFormParamValueBuilder, a_default_filter_read_from_json_gives_its_value_under_its_stored_name)
{
    TOrviFormListViewQueryInfo info;
    auto item = std::make_unique<TOrviFilterItem>();
    item->ReadFromJson(plat::TJsonNode::Parse(
        QStringLiteral(R"({"filterField":"客户","expressionList":[{"operator":0,"isAnd":true,"value":"ACME"}]})")));
    info.DefParamFilterManager().Add(std::move(item));

    const auto values = TOrviFormParamValueBuilder::BuildNewFormParamList(nullptr, info);

    ASSERT_NE(values, nullptr);
    EXPECT_EQ(LinesOf(*values), QStringList{"客户=ACME"});
}

TEST(TOrviFormParamValueBuilder, no_value_gives_no_list_and_an_empty_sort_filter_list_skips_the_tree)
{
    TOrviFormListViewQueryInfo info;
    TTreeNodeStandIn tree;

    // The tree would offer region=华东, but it is skipped because the sort filter list is empty.
    // With no default filters either, the result is null and not an empty list.
    EXPECT_EQ(TOrviFormParamValueBuilder::BuildNewFormParamList(&tree, info), nullptr);
}
