// The second half of TGxShape: measuring and arranging children, scrolling
// and geometry edits.

#include "GxShape.h"

#include "ShapeManager.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <typeinfo>

namespace GxShapeLayoutImpl {

// Runs one pass: the remaining children from the last to the first; a child
// whose hook answers "handled" leaves the list. True when the list is empty.
template <class F>
bool RunPass(std::vector<TGxShape *> &AList, F AHook)
{
    // Counting down keeps the indices still to come valid: erasing entry 2 of three leaves entries
    // 0 and 1 where they were.
    for (std::size_t i = AList.size(); i-- > 0;)
        if (AHook(AList[i]))
            AList.erase(AList.begin() + std::ptrdiff_t(i));
    return AList.empty();
}

// The extent that covers a child's bounds with children, in its parent's
// coordinates, about the parent's centred origin.
void Cover(TGxShape *AChild, float &AWidthExtent, float &AHeightExtent)
{
    TOrviBounds own;
    AChild->GetBoundsWithChildren(false, own);
    const TOrviRect r = OrviBoundsToRect(AChild->LocalToParent(own));
    // The origin lies in the middle of the parent, so the box must reach equally far on both
    // sides: a child from -30 to 50 needs 2 * 50 = 100, not 80. The maximum with the incoming
    // value means an extent can grow but not shrink.
    AWidthExtent = std::max(AWidthExtent, 2 * std::max(std::fabs(r.Left), std::fabs(r.Right)));
    AHeightExtent = std::max(AHeightExtent, 2 * std::max(std::fabs(r.Top), std::fabs(r.Bottom)));
}

float CoverWidth(TGxShape *AChild, float AExtent)
{
    float height = 0;
    Cover(AChild, AExtent, height);
    return AExtent;
}

float CoverHeight(TGxShape *AChild, float AExtent)
{
    float width = 0;
    Cover(AChild, width, AExtent);
    return AExtent;
}

// Consumes the list in up to four passes that share one extent. Phase 2 runs last, so its hooks
// see the extent that the earlier phases and the free children built up.
float MeasureContentWidth(std::vector<TGxShape *> &AList, float AExtra)
{
    float extent = 0;
    if (RunPass(AList, [&](TGxShape *c) { return c->MeasureAlignedWidth(extent, 0); }) ||
        RunPass(AList, [&](TGxShape *c) { return c->MeasureAlignedWidth(extent, 1); }) ||
        RunPass(AList, [&](TGxShape *c) { return c->MeasureFreeWidth(extent, AExtra); }))
        return extent;
    RunPass(AList, [&](TGxShape *c) { return c->MeasureAlignedWidth(extent, 2); });
    return extent;
}

// Consumes the list in up to four passes whose hooks pass running values to each other by
// reference: w starts as the inner width, acc collects height already used, and line holds the
// height of the flow row still open. The order matters, because each pass starts from what the one
// before it left.
float MeasureContentHeight(std::vector<TGxShape *> &AList, float A1, float A2, float A3)
{
    float extent = 0;
    if (RunPass(AList, [&](TGxShape *c) { return c->MeasureFreeHeight(extent, A1, A2, A3); }))
        return extent;
    float w = A2, acc = 0;
    if (RunPass(AList, [&](TGxShape *c) { return c->MeasureSideHeight(w, extent, A1, acc); }))
        return extent;
    // The flow hooks work on a copy of the width, so w keeps the full row width for them and for
    // the fill pass.
    float fw = w, line = 0;
    const bool done = RunPass(AList, [&](TGxShape *c) { return c->MeasureFlowHeight(fw, line, A1, w, acc); });
    // The last row is still open when the flow pass ends, so its height is added here, even if
    // children remain for the fill pass.
    acc += line;
    extent = std::max(extent, acc);
    if (done)
        return extent;
    float fill = 0;
    RunPass(AList, [&](TGxShape *c) { return c->MeasureFillHeight(fill, w); });
    // Fill children stand below the used height: with extent 60, acc 40 and fill 30 the result is
    // max(60, 70) = 70.
    return std::max(extent, acc + fill);
}

} // namespace GxShapeLayoutImpl

using GxShapeLayoutImpl::RunPass;

bool TGxShape::MeasureFreeWidth(float &AExtent, float)
{
    AExtent = GxShapeLayoutImpl::CoverWidth(this, AExtent);
    return true;
}

// The base hooks accept the child at once, so a shape that overrides none of them is measured in
// the first pass offered to it; for the width that is phase 0, before the free pass.
bool TGxShape::MeasureAlignedWidth(float &AExtent, int)
{
    AExtent = GxShapeLayoutImpl::CoverWidth(this, AExtent);
    return true;
}

bool TGxShape::MeasureFreeHeight(float &AExtent, float, float, float)
{
    AExtent = GxShapeLayoutImpl::CoverHeight(this, AExtent);
    return true;
}

bool TGxShape::MeasureSideHeight(float &, float &AExtent, float, float &)
{
    AExtent = GxShapeLayoutImpl::CoverHeight(this, AExtent);
    return true;
}

// The covered height goes into the open row instead of the extent; MeasureContentHeight adds the
// row to acc afterwards.
bool TGxShape::MeasureFlowHeight(float &, float &ALine, float, float, float &)
{
    ALine = GxShapeLayoutImpl::CoverHeight(this, ALine);
    return true;
}

bool TGxShape::MeasureFillHeight(float &AFill, float)
{
    AFill = GxShapeLayoutImpl::CoverHeight(this, AFill);
    return true;
}

float TGxShape::AlignChildren(float &AExtent, float AExtra)
{
    std::vector<TGxShape *> list = VisibleChildren();
    AExtent = list.empty() ? 0 : GxShapeLayoutImpl::MeasureContentWidth(list, AExtra);
    return AExtent;
}

float TGxShape::AlignChildrenIn(float &AExtent, float A1, float A2, float A3)
{
    std::vector<TGxShape *> list = VisibleChildren();
    AExtent = list.empty() ? 0 : GxShapeLayoutImpl::MeasureContentHeight(list, A1, A2, A3);
    return AExtent;
}

// Measures the width first, because the height passes need the final width. W and H are lower
// bounds: content of 80 with insets of 10 and W = 50 gives 90, and the height is then measured for
// an inner width of 80. Measuring empties the list it is given, so AKeepList tells whether AList
// survives the call.
TOrviSize TGxShape::MeasureContent(std::vector<TGxShape *> &AList, bool AKeepList, float W, float H)
{
    const TOrviSize insets = ContentInsets();
    std::vector<TGxShape *> copy = AList;
    const float cw = std::max(GxShapeLayoutImpl::MeasureContentWidth(copy, insets.Width) + insets.Width, W);
    std::vector<TGxShape *> heightList = AList;
    std::vector<TGxShape *> &list = AKeepList ? heightList : AList;
    const float ch =
        std::max(GxShapeLayoutImpl::MeasureContentHeight(list, cw, cw - insets.Width, insets.Height) + insets.Height, H);
    return {cw, ch};
}

// Places the children in up to five passes and consumes the list. The hooks receive the free
// rectangle r by reference, so the space one child takes is gone for the children and passes after
// it.
void TGxShape::ArrangeChildren(std::vector<TGxShape *> &AList)
{
    const float w = FWidth, h = FHeight, cw = FContentWidth, ch = FContentHeight;
    if (RunPass(AList, [&](TGxShape *c) { return c->ArrangeFree(w, h, cw, ch); }))
        return;
    TOrviBounds r = GetContentRect();
    if (RunPass(AList, [&](TGxShape *c) { return c->ArrangeCentered(w, h, r.X, r.Y, r.Width, r.Height); }))
        return;
    if (RunPass(AList, [&](TGxShape *c) { return c->ArrangeSide(r.X, r.Y, r.Width, r.Height, w, h); }))
        return;
    float fx = r.X, fw = r.Width, line = 0;
    const float startY = r.Y;
    const bool done = RunPass(
        AList, [&](TGxShape *c) { return c->ArrangeFlow(fx, r.Y, w, h, fw, line, r.X, r.Width); });
    // The open flow row is closed by moving the top below it. The height then loses the whole
    // distance moved: if the hooks took Y from -50 to -30 and the row is 10 high, Y becomes -20
    // and the height drops by 30.
    r.Y += line;
    r.Height -= r.Y - startY;
    if (!done)
        RunPass(AList, [&](TGxShape *c) { return c->ArrangeFill(r.X, r.Y, r.Width, r.Height); });
}

// Takes the list by value because it is reversed and then emptied. RunPass starts at the back, so
// the reversal lets the first child of the caller's order be placed first.
void TGxShape::ArrangeList(std::vector<TGxShape *> AList)
{
    std::reverse(AList.begin(), AList.end());
    if (FGraphicContext)
        FGraphicContext->BeginRealign();
    ArrangeChildren(AList);
    if (FGraphicContext)
        FGraphicContext->EndRealign();
}

void TGxShape::Realign()
{
    if (GetCount() == 0 || Realigning())
        return;
    std::vector<TGxShape *> list = VisibleChildren();
    // An automatic axis passes 0, so the content alone decides its size; a fixed axis passes its
    // present size, below which the content size cannot fall.
    if (!list.empty())
        RealignList(list, IsAutoWidth() ? 0 : FWidth, IsAutoHeight() ? 0 : FHeight);
}

void TGxShape::RealignList(std::vector<TGxShape *> &AList, float W, float H)
{
    SortByZ(AList, true);
    TOrviSize m = MeasureContent(AList, true, W, H);
    // With the content size unchanged this shape keeps its size too, so placing the children is
    // enough and the parent is not disturbed.
    if (m.Width == FContentWidth && m.Height == FContentHeight) {
        ArrangeList(AList);
        return;
    }
    BeginUpdate();
    SetContentSize(m.Width, m.Height);
    if (IsAutoWidth() || IsAutoHeight()) {
        // A fixed axis keeps its present size; an automatic one takes the measured size.
        if (!IsAutoWidth())
            m.Width = FWidth;
        if (!IsAutoHeight())
            m.Height = FHeight;
        SetSizeFields(m.Width, m.Height);
        if (const TShapeRef parent = GetParent()) {
            parent->Realign();
            // The parent's layout may have given this shape another size in the meantime. The
            // children are placed here only if the size set above still holds.
            if (FWidth == m.Width && FHeight == m.Height)
                ArrangeList(AList);
        } else if (FGraphicContext) {
            FGraphicContext->ShapeResized(this);
        }
    } else {
        ArrangeList(AList);
    }
    ClampViewOffset();
    EndUpdate();
}

// Gives the shape a size and lays out its content for it. While the scene is loading or
// realigning, the parent is not asked to realign, since that would start a new layout from within
// the running one.
void TGxShape::RealignSize(float W, float H)
{
    if (W == FWidth && H == FHeight)
        return;
    const TGxSceneStatus status = FGraphicContext ? FGraphicContext->GetStatus() : 0;
    std::vector<TGxShape *> list = VisibleChildren();
    BeginUpdate();
    if (list.empty()) {
        SetSizeFields(W, H);
        // A shape without visible children has no content to measure, so its content size follows
        // its own size.
        SetContentSize(W, H);
        if (const TShapeRef parent = GetParent(); parent && !(status & (ssLoading | ssRealigning)))
            parent->Realign();
        ClampViewOffset();
        AfterResize();
        EndUpdate();
        return;
    }
    SetSizeFields(W, H);
    SortByZ(list, true);
    TOrviSize m = MeasureContent(list, true, W, H);
    // The comparison must come before SetContentSize, which would make both sides equal.
    const bool changed = m.Width != FContentWidth || m.Height != FContentHeight;
    if (changed) {
        SetContentSize(m.Width, m.Height);
        ClampViewOffset();
    }
    if (changed && (status & ssRealigning)) {
        std::reverse(list.begin(), list.end());
        // ArrangeChildren is called directly here because a realign is already running;
        // ArrangeList would open a second one. The list is reversed by hand for the same reason as
        // there, and is empty or used up afterwards.
        ArrangeChildren(list);
    } else if (!(status & ssRealigning)) {
        if (!IsAutoWidth())
            m.Width = W;
        if (!IsAutoHeight())
            m.Height = H;
        // The measured content asks for another size than W and H, which can happen on an
        // automatic axis. The parent realigns first, and the children are placed only if it left
        // that size alone.
        if (m.Width != W || m.Height != H) {
            SetSizeFields(m.Width, m.Height);
            const TShapeRef parent = GetParent();
            if (parent)
                parent->Realign();
            if (changed && parent && FWidth == m.Width && FHeight == m.Height)
                ArrangeList(list);
            else if (changed && !parent && FGraphicContext)
                FGraphicContext->ShapeResized(this);
        }
    }
    AfterResize();
    EndUpdate();
}

void TGxShape::RealignPos(float X, float Y)
{
    if (X == FBasePoint.X && Y == FBasePoint.Y)
        return;
    BeginUpdate();
    // The new position is stored before the parent realigns, so its layout starts from it.
    FBasePoint = {X, Y};
    const TGxSceneStatus status = FGraphicContext ? FGraphicContext->GetStatus() : 0;
    if (const TShapeRef parent = GetParent(); parent && !(status & (ssLoading | ssRealigning)))
        parent->Realign();
    AfterMove();
    EndUpdate();
}

void TGxShape::SetSize(float W, float H)
{
    // While loading, just the size fields are set; content size, scene and AfterResize are left
    // out.
    if (Loading()) {
        SetSizeFields(W, H);
        return;
    }
    if (W == FWidth && H == FHeight)
        return;
    // A leaf whose content is its own size keeps it so; a content size set
    // apart (a scrolling leaf) stays as it was.
    if (FContentWidth == FWidth && FContentHeight == FHeight && VisibleChildren().empty())
        SetContentSize(W, H);
    // The fields change after the leaf test above, which compares the content with the old size.
    SetSizeFields(W, H);
    if (FGraphicContext)
        FGraphicContext->ShapeResized(this);
    AfterResize();
}

// Moves the shape without a realign of the parent, unlike RealignPos.
void TGxShape::TranslateTo(float X, float Y)
{
    if (X == FBasePoint.X && Y == FBasePoint.Y)
        return;
    FBasePoint = {X, Y};
    AfterMove();
}

void TGxShape::Translate(float DX, float DY)
{
    TranslateTo(FBasePoint.X + DX, FBasePoint.Y + DY);
}

// The offset ScrollBy would set: each axis with a delta moves within 0 and
// content - size while the content is larger than the box.
TOrviPoint TGxShape::OffsetDelta(float DX, float DY) const
{
    // Returns the new offset, not a difference, and a positive delta lowers it. With content 300,
    // size 100 and offset 30, the limit is 200: a delta of 50 gives -20, clamped to 0, and a delta
    // of -50 gives 80. Content that fits the box leaves the offset alone.
    const auto axis = [](float AOffset, float ADelta, float AContent, float ASize) {
        const float limit = AContent - ASize;
        return ADelta != 0 && limit > 0 ? std::clamp(AOffset - ADelta, 0.0f, limit) : AOffset;
    };
    return {axis(FOffset.X, DX, FContentWidth, FWidth), axis(FOffset.Y, DY, FContentHeight, FHeight)};
}

void TGxShape::SetOffset(TOrviPoint AOffset)
{
    BeginUpdate();
    // BeforeScroll opens an update on the controllers of this shape and its visible descendants,
    // and AfterScroll closes it. Both must run and meet the same visible children, or a
    // controller's update count stays unbalanced.
    BeforeScroll();
    FOffset = AOffset;
    AfterScroll();
    ScrollChanged();
    InvalidUpdate();
}

bool TGxShape::ScrollBy(float DX, float DY)
{
    const TOrviPoint offset = OffsetDelta(DX, DY);
    if (offset == FOffset)
        return false;
    SetOffset(offset);
    return true;
}

void TGxShape::ClampViewOffset()
{
    TOrviPoint offset = FOffset;
    // Pulls the offset back after the content shrank or the box grew: offset 150 with content 220
    // and size 100 becomes 120. An offset of 0 is left alone.
    if (offset.X != 0 && offset.X > FContentWidth - FWidth)
        offset.X = FContentWidth - FWidth;
    if (offset.Y != 0 && offset.Y > FContentHeight - FHeight)
        offset.Y = FContentHeight - FHeight;
    if (offset != FOffset)
        SetOffset(offset);
}

void TGxShape::BeforeScroll()
{
    if (FController)
        FController->BeginUpdate();
    for (TGxShape *child : VisibleChildren())
        child->BeforeScroll();
}

void TGxShape::AfterScroll()
{
    if (FController)
        FController->EndUpdate();
    for (TGxShape *child : VisibleChildren())
        child->AfterScroll();
}

bool TGxShape::GetWheelToolAt(TJitToolRef &ATool, float X, float Y, float DX, float DY)
{
    ATool.reset();
    if (!PtInShape(X, Y))
        return false;
    // Children are asked before the shape itself, so the innermost shape that can still scroll
    // gets the wheel.
    if (HitTestChildrenWheel(ATool, X, Y, DX, DY))
        return true;
    return GetOwnWheelTool(ATool, DX, DY);
}

bool TGxShape::HitTestChildrenWheel(TJitToolRef &ATool, float X, float Y, float DX, float DY)
{
    ATool.reset();
    int bestZ = 0;
    for (int i = GetCount() - 1; i >= 0; --i) {
        IShape *child = GetChild(i).get();
        if (!child->GetVisible() || IsFiltered(child))
            continue;
        // Children lie in the scrolled content, so the offset is added before the point is
        // converted to the child's coordinates.
        const TOrviPoint p = child->ParentToLocal({X + FOffset.X, Y + FOffset.Y});
        TJitToolRef tool;
        // The z-order must be strictly higher to replace a tool already found, so among equals the
        // child with the higher index wins. Until a first tool is found bestZ is not consulted,
        // which lets children with a negative z-order take part.
        if (child->GetWheelToolAt(tool, p.X, p.Y, DX, DY) && tool && (!ATool || child->GetZOrder() > bestZ)) {
            ATool = tool;
            bestZ = child->GetZOrder();
        }
    }
    return bool(ATool);
}

bool TGxShape::GetOwnWheelTool(TJitToolRef &ATool, float DX, float DY)
{
    ATool.reset();
    // A tool exists only if this delta would move the offset. At the end of its range the shape
    // answers false, and the wheel goes on to its parent.
    if (OffsetDelta(DX, DY) != FOffset)
        CreateScrollTool(ATool);
    return bool(ATool);
}

void TGxShape::Rotate(float AAngle)
{
    if (AAngle == 0)
        return;
    if (!FMatrix)
        FMatrix = std::make_unique<TOrviMatrix>();
    FRotateAngle += AAngle;
    // Prepending applies the turn before the existing matrix, that is, in the shape's own
    // coordinates.
    FMatrix->Rotate(AAngle, ovMatrixOrderPrepend);
    AfterRotate();
}

void TGxShape::RotateAt(TOrviPoint APoint, float AAngle)
{
    if (AAngle == 0)
        return;
    // The pivot is converted before the base point or the matrix changes, since the conversion
    // depends on the present transform. The base point is then turned about it in the parent's
    // coordinates: half a turn about (4, 4) takes (10, 4) to (-2, 4). Rotate then turns the shape
    // itself by the same angle.
    const TOrviPoint p = LocalToParent(APoint);
    TOrviMatrix turn;
    turn.Translate(-p.X, -p.Y, ovMatrixOrderAppend);
    turn.Rotate(AAngle, ovMatrixOrderAppend);
    turn.Translate(p.X, p.Y, ovMatrixOrderAppend);
    FBasePoint = turn.TransformPoint(FBasePoint);
    Rotate(AAngle);
}

void TGxShape::RotateAtCenter(float AAngle)
{
    RotateAt(GetContainerCenter(), AAngle);
}

void TGxShape::RotateToWorldHorizontalLine()
{
    // The images of two points on the local x axis show its direction in the world, with the turns
    // of the parents included.
    const TOrviPoint p0 = LocalToWorld(0, 0);
    const TOrviPoint p1 = LocalToWorld(1, 0);
    RotateAtCenter(OrviVectorAngle({1, 0, 1}, OrviVectorFromPoints(p0, p1)));
}

void TGxShape::Scale(float SX, float SY)
{
    if (!FMatrix)
        FMatrix = std::make_unique<TOrviMatrix>();
    FMatrix->Scale(SX, SY, ovMatrixOrderPrepend);
}

// A box without width or height gives no scale: nothing happens then.
void TGxShape::DragAnchor(TContainerBoxAnchorIndex AAnchor, float DX, float DY)
{
    const TOrviBounds b = GetContainerRect();
    if (b.Width == 0 || b.Height == 0)
        return;
    TOrviPoint fixed{b.X, b.Y};
    float width = b.Width, height = b.Height;
    // The remainder gives the column and the quotient the row of a three by three grid of anchors.
    // The edge opposite the dragged one stays fixed: anchor 0 with DX = 20 on a box 100 wide gives
    // width 80, a factor of 0.8 and the right edge as fixed point. In the middle column the factor
    // is 1, so the fixed X has no effect.
    switch (AAnchor % 3) {
    case 0:
        width = b.Width - DX, fixed.X = b.X + b.Width;
        break;
    case 2:
        width = b.Width + DX, fixed.X = b.X;
        break;
    }
    switch (AAnchor / 3) {
    case 0:
        height = b.Height - DY, fixed.Y = b.Y + b.Height;
        break;
    case 2:
        height = b.Height + DY, fixed.Y = b.Y;
        break;
    }
    ScaleAbout(fixed, width / b.Width, height / b.Height);
}

// Scales about the centre, then shifts so that the fixed point returns to its place: 50 from the
// centre at a factor of 0.8 lands on 40, and the shift of 50 - 40 restores it.
void TGxShape::ScaleAbout(TOrviPoint AFixed, float SX, float SY)
{
    const TOrviPoint c = GetContainerCenter();
    const TOrviPoint f{AFixed.X - c.X, AFixed.Y - c.Y};
    TOrviMatrix m;
    m.Translate(-c.X, -c.Y, ovMatrixOrderAppend);
    m.Scale(SX, SY, ovMatrixOrderAppend);
    m.Translate(f.X - f.X * SX, f.Y - f.Y * SY, ovMatrixOrderAppend);
    m.Translate(c.X, c.Y, ovMatrixOrderAppend);
    // The matrix must not move the local origin, so that movement is taken out of it and given to
    // the base point instead. The conversion to the parent's coordinates happens after the resize
    // has been applied.
    const TOrviPoint origin = m.TransformPoint({0, 0});
    m.Translate(-origin.X, -origin.Y, ovMatrixOrderAppend);
    ApplyResizeMatrix(m.Data());
    TranslateTo(LocalToParent(origin));
}

std::unique_ptr<TGxTranstormState> TGxShape::SaveTransformState()
{
    auto state = std::make_unique<TGxTranstormState>();
    state->BasePoint = FBasePoint;
    // A missing matrix is saved as identity, which RestoreTransformState turns back into no
    // matrix.
    state->MatrixData = FMatrix ? FMatrix->Data() : OrviIdentityMatrix();
    return state;
}

void TGxShape::RestoreTransformState(std::unique_ptr<TGxTranstormState> &AState)
{
    const TGxTranstormState *state = AState.get();
    // The type must match exactly; a null state or one of a derived type throws before anything
    // changes. A state that is accepted is used up by the call.
    if (!state || typeid(*state) != typeid(TGxTranstormState))
        throw std::logic_error("RestoreTransformState needs a TGxTranstormState");
    FBasePoint = AState->BasePoint;
    if (OrviMatrixIsIdentity(AState->MatrixData))
        FMatrix.reset();
    else if (FMatrix)
        FMatrix->Assign(AState->MatrixData);
    else
        FMatrix = std::make_unique<TOrviMatrix>(AState->MatrixData);
    AState.reset();
}
