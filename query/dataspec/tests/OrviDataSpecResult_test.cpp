/*
 * Feeds small JSON answers to the drop list, list select and tree list select results and checks
 * what comes out: fallback sizes, column lookup, pairing of keys with values, and the error for a
 * missing table map list. The list select cases share one answer of two columns and two rows, with
 * extra keys put in front of it. Results are filled by ReadFromJson first and queried afterwards.
 */
#include "OrviDataSpecResult.h"

#include "../../../model/bizdata/tests/OrviModelTest.h"
#include "GxComboItems.h"
#include "OrviDataTable.h"
#include "OrviTableMap.h"
#include "OrviTreeDataTable.h"
#include "QuillTest.h"

#include <gtest/gtest.h>

using modeltest::Json;
using modeltest::MessageOf;

namespace OrviDataSpecResultTest {

// The fragment has no outer braces because Answer adds them. The second field is "name" in the map
// but "Name" in the table, so the column lookup has to bridge the difference in case.
const char *const OneTable = R"("tableMapList":[{"tableName":"dataList","fieldMapList":[
    {"name":"code","caption":"编号","col":1,"row":1,"isSupportFuzzySearch":true},
    {"name":"name","caption":"名称","col":2,"row":1}]}],
    "dataTableList":[{"tableCaption":"客户","metaList":[{"fieldName":"code","fieldCaption":"编号","fieldType":0},
        {"fieldName":"Name","fieldCaption":"名称","fieldType":0}],"valueList":[["1","a"],["2","b"]]}])";

// AExtra lands directly before the "tableMapList" key, so it must be empty or end with a comma to
// keep the JSON valid.
plat::JsonPtr Answer(const char *AExtra)
{
    return Json(QStringLiteral("{%1%2}").arg(QString::fromUtf8(AExtra), QString::fromUtf8(OneTable)).toUtf8().constData());
}

} // namespace OrviDataSpecResultTest

TEST(TOrviDropListSpecResult, empty_keys_and_values_take_each_other)
{
    TOrviDropListSpecResult result(QStringLiteral("d"));
    // At index 0 the empty key takes "v1", at index 1 the empty value takes "k2". The count of 0
    // is replaced by 8.
    result.ReadFromJson(Json(R"({"keyList":["","k2"],"valueList":["v1",""],"dropDownCount":0})"));
    QString key;
    QString value;
    QStringList values;
    TGxComboItems items;

    result.GetValueList(values, TOrviDropListSpecResult::TAddEmptyFirst::Yes);
    result.GetValueList(items, TOrviDropListSpecResult::TAddEmptyFirst::Yes);

    EXPECT_EQ(result.KeyValueList(), QStringList({QStringLiteral("v1=v1"), QStringLiteral("k2=k2")}));
    EXPECT_EQ(result.DropDownCount, 8);
    // Indexes start at 0, so 2 is one past the last pair.
    EXPECT_FALSE(result.GetItem(2, key, value));
    EXPECT_TRUE(result.GetItem(1, key, value));
    EXPECT_EQ(key, QStringLiteral("k2"));
    const QStringList expected{QString(), QStringLiteral("v1"), QStringLiteral("k2")};
    EXPECT_EQ(values, expected);
    QStringList fromItems;
    items.AssignTo(fromItems);
    EXPECT_EQ(fromItems, expected);
}

TEST(TOrviListSelectSpecResult, needs_a_table_map_list)
{
    TOrviListSelectSpecResult result(QStringLiteral("l"));

    EXPECT_EQ(MessageOf([&] { result.ReadFromJson(Json("{}")); }), QStringLiteral("tableMapList json is null"));
}

TEST(TOrviListSelectSpecResult, reads_size_return_column_and_hands_the_table_over_once)
{
    // A width of 0 gives the default 860, just as a missing one does. "nope" matches no column and
    // gives -1, while no return field at all gives column 0.
    const struct
    {
        const char *Extra;
        int Width, Height, Column;
    } cases[] = {
        {R"("viewSize":{"width":0,"height":300},"returnField":"nope",)", 860, 300, -1},
        {R"("viewSize":{"width":700},"returnField":"NAME",)", 700, 564, 1},
        {"", 860, 564, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Extra);
        TOrviListSelectSpecResult result(QStringLiteral("l"));

        result.ReadFromJson(OrviDataSpecResultTest::Answer(c.Extra));

        EXPECT_EQ(result.ViewSize(), QPoint(c.Width, c.Height));
        EXPECT_EQ(result.ReturnValueColumnIndex(), c.Column);
        ASSERT_EQ(result.TableMap()->Count(), 2);
        const auto table = result.BuildDataTable();
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->GetDataRowCount(), 2);
        // The first call moved the table out to the caller, so nothing is left to build from.
        EXPECT_EQ(result.BuildDataTable(), nullptr);
    }
}

TEST(TOrviTreeListSelectSpecResult, defaults_to_its_own_size)
{
    TOrviTreeListSelectSpecResult result(QStringLiteral("t"));

    result.ReadFromJson(Json(R"({"tableMapList":[{"tableName":"t"}],"isOnlySelectLeafNode":true})"));

    EXPECT_EQ(result.ViewSize(), QPoint(360, 495));
    EXPECT_TRUE(result.IsOnlySelectLeafNode());
    // The map from the earlier reading does not stand in for the missing list.
    EXPECT_EQ(MessageOf([&] { result.ReadFromJson(Json("{}")); }), QStringLiteral("tableMapList json is null"));
}
