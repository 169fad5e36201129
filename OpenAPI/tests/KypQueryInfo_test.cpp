/*
 * Pins the JSON that a query is written as, and what the paging and name/value types take from
 * JSON. A query gathers a bookmark or page info, filters, parameters and sorts, and its save calls
 * give them as text or as a node tree. Comparing whole strings also fixes the order of members and
 * which of them are left out. The remaining tests cover defaults, values that reading leaves alone
 * and the error for a malformed element.
 */
#include "KypQueryInfo.h"

#include "KypException.h"
#include "QuillTest.h"

#include <spInterfacedObject.h>

#include <gtest/gtest.h>

namespace {

TEST(TKypQueryInfo, a_new_query_writes_the_first_page_and_no_filter)
{
    const TspRef<TKypQueryInfo> query = spNew<TKypQueryInfo>(false);

    // The filter array is written even when empty, whereas the parameter and sort arrays are left
    // out until they have an item.
    EXPECT_EQ(query->SaveToJsonStr(), R"({"pageInfo":{"pageIndex":0,"rowIndex":0,"pageCount":1,"pageSize":50,)"
                                      R"("total":1,"isUseRowIndex":false},"filter":[]})");
}

TEST(TKypQueryInfo, asking_for_the_page_after_a_bookmark_writes_the_page)
{
    const TspRef<TKypQueryInfo> query = spNew<TKypQueryInfo>(true);
    EXPECT_EQ(query->SaveToJsonStr(), R"({"bookmark":"","filter":[]})");

    query->SetBookmark("b1");
    EXPECT_EQ(query->SaveToJsonStr(), R"({"bookmark":"b1","filter":[]})");

    // Working on the page info is enough to switch the query over: the bookmark "b1" set above is
    // no longer written.
    query->GetPageInfo().PageIndex = 3;
    const plat::JsonPtr json = query->SaveToJson();
    EXPECT_FALSE(json->Contains("bookmark"));
    EXPECT_EQ(json->Get("pageInfo")->GetInteger("pageIndex"), 3);
}

TEST(TKypQueryInfo, filters_parameters_and_sorts_write_their_arrays)
{
    TKypQueryInfo query;
    TFilterItem &filter = query.GetFilter().Add("amount");
    // A range is two expressions on one field, here amount >= 10 and < 20, with IsAnd set on the
    // second. The values stay text, so they appear quoted in the JSON.
    TExpressionItem &from = filter.ExpressionManager().Add();
    from.FilterOperator = foGreaterEqual;
    from.Value = "10";
    TExpressionItem &to = filter.ExpressionManager().Add();
    to.FilterOperator = foLess;
    to.IsAnd = true;
    to.Value = "20";
    // The operator is left at its default, which is written as $e.
    query.GetFilter().Add("name").ExpressionManager().Add().Value = "x";
    query.GetParamList().AddItem("p", "v");
    query.GetSortInfoManager().Add("amount", true);

    const plat::JsonPtr json = query.SaveToJson();

    EXPECT_EQ(json->Get("filter")->AsJson(),
              R"([{"expressionList":[{"operator":"$gte","isAnd":false,"value":"10"},)"
              R"({"operator":"$lt","isAnd":true,"value":"20"}],"filterField":"amount"},)"
              R"({"expressionList":[{"operator":"$e","isAnd":false,"value":"x"}],"filterField":"name"}])");
    EXPECT_EQ(json->Get("paramList")->AsJson(), R"([{"param":"p","value":"v"}])");
    EXPECT_EQ(json->Get("sortList")->AsJson(), R"([{"field":"amount","isDesc":true}])");
    // Find hands out the held item itself, not a copy, and compares names by case.
    EXPECT_EQ(query.GetFilter().Find("name"), &query.GetFilter().Items(1));
    EXPECT_FALSE(query.GetFilter().Find("Name"));
}

TEST(TKypQueryInfo, each_operator_writes_its_text)
{
    const QStringList texts{"$e", "$ne", "$gt", "$gte", "$lt", "$lte", "$in", "$nin"};
    // The operator's number is the index into texts, so the list must follow the order of the
    // enumeration, starting at 0.
    for (int op = foEqual; op <= foNotIn; ++op)
        EXPECT_EQ(FilterOperatorText(TFilterOperator(op)), texts[op]);
}

TEST(TKypPageInfo, reading_takes_the_paging_and_keeps_the_row_index)
{
    TKypPageInfo page;
    page.IsUseRowIndex = true;
    page.RowIndex = 4;

    // Total is missing from this text and becomes 0, not its default of 1; the two row index
    // members are not touched.
    page.ReadJson(plat::TJsonNode::Parse(R"({"pageIndex":1,"pageCount":2,"pageSize":20})"));

    EXPECT_EQ(page.Total, 0);
    EXPECT_EQ(page.PageSize, 20);
    EXPECT_EQ(page.RowIndex, 4);
    // Clear brings back the defaults of size and total but leaves the IsUseRowIndex switch on.
    page.Clear();
    EXPECT_EQ(page.PageSize, 50);
    EXPECT_EQ(page.Total, 1);
    EXPECT_TRUE(page.IsUseRowIndex);
}

TEST(TKypNameValueItemManager, writes_name_value_objects_and_nothing_for_an_empty_list)
{
    TKypNameValueItemManager list;
    EXPECT_EQ(list.SaveToJsonStr(), "");
    EXPECT_EQ(list.SaveToJson()->AsJson(), "[]");

    list.AddItem("a", "1");
    list.AddItem("a", "2");
    // AddItem keeps duplicates, and SetItem changes the first match or appends when there is none:
    // a=1, a=2 becomes a=3, a=2, and then b is added.
    list.SetItem("a", "3");
    list.SetItem("b", "中");

    EXPECT_EQ(list.SaveToJsonStr(),
              R"([{"name":"a","value":"3"},{"name":"a","value":"2"},{"name":"b","value":"\u4e2d"}])");
    EXPECT_EQ(list.GetValue("c", false), "");
    EXPECT_THROW(list.GetValue("c", true), KypException::EKypException);
}

TEST(TKypNameValueItemManager, reading_needs_a_name_in_every_element)
{
    TKypNameValueItemManager list;
    list.ReadFromJson(plat::TJsonNode::Parse(R"([{"name":"a"},{"name":"b","value":"2"}])"));
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Items(0).Value, "");
    EXPECT_EQ(list.GetValue("b", true), "2");

    try {
        list.ReadFromJson(plat::TJsonNode::Parse(R"([{"value":"x"}])"));
        // FAIL leaves the test at once, so a read that raises nothing cannot pass. The message
        // quotes the offending element, not the whole array.
        FAIL() << "nothing raised";
    } catch (const KypException::EKypException &E) {
        EXPECT_EQ(E.Message(), R"(数据格式不正确,请联系开发人员检查! 内容:{"value":"x"})");
    }
}

} // namespace
