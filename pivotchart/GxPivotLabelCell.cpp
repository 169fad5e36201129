/*
 * Makes an edit cell behave as one row of a tree. The cell stores only a pointer to its node:
 * level and expanded state are read from the node at each use, and mouse and keys write back to
 * it, so the node must stay alive while bound. Indent, painting and hit testing derive their
 * positions from the same level and step and have to be changed together. Without a node, drawing
 * and input go to the base cell.
 */
#include "GxPivotLabelCell.h"

#include "CellClassManager.h"

#include "GxCanvas.h"
#include "GxCanvasHelper.h"
#include "GxCustomGrid.h"
#include "GxTree.h"
#include "OrviPivotTreeNode.h"
#include "Screen.h"

#include <QtCore/QScopeGuard>
#include <QtGui/QPainter>

namespace GxPivotLabelCellGeometry {

constexpr int Indent = 20;

int MiddleY(const QRect &ARect)
{
    // QRect's bottom is the last row inside, hence the 1: top 10 and height 20 give bottom 29 and
    // a middle of 20.
    return (ARect.top() + ARect.bottom() + 1) / 2;
}

} // namespace GxPivotLabelCellGeometry

const TGxCellClass &TGxPivotLabelCell::Class()
{
    static const TGxCellClassOf<TGxPivotLabelCell> cellClass(QStringLiteral("TGxPivotLabelCell"));
    return cellClass;
}

const TGxCellClass &TGxPivotTreeLabelCell::Class()
{
    static const TGxCellClassOf<TGxPivotTreeLabelCell> cellClass(QStringLiteral("TGxPivotTreeLabelCell"));
    return cellClass;
}

void RegisterPivotLabelCells()
{
    RegisterCellClass(TGxPivotTreeLabelCell::Class());
}

bool TGxPivotLabelCell::HasChildren() const
{
    // Either answer is enough. Painting and MouseDown both ask here, so a box reacts only where
    // one is drawn.
    return FTreeNode && (FTreeNode->HasChildren() || FTreeNode->SupposeHasChildren());
}

std::int32_t TGxPivotLabelCell::CalcTextIndent() const
{
    // One step more than the level leaves room for the box: level 0 starts its text at 20, level 2
    // at 60.
    return FTreeNode ? GxPivotLabelCellGeometry::Indent * (FTreeNode->Level() + 1) : 0;
}

bool TGxPivotLabelCell::CanFree() const
{
    return !FTreeNode && TGxBaseEditCell::CanFree();
}

void TGxPivotLabelCell::DrawContent(TGxCanvas &ACanvas, const QRect &ARect, const QPoint &ACoord)
{
    if (!FTreeNode) {
        TGxBaseEditCell::DrawContent(ACanvas, ARect, ACoord);
        return;
    }
    QPainter &painter = ACanvas.Painter();
    painter.save();
    // DrawExpandBox leaves its pen and brush set; the guard restores them and the clip on every
    // way out.
    const auto restore = qScopeGuard([&painter] { painter.restore(); });
    painter.setClipRect(ARect, Qt::IntersectClip);
    const int level = FTreeNode->Level();
    if (HasChildren())
        DrawExpandBox(ACanvas, ARect.left() + GxPivotLabelCellGeometry::Indent * level + 10,
                      GxPivotLabelCellGeometry::MiddleY(ARect), FTreeNode->GetExpanded());
    QRect content = ARect;
    content.setLeft(ARect.left() + GxPivotLabelCellGeometry::Indent * (level + 1));
    PaintText(ACanvas, content, ACoord);
}

void TGxPivotLabelCell::DrawExpandBox(TGxCanvas &ACanvas, int X, int Y, bool AExpanded)
{
    QPainter &painter = ACanvas.Painter();
    painter.setPen(plat::SysColor(plat::COLOR_BTNSHADOW));
    painter.setBrush(plat::ToQColor(GetColor()));
    // A one-pixel outline adds a pixel to each dimension, so 8 by 8 covers X - 4 to X + 4.
    painter.drawRect(QRect(QPoint(X - 4, Y - 4), QSize(8, 8)));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(Qt::black);
    TGxCanvasHelper::DrawGdiLine(painter, X - 2, Y, X + 3, Y);
    // The horizontal stroke alone is a minus; a collapsed node gets the upright too, making a
    // plus.
    if (!AExpanded)
        TGxCanvasHelper::DrawGdiLine(painter, X, Y - 2, X, Y + 3);
}

bool TGxPivotLabelCell::MouseDown(Qt::MouseButton AButton, plat::TShiftState AShift, int X, int Y)
{
    if (!FTreeNode)
        return TGxBaseEditCell::MouseDown(AButton, AShift, X, Y);
    const QRect view = GetViewRect();
    const int level = FTreeNode->Level();
    // From the text's left edge on, the press is ordinary editing. With the view at 100 and level
    // 1, that begins at 140, and the box takes 126 to 135.
    if (X >= view.left() + GxPivotLabelCellGeometry::Indent * (level + 1))
        return TGxBaseEditCell::MouseDown(AButton, AShift, X, Y);
    const int boxLeft = view.left() + GxPivotLabelCellGeometry::Indent * level + 6;
    const int ym = GxPivotLabelCellGeometry::MiddleY(view);
    if (X >= boxLeft && X < boxLeft + 10 && Y >= ym - 4 && Y < ym + 6 && HasChildren()) {
        FTreeNode->SetExpanded(!FTreeNode->GetExpanded());
        Invalidate();
    }
    // A press in the indent that misses the box is still reported as handled, so it never reaches
    // the base cell.
    return true;
}

void TGxPivotLabelCell::KeyDown(int &AKey, Qt::KeyboardModifiers AShift)
{
    // Control with an arrow keeps the base cell's meaning, as do all other keys.
    if (!FTreeNode || (AKey != Qt::Key_Left && AKey != Qt::Key_Right) || AShift.testFlag(Qt::ControlModifier)) {
        TGxBaseEditCell::KeyDown(AKey, AShift);
        return;
    }
    TOrviPivotTreeNode *node = FTreeNode;
    if (AKey == Qt::Key_Right) {
        // Zeroing the key marks it as used. When nothing expanded, it stays set for the caller and
        // the base cell is not asked.
        if (node->Expand())
            AKey = 0;
        return;
    }
    if (node->Collapse()) {
        AKey = 0;
        return;
    }
    // Nothing to collapse: to the parent's row, or the first title row.
    const auto *parent = static_cast<const TOrviPivotTreeNode *>(node->Parent());
    // A parent with a negative GridPos is treated like no parent, so the cursor is never sent to a
    // negative row taken from it.
    Grid().SetCurRow(parent && parent->GridPos >= 0 ? parent->GridPos : node->Owner()->OrgRowIndex());
}
