/*
 * Builds a framed, read-only tree popup and reports the node the user double-clicks. The owner
 * fills the tree and may preselect a node by its note. A double-click caught on the tree's
 * viewport is turned from a point into a node index, passed to OnSelectNode, and then the popup
 * hides.
 */
#include "OrviDropTreeView.h"

#include "GxCell.h"
#include "GxFixedCellStyle.h"
#include "GxTree.h"
#include "GxTreeNode.h"
#include "VornTreeView.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QVBoxLayout>

TOrviDropTreeView::TOrviDropTreeView(QWidget *AOwner)
    : TOrviDropDownBaseView(AOwner, TConstruction::WithoutAppEvents), FTreeView(new TVornTreeView(this))
{
    // The base constructor chosen above sets no flags, so the tool window type and the missing
    // frame are set here.
    setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | Qt::Tool | Qt::FramelessWindowHint);
    resize(201, 288);
    QPalette frame = palette();
    frame.setColor(QPalette::Window, QColor(0, 0, 128));
    setPalette(frame);
    setAutoFillBackground(true);

    auto *layout = new QVBoxLayout(this);
    // The one-pixel margin lets the navy background show as the frame.
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(FTreeView);
    FTreeView->SetAllowEdit(false);
    FTreeView->SetShowHeaderMenu(false);
    FTreeView->SetHotTrack(false);
    FTreeView->SetExpandRowCount(0);
    FTreeView->SetVisualStyle(vsExcel2010);
    FTreeView->SetBorderStyle(bsNone);
    // Mouse events go to the viewport of a scrolling widget, so the filter sits there.
    FTreeView->viewport()->installEventFilter(this);
    SetTreeTitle(QStringLiteral("目录(双击确定)"));
}

void TOrviDropTreeView::SetDefId(const QString &AValue)
{
    if (AValue.isEmpty())
        return;
    const TGxTree &tree = FTreeView->Tree();
    for (int i = 0; i < tree.Count(); ++i) {
        if (tree.FindItem(i)->Note() == AValue) {
            // Node 0 is shown at TreeRow, so node i is at TreeRow + i; NodeDblClick subtracts the
            // same offset.
            FTreeView->SetCurRow(FTreeView->TreeRow() + i);
            return;
        }
    }
}

QString TOrviDropTreeView::TreeTitle() const
{
    return FTreeView->GetCells(1, 0).GetText();
}

void TOrviDropTreeView::SetTreeTitle(const QString &AValue)
{
    FTreeView->GetCells(1, 0).SetText(AValue);
}

bool TOrviDropTreeView::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (AEvent->type() == QEvent::MouseButtonDblClick && AWatched == FTreeView->viewport())
        NodeDblClick(static_cast<QMouseEvent *>(AEvent)->position().toPoint());
    return TOrviDropDownBaseView::eventFilter(AWatched, AEvent);
}

void TOrviDropTreeView::NodeDblClick(const QPoint &AAt)
{
    // Only rows of nodes: asking for a row past the tree would add nodes.
    const int index = FTreeView->PtToCoord(AAt).y() - FTreeView->TreeRow();
    const TGxTreeNode *node = FTreeView->Tree().FindItem(index);
    if (!node)
        return;
    if (OnSelectNode)
        OnSelectNode(node->Caption(), node->Note());
    // Hides directly, whatever AutoHide says, after the handler has returned.
    hide();
}
