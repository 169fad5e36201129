/*
 * Checks the cells of a grid's tree column: where the caption starts, what the expand and check
 * boxes answer, keys, tree lines, printing and node drags. The cases call the cells' own methods
 * with points worked out from their view rectangles, then read the nodes and the grid. One sum
 * underlies the offsets: 20 pixels for each level counting the node's own, then the image width,
 * then 5 and 13 for a check box. Collapsing a node moves the rows below it, so cells are looked up
 * afresh from the node each time.
 */
#include "GxTreeGridTestSupport.h"

#include "GxCanvas.h"
#include "GxGridPrintHelper.h"
#include "GxImageRecord.h"
#include "GxTreeCell.h"
#include "ImageList.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>

namespace {

// A shown tree grid whose tree column is 200 pixels wide, over
//   A / A1 / A11 / A2, B / B1, C
// with a 16 x 16 image list.
class TGxTreeCellTest : public TGxTreeGridTestBase
{
protected:
    void SetUp() override
    {
        TGxTreeGridTestBase::SetUp();
        TGxTree &tree = Grid.Tree();
        A = Add(tree, nullptr, QStringLiteral("A"));
        A1 = Add(tree, A, QStringLiteral("A1"));
        A11 = Add(tree, A1, QStringLiteral("A11"));
        A2 = Add(tree, A, QStringLiteral("A2"));
        B = Add(tree, nullptr, QStringLiteral("B"));
        B1 = Add(tree, B, QStringLiteral("B1"));
        C = Add(tree, nullptr, QStringLiteral("C"));
        Grid.SetExpandRowCount(0);
        Grid.SetColWidths(1, 200);
        Grid.resize(400, 300);
        Grid.show();
        // The view rectangles are read only after the grid has handled its show and resize events.
        QApplication::processEvents();
        QImage picture(16, 16, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        Images.AddMasked(picture, plat::clNone);
    }

    // Goes by the node's present row, so the reference should not be kept across a collapse or
    // expand. The cast throws std::bad_cast if the cell there is of another type.
    TGxTreeCell &Cell(const TGxTreeNode *ANode)
    {
        return dynamic_cast<TGxTreeCell &>(Grid.GetCells(Grid.TreeColumn(), ANode->RowIndex()));
    }
    // The box column's centre of a node's cell.
    QPoint BoxCentre(const TGxTreeNode *ANode)
    {
        const QRect view = Cell(ANode).GetViewRect();
        // Hiding the root boxes moves every level one column to the left. For A1 at level 1 the
        // centre is normally 20 + 10 = 30 pixels in. The bottom is the last pixel inside, so 1 is
        // added before halving.
        const int level = ANode->Level() - (Grid.TreeOptions().Contains(gtoHideRootExpandBox) ? 1 : 0);
        return QPoint(view.left() + level * 20 + 10, (view.top() + view.bottom() + 1) / 2);
    }
    // The cell painted alone on white, in the cell's own coordinates.
    QImage Paint(const TGxTreeNode *ANode)
    {
        TGxTreeCell &cell = Cell(ANode);
        const QRect view = cell.GetViewRect();
        // The cell draws at its place in the viewport, so the image is that large and is cut down
        // to the cell afterwards; pixel 0, 0 of the result is the cell's corner.
        QImage image(Grid.viewport()->size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        TGxCanvas canvas(painter);
        cell.DrawOnCanvas(canvas, view, cell.Coord());
        painter.end();
        return image.copy(view);
    }
    static bool IsLine(const QImage &AImage, int X, int Y)
    {
        return AImage.pixel(X, Y) == plat::SysColor(plat::COLOR_BTNSHADOW).rgb();
    }

    TGxTreeGrid Grid;
    // Declared after Grid and so destroyed before it; the grid has to let go of a list that dies
    // first.
    plat::TImageList Images{16, 16};
    TGxTreeNode *A = nullptr, *A1 = nullptr, *A11 = nullptr, *A2 = nullptr, *B = nullptr, *B1 = nullptr, *C = nullptr;
};

} // namespace

TEST_F(TGxTreeCellTest, the_text_starts_after_indent_image_and_check_box)
{
    EXPECT_EQ(Cell(A11).CalcTextIndent(), 3 * 20);
    Grid.SetTreeImageList(&Images);
    A11->SetCheckState(csUnChecked);

    // 60 for three levels, 16 for the image, 5 and 13 for the check box. Setting a check state is
    // enough to make the box take up room.
    EXPECT_EQ(Cell(A11).CalcTextIndent(), 94);
    QRect hint(100, 10, 50, 20);
    Cell(A11).AdjustHintRect(hint);
    // Only the left edge moves, to 199, even past the right edge at 149. A hint rectangle narrower
    // than the indent thus comes out with a negative width.
    EXPECT_EQ(hint, QRect(QPoint(100 + 94 + 5, 10), QPoint(149, 29)));
    A11->SetImageIndex(-1);
    EXPECT_EQ(Cell(A11).CalcTextIndent(), 60 + 18);
}

TEST_F(TGxTreeCellTest, the_grids_hint_of_a_tree_cell_starts_under_its_caption)
{
    const auto hintRect = [this](std::int32_t ACol, std::int32_t ARow) {
        QString hint;
        QRect rect;
        Grid.CellHint(Grid.CalcRangeRect(QRect(ACol, ARow, 1, 1)).center(), hint, rect);
        return rect;
    };
    // Hint rectangles lie one pixel right of and below the view rectangle. In the tree column the
    // left edge also skips the indent and 5 pixels; the neighbouring column keeps its full cell.
    const QRect tree = Cell(A11).GetViewRect().translated(1, 1);
    const QRect plain = Grid.GetCells(Grid.TreeColumn() + 1, A11->RowIndex()).GetViewRect().translated(1, 1);

    EXPECT_EQ(hintRect(Grid.TreeColumn(), A11->RowIndex()),
              QRect(QPoint(tree.left() + Cell(A11).CalcTextIndent() + 5, tree.top()), tree.bottomRight()));
    EXPECT_EQ(hintRect(Grid.TreeColumn() + 1, A11->RowIndex()), plain);
}

TEST_F(TGxTreeCellTest, a_destroyed_image_list_is_forgotten)
{
    {
        // The list dies at the end of this block while the grid still uses it. Afterwards the grid
        // must answer null and the indent must fall back from 44 to 20.
        plat::TImageList images(24, 24);
        Grid.SetTreeImageList(&images);
        EXPECT_EQ(Cell(A).CalcTextIndent(), 20 + 24);
    }

    EXPECT_EQ(Grid.TreeImageList(), nullptr);
    EXPECT_EQ(Cell(A).CalcTextIndent(), 20);
}

TEST_F(TGxTreeCellTest, the_grids_own_pictures_serve_as_node_images_when_asked)
{
    QImage picture(24, 12, QImage::Format_ARGB32);
    picture.fill(Qt::blue);
    const TGxGraphic graphic{ikPng, picture, {}};
    Grid.AddImage(&graphic);
    // A null graphic still takes a place in the list, so index 1 exists but has no picture and
    // adds no width.
    Grid.AddImage(nullptr);
    Grid.SetTreeImageList(&Images);
    Grid.SetUseGridImagesAsTreeImageList(true);

    // The grid's 24 pixel picture replaces the 16 pixel list that is also set; otherwise this
    // would be 36.
    EXPECT_EQ(Cell(A).CalcTextIndent(), 20 + 24);
    const QImage painted = Paint(A);
    int blue = 0;
    for (int y = 0; y < painted.height(); ++y)
        for (int x = 0; x < painted.width(); ++x)
            blue += painted.pixelColor(x, y) == QColor(Qt::blue);
    // Every pixel of the 24 x 12 picture must show, so it is neither scaled nor clipped.
    EXPECT_EQ(blue, 24 * 12);
    A->SetImageIndex(1);
    EXPECT_EQ(Cell(A).CalcTextIndent(), 20);
}

TEST_F(TGxTreeCellTest, the_expand_box_answers_one_pixel_beyond_its_drawing)
{
    const QPoint c = BoxCentre(A1);
    struct TCase
    {
        int DX, DY;
        bool Inside;
    };
    // On both axes offsets from -4 to 5 count as inside, ten pixels that are not symmetric about
    // the centre.
    const TCase cases[] = {{-4, -4, true}, {5, 5, true}, {0, 0, true}, {-5, 0, false},
                           {6, 0, false},  {0, -5, false}, {0, 6, false}};
    for (const TCase &k : cases) {
        SCOPED_TRACE(testing::Message() << k.DX << "," << k.DY);
        EXPECT_EQ(Cell(A1).PtInBox(c.x() + k.DX, c.y() + k.DY), k.Inside);
    }
    // A1's box column covers 20 to 39, so 40 is the first pixel beyond it.
    EXPECT_FALSE(Cell(A1).PtInBox(Cell(A1).GetViewRect().left() + 40, c.y())) << "past the indentation";
}

TEST_F(TGxTreeCellTest, a_press_on_the_box_toggles_and_elsewhere_in_the_indent_does_nothing)
{
    const QPoint c = BoxCentre(A1);
    // The current cell is parked in another column and row, so a press that moved it would show.
    Grid.Selection().SetCurrent(QPoint(2, C->RowIndex()));

    EXPECT_TRUE(Cell(A1).MouseDown(Qt::LeftButton, {}, c.x() + 5, c.y()));
    EXPECT_FALSE(A1->GetExpanded());
    // 22 pixels in is still A1's box column but outside the box: the press is swallowed and
    // nothing toggles.
    EXPECT_TRUE(Cell(A1).MouseDown(Qt::LeftButton, {}, c.x() - 8, c.y()));
    EXPECT_FALSE(A1->GetExpanded());
    // C has moved up a row since A11 was hidden, so the current cell is expected to follow its
    // node, not stay on the old row number.
    EXPECT_EQ(Grid.CurColRow(), QPoint(2, C->RowIndex()));
    EXPECT_TRUE(Cell(A1).MouseDown(Qt::LeftButton, {}, c.x(), c.y()));
    EXPECT_TRUE(A1->GetExpanded());
    ExpectRowsFollowTree(Grid);
}

TEST_F(TGxTreeCellTest, hidden_root_boxes_take_one_indent_off_every_level)
{
    Grid.SetTreeOptions(Grid.TreeOptions() + TGxTreeGridOptions{gtoHideRootExpandBox});

    EXPECT_EQ(Cell(A).CalcTextIndent(), 0);
    EXPECT_EQ(Cell(A1).CalcTextIndent(), 20);
    const QImage image = Paint(A);
    // These 20 columns held A's box and lines before; now no pixel in them may have the line
    // colour.
    for (int x = 0; x < 20; ++x) {
        for (int y = 0; y < image.height(); ++y)
            ASSERT_FALSE(IsLine(image, x, y)) << x << "," << y;
    }
}

TEST_F(TGxTreeCellTest, tree_lines_end_at_the_last_sibling)
{
    const QImage last = Paint(A2); // level 1, last child of A, which has a next sibling
    const QImage middle = Paint(A1);
    // The middle of the level 1 column: 20 pixels of level 0 and half of the next 20.
    const int x0 = 30, ym = last.height() / 2;

    // Either of two neighbouring pixels will do, so a dotted line that sets every second pixel
    // passes as well.
    EXPECT_TRUE(IsLine(last, x0, 0) || IsLine(last, x0, 1));
    EXPECT_TRUE(IsLine(last, x0, ym) || IsLine(last, x0, ym - 1));
    for (int y = ym + 1; y < last.height(); ++y)
        EXPECT_FALSE(IsLine(last, x0, y)) << y;
    EXPECT_TRUE(IsLine(middle, x0, last.height() - 1) || IsLine(middle, x0, last.height() - 2));
    // Ten pixels in is the level 0 column: A's line runs on through its children's rows down to B.
    EXPECT_TRUE(IsLine(last, x0 - 20, last.height() - 1) || IsLine(last, x0 - 20, last.height() - 2))
        << "A has a next sibling";
    EXPECT_TRUE(IsLine(last, x0 + 2, ym)) << "the connector";
}

TEST_F(TGxTreeCellTest, a_shown_check_box_toggles_on_release)
{
    Grid.SetAlwaysShowTreeCheckBox(true);
    Grid.SetCascadeChecks(false);
    const QRect view = Cell(B1).GetViewRect();
    // Two levels of 20, the gap of 5 and about half of the 13 pixel box. No image list is set, so
    // nothing lies between.
    const QPoint box(view.left() + 2 * 20 + 5 + 6, (view.top() + view.bottom() + 1) / 2);

    EXPECT_FALSE(Cell(B1).MouseDown(Qt::LeftButton, {}, box.x(), box.y())) << "csNone: the press is not swallowed";
    Cell(B1).MouseUp(Qt::LeftButton, {}, box.x(), box.y());
    EXPECT_EQ(B1->CheckState(), csChecked);
    // B1 now has a check state, and the same press is swallowed. The toggle waits for the release
    // and is dropped if that falls outside the box.
    EXPECT_TRUE(Cell(B1).MouseDown(Qt::LeftButton, {}, box.x(), box.y()));
    Cell(B1).MouseUp(Qt::LeftButton, {}, box.x() + 30, box.y());
    EXPECT_EQ(B1->CheckState(), csChecked) << "released beside the box";
}

TEST_F(TGxTreeCellTest, left_and_right_collapse_expand_and_climb)
{
    // KeyDown takes the key by reference and sets it to 0 once it has used it up; the lambda hands
    // back what is left.
    const auto key = [this](const TGxTreeNode *ANode, int AKey) {
        Grid.Selection().SetCurrent(QPoint(1, ANode->RowIndex()));
        int k = AKey;
        Cell(ANode).KeyDown(k, Qt::NoModifier);
        return k;
    };

    EXPECT_EQ(key(A1, Qt::Key_Left), 0);
    EXPECT_FALSE(A1->GetExpanded());
    EXPECT_EQ(Grid.CurRow(), A1->RowIndex());
    // On a collapsed node Left moves to the parent but leaves the key set, unlike the collapse
    // before it. A root such as B has no parent node and goes to TreeRow().
    EXPECT_EQ(key(A1, Qt::Key_Left), int(Qt::Key_Left));
    EXPECT_EQ(Grid.CurRow(), A->RowIndex());
    B->Collapse();
    EXPECT_EQ(key(B, Qt::Key_Left), int(Qt::Key_Left));
    EXPECT_EQ(Grid.CurRow(), Grid.TreeRow());
    EXPECT_EQ(key(B, Qt::Key_Right), 0);
    EXPECT_TRUE(B->GetExpanded());
    EXPECT_EQ(key(B, Qt::Key_Right), int(Qt::Key_Right));
    ExpectRowsFollowTree(Grid);
}

TEST_F(TGxTreeCellTest, printing_scales_the_check_box_not_the_indent)
{
    B->SetCheckState(csChecked);
    TGxPrintRangeData range{0, 0, 2, 2, 1, B->RowIndex()};
    TGxGridPrintInfo info;
    QImage page(400, 100, QImage::Format_ARGB32);
    QPainter painter(&page);
    info.Canvas = &painter;
    info.PrintRange = &range;
    info.ColSizes = {0, 200, 300};
    info.RowSizes = {0, 40, 80};
    info.ReportPixelsPerInchX = 192;
    // Stays -1 if B's cell is not drawn, so the check below also proves that the handler ran.
    int printed = -1;
    Grid.OnDrawCell = [&](TGxCustomGrid *, TGxCanvas &, const QRect &, const QPoint &ACoord, TGqCustomDrawStage,
                          bool &ADefaultDraw) {
        ADefaultDraw = true;
        // The indent has to be read during the printing, since the scale holds only for that time:
        // 20 + 2 * 18 = 56 here, and 38 again afterwards.
        if (ACoord == Cell(B).Coord())
            printed = Cell(B).CalcTextIndent();
    };

    Grid.PaintForPrint(info);

    EXPECT_EQ(printed, 20 + 2 * (5 + 13));
    EXPECT_EQ(Cell(B).CalcTextIndent(), 20 + 5 + 13);
}

TEST_F(TGxTreeCellTest, a_press_on_the_caption_asks_for_a_node_drag)
{
    const QRect view = Cell(B).GetViewRect();
    Grid.Selection().SetCurrent(QPoint(1, B->RowIndex()));
    Grid.SetAllowDragTreeNode(true);

    // 60 pixels in is past B's indent of 20, so the press lands on neither box. It only notes the
    // wish to drag; DoStartDrag makes the object and clears the wish.
    Cell(B).MouseDown(Qt::LeftButton, {}, view.left() + 60, view.center().y());
    EXPECT_TRUE(Grid.IsWantDragNode());
    const std::unique_ptr<plat::TDragObject> object = Grid.DoStartDrag(view.center());
    const auto *drag = dynamic_cast<TGxTreeNodeDragObject *>(object.get());
    ASSERT_NE(drag, nullptr);
    EXPECT_EQ(drag->Node(), B);
    EXPECT_FALSE(Grid.IsWantDragNode());

    Grid.SetAllowDragTreeNode(false);
    Cell(B).MouseDown(Qt::LeftButton, {}, view.left() + 60, view.center().y());
    EXPECT_FALSE(Grid.IsWantDragNode());
}
