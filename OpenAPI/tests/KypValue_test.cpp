/*
 * Exercises a tree of named properties that is read from JSON and written back, and the
 * conversions of the single values in it. A property holds a raw value, a nested object or a list
 * of row objects, and the tests reach it by name or by index. Objects and lists are made with
 * spNew and held in TspRef, while raw values live on the stack. Failures are compared by exception
 * type and often by exact wording, through a helper that turns a raised exception into its
 * message.
 */
#include "KypValue.h"

#include "KypFormatDateTime.h"
#include "QuillTest.h"

#include <spInterfacedObject.h>

#include <gtest/gtest.h>

namespace {

// Gives the message when the action raises E or a class derived from it. The two fixed texts make
// a wrong exception type and a missing exception show up as different mismatches in one
// comparison.
template <class E>
QString RaisedMessage(const std::function<void()> &AAction)
{
    try {
        AAction();
    } catch (const E &error) {
        return error.Message();
    } catch (...) {
        return "another exception";
    }
    return "nothing raised";
}

TEST(TKypDataObject, reads_members_into_raw_values_objects_and_lists_and_writes_them_back)
{
    // The text has no spaces because it is compared with the saved form at the end, which also
    // proves that members keep their order.
    const QString text = R"({"i":1,"s":"a","o":{"b":true},"l":[{"n":null}],"d":1.5})";
    const TspRef<TKypDataObject> object = spNew<TKypDataObject>();

    object->LoadFromJsonStr(text);

    ASSERT_EQ(object->GetCount(), 5);
    EXPECT_EQ(object->Get(0).Name, "i");
    // Whole numbers are expected as 64-bit integers, while 1.5 below is expected as a
    // floating-point value.
    EXPECT_EQ(object->GetRawValue("i")->GetValue(), TKypRawValue::TValue(std::int64_t(1)));
    EXPECT_EQ(object->GetRawValue("s")->GetValue(), TKypRawValue::TValue(QString("a")));
    ASSERT_TRUE(object->FindObject("o"));
    EXPECT_EQ(object->FindObject("o")->GetRawValue("b")->GetValue(), TKypRawValue::TValue(true));
    ASSERT_EQ(object->GetDetailObject("l")->GetCount(), 1);
    // A JSON null is still a property with a raw value of its own; only its content is null.
    EXPECT_TRUE(object->GetDetailObject("l")->Get(0)->GetRawValue("n")->IsNull());
    EXPECT_EQ(object->GetRawValue("d")->GetValue(), TKypRawValue::TValue(1.5));
    EXPECT_EQ(object->SaveToJsonStr(), text);
    QStringList raw, lists, objects;
    // The five members split by kind into three raw values, one list and one object, each list of
    // names in member order.
    object->GetRawValueNameList(raw);
    object->GetDetailObjectNameList(lists);
    object->GetObjectNameList(objects);
    EXPECT_EQ(raw, (QStringList{"i", "s", "d"}));
    EXPECT_EQ(lists, QStringList{"l"});
    EXPECT_EQ(objects, QStringList{"o"});
}

TEST(TKypDataObject, writes_compact_text_with_everything_beyond_ascii_escaped)
{
    const TspRef<TKypDataObject> object = spNew<TKypDataObject>();
    object->AddRawValue("名", "中");

    // Names are escaped like values: the character U+540D is written as its four lower-case hex
    // digits.
    EXPECT_EQ(object->SaveToJsonStr(), R"({"\u540d":"\u4e2d"})");
}

TEST(TKypDataObject, names_are_exact_and_the_first_of_two_is_found)
{
    const TspRef<TKypDataObject> object = spNew<TKypDataObject>();
    object->AddRawValue("a", std::int64_t(1));
    // A second "a" is added beside the first, not over it, so the count below is 3 while lookups
    // by name stop at the first, with value 1.
    object->AddRawValue("a", "second");
    object->AddObjectList("rows");

    EXPECT_EQ(object->GetCount(), 3);
    EXPECT_EQ(object->FindRawValue("a")->GetAsInt64(), 1);
    EXPECT_FALSE(object->FindRawValue("A"));
    EXPECT_FALSE(object->FindValue("A"));
    EXPECT_EQ(object->FindPropIndex(""), -1);
    // "rows" exists but is a list, so the search for a raw value finds nothing; asking for it by
    // its index 2, further down, raises instead.
    EXPECT_FALSE(object->FindRawValue("rows"));
    EXPECT_EQ(RaisedMessage<EKypSdkException>([&] { object->GetValue("A"); }), "属性 A 不存在");
    EXPECT_EQ(RaisedMessage<EKypSdkException>([&] { object->GetRawValue("A"); }), "属性 A 不存在");
    // "a" exists as a raw value, yet the message speaks of a missing detail table, because the
    // lookup is by kind as well as by name.
    EXPECT_EQ(RaisedMessage<EKypSdkException>([&] { object->GetDetailObject("a"); }), "明细表 a 不存在");
    EXPECT_EQ(RaisedMessage<Exception>([&] { object->GetPropIndex("x"); }), "获取[x]索引时出错:未找到此属性");
    EXPECT_EQ(RaisedMessage<Exception>([&] { object->GetRawValue(2); }), "属性[rows]的值转换为常规数据对象时出错");
    EXPECT_THROW(object->Get(3), ERangeError);
}

TEST(TKypRawValue, null_reads_empty_false_and_zero)
{
    const TKypRawValue value;

    EXPECT_EQ(value.GetAsString(), "");
    EXPECT_FALSE(value.GetAsBoolean());
    EXPECT_EQ(value.GetAsInteger(), 0);
    EXPECT_EQ(value.GetAsInt64(), 0);
    EXPECT_EQ(value.GetAsFloat(), 0.0);
    EXPECT_EQ(value.GetAsDateTime(), 0.0);
}

TEST(TKypRawValue, converts_between_kinds_as_variants_do)
{
    using V = TKypRawValue::TValue;
    const struct
    {
        V Value;
        QString String;
        bool Boolean;
        std::int64_t Int64;
    } cases[] = {
        {V(true), "True", true, -1},     {V(std::int64_t(42)), "42", true, 42}, {V(2.5), "2.5", true, 2},
        {V(QString("7")), "7", true, 7}, {V(QString("0")), "0", false, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.String.toStdString());
        const TKypRawValue value(c.Value);
        EXPECT_EQ(value.GetAsString(), c.String);
        EXPECT_EQ(value.GetAsInt64(), c.Int64);
        EXPECT_EQ(value.GetAsBoolean(), c.Boolean);
    }
    // The word is understood in capitals too, although it is no number.
    EXPECT_FALSE(TKypRawValue(V(QString("FALSE"))).GetAsBoolean());
    EXPECT_THROW(TKypRawValue(V(QString("abc"))).GetAsInt64(), EConvertError);
    // 1 << 40 is 1099511627776, beyond the 32-bit limit of 2147483647; it raises and is not cut
    // down.
    EXPECT_THROW(TKypRawValue(V(std::int64_t(1) << 40)).GetAsInteger(), EIntOverflow);
}

TEST(TKypRawValue, dates_and_times_are_kept_as_their_texts)
{
    TKypRawValue value;

    value.SetAsDate(TKypFormatDateTime::GetTheDate(2024, 3, 5));
    // What is stored is text, not a number of days, so the raw value compares equal to a string.
    EXPECT_EQ(value.GetValue(), TKypRawValue::TValue(QString("2024-03-05")));
    EXPECT_EQ(value.GetAsDate(), TKypFormatDateTime::GetTheDate(2024, 3, 5));

    value.SetAsDateTime(TKypFormatDateTime::GetTheDateTime(2024, 3, 5, 13, 4, 5));
    EXPECT_EQ(value.GetAsString(), "2024-03-05 13:04:05");

    // Slashes are accepted on reading, although the setters write dashes.
    value.SetAsString("2024/03/05 13:04:05");
    EXPECT_EQ(value.GetAsDateTime(), TKypFormatDateTime::GetTheDateTime(2024, 3, 5, 13, 4, 5));

    value.SetAsTime(TKypFormatDateTime::GetTheTime(8, 30, 0));
    EXPECT_EQ(value.GetAsString(), "08:30:00");
    // A time is a fraction of a day: half past eight is 8.5 of 24 hours, about 0.354.
    EXPECT_DOUBLE_EQ(value.GetAsTime(), 8.5 / 24);
}

TEST(TKypRawValue, a_json_container_is_no_raw_value)
{
    // The array is refused on construction, while a null node pointer makes a null value.
    EXPECT_EQ(RaisedMessage<EKypSdkException>([] { TKypRawValue(plat::TJsonNode::Array()); }), "不支持类型 stArray");
    EXPECT_TRUE(TKypRawValue(plat::JsonPtr()).IsNull());
}

TEST(TKypDataObjectList, rows_are_inserted_deleted_and_removed_by_identity)
{
    const TspRef<TKypDataObjectList> list = spNew<TKypDataObjectList>();
    const TspRef<TKypDataObject> first = list->Add();
    // An index past the end appends, so 7 lands in second place; the later Add(1) goes between the
    // two, giving first, middle, last.
    const TspRef<TKypDataObject> last = list->Add(7);

    const TspRef<TKypDataObject> middle = list->Add(1);

    EXPECT_EQ(list->Get(1), middle);
    EXPECT_EQ(list->Get(2), last);
    EXPECT_TRUE(list->Remove(first));
    EXPECT_FALSE(list->Remove(first));
    // Removing the first row leaves two, so index 2 is out of range. Delete reports that with
    // false, where Get below raises.
    EXPECT_FALSE(list->Delete(2));
    EXPECT_TRUE(list->Delete(1));
    EXPECT_EQ(list->GetCount(), 1);
    EXPECT_THROW(list->Get(1), ERangeError);
}

TEST(TKypPersistent, text_that_is_no_json_raises_the_sdk_exception)
{
    const TspRef<TKypDataObject> object = spNew<TKypDataObject>();

    EXPECT_THROW(object->LoadFromJsonStr("{\"a\":"), EKypSdkException);
    // The base class has no content of its own and saves as empty text.
    EXPECT_EQ(TKypPersistent().SaveToJsonStr(), "");
}

} // namespace
