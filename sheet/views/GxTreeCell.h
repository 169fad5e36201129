#pragma once
// The cell kind of the tree grid's tree column. Inside one cell it draws the
// node's indentation by level, dotted tree lines, the expand box, the node
// image, a check box and the caption, and turns clicks and Left/Right into
// expanding, collapsing, checking and node dragging. Its text is edited in
// place like any text cell. The cell keeps no state of its own: its node is
// the grid tree's node at traversal index Row - TreeRow (none above TreeRow
// or past the tree's end; the cell never makes one), everything else comes
// from its grid. In a grid that is no tree grid it is an edit cell.
//
// Geometry, with I the indent per level, E the drawn level (the node's
// level, one less with gtoHideRootExpandBox) and the cell's pixels R: the
// node's box column is centred at x0 = R.left + E * I + I / 2 and
// ym = (R.top + R.bottom + 1) / 2; the content starts at R.left + I * (E + 1).

#include "GxStdCells.h"

#include <QtCore/QPoint>
#include <QtCore/QRect>

class TGxCustomTreeGrid;
class TGxTreeNode;

class TGxTreeCell : public TGxBaseEditCell
{
public:
    static const TGxCellClass &Class();

    TGxTreeNode *TreeNode() const;
    // The node has children, or says it may have (loaded when expanded).
    bool HasChildren() const;
    // Whether the viewport point lies in the expand box's hit rectangle,
    // one pixel larger to the right and bottom than the box drawn.
    bool PtInBox(int X, int Y) const;
    // From the cell's left edge to the caption: indent, image and check box.
    std::int32_t CalcTextIndent() const override;
    // The hint starts under the caption.
    void AdjustHintRect(QRect &ARect) override;
    // A cell of a node row is never released as empty.
    bool CanFree() const override;
    // False when the box does not fit into ARect.
    bool GetCheckBoxRect(const QRect &ARect, QRect &ABox) const;

    void DrawContent(TGxCanvas &ACanvas, const QRect &ARect, const QPoint &ACoord) override;
    virtual void DrawExpandBox(TGxCanvas &ACanvas, const QPoint &ACenter, bool AExpanded);
    // A hook for descendants: nothing here.
    virtual void DrawBackground(TGxCanvas &, const QRect &, const QPoint &) {}
    // The node's image (the grid's GetNodeImageIndex); hides the cell's own
    // image index, which the tree column does not draw.
    virtual std::int32_t GetImageIndex() const;

    bool MouseDown(Qt::MouseButton AButton, plat::TShiftState AShift, int X, int Y) override;
    void MouseUp(Qt::MouseButton AButton, plat::TShiftState AShift, int X, int Y) override;
    // Left collapses or goes to the parent's row, Right expands; a key that
    // changed the node goes no further.
    void KeyDown(int &AKey, Qt::KeyboardModifiers AShift) override;
    bool WantSpecialKey(int AKey) const override { return AKey == Qt::Key_Left || AKey == Qt::Key_Right; }

protected:
    // Each draws at ARect's left and moves that edge past what it drew.
    virtual void DrawNodeImage(TGxCanvas &ACanvas, QRect &ARect);
    virtual void DrawNodeCheckBox(TGxCanvas &ACanvas, QRect &ARect);

private:
    struct TMetrics
    {
        int Indent = 0;     // I
        int DrawnLevel = 0; // E
        int ImageWidth = 0;
        int ImageHeight = 0;
        int CheckOffset = 0;
        int CheckSize = 0;
        bool CheckShown = false;
    };

    TGxCustomTreeGrid *TreeGrid() const;
    TMetrics Metrics(const TGxTreeNode &ANode) const;
    QSize ImageSize(const TGxTreeNode &ANode) const;
    // The content rectangle right of the indentation and the image.
    static QRect CheckArea(const QRect &AView, const TMetrics &AMetrics);
    bool PtInCheckBox(const QRect &AView, const TMetrics &AMetrics, int X, int Y) const;
    void DrawTreeLines(TGxCanvas &ACanvas, const QRect &ARect, const TGxTreeNode &ANode, const TMetrics &AMetrics);
    void MoveToParentRow(const TGxTreeNode &ANode);
};
