#include "OrviNameValueItem.h"

#include "OrviException.h"
#include "QuillTest.h"
#include "RaisedMessage.h"

#include <gtest/gtest.h>

using plat::JsonPtr;
using plat::TJsonNode;

namespace {

JsonPtr Json(const char *AText)
{
    return TJsonNode::Parse(QString::fromUtf8(AText));
}

QString Pairs(const TOrviNameValueItemManager &AList)
{
    QString result;
    for (int i = 0; i < AList.Count(); ++i)
        result += AList.Items(i).Name + u'=' + AList.Items(i).Value + u';';
    return result;
}

} // namespace

TEST(TOrviNameValueItemManager, first_item_of_a_name_is_found_case_sensitively)
{
    TOrviNameValueItemManager list;
    list.AddItem(QStringLiteral("a"), QStringLiteral("1"));
    list.AddItem(QStringLiteral("A"), QStringLiteral("2"));
    list.AddItem(QStringLiteral("a"), QStringLiteral("3"));

    list.SetItem(QStringLiteral("a"), QStringLiteral("x"));
    list.SetItem(QStringLiteral("b"), QStringLiteral("y"));

    EXPECT_EQ(Pairs(list), QStringLiteral("a=x;A=2;a=3;b=y;"));
    EXPECT_EQ(list.IndexOf(QStringLiteral("A")), 1);
    EXPECT_EQ(list.IndexOf(QStringLiteral("B")), -1);
    EXPECT_EQ(list.FindItem(QStringLiteral("zz")), nullptr);
    EXPECT_EQ(list.GetValue(QStringLiteral("zz"), TOrviRaiseIfMissing::No), QString());
    EXPECT_EQ(RaisedMessage<EOrviException>([&] { list.GetValue(QStringLiteral("zz"), TOrviRaiseIfMissing::Yes); }),
              QStringLiteral("参数[zz]不存在!"));
}

TEST(TOrviNameValueItemManager, assign_copies_pairs_but_not_tags_and_ignores_itself)
{
    TOrviNameValueItemManager source;
    source.AddItem(QStringLiteral("n"), QStringLiteral("v")).Tag = 7;
    TOrviNameValueItemManager target;
    target.AddItem(QStringLiteral("old"), QString());

    target.Assign(source);
    source.Assign(source);

    EXPECT_EQ(Pairs(target), QStringLiteral("n=v;"));
    EXPECT_EQ(target.Items(0).Tag, 0);
    EXPECT_EQ(Pairs(source), QStringLiteral("n=v;"));
}

TEST(TOrviNameValueItemManager, json_uses_the_configured_keys)
{
    TOrviNameValueItemManager list;
    list.AddItem(QStringLiteral("名"), QStringLiteral("值"));
    TOrviNameValueItemManager keyed;
    keyed.SetSavePropName(QStringLiteral("key"), QStringLiteral("val"));
    keyed.Assign(list);

    EXPECT_EQ(list.SaveToJsonStr(), QStringLiteral(R"([{"name":"名","value":"值"}])"));
    EXPECT_EQ(keyed.SaveToJsonStr(), QStringLiteral(R"([{"key":"名","val":"值"}])"));
    EXPECT_EQ(TOrviNameValueItemManager().SaveToJsonStr(), QString());
    EXPECT_EQ(TOrviNameValueItemManager().SaveToJson()->AsJson(), QStringLiteral("[]"));
}

TEST(TOrviNameValueItemManager, reading_replaces_the_list_with_texts_of_the_members)
{
    TOrviNameValueItemManager list;
    list.AddItem(QStringLiteral("stale"), QString());

    list.ReadFromJson(Json(R"([{"name":12,"value":true},{"name":"b"},{"value":"x","name":"c"}])"));

    EXPECT_EQ(Pairs(list), QStringLiteral("12=true;b=;c=x;"));
    list.ReadFromJson(nullptr);
    EXPECT_EQ(list.Count(), 0);
}

TEST(TOrviNameValueItemManager, element_without_the_name_key_fails_with_its_json)
{
    TOrviNameValueItemManager list;
    list.SetSavePropName(QStringLiteral("key"), QStringLiteral("val"));
    const JsonPtr element = Json(R"({"name":"a","val":"1"})");
    const JsonPtr array = TJsonNode::Array();
    array->Append(element);

    const QString message = RaisedMessage<EOrviException>([&] { list.ReadFromJson(array); });

    EXPECT_EQ(message, QStringLiteral("数据格式不正确,请联系开发人员检查! 内容:") +
                           element->AsJson(plat::TJsonForm::Indented));
}
