/*
 * Exercises the tree view through a real, shown widget: nodes are built in its tree, then mouse,
 * key or paint activity is driven through the viewport. The fixture fixes row height, column width
 * and view size, so that click points and pixel rectangles can be computed from the view's own
 * layout calls. Results are read back either from node and cell state or by counting exact colours
 * in a grabbed image. Tests that paint or type first choose the current cell, because the current
 * row and the focus affect what they measure.
 */
#include "VornTreeView.h"

#include "../../../sheet/grid/tests/GxPinnedScreenTest.h"
#include "GxEditor.h"
#include "GxTree.h"
#include "GxTreeNode.h"
#include "ImageList.h"
#include "ImagePixels.h"
#include "OrviGridHelper.h"
#include "Screen.h"

#include <QtGui/QImage>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

// A shown view with rows 1 "a" (child "a1"), 2 "b" (child "b1") ... as
// built by each test; rows 20 pixels high, the tree column 300 wide.
class TVornTreeViewTest : public TGxPinnedScreenTest
{
protected:
    // The base fixture is set up before the view is touched. Sizes are set before the view is
    // shown, so the first layout already uses them.
    void SetUp() override
    {
        TGxPinnedScreenTest::SetUp();
        View.SetExpandRowCount(0);
        View.SetDefaultRowHeight(20);
        View.SetDefaultColWidth(300);
        View.resize(400, 300);
        View.show();
    }
    // A null parent is what the tests pass for a top-level node; the returned node can serve as
    // parent for the next call.
    TGxTreeNode *Add(TGxTreeNode *AParent, const QString &ACaption)
    {
        TGxTreeNode *node = View.Tree().AddNode(AParent);
        node->SetCaption(ACaption);
        return node;
    }
    // A parent with one child, expanded or not.
    TGxTreeNode *AddParent(const QString &ACaption, bool AExpanded)
    {
        // The child is added before the state is set, so expanding or collapsing acts on a node
        // that really has something to show or hide.
        TGxTreeNode *node = Add(nullptr, ACaption);
        Add(node, ACaption + "1");
        if (AExpanded)
            node->Expand();
        else
            node->Collapse();
        return node;
    }
    // A point inside the node's row, in viewport coordinates: 80 pixels into the tree column, and
    // 10 pixels down, which is the middle of a 20 pixel row. It holds only while SetUp keeps that
    // row height.
    QPoint CaptionOf(const TGxTreeNode &ANode) const
    {
        const int row = View.TreeRow() + ANode.MajorIndex();
        return QPoint(View.CalcLeft(1) + 80, View.CalcTop(row) + 10);
    }
    // Grabs the viewport and not the whole widget, so rectangles made from CalcLeft and CalcTop
    // address the same places in the image.
    QImage Shot() { return View.viewport()->grab().toImage(); }

    // The test framework builds a new fixture for each test, so no nodes or hot row carry over
    // from one test to the next.
    TVornTreeView View;
};

} // namespace

TEST_F(TVornTreeViewTest, shows_one_tree_column_without_grid_lines_or_selection_frame)
{
    EXPECT_EQ(View.TreeColumn(), 1);
    EXPECT_FALSE(View.GetColVisible(0));
    EXPECT_FALSE(View.ShowGridLine());
    EXPECT_TRUE(View.Selection().HideBorder);
    EXPECT_TRUE(View.HotTrack());
    EXPECT_EQ(View.HotTrackRow(), -1);
    // The cast is made on a pointer, so a cell of another class gives null and a failed
    // expectation, not an exception.
    EXPECT_TRUE(dynamic_cast<TGxTreeViewCell *>(&View.GetCells(1, 1)));
}

// The clicked parent stands between two expanded ones, so siblings before and after it are both
// checked.
TEST_F(TVornTreeViewTest, a_click_expands_a_collapsed_node_and_collapses_its_siblings)
{
    TGxTreeNode *first = AddParent("a", true);
    TGxTreeNode *clicked = AddParent("b", false);
    TGxTreeNode *last = AddParent("c", true);

    QTest::mouseClick(View.viewport(), Qt::LeftButton, {}, CaptionOf(*clicked));

    EXPECT_TRUE(clicked->GetExpanded());
    EXPECT_FALSE(first->GetExpanded());
    EXPECT_FALSE(last->GetExpanded());
}

TEST_F(TVornTreeViewTest, a_double_click_is_no_accordion_click)
{
    AddParent("a", true);
    TGxTreeNode *clicked = AddParent("b", false);
    TGxTreeNode *last = AddParent("c", true);
    // Hot tracking is off only for the preparing click. The final check needs the last parent
    // still open, so neither this click nor the double click may collapse it.
    View.SetHotTrack(false);
    QTest::mouseClick(View.viewport(), Qt::LeftButton, {}, CaptionOf(*clicked));
    View.SetHotTrack(true);

    const QPointF at = CaptionOf(*clicked);
    // The double-click event is built and sent on its own, so no extra press or release reaches
    // the viewport with it.
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, at, View.viewport()->mapToGlobal(at), Qt::LeftButton,
                            Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(View.viewport(), &doubleClick);

    EXPECT_TRUE(last->GetExpanded());
}

TEST_F(TVornTreeViewTest, typing_a_letter_changes_nothing)
{
    TGxTreeNode *node = Add(nullptr, "a");
    // The key needs a current cell and a focused view; without them the test could pass merely
    // because the key reached nothing.
    View.ChangeCurrent(QPoint(1, 1), true, true);
    View.setFocus();

    QTest::keyClick(&View, Qt::Key_X, {}, 0);

    EXPECT_FALSE(View.Editing());
    EXPECT_EQ(node->Caption(), QStringLiteral("a"));
    EXPECT_EQ(View.GetCells(1, 1).GetText(), QStringLiteral("a"));
}

TEST_F(TVornTreeViewTest, cell_texts_are_node_captions_both_ways)
{
    TGxTreeNode *node = Add(nullptr, "a");

    View.GetCells(1, 1).SetText(QStringLiteral("新"));

    EXPECT_EQ(node->Caption(), QStringLiteral("新"));
    EXPECT_EQ(View.GetCells(1, 1).GetText(), QStringLiteral("新"));
}

TEST_F(TVornTreeViewTest, an_icon_index_beyond_the_list_draws_icon_zero)
{
    plat::TImageList images(16, 16);
    // Positions 0, 1 and 2 become red, green and blue, so the colour found in the row tells which
    // icon was drawn.
    for (const QRgb colour : {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)}) {
        QImage icon(16, 16, QImage::Format_ARGB32);
        icon.fill(colour);
        images.Add(icon, QImage());
    }
    Add(nullptr, "a");
    Add(nullptr, "b");
    // Row 2 is made current so that row 1, the one measured, is drawn as an ordinary row.
    View.ChangeCurrent(QPoint(1, 2), true, true);
    View.SetImageList(&images);
    View.SetShowNodeIcon(true);
    View.OnGetNodeIcon = [](TVornTreeView *, TGxTreeNode *, int &AIndex) { AIndex = 99; };

    const QImage shot = Shot();

    const QRect row1(View.CalcLeft(1), View.CalcTop(1), 300, 20);
    // A full icon has 16 x 16 = 256 red pixels; asking for more than 100 leaves room for clipping
    // or scaling. The green and blue counts cannot be negative, so a sum of 0 means that both are
    // absent.
    EXPECT_GT(quilltest::CountColour(shot, row1, qRgb(255, 0, 0)), 100);
    EXPECT_EQ(quilltest::CountColour(shot, row1, qRgb(0, 255, 0)) + quilltest::CountColour(shot, row1, qRgb(0, 0, 255)),
              0);
}

TEST_F(TVornTreeViewTest, the_hot_row_is_underlined_in_the_hot_light_colour)
{
    Add(nullptr, "hot row caption");
    Add(nullptr, "other");
    View.ChangeCurrent(QPoint(1, 2), true, true);
    const QRgb hotLight = plat::ToQColor(plat::SystemColor(plat::COLOR_HOTLIGHT)).rgb();
    const QRect row1(View.CalcLeft(1), View.CalcTop(1), 300, 20);
    // Counted before the mouse event, so that the hot colour found afterwards can only come from
    // the hot row's drawing.
    const int before = quilltest::CountColour(Shot(), row1, hotLight);

    // Sent, not moved: QTest moves the cursor, which stays where an earlier
    // test left it, so a second move to the same place would say nothing.
    const QPointF at(View.CalcLeft(1) + 60, View.CalcTop(1) + 10);
    QMouseEvent move(QEvent::MouseMove, at, View.viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(View.viewport(), &move);

    EXPECT_EQ(View.HotTrackRow(), 1);
    EXPECT_EQ(before, 0);
    EXPECT_GT(quilltest::CountColour(Shot(), row1, hotLight), 20);
}

TEST_F(TVornTreeViewTest, a_path_is_located_in_a_tree_view)
{
    // The captions are "a" and "B" while the path says "A.b", so the look-up has to ignore case at
    // both levels.
    TGxTreeNode *b = Add(Add(nullptr, "a"), "B");
    View.Tree().FindItem(0)->Expand();

    TOrviGridHelper::LocateNodeByPath(View, QStringLiteral("A.b"));

    EXPECT_EQ(View.CurNode(), b);
}

TEST_F(TVornTreeViewTest, the_editor_has_a_border_and_a_width_that_follows_its_text_up_to_the_cell)
{
    Add(nullptr, "a");
    View.ChangeCurrent(QPoint(1, 1), true, true);
    View.setFocus();

    View.ShowEditor(true);

    auto *edit = dynamic_cast<TGxTreeViewEdit *>(View.Editor().Control());
    // A fatal check, because the pointer is used below; the same goes for the line edit.
    ASSERT_TRUE(edit);
    auto *line = qobject_cast<QLineEdit *>(edit->EditControl());
    ASSERT_TRUE(line);
    EXPECT_TRUE(line->hasFrame());
    const int cellWidth = View.GetCells(1, 1).GetViewRect().width();
    struct TCase
    {
        QString Text;
        int Width;
    } cases[] = {
        {QStringLiteral("ab"), line->fontMetrics().horizontalAdvance(QStringLiteral("ab")) + 10},
        {QString(200, u'x'), cellWidth - 1},
        {QStringLiteral("节点"), line->fontMetrics().horizontalAdvance(QStringLiteral("节点")) + 10},
    };
    // The cell-filling text stands between two short ones, so the editor has to shrink again as
    // well as grow. The 200 letters must stop at one pixel less than the cell width, while the
    // short texts get their own advance plus 10.
    for (const TCase &item : cases) {
        SCOPED_TRACE(item.Text.toStdString());

        line->setText(item.Text);

        EXPECT_EQ(edit->width(), item.Width);
    }
}
