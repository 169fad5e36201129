#include "OrviToolbarDycBtnUpdateHelper.h"

#include <QtGui/QAction>
#include <QtWidgets/QToolBar>

#include <gtest/gtest.h>

namespace {

// A tool bar with two fixed buttons and the helper over it.
class TDycBtnTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Bar.addAction("fixed1")->setObjectName("fixed1");
        Bar.addAction("fixed2")->setObjectName("fixed2");
        Helper.InitToolBar(&Bar);
    }

    QStringList Names() const
    {
        QStringList names;
        for (const QAction *item : Bar.actions())
            names << item->objectName();
        return names;
    }
    void Refresh(const std::function<void()> &AAdd)
    {
        Helper.BeginUpdate();
        AAdd();
        Helper.EndUpdate();
    }

    QToolBar Bar;
    TOrviToolbar2000DycBtnUpdateHelper Helper;
};

TEST_F(TDycBtnTest, re_adding_a_button_reuses_and_moves_it)
{
    QAction *first = nullptr;
    Refresh([&] {
        first = Helper.AddBtn("a", "A", 0, {});
        Helper.AddBtn("b", "B", 0, {});
    });

    QAction *again = nullptr;
    Refresh([&] {
        Helper.AddBtn("b", "B", 0, {});
        again = Helper.AddBtn(0, "a", "A2", 1, {});
    });

    EXPECT_EQ(again, first);
    EXPECT_EQ(Helper.Count(), 2);
    EXPECT_EQ(Names(), QStringList({"a", "fixed1", "fixed2", "b"}));
    EXPECT_EQ(first->text(), "A2");
}

TEST_F(TDycBtnTest, an_index_past_the_end_appends)
{
    Refresh([&] {
        Helper.AddBtn("a", "A", 0, {});
        Helper.AddBtn(99, "b", "B", 0, {});
    });
    Refresh([&] {
        Helper.AddBtn(99, "a", "A", 0, {});
        Helper.AddBtn(0, "b", "B", 0, {});
    });

    EXPECT_EQ(Names(), QStringList({"b", "fixed1", "fixed2", "a"}));
    EXPECT_EQ(Helper.GetStartIndex(), 2);
}

TEST_F(TDycBtnTest, a_refresh_adding_nothing_leaves_only_the_fixed_buttons)
{
    int clicks = 0;
    Refresh([&] { Helper.AddBtn("a", "A", 0, [&] { ++clicks; })->trigger(); });

    Refresh([] {});

    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Helper.Count(), 0);
    EXPECT_EQ(Names(), QStringList({"fixed1", "fixed2"}));
}

} // namespace
