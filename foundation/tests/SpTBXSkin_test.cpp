#include "SpTBXChromeSkin.h"
#include "SpTBXMailStyleSkin.h"
#include "SpTBXSkinManager.h"
#include "SpTBXSkinStyle.h"

#include "QuillTest.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <QtGui/QAction>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QToolBar>

namespace {

constexpr QRgb Marker = 0xFF102030;
constexpr QRgb Red = 0xFFFF0000;

// Gradients land within a few steps of their end colours.
bool Near(QRgb AActual, plat::TColor AExpected)
{
    const QColor expected = plat::ToQColor(AExpected);
    return std::abs(qRed(AActual) - expected.red()) <= 6 && std::abs(qGreen(AActual) - expected.green()) <= 6
           && std::abs(qBlue(AActual) - expected.blue()) <= 6;
}

// A 40 x 30 image of marker colour with AComponent painted in the middle.
QImage Painted(const TSpTBXSkinOptions &ASkin, TSpTBXSkinComponentsType AComponent, TSpTBXSkinStatesType AState,
               const QRect &ARect = QRect(10, 5, 20, 20))
{
    QImage image(40, 30, QImage::Format_ARGB32);
    image.fill(Marker);
    QPainter painter(&image);
    ASkin.PaintBackground(painter, ARect, AComponent, AState);
    return image;
}

// The application paints with the skin style and the named skin while the
// fixture lives.
class TSkinnedApp : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FOldStyle = QApplication::style()->name();
        RegisterOrviSkins();
        QApplication::setStyle(new TSpTBXSkinStyle(QStyleFactory::create("fusion")));
    }
    void TearDown() override
    {
        TSpTBXSkinManager::Instance().SetSkin("Chrome");
        QApplication::setStyle(FOldStyle);
    }

    // Renders a tool bar whose only item is checked; returns the item's rectangle.
    static QImage RenderCheckedItem(QRect &AItem)
    {
        QToolBar bar;
        QAction *action = bar.addAction("粗体");
        action->setCheckable(true);
        action->setChecked(true);
        bar.resize(120, 40);
        bar.show();
        AItem = bar.widgetForAction(action)->geometry();
        QImage image(bar.size(), QImage::Format_ARGB32);
        image.fill(Marker);
        bar.render(&image);
        return image;
    }

private:
    QString FOldStyle;
};

} // namespace

TEST(TSpTBXChromeSkin, holds_the_browser_palette_rows)
{
    const plat::TColor btnFace = plat::SystemColor(plat::COLOR_BTNFACE);
    const struct
    {
        TSpTBXSkinComponentsType Component;
        TSpTBXSkinStatesType State;
        TSpTBXSkinFill Body;
        TSpTBXSkinFill Borders;
    } cases[] = {
        {skncDock, sknsNormal, {3, btnFace, btnFace, btnFace, btnFace}, {}},
        {skncPopup, sknsNormal, {0, 16644082}, {0, 13421772}},
        {skncWindowTitleBar, sknsNormal, {1, 15187096, 14003596}, {}},
        {skncToolbarItem, sknsHotTrack, {1, 16777215, 16511980}, {2, 15588051}},
        {skncToolbarItem, sknsPushed, {1, 16644083, 16313571}, {2, 14003596}},
        {skncToolbarItem, sknsChecked, {1, 16567468, 15187096}, {2, 14003596}},
        {skncTab, sknsNormal, {0, 15058088, 15387570}, {2, 13348245}},
    };
    const TSpTBXChromeSkin skin;
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.Component << "/" << c.State);
        const TSpTBXSkinOptionEntry &entry = skin.Options(c.Component, c.State);
        for (const auto &[actual, expected] : {std::pair(entry.Body, c.Body), std::pair(entry.Borders, c.Borders)}) {
            EXPECT_EQ(actual.Kind, expected.Kind);
            EXPECT_EQ(actual.Color1, expected.Color1);
            EXPECT_EQ(actual.Color2, expected.Color2);
            EXPECT_EQ(actual.Color3, expected.Color3);
            EXPECT_EQ(actual.Color4, expected.Color4);
        }
    }
    EXPECT_EQ(skin.SkinName(), "Chrome");
}

TEST(TSpTBXChromeSkin, radio_buttons_and_track_bars_look_like_check_boxes_and_progress_bars)
{
    const TSpTBXChromeSkin skin;

    for (int state = 0; state < SkinStateCount; ++state) {
        SCOPED_TRACE(state);
        const auto s = static_cast<TSpTBXSkinStatesType>(state);
        EXPECT_EQ(skin.Options(skncRadioButton, s).Body.Color1, skin.Options(skncCheckBox, s).Body.Color1);
        EXPECT_EQ(skin.Options(skncRadioButton, s).Borders.Color1, skin.Options(skncCheckBox, s).Borders.Color1);
        EXPECT_EQ(skin.Options(skncTrackBar, s).Body.Color2, skin.Options(skncProgressBar, s).Body.Color2);
    }
}

TEST(TSpTBXSkinOptions, tab_backgrounds_are_left_to_the_tab_bar_under_chrome_only)
{
    const TSpTBXChromeSkin chrome;
    const TSpTBXMailStyleSkin mail;

    for (const TSpTBXSkinComponentsType component : {skncTabBackground, skncTabToolbar}) {
        SCOPED_TRACE(component);
        EXPECT_EQ(Painted(chrome, component, sknsNormal).pixel(20, 15), Marker);
    }
    EXPECT_NE(Painted(mail, skncTabBackground, sknsNormal).pixel(20, 15), Marker);
    EXPECT_EQ(Painted(chrome, skncPopup, sknsNormal).pixel(20, 15), plat::ToQColor(16644082).rgb());
}

TEST(TSpTBXSkinOptions, fills_follow_their_kind_number)
{
    const TSpTBXChromeSkin chrome;

    // Kind 1, vertical: white at the top row inside the border, blue below.
    const QImage hot = Painted(chrome, skncToolbarItem, sknsHotTrack);
    EXPECT_TRUE(Near(hot.pixel(20, 6), 16777215));
    EXPECT_TRUE(Near(hot.pixel(20, 23), 16511980));
    EXPECT_FALSE(Near(hot.pixel(20, 23), 16777215));
    EXPECT_EQ(hot.pixel(11, 6), hot.pixel(28, 6));
    // Border kind 2 cuts two pixels off each corner.
    EXPECT_EQ(hot.pixel(15, 5), plat::ToQColor(15588051).rgb());
    EXPECT_NE(hot.pixel(11, 5), plat::ToQColor(15588051).rgb());
    // Kind 0, horizontal: the colour changes from left to right, not down.
    const QImage tab = Painted(chrome, skncTab, sknsNormal);
    EXPECT_NE(tab.pixel(12, 15), tab.pixel(27, 15));
    EXPECT_EQ(tab.pixel(12, 8), tab.pixel(12, 20));
}

TEST(TSpTBXMailStyleSkin, a_checked_item_gets_three_widening_red_rows_at_its_top)
{
    const TSpTBXMailStyleSkin mail;

    const QImage image = Painted(mail, skncToolbarItem, sknsChecked);

    // Rectangle 10..29 x 5..24: row i runs from 13 - i to 26 + i.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(image.pixel(13 - i, 5 + i), Red);
        EXPECT_EQ(image.pixel(26 + i, 5 + i), Red);
        EXPECT_NE(image.pixel(12 - i, 5 + i), Red);
        EXPECT_NE(image.pixel(27 + i, 5 + i), Red);
    }
    EXPECT_EQ(image.pixel(20, 15), plat::ToQColor(15784132).rgb());
}

TEST(TSpTBXMailStyleSkin, a_pushed_item_gets_five_shrinking_red_columns_at_its_right)
{
    const TSpTBXMailStyleSkin mail;

    const QImage image = Painted(mail, skncToolbarItem, sknsPushed);

    // Column i at x = 30 + i runs from 5 + i to 24 - i.
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(image.pixel(30 + i, 5 + i), Red);
        EXPECT_EQ(image.pixel(30 + i, 24 - i), Red);
        EXPECT_NE(image.pixel(30 + i, 4 + i), Red);
        EXPECT_NE(image.pixel(30 + i, 25 - i), Red);
    }
    EXPECT_NE(image.pixel(35, 15), Red);
}

TEST(TSpTBXMailStyleSkin, marks_on_items_too_small_for_them_stay_within_the_item_rows)
{
    const TSpTBXMailStyleSkin mail;

    for (const QRect rect : {QRect(10, 5, 2, 2), QRect(10, 5, 6, 1), QRect(10, 5, 0, 0)}) {
        for (const TSpTBXSkinStatesType state : {sknsChecked, sknsPushed}) {
            SCOPED_TRACE(testing::Message() << rect.width() << "x" << rect.height() << " state " << state);
            const QImage image = Painted(mail, skncToolbarItem, state, rect);
            int outside = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x)
                    outside += image.pixel(x, y) == Red && (y < rect.top() || y > rect.bottom());
            }
            EXPECT_EQ(outside, 0);
        }
    }
}

TEST(TSpTBXSkinManager, chrome_is_selected_by_default_and_unknown_names_keep_it)
{
    RegisterOrviSkins();
    TSpTBXSkinManager &manager = TSpTBXSkinManager::Instance();

    const bool unknown = manager.SetSkin("NoSuchSkin");

    EXPECT_FALSE(unknown);
    EXPECT_EQ(manager.CurrentSkinName(), "Chrome");
    ASSERT_NE(manager.CurrentSkin(), nullptr);
    EXPECT_EQ(manager.CurrentSkin()->SkinName(), "Chrome");
    EXPECT_TRUE(manager.SkinNames().contains("MailStyle"));
}

TEST_F(TSkinnedApp, a_checked_tool_bar_item_under_the_mail_skin_has_red_top_rows)
{
    ASSERT_TRUE(TSpTBXSkinManager::Instance().SetSkin("MailStyle"));
    QRect item;

    const QImage image = RenderCheckedItem(item);

    ASSERT_GT(item.width(), 8);
    const int middle = item.center().x();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(image.pixel(middle, item.top() + i), Red);
        EXPECT_EQ(image.pixel(item.left() + 3 - i, item.top() + i), Red);
        EXPECT_NE(image.pixel(item.left() + 2 - i, item.top() + i), Red);
    }
    EXPECT_EQ(image.pixel(item.left() + 2, item.center().y()), plat::ToQColor(15784132).rgb());
}

TEST_F(TSkinnedApp, a_checked_tool_bar_item_under_chrome_has_no_red_rows)
{
    QRect item;

    const QImage image = RenderCheckedItem(item);

    EXPECT_EQ(TSpTBXSkinManager::Instance().CurrentSkinName(), "Chrome");
    EXPECT_TRUE(Near(image.pixel(item.center().x(), item.top() + 1), 16567468));
    EXPECT_TRUE(Near(image.pixel(item.center().x(), item.bottom() - 1), 15187096));
}

TEST_F(TSkinnedApp, tabs_are_painted_from_the_tab_rows)
{
    QTabBar bar;
    bar.addTab("首页");
    bar.addTab("报表");
    bar.setCurrentIndex(0);
    bar.resize(bar.sizeHint());
    bar.show();
    QImage image(bar.size(), QImage::Format_ARGB32);
    image.fill(Marker);

    bar.render(&image);

    const QRect current = bar.tabRect(0);
    const QRect other = bar.tabRect(1);
    EXPECT_EQ(image.pixel(current.left() + 3, current.center().y()), plat::ToQColor(16777215).rgb());
    EXPECT_TRUE(Near(image.pixel(other.left() + 3, other.center().y()), 15058088));
    EXPECT_EQ(image.pixel(other.center().x(), other.top()), plat::ToQColor(13348245).rgb());
}

TEST_F(TSkinnedApp, menus_are_painted_with_the_popup_row)
{
    QMenu menu;
    menu.addAction("复制");
    menu.addAction("粘贴");
    menu.resize(menu.sizeHint());
    QImage image(menu.size(), QImage::Format_ARGB32);
    image.fill(Marker);

    menu.render(&image);

    EXPECT_EQ(image.pixel(image.width() - 3, image.height() / 2), plat::ToQColor(16644082).rgb());
    EXPECT_EQ(image.pixel(image.width() / 2, 0), plat::ToQColor(13421772).rgb());
}
