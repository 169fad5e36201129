/*
 * Checks the JSON bodies sent with queries and the page information inside them. A body gathers
 * filters from several managers into one filter list in a fixed order, and adds sorting,
 * parameters and paging beside it. Parts without content are left out, so an empty body is just a
 * pair of braces. Page information is either part of a body from the start or switched on by a
 * flag, depending on the body type. The expected texts are built from shared helpers, so a change
 * of key order shows up in many tests at once.
 */
#include "OrviQueryInfo.h"

#include "OrviFilterItem.h"
#include "../../bizdata/tests/OrviModelTest.h"
#include "OrviPageInfo.h"
#include "OrviParamValueList.h"
#include "OrviPropDefine.h"
#include "QuillTest.h"

#include <gtest/gtest.h>

using modeltest::Json;

namespace OrviQueryInfoTest {

// The page part of an untouched body with the usual page size of 50; TOrviQueryFormListInfo
// differs from it in the size.
const QString FreshPageInfo =
    QStringLiteral(R"({"pageIndex":0,"rowIndex":0,"pageCount":1,"pageSize":50,"total":1,"isUseRowIndex":false})");

// Makes one filter item with one equality expression, the exact counterpart of the text that
// FilterOn builds.
void AddEqualFilter(TOrviFilterManager &AManager, const QString &AFieldName, const QString &AValue)
{
    TOrviFilterItem *item = AManager.Add(std::make_unique<TOrviFilterItem>());
    item->StoreFieldName = AFieldName;
    item->AddFilterExpression(lfoEqual, AValue, true);
}

// lfoEqual is written as operator 0. The two values go through one arg call, so a percent sign in
// the first cannot be taken for the second placeholder.
QString FilterOn(const char *AFieldName, const char *AValue)
{
    return QStringLiteral(R"({"filterField":"%1","expressionList":[{"operator":0,"isAnd":true,"value":"%2"}]})")
        .arg(QString::fromUtf8(AFieldName), QString::fromUtf8(AValue));
}

} // namespace OrviQueryInfoTest

using OrviQueryInfoTest::FilterOn;

TEST(TOrviQueryInfo, a_fresh_body_is_empty_and_filters_keep_their_order)
{
    TOrviQueryInfo fresh;
    TOrviQueryInfo filtered;
    TOrviField field;
    field.SetName(QStringLiteral("amount"));

    // Filters are added in the order custom, row, sort but come out as sort, row, custom, so a, b,
    // c proves that the order belongs to the body and not to the calls.
    OrviQueryInfoTest::AddEqualFilter(filtered.CustomFilterManager(), QStringLiteral("c"), QStringLiteral("3"));
    OrviQueryInfoTest::AddEqualFilter(filtered.RowFilterManager(), QStringLiteral("b"), QStringLiteral("2"));
    OrviQueryInfoTest::AddEqualFilter(filtered.SortFilterManager(), QStringLiteral("a"), QStringLiteral("1"));
    filtered.SortInfoManager().SetSortInfo(&field, false);
    // Sorting the same field again replaces its direction and adds no second entry.
    filtered.SortInfoManager().SetSortInfo(&field, true);

    EXPECT_EQ(fresh.SaveToJson(), QStringLiteral("{}"));
    EXPECT_EQ(filtered.SaveToJson(), QStringLiteral(R"({"filter":[%1,%2,%3],"sortList":[{"field":"amount","isDesc":true}]})")
                                         .arg(FilterOn("a", "1"), FilterOn("b", "2"), FilterOn("c", "3")));
}

TEST(TOrviQueryInfo, clear_empties_the_filters_and_resets_the_page)
{
    TOrviFormListViewQueryInfo body;
    OrviQueryInfoTest::AddEqualFilter(body.RowFilterManager(), QStringLiteral("a"), QStringLiteral("1"));
    OrviQueryInfoTest::AddEqualFilter(body.DefParamFilterManager(), QStringLiteral("p"), QStringLiteral("2"));
    // Clear sets PageIndex back from 4 to 0 but leaves RowIndex at 9, so the two are given
    // different values here.
    body.PageInfo()->PageIndex = 4;
    body.PageInfo()->RowIndex = 9;

    body.Clear();

    EXPECT_EQ(body.SaveToJson(), QStringLiteral(R"({"pageInfo":{"pageIndex":0,"rowIndex":9,"pageCount":1,)"
                                                R"("pageSize":50,"total":1,"isUseRowIndex":false}})"));
}

TEST(TOrviFormListViewQueryInfo, default_parameter_filters_alone_make_the_filter_list)
{
    TOrviFormListViewQueryInfo body;

    OrviQueryInfoTest::AddEqualFilter(body.DefParamFilterManager(), QStringLiteral("p"), QStringLiteral("1"));

    EXPECT_EQ(body.SaveToJson(),
              QStringLiteral(R"({"pageInfo":%1,"filter":[%2]})").arg(OrviQueryInfoTest::FreshPageInfo, FilterOn("p", "1")));
}

TEST(TOrviStatQueryInfo, pages_only_when_asked_and_appends_its_own_parameters_last)
{
    TOrviStatQueryInfo body;
    OrviQueryInfoTest::AddEqualFilter(body.DefParamFilterManager(), QStringLiteral("own"), QStringLiteral("2"));
    // The derived class has a DefParamFilterManager of its own that hides the inherited one.
    // Calling through a base reference reaches the other manager, whose filters are written first.
    TOrviFormListViewQueryInfo &asFormList = body;
    OrviQueryInfoTest::AddEqualFilter(asFormList.DefParamFilterManager(), QStringLiteral("list"), QStringLiteral("1"));
    body.ParamValueList().SetValue(QStringLiteral("年"), QStringLiteral("2024"));

    // In a raw literal the backslash stays as typed, so the expected text holds the escape for 年
    // and not the character.
    EXPECT_EQ(body.SaveToJson(), QStringLiteral(R"({"filter":[%1,%2],"paramList":[{"param":"\u5e74","value":"2024"}]})")
                                     .arg(FilterOn("list", "1"), FilterOn("own", "2")));
    body.IsUsePageInfo = true;
    EXPECT_TRUE(body.SaveToJson().startsWith(QStringLiteral(R"({"pageInfo":)")));
}

TEST(TOrviListSelectQueryInfo, page_info_exists_only_while_it_is_used)
{
    // Without paging there is no page object at all, so callers must expect null until
    // SetIsUsePageInfo(true) creates one.
    TOrviListSelectQueryInfo body(false);
    EXPECT_EQ(body.PageInfo(), nullptr);
    EXPECT_EQ(body.SaveToJson(), QStringLiteral("{}"));

    body.SetIsUsePageInfo(true);

    EXPECT_EQ(body.SaveToJson(), QStringLiteral(R"({"pageInfo":%1})").arg(OrviQueryInfoTest::FreshPageInfo));
}

TEST(TOrviListSelectQueryInfo, writes_another_page_info_in_place_of_its_own_and_keeps_it)
{
    TOrviListSelectQueryInfo body(true);
    body.FuzzySearch = QStringLiteral("ab");
    body.SystemParamValueList().SetValue(QStringLiteral("s"), QStringLiteral("1"));
    TOrviPageInfo other;
    other.PageIndex = 3;

    // The foreign page is used for this one text. The body's own page must be back in place
    // afterwards, which the two last checks show with index 0.
    const QString withOther = body.SaveToJsonWithPageInfo(other);

    EXPECT_TRUE(withOther.startsWith(QStringLiteral(R"({"pageInfo":{"pageIndex":3,)")));
    EXPECT_TRUE(withOther.endsWith(QStringLiteral(R"("systemParamList":[{"param":"s","value":"1"}],"fuzzySearch":"ab"})")));
    EXPECT_EQ(body.PageInfo()->PageIndex, 0);
    EXPECT_TRUE(body.SaveToJson().startsWith(QStringLiteral(R"({"pageInfo":{"pageIndex":0,)")));
}

TEST(TOrviQueryFormListInfo, asks_page_zero_of_ten_thousand_rows)
{
    TOrviQueryFormListInfo body;
    EXPECT_EQ(body.SaveToJson(), QStringLiteral(R"({"pageInfo":{"pageIndex":0,"rowIndex":0,"pageCount":1,)"
                                                R"("pageSize":10000,"total":1,"isUseRowIndex":false}})"));

    // The filter key appears once a filter exists; the body checked above has none.
    OrviQueryInfoTest::AddEqualFilter(body.ParamFilterManager(), QStringLiteral("p"), QStringLiteral("1"));

    EXPECT_TRUE(body.SaveToJson().endsWith(QStringLiteral(R"("filter":[%1]})").arg(FilterOn("p", "1"))));
}

TEST(TOrviFolderQueryInfo, filters_on_the_parent_id_and_gives_nothing_without_one)
{
    EXPECT_EQ(TOrviFolderQueryInfo(QStringLiteral("folder"), QStringLiteral("12")).SaveToJson(),
              QStringLiteral(R"({"templateName":"folder","filter":[%1]})").arg(FilterOn("m_parentId", "12")));
    // With an empty parent id the result is an empty string and not a body without a filter, which
    // would ask for more than one folder's content.
    EXPECT_EQ(TOrviFolderQueryInfo::GetQueryInfo(QStringLiteral("folder"), QString()), QString());
}

TEST(TOrviPageInfo, reads_the_servers_answer_and_takes_count_and_total_from_another)
{
    TOrviPageInfo info;
    info.RowIndex = 5;
    // A present answer overwrites what it covers, and absent keys do not keep the old values:
    // PageSize becomes 0 and IsUseRowIndex false. The rowIndex of 99 is ignored, so the local 5
    // stays.
    info.ReadFromJson(Json(R"({"pageIndex":2,"pageCount":7,"rowIndex":99})"));
    TOrviPageInfo absent;
    // No answer at all ends with IsUseRowIndex true, unlike an answer that merely lacks the key.
    absent.ReadFromJson({});
    TOrviPageInfo target;

    // Takes over count 7 and total 0, the latter because the answer had no total. The page index 2
    // is not copied, so the target stays on its own page.
    target.AssignKeyInfo(info);

    EXPECT_EQ(info.PageIndex, 2);
    EXPECT_EQ(info.PageSize, 0);
    EXPECT_EQ(info.RowIndex, 5);
    EXPECT_FALSE(info.IsUseRowIndex);
    EXPECT_TRUE(absent.IsUseRowIndex);
    EXPECT_EQ(target.PageCount, 7);
    EXPECT_EQ(target.Total, 0);
    EXPECT_EQ(target.PageIndex, 0);
}
