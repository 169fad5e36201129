// Grid shapes keep their place on the cells: anchors taken from the pixels,
// and the pixels from the anchors when the grid scrolls, sizes and inserts
// or deletes rows and columns.

#include "GridShapesTestKit.h"

#include <limits>

using namespace GxShapeBases;
using namespace gridshapestest;

namespace {

// All four anchor points taken together, so that one comparison covers both corners and a failure
// prints them all.
struct TAnchors
{
    QPoint LeftTopCoord, LeftTopOffset, RightBottomCoord, RightBottomOffset;
    friend bool operator==(const TAnchors &, const TAnchors &) = default;
};

// The values are listed in the order in which TAnchors declares its fields; the aggregate is
// filled by position, and two swapped points would still compile.
TAnchors AnchorsOf(const IGxGridShape &AShape)
{
    return {AShape.GetAnchorLeftTopCoord(), AShape.GetAnchorLeftTopOffset(), AShape.GetAnchorRightBottomCoord(),
            AShape.GetAnchorRightBottomOffset()};
}

// GoogleTest finds this printer by argument-dependent lookup, so it has to stay in the namespace
// of TAnchors. Without it a failed comparison would show raw bytes.
void PrintTo(const TAnchors &A, std::ostream *AOut)
{
    for (const QPoint *point : {&A.LeftTopCoord, &A.LeftTopOffset, &A.RightBottomCoord, &A.RightBottomOffset})
        *AOut << "(" << point->x() << "," << point->y() << ") ";
}

// A shape whose top-left corner lies at offset (7, 3) in cell (2, 5) and its
// bottom-right corner at (17, 13) in cell (3, 6).
class TGxGridShapeTest : public TGridShapesTest
{
protected:
    void SetUp() override
    {
        TGridShapesTest::SetUp();
        Shape = AddShape(QRect(87, 103, 60, 30));
    }

    // Gives direct access to the shape manager, so that a test can report inserted or deleted rows
    // and columns without going through the grid's own methods.
    IGxGridShapeManager &Manager() { return *Grid.ShapeManager(); }

    std::shared_ptr<TTestShape> Shape;
};

} // namespace

TEST_F(TGxGridShapeTest, bounds_give_the_anchor_cells_and_offsets_of_both_corners)
{
    EXPECT_EQ(AnchorsOf(*Shape), (TAnchors{{2, 5}, {7, 3}, {3, 6}, {17, 13}}));
}

TEST_F(TGxGridShapeTest, deleting_the_anchor_row_moves_the_anchor_to_the_first_row_after_it_at_offset_0)
{
    // Rows 4 to 6 go, and with them the anchor rows of both corners. The top-left anchor falls to
    // row 4, the row now following the gap, and its y offset drops to 0, while the x offset of 7
    // stays. Row 4 starts at 4 * 20 = 80, the new top.
    Grid.DoDeleteRow(4, 3);

    EXPECT_EQ(Shape->GetAnchorLeftTopCoord(), QPoint(2, 4));
    EXPECT_EQ(Shape->GetAnchorLeftTopOffset(), QPoint(7, 0));
    EXPECT_EQ(Shape->GetShapeRect(), QRect(87, 80, 60, 30));
}

TEST_F(TGxGridShapeTest, deleting_rows_below_the_shape_changes_nothing)
{
    const TAnchors anchors = AnchorsOf(*Shape);
    const int changes = Shape->BoundsChanges;

    Grid.DoDeleteRow(20, 2);

    EXPECT_EQ(AnchorsOf(*Shape), anchors);
    EXPECT_EQ(Shape->GetShapeRect(), QRect(87, 103, 60, 30));
    EXPECT_EQ(Shape->BoundsChanges, changes);
}

TEST_F(TGxGridShapeTest, inserted_and_deleted_columns_and_rows_move_both_anchors_and_the_shape)
{
    // Each change is a pointer to a manager method, called with an index and a count. The expected
    // anchors show whether a corner was counted along or taken anew from the pixels.
    const struct
    {
        const char *Name;
        void (IGxGridShapeManager::*Change)(std::int32_t, std::int32_t);
        std::int32_t Index, Count;
        TAnchors Anchors;
        QRect Bounds;
    } cases[] = {
        {"two columns before both", &IGxGridShapeManager::InsertCols, 0, 2, {{4, 5}, {7, 3}, {5, 6}, {17, 13}},
         QRect(187, 103, 60, 30)},
        // Anchored by position, the shape keeps its place and its size.
        {"a column between the corners", &IGxGridShapeManager::InsertCols, 3, 1, {{2, 5}, {7, 3}, {4, 6}, {17, 13}},
         QRect(87, 103, 60, 30)},
        {"a row before both", &IGxGridShapeManager::InsertRows, 5, 1, {{2, 6}, {7, 3}, {3, 7}, {17, 13}},
         QRect(87, 123, 60, 30)},
        {"the column of the top-left corner", &IGxGridShapeManager::DeleteCols, 2, 1, {{2, 5}, {0, 3}, {3, 6}, {10, 13}},
         QRect(80, 103, 60, 30)},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.Name);
        // Puts the shape back where the case before may have moved it.
        Shape->SetBounds(87, 103, 60, 30);

        (Manager().*test.Change)(test.Index, test.Count);

        // In the last case the left anchor drops to offset 0, so the shape moves to x = 80. Its
        // right edge, 80 + 60 = 140, is then 10 pixels into column 3, which gives the anchor {3,
        // 6} with offset 10.
        EXPECT_EQ(AnchorsOf(*Shape), test.Anchors);
        EXPECT_EQ(Shape->GetShapeRect(), test.Bounds);
    }
}

TEST_F(TGxGridShapeTest, a_shape_anchored_by_neither_corner_keeps_its_pixels_while_its_anchors_are_counted)
{
    // Without an anchoring corner, neither the scroll nor the new column width below moves the
    // shape.
    Shape->SetAnchorType(satAnchorNone);

    Manager().InsertRows(1, 2);
    Manager().InsertCols(1, 1);
    Grid.SetTopRow(4);
    Grid.SetColWidths(1, 90);

    EXPECT_EQ(Shape->GetShapeRect(), QRect(87, 103, 60, 30));
    // Two rows inserted at 1 turn rows 5 and 6 into 7 and 8, and one column turns columns 2 and 3
    // into 3 and 4. The offsets within the cells stay.
    EXPECT_EQ(AnchorsOf(*Shape), (TAnchors{{3, 7}, {7, 3}, {4, 8}, {17, 13}}));
}

TEST_F(TGxGridShapeTest, a_top_left_corner_over_the_header_column_gets_offset_0_and_the_other_corner_the_difference)
{
    Shape->SetBounds(10, 103, 60, 30);

    // The left edge at 10 lies over the header, so its anchor is column 1 at offset 0. The right
    // edge at 70 is 40 pixels into column 1, but the offset is stored as 70 - 10 = 60, which keeps
    // the width of 60 between the two anchors.
    EXPECT_EQ(AnchorsOf(*Shape), (TAnchors{{1, 5}, {0, 3}, {1, 6}, {60, 13}}));

    Shape->SetBounds(87, 8, 60, 30);

    // The same holds for rows, and each axis is handled on its own: the top at 8 gives row 1 at
    // offset 0 and the bottom offset 30, while the columns keep their usual offsets 7 and 17.
    EXPECT_EQ(AnchorsOf(*Shape), (TAnchors{{2, 1}, {7, 0}, {3, 1}, {17, 30}}));
}

TEST_F(TGxGridShapeTest, a_column_width_change_moves_only_the_shapes_anchored_at_or_after_that_column)
{
    const auto later = AddShape(QRect(240, 103, 40, 30));
    const auto sized = AddShape(QRect(40, 200, 170, 30));
    // Anchored by both corners, this shape runs from column 1 to 30 pixels into column 4, so it
    // has to stretch when a column between them grows.
    sized->SetAnchorType(satAnchorPosSize);

    Grid.SetColWidths(3, 80);

    EXPECT_EQ(Shape->GetShapeRect(), QRect(87, 103, 60, 30));
    // Column 3 grows from 50 to 80. The later shape starts in column 5 and shifts by 30; the sized
    // one keeps its left edge and widens by 30 instead.
    EXPECT_EQ(later->GetShapeRect(), QRect(270, 103, 40, 30));
    EXPECT_EQ(sized->GetShapeRect(), QRect(40, 200, 200, 30));
}

TEST_F(TGxGridShapeTest, a_row_height_change_moves_the_shapes_anchored_at_or_after_that_row)
{
    Grid.SetRowHeights(5, 35);
    // A taller row 5 leaves the start of that row where it was, and the top edge is measured from
    // there.
    EXPECT_EQ(Shape->GetShapeRect(), QRect(87, 103, 60, 30));

    Grid.SetRowHeights(4, 35);
    // Row 4 lies above the anchor, so its 15 additional pixels push the shape from 103 to 118.
    EXPECT_EQ(Shape->GetShapeRect(), QRect(87, 118, 60, 30));
}

TEST_F(TGxGridShapeTest, scrolling_puts_the_shape_back_on_its_cells)
{
    Grid.SetTopRow(3);

    // With row 3 on top, rows 1 and 2 are scrolled out, which lifts the shape by 2 * 20 pixels.
    // The anchors name cells, not pixels, and stay the same.
    EXPECT_EQ(Shape->GetShapeRect(), QRect(87, 63, 60, 30));
    EXPECT_EQ(AnchorsOf(*Shape), (TAnchors{{2, 5}, {7, 3}, {3, 6}, {17, 13}}));
}

TEST_F(TGxGridShapeTest, anchors_far_outside_the_grid_from_a_file_place_the_shape_within_the_pixel_range)
{
    constexpr std::int32_t most = std::numeric_limits<std::int32_t>::max(), least = std::numeric_limits<std::int32_t>::min();
    // The corners are as far apart as 32-bit values allow, so adding an offset or a count to them
    // in 32 bits would overflow.
    Shape->SetAnchorLeftTopCoord(QPoint(least, least));
    Shape->SetAnchorLeftTopOffset(QPoint(least, least));
    Shape->SetAnchorRightBottomCoord(QPoint(most, most));
    Shape->SetAnchorRightBottomOffset(QPoint(most, most));
    Shape->SetAnchorType(satAnchorPosSize);

    Shape->Relocate(false);
    Manager().InsertRows(0, most);
    Manager().DeleteCols(0, most);

    const QRect bounds = Shape->GetShapeRect();
    EXPECT_GE(bounds.left(), -(1 << 24));
    // The sum is formed in 64 bits, so that the check itself cannot overflow when the bounds are
    // out of range.
    EXPECT_LE(std::int64_t(bounds.left()) + bounds.width(), 1 << 24);
}
