#include "spCustomList.h"

#include <QuillTest.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Items are plain ints; the list records what it releases.
class TIntList : public TspCustomList<int>
{
public:
    ~TIntList() override { Clear(); }
    std::vector<int> Released;

    std::vector<int> Values() const
    {
        std::vector<int> values;
        for (int i = 0; i < Length(); ++i)
            values.push_back(GetItemAt(i) ? *GetItemAt(i) : 0);
        return values;
    }

protected:
    int *ReplaceItem(int *AOld, int *ANew) override
    {
        if (AOld)
            Released.push_back(*AOld);
        return ANew;
    }
    void ReleaseItem(int *AItem) override { Released.push_back(*AItem); }
};

int Items[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

TIntList &Fill(TIntList &AList, std::initializer_list<int> AValues)
{
    for (int v : AValues)
        AList.AddItem(v ? &Items[v] : nullptr);
    return AList;
}

} // namespace

TEST(TspCustomList, set_length_outside_the_bounds_raises_with_the_count)
{
    TIntList list;

    for (int n : {-1, TIntList::MaxListLength + 1}) {
        SCOPED_TRACE(n);
        try {
            list.SetLength(n);
            ADD_FAILURE() << "no exception";
        } catch (const EPlainError &e) {
            EXPECT_EQ(e.Message(), QStringLiteral("List count out of bounds (%1)").arg(n));
        }
    }
    EXPECT_EQ(list.Length(), 0);
}

TEST(TspCustomList, grows_in_steps_of_four_and_shrinks_only_past_64_spare)
{
    TIntList list;

    list.SetLength(5);
    EXPECT_EQ(list.Capacity(), 8);
    EXPECT_EQ(list.GetItemAt(4), nullptr);

    list.SetLength(200);
    list.SetLength(150);
    EXPECT_EQ(list.Capacity(), 200);
    list.SetLength(10);
    EXPECT_EQ(list.Capacity(), 12);
}

TEST(TspCustomList, shrinking_releases_the_dropped_items_from_the_last)
{
    TIntList list;
    Fill(list, {1, 0, 2, 3});

    list.SetLength(1);

    EXPECT_EQ(list.Released, (std::vector<int>{3, 2}));
}

struct TEditCase
{
    const char *Name;
    std::function<void(TIntList &)> Edit;
    std::vector<int> Expected;
};

TEST(TspCustomList, edits_move_entries_and_ignore_bad_indexes)
{
    const TEditCase cases[] = {
        {"set beyond the end extends", [](TIntList &l) { l.SetItemAt(5, &Items[9]); }, {1, 2, 3, 0, 0, 9}},
        {"set at a negative index", [](TIntList &l) { l.SetItemAt(-1, &Items[9]); }, {1, 2, 3}},
        {"insert inside", [](TIntList &l) { l.InsertItem(1, &Items[9]); }, {1, 9, 2, 3}},
        {"insert beyond the end", [](TIntList &l) { l.InsertItem(4, &Items[9]); }, {1, 2, 3, 0, 9}},
        {"delete", [](TIntList &l) { l.Delete(0); }, {2, 3}},
        {"delete outside", [](TIntList &l) { l.Delete(3); }, {1, 2, 3}},
        {"exchange", [](TIntList &l) { l.Exchange(0, 2); }, {3, 2, 1}},
        {"exchange beyond the end", [](TIntList &l) { l.Exchange(1, 4); }, {1, 0, 3, 0, 2}},
        {"move forward", [](TIntList &l) { l.Move(0, 2); }, {2, 3, 1}},
        {"move back", [](TIntList &l) { l.Move(2, 0); }, {3, 1, 2}},
        {"move from beyond the end", [](TIntList &l) { l.Move(7, 1); }, {1, 0, 2, 3}},
        {"move to beyond the end", [](TIntList &l) { l.Move(0, 4); }, {0, 2, 3, 0, 1}},
        {"move with a negative index", [](TIntList &l) { l.Move(-1, 1); }, {1, 2, 3}},
    };
    for (const TEditCase &c : cases) {
        SCOPED_TRACE(c.Name);
        TIntList list;
        Fill(list, {1, 2, 3});

        c.Edit(list);

        EXPECT_EQ(list.Values(), c.Expected);
    }
}

TEST(TspCustomList, replacing_and_deleting_release_the_old_item_once)
{
    TIntList list;
    Fill(list, {1, 2, 0});

    list.SetItemAt(0, &Items[5]);
    list.SetItemAt(1, &Items[2]);
    list.Delete(2);
    list.Delete(1);
    list.Clear();

    EXPECT_EQ(list.Released, (std::vector<int>{1, 2, 5}));
    EXPECT_EQ(list.Capacity(), 0);
}
