/*
 * Moves, paints and hit-tests nested shapes, with positions relative to the shape's own top-left
 * corner. Painting and tool lookup run down from a composite, which shifts the clip or the point
 * by the child's position before handing it on; conversions to and from the screen run up the
 * parent chain and end in the graphic context. New bounds pass through SetBoundsEx, which stores
 * them, calls BoundsChanged and asks the context for the repaint. Selection and z order decide
 * both the paint order and which child answers a press.
 */
#include "GxShapeBases.h"

#include "Exception.h"
#include "GxJitToolBases.h"
#include "GxShapePixels_p.h"
#include "Screen.h"

#include <QtGui/QPainter>
#include <QtGui/QRegion>

#include <algorithm>

namespace GxShapeBases {

// ---------------------------------------------------------------- TShape

TShape::TShape(IGraphicContext &AGraphicContext, TShape *AParent) : FParent(AParent), FGraphicContext(AGraphicContext)
{
}

void TShape::SetSelected(bool AValue)
{
    if (AValue == FSelected)
        return;
    FSelected = AValue;
    Invalidate();
}

void TShape::Paint(QPainter &ACanvas, const QRect &AClipRect)
{
    PaintBackground(ACanvas);
    Draw(ACanvas, AClipRect);
    // Handles go last so that the content does not cover them.
    if (FSelected)
        DrawSelectionHandles(ACanvas, FWidth, FHeight);
}

void TShape::PaintBackground(QPainter &ACanvas)
{
    ACanvas.setPen(QPen(QColor(158, 182, 206), 1));
    ACanvas.setBrush(plat::SysColor(plat::COLOR_WINDOW));
    GxRectangle(ACanvas, 0, 0, FWidth, FHeight);
}

void TShape::Draw(QPainter &, const QRect &)
{
}

void TShape::DrawSelectionHandles(QPainter &ACanvas, std::int32_t AWidth, std::int32_t AHeight)
{
    // A square reaches 2 pixels around its point, so centres at 2 and size - 3 keep it flush with
    // the edges: a width of 100 gives right = 97 and a square on pixels 95 to 99.
    const std::int32_t midX = AWidth / 2, midY = AHeight / 2, right = AWidth - 3, bottom = AHeight - 3;
    const QPoint points[] = {{2, 2},     {midX, 2},     {right, 2},     {2, midY},
                             {right, midY}, {2, bottom}, {midX, bottom}, {right, bottom}};
    for (const QPoint &point : points)
        ACanvas.fillRect(QRect(point.x() - 2, point.y() - 2, 5, 5), Qt::black);
}

TJitToolRef TShape::GetJitTool(std::int32_t, std::int32_t)
{
    return nullptr;
}

void TShape::SetBounds(std::int32_t ALeft, std::int32_t ATop, std::int32_t AWidth, std::int32_t AHeight)
{
    SetBoundsEx(ALeft, ATop, AWidth, AHeight, true);
}

// The old place is taken in the new place's pixels, so that one region in
// the shape's pixels covers both.
void TShape::SetBoundsEx(std::int32_t ALeft, std::int32_t ATop, std::int32_t AWidth, std::int32_t AHeight,
                         bool AInvalidate)
{
    if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight)
        return;
    // Must be computed before the fields below are overwritten. A move from left 10 to 30 puts the
    // old place at 10 - 30 = -20; the difference is taken in 64 bits and clamped, so far-apart
    // positions do not overflow.
    const QRect old(GxClampPixels(std::int64_t(FLeft) - ALeft), GxClampPixels(std::int64_t(FTop) - ATop), FWidth,
                    FHeight);
    FLeft = ALeft;
    FTop = ATop;
    FWidth = AWidth;
    FHeight = AHeight;
    // Runs with the new bounds already stored, and also when no repaint is asked for.
    BoundsChanged();
    if (!AInvalidate)
        return;
    QRegion region = QRegion(GetClientRect()).united(old);
    FGraphicContext.InvalidateShapeRgn(this, region);
}

bool TShape::InShapeRect(std::int32_t X, std::int32_t Y) const
{
    // With FLeft 10 and FWidth 20 this accepts X from 10 to 30, one past the shape's last pixel
    // 29; the sums are 64-bit so that large bounds cannot wrap.
    return X >= FLeft && Y >= FTop && std::int64_t(X) <= std::int64_t(FLeft) + FWidth &&
           std::int64_t(Y) <= std::int64_t(FTop) + FHeight;
}

QPoint TShape::OriginOffset() const
{
    QPoint offset;
    for (const TShape *shape = this; shape; shape = shape->FParent)
        offset += QPoint(shape->FLeft, shape->FTop);
    return offset;
}

QPoint TShape::ClientToScreen(const QPoint &APoint) const
{
    return FGraphicContext.ClientToScreen(APoint + OriginOffset());
}

QPoint TShape::ScreenToClient(const QPoint &APoint) const
{
    return FGraphicContext.ScreenToClient(APoint) - OriginOffset();
}

void TShape::Invalidate()
{
    FGraphicContext.InvalidateShapeRect(this, GetClientRect());
}

void TShape::Invalidate(const QRect &AClipRect)
{
    const QRect rect = AClipRect.intersected(GetClientRect());
    if (!rect.isEmpty())
        FGraphicContext.InvalidateShapeRect(this, rect);
}

// ---------------------------------------------------------------- TShapeList

std::int32_t TShapeList::Add(TShapeRef AShape)
{
    FList.push_back(std::move(AShape));
    return Count() - 1;
}

bool TShapeList::Remove(const TShape *AShape)
{
    const std::int32_t index = IndexOf(AShape);
    if (index < 0)
        return false;
    Delete(index);
    return true;
}

void TShapeList::Delete(std::int32_t AIndex)
{
    // Called for its range check: it throws before erase could get an iterator outside the list.
    Item(AIndex);
    FList.erase(FList.begin() + AIndex);
}

std::int32_t TShapeList::IndexOf(const TShape *AShape) const
{
    const auto found = std::find_if(FList.begin(), FList.end(), [AShape](const TShapeRef &AItem) { return AItem.get() == AShape; });
    return found == FList.end() ? -1 : std::int32_t(found - FList.begin());
}

const TShapeRef &TShapeList::Item(std::int32_t AIndex) const
{
    if (AIndex < 0 || AIndex >= Count())
        throw EListError(AIndex);
    return FList[std::size_t(AIndex)];
}

// ---------------------------------------------------------------- TCompsiteShape

void TCompsiteShape::Paint(QPainter &ACanvas, const QRect &AClipRect)
{
    std::vector<TShape *> painted;
    for (const TShapeRef &child : FSubShapeList) {
        bool allow = true;
        if (OnDrawFilter)
            OnDrawFilter(*child, allow);
        if (allow && child->GetShapeRect().intersects(AClipRect))
            painted.push_back(child.get());
    }
    // The sort must be stable: shapes equal in selection and z order keep their list order, which
    // the backward walk in GetJitTool matches.
    std::stable_sort(painted.begin(), painted.end(), [](const TShape *A, const TShape *B) {
        if (A->GetSelected() != B->GetSelected())
            return B->GetSelected();
        return A->GetZOrder() < B->GetZOrder();
    });
    for (TShape *child : painted) {
        const QPoint origin(child->GetLeft(), child->GetTop());
        ACanvas.save();
        ACanvas.translate(origin);
        // The clip follows the painter's shift: for a child at (30, 20) a clip starting at (50,
        // 50) arrives as (20, 30).
        child->Paint(ACanvas, AClipRect.translated(-origin));
        ACanvas.restore();
    }
}

TJitToolRef TCompsiteShape::GetJitTool(std::int32_t X, std::int32_t Y)
{
    TJitToolRef tool;
    const TShape *candidate = nullptr;
    // Walks from the last added to the first and replaces the candidate only for a strictly larger
    // z order, so the later-added shape keeps a tie.
    for (auto child = FSubShapeList.end(); child != FSubShapeList.begin();) {
        TShape &shape = **--child;
        TJitToolRef answer = shape.GetJitTool(GxClampPixels(std::int64_t(X) - shape.GetLeft()),
                                              GxClampPixels(std::int64_t(Y) - shape.GetTop()));
        if (!answer)
            continue;
        if (shape.GetSelected())
            return answer;
        if (!candidate || shape.GetZOrder() > candidate->GetZOrder()) {
            candidate = &shape;
            tool = std::move(answer);
        }
    }
    return tool;
}

void TCompsiteShape::Realign()
{
    for (const TShapeRef &child : FSubShapeList)
        child->Realign();
}

void TCompsiteShape::SetBounds(std::int32_t ALeft, std::int32_t ATop, std::int32_t AWidth, std::int32_t AHeight)
{
    TShape::SetBounds(ALeft, ATop, AWidth, AHeight);
    // Runs even when the bounds were equal and the base call changed nothing; a direct SetBoundsEx
    // does not come through here.
    Realign();
}

void TCompsiteShape::Invalidate(const QRect &AClipRect)
{
    for (const TShapeRef &child : FSubShapeList)
        child->Invalidate(AClipRect.translated(-child->GetLeft(), -child->GetTop()));
}

// ---------------------------------------------------------------- TShapeManager

TJitToolRef TShapeManager::GetJitTool(std::int32_t X, std::int32_t Y)
{
    const QPoint client = GetGraphicContext().ScreenToClient(QPoint(X, Y));
    return TCompsiteShape::GetJitTool(client.x(), client.y());
}

void TShapeManager::DrawWithFilter(QPainter &, const QRect &, TShapeDrawFilterProc AFilter)
{
    // An empty AFilter lets all children through again.
    OnDrawFilter = std::move(AFilter);
}

} // namespace GxShapeBases
