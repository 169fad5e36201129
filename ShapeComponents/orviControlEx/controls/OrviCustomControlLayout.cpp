// The control's answers to the shape tree's measure and arrange steps, its
// own move and resize operations, and the texts of sizes and distances.

#include "OrviCustomControl.h"

#include <algorithm>

namespace OrviCustomControlLayout {

// The setters below treat this text like an empty one, so a text read from a getter can be written
// back unchanged.
constexpr QStringView AutoText = u"自动";

// Zero stands for "no fraction set", and a fraction above 1 does not count as a share of the
// parent here.
bool InFraction(float AFraction)
{
    return AFraction > 0 && AFraction <= 1;
}

// Turns a child's need into the parent size that satisfies it: a child that needs 50 and takes
// 0.25 of its parent asks for 200. A fraction outside the range leaves the need as it is.
float DivideByFraction(float AValue, float AFraction)
{
    return InFraction(AFraction) ? AValue / AFraction : AValue;
}

// Only the new value is rounded; the running extent is passed through unchanged.
float RoundedMax(float AExtent, float AValue)
{
    return std::max(AExtent, float(OrviRoundSize(AValue)));
}

QString PercentText(float AFraction)
{
    return QString::asprintf("%.2f%%", double(AFraction) * 100);
}

// The side's member of a rectangle of four sides.
float &Side(TOrviRect &ARect, TOrviAlignAnchor ASide)
{
    switch (ASide) {
    case aaLeft: return ARect.Left;
    case aaRight: return ARect.Right;
    case aaTop: return ARect.Top;
    // The bottom side leaves the switch instead of returning inside it, so each path ends in a
    // valid reference.
    case aaBottom: break;
    }
    return ARect.Bottom;
}

TOrviAlignAnchor Opposite(TOrviAlignAnchor ASide)
{
    // The table is indexed by the side's numeric value, so it holds only while the sides are
    // numbered left, right, top, bottom from 0. Reordering them means reordering this table.
    static constexpr TOrviAlignAnchor opposite[] = {aaRight, aaLeft, aaBottom, aaTop};
    return opposite[ASide];
}

bool IsHorizontal(TOrviAlignAnchor ASide)
{
    return ASide == aaLeft || ASide == aaRight;
}

// A local vector in the parent's coordinates.
TOrviPoint ToParentVector(const TOrviMatrix *AMatrix, TOrviPoint AVector)
{
    if (!AMatrix)
        return AVector;
    // Subtracting the transformed origin cancels the matrix's translation and leaves only its
    // rotation and scale. Transforming the vector alone would add the control's offset to each
    // drag.
    const TOrviPoint origin = AMatrix->TransformPoint({0, 0});
    const TOrviPoint end = AMatrix->TransformPoint(AVector);
    return {end.X - origin.X, end.Y - origin.Y};
}

} // namespace OrviCustomControlLayout

using namespace OrviCustomControlLayout;

// ---- own sizes

float TOrviCustomControl::NaturalWidth()
{
    // The children's extent excludes the insets, so they are added once on return.
    float extent = 0;
    AlignChildren(extent, HorzInsets());
    return extent + HorzInsets();
}

// The height depends on the width because flowing children wrap by it, so callers settle the width
// first. The children get both the full width and the width inside the insets.
float TOrviCustomControl::NaturalHeight(float AWidth)
{
    float extent = 0;
    AlignChildrenIn(extent, AWidth, AWidth - HorzInsets(), VertInsets());
    return extent + VertInsets();
}

// The width to arrange with, where W is the parent's full width. A fraction wins over auto size,
// and auto size wins over the current width: with W 300 and a fraction of 0.5 the result is 150
// whatever the children need. Auto size without children falls back to the current width.
float TOrviCustomControl::OwnWidth(float W)
{
    if (FPerSize.Width != 0)
        return float(OrviRoundSize(W * FPerSize.Width));
    if (FHorzAuto && HasChildren())
        return float(OrviRoundSize(NaturalWidth()));
    return float(OrviRoundSize(GetWidth()));
}

// Same order of choice as OwnWidth, but AWidth must already be the final width, since the auto
// height is measured by wrapping the children in it.
float TOrviCustomControl::OwnHeight(float H, float AWidth)
{
    if (FPerSize.Height != 0)
        return float(OrviRoundSize(H * FPerSize.Height));
    if (FVertAuto && HasChildren())
        return float(OrviRoundSize(NaturalHeight(AWidth)));
    return float(OrviRoundSize(GetHeight()));
}

// The width this control asks of its parent, not the one it will get. Here auto size is tested
// before the fraction, the reverse of OwnWidth, because the children's need sets the lower bound.
// With a fraction but no auto size only the insets count: insets of 20 at 0.5 ask for 40. ADefault
// is used when neither applies; callers pass 0 for controls that take their width from the parent.
float TOrviCustomControl::MinimalWidth(float ADefault)
{
    if (FHorzAuto && HasChildren())
        return float(OrviRoundSize(DivideByFraction(NaturalWidth(), FPerSize.Width)));
    if (InFraction(FPerSize.Width))
        return float(OrviRoundSize(HorzInsets() / FPerSize.Width));
    return float(OrviRoundSize(ADefault));
}

float TOrviCustomControl::MinimalHeight(float ADefault, float AWidth)
{
    if (FVertAuto && HasChildren())
        return float(OrviRoundSize(DivideByFraction(NaturalHeight(AWidth), FPerSize.Height)));
    if (InFraction(FPerSize.Height))
        return float(OrviRoundSize(VertInsets() / FPerSize.Height));
    return float(OrviRoundSize(ADefault));
}

// ---- measuring

float TOrviCustomControl::MeasureCustomWidth()
{
    if (FHorzAuto && HasChildren())
        return DivideByFraction(NaturalWidth(), FPerSize.Width);
    // A control held on both sides is stretched by the parent, so its current width must not count
    // as a need; only its insets do. Otherwise the parent could not shrink below the last
    // stretched width.
    const bool both = (FAnchors & OrviAnchor(aaLeft)) && (FAnchors & OrviAnchor(aaRight));
    if (both || InFraction(FPerSize.Width))
        return DivideByFraction(HorzInsets(), FPerSize.Width);
    return GetWidth();
}

float TOrviCustomControl::MeasureCustomHeight(float AWidth)
{
    if (FVertAuto && HasChildren())
        return DivideByFraction(NaturalHeight(AWidth), FPerSize.Height);
    // The align test is needed because MeasureFreeHeight also calls this for centered controls,
    // whose anchors do not stretch them.
    const bool both = FAlign == alsCustom && (FAnchors & OrviAnchor(aaTop)) && (FAnchors & OrviAnchor(aaBottom));
    if (both || InFraction(FPerSize.Height))
        return DivideByFraction(VertInsets(), FPerSize.Height);
    return GetHeight();
}

bool TOrviCustomControl::MeasureFreeWidth(float &AExtent, float AExtra)
{
    if (FAlign != alsCustom)
        return false;
    float width = MeasureCustomWidth();
    // Only fixed distances add to the need; a distance kept as a fraction follows the parent's
    // size. A width of 100 with a fixed left distance of 10 and AExtra 16 asks for 94.
    if ((FAnchors & OrviAnchor(aaLeft)) && FPerPos.Left == 0)
        width += FPosition.Left;
    if ((FAnchors & OrviAnchor(aaRight)) && FPerPos.Right == 0)
        width += FPosition.Right;
    AExtent = RoundedMax(AExtent, width - AExtra);
    return true;
}

// Each step handles its own kinds of alignment, and false tells the caller that this control has
// no part in the step. Step 0 takes the widest of the flowing and filling controls, step 1 adds
// the side controls next to them, and step 2 lets centered controls widen the result. A fill that
// needs 100 and a left control that needs 50 give 150, so running the steps out of order changes
// the sum.
bool TOrviCustomControl::MeasureAlignedWidth(float &AExtent, int AStep)
{
    const float margins = FMargin.Left + FMargin.Right;
    const bool auto_ = FAlign == alsAuto, client = FAlign == alsClient;
    const bool side = FAlign == alsLeft || FAlign == alsRight, band = FAlign == alsTop || FAlign == alsBottom;
    if (AStep == 0 && (auto_ || client))
        AExtent = std::max(AExtent, MinimalWidth(auto_ ? GetWidth() : 0) + margins);
    else if (AStep == 1 && side)
        AExtent += MinimalWidth(GetWidth()) + margins;
    else if (AStep == 1 && band)
        AExtent = std::max(AExtent, MinimalWidth(0) + margins);
    else if (AStep == 2 && FAlign == alsCenter)
        AExtent = std::max(AExtent, MinimalWidth(GetWidth()));
    else
        return false;
    return true;
}

bool TOrviCustomControl::MeasureFreeHeight(float &AExtent, float AWidth, float, float AInsets)
{
    if (FAlign == alsCenter) {
        AExtent = RoundedMax(AExtent, MeasureCustomHeight(GetWidth()));
        return true;
    }
    if (FAlign != alsCustom)
        return false;
    // The control may not have its new width yet, so the width is predicted before the height is
    // measured with it. With AWidth 300 and anchored distances of 20 and 30 the children are
    // wrapped in 250.
    float width = GetWidth();
    if (FPerSize.Width != 0)
        width = AWidth * FPerSize.Width;
    else if ((FAnchors & OrviAnchor(aaLeft)) && (FAnchors & OrviAnchor(aaRight)))
        width = AWidth - FPosition.Left - FPosition.Right;
    else if (FHorzAuto && HasChildren())
        width = NaturalWidth();
    float height = MeasureCustomHeight(width);
    if ((FAnchors & OrviAnchor(aaTop)) && FPerPos.Top == 0)
        height += FPosition.Top;
    if ((FAnchors & OrviAnchor(aaBottom)) && FPerPos.Bottom == 0)
        height += FPosition.Bottom;
    AExtent = RoundedMax(AExtent, height - AInsets);
    return true;
}

// W is the width still free and AAcc the height of the bands stacked so far. A side control
// narrows W for the controls after it and must fit below the bands already counted: with AAcc 30,
// a height of 50 and margins of 10 the extent becomes at least 90. A band adds its own height to
// AAcc.
bool TOrviCustomControl::MeasureSideHeight(float &W, float &AExtent, float, float &AAcc)
{
    TGxShape *parent = ParentShape();
    const float parentWidth = parent ? parent->GetWidth() : 0, parentHeight = parent ? parent->GetHeight() : 0;
    const float vertMargins = FMargin.Top + FMargin.Bottom;
    if (FAlign == alsLeft || FAlign == alsRight) {
        const float width = OwnWidth(parentWidth);
        W -= width + FMargin.Left + FMargin.Right;
        AExtent = std::max(AExtent, AAcc + OwnHeight(parentHeight, width) + vertMargins);
        return true;
    }
    if (FAlign == alsTop || FAlign == alsBottom) {
        AAcc += OwnHeight(parentHeight, W - FMargin.Left - FMargin.Right) + vertMargins;
        AExtent = std::max(AExtent, AAcc);
        return true;
    }
    return false;
}

bool TOrviCustomControl::MeasureFlowHeight(float &FW, float &ALine, float, float W, float &AAcc)
{
    if (FAlign != alsAuto)
        return false;
    TGxShape *parent = ParentShape();
    const float width = OwnWidth(parent ? parent->GetWidth() : 0);
    const float line = OwnHeight(parent ? parent->GetHeight() : 0, width) + FMargin.Top + FMargin.Bottom;
    const float need = width + FMargin.Left + FMargin.Right;
    // FW is the width left on the current line. With W 200, a control that needs 120 leaves 80, so
    // one that needs 90 closes the line, adds its height to AAcc and leaves 110 on the next. The
    // last line's height stays in ALine and is not yet in AAcc. The wrap test must match the one
    // in ArrangeFlow, or the measured height will not fit the arranged rows.
    if (FW >= need) {
        FW -= need;
        ALine = std::max(ALine, line);
    } else {
        AAcc += ALine;
        // A control wider than a whole line makes FW negative, which sends the next one to a new
        // line.
        FW = W - need;
        ALine = line;
    }
    return true;
}

bool TOrviCustomControl::MeasureFillHeight(float &AFill, float W)
{
    if (FAlign != alsClient)
        return false;
    // Without auto size a filling control takes whatever height is left, so only its insets and
    // margins are demanded. The maximum is taken because filling controls share one area.
    const float own = FVertAuto && HasChildren() ? NaturalHeight(W - FMargin.Left - FMargin.Right) : VertInsets();
    AFill = std::max(AFill, own + FMargin.Top + FMargin.Bottom);
    return true;
}

// ---- arranging

void TOrviCustomControl::Place(float ALeft, float ATop, float AWidth, float AHeight)
{
    // Rounding comes before the comparison, so a layout result that differs only by a rounded-off
    // part changes nothing and starts no update.
    const float left = float(OrviRoundPos(ALeft)), top = float(OrviRoundPos(ATop));
    const float width = float(OrviRoundSize(AWidth)), height = float(OrviRoundSize(AHeight));
    const TOrviPoint base = GetBasePoint();
    if (left == base.X && top == base.Y && width == GetWidth() && height == GetHeight())
        return;
    BeginUpdate();
    RealignPos(left, top);
    RealignSize(width, height);
    EndUpdate();
}

bool TOrviCustomControl::ArrangeFree(float W, float H, float CW, float CH)
{
    if (FAlign != alsCustom)
        return false;
    // A nonzero fraction overrides the stored distance and is taken from the parent's full size,
    // the same base RecomputeDistancesAt divides by.
    const auto distance = [this](TOrviAlignAnchor ASide, float ASize) {
        const float fraction = Side(FPerPos, ASide);
        return fraction != 0 ? ASize * fraction : Side(FPosition, ASide);
    };
    // One axis: the near and far sides, the parent's size and content size, the own size.
    const auto axis = [&](TOrviAlignAnchor ANear, TOrviAlignAnchor AFar, float ASize, float AContent,
                          float AOwn) -> std::pair<float, float> {
        const bool nearSide = FAnchors & OrviAnchor(ANear), farSide = FAnchors & OrviAnchor(AFar);
        // With both sides held, the own size is ignored and the control fills what the distances
        // leave. For a parent and content size of 400, a near distance of 10 and a far fraction of
        // 0.25, it starts at 10 and is 290 long.
        if (nearSide && farSide) {
            const float start = distance(ANear, ASize);
            return {start, AContent - start - distance(AFar, ASize)};
        }
        if (nearSide)
            return {distance(ANear, ASize), AOwn};
        // Held only at the far side, the control keeps its size and follows that edge: content
        // 300, size 100 and distance 20 place it at 180.
        if (farSide)
            return {AContent - AOwn - distance(AFar, ASize), AOwn};
        // With neither side held, the start keeps its share of the parent: a share of 0.2 gives 60
        // in a parent of 300 and 90 in one of 450. RecomputeDistancesAt maintains this share for
        // such an axis.
        return {ASize * Side(FPerPos, ANear), AOwn};
    };
    const float ownWidth =
        FPerSize.Width != 0 ? W * FPerSize.Width : (FHorzAuto && HasChildren() ? NaturalWidth() : GetWidth());
    // The horizontal axis is solved first because the auto height must wrap the children in the
    // final width, which stretching may have changed.
    const auto [left, width] = axis(aaLeft, aaRight, W, CW, ownWidth);
    const float ownHeight =
        FPerSize.Height != 0 ? H * FPerSize.Height : (FVertAuto && HasChildren() ? NaturalHeight(width) : GetHeight());
    const auto [top, height] = axis(aaTop, aaBottom, H, CH, ownHeight);
    Place(left, top, width, height);
    return true;
}

// The area is passed by value, so a centered control takes no room from the others. One larger
// than the area gets a negative offset and overhangs it equally on both sides.
bool TOrviCustomControl::ArrangeCentered(float W, float H, float X, float Y, float RW, float RH)
{
    if (FAlign != alsCenter)
        return false;
    const float width = OwnWidth(W), height = OwnHeight(H, width);
    Place((RW - width) / 2 + X, (RH - height) / 2 + Y, width, height);
    return true;
}

// Cuts a strip for this control off the free rectangle, which is passed by reference. The order of
// the children therefore decides the result: a top band arranged before a left control spans the
// full width, one arranged after it only what remains.
bool TOrviCustomControl::ArrangeSide(float &X, float &Y, float &RW, float &RH, float W, float H)
{
    const float horz = FMargin.Left + FMargin.Right, vert = FMargin.Top + FMargin.Bottom;
    if (FAlign == alsLeft || FAlign == alsRight) {
        const float width = OwnWidth(W);
        if (FAlign == alsLeft) {
            Place(X + FMargin.Left, Y + FMargin.Top, width, RH - vert);
            // The start moves by as much as the width shrinks, so the right edge of the free area
            // stays put: from X 0 and RW 300, a width of 50 with margins of 10 leaves X 60 and RW
            // 240.
            X += width + horz;
            RW -= width + horz;
        } else {
            RW -= width + horz;
            Place(X + RW, Y + FMargin.Top, width, RH - vert);
        }
        return true;
    }
    if (FAlign == alsTop || FAlign == alsBottom) {
        // A band's width comes from the free area, not from its own settings, and its auto height
        // is measured with that width.
        const float width = RW - horz, height = OwnHeight(H, width);
        if (FAlign == alsTop) {
            Place(X + FMargin.Left, Y + FMargin.Top, width, height);
            Y += height + vert;
            RH -= height + vert;
        } else {
            RH -= height + vert;
            Place(X + FMargin.Left, Y + RH, width, height);
        }
        return true;
    }
    return false;
}

bool TOrviCustomControl::ArrangeFlow(float &FX, float &Y, float W, float H, float &FW, float &ALine, float ARowX,
                                     float ARowWidth)
{
    if (FAlign != alsAuto)
        return false;
    const float width = OwnWidth(W), height = OwnHeight(H, width);
    const float need = width + FMargin.Left + FMargin.Right, line = height + FMargin.Top + FMargin.Bottom;
    float left = 0;
    // FX is where the next control of the row starts, and it advances as FW shrinks. When the
    // control does not fit, Y drops by the tallest line of the finished row, and both restart from
    // ARowX and ARowWidth.
    if (FW >= need) {
        left = FX + FMargin.Left;
        FX += need;
        FW -= need;
        ALine = std::max(ALine, line);
    } else {
        Y += ALine;
        left = ARowX + FMargin.Left;
        FX = ARowX + need;
        FW = ARowWidth - need;
        ALine = line;
    }
    Place(left, Y + FMargin.Top, width, height);
    return true;
}

// Takes the whole area it is given and reports nothing back, so it relies on the side controls
// having been cut off first.
bool TOrviCustomControl::ArrangeFill(float X, float Y, float RW, float RH)
{
    if (FAlign != alsClient)
        return false;
    Place(X + FMargin.Left, Y + FMargin.Top, RW - FMargin.Left - FMargin.Right, RH - FMargin.Top - FMargin.Bottom);
    return true;
}

TOrviBounds TOrviCustomControl::GetContainerRect()
{
    return {0, 0, GetWidth(), GetHeight()};
}

TOrviBounds TOrviCustomControl::GetContentRect()
{
    return {FPadding.Left + FFrame.Left, FPadding.Top + FFrame.Top, GetContentWidth() - HorzInsets(),
            GetContentHeight() - VertInsets()};
}

void TOrviCustomControl::GetBoundsWithChildren(bool AChildrenOnly, TOrviBounds &ABounds)
{
    const TOrviBounds own{-FMargin.Left, -FMargin.Top, GetWidth() + FMargin.Left + FMargin.Right,
                          GetHeight() + FMargin.Top + FMargin.Bottom};
    // When either scroll test holds, the children are not visited, so those lying outside do not
    // enlarge the result. This applies even when AChildrenOnly is set.
    if (HasHorzScroll() || HasVertScroll()) {
        ABounds = own;
        return;
    }
    ABounds = AChildrenOnly ? TOrviBounds{} : own;
    for (TGxShape *child : VisibleChildren()) {
        TOrviBounds bounds;
        child->GetBoundsWithChildren(false, bounds);
        ABounds = OrviBoundsUnion(ABounds, child->LocalToParent(bounds));
    }
}

void TOrviCustomControl::AdjustDirtyBounds(TOrviBounds &ABounds)
{
    // The start moves back by the near shadow, so the size must grow by both: X 10 and width 100
    // with shadows of 4 and 6 become 6 and 110. Growing by the far shadow alone would cut off the
    // far edge.
    ABounds.X -= FShadow.Left;
    ABounds.Y -= FShadow.Top;
    ABounds.Width += FShadow.Left + FShadow.Right;
    ABounds.Height += FShadow.Top + FShadow.Bottom;
}

// ---- distances

void TOrviCustomControl::RecomputeDistances()
{
    RecomputeDistancesAt(GetBasePoint());
}

// The base point is a parameter so that RealignPos can store the distances of a position before
// the control is moved there. Without a parent the stored values are left alone.
void TOrviCustomControl::RecomputeDistancesAt(TOrviPoint ABase)
{
    TGxShape *parent = ParentShape();
    if (!parent)
        return;
    // Distances are measured to the transformed control's bounding box, so those of a rotated
    // control refer to its outermost points.
    TOrviBounds box = GetContainerRect();
    if (Matrix())
        Matrix()->TransformBounds(box);
    OrviBoundsOffsetBy(box, ABase);
    // The far distances are what remains of the parent's content: a box at 20 with width 100 in a
    // content width of 300 has a right distance of 180.
    FPosition = {box.X, box.Y, parent->GetContentWidth() - (box.X + box.Width),
                 parent->GetContentHeight() - (box.Y + box.Height)};
    const auto fractions = [this](TOrviAlignAnchor ANear, TOrviAlignAnchor AFar, float ASize) {
        float &nearFraction = Side(FPerPos, ANear), &farFraction = Side(FPerPos, AFar);
        // A parent of zero size gives no usable share, and dividing by it would store infinite or
        // undefined fractions.
        if (ASize == 0) {
            nearFraction = farFraction = 0;
        } else if (FAnchors & (OrviAnchor(ANear) | OrviAnchor(AFar))) {
            // On an anchored axis a fraction is refreshed only if it was in use. Zero marks a
            // fixed distance, so filling it in here would turn that distance into a percentage.
            if (nearFraction != 0)
                nearFraction = Side(FPosition, ANear) / ASize;
            if (farFraction != 0)
                farFraction = Side(FPosition, AFar) / ASize;
        } else {
            nearFraction = Side(FPosition, ANear) / ASize;
            farFraction = 0;
        }
    };
    fractions(aaLeft, aaRight, parent->GetWidth());
    fractions(aaTop, aaBottom, parent->GetHeight());
}

void TOrviCustomControl::AfterMove()
{
    // While loading or realigning, the stored distances are input to the layout. Recomputing them
    // from an intermediate position would overwrite what ArrangeFree is about to read.
    if (FAlign == alsCustom && !Loading() && !Realigning())
        RecomputeDistances();
}

void TOrviCustomControl::AfterResize()
{
    if (FAlign == alsCustom && !Loading() && !Realigning())
        RecomputeDistances();
}

// ---- moving and sizing

void TOrviCustomControl::RealignPos(float X, float Y)
{
    TOrviPoint target{X, Y};
    if (Matrix()) {
        TOrviBounds box = GetContainerRect();
        Matrix()->TransformBounds(box);
        // X and Y name the corner of the transformed bounding box, while the base class wants the
        // base point. If the box starts at -30, a request for 100 becomes a base point of 130.
        target = {X - box.X, Y - box.Y};
    }
    if (FAlign != alsCustom || Loading() || Realigning()) {
        TGxShape::RealignPos(target.X, target.Y);
        return;
    }
    // The distances go in before the move, so a layout that reads them during the call finds the
    // new position rather than pulling the control back. The later pass reads the base point
    // actually reached.
    RecomputeDistancesAt(target);
    const TOrviPoint before = GetBasePoint();
    TGxShape::RealignPos(target.X, target.Y);
    if (GetBasePoint() != before)
        RecomputeDistances();
}

void TOrviCustomControl::RealignOffset(float Dx, float Dy)
{
    TOrviBounds box = GetContainerRect();
    if (Matrix())
        Matrix()->TransformBounds(box);
    const TOrviPoint base = GetBasePoint();
    // RealignPos expects the box corner, so the box's offset is added here and taken off again
    // there. Passing the bare base point would make a transformed control jump.
    RealignPos(base.X + box.X + Dx, base.Y + box.Y + Dy);
}

void TOrviCustomControl::RealignSize(float W, float H)
{
    IGraphicContext *context = GetGraphicContext();
    if (FAlign != alsCustom || Loading() || Realigning() || !context) {
        TGxShape::RealignSize(W, H);
        return;
    }
    context->BeginRealign();
    TGxShape::RealignSize(W, H);
    context->EndRealign();
    // Runs after the bracket has closed, so the distances describe the finished size.
    RecomputeDistances();
}

void TOrviCustomControl::RealignGain(float Dw, float Dh)
{
    RealignSize(GetWidth() + Dw, GetHeight() + Dh);
}

void TOrviCustomControl::MoveTo(float X, float Y)
{
    if (!CanMove())
        return;
    BeginUpdate();
    TranslateTo(X, Y);
    EndUpdate();
}

void TOrviCustomControl::SetSize(float W, float H)
{
    const bool resizeWidth = CanResizeWidth(), resizeHeight = CanResizeHeight();
    if (!resizeWidth && !resizeHeight)
        return;
    // A negative value means "keep this side", as does a side that may not be resized. Values from
    // 0 to below 2 are raised to 2.
    const auto size = [](bool AResize, float AValue, float ACurrent) {
        if (!AResize || AValue < 0)
            return ACurrent;
        return AValue < 2 ? 2.0f : AValue;
    };
    W = size(resizeWidth, W, GetWidth());
    H = size(resizeHeight, H, GetHeight());
    // The smaller ratio is applied to both sides, so the result stays within the requested box:
    // 100 by 50 asked to become 300 by 100 has ratios 3 and 2 and ends as 200 by 100. Zero sizes
    // are excluded because they would be divisors.
    if (KeepAspectRatio() && GetWidth() != 0 && GetHeight() != 0) {
        const float rw = W / GetWidth(), rh = H / GetHeight();
        if (rw >= rh)
            W = GetWidth() * rh;
        else
            H = GetHeight() * rw;
    }
    if (W != GetWidth() || H != GetHeight())
        TGxShape::SetSize(W, H);
}

// The width is locked where the layout or the children decide it. Left and right controls keep a
// free width, as only their height is imposed.
bool TOrviCustomControl::CanResizeWidth()
{
    return FAlign != alsClient && FAlign != alsTop && FAlign != alsBottom && !(FHorzAuto && HasChildren());
}

bool TOrviCustomControl::CanResizeHeight()
{
    return FAlign != alsClient && FAlign != alsLeft && FAlign != alsRight && !(FVertAuto && HasChildren());
}

void TOrviCustomControl::DragAnchor(TContainerBoxAnchorIndex AAnchor, float DX, float DY)
{
    // The handles are numbered row by row in a 3 by 3 grid: index 5 gives column 2 and row 1, the
    // middle of the right edge.
    const int column = AAnchor % 3, row = AAnchor / 3;
    if (AAnchor == cbaCenterCenter) {
        // The drag arrives in the control's own coordinates, but the position is the parent's, so
        // a rotated control needs the conversion to follow the pointer.
        const TOrviPoint delta = ToParentVector(Matrix(), {DX, DY});
        if (CanMove() && (delta.X != 0 || delta.Y != 0))
            RealignOffset(delta.X, delta.Y);
        return;
    }
    if (!CanResizeWidth() && !CanResizeHeight())
        return;
    if (FAlign == alsCustom) {
        ResizeCustomByHandle(column, row, {DX, DY});
        return;
    }
    // Outside custom alignment a handle changes only the size, since the layout decides the
    // position. Dragging the left handle by -10 widens the control by 10.
    const float width = GetWidth() + (column == 0 ? -DX : column == 2 ? DX : 0);
    const float height = GetHeight() + (row == 0 ? -DY : row == 2 ? DY : 0);
    RealignSize(width > 0 ? width : 2, height > 0 ? height : 2);
}

// The top row and the left column move the control with the edge they drag;
// an edge dragged past the opposite one stops 2 before it.
void TOrviCustomControl::ResizeCustomByHandle(int ACol, int ARow, TOrviPoint ADelta)
{
    const auto axis = [](int AIndex, float ASize, float ADelta, float &AMove) {
        if (AIndex == 1)
            return ASize;
        const float size = AIndex == 0 ? ASize - ADelta : ASize + ADelta;
        if (size > 0) {
            AMove = AIndex == 0 ? ADelta : 0;
            return size;
        }
        // The move is limited so that the opposite edge stays in place: dragging the left edge of
        // a 100 wide control by 120 moves it by 98 and leaves a width of 2, with the right edge
        // still at 100.
        AMove = AIndex == 0 ? ASize - 2 : 0;
        return 2.0f;
    };
    TOrviPoint move;
    const float width = axis(ACol, GetWidth(), ADelta.X, move.X);
    const float height = axis(ARow, GetHeight(), ADelta.Y, move.Y);
    IGraphicContext *context = GetGraphicContext();
    BeginUpdate();
    // Size and position change inside one bracket. RealignSize may open another within it, so the
    // calls nest and each begin needs its matching end.
    if (context)
        context->BeginRealign();
    RealignSize(width, height);
    if (move.X != 0 || move.Y != 0) {
        const TOrviPoint delta = ToParentVector(Matrix(), move);
        RealignOffset(delta.X, delta.Y);
    }
    if (context)
        context->EndRealign();
    EndUpdate();
    RecomputeDistances();
}

// ---- settings that change the layout

void TOrviCustomControl::ParentRealign()
{
    if (const TShapeRef parent = GetParent())
        parent->Realign();
    else if (GetGraphicContext())
        GetGraphicContext()->ShapeResized(this);
}

void TOrviCustomControl::SetAnchors(TOrviAnchors AValue)
{
    if (AValue == FAnchors)
        return;
    FAnchors = AValue;
    // The control does not move; its distances are re-read under the new anchors. Clearing an
    // axis's last anchor turns its near distance into a share of the parent.
    if (FAlign == alsCustom && GetParent())
        RecomputeDistances();
}

void TOrviCustomControl::SetAlign(TOrviAlignStyle AValue)
{
    if (AValue == FAlign)
        return;
    FAlign = AValue;
    if (Loading())
        return;
    if (Controller())
        Controller()->Invalidate();
    // A laid-out control needs the parent to place it. A control that becomes custom stays where
    // it is and takes its distances from there.
    if (FAlign != alsCustom)
        ParentRealign();
    else
        RecomputeDistances();
}

void TOrviCustomControl::SetAutoSize(bool AHorz, bool AVert)
{
    // Only switching auto size on calls for a new layout; switching it off keeps the size reached
    // so far. Without children there is nothing to measure.
    const bool switchedOn = (AHorz && !FHorzAuto) || (AVert && !FVertAuto);
    if (AHorz == FHorzAuto && AVert == FVertAuto)
        return;
    FHorzAuto = AHorz;
    FVertAuto = AVert;
    if (!switchedOn || !HasChildren())
        return;
    if (Controller())
        Controller()->Invalidate();
    if (const TShapeRef parent = GetParent())
        parent->Realign();
}

void TOrviCustomControl::SetFrameRect(const TOrviRect &AValue)
{
    FFrame = AValue;
    Realign();
}

void TOrviCustomControl::SetMargin(const TOrviRect &AValue)
{
    if (AValue == FMargin)
        return;
    FMargin = AValue;
    Realign();
}

void TOrviCustomControl::SetPadding(const TOrviRect &AValue)
{
    if (AValue == FPadding)
        return;
    FPadding = AValue;
    Realign();
}

// ---- texts of sizes and distances

QString TOrviCustomControl::CtlWidth()
{
    // Width imposed by alignment, children or two anchors is reported as automatic before the
    // fraction is looked at, so a stored percentage stays hidden in those cases.
    const bool both = FAlign == alsCustom && (FAnchors & OrviAnchor(aaLeft)) && (FAnchors & OrviAnchor(aaRight));
    if (FAlign == alsClient || FAlign == alsTop || FAlign == alsBottom || (FHorzAuto && HasChildren()) || both)
        return AutoText.toString();
    return FPerSize.Width != 0 ? PercentText(FPerSize.Width) : QString::number(OrviRoundPos(GetWidth()));
}

QString TOrviCustomControl::CtlHeight()
{
    const bool both = FAlign == alsCustom && (FAnchors & OrviAnchor(aaTop)) && (FAnchors & OrviAnchor(aaBottom));
    if (FAlign == alsClient || FAlign == alsLeft || FAlign == alsRight || (FVertAuto && HasChildren()) || both)
        return AutoText.toString();
    return FPerSize.Height != 0 ? PercentText(FPerSize.Height) : QString::number(OrviRoundPos(GetHeight()));
}

void TOrviCustomControl::SetCtlWidth(const QString &AValue)
{
    SetSizeText(true, AValue);
}

void TOrviCustomControl::SetCtlHeight(const QString &AValue)
{
    SetSizeText(false, AValue);
}

void TOrviCustomControl::SetSizeText(bool AHorz, const QString &AValue)
{
    if (AValue.isEmpty() || AValue == AutoText) {
        // Turns on auto size for the edited axis and passes the other axis's setting through
        // unchanged.
        SetAutoSize(AHorz || FHorzAuto, !AHorz || FVertAuto);
        return;
    }
    (AHorz ? FHorzAuto : FVertAuto) = false;
    float &fraction = AHorz ? FPerSize.Width : FPerSize.Height;
    const float size = AHorz ? GetWidth() : GetHeight();
    bool ok = false;
    float target = 0;
    if (AValue.endsWith(u'%')) {
        const double number = QStringView(AValue).chopped(1).toDouble(&ok);
        const float newFraction = ok ? float(number / 100) : -1;
        // Unreadable text became -1 above and is refused here; the negated comparison also refuses
        // a value that is not a number.
        if (!(newFraction >= 0) || newFraction == fraction)
            return;
        fraction = newFraction;
        TGxShape *parent = ParentShape();
        if (!parent) {
            ParentRealign();
            return;
        }
        // With a parent width of 400, "25%" gives a target of 100, so a control 160 wide gets a
        // gain of -60.
        target = (AHorz ? parent->GetWidth() : parent->GetHeight()) * fraction;
    } else {
        const double number = AValue.toDouble(&ok);
        // Unreadable text falls back to the current size, which the next test treats as no change.
        target = ok ? float(number) : size;
        if (!(target >= 0) || target == size)
            return;
        fraction = 0;
    }
    RealignGain(AHorz ? target - size : 0, AHorz ? 0 : target - size);
}

QString TOrviCustomControl::DistanceText(TOrviAlignAnchor ASide)
{
    if (FAlign != alsCustom || !(FAnchors & OrviAnchor(ASide)))
        return AutoText.toString();
    const float fraction = Side(FPerPos, ASide);
    return fraction != 0 ? PercentText(fraction) : QString::number(OrviRoundPos(Side(FPosition, ASide)));
}

void TOrviCustomControl::SetDistanceText(TOrviAlignAnchor ASide, const QString &AValue)
{
    if (FAlign != alsCustom)
        return;
    if (AValue.isEmpty() || AValue == AutoText) {
        SetAnchors(FAnchors & ~OrviAnchor(ASide));
        return;
    }
    bool ok = false;
    if (!AValue.endsWith(u'%')) {
        const double number = AValue.toDouble(&ok);
        // Unreadable text keeps the current distance, so the call only anchors the side.
        SetDistanceNumber(ASide, ok ? float(number) : Side(FPosition, ASide));
        return;
    }
    const double number = QStringView(AValue).chopped(1).toDouble(&ok);
    // The 2 lies above the largest fraction SetDistanceFraction accepts, so unreadable text is
    // refused there.
    SetDistanceFraction(ASide, ok ? float(number / 100) : 2);
}

void TOrviCustomControl::SetDistanceNumber(TOrviAlignAnchor ASide, float AValue)
{
    // The anchor comes first because SetAnchors may recompute the distances, and the comparison
    // below needs the current one.
    SetAnchors(FAnchors | OrviAnchor(ASide));
    const float distance = Side(FPosition, ASide);
    if (AValue == distance)
        return;
    // Clearing the fraction before the shift makes the distance fixed. A nonzero one would be
    // refreshed by RecomputeDistances and the side would stay a percentage.
    Side(FPerPos, ASide) = 0;
    ShiftSide(ASide, AValue - distance);
}

// A fraction that would leave no room with the opposite side's is refused.
void TOrviCustomControl::SetDistanceFraction(TOrviAlignAnchor ASide, float AFraction)
{
    const TOrviAlignAnchor opposite = Opposite(ASide);
    if (!(AFraction <= 1) || AFraction == Side(FPerPos, ASide))
        return;
    if (FAnchors & OrviAnchor(opposite)) {
        const float other = Side(FPerPos, opposite);
        // Against another fraction the sum may not exceed 1, so 0.6 and 0.5 are refused. Against a
        // fixed distance the fraction must stay below 1, unless that distance is 0.
        const bool fits = other != 0 ? AFraction + other <= 1 : Side(FPosition, opposite) == 0 || AFraction < 1;
        if (!fits)
            return;
    }
    Side(FPerPos, ASide) = AFraction;
    // The bit is set directly because SetAnchors would recompute the distances and replace the new
    // fraction with the old position's share.
    FAnchors |= OrviAnchor(ASide);
    TGxShape *parent = ParentShape();
    if (!parent) {
        ParentRealign();
        return;
    }
    const float size = IsHorizontal(ASide) ? parent->GetWidth() : parent->GetHeight();
    // In a parent of 400, a fraction of 0.25 means a distance of 100; from a current 60 the side
    // shifts by 40.
    ShiftSide(ASide, size * AFraction - Side(FPosition, ASide));
}

// The side's distance grows by ADelta: the control grows or shrinks from
// that edge when the opposite side is anchored, else it moves.
void TOrviCustomControl::ShiftSide(TOrviAlignAnchor ASide, float ADelta)
{
    const bool horizontal = IsHorizontal(ASide);
    const bool nearSide = ASide == aaLeft || ASide == aaTop;
    // A growing far distance pushes the control back toward the near side, hence the reversed
    // sign.
    const float move = nearSide ? ADelta : -ADelta;
    const TOrviPoint offset = horizontal ? TOrviPoint{move, 0} : TOrviPoint{0, move};
    if (FAnchors & OrviAnchor(Opposite(ASide))) {
        BeginUpdate();
        // The size absorbs the change so that the opposite distance holds. Raising the left
        // distance by 20 takes 20 off the width and then moves the control right by 20, leaving
        // its right edge in place; for a far side the resize alone is enough.
        RealignGain(horizontal ? -ADelta : 0, horizontal ? 0 : -ADelta);
        if (nearSide)
            RealignOffset(offset.X, offset.Y);
        EndUpdate();
    } else if (CanMove()) {
        RealignOffset(offset.X, offset.Y);
    }
}
