#include "spDataObjectAry.h"
#include "spDataObjectObj.h"

#include "spDateTime.h"

#include <QuillTest.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

TspRef<TspDataObjectObj> NewObject() { return spNew<TspDataObjectObj>(); }

} // namespace

TEST(TspDataObjectObj, member_order_is_the_hash_order_whatever_the_insertion_order)
{
    auto ab = NewObject();
    auto ba = NewObject();

    ab->SetI("a", 1);
    ab->SetI("b", 2);
    ba->SetI("b", 2);
    ba->SetI("a", 1);

    EXPECT_EQ(ab->AsJSON(), "{\"b\":2,\"a\":1}");
    EXPECT_EQ(ba->AsJSON(), "{\"b\":2,\"a\":1}");
    EXPECT_TRUE(ab->IsEqual(ba.get()));
    EXPECT_TRUE(ab->IsEqual(spNew<TspDataObjectStr>("{\"b\":2,\"a\":1}").get()));
}

TEST(TspDataObjectObj, same_hash_names_are_both_kept_in_name_order)
{
    auto object = NewObject();

    object->SetS("AA", "x");
    object->SetS("@E", "y");

    EXPECT_EQ(object->AsString(), "{\"@E\":\"y\",\"AA\":\"x\"}");
}

TEST(TspDataObjectObj, getters_of_absent_members_give_defaults)
{
    auto object = NewObject();

    EXPECT_EQ(object->GetI("x"), 0);
    EXPECT_EQ(object->GetD("x"), 0);
    EXPECT_EQ(object->GetS("x"), QString());
    EXPECT_FALSE(object->GetB("x"));
    EXPECT_EQ(object->GetC("x"), 0);
    EXPECT_EQ(object->GetT("x"), TspDateTime::CS_19700101);
    EXPECT_FALSE(object->GetA("x"));
    EXPECT_FALSE(object->GetO("x"));
    EXPECT_FALSE(object->GetData("x"));
    EXPECT_EQ(object->AsJSON(), "{}");
}

TEST(TspDataObjectObj, getters_convert_members_of_other_kinds)
{
    auto object = NewObject();
    object->SetS("n", "12");
    object->SetT("t", 45000.5);
    object->SetC("c", 25000);

    EXPECT_EQ(object->GetI("n"), 12);
    EXPECT_TRUE(object->GetB("n"));
    EXPECT_EQ(object->GetData("t")->GetDataType(), dtTimestamp);
    EXPECT_EQ(object->GetT("t"), 45000.5);
    EXPECT_EQ(object->GetD("c"), 2.5);
    EXPECT_EQ(object->AsJSON(), "{\"t\":\"2023-03-15 12:00:00.000\",\"n\":\"12\",\"c\":2.5}");
}

TEST(TspDataObjectObj, none_removes_a_member_and_empty_string_keeps_it)
{
    auto object = NewObject();
    object->SetO("o", NewObject());
    object->SetS("s", "");

    object->SetO("o", nullptr);
    object->SetData("absent", nullptr);

    EXPECT_FALSE(object->HasData("o"));
    EXPECT_TRUE(object->HasData("s"));
    EXPECT_EQ(object->AsJSON(), "{\"s\":\"\"}");
}

TEST(TspDataObjectObj, reference_setters_share_and_clone_copies)
{
    auto outer = NewObject();
    auto inner = NewObject();
    outer->SetO("in", inner);
    TspDataRef copy = outer->Clone();

    inner->SetI("late", 1);

    EXPECT_EQ(outer->GetO("in")->GetI("late"), 1);
    EXPECT_EQ(copy->AsString(), "{\"in\":{}}");
    EXPECT_EQ(copy->GetDataType(), dtObject);
}

TEST(TspDataObjectObj, escaping_rules_reach_nested_values_and_names)
{
    auto object = NewObject();
    auto items = spNew<TspDataObjectAry>();
    items->SetS(0, QStringLiteral("\u4e2d"));
    object->SetA(QStringLiteral("\u540d"), items);

    EXPECT_EQ(object->AsJSON(), "{\"\\u540d\":[\"\\u4e2d\"]}");
    EXPECT_EQ(object->AsString(), QStringLiteral("{\"\u540d\":[\"\u4e2d\"]}"));
}

TEST(TspDataObjectObj, enum_data_walks_members_with_abort_on_the_last)
{
    class TRecorder : public IDataObjEnumerator
    {
    public:
        std::int32_t _AddRef() override { return -1; }
        std::int32_t _Release() override { return -1; }
        void EnumItem(const QString &AName, IDataSupport *AData, bool &AAbort) override
        {
            Seen.push_back(AName + "=" + AData->AsString() + (AAbort ? "!" : ""));
        }
        std::vector<QString> Seen;
    } recorder;
    auto object = NewObject();
    object->SetI("a", 1);
    object->SetI("b", 2);

    object->EnumData(&recorder);

    EXPECT_EQ(recorder.Seen, (std::vector<QString>{"b=2", "a=1!"}));
}

TEST(TspDataObjectObj, container_conversions_give_defaults)
{
    auto object = NewObject();
    object->SetI("a", 1);

    EXPECT_EQ(object->AsInt(), 0);
    EXPECT_FALSE(object->AsBoolean());
    EXPECT_EQ(object->AsDateTime(), TspDateTime::CS_19700101);
    EXPECT_EQ(object->AsObject().get(), static_cast<IDataObject *>(object.get()));
    EXPECT_FALSE(object->AsArray());
    EXPECT_TRUE(object->IsType(dtObject));
    EXPECT_FALSE(object->IsEqual(nullptr));
}

TEST(TspDataObjectAry, writes_empty_entries_as_null)
{
    auto items = spNew<TspDataObjectAry>();

    items->Add(spNew<TspDataObjectInt>(1));
    items->Add(nullptr);
    items->Add(spNew<TspDataObjectStr>("x"));

    EXPECT_EQ(items->AsJSON(), "[1,null,\"x\"]");
    EXPECT_EQ(spNew<TspDataObjectAry>()->AsJSON(), "[]");
}

TEST(TspDataObjectAry, setters_extend_and_ignore_negative_indexes)
{
    auto items = spNew<TspDataObjectAry>();

    items->SetI(5, 7);
    items->SetS(-1, "never");
    items->Insert(-1, spNew<TspDataObjectInt>(1));

    EXPECT_EQ(items->Length(), 6);
    EXPECT_FALSE(items->GetItem(0));
    EXPECT_EQ(items->GetI(5), 7);
    EXPECT_EQ(items->GetT(99), TspDateTime::CS_19700101);
    EXPECT_EQ(items->AsJSON(), "[null,null,null,null,null,7]");
}

TEST(TspDataObjectAry, set_length_below_zero_raises)
{
    auto items = spNew<TspDataObjectAry>();

    EXPECT_THROW(items->SetLength(-1), EPlainError);
}

TEST(TspDataObjectAry, holds_one_reference_per_entry)
{
    auto value = spNew<TspDataObjectInt>(1);
    {
        auto items = spNew<TspDataObjectAry>();
        items->Add(value);
        items->SetItem(3, value);
        items->Insert(0, value);
        EXPECT_EQ(value->RefCount(), 4);
        items->Delete(0);
        items->SetItem(3, nullptr);
        EXPECT_EQ(value->RefCount(), 2);
    }
    EXPECT_EQ(value->RefCount(), 1);
}

TEST(TspDataObjectAry, append_clones_and_survives_appending_itself)
{
    auto shared = NewObject();
    auto source = spNew<TspDataObjectAry>();
    source->Add(shared);
    source->Add(nullptr);
    auto target = spNew<TspDataObjectAry>();

    target->Append(source.get());
    shared->SetI("late", 1);
    target->Append(target.get());
    target->Append(nullptr);

    EXPECT_EQ(target->AsString(), "[{},null,{},null]");
}

TEST(TspDataObjectAry, exist_data_compares_items_of_the_same_kind)
{
    auto items = spNew<TspDataObjectAry>();
    items->SetI(0, 1);
    items->SetS(1, "x");

    EXPECT_TRUE(items->ExistData(spNew<TspDataObjectInt>(1).get()));
    EXPECT_FALSE(items->ExistData(spNew<TspDataObjectBool>(true).get()));
    EXPECT_TRUE(items->ExistData(spNew<TspDataObjectStr>("x").get()));
    EXPECT_FALSE(items->ExistData(nullptr));
    items->SetLength(3);
    EXPECT_TRUE(items->ExistData(nullptr));
    EXPECT_FALSE(spNew<TspDataObjectAry>()->ExistData(nullptr));
}

TEST(TspDataObjectAry, range_covers_every_entry)
{
    auto items = spNew<TspDataObjectAry>();
    IDataSupport *const *first = nullptr;
    IDataSupport *const *last = nullptr;

    items->GetRange(first, last);
    EXPECT_EQ(first, nullptr);
    items->SetI(2, 1);
    items->GetRange(first, last);

    EXPECT_EQ(last - first, 3);
    EXPECT_EQ(first[2]->AsInt(), 1);
}
