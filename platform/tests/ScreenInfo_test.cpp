#include "ScreenInfo.h"

#include <gtest/gtest.h>

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>

class ScreenInfoTest : public ::testing::Test
{
protected:
    void TearDown() override { plat::ScreenInfo::Pin(std::nullopt); }
};

TEST_F(ScreenInfoTest, by_default_reports_the_primary_screen_and_the_screen_count)
{
    const plat::ScreenInfo info = plat::ScreenInfo::Current();

    const QRect geometry = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(info.Width, geometry.width());
    EXPECT_EQ(info.Height, geometry.height());
    EXPECT_EQ(info.MonitorCount, int(QGuiApplication::screens().size()));
}

TEST_F(ScreenInfoTest, pinned_values_hold_until_unpinned)
{
    plat::ScreenInfo::Pin(plat::ScreenInfo{1920, 1080, 2});

    const plat::ScreenInfo pinned = plat::ScreenInfo::Current();
    plat::ScreenInfo::Pin(std::nullopt);

    EXPECT_EQ(pinned.Width, 1920);
    EXPECT_EQ(pinned.Height, 1080);
    EXPECT_EQ(pinned.MonitorCount, 2);
    EXPECT_EQ(plat::ScreenInfo::Current().Width, QGuiApplication::primaryScreen()->geometry().width());
}
