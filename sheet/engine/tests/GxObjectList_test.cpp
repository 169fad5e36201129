#include "GxRuntimeError.h"
#include "GxObjectList.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace {

// An object that tells which ids were freed.
struct TProbe : TGxObject
{
    TProbe(int AId, std::vector<int> &AFreed) : id(AId), freed(AFreed) {}
    ~TProbe() override { freed.push_back(id); }
    int id;
    std::vector<int> &freed;
};

class TRecordingObjectList : public TGxObjectList
{
public:
    std::vector<std::pair<int, int>> renumerated;

protected:
    void Renumerate(int AFrom, int ATo) override { renumerated.emplace_back(AFrom, ATo); }
};

class TGxObjectListTest : public testing::Test
{
public:
    std::unique_ptr<TGxObject> Probe(int AId) { return std::make_unique<TProbe>(AId, freed); }

    // The ids in slot order, 0 for an empty slot.
    static std::vector<int> Ids(const TGxObjectList &AList)
    {
        std::vector<int> ids;
        for (int i = 0; i < AList.Count(); ++i) {
            const auto *probe = static_cast<const TProbe *>(AList.GetItem(i));
            ids.push_back(probe ? probe->id : 0);
        }
        return ids;
    }
    std::vector<int> Ids() const { return Ids(list); }

    void Fill(TGxObjectList &AList, std::initializer_list<int> AIds)
    {
        int index = 0;
        for (int id : AIds) {
            if (id)
                AList.SetItem(index, Probe(id));
            ++index;
        }
    }
    void Fill(std::initializer_list<int> AIds)
    {
        Fill(list, AIds);
        list.renumerated.clear();
    }

    std::vector<int> freed;
    TRecordingObjectList list;
};

using TRanges = std::vector<std::pair<int, int>>;

} // namespace

TEST_F(TGxObjectListTest, storing_beyond_the_end_pads_with_empty_slots)
{
    list.SetItem(5, Probe(1));

    EXPECT_EQ(list.Count(), 6);
    EXPECT_EQ(list.HighBound(), 5);
    EXPECT_EQ(Ids(), (std::vector<int>{0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(list.Replace(10, nullptr), nullptr);
    EXPECT_EQ(list.Count(), 6);
    EXPECT_EQ(list.GetItem(6), nullptr);
    EXPECT_EQ(list.GetItem(-1), nullptr);
}

TEST_F(TGxObjectListTest, set_item_frees_the_old_object_but_replace_hands_it_back)
{
    Fill({1, 2});

    list.SetItem(0, Probe(3));
    std::unique_ptr<TGxObject> old = list.Replace(1, Probe(4));

    EXPECT_EQ(freed, (std::vector<int>{1}));
    EXPECT_EQ(static_cast<TProbe *>(old.get())->id, 2);
    EXPECT_EQ(Ids(), (std::vector<int>{3, 4}));
    EXPECT_THROW(list.SetItem(-1, Probe(5)), EListError);
}

TEST_F(TGxObjectListTest, insert_and_delete_shift_slots_and_report_the_tail)
{
    struct TCase
    {
        const char *name;
        std::function<void(TGxObjectListTest &)> act;
        std::vector<int> ids;
        std::vector<int> freed;
        TRanges renumerated;
    };
    const TCase cases[] = {
        {"insert blanks", [](auto &t) { t.list.Insert(1, 2); }, {1, 0, 0, 2, 3}, {}, {{1, 4}}},
        {"insert beyond the end pads", [](auto &t) { t.list.Insert(5, 1); }, {1, 2, 3, 0, 0, 0}, {}, {{5, 5}}},
        {"insert one object", [](auto &t) { t.list.Insert(0, t.Probe(9)); }, {9, 1, 2, 3}, {}, {{0, 3}}},
        {"delete frees", [](auto &t) { t.list.Delete(1, 5); }, {1}, {2, 3}, {{1, 0}}},
        {"delete outside", [](auto &t) { t.list.Delete(3, 1); }, {1, 2, 3}, {}, {}},
        {"modify negative deletes", [](auto &t) { t.list.Modify(0, -1); }, {2, 3}, {1}, {{0, 1}}},
        {"move up", [](auto &t) { t.list.Move(0, 2); }, {2, 3, 1}, {}, {{0, 2}}},
        {"move down", [](auto &t) { t.list.Move(2, 0); }, {3, 1, 2}, {}, {{0, 2}}},
        {"move beyond the end", [](auto &t) { t.list.Move(0, 4); }, {2, 3, 0, 0, 1}, {}, {{0, 4}}},
        {"exchange", [](auto &t) { t.list.Exchange(0, 2); }, {3, 2, 1}, {}, {{0, 0}, {2, 2}}},
        {"exchange with the end", [](auto &t) { t.list.Exchange(1, 4); }, {1, 0, 3, 0, 2}, {}, {{1, 1}, {4, 4}}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        list.Clear();
        freed.clear();
        Fill({1, 2, 3});

        c.act(*this);

        EXPECT_EQ(Ids(), c.ids);
        EXPECT_EQ(freed, c.freed);
        EXPECT_EQ(list.renumerated, c.renumerated);
    }
}

// Two slots are held in place; growing beyond them carries the objects into
// a block, and shrinking keeps the block.
TEST_F(TGxObjectListTest, short_lists_keep_their_objects_across_the_in_place_slots)
{
    struct TCase
    {
        const char *name;
        std::function<void(TGxObjectList &, TGxObjectListTest &)> act;
        std::vector<int> ids;
        std::vector<int> freed;
    };
    const TCase cases[] = {
        {"set within", [](auto &l, auto &t) { l.SetItem(1, t.Probe(9)); }, {1, 9}, {2}},
        {"insert one object grows", [](auto &l, auto &t) { l.Insert(0, t.Probe(9)); }, {9, 1, 2}, {}},
        {"insert blanks grows", [](auto &l, auto &) { l.Insert(1, 3); }, {1, 0, 0, 0, 2}, {}},
        {"delete within", [](auto &l, auto &) { l.Delete(0, 1); }, {2}, {1}},
        {"move within", [](auto &l, auto &) { l.Move(1, 0); }, {2, 1}, {}},
        {"move beyond grows", [](auto &l, auto &) { l.Move(0, 3); }, {2, 0, 0, 1}, {}},
        {"grow then delete", [](auto &l, auto &t) { l.SetItem(4, t.Probe(9)), l.Delete(1, 4); }, {1}, {2, 9}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        freed.clear();
        TGxObjectList shortList;
        Fill(shortList, {1, 2});

        c.act(shortList, *this);

        EXPECT_EQ(Ids(shortList), c.ids);
        EXPECT_EQ(freed, c.freed);
    }
}

TEST_F(TGxObjectListTest, for_all_skips_empty_slots_and_stops_at_a_result)
{
    Fill({1, 0, 2, 3});
    std::vector<int> visited;

    const int result = list.ForAll([&](int AIndex, TGxObject *) {
        visited.push_back(AIndex);
        return AIndex == 2 ? 7 : 0;
    });

    EXPECT_EQ(result, 7);
    EXPECT_EQ(visited, (std::vector<int>{0, 2}));
}

TEST_F(TGxObjectListTest, destroying_the_list_frees_every_object)
{
    {
        TGxObjectList owner;
        owner.SetItem(0, Probe(1));
        owner.SetItem(3, Probe(2));
    }

    EXPECT_EQ(freed, (std::vector<int>{1, 2}));
}

TEST(TGxListSList, ensure_creates_a_list_once_and_announces_it)
{
    class TCountingLists : public TGxListSList
    {
    public:
        std::vector<int> created;

    protected:
        void ListCreated(TGxObjectList *, int AIndex) override { created.push_back(AIndex); }
    };
    TCountingLists lists;

    TGxObjectList *first = lists.Ensure(3);
    TGxObjectList *second = lists.Ensure(3);

    EXPECT_EQ(first, second);
    EXPECT_EQ(lists.created, (std::vector<int>{3}));
    EXPECT_EQ(lists.Count(), 4);
}

TEST(TGxListSList, ensure_makes_lists_of_the_given_class)
{
    class TRowList : public TGxObjectList {};
    TGxListSList lists([] { return std::make_unique<TRowList>(); });

    EXPECT_NE(dynamic_cast<TRowList *>(lists.Ensure(0)), nullptr);
}

TEST(TGxStringSList, absent_texts_read_empty_and_stored_texts_replace_in_place)
{
    TGxStringSList texts;

    texts.SetString(2, QStringLiteral("行"));
    texts.SetString(2, QStringLiteral("列"));

    EXPECT_EQ(texts.GetString(2), QStringLiteral("列"));
    EXPECT_EQ(texts.GetString(0), QString());
    EXPECT_EQ(texts.GetString(9), QString());
    EXPECT_EQ(texts.Count(), 3);
}
