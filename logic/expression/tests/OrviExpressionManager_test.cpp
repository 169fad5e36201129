/*
 * Checks the catalogue lists below the editor, without any widgets. TClientListTest reads the
 * built-in client list, TServerListTest selects server types on a manager and counts the requests
 * seen by the local server, and the plain tests cover field type limits, parsing and custom script
 * functions. The helpers turn catalogues and entries into string lists, so that one comparison
 * covers both content and order.
 */
#include "OrviExpressionManager.h"

#include "ExpressionTestBed.h"
#include "OrviClientExpressionList.h"
#include "OrviCustomScript.h"
#include "OrviCustomScriptCatalog.h"
#include "OrviSystemVarObject.h"

using namespace expressiontest;

namespace {

QStringList CatalogNames(const TOrviExpressionList &AList)
{
    QStringList names;
    for (int i = 0; i < AList.GetCount(); ++i)
        names << AList.GetCatalog(i)->Catalog();
    return names;
}

QStringList Expressions(const TOrviExpressionCatalog &ACatalog)
{
    QStringList texts;
    for (int i = 0; i < ACatalog.Count(); ++i)
        texts << ACatalog.Items(i).Expression;
    return texts;
}

const TOrviExpressionItem *FindItem(const TOrviExpressionCatalog &ACatalog, const QString &AExpression)
{
    for (int i = 0; i < ACatalog.Count(); ++i)
        if (ACatalog.Items(i).Expression == AExpression)
            return &ACatalog.Items(i);
    return nullptr;
}

// Gives the names of the entries offered for a field type across the catalogues of the active
// list, so a type has to be selected first.
QStringList BoundNames(const TOrviExpressionManager &AManager, int AFieldType)
{
    std::vector<const TOrviExpressionItem *> items;
    AManager.GetBindExpressionItems(AFieldType, items);
    QStringList names;
    for (const TOrviExpressionItem *item : items)
        names << item->Name;
    return names;
}

class TClientListTest : public ::testing::Test
{
protected:
    const TOrviExpressionCatalog &Catalog(const QString &AName) const
    {
        const TOrviExpressionCatalog *catalog = FList.FindCatalog(AName);
        EXPECT_NE(catalog, nullptr) << AName.toStdString();
        return *catalog;
    }

    TOrviClientExpressionList FList;
};

class TServerListTest : public TExpressionTestBed
{
protected:
    void SetUp() override
    {
        TExpressionTestBed::SetUp();
        // Has to follow the base SetUp, which fills in the page-service record; the manager keeps
        // its own copy.
        FManager.InitBizPageService(FBizPageService);
    }

    TOrviExpressionManager FManager;
};

} // namespace

TEST_F(TClientListTest, holds_the_fourteen_catalogues_in_order)
{
    EXPECT_EQ(CatalogNames(FList),
              (QStringList{"日期与时间函数", "字符串函数", "逻辑函数", "常量", "座席状态常量", "通讯操作类型常量",
                           "询问框结果常量", "系统变量", "数学函数", "集合函数", "几何函数", "货币函数", "求值函数",
                           "证件号码相关"}));
}

TEST_F(TClientListTest, finds_a_catalogue_by_its_exact_name_only)
{
    // Index 3 is the place of "常量" in the fixed order. The two lookups below differ from the name
    // by a trailing blank and by a missing character, and neither may match.
    EXPECT_EQ(FList.FindCatalog("常量"), FList.GetCatalog(3));
    EXPECT_EQ(FList.FindCatalog("常量 "), nullptr);
    EXPECT_EQ(FList.FindCatalog("常"), nullptr);
}

TEST_F(TClientListTest, a_constant_inserts_its_own_catalogue_name_before_its_value)
{
    EXPECT_EQ(Expressions(Catalog("常量")), (QStringList{"常量.是", "常量.否", "常量.空", "常量.换行符"}));
    const TOrviExpressionCatalog &results = Catalog("询问框结果常量");
    EXPECT_EQ(results.Items(0).Caption, "是");
    // The catalogue's name is the prefix, so "是" here does not clash with "常量.是" of the general
    // constants.
    EXPECT_EQ(results.Items(0).Expression, "询问框结果常量.是");
    EXPECT_EQ(results.Items(0).Desc, "是");
    EXPECT_EQ(Catalog("通讯操作类型常量").Count(), 12);
    EXPECT_EQ(Catalog("座席状态常量").Items(4).Expression, "座席状态常量.线路忙");
}

TEST_F(TClientListTest, function_entries_describe_their_example_and_usage)
{
    const TOrviExpressionItem *abs = FindItem(Catalog("数学函数"), "ABS(<数值>)");
    const TOrviExpressionItem *text = FindItem(Catalog("字符串函数"), "TEXT(<数值>,<数字格式串>)");
    const TOrviExpressionItem *asin = FindItem(Catalog("几何函数"), "ASIN(<数值>)");
    const TOrviExpressionItem *concat = FindItem(Catalog("字符串函数"), "CONCATENATE2(<分隔符>,<文本1>,<文本2>)");
    ASSERT_TRUE(abs && text && asin && concat);

    EXPECT_EQ(abs->Desc, "示例:ABS(-0.5)=0.5\r\n用途:返回某一参数的绝对值。");
    EXPECT_EQ(abs->Caption, abs->Expression);
    EXPECT_TRUE(text->Desc.endsWith("不能包含星号 (*)。 "));
    // An entry without an example keeps the heading "示例:" and leaves the rest of that line empty,
    // so the usage stays on the second line.
    EXPECT_EQ(asin->Desc, "示例:\r\n用途:反正弦函数");
    EXPECT_TRUE(concat->Desc.startsWith("示例:CONCATENATE2(\",\",\"ab\",\"cd\")=abcd\r\n"));
}

TEST_F(TClientListTest, tables_and_library_groups_fill_their_catalogues_in_order)
{
    const QStringList maths = Expressions(Catalog("数学函数"));
    const QStringList texts = Expressions(Catalog("字符串函数"));

    EXPECT_EQ(maths.value(0), "ABS(<数值>)");
    // The twelfth entry, at index 11, closes the part whose order is checked; the size test below
    // shows that more entries follow it.
    EXPECT_EQ(maths.value(11), "STDEV(<数值1>, <数值2>,...)");
    EXPECT_GT(maths.size(), 12);
    // Takes the fourth and third entries from the end, so entries added earlier in the catalogue
    // do not disturb the check.
    EXPECT_EQ(texts.mid(texts.size() - 4, 2), (QStringList{"FIND(<要查找的字符串>,<被查找的字符串>,<开始位置>)", "REPT(<字符串>,<重复次数>)"}));
    EXPECT_EQ(Expressions(Catalog("几何函数")).size(), 15);
    EXPECT_EQ(Expressions(Catalog("几何函数")).last(), "PI()");
    EXPECT_EQ(Expressions(Catalog("货币函数")), QStringList{"RMB(<数值>)"});
    EXPECT_EQ(Expressions(Catalog("逻辑函数")), (QStringList{"OR(<条件1>,<条件2>)", "AND(<条件1>,<条件2>)"}));
    EXPECT_TRUE(Expressions(Catalog("日期与时间函数")).value(0).startsWith("NOW("));
    EXPECT_GT(Catalog("集合函数").Count(), 0);
    EXPECT_GT(Catalog("求值函数").Count(), 0);
    EXPECT_GT(Catalog("证件号码相关").Count(), 0);
}

TEST_F(TClientListTest, system_variables_follow_the_objects_order)
{
    QStringList names;
    TOrviSystemVarObject::GetVarList(names);
    QStringList expected;
    for (const QString &name : names)
        expected << "系统变量." + name;

    // Without this, an empty variable list would compare equal to an empty catalogue and prove
    // nothing.
    EXPECT_FALSE(names.isEmpty());
    EXPECT_EQ(Expressions(Catalog("系统变量")), expected);
}

TEST(TOrviExpressionCatalog, a_field_type_above_fifteen_suits_no_entry)
{
    TOrviExpressionCatalog catalog("c");
    // All sixteen bits are set, so a type can only be refused for lying outside 0 to 15. Types 16
    // and -1 add nothing, and 15, the highest member, adds the one entry.
    catalog.AddExpressItem("a").FieldTypeSet = 0xFFFF;
    std::vector<const TOrviExpressionItem *> items;

    catalog.GetBindExpressionItems(16, items);
    catalog.GetBindExpressionItems(-1, items);
    EXPECT_TRUE(items.empty());
    catalog.GetBindExpressionItems(15, items);
    EXPECT_EQ(items.size(), 1u);
}

TEST(TOrviExpressionManager, without_a_type_selected_has_no_catalogues)
{
    TOrviExpressionManager manager;

    EXPECT_EQ(manager.GetCount(), 0);
    manager.UpdateExpression(etClientValue);
    EXPECT_EQ(manager.GetCount(), 14);
    // FindCatalog is not redirected to the active list as GetCount and GetCatalog are. It searches
    // the manager's own list, which is empty, so the name is not found although 14 catalogues are
    // active.
    EXPECT_EQ(manager.FindCatalog("常量"), nullptr);
    // A value outside the enum matches no case, and the list that was active before is dropped.
    manager.UpdateExpression(TOrviExpressionType(9));
    EXPECT_EQ(manager.GetCount(), 0);
}

TEST(TOrviExpressionManager, reads_a_server_list_and_refuses_what_is_not_json)
{
    EXPECT_EQ(TOrviExpressionManager::ReadServerList("<html>"), nullptr);
    // Valid JSON of the wrong shape gives an empty list, not null as for text that is no JSON.
    EXPECT_EQ(TOrviExpressionManager::ReadServerList("{\"catalog\": \"x\"}")->GetCount(), 0);
    // One text covers the skipped parts: the entry 7 and the catalogue 5 are not objects and
    // vanish, the field types 16 and -1 are out of range, and a catalogue without a name is kept
    // under an empty one.
    const auto list = TOrviExpressionManager::ReadServerList(
        R"json([{"catalog": "a", "functionList": [{"caption": "c", "desc": "d", "expression": "e()", "name": "n",
             "fieldTypeList": [3, 16, -1, 15]}, 7]}, 5, {"functionList": []}])json");

    ASSERT_EQ(CatalogNames(*list), (QStringList{"a", ""}));
    const TOrviExpressionItem &item = list->GetCatalog(0)->Items(0);
    EXPECT_EQ(list->GetCatalog(0)->Count(), 1);
    EXPECT_EQ((QStringList{item.Caption, item.Desc, item.Expression, item.Name}), (QStringList{"c", "d", "e()", "n"}));
    EXPECT_EQ(item.FieldTypeSet, (1u << 3) | (1u << 15));
}

TEST_F(TServerListTest, selecting_a_server_type_twice_asks_once)
{
    FManager.UpdateExpression(etServerWhere);
    // The detour over the client type shows that the loaded list outlives a change of the active
    // one.
    FManager.UpdateExpression(etClientValue);
    FManager.UpdateExpression(etServerWhere);

    EXPECT_EQ(Requests(), QStringList{"GET /app/where/函数列表"});
    EXPECT_EQ(CatalogNames(*FManager.ActiveExpressionList()), (QStringList{"条件函数", "条件常量"}));
}

TEST_F(TServerListTest, each_server_type_asks_for_its_own_word)
{
    for (TOrviExpressionType type : {etServerSelect, etServerScript, etServerVerifiCode})
        FManager.UpdateExpression(type);

    EXPECT_EQ(Requests(), (QStringList{"GET /app/select/函数列表", "GET /app/script/函数列表",
                                       "GET /app/verifiCode/函数列表"}));
    // The manager now answers from the type selected last, "verifiCode".
    EXPECT_EQ(FManager.GetCatalog(0)->Catalog(), "编码函数");
}

TEST_F(TServerListTest, entries_are_offered_for_the_field_types_they_name)
{
    FManager.UpdateExpression(etServerWhere);

    EXPECT_EQ(BoundNames(FManager, lftString), (QStringList{"LEN", "UPPER", "ISNULL"}));
    EXPECT_EQ(BoundNames(FManager, lftInteger), (QStringList{"LEN", "ISNULL"}));
    EXPECT_EQ(BoundNames(FManager, lftDate), (QStringList{"YEAR", "ISNULL"}));
    // 16 is one past the highest field type a set can hold, so even "ISNULL", offered for the
    // three types above, is left out.
    EXPECT_EQ(BoundNames(FManager, 16), QStringList{});
}

TEST_F(TServerListTest, an_answer_that_is_not_json_gives_no_catalogues_and_is_asked_again)
{
    // Makes the server's next answer something other than JSON. The call itself does not show up
    // in Requests, which leaves out the test hooks.
    NonJsonNext();

    FManager.UpdateExpression(etServerWhere);
    EXPECT_EQ(FManager.ActiveExpressionList(), nullptr);
    EXPECT_EQ(FManager.GetCount(), 0);
    // The failed answer left nothing stored, so the same type is requested a second time and now
    // brings its two catalogues.
    FManager.UpdateExpression(etServerWhere);

    EXPECT_EQ(Requests(), (QStringList{"GET /app/where/函数列表", "GET /app/where/函数列表"}));
    EXPECT_EQ(FManager.GetCount(), 2);
}

TEST(LoadCustomScriptFuncs, fills_the_custom_catalogue_of_the_active_list_once)
{
    TOrviCustomScript script("function f(a) { return a; }\nfunction g() { return 1; }");
    TOrviExpressionManager manager;
    // With no type selected there is no list to add to, so the call leaves the manager empty.
    LoadCustomScriptFuncs(script, manager);
    EXPECT_EQ(manager.GetCount(), 0);
    manager.UpdateExpression(etClientValue);

    LoadCustomScriptFuncs(script, manager);
    script.InitScript("function h(x, y) { return x; }");
    // The script now holds only h. Its entry replaces f and g in the existing catalogue, so the
    // count stays at 14 + 1 = 15 and the custom catalogue remains last, at index 14.
    LoadCustomScriptFuncs(script, manager);

    const TOrviExpressionList &list = *manager.ActiveExpressionList();
    EXPECT_EQ(list.GetCount(), 15);
    EXPECT_EQ(list.GetCatalog(14)->Catalog(), "自定义函数");
    EXPECT_EQ(Expressions(*list.GetCatalog(14)), QStringList{"h(<x>,<y>)"});
    EXPECT_EQ(list.GetCatalog(14)->Items(0).Desc, "示例:\r\n用途:");
}
