/*
 * Pins down 2D geometry helpers with numbers that can be worked by hand: matrices, rects and
 * bounds, and the hits and crossings of lines, circles and diamonds. Points act as row vectors,
 * with the translation in m31 and m32, and y grows downwards, so positive rotations look
 * clockwise. Rects hold two corners; bounds hold an origin with a width and height that may be
 * negative, and several tests check that this sign survives. Results that pass through
 * trigonometry or roots are compared with a tolerance.
 */
#include "OrviGeom.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The tolerance is an absolute difference applied to X and Y separately. The default leaves room
// for float rounding at the small coordinates used here, whose spacing is about 1e-6.
void ExpectPoint(TOrviPoint AActual, TOrviPoint AExpected, float ATolerance = 1e-4f)
{
    EXPECT_NEAR(AActual.X, AExpected.X, ATolerance);
    EXPECT_NEAR(AActual.Y, AExpected.Y, ATolerance);
}

} // namespace

// The matrix maps x to 2x + 10 and y to 2y + 20, so the inverse is 0.5x - 5 and 0.5y - 10: the
// translation is scaled as well as negated.
TEST(OrviMatrix, inverting_scale_and_translation_gives_the_inverse)
{
    TOrviMatrixData m = OrviMatrixData(2, 0, 0, 2, 10, 20);

    OrviMatrixInvert(m);

    EXPECT_FLOAT_EQ(m.m11, 0.5f);
    EXPECT_FLOAT_EQ(m.m22, 0.5f);
    EXPECT_FLOAT_EQ(m.m31, -5);
    EXPECT_FLOAT_EQ(m.m32, -10);
    EXPECT_FLOAT_EQ(m.m33, 1);
    EXPECT_EQ(m.m12, 0);
    EXPECT_EQ(m.m21, 0);
}

TEST(OrviMatrix, a_singular_matrix_inverts_to_the_identity_and_leaves_points)
{
    // The determinant is 1 * 4 - 2 * 2 = 0, so there is no inverse to apply.
    TOrviMatrixData singular = OrviMatrixData(1, 2, 2, 4, 5, 6);

    EXPECT_EQ(OrviMatrixInverseTransformPoint(singular, {3, 7}), (TOrviPoint{3, 7}));
    TOrviRect r{1, 2, 3, 4};
    OrviMatrixInverseTransformRect(singular, r);
    EXPECT_EQ(r, (TOrviRect{1, 2, 3, 4}));
    // Inverting works in place and overwrites the matrix with the identity, so it has to follow
    // the two calls that need it singular.
    OrviMatrixInvert(singular);
    EXPECT_TRUE(OrviMatrixIsIdentity(singular));
    EXPECT_TRUE(TOrviMatrix(singular).IsInvertible());
}

TEST(OrviMatrix, inverse_transform_undoes_transform)
{
    TOrviMatrix m;
    m.Scale(2, 3, ovMatrixOrderAppend);
    m.Rotate(30, ovMatrixOrderAppend);
    m.Translate(5, -4, ovMatrixOrderAppend);
    const TOrviPoint p{7, 11};

    // Three different operations make the round trip depend on the inverse undoing them in reverse
    // order; the rotation calls for the tolerance.
    ExpectPoint(OrviMatrixInverseTransformPoint(m.Data(), m.TransformPoint(p)), p);
}

TEST(OrviMatrix, translate_by_zero_changes_nothing)
{
    TOrviMatrix m(1, 0, 0, 1, 0, 0);
    m.SetElements(1, 2, 3, 4, 5, 6);
    const TOrviMatrixData before = m.Data();

    m.Translate(0, 0, ovMatrixOrderPrepend);

    EXPECT_EQ(m.Data(), before);
    // A real prepended move adds the first matrix row (1, 2) to the translation (5, 6), which
    // proves that the unchanged result above came from the zero offsets.
    m.Translate(1, 0, ovMatrixOrderPrepend);
    EXPECT_NE(m.Data(), before);
}

TEST(OrviMatrix, append_applies_after_and_prepend_before)
{
    TOrviMatrix append;
    append.Scale(2, 2, ovMatrixOrderAppend);
    append.Translate(10, 0, ovMatrixOrderAppend);
    TOrviMatrix prepend;
    prepend.Scale(2, 2, ovMatrixOrderAppend);
    prepend.Translate(10, 0, ovMatrixOrderPrepend);

    // Appending scales first: 1 * 2 + 10 = 12. Prepending moves first: (1 + 10) * 2 = 22.
    EXPECT_EQ(append.TransformPoint({1, 1}), (TOrviPoint{12, 2}));
    EXPECT_EQ(prepend.TransformPoint({1, 1}), (TOrviPoint{22, 2}));
}

TEST(OrviMatrix, positive_rotation_turns_clockwise_on_screen)
{
    TOrviMatrix m;
    m.Rotate(90, ovMatrixOrderAppend);

    ExpectPoint(m.TransformPoint({1, 0}), {0, 1});
}

TEST(OrviMatrix, rotated_needs_both_shear_elements)
{
    EXPECT_FALSE(OrviMatrixIsRotated(OrviMatrixData(1, 0, 0.5f, 1, 0, 0)));
    EXPECT_FALSE(OrviMatrixIsRotated(OrviMatrixData(1, 0.5f, 0, 1, 0, 0)));
    // A shear has one off-diagonal element and is not taken for a turn; a rotation has both, here
    // plus and minus sin 0.3. This function takes radians, while TOrviMatrix::Rotate takes
    // degrees.
    EXPECT_TRUE(OrviMatrixIsRotated(OrviRotationMatrix(0.3f)));
}

TEST(OrviMatrix, transforming_a_rect)
{
    // Without rotation the two corners are mapped one by one and not sorted, so a mirror leaves
    // Left (-1) greater than Right (-3).
    TOrviRect mirrored{1, 2, 3, 4};
    OrviMatrixTransformRect(OrviMatrixData(-1, 0, 0, 1, 0, 0), mirrored);
    EXPECT_EQ(mirrored, (TOrviRect{-1, 2, -3, 4}));
    EXPECT_GT(mirrored.Left, mirrored.Right);

    // A quarter turn maps (x, y) to (-y, x), sending (10, 20) to (-20, 10). With rotation the
    // result is the box around the turned corners, with its sides in order.
    TOrviRect turned{0, 0, 10, 20};
    OrviMatrixTransformRect(OrviRotationMatrix(90 * OrviDegToRad), turned);
    EXPECT_NEAR(turned.Left, -20, 1e-4);
    EXPECT_NEAR(turned.Right, 0, 1e-4);
    EXPECT_NEAR(turned.Top, 0, 1e-4);
    EXPECT_NEAR(turned.Bottom, 10, 1e-4);
}

TEST(OrviMatrix, transforming_bounds_keeps_their_signs)
{
    TOrviBounds b{10, 10, -4, 6};

    // The origin is scaled and moved, 10 * 2 + 1 = 21, but the size is only scaled, so -4 becomes
    // -8 and keeps its direction.
    OrviMatrixTransformBounds(OrviMatrixData(2, 0, 0, 2, 1, 1), b);

    EXPECT_EQ(b, (TOrviBounds{21, 21, -8, 12}));
}

// A matrix times its adjoint equals the determinant times the identity. The last column is not (0,
// 0, 1), so the full 3 x 3 formulas are exercised; the determinant is -3.
TEST(OrviMatrix, adjoint_times_matrix_is_the_determinant)
{
    const TOrviMatrixData m{2, 1, 0.5f, 3, 4, 1, 5, 6, 1};
    TOrviMatrixData adj = m;
    OrviMatrixAdjoint(adj);
    const float d = OrviMatrixDeterminant(m);

    const TOrviMatrixData product = OrviMatrixMultiply(m, adj);

    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_NEAR(product.At(i, j), i == j ? d : 0, 1e-3) << i << "," << j;
}

TEST(OrviGeom, fitting_only_shrinks_and_centres)
{
    TOrviRect small{0, 0, 10, 10};
    // The return value is the divisor, rect size over target size. At 0.1 the rect would have to
    // grow, so it keeps its size and is only centred: (100 - 10) / 2 = 45.
    EXPECT_FLOAT_EQ(OrviRectFit(small, {0, 0, 100, 100}), 0.1f);
    EXPECT_EQ(small, (TOrviRect{45, 45, 55, 55}));

    TOrviRect wide{0, 0, 200, 50};
    // 200 / 100 = 2 is the larger ratio, so both sides are halved to 100 x 25 and centred at (100
    // - 25) / 2 = 37.5.
    EXPECT_FLOAT_EQ(OrviRectFit(wide, {0, 0, 100, 100}), 2);
    EXPECT_EQ(wide, (TOrviRect{0, 37.5f, 100, 62.5f}));

    TOrviRect untouched{1, 2, 3, 4};
    // A target without width gives no usable ratio; the answer is 1 and the rect stays as it was.
    EXPECT_FLOAT_EQ(OrviRectFit(untouched, {0, 0, 0, 100}), 1);
    EXPECT_EQ(untouched, (TOrviRect{1, 2, 3, 4}));
}

TEST(OrviGeom, bounds_union_keeps_negative_width)
{
    // The first bounds run from 20 back to 10; joined with 0 to 5 they cover 0 to 20, written as
    // origin 20 and width -20.
    EXPECT_EQ(OrviBoundsUnion({20, 0, -10, 10}, {0, 0, 5, 10}), (TOrviBounds{20, 0, -20, 10}));
    EXPECT_EQ(OrviBoundsUnion({0, 0, 10, 10}, {20, 5, 5, 10}), (TOrviBounds{0, 0, 25, 15}));
    // Bounds of zero width count as empty, and the other operand is returned. Their negative
    // height still decides the direction in the next case: origin at the bottom, 6, and height -4.
    EXPECT_EQ(OrviBoundsUnion({0, 0, 0, 10}, {1, 2, 3, 4}), (TOrviBounds{1, 2, 3, 4}));
    EXPECT_EQ(OrviBoundsUnionRect({0, 0, 0, -5}, {1, 2, 4, 6}), (TOrviBounds{1, 6, 3, -4}));
}

TEST(OrviGeom, including_a_point_keeps_signs)
{
    EXPECT_EQ(OrviBoundsIncludePoint({-5, 3}, {0, 0, 10, 10}), (TOrviBounds{-5, 0, 15, 10}));
    EXPECT_EQ(OrviBoundsIncludePoint({12, 3}, {0, 0, 10, 10}), (TOrviBounds{0, 0, 12, 10}));
    // For a width of -10 the origin is the right edge. A point at -15 moves the far end, giving
    // width -15; a point at 4 moves the origin, giving 4 and width -14.
    EXPECT_EQ(OrviBoundsIncludePoint({-15, 3}, {0, 0, -10, 10}), (TOrviBounds{0, 0, -15, 10}));
    EXPECT_EQ(OrviBoundsIncludePoint({4, 3}, {0, 0, -10, 10}), (TOrviBounds{4, 0, -14, 10}));
}

TEST(OrviGeom, vector_angle_is_negative_for_a_positive_cross_product)
{
    // The cross product of (1, 0) and (0, 1) is 1, and the angle comes out as -90; swapping the
    // vectors flips both signs.
    EXPECT_FLOAT_EQ(OrviVectorAngle({1, 0, 1}, {0, 1, 1}), -90);
    EXPECT_FLOAT_EQ(OrviVectorAngle({0, 1, 1}, {1, 0, 1}), 90);
    // A vector without length gives 0 instead of a division by zero.
    EXPECT_EQ(OrviVectorCosAngle({0, 0, 1}, {1, 0, 1}), 0);
}

TEST(OrviGeom, point_on_segment_has_a_tolerance)
{
    const struct
    {
        TOrviPoint P;
        bool On;
    } cases[] = {{{5, 0}, true}, {{0, 0}, true}, {{5, 1}, true}, {{5, 2}, false}, {{11, 0}, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.P.X << "," << c.P.Y);
        EXPECT_EQ(OrviPointOnSegment({0, 0}, {10, 0}, c.P), c.On);
    }
}

TEST(OrviGeom, polar_moves_are_clockwise_from_up)
{
    TOrviPoint right{1, 1};
    OrviPointMovePolar(right, 90, 10);
    ExpectPoint(right, {11, 1});

    TOrviPoint up{1, 1};
    // Angle 0 points up, towards smaller y: 1 - 10 = -9. The point is moved in place.
    OrviPointMovePolar(up, 0, 10);
    ExpectPoint(up, {1, -9});
}

TEST(OrviGeom, empty_point_lists_have_a_zero_rect)
{
    // No points means no minimum or maximum to take, and the result is the zero rect.
    EXPECT_EQ(OrviPolygonRect({}), (TOrviRect{}));
    EXPECT_EQ(OrviPolygonRect({{3, 4}, {-1, 9}}), (TOrviRect{-1, 4, 3, 9}));
}

TEST(OrviGeom, point_on_line_by_kind_of_line)
{
    const struct
    {
        TOrviLine L;
        TOrviPoint P;
        bool On;
    } cases[] = {
        {{{0, 0}, {10, 10}}, {5, 5}, true},
        {{{0, 0}, {10, 10}}, {5, 5.004f}, true},
        {{{0, 0}, {10, 10}}, {5, 5.02f}, false},
        {{{0, 0}, {10, 10}}, {11, 11}, false},
        {{{0, 3}, {10, 3}}, {4, 3}, true},
        {{{0, 3}, {10, 3}}, {4, 3.001f}, false},
        {{{2, 0}, {2, 10}}, {2, 10}, true},
        {{{2, 0}, {2, 10}}, {2, 11}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.P.X << "," << c.P.Y << " on " << c.L.EndPoint.X << "," << c.L.EndPoint.Y);
        EXPECT_EQ(OrviPointOnLine(c.P, c.L), c.On);
    }
}

TEST(OrviGeom, triangle_and_diamond_containment)
{
    EXPECT_TRUE(OrviPointInTriangle({1, 1}, {0, 0}, {4, 0}, {0, 4}));
    // A corner counts as inside.
    EXPECT_TRUE(OrviPointInTriangle({0, 0}, {0, 0}, {4, 0}, {0, 4}));
    EXPECT_FALSE(OrviPointInTriangle({3, 3}, {0, 0}, {4, 0}, {0, 4}));

    const TOrviCircle c{10, 10, 5};
    EXPECT_TRUE(OrviPointInDiamond({10, 10}, c));
    // The diamond holds points whose distances |dx| + |dy| add up to at most the radius: 2 + 2 = 4
    // is within 5, 4 + 4 = 8 is not.
    EXPECT_TRUE(OrviPointInDiamond({12, 12}, c));
    EXPECT_FALSE(OrviPointInDiamond({14, 14}, c));
}

TEST(OrviGeom, lines_intersect_unless_parallel)
{
    TOrviPoint p;
    EXPECT_TRUE(OrviLineIntersect({{0, 0}, {10, 10}}, {{0, 10}, {10, 0}}, p));
    ExpectPoint(p, {5, 5});
    // Lines are endless here: (3, 3) lies beyond the end of the first one, which is given by the
    // points (3, 0) and (3, 1).
    EXPECT_TRUE(OrviLineIntersect({{3, 0}, {3, 1}}, {{0, 0}, {10, 10}}, p));
    ExpectPoint(p, {3, 3});
    // Two vertical lines have no finite slopes to compare, so they are checked apart from the
    // slanted pair below.
    EXPECT_FALSE(OrviLineIntersect({{0, 0}, {0, 1}}, {{3, 0}, {3, 1}}, p));
    EXPECT_FALSE(OrviLineIntersect({{0, 0}, {1, 1}}, {{0, 1}, {1, 2}}, p));

    OrviLineProjectPoint({{0, 0}, {10, 0}}, {4, 7}, p);
    ExpectPoint(p, {4, 0});
}

TEST(OrviGeom, line_and_circle_crossings)
{
    TOrviPoint p1, p2;
    EXPECT_EQ(OrviLineIntersectCircle({{0, 0}, {10, 0}}, {5, 0, 2}, p1, p2), 2);
    ExpectPoint(p1, {3, 0});
    ExpectPoint(p2, {7, 0});
    EXPECT_EQ(OrviLineIntersectCircle({{0, 5}, {10, 5}}, {5, 0, 2}, p1, p2), 0);
    // Two equal points give no direction, so there is no crossing even though they sit at the
    // circle's centre.
    EXPECT_EQ(OrviLineIntersectCircle({{1, 1}, {1, 1}}, {1, 1, 2}, p1, p2), 0);
    // At distance 2 from the centre the line touches the circle, and the single point is returned
    // in p1.
    EXPECT_EQ(OrviLineIntersectCircle({{0, 2}, {10, 2}}, {5, 0, 2}, p1, p2), 1);
    ExpectPoint(p1, {5, 2});
}

TEST(OrviGeom, line_clipped_by_a_rect)
{
    TOrviPoint p1, p2;
    const TOrviRect r{0, 0, 10, 10};
    EXPECT_EQ(OrviLineClipRect({{-5, 5}, {15, 5}}, r, p1, p2), 2);
    EXPECT_EQ(p1, (TOrviPoint{0, 5}));
    EXPECT_EQ(p2, (TOrviPoint{10, 5}));
    EXPECT_EQ(OrviLineClipRect({{20, 0}, {20, 1}}, r, p1, p2), 0);
    EXPECT_EQ(OrviLineClipRect({{0, 2}, {10, 4}}, r, p1, p2), 2);
    EXPECT_EQ(p1, (TOrviPoint{0, 2}));
    EXPECT_EQ(p2, (TOrviPoint{10, 4}));
    // A corner belongs to two edges but is counted once.
    EXPECT_EQ(OrviLineClipRect({{-1, -1}, {1, 1}}, r, p1, p2), 1); // through the corner
    EXPECT_EQ(p1, (TOrviPoint{0, 0}));
    // The given points end at (6, 0), yet the exit (7, 10) is found: the line is extended before
    // clipping, with x growing by 1 for every 10 in y.
    EXPECT_EQ(OrviLineClipRect({{5, -10}, {6, 0}}, r, p1, p2), 2); // top, then bottom
    EXPECT_EQ(p1, (TOrviPoint{6, 0}));
    EXPECT_EQ(p2, (TOrviPoint{7, 10}));
    EXPECT_EQ(OrviLineClipRect({{9, -1}, {11, 1}}, r, p1, p2), 1); // right edge at the top corner
    EXPECT_EQ(p1, (TOrviPoint{10, 0}));
}

TEST(OrviGeom, line_and_diamond_crossings)
{
    TOrviPoint p1, p2;
    const TOrviCircle c{0, 0, 10};
    EXPECT_EQ(OrviLineIntersectDiamond({{0, -20}, {0, 20}}, c, p1, p2), 2);
    EXPECT_EQ(p1, (TOrviPoint{0, -10}));
    EXPECT_EQ(p2, (TOrviPoint{0, 10}));
    // The line x = 10 meets the diamond at its right corner, which two edges share; it counts as
    // one crossing.
    EXPECT_EQ(OrviLineIntersectDiamond({{10, -20}, {10, 20}}, c, p1, p2), 1);
    EXPECT_EQ(p1, (TOrviPoint{10, 0}));
    EXPECT_EQ(OrviLineIntersectDiamond({{5, -20}, {5, 20}}, c, p1, p2), 2);
    ExpectPoint(p1, {5, -5});
    ExpectPoint(p2, {5, 5});
    EXPECT_EQ(OrviLineIntersectDiamond({{-20, 20}, {20, -20}}, c, p1, p2), 2);
    ExpectPoint(p1, {5, -5}); // edges are tried from the top-right one on
    ExpectPoint(p2, {-5, 5});
    EXPECT_EQ(OrviLineIntersectDiamond({{-10, 0}, {0, -10}}, c, p1, p2), 2); // along the left-top edge
    EXPECT_EQ(p1, (TOrviPoint{-10, 0}));
    EXPECT_EQ(p2, (TOrviPoint{0, -10}));
    // Parallel to the left-top edge but outside it, unlike the line above that runs along the edge
    // and yields its two ends.
    EXPECT_EQ(OrviLineIntersectDiamond({{-30, 0}, {0, -30}}, c, p1, p2), 0);
}

TEST(OrviGeom, bounds_to_rect_normalises)
{
    // Turning bounds into a rect sorts the sides (10 - 4 = 6 becomes Left), while turning a rect
    // into bounds keeps the direction as negative sizes, so the two are not strict inverses.
    EXPECT_EQ(OrviBoundsToRect({10, 10, -4, -6}), (TOrviRect{6, 4, 10, 10}));
    EXPECT_EQ(OrviRectToBounds({10, 10, 6, 4}), (TOrviBounds{10, 10, -4, -6}));
    EXPECT_EQ(OrviRectNormalize({10, 10, 6, 4}), (TOrviRect{6, 4, 10, 10}));
    EXPECT_EQ(OrviCircleToRect({5, 5, 2}), (TOrviRect{3, 3, 7, 7}));
}

TEST(OrviGeom, rounding_halves_to_even)
{
    // These halves are exact in binary, so they are true ties and go to the even neighbour: 1.5
    // and 2.5 both give 2.
    EXPECT_EQ(OrviRound(0.5f), 0);
    EXPECT_EQ(OrviRound(1.5f), 2);
    EXPECT_EQ(OrviRound(2.5f), 2);
    EXPECT_EQ(OrviRound(-2.5f), -2);
}
