#include "Sizes.h"

#include <gtest/gtest.h>

#include <map>

TEST(TSizes, a_new_default_keeps_zero_sizes_and_drops_the_others)
{
    TSizes sizes(false);
    sizes.SetDefaultSize(20);
    sizes.SetSize(4, 40);
    sizes.SetSize(7, 0);

    sizes.SetDefaultSize(25);
    sizes.SetDefaultSize(0);

    EXPECT_EQ(sizes.DefaultSize(), 25);
    for (std::int32_t index = 0; index < 10; ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(sizes.GetSize(index), index == 7 ? 0 : 25);
    }
    EXPECT_EQ(sizes.HighBound(), 7);
}

TEST(TSizes, view_sizes_scale_by_the_zoom_both_ways)
{
    TSizes sizes(true);
    sizes.SetDefaultSize(19);
    sizes.SetViewZoom(150);

    sizes.SetViewSize(3, 30);
    sizes.SetSize(4, 20);

    EXPECT_EQ(sizes.GetSize(3), 20);
    EXPECT_EQ(sizes.GetViewSize(4), 30);
    EXPECT_EQ(sizes.GetViewSize(0), 29); // 28.5 rounds away from zero
    sizes.SetViewZoom(75);
    EXPECT_EQ(sizes.GetViewSize(0), 14);
}

TEST(TSizes, sums_run_either_way_and_agree_with_the_sizes)
{
    TSizes sizes(false);
    sizes.SetDefaultSize(19);
    sizes.SetSize(2, 40);
    sizes.SetSize(3, 0);
    sizes.Insert(1, 5); // 19 5 19 40 0 19 ...

    EXPECT_EQ(sizes.SummTo(0, 5), 19 + 5 + 19 + 40 + 0);
    EXPECT_EQ(sizes.SummTo(5, 2), -sizes.SummTo(2, 5));
    EXPECT_EQ(sizes.SummTo(3, 3), 0);
    sizes.Modify(1, -1);
    EXPECT_EQ(sizes.SummTo(0, 4), 19 + 19 + 40 + 0);
}

TEST(TSizes, scanning_finds_the_index_whose_span_holds_the_position)
{
    TSizes plain(false);
    plain.SetDefaultSize(19);
    TSizes gapped(false);
    gapped.SetDefaultSize(19);
    gapped.SetSize(1, 0); // index 1 hidden: 0 19 19 38 57 ...
    struct TCase
    {
        const char *Name;
        const TSizes &Sizes;
        std::int32_t From, Base, Position, Index, Start;
    };
    const TCase cases[] = {
        {"forward onto a start", plain, 0, 0, 38, 2, 38},
        {"forward inside", plain, 0, 0, 56, 2, 38},
        {"forward stays", plain, 3, 57, 57, 3, 57},
        {"backward onto a start", plain, 3, 57, 38, 2, 38},
        {"backward inside", plain, 3, 57, 30, 1, 19},
        {"backward to the first", plain, 3, 57, 0, 0, 0},
        {"forward past a hidden index", gapped, 0, 0, 19, 2, 19},
        {"backward past a hidden index", gapped, 3, 38, 18, 0, 0},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        std::int32_t position = c.Position;

        const std::int32_t index = c.Sizes.ScanIndex(c.From, position, c.Base);

        EXPECT_EQ(index, c.Index);
        EXPECT_EQ(position, c.Start);
        EXPECT_EQ(c.Sizes.SummTo(0, index), c.Start);
    }
}
