/*
 * Turns the tree grid into a plain list of captions with one visible column. The cell class draws
 * icon and caption after the tree part and reads hover, current row and icon settings from the
 * view. Mouse events on cells keep the hovered row number up to date, and with hot tracking on a
 * press opens the clicked node and closes its siblings. Editing goes through one in-place editor,
 * owned by the view, which resizes its host to the text.
 */
#include "VornTreeView.h"

#include "CellClassManager.h"
#include "GxCanvas.h"
#include "GxEditor.h"
#include "GxTree.h"
#include "GxTreeNode.h"
#include "ImageList.h"
#include "Screen.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionFocusRect>

#include <algorithm>

namespace {

constexpr int TreeViewIconGap = 2, TreeViewIconTextGap = 4, TreeViewCaptionGap = 5;

// Null for a cell in any other grid. DrawContent checks this once, so DrawIcon and DrawCaption use
// the result directly.
TVornTreeView *ViewOf(const TGxCell &ACell)
{
    return dynamic_cast<TVornTreeView *>(&ACell.Grid());
}

} // namespace

const TGxCellClass &TGxTreeViewCell::Class()
{
    static const TGxCellClassOf<TGxTreeViewCell> cellClass(QStringLiteral("TGxTreeViewCell"));
    return cellClass;
}

// With UseNodeCaption the node is the source of the text; otherwise, or without a node, the grid
// cell's own text is used.
QString TGxTreeViewCell::GetText() const
{
    const TVornTreeView *view = ViewOf(*this);
    const TGxTreeNode *node = TreeNode();
    return view && node && view->UseNodeCaption() ? node->Caption() : TGxTreeCell::GetText();
}

void TGxTreeViewCell::SetText(const QString &AValue)
{
    const TVornTreeView *view = ViewOf(*this);
    TGxTreeNode *node = TreeNode();
    if (view && node && view->UseNodeCaption())
        node->SetCaption(AValue);
    // Passed on in both cases, so the base class also gets a value that went to the caption.
    TGxTreeCell::SetText(AValue);
}

// The tree cell draws the lines and the box into the indentation alone;
// the icon and the caption follow in the rest of the cell.
void TGxTreeViewCell::DrawContent(TGxCanvas &ACanvas, const QRect &ARect, const QPoint &ACoord)
{
    TGxTreeNode *node = TreeNode();
    if (!node || !ViewOf(*this)) {
        TGxTreeCell::DrawContent(ACanvas, ARect, ACoord);
        return;
    }
    QRect rest = ARect;
    // Capped at right + 1: an indent wider than the cell leaves an empty rest instead of one that
    // starts beyond it.
    rest.setLeft(std::min(ARect.right() + 1, ARect.left() + CalcTextIndent()));
    QRect lines = ARect;
    lines.setRight(rest.left() - 1);
    TGxTreeCell::DrawContent(ACanvas, lines, ACoord);
    QPainter &painter = ACanvas.Painter();
    painter.save();
    painter.setClipRect(ARect, Qt::IntersectClip);
    DrawIcon(ACanvas, rest, *node);
    DrawCaption(ACanvas, rest, *node);
    painter.restore();
}

// Moves the left edge of ARect past the icon for DrawCaption, and leaves it alone when no icon is
// wanted.
void TGxTreeViewCell::DrawIcon(TGxCanvas &ACanvas, QRect &ARect, TGxTreeNode &ANode) const
{
    TVornTreeView &view = *ViewOf(*this);
    const plat::TImageList *images = view.ImageList();
    if (!view.ShowNodeIcon() || !images)
        return;
    int index = ANode.ImageIndex();
    // The handler may replace the node's index. The range check follows it, so an index past the
    // end from either source becomes image 0.
    if (view.OnGetNodeIcon)
        view.OnGetNodeIcon(&view, &ANode, index);
    if (index >= images->Count())
        index = 0;
    const int top = ARect.top() + (ARect.height() - images->Height()) / 2;
    images->Draw(index, &ACanvas.Painter(), ARect.left() + TreeViewIconGap, top, 0);
    ARect.setLeft(ARect.left() + TreeViewIconGap + images->Width() + TreeViewIconTextGap);
}

void TGxTreeViewCell::DrawCaption(TGxCanvas &ACanvas, const QRect &ARect, const TGxTreeNode &ANode) const
{
    TVornTreeView &view = *ViewOf(*this);
    QPainter &painter = ACanvas.Painter();
    QFont font = view.font();
    const bool hot = view.HotTrack() && view.HotTrackRow() == GetRow();
    font.setUnderline(hot);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const QString caption = ANode.Caption();
    QRect text(ARect.left() + TreeViewCaptionGap, ARect.top(), metrics.horizontalAdvance(caption), ARect.height());
    // While a cell is being edited the highlight is left out.
    const bool current = view.CurRow() == GetRow() && !view.Editing();
    if (current) {
        // Two pixels of padding around the text: at a font height of 16 in a 30 pixel row, the box
        // starts 5 below the top and is 20 high.
        const QRect box = QRect(text.left() - 2, ARect.top() + (ARect.height() - metrics.height()) / 2 - 2,
                                text.width() + 4, metrics.height() + 4);
        painter.fillRect(box, plat::ToQColor(plat::SystemColor(plat::COLOR_HIGHLIGHT)));
        QStyleOptionFocusRect focus;
        focus.initFrom(&view);
        focus.rect = box;
        view.style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, &view);
    }
    const plat::TSysColorIndex colour =
        current ? plat::COLOR_HIGHLIGHTTEXT : (hot ? plat::COLOR_HOTLIGHT : plat::COLOR_WINDOWTEXT);
    painter.setPen(plat::ToQColor(plat::SystemColor(colour)));
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, caption);
}

TGxTreeViewEdit::TGxTreeViewEdit(QWidget *AParent) : TGxCellMaskEdit(AParent)
{
    // Connected after the mask edit's own handler, so the width is set last.
    if (auto *line = qobject_cast<QLineEdit *>(EditControl())) {
        line->setFrame(true);
        QObject::connect(line, &QLineEdit::textChanged, this, [this] { FitToText(); });
    }
}

// Resizes the hosting editor, not this widget. With 120 pixels of cell visible and no margins, an
// 80 pixel text gives 90, while one of 150 is held at 119. Without a host or a cell nothing
// happens.
void TGxTreeViewEdit::FitToText()
{
    auto *host = dynamic_cast<TGxEditor *>(parentWidget());
    auto *line = qobject_cast<QLineEdit *>(EditControl());
    if (!host || !line || !Cell())
        return;
    const QMargins margins = line->textMargins();
    const int textWidth = line->fontMetrics().horizontalAdvance(line->text()) + margins.left() + margins.right() + 10;
    host->resize(std::min(Cell()->GetViewRect().width() - 1, textWidth), host->height());
}

TVornTreeView::TVornTreeView(QWidget *AParent) : TVornTreeGrid(AParent)
{
    SetColor(plat::SystemColor(plat::COLOR_WINDOW));
    SetColCount(2);
    // Must be set before the cell class is applied to column 1. Column 0 remains in the grid but
    // hidden.
    FTreeCellClass = &TGxTreeViewCell::Class();
    SetTreeColumn(1);
    SetTreeColumnCellClass(1);
    SetDefaultFixedColWidth(0);
    SetColVisible(0, false);
    SetShowGridLine(false);
    Selection().HideBorder = true;
    Selection().DisableDrag = true;
    SetOptionsEx(OptionsEx() + TGridOptionsEx{goxHorzFullSize, goxCanSelectLocked, goxCanSelectUnLocked});
    // The editor is a child of the viewport yet owned by the pointer, which goes first on
    // destruction and so detaches it from its parent.
    FTreeViewEdit = std::make_unique<TGxTreeViewEdit>(viewport());
    FTreeViewEdit->move(-1000, FTreeViewEdit->y());
    FTreeViewEdit->hide();
    SetDefaultEditor(FTreeViewEdit.get());
}

void TVornTreeView::SetImageList(plat::TImageList *AValue)
{
    if (AValue == FImageList)
        return;
    // Without this, destroying the old list later would clear the pointer to the new one.
    if (FImageList)
        FImageList->RemoveFreeNotification(this);
    FImageList = AValue;
    if (FImageList)
        FImageList->AddFreeNotification(this, [this] {
            FImageList = nullptr;
            viewport()->update();
        });
    viewport()->update();
}

void TVornTreeView::SetShowNodeIcon(bool AValue)
{
    FShowNodeIcon = AValue;
    viewport()->update();
}

void TVornTreeView::SetUseNodeCaption(bool AValue)
{
    FUseNodeCaption = AValue;
    viewport()->update();
}

// The row is stored even with hot tracking off, which the navigation tree relies on; only the
// repaints are skipped.
void TVornTreeView::SetHotTrackRow(std::int32_t ARow)
{
    const std::int32_t old = std::exchange(FHotTrackRow, ARow);
    if (!FHotTrack || old == ARow)
        return;
    // The tree may have shrunk since, so the old row can be gone.
    if (old >= 0 && old < RowCount())
        InvalidateRow(old, 1);
    if (ARow >= 0)
        InvalidateRow(ARow, 1);
}

void TVornTreeView::DoCellMouseEnter(TGxCell &ACell)
{
    TVornTreeGrid::DoCellMouseEnter(ACell);
    if (dynamic_cast<TGxTreeViewCell *>(&ACell))
        SetHotTrackRow(ACell.GetRow());
}

void TVornTreeView::DoCellMouseLeave(TGxCell &ACell)
{
    TVornTreeGrid::DoCellMouseLeave(ACell);
    if (dynamic_cast<TGxTreeViewCell *>(&ACell))
        SetHotTrackRow(-1);
}

void TVornTreeView::leaveEvent(QEvent *AEvent)
{
    TVornTreeGrid::leaveEvent(AEvent);
    SetHotTrackRow(-1);
}

void TVornTreeView::MouseDown(Qt::MouseButton AButton, plat::TShiftState AShift, int X, int Y)
{
    TVornTreeGrid::MouseDown(AButton, AShift, X, Y);
    if (!FHotTrack || AShift.testFlag(plat::ssDouble))
        return;
    const QPoint coord = PtToCoord(QPoint(X, Y));
    // Grid rows become node indexes here: with TreeRow() at 1, row 3 is node 2 and row 0 is no
    // node.
    if (coord.y() < TreeRow() || coord.y() - TreeRow() >= Tree().Count())
        return;
    TGxTreeNode *node = Tree().FindItem(coord.y() - TreeRow());
    auto *cell = dynamic_cast<TGxTreeCell *>(&GetCells(TreeColumn(), coord.y()));
    // A press inside the expand box is left to the base class.
    if (node && !(cell && cell->PtInBox(X, Y)))
        AccordionClick(*node);
}

// The editor is closed before rows collapse. Only nodes on the same level are closed, and a second
// click leaves the node open, as this does not toggle.
void TVornTreeView::AccordionClick(TGxTreeNode &ANode)
{
    HideEditor(true);
    for (TGxTreeNode *sibling = ANode.PrevSibling(); sibling; sibling = sibling->PrevSibling())
        sibling->Collapse();
    for (TGxTreeNode *sibling = ANode.NextSibling(); sibling; sibling = sibling->NextSibling())
        sibling->Collapse();
    ANode.Expand();
}
