/*
 * Checks TGxComboItems, a list of values with optional keys and a current index, through
 * searching, exchange with string lists, cloning and a failed delete.
 */
#include "GxComboItems.h"

#include "Exception.h"

#include <gtest/gtest.h>

TEST(TGxComboItems, finds_items_ignoring_the_case_of_a_to_z)
{
    TGxComboItems items;
    items.Add(QStringLiteral("abc"));
    items.AddKey(QStringLiteral("ä"), QStringLiteral("K1"));

    EXPECT_EQ(items.IndexOf(QStringLiteral("ABC")), 0);
    // The two letters differ only in case, but case is ignored just for A to Z; wider folding
    // would return 1 here.
    EXPECT_EQ(items.IndexOf(QStringLiteral("Ä")), -1);
    EXPECT_EQ(items.IndexOfKey(QStringLiteral("k1")), 1);
    EXPECT_EQ(items.IndexOfKey(QStringLiteral("none")), -1);
}

TEST(TGxComboItems, assigns_from_and_to_string_lists)
{
    TGxComboItems items;
    items.AddKey(QStringLiteral("old"), QStringLiteral("k"));
    items.SetItemIndex(0);
    QStringList out{QStringLiteral("kept")};

    // Assign replaces the items and drops the old key but keeps the item index at 0, while
    // AssignTo appends and so leaves "kept" in front.
    items.Assign(QStringList{QStringLiteral("x"), QStringLiteral("y")});
    items.AssignTo(out);

    EXPECT_EQ(items.GetCount(), 2);
    EXPECT_EQ(items.Item(0).Key, QString());
    EXPECT_EQ(items.Item(1).Key, QString());
    EXPECT_EQ(items.GetItemIndex(), 0);
    EXPECT_EQ(out, (QStringList{QStringLiteral("kept"), QStringLiteral("x"), QStringLiteral("y")}));
}

TEST(TGxComboItems, clones_keep_class_keys_and_item_index)
{
    TGxComboStringList items;
    items.AddKey(QStringLiteral("v"), QStringLiteral("k"));
    items.SetItemIndex(0);

    // The copy is returned as the base class, so the dynamic_cast is needed to show that the
    // derived class was kept.
    const std::unique_ptr<TGxComboItems> copy = items.Clone();

    EXPECT_NE(dynamic_cast<TGxComboStringList *>(copy.get()), nullptr);
    EXPECT_EQ(copy->Item(0).Key, QStringLiteral("k"));
    EXPECT_EQ(copy->GetItemIndex(), 0);
}

TEST(TGxComboItems, deleting_a_missing_item_raises_the_list_error)
{
    TGxComboItems items;
    items.Add(QStringLiteral("a"));
    items.Add(QStringLiteral("b"));

    try {
        items.Delete(5);
        FAIL() << "no error";
    } catch (const EListError &error) {
        EXPECT_EQ(error.Message(), QStringLiteral("List index out of bounds (5)"));
    }
    // The failed delete must have changed nothing: with both items still there, removing the first
    // leaves "b" at index 0.
    items.Delete(0);
    EXPECT_EQ(items.Item(0).Value, QStringLiteral("b"));
}
