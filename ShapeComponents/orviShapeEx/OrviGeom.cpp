/*
 * Does the plane geometry of the canvas on small float values: boxes, circles, lines, hit tests,
 * crossings and 3 x 3 matrices. Y grows downwards and angles grow clockwise. A rectangle holds its
 * edges, while bounds hold a position and a size that may be negative, and several functions exist
 * to carry that sign through. Points are row vectors, so in a product the left matrix acts first.
 * The free functions do the work, and TOrviMatrix wraps one matrix and hands its calls on to them.
 */
#include "OrviGeom.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace OrviGeom {

bool IsVertical(const TOrviLine &L) { return L.StartPoint.X == L.EndPoint.X; }
bool IsHorizontal(const TOrviLine &L) { return L.StartPoint.Y == L.EndPoint.Y; }
// Divides by zero for a vertical line. YAt therefore needs a line that is not vertical and XAt one
// that is not horizontal; callers sort those cases out first.
float Slope(const TOrviLine &L) { return (L.EndPoint.Y - L.StartPoint.Y) / (L.EndPoint.X - L.StartPoint.X); }
float YAt(const TOrviLine &L, float x) { return L.StartPoint.Y + (x - L.StartPoint.X) * Slope(L); }
float XAt(const TOrviLine &L, float y) { return L.StartPoint.X + (y - L.StartPoint.Y) / Slope(L); }
// Accepts the two limits in either order and includes both, which lets it serve bounds with a
// negative size.
bool Between(float v, float a, float b) { return std::min(a, b) <= v && v <= std::max(a, b); }

// Collects up to two crossings in order.
struct TCrossings
{
    // These refer to the caller's output points, so a point that is never found leaves the
    // caller's value as it was.
    TOrviPoint &P1;
    TOrviPoint &P2;
    int Count = 0;

    bool Add(TOrviPoint P)
    {
        (Count == 0 ? P1 : P2) = P;
        // True means both places are taken and the caller has to stop, as a further point would
        // overwrite P2.
        return ++Count == 2;
    }
};

// One side of a box, for the sign-keeping union: the span [Lo, Hi] of R
// merged into (Pos, Size) of A.
void UnionSide(float &APos, float &ASize, float ALo, float AHi)
{
    // With a size of 0 or more, APos is the low edge. Position 10 and size 5 merged with [8, 20]
    // first becomes 8 and 7, then 8 and 12. The size is adjusted before the position moves,
    // because it needs the old one.
    if (ASize >= 0) {
        if (APos > ALo) {
            ASize += APos - ALo;
            APos = ALo;
        }
        if (APos + ASize < AHi)
            ASize = AHi - APos;
    } else {
        // With a negative size, APos is the high edge and the size reaches down from it. Position
        // 15 and size -5 merged with [8, 20] becomes 20 and -10, then 20 and -12.
        if (APos < AHi) {
            ASize = (APos + ASize) - AHi;
            APos = AHi;
        }
        if (APos + ASize > ALo)
            ASize = ALo - APos;
    }
}

void IncludeSide(float &APos, float &ASize, float AValue)
{
    // A single value can lie beyond one end only, hence the else. The far edge must be computed
    // before APos changes: position 10 and size 5 with value 8 gives size 15 - 8 = 7 at position
    // 8.
    if (ASize >= 0) {
        if (APos > AValue) {
            ASize = (APos + ASize) - AValue;
            APos = AValue;
        } else if (AValue > APos + ASize) {
            ASize = AValue - APos;
        }
    } else {
        if (APos < AValue) {
            ASize = (APos + ASize) - AValue;
            APos = AValue;
        } else if (AValue < APos + ASize) {
            ASize = AValue - APos;
        }
    }
}

// The normalised span [ALo, AHi] as (Pos, Size) with the sign of ASignOf.
void SpanWithSign(float ASignOf, float ALo, float AHi, float &APos, float &ASize)
{
    // Only the sign of ASignOf matters, and zero counts as positive. The span [2, 7] becomes (2,
    // 5), or (7, -5) for a negative sign.
    if (ASignOf >= 0) {
        APos = ALo;
        ASize = AHi - ALo;
    } else {
        APos = AHi;
        ASize = ALo - AHi;
    }
}

TOrviBounds RectToBoundsWithSigns(const TOrviRect &R, const TOrviBounds &ASigns)
{
    TOrviBounds result;
    SpanWithSign(ASigns.Width, R.Left, R.Right, result.X, result.Width);
    SpanWithSign(ASigns.Height, R.Top, R.Bottom, result.Y, result.Height);
    return result;
}

int VerticalDiamond(float x, const TOrviCircle &C, TCrossings &AOut);
int HorizontalDiamond(float y, const TOrviCircle &C, TCrossings &AOut);

} // namespace OrviGeom


int OrviRound(float AValue)
{
    // In the default rounding mode 2.5 gives 2 and 3.5 gives 4. The value must fit an int, as the
    // cast is undefined for larger values and for NaN.
    return static_cast<int>(std::nearbyint(AValue));
}

TOrviMatrixData OrviIdentityMatrix()
{
    return OrviMatrixData(1, 0, 0, 1, 0, 0);
}

TOrviPoint OrviPoint(float X, float Y) { return {X, Y}; }
TOrviSize OrviSize(float AWidth, float AHeight) { return {AWidth, AHeight}; }
TOrviRect OrviRect(float ALeft, float ATop, float ARight, float ABottom) { return {ALeft, ATop, ARight, ABottom}; }
TOrviBounds OrviBounds(float X, float Y, float AWidth, float AHeight) { return {X, Y, AWidth, AHeight}; }
TOrviBounds OrviBoundsFromBaseSize(TOrviPoint ABase, TOrviSize ASize) { return {ABase.X, ABase.Y, ASize.Width, ASize.Height}; }
TOrviLine OrviLine(TOrviPoint P1, TOrviPoint P2) { return {P1, P2}; }
TOrviVector OrviVector(float X, float Y, float W) { return {X, Y, W}; }

TOrviRect OrviRectNormalize(const TOrviRect &R)
{
    TOrviRect result = R;
    if (result.Left > result.Right)
        std::swap(result.Left, result.Right);
    if (result.Top > result.Bottom)
        std::swap(result.Top, result.Bottom);
    return result;
}

TOrviRect OrviLineBox(const TOrviLine &L)
{
    return OrviRectNormalize({L.StartPoint.X, L.StartPoint.Y, L.EndPoint.X, L.EndPoint.Y});
}

TOrviBounds OrviRectToBounds(const TOrviRect &R)
{
    // The edges are not sorted, so a rectangle with Left beyond Right gives a negative width.
    return {R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top};
}

TOrviRect OrviBoundsToRect(const TOrviBounds &B)
{
    TOrviRect r;
    // For a negative size the position is the right or bottom edge: X 10 and Width -4 give Left 6
    // and Right 10. The result has its edges in order, and the sign is lost.
    if (B.Width >= 0)
        r.Left = B.X, r.Right = B.X + B.Width;
    else
        r.Right = B.X, r.Left = B.X + B.Width;
    if (B.Height >= 0)
        r.Top = B.Y, r.Bottom = B.Y + B.Height;
    else
        r.Bottom = B.Y, r.Top = B.Y + B.Height;
    return r;
}

// The result is B minus A, the step from A to B: (1, 1) and (4, 5) give (3, 4).
TOrviPoint OrviPointSub(TOrviPoint A, TOrviPoint B) { return {B.X - A.X, B.Y - A.Y}; }

float OrviPointDistance(TOrviPoint A, TOrviPoint B)
{
    return std::sqrt((B.X - A.X) * (B.X - A.X) + (B.Y - A.Y) * (B.Y - A.Y));
}

float OrviLineLength(const TOrviLine &L) { return OrviPointDistance(L.StartPoint, L.EndPoint); }

TOrviPoint OrviLineMidPoint(const TOrviLine &L)
{
    return {L.StartPoint.X + (L.EndPoint.X - L.StartPoint.X) * 0.5f,
            L.StartPoint.Y + (L.EndPoint.Y - L.StartPoint.Y) * 0.5f};
}

float OrviRectWidth(const TOrviRect &R) { return R.Right - R.Left; }
float OrviRectHeight(const TOrviRect &R) { return R.Bottom - R.Top; }

TOrviPoint OrviRectCenter(const TOrviRect &R)
{
    return {R.Left + OrviRectWidth(R) * 0.5f, R.Top + OrviRectHeight(R) * 0.5f};
}

TOrviRect OrviPolygonRect(const TOrviPolygon &APoints)
{
    // An empty polygon passes -1 as the last index and gets the zero rectangle.
    return OrviPointsRect(APoints.data(), int(APoints.size()) - 1);
}

TOrviRect OrviPointsRect(const TOrviPoint *APoints, int AHigh)
{
    if (AHigh < 0)
        return {};
    // The box starts at the first point rather than at zero, which would pull the origin into it.
    TOrviRect r{APoints[0].X, APoints[0].Y, APoints[0].X, APoints[0].Y};
    for (int i = 1; i <= AHigh; ++i) {
        r.Left = std::min(r.Left, APoints[i].X);
        r.Top = std::min(r.Top, APoints[i].Y);
        r.Right = std::max(r.Right, APoints[i].X);
        r.Bottom = std::max(r.Bottom, APoints[i].Y);
    }
    return r;
}

TOrviCircle OrviCircleFromLine(const TOrviLine &L)
{
    const TOrviPoint c = OrviLineMidPoint(L);
    // The line is the diameter, so the circle passes through both its ends.
    return {c.X, c.Y, OrviLineLength(L) / 2};
}

TOrviCircle OrviRectOuterCircle(const TOrviRect &R)
{
    const TOrviPoint c = OrviRectCenter(R);
    // Half the diagonal makes the circle pass through all four corners.
    return {c.X, c.Y, OrviPointDistance(R.TopLeft(), R.BottomRight()) / 2};
}

TOrviCircle OrviCircleInRect(const TOrviRect &R)
{
    const TOrviPoint c = OrviRectCenter(R);
    // The shorter side decides: a 10 x 4 rectangle gives radius 2. The edges must be in order, or
    // the radius comes out negative.
    return {c.X, c.Y, std::min(OrviRectWidth(R), OrviRectHeight(R)) / 2};
}

TOrviCircle OrviRectInnerCircle(const TOrviRect &R) { return OrviCircleInRect(R); }

TOrviRect OrviCircleToRect(const TOrviCircle &C)
{
    return {C.X - C.Radius, C.Y - C.Radius, C.X + C.Radius, C.Y + C.Radius};
}

TOrviRect OrviCircleInnerRect(const TOrviCircle &C)
{
    // Both corners start at the centre and move out by the radius, at -45 degrees to the upper
    // left and 135 degrees to the lower right. This gives the square inscribed in the circle:
    // radius 10 puts each edge about 7.07 from the centre.
    TOrviPoint topLeft{C.X, C.Y};
    TOrviPoint bottomRight{C.X, C.Y};
    OrviPointMovePolar(topLeft, -45, C.Radius);
    OrviPointMovePolar(bottomRight, 135, C.Radius);
    return {topLeft.X, topLeft.Y, bottomRight.X, bottomRight.Y};
}

void OrviPointOffset(TOrviPoint &P, float dx, float dy) { P.X += dx, P.Y += dy; }
void OrviPointOffsetBy(TOrviPoint &P, TOrviPoint D) { OrviPointOffset(P, D.X, D.Y); }

void OrviRectOffset(TOrviRect &R, float dx, float dy)
{
    R.Left += dx, R.Right += dx;
    R.Top += dy, R.Bottom += dy;
}

void OrviRectOffsetBy(TOrviRect &R, TOrviPoint D) { OrviRectOffset(R, D.X, D.Y); }
void OrviBoundsOffset(TOrviBounds &B, float dx, float dy) { B.X += dx, B.Y += dy; }
void OrviBoundsOffsetBy(TOrviBounds &B, TOrviPoint D) { OrviBoundsOffset(B, D.X, D.Y); }

// Changes R itself and also returns the result as a copy. Negative amounts shrink the rectangle,
// and nothing stops its edges from crossing.
TOrviRect OrviRectInflate(TOrviRect &R, float dx, float dy)
{
    R.Left -= dx, R.Right += dx;
    R.Top -= dy, R.Bottom += dy;
    return R;
}

TOrviBounds OrviBoundsInflate(TOrviBounds &B, float dx, float dy)
{
    B.X -= dx, B.Y -= dy;
    // The position has moved by dx, so the size has to grow by twice that for the far edge to move
    // out as well: X 10 and Width 20 inflated by 3 become 7 and 26.
    B.Width += 2 * dx, B.Height += 2 * dy;
    return B;
}

void OrviPointMovePolar(TOrviPoint &P, float AAngle, float ADistance)
{
    if (ADistance == 0)
        return;
    // Angle 0 points up and angles run clockwise, hence sine for X and a subtracted cosine for Y:
    // 90 moves right and 180 moves down.
    const float radians = AAngle * OrviDegToRad;
    P.X += ADistance * std::sin(radians);
    P.Y -= ADistance * std::cos(radians);
}

void OrviBoundsExtendToPoint(TOrviPoint P, TOrviBounds &B)
{
    // Takes the size as not negative; OrviBoundsIncludePoint handles both signs. The size grows
    // before the position is overwritten, since the difference would be 0 afterwards.
    if (P.X < B.X) {
        B.Width += B.X - P.X;
        B.X = P.X;
    } else if (P.X > B.X + B.Width) {
        B.Width = P.X - B.X;
    }
    if (P.Y < B.Y) {
        B.Height += B.Y - P.Y;
        B.Y = P.Y;
    } else if (P.Y > B.Y + B.Height) {
        B.Height = P.Y - B.Y;
    }
}

TOrviBounds OrviBoundsIncludePoint(TOrviPoint P, const TOrviBounds &B)
{
    TOrviBounds result = B;
    OrviGeom::IncludeSide(result.X, result.Width, P.X);
    OrviGeom::IncludeSide(result.Y, result.Height, P.Y);
    return result;
}

TOrviRect OrviRectUnion(const TOrviRect &A, const TOrviRect &B)
{
    // A rectangle with no width or no height adds nothing to the union, so a zero rectangle does
    // not drag the result to the origin. If both are empty, B is returned.
    const auto empty = [](const TOrviRect &R) { return R.Left == R.Right || R.Top == R.Bottom; };
    if (empty(A))
        return B;
    if (empty(B))
        return A;
    return {std::min(A.Left, B.Left), std::min(A.Top, B.Top), std::max(A.Right, B.Right),
            std::max(A.Bottom, B.Bottom)};
}

TOrviBounds OrviBoundsUnion(const TOrviBounds &A, const TOrviBounds &B)
{
    if (OrviBoundsIsEmpty(A))
        return B;
    if (OrviBoundsIsEmpty(B))
        return A;
    // The second bounds lose their signs in the conversion, so the result keeps the signs of A.
    // When A is empty, B is returned with its own signs.
    return OrviBoundsUnionRect(A, OrviBoundsToRect(B));
}

TOrviBounds OrviBoundsUnionRect(const TOrviBounds &A, const TOrviRect &R)
{
    if (R.Left == R.Right || R.Top == R.Bottom)
        return A;
    // Empty bounds have no area to merge but still give the direction: Width 0 and Height -5
    // joined with a rectangle from (0, 0) to (10, 10) give X 0, Y 10, Width 10 and Height -10.
    if (OrviBoundsIsEmpty(A))
        return OrviGeom::RectToBoundsWithSigns(R, A);
    TOrviBounds result = A;
    OrviGeom::UnionSide(result.X, result.Width, R.Left, R.Right);
    OrviGeom::UnionSide(result.Y, result.Height, R.Top, R.Bottom);
    return result;
}

TOrviRect OrviRectCenterIn(TOrviRect &R, const TOrviRect &ATarget)
{
    const TOrviPoint target = OrviRectCenter(ATarget);
    const TOrviPoint own = OrviRectCenter(R);
    OrviRectOffset(R, target.X - own.X, target.Y - own.Y);
    return R;
}

float OrviRectFit(TOrviRect &R, const TOrviRect &ATarget)
{
    const float targetWidth = OrviRectWidth(ATarget);
    const float targetHeight = OrviRectHeight(ATarget);
    // A target without area leaves R where it is and returns 1; dividing by its sides would not
    // give a usable ratio.
    if (targetWidth * targetHeight == 0)
        return 1;
    const float width = OrviRectWidth(R);
    const float height = OrviRectHeight(R);
    const float widthRatio = width / targetWidth;
    const float heightRatio = height / targetHeight;
    // The larger ratio belongs to the side that is tightest, so dividing both sides by it keeps
    // the proportions and fits the box. For 400 x 200 in a 100 x 100 target the ratios are 4 and
    // 2, and R becomes 100 x 50, centred from 25 to 75 vertically.
    const float ratio = widthRatio > heightRatio ? widthRatio : heightRatio;
    // R is only ever shrunk. With a ratio below 1 it keeps its size and is merely centred, and the
    // ratio returned tells the caller which case applied.
    if (ratio >= 1)
        R = {0, 0, width / ratio, height / ratio};
    else
        R = {0, 0, width, height};
    OrviRectCenterIn(R, ATarget);
    return ratio;
}

bool OrviPointEqual(TOrviPoint A, TOrviPoint B) { return A == B; }
bool OrviPointNotEqual(TOrviPoint A, TOrviPoint B) { return !(A == B); }
bool OrviRectEqual(const TOrviRect &A, const TOrviRect &B) { return A == B; }
bool OrviBoundsNotEqual(const TOrviBounds &A, const TOrviBounds &B) { return !(A == B); }
// Only a size of exactly zero is empty; a negative size is a valid box.
bool OrviBoundsIsEmpty(const TOrviBounds &B) { return B.Width == 0 || B.Height == 0; }

bool OrviPointInRect(TOrviPoint P, const TOrviRect &R)
{
    // All four edges belong to the rectangle. The edges must be in order, as an inverted rectangle
    // contains no point.
    return R.Left <= P.X && P.X <= R.Right && R.Top <= P.Y && P.Y <= R.Bottom;
}

bool OrviPointInBounds(TOrviPoint P, const TOrviBounds &B)
{
    return OrviGeom::Between(P.X, B.X, B.X + B.Width) && OrviGeom::Between(P.Y, B.Y, B.Y + B.Height);
}

bool OrviPointInCircle(TOrviPoint P, const TOrviCircle &C)
{
    const float dx = P.X - C.X;
    const float dy = P.Y - C.Y;
    // Comparing squares avoids the square root; points on the circle count as inside.
    return dx * dx + dy * dy <= C.Radius * C.Radius;
}

bool OrviPointInTriangle(TOrviPoint P, TOrviPoint A, TOrviPoint B, TOrviPoint C)
{
    // Writes the step from A to P as u times AC plus t times AB; P is inside when neither is
    // negative and their sum is at most 1. For A (0, 0), B (4, 0), C (0, 4) and P (1, 1) both are
    // 0.25.
    const TOrviVector e = OrviVectorFromPoints(A, C);
    const TOrviVector f = OrviVectorFromPoints(A, B);
    const TOrviVector g = OrviVectorFromPoints(A, P);
    const float ee = OrviVectorDot(e, e);
    const float ef = OrviVectorDot(e, f);
    const float eg = OrviVectorDot(e, g);
    const float ff = OrviVectorDot(f, f);
    const float fg = OrviVectorDot(f, g);
    // If the corners lie on one line the divisor is 0, and the infinite or NaN values that follow
    // fail the comparisons below, so the answer is false.
    const float k = 1 / (ee * ff - ef * ef);
    const float u = (ff * eg - ef * fg) * k;
    const float t = (ee * fg - ef * eg) * k;
    return t >= 0 && t <= 1 && u >= 0 && u <= 1 && u + t <= 1;
}

bool OrviPointInDiamond(TOrviPoint P, const TOrviCircle &C)
{
    // A cheap test against the surrounding square turns most distant points away before the
    // diamond is split along its horizontal diagonal into an upper and a lower triangle.
    if (!OrviPointInRect(P, OrviCircleToRect(C)))
        return false;
    const TOrviPoint top{C.X, C.Y - C.Radius};
    const TOrviPoint right{C.X + C.Radius, C.Y};
    const TOrviPoint bottom{C.X, C.Y + C.Radius};
    const TOrviPoint left{C.X - C.Radius, C.Y};
    return OrviPointInTriangle(P, left, top, right) || OrviPointInTriangle(P, right, bottom, left);
}

bool OrviPointOnLine(TOrviPoint P, const TOrviLine &L)
{
    // Vertical lines have no slope and must be handled first. Here and for horizontal lines the
    // match is exact and both ends are included.
    if (OrviGeom::IsVertical(L))
        return P.X == L.StartPoint.X && OrviGeom::Between(P.Y, L.StartPoint.Y, L.EndPoint.Y);
    if (OrviGeom::IsHorizontal(L))
        return P.Y == L.StartPoint.Y && OrviGeom::Between(P.X, L.StartPoint.X, L.EndPoint.X);
    if (!OrviPointInRect(P, OrviLineBox(L)))
        return false;
    const float slope = (L.StartPoint.Y - L.EndPoint.Y) / (L.StartPoint.X - L.EndPoint.X);
    const float y = L.EndPoint.Y + (P.X - L.EndPoint.X) * slope;
    // On a sloping line the heights are compared after rounding to hundredths: 1.001 matches
    // 1.004, but 1.004 and 1.006 fall on either side of a rounding step and do not match.
    return OrviRound(100 * P.Y) == OrviRound(100 * y);
}

bool OrviPointOnSegment(TOrviPoint A, TOrviPoint B, TOrviPoint P)
{
    // The detour over P may be at most just under 0.2 longer than the segment. The sideways reach
    // therefore grows with the length: about 1 at the middle of a segment of length 10, about 3.2
    // for length 100.
    return std::fabs(OrviPointDistance(A, B) - OrviPointDistance(A, P) - OrviPointDistance(B, P)) < 0.2f;
}

bool OrviPointOnSegmentXY(TOrviPoint A, TOrviPoint B, float x, float y)
{
    return OrviPointOnSegment(A, B, {x, y});
}

bool OrviPointNearPoint(TOrviPoint P, TOrviPoint Q, float ASize) { return OrviPointNearXY(P, Q.X, Q.Y, ASize); }

bool OrviPointNearXY(TOrviPoint P, float x, float y, float ASize)
{
    // The reach is a square of half side ASize, edges included, not a circle.
    return std::fabs(P.X - x) <= ASize && std::fabs(P.Y - y) <= ASize;
}

bool OrviXYNearPoint(TOrviPoint P, float x, float y, float ASize) { return OrviPointNearXY(P, x, y, ASize); }

bool OrviLineIntersect(const TOrviLine &L1, const TOrviLine &L2, TOrviPoint &P)
{
    const bool vertical1 = OrviGeom::IsVertical(L1);
    const bool vertical2 = OrviGeom::IsVertical(L2);
    // Both lines are taken as endless, so the crossing may lie outside the two segments. Parallel
    // lines give false even when they coincide, and P is then left unchanged.
    if (vertical1 && vertical2)
        return false;
    // The other line is known not to be vertical at this point, so YAt does not divide by zero.
    if (vertical1) {
        P = {L1.StartPoint.X, OrviGeom::YAt(L2, L1.StartPoint.X)};
        return true;
    }
    if (vertical2) {
        P = {L2.StartPoint.X, OrviGeom::YAt(L1, L2.StartPoint.X)};
        return true;
    }
    const float s1 = OrviGeom::Slope(L1);
    const float s2 = OrviGeom::Slope(L2);
    if (s1 == s2)
        return false;
    // The heights at x = 0 turn this into solving b1 + s1 * x = b2 + s2 * x. For y = x and y = 4 -
    // x, x is (4 - 0) / (1 + 1) = 2 and y is 2. Equal slopes were ruled out above, so the divisor
    // is not zero.
    const float b1 = L1.StartPoint.Y - L1.StartPoint.X * s1;
    const float b2 = L2.StartPoint.Y - L2.StartPoint.X * s2;
    const float x = (b2 - b1) / (s1 - s2);
    P = {x, b1 + s1 * x};
    return true;
}

void OrviLineProjectPoint(const TOrviLine &L, TOrviPoint P, TOrviPoint &F)
{
    // A second point is made by adding the direction of L turned by a right angle, and the foot is
    // where the line through both points meets L. If L has no length the two points coincide, no
    // crossing is found and P itself is returned.
    const TOrviPoint second{P.X + (L.StartPoint.Y - L.EndPoint.Y), P.Y + (L.EndPoint.X - L.StartPoint.X)};
    if (!OrviLineIntersect(L, {P, second}, F))
        F = P;
}

int OrviLineIntersectCircle(const TOrviLine &L, const TOrviCircle &C, TOrviPoint &P1, TOrviPoint &P2)
{
    const float length = OrviLineLength(L);
    // A line without length has no direction, and the division by the length below would fail.
    if (length == 0)
        return 0;
    TOrviPoint foot;
    OrviLineProjectPoint(L, {C.X, C.Y}, foot);
    const float c = OrviPointDistance({C.X, C.Y}, foot);
    if (c > C.Radius)
        return 0;
    // Touching is an exact float comparison. Only P1 is set in that case.
    if (c == C.Radius) {
        P1 = foot;
        return 1;
    }
    // Half the chord follows from Pythagoras: radius 5 and distance 3 give 4. Divided by the
    // length it scales the line's direction to half the chord, so P1 is the crossing nearer the
    // start's side and P2 the one further along. The segment's ends do not limit either.
    const float k = std::sqrt(C.Radius * C.Radius - c * c) / length;
    const TOrviPoint d{(L.EndPoint.X - L.StartPoint.X) * k, (L.EndPoint.Y - L.StartPoint.Y) * k};
    P1 = {foot.X - d.X, foot.Y - d.Y};
    P2 = {foot.X + d.X, foot.Y + d.Y};
    return 2;
}

int OrviLineClipRect(const TOrviLine &L, const TOrviRect &R, TOrviPoint &P1, TOrviPoint &P2)
{
    // Vertical and horizontal lines are answered directly, because YAt and XAt below would divide
    // by zero for them. A line that runs along an edge still counts, and a miss leaves both points
    // unchanged.
    if (OrviGeom::IsVertical(L)) {
        const float x = L.StartPoint.X;
        if (x < R.Left || x > R.Right)
            return 0;
        P1 = {x, R.Top}, P2 = {x, R.Bottom};
        return 2;
    }
    if (OrviGeom::IsHorizontal(L)) {
        const float y = L.StartPoint.Y;
        if (y < R.Top || y > R.Bottom)
            return 0;
        P1 = {R.Left, y}, P2 = {R.Right, y};
        return 2;
    }
    // The line is taken as endless and tested against the left, right, top and bottom edges in
    // that order. For a square from 0 to 10 and the line y = x / 2 + 2, the left edge gives (0,
    // 2), the right edge (10, 7), and the result is 2.
    OrviGeom::TCrossings out{P1, P2};
    const float yLeft = OrviGeom::YAt(L, R.Left);
    if (yLeft >= R.Top && yLeft <= R.Bottom) {
        out.Add({R.Left, yLeft});
        if (yLeft == R.Top || yLeft == R.Bottom)
            return 1;
    }
    const float yRight = OrviGeom::YAt(L, R.Right);
    if (yRight >= R.Top && yRight <= R.Bottom) {
        const bool first = out.Count == 0;
        if (out.Add({R.Right, yRight}))
            return 2;
        if (first && (yRight == R.Top || yRight == R.Bottom))
            return 1;
    }
    // Reached with at most one point found, so a second one from the top or bottom edge completes
    // the pair.
    for (const float y : {R.Top, R.Bottom}) {
        const float x = OrviGeom::XAt(L, y);
        if (x >= R.Left && x <= R.Right && out.Add({x, y}))
            return 2;
    }
    return out.Count;
}

int OrviGeom::VerticalDiamond(float x, const TOrviCircle &C, TCrossings &AOut)
{
    const TOrviPoint top{C.X, C.Y - C.Radius};
    const TOrviPoint bottom{C.X, C.Y + C.Radius};
    if (x < C.X - C.Radius || x > C.X + C.Radius)
        return 0;
    // Through the centre the line meets the top and bottom corners themselves, so no edge needs to
    // be cut.
    if (x == C.X) {
        AOut.Add(top), AOut.Add(bottom);
        return 2;
    }
    // The line can only cut the two edges on its own side of the centre, and those meet in this
    // corner.
    const TOrviPoint side{x > C.X ? C.X + C.Radius : C.X - C.Radius, C.Y};
    if (x == side.X) {
        AOut.Add(side);
        return 1;
    }
    const TOrviLine vertical{{x, 0}, {x, 1}};
    // Here x lies strictly between the centre and the corner, so neither edge is vertical and both
    // crossings exist; the result of OrviLineIntersect needs no check. They come from top to
    // bottom: centre (0, 0), radius 10 and x 4 give (4, -6) and (4, 6).
    for (const TOrviLine &edge : {TOrviLine{top, side}, TOrviLine{side, bottom}}) {
        TOrviPoint p;
        OrviLineIntersect(vertical, edge, p);
        AOut.Add(p);
    }
    return 2;
}

int OrviGeom::HorizontalDiamond(float y, const TOrviCircle &C, TCrossings &AOut)
{
    const TOrviPoint left{C.X - C.Radius, C.Y};
    const TOrviPoint right{C.X + C.Radius, C.Y};
    if (y < C.Y - C.Radius || y > C.Y + C.Radius)
        return 0;
    if (y == C.Y) {
        AOut.Add(left), AOut.Add(right);
        return 2;
    }
    // The counterpart of the side corner in VerticalDiamond: above the centre the top corner joins
    // the two edges that are cut, below it the bottom corner.
    const TOrviPoint vertex{C.X, y > C.Y ? C.Y + C.Radius : C.Y - C.Radius};
    if (y == vertex.Y) {
        AOut.Add(vertex);
        return 1;
    }
    const TOrviLine horizontal{{0, y}, {1, y}};
    // The crossings come from left to right: centre (0, 0), radius 10 and y 4 give (-6, 4) and (6,
    // 4).
    for (const TOrviLine &edge : {TOrviLine{left, vertex}, TOrviLine{vertex, right}}) {
        TOrviPoint p;
        OrviLineIntersect(horizontal, edge, p);
        AOut.Add(p);
    }
    return 2;
}

int OrviLineIntersectDiamond(const TOrviLine &L, const TOrviCircle &C, TOrviPoint &P1, TOrviPoint &P2)
{
    OrviGeom::TCrossings out{P1, P2};
    if (OrviGeom::IsVertical(L))
        return OrviGeom::VerticalDiamond(L.StartPoint.X, C, out);
    if (OrviGeom::IsHorizontal(L))
        return OrviGeom::HorizontalDiamond(L.StartPoint.Y, C, out);
    const TOrviPoint left{C.X - C.Radius, C.Y};
    const TOrviPoint top{C.X, C.Y - C.Radius};
    const TOrviPoint right{C.X + C.Radius, C.Y};
    const TOrviPoint bottom{C.X, C.Y + C.Radius};
    for (const TOrviLine &edge : {TOrviLine{left, top}, TOrviLine{top, right}, TOrviLine{right, bottom},
                                  TOrviLine{bottom, left}}) {
        TOrviPoint p;
        if (OrviLineIntersect(L, edge, p)) {
            // The crossing was found on endless lines, so it counts only if it falls within the
            // box of this edge.
            if (OrviPointInRect(p, OrviLineBox(edge)) && out.Add(p))
                return 2;
        } else if (OrviPointOnLine(edge.StartPoint, L)) {
            // No crossing means that L is parallel to the edge. If it also runs through the edge's
            // start, the whole edge is shared, and its two ends replace anything stored before.
            P1 = edge.StartPoint, P2 = edge.EndPoint;
            return 2;
        }
    }
    return out.Count;
}

TOrviVector OrviVectorFromPoints(TOrviPoint P1, TOrviPoint P2) { return {P2.X - P1.X, P2.Y - P1.Y, 1}; }

TOrviVector OrviVectorTransform(const TOrviVector &V, const TOrviMatrixData &M)
{
    // W weighs the translation: a vector with W 0 is turned and scaled but not moved, while one
    // from OrviVectorFromPoints has W 1 and is moved too. The result has W 1 in either case.
    return {V.X * M.m11 + V.Y * M.m21 + V.W * M.m31, V.X * M.m12 + V.Y * M.m22 + V.W * M.m32, 1};
}

float OrviVectorLengthSquared(const TOrviVector &V) { return V.X * V.X + V.Y * V.Y; }
float OrviVectorLength(const TOrviVector &V) { return std::sqrt(OrviVectorLengthSquared(V)); }
float OrviVectorDot(const TOrviVector &A, const TOrviVector &B) { return A.X * B.X + A.Y * B.Y; }
// Positive when B lies clockwise from A on the screen: (1, 0) and (0, 1) give 1.
float OrviVectorCross(const TOrviVector &A, const TOrviVector &B) { return A.X * B.Y - A.Y * B.X; }

float OrviVectorCosAngle(const TOrviVector &A, const TOrviVector &B)
{
    const float lengths = OrviVectorLength(A) * OrviVectorLength(B);
    // A vector without length has no direction; 0 is returned instead of dividing by zero.
    if (OrviVectorLength(A) == 0 || OrviVectorLength(B) == 0)
        return 0;
    return OrviVectorDot(A, B) / lengths;
}

float OrviVectorAngle(const TOrviVector &A, const TOrviVector &B)
{
    // Rounding can push the cosine of parallel vectors slightly past 1, for which acos would give
    // NaN.
    const float cosine = std::clamp(OrviVectorCosAngle(A, B), -1.0f, 1.0f);
    const float degrees = std::acos(cosine) * OrviRadToDeg;
    // The angle is negative when B lies clockwise from A: (1, 0) to (0, 1) gives -90. Opposite
    // vectors have a zero cross product and give -180, and a zero vector gives -90 through its
    // cosine of 0.
    return OrviVectorCross(A, B) >= 0 ? -degrees : degrees;
}

TOrviVector OrviVectorCombine(const TOrviVector &A, const TOrviVector &B, float fa, float fb)
{
    return {fa * A.X + fb * B.X, fa * A.Y + fb * B.Y, 1};
}

TOrviVector OrviVectorReflect(const TOrviVector &V, const TOrviVector &N)
{
    // N must have length 1, or the result is scaled wrongly. V (1, 1) and N (0, -1) give d = -2
    // and the reflection (1, -1).
    const float d = 2 * OrviVectorDot(V, N);
    return {V.X - d * N.X, V.Y - d * N.Y, V.W};
}

TOrviMatrixData OrviMatrixData(float m11, float m12, float m21, float m22, float dx, float dy)
{
    // The third row holds the translation and the third column stays 0, 0, 1, as points are
    // multiplied from the left.
    return {m11, m12, 0, m21, m22, 0, dx, dy, 1};
}

TOrviMatrixData OrviMatrixDataInit(float m11, float m12, float m21, float m22, float dx, float dy)
{
    return OrviMatrixData(m11, m12, m21, m22, dx, dy);
}

TOrviMatrixData OrviTranslationMatrix(TOrviPoint P) { return OrviMatrixData(1, 0, 0, 1, P.X, P.Y); }

TOrviMatrixData OrviRotationMatrix(float ARadians)
{
    const float c = std::cos(ARadians);
    const float s = std::sin(ARadians);
    // With Y pointing down a positive angle turns clockwise: 90 degrees takes (1, 0) to (0, 1).
    return OrviMatrixData(c, s, -s, c, 0, 0);
}

TOrviMatrixData OrviMatrixMultiply(const TOrviMatrixData &A, const TOrviMatrixData &B)
{
    // Row vectors make A act first and B second, so swapping the arguments changes the result.
    TOrviMatrixData result;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            result.At(i, j) = A.At(i, 0) * B.At(0, j) + A.At(i, 1) * B.At(1, j) + A.At(i, 2) * B.At(2, j);
    return result;
}

TOrviMatrixData OrviMatrixTranslatedBy(const TOrviMatrixData &M, TOrviPoint P)
{
    TOrviMatrixData result = M;
    // Adds the move after everything M already does, so P is not scaled or turned by M.
    result.m31 += P.X;
    result.m32 += P.Y;
    return result;
}

void OrviMatrixDataScale(TOrviMatrixData &M, float sx, float sy)
{
    // Scaling whole columns applies the scale after M, translation included: m31 of 5 scaled by 2
    // becomes 10.
    M.m11 *= sx, M.m21 *= sx, M.m31 *= sx;
    M.m12 *= sy, M.m22 *= sy, M.m32 *= sy;
}

float OrviMatrixDeterminant(const TOrviMatrixData &M)
{
    return M.m11 * (M.m22 * M.m33 - M.m23 * M.m32) - M.m12 * (M.m21 * M.m33 - M.m23 * M.m31) +
           M.m13 * (M.m21 * M.m32 - M.m22 * M.m31);
}

void OrviMatrixAdjoint(TOrviMatrixData &M)
{
    // M is overwritten while the cofactors are still being computed, so they are read from a copy.
    const TOrviMatrixData a = M;
    // Cofactor of (i, j) from the 2x2 minor left after removing row i and column j.
    const auto cofactor = [&a](int i, int j) {
        // Picks the two rows that remain: 1 and 2 for i = 0, 0 and 2 for i = 1, 0 and 1 for i = 2.
        // The columns work the same way.
        const int r0 = i == 0 ? 1 : 0, r1 = i == 2 ? 1 : 2;
        const int c0 = j == 0 ? 1 : 0, c1 = j == 2 ? 1 : 2;
        const float minor = a.At(r0, c0) * a.At(r1, c1) - a.At(r0, c1) * a.At(r1, c0);
        return (i + j) % 2 == 0 ? minor : -minor;
    };
    // Writing to (j, i) transposes the cofactors, which makes the result the adjoint; divided by
    // the determinant it is the inverse.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            M.At(j, i) = cofactor(i, j);
}

void OrviMatrixScaleBy(TOrviMatrixData &M, float AFactor)
{
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            M.At(i, j) *= AFactor;
}

void OrviMatrixInvert(TOrviMatrixData &M)
{
    // The determinant must be taken before the adjoint replaces M. For a scale by 2 it is 4, the
    // adjoint holds 2 on the first diagonal places, and 2 / 4 gives the expected 0.5.
    const float d = OrviMatrixDeterminant(M);
    // A matrix that flattens the plane has no inverse. It becomes the identity without any signal,
    // so a caller who must know has to test the determinant beforehand, as the inverse transforms
    // below do.
    if (std::fabs(d) < OrviInvertThreshold) {
        M = OrviIdentityMatrix();
        return;
    }
    OrviMatrixAdjoint(M);
    OrviMatrixScaleBy(M, 1 / d);
}

bool OrviMatrixIsIdentity(const TOrviMatrixData &M) { return M == OrviIdentityMatrix(); }
// Both terms must differ from zero, so a skew along one axis alone does not count as rotated.
bool OrviMatrixIsRotated(const TOrviMatrixData &M) { return M.m12 != 0 && M.m21 != 0; }

TOrviPoint OrviMatrixTransformPoint(const TOrviMatrixData &M, TOrviPoint P)
{
    return {P.X * M.m11 + P.Y * M.m21 + M.m31, P.X * M.m12 + P.Y * M.m22 + M.m32};
}

void OrviMatrixTransformRect(const TOrviMatrixData &M, TOrviRect &R)
{
    // Without rotation or skew the edges stay parallel to the axes and two corners are enough. The
    // edges are not sorted afterwards: with m11 = -1, Left 1 and Right 3 become -1 and -3.
    if (M.m12 == 0 && M.m21 == 0) {
        R = {R.Left * M.m11 + M.m31, R.Top * M.m22 + M.m32, R.Right * M.m11 + M.m31, R.Bottom * M.m22 + M.m32};
        return;
    }
    const TOrviPoint corners[4] = {
        OrviMatrixTransformPoint(M, {R.Left, R.Top}), OrviMatrixTransformPoint(M, {R.Left, R.Bottom}),
        OrviMatrixTransformPoint(M, {R.Right, R.Bottom}), OrviMatrixTransformPoint(M, {R.Right, R.Top})};
    // A turned rectangle is replaced by the upright box around its four corners. That box is
    // usually larger, so transforming back does not restore the original.
    R = OrviPointsRect(corners, 3);
}

void OrviMatrixTransformBounds(const TOrviMatrixData &M, TOrviBounds &B)
{
    TOrviRect r = OrviBoundsToRect(B);
    OrviMatrixTransformRect(M, r);
    TOrviBounds result;
    // The rectangle has dropped the signs, so they are taken from the original bounds: X 10 and
    // Width -4 moved by 5 span 11 to 15 and become X 15 and Width -4.
    if (B.Width >= 0)
        result.X = r.Left, result.Width = r.Right - r.Left;
    else
        result.X = r.Right, result.Width = r.Left - r.Right;
    if (B.Height >= 0)
        result.Y = r.Top, result.Height = r.Bottom - r.Top;
    else
        result.Y = r.Bottom, result.Height = r.Top - r.Bottom;
    B = result;
}

TOrviPoint OrviMatrixInverseTransformPoint(const TOrviMatrixData &M, TOrviPoint P)
{
    // Without an inverse the point is returned unchanged. The rectangle and bounds versions below
    // leave their argument alone in the same way.
    if (std::fabs(OrviMatrixDeterminant(M)) < OrviInvertThreshold)
        return P;
    TOrviMatrixData inverse = M;
    OrviMatrixInvert(inverse);
    return OrviMatrixTransformPoint(inverse, P);
}

void OrviMatrixInverseTransformRect(const TOrviMatrixData &M, TOrviRect &R)
{
    if (std::fabs(OrviMatrixDeterminant(M)) < OrviInvertThreshold)
        return;
    TOrviMatrixData inverse = M;
    OrviMatrixInvert(inverse);
    OrviMatrixTransformRect(inverse, R);
}

void OrviMatrixInverseTransformBounds(const TOrviMatrixData &M, TOrviBounds &B)
{
    if (std::fabs(OrviMatrixDeterminant(M)) < OrviInvertThreshold)
        return;
    TOrviMatrixData inverse = M;
    OrviMatrixInvert(inverse);
    OrviMatrixTransformBounds(inverse, B);
}

TOrviMatrix::TOrviMatrix()
{
    SetElements(1, 0, 0, 1, 0, 0);
}

TOrviMatrix::TOrviMatrix(float m11, float m12, float m21, float m22, float dx, float dy)
    : FData(OrviMatrixData(m11, m12, m21, m22, dx, dy))
{
}

void TOrviMatrix::GetElements(TOrviMatrixArray6 &m) const
{
    // The constant third column is left out. The order matches the parameters of SetElements, so
    // the six values can be passed straight back.
    m[0] = FData.m11, m[1] = FData.m12, m[2] = FData.m21;
    m[3] = FData.m22, m[4] = FData.m31, m[5] = FData.m32;
}

void TOrviMatrix::SetElements(float m11, float m12, float m21, float m22, float dx, float dy)
{
    FData = OrviMatrixData(m11, m12, m21, m22, dx, dy);
}

void TOrviMatrix::Reset()
{
    FData = OrviIdentityMatrix();
}

void TOrviMatrix::Multiply(const TOrviMatrix *AMatrix, TOrviMatrixOrder AOrder)
{
    // A null matrix is ignored and the current transform stays.
    if (AMatrix)
        Multiply(AMatrix->FData, AOrder);
}

void TOrviMatrix::Multiply(const TOrviMatrixData &AMatrix, TOrviMatrixOrder AOrder)
{
    // Appending applies AMatrix after the current transform, any other order before it. With a
    // scale by 2 in place and a translation by 10, x = 1 goes to 12 when appended and to 22 when
    // prepended.
    FData = AOrder == ovMatrixOrderAppend ? OrviMatrixMultiply(FData, AMatrix) : OrviMatrixMultiply(AMatrix, FData);
}

void TOrviMatrix::Translate(float AOffsetX, float AOffsetY, TOrviMatrixOrder AOrder)
{
    if (AOffsetX == 0 && AOffsetY == 0)
        return;
    Multiply(OrviTranslationMatrix({AOffsetX, AOffsetY}), AOrder);
}

void TOrviMatrix::Scale(float AScaleX, float AScaleY, TOrviMatrixOrder AOrder)
{
    // A zero factor is accepted but makes the matrix singular, after which Invert resets it to the
    // identity.
    Multiply(OrviMatrixData(AScaleX, 0, 0, AScaleY, 0, 0), AOrder);
}

void TOrviMatrix::Rotate(float AAngle, TOrviMatrixOrder AOrder)
{
    // The angle is in degrees, clockwise on the screen, about the origin; to turn about another
    // point, translate before and after.
    Multiply(OrviRotationMatrix(AAngle * OrviDegToRad), AOrder);
}

void TOrviMatrix::Invert()
{
    OrviMatrixInvert(FData);
}

std::unique_ptr<TOrviMatrix> TOrviMatrix::Clone() const
{
    // The copy is independent and belongs to the caller.
    return std::make_unique<TOrviMatrix>(*this);
}

TOrviPoint TOrviMatrix::TransformPoint(TOrviPoint APt) const
{
    return OrviMatrixTransformPoint(FData, APt);
}

void TOrviMatrix::TransformPoints(TOrviPoint *APts, int ACount) const
{
    // The points are replaced in place, and a count of 0 or less touches nothing.
    for (int i = 0; i < ACount; ++i)
        APts[i] = TransformPoint(APts[i]);
}

void TOrviMatrix::TransformRect(TOrviRect &ARect) const
{
    OrviMatrixTransformRect(FData, ARect);
}

void TOrviMatrix::TransformBounds(TOrviBounds &ABounds) const
{
    OrviMatrixTransformBounds(FData, ABounds);
}

bool TOrviMatrix::IsIdentity() const
{
    // The comparison is exact, so a matrix turned there and back may miss it by a rounding error.
    return OrviMatrixIsIdentity(FData);
}

bool TOrviMatrix::IsRotated() const
{
    return OrviMatrixIsRotated(FData);
}
