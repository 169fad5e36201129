#include "OrviAppHabit.h"

#include "QuillTest.h"

#include <IniFile.h>

#include <gtest/gtest.h>

#include <QtCore/QFile>

namespace {

class OrviAppHabitTest : public testing::Test
{
protected:
    void SetUp() override { QFile::remove(TOrviAppHabit::FileName()); }
    void TearDown() override { QFile::remove(TOrviAppHabit::FileName()); }
};

} // namespace

TEST_F(OrviAppHabitTest, without_the_file_the_readers_give_the_defaults_and_make_no_file)
{
    EXPECT_TRUE(TOrviAppHabit::IsShowNavigateView());
    EXPECT_EQ(TOrviAppHabit::GetNavigateViewWidth(), 200);
    EXPECT_FALSE(TOrviAppHabit::IsNavigateViewMinimized());
    EXPECT_TRUE(TOrviAppHabit::IsMaximized());
    EXPECT_TRUE(TOrviAppHabit::IsShowSetShowAddressTool());
    EXPECT_TRUE(TOrviAppHabit::IsShowLoadUrl());

    EXPECT_FALSE(QFile::exists(TOrviAppHabit::FileName()));
}

TEST_F(OrviAppHabitTest, the_navigation_view_width_is_capped_and_minimised_is_stored_negated)
{
    TOrviAppHabit::SetNavigateViewWidth(800);
    TOrviAppHabit::SetNavigateViewMinimized(true);
    TOrviAppHabit::SetShowNavigateView(false);

    EXPECT_EQ(TOrviAppHabit::GetNavigateViewWidth(), 500);
    EXPECT_TRUE(TOrviAppHabit::IsNavigateViewMinimized());
    EXPECT_FALSE(TOrviAppHabit::IsShowNavigateView());
    const plat::TIniFile ini(TOrviAppHabit::FileName());
    EXPECT_EQ(ini.ReadString("NavigateView", "Width", ""), "800");
    EXPECT_FALSE(ini.ReadBool("NavigateView", "Maximized", true));
}
