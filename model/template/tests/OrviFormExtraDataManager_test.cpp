/*
 * Checks how named lists of objects, each holding name and value items, end up as JSON. The tests
 * fill a manager, mostly through AddObject, and compare the whole text that Saved returns, so the
 * order of members matters as much as their content.
 */
#include "OrviFormExtraDataManager.h"

#include <gtest/gtest.h>

namespace {

// The list is looked up by name on each call, so a repeated name appends an object to the list
// already there.
void AddObject(TOrviFormExtraDataManager &AManager, const char *AList, const char *AName, const char *AValue)
{
    AManager.GetExtraObjectList(QString::fromUtf8(AList))
        .AddObject()
        ->AddItem(QString::fromUtf8(AName), QString::fromUtf8(AValue));
}

QString Saved(const TOrviFormExtraDataManager &AManager)
{
    const plat::JsonPtr commit = plat::TJsonNode::Object();
    AManager.SaveToJson(commit);
    return commit->AsJson();
}

} // namespace

TEST(TOrviFormExtraDataManager, lists_are_members_in_the_order_first_requested)
{
    TOrviFormExtraDataManager manager;

    AddObject(manager, "b", "x", "1");
    AddObject(manager, "A", "y", "2");
    AddObject(manager, "b", "x", "3");
    AddObject(manager, "a", "z", "4");

    // List names differ by case, so "A" and "a" stay apart, and "b" keeps its first place although
    // its second object came after "A".
    EXPECT_EQ(Saved(manager), R"({"b":[{"x":"1"},{"x":"3"}],"A":[{"y":"2"}],"a":[{"z":"4"}]})");
}

TEST(TOrviFormExtraDataManager, a_name_used_twice_in_one_object_keeps_the_later_value)
{
    TOrviFormExtraDataManager manager;
    TOrviNameValueItemManager *object = manager.GetExtraObjectList(QStringLiteral("l")).AddObject();
    object->AddItem(QStringLiteral("n"), QStringLiteral("first"));
    object->AddItem(QStringLiteral("m"), QStringLiteral("other"));
    object->AddItem(QStringLiteral("n"), QStringLiteral("later"));

    // The later value replaces the first one in place, which is why n still stands before m.
    EXPECT_EQ(Saved(manager), R"({"l":[{"n":"later","m":"other"}]})");
}

TEST(TOrviFormExtraDataManager, nothing_is_written_after_clear)
{
    TOrviFormExtraDataManager manager;
    AddObject(manager, "l", "n", "v");

    manager.Clear();
    // An emptied manager has to accept a null node, because there is no list to write into it.
    manager.SaveToJson(nullptr);

    EXPECT_EQ(Saved(manager), "{}");
}
