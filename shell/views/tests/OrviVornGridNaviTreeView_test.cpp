/*
 * Checks how a navigation tree view looks and reacts, mostly by grabbing its viewport as a picture
 * and comparing single pixels. The fixture builds one small tree in a shown host; the tests make a
 * row current or hover it through the view's own methods, take a shot and read colours at places
 * derived from the row's cell rectangle. Colours given to the view hold blue in the highest of
 * their three bytes, pictures hold red there, so 0x0000FF is read back as Rgb(255, 0, 0). The last
 * test needs no widget and works on row style objects alone.
 */
#include "OrviVornGridNaviTreeView.h"

#include "../../../sheet/grid/tests/GxPinnedScreenTest.h"
#include "GxTree.h"
#include "GxTreeNode.h"
#include "ImagePixels.h"

#include <QtGui/QEnterEvent>
#include <QtGui/QImage>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

// qRgb sets the alpha byte to 255, so the EXPECT_EQ checks mask both sides with 0xFFFFFF and
// compare red, green and blue alone.
QRgb Rgb(int ARed, int AGreen, int ABlue)
{
    return qRgb(ARed, AGreen, ABlue);
}

// A navigation tree filling a shown host: rows 30 high, the tree column
// 300 wide; "leaf" first, then "parent" with a collapsed child.
class TOrviNaviTreeViewTest : public TGxPinnedScreenTest
{
protected:
    void SetUp() override
    {
        TGxPinnedScreenTest::SetUp();
        View = TOrviVornGridNaviTreeView::CreateDef(Host);
        View->SetDefaultColWidth(300);
        Leaf = View->Tree().AddNode(nullptr);
        Leaf->SetCaption(QStringLiteral("leaf"));
        Parent = View->Tree().AddNode(nullptr);
        Parent->SetCaption(QStringLiteral("parent"));
        View->Tree().AddNode(Parent)->SetCaption(QStringLiteral("child"));
        Parent->Collapse();
        Host.resize(400, 300);
        Host.show();
    }
    std::int32_t RowOf(const TGxTreeNode &ANode) const { return View->TreeRow() + ANode.MajorIndex(); }
    // The cell paints below the row's top line.
    QRect RowRect(const TGxTreeNode &ANode) const
    {
        // Only the top edge moves, down by one, which makes row.top() the line where the current
        // row's frame is expected.
        return View->GetCells(1, RowOf(ANode)).GetViewRect().adjusted(0, 1, 0, 0);
    }
    void MakeCurrent(const TGxTreeNode &ANode) { View->ChangeCurrent(QPoint(1, RowOf(ANode)), false, true); }
    void Hover(const TGxTreeNode &ANode) { View->DoCellMouseEnter(View->GetCells(1, RowOf(ANode))); }
    QImage Shot() { return View->viewport()->grab().toImage(); }
    // A pixel right of the caption, in the row's middle.
    static QRgb Middle(const QImage &AShot, const QRect &ARow)
    {
        return AShot.pixel(ARow.right() - 20, ARow.center().y()) & 0xFFFFFF;
    }
    static int ChannelDistance(QRgb A, QRgb B)
    {
        // The largest difference of the three channels, not their sum: (220, 235, 252) against
        // (219, 233, 252) gives 2.
        return std::max({std::abs(qRed(A) - qRed(B)), std::abs(qGreen(A) - qGreen(B)), std::abs(qBlue(A) - qBlue(B))});
    }

    QWidget Host;
    // Host is its parent widget and deletes it, so the fixture does not.
    TOrviVornGridNaviTreeView *View = nullptr;
    TGxTreeNode *Leaf = nullptr;
    TGxTreeNode *Parent = nullptr;
};

} // namespace

TEST_F(TOrviNaviTreeViewTest, create_def_fills_its_parent_with_a_pale_blue_read_only_tree)
{
    EXPECT_EQ(View->parentWidget(), &Host);
    // With blue in the high byte, 0xFAF1EC is red 236, green 241, blue 250.
    EXPECT_EQ(View->BgColor(), 0xFAF1ECu);
    EXPECT_EQ(View->Color(), 0xFAF1ECu);
    EXPECT_FALSE(View->AllowEdit());
    EXPECT_FALSE(View->HotTrack());
    EXPECT_FALSE(View->ShowTreeLine());
    EXPECT_FALSE(View->GetRowVisible(0));
    EXPECT_EQ(View->DefaultRowHeight(), 30);
    EXPECT_TRUE(View->PriorityDrawActiveRow());
    EXPECT_EQ(View->geometry(), Host.rect());
}

TEST_F(TOrviNaviTreeViewTest, the_current_row_is_a_framed_gradient)
{
    MakeCurrent(*Leaf);

    const QImage shot = Shot();
    const QRect row = RowRect(*Leaf);

    // The row's top line is the frame and the next one a lighter inner line, so the gradient is
    // measured from row.top() + 2 down to row.bottom() - 2.
    EXPECT_EQ(shot.pixel(row.left() + 20, row.top()) & 0xFFFFFF, Rgb(125, 162, 206) & 0xFFFFFF);
    EXPECT_EQ(shot.pixel(row.left() + 20, row.top() + 1) & 0xFFFFFF, Rgb(235, 244, 253) & 0xFFFFFF);
    // The gradient ends on its colour and starts one step after its first one.
    EXPECT_LE(ChannelDistance(shot.pixel(row.right() - 20, row.top() + 2), Rgb(220, 235, 252)), 2);
    EXPECT_EQ(shot.pixel(row.right() - 20, row.bottom() - 2) & 0xFFFFFF, Rgb(193, 219, 252) & 0xFFFFFF);
}

TEST_F(TOrviNaviTreeViewTest, the_current_row_under_the_mouse_keeps_its_look_only_with_drawing_priority)
{
    View->SetHotTrackColor(0x0000FF);
    MakeCurrent(*Leaf);
    Hover(*Leaf);

    // Sampled on the frame line, which has one exact colour; a gradient pixel would change with
    // the height.
    const QRgb withPriority = Shot().pixel(RowRect(*Leaf).right() - 20, RowRect(*Leaf).top());
    // Without priority the hover colour has to cover the current row too, so its middle reads
    // plain red.
    View->SetPriorityDrawActiveRow(false);
    const QRgb without = Middle(Shot(), RowRect(*Leaf));

    EXPECT_EQ(withPriority & 0xFFFFFF, Rgb(125, 162, 206) & 0xFFFFFF);
    EXPECT_EQ(without, Rgb(255, 0, 0) & 0xFFFFFF);
}

TEST_F(TOrviNaviTreeViewTest, rows_take_the_parent_node_plain_and_hover_colours)
{
    View->SetParentNodeColor(0x00FF00);
    View->SetHotTrackColor(0xFF0000);
    MakeCurrent(*Leaf);

    const QRgb parent = Middle(Shot(), RowRect(*Parent));
    Hover(*Parent);
    const QRgb hovered = Middle(Shot(), RowRect(*Parent));

    EXPECT_EQ(parent, Rgb(0, 255, 0) & 0xFFFFFF);
    EXPECT_EQ(hovered, Rgb(0, 0, 255) & 0xFFFFFF);
}

TEST_F(TOrviNaviTreeViewTest, expand_marks_show_only_while_the_mouse_is_over_the_tree)
{
    MakeCurrent(*Leaf);
    const QRect row = RowRect(*Parent);
    // The mark is looked for in the first indent's width of Parent's row; Leaf has no children and
    // so no mark to show.
    const QRect mark(row.left(), row.top(), View->TreeIndent(), row.height());
    const QRgb outline = Rgb(165, 165, 165);

    const int away = quilltest::CountColour(Shot(), mark, outline);
    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), View->mapToGlobal(QPointF(10, 10)));
    QApplication::sendEvent(View, &enter);
    const int over = quilltest::CountColour(Shot(), mark, outline);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(View, &leave);

    EXPECT_EQ(away, 0);
    EXPECT_GT(over, 4);
    EXPECT_EQ(quilltest::CountColour(Shot(), mark, outline), 0);
}

TEST(TOrviGridStyle, setters_stop_inheriting_and_assign_copies_the_grip_of_an_active_style)
{
    OrviVornGridNaviTreeView::TOrviActiveRowStyle source;
    source.SetFontColor(0x0000FF);
    source.SetFontSize(12);
    source.SetGripColor(0x00FF00);
    source.SetIsShowGripColor(true);
    source.SetUseGradientBg(true);
    OrviVornGridNaviTreeView::TOrviActiveRowStyle copy;
    // Size 8 and colour 0 differ from the source's values, so the checks show what UpdateFont
    // replaced. No font name was set on the source, so Tahoma has to stay.
    QFont font(QStringLiteral("Tahoma"), 8);
    TColor colour = 0;

    copy.Assign(source);
    copy.UpdateFont(font, colour);

    EXPECT_EQ(colour, 0x0000FFu);
    EXPECT_EQ(font.pointSize(), 12);
    EXPECT_EQ(font.family(), QStringLiteral("Tahoma"));
    EXPECT_TRUE(copy.IsShowGripColor());
    EXPECT_EQ(copy.GripColor(), 0x00FF00u);
    copy.SetBgColor(0x123456);
    EXPECT_FALSE(copy.UseGradientBg());
    copy.UseDefFont();
    EXPECT_TRUE(copy.UseParentFontColor() && copy.UseParentFontSize() && copy.UseParentFontName());
}
