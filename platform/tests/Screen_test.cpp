#include "Screen.h"

#include "QuillTest.h"

#include <gtest/gtest.h>

#include <QtGui/QColor>
#include <QtGui/QGuiApplication>
#include <QtGui/QPalette>
#include <QtGui/QScreen>

#include <cmath>

using namespace plat;

namespace {

// Gives every role of every colour group a colour of its own, so a system
// colour answered from the wrong role or group shows.
class SysColorTest : public testing::Test
{
protected:
    void SetUp() override
    {
        FSaved = QGuiApplication::palette();
        QPalette palette;
        for (int group = 0; group < 3; ++group) {
            for (int role = 0; role < QPalette::NColorRoles; ++role)
                palette.setColor(QPalette::ColorGroup(group), QPalette::ColorRole(role),
                                 QColor(10 + role, 100 + group, 200 - role));
        }
        palette.setColor(QPalette::Active, QPalette::Button, QColor(0x12, 0x34, 0x56));
        QGuiApplication::setPalette(palette);
    }
    void TearDown() override { QGuiApplication::setPalette(FSaved); }

    static QColor Role(QPalette::ColorRole role, QPalette::ColorGroup group = QPalette::Active)
    {
        return QGuiApplication::palette().color(group, role);
    }

private:
    QPalette FSaved;
};

} // namespace

TEST_F(SysColorTest, system_colours_answer_the_matching_palette_roles)
{
    const struct
    {
        TSysColorIndex Index;
        QColor Expected;
    } cases[] = {
        {COLOR_BTNFACE, Role(QPalette::Button)},
        {COLOR_BTNTEXT, Role(QPalette::ButtonText)},
        {COLOR_BTNSHADOW, Role(QPalette::Dark)},
        {COLOR_BTNHIGHLIGHT, Role(QPalette::Light)},
        {COLOR_3DDKSHADOW, Role(QPalette::Shadow)},
        {COLOR_3DLIGHT, Role(QPalette::Midlight)},
        {COLOR_WINDOW, Role(QPalette::Base)},
        {COLOR_WINDOWTEXT, Role(QPalette::Text)},
        {COLOR_MENU, Role(QPalette::Window)},
        {COLOR_MENUTEXT, Role(QPalette::WindowText)},
        {COLOR_HIGHLIGHT, Role(QPalette::Highlight)},
        {COLOR_HIGHLIGHTTEXT, Role(QPalette::HighlightedText)},
        {COLOR_GRAYTEXT, Role(QPalette::Text, QPalette::Disabled)},
        {COLOR_INFOTEXT, Role(QPalette::ToolTipText)},
        {COLOR_INFOBK, Role(QPalette::ToolTipBase)},
        {COLOR_HOTLIGHT, Role(QPalette::Link)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.Index));
        EXPECT_EQ(SysColor(c.Index), c.Expected);
        EXPECT_EQ(ToQColor(SystemColor(c.Index)), c.Expected);
    }
}

TEST_F(SysColorTest, color_to_rgb_resolves_system_colours_with_red_in_the_low_byte)
{
    EXPECT_EQ(ColorToRGB(0xFF00000F), 0x563412u); // button face 12 34 56
    EXPECT_EQ(ColorToRGB(0x00123456), 0x00123456u);
    EXPECT_EQ(ColorToRGB(clNone), clNone);
    EXPECT_EQ(ColorToRGB(clDefault), clDefault);
    EXPECT_EQ(ColorToRGB(0xFF000019), 0u); // 25 is no system colour
    EXPECT_EQ(ColorToRGB(0xFF0000FF), 0u);
}

TEST(SysColor, qcolor_conversions_keep_the_byte_order)
{
    EXPECT_EQ(ToQColor(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(ToQColor(0xFF0000), QColor(0, 0, 255));
    EXPECT_EQ(ToQColor(0x02123456), QColor(0x56, 0x34, 0x12));
    EXPECT_EQ(FromQColor(QColor(0x56, 0x34, 0x12)), 0x123456u);
    EXPECT_FALSE(ToQColor(clNone).isValid());
    EXPECT_FALSE(ToQColor(clDefault).isValid());
}

TEST(Screen, pixels_per_inch_is_the_screen_value_unless_pinned)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const int screenDpi = screen ? int(std::lround(screen->logicalDotsPerInch())) : 96;

    PinPixelsPerInch(120);
    const int pinned = PixelsPerInch();
    PinPixelsPerInch(0);
    const int released = PixelsPerInch();
    PinPixelsPerInch(-1);
    const int negative = PixelsPerInch();

    EXPECT_EQ(pinned, 120);
    EXPECT_EQ(released, screenDpi);
    EXPECT_EQ(negative, screenDpi);
}
