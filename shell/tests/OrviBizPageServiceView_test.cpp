#include "OrviBizPageServiceView.h"

#include <gtest/gtest.h>

TEST(OrviBizConfigView, a_change_inside_an_update_bracket_fires_nothing_but_changed_always_fires)
{
    TOrviBizConfigView view;
    int fired = 0;
    view.OnChanged = [&](TOrviBizConfigView &) { ++fired; };
    EXPECT_FALSE(view.IsUpdating());

    view.BeginUpdate();
    view.SetIsChagned(true);
    EXPECT_EQ(fired, 0);
    view.Changed();
    EXPECT_EQ(fired, 1);
    view.EndUpdate();
    view.SetIsChagned(true);
    view.SetIsChagned(false);

    EXPECT_EQ(fired, 2);
    EXPECT_FALSE(view.IsChanged());
}

TEST(OrviBizConfigView, the_record_is_copied_in)
{
    TOrviResourceRule rules;
    TOrviBizPageService record;
    record.Init("http://h/app", &rules, nullptr);
    TOrviBizConfigView view;

    view.InitBizPageService(record);
    record.Url = "changed";

    EXPECT_EQ(view.BizPageService().Url, "http://h/app");
    EXPECT_EQ(view.BizPageService().ResourceRule, &rules);
}
