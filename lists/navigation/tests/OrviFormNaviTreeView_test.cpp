#include "OrviFormNaviTreeView.h"

#include "../../../sheet/grid/tests/GxPinnedScreenTest.h"
#include "GxGridStyle.h"
#include "GxTree.h"
#include "ResourceManager.h"
#include "Screen.h"

#include <gtest/gtest.h>

#include <QtGui/QIcon>
#include <QtGui/QPainter>

#include <cstdlib>

using plat::JsonPtr;

namespace {

constexpr TColor NaviTestRed = 0x0000FF;

class TOrviFormNaviTreeViewTest : public TGxPinnedScreenTest
{
protected:
    void Load(const char *AText) { View.LoadStyleFromJson(plat::TJsonNode::Parse(QString::fromUtf8(AText))); }

    TOrviFormNaviTreeView View;
};

// The same picture up to the rounding of a copy through premultiplied
// pixels: the same alpha give or take one, the same colour where opaque.
bool SameInk(const QImage &AShown, const QImage &AExpected)
{
    if (AShown.size() != AExpected.size())
        return false;
    for (int y = 0; y < AShown.height(); ++y)
        for (int x = 0; x < AShown.width(); ++x) {
            const QRgb shown = AShown.pixel(x, y), expected = AExpected.pixel(x, y);
            if (std::abs(qAlpha(shown) - qAlpha(expected)) > 1
                || (qAlpha(expected) == 255 && qRgb(qRed(shown), qGreen(shown), qBlue(shown))
                                                   != qRgb(qRed(expected), qGreen(expected), qBlue(expected))))
                return false;
        }
    return true;
}

} // namespace

TEST_F(TOrviFormNaviTreeViewTest, body_sets_background_row_height_and_font_with_their_defaults)
{
    const struct
    {
        const char *Json;
        TColor Bg;
        int RowHeight;
        const char *FontName;
        int FontSize;
        TColor FontColor;
    } cases[] = {
        {R"({"body": {"font-size": 0, "defaultRowHeight": 0}})", plat::SystemColor(plat::COLOR_BTNFACE), 26,
         "微软雅黑", 10, 0},
        {R"({"body": {"background-color": "#31A66B", "color": "#80FF0000", "font-family": "宋体",
            "font-size": 12, "defaultRowHeight": 40}})", 0x6BA631, 40, "宋体", 12, NaviTestRed},
        {R"({"body": {"color": "red", "font-family": ""}})", plat::SystemColor(plat::COLOR_BTNFACE), 26, "微软雅黑",
         10, 0},
        {R"({"body": {"background-color": "#FF00FF00"}})", 0x00FF00, 26, "微软雅黑", 10, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Json);
        View.Style().SetFontColor(0x123456);

        Load(c.Json);

        EXPECT_EQ(View.BgColor(), c.Bg);
        EXPECT_EQ(View.DefaultRowHeight(), c.RowHeight);
        EXPECT_EQ(View.Style().FontName(), QString::fromUtf8(c.FontName));
        EXPECT_EQ(View.Style().FontSize(), c.FontSize);
        EXPECT_EQ(View.Style().FontColor(), c.FontColor);
    }
}

TEST_F(TOrviFormNaviTreeViewTest, without_a_body_the_background_is_button_face_and_rows_are_26_high)
{
    View.SetDefaultRowHeight(40);

    Load(R"({"node": {}})");

    EXPECT_EQ(View.BgColor(), plat::SystemColor(plat::COLOR_BTNFACE));
    EXPECT_EQ(View.DefaultRowHeight(), 26);
    EXPECT_EQ(View.NotActiveRowStyle().BgColor(), plat::SystemColor(plat::COLOR_BTNFACE));
}

// The skin colours the tree's own copy of the small images: the program's
// list, which the other views draw, keeps its pictures.
TEST_F(TOrviFormNaviTreeViewTest, the_node_pictures_take_the_body_font_colour_and_the_programs_keep_theirs)
{
    TResourceManager resources;
    const QImage folder = resources.imgListSmall.Image(0);
    View.SetNodeImages(resources.imgListSmall);

    Load(R"({"body": {"color": "#FF0000"}})");

    EXPECT_EQ(View.ImageList(), &View.NodeImages());
    EXPECT_TRUE(View.ShowNodeIcon());
    EXPECT_EQ(View.NodeImages().Count(), resources.imgListSmall.Count());
    EXPECT_EQ(View.NodeImages().Monochrome(), NaviTestRed);
    EXPECT_EQ(resources.imgListSmall.Monochrome(), plat::clNone);
    EXPECT_EQ(resources.imgListSmall.Image(0), folder);
    const QImage red = View.NodeImages().Image(0);
    bool onlyRed = true;
    int inked = 0;
    for (int y = 0; y < red.height(); ++y)
        for (int x = 0; x < red.width(); ++x)
            if (qAlpha(red.pixel(x, y)) > 0) {
                ++inked;
                onlyRed = onlyRed && qRgb(qRed(red.pixel(x, y)), qGreen(red.pixel(x, y)), qBlue(red.pixel(x, y))) == qRgb(255, 0, 0);
            }
    EXPECT_GT(inked, 20) << "the folder's picture is blank";
    EXPECT_TRUE(onlyRed);
}

// On a HiDPI screen (a device of ratio 2) a node's picture is the program
// icon's own pixmap of 32 device pixels in the skin's colour, not its
// 16-pixel entry blown up; at ratio 1 it is the entry.
TEST_F(TOrviFormNaviTreeViewTest, the_node_pictures_draw_their_icons_32_pixel_detail_on_a_2x_device)
{
    TResourceManager resources;
    const QIcon folder = TResourceManager::AppIcon(0);
    if (folder.isNull() || resources.imgListSmall.Icon(0).isNull())
        GTEST_SKIP() << "no icon theme: the program's own strip has no detail";
    View.SetNodeImages(resources.imgListSmall);
    Load(R"({"body": {"color": "#FF0000"}})");
    // The theme's picture for 16 pixels drawn with 32 device pixels.
    QImage detail = folder.pixmap(QSize(16, 16), 2.0).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(detail.size(), QSize(32, 32));
    for (int y = 0; y < detail.height(); ++y)
        for (int x = 0; x < detail.width(); ++x)
            detail.setPixel(x, y, (detail.pixel(x, y) & 0xFF000000) | 0xFF0000);
    const struct
    {
        int Ratio;
        QImage Expected;
    } cases[] = {{1, View.NodeImages().Image(0)}, {2, detail}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Ratio);
        QImage canvas(16 * c.Ratio, 16 * c.Ratio, QImage::Format_ARGB32);
        canvas.fill(0);
        canvas.setDevicePixelRatio(c.Ratio);

        QPainter painter(&canvas);
        ASSERT_TRUE(View.ImageList()->Draw(0, &painter, 0, 0, plat::ildPreserveAlpha));
        painter.end();

        canvas.setDevicePixelRatio(1);
        EXPECT_TRUE(SameInk(canvas, c.Expected));
    }
}

TEST_F(TOrviFormNaviTreeViewTest, row_styles_take_the_grid_font_unless_their_state_overrides_it)
{
    Load(R"({"body": {"background-color": "#010203", "color": "#0A0B0C", "font-family": "宋体", "font-size": 11},
        "hover": {"background-color": "#80FF0000", "font-size": 14},
        "parent-node": {"color": "red", "font-family": "黑体"},
        "active": {"color": "#FF0000"}})");

    const TOrviFormNaviTreeView::TOrviGridStyle &hover = View.HotTrackStyle();
    EXPECT_EQ(hover.BgColor(), NaviTestRed);
    EXPECT_EQ(hover.FontSize(), 14);
    EXPECT_EQ(hover.FontName(), QStringLiteral("宋体"));
    EXPECT_EQ(hover.FontColor(), 0x0C0B0Au);
    const TOrviFormNaviTreeView::TOrviGridStyle &parent = View.ParentNodeStyle();
    EXPECT_EQ(parent.BgColor(), 0xF0F0F0u);
    EXPECT_EQ(parent.FontColor(), 0u);
    EXPECT_EQ(parent.FontName(), QStringLiteral("黑体"));
    EXPECT_EQ(parent.FontSize(), 11);
    EXPECT_EQ(View.ActiveRowStyle().BgColor(), 0xC7C7C8u);
    EXPECT_EQ(View.ActiveRowStyle().FontColor(), NaviTestRed);
    EXPECT_FALSE(View.ActiveRowStyle().IsShowGripColor());
    EXPECT_EQ(View.NotActiveRowStyle().BgColor(), 0x030201u);
    using TStyle = const TOrviFormNaviTreeView::TOrviGridStyle *;
    for (const TStyle style : std::initializer_list<TStyle>{&hover, &parent, &View.ActiveRowStyle(),
                                                            &View.NotActiveRowStyle()}) {
        EXPECT_FALSE(style->UseParentFontColor());
        EXPECT_FALSE(style->UseParentFontSize());
        EXPECT_FALSE(style->UseParentFontName());
        EXPECT_FALSE(style->UseGradientBg());
    }
}

TEST_F(TOrviFormNaviTreeViewTest, no_style_object_gives_the_default_style)
{
    View.ActiveRowStyle().SetIsShowGripColor(true);
    View.HotTrackStyle().SetFontSize(20);

    View.LoadStyleFromJson(JsonPtr());

    EXPECT_EQ(View.Style().FontName(), QStringLiteral("微软雅黑"));
    EXPECT_EQ(View.Style().FontSize(), 10);
    EXPECT_EQ(View.TreeIndent(), 30);
    EXPECT_FALSE(View.Tree().AutoExpand());
    EXPECT_EQ(View.BgColor(), plat::SystemColor(plat::COLOR_BTNFACE));
    EXPECT_EQ(View.ActiveRowStyle().BgColor(), 0xC7C7C8u);
    EXPECT_EQ(View.ActiveRowStyle().GripColor(), 0xC7C7C8u);
    EXPECT_FALSE(View.ActiveRowStyle().IsShowGripColor());
    EXPECT_FALSE(View.ActiveRowStyle().UseGradientBg());
    EXPECT_TRUE(View.ActiveRowStyle().UseParentFontName());
    EXPECT_EQ(View.HotTrackStyle().BgColor(), 0xE3E3E4u);
    EXPECT_TRUE(View.HotTrackStyle().UseParentFontSize());
    EXPECT_EQ(View.ParentNodeStyle().BgColor(), plat::SystemColor(plat::COLOR_BTNFACE));
    EXPECT_EQ(View.NotActiveRowStyle().BgColor(), plat::SystemColor(plat::COLOR_BTNFACE));
    EXPECT_TRUE(View.TreeOptions().Contains(gtoHideRootExpandBox));
}
