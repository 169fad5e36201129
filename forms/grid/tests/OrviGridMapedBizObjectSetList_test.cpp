#include "OrviGridMapedBizObjectSetList.h"

#include "OrviBizObjectSet.h"
#include "OrviDataGrid.h"
#include "QuillTest.h"

#include <gtest/gtest.h>

namespace {

// A set without records that claims every cell and counts its clicks.
class TClaimingSet : public TOrviBizObjectSet, public IOrviGridEventsObserver
{
public:
    explicit TClaimingSet(int &AClicks) : FClicks(AClicks) {}

    TOrviBizObject *GetBizObject(int) const override { return nullptr; }
    int GetObjectCount() const override { return 0; }
    bool IsInGrid(TGxCustomGrid *, std::int32_t, std::int32_t) override { return true; }
    void DoCellClick(TGxCustomGrid *, std::int32_t, std::int32_t) override { ++FClicks; }

private:
    int &FClicks;
};

// The abstract master-set question answered by the first set.
class TTestSetList : public TOrviGridMapedBizObjectSetList
{
public:
    TOrviBizObjectSet *GetMainBizObjectSet() const override { return GetCount() ? GetBizObjectSet(0) : nullptr; }
};

class TOrviGridMapedBizObjectSetListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Grid.SetColCount(4);
        Grid.SetRowCount(4);
        List.GridEvents().InitGrid(Grid);
    }

    TClaimingSet &AddSet()
    {
        auto set = std::make_unique<TClaimingSet>(Clicks);
        TClaimingSet &added = *set;
        List.GridEvents().Regeist(&added);
        List.Add(std::move(set));
        return added;
    }

    int Clicks = 0;
    TOrviDataGrid Grid;
    TTestSetList List;
};

TEST_F(TOrviGridMapedBizObjectSetListTest, clear_frees_the_sets_and_the_events_forget_them)
{
    AddSet();
    AddSet();

    List.Clear();
    Grid.OnCellValueChanged2(&Grid, 1, 1);

    EXPECT_EQ(List.Count(), 0);
    EXPECT_EQ(List.GridEvents().ObserverCount(), 0);
}

TEST_F(TOrviGridMapedBizObjectSetListTest, an_unclaimed_mouse_up_reaches_the_lists_handler)
{
    int outer = 0;
    List.OnOuterMouseUp = [&outer](TGxCustomGrid *, Qt::MouseButton, plat::TShiftState, int, int) { ++outer; };

    Grid.OnMouseUp(&Grid, Qt::LeftButton, {}, 1, 1);

    EXPECT_EQ(outer, 1);
}

TEST_F(TOrviGridMapedBizObjectSetListTest, a_click_posted_before_the_list_was_cleared_reaches_no_set)
{
    AddSet();
    List.GridEvents().DoCellClick(&Grid, 1, 1);

    List.Clear();
    quilltest::WaitFor([this] { return List.GridEvents().PendingClickCount() == 0; });

    EXPECT_EQ(List.GridEvents().PendingClickCount(), 0);
    EXPECT_EQ(Clicks, 0);
}

} // namespace
