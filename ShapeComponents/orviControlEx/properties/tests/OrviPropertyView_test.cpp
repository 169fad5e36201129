/*
 * Checks that a property page reports its changes to a handler, marks itself as changed and also
 * works with no handlers set.
 */
#include "OrviPropertyView.h"

#include <gtest/gtest.h>

TEST(TPropertyView, each_change_is_told_with_the_page_as_sender)
{
    TPropertyView page;
    std::vector<QObject *> senders;
    page.OnNotifyChanged = [&](QObject *ASender) { senders.push_back(ASender); };
    EXPECT_FALSE(page.Changed());

    page.DoChanged();
    page.NotifyChanged();

    EXPECT_EQ(senders, (std::vector<QObject *>{&page, &page}));
    EXPECT_TRUE(page.Changed());
}

TEST(TPropertyView, a_page_without_handlers_can_change_and_save)
{
    TPropertyView page;

    page.ConfigChanged(nullptr);
    // Saving without a handler does not clear the changed mark set just before.
    page.DoSaved(nullptr);

    EXPECT_TRUE(page.Changed());
    EXPECT_TRUE(page.CheckSave());
    EXPECT_EQ(page.Save(), nullptr);
}
