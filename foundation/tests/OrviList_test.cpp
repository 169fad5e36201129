#include "OrviList.h"

#include "QuillTest.h"

#include <gtest/gtest.h>

namespace {

// Counts the living items, so the test sees what an owning list freed.
struct TTrackedItem
{
    explicit TTrackedItem(int &ALiving) : FLiving(ALiving) { ++FLiving; }
    ~TTrackedItem() { --FLiving; }
    int &FLiving;
};

class TTrackedList : public TOrviList<TTrackedItem>
{
public:
    using TOrviList::TOrviList;
    std::vector<std::pair<const TTrackedItem *, TOrviListNotification>> FHeard;

protected:
    void Notify(TTrackedItem *AItem, TOrviListNotification AAction) override { FHeard.emplace_back(AItem, AAction); }
};

} // namespace

TEST(TOrviList, each_change_is_notified_once_and_an_owning_list_frees_what_it_deletes)
{
    int living = 0;
    TTrackedList list;
    TTrackedItem *a = list.Add(std::make_unique<TTrackedItem>(living));
    auto *b = new TTrackedItem(living);
    list.Insert(0, b);
    TTrackedItem *c = list.Add(std::make_unique<TTrackedItem>(living));

    const std::unique_ptr<TTrackedItem> extracted = list.Extract(a);
    list.Delete(0);

    using N = TOrviListNotification;
    const std::vector<std::pair<const TTrackedItem *, N>> expected{
        {a, N::lnAdded}, {b, N::lnAdded}, {c, N::lnAdded}, {a, N::lnExtracted}, {b, N::lnDeleted}};
    EXPECT_EQ(list.FHeard, expected);
    EXPECT_EQ(living, 2);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.First(), c);
    EXPECT_EQ(list.Extract(b), nullptr);
}

TEST(TOrviList, order_operations_and_a_borrowing_list)
{
    int living = 0;
    TTrackedItem a(living), b(living), c(living);
    TOrviList<TTrackedItem> list(TOrviList<TTrackedItem>::TOwnership::Borrow);
    list.Add(&a);
    list.Add(&b);
    list.Add(&c);

    list.Move(0, 2);
    const int removed = list.Remove(&c);

    EXPECT_EQ(removed, 1);
    EXPECT_EQ(list.First(), &b);
    EXPECT_EQ(list.Last(), &a);
    EXPECT_EQ(list.Remove(&c), -1);
    EXPECT_THROW(list.Items(2), EListError);
    EXPECT_THROW(list.Insert(3, &c), EListError);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(living, 3);
}
