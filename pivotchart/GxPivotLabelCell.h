#pragma once
// The row-title cell of a compact pivot: bound to a row-tree node, it
// indents its caption 20 pixels per level and draws a 9 x 9 expand box for
// a node with children; a press on the box and the Left and Right keys
// expand and collapse the node. Unbound it is a plain edit cell.
//
// With the cell's pixels R, level E and ym its vertical middle, the box is
// centred at x = R.left + 20 * E + 10; its hit area runs from
// R.left + 20 * E + 6, 10 pixels wide, and from ym - 4 to ym + 6.

#include "GxStdCells.h"

class TOrviPivotTreeNode;

class TGxPivotLabelCell : public TGxBaseEditCell
{
public:
    static const TGxCellClass &Class();

    TOrviPivotTreeNode *TreeNode() const { return FTreeNode; }
    void SetTreeNode(TOrviPivotTreeNode *AValue) { FTreeNode = AValue; }

    // 20 * (level + 1); 0 unbound.
    std::int32_t CalcTextIndent() const override;
    // A bound cell stays.
    bool CanFree() const override;
    void DrawContent(TGxCanvas &ACanvas, const QRect &ARect, const QPoint &ACoord) override;
    bool MouseDown(Qt::MouseButton AButton, plat::TShiftState AShift, int X, int Y) override;
    // Right expands; Left collapses, or goes to the parent's row when there
    // was nothing to collapse. A key that changed the node goes no further.
    void KeyDown(int &AKey, Qt::KeyboardModifiers AShift) override;
    bool WantSpecialKey(int AKey) const override { return AKey == Qt::Key_Left || AKey == Qt::Key_Right; }

private:
    bool HasChildren() const;
    void DrawExpandBox(TGxCanvas &ACanvas, int X, int Y, bool AExpanded);

    TOrviPivotTreeNode *FTreeNode = nullptr;
};

// The kind installed for compact row titles.
class TGxPivotTreeLabelCell : public TGxPivotLabelCell
{
public:
    static const TGxCellClass &Class();
};

// Registers the tree label cell kind by name.
void RegisterPivotLabelCells();
