#include "OrviFormNaviTreeView.h"

#include "../../../sheet/grid/tests/GxPinnedScreenTest.h"
#include "GxGridStyle.h"
#include "GxTree.h"
#include "ResourceManager.h"
#include "Screen.h"

#include <gtest/gtest.h>

using plat::JsonPtr;

namespace {

constexpr TColor NaviTestRed = 0x0000FF;

class TOrviFormNaviTreeViewTest : public TGxPinnedScreenTest
{
protected:
    void Load(const char *AText) { View.LoadStyleFromJson(plat::TJsonNode::Parse(QString::fromUtf8(AText))); }

    TOrviFormNaviTreeView View;
};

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
