/*
 * Checks how update brackets around several sets are gathered into one final event, and how an
 * item collects its changed records. The fixture turns each event into a list of set addresses
 * with their record counts, which the tests compare after the outermost bracket closes. Sets and
 * records are bare addresses, so the code under test must not dereference them.
 */
#include "OrviAssignUpdateController.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

// Stand-ins for sets and records: the controller only compares their addresses.
TOrviBizObjectSet *SetAt(int AIndex)
{
    // Static storage gives each index from 0 to 3 its own address that stays the same for the
    // whole run.
    static char sets[4];
    return reinterpret_cast<TOrviBizObjectSet *>(&sets[AIndex]);
}
TOrviBizObject *RecordAt(int AIndex)
{
    static char records[4];
    return reinterpret_cast<TOrviBizObject *>(&records[AIndex]);
}

class TOrviAssignUpdateControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Controller.SetOnFinalUpdateEvent([this](const TOrviAssignedInfo &AInfo) {
            // Sets and counts are copied out during the event, because the controller clears its
            // change lists afterwards.
            std::vector<std::pair<TOrviBizObjectSet *, std::size_t>> event;
            for (TOrviAssignedInfoItem *item : AInfo)
                event.emplace_back(item->BizTable(), item->ChangedList().size());
            Events.push_back(event);
        });
    }

    TOrviAssignUpdateController Controller;
    std::vector<std::vector<std::pair<TOrviBizObjectSet *, std::size_t>>> Events;
};

} // namespace

TEST_F(TOrviAssignUpdateControllerTest, nested_brackets_give_one_event_with_the_sets_in_first_touched_order)
{
    TOrviBizObjectSet *a = SetAt(0), *b = SetAt(1);

    Controller.StartUpdate(a);
    Controller.StartUpdate(b);
    // Set a is opened a second time here, so the first EndUpdate(a) below closes just this inner
    // bracket and raises nothing.
    Controller.StartUpdate(a);
    Controller.Changed(a, RecordAt(0));
    Controller.EndUpdate(a);
    Controller.Changed(b, RecordAt(1));
    Controller.Changed(a, RecordAt(0));
    Controller.Changed(a, RecordAt(2));
    Controller.EndUpdate(b);
    EXPECT_TRUE(Events.empty());
    Controller.EndUpdate(a);

    ASSERT_EQ(Events.size(), 1u);
    // Set a was given record 0 twice and record 2 once, which makes 2 distinct records; b has 1.
    // Set a comes first because it was opened first.
    EXPECT_EQ(Events[0], (std::vector<std::pair<TOrviBizObjectSet *, std::size_t>>{{a, 2}, {b, 1}}));
}

TEST_F(TOrviAssignUpdateControllerTest, a_bracket_without_change_gives_no_event_and_changes_are_cleared_after_one)
{
    Controller.StartUpdate(SetAt(0));
    // A null record marks the set as changed without entering the list. That is why the first
    // bracket gives an event whose count is 0, while the second gives none.
    Controller.Changed(SetAt(0), nullptr);
    Controller.EndUpdate(SetAt(0));
    Controller.StartUpdate(SetAt(0));
    Controller.EndUpdate(SetAt(0));

    ASSERT_EQ(Events.size(), 1u);
    EXPECT_EQ(Events[0].at(0).second, 0u);
}

TEST(TOrviAssignedInfoItem, for_all_changed_visits_each_record_once_in_order_and_may_clear)
{
    TOrviAssignedInfoItem item(SetAt(3));
    item.AddChanged(RecordAt(1));
    item.AddChanged(RecordAt(0));
    item.AddChanged(RecordAt(1));
    std::vector<TOrviBizObject *> seen;

    item.ForAllChanged([&](TOrviBizObjectSet *ASet, TOrviBizObject *ARecord) {
        EXPECT_EQ(ASet, SetAt(3));
        seen.push_back(ARecord);
    }, true);

    // Record 1 was added twice but keeps its first place, ahead of record 0. The true passed above
    // empties the list after the visit.
    EXPECT_EQ(seen, (std::vector<TOrviBizObject *>{RecordAt(1), RecordAt(0)}));
    EXPECT_FALSE(item.Changed());
}
