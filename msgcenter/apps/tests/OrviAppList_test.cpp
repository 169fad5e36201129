/*
 * Checks that incomplete entries are refused, that addresses gain their final slash and that a
 * repeated OpenID replaces the earlier address.
 */
#include "OrviAppList.h"

#include <gtest/gtest.h>

TEST(TOrviAppList, keeps_base_addresses_ending_in_a_slash_by_open_id)
{
    TOrviAppList list;

    const TOrviAppInfo *noAddress = list.AddAppInfo("", "a");
    const TOrviAppInfo *noID = list.AddAppInfo("http://h/x", "");
    list.AddAppInfo("http://h/x", "a");
    list.AddAppInfo("http://h/y/", "b");
    list.AddAppInfo("http://h/z", "b");

    EXPECT_EQ(noAddress, nullptr);
    EXPECT_EQ(noID, nullptr);
    // Two, not three: the second "b" reuses its node and the empty OpenID left none.
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.FindFromOpenID("a")->BaseURL(), "http://h/x/");
    EXPECT_EQ(list.FindFromOpenID("b")->BaseURL(), "http://h/z/");
    EXPECT_EQ(list.FindFromOpenID("c"), nullptr);
}
