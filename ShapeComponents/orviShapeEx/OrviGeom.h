#pragma once
// The value types of all 2-D drawing: points, sizes, rects, bounds, lines,
// polygons, homogeneous vectors and the 3x3 affine matrix, with a flat
// library of functions over them and the small matrix class TOrviMatrix.
//
// Everything is single precision. X grows to the right and Y downward;
// public angles are degrees and a positive angle turns clockwise on screen.
// Matrices act on row vectors: x' = x*m11 + y*m21 + m31,
// y' = x*m12 + y*m22 + m32; m13, m23 and m33 never enter a point transform.
// Comparisons are exact unless a tolerance is named.

#include <memory>
#include <vector>

struct TOrviPoint
{
    float X = 0;
    float Y = 0;
    friend bool operator==(const TOrviPoint &, const TOrviPoint &) = default;
};
using POrviPoint = TOrviPoint *;

struct TOrviSize
{
    float Width = 0;
    float Height = 0;
    friend bool operator==(const TOrviSize &, const TOrviSize &) = default;
};

// Not normalised by construction: Left may exceed Right.
struct TOrviRect
{
    float Left = 0;
    float Top = 0;
    float Right = 0;
    float Bottom = 0;

    TOrviPoint TopLeft() const { return {Left, Top}; }
    TOrviPoint BottomRight() const { return {Right, Bottom}; }
    void SetTopLeft(TOrviPoint P) { Left = P.X, Top = P.Y; }
    void SetBottomRight(TOrviPoint P) { Right = P.X, Bottom = P.Y; }
    friend bool operator==(const TOrviRect &, const TOrviRect &) = default;
};

// Width and Height may be negative: the box then extends to the left or
// upward from (X, Y).
struct TOrviBounds
{
    float X = 0;
    float Y = 0;
    float Width = 0;
    float Height = 0;

    TOrviPoint Base() const { return {X, Y}; }
    TOrviSize Size() const { return {Width, Height}; }
    friend bool operator==(const TOrviBounds &, const TOrviBounds &) = default;
};

struct TOrviLine
{
    TOrviPoint StartPoint;
    TOrviPoint EndPoint;
    friend bool operator==(const TOrviLine &, const TOrviLine &) = default;
};

using TOrviPolygon = std::vector<TOrviPoint>;

// W is 1 for a point and takes part in a vector transform.
struct TOrviVector
{
    float X = 0;
    float Y = 0;
    float W = 0;
    friend bool operator==(const TOrviVector &, const TOrviVector &) = default;
};

struct TOrviMatrixData
{
    float m11 = 0, m12 = 0, m13 = 0;
    float m21 = 0, m22 = 0, m23 = 0;
    float m31 = 0, m32 = 0, m33 = 0;

    // Element [row][column], both 0 to 2 (the row-major view of the nine).
    float At(int ARow, int ACol) const { return this->*Elements[ARow * 3 + ACol]; }
    float &At(int ARow, int ACol) { return this->*Elements[ARow * 3 + ACol]; }
    friend bool operator==(const TOrviMatrixData &, const TOrviMatrixData &) = default;

private:
    static constexpr float TOrviMatrixData::*Elements[9] = {
        &TOrviMatrixData::m11, &TOrviMatrixData::m12, &TOrviMatrixData::m13,
        &TOrviMatrixData::m21, &TOrviMatrixData::m22, &TOrviMatrixData::m23,
        &TOrviMatrixData::m31, &TOrviMatrixData::m32, &TOrviMatrixData::m33};
};

// m11, m12, m21, m22, m31, m32 in that order.
using TOrviMatrixArray6 = float[6];

struct TOrviCircle
{
    float X = 0;
    float Y = 0;
    float Radius = 0;
    friend bool operator==(const TOrviCircle &, const TOrviCircle &) = default;
};

// Numbered as the GDI+ matrix order.
enum TOrviMatrixOrder { ovMatrixOrderPrepend, ovMatrixOrderAppend };

inline constexpr float OrviDegToRad = 0.017453292f;
inline constexpr float OrviRadToDeg = 57.29578f;
// A determinant below this counts as zero when inverting.
inline constexpr float OrviInvertThreshold = 1e-40f;

// Rounds to the nearest integer, halves to even.
int OrviRound(float AValue);

TOrviMatrixData OrviIdentityMatrix();

// Construction and conversion.
TOrviPoint OrviPoint(float X, float Y);
TOrviSize OrviSize(float AWidth, float AHeight);
TOrviRect OrviRect(float ALeft, float ATop, float ARight, float ABottom);
TOrviBounds OrviBounds(float X, float Y, float AWidth, float AHeight);
TOrviBounds OrviBoundsFromBaseSize(TOrviPoint ABase, TOrviSize ASize);
TOrviLine OrviLine(TOrviPoint P1, TOrviPoint P2);
TOrviVector OrviVector(float X, float Y, float W);
TOrviRect OrviRectNormalize(const TOrviRect &R);
TOrviRect OrviLineBox(const TOrviLine &L);
TOrviBounds OrviRectToBounds(const TOrviRect &R);
TOrviRect OrviBoundsToRect(const TOrviBounds &B);
// B - A.
TOrviPoint OrviPointSub(TOrviPoint A, TOrviPoint B);
float OrviPointDistance(TOrviPoint A, TOrviPoint B);
float OrviLineLength(const TOrviLine &L);
TOrviPoint OrviLineMidPoint(const TOrviLine &L);
float OrviRectWidth(const TOrviRect &R);
float OrviRectHeight(const TOrviRect &R);
TOrviPoint OrviRectCenter(const TOrviRect &R);
// All zero for no points.
TOrviRect OrviPolygonRect(const TOrviPolygon &APoints);
TOrviRect OrviPointsRect(const TOrviPoint *APoints, int AHigh);

// Circles.
TOrviCircle OrviCircleFromLine(const TOrviLine &L);
TOrviCircle OrviRectOuterCircle(const TOrviRect &R);
TOrviCircle OrviCircleInRect(const TOrviRect &R);
TOrviCircle OrviRectInnerCircle(const TOrviRect &R);
TOrviRect OrviCircleToRect(const TOrviCircle &C);
TOrviRect OrviCircleInnerRect(const TOrviCircle &C);

// Moving and growing, in place.
void OrviPointOffset(TOrviPoint &P, float dx, float dy);
void OrviPointOffsetBy(TOrviPoint &P, TOrviPoint D);
void OrviRectOffset(TOrviRect &R, float dx, float dy);
void OrviRectOffsetBy(TOrviRect &R, TOrviPoint D);
void OrviBoundsOffset(TOrviBounds &B, float dx, float dy);
void OrviBoundsOffsetBy(TOrviBounds &B, TOrviPoint D);
TOrviRect OrviRectInflate(TOrviRect &R, float dx, float dy);
TOrviBounds OrviBoundsInflate(TOrviBounds &B, float dx, float dy);
// 0 degrees points up, 90 right.
void OrviPointMovePolar(TOrviPoint &P, float AAngle, float ADistance);
// B is taken with non-negative Width and Height.
void OrviBoundsExtendToPoint(TOrviPoint P, TOrviBounds &B);
// Keeps the signs of Width and Height.
TOrviBounds OrviBoundsIncludePoint(TOrviPoint P, const TOrviBounds &B);

// Combination and fitting.
TOrviRect OrviRectUnion(const TOrviRect &A, const TOrviRect &B);
TOrviBounds OrviBoundsUnion(const TOrviBounds &A, const TOrviBounds &B);
TOrviBounds OrviBoundsUnionRect(const TOrviBounds &A, const TOrviRect &R);
TOrviRect OrviRectCenterIn(TOrviRect &R, const TOrviRect &ATarget);
// Shrinks R (never enlarges) to fit ATarget, centres it there and returns
// the scale ratio.
float OrviRectFit(TOrviRect &R, const TOrviRect &ATarget);

// Tests, inclusive of the border.
bool OrviPointEqual(TOrviPoint A, TOrviPoint B);
bool OrviPointNotEqual(TOrviPoint A, TOrviPoint B);
bool OrviRectEqual(const TOrviRect &A, const TOrviRect &B);
bool OrviBoundsNotEqual(const TOrviBounds &A, const TOrviBounds &B);
bool OrviBoundsIsEmpty(const TOrviBounds &B);
bool OrviPointInRect(TOrviPoint P, const TOrviRect &R);
bool OrviPointInBounds(TOrviPoint P, const TOrviBounds &B);
bool OrviPointInCircle(TOrviPoint P, const TOrviCircle &C);
bool OrviPointInTriangle(TOrviPoint P, TOrviPoint A, TOrviPoint B, TOrviPoint C);
bool OrviPointInDiamond(TOrviPoint P, const TOrviCircle &C);
bool OrviPointOnLine(TOrviPoint P, const TOrviLine &L);
bool OrviPointOnSegment(TOrviPoint A, TOrviPoint B, TOrviPoint P);
bool OrviPointOnSegmentXY(TOrviPoint A, TOrviPoint B, float x, float y);
bool OrviPointNearPoint(TOrviPoint P, TOrviPoint Q, float ASize);
bool OrviPointNearXY(TOrviPoint P, float x, float y, float ASize);
bool OrviXYNearPoint(TOrviPoint P, float x, float y, float ASize);

// Lines against shapes; the line is taken as infinite.
bool OrviLineIntersect(const TOrviLine &L1, const TOrviLine &L2, TOrviPoint &P);
void OrviLineProjectPoint(const TOrviLine &L, TOrviPoint P, TOrviPoint &F);
int OrviLineIntersectCircle(const TOrviLine &L, const TOrviCircle &C, TOrviPoint &P1, TOrviPoint &P2);
int OrviLineClipRect(const TOrviLine &L, const TOrviRect &R, TOrviPoint &P1, TOrviPoint &P2);
int OrviLineIntersectDiamond(const TOrviLine &L, const TOrviCircle &C, TOrviPoint &P1, TOrviPoint &P2);

// Homogeneous vectors.
TOrviVector OrviVectorFromPoints(TOrviPoint P1, TOrviPoint P2);
TOrviVector OrviVectorTransform(const TOrviVector &V, const TOrviMatrixData &M);
float OrviVectorLengthSquared(const TOrviVector &V);
float OrviVectorLength(const TOrviVector &V);
float OrviVectorDot(const TOrviVector &A, const TOrviVector &B);
float OrviVectorCross(const TOrviVector &A, const TOrviVector &B);
float OrviVectorCosAngle(const TOrviVector &A, const TOrviVector &B);
// Degrees; positive only when the cross product is negative.
float OrviVectorAngle(const TOrviVector &A, const TOrviVector &B);
TOrviVector OrviVectorCombine(const TOrviVector &A, const TOrviVector &B, float fa, float fb);
TOrviVector OrviVectorReflect(const TOrviVector &V, const TOrviVector &N);

// Matrix records.
TOrviMatrixData OrviMatrixData(float m11, float m12, float m21, float m22, float dx, float dy);
TOrviMatrixData OrviMatrixDataInit(float m11, float m12, float m21, float m22, float dx, float dy);
TOrviMatrixData OrviTranslationMatrix(TOrviPoint P);
TOrviMatrixData OrviRotationMatrix(float ARadians);
TOrviMatrixData OrviMatrixMultiply(const TOrviMatrixData &A, const TOrviMatrixData &B);
TOrviMatrixData OrviMatrixTranslatedBy(const TOrviMatrixData &M, TOrviPoint P);
void OrviMatrixDataScale(TOrviMatrixData &M, float sx, float sy);
float OrviMatrixDeterminant(const TOrviMatrixData &M);
void OrviMatrixAdjoint(TOrviMatrixData &M);
void OrviMatrixScaleBy(TOrviMatrixData &M, float AFactor);
// A singular matrix (|determinant| below the threshold) becomes the identity.
void OrviMatrixInvert(TOrviMatrixData &M);
bool OrviMatrixIsIdentity(const TOrviMatrixData &M);
// Both m12 and m21 non-zero.
bool OrviMatrixIsRotated(const TOrviMatrixData &M);
TOrviPoint OrviMatrixTransformPoint(const TOrviMatrixData &M, TOrviPoint P);
// Without rotation or shear the sides map without reordering; otherwise the
// result is the axis-aligned box of the four corners.
void OrviMatrixTransformRect(const TOrviMatrixData &M, TOrviRect &R);
// Keeps the signs of Width and Height.
void OrviMatrixTransformBounds(const TOrviMatrixData &M, TOrviBounds &B);
// Through the inverse; a singular matrix leaves the value unchanged.
TOrviPoint OrviMatrixInverseTransformPoint(const TOrviMatrixData &M, TOrviPoint P);
void OrviMatrixInverseTransformRect(const TOrviMatrixData &M, TOrviRect &R);
void OrviMatrixInverseTransformBounds(const TOrviMatrixData &M, TOrviBounds &B);

class TOrviMatrix
{
public:
    TOrviMatrix();
    TOrviMatrix(const TOrviMatrix &AMatrix) = default;
    explicit TOrviMatrix(const TOrviMatrixData &AMatrix) : FData(AMatrix) {}
    TOrviMatrix(float m11, float m12, float m21, float m22, float dx, float dy);
    TOrviMatrix &operator=(const TOrviMatrix &) = default;

    const TOrviMatrixData &Data() const { return FData; }

    void GetElements(TOrviMatrixArray6 &m) const;
    void SetElements(float m11, float m12, float m21, float m22, float dx, float dy);
    float GetOffsetX() const { return FData.m31; }
    float GetOffsetY() const { return FData.m32; }
    void Reset();
    // Nothing when AMatrix is null.
    void Multiply(const TOrviMatrix *AMatrix, TOrviMatrixOrder AOrder);
    // Append: Data = Data x A; Prepend: Data = A x Data.
    void Multiply(const TOrviMatrixData &AMatrix, TOrviMatrixOrder AOrder);
    // Nothing when both offsets are 0.
    void Translate(float AOffsetX, float AOffsetY, TOrviMatrixOrder AOrder);
    void Scale(float AScaleX, float AScaleY, TOrviMatrixOrder AOrder);
    void Rotate(float AAngle, TOrviMatrixOrder AOrder);
    void Invert();
    std::unique_ptr<TOrviMatrix> Clone() const;
    void Assign(const TOrviMatrix &ASource) { FData = ASource.FData; }
    void Assign(const TOrviMatrixData &ASource) { FData = ASource; }
    TOrviPoint TransformPoint(TOrviPoint APt) const;
    void TransformPoints(TOrviPoint *APts, int ACount) const;
    void TransformRect(TOrviRect &ARect) const;
    void TransformBounds(TOrviBounds &ABounds) const;
    // Callers rely on Invert's identity fallback, so this never says no.
    bool IsInvertible() const { return true; }
    bool IsIdentity() const;
    bool IsRotated() const;
    bool Equals(const TOrviMatrix &AMatrix) const { return FData == AMatrix.FData; }

private:
    TOrviMatrixData FData;
};
