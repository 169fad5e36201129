/*
 * Draws a tree column's cell and handles its mouse and keys: tree lines and expand box, then
 * image, check box and text from left to right. TreeNode maps the cell's row to a node; a cell
 * without one falls back on TGxBaseEditCell. Metrics gathers the level, indent, image and check
 * box sizes, and both the painting and the hit tests compute from them, so an offset changed in
 * one has to change in the other. Presses fold nodes and may prepare a node drag, releases toggle
 * check boxes, and the left and right keys collapse, expand or go to the parent row.
 */
#include "GxTreeCell.h"

#include "GxCanvas.h"
#include "GxCanvasHelper.h"
#include "GxCustomGrid.h"
#include "GxImageRecord.h"
#include "GxTreeGrid.h"
#include "GxTreeNode.h"
#include "ImageList.h"
#include "Screen.h"

#include <QtCore/QScopeGuard>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOption>

#include <algorithm>

namespace GxTreeCellPaint {

constexpr int CheckBoxOffset = 5;
constexpr int CheckBoxSize = 13;

// Every second pixel from AFrom to ATo inclusive, in the button shadow colour.
void DottedVertical(QPainter &APainter, int X, int AFrom, int ATo)
{
    APainter.setPen(plat::SysColor(plat::COLOR_BTNSHADOW));
    for (int y = AFrom; y <= ATo; y += 2)
        APainter.drawPoint(X, y);
}

void DottedHorizontal(QPainter &APainter, int Y, int AFrom, int ATo)
{
    APainter.setPen(plat::SysColor(plat::COLOR_BTNSHADOW));
    for (int x = AFrom; x <= ATo; x += 2)
        APainter.drawPoint(x, Y);
}

// GDI's exclusive right and bottom edges of a pixel rectangle.
int GdiRight(const QRect &ARect)
{
    return ARect.right() + 1;
}

int GdiBottom(const QRect &ARect)
{
    return ARect.bottom() + 1;
}

int MiddleY(const QRect &ARect)
{
    return (ARect.top() + GdiBottom(ARect)) / 2;
}

} // namespace GxTreeCellPaint

const TGxCellClass &TGxTreeCell::Class()
{
    static const TGxCellClassOf<TGxTreeCell> cellClass(QStringLiteral("TGxTreeCell"));
    return cellClass;
}

TGxCustomTreeGrid *TGxTreeCell::TreeGrid() const
{
    // Null in a grid that is not a tree grid. TreeNode checks this, so methods holding a node may
    // use TreeGrid() without a test of their own.
    return dynamic_cast<TGxCustomTreeGrid *>(&Grid());
}

TGxTreeNode *TGxTreeCell::TreeNode() const
{
    const TGxCustomTreeGrid *grid = TreeGrid();
    // Rows above TreeRow carry no nodes; with TreeRow 2, row 5 is tree item 3.
    if (!grid || GetRow() < grid->TreeRow())
        return nullptr;
    return grid->Tree().FindItem(GetRow() - grid->TreeRow());
}

bool TGxTreeCell::HasChildren() const
{
    const TGxTreeNode *node = TreeNode();
    // A node that only supposes children gets an expand box too, even while its HasChildren() is
    // false.
    return node && (node->HasChildren() || node->SupposeHasChildren());
}

std::int32_t TGxTreeCell::GetImageIndex() const
{
    TGxTreeNode *node = TreeNode();
    return node ? TreeGrid()->GetNodeImageIndex(node) : -1;
}

QSize TGxTreeCell::ImageSize(const TGxTreeNode &) const
{
    const TGxCustomTreeGrid &grid = *TreeGrid();
    const std::int32_t index = GetImageIndex();
    if (grid.UseGridImagesAsTreeImageList()) {
        const TGxGraphic *graphic = grid.GetImages(index);
        return graphic ? graphic->Image.size() : QSize(0, 0);
    }
    if (!grid.TreeImageList() || index < 0)
        return {0, 0};
    return {grid.TreeImageList()->Width(), grid.TreeImageList()->Height()};
}

// While printing, the check box is measured in printer pixels; the indent
// stays in screen pixels.
TGxTreeCell::TMetrics TGxTreeCell::Metrics(const TGxTreeNode &ANode) const
{
    const TGxCustomTreeGrid &grid = *TreeGrid();
    const bool printing = grid.State() == gsPrinting;
    const QSize image = ImageSize(ANode);
    TMetrics metrics;
    metrics.Indent = grid.TreeIndent();
    // A node of level 0 gets -1 when the root box is hidden, so its content starts at the cell's
    // left edge: (-1 + 1) * Indent = 0.
    metrics.DrawnLevel = ANode.Level() - (grid.TreeOptions().Contains(gtoHideRootExpandBox) ? 1 : 0);
    metrics.ImageWidth = image.width();
    metrics.ImageHeight = image.height();
    metrics.CheckOffset = printing ? ScreenToReport(GxTreeCellPaint::CheckBoxOffset) : GxTreeCellPaint::CheckBoxOffset;
    metrics.CheckSize = printing ? ScreenToReport(GxTreeCellPaint::CheckBoxSize) : GxTreeCellPaint::CheckBoxSize;
    metrics.CheckShown = ANode.CheckState() != csNone || grid.AlwaysShowTreeCheckBox();
    return metrics;
}

std::int32_t TGxTreeCell::CalcTextIndent() const
{
    const TGxTreeNode *node = TreeNode();
    if (!node)
        return 0;
    const TMetrics m = Metrics(*node);
    // Level 1, indent 19, a 16 pixel wide image and a check box give 2 * 19 + 16 + 5 + 13 = 72.
    return (m.DrawnLevel + 1) * m.Indent + m.ImageWidth + (m.CheckShown ? m.CheckOffset + m.CheckSize : 0);
}

void TGxTreeCell::AdjustHintRect(QRect &ARect)
{
    ARect.setLeft(ARect.left() + CalcTextIndent() + 5);
}

bool TGxTreeCell::CanFree() const
{
    return !TreeNode() && TGxBaseEditCell::CanFree();
}

bool TGxTreeCell::GetCheckBoxRect(const QRect &ARect, QRect &ABox) const
{
    const TGxTreeNode *node = TreeNode();
    const TMetrics m = node ? Metrics(*node) : TMetrics{0, 0, 0, 0, GxTreeCellPaint::CheckBoxOffset, GxTreeCellPaint::CheckBoxSize, false};
    // A box that is not smaller than the rectangle both ways is refused and ABox stays as it was.
    // With top 0 and height 20 a box of 13 goes to row 3.
    if (m.CheckSize >= ARect.width() || m.CheckSize >= ARect.height())
        return false;
    ABox = QRect(ARect.left() + m.CheckOffset, (ARect.top() + GxTreeCellPaint::GdiBottom(ARect) - m.CheckSize) / 2, m.CheckSize,
                 m.CheckSize);
    return true;
}

bool TGxTreeCell::PtInBox(int X, int Y) const
{
    const TGxTreeNode *node = TreeNode();
    if (!node)
        return false;
    const TMetrics m = Metrics(*node);
    const QRect view = GetViewRect();
    if (X >= view.left() + m.Indent * (m.DrawnLevel + 1))
        return false;
    // The same centre as in DrawTreeLines; the two have to agree. At view left 100, indent 19 and
    // level 1 it is 100 + 19 + 9 = 128, and x 124 to 133 hit.
    const int x0 = view.left() + m.DrawnLevel * m.Indent + m.Indent / 2, ym = GxTreeCellPaint::MiddleY(view);
    return X >= x0 - 4 && X < x0 + 6 && Y >= ym - 4 && Y < ym + 6;
}

QRect TGxTreeCell::CheckArea(const QRect &AView, const TMetrics &AMetrics)
{
    QRect area = AView;
    // The left edge that DrawNodeImage leaves behind, so a click is tested where the box was
    // drawn.
    area.setLeft(AView.left() + AMetrics.Indent * (AMetrics.DrawnLevel + 1) + AMetrics.ImageWidth);
    return area;
}

bool TGxTreeCell::PtInCheckBox(const QRect &AView, const TMetrics &AMetrics, int X, int Y) const
{
    QRect box;
    return GetCheckBoxRect(CheckArea(AView, AMetrics), box) && box.contains(X, Y);
}

// Painting ------------------------------------------------------------------------------

void TGxTreeCell::DrawContent(TGxCanvas &ACanvas, const QRect &ARect, const QPoint &ACoord)
{
    const TGxTreeNode *node = TreeNode();
    if (!node) {
        TGxBaseEditCell::DrawContent(ACanvas, ARect, ACoord);
        return;
    }
    QPainter &painter = ACanvas.Painter();
    painter.save();
    // Restores pen, brush and clip also when a drawing call throws.
    const auto restore = qScopeGuard([&painter] { painter.restore(); });
    painter.setClipRect(ARect, Qt::IntersectClip);
    DrawBackground(ACanvas, ARect, ACoord);
    const TMetrics m = Metrics(*node);
    DrawTreeLines(ACanvas, ARect, *node, m);
    QRect content = ARect;
    // Past the indentation; the image and the check box each move this left edge on by what they
    // use, so their order fixes the layout and the text gets the rest.
    content.setLeft(ARect.left() + m.Indent * (m.DrawnLevel + 1));
    DrawNodeImage(ACanvas, content);
    DrawNodeCheckBox(ACanvas, content);
    PaintText(ACanvas, content, ACoord);
}

// The connector, the node's own line, the expand box, then a line for every
// ancestor that has a next sibling.
void TGxTreeCell::DrawTreeLines(TGxCanvas &ACanvas, const QRect &ARect, const TGxTreeNode &ANode,
                                const TMetrics &AMetrics)
{
    QPainter &painter = ACanvas.Painter();
    const bool lines = Grid().Options().Contains(goShowTreeLine);
    const int indent = AMetrics.Indent, right = GxTreeCellPaint::GdiRight(ARect), bottom = GxTreeCellPaint::GdiBottom(ARect);
    const int x0 = ARect.left() + AMetrics.DrawnLevel * indent + indent / 2, ym = GxTreeCellPaint::MiddleY(ARect);
    const bool expanded = ANode.GetExpanded();
    if (lines && AMetrics.DrawnLevel >= 0) {
        if (x0 + 2 < right) {
            GxTreeCellPaint::DottedHorizontal(painter, ym, x0 + 2, std::min(x0 + indent / 2, right));
            // An expanded node starts the line down to its children, whose centre lies one indent
            // to the right.
            if (HasChildren() && expanded && ym + 12 < bottom)
                GxTreeCellPaint::DottedVertical(painter, x0 + indent, ym + 12, bottom);
        }
        if (x0 < right) {
            // The line comes from above unless this is the very first node, and goes on below only
            // if a sibling follows; a last sibling thus ends in a corner at the middle.
            const bool firstOfAll = !ANode.Parent() && !ANode.PrevSibling();
            GxTreeCellPaint::DottedVertical(painter, x0, firstOfAll ? ym : ARect.top(), ANode.NextSibling() ? bottom : ym);
        }
    }
    // After the lines, so the box covers their crossing; it is drawn even when goShowTreeLine is
    // off.
    if (HasChildren())
        DrawExpandBox(ACanvas, QPoint(x0, ym), expanded);
    if (!lines)
        return;
    int x = x0;
    // Each ancestor's line is one indent further left. One without a next sibling leaves a gap
    // there, as its branch has ended above.
    for (const TGxTreeNode *ancestor = ANode.Parent(); ancestor; ancestor = ancestor->Parent()) {
        x -= indent;
        if (ancestor->NextSibling() && x < right)
            GxTreeCellPaint::DottedVertical(painter, x, ARect.top(), bottom);
    }
}

void TGxTreeCell::DrawExpandBox(TGxCanvas &ACanvas, const QPoint &ACenter, bool AExpanded)
{
    QPainter &painter = ACanvas.Painter();
    const int x = ACenter.x(), y = ACenter.y();
    const QRect box(QPoint(x - 4, y - 4), QPoint(x + 4, y + 4));
    if (TGxCanvasHelper::ThemesEnabled() && QApplication::style()) {
        QStyleOption option;
        option.rect = box;
        // The style draws an expander only with State_Children; State_Open picks the expanded
        // look.
        option.state = QStyle::State_Children | QStyle::State_Enabled | (AExpanded ? QStyle::State_Open : QStyle::State_None);
        QApplication::style()->drawPrimitive(QStyle::PE_IndicatorBranch, &option, &painter);
        return;
    }
    painter.setPen(plat::SysColor(plat::COLOR_BTNSHADOW));
    painter.setBrush(plat::ToQColor(GetColor()));
    painter.drawRect(QRect(box.topLeft(), QSize(8, 8)));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(Qt::black);
    TGxCanvasHelper::DrawGdiLine(painter, x - 2, y, x + 3, y);
    if (!AExpanded)
        TGxCanvasHelper::DrawGdiLine(painter, x, y - 2, x, y + 3);
}

// An image taller than the row is left out, but its width still counts.
void TGxTreeCell::DrawNodeImage(TGxCanvas &ACanvas, QRect &ARect)
{
    const TGxTreeNode *node = TreeNode();
    const QSize image = node ? ImageSize(*node) : QSize();
    if (image.isEmpty())
        return;
    if (ARect.height() >= image.height()) {
        const int top = (ARect.top() + GxTreeCellPaint::GdiBottom(ARect) - image.height()) / 2;
        // A non-empty size means that GetImages gave a graphic in ImageSize, hence no null test.
        if (TreeGrid()->UseGridImagesAsTreeImageList())
            ACanvas.Painter().drawImage(ARect.left(), top, TreeGrid()->GetImages(GetImageIndex())->Image);
        else
            TreeGrid()->TreeImageList()->Draw(GetImageIndex(), &ACanvas.Painter(), ARect.left(), top, plat::ildNormal);
    }
    ARect.setLeft(ARect.left() + image.width());
}

void TGxTreeCell::DrawNodeCheckBox(TGxCanvas &ACanvas, QRect &ARect)
{
    const TGxTreeNode *node = TreeNode();
    QRect box;
    // When the box does not fit, the left edge stays and the text begins there.
    if (!node || !Metrics(*node).CheckShown || !GetCheckBoxRect(ARect, box))
        return;
    const bool printing = Grid().State() == gsPrinting;
    TGxCanvasHelper::DrawCheckBox(ACanvas.Painter(), box, node->CheckState(), printing,
                                  [this](int APixels) { return ScreenToReport(APixels); });
    ARect.setLeft(box.left() + box.width());
}

// Input ------------------------------------------------------------------------------------

// In the indentation only the expand box answers; on the image and on a
// check box nothing happens (the release checks); on the caption a node
// drag may begin, then the cell's own handling runs.
bool TGxTreeCell::MouseDown(Qt::MouseButton AButton, plat::TShiftState AShift, int X, int Y)
{
    TGxTreeNode *node = TreeNode();
    if (!node)
        return TGxBaseEditCell::MouseDown(AButton, AShift, X, Y);
    const TMetrics m = Metrics(*node);
    const QRect view = GetViewRect();
    const int indentEnd = view.left() + m.Indent * (m.DrawnLevel + 1);
    if (X < indentEnd) {
        if (PtInBox(X, Y)) {
            node->SetExpanded(!node->GetExpanded());
            Invalidate();
        }
        // Used up even beside the box, so a press in the indentation does not reach the base cell.
        return true;
    }
    if (X < indentEnd + m.ImageWidth)
        return true;
    if (node->CheckState() != csNone && PtInCheckBox(view, m, X, Y))
        return true;
    TGxCustomTreeGrid &grid = *TreeGrid();
    if (grid.TreeOptions().Contains(gtoAllowDragNode))
        grid.SetWantDragNode(true);
    // A press the cell keeps (a double click opening the editor) never
    // reaches the grid, so no drag may wait for it.
    const bool took = TGxBaseEditCell::MouseDown(AButton, AShift, X, Y);
    if (took)
        grid.SetWantDragNode(false);
    return took;
}

void TGxTreeCell::MouseUp(Qt::MouseButton AButton, plat::TShiftState AShift, int X, int Y)
{
    TGxTreeNode *node = TreeNode();
    if (node) {
        const TMetrics m = Metrics(*node);
        // Only the release counts: where the press was is not looked at here. A toggle ends the
        // handling, so the base does not see this release.
        if (m.CheckShown && PtInCheckBox(GetViewRect(), m, X, Y)) {
            node->ToggleCheckState();
            return;
        }
    }
    TGxBaseEditCell::MouseUp(AButton, AShift, X, Y);
}

void TGxTreeCell::KeyDown(int &AKey, Qt::KeyboardModifiers AShift)
{
    // The base goes first and may change AKey, which comes by reference; what it leaves as Left or
    // Right without Ctrl goes to the tree.
    TGxBaseEditCell::KeyDown(AKey, AShift);
    TGxTreeNode *node = TreeNode();
    if ((AKey != Qt::Key_Left && AKey != Qt::Key_Right) || AShift.testFlag(Qt::ControlModifier) || !node)
        return;
    bool changed = false;
    if (AKey == Qt::Key_Right) {
        changed = node->Expand();
    } else {
        // Read before Collapse changes it. Left on an open node with children just folds it; on a
        // closed node or one without children it goes to the parent row.
        const bool wasExpanded = node->GetExpanded();
        changed = node->Collapse();
        if (!wasExpanded || !node->HasChildren())
            MoveToParentRow(*node);
    }
    // Clearing the key marks it as used, which happens only if Expand or Collapse reports a
    // change.
    if (changed)
        AKey = 0;
}

void TGxTreeCell::MoveToParentRow(const TGxTreeNode &ANode)
{
    TGxCustomTreeGrid &grid = *TreeGrid();
    // A top-level node has no parent and goes to the first tree row.
    grid.SetCurRow(ANode.Parent() ? ANode.Parent()->RowIndex() : grid.TreeRow());
}
