#include "OrviGroupPanel.h"

#include "../../../sheet/grid/tests/GxPinnedScreenTest.h"
#include "GxTree.h"
#include "GxTreeNode.h"

#include <QtGui/QImage>
#include <QtWidgets/QLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr QRgb GroupTreeBg = 0xDFEAF8;     // 16313055
constexpr QRgb GroupBorder = 0xD1E4F0;     // 15787217
constexpr QRgb GroupPanelBg = 0xECF1FA;    // 16445932
constexpr QRgb GroupHoverStart = 0xE3EFC1; // 12709859
constexpr QRgb GroupHoverLine = 0xC4DEED;  // 15589060

// A shown group panel whose tree holds the groups "first", "second" and "third".
class TOrviGroupPanelTest : public TGxPinnedScreenTest
{
protected:
    void SetUp() override
    {
        TGxPinnedScreenTest::SetUp();
        Panel.resize(500, 300);
        Panel.show();
    }
    TOrviGroupPanelView &Tree() const { return *Panel.GroupTree(); }
    void AddGroups()
    {
        for (const char *caption : {"first", "second", "third"})
            Tree().Tree().AddNode(nullptr)->SetCaption(QString::fromLatin1(caption));
    }
    std::int32_t DataRow(int AIndex) const { return Tree().TreeRow() + AIndex; }
    // The rectangle the cell of the data row paints in.
    QRect Row(int AIndex) const { return Tree().GetCells(1, DataRow(AIndex)).GetViewRect().adjusted(0, 1, 0, 0); }
    void MakeCurrent(int AIndex) { Tree().ChangeCurrent(QPoint(1, DataRow(AIndex)), false, true); }
    void Hover(int AIndex) { Tree().DoCellMouseEnter(Tree().GetCells(1, DataRow(AIndex))); }
    QImage Shot() const { return Tree().viewport()->grab().toImage(); }
    static QRgb At(const QImage &AShot, int AX, int AY) { return AShot.pixel(AX, AY) & 0xFFFFFF; }
    // The gradient's steps round differently by a unit or two.
    static bool Near(QRgb A, QRgb B)
    {
        return std::max({std::abs(qRed(A) - qRed(B)), std::abs(qGreen(A) - qGreen(B)), std::abs(qBlue(A) - qBlue(B))})
               <= 2;
    }
    // The strip over the rows, painted alone.
    QRgb StripPixel() const
    {
        QWidget *strip = Tree().viewport()->childAt(10, 0);
        return strip ? strip->grab().toImage().pixel(10, 0) & 0xFFFFFF : 0;
    }

    TOrviGroupPanel Panel;
};

} // namespace

TEST_F(TOrviGroupPanelTest, is_built_with_its_colours_and_sizes)
{
    EXPECT_EQ(Panel.BorderColor(), 15787217u);
    EXPECT_EQ(Tree().BorderColor(), 15787217u);
    EXPECT_EQ(Panel.BgColor(), 16445932u);
    EXPECT_EQ(Tree().Color(), 16313055u);
    EXPECT_EQ(Tree().ActiveRowStyle().BgColor(), 16445932u);
    EXPECT_FALSE(Tree().ActiveRowStyle().UseGradientBg());
    EXPECT_EQ(Tree().width(), 240);
    EXPECT_EQ(Panel.ContentPnl()->parentWidget(), &Panel);
    EXPECT_EQ(Panel.ContentPnl()->palette().window().color().rgb() & 0xFFFFFF, GroupPanelBg);
}

TEST_F(TOrviGroupPanelTest, an_empty_tree_draws_a_top_line_and_a_tree_with_nodes_none)
{
    EXPECT_EQ(StripPixel(), GroupTreeBg);

    AddGroups();

    EXPECT_NE(StripPixel(), GroupTreeBg);
}

TEST_F(TOrviGroupPanelTest, the_current_first_row_has_a_bottom_line_only_and_another_current_row_both)
{
    AddGroups();
    MakeCurrent(0);
    QImage shot = Shot();
    const QRect first = Row(0);

    EXPECT_EQ(At(shot, first.center().x() + 60, first.bottom()), GroupBorder);
    EXPECT_NE(At(shot, first.center().x() + 60, first.top()), GroupBorder);
    EXPECT_EQ(At(shot, first.right() - 5, first.center().y()), GroupPanelBg);

    MakeCurrent(1);
    shot = Shot();
    const QRect second = Row(1);

    EXPECT_EQ(At(shot, second.center().x() + 60, second.bottom()), GroupBorder);
    EXPECT_EQ(At(shot, second.center().x() + 60, second.top()), GroupBorder);
    EXPECT_EQ(At(shot, second.right() - 5, second.center().y()), GroupPanelBg);
}

TEST_F(TOrviGroupPanelTest, the_row_under_the_mouse_gets_the_gradient_unless_it_is_current)
{
    AddGroups();
    MakeCurrent(0);
    Hover(2);
    QImage shot = Shot();
    const QRect third = Row(2);

    EXPECT_TRUE(Near(At(shot, third.right() - 5, third.top() + 1), GroupHoverStart));
    EXPECT_EQ(At(shot, third.right() - 5, third.top()), GroupHoverLine);
    EXPECT_EQ(At(shot, third.right() - 5, third.bottom()), GroupHoverLine);

    Tree().DoCellMouseLeave(Tree().GetCells(1, DataRow(2)));
    Hover(0);
    shot = Shot();
    const QRect first = Row(0);

    EXPECT_EQ(At(shot, first.right() - 5, first.center().y()), GroupPanelBg);
    EXPECT_EQ(At(shot, first.right() - 5, first.bottom()), GroupBorder);
}

TEST_F(TOrviGroupPanelTest, other_rows_are_left_to_the_tree_background)
{
    AddGroups();
    MakeCurrent(0);

    const QImage shot = Shot();

    EXPECT_EQ(At(shot, Row(1).right() - 5, Row(1).center().y()), GroupTreeBg);
}

TEST_F(TOrviGroupPanelTest, new_colours_reach_the_content_panel_the_current_row_and_its_lines)
{
    AddGroups();
    MakeCurrent(1);

    Panel.SetBgColor(0x00FF00);
    Panel.SetBorderColor(0x0000FF);
    const QImage shot = Shot();
    const QRect second = Row(1);

    EXPECT_EQ(Panel.ContentPnl()->palette().window().color().rgb() & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(Tree().ActiveRowStyle().BgColor(), 0x00FF00u);
    EXPECT_EQ(At(shot, second.right() - 5, second.center().y()), 0x00FF00u);
    EXPECT_EQ(At(shot, second.right() - 5, second.top()), 0xFF0000u);
    EXPECT_EQ(Tree().BorderColor(), 0x0000FFu);
}

TEST_F(TOrviGroupPanelTest, a_tree_of_width_zero_leaves_the_content_panel_the_whole_width)
{
    Tree().setFixedWidth(0);

    Panel.layout()->activate();

    EXPECT_EQ(Panel.ContentPnl()->geometry(), QRect(1, 1, 498, 298));
}
